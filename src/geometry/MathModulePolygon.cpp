// Point-list and polygon utilities of MathModule.
#include "geometry/MathModule.h"

#include <algorithm>
#include <cmath>

using Rechengenauigkeit::Sng;

namespace MathModule {

namespace {

// Point i + 1 of the ring (1-based), the first point after the last: the closing copy of the
// first point the area and perimeter sums run over, without touching the caller's list.
const CPunkt& ringNachfolger(const ColPunkt& punkte, int i)
{
    // For i equal to Count the successor is point 1, so a list whose last point already repeats
    // the first adds only a zero-length edge and a zero cross product to the sums.
    return *punkte.Item(i == punkte.Count() ? 1 : i + 1);
}

bool gleichInXYZ(const CPunkt& a, const CPunkt& b)
{
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

// Copies X, Y, Z and U from one point to another (what the turning routines move).
void kopiereXYZU(CPunkt& ziel, const CPunkt& quelle)
{
    ziel.X = quelle.X;
    ziel.Y = quelle.Y;
    ziel.Z = quelle.Z;
    ziel.U = quelle.U;
}

} // namespace

float PolygonFlaecheXY(const ColPunkt& punkte)
{
    float s = 0;
    for (int i = 1; i <= punkte.Count(); ++i) {
        const CPunkt& p = *punkte.Item(i);
        const CPunkt& q = ringNachfolger(punkte, i);
        // Shoelace sum, rounded to single precision after every term and positive for a
        // counter-clockwise ring: square (0,0),(1,0),(1,1),(0,1) gives terms 0, 1, 1, 0, sum 2,
        // area 1; fewer than three points give 0.
        s = Sng(s + (p.X * q.Y - q.X * p.Y));
    }
    return s / 2;
}

float PolygonFlaecheXY(const ColPunkt* punkte)
{
    return punkte ? PolygonFlaecheXY(*punkte) : 0.0f;
}

double PolygonFlaeche3D(const ColPunkt& punkte)
{
    float sxy = 0;
    float sxz = 0;
    float syz = 0;
    for (int i = 1; i <= punkte.Count(); ++i) {
        const CPunkt& p = *punkte.Item(i);
        const CPunkt& q = ringNachfolger(punkte, i);
        sxy = Sng(sxy + (p.X * q.Y - q.X * p.Y));
        sxz = Sng(sxz + (p.X * q.Z - q.X * p.Z));
        syz = Sng(syz + (p.Y * q.Z - q.Y * p.Z));
    }
    // The halved projected sums are the components of the vector area, so a flat ring of any tilt
    // gets its true area: triangle (0,0,0),(1,0,0),(0,0,1) gives sxz = 1 and area 0.5.
    const double hxy = sxy / 2.0;
    const double hxz = sxz / 2.0;
    const double hyz = syz / 2.0;
    return Sng(std::sqrt(hyz * hyz + hxy * hxy + hxz * hxz));
}

double PolygonFlaeche3D(const ColPunkt* punkte)
{
    return punkte ? PolygonFlaeche3D(*punkte) : 0.0;
}

double PolygonUmfang(const ColPunkt& punkte)
{
    double summe = 0;
    for (int i = 1; i <= punkte.Count(); ++i) {
        const CPunkt& p = *punkte.Item(i);
        const CPunkt& q = ringNachfolger(punkte, i);
        summe += Abstand3D(p.X, p.Y, p.Z, q.X, q.Y, q.Z);
    }
    return summe;
}

void GetMinMaxXY(const ColPunkt& punkte, double& minX, double& maxX, double& minY, double& maxY)
{
    // An empty list leaves these start values, with minX above maxX.
    minX = 10000;
    maxX = -10000;
    minY = 10000;
    maxY = -10000;
    for (const auto& p : punkte) {
        if (p->X < minX)
            minX = p->X;
        if (p->X > maxX)
            maxX = p->X;
        if (p->Y < minY)
            minY = p->Y;
        if (p->Y > maxY)
            maxY = p->Y;
    }
}

double GetMaxZ(const ColPunkt& punkte)
{
    // An empty list returns this start value.
    double z = -1000000;
    for (const auto& p : punkte)
        if (p->Z > z)
            z = p->Z;
    return z;
}

void PolygonSchliessen(ColPunkt& punkte)
{
    if (punkte.Count() == 0)
        return;
    const CPunkt& erster = *punkte.Item(1);
    // A single point equals itself, so it already counts as closed.
    if (gleichInXYZ(*punkte.Item(punkte.Count()), erster))
        return;
    // The closing point gets X, Y, Z and U of the first; U is taken before Add changes the list.
    const double u = erster.U;
    punkte.Add(erster.X, erster.Y, erster.Z)->U = u;
}

void PolygonSchliessen(ColPunkt* punkte)
{
    if (punkte)
        PolygonSchliessen(*punkte);
}

void PolygonOeffnen(ColPunkt& punkte)
{
    const int n = punkte.Count();
    if (n == 0)
        return;
    // Only one trailing copy goes; a list of one point loses that point, since it equals itself.
    if (gleichInXYZ(*punkte.Item(n), *punkte.Item(1)))
        punkte.Remove(n);
}

void DoppeltePunkteEntfernen(ColPunkt& punkte)
{
    // Runs backwards so Remove shifts only points already checked. Neighbours are compared, so a
    // chain drifts: X of 0, 0.008, 0.016 collapses to the first point, carrying the last point's
    // U.
    for (int i = punkte.Count() - 1; i >= 1; --i) {
        CPunkt& p = *punkte.Item(i);
        const CPunkt& q = *punkte.Item(i + 1);
        if (std::abs(p.X - q.X) < 0.01 && std::abs(p.Y - q.Y) < 0.01 && std::abs(p.Z - q.Z) < 0.01) {
            p.U = q.U;
            punkte.Remove(i + 1);
        }
    }
}

void PunkteVerschieben(ColPunkt& punkte, std::int32_t n)
{
    const int anzahl = punkte.Count();
    if (anzahl == 0)
        return;
    // Each of the |n| passes moves X, Y, Z and U one place, V staying put: A, B, C becomes B, C, A
    // for n = -1 and C, A, B for n = 1; n = 0 does nothing.
    const bool zumAnfang = n <= 0;
    const long schritte = std::abs(static_cast<long>(n));
    for (long s = 0; s < schritte; ++s) {
        if (zumAnfang) {
            const CPunkt erster = *punkte.Item(1);
            for (int i = 1; i < anzahl; ++i)
                kopiereXYZU(*punkte.Item(i), *punkte.Item(i + 1));
            kopiereXYZU(*punkte.Item(anzahl), erster);
        } else {
            const CPunkt letzter = *punkte.Item(anzahl);
            for (int i = anzahl; i > 1; --i)
                kopiereXYZU(*punkte.Item(i), *punkte.Item(i - 1));
            kopiereXYZU(*punkte.Item(1), letzter);
        }
    }
}

void PunkteUmkehren(ColPunkt& punkte)
{
    const int n = punkte.Count();
    // Halves round to even in the default mode: n = 5 gives 2 swaps, n = 3 gives 2, the second
    // swapping the middle point with itself.
    const int m = static_cast<int>(std::nearbyint(n / 2.0));
    for (int i = 1; i <= m; ++i) {
        CPunkt& a = *punkte.Item(i);
        CPunkt& b = *punkte.Item(n - i + 1);
        std::swap(a.U, b.U);
        std::swap(a.V, b.V);
        std::swap(a.X, b.X);
        std::swap(a.Y, b.Y);
        std::swap(a.Z, b.Z);
    }
}

// Numbers of any size sort alike; the stable sort keeps the first of equal numbers.
void SortiereEindeutig(std::vector<double>& werte)
{
    std::vector<double> neu = werte;
    std::stable_sort(neu.begin(), neu.end());
    neu.erase(std::unique(neu.begin(), neu.end()), neu.end());
    werte = std::move(neu);
}

void WerteAusduennen(std::vector<double>& werte, double mindestabstand)
{
    const std::size_t n = werte.size();
    if (n < 3)
        return;
    // First and last always stay; fewer than three values are left alone. An inner value stays
    // when at least mindestabstand past the last kept one, and the one before the last needs that
    // gap to the last too: 0, 1, 2, 3, 3.5 with 1.5 keeps 0, 2, 3.5.
    std::vector<double> neu{werte.front()};
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const bool weitGenug = werte[i] - neu.back() >= mindestabstand;
        const bool draengtLetzten = i == n - 2 && werte[n - 1] - werte[i] < mindestabstand;
        if (weitGenug && !draengtLetzten)
            neu.push_back(werte[i]);
    }
    neu.push_back(werte.back());
    werte = std::move(neu);
}

} // namespace MathModule
