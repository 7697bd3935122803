#pragma once
// Looking up one price in a price table: an ordinary table of a database with the row key in its
// second field and one field per column key after it, named by the key as a whole number
// ("1200"). Window types price by outer frame width (columns) and height (rows) in millimetres.
#include <string>

namespace FeDiFunktionen {

// The result when no column or row fits, or the cell found holds no price. 0 is a real price.
inline constexpr double PreisNichtGefunden = -10000.0;

// The price in the first column whose key is at least x (exact: equals x), walking the fields in
// the table's order, and in the first row, in the table's order, whose key (rounded half to even)
// is at least y (exact: equals it). The database is the file dbPath names, through its one
// connection. A field whose name is no whole number (the tables' trailing Status) ends the walk
// of the columns. A table or database that cannot be read is reported and gives 0.
double GetPreisAusPreistabelle(const std::string& dbPath, const std::string& tabelle, double x, double y, bool exakt);

// The same lookup telling why no price came: the pricing treats a size beyond the table as a
// price of 0 but a broken table (missing, without rows or key columns, a cell without a price)
// as bad input that changes nothing. A missing table is reported here as above.
// A cell whose value is no price (not a number, not finite, negative or beyond the catalogue's
// range) is UngueltigerPreis, with the cell named for the message.
enum class Preisergebnis { Gefunden, Ausserhalb, TabelleFehlt, TabelleLeer, ZelleLeer, UngueltigerPreis };
struct Preisauskunft {
    double preis = 0;
    Preisergebnis ergebnis = Preisergebnis::Gefunden;
    std::string zeile{}, spalte{}, wert{}, grund{}; // the cell and why it holds no price
};
Preisauskunft PreisSuchen(const std::string& dbPath, const std::string& tabelle, double x, double y, bool exakt);

} // namespace FeDiFunktionen
