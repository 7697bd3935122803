#include "geometry/MathModule.h"

#include "platform/common/TalvError.h"

#include "GeoTestHilfe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace MathModule;

namespace {

struct Gerade {
    double x1, y1, z1, x2, y2, z2;
};

struct Ergebnis {
    bool wert = false;
    bool parallel = false;
    double x = 7, y = 7, z = 7; // 7 marks "not written"
};

Ergebnis schnittXY(const Gerade& g, const Gerade& h, bool parallelVorher = false)
{
    Ergebnis e;
    e.parallel = parallelVorher;
    e.wert = SchnittpunktGeraden3D(g.x1, g.y1, g.z1, g.x2, g.y2, g.z2, h.x1, h.y1, h.z1, h.x2, h.y2, h.z2, e.x, e.y,
                                   e.z, e.parallel);
    return e;
}

} // namespace

struct SchnittFall {
    const char* name;
    Gerade g, h;
    bool wert, parallel;
    double x, y, z;
};

class MathModuleSchnittXY : public testing::TestWithParam<SchnittFall> {};

TEST_P(MathModuleSchnittXY, ResultFlagAndPoint)
{
    const SchnittFall& f = GetParam();
    const Ergebnis e = schnittXY(f.g, f.h);
    EXPECT_EQ(e.wert, f.wert);
    EXPECT_EQ(e.parallel, f.parallel);
    EXPECT_NEAR(e.x, f.x, 1e-6);
    EXPECT_NEAR(e.y, f.y, 1e-6);
    EXPECT_NEAR(e.z, f.z, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    MathModule, MathModuleSchnittXY,
    testing::Values(
        SchnittFall{"Kreuzend", {0, 0, 0, 1, 1, 0}, {0, 1, 0, 1, 0, 0}, true, false, 0.5, 0.5, 0},
        // The height follows the first line.
        SchnittFall{"HoeheDerErstenGeraden", {0, 0, 0, 2, 2, 4}, {0, 2, 9, 2, 0, 9}, true, false, 1, 1, 2},
        // The second line runs along Y: the lines exchange roles, so the height is the second's.
        SchnittFall{"RollentauschBeiAchsparalleler", {0, 0, 5, 2, 0, 7}, {1, -1, 0, 1, 1, 0}, true, false, 1, 0,
                    0},
        SchnittFall{"ParallelGetrennt", {0, 0, 0, 1, 1, 3}, {0, 1, 0, 1, 2, 0}, false, true, 1, 1, 3},
        SchnittFall{"ParallelAchsenparallel", {0, 0, 0, 10, 0, 0}, {0, 1, 0, 10, 1, 0}, false, true, 10, 0, 0},
        SchnittFall{"EineGeradeGibtP2", {0, 0, 0, 1, 1, 0}, {2, 2, 0, 3, 3, 0}, true, true, 1, 1, 0},
        SchnittFall{"EineGeradeP1AufP4", {0, 0, 0, 1, 1, 0}, {-3, -3, 0, 0, 0, 0}, true, true, 0, 0, 0},
        // On one line in plan but at different heights: distinct.
        SchnittFall{"UebereinanderAndereHoehe", {0, 0, 0, 1, 1, 0}, {2, 2, 1, 3, 3, 1}, false, true, 1, 1, 0},
        SchnittFall{"Gegenlaeufig", {0, 0, 0, 1, 1, 0}, {5, 0, 0, 4, -1, 0}, true, true, 1, 1, 0},
        SchnittFall{"GegenlaeufigAufEinerGeraden", {0, 0, 0, 1, 1, 0}, {3, 3, 0, 2, 2, 0}, true, true, 1, 1, 0},
        // Nothing written: a line at the origin of the plane, or a first line of no length.
        SchnittFall{"GeradeImUrsprung", {0, 0, 3, 0, 0, 5}, {0, 1, 0, 1, 3, 0}, false, false, 7, 7, 7},
        SchnittFall{"ErsteOhneLaenge", {1, 1, 0, 1, 1, 5}, {0, 0, 0, 2, 3, 0}, false, false, 7, 7, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MathModuleSchnitt, ParallelFlagIsOnlyEverSet)
{
    const Ergebnis e = schnittXY({0, 0, 0, 1, 1, 0}, {0, 1, 0, 1, 0, 0}, true);
    EXPECT_TRUE(e.wert);
    EXPECT_TRUE(e.parallel);
}

// Nearly parallel lines that still cross, far out: directions either side of the 0/360 seam
// (359.995 and 0.003 degrees), and directions exactly 0.01f apart, since the tolerance is the
// single-precision 0.0099999998 and the test is strictly below it.
TEST(MathModuleSchnitt, NearlyParallelDirectionsStillCross)
{
    const double r = Pi / 180;
    const float steigung = static_cast<float>(std::tan(0.01 * r)); // direction 0.01f from WinkelXY
    struct Fall {
        const char* name;
        Gerade g, h;
    };
    for (const Fall& f : {Fall{"Naht",
                               {0, 0, 0, -std::cos(-0.005 * r), -std::sin(-0.005 * r), 0},
                               {0, 1, 0, -std::cos(0.003 * r), 1 - std::sin(0.003 * r), 0}},
                          Fall{"Toleranzgrenze", {1, steigung, 0, 0, 0, 0}, {0, 5, 0, -1, 5, 0}}}) {
        SCOPED_TRACE(f.name);
        const Ergebnis e = schnittXY(f.g, f.h);
        EXPECT_TRUE(e.wert);
        EXPECT_FALSE(e.parallel);
        EXPECT_GT(std::abs(e.x), 1000);
    }
}

TEST(MathModuleSchnitt, CoordinatesAreSinglePrecision)
{
    const Ergebnis e = schnittXY({0, 0.1, 0, 1, 0.1, 0}, {0.3, 0, 0, 0.3, 1, 0});
    EXPECT_EQ(e.x, double(0.3f));
    EXPECT_EQ(e.y, double(0.1f));
}

TEST(MathModuleSchnitt, OtherPlanesTakeTheThirdCoordinateFromTheFirstLine)
{
    double x = 0, y = 0, z = 0;
    bool parallel = false;
    // X/Z plane: (0,0)-(2,2) crosses (0,2)-(2,0) at (1,1); Y runs 4 -> 6 along the first line.
    EXPECT_TRUE(SchnittpunktGeraden3D2(0, 4, 0, 2, 6, 2, 0, 9, 2, 2, 9, 0, x, y, z, parallel));
    EXPECT_NEAR(x, 1, 1e-6);
    EXPECT_NEAR(y, 5, 1e-6);
    EXPECT_NEAR(z, 1, 1e-6);
    EXPECT_FALSE(parallel);
    // Z/Y plane, X from the first line.
    EXPECT_TRUE(SchnittpunktGeraden3D3(3, 0, 0, 4, 2, 2, 9, 2, 0, 9, 0, 2, x, y, z));
    EXPECT_NEAR(x, 3.5, 1e-6);
    EXPECT_NEAR(y, 1, 1e-6);
    EXPECT_NEAR(z, 1, 1e-6);
    // A first line of no length in the X/Z plane is not refused: its direction counts as 90 and
    // the point is its start.
    EXPECT_TRUE(SchnittpunktGeraden3D2(1, 0, 1, 1, 5, 1, 0, 0, 0, 2, 0, 3, x, y, z, parallel));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 1);
    // Parallel in the X/Z plane.
    parallel = false;
    EXPECT_FALSE(SchnittpunktGeraden3D2(0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 2, x, y, z, parallel));
    EXPECT_TRUE(parallel);
}

TEST(MathModuleSchnitt, ValuesBeyondSinglePrecisionRaiseTheIntersectionError)
{
    for (double schlecht : {1e39, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        double x = 7, y = 7, z = 7;
        bool parallel = false;
        try {
            SchnittpunktGeraden3D(0, 0, 0, schlecht, 1, 0, 0, 1, 0, 1, 0, 0, x, y, z, parallel);
            ADD_FAILURE() << schlecht;
        } catch (const TalvError& e) {
            EXPECT_EQ(e.number, SchnittFehlerNr);
            EXPECT_EQ(e.description, "MP-Error:232425");
        }
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 7);
        EXPECT_EQ(z, 7);
    }
    // A crossing that lies beyond single precision (slope 0.01 from a point at 1e38).
    double x = 7, y = 7, z = 7;
    bool parallel = false;
    EXPECT_THROW(SchnittpunktGeraden3D(0, 0, 0, 1, 0, 0, 0, 1e38, 0, 1e38, 1.01e38, 0, x, y, z, parallel), TalvError);
    EXPECT_EQ(x, 7);
}
