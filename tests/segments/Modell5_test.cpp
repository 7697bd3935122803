// The hipped rectangle with a cut corner "Modell 5 halb": the worked example's overhang pair,
// overhang corners on the rays from the wall point, reference lengths and transom turns of the
// three planes, the part sequence with its post order, the bevel cases, switches off, overhang 0,
// missing facades and bad input.
#include "Modell458Testumgebung.h"

namespace {

using namespace WalmZeilen;
using namespace EckZeilen;

// Fixture with no members of its own; the building, lookup and point helpers all come from
// WalmeckeTest.
class Modell5 : public WalmeckeTest {};

TEST_F(Modell5, BeispielUeberstaendeUndBezugsmasse)
{
    const auto s = eck("Modell 5 halb", "links");
    // A division of 2 in each depth makes exactly one transom per plane, which gives the three
    // Dachriegel checked below.
    s->TeilungTiefeLinks = s->TeilungTiefe = s->TeilungTiefeRechts = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    // The overhangs are read after the build, so these are the values the build leaves on the
    // segment.
    EXPECT_DOUBLE_EQ(s->DachueberstandLi, 0.4);
    EXPECT_DOUBLE_EQ(s->DachueberstandRe, 0.3);
    EXPECT_NEAR(s->DN, 14.9314, 1e-4);
    // U7 to U10 are the four overhang eaves corners; all lie at height 2.12.
    erwartePunkt(ueberstand(*s, 7), {-4.4, 0, 2.12}, 1e-5, "U7");
    erwartePunkt(ueberstand(*s, 8), {-4.4, -2.2, 2.12}, 1e-5, "U8");
    erwartePunkt(ueberstand(*s, 9), {-2.75, -3.3, 2.12}, 1e-5, "U9");
    erwartePunkt(ueberstand(*s, 10), {0, -3.3, 2.12}, 1e-5, "U10");
    ASSERT_EQ(s->anzRpunkte, 4);
    // The gutter points must equal overhang points 7 to 10 exactly (tolerance 0), so the gutter
    // follows the overhang eaves.
    for (int i = 1; i <= 4; ++i) erwartePunkt(rinne(*s, i), ueberstand(*s, 6 + i), 0, "R");
    EXPECT_EQ(s->AnzFussbodenPunkte, 5);
    EXPECT_DOUBLE_EQ(s->TeilungsbezugsmassBreiteLinks, 2);
    EXPECT_DOUBLE_EQ(s->TeilungsbezugsmassBreiteRechts, 2.5);
    // 1.8028 is √(1.5² + 1²) ≈ √3.25, the slanted plane's reference width.
    EXPECT_NEAR(s->TeilungsbezugsmassBreite, 1.8028, 1e-4);
    EXPECT_DOUBLE_EQ(s->TeilungsbezugsmassTiefeLinks, 4);
    EXPECT_DOUBLE_EQ(s->TeilungsbezugsmassTiefeRechts, 3);
    EXPECT_DOUBLE_EQ(s->TeilungsbezugsmassTiefe, 4);
    const auto riegel = TeileDerArt(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 3u);
    // The outer turns match atan(0.8 / 4) ≈ 11.3099° and atan(0.8 / 3) ≈ 14.9314°: a rise of 0.8
    // from the eaves at 2.2 to the halfway level 2.6 and beyond, over the left and right reference
    // depths 4 and 3. The slanted plane's turn is negative, so its transom turns the other way.
    const double drehung[3] = {11.3099, -11.0401, 14.9314};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(riegel[i]->DrehungUmLaengsachse, drehung[i], 1e-4) << i;
    // Each transom level, halfway up, parallel to its eaves.
    erwartePunkt(anfang(*riegel[0]), {-2, 0, 2.6}, 1e-6, "links");
    erwartePunkt(ende(*riegel[0]), {-2, -1, 2.6}, 1e-6, "links");
    erwartePunkt(anfang(*riegel[1]), {-1.25, -1.5, 2.6}, 1e-6, "Schräge");
    erwartePunkt(anfang(*riegel[2]), {-1.25, -1.5, 2.6}, 1e-6, "rechts");
    erwartePunkt(ende(*riegel[2]), {0, -1.5, 2.6}, 1e-6, "rechts");
    // DN is checked again after the parts are read and must still equal the right plane's turn.
    EXPECT_NEAR(s->DN, 14.9314, 1e-4);
    allesEndlich(*s);
}

TEST_F(Modell5, SeitenueberstandGiltNurOhneVorne)
{
    const auto s = eck("Modell 5", "links");
    // The right overhang goes in as 0, and the build must replace it.
    s->TiefeLinks = 4, s->TiefeRechts = 2, s->DachueberstandRe = 0, s->DachueberstandLi = 0.4;
    ASSERT_TRUE(bauen(*s)) << meldung();
    // U10's y of −2.2 is −(TiefeRechts 2 + this 0.2).
    EXPECT_DOUBLE_EQ(s->DachueberstandRe, 0.2);
    EXPECT_DOUBLE_EQ(s->DachueberstandLi, 0.4);
    // Only x and y are compared, because the expected z is copied from U10 itself.
    erwartePunkt(ueberstand(*s, 10), {0, -2.2, ueberstand(*s, 10)[2]}, 1e-6, "U10");
}

// Every switch on, one rafter and one transom a plane: the rows in order; the second corner post
// follows its cover.
TEST_F(Modell5, Teilefolge)
{
    const auto s = eck("Modell 5", "links");
    alleSchalter(*s, true);
    s->TeilungBreiteLinks = s->TeilungBreite = s->TeilungBreiteRechts = 2;
    s->TeilungTiefeLinks = s->TeilungTiefe = s->TeilungTiefeRechts = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    // The pattern of one rafter and one transom per plane is repeated three times, followed by the
    // post rows in the order post, cover, cover, post.
    erwarteFolge(*s, dreiEbenen({eckstuetze(), eckstuetzeAbdeckung(), eckstuetzeAbdeckung(), eckstuetze()}));
    erwartePunkt(anfang(teil(*s, 1)), ueberstand(*s, 10), 0, "Randsparren rechts");
    erwartePunkt(anfang(teil(*s, 3)), ueberstand(*s, 7), 0, "Randsparren links");
    erwartePunkt(anfang(teil(*s, 5)), ueberstand(*s, 8), 0, "Grat 1");
    erwartePunkt(anfang(teil(*s, 7)), ueberstand(*s, 9), 0, "Grat 2");
    // The front eaves part starts on the wall-height corner at z 2.2, not on an overhang point.
    erwartePunkt(anfang(teil(*s, 21)), {0, -3, 2.2}, 0, "Traufe vorne");
    erwartePunkt(anfang(teil(*s, 27)), {-4, -2, 0}, 0, "Eckstütze 1");
    erwartePunkt(anfang(teil(*s, 29)), {-2.5, -3, 0}, 0, "Abdeckung Eckstütze 2");
    erwartePunkt(anfang(teil(*s, 30)), {-2.5, -3, 0}, 0, "Eckstütze 2");
    // Tolerance 0: the cover must carry exactly the turn of the post that follows it.
    EXPECT_NEAR(teil(*s, 29).WinkelZbeiSenkr, teil(*s, 30).WinkelZbeiSenkr, 0);
    EXPECT_NEAR(teil(*s, 31).WinkelZbeiSenkr, 270, 1e-9);
    EXPECT_NEAR(teil(*s, 33).WinkelZbeiSenkr, 360, 1e-9);
    ASSERT_EQ(s->Fassaden.Count(), 3);
}

// Bevels of 0 or as deep as their side give a built piece with finite values; a bevel without
// length cannot carry bay sizes.
struct Schraegenfall {
    // Used as the generated test name, so it must be a valid identifier.
    const char* name;
    // Left and right bevel widths written into BreiteDerSchraegeLinks and BreiteDerSchraegeRechts.
    double links, rechts;
    // When set, one bay size of 500 is added to the middle plane's list.
    bool feldmasse;
    // The expected result of bauen.
    bool gebaut;
};

// Combines the Modell5 fixture with the Schraegenfall parameter.
class Modell5Schraege : public Modell5, public ::testing::WithParamInterface<Schraegenfall> {};

TEST_P(Modell5Schraege, GebautOderAbgelehnt)
{
    const auto& f = GetParam();
    const auto s = eck("Modell 5", "links");
    alleSchalter(*s, true);
    s->BreiteDerSchraegeLinks = f.links, s->BreiteDerSchraegeRechts = f.rechts;
    s->TeilungBreite = 3;
    if (f.feldmasse) s->Breitenteilungen.Add(500);
    // EXPECT rather than ASSERT, so the finiteness checks below also run on a refused build.
    EXPECT_EQ(bauen(*s), f.gebaut) << meldung();
    allesEndlich(*s);
    // Overhang points are numbered from 1 up to anzUeberstandPunkte.
    for (std::int32_t i = 1; i <= s->anzUeberstandPunkte; ++i)
        for (const double v : ueberstand(*s, i)) EXPECT_TRUE(std::isfinite(v)) << "U" << i;
    // A refused build must leave exactly one message, no parts and no facades.
    if (!f.gebaut) {
        EXPECT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(s->Einzelteile.Count(), 0);
        EXPECT_EQ(s->Fassaden.Count(), 0);
        return;
    }
    EXPECT_EQ(s->Fassaden.Count(), 3);
    // Whatever the bevels, the outer overhang corners stay at y −3.3 and x −4.4.
    EXPECT_NEAR(ueberstand(*s, 10)[1], -3.3, 1e-6);
    EXPECT_NEAR(ueberstand(*s, 7)[0], -4.4, 1e-6);
}

// The left bevel builds at 3 but is refused at 3.5 or below 0. Bay sizes with no bevel at all are
// refused.
INSTANTIATE_TEST_SUITE_P(Faelle, Modell5Schraege,
                         ::testing::Values(Schraegenfall{"KeineSchraege", 0, 0, false, true},
                                           Schraegenfall{"KeineSchraegeMitFeldmassen", 0, 0, true, false},
                                           Schraegenfall{"LinksGanzeTiefe", 3, 1.5, false, true},
                                           Schraegenfall{"RechtsGanzeTiefe", 1, 4, false, true},
                                           Schraegenfall{"LinksZuBreit", 3.5, 1.5, false, false},
                                           Schraegenfall{"LinksNegativ", -1, 1.5, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every switch off, no division and overhang 0: no part, the overhang on the main points, the
// three facades; a second build keeps them.
TEST_F(Modell5, SchalterAusUeberstandNullZweiterBau)
{
    // The "rechts" side with both overhangs 0 and no switch set.
    const auto s = eck("Modell 5", "rechts");
    s->DachueberstandRe = s->DachueberstandLi = 0;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_EQ(s->Einzelteile.Count(), 0);
    // With overhang 0, each of the ten overhang points lies on its main point.
    for (int i = 1; i <= 10; ++i) erwartePunkt(ueberstand(*s, i), HauptPunkt(*s, i), 1e-6, "U" + std::to_string(i));
    ASSERT_EQ(s->Fassaden.Count(), 3);
    const auto erste = s->Fassaden.Item(1);
    ASSERT_TRUE(bauen(*s)) << meldung();
    ASSERT_EQ(s->Fassaden.Count(), 3);
    // Pointer equality: the second build reuses the first facade object rather than making a new
    // one.
    EXPECT_EQ(s->Fassaden.Item(1), erste);
}

// A segment holding one or two facades (an older template) gets the missing ones.
TEST_F(Modell5, FehlendeFassadenAngehaengt)
{
    for (const int vorhanden : {1, 2}) {
        const auto s = eck("Modell 5", "links");
        std::vector<std::shared_ptr<CFassade>> alt;
        // Each added facade is given {1} before the build, standing for the facades a segment
        // already holds.
        for (int i = 0; i < vorhanden; ++i) alt.push_back(fassade(s, {1}));
        ASSERT_TRUE(bauen(*s)) << meldung();
        ASSERT_EQ(s->Fassaden.Count(), 3) << vorhanden;
        // The facades already there keep their places, and Item counts from 1.
        for (int i = 0; i < vorhanden; ++i) EXPECT_EQ(s->Fassaden.Item(i + 1), alt[static_cast<std::size_t>(i)]);
        // The appended third facade is linked through its weak Linksdaneben to the second.
        EXPECT_EQ(s->Fassaden.Item(3)->Linksdaneben.lock(), s->Fassaden.Item(2));
        EXPECT_GT(s->Fassaden.Item(3)->Breite, 1);
    }
}

class Modell5Eingabe : public Modell5, public ::testing::WithParamInterface<Eckeingabe> {};

TEST_P(Modell5Eingabe, GebautOderAbgelehnt)
{
    // Before each build the lambda sets divisions of 3, so dividing parts are produced for the
    // case's measure.
    eingabeBeidseitig("Modell 5", GetParam(), [](CSegment& s) { s.TeilungBreite = s.TeilungTiefeRechts = 3; });
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
// Zero, negative or NaN depths, a huge or NaN bevel and a NaN wall height are refused. A wall
// height equal to the front height, or a front height above the wall, still builds.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Modell5Eingabe,
    ::testing::Values(Eckeingabe{"TiefeLinksNull", &CSegment::TiefeLinks, 0, false},
                      Eckeingabe{"TiefeRechtsNull", &CSegment::TiefeRechts, 0, false},
                      Eckeingabe{"TiefeRechtsNegativ", &CSegment::TiefeRechts, -3, false},
                      Eckeingabe{"TiefeLinksNaN", &CSegment::TiefeLinks, NaN, false},
                      Eckeingabe{"SchraegeRiesig", &CSegment::BreiteDerSchraegeRechts, 1e300, false},
                      Eckeingabe{"SchraegeNaN", &CSegment::BreiteDerSchraegeLinks, NaN, false},
                      Eckeingabe{"WandhoeheNaN", &CSegment::Wandhoehe, NaN, false},
                      Eckeingabe{"WandhoeheGleichFronthoehe", &CSegment::Wandhoehe, 2.2, true},
                      Eckeingabe{"FronthoeheUeberWandhoehe", &CSegment::Fronthoehe, 3.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A short list of bay sizes: the bays it does not reach share what is left of the eaves evenly.
TEST_F(Modell5, KurzeListeTeiltDenRest)
{
    const auto s = eck("Modell 5", "links");
    s->TeilungBreiteLinks = 3;
    s->BreitenteilungenLinks.Add(500);
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto sparren = TeileDerArt(*s, "Sparren");
    ASSERT_EQ(sparren.size(), 2u);
    // Two rafters: the listed size puts the first at a quarter of the eaves. The remaining 0.75 is
    // shared by two bays, putting the second at 0.25 + 0.375 = 0.625, both scaled by 2.2.
    EXPECT_NEAR(sparren[0]->y1, -2.2 * 0.25, 1e-6);
    EXPECT_NEAR(sparren[1]->y1, -2.2 * 0.625, 1e-6);
}

} // namespace
