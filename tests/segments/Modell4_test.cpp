// The hipped rectangle "Modell 4 halb": the worked example's overhang pair and points, the pitch
// left at the side plane's, the transoms of both planes from one hip point, the rising roof's
// turns, rafter divisions, the part sequence, switches off, overhang 0, the second build, the
// sides, missing facades and bad input.
#include "Modell458Testumgebung.h"

#include "geometry/Rechengenauigkeit.h"

#include <cmath>

namespace {

using namespace WalmZeilen;
using namespace EckZeilen;

class Modell4 : public WalmeckeTest {};

TEST_F(Modell4, BeispielUeberstaendeUndPunkte)
{
    const auto s = eck("Modell 4 halb", "links");
    s->TeilungTiefeRechts = 1; // no transom: the pitch is still the side plane's at the end
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_DOUBLE_EQ(s->DachueberstandLi, 0.15);
    EXPECT_DOUBLE_EQ(s->DachueberstandRe, 0.2);
    const Punkt3 soll[8] = {{0, 0, 0}, {-3, 0, 0}, {-3, -4, 0}, {0, -4, 0}, {0, 0, 3}, {-3, 0, 2.2}, {-3, -4, 2.2}, {0, -4, 2.2}};
    for (int i = 0; i < 8; ++i) erwartePunkt(HauptPunkt(*s, i + 1), soll[i], 1e-6, "P" + std::to_string(i + 1));
    erwartePunkt(ueberstand(*s, 8), {0, -4.2, 2.16}, 1e-6, "U8");
    erwartePunkt(ueberstand(*s, 7), {-3.15, -4.2, 2.16}, 1e-6, "U7");
    erwartePunkt(ueberstand(*s, 6), {-3.15, 0, 2.16}, 1e-6, "U6");
    ASSERT_EQ(s->anzRpunkte, 3);
    for (int i = 1; i <= 3; ++i) erwartePunkt(rinne(*s, i), ueberstand(*s, 5 + i), 0, "R");
    EXPECT_NEAR(s->DN, 14.9314, 1e-4);
    EXPECT_EQ(s->AnzFussbodenPunkte, 4);
    EXPECT_EQ(s->AnschlussLWz, 90);
    EXPECT_EQ(s->AnschlussRWz, 0);
    EXPECT_EQ(s->TeilungsbezugsmassBreiteLinks, 4);
    EXPECT_EQ(s->TeilungsbezugsmassBreiteRechts, 3);
    EXPECT_EQ(s->TeilungsbezugsmassTiefeLinks, 3);
    EXPECT_EQ(s->TeilungsbezugsmassTiefeRechts, 4);
    EXPECT_EQ(s->Fassaden.Count(), 2);
    allesEndlich(*s);
}

struct Ueberstandsfall {
    const char* name;
    double li, re;          // before
    double liNach, reNach;  // written back
    double aussen, vorne;   // how far the outer side and the front move out
};

class Modell4Ueberstand : public Modell4, public ::testing::WithParamInterface<Ueberstandsfall> {};

TEST_P(Modell4Ueberstand, Ausgleich)
{
    const auto& f = GetParam();
    const auto s = eck("Modell 4", "links");
    s->DachueberstandLi = f.li, s->DachueberstandRe = f.re;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_NEAR(s->DachueberstandLi, f.liNach, 1e-12);
    EXPECT_NEAR(s->DachueberstandRe, f.reNach, 1e-12);
    EXPECT_NEAR(ueberstand(*s, 7)[0], -3 - f.aussen, 1e-6);
    EXPECT_NEAR(ueberstand(*s, 8)[1], -4 - f.vorne, 1e-6);
    EXPECT_NEAR(ueberstand(*s, 6)[0], ueberstand(*s, 7)[0], 0);
    // A second build starts from the written values and keeps them.
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_NEAR(s->DachueberstandLi, f.liNach, 1e-12);
    EXPECT_NEAR(s->DachueberstandRe, f.reNach, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Modell4Ueberstand,
    ::testing::Values(Ueberstandsfall{"VorneGewinnt", 0.5, 0.2, 0.15, 0.2, 0.15, 0.2},
                      Ueberstandsfall{"SeiteNurOhneVorne", 0.3, 0, 0.3, 0.4, 0.3, 0.4},
                      Ueberstandsfall{"Null", 0, 0, 0, 0, 0, 0},
                      Ueberstandsfall{"VorneNegativ", 0.3, -0.2, 0.3, -0.2, -0.15, -0.2}),
    [](const auto& info) { return std::string(info.param.name); });

// One transom a plane at half the run: both start at the same point of the hip; the front one
// turns by the front pitch, the side one by minus the side pitch, and the pitch ends at the side's.
TEST_F(Modell4, RiegelBeiderEbenen)
{
    const auto s = eck("Modell 4", "links");
    s->TeilungTiefeRechts = 2, s->TeilungTiefeLinks = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto riegel = TeileDerArt(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 2u);
    erwartePunkt(anfang(*riegel[0]), {-1.5, -2, 2.6}, 1e-6, "vorne H");
    erwartePunkt(ende(*riegel[0]), {0, -2, 2.6}, 1e-6, "vorne A");
    erwartePunkt(anfang(*riegel[1]), {-1.5, -2, 2.6}, 1e-6, "Seite H");
    erwartePunkt(ende(*riegel[1]), {-1.5, 0, 2.6}, 1e-6, "Seite C");
    EXPECT_NEAR(riegel[0]->DrehungUmLaengsachse, 11.3099, 1e-4);
    EXPECT_NEAR(riegel[1]->DrehungUmLaengsachse, -14.9314, 1e-4);
    EXPECT_NEAR(s->DN, 14.9314, 1e-4);
}

// A roof rising towards the garden: pitches above 270, the overhang corners raised.
TEST_F(Modell4, SteigendesDach)
{
    const auto s = eck("Modell 4", "links");
    s->Wandhoehe = 2.2, s->Fronthoehe = 3;
    s->TeilungTiefeRechts = 2, s->TeilungTiefeLinks = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto riegel = TeileDerArt(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 2u);
    EXPECT_NEAR(riegel[0]->DrehungUmLaengsachse, 348.69, 1e-2);
    EXPECT_NEAR(riegel[1]->DrehungUmLaengsachse, -345.07, 1e-2);
    EXPECT_GT(ueberstand(*s, 7)[2], 3);
}

struct Sparrenfall {
    const char* name;
    std::int32_t anzahl;
    std::vector<double> feldmasse;
    std::vector<double> t; // along the side eaves U6 → U7
};

class Modell4Sparren : public Modell4, public ::testing::WithParamInterface<Sparrenfall> {};

// The side plane's rafters from its overhang eaves up to the high point.
TEST_P(Modell4Sparren, Lagen)
{
    const auto& f = GetParam();
    const auto s = eck("Modell 4", "links");
    s->TeilungBreiteLinks = f.anzahl;
    for (const double m : f.feldmasse) s->BreitenteilungenLinks.Add(m);
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto sparren = TeileDerArt(*s, "Sparren");
    ASSERT_EQ(sparren.size(), f.t.size());
    for (std::size_t i = 0; i < sparren.size(); ++i) {
        erwartePunkt(anfang(*sparren[i]), {-3.15, -4.2 * f.t[i], 2.16}, 1e-6, "Traufe");
        erwartePunkt(ende(*sparren[i]), {0, 0, 3}, 1e-9, "Hochpunkt");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Modell4Sparren,
    ::testing::Values(Sparrenfall{"Null", 0, {}, {}}, Sparrenfall{"Eins", 1, {}, {}}, Sparrenfall{"Negativ", -5, {}, {}},
                      Sparrenfall{"Drittel", 3, {}, {1.0 / 3, 2.0 / 3}},
                      Sparrenfall{"Feldmasse", 3, {1000, 1500}, {0.25, 0.625}},
                      Sparrenfall{"Begrenzt", 4, {3000, 3000, 500}, {0.75, 1, 1}},
                      Sparrenfall{"KurzeListe", 3, {1000}, {0.25, 0.625}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every switch on, one rafter and one transom a plane: the rows in the order of the construction.
TEST_F(Modell4, Teilefolge)
{
    const auto s = eck("Modell 4 halb", "links");
    alleSchalter(*s, true);
    s->TeilungBreiteLinks = s->TeilungBreiteRechts = s->TeilungTiefeRechts = s->TeilungTiefeLinks = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    erwarteFolge(*s, {mitReLi(halbsparren(), 2), mitReLi(halbsparrenAbdeckung(), 2), halbsparren(), halbsparrenAbdeckung(),
                      grat(), gratAbdeckung(), sparren(), sparrenAbdeckung(), sparren(), sparrenAbdeckung(), riegel(1),
                      riegelAbdeckung(1), riegel(1), riegelAbdeckung(1), traufe(), traufe(), traufeAbdeckung(),
                      traufeAbdeckung(), eckstuetze(), eckstuetzeAbdeckung(), mitReLi(halbstuetze(), 2),
                      mitReLi(halbstuetzeAbdeckung(), 2), halbstuetze(), halbstuetzeAbdeckung(), glas(), glas(), boden()});
    erwartePunkt(anfang(teil(*s, 1)), {-3.15, 0, 2.16}, 1e-6, "Randsparren Wand");
    erwartePunkt(anfang(teil(*s, 3)), {0, -4.2, 2.16}, 1e-6, "Randsparren Anschluss");
    erwartePunkt(anfang(teil(*s, 5)), {-3.15, -4.2, 2.16}, 1e-6, "Grat");
    erwartePunkt(ende(teil(*s, 5)), {0, 0, 3}, 1e-9, "Grat");
    erwartePunkt(anfang(teil(*s, 7)), {-3.15, -2.1, 2.16}, 1e-6, "Sparren Seite");
    erwartePunkt(anfang(teil(*s, 9)), {-1.575, -4.2, 2.16}, 1e-6, "Sparren vorne");
    erwartePunkt(anfang(teil(*s, 15)), {0, -4, 2.2}, 1e-9, "Traufe vorne");
    erwartePunkt(anfang(teil(*s, 16)), {-3, -4, 2.2}, 1e-9, "Traufe Seite");
    erwartePunkt(anfang(teil(*s, 19)), {-3, -4, 0}, 1e-9, "Eckstütze");
    erwartePunkt(anfang(teil(*s, 21)), {-3, 0, 0}, 1e-9, "Endstütze links");
    erwartePunkt(anfang(teil(*s, 23)), {0, -4, 0}, 1e-9, "Endstütze rechts");
    // Every post square to the line from its head up to the high point.
    EXPECT_NEAR(teil(*s, 19).WinkelZbeiSenkr, std::atan2(-4.0, -3.0) * 180 / Rechengenauigkeit::Pi + 360 + 90, 1e-4);
    EXPECT_NEAR(teil(*s, 20).WinkelZbeiSenkr, teil(*s, 19).WinkelZbeiSenkr, 0);
    EXPECT_NEAR(teil(*s, 21).WinkelZbeiSenkr, 270, 1e-9);
    EXPECT_NEAR(teil(*s, 23).WinkelZbeiSenkr, 360, 1e-9);
}

// Every switch off and no division: no part, but points, gutter on the eaves with overhang 0, and
// both facades laid out; a second build keeps them.
TEST_F(Modell4, SchalterAusUeberstandNullZweiterBau)
{
    const auto s = eck("Modell 4", "rechts");
    s->DachueberstandRe = 0;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_EQ(s->Einzelteile.Count(), 0);
    ASSERT_EQ(s->Fassaden.Count(), 2);
    for (int i = 1; i <= 8; ++i) erwartePunkt(ueberstand(*s, i), HauptPunkt(*s, i), 0, "U" + std::to_string(i));
    erwartePunkt(rinne(*s, 2), {-3, -4, 2.2}, 0, "R2");
    const auto erste = s->Fassaden.Item(1);
    s->TiefeLinks = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    ASSERT_EQ(s->Fassaden.Count(), 2);
    EXPECT_EQ(s->Fassaden.Item(1), erste);
    EXPECT_NEAR(s->Fassaden.Item(2)->Breite, 2, 0.1);
}

// Both sides build the same piece in its own frame; only links and placement differ.
TEST_F(Modell4, LinksWieRechts)
{
    const auto l = eck("Modell 4", "links");
    const auto r = eck("Modell 4", "rechts");
    for (const auto& s : {l, r}) {
        alleSchalter(*s, true);
        s->TeilungBreiteLinks = s->TeilungTiefeLinks = 3;
        ASSERT_TRUE(bauen(*s)) << meldung();
    }
    ASSERT_EQ(l->Einzelteile.Count(), r->Einzelteile.Count());
    for (std::int32_t i = 1; i <= l->Einzelteile.Count(); ++i) {
        EXPECT_EQ(teil(*l, i).Art, teil(*r, i).Art);
        erwartePunkt(anfang(teil(*l, i)), anfang(teil(*r, i)), 0, std::to_string(i));
        EXPECT_EQ(teil(*l, i).WinkelZbeiSenkr, teil(*r, i).WinkelZbeiSenkr) << i;
    }
}

class Modell4Eingabe : public Modell4, public ::testing::WithParamInterface<Eckeingabe> {};

TEST_P(Modell4Eingabe, GebautOderAbgelehnt)
{
    eingabeBeidseitig("Modell 4", GetParam(), [](CSegment& s) { s.TeilungBreiteLinks = s.TeilungTiefeRechts = 3; });
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(
    Faelle, Modell4Eingabe,
    ::testing::Values(Eckeingabe{"TiefeLinksNull", &CSegment::TiefeLinks, 0, false},
                      Eckeingabe{"TiefeLinksNegativ", &CSegment::TiefeLinks, -3, false},
                      Eckeingabe{"TiefeRechtsNull", &CSegment::TiefeRechts, 0, false},
                      Eckeingabe{"TiefeRechtsNegativ", &CSegment::TiefeRechts, -4, false},
                      Eckeingabe{"TiefeLinksNaN", &CSegment::TiefeLinks, NaN, false},
                      Eckeingabe{"TiefeRechtsRiesig", &CSegment::TiefeRechts, 1e300, false},
                      Eckeingabe{"UeberstandNaN", &CSegment::DachueberstandRe, NaN, false},
                      Eckeingabe{"UeberstandHinterDenHochpunkt", &CSegment::DachueberstandRe, -4, false},
                      Eckeingabe{"WandhoeheGleichFronthoehe", &CSegment::Wandhoehe, 2.2, true},
                      Eckeingabe{"FronthoeheUeberWandhoehe", &CSegment::Fronthoehe, 3.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The side overhang alone on a piece without length cannot be tied to the front: refused, and the
// pair stays as it was.
TEST_F(Modell4, SeitenueberstandOhneLaengeAbgelehnt)
{
    const auto s = eck("Modell 4", "links");
    s->DachueberstandRe = 0, s->DachueberstandLi = 0.3, s->TiefeLinks = 0;
    EXPECT_FALSE(bauen(*s));
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(s->DachueberstandRe, 0);
    EXPECT_EQ(s->DachueberstandLi, 0.3);
    EXPECT_EQ(s->Fassaden.Count(), 0);
}

// A build that fails after the overhangs were tied keeps the segment's pair as it was.
TEST_F(Modell4, FehlschlagBehaeltUeberstaende)
{
    const auto s = eck("Modell 4", "links");
    s->DachueberstandLi = 0.5, s->MitGratsparren = 1;
    Szene().O2cConst = nullptr;
    EXPECT_FALSE(bauen(*s));
    EXPECT_EQ(s->DachueberstandLi, 0.5);
    EXPECT_EQ(s->Einzelteile.Count(), 0);
}

// Added beside a lean-to on either side, each corner piece links its facades as one chain and its
// outer facade to the lean-to's facade; the far end links to nothing, never to itself.
TEST_F(Modell4, EckmodelleVerknuepfenMitDemNachbarn)
{
    for (const std::string modell : {"Modell 4 halb", "Modell 5 halb", "Modell 8 halb"}) {
        for (const std::string wo : {"links", "rechts"}) {
            wg = &CWintergarten::NeuesModell();
            wg->SegmentHinzufuegen("links", "1. Grundmodell");
            wg->SegmentHinzufuegen(wo, modell);
            ASSERT_EQ(wg->Segmente.Count(), 2) << modell << " " << wo << " " << meldung();
            const auto grund = wg->Segmente.Item(1), ecke = wg->Segmente.Item(2);
            const auto n = ecke->Fassaden.Count();
            ASSERT_EQ(n, modell == "Modell 4 halb" ? 2 : 3) << modell;
            for (std::int32_t k = 2; k <= n; ++k) {
                EXPECT_EQ(ecke->Fassaden.Item(k)->Linksdaneben.lock(), ecke->Fassaden.Item(k - 1)) << modell << k;
                EXPECT_EQ(ecke->Fassaden.Item(k - 1)->Rechtsdaneben.lock(), ecke->Fassaden.Item(k)) << modell << k;
            }
            const auto nachbar = grund->Fassaden.Item(1);
            if (wo == "links") {
                EXPECT_EQ(ecke->Fassaden.Item(1)->Linksdaneben.lock(), nullptr) << modell;
                EXPECT_EQ(ecke->Fassaden.Item(n)->Rechtsdaneben.lock(), nachbar) << modell;
                EXPECT_EQ(nachbar->Linksdaneben.lock(), ecke->Fassaden.Item(n)) << modell;
            } else {
                EXPECT_EQ(ecke->Fassaden.Item(1)->Linksdaneben.lock(), nachbar) << modell;
                EXPECT_EQ(nachbar->Rechtsdaneben.lock(), ecke->Fassaden.Item(1)) << modell;
                EXPECT_EQ(ecke->Fassaden.Item(n)->Rechtsdaneben.lock(), nullptr) << modell;
            }
        }
    }
}

} // namespace
