// The roller shutter of a window unit: the box on top of the outline and the guide rails beside
// it. The accessory rows give their measures in millimetres; the outline is in metres, so every
// measure and the box's own sizes (0.2 m high, 0.05 m proud of the frame) are metres here.
#include "core/Stringoperationen.h"
#include "geometry/MathModule.h"
#include "windows/CFenster.h"
#include "windows/FensterteilNetz.h"

namespace FensterteilNetz {

namespace {

constexpr double Kastenhoehe = 0.2;     // also the v span of every box face's height
constexpr double Kastenvorsprung = 0.05; // the box's front beyond the frame's outside face

// The five faces of one half, its face at depth y; the back face runs the other way round.
Gruppe haelfte(const Kiste& k, double y, const Farbtextur& t, bool hinten)
{
    const double uL = k.xL * t.ScaleX, uR = k.xR * t.ScaleX, uE = k.stirnU * t.ScaleX;
    const double vH = Kastenhoehe * t.ScaleY, vD = (-k.rahmenTiefe / 2 - Kastenvorsprung) * t.ScaleY;
    const bool w = k.uvGetauscht;
    Gruppe g{{}, t.Datei, hinten ? Zeichnen2D::Nicht : Zeichnen2D::BeideBilder};
    if (hinten)
        FlaecheAnfuegen(g, {{k.xR, y, k.zU, uR, 0}, {k.xR, y, k.zO, uR, vH}, {k.xL, y, k.zO, uL, vH}, {k.xL, y, k.zU, uL, 0}}, w);
    else
        FlaecheAnfuegen(g, {{k.xL, y, k.zU, uL, 0}, {k.xL, y, k.zO, uL, vH}, {k.xR, y, k.zO, uR, vH}, {k.xR, y, k.zU, uR, 0}}, w);
    for (const double z : {k.zU, k.zO})
        FlaecheAnfuegen(g, {{k.xL, y, z, uL, 0}, {k.xR, y, z, uR, 0}, {k.xR, 0, z, uR, vD}, {k.xL, 0, z, uL, vD}}, w);
    for (const double x : {k.xL, k.xR})
        FlaecheAnfuegen(g, {{x, y, k.zO, 0, 0}, {x, 0, k.zO, uE, 0}, {x, 0, k.zU, uE, vH}, {x, y, k.zU, 0, vH}}, w);
    return g;
}

} // namespace

std::optional<Umrissbox> UmrissBox(const ColPunkt& umriss)
{
    if (umriss.Count() < 2) return std::nullopt;
    Umrissbox b;
    MathModule::GetMinMaxXY(umriss, b.minX, b.maxX, b.minY, b.maxY);
    return b;
}

std::vector<Gruppe> KistenFlaechen(const Kiste& kiste, const Farbtextur& aussen, const Farbtextur& innen)
{
    return {haelfte(kiste, kiste.yAussen, aussen, false), haelfte(kiste, kiste.yInnen, innen, true)};
}

} // namespace FensterteilNetz

namespace {

// The shutter's key chooses its textures: 203 the frame's, 204 the shutter's own colours, 202
// the shutter's inside colour on both halves, any other none.
std::pair<Farbtextur, Farbtextur> kastentexturen(const CFenster& f)
{
    const CAussenRahmenProfil& p = f.Aussenprofil;
    const double schluessel = f.RollladenVisualisierungsschluessel;
    if (schluessel == 203) return {p.TexturAussen, p.TexturInnen};
    if (schluessel == 204) return {f.RollladenTexturAussen, f.RollladenTexturInnen};
    if (schluessel == 202) return {f.RollladenTexturInnen, f.RollladenTexturInnen};
    return {};
}

} // namespace

void CFenster::Rollladen_Darstellen(const FensterteilNetz::Ziel& ziel)
{
    const auto box = FensterteilNetz::UmrissBox(*Poly);
    if (!box) return;
    const double b = Rollladenbreite / 1000, d = Rollladentiefe / 1000;
    const std::string lage = Stringoperationen::GrossBuchstaben(Rollladenlage);
    double xM = box->minX + (box->maxX - box->minX) / 2;
    if (lage == "LINKS") xM = box->minX + b / 2;
    if (lage == "RECHTS") xM = box->maxX - b / 2;
    FensterteilNetz::Kiste k;
    k.xL = xM - b / 2, k.xR = xM + b / 2;
    k.zU = box->maxY, k.zO = box->maxY + FensterteilNetz::Kastenhoehe;
    k.yAussen = Aussenprofil.Tiefe / 2 + FensterteilNetz::Kastenvorsprung, k.yInnen = k.yAussen - d;
    k.stirnU = d;
    k.rahmenTiefe = Aussenprofil.Tiefe;
    const auto [aussen, innen] = kastentexturen(*this);
    FensterteilNetz::Bauen(ziel, Lochbreite, FensterteilNetz::Vierecke, FensterteilNetz::KistenFlaechen(k, aussen, innen));
}

void CFenster::RollladenFuehrung_Darstellen(const CRolladenFuehrung& fuehrung, const FensterteilNetz::Ziel& ziel)
{
    const auto box = FensterteilNetz::UmrissBox(*Poly);
    if (!box) return;
    const double g = fuehrung.Breite / 1000, d = fuehrung.Tiefe / 1000, l = fuehrung.Laenge / 1000;
    const double e = fuehrung.Einbaumass1 / 1000;
    const std::string lage = Stringoperationen::GrossBuchstaben(fuehrung.Lage);
    double xG = 0; // a rail on neither side stands at the unit's start
    if (lage == "LINKS") xG = box->minX + e + g / 2;
    if (lage == "RECHTS") xG = box->maxX - e - g / 2;
    const double xl = xG - g / 2, xr = xG + g / 2;
    const double yF = Aussenprofil.Tiefe / 2 + d, yB = Aussenprofil.Tiefe / 2;
    const double zO = box->maxY, zU = box->maxY - l;
    const double uL = l * fuehrung.Textur.ScaleX, vG = g * fuehrung.Textur.ScaleY;

    FensterteilNetz::Gruppe schiene{{}, fuehrung.Textur.Datei, FensterteilNetz::Zeichnen2D::Nicht};
    using FensterteilNetz::FlaecheAnfuegen;
    FlaecheAnfuegen(schiene, {{xl, yF, zU, 0, 0}, {xl, yF, zO, uL, 0}, {xr, yF, zO, uL, vG}, {xr, yF, zU, 0, vG}});
    for (const double z : {zU, zO})
        FlaecheAnfuegen(schiene, {{xl, yF, z, 0, 0}, {xr, yF, z, 0, 0.1}, {xr, yB, z, 0.1, 0.1}, {xl, yB, z, 0.1, 0}});
    for (const double x : {xl, xr})
        FlaecheAnfuegen(schiene, {{x, yF, zU, 0, 0}, {x, yF, zO, uL, 0}, {x, yB, zO, uL, 0.1}, {x, yB, zU, 0, 0.1}});
    FensterteilNetz::Bauen(ziel, Lochbreite, FensterteilNetz::Vierecke, {std::move(schiene)});
}
