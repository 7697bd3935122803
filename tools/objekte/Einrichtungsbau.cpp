/*
 * Builds the catalogue's furniture, plants, lamps, decorations, railings and garden objects as 3D
 * scenes and writes each into a folder named after its category. Each builder draws with Koerper
 * primitives at its own nominal dimensions; schreibeEinrichtung runs it once on a measuring body
 * to get its bounding box, then a second time on a body centred on that box and scaled per axis,
 * so the written object matches the table size. Materials come from the shared area constructor,
 * and the textured ones name pictures of texturbilder. Where a builder's comment speaks of slots,
 * the trailing number of its table entry matches that count. The preview camera is set on the
 * player before each scene is written.
 */
#include "Einrichtungsbau.h"

#include "Koerper.h"
#include "Objektbau.h"
#include "Texturbilder.h"

#include "platform/player/O2CPlayer.h"

#include <QDir>

#include <cmath>
#include <random>

namespace objekte {

namespace {

namespace tb = texturbilder;
using Bau = std::function<void(Koerper&, O2cAreaConstructor&, const Vec3&)>;

// Material flags of the furniture: textured (1), smooth across round faces (4), lit from both
// sides (16) for thin leaves, shades and panes.
constexpr std::int32_t Textur = 1 | 4;
// Glatt drops the texture bit for plain-coloured parts; Duenn is Textur plus lighting from both
// sides.
constexpr std::int32_t Glatt = 4;
constexpr std::int32_t Duenn = 1 | 4 | 16;

// A prism along Y between y0 and y1 over an outline in the X–Z plane (counter-clockwise seen
// from −Y).
void profilY(Koerper& b, const std::vector<Vec3>& umriss, double y0, double y1, const O2cMaterial& m,
             const std::string& tex)
{
    // vorn keeps the outline order at y0, while hinten is built in reverse at y1 by inserting at
    // the front, so the two caps face opposite ways.
    std::vector<Vec3> vorn, hinten;
    const std::size_t n = umriss.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& p = umriss[i];
        const Vec3& q = umriss[(i + 1) % n];
        // One side quad per outline edge; the index (i + 1) % n closes the last edge back to the
        // first point.
        b.flaeche({{p.x, y0, p.z}, {q.x, y0, q.z}, {q.x, y1, q.z}, {p.x, y1, p.z}}, m, tex);
        vorn.push_back({p.x, y0, p.z});
        hinten.insert(hinten.begin(), Vec3{p.x, y1, p.z});
    }
    b.flaeche(hinten, m, tex);
    b.flaeche(vorn, m, tex);
}

// A curved wall round the vertical through c, from angle a0 to a1 (degrees), between the radii
// ri and ra and the heights z0 and z1: the back of a tub chair, the rim of a shade.
void bogenwand(Koerper& b, Vec3 c, double ri, double ra, double z0, double z1, double a0, double a1, int n,
               const O2cMaterial& m, const std::string& tex)
{
    // Angles are interpolated linearly in degrees and then converted to radians; for a0 = −50, a1
    // = 50 and n = 12, step j = 6 gives 0°, the +X direction.
    auto at = [&](double r, int j, double z) {
        const double a = (a0 + (a1 - a0) * j / n) * Pi / 180;
        return c + Vec3{r * std::cos(a), r * std::sin(a), z};
    };
    // Each step adds the outer face, the inner face with its vertex order reversed so it faces
    // inward, and the top face; no face closes the bottom at z0.
    for (int j = 0; j < n; ++j) {
        b.flaeche({at(ra, j, z0), at(ra, j + 1, z0), at(ra, j + 1, z1), at(ra, j, z1)}, m, tex);
        b.flaeche({at(ri, j + 1, z0), at(ri, j, z0), at(ri, j, z1), at(ri, j + 1, z1)}, m, tex);
        b.flaeche({at(ri, j, z1), at(ra, j, z1), at(ra, j + 1, z1), at(ri, j + 1, z1)}, m, tex);
    }
    // The two end faces close the cut ends at a0 and a1.
    b.flaeche({at(ri, 0, z0), at(ra, 0, z0), at(ra, 0, z1), at(ri, 0, z1)}, m, tex);
    b.flaeche({at(ra, n, z0), at(ri, n, z0), at(ri, n, z1), at(ra, n, z1)}, m, tex);
}

// Four square legs of thickness s under a rectangle (x0..x1, y0..y1), from the floor to height h.
void beine(Koerper& b, double x0, double x1, double y0, double y1, double h, double s, const O2cMaterial& m,
           const std::string& tex)
{
    // The far legs start at x1 − s and y1 − s so all four stay inside the rectangle.
    for (double x : {x0, x1 - s})
        for (double y : {y0, y1 - s}) b.quader({x, y, 0}, {x + s, y + s, h}, m, tex);
}

// A pot of clay: a slightly widening wall with a rim, earth on top.
void topf(Koerper& b, O2cAreaConstructor& k, double r, double h)
{
    auto ton = material(k, rgb(255, 255, 255), Textur);
    auto erde = material(k, rgb(70, 50, 35), Glatt);
    // The revolved profile narrows the wall to 0.75 r at the foot, widens it to 0.95 r at 0.85 h,
    // then steps out to r for the rim.
    b.rotation({}, {{r * 0.75, 0, 0}, {r * 0.95, 0, h * 0.85}, {r, 0, h * 0.87}, {r, 0, h}}, 24, *ton, tb::Terrakotta,
               true, false);
    // A flat profile from 0.92 r to the axis, revolved, gives the disc of earth just below the rim
    // at 0.92 h.
    b.rotation({}, {{r * 0.92, 0, h * 0.92}, {0, 0, h * 0.92}}, 24, *erde);
}

// One leaf: a pointed blade from its base along dir, bent down towards its tip.
void blatt(Koerper& b, const O2cMaterial& m, Vec3 basis, Vec3 dir, double laenge, double breite)
{
    // dir must not be vertical, since its cross product with the Z axis is then zero; quer is the
    // horizontal half width beside the midrib.
    const Vec3 quer = dir.cross(Vec3{0, 0, 1}).normalized() * (breite / 2);
    const Vec3 mitte = basis + dir * (laenge * 0.5) + Vec3{0, 0, -laenge * 0.08};
    // The middle sinks 8 % of the length and the tip 30 %, which makes the bend.
    const Vec3 spitze = basis + dir * laenge + Vec3{0, 0, -laenge * 0.3};
    // The base maps to the texture's left middle and the tip to its right middle, with the two
    // side points on its top and bottom edges.
    b.flaecheUV({basis, mitte - quer, spitze, mitte + quer}, {{0, 0.5, 0}, {0.5, 0, 0}, {1, 0.5, 0}, {0.5, 1, 0}}, m,
                tb::Blatt);
}

// --- Moebel ----------------------------------------------------------------------------------

void tisch(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto holz = material(k, rgb(255, 255, 255), Textur);
    // For the 0.90 × 1.60 × 0.75 table the 4 cm top spans 0.71 to 0.75, the apron hangs 9 cm below
    // it inset 6 cm, and the 7 cm legs, inset 5 cm, reach 0.71.
    const double x = g.x / 2, y = g.y / 2, platte = 0.04;
    b.quader({-x, -y, g.z - platte}, {x, y, g.z}, *holz, tb::HolzInnen);
    b.quader({-x + 0.06, -y + 0.06, g.z - platte - 0.09}, {x - 0.06, y - 0.06, g.z - platte}, *holz, tb::HolzInnen);
    beine(b, -x + 0.05, x - 0.05, -y + 0.05, y - 0.05, g.z - platte, 0.07, *holz, tb::HolzInnen);
}

void stuhl(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto holz = material(k, rgb(255, 255, 255), Textur);
    auto polster = material(k, rgb(255, 255, 255), Textur);
    polster->SetFactor3(0.05f);
    // The seat height is fixed at 0.45; g.z only sets the top of the back.
    const double x = g.x / 2, y = g.y / 2, sitz = 0.45, s = 0.04;
    // Legs and seat board stop 4 cm under the seat height, and the cushion rises 3 cm above it.
    beine(b, -x, x, -y, y, sitz - 0.04, s, *holz, tb::HolzInnen);
    b.quader({-x, -y, sitz - 0.04}, {x, y, sitz - 0.01}, *holz, tb::HolzInnen);
    b.quader({-x + 0.02, -y + 0.02, sitz - 0.01}, {x - 0.02, y - 0.02, sitz + 0.03}, *polster, tb::Bezug);
    // The back rises from the rear legs (+X, so the front faces the stored camera).
    for (double yy : {-y, y - s})
        profilY(b, {{x - s, 0, sitz - 0.04}, {x, 0, sitz - 0.04}, {x, 0, g.z}, {x - s + 0.02, 0, g.z}}, yy, yy + s, *holz,
                tb::HolzInnen);
    // Each rear post is 4 cm deep at the seat and narrows to 2 cm at the top; the padded panel
    // between them spans −y + s to y − s and stands from 25 cm to 2 cm below the top.
    profilY(b, {{x - 0.035, 0, g.z - 0.25}, {x - 0.005, 0, g.z - 0.25}, {x, 0, g.z - 0.02}, {x - 0.02, 0, g.z - 0.02}},
            -y + s, y - s, *polster, tb::Bezug);
}

void sofa(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto stoff = material(k, rgb(255, 255, 255), Textur);
    stoff->SetFactor3(0.05f);
    auto fuss = material(k, rgb(60, 45, 35), Glatt);
    // Arms 18 cm wide, back 22 cm deep, feet 8 cm high.
    const double x = g.x / 2, y = g.y / 2, arm = 0.18, lehne = 0.22, fh = 0.08;
    for (double xx : {-x + 0.08, x - 0.08})
        for (double yy : {-y + 0.08, y - 0.08}) b.zylinder({xx, yy, 0}, {xx, yy, fh}, 0.025, 12, *fuss);
    b.quader({-x, -y + arm, fh}, {x, y - arm, 0.30}, *stoff, tb::Bezug);           // base
    const int kissen = 3;
    // The seat between the arms is split into three; for the 2.00 m sofa each cushion is (2.00 −
    // 0.36) / 3 ≈ 0.55 m, and the 5 mm trimmed on both sides leaves 1 cm between cushions.
    const double kb = (g.y - 2 * arm) / kissen;
    for (int i = 0; i < kissen; ++i) // seat cushions, a hand's breadth apart at the top
        b.quader({-x + 0.01, -y + arm + i * kb + 0.005, 0.30}, {x - lehne, -y + arm + (i + 1) * kb - 0.005, 0.44},
                 *stoff, tb::Bezug);
    // The back block rises from the base top at 0.30 to the full height, between the arms at +X.
    b.quader({x - lehne, -y + arm, 0.30}, {x, y - arm, g.z}, *stoff, tb::Bezug); // back at +X
    // Each arm runs the full depth up to 0.66, with a bevel dropping to 0.62 at the front (−X)
    // corner.
    for (double yy : {-y, y - arm})                                              // arms
        profilY(b, {{-x, 0, fh}, {x, 0, fh}, {x, 0, 0.66}, {-x + 0.05, 0, 0.66}, {-x, 0, 0.62}}, yy, yy + arm, *stoff,
                tb::Bezug);
}

void rattansessel(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto rattan = material(k, rgb(255, 255, 255), Textur);
    auto polster = material(k, rgb(255, 255, 255), Textur);
    // The radius comes from the smaller footprint side, so the tub stays round.
    const double r = std::min(g.x, g.y) / 2, sitz = 0.42;
    // The tub: a widening drum of woven rattan up to the seat.
    b.rotation({}, {{r * 0.72, 0, 0}, {r * 0.92, 0, sitz * 0.7}, {r * 0.97, 0, sitz}}, 32, *rattan, tb::Rattan, true,
               false);
    // The cushion sits on the tub, 8 cm thick at its edge and domed to 10 cm at the centre.
    b.rotation({}, {{r * 0.9, 0, sitz}, {r * 0.9, 0, sitz + 0.08}, {0, 0, sitz + 0.1}}, 32, *polster, tb::Bezug);
    // The back and the arms: a wall round the rear half (+X), lower towards the front.
    bogenwand(b, {}, r * 0.82, r, sitz, g.z, -50, 50, 12, *rattan, tb::Rattan);
    // The two arms are low walls 22 cm above the seat from 50° to 120° on each side, joining the
    // back, which spans −50° to 50°.
    bogenwand(b, {}, r * 0.82, r, sitz, sitz + 0.22, 50, 120, 8, *rattan, tb::Rattan);
    bogenwand(b, {}, r * 0.82, r, sitz, sitz + 0.22, -120, -50, 8, *rattan, tb::Rattan);
}

void liege(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto holz = material(k, rgb(255, 255, 255), Textur);
    auto polster = material(k, rgb(255, 255, 255), Textur);
    const double x = g.x / 2, y = g.y / 2, s = 0.05, flaeche = 0.32;
    // The legs stop 10 cm short of the +X end, under the raised back.
    beine(b, -x + 0.05, x - 0.1, -y, y, flaeche - 0.05, s, *holz, tb::HolzAussen);
    for (double yy : {-y, y - s}) b.quader({-x, yy, flaeche - 0.08}, {x - 0.1, yy + s, flaeche}, *holz, tb::HolzAussen);
    // The flat cushion ends 55 cm before +X, where the inclined back rest begins.
    b.quader({-x, -y + s, flaeche}, {x - 0.55, y - s, flaeche + 0.07}, *polster, tb::Bezug);
    // The back rest, raised at +X.
    profilY(b, {{x, 0, g.z - 0.04}, {x - 0.07, 0, g.z}, {x - 0.62, 0, flaeche + 0.05}, {x - 0.55, 0, flaeche}}, -y + s,
            y - s, *polster, tb::Bezug);
}

// --- Pflanzen --------------------------------------------------------------------------------

void palme(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto stamm = material(k, rgb(150, 120, 90), Glatt);
    auto laub = material(k, rgb(255, 255, 255), Duenn);
    laub->SetFactor3(0.02f);
    const double kuebel = 0.45;
    // The tub: staves of wood held by two hoops.
    auto holz = material(k, rgb(255, 255, 255), Textur);
    // The tub flares from 0.24 to 0.27 over its 0.45 height.
    b.rotation({}, {{0.24, 0, 0}, {0.27, 0, kuebel}}, 24, *holz, tb::HolzAussen, true, false);
    // A disc in the trunk's colour closes the tub at 0.9 of its height, where the trunk starts.
    b.rotation({}, {{0.26, 0, kuebel * 0.9}, {0, 0, kuebel * 0.9}}, 24, *stamm);
    // The crown sits 35 cm below the top, leaving room for the fronds to arch up.
    const double kopf = g.z - 0.35;
    const int abschnitte = 8;
    for (int i = 0; i < abschnitte; ++i) { // the trunk, thinner towards the top, ringed
        // The trunk from the tub's top to the crown is split into eight equal bands.
        const double z0 = kuebel * 0.9 + (kopf - kuebel * 0.9) * i / abschnitte;
        const double z1 = kuebel * 0.9 + (kopf - kuebel * 0.9) * (i + 1) / abschnitte;
        // The radius shrinks from 0.07 to 0.07 − 0.03 · 7/8 ≈ 0.044 in the top band, and each band
        // is shifted 1 cm further along +X, so the trunk leans.
        const double r = 0.07 - 0.03 * i / abschnitte;
        b.rotation({0.01 * i, 0, 0}, {{r, 0, z0}, {r * 1.15, 0, z1 - 0.03}, {r * 0.85, 0, z1}}, 12, *stamm);
    }
    // Fronds: a midrib arching out, leaflets along it to both sides.
    const int wedel = 10, fiedern = 14;
    for (int w = 0; w < wedel; ++w) {
        // Ten fronds spread evenly round the crown; odd ones turn 0.3 rad further so the ring is
        // not regular.
        const double a = 2 * Pi * w / wedel + 0.3 * (w % 2);
        const Vec3 dir{std::cos(a), std::sin(a), 0};
        // Lengths cycle 0.75, 0.85, 0.95 by w % 3, and odd fronds rise less (0.30 instead of
        // 0.55).
        const double laenge = 0.75 + 0.1 * (w % 3), steig = 0.55 - 0.25 * (w % 2);
        // The fronds start at x 0.08, one shift step past the top band's 0.07, following the
        // trunk's lean.
        Vec3 basis{0.01 * abschnitte, 0, kopf};
        for (int f = 0; f < fiedern; ++f) {
            const double t = double(f) / fiedern;
            // The height along the midrib is laenge · (steig · t − 0.9 t²); with steig 0.55 it
            // peaks near t 0.31 and at the last leaflet, t = 13/14, lies about 0.27 · laenge below
            // the crown.
            const Vec3 p = basis + dir * (laenge * t) + Vec3{0, 0, laenge * (steig * t - 0.9 * t * t)};
            // Leaflets shorten from 0.28 towards 40 % of that at the tip.
            const double fl = 0.28 * (1 - 0.6 * t);
            const Vec3 quer = dir.cross(Vec3{0, 0, 1});
            // The two leaflets point to either side of the midrib, each tilted forward by 0.6 of
            // the frond's direction.
            blatt(b, *laub, p, (quer + dir * 0.6).normalized(), fl, 0.05);
            blatt(b, *laub, p, (dir * 0.6 - quer).normalized(), fl, 0.05);
        }
    }
}

void ficus(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto stamm = material(k, rgb(120, 100, 80), Glatt);
    auto laub = material(k, rgb(255, 255, 255), Duenn);
    laub->SetFactor3(0.02f);
    const double topfH = 0.32;
    topf(b, k, 0.2, topfH);
    b.zylinder({0, 0, topfH * 0.9}, {0.02, 0.01, g.z * 0.7}, 0.025, 10, *stamm);
    // The crown: leaves scattered over an egg-shaped cloud, pointing outwards.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(0, 1);
    const Vec3 mitte{0, 0, g.z * 0.68};
    for (int i = 0; i < 1100; ++i) {
        // A uniform z in −1..1 with a uniform angle spreads points evenly over a sphere; rad pulls
        // some of them in to as little as 70 %.
        const double a = 2 * Pi * u(rng), z = 2 * u(rng) - 1, rad = std::sqrt(1 - z * z) * (0.7 + 0.3 * u(rng));
        // The sphere is scaled to 0.3 horizontally and 0.45 vertically, giving a crown taller than
        // wide.
        const Vec3 p = mitte + Vec3{0.3 * rad * std::cos(a), 0.3 * rad * std::sin(a), 0.45 * z * (0.8 + 0.2 * u(rng))};
        // Each leaf points outward within half a radian of its own angle, with a vertical tilt
        // from −0.09 to 0.21.
        const Vec3 dir = Vec3{std::cos(a + u(rng) - 0.5), std::sin(a + u(rng) - 0.5), 0.3 * (u(rng) - 0.3)}.normalized();
        blatt(b, *laub, p, dir, 0.1, 0.05);
    }
}

void buchskugel(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto laub = material(k, rgb(170, 210, 150), Textur);
    // The ball's radius comes from the footprint, and its centre sits r below the top so it just
    // reaches g.z; the pot has 0.7 of that radius.
    const double topfH = 0.3, r = std::min(g.x, g.y) / 2;
    topf(b, k, r * 0.7, topfH);
    laub->SetFactor3(0.02f);
    b.ellipsoid({0, 0, g.z - r}, {r, r, r}, 16, 28, *laub, tb::Blatt, 6);
}

void pflanzkasten(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto innen = material(k, rgb(255, 255, 255), Textur);
    auto aussen = material(k, rgb(255, 255, 255), Textur);
    auto gruen = material(k, rgb(70, 130, 60), Glatt);
    auto erde = material(k, rgb(70, 50, 35), Glatt);
    // Walls are 2.5 cm thick and the trough 0.40 high; the shrubs fill the rest up to g.z.
    const double x = g.x / 2, y = g.y / 2, w = 0.025, h = 0.40;
    // Inner faces first and outer faces second: the two texture slots the conservatory's
    // substructure materials replace, in that order.
    b.quader({-x + w, -y + w, 0.03}, {x - w, y - w, h}, *innen, tb::HolzInnen);
    // The outside is built from single faces: the bottom, the four sides, then four rim strips
    // between the outer edge and the inner walls.
    b.flaeche({{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}}, *aussen, tb::HolzAussen);
    b.flaeche({{-x, -y, 0}, {x, -y, 0}, {x, -y, h}, {-x, -y, h}}, *aussen, tb::HolzAussen);
    b.flaeche({{x, y, 0}, {-x, y, 0}, {-x, y, h}, {x, y, h}}, *aussen, tb::HolzAussen);
    b.flaeche({{-x, y, 0}, {-x, -y, 0}, {-x, -y, h}, {-x, y, h}}, *aussen, tb::HolzAussen);
    b.flaeche({{x, -y, 0}, {x, y, 0}, {x, y, h}, {x, -y, h}}, *aussen, tb::HolzAussen);
    b.flaeche({{-x, -y, h}, {x, -y, h}, {x - w, -y + w, h}, {-x + w, -y + w, h}}, *aussen, tb::HolzAussen);
    b.flaeche({{x, y, h}, {-x, y, h}, {-x + w, y - w, h}, {x - w, y - w, h}}, *aussen, tb::HolzAussen);
    b.flaeche({{-x, y, h}, {-x, -y, h}, {-x + w, -y + w, h}, {-x + w, y - w, h}}, *aussen, tb::HolzAussen);
    b.flaeche({{x, -y, h}, {x, y, h}, {x - w, y - w, h}, {x - w, -y + w, h}}, *aussen, tb::HolzAussen);
    // The earth is a 1 cm layer 4 cm below the rim.
    b.quader({-x + w, -y + w, h - 0.05}, {x - w, y - w, h - 0.04}, *erde);
    // Low shrubs along the trough, untextured so they take no slot.
    const int n = 4;
    for (int i = 0; i < n; ++i) {
        // The shrubs are centred in four equal bands along Y, the first at −y + g.y / 8.
        const double yy = -y + g.y * (i + 0.5) / n;
        b.ellipsoid({0, yy, h + (g.z - h) * 0.45}, {x - w, g.y / n * 0.55, (g.z - h) * 0.55}, 10, 16, *gruen);
    }
}

// --- Beleuchtung -----------------------------------------------------------------------------

void stehlampe(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto metall = material(k, rgb(60, 60, 64), Glatt);
    auto schirm = material(k, rgb(255, 255, 255), Duenn);
    const double r = std::min(g.x, g.y) / 2;
    // The foot is a flat disc of radius 0.15 tapering to a 3.5 cm high top; the pole ends 0.2
    // below the top, inside the shade.
    b.rotation({}, {{0.15, 0, 0}, {0.15, 0, 0.02}, {0.05, 0, 0.035}, {0, 0, 0.035}}, 28, *metall);
    b.zylinder({0, 0, 0.03}, {0, 0, g.z - 0.2}, 0.012, 12, *metall);
    // The shade is a truncated cone from 0.3 below the top, narrowing to 72 % of the radius at the
    // top.
    b.rotation({}, {{r, 0, g.z - 0.3}, {r * 0.72, 0, g.z}}, 32, *schirm, tb::Schirm);
}

void tischlampe(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto fuss = material(k, rgb(255, 255, 255), Textur);
    auto schirm = material(k, rgb(255, 255, 255), Duenn);
    const double r = std::min(g.x, g.y) / 2;
    // The turned foot bulges to 0.1 at 0.15 and closes at the axis at 0.29.
    b.rotation({}, {{0.06, 0, 0}, {0.09, 0, 0.08}, {0.1, 0, 0.15}, {0.06, 0, 0.24}, {0.02, 0, 0.28}, {0, 0, 0.29}}, 24,
               *fuss, tb::Terrakotta, true);
    b.rotation({}, {{r, 0, g.z - 0.22}, {r * 0.7, 0, g.z}}, 28, *schirm, tb::Schirm);
}

void pendelleuchte(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto metall = material(k, rgb(40, 40, 44), Glatt);
    auto schirm = material(k, rgb(255, 255, 255), Duenn);
    const double r = std::min(g.x, g.y) / 2;
    // The canopy sits at the top of the box, so the lamp hangs from g.z downwards.
    b.rotation({}, {{0.06, 0, g.z - 0.03}, {0.06, 0, g.z}, {0, 0, g.z}}, 20, *metall, "", true); // ceiling canopy
    // The cord starts at 0.25, inside the shade's top at 0.27.
    b.zylinder({0, 0, 0.25}, {0, 0, g.z - 0.03}, 0.004, 8, *metall);                            // cord
    b.rotation({}, {{r, 0, 0}, {r * 0.85, 0, 0.08}, {r * 0.4, 0, 0.22}, {0.04, 0, 0.27}, {0, 0, 0.27}}, 32, *schirm,
               tb::Schirm);
}

void wandleuchte(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto metall = material(k, rgb(90, 90, 95), Glatt);
    auto schirm = material(k, rgb(255, 255, 255), Duenn);
    const double x = g.x / 2, y = g.y / 2;
    // The wall plate at +X, an arm to the front, a shade open at the top.
    b.quader({x - 0.02, -0.05, g.z * 0.2}, {x, 0.05, g.z * 0.6}, *metall);
    // The arm runs from the wall plate to the shade's axis at x = −x + y, so a shade of radius y
    // just reaches the −X side.
    b.zylinder({x - 0.02, 0, g.z * 0.4}, {-x + y - 0.01, 0, g.z * 0.4}, 0.01, 10, *metall);
    b.rotation({-x + y, 0, 0}, {{y * 0.55, 0, 0}, {y * 0.6, 0, g.z * 0.45}, {y, 0, g.z}}, 28, *schirm, tb::Schirm, true);
}

// --- Dekoration ------------------------------------------------------------------------------

void teppich(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto flor = material(k, rgb(255, 255, 255), Textur);
    const double x = g.x / 2, y = g.y / 2;
    // The picture once over the whole top; the edges and underside take its border colour.
    b.flaecheUV({{-x, -y, g.z}, {x, -y, g.z}, {x, y, g.z}, {-x, y, g.z}}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, *flor,
                tb::Teppich);
    // The body stops at 99 % of the height so its top does not coincide with the textured top
    // face.
    b.quader({-x, -y, 0}, {x, y, g.z * 0.99}, *flor, tb::Teppich, tb::Teppich, tb::Teppich, 0.02);
}

void vase(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto ton = material(k, rgb(255, 255, 255), Textur);
    const double r = std::min(g.x, g.y) / 2, h = g.z;
    // The belly is widest at 0.4 h, the neck narrows to 0.38 r at 0.85 h, and the lip flares to
    // 0.5 r.
    b.rotation({}, {{r * 0.55, 0, 0}, {r * 0.9, 0, h * 0.2}, {r, 0, h * 0.4}, {r * 0.7, 0, h * 0.7}, {r * 0.38, 0, h * 0.85},
                    {r * 0.5, 0, h}},
               32, *ton, tb::Terrakotta, true);
    // A second ring from the lip down into the neck to 0.9 h gives the rim its thickness.
    b.rotation({}, {{r * 0.45, 0, h}, {r * 0.34, 0, h * 0.9}}, 32, *ton, tb::Terrakotta);
}

void bild(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto rahmen = material(k, rgb(255, 255, 255), Textur);
    auto leinwand = material(k, rgb(255, 255, 255), Textur);
    const double x = g.x / 2, y = g.y / 2, w = 0.05;
    // The frame's four bars, the painting facing −X.
    b.quader({-x, -y, 0}, {x, y, w}, *rahmen, tb::HolzAussen);
    b.quader({-x, -y, g.z - w}, {x, y, g.z}, *rahmen, tb::HolzAussen);
    b.quader({-x, -y, w}, {x, -y + w, g.z - w}, *rahmen, tb::HolzAussen);
    b.quader({-x, y - w, w}, {x, y, g.z - w}, *rahmen, tb::HolzAussen);
    // The backboard starts 1 cm behind the −X face, and the canvas lies at 5 mm, between it and
    // the front of the frame.
    b.quader({-x + 0.01, -y + w, w}, {x, y - w, g.z - w}, *rahmen, tb::HolzAussen);
    // The UVs map the picture once over the canvas inside the frame bars.
    b.flaecheUV({{-x + 0.005, y - w, w}, {-x + 0.005, -y + w, w}, {-x + 0.005, -y + w, g.z - w}, {-x + 0.005, y - w, g.z - w}},
                {{1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}}, *leinwand, tb::Gemaelde);
}

// --- Gelaender -------------------------------------------------------------------------------

// A wooden railing: posts, a bottom rail and balusters in the inner frame colour (slot 0), the
// handrail in the outer one (slot 1).
void holzgelaender(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto innen = material(k, rgb(255, 255, 255), Textur);
    auto aussen = material(k, rgb(255, 255, 255), Textur);
    const double x = g.x / 2, y = g.y / 2, pfosten = 0.06, handlauf = 0.05;
    // One field per metre, rounded and at least one: 1 m gives two posts, 2 m gives three.
    const int felder = std::max(1, int(std::lround(g.y)));
    for (int i = 0; i <= felder; ++i) {
        // The clamp keeps the end posts inside the length, since centring them on the ends would
        // put half a post outside.
        const double yy = std::clamp(-y + g.y * i / felder - pfosten / 2, -y, y - pfosten);
        b.quader({-x, yy, 0}, {x, yy + pfosten, g.z - handlauf}, *innen, tb::HolzInnen);
    }
    b.quader({-x + 0.01, -y, 0.08}, {x - 0.01, y, 0.13}, *innen, tb::HolzInnen);
    // Balusters come about every 12 cm; for 1 m, int(1 / 0.12) = 8 intervals give seven balusters,
    // skipping both ends where posts stand.
    const int staebe = int(g.y / 0.12);
    for (int i = 1; i < staebe; ++i) {
        const double yy = -y + g.y * i / staebe;
        b.quader({-0.015, yy - 0.015, 0.13}, {0.015, yy + 0.015, g.z - handlauf}, *innen, tb::HolzInnen);
    }
    b.quader({-x, -y, g.z - handlauf}, {x, y, g.z}, *aussen, tb::HolzAussen);
}

// A glass railing: the bottom rail in the roof's inner timber (slot 0), the pane (slot 1), posts
// and handrail in the outer timber (slot 2).
void glasgelaender(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto innen = material(k, rgb(255, 255, 255), Textur);
    // The pane's flags are texture and both-sided lighting without smoothing.
    auto glas = material(k, rgb(255, 255, 255), 1 | 16, 0.6f, true);
    auto aussen = material(k, rgb(255, 255, 255), Textur);
    const double x = g.x / 2, y = g.y / 2, p = 0.05, handlauf = 0.05;
    b.quader({-x, -y + p, 0.0}, {x, y - p, 0.08}, *innen, tb::HolzInnen);
    // The pane is one face in the plane x = 0 between the posts, from the rail up to the handrail.
    b.flaeche({{0, -y + p, 0.08}, {0, y - p, 0.08}, {0, y - p, g.z - handlauf}, {0, -y + p, g.z - handlauf}}, *glas, tb::Glas);
    for (double yy : {-y, y - p}) b.quader({-x + 0.01, yy, 0}, {x - 0.01, yy + p, g.z - handlauf}, *aussen, tb::HolzAussen);
    b.quader({-x, -y, g.z - handlauf}, {x, y, g.z}, *aussen, tb::HolzAussen);
}

// --- Sonstiges -------------------------------------------------------------------------------

// A rain barrel in one picture that the gutter's material replaces (slot 0).
void regentonne(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto kunststoff = material(k, rgb(120, 170, 120), Textur);
    const double r = std::min(g.x, g.y) / 2, h = g.z;
    // The barrel bulges to its full radius at half height and narrows to 0.86 r at the top.
    b.rotation({}, {{r * 0.82, 0, 0}, {r * 0.93, 0, h * 0.2}, {r, 0, h * 0.5}, {r * 0.95, 0, h * 0.8}, {r * 0.86, 0, h * 0.96}},
               32, *kunststoff, tb::Alu, true);
    // The lid steps in to 0.88 r and closes at the axis.
    b.rotation({}, {{r * 0.88, 0, h * 0.96}, {r * 0.88, 0, h}, {0, 0, h}}, 32, *kunststoff, tb::Alu);
    // Each hoop is a 4 cm band standing out to the full radius at 30 % and 70 % of the height.
    for (double z : {h * 0.3, h * 0.7}) // hoops
        b.rotation({}, {{r * 0.975, 0, z}, {r * 1.0, 0, z + 0.01}, {r * 1.0, 0, z + 0.03}, {r * 0.975, 0, z + 0.04}}, 32,
                   *kunststoff, tb::Alu);
}

// A pergola: posts in the roof's inner timber (slot 0), beams and rafters in the outer (slot 1).
void pergola(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto innen = material(k, rgb(255, 255, 255), Textur);
    auto aussen = material(k, rgb(255, 255, 255), Textur);
    // Posts are 12 cm square, beams 16 cm and rafters 12 cm high; the posts stand 15 cm in from
    // the X ends and 20 cm in from the Y ends.
    const double x = g.x / 2, y = g.y / 2, p = 0.12, balken = 0.16, sparren = 0.12;
    for (double xx : {-x + 0.15, x - 0.15 - p})
        for (double yy : {-y + 0.2, y - 0.2 - p}) b.quader({xx, yy, 0}, {xx + p, yy + p, g.z - sparren}, *innen, tb::HolzInnen);
    for (double xx : {-x + 0.15, x - 0.15 - p})
        b.quader({xx - 0.01, -y, g.z - sparren - balken}, {xx + p + 0.01, y, g.z - sparren}, *aussen, tb::HolzAussen);
    const int n = 7;
    for (int i = 0; i < n; ++i) {
        // Seven rafters spaced from −y + 0.1 to y − 0.16; with their 6 cm width the last one ends
        // 10 cm before +y, matching the first.
        const double yy = -y + 0.1 + (g.y - 0.26) * i / (n - 1);
        b.quader({-x, yy, g.z - sparren}, {x, yy + 0.06, g.z}, *aussen, tb::HolzAussen);
    }
}

void sonnenschirm(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto stoff = material(k, rgb(255, 255, 255), Duenn);
    auto metall = material(k, rgb(200, 200, 205), Glatt);
    auto fuss = material(k, rgb(80, 80, 85), Glatt);
    // The hem hangs 0.5 below the top.
    const double r = std::min(g.x, g.y) / 2, saum = g.z - 0.5;
    b.rotation({}, {{0.25, 0, 0}, {0.25, 0, 0.06}, {0.05, 0, 0.1}, {0, 0, 0.1}}, 24, *fuss, "", true);
    b.zylinder({0, 0, 0.08}, {0, 0, g.z - 0.02}, 0.02, 12, *metall);
    // The canopy: eight panels from the hem to the top, a short valance below the hem.
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        const double a0 = 2 * Pi * i / n, a1 = 2 * Pi * (i + 1) / n;
        const Vec3 p0{r * std::cos(a0), r * std::sin(a0), saum}, p1{r * std::cos(a1), r * std::sin(a1), saum};
        // Each of the eight panels is a triangle from two hem points to an apex 5 cm below the
        // top.
        b.flaecheUV({p0, p1, {0, 0, g.z - 0.05}}, {{0, 1, 0}, {1, 1, 0}, {0.5, 0, 0}}, *stoff, tb::Schirm);
        b.flaecheUV({p0 + Vec3{0, 0, -0.12}, p1 + Vec3{0, 0, -0.12}, p1, p0}, {{0, 1, 0}, {1, 1, 0}, {1, 0.9, 0}, {0, 0.9, 0}},
                    *stoff, tb::Schirm);
        // Each rib runs from the pole, 0.6 below the top, to 90 % of a hem corner; scaling p0 also
        // scales its height, so the end lies at 0.9 saum + 0.1 saum − 0.02 = saum − 0.02.
        b.zylinder({0, 0, g.z - 0.6}, p0 * 0.9 + Vec3{0, 0, saum * 0.1 - 0.02}, 0.006, 6, *metall);
    }
    b.rotation({}, {{0.03, 0, g.z - 0.05}, {0, 0, g.z}}, 12, *metall);
}

// A standing figure of a grown person for scale: legs, body, arms and head in plain stone grey.
void figur(Koerper& b, O2cAreaConstructor& k, const Vec3& g)
{
    auto stein = material(k, rgb(180, 178, 172), Glatt);
    // y is half the shoulder width; the leg heights are absolute, and the later scaling fits the
    // figure to its table size.
    const double h = g.z, y = g.y / 2;
    // s mirrors every part to the left and right.
    for (double s : {-1.0, 1.0}) {
        b.ellipsoid({0.02, s * 0.1, 0.03}, {0.12, 0.05, 0.03}, 6, 12, *stein);                        // foot
        b.rotation({0, s * 0.1, 0}, {{0.05, 0, 0.03}, {0.055, 0, 0.45}, {0.07, 0, 0.85}}, 14, *stein); // leg
        // The arms hang from the shoulders at 0.8 h down to the hands at 0.45 h, slightly forward.
        b.zylinder({0, s * (y - 0.05), h * 0.8}, {0.02, s * (y - 0.06), h * 0.45}, 0.04, 12, *stein);  // arm
        b.ellipsoid({0.03, s * (y - 0.05), h * 0.43}, {0.04, 0.03, 0.05}, 6, 10, *stein);             // hand
    }
    b.ellipsoid({0, 0, h * 0.64}, {0.13, y - 0.06, h * 0.2}, 14, 24, *stein);            // body
    b.ellipsoid({0, 0, h * 0.79}, {0.1, y, 0.06}, 8, 20, *stein);                         // shoulders
    b.zylinder({0, 0, h * 0.8}, {0, 0, h * 0.86}, 0.05, 12, *stein);                      // neck
    b.ellipsoid({0.01, 0, h - 0.12}, {0.1, 0.085, 0.12}, 14, 20, *stein);                 // head
}

// The preview's camera: from the front left and above, just far enough that the sphere round the
// object's box fills the view's width.
void kameraAufObjekt(O2CPlayer& p)
{
    const o2c::Box box = p.SceneBox(true);
    const double tanw = 0.4;
    // The distance is half the box diagonal divided by the view tangent, with a margin of 1.4 and
    // never under 0.3; for the table, √(0.81 + 2.56 + 0.5625) / 2 / 0.4 · 1.4 ≈ 3.5.
    const double abstand = std::max(0.3, box.size().length() / 2 / tanw * 1.4);
    const Vec3 c = box.centre(), blick = Vec3{-1.2, -1.6, 0.9}.normalized() * abstand;
    // The box centre and the point offset by blick from it are passed, with the view tangent 0.4.
    p.SetCamera(float(c.x), float(c.y), float(c.z), float(c.x + blick.x), float(c.y + blick.y), float(c.z + blick.z),
                float(tanw), false);
}

} // namespace

const std::vector<Einrichtungsobjekt>& alleEinrichtungsobjekte()
{
    // Each entry gives the file name, category folder, size along X, Y and Z, builder and, for
    // objects with slots, the slot count; the static list is built on the first call and shared
    // afterwards.
    static const std::vector<Einrichtungsobjekt> liste{
        {"Tisch.aco", "Moebel", {0.90, 1.60, 0.75}, tisch},
        {"Stuhl.aco", "Moebel", {0.52, 0.45, 0.90}, stuhl},
        {"Sofa.aco", "Moebel", {0.90, 2.00, 0.82}, sofa},
        {"Rattansessel.aco", "Moebel", {0.76, 0.76, 0.85}, rattansessel},
        {"Liege.aco", "Moebel", {1.95, 0.70, 0.80}, liege},
        {"Palme im Kuebel.o2c", "Pflanzen", {1.60, 1.60, 2.00}, palme},
        {"Ficus.aco", "Pflanzen", {0.70, 0.70, 1.50}, ficus},
        {"Buchskugel.aco", "Pflanzen", {0.50, 0.50, 0.78}, buchskugel},
        {"Pflanzkasten.aco", "Pflanzen", {0.40, 1.00, 0.60}, pflanzkasten, 2},
        {"Stehlampe.aco", "Beleuchtung", {0.45, 0.45, 1.60}, stehlampe},
        {"Tischlampe.aco", "Beleuchtung", {0.30, 0.30, 0.50}, tischlampe},
        {"Pendelleuchte.aco", "Beleuchtung", {0.45, 0.45, 0.90}, pendelleuchte},
        {"Wandleuchte.aco", "Beleuchtung", {0.25, 0.18, 0.30}, wandleuchte},
        {"Teppich.aco", "Dekoration", {1.40, 2.00, 0.01}, teppich},
        {"Vase.aco", "Dekoration", {0.20, 0.20, 0.40}, vase},
        {"Bild.aco", "Dekoration", {0.03, 0.80, 0.60}, bild},
        {"Holzgelaender 1m.aco", "Gelaender", {0.06, 1.00, 1.00}, holzgelaender, 2},
        {"Holzgelaender 2m.aco", "Gelaender", {0.06, 2.00, 1.00}, holzgelaender, 2},
        {"Glasgelaender.aco", "Gelaender", {0.08, 1.00, 1.00}, glasgelaender, 3},
        {"Regentonne.aco", "Sonstiges", {0.60, 0.60, 0.90}, regentonne, 1},
        {"Pergola.aco", "Sonstiges", {2.50, 3.00, 2.40}, pergola, 2},
        {"Sonnenschirm.aco", "Sonstiges", {2.50, 2.50, 2.40}, sonnenschirm},
        {"Figur.aco", "Sonstiges", {0.30, 0.50, 1.80}, figur},
    };
    return liste;
}

// Plants may use 8000 triangles, all other categories 4000.
std::size_t dreieckGrenze(const std::string& kategorie) { return kategorie == "Pflanzen" ? 8000 : 4000; }

bool schreibeEinrichtung(const std::string& einrichtungsordner, std::string& fehler)
{
    const auto bilder = texturbilder::anlegen();
    for (const auto& o : alleEinrichtungsobjekte()) {
        const std::string ordner = einrichtungsordner + "/" + o.kategorie;
        QDir().mkpath(QString::fromStdString(ordner));
        // Once to measure what the builder draws, once centred and stretched to the exact size.
        O2cAreaConstructor k;
        // The measuring body is built before any player is attached to k.
        Koerper mass(k);
        o.bauen(mass, k, o.groesse);
        const o2c::Box box = mass.grenzen();
        const Vec3 s = box.size();
        // An axis with no extent keeps factor 1; a builder that draws 0.5 wide for a 0.45 entry
        // gets 0.9 on that axis.
        const Vec3 faktor{s.x > 0 ? o.groesse.x / s.x : 1, s.y > 0 ? o.groesse.y / s.y : 1, s.z > 0 ? o.groesse.z / s.z : 1};
        O2CPlayer player;
        k.SetPlayer(player);
        Koerper b(k, box.centre(), faktor);
        o.bauen(b, k, o.groesse);
        // The scene's name is the file name up to its last dot, such as "Palme im Kuebel".
        const std::string name = o.datei.substr(0, o.datei.rfind('.'));
        b.fertig(name);
        kameraAufObjekt(player);
        // The first failure returns at once with the reason in fehler, leaving the later objects
        // unwritten.
        if (!schreibeSzene(player, ordner + "/" + o.datei, name, fehler, false)) return false;
    }
    return true;
}

} // namespace objekte
