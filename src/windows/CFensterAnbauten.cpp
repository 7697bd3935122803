// The strips and the sill added round a window unit's outline: a frame widening on one side,
// built as a box like the shutter's and textured like the outer frame, and the outer sill below
// the outline. Their accessory measures are millimetres and the outline metres, so the measures
// and the sill's own sizes are metres here.
#include "core/Stringoperationen.h"
#include "geometry/MathModule.h"
#include "windows/Blendrahmenseite.h"
#include "windows/CFenster.h"
#include "windows/FensterteilNetz.h"

#include <utility>

namespace {

// The sill's rear face stands 0.02 m high, 0.01 m outside the frame's middle; its top falls
// outward at 20 degrees, and its front hangs 0.03 m from the top's front edge.
constexpr double SimsY = 0.01, SimsRueckhoehe = 0.02, SimsVorderhoehe = 0.03, SimsNeigung = 160;

} // namespace

void CFenster::Blendrahmenverbreiterung_Darstellen(const FensterteilNetz::Ziel& ziel, const std::string& wo)
{
    const Blendrahmenseite* seite = BlendrahmenseiteVon(wo);
    const auto box = FensterteilNetz::UmrissBox(*Poly);
    if (!seite || !box) return;
    double L = this->*seite->m1 / 1000, D = this->*seite->m2 / 1000;
    const double m3 = this->*seite->m3 / 1000;
    double cx = box->minX + (box->maxX - box->minX) / 2, cz = box->minY + (box->maxY - box->minY) / 2;
    if (wo == "o") cz = box->maxY + D / 2;
    if (wo == "u") cz = box->minY - D / 2;
    if (wo == "l") cx = box->minX - D / 2;
    if (wo == "r") cx = box->maxX + D / 2;
    // The alignment sets one coordinate whatever the side, so "OBEN" on the top strip pulls it
    // inside the outline: the row says where the strip sits, not the side it belongs to.
    const std::string lage = Stringoperationen::GrossBuchstaben(this->*seite->lage);
    if (lage == "LINKS") cx = box->minX + L / 2;
    if (lage == "RECHTS") cx = box->maxX - L / 2;
    if (lage == "OBEN") cz = box->maxY - L / 2;
    if (lage == "UNTEN") cz = box->minY + L / 2;
    cx += this->*seite->einbaumass1 / 1000;
    cz += this->*seite->einbaumass3 / 1000;
    const bool seitlich = wo == "l" || wo == "r";
    if (seitlich) std::swap(L, D); // the side strips run upright
    FensterteilNetz::Kiste k;
    k.xL = cx - L / 2, k.xR = cx + L / 2, k.zU = cz - D / 2, k.zO = cz + D / 2;
    k.yAussen = Aussenprofil.Tiefe / 2, k.yInnen = -Aussenprofil.Tiefe / 2;
    k.stirnU = m3;
    k.rahmenTiefe = Aussenprofil.Tiefe;
    k.uvGetauscht = seitlich;
    FensterteilNetz::Bauen(ziel, Lochbreite, FensterteilNetz::Vierecke,
                           FensterteilNetz::KistenFlaechen(k, Aussenprofil.TexturAussen, Aussenprofil.TexturInnen));
}

void CFenster::Aussenbank_Darstellen(const FensterteilNetz::Ziel& ziel)
{
    const auto box = FensterteilNetz::UmrissBox(*Poly);
    if (!box) return;
    const double b = Fensterbankbreite / 1000, t = Fensterbanktiefe / 1000;
    const double cx = box->minX + (box->maxX - box->minX) / 2, zb = box->minY;
    const double xL = cx - b / 2, xR = cx + b / 2;
    const double zR = zb - SimsRueckhoehe; // the rear face's foot, where the top begins
    double yF = 0, zF = 0;
    MathModule::PolarPunkt2D(SimsY, zR, SimsNeigung, t, yF, zF);
    const double SX = FensterbankTextur.ScaleX, SY = FensterbankTextur.ScaleY;

    FensterteilNetz::Gruppe sims{{}, FensterbankTextur.Datei, FensterteilNetz::Zeichnen2D::BeideBilder};
    using FensterteilNetz::FlaecheAnfuegen;
    FlaecheAnfuegen(sims, {{xL, SimsY, zb, 0, 0}, {xL, SimsY, zR, 0, 0.02 * SY}, {xR, SimsY, zR, SX, 0.02 * SY}, {xR, SimsY, zb, SX, 0}});
    FlaecheAnfuegen(sims, {{xL, yF, zF, 0, 0}, {xR, yF, zF, SX, 0}, {xR, SimsY, zR, SX, 0.1 * SY}, {xL, SimsY, zR, 0, 0.1 * SY}});
    const double zV = zF - SimsVorderhoehe;
    FlaecheAnfuegen(sims, {{xL, yF, zF, 0, 0}, {xR, yF, zF, SX, 0}, {xR, yF, zV, SX, 0}, {xL, yF, zV, 0, 0}});
    FensterteilNetz::Bauen(ziel, Lochbreite, FensterteilNetz::Vierecke, {std::move(sims)});
}
