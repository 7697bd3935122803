// The slanted end piece "Modell 7" on both ends of the chain: points, overhang of the slanted
// corner, gutter and connections, the parts in order with every argument, the mirror image, the
// divisions counted from the chain's left-hand end, and the edge cases of switches, overhang,
// pitch, facades and refused measures.
#include "KonstruktionsrahmenTestumgebung.h"

#include <cmath>
#include <numbers>

namespace {

using namespace Endstueckpruefung;

constexpr double Pi = 3.14159275180032;

class Modell7 : public EndstueckTest {
protected:
    // The plan direction of the slanted side from its wall corner to its front corner, 0 … 360.
    static double schraegeRichtung(const CSegment& s)
    {
        const auto p6 = P(s, 6), p7 = P(s, 7);
        double w = std::atan2(p7[1] - p6[1], p7[0] - p6[0]) * 180 / std::numbers::pi;
        return w < 0 ? w + 360 : w;
    }
};

Punkt mitte(const Punkt& a, const Punkt& b) { return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2}; }

TEST_F(Modell7, PunkteUeberstandRinneUndAnschluesse)
{
    for (const char* wo : {"links", "rechts"}) {
        const auto s = neu7(wo);
        ASSERT_TRUE(bauen(*s)) << meldung();
        const double v = std::string(wo) == "links" ? -1 : 1;
        const Punkt soll[8] = {{0, 0, 0},   {4 * v, 0, 0}, {3 * v, -3, 0},   {0, -3, 0},
                               {0, 0, 3},   {4 * v, 0, 3}, {3 * v, -3, 2.4}, {0, -3, 2.4}};
        ASSERT_EQ(s->getPunktCount(), 8);
        for (int i = 0; i < 8; ++i)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(P(*s, i + 1)[k], soll[i][k], 1e-9) << wo << i + 1;
        EXPECT_NEAR(s->DN, std::atan(0.6 / 3) * 180 / std::numbers::pi, 1e-5) << wo;
        // The slanted corner lies on its side prolonged: X = −BreiteVorne + (Breite − BreiteVorne) · 0.3 / 3.
        const Punkt u7 = U(*s, 7), u8 = U(*s, 8);
        EXPECT_NEAR(u7[0], 2.9 * v, 1e-6) << wo;
        EXPECT_NEAR(u7[1], -3.3, 1e-6) << wo;
        EXPECT_NEAR(u7[2], 2.34, 1e-6) << wo;
        EXPECT_NEAR(u8[0], 0, 1e-9) << wo;
        EXPECT_NEAR(u8[2], 2.34, 1e-6) << wo;
        for (const int i : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(U(*s, i), P(*s, i)) << wo << i;
        // The gutter runs from left to right along the overhang's eaves.
        ASSERT_EQ(s->anzRpunkte, 2);
        EXPECT_NEAR(s->getRPunktX(1), v < 0 ? -2.9 : 0, 1e-6) << wo;
        EXPECT_NEAR(s->getRPunktX(2), v < 0 ? 0 : 2.9, 1e-6) << wo;
        EXPECT_EQ(s->AnzFussbodenPunkte, 4);
        EXPECT_EQ(s->AnschlussLX, v < 0 ? -4 : 0) << wo;
        EXPECT_EQ(s->AnschlussRX, v < 0 ? 0 : 4) << wo;
        EXPECT_EQ(s->AnschlussLWz, 180);
        EXPECT_EQ(s->AnschlussRWz, 0);
        EXPECT_TRUE(s->AnschlussLVorhanden && s->AnschlussRVorhanden);
        EXPECT_EQ(s->TeilungsbezugsmassBreite, 4);
        EXPECT_EQ(s->TeilungsbezugsmassTiefe, 3);
    }
}

// The left-hand piece's table: every switch on, one division rafter, one transom.
TEST_F(Modell7, TeileDesLinkenStuecks)
{
    const auto s = neu7("links");
    s->TeilungBreite = s->TeilungTiefe = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const float dn = s->DN;
    const double w = schraegeRichtung(*s);
    const Punkt kopf = {P(*s, 6)[0], P(*s, 6)[1], 3 - 0.2 * 0.1}; // lowered by tan(DN) · Stuetzen_b
    const Punkt a = mitte(U(*s, 7), U(*s, 8)), b = mitte(U(*s, 6), U(*s, 5));
    const Punkt d = mitte(P(*s, 7), P(*s, 6)), c = mitte(P(*s, 8), P(*s, 5));
    const double wandDeckel = 0.004 / std::cos(dn / 180.0 * Pi);
    const std::vector<Zeile> soll = {
        {"Sparren", U(*s, 8), U(*s, 5), 0.03, 0.14, 2, 0, 0, 1, "Dach"},
        {"SparrenAbdeckung", U(*s, 8), U(*s, 5), 0.03, 0.02, 0, 0, 0, 1, "DachAussen"},
        {"Randsparren", U(*s, 7), U(*s, 6), 0.07, 0.08, 2, 2, 0, 1, "Dach"},
        {"RandsparrenAbdeckung", U(*s, 7), U(*s, 6), 0.07, 0.02, 0, 2, 0, 1, "DachAussen"},
        {"RandsparrenAbdeckung", U(*s, 7), U(*s, 6), 0.02, 0.08, 2, 0, 0, 1, "DachAussen"},
        {"RandsparrenAbdeckung", U(*s, 7), U(*s, 6), 0.02, 0.02, 0, 0, 0, 1, "DachAussen"},
        {"Sparren", a, b, 0.06, 0.14, 2, 1, 0, 1, "Dach"},
        {"SparrenAbdeckung", a, b, 0.06, 0.02, 0, 1, 0, 1, "DachAussen"},
        {"Dachriegel", d, c, 0.05, 0.09, 2, 1, 1, 1, "Dach", 0, dn},
        {"DachriegelAbdeckung", d, c, 0.05, 0.01, 0, 1, 1, 1, "DachAussen", 0, dn},
        {"Wandanschluss", P(*s, 5), P(*s, 6), 0.1, 0.076, 2, 0, 1, 1, "Dach", 0, 0, dn},
        {"WandanschlussAbdeckung", P(*s, 5), P(*s, 6), 0.1, wandDeckel, 0, 0, 1, 1, "DachAussen", 0, 0, dn, dn},
        {"Traufe", P(*s, 8), P(*s, 7), 0.12, 0.12, 2, 2, 1, 1, "Rahmen"},
        {"TraufeAbdeckung", P(*s, 8), P(*s, 7), 0.02, 0.12, 2, 0, 1, 1, "RahmenAussen"},
        {"Stuetze", P(*s, 3), P(*s, 7), 0.08, 0.09, 2, 2, 0, 0, "Rahmen", w + 90},
        {"StuetzeAbdeckung", P(*s, 3), P(*s, 7), 0.08, 0.02, 0, 2, 0, 0, "RahmenAussen", w + 90},
        {"StuetzeAbdeckung", P(*s, 3), P(*s, 7), 0.02, 0.09, 2, 0, 0, 0, "RahmenAussen", w + 90},
        {"StuetzeAbdeckung", P(*s, 3), P(*s, 7), 0.02, 0.02, 0, 0, 0, 0, "RahmenAussen", w + 90},
        {"Stuetze", P(*s, 2), kopf, 0.1, 0.09, 2, 2, 0, 0, "Rahmen", w},
        {"StuetzeAbdeckung", P(*s, 2), kopf, 0.1, 0.02, 0, 2, 0, 0, "RahmenAussen", w},
        {"Stuetze", P(*s, 4), P(*s, 8), 0.05, 0.09, 2, 0, 0, 0, "Rahmen", s->wz},
        {"StuetzeAbdeckung", P(*s, 4), P(*s, 8), 0.05, 0.02, 0, 0, 0, 0, "RahmenAussen", s->wz},
    };
    vergleiche(*s, soll);
    ASSERT_EQ(s->Einzelteile.Count(), 24);
    EXPECT_EQ(s->Einzelteile.Item(23)->Art, "Glas");
    EXPECT_EQ(s->Einzelteile.Item(24)->Art, "Fussboden");
    // Two facades, the slanted side first: from the front corner to the wall, then the front.
    ASSERT_EQ(s->Fassaden.Count(), 2);
    const auto schraeg = punkteVon(s->Fassaden.Item(1)->KonturPunkte);
    const auto front = punkteVon(s->Fassaden.Item(2)->KonturPunkte);
    ASSERT_GE(schraeg.size(), 2u);
    ASSERT_GE(front.size(), 2u);
    EXPECT_NEAR(schraeg[1][1], 0, 0.06);   // ends at the wall
    EXPECT_NEAR(front[0][0], 0, 0.06);     // starts at the joint
    EXPECT_NEAR(front[1][0], -3, 0.06);
}

// The right-hand piece is the left-hand one mirrored: the same parts, but its half post on the
// joint (now its left-hand end) comes before the wall post, which faces w − 180.
TEST_F(Modell7, RechtesStueckIstSpiegelbild)
{
    const auto l = neu7("links"), r = neu7("rechts");
    for (const auto& s : {l, r}) {
        s->TeilungBreite = 3, s->TeilungTiefe = 3;
        ASSERT_TRUE(bauen(*s)) << meldung();
    }
    std::vector<std::size_t> folge;
    for (std::size_t i = 0; i < 22; ++i) folge.push_back(i); // edge rafters, 2 rafters, 2 transoms, wall, eaves, corner post
    for (const std::size_t i : {24, 25, 22, 23}) folge.push_back(i);
    erwarteSpiegelbild(*l, *r, folge);
    const double w = schraegeRichtung(*r);
    EXPECT_NEAR(r->Einzelteile.Item(19)->WinkelZbeiSenkr, w + 90, 1e-4); // front corner post
    EXPECT_NEAR(r->Einzelteile.Item(23)->WinkelZbeiSenkr, r->wz, 1e-9); // half post on the joint
    EXPECT_NEAR(r->Einzelteile.Item(25)->WinkelZbeiSenkr, w - 180, 1e-4); // wall post
    EXPECT_EQ(r->Einzelteile.Item(25)->Breite, 0.1);
    // Facade 1 of the right-hand piece is the front, from its corner to the joint.
    ASSERT_EQ(r->Fassaden.Count(), 2);
    const auto front = punkteVon(r->Fassaden.Item(1)->KonturPunkte);
    ASSERT_GE(front.size(), 2u);
    EXPECT_NEAR(front[0][0], 3, 0.06);
    EXPECT_NEAR(front[1][0], 0, 0.06);
}

struct Teilungsfall {
    const char* name;
    const char* wo;
    std::vector<double> bays;
    std::int32_t teilung;
    std::vector<double> x; // the division rafters' wall points in the order they are made
};

class Modell7Teilung : public Modell7, public ::testing::WithParamInterface<Teilungsfall> {};

// Listed widths count from the chain's left-hand end: the slanted side of a left-hand piece, the
// joint of a right-hand one; beyond the width they stop at the piece's right-hand end.
TEST_P(Modell7Teilung, WandpunkteDerSparren)
{
    const auto& fall = GetParam();
    const auto s = neu7(fall.wo);
    s->TeilungBreite = fall.teilung;
    for (const double b : fall.bays) s->Breitenteilungen.Add(b);
    ASSERT_TRUE(bauen(*s)) << meldung();
    std::vector<double> x;
    for (const auto& t : TeileDerArt(*s, "Sparren"))
        if (t->ReLiAusrichtungAnfang == 1) x.push_back(t->x2);
    ASSERT_EQ(x.size(), fall.x.size());
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], fall.x[i], 1e-6) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Seiten, Modell7Teilung,
    ::testing::Values(Teilungsfall{"RechtsEinMeter", "rechts", {1000}, 2, {1}},
                      Teilungsfall{"LinksEinMeter", "links", {1000}, 2, {-3}},
                      Teilungsfall{"LinksGleich", "links", {}, 3, {-4 + 4.0 / 3, -4 + 8.0 / 3}},
                      Teilungsfall{"RechtsGleich", "rechts", {}, 3, {4 - 4.0 / 3, 4 - 8.0 / 3}},
                      Teilungsfall{"LinksZuLang", "links", {3000, 3000}, 3, {-1, 0}},
                      Teilungsfall{"RechtsZuLang", "rechts", {3000, 3000}, 3, {3, 4}},
                      Teilungsfall{"Keine", "links", {}, 1, {}}, Teilungsfall{"Null", "rechts", {}, 0, {}},
                      Teilungsfall{"Negativ", "links", {}, -2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The division rafters fan out: the same fraction on the overhang's eaves and on the wall.
TEST_F(Modell7, SparrenFaechern)
{
    const auto s = neu7("links");
    s->TeilungBreite = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto sparren = TeileDerArt(*s, "Sparren");
    ASSERT_EQ(sparren.size(), 2u);
    EXPECT_NEAR(sparren[1]->x1, -1.45, 1e-6); // halfway along the overhang's eaves (−2.9 … 0)
    EXPECT_NEAR(sparren[1]->x2, -2, 1e-6);    // halfway along the wall
}

// A front wider than the wall and a front of no width build; the slanted corner follows its side.
TEST_F(Modell7, BreiteVorneFrei)
{
    for (const double vorne : {0.0, 5.0}) {
        const auto s = neu7("links");
        s->BreiteVorne = vorne;
        s->TeilungBreite = s->TeilungTiefe = 3;
        ASSERT_TRUE(bauen(*s)) << meldung();
        EXPECT_NEAR(U(*s, 7)[0], -vorne + (4 - vorne) * 0.1, 1e-6) << vorne;
        for (const auto& t : s->Einzelteile) EXPECT_TRUE(std::isfinite(t->x1) && std::isfinite(t->z2)) << t->Art;
    }
}

} // namespace

namespace {

// Measures whose points leave every range refuse the segment with one message; no part stays.
TEST_F(Modell7, UeberlaufAbgelehnt)
{
    const auto s = neu7("links", 1);
    s->Breite = 1e300, s->BreiteVorne = 0, s->Tiefe = 1e-10;
    EXPECT_FALSE(bauen(*s));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(s->Einzelteile.Count(), 0);
}

} // namespace
