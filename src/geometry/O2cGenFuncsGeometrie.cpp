/*
 * Plane angle and projection helpers in degrees, with named intermediate values rounded to single
 * precision by Sng and conversions through Bogenmass and Gradmass. WinkelXY and WinkelZ return
 * their special cases first, then bring an atan result onto the full circle through aufVollkreis.
 * LotAufGerade projects by a dot-product parameter; DrehePunkt2D applies the rotation matrix.
 */
#include "geometry/O2cGenFuncsGeometrie.h"

#include "geometry/Rechengenauigkeit.h"

#include <cmath>

using Rechengenauigkeit::Bogenmass;
using Rechengenauigkeit::Gradmass;
using Rechengenauigkeit::Sng;

namespace O2cGenFuncs {

namespace {

// Brings an angle from atan (plus a half turn) into 0 <= w < 360. Adding 360 to a tiny negative
// angle can give exactly 360, hence the second test; "+ 0.0" turns -0 into 0.
double aufVollkreis(double w)
{
    if (w < 0)
        w += 360;
    if (w >= 360)
        w -= 360;
    return w + 0.0;
}

} // namespace

float MinWert(double a, double b)
{
    return Sng(a < b ? a : b);
}

float MaxWert(double a, double b)
{
    return Sng(a > b ? a : b);
}

void LotAufGerade(double px, double py, double ax, double ay, double bx, double by, double& fx, double& fy,
                  double& abstand)
{
    const float dx = Sng(bx - ax);
    const float dy = Sng(by - ay);
    const float s = Sng((px - ax) * dx + (py - ay) * dy);
    const float g = Sng(double(dx) * dx + double(dy) * dy);
    // t is not clamped, so F may lie beyond A or B: A(0,0), B(2,0), P(1,3) give s = 2, g = 4, t =
    // 0.5, F = (1,0), distance 3.
    const float t = g > 0 ? Sng(double(s) / g) : 0.0f;
    const double fxNeu = ax + Sng(double(t) * dx);
    const double fyNeu = ay + Sng(double(t) * dy);
    const double ex = Sng(px - fxNeu);
    const double ey = Sng(py - fyNeu);
    fx = fxNeu;
    fy = fyNeu;
    abstand = std::sqrt(ex * ex + ey * ey);
}

double WinkelXY(double x1, double y1, double x2, double y2)
{
    const float dx = Sng(x2 - x1);
    const float dy = Sng(y2 - y1);
    if (dx == 0)
        return dy > 0 ? 270.0 : 90.0;
    double w = Gradmass(std::atan(double(dy) / dx));
    // The vector from point 2 to point 1 is (-dx, -dy), hence the half turn when dx > 0: point 1
    // at (0,0), point 2 at (1,1) gives 45 + 180 = 225.
    if (dx > 0)
        w += 180;
    return aufVollkreis(w);
}

double WinkelZ(double x1, double y1, double z1, double x2, double y2, double z2)
{
    const float dx = Sng(x2 - x1);
    const float dy = Sng(y2 - y1);
    const float dz = Sng(z2 - z1);
    const float h = Sng(std::sqrt(double(dx) * dx + double(dy) * dy));
    if (h == 0)
        return 90.0;
    if (dz == 0)
        return 0.0;
    // atan lies within ±90, so a fall folds to 270..360: dz = -1, h = 1 gives 315.
    return aufVollkreis(Gradmass(std::atan(double(dz) / h)));
}

void DrehePunkt2D(double winkel, double x, double y, double& xNeu, double& yNeu)
{
    const double c = Sng(std::cos(Bogenmass(winkel)));
    const double s = Sng(std::sin(Bogenmass(winkel)));
    const double xs = Sng(c * x - s * y);
    const double ys = Sng(s * x + c * y);
    xNeu = xs;
    yNeu = ys;
}

} // namespace O2cGenFuncs
