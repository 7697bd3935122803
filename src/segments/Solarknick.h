#pragma once
// The kinked-roof lean-to "Solarknick": the roof falls from the wall to the eaves in three planes
// (rear, middle, front) that meet on two kink lines parallel to the wall.
#include "model/CSegment.h"

#include <string>

namespace Solarknick {

// Pitches of the three planes, each taken on the right side from its eaves end to its wall end,
// and the cut angles on the kink lines where the rafter pieces meet in a mitre. Degrees.
struct Knickprofil {
    double Vorne = 0, Mitte = 0, Hinten = 0;
    double SchnittVorne = 0, SchnittHinten = 0;
};

// The profile of the segment's dimensions (independent of its placement).
Knickprofil Profil(const CSegment& s);

} // namespace Solarknick

void Konstruiere_Solarknick(CSegment& s, const std::string& wo);
