#pragma once
// The numbers of the catalogue (window types, accessories, packages, goods groups) and of the
// offer's rows taken from them, by column: what kind of number each is and how it is checked.
// Pricing, the accessory insertion and the packages read them through this one table, so a price
// of inf, a quantity of -3 or a discount of 150 % is refused wherever it is read.
#include "core/Datenbankzahl.h"
#include "platform/db/Recordset.h"

#include <optional>
#include <string>

namespace Katalogwerte {

enum class Art {
    Preis,    // an amount: not negative
    Mass,     // a measure in millimetres: not negative
    Anzahl,   // a quantity: not negative, at most Datenbankzahl::HoechsteAnzahl
    Rabatt,   // a percentage taken off: 0 to 100
    Zuschlag, // a surcharge or correction: any finite number within the range
    Kennung,  // an ID or code: a whole number within 32 bits
};

// The kind of a column (letter case aside); none for a column that holds no catalogue number.
std::optional<Art> ArtDerSpalte(const std::string& spalte);

// The value read as its kind says: Datenbankzahl's findings, a discount above 100 ZuGross.
Datenbankzahl::Befund Lesen(Art art, const platform::db::Value& wert);

// The first catalogue number of the record set's current row that cannot be taken, with its
// column's spelling, its value as text and why (Datenbankzahl::Grund); none when all can.
struct Mangel {
    std::string spalte, wert, grund;
};
std::optional<Mangel> ZeilePruefen(const platform::db::Recordset& zeile);

} // namespace Katalogwerte
