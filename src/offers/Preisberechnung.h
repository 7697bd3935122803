#pragma once
// Pricing of the current offer: a window position from its price table with its surcharges,
// manual price, quantity and accessories; an accessory sub-position from its price components;
// and the offer's totals in its header row. Amounts are stored unrounded.
#include <cstdint>

namespace FeDiFunktionen {
// Prices the window position (its row is the positions list's current row).
void PositionspreisBerechnen(std::int32_t ID_Position);
// Recomputes every position's accessory-inclusive total and the offer's totals.
void GesamtpreiseAktualisieren();
// Prices the accessory sub-position (its row is the accessory list's current row).
void ZubehoerpreisBerechnen(std::int32_t ID_Zubehoer);
} // namespace FeDiFunktionen
