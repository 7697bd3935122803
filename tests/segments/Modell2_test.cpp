// The skewed lean-to "Modell 2", both members: points, pitch, overhang, transom ends on the slanted
// eaves or the far side, rafter positions from the left-hand end, the parts in order with their
// side codes, the glass pane, and the refusal of a depth of 0.
#include "FassadenTestumgebung.h"
#include "LeantoTestumgebung.h"

#include <cmath>
#include <numbers>

namespace {

using Punkt = std::array<double, 3>;

class Modell2 : public FassadenTest {
protected:
    void SetUp() override
    {
        FassadenTest::SetUp();
        LeantoQuerschnitte(*wg);
    }

    // 3 m wide, 3 m deep, 1 m shallower on the far side, 3 m at the wall, 2.4 m at the eaves.
    SegmentZeiger neu(const std::string& wo, std::int32_t teilungBreite = 1, std::int32_t teilungTiefe = 1)
    {
        auto s = wg->Segmente.Add();
        s->TALV = wg;
        s->Bezeichnung = "Modell 2";
        s->wo = wo;
        s->Breite = 3, s->Tiefe = 3, s->TiefeDerSchraege = 1, s->Wandhoehe = 3, s->Fronthoehe = 2.4;
        s->TeilungBreite = teilungBreite, s->TeilungTiefe = teilungTiefe;
        return s;
    }

    // Places the segment in its own frame on either side.
    bool bauen(CSegment& s)
    {
        wg->BauPunktLx = wg->BauPunktLy = 0, wg->BauPunktLw = 180;
        wg->BauPunktRx = wg->BauPunktRy = 0, wg->BauPunktRw = 0;
        return s.Konstruieren(s.wo);
    }

    static Punkt punkt(const CSegment& s, std::int32_t i) { return HauptPunkt(s, i); }
    static auto teile(const CSegment& s, const std::string& art) { return TeileDerArt(s, art); }
};

void erwarte(const Punkt& ist, const Punkt& soll, double toleranz, const std::string& was)
{
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(ist[k], soll[k], toleranz) << was << " [" << k << "]";
}

// The worked example of the left member, with the far wall-top point in the roof plane.
TEST_F(Modell2, PunkteNeigungUndRiegel)
{
    const auto s = neu("links", 1, 4);
    s->Dachueberstand = 0.3;
    ASSERT_TRUE(bauen(*s)) << (meldungen.empty() ? "" : meldungen.front());
    const Punkt soll[8] = {{0, 0, 0},   {-3, 0, 0},   {-3, -2, 0},   {0, -3, 0},
                           {0, 0, 3},   {-3, 0, 2.8}, {-3, -2, 2.4}, {0, -3, 2.4}};
    for (int i = 0; i < 8; ++i) erwarte(punkt(*s, i + 1), soll[i], 1e-6, "Punkt " + std::to_string(i + 1));
    EXPECT_NEAR(s->DN, std::atan(0.6 / 3.0) * 180 / std::numbers::pi, 1e-4);
    EXPECT_NEAR(s->DN, 11.31, 0.005);

    // Both eaves corners move straight out by the overhang and stay in the roof plane.
    const auto& o7 = s->UeberstandPunkte[7];
    const auto& o8 = s->UeberstandPunkte[8];
    erwarte({o7.X, o7.Y, o7.Z}, {-3, -2.3, 2.34}, 1e-5, "O7");
    erwarte({o8.X, o8.Y, o8.Z}, {0, -3.3, 2.34}, 1e-5, "O8");
    ASSERT_EQ(s->anzRpunkte, 2);
    EXPECT_NEAR(s->getRPunktX(1), -3, 1e-6);
    EXPECT_NEAR(s->getRPunktX(2), 0, 1e-6);

    // Transom B (far end) to A (joined side): the first meets the slanted eaves, the others the far side.
    const auto riegel = teile(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 3u);
    const Punkt b[3] = {{-2.25, -2.25, 2.4}, {-3, -1.5, 2.5}, {-3, -0.75, 2.65}};
    const Punkt a[3] = {{0, -2.25, 2.55}, {0, -1.5, 2.7}, {0, -0.75, 2.85}};
    for (std::size_t i = 0; i < 3; ++i) {
        erwarte({riegel[i]->x1, riegel[i]->y1, riegel[i]->z1}, b[i], 1e-5, "B" + std::to_string(i));
        erwarte({riegel[i]->x2, riegel[i]->y2, riegel[i]->z2}, a[i], 1e-5, "A" + std::to_string(i));
        EXPECT_EQ(riegel[i]->AnschnittAnfang, 1);
        EXPECT_EQ(riegel[i]->AnschnittEnde, 1);
        EXPECT_FLOAT_EQ(riegel[i]->DrehungUmLaengsachse, s->DN);
    }
    EXPECT_TRUE(s->DachFeldPolys.Count() == 0);
}

// The right member is the left one mirrored in X; its transoms turn the other way.
TEST_F(Modell2, RechtesGliedGespiegelt)
{
    const auto s = neu("rechts", 1, 4);
    s->Dachueberstand = 0.3;
    ASSERT_TRUE(bauen(*s)) << (meldungen.empty() ? "" : meldungen.front());
    erwarte(punkt(*s, 6), {3, 0, 2.8}, 1e-6, "Punkt 6");
    erwarte(punkt(*s, 7), {3, -2, 2.4}, 1e-6, "Punkt 7");
    EXPECT_EQ(s->AnschlussLX, 0);
    EXPECT_EQ(s->AnschlussRX, 3);
    EXPECT_NEAR(s->getRPunktX(1), 0, 1e-6); // the gutter runs from the left-hand end
    EXPECT_NEAR(s->getRPunktX(2), 3, 1e-6);
    const auto riegel = teile(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 3u);
    EXPECT_NEAR(riegel[0]->x1, 2.25, 1e-5);
    EXPECT_FLOAT_EQ(riegel[0]->DrehungUmLaengsachse, -s->DN);
}

struct Sparrenfall {
    const char* name;
    const char* wo;
    std::vector<double> bays;
    std::vector<double> x; // the inner rafters in the order they are made
};

class Modell2Sparren : public Modell2, public ::testing::WithParamInterface<Sparrenfall> {};

// Bay sizes count from the segment's left-hand end in both members; an even division starts from
// the far side.
TEST_P(Modell2Sparren, Lagen)
{
    const auto& fall = GetParam();
    const auto s = neu(fall.wo, 3);
    for (const double b : fall.bays) s->Breitenteilungen.Add(b);
    ASSERT_TRUE(bauen(*s)) << (meldungen.empty() ? "" : meldungen.front());
    std::vector<double> x;
    for (const auto& t : teile(*s, "Sparren"))
        if (t->ReLiAusrichtungAnfang == 1) {
            EXPECT_NEAR(t->x1, t->x2, 1e-9); // square to the wall in plan
            x.push_back(t->x1);
        }
    ASSERT_EQ(x.size(), fall.x.size());
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], fall.x[i], 1e-6) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Glieder, Modell2Sparren,
    ::testing::Values(Sparrenfall{"LinksFeldmasse", "links", {1000, 1000}, {-2, -1}},
                      Sparrenfall{"RechtsFeldmasse", "rechts", {1000, 1000}, {1, 2}},
                      Sparrenfall{"LinksZuLang", "links", {2000, 2000}, {-1, 0}},
                      Sparrenfall{"RechtsZuLang", "rechts", {2000, 2000}, {2, 3}},
                      Sparrenfall{"LinksGleich", "links", {}, {-2, -1}},
                      Sparrenfall{"RechtsGleich", "rechts", {}, {2, 1}},
                      Sparrenfall{"RechtsKurzeListe", "rechts", {500}, {0.5, 1.75}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Teilefall {
    const char* wo;
    std::vector<std::pair<std::string, std::int32_t>> soll; // kind and width code, in order
    std::array<double, 2> fassadeX;                           // first two outline points
};

class Modell2Teile : public Modell2, public ::testing::WithParamInterface<Teilefall> {};

// Every switch on, including the end post of the far side, which neither member reads.
TEST_P(Modell2Teile, FolgeUndSeiten)
{
    const auto& fall = GetParam();
    const auto s = neu(fall.wo, 2, 2);
    s->MitRandsparrenLinks = s->MitRandsparrenRechts = s->MitWandanschluss = s->MitTraufe = s->MitFussboden = 1;
    s->MitZwischenStuetzen = s->MitGlas = 1;
    s->EndstuetzeL = s->EndstuetzeR = true;
    ASSERT_TRUE(bauen(*s)) << (meldungen.empty() ? "" : meldungen.front());
    ASSERT_EQ(s->Einzelteile.Count(), static_cast<std::int32_t>(fall.soll.size()));
    for (std::size_t i = 0; i < fall.soll.size(); ++i) {
        const auto& t = s->Einzelteile.Item(static_cast<std::int32_t>(i) + 1);
        EXPECT_EQ(t->Art, fall.soll[i].first) << i;
        if (fall.soll[i].second >= 0) {
            EXPECT_EQ(t->ReLiAusrichtungAnfang, fall.soll[i].second) << i << t->Art;
        }
    }
    const auto wand = teile(*s, "Wandanschluss");
    ASSERT_EQ(wand.size(), 1u);
    EXPECT_FLOAT_EQ(wand[0]->SchraegeDerOberenFlaeche, std::string(fall.wo) == "links" ? s->DN : -s->DN);
    ASSERT_EQ(s->Fassaden.Count(), 1);
    const auto kontur = punkteVon(s->Fassaden.Item(1)->KonturPunkte);
    ASSERT_GE(kontur.size(), 2u);
    EXPECT_NEAR(kontur[0][0], fall.fassadeX[0], 0.06);
    EXPECT_NEAR(kontur[1][0], fall.fassadeX[1], 0.06);
}

INSTANTIATE_TEST_SUITE_P(
    Glieder, Modell2Teile,
    ::testing::Values(
        Teilefall{"links",
                  {{"Sparren", 0}, {"SparrenAbdeckung", 0}, {"Sparren", 2}, {"SparrenAbdeckung", 2},
                   {"Sparren", 1}, {"SparrenAbdeckung", 1}, {"Dachriegel", 1}, {"DachriegelAbdeckung", 1},
                   {"Wandanschluss", 0}, {"WandanschlussAbdeckung", 0}, {"Traufe", 2}, {"TraufeAbdeckung", 0},
                   {"Stuetze", 2}, {"StuetzeAbdeckung", 2}, {"Stuetze", 0}, {"StuetzeAbdeckung", 0},
                   {"Glas", -1}, {"Fussboden", -1}},
                  {0, -3}},
        Teilefall{"rechts",
                  {{"Sparren", 2}, {"SparrenAbdeckung", 2}, {"Sparren", 0}, {"SparrenAbdeckung", 0},
                   {"Sparren", 1}, {"SparrenAbdeckung", 1}, {"Dachriegel", 1}, {"DachriegelAbdeckung", 1},
                   {"Wandanschluss", 2}, {"WandanschlussAbdeckung", 2}, {"Traufe", 0}, {"TraufeAbdeckung", 2},
                   {"Stuetze", 0}, {"StuetzeAbdeckung", 0}, {"Stuetze", 2}, {"StuetzeAbdeckung", 2},
                   {"Glas", -1}, {"Fussboden", -1}},
                  {3, 0}}),
    [](const auto& info) { return std::string(info.param.wo); });

// Without a slant the points and transoms are the basic lean-to's: every transom level, on the far side.
TEST_F(Modell2, OhneSchraegeWieGrundmodell)
{
    const auto s = neu("links", 1, 3);
    s->TiefeDerSchraege = 0;
    s->MitGlas = 1;
    ASSERT_TRUE(bauen(*s));
    erwarte(punkt(*s, 6), {-3, 0, 3}, 1e-9, "Punkt 6");
    erwarte(punkt(*s, 7), {-3, -3, 2.4}, 1e-9, "Punkt 7");
    for (const auto& r : teile(*s, "Dachriegel")) {
        EXPECT_NEAR(r->x1, -3, 1e-6);
        EXPECT_NEAR(r->z1, r->z2, 1e-6);
    }
    EXPECT_EQ(teile(*s, "Glas").size(), 1u);
    EXPECT_EQ(s->DachFeldPolys.Count(), 0);
}

// A depth of 0 is refused with a German message before anything of the segment changes.
TEST_F(Modell2, TiefeNullAbgelehnt)
{
    for (const char* wo : {"links", "rechts"}) {
        const auto s = neu(wo, 2, 2);
        s->MitTraufe = 1;
        ASSERT_TRUE(bauen(*s));
        const auto teileVorher = s->Einzelteile.Count();
        const auto p6 = punkt(*s, 6);
        const auto dn = s->DN;
        s->Tiefe = 0;
        meldungen.clear();
        EXPECT_FALSE(bauen(*s)) << wo;
        ASSERT_EQ(meldungen.size(), 1u) << wo;
        EXPECT_NE(meldungen.front().find("Tiefe"), std::string::npos) << meldungen.front();
        EXPECT_EQ(punkt(*s, 6), p6) << wo;
        EXPECT_EQ(s->DN, dn) << wo;
        EXPECT_EQ(s->Einzelteile.Count(), teileVorher) << wo;
    }
}

} // namespace
