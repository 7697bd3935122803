/*
 * Checks MathModule's polygon helpers on ColPunkt point lists: signed plan area, 3D area and
 * perimeter, bounds, closing and opening the ring, merging near-duplicate neighbours, turning and
 * reversing point order, and helpers on plain value vectors. Tests build their own lists through
 * liste, einheitsquadrat or Add, so no state passes between them. One parameterised body checks
 * all three sums for six outlines, including an empty list.
 */
#include "geometry/MathModule.h"

#include "GeoTestHilfe.h"

#include <gtest/gtest.h>

#include <string>

using geotest::erwartePunkte;
using geotest::liste;
using namespace MathModule;

namespace {

// Counter-clockwise unit square, left open, so its signed plan area is +1 and its perimeter 4.
ColPunkt einheitsquadrat()
{
    return liste({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

} // namespace

// flaecheXY is the signed plan area as float, so the clockwise square expects -1; flaeche3D is
// expected positive for both directions.
struct FlaechenFall {
    const char* name;
    ColPunkt punkte;
    float flaecheXY;
    double flaeche3D;
    double umfang;
};

class MathModuleFlaeche : public testing::TestWithParam<FlaechenFall> {};

// The sums run over the closed ring and leave the list as it was.
TEST_P(MathModuleFlaeche, AreaAndPerimeterOfTheRing)
{
    const FlaechenFall& f = GetParam();
    ColPunkt l = f.punkte;
    // The count is taken before the sums so the last check shows that none of them appended a
    // closing point.
    const int vorher = l.Count();
    EXPECT_FLOAT_EQ(PolygonFlaecheXY(l), f.flaecheXY);
    EXPECT_NEAR(PolygonFlaeche3D(l), f.flaeche3D, 1e-6);
    EXPECT_NEAR(PolygonUmfang(l), f.umfang, 1e-12);
    EXPECT_EQ(l.Count(), vorher);
}

// QuadratGeschlossen repeats the start point and still gives 1 and 4, since the repeated point
// only adds an edge of length zero. SenkrechtXZ: a 2 x 3 rectangle has perimeter 2 * (2 + 3) = 10
// and 3D area 6. The lambda makes each case's name its test name.
INSTANTIATE_TEST_SUITE_P(
    MathModule, MathModuleFlaeche,
    testing::Values(
        FlaechenFall{"Quadrat", einheitsquadrat(), 1, 1, 4},
        FlaechenFall{"QuadratUmgekehrt", liste({{0, 1}, {1, 1}, {1, 0}, {0, 0}}), -1, 1, 4},
        FlaechenFall{"QuadratGeschlossen", liste({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), 1, 1, 4},
        // An L of three unit squares: non-convex.
        FlaechenFall{"LForm", liste({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), 3, 3, 8},
        // Upright 2 x 3 rectangle in the XZ plane: no area seen from above.
        FlaechenFall{"SenkrechtXZ", liste({{0, 0, 0}, {2, 0, 0}, {2, 0, 3}, {0, 0, 3}}), 0, 6, 10},
        FlaechenFall{"Leer", ColPunkt{}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MathModulePolygon, MissingListCountsAsEmpty)
{
    EXPECT_EQ(PolygonFlaecheXY(nullptr), 0);
    EXPECT_EQ(PolygonFlaeche3D(nullptr), 0);
    // Only has to return without crashing on a null list.
    PolygonSchliessen(nullptr);
}

// The area sum is kept in single precision after every term.
TEST(MathModulePolygon, AreaIsSinglePrecision)
{
    ColPunkt l = liste({{0, 0}, {0.1, 0}, {0.1, 0.3}, {0, 0.3}});
    // Mirrors the shoelace sum: only the edges (0.1,0)-(0.1,0.3) and (0.1,0.3)-(0,0.3) give
    // nonzero terms, each 0.1 * 0.3; the total is rounded to float after each term and then
    // halved.
    const float s1 = static_cast<float>(0.1 * 0.3);
    const float s2 = static_cast<float>(s1 + 0.1 * 0.3);
    EXPECT_EQ(PolygonFlaecheXY(l), s2 / 2);
    EXPECT_NE(double(PolygonFlaecheXY(l)), 0.1 * 0.3);
}

TEST(MathModulePolygon, BoundsOfPointsAndOfAnEmptyList)
{
    double minX, maxX, minY, maxY;
    // An empty list leaves the start values of ±10000; GetMaxZ of an empty list gives -1000000.
    GetMinMaxXY(ColPunkt{}, minX, maxX, minY, maxY);
    EXPECT_EQ(minX, 10000);
    EXPECT_EQ(maxX, -10000);
    EXPECT_EQ(minY, 10000);
    EXPECT_EQ(maxY, -10000);
    ColPunkt l = liste({{3, -2, 5}, {-1, 4, -7}, {2, 0, 1}});
    GetMinMaxXY(l, minX, maxX, minY, maxY);
    EXPECT_EQ(minX, -1);
    EXPECT_EQ(maxX, 3);
    EXPECT_EQ(minY, -2);
    EXPECT_EQ(maxY, 4);
    EXPECT_EQ(GetMaxZ(l), 5);
    EXPECT_EQ(GetMaxZ(ColPunkt{}), -1000000);
}

TEST(MathModulePolygon, CloseOnceOpenAgain)
{
    ColPunkt l = einheitsquadrat();
    // U and V are set on the first point so the closing copy shows which fields it carries: U is
    // copied, V comes back 0, and the copy is a separate object.
    l.Item(1)->U = 4;
    l.Item(1)->V = 5;
    PolygonSchliessen(l);
    // A second call on a closed ring adds no further point.
    PolygonSchliessen(l);
    ASSERT_EQ(l.Count(), 5);
    EXPECT_EQ(l.Item(5)->U, 4);
    EXPECT_EQ(l.Item(5)->V, 0);
    EXPECT_NE(l.Item(5).get(), l.Item(1).get());
    PolygonOeffnen(l);
    EXPECT_EQ(l.Count(), 4);
    PolygonOeffnen(l); // already open
    EXPECT_EQ(l.Count(), 4);

    ColPunkt einer = liste({{1, 1}});
    PolygonOeffnen(einer); // one point counts as closed
    EXPECT_EQ(einer.Count(), 0);
}

TEST(MathModulePolygon, DuplicateNeighboursMergeKeepingTheLaterU)
{
    // The first two points merge, keeping the earlier coordinates and the later U (2); 0.001 sits
    // next to 1, not next to 0, so it stays.
    ColPunkt l = liste({{0, 0, 0, 1}, {0.005, 0, 0, 2}, {1, 0, 0, 3}, {0.001, 0, 0, 4}});
    DoppeltePunkteEntfernen(l);
    // The last point is not compared with the first.
    erwartePunkte(l, {{0, 0}, {1, 0}, {0.001, 0}});
    EXPECT_EQ(l.Item(1)->U, 2);
}

TEST(MathModulePolygon, TurningMovesValuesNotObjects)
{
    // Maps X values 0, 1, 2 to letters A, B, C, so the string shows the order of the points.
    const auto namen = [](const ColPunkt& l) {
        std::string s;
        for (const auto& p : l)
            s += static_cast<char>('A' + static_cast<int>(p->X));
        return s;
    };
    // -1 moves each value one place forward (BCA), 1 one place back (CAB); -2 and 4 match 1, so
    // the shift wraps around the count of 3.
    for (const auto& [n, erwartet] : std::vector<std::pair<int, std::string>>{
             {-1, "BCA"}, {1, "CAB"}, {0, "ABC"}, {-2, "CAB"}, {4, "CAB"}}) {
        ColPunkt l = liste({{0, 0, 0, 10}, {1, 0, 0, 11}, {2, 0, 0, 12}});
        l.Item(1)->V = 7;
        const CPunkt* ersterVorher = l.Item(1).get();
        PunkteVerschieben(l, n);
        EXPECT_EQ(namen(l), erwartet) << "n = " << n;
        EXPECT_EQ(l.Item(1)->U, 10 + l.Item(1)->X); // U travels with the coordinates
        EXPECT_EQ(l.Item(1)->V, 7);                  // V stays with the object
        EXPECT_EQ(l.Item(1).get(), ersterVorher);
    }
    ColPunkt leer;
    // An empty list with a nonzero shift only has to return.
    PunkteVerschieben(leer, 3);
}

TEST(MathModulePolygon, ReversingOddAndEvenLists)
{
    // Lengths 1 to 5 cover odd lists, whose middle point stays put, and even lists.
    for (int n : {1, 2, 3, 4, 5}) {
        ColPunkt l;
        for (int i = 0; i < n; ++i) {
            auto p = l.Add(i, 0, 0);
            p->V = i;
            p->Tag = i;
        }
        PunkteUmkehren(l);
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(l.Item(i)->X, n - i) << n;
            EXPECT_EQ(l.Item(i)->V, n - i) << n;
            EXPECT_EQ(std::any_cast<int>(l.Item(i)->Tag), i - 1) << n; // tags stay in place
        }
    }
}

TEST(MathModulePolygon, ValueLists)
{
    std::vector<double> w{1, 2, 3};
    CollectionUmkehren(w);
    EXPECT_EQ(w, (std::vector<double>{3, 2, 1}));
    // The index is 1-based: 2 replaces the second value, while 0 and 4 fall outside three values
    // and return the list unchanged.
    EXPECT_EQ(ErsetzeElement(w, 2, 9), (std::vector<double>{3, 9, 1}));
    EXPECT_EQ(ErsetzeElement(w, 0, 9), w);
    EXPECT_EQ(ErsetzeElement(w, 4, 9), w);

    std::vector<double> s{3, 1, 3, 2};
    SortiereEindeutig(s);
    EXPECT_EQ(s, (std::vector<double>{1, 2, 3}));
    std::vector<double> gross{250000, 5, 100000, 5};
    SortiereEindeutig(gross); // large numbers sort like the rest
    EXPECT_EQ(gross, (std::vector<double>{5, 100000, 250000}));
}

TEST(MathModulePolygon, ThinningKeepsEndsAndSpacing)
{
    struct Fall {
        std::vector<double> ein;
        std::vector<double> aus;
    };
    // Both ends stay and a value closer than 0.002 to a kept neighbour goes: 0.001 goes next to 0,
    // and 0.5 goes next to the kept end 0.501. Values exactly 0.002 apart all stay.
    for (const Fall& f : std::vector<Fall>{
             {{0, 0.001, 0.5, 0.501}, {0, 0.501}},
             {{0, 0.5}, {0, 0.5}},
             {{0, 0.001, 0.5, 1}, {0, 0.5, 1}},
             {{0, 0.002, 0.004}, {0, 0.002, 0.004}}}) {
        std::vector<double> w = f.ein;
        WerteAusduennen(w, 0.002);
        EXPECT_EQ(w, f.aus);
    }
}
