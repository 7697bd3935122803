/*
 * Passes the hidden positions list and its selection handler through to the current
 * Positionsbearbeitung.
 */
#include "offers/FrmControls.h"

#include "offers/Positionsbearbeitung.h"

namespace FrmControls {

Gitter& GridPositionen() { return Positionsbearbeitung::Aktuell().GridPositionen; }
void GridPositionenSelchange() { Positionsbearbeitung::Aktuell().GridPositionenSelchange(); }

} // namespace FrmControls
