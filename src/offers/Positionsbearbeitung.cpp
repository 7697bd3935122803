/*
 * Keeps the positions tab's one instance with a window side that is never null: the default from
 * the start, and again whenever null is installed; the default shows messages through Meldung.
 */
#include "offers/Positionsbearbeitung.h"

#include "core/Meldung.h"
#include "platform/common/Programmzustand.h"

void PositionsOberflaeche::Nachricht(const std::string& text) { Meldung::Zeigen(text); }

Positionsbearbeitung::Positionsbearbeitung() : oberflaeche_(std::make_shared<PositionsOberflaeche>()) {}

Positionsbearbeitung& Positionsbearbeitung::Aktuell() { return Programmzustand::Einzeln<Positionsbearbeitung>(); }

void Positionsbearbeitung::OberflaecheSetzen(std::shared_ptr<PositionsOberflaeche> o)
{
    oberflaeche_ = o ? std::move(o) : std::make_shared<PositionsOberflaeche>();
}
