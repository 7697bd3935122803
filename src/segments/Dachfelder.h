#pragma once
// The roof fields of a lean-to plane divided by its rafters and transoms: TeilungTiefe rows from
// the wall, TeilungBreite columns from the left end, field n = (row − 1) × TeilungBreite + column.
// Corner 1 upper left (wall side), 2 upper right, 3 lower right, 4 lower left.
#include "model/CSegment.h"

#include <cstdint>

class Dachfelder {
public:
    // Creates the fields, brings the flap kinds to their count and sets the plane's outer corners.
    Dachfelder(CSegment& s, const SegmentPunkt& wandLinks, const SegmentPunkt& wandRechts,
               const SegmentPunkt& untenRechts, const SegmentPunkt& untenLinks);
    // Rafter k: its wall end closes the upper edges of the first row, its lower end the lower
    // edges of the last row (replaced on the plane's lower line by the inner corners).
    void Sparren(std::int32_t k, const SegmentPunkt& wand, const SegmentPunkt& unten);
    // Transom i lies between row T − i + 1 (wall side) and row T − i + 2; it gives the corners of
    // the outermost fields of both rows.
    void Riegel(std::int32_t i, const SegmentPunkt& rechts, const SegmentPunkt& links);
    // Each lower corner moved along the wall from its field's lower left corner by the plan
    // length of the upper edge: every field lies within the plane with a level lower edge.
    void InnereEcken();

private:
    ColPunkt& feld(std::int32_t n);
    void setze(std::int32_t n, std::int32_t ecke, const SegmentPunkt& p);
    void eckeRechtsUnten(std::int32_t n, double w, bool mitReiheDarunter);

    CSegment& s_;
    const std::int32_t B_, T_, C_;
};
