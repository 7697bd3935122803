// Stand-ins for what other parts of the offers bring: pricing, the accessory list, the window
// insertion and the catalogue maintenance. They do nothing.
#include "offers/Positionsbearbeitung.h"
#include "offers/Preisberechnung.h"

namespace FeDiFunktionen {
void PositionspreisBerechnen(std::int32_t) {}
void GesamtpreiseAktualisieren() {}
} // namespace FeDiFunktionen

void Positionsbearbeitung::ListeFuellenZubehoer(std::int32_t, bool) {}
