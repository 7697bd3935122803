#pragma once
// "Neu": a new offer and a new conservatory take the place of the ones worked on, whole or not at
// all. The new offer comes first: where the order database cannot take it, nothing has changed.
// The new conservatory is then built in a model of its own, so that the one worked on stays as it
// was, with every window, until the new one is whole; where the build fails, that conservatory is
// the current one again with its offer, and the new offer goes. Only once the new ones are in
// place does the old offer go (one that cannot go now is this program's still, which its end or a
// later start deletes).
#include <cstdint>
#include <functional>

class CWintergarten;
class TalvError;

namespace Neubeginn {

struct Schritte {
    // Makes a new offer the current one (TALVDeklarationen::IDAngebot); raises where it cannot.
    std::function<void()> NeuerVorgang;
    // Builds the new conservatory into wg, which is the current model by then (the view emptied,
    // the first segment, the start camera); raises where it fails.
    std::function<void(CWintergarten& wg)> Beginnen;
    // The conservatory worked on is the current model again, with its offer: its view is put back.
    std::function<void()> Zurueckstellen;
    // Deletes an offer's data.
    std::function<void(std::int32_t id)> VorgangsdatenLoeschen;
};

// True when the new conservatory and offer are in place. False where a step raised: the
// conservatory and the offer worked on are as they were, and abgewiesen gets the error once they
// are.
bool Ausfuehren(const Schritte& schritte, const std::function<void(const TalvError&)>& abgewiesen);

} // namespace Neubeginn
