#pragma once
// The never-shown form that holds the program's hidden controls. It is one namespace: each layer
// that owns such a control reopens FrmControls in its own header and adds it there, so no layer
// needs to know another's controls. The positions list and its selection handler are kept by the
// one Positionsbearbeitung.
class Gitter;

namespace FrmControls {
Gitter& GridPositionen();
void GridPositionenSelchange();
} // namespace FrmControls
