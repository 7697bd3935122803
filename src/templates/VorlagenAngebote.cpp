#include "templates/VorlagenAngebote.h"

#include "offers/FeDiFunktionenVorgaenge.h"

std::int32_t AngebotsVorlagen::KopieFuerVorlage(std::int32_t idAktuell) { return FeDiFunktionen::VorgangKopieren(idAktuell); }

void AngebotsVorlagen::VorlagenangebotUebernehmen(std::int32_t idVorlage)
{
    FeDiFunktionen::VorlagenangebotUebernehmen(idVorlage);
}

void AngebotsVorlagen::VorgangsdatenLoeschen(std::int32_t idAngebot) { FeDiFunktionen::VorgangsdatenLoeschen(idAngebot); }
