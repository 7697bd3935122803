// The sash frame of a leaf: the ring between the sash's outer outline and its glass outline, built
// like the outer frame about its own middle plane and moved in depth to the leaf's glass plane.
// The glass, bars, symbols, handle and add-on objects of the leaf sit in that plane as well.
#include "core/FunktionenUebersetzung.h"
#include "scene/SzenenDienste.h"
#include "windows/CFenster.h"
#include "windows/FensterteilNetz.h"

namespace {

// The sash sits against the outer frame's face towards which it opens, set back by the rebate:
// its middle plane half its own depth inside that face. A unit shown with inside and outside
// exchanged (key 20000) turns the rule round.
double glasebene(const CFenster& fenster, const CFeld& feld, double falztiefe)
{
    const double P = fenster.Aussenprofil.Tiefe, T = feld.FluegelRahmenTiefe;
    const bool nachAussen = (feld.FluegelRahmenOeffnungsrichtung == "AUSSEN") != (fenster.Visualisierungsschluessel == 20000);
    return nachAussen ? P / 2 - T / 2 + falztiefe : -P / 2 + T / 2 - falztiefe;
}

} // namespace

void CFenster::Fluegel_Darstellen(CFeld& feld, double falztiefe, const FensterteilNetz::Ziel& ziel)
{
    const auto ort = FensterteilNetz::Ort(ziel.element, Lochbreite);
    if (!feld.GlasPoly || !feld.AussenPoly) return;
    if (BezeichnungZ1 == Funktionen::Leerposition()) return;

    const double y = glasebene(*this, feld, falztiefe);
    SzenenDienste::PruefeZahl(y, "CFenster.Fluegel_Darstellen");
    std::vector<FensterteilNetz::Gruppe> gruppen;
    {
        const FensterteilNetz::GeschlosseneRinge ringe(*feld.AussenPoly, *feld.GlasPoly);
        gruppen = FensterteilNetz::RingFlaechen(*feld.AussenPoly, *feld.GlasPoly, feld.FluegelRahmenTiefe,
                                                feld.FluegelRahmenTexturAussen.Datei, feld.FluegelRahmenTexturInnen.Datei,
                                                {.innenseiteGedreht = true, .rueckringRueckwaerts = true});
    }
    FensterteilNetz::Bauart bauart;
    bauart.neueFlaecheWert = 0.001f;
    bauart.flagsOhneTextur = 0;
    bauart.glasebene = y;
    feld.ID_Fluegelrahmen = FensterteilNetz::Erzeugen(ziel, ort, bauart, gruppen);
    if (feld.ID_Fluegelrahmen == 0 || feld.ID_Fluegelrahmen == -1) return;
    FensterteilNetz::Einsetzen(ziel, ort, bauart, feld.ID_Fluegelrahmen);
    feld.YGlasebene = y;
}
