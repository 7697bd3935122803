#pragma once
// The layout of a free facade from nodes picked on other segments: the contour, the element
// frame along its base, and each element's outline under the contour.
#include "geometry/ColPunkt.h"

class CSegment;
class CFassade;

namespace FreieFassadeLayout {

// Reached through CSegment::FreieFassadeAbmessungenAktualisieren. Fewer than 3 or more than 9
// nodes, a node on a removed segment or on a point its segment does not have, and a contour
// that gives no outline are refused (TalvError) before anything of the facade changes.
void Anwenden(CSegment& segment, CFassade& Fassade);

// What the element loop hands to the outline of one element. The base runs from P2 towards P1.
struct ElementRahmen {
    const ColPunkt* Kontur = nullptr; // P1 … PN, N from 4 to 10 (nine nodes not closing above P1)
    float X2 = 0, Y2 = 0;             // P2 in plan, single precision
    float dX = 0, dY = 0;             // base vector P2 → P1, single precision
    double L = 0;                     // base length
    double CX = 0, CY = 0;            // running sums of dX·b, dY·b, this element included
    double Xs = 0, Ys = 0;            // near edge (towards P2)
    double Xe = 0, Ye = 0;            // far edge (towards P1)
    double b = 0;                     // the element's breite_relativ
};

// Appends the near top point, the inner contour vertices and the far top point to Polypunkte,
// after the two base points already there. A top edge chosen between two contour points at the
// same share of the base raises TalvError (its height is undefined).
void ElementUmrissAnhaengen(const ElementRahmen& rahmen, ColPunkt& Polypunkte);

} // namespace FreieFassadeLayout
