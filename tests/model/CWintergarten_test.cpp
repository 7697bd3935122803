// The conservatory and the scene: the scene reads the current model's own values, not a copy,
// and every rebuild reports a failure of its builds once.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/SegmentModelle.h"
#include "platform/player/O2CPlayer.h"
#include "scene/FunktionenKameraEinpassen.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class WintergartenSzene : public ::testing::Test {
protected:
    void SetUp() override
    {
        SzenenZustandZuruecksetzen();
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alterHandler);
        SegmentModelle::Zuruecksetzen();
        TALVDeklarationen::Wintergarten.reset();
        SzenenZustandZuruecksetzen();
    }

    std::vector<std::string> meldungen;
    Meldung::Handler alterHandler;
};

} // namespace

TEST_F(WintergartenSzene, TheSceneReadsTheCurrentModelsOwnValues)
{
    CWintergarten& erstes = CWintergarten::NeuesModell();
    EXPECT_EQ(&erstes, TALVDeklarationen::Wintergarten.get());
    erstes.Szenenwerte.Material_Rinne = "Zink";
    EXPECT_EQ(Szene().WintergartenWerte().Material_Rinne, "Zink"); // a change in the model is seen at once

    // The camera fitting of an empty scene reads the model's size and writes its extents back
    // into the model.
    erstes.Szenenwerte.Breite = 5;
    erstes.Szenenwerte.Laenge = 4;
    O2CPlayer player;
    Funktionen::KameraEinpassen(player, "vorne");
    EXPECT_DOUBLE_EQ(erstes.Szenenwerte.Auswertbreite, 6);
    EXPECT_DOUBLE_EQ(erstes.Szenenwerte.Auswertlaenge, 5);

    // A new conservatory takes the scene along; the old values are no longer read.
    CWintergarten& zweites = CWintergarten::NeuesModell();
    EXPECT_EQ(Szene().Wintergarten, &zweites.Szenenwerte);
    EXPECT_EQ(Szene().WintergartenWerte().Material_Rinne, "");
}

TEST_F(WintergartenSzene, WithoutAModelTheSceneSeesAnEmptyConservatory)
{
    EXPECT_EQ(Szene().Wintergarten, nullptr);
    EXPECT_EQ(Szene().WintergartenWerte().Breite, 0);
    EXPECT_EQ(Szene().WintergartenWerte().MasseVonVorne, 1);
}

// A rebuild in which every part fails the same way shows one message; the next rebuild shows it
// again (a once-per-run rule would hide every later failure).
TEST_F(WintergartenSzene, EveryRebuildReportsAFailureOnce)
{
    CWintergarten& wg = CWintergarten::NeuesModell();
    SegmentModelle::Registrieren({"Meldetest"}, SegmentModelle::Seite::Jede, [](CSegment&, const std::string&) {
        for (int teil = 0; teil < 3; ++teil)
            SzenenDienste::FehlerMelden(TalvError(TalvErrorNr::Ueberlauf, "Überlauf", "Test"), "JetztDarstellen");
    });
    const auto segment = wg.Segmente.Add();
    segment->Bezeichnung = "Meldetest";
    segment->wo = "links";
    segment->TALV = &wg;
    wg.Aktualisieren();
    EXPECT_EQ(meldungen.size(), 1u);
    wg.Aktualisieren();
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0], meldungen[1]);
}
