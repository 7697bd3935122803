// The segment functions without their window: each display switch sets its member and rebuilds
// once with the camera kept, the walk through the roof fields wraps, the flap kind of a field is
// read safely, and the blue outline of the chosen field never piles up.
#include "ModellSzenenTest.h"
#include "TestModell.h"

#include "model/ModellUmgebung.h"
#include "model/SegmentExtras.h"

#include <utility>
#include <vector>

namespace {

class SegmentExtrasTest : public ModellSzenenTest {
protected:
    void SetUp() override
    {
        ModellSzenenTest::SetUp();
        TestModell::Registrieren();
        wg->BauPunktLw = 180;
        // No dimension lines: their number plates are large pictures, and nothing here reads them.
        wg->Szenenwerte.MasseVonVorne = wg->Szenenwerte.MasseVonOben = wg->Szenenwerte.MasseVonRechts = 0;
        wg->Szenenwerte.MasseVonLinks = 0;
        seg = TestModell::NeuesSegment(*wg);
        wg->LinksAussen = wg->RechtsAussen = seg;
        wg->Aktualisieren();
        TestModell::Bauprotokoll().clear();
        felder();
    }
    // Three roof fields of 1 × 3 m side by side (the test model makes none).
    void felder()
    {
        for (int i = 0; i < 3; ++i) {
            ColPunkt umriss;
            for (const auto& [x, y] : {std::pair{-i - 1.0, 0.0}, {-double(i), 0.0}, {-double(i), -3.0}, {-i - 1.0, -3.0}})
                umriss.Add(x, y, 3);
            seg->DachFeldPolys.Add(umriss);
        }
    }
    void TearDown() override
    {
        SegmentModelle::Zuruecksetzen();
        ModellSzenenTest::TearDown();
    }
    std::vector<float> kamera()
    {
        std::vector<float> k(7);
        bool par = false;
        player.GetCamera(k[0], k[1], k[2], k[3], k[4], k[5], k[6], par);
        return k;
    }

    SegmentZeiger seg;
};

TEST_F(SegmentExtrasTest, EachSwitchSetsItsMemberAndRebuildsOnce)
{
    player.SetCamera(1, 2, 3, 10, -20, 8, 0.4f, false);
    const auto vorher = kamera();
    for (const auto& schalter : SegmentExtras::Schalterliste) {
        for (const std::int32_t wert : {1, 0}) {
            TestModell::Bauprotokoll().clear();
            ModellUmgebung::Aktuell().SpeichernNichtNachfragen = true;
            EXPECT_TRUE(SegmentExtras::Setzen(*seg, schalter, wert)) << schalter.steuerelement;
            EXPECT_EQ(SegmentExtras::Lesen(*seg, schalter), wert) << schalter.steuerelement;
            if (schalter.ende) EXPECT_EQ((*seg).*(schalter.ende), wert == 1);
            else EXPECT_EQ((*seg).*(schalter.mit), wert);
            EXPECT_EQ(TestModell::Bauprotokoll().size(), 1u) << schalter.steuerelement;
            EXPECT_FALSE(ModellUmgebung::Aktuell().SpeichernNichtNachfragen) << schalter.steuerelement;
            EXPECT_EQ(kamera(), vorher) << schalter.steuerelement;
        }
        // The same value again changes nothing and builds nothing.
        TestModell::Bauprotokoll().clear();
        EXPECT_FALSE(SegmentExtras::Setzen(*seg, schalter, 0));
        EXPECT_TRUE(TestModell::Bauprotokoll().empty());
    }
}

TEST_F(SegmentExtrasTest, FieldWalkWrapsAround)
{
    std::vector<std::int32_t> vor, zurueck;
    for (std::int32_t f = 0, i = 0; i < 4; ++i) vor.push_back(f = SegmentExtras::FeldVor(f, 3));
    for (std::int32_t f = 0, i = 0; i < 4; ++i) zurueck.push_back(f = SegmentExtras::FeldZurueck(f, 3));
    EXPECT_EQ(vor, (std::vector<std::int32_t>{1, 2, 3, 1}));
    EXPECT_EQ(zurueck, (std::vector<std::int32_t>{3, 2, 1, 3}));
    EXPECT_EQ(SegmentExtras::FeldVor(0, 0), 0);
    EXPECT_EQ(SegmentExtras::FeldZurueck(0, 0), 0);
    // A field beyond a count that shrank starts over.
    EXPECT_EQ(SegmentExtras::FeldVor(7, 3), 1);
    EXPECT_EQ(SegmentExtras::FeldZurueck(7, 3), 3);
}

TEST_F(SegmentExtrasTest, FlapKindOfAField)
{
    // The list is shorter than the fields: the missing field is kind 0, and padding records it.
    for (double art : {5.0, 9.0}) seg->Lueftungsklappen.Add(art);
    const std::pair<std::int32_t, std::int32_t> faelle[] = {{0, 0}, {1, 5}, {2, 0}, {3, 0}, {4, 0}, {-1, 0}};
    for (const auto& [feld, art] : faelle) EXPECT_EQ(SegmentExtras::Klappenart(*seg, feld), art) << feld;
    SegmentExtras::KlappenlisteErgaenzen(*seg);
    EXPECT_EQ(seg->Lueftungsklappen.Count(), 3);
    EXPECT_EQ(seg->Lueftungsklappen.Item(3), 0);
}

TEST_F(SegmentExtrasTest, OutlineIsReplacedNotPiledUp)
{
    auto& umgebung = ModellUmgebung::Aktuell();
    const auto objekte = player.objects().size();
    const std::int32_t erstes = SegmentExtras::FeldMarkieren(*seg, 1);
    ASSERT_GE(erstes, 1);
    EXPECT_EQ(umgebung.ID_Dachfeldmarkierung, erstes);
    EXPECT_EQ(player.object(erstes)->materials.front()->values.color, 0xFF0000); // blue
    EXPECT_FLOAT_EQ(player.GetObjectZ(erstes), 0.02f);
    for (std::int32_t feld : {2, 3, 1}) SegmentExtras::FeldMarkieren(*seg, feld);
    EXPECT_EQ(player.objects().size(), objekte + 1);
    EXPECT_EQ(player.object(erstes), nullptr);
    EXPECT_EQ(SegmentExtras::FeldMarkieren(*seg, 0), 0);
    EXPECT_EQ(player.objects().size(), objekte);
    EXPECT_EQ(SegmentExtras::FeldMarkieren(*seg, 4), 0); // no such field
}

TEST_F(SegmentExtrasTest, FullRebuildDropsTheOutlineId)
{
    ASSERT_GE(SegmentExtras::FeldMarkieren(*seg, 2), 1);
    wg->Aktualisieren();
    EXPECT_EQ(ModellUmgebung::Aktuell().ID_Dachfeldmarkierung, 0);
    felder();
    // Nothing of the new scene is deleted by a later choice.
    const auto objekte = player.objects().size();
    const std::int32_t neu = SegmentExtras::FeldMarkieren(*seg, 1);
    EXPECT_GE(neu, 1);
    EXPECT_EQ(player.objects().size(), objekte + 1);
}

} // namespace
