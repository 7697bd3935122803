#include "templates/VorlagenAngebote.h"

#include "offers/FeDiFunktionenVorgaenge.h"

namespace {
std::shared_ptr<VorlagenAngebote>& installiert()
{
    static std::shared_ptr<VorlagenAngebote> angebote = std::make_shared<VorlagenAngebote>();
    return angebote;
}
} // namespace

VorlagenAngebote& VorlagenAngebote::Aktuell() { return *installiert(); }

void VorlagenAngebote::Setzen(std::shared_ptr<VorlagenAngebote> angebote)
{
    installiert() = angebote ? std::move(angebote) : std::make_shared<VorlagenAngebote>();
}

std::int32_t AngebotsVorlagen::KopieFuerVorlage(std::int32_t idAktuell) { return FeDiFunktionen::VorgangKopieren(idAktuell); }

void AngebotsVorlagen::VorlagenangebotUebernehmen(std::int32_t idVorlage)
{
    FeDiFunktionen::VorlagenangebotUebernehmen(idVorlage);
}

void AngebotsVorlagen::VorgangsdatenLoeschen(std::int32_t idAngebot) { FeDiFunktionen::VorgangsdatenLoeschen(idAngebot); }
