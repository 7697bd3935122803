#include "templates/VorlagenAngebote.h"

#include "offers/FeDiFunktionenVorgaenge.h"

std::int32_t AngebotsVorlagen::KopieFuerVorlage(std::int32_t idAktuell) { return FeDiFunktionen::VorgangKopieren(idAktuell); }

void AngebotsVorlagen::VorlageGeschrieben(std::int32_t idAngebot, const std::string& kennung)
{
    FeDiFunktionen::VorlagenkennungSetzen(idAngebot, kennung);
}

bool AngebotsVorlagen::GehoertZurVorlage(std::int32_t idAngebot, const std::string& kennung)
{
    return FeDiFunktionen::GehoertZurVorlage(idAngebot, kennung);
}

void AngebotsVorlagen::VorlagenangebotUebernehmen(std::int32_t idVorlage, const std::string& kennung)
{
    FeDiFunktionen::VorlagenangebotUebernehmen(idVorlage, kennung);
}

void AngebotsVorlagen::VorgangsdatenLoeschen(std::int32_t idAngebot) { FeDiFunktionen::VorgangsdatenLoeschen(idAngebot); }
