#include "scene/FunktionenKameraEinpassen.h"

#include "geometry/Rechengenauigkeit.h"
#include "platform/player/O2CPlayer.h"
#include "platform/common/Programmzustand.h"
#include "scene/ColEinzelteil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace Funktionen {

namespace {

// The default size of a conservatory where the model gives none.
constexpr double StandardBreite = 3.0;
constexpr double StandardLaenge = 3.0;
constexpr double StandardHoehe = 2.5;

double oderStandard(double wert, double standard) { return wert > 0 ? wert : standard; }

Ausdehnung standardBox(const WintergartenSzenenwerte& wg)
{
    const double b = oderStandard(wg.Breite, StandardBreite);
    const double l = oderStandard(wg.Laenge, StandardLaenge);
    const double h = oderStandard(wg.Hoehe, StandardHoehe);
    Ausdehnung box;
    box.Aufnehmen(-b / 2, 0, 0);
    box.Aufnehmen(b / 2, l, h);
    return box;
}

// Width / height of the main view; the passed player stands in when the scene has no main view.
float seitenverhaeltnis(const O2CPlayer& player)
{
    const O2CPlayer& ansicht = Szene().Preview1 ? *Szene().Preview1 : player;
    return Seitenverhaeltnis(ansicht.ViewWidth(), ansicht.ViewHeight());
}

struct Masse {
    double mx, my, mz, dx, dy, dz;
};

Masse masse(const Ausdehnung& b)
{
    return {(b.Xmax + b.Xmin) / 2,          (b.Ymax + b.Ymin) / 2,          (b.Zmax + b.Zmin) / 2,
            std::abs(b.Xmin - b.Xmax) + 1, std::abs(b.Ymin - b.Ymax) + 1, std::abs(b.Zmin - b.Zmax) + 1};
}

KameraWerte kamera(double px, double py, double pz, double ex, double ey, double ez, double tanw, bool par)
{
    return {px, py, pz, ex, ey, ez, tanw, par};
}

// The overview's view angle (tangent of half the horizontal angle) and the share of the view
// the conservatory may fill.
constexpr double UebersichtTanw = 1 / 2.2;
constexpr double Rand = 1.08;
// Lines of sight steeper than this (degrees) take the overview's own direction.
constexpr double SteilsterBlick = 80;

// The box widened by the dimension objects shown in player (they stand off the conservatory).
Ausdehnung mitBemassung(Ausdehnung box, const O2CPlayer& player, const SzenenZustand& szene)
{
    const auto anzahl = std::min<std::size_t>(std::max(szene.AnzahlBemassungsObjekte, 0), szene.BemassungsObjekte.size());
    for (std::size_t i = 0; i < anzahl; ++i) {
        const o2c::SceneObject* o = player.object(szene.BemassungsObjekte[i]);
        if (!o || !o->visible || o->localBounds.empty()) continue;
        const o2c::Box w = o2c::transformBox(o->transform, o->localBounds);
        box.Aufnehmen(w.min.x, w.min.y, w.min.z);
        box.Aufnehmen(w.max.x, w.max.y, w.max.z);
    }
    return box;
}

// The views with a fixed direction; every other name means the overview.
bool istBenannteAnsicht(const std::string& ansicht)
{
    for (const char* name : {"vorne", "hinten", "vornelinks", "vornerechts", "links", "rechts", "oben"})
        if (ansicht == name) return true;
    return false;
}

} // namespace

void Ausdehnung::Aufnehmen(double x, double y, double z)
{
    Xmax = std::max(Xmax, x), Xmin = std::min(Xmin, x);
    Ymax = std::max(Ymax, y), Ymin = std::min(Ymin, y);
    Zmax = std::max(Zmax, z), Zmin = std::min(Zmin, z);
}

namespace {

// The box over the parts of each segment's part list as last found, with the list's stamp: a
// window is built within a conservatory of many segments, one window after the other, and only
// the segments built anew in between have other parts. A stamp names one content of a list for
// the whole run (a copy of a list takes its stamp with its parts).
struct Teileboxspeicher {
    struct Liste {
        std::uint64_t stand = 0;
        Ausdehnung box;
    };
    std::vector<Liste> listen; // in the segments' order
};

Ausdehnung boxDerTeile(const ColEinzelteil& teile)
{
    Ausdehnung box;
    for (const auto& teil : teile) {
        box.Aufnehmen(teil->x1, teil->y1, teil->z1);
        box.Aufnehmen(teil->x2, teil->y2, teil->z2);
    }
    return box;
}

} // namespace

Ausdehnung TeileBox(const SzenenZustand& szene)
{
    auto& listen = Programmzustand::Einzeln<Teileboxspeicher>().listen;
    Ausdehnung box;
    std::size_t i = 0;
    for (const ColEinzelteil* teile : szene.TeilelistenDerSegmente()) {
        if (!teile) continue;
        if (i == listen.size()) listen.emplace_back();
        auto& liste = listen[i++];
        if (liste.stand != teile->Stand()) liste = {teile->Stand(), boxDerTeile(*teile)};
        if (liste.box.Leer()) continue;
        box.Aufnehmen(liste.box.Xmin, liste.box.Ymin, liste.box.Zmin);
        box.Aufnehmen(liste.box.Xmax, liste.box.Ymax, liste.box.Zmax);
    }
    listen.resize(i);
    return box.Leer() ? standardBox(szene.WintergartenWerte()) : box;
}

KameraWerte KameraFuerAnsicht(const std::string& ansicht, const Ausdehnung& b, float aspekt, bool parallel)
{
    const auto [mx, my, mz, dx, dy, dz] = masse(b);
    const double a = aspekt;
    if (ansicht == "vorne" || ansicht == "hinten") {
        const double s = std::max(dx, a * dz);
        const double d = parallel ? dy / 2 + 4 : 4;
        const double eyeY = ansicht == "vorne" ? b.Ymin - 5 : b.Ymax + 5;
        return kamera(mx, 0, mz, mx, eyeY, mz, s / 2 / d, parallel);
    }
    if (ansicht == "vornelinks" || ansicht == "vornerechts") {
        const double s = std::max(dy, std::max(dx, a * dz));
        const double eyeX = ansicht == "vornelinks" ? b.Xmin - 2 : b.Xmax + 2;
        return kamera(mx, my, mz - 1, eyeX, b.Ymin - 3, b.Zmax, s / 2 / 4, parallel);
    }
    if (ansicht == "links" || ansicht == "rechts") {
        const double s = std::max(dy, a * dz);
        const double x = ansicht == "links" ? b.Xmin : b.Xmax;
        const double eyeX = ansicht == "links" ? b.Xmin - 5 : b.Xmax + 5;
        return kamera(x, my + 0.001, mz, eyeX, my, mz, s / 2 / 4, parallel);
    }
    if (ansicht == "oben") {
        const double s = std::max(dx, a * dy);
        const double d = parallel ? std::abs(b.Zmax) + 4 : 4;
        return kamera(mx, my, 0, mx, my - 0.001, b.Zmax + 5, s / 2 / d, parallel);
    }
    const double m = std::max(dx, dy); // the overview is always in perspective
    return kamera(mx, my, 1, mx - m + 1, my - m, m / 2 + 2, m / 2.2 / std::sqrt(m * m), false);
}

KameraWerte UebersichtEinpassen(const Ausdehnung& box, const o2c::Camera& jetzt, float aspekt)
{
    const o2c::Vec3 blick{double(jetzt.px) - jetzt.eyeX, double(jetzt.py) - jetzt.eyeY, double(jetzt.pz) - jetzt.eyeZ};
    // Straight from above (the top view) or below there is no side to look from.
    const double laenge = blick.length();
    if (!(laenge > 1e-9) || !std::isfinite(laenge) || std::abs(blick.z) / laenge > std::sin(Rechengenauigkeit::Bogenmass(SteilsterBlick)))
        return KameraFuerAnsicht("", box, aspekt, false);
    const o2c::Vec3 mitte{(box.Xmin + box.Xmax) / 2, (box.Ymin + box.Ymax) / 2, (box.Zmin + box.Zmax) / 2};
    // The axes of the view as the renderer makes them, from a camera one metre off the centre.
    const o2c::Vec3 richtung = blick.normalized();
    const o2c::Vec3 auge = mitte - richtung;
    const o2c::Camera probe{float(mitte.x), float(mitte.y), float(mitte.z), float(auge.x), float(auge.y),
                            float(auge.z), float(UebersichtTanw), false};
    const o2c::CameraFrame rahmen = o2c::CameraFrame::make(probe, aspekt > 0 ? aspekt : 1, o2c::Box{});
    // Each corner at lateral offsets x, y and depth z behind the centre needs the eye at least
    // |x| / tanw − z (and |y| / (tanw / aspect) − z) before the centre.
    const double tanB = UebersichtTanw / Rand, tanH = tanB / (aspekt > 0 ? aspekt : 1);
    double abstand = 0;
    for (double x : {box.Xmin, box.Xmax})
        for (double y : {box.Ymin, box.Ymax})
            for (double z : {box.Zmin, box.Zmax}) {
                const o2c::Vec3 e = o2c::Vec3{x, y, z} - mitte;
                const double tiefe = e.dot(rahmen.forward);
                abstand = std::max({abstand, std::abs(e.dot(rahmen.right)) / tanB - tiefe,
                                    std::abs(e.dot(rahmen.up)) / tanH - tiefe});
            }
    // Never inside the box: the nearest corner stays in front of the eye.
    abstand = std::max(abstand, (box.Xmax - box.Xmin + box.Ymax - box.Ymin + box.Zmax - box.Zmin) / 4 + 0.5);
    const o2c::Vec3 ziel = mitte - richtung * abstand;
    return kamera(mitte.x, mitte.y, mitte.z, ziel.x, ziel.y, ziel.z, UebersichtTanw, false);
}

Ausdehnung AuswertmasseSetzen()
{
    SzenenZustand& szene = Szene();
    const Ausdehnung box = TeileBox(szene);
    const Masse m = masse(box);
    if (szene.Wintergarten) {
        szene.Wintergarten->Auswertbreite = m.dx;
        szene.Wintergarten->Auswertlaenge = m.dy;
    }
    if (szene.AuswertmasseGesetzt) szene.AuswertmasseGesetzt(m.dx, m.dy);
    return box;
}

float Seitenverhaeltnis(int breite, int hoehe)
{
    if (hoehe <= 0 || breite <= 0) return 1.0f;
    return Rechengenauigkeit::Sng(double(breite) / double(hoehe));
}

void KameraEinpassen(O2CPlayer& player, const std::string& ansicht)
{
    KameraEinpassen(player, ansicht, seitenverhaeltnis(player));
}

void KameraEinpassen(O2CPlayer& player, const std::string& ansicht, float aspekt)
{
    SzenenZustand& szene = Szene();
    const Ausdehnung box = AuswertmasseSetzen();

    const bool parallel = szene.WintergartenWerte().par;
    const KameraWerte k = istBenannteAnsicht(ansicht)
                              ? KameraFuerAnsicht(ansicht, box, aspekt, parallel)
                              : UebersichtEinpassen(mitBemassung(box, player, szene), player.camera(), aspekt);
    player.SetCamera(float(k.Px), float(k.Py), float(k.Pz), float(k.EyeX), float(k.EyeY), float(k.EyeZ),
                     float(k.tanw), k.par);
}

} // namespace Funktionen
