// Marking the current segment with a red outline and filling the segment panel.
#include "model/CWintergarten.h"

#include "model/NochNichtUmgesetzt.h"

void CWintergarten::MarkiereSegment(const SegmentZeiger&) { NochNichtUmgesetzt("CWintergarten.MarkiereSegment"); }
void CWintergarten::LoescheMarkierung() { NochNichtUmgesetzt("CWintergarten.LoescheMarkierung"); }
void CWintergarten::MarkierungNachRechts() { NochNichtUmgesetzt("CWintergarten.MarkierungNachRechts"); }
void CWintergarten::MarkierungNachLinks() { NochNichtUmgesetzt("CWintergarten.MarkierungNachLinks"); }
