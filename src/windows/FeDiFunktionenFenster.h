#pragma once
// The window unit's part of FeDiFunktionen: the field division and the point order of polygons.
//
// Field division: the division row of G_Feldaufteilungen (key column Bezeichnung) divides a field
// across its width into parts separated by mullions, each part across its height into parts
// separated by transoms, and so on, alternating by level until a level has fewer than two parts.
// Every part gets its address (the parent's followed by the part number), its outline cut from
// the parent's, and edge marks in U (0 outer frame, 1 mullion, 2 transom). Width parts are
// numbered from the left, height parts from the top; a root with fewer than two width parts
// takes the address "1" and is divided across its height.
//
// Part sizes follow one rule wherever they are needed (division, rest, dimension chains): a
// percentage of the divided field's extent, else an absolute size in metres, else an equal share
// of what the sized parts leave. The row is read once into a map whose column names are compared
// without regard to letter case.
//
// Bad rows are refused with a German TalvError and leave the window as it was: a count that is
// no whole number from 0 to 9, a missing size column, sizes beyond the field, a part under 1 cm.
// A missing count column means one part (the field stays undivided); a missing row or an empty
// count means none.
#include "geometry/ColPunkt.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CFenster;
namespace platform::db { class Recordset; }

namespace FeDiFunktionen {

enum class Teilungsachse { Breite, Hoehe };

// At most nine parts per division: one digit of the address per level.
inline constexpr std::int32_t MaxTeile = 9;
// A part narrower or lower than this collapses when near-duplicate points are removed.
inline constexpr double MinTeilgroesse = 0.01;

// One division row, read once.
class Feldaufteilungszeile {
public:
    // Reads the first row (in table order) whose Bezeichnung equals name, letter case aside.
    // A missing table or a database that cannot be opened raises a German TalvError.
    static Feldaufteilungszeile Lesen(const std::string& datenbankPfad, const std::string& name);
    // A row made from column values (tests and callers that hold the values already).
    static Feldaufteilungszeile AusWerten(std::string name,
                                          const std::vector<std::pair<std::string, platform::db::Value>>& werte);

    const std::string& Name() const { return name_; }
    // The column's value; nullopt when the table has no such column (Empty when it has no row).
    std::optional<platform::db::Value> Wert(const std::string& spalte) const;

    // The number of parts of field `ort` along the axis: 1 when the column is missing, 0 when
    // it is empty; anything but a whole number from 0 to 9 is refused.
    std::int32_t Anzahl(Teilungsachse achse, const std::string& ort) const;
    // The sizes of the n parts of field `ort` (metres) for the field's extent, by the one size
    // rule; refused when a size column is missing or no number, when the given sizes exceed the
    // extent, or when a part would be under MinTeilgroesse.
    std::vector<double> Teilgroessen(Teilungsachse achse, const std::string& ort, std::int32_t n,
                                     double ausdehnung) const;
    // The size each part without a size of its own gets: what the sized parts leave of the
    // extent, shared equally (the whole remainder when every part has a size).
    double Rest(Teilungsachse achse, const std::string& ort, double ausdehnung) const;

private:
    // Each part's own size by percentage, else absolute size; 0 for a part without either.
    std::vector<double> gegebeneGroessen(Teilungsachse achse, const std::string& ort, std::int32_t n,
                                         double ausdehnung) const;
    double zahl(const std::string& spalte) const;

    std::string name_;
    std::unordered_map<std::string, platform::db::Value> werte_; // lower-case column name -> value
};

// Divides field `ort` of the window across its width (or height) and, below it, the whole
// subtree, from the division row `name` in the database at datenbankPfad.
void FeldInBreiteTeilen(CFenster& fenster, const std::string& ort, const std::string& datenbankPfad,
                        const std::string& name);
void FeldInHoeheTeilen(CFenster& fenster, const std::string& ort, const std::string& datenbankPfad,
                       const std::string& name);
// The same on a row already read. On a refusal the window is left exactly as it was.
void FeldTeilen(CFenster& fenster, Teilungsachse achse, const std::string& ort, const Feldaufteilungszeile& zeile);

// The size of a part of field `ort` that has no size of its own (see Feldaufteilungszeile::Rest).
// teilNr is not read.
double GetRestBreite(double breite, const std::string& datenbankPfad, const std::string& name, const std::string& ort,
                     std::int32_t teilNr);
double GetRestHoehe(double hoehe, const std::string& datenbankPfad, const std::string& name, const std::string& ort,
                    std::int32_t teilNr);

// Turns the polygon's point order in place: "Breite" brings points with X = minX to the front,
// "Hoehe" points with Y = minY, "Norm" points at (minX, minY), falling back to X = minX and then
// to Y = minY when none matches. Each scan turns the list at every matching point it meets, so
// the last match of the scan ends first. Any other mode changes nothing.
void PolygonNormieren(ColPunkt& polygon, const std::string& modus);

// ---- window builder ------------------------------------------------------------------------
// Builds the window of position positionsId into the marked facade element as the new current
// unit: outline from the element's hole, measured size written back to the position row and
// its grid row, frame cost part, field tree, leaves with sashes and glass, accessory rows, 3D
// rendering, scaled front views, dimension chains, progress and camera. FensterAufgebaut is
// false from the start and true only when the build reached its end. An element without a
// position, an opening under 0.5 m high or 0.4 m wide, and a field without area (after one
// message) end the build early. Every failure reaches the caller as a German TalvError; bad
// input (no position row or offer table, a bad substructure database name, an outline that is
// no polygon) is refused before anything has changed.
void FensterAufbauen(std::int32_t positionsId);

// The builder's step for the position's accessory rows: glass colours, roller shutter, frame
// widenings, shutter guides, sill, handles, add-on objects and glazing bars. zubehoer holds the
// position's rows of the offer's accessory table, open and not yet moved.
void FensterZubehoerAufbauen(CFenster& fenster, platform::db::Recordset& zubehoer, std::int32_t positionsId);

// Draws the dimension chains of the current unit into the front views.
void MasskettenZeichnen();

} // namespace FeDiFunktionen
