// Placing a computed segment on the chain: turning and shifting its stores and connections.
#include "model/CSegment.h"
#include "model/CWintergarten.h"

#include "model/NochNichtUmgesetzt.h"

void CSegment::DrehVerschieb(const std::string&) { NochNichtUmgesetzt("CSegment.DrehVerschieb"); }

void CWintergarten::LetztenKlonPunktAnwendenAufSegment(CSegment&)
{
    NochNichtUmgesetzt("CWintergarten.LetztenKlonPunktAnwendenAufSegment");
}
