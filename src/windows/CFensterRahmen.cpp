// The outer frame of a window unit: the ring between its outline and the outline moved inward by
// the frame's face width. The ring faces serve the sash frames as well.
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "windows/CFenster.h"
#include "windows/FensterteilNetz.h"

#include <algorithm>

namespace FensterteilNetz {

namespace {

// Texture lengths are stored as L / 1000 × S with the window parts' fixed scale S = 1000.
double tex(double laenge) { return laenge / 1000 * 1000; }

struct Kantenlage {
    double s = 0, t = 0; // along the edge from its start, and across it (left positive)
};

Kantenlage lage(const CPunkt& a, const CPunkt& b, const CPunkt& q)
{
    const double kante = O2cGenFuncs::WinkelXY(a.X, a.Y, b.X, b.Y);
    const double w = O2cGenFuncs::WinkelXY(a.X, a.Y, q.X, q.Y);
    const double r = MathModule::Abstand2D(a.X, a.Y, q.X, q.Y);
    double x = 0, y = 0;
    MathModule::PolarPunkt2D(a.X, a.Y, w - (kante - 180), r, x, y);
    return {x - a.X, y - a.Y};
}

double abstand(const CPunkt& a, const CPunkt& b) { return MathModule::Abstand2D(a.X, a.Y, b.X, b.Y); }

// A side strip along the edge a-b between the depths y0 (v = v0) and y1 (v = v1).
ColPunkt seite(const CPunkt& a, const CPunkt& b, double y0, double v0, double y1, double v1)
{
    const double d = abstand(a, b);
    ColPunkt f;
    Ecke(f, a.X, y0, a.Y, 0, tex(v0));
    Ecke(f, b.X, y0, b.Y, tex(d), tex(v0));
    Ecke(f, b.X, y1, b.Y, tex(d), tex(v1));
    Ecke(f, a.X, y1, a.Y, 0, tex(v1));
    return f;
}

ColPunkt umgekehrt(const ColPunkt& f)
{
    ColPunkt r;
    for (int j = f.Count(); j >= 1; --j) {
        const auto& p = *f.Item(j);
        r.setpoint(r.Count(), p.X, p.Y, p.Z, p.U, p.V, true);
    }
    return r;
}

// The ring face of edge i at depth y: outline edge, then the inner corners, each inner corner
// at its edge coordinates.
ColPunkt ringflaeche(const ColPunkt& P, const ColPunkt& Q, int i, double y)
{
    const CPunkt &a = *P.Item(i), &b = *P.Item(i + 1), &qa = *Q.Item(i), &qb = *Q.Item(i + 1);
    const Kantenlage la = lage(a, b, qa), lb = lage(a, b, qb);
    ColPunkt f;
    Ecke(f, a.X, y, a.Y, 0, 0);
    Ecke(f, b.X, y, b.Y, tex(abstand(a, b)), 0);
    Ecke(f, qb.X, y, qb.Y, tex(lb.s), tex(lb.t));
    Ecke(f, qa.X, y, qa.Y, tex(la.s), tex(la.t));
    return f;
}

} // namespace

GeschlosseneRinge::GeschlosseneRinge(ColPunkt& aussen, ColPunkt& innen) : aussen_(aussen), innen_(innen)
{
    MathModule::PolygonSchliessen(aussen_);
    MathModule::PolygonSchliessen(innen_);
    if (innen_.Count() > 0 && innen_.Count() < aussen_.Count()) {
        const auto erster = innen_.Item(1);
        innen_.Add(erster->X, erster->Y, erster->Z)->U = erster->U;
    }
}

GeschlosseneRinge::~GeschlosseneRinge()
{
    MathModule::PolygonOeffnen(aussen_);
    MathModule::PolygonOeffnen(innen_);
}

std::vector<Gruppe> RingFlaechen(const ColPunkt& P, const ColPunkt& Q, double T, const std::string& texturAussen,
                                 const std::string& texturInnen, const Ringart& art)
{
    const int n = P.Count(), m = Q.Count();
    const int ringkanten = std::min(n, m) - 1; // a shorter inner ring: only the edges both have
    Gruppe aussen{{}, texturAussen, Zeichnen2D::BeideBilder};
    Gruppe innen{{}, texturInnen, Zeichnen2D::Nicht};
    for (int i = 1; i <= ringkanten; ++i) aussen.flaechen.push_back(ringflaeche(P, Q, i, T / 2));
    for (int i = 1; i < n; ++i) aussen.flaechen.push_back(seite(*P.Item(i), *P.Item(i + 1), 0, 0, T / 2, T));
    for (int k = 1; k < m; ++k) {
        ColPunkt f = seite(*Q.Item(k), *Q.Item(k + 1), 0, 0, T / 2, T);
        aussen.flaechen.push_back(art.innenseiteGedreht ? umgekehrt(f) : f);
    }
    for (int j = 1; j <= ringkanten; ++j) {
        const int i = art.rueckringRueckwaerts ? ringkanten + 1 - j : j;
        innen.flaechen.push_back(umgekehrt(ringflaeche(P, Q, i, -T / 2)));
    }
    for (int i = 1; i < n; ++i) innen.flaechen.push_back(seite(*P.Item(i), *P.Item(i + 1), -T / 2, 0, 0, T));
    for (int k = 1; k < m; ++k) innen.flaechen.push_back(seite(*Q.Item(k), *Q.Item(k + 1), 0, T, -T / 2, 0));
    return {std::move(aussen), std::move(innen)};
}

} // namespace FensterteilNetz

void CFenster::RahmenAussen_Darstellen(ColPunkt& poly, const FensterteilNetz::Ziel& ziel)
{
    const auto ort = FensterteilNetz::Ort(ziel.element, Lochbreite);
    const double B = Aussenprofil.Breite, T = Aussenprofil.Tiefe;
    GlasPoly = std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(poly, B, false));
    ColPunkt innen = MathModule::PolygonVersetzen(poly, B, true);
    std::vector<FensterteilNetz::Gruppe> gruppen;
    {
        const FensterteilNetz::GeschlosseneRinge ringe(poly, innen);
        MathModule::PolygonSchliessen(*GlasPoly);
        gruppen = FensterteilNetz::RingFlaechen(poly, innen, T, Aussenprofil.TexturAussen.Datei, Aussenprofil.TexturInnen.Datei, {});
    }
    FensterteilNetz::Bauart bauart;
    bauart.rahmenReihenfolge = true;
    Aussenprofil.ID = FensterteilNetz::Erzeugen(ziel, ort, bauart, gruppen);
    FensterteilNetz::Einsetzen(ziel, ort, bauart, Aussenprofil.ID);
}
