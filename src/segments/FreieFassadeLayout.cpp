#include "segments/FreieFassadeLayout.h"

#include "model/NochNichtUmgesetzt.h"

namespace FreieFassadeLayout {

void Anwenden(CSegment&, CFassade&) { NochNichtUmgesetzt("CSegment.FreieFassadeAbmessungenAktualisieren"); }

void ElementUmrissAnhaengen(const ElementRahmen&, ColPunkt&) { NochNichtUmgesetzt("FreieFassadeLayout.ElementUmrissAnhaengen"); }

} // namespace FreieFassadeLayout
