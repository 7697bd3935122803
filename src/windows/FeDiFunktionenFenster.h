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

class Bildflaeche;
class CFeld;
class CFenster;
class O2CPlayer;
struct KameraWerte;
namespace platform::db { class Recordset; }

namespace FeDiFunktionen {

enum class Teilungsachse { Breite, Hoehe };

// At most nine parts per division: one digit of the address per level.
inline constexpr std::int32_t MaxTeile = 9;
// A part narrower or lower than this collapses when near-duplicate points are removed.
inline constexpr double MinTeilgroesse = 0.01;

// A cell that gives no value: Empty, Null or a text of blanks. The division, the builder and the
// accessory walk read a value as missing by this one rule.
bool OhneWert(const platform::db::Value& wert);

// The columns of a position row the window builder reads before it builds, and how: a text, a
// whole number or a number it cannot do without, or a column it writes. The insertion of a window
// type checks the type's row against the same list before it writes anything.
enum class Bauwert { Text, Ganzzahl, Zahl, Spalte };
struct Bauspalte {
    const char* name;
    Bauwert art;
};
const std::vector<Bauspalte>& PositionsspaltenDesFensterbaus();
// Why the builder cannot take a value of such a column, as a phrase after the value ("ist leer",
// "ist keine Zahl", …); empty when it can.
std::string BauwertMangel(Bauwert art, const platform::db::Value& wert);

// The sizes the boxes of a part may name, in their whole units: every whole millimetre from
// mmUnten to mmOben, every whole percent from prozentUnten to prozentOben divides the window as
// its builder divides it. None (unten > oben) where no whole size does. ausdehnung: the extent
// (metres) of the field the part divides, which its percentages refer to.
struct Teilbereich {
    double mmUnten = 1, mmOben = 0, prozentUnten = 1, prozentOben = 0, ausdehnung = 0;
};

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

    // The same row with part `teil` of field `ort` given this percentage and absolute size
    // (metres), as the sizing boxes write them.
    Feldaufteilungszeile MitTeilgroesse(Teilungsachse achse, const std::string& ort, std::int32_t teil,
                                        double prozent, double absolut) const;

private:
    // Each part's own size by percentage, else absolute size; 0 for a part without either.
    std::vector<double> gegebeneGroessen(Teilungsachse achse, const std::string& ort, std::int32_t n,
                                         double ausdehnung) const;
    double zahl(const std::string& spalte) const;

    std::string name_;
    std::unordered_map<std::string, platform::db::Value> werte_; // lower-case column name -> value
};

// Divides field `ort` of the window across its width and, below it, the whole subtree, from the
// division row `name` in the database at datenbankPfad.
void FeldInBreiteTeilen(CFenster& fenster, const std::string& ort, const std::string& datenbankPfad,
                        const std::string& name);
// The same on a row already read. On a refusal the window is left exactly as it was.
void FeldTeilen(CFenster& fenster, Teilungsachse achse, const std::string& ort, const Feldaufteilungszeile& zeile);
// The axis field `ort` is divided along: the root across its width, each level below across
// the other axis.
Teilungsachse TeilungsachseVon(const std::string& ort);
// The whole sizes the part at `ort` of the built window may be given along the axis of the
// division it belongs to, found with the builder itself: its parent field is divided again, in a
// copy with the window's frame, mullion and transom widths, with the part at each size tried,
// from the size it has to both ends. None for the root or a part the window does not have.
Teilbereich TeilBereich(const CFenster& fenster, const Feldaufteilungszeile& zeile, const std::string& ort);
// The clear opening of a field without parts: inside the outer frame and half of each
// neighbouring mullion or transom; every edge of it then counts as frame.
ColPunkt Lichtoeffnung(const CFeld& feld, const CFenster& fenster);

// Turns the polygon's point order in place: "Breite" brings points with X = minX to the front,
// "Hoehe" points with Y = minY, "Norm" points at (minX, minY), falling back to X = minX and then
// to Y = minY when none matches. Each scan turns the list at every matching point it meets, so
// the last match of the scan ends first. Any other mode changes nothing.
void PolygonNormieren(ColPunkt& polygon, const std::string& modus);

// ---- 2D front views and the preview camera ----------------------------------------------------
//
// The two front views of the window dialogs: the field division dialog's and the glazing-bar
// dialog's. The dialogs enter their boxes while they exist; with none entered nothing is drawn
// (a build without dialogs, the batch generator). Both views share the builder's user scale in
// metres of the window plane, Y upward.
struct FensterVorschaubilder {
    Bildflaeche* Feldaufteilung = nullptr; // shows opening symbols, field addresses and four chains
    Bildflaeche* Sprossenbild = nullptr;   // shows the glazing-bar chains
};
FensterVorschaubilder& Vorschaubilder();

// Before a unit is drawn: the field division view gets the dialog's size (7000 twips) while
// Vorschau2DZeichnen is set, else a type picture's (1500) while TypbildZeichnen is set; both views
// are cleared and given one scale, a square of 1.5 times the opening's larger side with the
// opening in its middle. y1 is the height of the outline's first point.
void VorschaubilderVorbereiten(double lochbreite, double lochhoehe, double y1);

// The closed outline of a face polygon, seen from the front: each point at (X, Z), the depth Y
// dropped. Into the field division view and, unless ohneSprossenbild, the glazing-bar view.
void PolygonZeichnen2D(const ColPunkt& polygon, bool ohneSprossenbild);
// The field's address in red on white near the middle of its inner outline (its outline when it
// has none), into the field division view. Leaves that view at font size 14, black, transparent.
void FeldOrtBeschriften(const CFeld& feld);

// The main view's camera, kept while a window's 3D objects are rebuilt so the user's view does
// not move. One record for the program; a save overwrites it, a restore sets the player from it.
KameraWerte& FensterKamera();
void FensterBlickwinkelSpeichern(const O2CPlayer& player);
void FensterBlickwinkelLaden(O2CPlayer& player);

// The box a field's glazing bars are measured in: its glass outline's, or its inner outline's
// when the glass outline has no points. False when neither has points.
bool SprossenBox(const CFeld& feld, double& minX, double& maxX, double& minY, double& maxY);
// A bar end along one axis of that box: a percentage of the box's extent from its lower bound,
// or metres from it where the bar says the value is absolute.
inline double SprossenKoordinate(double boxMin, double boxAusdehnung, double wert, bool istAbs)
{
    return boxMin + (istAbs ? wert : wert * boxAusdehnung / 100.0);
}

// ---- dimension chains -------------------------------------------------------------------------
//
// A chain is a list of segment lengths (metres): widths from the window's left edge rightwards,
// heights from its top edge downwards. Each part's text and the overall lines' are their own
// lengths in whole millimetres, each rounded alone by the rule of every dimension line
// (Zahlen::Masszahl: 692,5 mm reads 692, a window of 940,5 mm 940 on every chain).
using Masskette = std::vector<double>;

// Splits the segment that contains position p (measured from the chain's start) at p. A position
// within 1 mm of a boundary, before the start or at or beyond the end changes nothing.
void MassketteEinfuegen(Masskette& kette, double p);

// Both chains from the position's division row: the window's columns, or, for a window of one
// column, the columns of the first of its rows that is divided across; the rows of column 1.
// Sizes follow the division's one size rule. A column 1 without rows gives the whole height.
void FeldteilungInMassketten(const Feldaufteilungszeile& zeile, double breite, double hoehe, Masskette& MassketteX,
                             Masskette& MassketteY);
// The same from the row named `schluessel` of G_Feldaufteilungen; no row gives one segment each.
void FeldteilungInMassketten(const std::string& datenbankPfad, const std::string& schluessel, double breite,
                             double hoehe, Masskette& MassketteX, Masskette& MassketteY);

// A contour point of G_Konturen: k flags 1 (dimensioned across the width) and 2 (in height); x
// and y are percentages of the window's width from the left and of its height from the bottom.
struct Konturpunkt {
    std::int32_t k = 0;
    double x = 0;
    double y = 0;
};
// The points of the contour row `schluessel`; none when there is no row. A row whose point
// count or point columns are missing or no numbers is refused with a German TalvError.
std::vector<Konturpunkt> KonturpunkteLesen(const std::string& datenbankPfad, const std::string& schluessel);
void KonturpunkteInMassketten(const std::vector<Konturpunkt>& punkte, double breite, double hoehe,
                              Masskette& MassketteX, Masskette& MassketteY);
void KonturpunkteInMassketten(const std::string& datenbankPfad, const std::string& schluessel, double breite,
                              double hoehe, Masskette& MassketteX, Masskette& MassketteY);
// Splits the chains at the vertical and horizontal glazing bars of every field.
void SprossenInMassketten(const CFenster& fenster, Masskette& MassketteX, Masskette& MassketteY);

// The chains of the window: overall width and height, the division and contour chains in the
// field division view, the glazing-bar chains in the glazing-bar view (either may be none). The
// overall lines state the window's own size, each part of a chain its own length (four fields of
// an 812,5 mm window read 203 each under 813); a chain's texts never print over each other: a text
// its part has no room for moves aside along the chain, within the view, and where the texts do
// not fit side by side at all the shortest part's is left out.
void MasskettenZeichnen(const CFenster& fenster, const Masskette& teilungX, const Masskette& teilungY,
                        Bildflaeche* feldaufteilung, Bildflaeche* sprossenbild);
// The chains of the current window for position positionId of the current offer: its division
// and contour rows in the order database, drawn into the dialogs' views.
void MasskettenZeichnen(std::int32_t positionId);
// The same with the position's division row as the build has read it already.
void MasskettenZeichnen(std::int32_t positionId, const Feldaufteilungszeile& teilung);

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

// Where FensterZubehoerAufbauen builds the part of an accessory row's display key: on the fields
// the row names (coloured glass, a filling, a handle, glazing bars), along the frame whatever the
// row's field says (a roller shutter, guide rails, a sill, a frame widening, an add-on object), or
// nowhere (no key, or one no block builds).
enum class Zubehoerlage { Nirgends, AufFeld, AmRahmen };
Zubehoerlage ZubehoerlageVon(const platform::db::Value& visualisierungsschluessel);
// True when a row of that display key and "Feld" (Null: none) names one of the fields at the
// addresses orte as FensterZubehoerAufbauen chooses them: for a part on a field, the fields it is
// built on (an empty "Feld" is every field for glass and filling, the field with the empty address
// for a handle, none for glazing bars); for any other key a field named by address, an empty
// "Feld" naming none.
bool FeldGewaehlt(const platform::db::Value& visualisierungsschluessel, const platform::db::Value& feld,
                  const std::vector<std::string>& orte);

} // namespace FeDiFunktionen
