// Adding segments at the chain ends, removing them, and removing what stands on a segment.
#include "model/CWintergarten.h"

#include "model/NochNichtUmgesetzt.h"

void CWintergarten::SegmentHinzufuegen(const std::string&, const std::string&, double, double, const std::string&, double)
{
    NochNichtUmgesetzt("CWintergarten.SegmentHinzufuegen");
}

void CWintergarten::SegmentLoeschen(const std::string&) { NochNichtUmgesetzt("CWintergarten.SegmentLoeschen"); }
