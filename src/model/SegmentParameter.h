#pragma once
// The rows of the segment panel without any widget: which member of a segment each box shows and
// in which unit, which rows a segment model uses, the range a typed value must lie in, and how an
// accepted value is written into the segment. The panel (ui/segment/SegmentPanel) draws these
// rows and the model fills them from it; the template reader and the rebuild hold stored values
// to the same ranges, and the division dialogs and the construction export read the same table.
//
// A row is named by the number of its box (Text8 … Text42); the check box "Glasstoß" is
// Glasstoss. Lengths are millimetres in a box and metres in the segment; division counts are
// whole numbers; "Tellerwinkel" is degrees.
#include "model/SchluesselListe.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CFassadenelement;
class CSegment;
struct Eingabefeld;

namespace SegmentParameter {

inline constexpr int Glasstoss = 1; // the check box Check1

// Where a row stands: the panel's column, the kinked-roof frame Frame2 or one of the side tabs.
enum class Ort { Spalte, Knick, Links, Mitte, Rechts };
// What a box holds: a length (mm), a division count, the plate angle (degrees), the read-only
// roof pitch, or the glass-joint switch.
enum class Art { Laenge, Anzahl, Winkel, Neigung, Schalter };

// The enabled state a model gives the panel: the rows it uses, the kinked-roof frame and the
// button "Funktionen". The kink boxes of Frame2 are not rows; the frame's visibility switches them.
struct PanelZustand {
    bool Funktionen = true;
    bool Frame2 = true;
    std::set<int> aktiv; // enabled row numbers
    bool bekannt = false; // a model rule gave this state (not the keep-everything default)
    bool Aktiv(int nummer) const { return aktiv.count(nummer) != 0; }
};

// The inclusive range of a box in box units.
struct Grenzen {
    double unten = 0, oben = 0;
};

struct Zeile {
    int nummer;
    const char* schluessel;    // parameter key for GetParamTextfeld; "" for none
    const char* beschriftung;  // label caption (German, translated by the panel)
    Ort ort;
    Art art;
    double CSegment::*laenge = nullptr;            // Laenge, Winkel
    std::int32_t CSegment::*anzahl = nullptr;      // Anzahl, Schalter
    ColZahl CSegment::*teilungen = nullptr;        // Anzahl: the custom division of that count
    bool ganz = false;                             // an accepted value rebuilds the whole conservatory
    // "..." beside a division box: the division dialog of this side ("links", "mitte", "rechts")
    // and direction, with the length the division divides.
    const char* teilungWo = "";
    bool teilungBreite = false;
    double CSegment::*bezugsmass = nullptr;
    // "..." beside a depth or height box: the name of the value the take-over dialog fetches.
    const char* uebernahme = "";
    double CSegment::*neigungstiefe = nullptr;     // Neigung: the depth of that side
    // The member's name, as messages about a stored value call it.
    const char* glied = "";
    // The range the box accepts, from the segment's stored values and the enabled state of the
    // partner rows; none for the pitch and the switch.
    Grenzen (*bereich)(const CSegment& s, const PanelZustand& zustand) = nullptr;
};

// Every row in the panel's order: the column, Frame2, tab "Links", "Mitte", "Rechts".
const std::vector<Zeile>& Zeilen();
// The row of a box number, nullptr for none.
const Zeile* ZeileVon(int nummer);
// The row of a parameter key (exact, case-sensitive), nullptr for none.
const Zeile* ZeileMitSchluessel(const std::string& schluessel);
// The 26 parameter keys in the order the construction export writes them.
const std::vector<std::string>& ExportSchluessel();

// The state for a model name (exact comparison; a name no model rule knows keeps every row);
// without segments every row is off and the frame hidden.
PanelZustand ZustandFuerModell(const std::string& Segmentbezeichnung, bool hatSegmente = true);

// The inclusive range of a box (box units) from the segment's stored values and the enabled
// state of its partner rows.
Grenzen GrenzenVon(int nummer, const CSegment& s, const PanelZustand& zustand);
// The same with the partner state the segment's own model gives.
Grenzen GrenzenVon(int nummer, const CSegment& s);

// The box as an entry field: its caption without the colon (the side tab's name after a side
// row's caption), its range as GrenzenVon gives it and its unit; its Meldung refuses a text.
Eingabefeld Feld(int nummer, const CSegment& s);

// The stored value in box units (length × 1000, count, degrees, switch).
double GespeicherterWert(int nummer, const CSegment& s);
// A number as a plain decimal text: the current decimal separator, no grouping, at most 15
// significant digits ("3000", "2345,6").
std::string WertAlsText(double wert);

// The roof pitch in degrees with two decimals for the heights of the segment over the given
// depth (metres); a negative pitch shows as 0, and a depth of 0, which has no pitch, as "".
std::string DachneigungText(const CSegment& s, double tiefe);

// The text the model fills a box with when it marks a segment: lengths in whole millimetres,
// counts and the plate angle as whole numbers; "" for the pitch and the switch.
std::string Fuelltext(const Zeile& zeile, const CSegment& s);

// --- stored values against the panel's ranges ------------------------------------------------------

// Beyond any size a conservatory has (metres, degrees): sums and products of a few such values
// stay finite, so no coordinate overflows.
inline constexpr double Hoechstbetrag = 1e9;
// The largest length any box of the panel accepts (mm).
inline constexpr double GroessteLaengeMm = 100000;
// The German reasons for a stored number that is none or lies outside [unten, oben], naming the
// member (einheit follows the numbers: " m", " Grad" or "").
std::string NichtEndlich(const std::string& name, double v);
std::string Ausserhalb(const std::string& name, double v, const std::string& einheit, double unten, double oben);

// The rows whose range a stored segment must keep: the enabled rows of its model, and the kink
// boxes where its model shows Frame2; none for a name no model rule knows.
std::set<int> GenutzteZeilen(const CSegment& s);
// What is wrong with the segment's stored values, "" when nothing: a value of a used row outside
// its range, a division count outside what the panel allows (0 is also allowed where the model
// does not use the count), or any other stored number that is not finite or beyond any size
// (more than 1e9 in magnitude). The text names the member and the value, in German.
std::string Wertefehler(const CSegment& s);
// What keeps the panel from showing the segment as its model has it, "" when nothing: a row the
// model uses whose range is empty, or whose stored value lies outside its range. The text names
// the member and the range, in German.
std::string Panelfehler(const CSegment& s);
// The same for those of the given rows that the model uses.
std::string Panelfehler(const CSegment& s, const std::set<int>& zeilen);
// Brings the stored value of each row the model uses, except the rows in fest, to the nearer end
// of its range (to its lower end where the range is empty), round after round, as the ranges
// follow the values of partner rows. A count so changed loses its custom division. Panelfehler
// tells whether the segment holds afterwards; a row in fest may still lie outside.
void InBereicheBringen(CSegment& s, const std::set<int>& fest);
// "" when v (in the segment's unit: metres, count, degrees) lies in the range of row nummer for
// the segment's model and stored values, else the German reason naming the member. A value the
// model derives for a row (an overhang in proportion to the depths) is held to it.
std::string Bereichsfehler(int nummer, double v, const CSegment& s);
// A corner model derives one side's overhang from the other's in proportion to the depths; a deep
// wing beside a shallow one would carry an overhang beyond what the panel takes, which no template
// could hold. "" when each overhang of s that differs from the one entered (liVorher, reVorher)
// keeps its row's range where the model uses that row, else the German reason. An overhang as
// entered is the panel's and the reader's to check.
std::string UeberstandFehler(const CSegment& s, double liVorher, double reVorher);
// The part of Wertefehler for the numbers beside the panel's rows (connections, origin,
// direction, extra angle, offsets, the segment's glass transparency): "" when each is finite and
// at most 1e9 in magnitude. The placement holds what it derives to the same.
std::string WeitereWertefehler(const CSegment& s);
// Raises TalvError naming the segment (wer, say "Segment 2 (\"Modell 2\")") with Wertefehler
// when that is not empty.
void WertePruefen(const CSegment& s, const std::string& wer);

enum class Neuaufbau { Keiner, Segment, Ganz };
// Writes an accepted value v (box units) into the segment. A length or angle equal to the stored
// one changes nothing. A count is rounded to the nearest whole number (halves to even); only a
// changed count replaces the count and empties its custom division. A side overhang clears the
// overhang of the other side. The result tells what must be rebuilt. A value that is not finite
// or lies outside the row's range raises TalvError and changes nothing. A value written counts as
// a change of the model (the save question follows).
Neuaufbau Anwenden(int nummer, double v, CSegment& s);

// Widens a facade element by diff metres (narrows it when negative) and takes the amount from
// its next element, from the previous one for the last element, so that the facade keeps its
// width; both reference points move by half the amount along the element's direction, the
// facade is laid out again, the element is marked and the model counts as changed. Refused
// silently (false, nothing changed) when either width would fall below 0 or the facade has one
// element only. The facade element dialog calls it from its width buttons and shows the new
// width when it returns true.
bool ChangeSizeFassadenelement(const std::shared_ptr<CFassadenelement>& fassadenelement, double diff);

} // namespace SegmentParameter
