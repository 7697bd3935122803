#pragma once
// The skewed lean-to "Modell 2" (Modell2.cpp).
#include "model/CSegment.h"
#include "model/SegmentModelle.h"

#include <string>

// seite is the member: Links extends the segment to the left of its joined side, Rechts to the right.
void Konstruiere_Modell2(CSegment& s, const std::string& wo, SegmentModelle::Seite seite);
