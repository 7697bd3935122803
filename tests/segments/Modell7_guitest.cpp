// The slanted end piece "Modell 7" on the left and the bevelled end piece "Modell 2a" on the right
// of a basic lean-to, drawn under Xvfb. Pictures: modell7_modell2a.png and _oben.png.
#include "LeantoBildumgebung.h"
#include "LeantoTestumgebung.h"

namespace {

// Every switch on, three rafter and two transom fields; the pieces' own sizes.
void endstueckeEinrichten(CWintergarten& wg)
{
    for (const auto& s : wg.Segmente) {
        s->MitGlas = s->MitZwischenStuetzen = s->MitGratsparren = s->MitTraufe = s->MitWandanschluss = 1;
        s->MitRandsparrenLinks = s->MitRandsparrenRechts = 1;
        s->EndstuetzeL = s->EndstuetzeR = true;
        if (s->Bezeichnung == "1. Grundmodell") continue;
        s->TeilungBreite = 3, s->TeilungTiefe = 2;
        s->BreiteVorne = s->Breite * 0.6;
        s->TiefeDerSchraege = s->Tiefe / 2, s->BreiteDerSchraege = s->Breite / 2;
        s->BreiteMitte = s->Breite * 0.9, s->TiefeVorne = s->Tiefe / 2;
    }
    wg.Aktualisieren();
}

TEST_F(LeantoBild, Modell7UndModell2a)
{
    wg->SegmentHinzufuegen("links", "1. Grundmodell");
    wg->SegmentHinzufuegen("links", "Modell 7");
    wg->SegmentHinzufuegen("rechts", "Modell 2a");
    ASSERT_EQ(wg->Segmente.Count(), 3) << (meldungen.empty() ? "" : meldungen.front());
    endstueckeEinrichten(*wg);
    for (const auto& s : wg->Segmente) {
        if (s->Bezeichnung == "1. Grundmodell") continue;
        EXPECT_EQ(TeileDerArt(*s, "Glas").size(), 1u) << s->Bezeichnung;
        EXPECT_EQ(TeileDerArt(*s, "Randsparren").size(), 1u) << s->Bezeichnung;
        EXPECT_EQ(s->Fassaden.Count(), 2) << s->Bezeichnung;
    }
    wg->LoescheMarkierung();
    EXPECT_FALSE(bild("modell7_modell2a", 0, -1.5, 1.4, -2, -10.5, 4.6).isNull());
    EXPECT_FALSE(bild("modell7_modell2a_oben", 0, -1.5, 0, 0.3, -6, 12.5).isNull());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// "Modell 2a vari." on the left, "Modell 7" on the right. Pictures: modell2avari_modell7.png and _oben.png.
TEST_F(LeantoBild, Modell2aVariUndModell7)
{
    wg->SegmentHinzufuegen("links", "1. Grundmodell");
    wg->SegmentHinzufuegen("links", "Modell 2a vari.");
    wg->SegmentHinzufuegen("rechts", "Modell 7");
    ASSERT_EQ(wg->Segmente.Count(), 3) << (meldungen.empty() ? "" : meldungen.front());
    endstueckeEinrichten(*wg);
    EXPECT_EQ(wg->Segmente.Item(2)->Fassaden.Count(), 3);
    wg->LoescheMarkierung();
    EXPECT_FALSE(bild("modell2avari_modell7", 0, -1.5, 1.4, 2, -10.5, 4.6).isNull());
    EXPECT_FALSE(bild("modell2avari_modell7_oben", 0, -1.5, 0, 0.3, -6, 12.5).isNull());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

} // namespace
