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

// The accessory rows of a window position applied to the unit being built, after its fields have
// their sashes and default glass: glass colours and opaque fillings (keys 150, 160, 170), roller
// shutter (202 to 204), frame widenings (600 top, 601 bottom, 602 left, 603 right), shutter guide
// rails (206), sill (205), handles (201), add-on objects (keys whose text begins with "7") and
// glazing bars (200, 220). `zubehoerZeilen` holds the rows of the offer's accessory table whose
// IDfenster is the position ID, as the builder opened it; the walk starts at its first row and
// leaves it at its end, and a later row overrides what an earlier one set.
//
// "Feld" chooses fields by address: empty text is every field for glass and filling, only the
// field with the empty address for a handle, and no field for glazing bars; Null is no field.
// Colours come from G_Farben of the accessory database; a colour that is not there gives empty
// texture and object names. File names from the data must be plain names inside their folder.
// A row whose block finds no number where it needs one (or a file name with a folder in it) is
// passed over; a glazing-bar table that is missing or holds a value that is no number gives no
// bars for its accessory; both are reported together in one German message after the walk, and
// the rest of the rows still apply. An accessory table that lacks a column the walk reads, or an
// accessory database that cannot be read, is refused with a German TalvError before any row has
// changed the unit.
void FensterZubehoerAufbauen(CFenster& fenster, platform::db::Recordset& zubehoerZeilen, std::int32_t positionsId);

} // namespace FeDiFunktionen
