// Line intersections in space of MathModule: one algorithm on three coordinate planes.
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"

#include "platform/common/TalvError.h"

#include <cmath>

using Rechengenauigkeit::Sng;

namespace MathModule {

namespace {

// A point in the plane's own coordinates: u and v span the plane, w is the third coordinate.
// Single precision on purpose: the intersection rounds every coordinate and every step to single
// precision, and the mitres of the sweeps depend on exactly these values, so this is no Vec3.
struct EbenenPunkt {
    float u = 0;
    float v = 0;
    float w = 0;
};

// Which of x, y, z plays u, v and w.
enum class Ebene { XY, XZ, ZY };

const char* routinenName(Ebene ebene)
{
    switch (ebene) {
    case Ebene::XY:
        return "MathModule.SchnittpunktGeraden3D";
    case Ebene::XZ:
        return "MathModule.SchnittpunktGeraden3D2";
    case Ebene::ZY:
        break;
    }
    return "MathModule.SchnittpunktGeraden3D3";
}

// Rounds to single precision; a value that is no number or lies beyond single precision is the
// failure the routine reports.
float sngGeprueft(double wert, Ebene ebene)
{
    const float f = Sng(wert);
    if (!std::isfinite(f))
        throw TalvError(SchnittFehlerNr, SchnittFehlerText, routinenName(ebene));
    return f;
}

EbenenPunkt inEbene(double x, double y, double z, Ebene ebene)
{
    const float fx = sngGeprueft(x, ebene);
    const float fy = sngGeprueft(y, ebene);
    const float fz = sngGeprueft(z, ebene);
    switch (ebene) {
    case Ebene::XY:
        return {fx, fy, fz};
    case Ebene::XZ:
        return {fx, fz, fy};
    case Ebene::ZY:
        break;
    }
    return {fz, fy, fx};
}

void schreibe(const EbenenPunkt& p, Ebene ebene, double& sx, double& sy, double& sz)
{
    switch (ebene) {
    case Ebene::XY:
        sx = p.u, sy = p.v, sz = p.w;
        return;
    case Ebene::XZ:
        sx = p.u, sy = p.w, sz = p.v;
        return;
    case Ebene::ZY:
        sx = p.w, sy = p.v, sz = p.u;
        return;
    }
}

bool alleNull(const EbenenPunkt& a, const EbenenPunkt& b)
{
    return a.u == 0 && b.u == 0 && a.v == 0 && b.v == 0;
}

float richtung(const EbenenPunkt& a, const EbenenPunkt& b)
{
    return Sng(O2cGenFuncs::WinkelXY(a.u, a.v, b.u, b.v));
}

// Same direction within 0.01 degrees; the tolerance in single precision.
bool gleicheRichtung(float a1, float a2)
{
    return std::abs(a1 - a2) < 0.01f;
}

bool entgegengesetzt(float a1, float a2)
{
    return std::abs(std::abs(a1 - a2) - 180.0f) < 0.01f;
}

// The parameter of the crossing along the first line (A + t·d), in single precision.
float parameterDesSchnitts(const EbenenPunkt& a, const EbenenPunkt& c, const EbenenPunkt& d,
                           const EbenenPunkt& e, Ebene ebene)
{
    double t1 = 0;
    if (e.u != 0) {
        const double k1 = double(d.u) * e.v / e.u - d.v;
        if (Sng(k1) != 0)
            t1 = (double(a.v) - c.v) / k1;
    }
    double t2 = 0;
    if (e.v != 0) {
        const double k2 = d.u - double(d.v) * e.u / e.v;
        if (Sng(k2) != 0)
            t2 = (double(a.u) - c.u) / k2;
    }
    return sngGeprueft(t1 - t2, ebene);
}

bool schnittpunkt(const double (&eingabe)[12], Ebene ebene, double& sx, double& sy, double& sz,
                  bool* parallel)
{
    const EbenenPunkt p1 = inEbene(eingabe[0], eingabe[1], eingabe[2], ebene);
    const EbenenPunkt p2 = inEbene(eingabe[3], eingabe[4], eingabe[5], ebene);
    const EbenenPunkt p3 = inEbene(eingabe[6], eingabe[7], eingabe[8], ebene);
    const EbenenPunkt p4 = inEbene(eingabe[9], eingabe[10], eingabe[11], ebene);

    // A second line along an axis of the plane takes the first place (only once).
    const bool tauschen = Sng(double(p4.u) - p3.u) == 0 || Sng(double(p4.v) - p3.v) == 0;
    const EbenenPunkt& a = tauschen ? p3 : p1;
    const EbenenPunkt& b = tauschen ? p4 : p2;
    const EbenenPunkt& c = tauschen ? p1 : p3;
    const EbenenPunkt& dd = tauschen ? p2 : p4;
    const EbenenPunkt d{Sng(double(b.u) - a.u), Sng(double(b.v) - a.v), Sng(double(b.w) - a.w)};
    const EbenenPunkt e{Sng(double(dd.u) - c.u), Sng(double(dd.v) - c.v), Sng(double(dd.w) - c.w)};

    if (alleNull(a, b) || alleNull(c, dd))
        return false;
    if (ebene == Ebene::XY && a.u == b.u && a.v == b.v)
        return false;

    const float a1 = richtung(a, b);
    const float a2 = richtung(c, dd);
    if (gleicheRichtung(a1, a2)) {
        *parallel = true;
        const double a3 = richtung(a, c);
        const bool eineGerade = a.w == c.w && (std::abs(a3 - a1) < 0.01 || std::abs(a3 - a1 - 180) < 0.01 ||
                                               std::abs(a3 - a1 + 180) < 0.01);
        if (!eineGerade) {
            schreibe(p2, ebene, sx, sy, sz);
            return false;
        }
        // The lines as passed, compared in x and y whatever the plane.
        const auto gleichInXY = [&](int i) {
            return Sng(eingabe[0]) == Sng(eingabe[i]) && Sng(eingabe[1]) == Sng(eingabe[i + 1]);
        };
        schreibe(gleichInXY(6) || gleichInXY(9) ? p1 : p2, ebene, sx, sy, sz);
        return true;
    }
    if (entgegengesetzt(a1, a2)) {
        *parallel = true;
        schreibe(p2, ebene, sx, sy, sz);
        return true;
    }

    const float t = parameterDesSchnitts(a, c, d, e, ebene);
    const EbenenPunkt s{sngGeprueft(a.u + double(t) * d.u, ebene), sngGeprueft(a.v + double(t) * d.v, ebene),
                        sngGeprueft(a.w + double(t) * d.w, ebene)};
    schreibe(s, ebene, sx, sy, sz);
    return true;
}

} // namespace

bool SchnittpunktGeraden3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                           double y3, double z3, double x4, double y4, double z4, double& sx, double& sy,
                           double& sz, bool& parallel)
{
    const double eingabe[12] = {x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4};
    return schnittpunkt(eingabe, Ebene::XY, sx, sy, sz, &parallel);
}

bool SchnittpunktGeraden3D2(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                            double y3, double z3, double x4, double y4, double z4, double& sx, double& sy,
                            double& sz, bool& parallel)
{
    const double eingabe[12] = {x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4};
    return schnittpunkt(eingabe, Ebene::XZ, sx, sy, sz, &parallel);
}

bool SchnittpunktGeraden3D3(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                            double y3, double z3, double x4, double y4, double z4, double& sx, double& sy,
                            double& sz)
{
    const double eingabe[12] = {x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4};
    bool ohneAnzeige = false; // the Z/Y routine has no parallel flag
    return schnittpunkt(eingabe, Ebene::ZY, sx, sy, sz, &ohneAnzeige);
}

} // namespace MathModule
