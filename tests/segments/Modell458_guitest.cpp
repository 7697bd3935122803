// The hipped corner pieces closing a basic lean-to: "Modell 4 halb" on the left with "Modell 8
// halb" on the right, and "Modell 5 halb" on both sides, drawn under Xvfb. Pictures:
// modell4_modell8.png, modell4_modell8_oben.png, modell5.png, modell5_oben.png.
#include "LeantoBildumgebung.h"

namespace {

class Walmeckenbild : public LeantoBild {
protected:
    // A lean-to with the two pieces at its ends, every switch on, two fields a plane.
    void kette(const std::string& links, const std::string& rechts)
    {
        wg->GratSparren_b = 0.08, wg->GratSparren_h = 0.18, wg->Aussen_Gratsparren = 0.02;
        wg->SegmentHinzufuegen("links", "1. Grundmodell");
        wg->SegmentHinzufuegen("links", links);
        wg->SegmentHinzufuegen("rechts", rechts);
        ASSERT_EQ(wg->Segmente.Count(), 3) << (meldungen.empty() ? "" : meldungen.front());
        const double tiefe = wg->Segmente.Item(1)->Tiefe;
        for (const auto& s : wg->Segmente) {
            s->MitGlas = s->MitGratsparren = s->MitTraufe = s->MitZwischenStuetzen = s->MitFussboden = 1;
            s->MitRandsparrenLinks = s->MitRandsparrenRechts = s->MitWandanschluss = 1;
            s->EndstuetzeL = s->EndstuetzeR = true;
            s->Dachueberstand = 0.15, s->DachueberstandRe = 0.15, s->DachueberstandLi = 0;
            if (s->Bezeichnung == "1. Grundmodell") continue;
            // Turned onto the right end, the piece's own depth to the left runs into the garden.
            const bool rechtsAmEnde = s->wo == "rechts";
            s->Tiefe = tiefe;
            s->TiefeRechts = rechtsAmEnde ? 2.5 : tiefe, s->TiefeLinks = rechtsAmEnde ? tiefe : 2.5;
            s->BreiteDerSchraegeLinks = s->BreiteDerSchraegeRechts = 1;
            s->TeilungBreiteLinks = s->TeilungBreite = s->TeilungBreiteRechts = 2;
            s->TeilungTiefeLinks = s->TeilungTiefe = s->TeilungTiefeRechts = 2;
        }
        wg->Aktualisieren();
        for (const auto& s : wg->Segmente) {
            if (s->Bezeichnung == "1. Grundmodell") continue;
            const std::int32_t ebenen = s->Bezeichnung == "Modell 4 halb" ? 2 : 3;
            std::int32_t glas = 0, grat = 0;
            for (const auto& t : s->Einzelteile) glas += t->Art == "Glas", grat += t->Art == "Gratsparren";
            EXPECT_EQ(glas, ebenen) << s->Bezeichnung;
            EXPECT_EQ(grat, ebenen - 1) << s->Bezeichnung;
            EXPECT_EQ(s->Fassaden.Count(), ebenen) << s->Bezeichnung;
        }
        wg->LoescheMarkierung();
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    }
};

TEST_F(Walmeckenbild, Modell4UndModell8)
{
    kette("Modell 4 halb", "Modell 8 halb");
    EXPECT_FALSE(bild("modell4_modell8", -1.5, -1.8, 1.2, -3, -13, 6).isNull());
    EXPECT_FALSE(bild("modell4_modell8_oben", -1.5, -1.8, 1.5, -1.5, -6, 14).isNull());
}

TEST_F(Walmeckenbild, Modell5)
{
    kette("Modell 5 halb", "Modell 5 halb");
    EXPECT_FALSE(bild("modell5", -1.5, -1.8, 1.2, -3, -13, 6).isNull());
    EXPECT_FALSE(bild("modell5_oben", -1.5, -1.8, 1.5, -1.5, -6, 14).isNull());
}

} // namespace

namespace {

// In the furnishing mode the conservatory is rebuilt without roof glass, so the hipped roofs stay
// open to place furniture; the priced glass area stays as it was.
TEST_F(Walmeckenbild, EinrichtungsmodusLaesstDieDaecherOffen)
{
    kette("Modell 4 halb", "Modell 8 halb");
    wg->MarkiertesSegment.reset(); // the picture shows the roofs, not the marking
    Szene().EinrichtungsModus = true;
    wg->Aktualisieren();
    Szene().EinrichtungsModus = false;
    for (const auto& s : wg->Segmente)
        for (const auto& t : s->Einzelteile)
            if (t->Art == "Glas") {
                EXPECT_LE(t->ID, 0) << s->Bezeichnung;
                EXPECT_GT(t->glasflaeche, 0) << s->Bezeichnung;
            }
    EXPECT_FALSE(bild("walm_einrichtungsmodus", -1.5, -1.8, 1.2, -3, -13, 6).isNull());
}

} // namespace
