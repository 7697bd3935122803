// The hipped end "Modell 3", both members: the worked example's points and overhang, the transoms
// with the glass joint and its pitch of 0, field sizes, the part sequence, the right member as the
// mirror of the left one, switches off, overhang 0, the second build and the refused input.
#include "WalmKonstruktionTestumgebung.h"

#include "geometry/Rechengenauigkeit.h"

#include <limits>

namespace {

using namespace WalmZeilen;

class Modell3 : public WalmTest {};

TEST_F(Modell3, BeispielPunkteUndUeberstand)
{
    const auto s = neu("Modell 3", "links");
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_NEAR(s->DN, 11.3099, 1e-4);
    const Punkt3 soll[8] = {{0, 0, 0},   {-2, 0, 0},   {-2, -4, 0},   {0, -4, 0},
                            {0, 0, 3},   {-2, 0, 2.2}, {-2, -4, 2.2}, {0, -4, 2.2}};
    for (int i = 0; i < 8; ++i) erwartePunkt(HauptPunkt(*s, i + 1), soll[i], 1e-6, "P" + std::to_string(i + 1));
    erwartePunkt(ueberstand(*s, 8), {0, -4.2, 2.16}, 1e-6, "U8");
    erwartePunkt(ueberstand(*s, 7), {-2.1, -4.2, 2.16}, 1e-6, "U7");
    erwartePunkt(ueberstand(*s, 6), {-2.1, 0, 2.16}, 1e-6, "U6");
    ASSERT_EQ(s->anzRpunkte, 3);
    for (int i = 1; i <= 3; ++i)
        erwartePunkt({s->getRPunktX(i), s->getRPunktY(i), s->getRPunktZ(i)}, ueberstand(*s, 5 + i), 0, "R");
    EXPECT_EQ(s->AnzFussbodenPunkte, 4);
    EXPECT_EQ(s->AnschlussLWz, 90);
    EXPECT_EQ(s->AnschlussRWz, 0);
    EXPECT_DOUBLE_EQ(s->TeilungsbezugsmassTiefe, 4);
    EXPECT_EQ(s->DachFeldPolys.Count(), 0);
    allesEndlich(*s);
}

// Transoms at 1/3 and 2/3, each continued by a bar across the hipped end that is not turned.
TEST_F(Modell3, RiegelMitGlasstoss)
{
    const auto s = neu("Modell 3", "links");
    s->TeilungTiefe = 3, s->Glasstoss = 1;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto riegel = TeileDerArt(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 4u);
    const Punkt3 h[2] = {{-4.0 / 3, -8.0 / 3, 2.2 + 0.8 / 3}, {-2.0 / 3, -4.0 / 3, 2.2 + 1.6 / 3}};
    const Punkt3 q[2] = {{0, -8.0 / 3, 2.2 + 0.8 / 3}, {0, -4.0 / 3, 2.2 + 1.6 / 3}};
    const Punkt3 f[2] = {{-2.1, -8.0 / 3, 2.16}, {-2.1, -4.0 / 3, 2.16}};
    for (int k = 0; k < 2; ++k) {
        erwartePunkt(anfang(*riegel[2 * k]), h[k], 1e-5, "H");
        erwartePunkt(ende(*riegel[2 * k]), q[k], 1e-5, "Q");
        EXPECT_FLOAT_EQ(riegel[2 * k]->DrehungUmLaengsachse, s->DN);
        erwartePunkt(anfang(*riegel[2 * k + 1]), f[k], 1e-5, "F");
        erwartePunkt(ende(*riegel[2 * k + 1]), h[k], 1e-5, "H");
        EXPECT_EQ(riegel[2 * k + 1]->DrehungUmLaengsachse, 0.0f);
    }
    for (const auto& a : TeileDerArt(*s, "DachriegelAbdeckung")) EXPECT_TRUE(a->DrehungUmLaengsachse == 0 || a->DrehungUmLaengsachse == s->DN);
    EXPECT_NEAR(s->DN, 11.3099, 1e-4); // the pitch again after the last glass joint
}

struct Teilungsfall {
    const char* name;
    std::int32_t anzahl;
    std::vector<double> feldmasse;
    std::vector<double> t; // fractions of the joined edge, from the eaves
};

class Modell3Teilung : public Modell3, public ::testing::WithParamInterface<Teilungsfall> {};

TEST_P(Modell3Teilung, Riegellagen)
{
    const auto& fall = GetParam();
    const auto s = neu("Modell 3", "links");
    s->TeilungTiefe = fall.anzahl;
    for (const double m : fall.feldmasse) s->Tiefenteilungen.Add(m);
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto riegel = TeileDerArt(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), fall.t.size());
    for (std::size_t i = 0; i < riegel.size(); ++i) {
        EXPECT_NEAR(riegel[i]->y2, -4 + 4 * fall.t[i], 1e-6) << i;
        EXPECT_NEAR(riegel[i]->z2, 2.2 + 0.8 * fall.t[i], 1e-6) << i;
        EXPECT_NEAR(riegel[i]->z1, riegel[i]->z2, 1e-9) << "level";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Modell3Teilung,
    ::testing::Values(Teilungsfall{"Null", 0, {}, {}}, Teilungsfall{"Eins", 1, {}, {}},
                      Teilungsfall{"Negativ", -5, {}, {}}, Teilungsfall{"Gleich", 4, {}, {0.25, 0.5, 0.75}},
                      Teilungsfall{"Feldmasse", 3, {1000, 1500}, {0.25, 0.625}},
                      Teilungsfall{"Begrenzt", 4, {3000, 3000, 500}, {0.75, 1, 1}},
                      Teilungsfall{"KurzeListe", 3, {1000}, {0.25, 0.625}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every switch on, one transom with its glass joint: the rows in the order of the construction.
TEST_F(Modell3, TeilefolgeLinks)
{
    const auto s = neu("Modell 3", "links");
    alleSchalter(*s, true);
    s->TeilungTiefe = 2, s->Glasstoss = 1;
    ASSERT_TRUE(bauen(*s)) << meldung();
    erwarteFolge(*s, {halbsparren(), halbsparrenAbdeckung(), grat(), gratAbdeckung(), riegel(1), riegelAbdeckung(1),
                      riegel(1), riegelAbdeckung(1), wand(), wandAbdeckung(), traufe(), traufe(), traufeAbdeckung(),
                      traufeAbdeckung(), eckstuetze(), eckstuetzeAbdeckung(), halbstuetze(), halbstuetzeAbdeckung(),
                      endstuetze(), endstuetzeAbdeckung(), glas(), glas(), boden()});
    // Axes: rafter and hip from the overhang up to the high point, wall connection along the hipped
    // end, the eaves round the outer corner, the posts from the floor.
    erwartePunkt(anfang(teil(*s, 1)), {0, -4.2, 2.16}, 1e-6, "Sparren");
    erwartePunkt(anfang(teil(*s, 3)), {-2.1, -4.2, 2.16}, 1e-6, "Grat");
    erwartePunkt(anfang(teil(*s, 9)), {-2.1, 0, 2.16}, 1e-6, "Wandanschluss");
    erwartePunkt(ende(teil(*s, 9)), {0, 0, 3}, 1e-6, "Wandanschluss");
    erwartePunkt(anfang(teil(*s, 11)), {0, -4, 2.2}, 1e-9, "Traufe vorne");
    erwartePunkt(anfang(teil(*s, 12)), {-2, -4, 2.2}, 1e-9, "Traufe außen");
    erwartePunkt(anfang(teil(*s, 15)), {-2, -4, 0}, 1e-9, "Eckstütze");
    erwartePunkt(anfang(teil(*s, 19)), {-2, 0, 0}, 1e-9, "Endstütze");
    // The corner post square to the hip, the outer end post along the outer side.
    EXPECT_NEAR(teil(*s, 15).WinkelZbeiSenkr, std::atan2(-4.0, -2.0) * 180 / Rechengenauigkeit::Pi + 360 + 90, 1e-4);
    EXPECT_NEAR(teil(*s, 19).WinkelZbeiSenkr, 270, 1e-9);
    EXPECT_EQ(teil(*s, 17).WinkelZbeiSenkr, s->wz);
    for (int i : {1, 3, 9, 11}) EXPECT_EQ(teil(*s, i).WinkelZbeiSenkr, 0) << i;
    EXPECT_FLOAT_EQ(teil(*s, 5).DrehungUmLaengsachse, s->DN);
    ASSERT_EQ(s->Fassaden.Count(), 2);
}

// The right member mirrors the left one (the table of differences is the hipped ends' own).
TEST_F(Modell3, RechtsGegenLinks)
{
    const auto [l, r] = spiegelpaar("Modell 3");
    erwartePunkt(ueberstand(*r, 7), {2.1, -4.2, 2.16}, 1e-6, "U7");
}

// The side switches exchange: the right member's edge rafter and joined end post hang on the left ones.
TEST_F(Modell3, SeitenschalterGetauscht)
{
    for (const char* wo : {"links", "rechts"}) {
        const auto s = neu("Modell 3", wo);
        const bool links = std::string(wo) == "links";
        (links ? s->MitRandsparrenRechts : s->MitRandsparrenLinks) = 1;
        (links ? s->EndstuetzeR : s->EndstuetzeL) = true;
        ASSERT_TRUE(bauen(*s)) << meldung();
        ASSERT_EQ(s->Einzelteile.Count(), 4) << wo;
        EXPECT_EQ(teil(*s, 1).Art, "Sparren");
        EXPECT_NEAR(teil(*s, 3).Breite, 0.05, 1e-9) << "half post";
    }
}

// Every switch off and no transoms: no part, but points, pitch, gutter and both facades.
TEST_F(Modell3, SchalterAusUndUeberstandNull)
{
    const auto s = neu("Modell 3", "links");
    s->Dachueberstand = 0;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_EQ(s->Einzelteile.Count(), 0);
    EXPECT_EQ(s->Fassaden.Count(), 2);
    for (int i = 1; i <= 8; ++i) erwartePunkt(ueberstand(*s, i), HauptPunkt(*s, i), 0, "U" + std::to_string(i));
    erwartePunkt({s->getRPunktX(2), s->getRPunktY(2), s->getRPunktZ(2)}, {-2, -4, 2.2}, 0, "R2");
}

// A second build keeps the two facades and lays them out again.
TEST_F(Modell3, ZweiterBau)
{
    const auto s = neu("Modell 3", "links");
    ASSERT_TRUE(bauen(*s));
    const auto erste = s->Fassaden.Item(1);
    s->Breite = 3;
    ASSERT_TRUE(bauen(*s)) << meldung();
    ASSERT_EQ(s->Fassaden.Count(), 2);
    EXPECT_EQ(s->Fassaden.Item(1), erste);
    EXPECT_NEAR(s->Fassaden.Item(2)->Breite, 3, 0.1);
}

struct Eingabefall {
    const char* name;
    double CSegment::*mass;
    double wert;
    bool gebaut;
};

class Modell3Eingabe : public Modell3, public ::testing::WithParamInterface<Eingabefall> {};

// Bad values: a built piece with finite values or one message and nothing changed.
TEST_P(Modell3Eingabe, GebautOderAbgelehnt)
{
    const auto& fall = GetParam();
    for (const char* wo : {"links", "rechts"}) {
        meldungen.clear();
        const auto s = neu("Modell 3", wo);
        alleSchalter(*s, true);
        s->TeilungTiefe = 3, s->Glasstoss = 1;
        ASSERT_TRUE(bauen(*s)) << meldung();
        const auto teile = s->Einzelteile.Count();
        const auto dn = s->DN;
        const auto u7 = ueberstand(*s, 7);
        (*s).*fall.mass = fall.wert;
        const bool gebaut = bauen(*s);
        EXPECT_EQ(gebaut, fall.gebaut) << wo << " " << meldung();
        allesEndlich(*s);
        if (gebaut) continue;
        EXPECT_EQ(meldungen.size(), 1u) << wo;
        EXPECT_EQ(s->Einzelteile.Count(), teile) << wo;
        EXPECT_EQ(s->DN, dn) << wo;
        EXPECT_EQ(ueberstand(*s, 7), u7) << wo;
        EXPECT_EQ(s->Fassaden.Count(), 2) << wo;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Modell3Eingabe,
    ::testing::Values(Eingabefall{"TiefeNull", &CSegment::Tiefe, 0, false},
                      Eingabefall{"TiefeNegativ", &CSegment::Tiefe, -4, false},
                      Eingabefall{"BreiteNull", &CSegment::Breite, 0, false},
                      Eingabefall{"BreiteNegativ", &CSegment::Breite, -2, false},
                      Eingabefall{"BreiteNaN", &CSegment::Breite, std::numeric_limits<double>::quiet_NaN(), false},
                      Eingabefall{"TiefeRiesig", &CSegment::Tiefe, 1e300, false},
                      Eingabefall{"WandhoeheUnendlich", &CSegment::Wandhoehe, std::numeric_limits<double>::infinity(), false},
                      Eingabefall{"UeberstandNegativ", &CSegment::Dachueberstand, -0.2, false},
                      Eingabefall{"WandhoeheGleichFronthoehe", &CSegment::Wandhoehe, 2.2, true},
                      Eingabefall{"FronthoeheUeberWandhoehe", &CSegment::Fronthoehe, 3.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A rising roof (eaves above the wall) is built with its pitch above 270 degrees.
TEST_F(Modell3, SteigendesDach)
{
    const auto s = neu("Modell 3", "links");
    s->Fronthoehe = 3.5;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_GT(s->DN, 270);
    EXPECT_GT(ueberstand(*s, 7)[2], 3.5);
}

// Field sizes that are no numbers are refused before anything changes.
TEST_F(Modell3, FeldmassUngueltig)
{
    const auto s = neu("Modell 3", "links");
    s->TeilungTiefe = 3;
    s->Tiefenteilungen.Add(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(bauen(*s));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen.front().find("Feldmaß"), std::string::npos) << meldungen.front();
    EXPECT_EQ(s->anzSegmentPunkte, 0);
    EXPECT_EQ(s->Fassaden.Count(), 0);
}

} // namespace
