// The gutter along the eaves of the whole chain, with its downpipes, as one mesh.
#include "model/CWintergarten.h"

#include "model/NochNichtUmgesetzt.h"

void CWintergarten::RinneEinbauen() { NochNichtUmgesetzt("CWintergarten.RinneEinbauen"); }
