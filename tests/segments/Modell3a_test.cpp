// The hipped end with a slanted front "Modell 3a", both members: the overhang corner where the
// moved front crosses the hip, transoms square to the outer side ending on the hip or on the
// overhang's front edge, the part sequence with its square transom starts, the mirror, bad input.
#include "WalmKonstruktionTestumgebung.h"

#include <limits>

namespace {

using namespace WalmZeilen;

class Modell3a : public WalmTest {};

TEST_F(Modell3a, BeispielUeberstandsecke)
{
    const auto s = neu("Modell 3a", "links");
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_NEAR(s->DN, 11.3099, 1e-4);
    erwartePunkt(HauptPunkt(*s, 7), {-2, -3, 2.2}, 1e-9, "P7");
    erwartePunkt(HauptPunkt(*s, 3), {-2, -3, 0}, 1e-9, "P3");
    erwartePunkt(ueberstand(*s, 8), {0, -4.2, 2.16}, 1e-6, "U8");
    erwartePunkt(ueberstand(*s, 7), {-2.1, -3.15, 2.16}, 1e-5, "U7");
    erwartePunkt(ueberstand(*s, 6), {-2.1, 0, 2.16}, 1e-5, "U6");
    EXPECT_EQ(s->anzRpunkte, 3);
    allesEndlich(*s);
}

// At t = 0.2 the hip lies beyond the overhang's outer edge: the transom ends on the overhang's
// front edge and gets no glass joint; further back it ends on the hip, continued by the joint.
TEST_F(Modell3a, RiegelendenAnGratOderVorderkante)
{
    const auto s = neu("Modell 3a", "links");
    s->TeilungTiefe = 5, s->Glasstoss = 1;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto riegel = TeileDerArt(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 7u);
    erwartePunkt(anfang(*riegel[0]), {-2, -3.2, 2.16}, 1e-5, "H'");
    erwartePunkt(ende(*riegel[0]), {0, -3.2, 2.36}, 1e-5, "Q 0.2");
    erwartePunkt(anfang(*riegel[1]), {-1.6, -2.4, 2.36}, 1e-5, "H 0.4");
    erwartePunkt(ende(*riegel[1]), {0, -2.4, 2.52}, 1e-5, "Q 0.4");
    erwartePunkt(anfang(*riegel[2]), {-2.1, -2.4, 2.16}, 1e-5, "F2 0.4");
    erwartePunkt(ende(*riegel[2]), {-1.6, -2.4, 2.36}, 1e-5, "H 0.4");
    erwartePunkt(anfang(*riegel[3]), {-1.0667, -1.6, 2.5733}, 1e-4, "H 0.6");
    erwartePunkt(anfang(*riegel[5]), {-0.5333, -0.8, 2.7867}, 1e-4, "H 0.8");
    for (const std::size_t i : {0u, 1u, 3u, 5u}) EXPECT_FLOAT_EQ(riegel[i]->DrehungUmLaengsachse, s->DN) << i;
    for (const std::size_t i : {2u, 4u, 6u}) EXPECT_EQ(riegel[i]->DrehungUmLaengsachse, 0.0f) << i;
    EXPECT_NEAR(s->DN, 11.3099, 1e-4);
}

TEST_F(Modell3a, FeldmasseUndOhneSchraege)
{
    const auto s = neu("Modell 3a", "links");
    s->TeilungTiefe = 3;
    s->Tiefenteilungen.Add(1000), s->Tiefenteilungen.Add(1500);
    ASSERT_TRUE(bauen(*s)) << meldung();
    auto riegel = TeileDerArt(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 2u);
    EXPECT_NEAR(riegel[0]->y2, -3, 1e-6);
    EXPECT_NEAR(riegel[1]->y2, -1.5, 1e-6);
    // Without a slant the hip meets the rectangle's corner and every transom on the hip is level.
    const auto r = neu("Modell 3a", "links");
    r->TiefeDerSchraege = 0, r->TeilungTiefe = 3;
    ASSERT_TRUE(bauen(*r)) << meldung();
    riegel = TeileDerArt(*r, "Dachriegel");
    ASSERT_EQ(riegel.size(), 2u);
    for (const auto& t : riegel) EXPECT_NEAR(t->z1, t->z2, 1e-6);
    erwartePunkt(ueberstand(*r, 7), {-2.1, -4.2, 2.16}, 1e-5, "U7 as on the straight end");
}

TEST_F(Modell3a, TeilefolgeLinks)
{
    const auto s = neu("Modell 3a", "links");
    alleSchalter(*s, true);
    s->TeilungTiefe = 5, s->Glasstoss = 1;
    ASSERT_TRUE(bauen(*s)) << meldung();
    std::vector<Teilzeile> soll{halbsparren(), halbsparrenAbdeckung(), grat(), gratAbdeckung()};
    // t = 0.2 ends on the front edge alone; 0.4, 0.6, 0.8 on the hip with their joints.
    for (int i = 0; i < 7; ++i) soll.push_back(riegel(0)), soll.push_back(riegelAbdeckung(0));
    for (const auto& z : {wand(), wandAbdeckung(), traufe(), traufe(), traufeAbdeckung(), traufeAbdeckung(),
                          eckstuetze(), eckstuetzeAbdeckung(), halbstuetze(), halbstuetzeAbdeckung(), endstuetze(),
                          endstuetzeAbdeckung(), glas(), glas(), boden()})
        soll.push_back(z);
    erwarteFolge(*s, soll);
    EXPECT_EQ(TeileDerArt(*s, "Glas").size(), 2u);
}

TEST_F(Modell3a, RechtsGegenLinks)
{
    const auto [l, r] = spiegelpaar("Modell 3a");
    erwartePunkt(ueberstand(*r, 7), {2.1, -3.15, 2.16}, 1e-5, "U7");
}

struct Eingabefall {
    const char* name;
    double CSegment::*mass;
    double wert;
};

class Modell3aEingabe : public Modell3a, public ::testing::WithParamInterface<Eingabefall> {};

// A slant as deep as the piece, a negative one, or a value that is no number: refused, unchanged.
TEST_P(Modell3aEingabe, Abgelehnt)
{
    const auto& fall = GetParam();
    const auto s = neu("Modell 3a", "links");
    s->TeilungTiefe = 3;
    ASSERT_TRUE(bauen(*s));
    const auto u7 = ueberstand(*s, 7);
    const auto teile = s->Einzelteile.Count();
    (*s).*fall.mass = fall.wert;
    meldungen.clear();
    EXPECT_FALSE(bauen(*s));
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(ueberstand(*s, 7), u7);
    EXPECT_EQ(s->Einzelteile.Count(), teile);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Modell3aEingabe,
    ::testing::Values(Eingabefall{"SchraegeGleichTiefe", &CSegment::TiefeDerSchraege, 4},
                      Eingabefall{"SchraegeNegativ", &CSegment::TiefeDerSchraege, -1},
                      Eingabefall{"SchraegeNaN", &CSegment::TiefeDerSchraege, std::numeric_limits<double>::quiet_NaN()},
                      Eingabefall{"TiefeNull", &CSegment::Tiefe, 0},
                      Eingabefall{"UeberstandRiesig", &CSegment::Dachueberstand, 1e300}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
