#pragma once
// The one rule for a number read from a database value. Every reader of a catalogue or order
// value asks it and then decides only what "no value" means in its place (0, the default, or a
// refusal); a text that is no number and a value that is not finite are never a number.
//
// - Empty, Null and a text of blanks only: Leer.
// - A number, or a text that reads as one with "." or "," as decimal separator: Zahl when it is
//   finite, NichtEndlich when not (±inf, NaN).
// - Any other text, and a blob: KeineZahl.
// A whole number is the number rounded half to even; outside the 32-bit range it is ZuGross.
// A catalogue value (price, quantity, discount, measure) stays within the same range either way,
// and one that cannot be negative is Negativ below 0; a quantity stays within HoechsteAnzahl.
#include "platform/db/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Datenbankzahl {

enum class Art { Zahl, Leer, KeineZahl, NichtEndlich, ZuGross, Negativ };

struct Befund {
    Art art = Art::Leer;
    double zahl = 0; // the number when art is Zahl, else 0
    bool ok() const { return art == Art::Zahl; }
};

// The largest magnitude of a whole number and of a catalogue value (2^31 - 1).
inline constexpr double Grenze = 2147483647.0;

Befund Lesen(const platform::db::Value& wert);
// Lesen, rounded half to even, ZuGross outside the 32-bit range.
Befund GanzLesen(const platform::db::Value& wert);
// Lesen, ZuGross beyond Grenze, Negativ below 0 when the value cannot be negative.
Befund KatalogwertLesen(const platform::db::Value& wert, bool nichtNegativ);
// The largest quantity of a position or an accessory: an offer counts pieces, and a quantity
// times the largest price keeps its cents exact.
inline constexpr double HoechsteAnzahl = 99999;
// A quantity: KatalogwertLesen not below 0, ZuGross above HoechsteAnzahl.
Befund AnzahlLesen(const platform::db::Value& wert);

// The finite number the value holds; none for a blank, a bad text or a value not finite alike.
std::optional<double> Zahl(const platform::db::Value& wert);
// The same as a whole number; none also outside the 32-bit range.
std::optional<std::int32_t> Ganzzahl(const platform::db::Value& wert);

// Why a value is no usable number, as a German phrase after the value's name: "ist leer",
// "ist keine Zahl", …; empty for Zahl.
std::string Grund(Art art);

} // namespace Datenbankzahl
