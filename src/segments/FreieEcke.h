#pragma once
// The triangular corner pieces: the free corner "FreieEcke" (FreieEcke.cpp) with legs at the
// angle Tellerwinkel, and the corner triangle "Modell 11a" (Modell11a.cpp) with legs at a right
// angle, built by the same routine from the form that tells them apart.
#include "model/CSegment.h"

#include <string>

namespace Eckdreieck {

struct Form {
    void (*punkte)(CSegment& s);      // P1 to P6 in the segment's own frame
    void (*ueberstand)(CSegment& s);  // moves O5 along the left leg, after O6 moved along the right one
    void (*mitglieder)(CSegment& s);  // the left connection's angle and the division reference measures
    bool rechtwinklig;                // the corner triangle's departures in bars, pitch and glass
};

void Bauen(CSegment& s, const std::string& wo, const Form& form);

} // namespace Eckdreieck

void Konstruiere_FreieEcke(CSegment& s, const std::string& wo);
void Konstruiere_Modell11a(CSegment& s, const std::string& wo);
