#pragma once
// What the facade functions do to a facade and one of its elements, with no window: the number of
// elements, the floor level of an element, and its masonry wall base with the checks of the typed
// values and the defaults kept in the main settings file. The dialog frmFassadenelement shows
// and calls these; the segment generator uses them headless.
//
// Lengths of the model are metres; the boxes of the dialog take millimetres. Every function marks
// the model as changed exactly when it changed it.
#include "platform/common/Programmzustand.h"

#include <cstdint>
#include <memory>
#include <string>

class CFassade;
class CFassadenelement;
struct Eingabefeld;

// What the facade functions reach in the windows: the marking of facade elements, the window
// position of the marked element, the window builder and the width change of the segment panel.
// The program's composition (src/programm) installs a class derived from this one that works
// through the positions work; tests install their own. This base class works with nothing wired: it marks with the red outline, deletes window objects and
// clears the position fields; it builds no window and changes no width.
class FassadenUmgebung : public Installierbar<FassadenUmgebung> {
public:
    virtual ~FassadenUmgebung() = default;

    // welches 10: the first element of fassade becomes the marked one; 20: the marked element is
    // marked again. Either way its red outline is drawn anew.
    virtual void MarkiereFassadenelement(std::int32_t welches, CFassade& fassade);
    // Removes the window position of the marked element: its window objects, its position fields
    // (and, with the offers, its rows).
    virtual void LoescheMarkiertesFassadenelement();
    // Builds the window unit of the position anew in the marked element (nothing for 0).
    virtual void FensterAufbauen(std::int32_t ID_Position) { (void)ID_Position; }
    // Widens the element by Diff metres and narrows a neighbour by as much; a change that would
    // leave a width below 0 is refused silently.
    virtual void ChangeSizeFassadenelement(CFassadenelement& element, double Diff);
};

namespace FassadenFunktionen {

// --- number of elements ----------------------------------------------------------------------------
// Appends an element; all elements become equally wide; the facade is laid out again and its
// first element marked. Returns that first element, which the dialog edits from then on.
CFassadenelement* ElementHinzufuegen(CFassade& fassade);
// Removes the last element when there are two or more: its window position first (through the
// marked element), then its wall base and window objects. Where the edited or the marked element
// is the removed one, element 1 takes its place before it goes. The rest as ElementHinzufuegen.
// With one element nothing happens and bearbeitet is returned.
CFassadenelement* ElementEntfernen(CFassade& fassade, CFassadenelement* bearbeitet);

// --- floor level -----------------------------------------------------------------------------------
// The box the dialog shows the lower edge in (millimetres above the finished floor) and its range.
const Eingabefeld& NiveauFeld();
// The element's lower edge at mm above the finished floor; its window is rebuilt. A level
// outside NiveauFeld changes nothing: its message is returned ("" when the level was set).
std::string NiveauSetzen(CFassadenelement& element, double mm);

// --- width -----------------------------------------------------------------------------------------
// Through the installed environment's ChangeSizeFassadenelement.
void BreiteAendern(CFassadenelement& element, double Diff);

// --- wall base -------------------------------------------------------------------------------------
// The wall values as the dialog's boxes hold them: millimetres as typed, and the two boxes
// "Feldinnenmaß". Check5 "links" stands for MauerRechtsinnen and Check6 "rechts" for
// MauerLinksinnen (the boxes are named from inside, the members from outside).
struct Mauereingabe {
    std::string Text1; // left height, -10000 … 10000 mm
    std::string Text2; // thickness, 0 … 500 mm
    std::string Text3; // right height, -10000 … 10000 mm
    bool Check5 = true;
    bool Check6 = true;
};

// The first box whose text is refused, in the order of the check (thickness, left, right).
enum class Mauerfeld { Keins, Text2, Text1, Text3 };
// The wall boxes' ranges in millimetres: the thickness 0 to MauerDickeMm, either height
// -MauerHoeheMm to MauerHoeheMm, as the model keeps them for the members they write.
inline constexpr double MauerDickeMm = 500, MauerHoeheMm = 10000;
// A wall box with its caption and range; its Meldung is what refuses a text of the box.
const Eingabefeld& MauerGrenzen(Mauerfeld feld);

// The settings-file keys of the defaults of a new wall base (metres, as text).
inline constexpr const char* DefaultSektion = "Wintergarten";

// What the boxes show when the dialog opens on the element: the element's own wall when it has
// one, else the defaults from the main settings file (0 for a key that is missing or no number).
Mauereingabe MauerAnzeige(const CFassadenelement& element);

// Checks the three texts: a number ("," or "." as separator) in its range; an empty text is
// refused. The values in metres (single precision) when they pass.
struct MauerWerte {
    float Dicke = 0, HoeheLinks = 0, HoeheRechts = 0;
};
Mauerfeld MauerPruefen(const Mauereingabe& eingabe, MauerWerte& werte);
// The check of one box alone (its text shows red while it fails).
bool MauerfeldGueltig(Mauerfeld feld, const std::string& text);

// Builds the element's wall base from the boxes after checking them. With a refused box nothing
// changes (the old wall stays) and that box is returned. Otherwise the old wall goes, the new one
// is built (none for a thickness or element height of 0), MitMauer is set, and the element's
// values become the defaults in the settings file. alsAenderung: marks the model as changed
// (false when the dialog only rebuilds the wall it opened on).
Mauerfeld MauerEinbauen(CFassadenelement& element, const Mauereingabe& eingabe, bool alsAenderung = true);

// Takes the wall base away (MitMauer false); marks the model as changed when there was one.
void MauerEntfernen(CFassadenelement& element);

} // namespace FassadenFunktionen
