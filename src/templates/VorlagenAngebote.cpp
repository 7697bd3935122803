/*
 * Connects template saving and loading to the program's offer store: each AngebotsVorlagen
 * override passes its arguments unchanged to the matching FeDiFunktionen call and returns that
 * call's result, with no state of its own.
 */
#include "templates/VorlagenAngebote.h"

#include "offers/FeDiFunktionenVorgaenge.h"

// A saved template stores this copy's id; VorlageSpeichern deletes the copy again when the save is
// refused.
std::int32_t AngebotsVorlagen::KopieFuerVorlage(std::int32_t idAktuell) { return FeDiFunktionen::VorgangKopieren(idAktuell); }

void AngebotsVorlagen::VorlageGeschrieben(std::int32_t idAngebot, const std::string& kennung)
{
    FeDiFunktionen::VorlagenkennungSetzen(idAngebot, kennung);
}

bool AngebotsVorlagen::GehoertZurVorlage(std::int32_t idAngebot, const std::string& kennung)
{
    return FeDiFunktionen::GehoertZurVorlage(idAngebot, kennung);
}

std::int32_t AngebotsVorlagen::VorlagenangebotUebernehmen(std::int32_t idVorlage, const std::string& kennung)
{
    return FeDiFunktionen::VorlagenangebotUebernehmen(idVorlage, kennung);
}

std::optional<std::set<std::int32_t>> AngebotsVorlagen::PositionenDesAngebots(std::int32_t idAngebot)
{
    return FeDiFunktionen::PositionenDesAngebots(idAngebot);
}

void AngebotsVorlagen::PositionenEntfernen(std::int32_t idAngebot, const std::set<std::int32_t>& positionen)
{
    FeDiFunktionen::PositionenLoeschen(idAngebot, positionen);
}

void AngebotsVorlagen::VorgangsdatenLoeschen(std::int32_t idAngebot) { FeDiFunktionen::VorgangsdatenLoeschen(idAngebot); }

// Forwarding replaces the base default, so FeDiFunktionen, not this class, decides when
// nochLoeschen is asked.
bool AngebotsVorlagen::VorgangsdatenLoeschenWenn(std::int32_t idAngebot, const std::function<bool()>& nochLoeschen)
{
    return FeDiFunktionen::VorgangsdatenLoeschenWenn(idAngebot, nochLoeschen);
}
