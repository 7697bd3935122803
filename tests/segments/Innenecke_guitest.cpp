// The inner house corner "Innenecke" between a basic lean-to along each of the two house walls,
// drawn under Xvfb. Pictures: innenecke.png (from the garden), innenecke_oben.png,
// innenecke_kehle.png (the re-entrant corner close up).
#include "LeantoBildumgebung.h"

namespace {

std::int32_t teile(const CSegment& s, const std::string& art)
{
    std::int32_t n = 0;
    for (const auto& t : s.Einzelteile) n += t->Art == art;
    return n;
}

// The corner's walls are set before the second lean-to is added, which then runs along the left wall.
TEST_F(LeantoBild, InneneckeZwischenZweiAnbauten)
{
    wg->FileVersion = "6.04";
    wg->SegmentHinzufuegen("links", "1. Grundmodell");
    wg->SegmentHinzufuegen("links", "Innenecke");
    ASSERT_EQ(wg->Segmente.Count(), 2) << (meldungen.empty() ? "" : meldungen.front());
    auto& ecke = *wg->Segmente.Item(2);
    ecke.BreiteHintenLinks = ecke.BreiteHintenRechts = 4.5, ecke.TiefeLinks = ecke.TiefeRechts = 3;
    ecke.TeilungBreiteLinks = ecke.TeilungBreiteRechts = 3;
    ecke.TeilungTiefeLinks = ecke.TeilungTiefeRechts = 2;
    wg->KehlSparren_b = 0.1, wg->KehlSparren_h = 0.18, wg->Aussen_Kehlsparren = 0.02;
    wg->Aktualisieren();
    wg->SegmentHinzufuegen("links", "1. Grundmodell");
    ASSERT_EQ(wg->Segmente.Count(), 3) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_EQ(teile(ecke, "Glas"), 2);
    EXPECT_EQ(teile(ecke, "Kehlsparren"), 1);
    EXPECT_EQ(ecke.Fassaden.Count(), 2);
    wg->LoescheMarkierung();
    EXPECT_FALSE(bild("innenecke", -3.5, -3, 1.4, 3.5, -11, 5.5).isNull());
    EXPECT_FALSE(bild("innenecke_oben", -3.5, -3.2, 1.5, -1, -6, 13).isNull());
    EXPECT_FALSE(bild("innenecke_kehle", -3.5, -3, 2.2, -0.5, -6, 2.6).isNull());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

} // namespace
