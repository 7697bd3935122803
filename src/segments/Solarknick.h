#pragma once
// The kinked-roof lean-to "Solarknick": the roof falls from the wall to the eaves in three planes
// (rear, middle, front) that meet on two kink lines parallel to the wall. Its profile, pitches and
// kink cut angles are those of Knickprofil, shared with the kinked end closures.
#include "model/CSegment.h"

#include <string>

void Konstruiere_Solarknick(CSegment& s, const std::string& wo);
