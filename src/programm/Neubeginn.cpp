#include "programm/Neubeginn.h"

#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"

#include <memory>
#include <optional>

namespace Neubeginn {

bool Ausfuehren(const Schritte& s, const std::function<void(const TalvError&)>& abgewiesen)
{
    namespace T = TALVDeklarationen;
    const std::shared_ptr<CWintergarten> altesModell = T::Wintergarten;
    const std::int32_t altesAngebot = T::IDAngebot;
    std::optional<TalvError> fehler;
    const auto merken = [&](const TalvError& e) { fehler = e; };

    // The offer store changes nothing where it cannot make the new offer.
    if (!TryStep::run(s.NeuerVorgang, merken)) {
        abgewiesen(*fehler);
        return false;
    }
    const std::int32_t neuesAngebot = T::IDAngebot;
    CWintergarten& neu = CWintergarten::ModellEinsetzen(std::make_shared<CWintergarten>());
    neu.ID_Angebot = neuesAngebot;
    if (!TryStep::run([&] { s.Beginnen(neu); }, merken)) {
        // Without a conservatory before there is none to put back: the new one stays as it came.
        if (altesModell) CWintergarten::ModellEinsetzen(altesModell).ID_Angebot = altesAngebot;
        T::IDAngebot = altesAngebot;
        if (neuesAngebot != 0 && neuesAngebot != altesAngebot)
            TryStep::run([&] { s.VorgangsdatenLoeschen(neuesAngebot); });
        TryStep::run(s.Zurueckstellen);
        abgewiesen(*fehler);
        return false;
    }
    if (altesAngebot != 0 && altesAngebot != neuesAngebot) TryStep::run([&] { s.VorgangsdatenLoeschen(altesAngebot); });
    return true;
}

} // namespace Neubeginn
