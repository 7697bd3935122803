#pragma once
// The models offered for a new segment, read from the settings file Segment.ini: for each side
// ("links", "rechts") a list of middle, end and corner segments. The file holds in section
// "Allgemein" the entry count of each list (AnzLinksMitte … AnzRechtsEcke) and, for entry i of a
// list, a section named by the list's prefix and i ("LinksMitte1") with the keys Bezeichnung
// (caption, shown as stored), Typ (the model name handed to the conservatory) and Bitmap (picture
// file below Graphics/). The file is only read; nothing in the program writes it.
#include "model/Eingabefeld.h"

#include <array>
#include <string>
#include <vector>

class CWintergarten;

namespace Segmentwahl {

// One of the six lists; the order of Listen() is the fill order and the order in which the
// dialog looks for the chosen entry.
struct Liste {
    std::string seite;       // "links" or "rechts"
    std::string zaehler;     // count key in [Allgemein]
    std::string praefix;     // section prefix of the entries
};
const std::array<Liste, 6>& Listen();

struct Eintrag {
    std::string Bezeichnung, Typ, Bitmap; // "?" where the file has no value
};

// The entries of one list, with a German text for every fault met on the way (a count that is
// no whole number, a count beyond the limit). A missing key reads as "?" and stays so.
struct Gelesen {
    std::vector<Eintrag> eintraege;
    std::vector<std::string> fehler;
};
Gelesen ListeLesen(const std::string& iniDatei, const Liste& liste);

// A count this large is a broken file, not a list anybody scrolls through.
inline constexpr int HoechsteAnzahl = 500;

// ProgrammPfad + "Standards/" + the translated file name "Segment.ini".
std::string IniPfad();
// The picture of an entry: ProgrammPfad + "Graphics/" + Bitmap; and the placeholder "nopic.bmp".
std::string BildPfad(const std::string& bitmap);
std::string Platzhalter();

// Bounds of the value boxes, both included: the extra turn of the side in degrees and the
// forward offset in millimetres.
inline constexpr double WinkelMin = -90, WinkelMax = 180;
inline constexpr double VersatzMin = -10000, VersatzMax = 10000;
// The value box 1 (the left side's angle, Text1), 2 (the right side's, Text2) or 3 (the offset,
// Text3) with its caption and range; its Meldung refuses a text.
const Eingabefeld& Feld(int box);

// The choice of the dialog as the conservatory takes it: side, model name, extra angle in
// degrees and forward offset in metres.
struct Wahl {
    std::string wo, Typ;
    double Zusatzwinkel = 0, VersatzNachVorne = 0;
};

// Checks the three value boxes (angle left, angle right, offset) against their ranges, a comma or
// a point as the decimal separator, an empty box counting 0, and takes the angle of the chosen
// side (wahl.wo) and the offset in metres into wahl. Returns 0 when all pass; otherwise the number
// of the first failing box (1, 2, 3) with its range message in `meldung`, and wahl unchanged.
int WerteUebernehmen(const std::string& winkelLinks, const std::string& winkelRechts, const std::string& versatz,
                     Wahl& wahl, std::string& meldung);

// Adds the chosen model at the outer end of its side of the conservatory, as the choice dialog's
// OK does: dimension lines off, the segment added (a closed end gives the conservatory's own
// message and adds nothing), dimension lines of the switched-on views again, and the camera as it
// was before. True when a segment was added.
bool Hinzufuegen(CWintergarten& wg, const Wahl& wahl);

} // namespace Segmentwahl
