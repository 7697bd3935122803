// Angles, distances, polar points and rotations of MathModule.
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"

#include <cmath>

using Rechengenauigkeit::Bogenmass;
using Rechengenauigkeit::Sng;

namespace MathModule {

void PolarPunkt2D(double x, double y, double winkel, double r, double& xNeu, double& yNeu)
{
    xNeu = x - r * std::cos(Bogenmass(winkel));
    yNeu = y - r * std::sin(Bogenmass(winkel));
}

void PolarPunkt3D(double x, double y, double z, double azimut, double kippung, double r, double& xNeu,
                  double& yNeu, double& zNeu)
{
    // Fold the tilt so that anything past horizontal mirrors back (120 is taken as 60).
    double v = kippung;
    if (v < 0)
        v += 360;
    if (v > 90)
        v = 180 - v;
    const double hs = Sng(r * std::sin(Bogenmass(v)));
    const double vs = Sng(r * std::cos(Bogenmass(v)));
    xNeu = x - hs * std::cos(Bogenmass(azimut));
    yNeu = y - hs * std::sin(Bogenmass(azimut));
    zNeu = z + vs;
}

void PolarPunkt3DWinkel(double x, double y, double z, double azimut, double hoehenwinkel, double r,
                        double& xNeu, double& yNeu, double& zNeu)
{
    const double h = r * std::cos(Bogenmass(hoehenwinkel));
    const double v = r * std::sin(Bogenmass(hoehenwinkel));
    xNeu = x - h * std::cos(Bogenmass(azimut));
    yNeu = y - h * std::sin(Bogenmass(azimut));
    zNeu = z + v;
}

// Near +1 the root in the denominator vanishes, hence the guard; arguments beyond either end are
// taken as that end instead of failing, so a rounding just past -1 or +1 gives a right angle.
float ArcSin(float x)
{
    const float halbePi = Sng(Pi / 2);
    if (Sng(std::abs(double(x) - 1.0)) < Sng(0.0001))
        return halbePi;
    if (x >= 1.0f)
        return halbePi;
    if (x <= -1.0f)
        return -halbePi;
    return Sng(std::atan(double(x) / std::sqrt(1.0 - double(x) * x)));
}

double Abstand2D(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double Abstand3D(double x1, double y1, double z1, double x2, double y2, double z2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2));
}

// Both angles are compared in whole degrees (halves to even), modulo 360.
bool WinkelGleich(double a, double b, double toleranz)
{
    const double ra = std::fmod(std::nearbyint(a), 360.0);
    const double rb = std::fmod(std::nearbyint(b), 360.0);
    const double d = Sng(std::abs(ra - rb));
    return d <= toleranz || d >= 360 - toleranz;
}

void DrehePunkt2DWinkel(float winkel, float a, float b, float& aNeu, float& bNeu)
{
    double x = 0;
    double y = 0;
    O2cGenFuncs::DrehePunkt2D(winkel, a, b, x, y);
    aNeu = Sng(x);
    bNeu = Sng(y);
}

namespace {

// The turn that brings a vector of one coordinate plane onto the third axis, given its elevation
// against that axis: 90 - e, mirrored when the vector points backwards. The elevation is held in
// single precision before the subtraction, like every value of the axis turn.
float drehungAufAchse(float laengs, double erhebung)
{
    const float r = Sng(90.0 - double(Sng(erhebung)));
    return laengs > 0 ? r : -r;
}

} // namespace

// Turns the axis onto +z in two steps (about Y, then about X), turns P about z, and turns back.
void DrehePunktUmAchse(float winkel, float ax, float ay, float az, float bx, float by, float bz, float px,
                       float py, float pz, double& x, double& y, double& z)
{
    float axX = Sng(double(bx) - ax);
    const float axY = Sng(double(by) - ay);
    float axZ = Sng(double(bz) - az);
    float pX = Sng(double(px) - ax);
    float pY = Sng(double(py) - ay);
    float pZ = Sng(double(pz) - az);

    const float r1 = drehungAufAchse(axX, O2cGenFuncs::WinkelZ(ax, 0, az, bx, 0, bz));
    DrehePunkt2DWinkel(r1, pX, pZ, pX, pZ);
    DrehePunkt2DWinkel(r1, axX, axZ, axX, axZ);

    const float r2 = drehungAufAchse(axY, O2cGenFuncs::WinkelZ(0, 0, 0, 0, axY, axZ));
    DrehePunkt2DWinkel(r2, pY, pZ, pY, pZ);

    DrehePunkt2DWinkel(winkel, pX, pY, pX, pY);

    DrehePunkt2DWinkel(-r2, pY, pZ, pY, pZ);
    DrehePunkt2DWinkel(-r1, pX, pZ, pX, pZ);

    x = double(pX) + ax;
    y = double(pY) + ay;
    z = double(pZ) + az;
}

} // namespace MathModule
