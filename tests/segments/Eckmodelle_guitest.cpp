// The skewed lean-to "Modell 2" on the left of a basic lean-to and the corner triangle
// "Modell 11a" on its right, and a free corner "FreieEcke" at 60 degrees, where the chain turns,
// between two basic lean-tos, drawn under Xvfb. Pictures: modell2_modell11a.png, freieecke.png,
// freieecke_45_oben.png.
#include "LeantoBildumgebung.h"

namespace {

std::int32_t glasteile(const CSegment& s)
{
    std::int32_t n = 0;
    for (const auto& t : s.Einzelteile) n += t->Art == "Glas";
    return n;
}

TEST_F(LeantoBild, Modell2UndModell11a)
{
    wg->SegmentHinzufuegen("links", "1. Grundmodell");
    wg->SegmentHinzufuegen("links", "Modell 2");
    wg->SegmentHinzufuegen("rechts", "Modell 11a");
    ASSERT_EQ(wg->Segmente.Count(), 3) << (meldungen.empty() ? "" : meldungen.front());
    for (const auto& s : wg->Segmente) {
        s->MitGlas = 1;
        s->EndstuetzeL = s->EndstuetzeR = true;
        s->MitZwischenStuetzen = 1;
        if (s->Bezeichnung == "Modell 2") s->TiefeDerSchraege = s->Tiefe / 2, s->TeilungBreite = 3, s->TeilungTiefe = 3;
        if (s->Bezeichnung == "Modell 11a") s->TeilungBreite = 2, s->TeilungTiefe = 2;
    }
    wg->Aktualisieren();
    for (const auto& s : wg->Segmente)
        if (s->Bezeichnung != "1. Grundmodell") { EXPECT_EQ(glasteile(*s), 1) << s->Bezeichnung; }
    wg->LoescheMarkierung();
    EXPECT_FALSE(bild("modell2_modell11a", -1, -1.5, 1.4, -3.5, -9.5, 4.2).isNull());
    EXPECT_FALSE(bild("modell2_modell11a_oben", -1, -1.5, 1.5, 3.5, 4.5, 9.5).isNull());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// The corner's angle is set before the next segment is added, which then starts turned by it;
// changed afterwards to 45 degrees, the next segment follows it at the rebuild.
TEST_F(LeantoBild, FreieEcke)
{
    wg->SegmentHinzufuegen("links", "1. Grundmodell");
    wg->SegmentHinzufuegen("links", "FreieEcke");
    ASSERT_EQ(wg->Segmente.Count(), 2) << (meldungen.empty() ? "" : meldungen.front());
    auto& ecke = *wg->Segmente.Item(2);
    ecke.Tellerwinkel = 60, ecke.MitGlas = 1, ecke.TeilungBreite = 3, ecke.TeilungTiefe = 2;
    ecke.EndstuetzeL = ecke.EndstuetzeR = true;
    wg->Aktualisieren();
    wg->SegmentHinzufuegen("links", "1. Grundmodell");
    ASSERT_EQ(wg->Segmente.Count(), 3) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_EQ(glasteile(ecke), 1);
    wg->LoescheMarkierung();
    EXPECT_FALSE(bild("freieecke", -2, -1.5, 1.4, -4, -9.5, 4.2).isNull());
    EXPECT_FALSE(bild("freieecke_oben", -3, -2, 1.5, -3, 0, 13).isNull());
    ecke.Tellerwinkel = 45;
    wg->Aktualisieren();
    wg->LoescheMarkierung();
    EXPECT_NEAR(wg->Segmente.Item(3)->wz, ecke.wz - 45, 1e-9);
    EXPECT_FALSE(bild("freieecke_45_oben", -3, -2, 1.5, -3, 0, 13).isNull());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

} // namespace
