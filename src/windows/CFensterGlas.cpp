// The glass pane of a leaf: one flat polygon over its glass outline in the leaf's glass plane.
// An opaque pane (a panel) shows the conservatory's facade texture on its back, 1 cm inside.
#include "core/TALVDeklarationen.h"
#include "geometry/MathModule.h"
#include "model/CWintergarten.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"
#include "windows/CFenster.h"
#include "windows/FensterteilNetz.h"

namespace {

bool hatPunkte(const std::shared_ptr<ColPunkt>& umriss) { return umriss && umriss->Count() > 0; }

// A unit of one field has its pane fill the opening inside the outer frame; otherwise the leaf's
// glass outline, else its inner outline, else its outline.
const ColPunkt* scheibenumriss(const CFenster& fenster, const CFeld& feld)
{
    std::shared_ptr<ColPunkt> umriss = fenster.Felder.Count() == 1 ? fenster.GlasPoly : feld.GlasPoly;
    if (!hatPunkte(umriss)) umriss = feld.InnenPoly;
    if (!hatPunkte(umriss)) umriss = feld.Poly;
    return umriss.get();
}

// The outline at depth y, every point kept (also one that repeats another); u across from the
// box's left, v downward from its bottom.
ColPunkt scheibe(const ColPunkt& umriss, double y, double minX, double minY)
{
    ColPunkt f;
    for (const auto& p : umriss) f.setpoint(f.Count(), p->X, y, p->Y, (p->X - minX) / 1000 * 1000, (minY - p->Y) / 1000 * 1000, true);
    return f;
}

std::string fassadentextur()
{
    const CWintergarten* wg = TALVDeklarationen::Wintergarten.get();
    return TALVDeklarationen::TexturPfad + (wg ? wg->TexturDateinameFassade : std::string{});
}

} // namespace

void CFenster::Glas_Darstellen(CFeld& feld, const FensterteilNetz::Ziel& ziel)
{
    const auto ort = FensterteilNetz::Ort(ziel.element, Lochbreite);
    if (Szene().EinrichtungsModus || feld.GlasTransparenz == 1) return;
    const ColPunkt* umriss = scheibenumriss(*this, feld);
    if (!umriss) return;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    MathModule::GetMinMaxXY(*umriss, minX, maxX, minY, maxY);

    FensterteilNetz::Bauart bauart;
    bauart.art = FensterteilNetz::Flaechenart::ImmerPolygon;
    bauart.flagsOhneTextur = 16;
    SzenenDienste::PruefeZahl(feld.GlasTransparenz, "CFenster.Glas_Darstellen");
    bauart.transparenz = feld.GlasTransparenz;
    bauart.materialUeberPlayer = true;
    bauart.glasebene = feld.YGlasebene;
    std::vector<FensterteilNetz::Gruppe> gruppen;
    gruppen.push_back({{scheibe(*umriss, 0, minX, minY)}, feld.GlasTextur});
    if (bauart.transparenz == 0) {
        FensterteilNetz::Gruppe rueckseite{{scheibe(*umriss, -0.01, minX, minY)}, fassadentextur()};
        rueckseite.flags = feld.GlasTextur.empty() ? 16 : 17; // the front's flags carry over
        rueckseite.exportieren = false;
        gruppen.push_back(std::move(rueckseite));
    }
    feld.ID = FensterteilNetz::Erzeugen(ziel, ort, bauart, gruppen);
    FensterteilNetz::Einsetzen(ziel, ort, bauart, feld.ID);
}
