// Queries on a segment: floor area, eaves height, facade ends.
#include "model/CSegment.h"

#include "model/NochNichtUmgesetzt.h"

float CSegment::GetFussbodenFlaeche() const { NochNichtUmgesetzt("CSegment.GetFussbodenFlaeche"); }
float CSegment::GetHauptTraufhoehe() const { NochNichtUmgesetzt("CSegment.GetHauptTraufhoehe"); }
bool CSegment::IstFreieFassade() const { NochNichtUmgesetzt("CSegment.IstFreieFassade"); }
std::shared_ptr<CFassade> CSegment::GetErsteFassade(bool) const { NochNichtUmgesetzt("CSegment.GetErsteFassade"); }
std::shared_ptr<CFassade> CSegment::GetLetzteFassade(bool) const { NochNichtUmgesetzt("CSegment.GetLetzteFassade"); }
