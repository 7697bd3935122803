#pragma once
// The price calculation of the conservatory with the window positions of the current offer:
// thirteen blocks from the segments to the VAT, written into a report model (Kalkulationsbericht)
// that the calculation window shows. Settings and profile-system file are read once per run into
// snapshots; the offer's positions come in one query. The run changes nothing: not the model,
// not the files, not the database.
#include "calculation/Kalkulationsbericht.h"
#include "offers/Positionswerte.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CWintergarten;
namespace platform::db {
class Connection;
}

namespace Preiskalkulation {

// The rows of the offer's position table the calculation reads (offers/Positionswerte).
using Positionszeile = Positionswerte::Zeile;
using Positionen = Positionswerte::Zeilen;
using Positionswerte::PositionenLesen;
using Positionswerte::PositionsIds;

// Everything a run reads besides the model.
struct Quellen {
    std::string Einstellungsdatei; // the calculation settings file
    std::string Profilindex;       // the profile systems' index file
    std::string Positionstabelle;  // name of the offer's position table (for the sources)
    Positionen positionen;
};
// The program's own: the settings file, the index of the profile folder, and the current
// offer's positions from the order database (none when it is not open).
Quellen Programmquellen(const CWintergarten& wg);

// One run.
Kalkulationsbericht Berechnen(const CWintergarten& wg, const Quellen& quellen);

// The area totals of the extras by area (m²): floor (absolute floor areas of all segments),
// front (glass of the elements holding a position), roof (panes whose kind begins with "Glas").
double GetGesamtGrundflaeche(const CWintergarten& wg);
double GetGesamtFrontflaeche(const CWintergarten& wg);
double GetGesamtDachflaeche(const CWintergarten& wg);

// Column helpers of the report, counting characters (not bytes): s left-aligned or right-aligned
// in n characters, padded with max(0, n − length) blanks, never cut.
std::string L(std::size_t n, const std::string& s);
std::string R(std::size_t n, const std::string& s);
// The first n characters of s.
std::string Links(const std::string& s, std::size_t n);
// A quantity (area, length, volume) with two decimals in the locale's form, as its line prices it;
// below 0 shows 0,00, what is no finite number "?" (never a quantity of 0).
std::string A(double x);
// An amount of whole cents as the report prints and sums it: two decimals in the locale's form
// and its sign.
std::string Geld(std::int64_t cent);

} // namespace Preiskalkulation
