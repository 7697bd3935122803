#pragma once
// Pricing of the current offer: a window position from its price table with its surcharges,
// manual price, quantity and accessories; an accessory sub-position from its price components;
// and the offer's totals in its header row. Amounts are stored unrounded.
//
// Quantity and manual unit price come from the priced row itself (Anzahl, rounded half to even;
// EPmanuell, none when empty or negative), never from the formatted text of a list. The shape
// surcharge follows the facade element that holds the position. Each call is one write of the
// order database, and its row in the positions or accessory list (found by its column "ID")
// shows them with the numbers kept beside the texts. Bad input (a price table that is missing,
// has no rows or no price in the cell found, a read-only order database, a missing row, a price,
// quantity, discount or measure that is no number, not finite, beyond the 32-bit range or
// negative where it cannot be, a discount above 100 %) is reported naming table, row and column
// and changes nothing; a size beyond the table is reported and priced at 0. Without a
// current offer nothing is priced.
#include <cstdint>
#include <string>
#include <vector>

namespace FeDiFunktionen {
// Prices the window position and shows its prices in its row of the positions list.
void PositionspreisBerechnen(std::int32_t ID_Position);
// The price label of the accessory dialog: "Fensterpreis ohne Zubehör: 1.000,00 €;   mit
// Zubehör: 1.060,00 €", the fixed pieces translated.
std::string Fensterpreistext(double ohneZubehoer, double mitZubehoer);
// Recomputes every position's accessory-inclusive total and the offer's totals.
void GesamtpreiseAktualisieren();
// Prices the accessory sub-position and shows its prices in its row of the accessory list.
void ZubehoerpreisBerechnen(std::int32_t ID_Zubehoer);
// The same for several accessory rows in one write (a list's fill prices all its rows at once).
void ZubehoerpreiseBerechnen(const std::vector<std::int32_t>& IDs);
// A note that a price came out as 0 (a window size beyond its price table, an accessory priced by
// a measure it lacks), and the refusal of a price table that holds no price for a row, is shown
// once per position: an insertion and a rebuild price every window several times without
// repeating it. An insertion lets the notes be shown again.
void PreismeldungenFreigeben();
// Shows a note of that kind (schluessel names what it is about) unless it was shown since the
// notes were last let go.
void PreishinweisEinmal(const std::string& schluessel, const std::string& text);
} // namespace FeDiFunktionen
