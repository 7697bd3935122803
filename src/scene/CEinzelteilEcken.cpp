// The eight corners of a beam: the section Breite × Hoehe placed on the axis by the alignment
// codes, each end cut square, plumb or at an own angle, the axis extended, then the corners turned
// about the axis, lowered for sloped faces and raised at the start face of a wall.
//
// A falling axis goes through the same polar steps as a rising one; the tilt fold of
// MathModule::PolarPunkt3D then turns the section's up direction downward and shears the ends.
// The rafters of the segment models are laid out for exactly these corners, so the fold stays.
#include "scene/CEinzelteil.h"

#include "geometry/MathModule.h"
#include "geometry/Rechengenauigkeit.h"

#include <cmath>

using Rechengenauigkeit::Bogenmass;

namespace {

// A point in plan (z stays 0).
Vec3 pp2d(double x, double y, double w, double r)
{
    Vec3 p;
    MathModule::PolarPunkt2D(x, y, w, r, p.x, p.y);
    return p;
}

Vec3 pp3d(double x, double y, double z, double w, double v, double r)
{
    Vec3 e;
    MathModule::PolarPunkt3D(x, y, z, w, v, r, e.x, e.y, e.z);
    return e;
}

// Height offset of the section centre for a height code (0 up, 2 down, else centred).
double hoehenversatz(std::int32_t code, double halbeHoehe)
{
    return code == CEinzelteil::AchseUnten ? halbeHoehe : code == CEinzelteil::AchseOben ? -halbeHoehe : 0.0;
}

// Width offset for a width code; the sign is the caller's (the vertical branch reverses it).
double breitenversatz(std::int32_t code, double halbeBreite)
{
    return code == CEinzelteil::GanzLinks ? halbeBreite : code == CEinzelteil::GanzRechts ? -halbeBreite : 0.0;
}

struct EndDaten {
    double x, y, z;
    std::int32_t reLi, hoehe, anschnitt;
    double eigenerWinkel;
    bool ende; // the end face tilts its own cut the other way
};

struct EndEcken {
    Vec3 rechtsUnten, linksUnten, linksOben, rechtsOben;
};

// One end face of branch G: the corners right/left, lower/upper at the (moved) end point.
EndEcken endflaeche(const EndDaten& d, double breite, double hoehe, double theta, double omega)
{
    const double oB = -breitenversatz(d.reLi, breite / 2);
    const Vec3 r = pp2d(d.x, d.y, omega - 90, breite / 2 + oB);
    const Vec3 l = pp2d(d.x, d.y, omega - 90, -breite / 2 + oB);
    EndEcken e;
    if (d.eigenerWinkel != 0) {
        const double hh = hoehe / 2 / std::cos(Bogenmass(d.eigenerWinkel));
        const double oH = hoehenversatz(d.hoehe, hh);
        double ce = d.ende ? theta - d.eigenerWinkel : theta + d.eigenerWinkel;
        double cw = omega - 180;
        if (ce < 0) {
            ce = -ce;
            cw = omega;
        }
        auto ecke = [&](const Vec3& p, double h) {
            const Vec3 a = pp3d(p.x, p.y, d.z, cw, ce, h);
            return pp3d(a.x, a.y, a.z, cw, ce, oH);
        };
        e.rechtsOben = ecke(r, hh);
        e.rechtsUnten = ecke(r, -hh);
        e.linksOben = ecke(l, hh);
        e.linksUnten = ecke(l, -hh);
    } else if (d.anschnitt == CEinzelteil::Senkrechtschnitt) {
        const double halb = hoehe / std::cos(Bogenmass(theta)) / 2;
        double unten = d.z - halb, oben = d.z + halb;
        const double verschub = hoehenversatz(d.hoehe, halb);
        unten += verschub;
        oben += verschub;
        e.rechtsUnten = {r.x, r.y, unten};
        e.rechtsOben = {r.x, r.y, oben};
        e.linksUnten = {l.x, l.y, unten};
        e.linksOben = {l.x, l.y, oben};
    } else {
        const double oH = hoehenversatz(d.hoehe, hoehe / 2);
        e.rechtsOben = pp3d(r.x, r.y, d.z, omega - 180, theta, hoehe / 2 + oH);
        e.rechtsUnten = pp3d(r.x, r.y, d.z, omega - 180, theta, -hoehe / 2 + oH);
        e.linksOben = pp3d(l.x, l.y, d.z, omega - 180, theta, hoehe / 2 + oH);
        e.linksUnten = pp3d(l.x, l.y, d.z, omega - 180, theta, -hoehe / 2 + oH);
    }
    return e;
}

} // namespace

CEinzelteil::Ecken CEinzelteil::Eckpunkte(double theta, double omega)
{
    const bool senkrecht = theta == 90 && EigenerAnschnittsWinkelAnfang == 0 && EigenerAnschnittsWinkelEnde == 0;
    Ecken p = senkrecht ? eckenSenkrecht() : eckenAllgemein(theta, omega);
    nachbearbeiten(p);
    return p;
}

// A post standing on the start point: the section lies in plan, turned by WinkelZbeiSenkr; only
// the start codes count.
CEinzelteil::Ecken CEinzelteil::eckenSenkrecht() const
{
    const double w = WinkelZbeiSenkr + 90;
    const double oH = hoehenversatz(AusrichtungAnfang, Hoehe / 2);
    const double oB = breitenversatz(ReLiAusrichtungAnfang, Breite / 2);
    const Vec3 r = pp2d(x1, y1, w - 90, Breite / 2 + oB);
    const Vec3 l = pp2d(x1, y1, w - 90, -Breite / 2 + oB);
    const Vec3 p1 = pp2d(r.x, r.y, w, Hoehe / 2 + oH);
    const Vec3 p4 = pp2d(r.x, r.y, w, -Hoehe / 2 + oH);
    const Vec3 p2 = pp2d(l.x, l.y, w, Hoehe / 2 + oH);
    const Vec3 p3 = pp2d(l.x, l.y, w, -Hoehe / 2 + oH);
    return Ecken{Vec3{p1.x, p1.y, z1}, Vec3{p2.x, p2.y, z1}, Vec3{p3.x, p3.y, z1}, Vec3{p4.x, p4.y, z1},
                 Vec3{p1.x, p1.y, z2}, Vec3{p2.x, p2.y, z2}, Vec3{p3.x, p3.y, z2}, Vec3{p4.x, p4.y, z2}};
}

CEinzelteil::Ecken CEinzelteil::eckenAllgemein(double theta, double omega)
{
    // Both extensions lengthen the part: omega points from the end back to the start.
    if (VerlaengerungAnfang != 0)
        MathModule::PolarPunkt3DWinkel(x1, y1, z1, omega, theta, -VerlaengerungAnfang, x1, y1, z1);
    if (VerlaengerungEnde != 0)
        MathModule::PolarPunkt3DWinkel(x2, y2, z2, omega, theta, VerlaengerungEnde, x2, y2, z2);

    const EndEcken a = endflaeche({x1, y1, z1, ReLiAusrichtungAnfang, AusrichtungAnfang, AnschnittAnfang,
                                   EigenerAnschnittsWinkelAnfang, false},
                                  Breite, Hoehe, theta, omega);
    const EndEcken e = endflaeche({x2, y2, z2, ReLiAusrichtungEnde, AusrichtungEnde, AnschnittEnde,
                                   EigenerAnschnittsWinkelEnde, true},
                                  Breite, Hoehe, theta, omega);
    return Ecken{a.rechtsUnten, a.linksUnten, a.linksOben, a.rechtsOben,
                 e.rechtsUnten, e.linksUnten, e.linksOben, e.rechtsOben};
}

// Turn about the axis, sloped top and bottom faces, and the raised start face of a wall.
void CEinzelteil::nachbearbeiten(Ecken& p) const
{
    if (DrehungUmLaengsachse != 0) {
        for (Vec3& e : p)
            MathModule::DrehePunktUmAchse(DrehungUmLaengsachse, float(x1), float(y1), float(z1), float(x2),
                                          float(y2), float(z2), float(e.x), float(e.y), float(e.z), e.x, e.y, e.z);
    }
    auto neigung = [this](float winkel) { return std::tan(Bogenmass(winkel)) * Breite; };
    if (SchraegeDerOberenFlaeche > 0) {
        const double t = neigung(SchraegeDerOberenFlaeche);
        p[2].z -= t;
        p[6].z -= t;
    }
    if (SchraegeDerUnterenFlaeche > 0) {
        const double t = neigung(SchraegeDerUnterenFlaeche);
        p[5].z -= t;
        p[1].z -= t;
    }
    if (SchraegeDerOberenFlaeche < 0) {
        const double t = neigung(SchraegeDerOberenFlaeche);
        p[3].z += t;
        p[7].z += t;
    }
    if (SchraegeDerUnterenFlaeche < 0) {
        const double t = neigung(SchraegeDerUnterenFlaeche);
        p[4].z += t;
        p[0].z += t;
    }
    if (HoeheRechts != Hoehe) {
        p[2].z += HoeheRechts - Hoehe;
        p[3].z += HoeheRechts - Hoehe;
    }
}
