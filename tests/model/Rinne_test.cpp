// The gutter along the eaves: runs broken where the eaves are interrupted, end caps and
// downpipes at run ends, mitres at bevelled corners, one object per call, and no id kept from
// an emptied scene or a refused creation.
#include "ModellSzenenTest.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t FallrohrFlaechen = 32;

class Rinne : public ModellSzenenTest {
protected:
    void SetUp() override
    {
        ModellSzenenTest::SetUp();
        neuesModell();
    }
    void neuesModell()
    {
        wg = &CWintergarten::NeuesModell();
        wg->MitRinne = true;
        wg->Rinnenbreite = 0.12;
        wg->Rinnenhoehe = 0.1;
        wg->Stuetzen_b = 0.1;
        wg->Szenenwerte.RinnenVerschiebungNachUnten = 0.05;
        wg->Szenenwerte.FallrohrDurchmesser = 0.08;
    }

    // A segment with gutter along the given points.
    SegmentZeiger traufe(std::initializer_list<std::array<double, 3>> punkte)
    {
        SegmentZeiger s = segment("1. Grundmodell");
        s->MitRegenrinne = 1;
        for (const auto& p : punkte) punkt(s->RinnenPunkte, s->anzRpunkte, p[0], p[1], p[2]);
        return s;
    }

    const std::vector<O2cArea::Face>& rinne() { return flaechen.at(wg->ID_Rinne); }

    // Runs of the built gutter with both downpipe switches on: every piece has three faces,
    // every run two caps and two downpipes.
    std::size_t laeufe(std::size_t stuecke)
    {
        const std::size_t n = rinne().size() - 3 * stuecke;
        EXPECT_EQ(n % (2 + 2 * FallrohrFlaechen), 0u);
        return n / (2 + 2 * FallrohrFlaechen);
    }
};

} // namespace

TEST_F(Rinne, OneStraightPieceGetsWallsFloorCapsAndADownpipeSetBackFromEachEnd)
{
    verketten({traufe({{{0, -3, 2.5}}, {{4, -3, 2.5}}})});
    wg->MitFallrohrL = wg->MitFallrohrR = true;
    TALVDeklarationen::TexturPfad = "/tmp/talv_texturen/";
    TALVDeklarationen::WintergartenTexturen[1] = {"Zink", "zink"};
    TALVDeklarationen::AnzahlTexturen = 1;
    wg->Szenenwerte.Material_Rinne = "Zink";
    wg->RinneEinbauen();
    TALVDeklarationen::WintergartenTexturen[1] = {};
    TALVDeklarationen::AnzahlTexturen = 0;
    TALVDeklarationen::TexturPfad.clear();

    ASSERT_GT(wg->ID_Rinne, 0);
    EXPECT_TRUE(player.ObjectVisible(wg->ID_Rinne));
    EXPECT_EQ(player.ObjectName(wg->ID_Rinne), "101");
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, 101);
    const auto& f = rinne();
    ASSERT_EQ(f.size(), 3u + 2 * (1 + FallrohrFlaechen));
    // The outer wall lies B outside the eaves, its top V below it, its floor H further down.
    erwartePunkt(1e-4, f[1].corners[0], 0, -3.12, 2.45);
    erwartePunkt(1e-4, f[1].corners[1], 0, -3.12, 2.35);
    erwartePunkt(1e-4, f[1].corners[3], 4, -3.12, 2.45);
    // The first downpipe: centred in the channel, D/2 into the run, from the floor to the ground.
    const auto& rohr = f[4];
    erwartePunkt(1e-4, rohr.corners[0], 0.04 + 0.04, -3.06, 2.35);
    erwartePunkt(1e-4, rohr.corners[3], 0.04 + 0.04, -3.06, 0);
    // The second downpipe stands D/2 before the right end.
    erwartePunkt(1e-4, f[4 + FallrohrFlaechen + 1].corners[0], 4 - 0.04 + 0.04, -3.06, 2.35);
    for (const auto& flaeche : f) EXPECT_EQ(flaeche.texture, "/tmp/talv_texturen/zink.BMP");
    // One white material whose extra value marks it as the gutter's.
    EXPECT_FLOAT_EQ(materialExtra(player.SceneMaterialCount() - 1), 1.01f);
}

TEST_F(Rinne, RunsBreakWhereTheEavesAreInterrupted)
{
    struct Fall {
        const char* name;
        std::array<double, 3> b1, b2; // the middle segment's gutter points
        std::int32_t mitteMitRinne;
        std::array<double, 3> c1;     // the right segment's first gutter point
        std::size_t stuecke, laeufe;
    };
    const Fall faelle[] = {
        {"joined within the post width", {{2, -3, 2.5}}, {{4, -3, 2.5}}, 1, {{4.1, -3, 2.5}}, 3, 1},
        {"a gap wider than the post width", {{2, -3, 2.5}}, {{4, -3, 2.5}}, 1, {{4.2, -3, 2.5}}, 3, 2},
        {"a step in height", {{2, -3, 2.5}}, {{4, -3, 2.5}}, 1, {{4, -3, 2.6}}, 3, 2},
        {"a sloping piece", {{2, -3, 2.5}}, {{4, -3, 3.0}}, 1, {{4, -3, 3.0}}, 2, 2},
        {"a middle segment without gutter, ends apart", {{2, -3, 2.5}}, {{4, -3, 2.5}}, 0, {{4, -3, 2.5}}, 2, 2},
        {"a middle segment without gutter, ends met", {{2, -3, 2.5}}, {{2, -3, 2.5}}, 0, {{2, -3, 2.5}}, 2, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neuesModell();
        const auto c = fall.c1;
        const auto a = traufe({{{0, -3, 2.5}}, {{2, -3, 2.5}}});
        const auto b = traufe({fall.b1, fall.b2});
        b->MitRegenrinne = fall.mitteMitRinne;
        const auto d = traufe({c, {{c[0] + 2, c[1], c[2]}}});
        verketten({a, b, d});
        wg->MitFallrohrL = wg->MitFallrohrR = true;
        wg->RinneEinbauen();
        EXPECT_EQ(laeufe(fall.stuecke), fall.laeufe);
    }
}

TEST_F(Rinne, ABevelledCornerIsMitredOnBothWalls)
{
    verketten({traufe({{{0, -3, 2.5}}, {{4, -3, 2.5}}}), traufe({{{4, -3, 2.5}}, {{6, -5, 2.5}}})});
    wg->RinneEinbauen();

    const auto& f = rinne(); // per piece: inner, outer, floor; caps at the run ends
    ASSERT_EQ(f.size(), 8u);
    // Inner lines meet at the eaves corner; outer lines at the intersection of the two lines B out.
    erwartePunkt(1e-4, f[0].corners[3], 4, -3, 2.45);
    erwartePunkt(1e-4, f[4].corners[0], 4, -3, 2.45);
    const double x = 1 - 0.12 * std::sqrt(2.0) + 3.12; // on y = −3.12 and x + y = 1 − 0.12·√2
    erwartePunkt(1e-4, f[1].corners[3], x, -3.12, 2.45);
    erwartePunkt(1e-4, f[5].corners[0], x, -3.12, 2.45);
}

TEST_F(Rinne, WithoutGutterTheOldOneGoesAndNothingIsCounted)
{
    verketten({traufe({{{0, -3, 2.5}}, {{4, -3, 2.5}}})});
    wg->RinneEinbauen();
    const std::int32_t alt = wg->ID_Rinne;
    const std::int32_t zaehler = TALVDeklarationen::DynHolzCounter;

    wg->MitRinne = false;
    wg->RinneEinbauen();
    EXPECT_EQ(wg->ID_Rinne, 0);
    EXPECT_FALSE(player.ObjectExists(alt));
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, zaehler);

    // Every piece sloping: the same outcome.
    wg->MitRinne = true;
    wg->LinksAussen.lock()->RinnenPunkte[2].Z = 3;
    wg->RinneEinbauen();
    EXPECT_EQ(wg->ID_Rinne, 0);
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, zaehler);
}

TEST_F(Rinne, ARefusedObjectIsReportedOnceAndItsIdKeptAsZero)
{
    verketten({traufe({{{0, -3, 2.5}}, {{4, -3, 2.5}}})});
    erzeugungVerweigern();
    wg->RinneEinbauen();
    wg->RinneEinbauen();
    EXPECT_EQ(wg->ID_Rinne, 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Fehler|Fehler 4711");
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, 102);
}

TEST_F(Rinne, AnIdFromAnEmptiedSceneIsNeverDeleted)
{
    verketten({traufe({{{0, -3, 2.5}}, {{4, -3, 2.5}}})});
    wg->RinneEinbauen();
    player.ClearScene();
    // Without the forgetting step the kept id names nothing in the new scene: nothing is touched.
    const std::int32_t fremd = player.addSceneObject(std::make_unique<o2c::SceneObject>());
    wg->RinneEinbauen();
    EXPECT_TRUE(player.ObjectExists(fremd));
    EXPECT_TRUE(player.ObjectExists(wg->ID_Rinne));
}

TEST_F(Rinne, NoSegmentsLeavesEverything)
{
    wg->ID_Rinne = 7;
    wg->RinneEinbauen();
    EXPECT_EQ(wg->ID_Rinne, 7);
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, 100);
}
