#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"

#include "GeoTestHilfe.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace MathModule;

TEST(O2cGenFuncs, MinAndMaxReturnTheSecondOfEqualValuesInSinglePrecision)
{
    EXPECT_EQ(O2cGenFuncs::MinWert(2, 3), 2.0f);
    EXPECT_EQ(O2cGenFuncs::MaxWert(2, 3), 3.0f);
    EXPECT_EQ(O2cGenFuncs::MinWert(0.1, 0.2), 0.1f);
    // -0 and 0 are equal: the second argument comes back.
    EXPECT_FALSE(std::signbit(O2cGenFuncs::MinWert(-0.0, 0.0)));
    EXPECT_TRUE(std::signbit(O2cGenFuncs::MaxWert(0.0, -0.0)));
}

TEST(O2cGenFuncs, WinkelXYPointsFromTheSecondPointToTheFirst)
{
    struct Fall {
        double x1, y1, x2, y2, w;
    };
    for (const Fall& f : {Fall{1, 0, 0, 0, 0}, Fall{0, 0, 1, 0, 180}, Fall{0, 1, 0, 0, 90}, Fall{0, 0, 0, 1, 270},
                          Fall{1, 1, 0, 0, 45}, Fall{1, -1, 0, 0, 315}, Fall{-1, -1, 0, 0, 225},
                          Fall{5, 5, 5, 5, 90}}) { // coincident points
        const double w = O2cGenFuncs::WinkelXY(f.x1, f.y1, f.x2, f.y2);
        EXPECT_NEAR(w, f.w, 1e-5) << f.x1 << "," << f.y1 << " " << f.x2 << "," << f.y2;
    }
    // Just below the seam: 360 - a tiny angle rounds to 360 and wraps to 0, never 360.
    EXPECT_EQ(O2cGenFuncs::WinkelXY(1, -1e-16, 0, 0), 0);
    const double knapp = O2cGenFuncs::WinkelXY(1, -1e-6, 0, 0);
    EXPECT_GT(knapp, 359.99);
    EXPECT_LT(knapp, 360);
    EXPECT_FALSE(std::signbit(O2cGenFuncs::WinkelXY(1, 0, 0, 0)));
    // Degrees come from the program's pi, which is larger than pi: the diagonal is just under 45.
    EXPECT_NEAR(O2cGenFuncs::WinkelXY(1, 1, 0, 0), 45 * 3.14159265358979 / 3.14159275180032, 1e-12);
}

TEST(O2cGenFuncs, WinkelXYUsesSinglePrecisionDifferences)
{
    // The differences are rounded to single precision before the arc tangent.
    const double w = O2cGenFuncs::WinkelXY(0, 0, 1, 0.1);
    EXPECT_EQ(w, std::atan(double(0.1f)) * 180 / Pi + 180);
    EXPECT_NE(w, std::atan(0.1) * 180 / Pi + 180);
}

TEST(O2cGenFuncs, WinkelZElevation)
{
    EXPECT_EQ(O2cGenFuncs::WinkelZ(0, 0, 0, 0, 0, 5), 90);
    EXPECT_EQ(O2cGenFuncs::WinkelZ(0, 0, 0, 0, 0, -5), 90);
    EXPECT_EQ(O2cGenFuncs::WinkelZ(1, 1, 1, 1, 1, 1), 90);
    EXPECT_EQ(O2cGenFuncs::WinkelZ(0, 0, 2, 3, 4, 2), 0);
    EXPECT_NEAR(O2cGenFuncs::WinkelZ(0, 0, 0, std::sqrt(3.0), 0, -1), 330, 1e-4);
    EXPECT_NEAR(O2cGenFuncs::WinkelZ(0, 0, 0, 0, 1, 1), 45, 1e-4);
}

TEST(O2cGenFuncs, LotAufGerade)
{
    double fx = -1, fy = -1, d = -1;
    O2cGenFuncs::LotAufGerade(3, 4, 0, 0, 10, 0, fx, fy, d);
    EXPECT_EQ(fx, 3);
    EXPECT_EQ(fy, 0);
    EXPECT_EQ(d, 4);
    O2cGenFuncs::LotAufGerade(1, 1, 0, 0, 2, 2, fx, fy, d);
    EXPECT_NEAR(fx, 1, 1e-7);
    EXPECT_NEAR(d, 0, 1e-7);
    // A and B coincide: the foot is A.
    O2cGenFuncs::LotAufGerade(4, 5, 1, 1, 1, 1, fx, fy, d);
    EXPECT_EQ(fx, 1);
    EXPECT_EQ(fy, 1);
    EXPECT_EQ(d, 5);
}

TEST(O2cGenFuncs, DrehePunkt2DTurnsCounterClockwiseInPlace)
{
    double x = 1, y = 0;
    O2cGenFuncs::DrehePunkt2D(90, x, y, x, y);
    EXPECT_NEAR(x, 0, 1e-7);
    EXPECT_EQ(y, 1);
    float a = 1, b = 0;
    DrehePunkt2DWinkel(-90, a, b, a, b);
    EXPECT_NEAR(a, 0, 1e-7);
    EXPECT_EQ(b, -1);
}

TEST(MathModuleWinkel, PolarPunkt2DStepsAgainstTheDirection)
{
    // Direction of the edge from (0, 0) to (10, 0) is 180: stepping with it moves towards (10, 0),
    // stepping with it minus 90 moves to the right of the edge.
    const double w = O2cGenFuncs::WinkelXY(0, 0, 10, 0);
    double x = 0, y = 0;
    PolarPunkt2D(x, y, w, 3, x, y);
    EXPECT_NEAR(x, 3, 1e-6);
    EXPECT_NEAR(y, 0, 1e-6);
    PolarPunkt2D(0, 0, w - 90, 1, x, y);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, -1, 1e-12);
    // With the program's pi a quarter turn overshoots by 4.9e-8 rad: the cosine is slightly negative.
    PolarPunkt2D(0, 0, 90, 1, x, y);
    EXPECT_NEAR(x, 4.9105e-8, 1e-11);
}

TEST(MathModuleWinkel, PolarPunkt3DFoldsTheTilt)
{
    double x, y, z;
    PolarPunkt3D(1, 2, 3, 0, 0, 2, x, y, z); // straight up
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_EQ(z, 5);
    PolarPunkt3D(0, 0, 0, 0, 90, 2, x, y, z); // horizontal, against the azimuth
    EXPECT_NEAR(x, -2, 1e-6);
    EXPECT_NEAR(z, 0, 1e-6);

    double x60, y60, z60;
    PolarPunkt3D(0, 0, 0, 30, 60, 1, x60, y60, z60);
    PolarPunkt3D(0, 0, 0, 30, 120, 1, x, y, z);
    EXPECT_EQ(x, x60);
    EXPECT_EQ(y, y60);
    EXPECT_EQ(z, z60);

    // -30 folds to 330 and then to -150: below, and ahead along the azimuth.
    PolarPunkt3D(0, 0, 0, 0, -30, 1, x, y, z);
    EXPECT_NEAR(x, 0.5, 1e-6);
    EXPECT_NEAR(z, -std::sqrt(3.0) / 2, 1e-6);

    // The horizontal part is single precision.
    PolarPunkt3D(0, 0, 0, 180, 90, 0.1, x, y, z);
    EXPECT_NEAR(x, double(0.1f), 1e-12);
    EXPECT_GT(std::abs(x - 0.1), 1e-10);
}

TEST(MathModuleWinkel, PolarPunkt3DWinkelDoesNotFold)
{
    double x, y, z;
    PolarPunkt3DWinkel(0, 0, 0, 0, 0, 2, x, y, z);
    EXPECT_EQ(x, -2);
    EXPECT_EQ(z, 0);
    PolarPunkt3DWinkel(0, 0, 0, 0, 120, 1, x, y, z);
    EXPECT_NEAR(x, 0.5, 1e-6);
    EXPECT_NEAR(z, std::sqrt(3.0) / 2, 1e-6);
}

TEST(MathModuleWinkel, ArcSinClampsAtBothEnds)
{
    const float halbePi = 1.5707964f;
    EXPECT_EQ(ArcSin(1.00005f), halbePi);
    EXPECT_EQ(ArcSin(1.0f), halbePi);
    EXPECT_EQ(ArcSin(0.99995f), halbePi); // within the guard below +1
    EXPECT_EQ(ArcSin(1.5f), halbePi);
    EXPECT_EQ(ArcSin(-1.0f), -halbePi);
    EXPECT_EQ(ArcSin(-7.0f), -halbePi);
    EXPECT_EQ(ArcSin(0.5f), 0.5235988f);
    EXPECT_EQ(ArcSin(0.0f), 0.0f);
}

TEST(MathModuleWinkel, Distances)
{
    EXPECT_EQ(Abstand2D(0, 0, 3, 4), 5);
    EXPECT_EQ(Abstand3D(1, 2, 3, 3, 5, 9), 7);
}

TEST(MathModuleWinkel, WinkelGleichComparesWholeDegrees)
{
    struct Fall {
        double a, b, tol;
        bool gleich;
    };
    for (const Fall& f : {Fall{359.6, 0, 0.01, true},   // 359.6 rounds to 360
                          Fall{10.4, 10.6, 0.5, false}, // 10 against 11
                          Fall{1, 359, 2, true},        // d = 358
                          Fall{1, 359, 1, false},
                          Fall{10.5, 9.5, 0.01, true},  // halves to even: both 10
                          Fall{11.5, 10.5, 0.01, false}, // 12 against 10
                          Fall{90, 450, 0.01, true}, Fall{0, 180, 0.01, false}, Fall{720.2, 0, 0.01, true}}) {
        EXPECT_EQ(WinkelGleich(f.a, f.b, f.tol), f.gleich) << f.a << " / " << f.b << " tol " << f.tol;
    }
}

struct DrehFall {
    const char* name;
    float ax, ay, az, bx, by, bz;
    float px, py, pz;
    double x, y, z;
};

class MathModuleDrehung : public testing::TestWithParam<DrehFall> {};

// Counter-clockwise seen from B looking towards A (the right-hand turn about A -> B), except for
// a vertical axis, which turns counter-clockwise seen from above whichever way it points.
TEST_P(MathModuleDrehung, TurnsNinetyDegreesAboutTheAxis)
{
    const DrehFall& f = GetParam();
    double x, y, z;
    DrehePunktUmAchse(90, f.ax, f.ay, f.az, f.bx, f.by, f.bz, f.px, f.py, f.pz, x, y, z);
    EXPECT_NEAR(x, f.x, 1e-6);
    EXPECT_NEAR(y, f.y, 1e-6);
    EXPECT_NEAR(z, f.z, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    MathModule, MathModuleDrehung,
    testing::Values(DrehFall{"ZAufwaerts", 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0},
                    DrehFall{"ZAbwaerts", 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0},
                    DrehFall{"XPositiv", 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1},
                    DrehFall{"XNegativ", 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, -1},
                    DrehFall{"YPositiv", 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, -1},
                    DrehFall{"YNegativ", 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                    // Off the origin: the axis through (2, 3, 0) parallel to X.
                    DrehFall{"VersetzteAchse", 2, 3, 0, 5, 3, 0, 4, 4, 0, 4, 3, 1},
                    // A slanted axis along (1, 1, 1): the turn of a perpendicular vector v is k x v.
                    DrehFall{"Schraeg", 0, 0, 0, 1, 1, 1, 1, -1, 0, 1 / std::sqrt(3.0), 1 / std::sqrt(3.0),
                             -2 / std::sqrt(3.0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MathModuleWinkel, TauscheExchanges)
{
    double a = 1, b = 2;
    Tausche(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}
