// The bevelled end pieces "Modell 2a" and "Modell 2a vari." on both ends of the chain: points and
// the overhang of the bevel corner, the parts in order with every argument, the mirror image, the
// inner rafters and transoms that end on the bevel or on the outer side, and the edge cases of
// switches, overhang, pitch, degenerate bevels and facades.
#include "KonstruktionsrahmenTestumgebung.h"

#include <cmath>
#include <numbers>

namespace {

using namespace Endstueckpruefung;

constexpr double Pi = 3.14159275180032;

// The plan direction from a to b, 0 … 360.
double richtung(const Punkt& a, const Punkt& b)
{
    const double w = std::atan2(b[1] - a[1], b[0] - a[0]) * 180 / std::numbers::pi;
    return w < 0 ? w + 360 : w;
}

Punkt zwischen(const Punkt& a, const Punkt& b, double f)
{
    return {a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, a[2] + (b[2] - a[2]) * f};
}

class Modell2a : public EndstueckTest {
protected:
    // The inner rafters (the centred "Sparren") in the order they are made.
    static std::vector<std::shared_ptr<CEinzelteil>> innenSparren(const CSegment& s)
    {
        std::vector<std::shared_ptr<CEinzelteil>> v;
        for (const auto& t : TeileDerArt(s, "Sparren"))
            if (t->ReLiAusrichtungAnfang == 1) v.push_back(t);
        return v;
    }
};

TEST_F(Modell2a, PunkteUndUeberstand)
{
    for (const char* wo : {"links", "rechts"}) {
        const auto s = neu2a(wo);
        ASSERT_TRUE(bauen(*s)) << meldung();
        const double v = std::string(wo) == "links" ? -1 : 1;
        const Punkt soll[10] = {{0, 0, 0},      {4 * v, 0, 0},  {4 * v, -2, 0},  {2.5 * v, -3, 0},   {0, -3, 0},
                                {0, 0, 3},      {4 * v, 0, 3},  {4 * v, -2, 2.6}, {2.5 * v, -3, 2.4}, {0, -3, 2.4}};
        ASSERT_EQ(s->getPunktCount(), 10);
        for (int i = 0; i < 10; ++i)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(P(*s, i + 1)[k], soll[i][k], 1e-9) << wo << i + 1;
        // The bevel corner moves on towards the joint by 1.5 · 0.3 / 1.
        EXPECT_NEAR(U(*s, 9)[0], 2.05 * v, 1e-6) << wo;
        EXPECT_NEAR(U(*s, 9)[1], -3.3, 1e-6) << wo;
        EXPECT_NEAR(U(*s, 9)[2], 2.34, 1e-6) << wo;
        EXPECT_NEAR(U(*s, 10)[1], -3.3, 1e-6) << wo;
        for (int i = 1; i <= 8; ++i) EXPECT_EQ(U(*s, i), P(*s, i)) << wo << i;
        EXPECT_NEAR(s->getRPunktX(1), v < 0 ? -2.05 : 0, 1e-6) << wo;
        EXPECT_NEAR(s->getRPunktX(2), v < 0 ? 0 : 2.05, 1e-6) << wo;
        EXPECT_EQ(s->AnzFussbodenPunkte, 5);
        EXPECT_EQ(s->AnschlussLX, v < 0 ? -4 : 0);
        EXPECT_EQ(s->AnschlussRX, v < 0 ? 0 : 4);
        EXPECT_NEAR(s->DN, std::atan(0.2) * 180 / std::numbers::pi, 1e-5);
    }
}

TEST_F(Modell2a, TeileDesLinkenStuecks)
{
    const auto s = neu2a("links");
    s->TeilungBreite = s->TeilungTiefe = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const float dn = s->DN;
    const double a = richtung(P(*s, 8), P(*s, 9)) + 90, wz = s->wz;
    // The rafter 2 m from the joint ends on the eaves (the front is 2.5 m): 0.8 of the way to U9.
    const Punkt w = {-2, 0, 3}, f = zwischen(U(*s, 10), U(*s, 9), 0.8);
    // The transom 1.5 m from the wall ends on the outer side, 0.25 of the way from P8 to P7.
    const Punkt r = {0, -1.5, 2.7}, l = {-4, -1.5, 2.7};
    const double wandDeckel = 0.004 / std::cos(dn / 180.0 * Pi);
    const auto u = [&](int i) { return U(*s, i); };
    const auto p = [&](int i) { return P(*s, i); };
    const std::vector<Zeile> soll = {
        {"Sparren", u(10), u(6), 0.03, 0.14, 2, 0, 0, 1, "Dach"},
        {"SparrenAbdeckung", u(10), u(6), 0.03, 0.02, 0, 0, 0, 1, "DachAussen"},
        {"Sparren", u(8), u(7), 0.03, 0.14, 2, 2, 0, 1, "Dach"},
        {"SparrenAbdeckung", u(8), u(7), 0.03, 0.02, 0, 2, 0, 1, "DachAussen"},
        {"Randsparren", u(9), u(8), 0.07, 0.08, 2, 2, 0, 1, "Dach"},
        {"RandsparrenAbdeckung", u(9), u(8), 0.02, 0.02, 0, 0, 0, 1, "DachAussen"},
        {"RandsparrenAbdeckung", u(9), u(8), 0.02, 0.08, 2, 0, 0, 1, "DachAussen"},
        {"RandsparrenAbdeckung", u(9), u(8), 0.07, 0.02, 0, 2, 0, 1, "DachAussen"},
        {"Sparren", f, w, 0.06, 0.14, 2, 1, 0, 1, "Dach"},
        {"SparrenAbdeckung", f, w, 0.06, 0.02, 0, 1, 0, 1, "DachAussen"},
        {"Dachriegel", l, r, 0.05, 0.09, 2, 1, 1, 1, "Dach", 0, dn},
        {"DachriegelAbdeckung", l, r, 0.05, 0.01, 0, 1, 1, 1, "DachAussen", 0, dn},
        {"Wandanschluss", p(6), p(7), 0.1, 0.076, 2, 0, 1, 1, "Dach", 0, 0, dn},
        {"WandanschlussAbdeckung", p(6), p(7), 0.1, wandDeckel, 0, 0, 1, 1, "DachAussen", 0, 0, dn, dn},
        {"Traufe", p(10), p(9), 0.12, 0.12, 2, 2, 1, 1, "Rahmen"},
        {"TraufeAbdeckung", p(10), p(9), 0.02, 0.12, 2, 0, 1, 1, "RahmenAussen"},
        {"Stuetze", p(3), p(8), 0.05, 0.09, 2, 2, 0, 0, "Rahmen", wz},
        {"StuetzeAbdeckung", p(3), p(8), 0.05, 0.02, 0, 2, 0, 0, "RahmenAussen", wz},
        {"Stuetze", p(4), p(9), 0.08, 0.09, 2, 2, 0, 0, "Rahmen", a},
        {"StuetzeAbdeckung", p(4), p(9), 0.08, 0.02, 0, 2, 0, 0, "RahmenAussen", a},
        {"StuetzeAbdeckung", p(4), p(9), 0.02, 0.09, 2, 0, 0, 0, "RahmenAussen", a},
        {"StuetzeAbdeckung", p(4), p(9), 0.02, 0.02, 0, 0, 0, 0, "RahmenAussen", a},
        {"Stuetze", p(5), p(10), 0.05, 0.09, 2, 0, 0, 0, "Rahmen", wz},
        {"StuetzeAbdeckung", p(5), p(10), 0.05, 0.02, 0, 0, 0, 0, "RahmenAussen", wz},
    };
    vergleiche(*s, soll);
    ASSERT_EQ(s->Einzelteile.Count(), 26);
    const auto glas = s->Einzelteile.Item(25);
    EXPECT_EQ(glas->Art, "Glas");
    EXPECT_EQ(s->Einzelteile.Item(26)->Art, "Fussboden");
    // Two facades: the bevel from P4 to P3, then the front from the joint to P4.
    ASSERT_EQ(s->Fassaden.Count(), 2);
    const auto schraege = punkteVon(s->Fassaden.Item(1)->KonturPunkte);
    const auto front = punkteVon(s->Fassaden.Item(2)->KonturPunkte);
    ASSERT_GE(schraege.size(), 2u);
    ASSERT_GE(front.size(), 2u);
    EXPECT_NEAR(schraege[1][1], -2, 0.06);
    EXPECT_NEAR(front[0][0], 0, 0.06);
    EXPECT_NEAR(front[1][0], -2.5, 0.06);
}

// With a width list the rafters count from the outer end on both ends of the chain, so the
// right-hand piece is the left-hand one mirrored, part by part.
TEST_F(Modell2a, RechtesStueckIstSpiegelbildAuchMitFeldbreiten)
{
    const auto l = neu2a("links"), r = neu2a("rechts");
    for (const auto& s : {l, r}) {
        s->TeilungBreite = 3, s->TeilungTiefe = 4;
        s->Breitenteilungen.Add(1000), s->Breitenteilungen.Add(1500);
        ASSERT_TRUE(bauen(*s)) << meldung();
    }
    std::vector<std::size_t> folge;
    for (std::size_t i = 0; i < 30; ++i) folge.push_back(i);
    erwarteSpiegelbild(*l, *r, folge);
    // The first rafter stands 1 m from the outer end and ends on the bevel, the second on the eaves.
    const auto sparren = innenSparren(*r);
    ASSERT_EQ(sparren.size(), 2u);
    EXPECT_NEAR(sparren[0]->x2, 3, 1e-6);
    EXPECT_FLOAT_EQ(sparren[0]->VerlaengerungAnfang, -0.04F);
    EXPECT_NEAR(sparren[1]->x2, 1.5, 1e-6);
    EXPECT_EQ(sparren[1]->VerlaengerungAnfang, 0);
    // The right-hand piece's facades: the front first, then the bevel.
    const auto front = punkteVon(r->Fassaden.Item(1)->KonturPunkte);
    ASSERT_GE(front.size(), 2u);
    EXPECT_NEAR(front[0][0], 2.5, 0.06);
    EXPECT_NEAR(front[1][0], 0, 0.06);
}

struct Astfall {
    const char* name;
    double breiteDerSchraege;
    bool aufSchraege;
    double anteil; // along the bevel from U8 to U9, or along the eaves from U10 to U9
};

class Modell2aSparrenast : public Modell2a, public ::testing::WithParamInterface<Astfall> {};

// The one rafter of two equal fields, 2 m from the joint, against fronts of 2.5, 2 and 1.5 m.
TEST_P(Modell2aSparrenast, EndeAufSchraegeOderTraufe)
{
    const auto& fall = GetParam();
    const auto s = neu2a("links");
    s->BreiteDerSchraege = fall.breiteDerSchraege;
    s->TeilungBreite = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto sparren = innenSparren(*s);
    ASSERT_EQ(sparren.size(), 1u);
    Punkt f = fall.aufSchraege ? zwischen(U(*s, 8), U(*s, 9), fall.anteil) : zwischen(U(*s, 10), U(*s, 9), fall.anteil);
    if (fall.aufSchraege) {
        // The part keeps its axis as built: 0.04 shorter at the bevel.
        const Punkt w = {-2, 0, 3};
        const double l = std::hypot(w[0] - f[0], w[1] - f[1], w[2] - f[2]);
        f = zwischen(f, w, 0.04 / l);
    }
    EXPECT_NEAR(sparren[0]->x1, f[0], 1e-6);
    EXPECT_NEAR(sparren[0]->y1, f[1], 1e-6);
    EXPECT_NEAR(sparren[0]->z1, f[2], 1e-6);
    EXPECT_NEAR(sparren[0]->x2, -2, 1e-6);
    EXPECT_FLOAT_EQ(sparren[0]->VerlaengerungAnfang, fall.aufSchraege ? -0.04F : 0.0F);
}

INSTANTIATE_TEST_SUITE_P(Aeste, Modell2aSparrenast,
                         ::testing::Values(Astfall{"Schraege", 2.5, true, 0.8}, Astfall{"Gleich", 2, false, 1},
                                           Astfall{"Traufe", 1.5, false, 0.8}),
                         [](const auto& info) { return std::string(info.param.name); });

// Transoms at 2.25, 1.5 and 0.75 m from the wall: the first meets the bevel, the others the outer side.
TEST_F(Modell2a, RiegelEnden)
{
    const auto s = neu2a("links");
    s->TeilungTiefe = 4;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto riegel = TeileDerArt(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 3u);
    const Punkt l[3] = {zwischen(P(*s, 9), P(*s, 8), 0.75), zwischen(P(*s, 8), P(*s, 7), 0.25),
                        zwischen(P(*s, 8), P(*s, 7), 0.625)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(riegel[i]->x1, l[i][0], 1e-6) << i;
        EXPECT_NEAR(riegel[i]->y1, l[i][1], 1e-6) << i;
        EXPECT_NEAR(riegel[i]->z1, riegel[i]->z2, 1e-9) << i; // level
        EXPECT_NEAR(riegel[i]->x2, 0, 1e-9) << i;
    }
}

// The right-hand piece takes the post at its outer wall corner from EndstuetzeR.
TEST_F(Modell2a, RechtsNurEndstuetzeR)
{
    const auto s = neu2a("rechts");
    alleAus(*s);
    s->EndstuetzeR = true;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto stuetzen = TeileDerArt(*s, "Stuetze");
    ASSERT_EQ(stuetzen.size(), 1u);
    EXPECT_NEAR(stuetzen[0]->x1, 4, 1e-9);
    EXPECT_NEAR(stuetzen[0]->y1, -2, 1e-9);
    EXPECT_EQ(stuetzen[0]->ReLiAusrichtungAnfang, 0);
    EXPECT_EQ(s->Einzelteile.Count(), 2);
}

// A bevel of no depth builds, also with an overhang: its corner keeps its X.
TEST_F(Modell2a, SchraegeOhneTiefe)
{
    for (const char* wo : {"links", "rechts"}) {
        const auto s = neu2a(wo);
        s->TiefeDerSchraege = 0;
        s->TeilungBreite = s->TeilungTiefe = 3;
        ASSERT_TRUE(bauen(*s)) << meldung();
        EXPECT_NEAR(U(*s, 9)[0], P(*s, 9)[0], 1e-9) << wo;
        for (const auto& t : s->Einzelteile) EXPECT_TRUE(std::isfinite(t->x1) && std::isfinite(t->y2)) << t->Art;
    }
}

// A straight front of no length with rafters held at the joint, and an outer side of no length
// with a transom at the wall: each bar ends at the corner.
TEST_F(Modell2a, StreckenOhneLaenge)
{
    const auto s = neu2a("links");
    s->BreiteDerSchraege = 4, s->TiefeDerSchraege = 3;
    s->TeilungBreite = 3, s->Breitenteilungen.Add(5000), s->Breitenteilungen.Add(5000);
    s->TeilungTiefe = 2, s->Tiefenteilungen.Add(9000);
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto sparren = innenSparren(*s);
    ASSERT_EQ(sparren.size(), 2u);
    for (const std::size_t i : {0u, 1u}) {
        EXPECT_NEAR(sparren[i]->x1, U(*s, 10)[0], 1e-9);
        EXPECT_NEAR(sparren[i]->y1, U(*s, 10)[1], 1e-9);
    }
    const auto riegel = TeileDerArt(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 1u);
    EXPECT_NEAR(riegel[0]->x1, -4, 1e-9);
    EXPECT_NEAR(riegel[0]->y1, 0, 1e-9);
}

// --- "Modell 2a vari." ---------------------------------------------------------------------------

TEST_F(Modell2a, VariabelTeileDesLinkenStuecks)
{
    const auto s = neuVariabel("links");
    s->TeilungBreite = s->TeilungTiefe = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    // The bevel corner moves towards the joint by |3.5 − 2.5| · 0.3 / 1.
    EXPECT_NEAR(U(*s, 9)[0], -2.2, 1e-6);
    EXPECT_NEAR(P(*s, 8)[2], 2.6, 1e-9);
    const float dn = s->DN;
    const double w1 = richtung(P(*s, 7), P(*s, 8)), w2 = richtung(P(*s, 8), P(*s, 9)), wz = s->wz;
    const auto u = [&](int i) { return U(*s, i); };
    const auto p = [&](int i) { return P(*s, i); };
    const Punkt a = zwischen(u(9), u(10), 0.5), b = zwischen(u(7), u(6), 0.5);
    const Punkt c = {0, -1.5, 2.7}, l = {-3.625, -1.5, 2.7}; // on the outer side, 0.25 from P8 to P7
    const Punkt kopf = {-4, 0, 3 - 0.2 * 0.1};
    const double wandDeckel = 0.004 / std::cos(dn / 180.0 * Pi);
    const std::vector<Zeile> soll = {
        {"Sparren", u(10), u(6), 0.03, 0.14, 2, 0, 0, 1, "Dach"},
        {"SparrenAbdeckung", u(10), u(6), 0.03, 0.02, 0, 0, 0, 1, "DachAussen"},
        {"Sparren", u(8), u(7), 0.04, 0.14, 2, 2, 0, 1, "Dach"},
        {"SparrenAbdeckung", u(8), u(7), 0.04, 0.02, 0, 2, 0, 1, "DachAussen"},
        {"SparrenAbdeckung", u(8), u(7), 0.02, 0.14, 2, 0, 0, 1, "DachAussen"},
        {"SparrenAbdeckung", u(8), u(7), 0.02, 0.02, 0, 0, 0, 1, "DachAussen"},
        {"Randsparren", u(9), u(8), 0.07, 0.08, 2, 2, 0, 1, "Dach"},
        {"RandsparrenAbdeckung", u(9), u(8), 0.07, 0.02, 0, 2, 0, 1, "DachAussen"},
        {"RandsparrenAbdeckung", u(9), u(8), 0.02, 0.08, 2, 0, 0, 1, "DachAussen"},
        {"RandsparrenAbdeckung", u(9), u(8), 0.02, 0.02, 0, 0, 0, 1, "DachAussen"},
        {"Sparren", a, b, 0.06, 0.14, 2, 1, 0, 1, "Dach"},
        {"SparrenAbdeckung", a, b, 0.06, 0.02, 0, 1, 0, 1, "DachAussen"},
        {"Dachriegel", l, c, 0.05, 0.09, 2, 1, 1, 1, "Dach", 0, dn},
        {"DachriegelAbdeckung", l, c, 0.05, 0.01, 0, 1, 1, 1, "DachAussen", 0, dn},
        {"Wandanschluss", p(6), p(7), 0.1, 0.076, 2, 0, 1, 1, "Dach", 0, 0, dn},
        {"WandanschlussAbdeckung", p(6), p(7), 0.1, wandDeckel, 0, 0, 1, 1, "DachAussen", 0, 0, dn, dn},
        {"Traufe", p(10), p(9), 0.12, 0.12, 2, 2, 1, 1, "Rahmen"},
        {"TraufeAbdeckung", p(10), p(9), 0.02, 0.12, 2, 0, 1, 1, "RahmenAussen"},
        {"Stuetze", p(3), p(8), 0.08, 0.09, 2, 2, 0, 0, "Rahmen", w1 + 90},
        {"StuetzeAbdeckung", p(3), p(8), 0.08, 0.02, 0, 2, 0, 0, "RahmenAussen", w1 + 90},
        {"StuetzeAbdeckung", p(3), p(8), 0.02, 0.09, 2, 0, 0, 0, "RahmenAussen", w1 + 90},
        {"StuetzeAbdeckung", p(3), p(8), 0.02, 0.02, 0, 0, 0, 0, "RahmenAussen", w1 + 90},
        {"Stuetze", p(4), p(9), 0.08, 0.09, 2, 2, 0, 0, "Rahmen", w2 + 90},
        {"StuetzeAbdeckung", p(4), p(9), 0.08, 0.02, 0, 2, 0, 0, "RahmenAussen", w2 + 90},
        {"StuetzeAbdeckung", p(4), p(9), 0.02, 0.09, 2, 0, 0, 0, "RahmenAussen", w2 + 90},
        {"StuetzeAbdeckung", p(4), p(9), 0.02, 0.02, 0, 0, 0, 0, "RahmenAussen", w2 + 90},
        {"Stuetze", p(5), p(10), 0.05, 0.09, 2, 0, 0, 0, "Rahmen", wz},
        {"StuetzeAbdeckung", p(5), p(10), 0.05, 0.02, 0, 0, 0, 0, "RahmenAussen", wz},
        {"Stuetze", p(2), kopf, 0.1, 0.09, 2, 2, 0, 0, "Rahmen", w1},
        {"StuetzeAbdeckung", p(2), kopf, 0.1, 0.02, 0, 2, 0, 0, "RahmenAussen", w1},
    };
    vergleiche(*s, soll);
    ASSERT_EQ(s->Einzelteile.Count(), 32);
    EXPECT_EQ(s->Einzelteile.Item(31)->Art, "Glas");
    EXPECT_EQ(s->Einzelteile.Item(32)->Art, "Fussboden");
    // Three facades from left to right: the outer side, the bevel, the front.
    ASSERT_EQ(s->Fassaden.Count(), 3);
    const auto aussen = punkteVon(s->Fassaden.Item(1)->KonturPunkte);
    const auto front = punkteVon(s->Fassaden.Item(3)->KonturPunkte);
    ASSERT_GE(aussen.size(), 2u);
    ASSERT_GE(front.size(), 2u);
    EXPECT_NEAR(aussen[1][1], 0, 0.06);
    EXPECT_NEAR(front[1][0], -2.5, 0.06);
}

// With equal fields the right-hand piece is the left-hand one mirrored; its wall post faces w1 − 180.
TEST_F(Modell2a, VariabelRechtesStueckIstSpiegelbild)
{
    const auto l = neuVariabel("links"), r = neuVariabel("rechts");
    for (const auto& s : {l, r}) {
        s->TeilungBreite = 3, s->TeilungTiefe = 3;
        ASSERT_TRUE(bauen(*s)) << meldung();
    }
    std::vector<std::size_t> folge;
    for (std::size_t i = 0; i < 34; ++i) folge.push_back(i);
    erwarteSpiegelbild(*l, *r, folge);
    EXPECT_NEAR(r->Einzelteile.Item(33)->WinkelZbeiSenkr, richtung(P(*r, 7), P(*r, 8)) - 180, 1e-4);
    ASSERT_EQ(r->Fassaden.Count(), 3);
    const auto front = punkteVon(r->Fassaden.Item(1)->KonturPunkte);
    ASSERT_GE(front.size(), 2u);
    EXPECT_NEAR(front[0][0], 2.5, 0.06);
}

// Field widths [a, b] on a right-hand piece count from the joint; on a left-hand one from the outer end.
TEST_F(Modell2a, VariabelFeldbreiten)
{
    for (const char* wo : {"links", "rechts"}) {
        const auto s = neuVariabel(wo);
        s->TeilungBreite = 3, s->Breitenteilungen.Add(1000), s->Breitenteilungen.Add(500);
        ASSERT_TRUE(bauen(*s)) << meldung();
        const auto sparren = innenSparren(*s);
        ASSERT_EQ(sparren.size(), 2u);
        const bool links = std::string(wo) == "links";
        EXPECT_NEAR(sparren[0]->x2, links ? -3 : 1, 1e-6) << wo;
        EXPECT_NEAR(sparren[1]->x2, links ? -2.5 : 1.5, 1e-6) << wo;
        // On the eaves the same fraction from the bevel corner (−2.2 … 0 on the left).
        EXPECT_NEAR(sparren[0]->x1, links ? -2.2 * 0.75 : 2.2 * 0.25, 1e-6) << wo;
    }
}

// Depth 4 with the bevel 1 deep: every transom on the outer side, the first in P8; 2 deep: the
// first on the bevel halfway between P9 and P8.
TEST_F(Modell2a, VariabelRiegel)
{
    for (const double tiefeVorne : {1.0, 2.0}) {
        const auto s = neuVariabel("links");
        s->Tiefe = 4, s->TiefeVorne = tiefeVorne, s->TeilungTiefe = 4;
        ASSERT_TRUE(bauen(*s)) << meldung();
        const auto riegel = TeileDerArt(*s, "Dachriegel");
        ASSERT_EQ(riegel.size(), 3u);
        const Punkt erster = tiefeVorne == 1 ? P(*s, 8) : zwischen(P(*s, 9), P(*s, 8), 0.5);
        EXPECT_NEAR(riegel[0]->x1, erster[0], 1e-6) << tiefeVorne;
        EXPECT_NEAR(riegel[0]->y1, erster[1], 1e-6) << tiefeVorne;
        for (std::size_t i = 1; i < 3; ++i) {
            // On the outer side from P8 (3.5 wide at 4 − TiefeVorne) to P7 (4 wide at the wall).
            const double d = 4 - (i + 1.0), dm = 4 - tiefeVorne;
            EXPECT_NEAR(riegel[i]->x1, -3.5 - 0.5 * (dm - d) / dm, 1e-6) << tiefeVorne << i;
            EXPECT_NEAR(riegel[i]->y1, -d, 1e-6) << tiefeVorne << i;
        }
    }
}

// A bevel of no depth builds with an overhang; its corner keeps its X.
TEST_F(Modell2a, VariabelSchraegeOhneTiefe)
{
    const auto s = neuVariabel("rechts");
    s->TiefeVorne = 0, s->TeilungTiefe = 3;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_NEAR(U(*s, 9)[0], 2.5, 1e-9);
    for (const auto& t : s->Einzelteile) EXPECT_TRUE(std::isfinite(t->x1) && std::isfinite(t->y1)) << t->Art;
}

} // namespace
