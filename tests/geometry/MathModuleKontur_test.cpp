#include "geometry/MathModule.h"

#include "GeoTestHilfe.h"
#include "core/Meldung.h"
#include "platform/common/TalvError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using geotest::erwartePunkte;
using geotest::liste;
using geotest::P;
using namespace MathModule;

namespace {

// Counter-clockwise 10 x 10 square.
ColPunkt quadrat(double u1 = 0, double u2 = 0, double u3 = 0, double u4 = 0)
{
    return liste({{0, 0, 0, u1}, {10, 0, 0, u2}, {10, 10, 0, u3}, {0, 10, 0, u4}});
}

// A trapezoid whose short top edge turns inside out when it is offset inwards by 2: the sides
// meet at (5, 100/9) and their inward offsets at (5, 100/9 - 2 / sin(atan(0.45))).
ColPunkt trapez()
{
    return liste({{0, 0}, {10, 0}, {5.5, 10}, {4.5, 10}});
}

const double seitenVersatz = 2 * std::sqrt(1 + 0.45 * 0.45); // horizontal shift of a side moved by 2
const P trapezLinksUnten{0.9 + seitenVersatz, 2};
const P trapezRechtsUnten{10 - 0.9 - seitenVersatz, 2};
const P trapezSpitze{5, 100.0 / 9 - seitenVersatz / 0.45};

} // namespace

struct VersatzFall {
    const char* name;
    ColPunkt kontur;
    double abstand;
    ColPunkt erwartet;
};

class MathModuleVersatz : public testing::TestWithParam<VersatzFall> {};

// The result keeps the open or closed form of the contour and the U marks; the contour comes
// back as it was.
TEST_P(MathModuleVersatz, PolygonVersetzenMovesUnmarkedEdgesToTheRight)
{
    const VersatzFall& f = GetParam();
    ColPunkt kontur = f.kontur;
    std::vector<double> vorherX;
    for (const auto& p : kontur)
        vorherX.push_back(p->X);
    for (bool behalten : {false, true}) {
        SCOPED_TRACE(behalten ? "behalten" : "bereinigt");
        const ColPunkt r = PolygonVersetzen(kontur, f.abstand, behalten);
        ASSERT_EQ(r.Count(), f.erwartet.Count());
        for (int i = 1; i <= r.Count(); ++i) {
            EXPECT_NEAR(r.Item(i)->X, f.erwartet.Item(i)->X, 1e-6) << i;
            EXPECT_NEAR(r.Item(i)->Y, f.erwartet.Item(i)->Y, 1e-6) << i;
            EXPECT_EQ(r.Item(i)->Z, 0);
            EXPECT_EQ(r.Item(i)->U, kontur.Item(i)->U) << i;
        }
        ASSERT_EQ(kontur.Count(), static_cast<int>(vorherX.size()));
        for (int i = 1; i <= kontur.Count(); ++i)
            EXPECT_EQ(kontur.Item(i)->X, vorherX[static_cast<std::size_t>(i - 1)]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    MathModule, MathModuleVersatz,
    testing::Values(
        VersatzFall{"OffenAussen", quadrat(), 1, liste({{-1, -1}, {11, -1}, {11, 11}, {-1, 11}})},
        VersatzFall{"OffenInnen", quadrat(), -1, liste({{1, 1}, {9, 1}, {9, 9}, {1, 9}})},
        VersatzFall{"GeschlossenAussen", liste({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), 1,
                    liste({{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}})},
        VersatzFall{"GeschlossenInnen", liste({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), -1,
                    liste({{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}})},
        // U = 1 keeps the bottom edge where it is.
        VersatzFall{"UntereKanteFest", quadrat(1), 1, liste({{-1, 0}, {11, 0}, {11, 11}, {-1, 11}})},
        // Clockwise: a positive distance moves inwards.
        VersatzFall{"ImUhrzeigersinn", liste({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), 1,
                    liste({{1, 1}, {1, 9}, {9, 9}, {9, 1}})}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty contour gives an empty list, and into the caller's list it leaves that list as it was.
TEST(MathModuleKontur, PolygonVersetzenOfAnEmptyContour)
{
    ColPunkt leer;
    EXPECT_EQ(PolygonVersetzen(leer, 1, true).Count(), 0);
    ColPunkt ergebnis = liste({{7, 7}});
    PolygonVersetzen(leer, ergebnis, 1, true);
    erwartePunkte(ergebnis, {{7, 7}}, 0);
    ColPunkt kontur = quadrat();
    PolygonVersetzen(kontur, ergebnis, 1, false);
    erwartePunkte(ergebnis, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}});
}

// A single point has no closing point to take off: the offsetting leaves it in the contour.
TEST(MathModuleKontur, ASinglePointContourIsNotEmptied)
{
    ColPunkt punkt = liste({{3, 4}});
    const ColPunkt r = PolygonVersetzen(punkt, 1, true);
    EXPECT_EQ(r.Count(), 1);
    erwartePunkte(punkt, {{3, 4}}, 0);
    KonturVersetzen2D(punkt, 1, 1);
    erwartePunkte(punkt, {{3, 4}}, 0);
}

// Inwards by 2 the top edge of the trapezoid turns; the repair collapses it onto the crossing of
// the sides. Keeping the count leaves the apex twice, otherwise once.
TEST(MathModuleKontur, PolygonVersetzenRepairsATurnedEdge)
{
    ColPunkt kontur = trapez();
    erwartePunkte(PolygonVersetzen(kontur, -2, true),
                  {trapezLinksUnten, trapezRechtsUnten, trapezSpitze, trapezSpitze}, 1e-5);
    erwartePunkte(PolygonVersetzen(kontur, -2, false), {trapezLinksUnten, trapezRechtsUnten, trapezSpitze}, 1e-5);
    // By 0.5 the top edge survives.
    EXPECT_EQ(PolygonVersetzen(kontur, -0.5, false).Count(), 4);
}

TEST(MathModuleKontur, KonturBereinigenCollapsesOneRunOnTheCutOfItsNeighbours)
{
    ColPunkt kontur = trapez();
    // The plain offset by 2 inwards: its top edge runs the wrong way.
    const double obenLinks = 10 - seitenVersatz - 0.45 * 8;
    const double obenRechts = seitenVersatz + 0.45 * 8;
    ColPunkt versatz = liste({trapezLinksUnten, trapezRechtsUnten, {obenLinks, 8}, {obenRechts, 8}});
    EXPECT_FALSE(KonturBereinigen(kontur, versatz));
    erwartePunkte(versatz, {trapezLinksUnten, trapezRechtsUnten, trapezSpitze, trapezSpitze}, 1e-5);
    EXPECT_TRUE(KonturBereinigen(kontur, versatz));
    EXPECT_EQ(kontur.Count(), 4);

    // The same with the turned edge as the closing edge: the run wraps round to the first point.
    ColPunkt gedreht = liste({{4.5, 10}, {0, 0}, {10, 0}, {5.5, 10}});
    ColPunkt versatz2 = liste({{obenRechts, 8}, trapezLinksUnten, trapezRechtsUnten, {obenLinks, 8}});
    EXPECT_FALSE(KonturBereinigen(gedreht, versatz2));
    erwartePunkte(versatz2, {trapezSpitze, trapezLinksUnten, trapezRechtsUnten, trapezSpitze}, 1e-5);

    // The closing edge turned and the edge after it (the first) has no length: the cut writes no
    // point, so the run (points 4 and 5) collapses onto (0, 0), and with it the first point.
    ColPunkt quadratKontur = quadrat();
    ColPunkt versatz3 = liste({{9, 1}, {9, 1}, {9, 9}, {1, 9}});
    EXPECT_FALSE(KonturBereinigen(quadratKontur, versatz3));
    erwartePunkte(versatz3, {{0, 0}, {9, 1}, {9, 9}, {0, 0}}, 0);
}

TEST(MathModuleKontur, KonturBereinigenOnAnUnchangedCopyOnlyOpensIt)
{
    ColPunkt kontur = liste({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    ColPunkt kopie = liste({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_TRUE(KonturBereinigen(kontur, kopie));
    erwartePunkte(kopie, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0);
    EXPECT_EQ(kontur.Count(), 4);
}

// An offset list shorter than the contour gets one closing copy and is then scanned only as far
// as it reaches.
TEST(MathModuleKontur, KonturBereinigenNeverReadsPastAShortOffset)
{
    ColPunkt kontur = quadrat();
    ColPunkt kurz = liste({{0, 0}, {10, 0}});
    EXPECT_FALSE(KonturBereinigen(kontur, kurz)); // its second edge runs back against the square's
    EXPECT_LE(kurz.Count(), 4);
    ColPunkt leer;
    EXPECT_TRUE(KonturBereinigen(kontur, leer));
    EXPECT_EQ(leer.Count(), 0);
}

TEST(MathModuleKontur, KonturVersetzen2DMovesMarkedEdgesByTheirDistance)
{
    struct Fall {
        ColPunkt kontur;
        double a1, a2;
        ColPunkt erwartet;
    };
    for (Fall& f : std::vector<Fall>{
             {quadrat(1, 1, 1, 1), 1, 0, liste({{-1, -1}, {11, -1}, {11, 11}, {-1, 11}})},
             {quadrat(1, 1, 1, 1), -1, 0, liste({{1, 1}, {9, 1}, {9, 9}, {1, 9}})},
             // Only the bottom (first distance) and the right edge (second distance) move.
             {quadrat(1, 2, 0, 0), -1, -2, liste({{0, 1}, {8, 1}, {8, 10}, {0, 10}})},
             {liste({{0, 0, 0, 1}, {10, 0, 0, 1}, {10, 10, 0, 1}, {0, 10, 0, 1}, {0, 0, 0, 1}}), -1, 0,
              liste({{1, 1}, {9, 1}, {9, 9}, {1, 9}})}}) {
        KonturVersetzen2D(f.kontur, f.a1, f.a2);
        ASSERT_EQ(f.kontur.Count(), f.erwartet.Count());
        for (int i = 1; i <= f.kontur.Count(); ++i) {
            EXPECT_NEAR(f.kontur.Item(i)->X, f.erwartet.Item(i)->X, 1e-6) << i;
            EXPECT_NEAR(f.kontur.Item(i)->Y, f.erwartet.Item(i)->Y, 1e-6) << i;
        }
    }
}

struct KonturSchnittFall {
    const char* name;
    ColPunkt kontur;
    double x1, y1, x2, y2;
    double c1x, c1y, c2x, c2y;
    double winkel1, winkel2;
};

class MathModuleGeradeAnKontur : public testing::TestWithParam<KonturSchnittFall> {};

TEST_P(MathModuleGeradeAnKontur, ChordInTheLinesDirection)
{
    const KonturSchnittFall& f = GetParam();
    const int vorher = f.kontur.Count();
    double c1x = 99, c1y = 99, c2x = 99, c2y = 99;
    const auto [schnitte, Schnittwinkel1, Schnittwinkel2] =
        GeradeAnKonturSchneiden(f.x1, f.y1, f.x2, f.y2, f.kontur, c1x, c1y, c2x, c2y, 0, 0);
    EXPECT_NEAR(c1x, f.c1x, 1e-6);
    EXPECT_NEAR(c1y, f.c1y, 1e-6);
    EXPECT_NEAR(c2x, f.c2x, 1e-6);
    EXPECT_NEAR(c2y, f.c2y, 1e-6);
    EXPECT_NEAR(Schnittwinkel1, f.winkel1, 1e-4);
    EXPECT_NEAR(Schnittwinkel2, f.winkel2, 1e-4);
    EXPECT_EQ(f.kontur.Count(), vorher);
}

INSTANTIATE_TEST_SUITE_P(
    MathModule, MathModuleGeradeAnKontur,
    testing::Values(
        KonturSchnittFall{"Vorwaerts", quadrat(), -5, 5, 5, 5, 0, 5, 10, 5, 90, 90},
        KonturSchnittFall{"Rueckwaerts", quadrat(), 5, 5, -5, 5, 10, 5, 0, 5, 90, 90},
        KonturSchnittFall{"Senkrecht", quadrat(), 3, 20, 3, 15, 3, 10, 3, 0, 90, 90},
        // A single cut at a corner only touches: the line stays as given.
        KonturSchnittFall{"BeruehrtEcke", quadrat(), 5, 15, 15, 5, 5, 15, 15, 5, 45, 45},
        // At the first point the corner is found on both edges that meet there; the chord has no
        // length, so the angles are taken against the direction 90 of two coincident points.
        KonturSchnittFall{"BeruehrtErstenPunkt", quadrat(), -5, 5, 5, -5, 0, 0, 0, 0, 0, 90},
        KonturSchnittFall{"Schraege", liste({{0, 0}, {10, 0}, {0, 10}}), -5, 2, 15, 2, 0, 2, 8, 2, 90, 135},
        // A U shape crossed four times: the first two crossings in point order count.
        KonturSchnittFall{"NichtKonvex",
                          liste({{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}}), -1, 5,
                          11, 5, 7, 5, 10, 5, 90, 90},
        KonturSchnittFall{"KonturEinPunkt", liste({{1, 1}}), 0, 0, 5, 0, 0, 0, 5, 0, 0, 0},
        // From a corner whose coordinates single precision cannot hold: the crossing, rounded
        // just beyond the end of the top edge, still counts as the corner.
        KonturSchnittFall{"AusEinerEcke", liste({{0.1, 0.2}, {0.1, 1.7}, {1.1, 1.7}, {1.1, 0.2}}), 1.1, 1.7, 0.1, 0.95,
                          1.1, 1.7, 0.1, 0.95, 143.1301, 53.1301}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MathModuleKontur, TooShortALineWritesNothing)
{
    double c1x = 99, c1y = 99, c2x = 99, c2y = 99;
    const auto [schnitte, Schnittwinkel1, Schnittwinkel2] =
        GeradeAnKonturSchneiden(1, 1, 1.005, 1.009, quadrat(), c1x, c1y, c2x, c2y, 33, 200);
    EXPECT_EQ(c1x + c1y + c2x + c2y, 4 * 99);
    EXPECT_EQ(Schnittwinkel1, 33);
    EXPECT_EQ(Schnittwinkel2, 200);
}

// How many cuts the line found: only with two do the angles belong to it.
TEST(MathModuleKontur, CountsItsCuts)
{
    struct Fall {
        double x1, y1, x2, y2;
        int schnitte;
    } faelle[] = {{-5, 5, 5, 5, 2}, {5, 15, 15, 5, 1}, {20, 20, 30, 20, 0}, {1, 1, 1.005, 1.009, 0}, {3, 20, 3, 15, 2}};
    for (const Fall& f : faelle) {
        double c1x = 0, c1y = 0, c2x = 0, c2y = 0;
        EXPECT_EQ(GeradeAnKonturSchneiden(f.x1, f.y1, f.x2, f.y2, quadrat(), c1x, c1y, c2x, c2y).Schnitte, f.schnitte)
            << f.x1 << " " << f.y1 << " " << f.x2 << " " << f.y2;
    }
}

// The outputs may be the very variables of the line.
TEST(MathModuleKontur, CutWritesOverItsInputs)
{
    double x1 = -5, y1 = 5, x2 = 5, y2 = 5;
    GeradeAnKonturSchneiden(x1, y1, x2, y2, quadrat(), x1, y1, x2, y2);
    EXPECT_NEAR(x1, 0, 1e-6);
    EXPECT_NEAR(x2, 10, 1e-6);
}

// An angle that this cut did not find is the one given, brought into 0 … 180.
TEST(MathModuleKontur, AnglesNotFoundKeepTheirNormalisedValues)
{
    double c1x, c1y, c2x, c2y;
    const auto [schnitte, Schnittwinkel1, Schnittwinkel2] =
        GeradeAnKonturSchneiden(20, 20, 30, 20, quadrat(), c1x, c1y, c2x, c2y, 270, -30); // passes the square by
    EXPECT_EQ(c1x, 20);
    EXPECT_EQ(c2x, 30);
    EXPECT_EQ(Schnittwinkel1, 90);
    EXPECT_EQ(Schnittwinkel2, 150);
}

// An edge beyond single precision makes the intersection fail: the user is told, and the edge
// counts as not cut. The line still ends at the one cut found on the good edge.
TEST(MathModuleKontur, AFailedCutIsShownAndCountsAsNoCut)
{
    std::vector<std::string> meldungen;
    const auto vorher = Meldung::SetzeHandler(
        [&](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
    double c1x = 0, c1y = 0, c2x = 0, c2y = 0;
    GeradeAnKonturSchneiden(-5, 5, 5, 5, liste({{0, 0}, {10, 0}, {10, 10}, {1e39, 10}}), c1x, c1y, c2x, c2y);
    Meldung::SetzeHandler(vorher);
    EXPECT_EQ(meldungen, (std::vector<std::string>{"MP-Error:232425", "MP-Error:232425"}));
    EXPECT_NEAR(c1x, 5, 1e-6);
    EXPECT_NEAR(c2x, 10, 1e-6);
    EXPECT_NEAR(c2y, 5, 1e-6);
}

TEST(MathModuleKontur, UmlaufwinkelXZGivesTheOrientation)
{
    ColPunkt l = liste({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}});
    EXPECT_NEAR(UmlaufwinkelXZ(l), -360, 1e-9);
    EXPECT_EQ(l.Count(), 4); // comes back open
    PunkteUmkehren(l);
    EXPECT_NEAR(UmlaufwinkelXZ(l), 360, 1e-9);

    ColPunkt einer = liste({{1, 0, 1}});
    EXPECT_THROW(UmlaufwinkelXZ(einer), TalvError);
    EXPECT_EQ(einer.Count(), 1);
}
