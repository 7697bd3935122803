// The outer house corner with lean-tos along both walls: "1. Grundmodell" in front of the front
// wall, "Modell 11" round the corner, another "1. Grundmodell" along the side wall, drawn under
// Xvfb. Pictures: modell11_ecke.png, modell11_ecke_oben.png and, seen from behind the
// house corner, modell11_ecke_hauswand.png.
#include "LeantoBildumgebung.h"

namespace {

TEST_F(LeantoBild, Modell11MitAnbauten)
{
    wg->GratSparren_b = 0.08, wg->GratSparren_h = 0.18, wg->Aussen_Gratsparren = 0.02;
    wg->FileVersion = "6.04"; // a conservatory of this version: each segment turns with the chain
    wg->SegmentHinzufuegen("links", "1. Grundmodell");
    wg->SegmentHinzufuegen("links", "Modell 11");
    wg->SegmentHinzufuegen("links", "1. Grundmodell");
    ASSERT_EQ(wg->Segmente.Count(), 3) << (meldungen.empty() ? "" : meldungen.front());
    for (const auto& s : wg->Segmente) {
        s->MitGlas = s->MitGratsparren = s->MitWandanschluss = s->MitTraufe = s->MitZwischenStuetzen = 1;
        s->MitRandsparrenLinks = s->MitRandsparrenRechts = s->MitFussboden = 1;
        s->EndstuetzeL = s->EndstuetzeR = true;
        s->Dachueberstand = 0.15;
        if (s->Bezeichnung != "Modell 11") continue;
        s->BreiteHintenRechts = 1.5, s->BreiteHintenLinks = 1.5, s->TiefeLinks = s->TiefeRechts = 3;
        s->DachueberstandRe = 0.15, s->DachueberstandLi = 0;
        s->TeilungBreiteLinks = s->TeilungBreiteRechts = 4, s->TeilungTiefeLinks = s->TeilungTiefeRechts = 2;
    }
    wg->Aktualisieren();
    const auto ecke = wg->Segmente.Item(2);
    std::int32_t glas = 0, grat = 0, wand = 0;
    for (const auto& t : ecke->Einzelteile)
        glas += t->Art == "Glas", grat += t->Art == "Gratsparren", wand += t->Art == "Wandanschluss";
    EXPECT_EQ(glas, 2);
    EXPECT_EQ(grat, 1);
    EXPECT_EQ(wand, 2);
    EXPECT_EQ(ecke->Fassaden.Count(), 2);
    wg->LoescheMarkierung();
    EXPECT_FALSE(bild("modell11_ecke", -3.5, 0, 1.2, -11, -9, 6).isNull());
    EXPECT_FALSE(bild("modell11_ecke_oben", -3.5, 0, 1, -3, -4, 14).isNull());
    // From behind the house corner: the wall connections along both walls and the corner strip.
    EXPECT_FALSE(bild("modell11_ecke_hauswand", -3.5, 0, 2.95, -2.3, 1.3, 3.9).isNull());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

} // namespace
