#pragma once
// Accessory sub-positions of the current window position given by their accessory number (the
// takeover of the window's measures into an accessory row: FeDiFunktionenZubehoermasse.h).
#include <cstdint>
#include <string>

namespace FeDiFunktionen {
// Inserts the accessory ID of the manufacturer code in the automatic mode; the new row's ID is
// then Positionsbearbeitung::LetzteZubehoerID, and what the bounds changed in its measures,
// for the caller to tell, Positionsbearbeitung::LetzteKlemmungen. An accessory that is not in the catalogue (or is
// withdrawn) is reported and gives false, with LetzteZubehoerID 0 and no row.
bool ZubehoerNachIDHinzufuegen(std::int32_t ID, const std::string& Herstellerkennung);
} // namespace FeDiFunktionen
