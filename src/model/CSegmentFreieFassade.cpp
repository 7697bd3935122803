// The free facade segment: a facade over nodes picked on other segments.
#include "model/CSegment.h"

#include "model/NochNichtUmgesetzt.h"

void CSegment::Konstruiere_FreieFassade(const std::string&) { NochNichtUmgesetzt("CSegment.Konstruiere_FreieFassade"); }
