#pragma once
// The switch of the red marking (the menu's "Markierung ausschalten"): off takes the outline of
// the marked segment or facade element out of the view, on draws it again. Its state is the model
// environment's MarkierungVersteckt, so the rebuilds, the menu's check mark and headless code read
// the one value.
class CWintergarten;
class ModellUmgebung;
class O2CPlayer;

namespace Markierungsschalter {

// True while the red marking is switched off.
bool Aus(const ModellUmgebung& umgebung);

// Switches the red marking of the marked segment (tab "Segmente") or of the marked facade
// element (tab "Unterbauten") off and on again. Nothing in furnishing mode.
void MarkierungAnAus(CWintergarten& wg, ModellUmgebung& umgebung, O2CPlayer& player);

} // namespace Markierungsschalter
