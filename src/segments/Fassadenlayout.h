#pragma once
// The layout of a regular facade from points of its own segment: its outline, its elements with
// their walls and windows, and the boundary posts.
#include "geometry/ColPunkt.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSegment;
class CFassade;
class CFassadenelement;
class CWintergarten;

namespace Fassadenlayout {

// p1 bottom right, p2 bottom left, p3 above p2, p4 the next top point to the right, p5 and p6
// two further top points (0 = none). With p1 … p4 all 0 the stored outline stays and only the
// elements are laid out again. Reached through CSegment::FassadenAbmessungenAktualisieren.
// Every point is read and every outline checked before anything is written: a refused layout
// (TalvError) leaves the facade as it was.
void Anwenden(CSegment& segment, CFassade& Fassade, std::int32_t p1, std::int32_t p2, std::int32_t p3,
              std::int32_t p4, std::int32_t p5, std::int32_t p6);

// --- shared with the free facade layout ----------------------------------------------------------

// What a layout computes for one element before anything of the facade is written.
struct ElementGeometrie {
    std::shared_ptr<CFassadenelement> Element;
    ColPunkt Polypunkte;
    double Breite = 0, X = 0, Y = 0, wz = 0;
    double hoehe_links = 0, hoehe_rechts = 0;
    double Hoehe = 0; // single precision
};

// Heights from the finished outline: the top at its near edge (point 3) and at its far edge (the
// last point); Hoehe the smaller one in single precision. With hoeheAusMaxZ a Hoehe of exactly 0
// takes the largest Z of the outline instead (the free facade, whose base may lie at 0).
void HoehenAusUmriss(ElementGeometrie& g, bool hoeheAusMaxZ);

// Writes the computed geometry into each element in turn, then rebuilds the element's window and
// wall base. The boundary posts of the facade are renewed afterwards; with mitBegrenzungen false
// they are only removed.
void ElementeSchreiben(CFassade& Fassade, const std::vector<ElementGeometrie>& elemente, bool mitBegrenzungen);

// Builds the window of the element's position again into this very element. The positions grid
// builds into the marked element of its current row; both are set for the build only, so the
// user's marking and grid row stay as they were.
void FensterNeuAufbauen(const std::shared_ptr<CFassadenelement>& element);

// The conservatory whose sizes the layout reads; a segment without one is refused.
const CWintergarten& WintergartenVon(const CSegment& segment, const std::string& quelle);

// The facade's own segment, or the segment the layout was called on when the facade names none.
CSegment& EigenesSegment(CFassade& Fassade, CSegment& segment);

// A refused layout: TalvError with the translated German text and what the caller adds to it.
[[noreturn]] void Verweigern(const std::string& text, const std::string& zusatz, const std::string& quelle);

} // namespace Fassadenlayout
