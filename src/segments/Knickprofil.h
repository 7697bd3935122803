#pragma once
// The kinked roof profile shared by "Solarknick" and its end closures: the sixteen points of a
// roof falling from the wall in three planes (rear, middle, front) with two kink lines parallel
// to the wall, the pitch of each plane and the cut angles where the pieces of a rafter meet on a
// kink line. Lengths metres, angles degrees.
#include "model/CSegment.h"

namespace Knickprofil {

// Writes the sixteen main points in the segment's own frame, the width taken as breite (0 for the
// closures, whose points then come in equal pairs): 1 to 8 the floor ring with a point under
// each kink line on either side, n + 8 above n. Sets the main point count to 16.
void PunkteSchreiben(CSegment& s, double breite);

struct Neigungen {
    double vorne = 0, mitte = 0, hinten = 0; // pitches of the front, middle and rear plane
    double knickVorne = 0, knickHinten = 0;  // cut angles on the front and the rear kink line
};

// The pitches, each WinkelZ from the plane's end nearer the eaves to its end nearer the wall, as
// WinkelZ gives them (0 … 360), and the halved differences of neighbouring planes.
Neigungen Berechnen(const SegmentPunkt& traufe, const SegmentPunkt& knickVorne, const SegmentPunkt& knickHinten,
                    const SegmentPunkt& wand);
// The same on the right side's points 14, 15, 16 and 9.
Neigungen Berechnen(const CSegment& s);

} // namespace Knickprofil
