// The hipped ends closing a basic lean-to on both sides: "Modell 3" on the left, the slanted
// "Modell 3a" on the right, drawn under Xvfb. Pictures: modell3_modell3a.png and
// modell3_modell3a_oben.png.
#include "LeantoBildumgebung.h"

namespace {

TEST_F(LeantoBild, Modell3UndModell3a)
{
    wg->GratSparren_b = 0.08, wg->GratSparren_h = 0.18, wg->Aussen_Gratsparren = 0.02;
    wg->SegmentHinzufuegen("links", "1. Grundmodell");
    wg->SegmentHinzufuegen("links", "Modell 3");
    wg->SegmentHinzufuegen("rechts", "Modell 3a");
    // Three segments are expected: the base lean-to, Modell 3 on its left and Modell 3a on its
    // right; on failure the first collected message, if any, is shown.
    ASSERT_EQ(wg->Segmente.Count(), 3) << (meldungen.empty() ? "" : meldungen.front());
    for (const auto& s : wg->Segmente) {
        s->MitGlas = s->MitGratsparren = s->MitWandanschluss = s->MitTraufe = s->MitZwischenStuetzen = 1;
        s->MitRandsparrenLinks = s->MitRandsparrenRechts = 1;
        s->EndstuetzeL = s->EndstuetzeR = true;
        s->Dachueberstand = 0.15;
        // Only the two end pieces get width 2, three depth fields and a glass joint; the base
        // keeps its own sizes.
        if (s->Bezeichnung != "1. Grundmodell") s->Breite = 2, s->TeilungTiefe = 3, s->Glasstoss = 1;
        if (s->Bezeichnung == "Modell 3a") s->TiefeDerSchraege = s->Tiefe / 3;
    }
    // All segments are rebuilt once after the settings, so the counts below see the new values.
    wg->Aktualisieren();
    for (const auto& s : wg->Segmente) {
        if (s->Bezeichnung == "1. Grundmodell") continue;
        std::int32_t glas = 0, grat = 0;
        // Each comparison adds 1 or 0, so this counts the glass panes and hip rafters of the
        // piece.
        for (const auto& t : s->Einzelteile) glas += t->Art == "Glas", grat += t->Art == "Gratsparren";
        EXPECT_EQ(glas, 2) << s->Bezeichnung;
        EXPECT_EQ(grat, 1) << s->Bezeichnung;
        EXPECT_EQ(s->Fassaden.Count(), 2) << s->Bezeichnung;
    }
    wg->LoescheMarkierung();
    EXPECT_FALSE(bild("modell3_modell3a", 0, -1.5, 1.4, -2, -10, 4.5).isNull());
    EXPECT_FALSE(bild("modell3_modell3a_oben", 0, -1.5, 1.5, 0.5, -6, 11).isNull());
    // The message is streamed only when the check fails, so front() is read only on a non-empty
    // list.
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

} // namespace
