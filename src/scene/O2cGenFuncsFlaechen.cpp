/*
 * Builds two kinds of sub-object around the model origin and then places them through the player:
 * a flat textured rectangle and an open eight-sided tube along X. Each fills a mesh builder,
 * creates the object through unterobjekt, makes it current, shows it and moves it to x, y, z. It
 * then rotates the object in a fixed axis order for each shape. A refused creation returns 0
 * before any player call.
 */
#include "scene/O2cGenFuncsFlaechen.h"

#include "geometry/Rechengenauigkeit.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenDienste.h"

#include <array>
#include <cmath>

using Rechengenauigkeit::Bogenmass;

namespace O2cGenFuncs {
namespace {

std::shared_ptr<O2cMaterial> einfarbig(O2cAreaConstructor& konstruktor, std::int32_t farbe, std::int32_t flags)
{
    auto m = konstruktor.NewMaterial();
    m->SetColor(farbe);
    m->SetSecondColor(farbe);
    m->SetFactor1(0.5f);
    m->SetFactor2(0.5f);
    m->SetFlags(flags);
    return m;
}

// Creates the object under "Subobj" and the raised counter; 0 for a refused creation.
std::int32_t unterobjekt(O2cArea& builder)
{
    const std::int32_t zaehler = SzenenDienste::ZaehlerErhoehen();
    // The counter is raised even when the creation is refused, so that number is not used again.
    const std::int32_t id = SzenenDienste::ObjektErzeugen(builder, "Subobj" + SzenenDienste::Name(zaehler), 0);
    return id > 0 ? id : 0;
}

void zeigenUndVerschieben(O2CPlayer& player, std::int32_t id, double x, double y, double z)
{
    player.CurrentObject(id);
    player.ObjectShow(true);
    player.ObjectTranslate(float(x), float(y), float(z));
}

} // namespace

std::int32_t ErzeugeTexturRechteck(O2CPlayer& player, O2cAreaConstructor& konstruktor, double x, double y,
                                   double z, double breite, double hoehe, double dicke, double drehungX,
                                   double drehungY, double drehungZ, const std::string& texturDatei,
                                   double skalierungU, double skalierungV, double versatzU, double versatzV,
                                   bool achsenTauschen)
{
    auto material = einfarbig(konstruktor, 0xFFFFFF, 19);
    auto builder = konstruktor.NewMeshBuilder(0, 0);
    const double w = breite, h = hoehe, t = dicke;
    // U runs from versatzU to versatzU + breite, both scaled. For breite 2, versatzU 0.5 and
    // skalierungU 1, u0 = 0.5 and u1 = 2.5, and the corners at +breite/2 take u1.
    const double u0 = versatzU * skalierungU, u1 = (versatzU + w) * skalierungU;
    const double v0 = versatzV * skalierungV, v1 = (versatzV + h) * skalierungV;
    const double pos[4][2] = {{w / 2, -h / 2}, {-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}};
    const double uv[4][2] = {{u1, v0}, {u0, v0}, {u0, v1}, {u1, v1}};
    for (std::int16_t i = 0; i < 4; ++i) {
        // achsenTauschen swaps each corner's u and v, which transposes the texture on the
        // rectangle.
        const double u = achsenTauschen ? uv[i][1] : uv[i][0];
        const double v = achsenTauschen ? uv[i][0] : uv[i][1];
        // All four corners lie at z = -dicke/2, so the thickness only moves the single face and
        // adds no volume.
        builder->SetVertex(i, float(pos[i][0]), float(pos[i][1]), float(-t / 2), float(u), float(v));
    }
    builder->AddPolygon(-1, 0, *material, texturDatei);
    const std::int32_t id = unterobjekt(*builder);
    if (id == 0) return 0;
    zeigenUndVerschieben(player, id, x, y, z);
    // Rotations follow the move and run Z, X, Y here but Z, Y, X in ErzeugeRohr. Changing either
    // order changes the pose once two angles are non-zero.
    player.ObjectRotate(0, 0, 1, float(drehungZ));
    player.ObjectRotate(1, 0, 0, float(drehungX));
    player.ObjectRotate(0, 1, 0, float(drehungY));
    return id;
}

std::int32_t ErzeugeRohr(O2CPlayer& player, O2cAreaConstructor& konstruktor, double x, double y, double z,
                         double laenge, double radius, double drehungX, double drehungY, double drehungZ)
{
    auto material = einfarbig(konstruktor, 0x000000, 0);
    auto builder = konstruktor.NewMeshBuilder(0, 0);
    // The tube runs from -laenge/2 to +laenge/2 along X, so x, y, z is its midpoint.
    const double l = laenge / 2, r = radius;
    // The eight directions around the tube, worked out once (every dimension line makes three tubes).
    static const auto richtungen = [] {
        // There are nine entries: the last is the direction at 360°, so k + 1 in the loop below
        // stays inside the table and the last side closes the ring.
        std::array<std::array<double, 2>, 9> c{};
        const double schritt = 360.0 / 8;
        for (int k = 0; k < 8; ++k) {
            const double a = Bogenmass(schritt * k), b = Bogenmass(schritt * k + schritt);
            c[std::size_t(k)] = {std::cos(a), std::sin(a)};
            if (k == 7) c[8] = {std::cos(b), std::sin(b)};
        }
        return c;
    }();
    for (int k = 0; k < 8; ++k) {
        const auto& a = richtungen[std::size_t(k)];
        const auto& b = richtungen[std::size_t(k) + 1];
        // The ring lies in the YZ plane. At 0° a point sits at y = -r, z = 0; at 90° it sits at y
        // ≈ 0, z = r.
        const float ya = float(-r * a[0]), za = float(r * a[1]);
        const float yb = float(-r * b[0]), zb = float(r * b[1]);
        // Slots 0 to 3 are overwritten for each of the eight sides before its AddQuad. No end caps
        // are added, and every UV is 0.
        builder->SetVertex(0, float(-l), ya, za, 0, 0);
        builder->SetVertex(1, float(-l), yb, zb, 0, 0);
        builder->SetVertex(2, float(l), yb, zb, 0, 0);
        builder->SetVertex(3, float(l), ya, za, 0, 0);
        builder->AddQuad(0, *material, "");
    }
    const std::int32_t id = unterobjekt(*builder);
    if (id == 0) return 0;
    zeigenUndVerschieben(player, id, x, y, z);
    player.ObjectRotate(0, 0, 1, float(drehungZ));
    player.ObjectRotate(0, 1, 0, float(drehungY));
    player.ObjectRotate(1, 0, 0, float(drehungX));
    return id;
}

} // namespace O2cGenFuncs
