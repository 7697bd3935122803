#include "model/CBalkonplatte.h"

#include "model/NochNichtUmgesetzt.h"

void CBalkonplatte::Show(O2CPlayer*, const ColPunkt*) { NochNichtUmgesetzt("CBalkonplatte.Show"); }
void CBalkonplatte::Hide() { NochNichtUmgesetzt("CBalkonplatte.Hide"); }
