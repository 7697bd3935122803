#pragma once
// The price calculation of the conservatory with the window positions of the current offer:
// thirteen blocks from the segments to the VAT, written into a report model (Kalkulationsbericht)
// that the calculation window shows. Settings and profile-system file are read once per run into
// snapshots; the offer's positions come in one query. The run changes nothing: not the model,
// not the files, not the database.
#include "calculation/Dezimalzahl.h"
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

// The area totals of the extras by area (m²): floor (the floor areas of all segments, each exactly
// from the whole millimetres of its outline as the segments' lines print it), front (glass of the
// elements holding a position), roof (panes whose kind begins with "Glas").
double GetGesamtGrundflaeche(const CWintergarten& wg);
double GetGesamtFrontflaeche(const CWintergarten& wg);
double GetGesamtDachflaeche(const CWintergarten& wg);

// Column helpers of the report, counting characters (not bytes): s left-aligned or right-aligned
// in n characters, padded with max(0, n − length) blanks, never cut.
std::string L(std::size_t n, const std::string& s);
std::string R(std::size_t n, const std::string& s);
// The first n characters of s.
std::string Links(const std::string& s, std::size_t n);
// The power of the metre a quantity is given in.
enum class Einheit { Meter = 1, Quadratmeter = 2, Kubikmeter = 3 };
// A quantity as its line prints and prices it: the exact decimal of the whole millimetres (mm,
// mm², mm³) it stands for, taken by the rule every shown millimetre follows (Zahlen::Millimeter),
// rounded half away from zero to three decimals, as amounts are rounded
// to the cent (1002 × 2500 mm is 2,505 m²); below 0 it is 0; none for what is no finite number or
// too large to hold.
std::optional<Dezimalzahl> Menge(double x, Einheit einheit);
// Its text in the locale's form ("2,505"); "?" for none (never a quantity of 0).
std::string A(double x, Einheit einheit);
// An amount of whole cents as the report prints and sums it: two decimals in the locale's form
// and its sign.
std::string Geld(std::int64_t cent);

} // namespace Preiskalkulation
