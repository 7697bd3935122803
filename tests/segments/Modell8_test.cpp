// The hipped quarter dodecagon "Modell 8 halb": corners from the single-precision turn (exact),
// the overhang on the larger circle, the reference lengths, the pitch of the planes across their
// eaves, the part sequence with both corner posts before their narrow covers, the posts' turn by
// the side, switches off, overhang 0, missing facades, links and bad input.
#include "Modell458Testumgebung.h"

#include "geometry/Rechengenauigkeit.h"

#include <cmath>

namespace {

using namespace WalmZeilen;
using namespace EckZeilen;

class Modell8 : public WalmeckeTest {};

TEST_F(Modell8, BeispielPunkte)
{
    const auto s = eck("Modell 8 halb", "links");
    s->TeilungTiefe = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_EQ(HauptPunkt(*s, 4)[0], -1.9999998807907104);
    erwartePunkt(HauptPunkt(*s, 3), {-3.4641, -2, 0}, 1e-4, "P3");
    erwartePunkt(HauptPunkt(*s, 4), {-2, -3.4641, 0}, 1e-4, "P4");
    erwartePunkt(HauptPunkt(*s, 9), {-2, -3.4641, 2.2}, 1e-4, "P9");
    erwartePunkt(ueberstand(*s, 10), {0, -4.2, 2.16}, 1e-6, "U10");
    erwartePunkt(ueberstand(*s, 7), {-4.2, 0, 2.16}, 1e-6, "U7");
    erwartePunkt(ueberstand(*s, 8), {-3.6373, -2.1, 2.16}, 1e-4, "U8");
    erwartePunkt(ueberstand(*s, 9), {-2.1, -3.6373, 2.16}, 1e-4, "U9");
    ASSERT_EQ(s->anzRpunkte, 4);
    for (int i = 1; i <= 4; ++i) erwartePunkt(rinne(*s, i), ueberstand(*s, 6 + i), 0, "R");
    for (const double b : {s->TeilungsbezugsmassBreiteLinks, s->TeilungsbezugsmassBreite, s->TeilungsbezugsmassBreiteRechts})
        EXPECT_NEAR(b, 2.1741, 1e-4);
    for (const double t : {s->TeilungsbezugsmassTiefeLinks, s->TeilungsbezugsmassTiefe, s->TeilungsbezugsmassTiefeRechts})
        EXPECT_EQ(t, 4);
    EXPECT_NEAR(s->DN, 11.6981, 1e-4); // the middle plane's pitch across its eaves
    const auto riegel = TeileDerArt(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 1u);
    EXPECT_FLOAT_EQ(riegel[0]->DrehungUmLaengsachse, -s->DN);
    allesEndlich(*s);
}

// Without transoms the pitch stays the one from the eaves corner straight out.
TEST_F(Modell8, NeigungOhneRiegel)
{
    const auto s = eck("Modell 8", "links");
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_NEAR(s->DN, 11.3099, 1e-4);
    EXPECT_EQ(s->AnzFussbodenPunkte, 5);
    EXPECT_EQ(s->Fassaden.Count(), 3);
}

TEST_F(Modell8, Teilefolge)
{
    const auto s = eck("Modell 8", "links");
    alleSchalter(*s, true);
    s->TeilungBreiteLinks = s->TeilungBreite = s->TeilungBreiteRechts = 2;
    s->TeilungTiefeLinks = s->TeilungTiefe = s->TeilungTiefeRechts = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    erwarteFolge(*s, dreiEbenen({eckstuetze(), eckstuetze(), eckstuetzeAbdeckungSchmal(), eckstuetzeAbdeckungSchmal()}));
    // Every plane's transoms turn by the pitch across its eaves, the middle one's the other way.
    const double drehung[3] = {11.6981, -11.6981, 11.6981};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(teil(*s, 15 + 2 * i).DrehungUmLaengsachse, drehung[i], 1e-4) << i;
    erwartePunkt(anfang(teil(*s, 9)), {-3.91865, -1.05, 2.16}, 1e-4, "Sparren links");
    erwartePunkt(ende(teil(*s, 9)), {0, 0, 3}, 0, "Sparren links");
    erwartePunkt(anfang(teil(*s, 27)), HauptPunkt(*s, 3), 0, "Eckstütze 1");
    erwartePunkt(anfang(teil(*s, 28)), HauptPunkt(*s, 4), 0, "Eckstütze 2");
    EXPECT_EQ(teil(*s, 29).WinkelZbeiSenkr, teil(*s, 27).WinkelZbeiSenkr);
    EXPECT_EQ(teil(*s, 30).WinkelZbeiSenkr, teil(*s, 28).WinkelZbeiSenkr);
}

// The corner posts turn with the segment: by wz + 30 and wz + 60 exactly on "rechts", by
// wz − 60 and wz − 30 on any other side; nothing else of the piece depends on the side.
TEST_F(Modell8, EckstuetzenNachSeite)
{
    struct Fall {
        std::string wo;
        double erste, zweite;
    };
    for (const Fall& f : {Fall{"rechts", 30, 60}, Fall{"links", -60, -30}, Fall{"Rechts", -60, -30}}) {
        const auto s = eck("Modell 8", f.wo);
        s->MitZwischenStuetzen = 1;
        if (f.wo == "Rechts") {
            wg->BauPunktRw = -90; // placed as the right side, turned as "links"
            wg->FileVersion = "6.04";
            ASSERT_TRUE(s->Konstruieren(f.wo)) << meldung();
        } else {
            ASSERT_TRUE(bauen(*s)) << meldung();
        }
        ASSERT_EQ(s->Einzelteile.Count(), 4) << f.wo;
        EXPECT_EQ(teil(*s, 1).WinkelZbeiSenkr, s->wz + f.erste) << f.wo;
        EXPECT_EQ(teil(*s, 2).WinkelZbeiSenkr, s->wz + f.zweite) << f.wo;
        EXPECT_EQ(teil(*s, 3).WinkelZbeiSenkr, teil(*s, 1).WinkelZbeiSenkr) << f.wo;
    }
}

// Every switch off, overhang 0: no part, the overhang on the eaves, three facades; a second build
// keeps them; a segment with one facade gets the other two.
TEST_F(Modell8, SchalterAusUeberstandNullFassaden)
{
    const auto s = eck("Modell 8", "links");
    s->Dachueberstand = 0;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_EQ(s->Einzelteile.Count(), 0);
    for (int i = 1; i <= 10; ++i) erwartePunkt(ueberstand(*s, i), HauptPunkt(*s, i), 0, "U" + std::to_string(i));
    ASSERT_EQ(s->Fassaden.Count(), 3);
    const auto erste = s->Fassaden.Item(1);
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_EQ(s->Fassaden.Item(1), erste);
    EXPECT_NEAR(s->Fassaden.Item(2)->Breite, 2 * 4 * std::sin(15 * Rechengenauigkeit::Pi / 180), 0.15);

    const auto alt = eck("Modell 8", "links");
    const auto einzige = fassade(alt, {1});
    ASSERT_TRUE(bauen(*alt)) << meldung();
    ASSERT_EQ(alt->Fassaden.Count(), 3);
    EXPECT_EQ(alt->Fassaden.Item(1), einzige);
}

struct Teilungsfall {
    const char* name;
    std::int32_t anzahl;
    std::vector<double> feldmasse;
    std::size_t riegel;
};

class Modell8Teilung : public Modell8, public ::testing::WithParamInterface<Teilungsfall> {};

// Counts 0, 1, −5 make nothing, n makes n − 1; sizes past the reference stop at the wall point.
TEST_P(Modell8Teilung, RiegelDerMitte)
{
    const auto& f = GetParam();
    const auto s = eck("Modell 8", "links");
    s->TeilungTiefe = f.anzahl;
    for (const double m : f.feldmasse) s->Tiefenteilungen.Add(m);
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto riegel = TeileDerArt(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), f.riegel);
    if (!f.feldmasse.empty()) erwartePunkt(ende(*riegel.back()), {0, 0, 3}, 1e-9, "Hochpunkt");
}

INSTANTIATE_TEST_SUITE_P(Faelle, Modell8Teilung,
                         ::testing::Values(Teilungsfall{"Null", 0, {}, 0}, Teilungsfall{"Eins", 1, {}, 0},
                                           Teilungsfall{"Negativ", -5, {}, 0}, Teilungsfall{"Fuenf", 5, {}, 4},
                                           Teilungsfall{"Begrenzt", 3, {3000, 3000}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

class Modell8Eingabe : public Modell8, public ::testing::WithParamInterface<Eckeingabe> {};

TEST_P(Modell8Eingabe, GebautOderAbgelehnt)
{
    eingabeBeidseitig("Modell 8", GetParam(), [](CSegment& s) { s.TeilungBreite = s.TeilungTiefe = 3; });
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(
    Faelle, Modell8Eingabe,
    ::testing::Values(Eckeingabe{"TiefeNull", &CSegment::Tiefe, 0, false},
                      Eckeingabe{"TiefeNegativ", &CSegment::Tiefe, -4, false},
                      Eckeingabe{"TiefeNaN", &CSegment::Tiefe, NaN, false},
                      Eckeingabe{"TiefeRiesig", &CSegment::Tiefe, 1e300, false},
                      Eckeingabe{"UeberstandNegativ", &CSegment::Dachueberstand, -0.2, false},
                      Eckeingabe{"WandhoeheGleichFronthoehe", &CSegment::Wandhoehe, 2.2, true},
                      Eckeingabe{"FronthoeheUeberWandhoehe", &CSegment::Fronthoehe, 3.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
