// The full rebuild, the rebuild of one segment, and the stored cameras.
#include "CWintergartenTestumgebung.h"

#include "core/frmmain.h"
#include "model/CFassadenelement.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

// The anchor is the first segment of the collection, built on its own side; then the chain is
// walked leftwards with "links" and rightwards with "rechts", whatever side each was added on.
TEST_F(WintergartenKette, TheRebuildStartsAtTheAnchorAndWalksOutwards)
{
    const auto a = segment("A", "rechts");
    const auto b = segment("B", "links", a);       // right of a, though added "links"
    const auto c = segment("C", "rechts", nullptr, a); // left of a
    const auto d = segment("D", "rechts", nullptr, c);
    for (const char* name : {"A", "B", "C", "D"})
        SegmentModelle::Registrieren({name}, SegmentModelle::Seite::Jede, &Kettentest::bauen);
    std::vector<bool> anker;
    Kettentest::Stand().nachBau = [&](CSegment&) { anker.push_back(TALVDeklarationen::ErstesSegmentNeuAufbauen); };

    wg->Aktualisieren();

    EXPECT_EQ(Kettentest::Reihenfolge(), (std::vector<std::string>{"A/rechts", "C/links", "D/links", "B/rechts"}));
    EXPECT_EQ(anker, (std::vector<bool>{true, false, false, false}));
    EXPECT_FALSE(umgebung->SpeichernNichtNachfragen);
}

// Kept ids name objects of the scene the rebuild empties; the builders see them all at 0, so no
// deletion by id can hit an object of the new scene.
TEST_F(WintergartenKette, AfterTheSceneIsEmptiedNoKeptIdIsLeft)
{
    const auto a = segment(Kettentest::Name, "links");
    const auto fassade = a->Fassaden.Add();
    const auto element = fassade->Fassadenelemente.Add();
    element->Fassade = fassade.get();
    element->ID_aco = 7, element->O2Cids = {8, 9};
    wg->ID_Rinne = 3, wg->ID_Markierung = 4;
    const auto platte = wg->Balkone.Add();
    platte->ID = 5;
    umgebung->ID_MarkiertesFassadenelement = 6;

    wg->Aktualisieren();

    ASSERT_EQ(Kettentest::Stand().protokoll.size(), 1u);
    const auto& bau = Kettentest::Stand().protokoll[0];
    EXPECT_EQ(bau.ID_Rinne, 0);
    EXPECT_EQ(bau.ID_Markierung, 0);
    EXPECT_EQ(bau.ID_Balkon, 0);
    EXPECT_EQ(bau.ID_aco, 0);
    EXPECT_EQ(bau.O2Cids, 0u);
    EXPECT_EQ(bau.ID_Element, 0);
}

// The layouts redraw windows by choosing their element and grid row; the user's choice is back
// when the rebuild ends.
TEST_F(WintergartenKette, TheRebuildKeepsTheUsersMarkedElementAndRow)
{
    const auto a = segment(Kettentest::Name, "links");
    const auto fassade = a->Fassaden.Add();
    const auto meins = fassade->Fassadenelemente.Add();
    const auto anderes = fassade->Fassadenelemente.Add();
    umgebung->MarkiertesFassadenelement = meins;
    umgebung->Zeilen = 5, umgebung->Zeile = 3;
    umgebung->SegmenteTab = true;
    Kettentest::Stand().nachBau = [&](CSegment&) {
        umgebung->MarkiertesFassadenelement = anderes;
        umgebung->Zeile = 4;
    };

    wg->Aktualisieren();

    EXPECT_EQ(umgebung->MarkiertesFassadenelement.lock(), meins);
    EXPECT_EQ(umgebung->Zeile, 3);
}

TEST_F(WintergartenKette, TheProgressStepFollowsThePositionsGrid)
{
    segment(Kettentest::Name, "links");
    for (const auto& [zeilen, schritt] : {std::pair{10, 9}, std::pair{0, 98}, std::pair{1, 98}}) {
        umgebung->Zeilen = zeilen;
        wg->Aktualisieren();
        EXPECT_EQ(TALVDeklarationen::FortschrittSchritt, schritt) << zeilen << " Zeilen";
    }
}

// The camera fitting and the dimension lines see the model's segments, read when asked.
TEST_F(WintergartenKette, TheSceneSeesTheSegmentsOfTheModel)
{
    const auto a = segment("Wintergarten", "links");
    a->AnzFussbodenPunkte = 2;
    a->anzSegmentPunkte = 3;
    a->SegmentPunkte[2] = {-2, 0.5, 0};
    const auto sichten = Szene().SegmentListe();
    ASSERT_EQ(sichten.size(), 1u);
    EXPECT_EQ(sichten[0].Bezeichnung, "Wintergarten");
    EXPECT_EQ(sichten[0].Einzelteile, &a->Einzelteile);
    ASSERT_EQ(sichten[0].AnzFussbodenPunkte(), 2);
    EXPECT_EQ(sichten[0].getPunktY(2), 0.5);
}

// --- texture names and the gutter section ------------------------------------------------------

class Texturen : public WintergartenKette {};

TEST_F(Texturen, TheLaterEntryWinsAndAnUnknownMaterialKeepsItsFile)
{
    auto& t = TALVDeklarationen::WintergartenTexturen;
    t[1] = {"Eiche", "eiche1"};
    t[2] = {"Weiss", "weiss"};
    t[3] = {"Eiche", "eiche2"};
    TALVDeklarationen::AnzahlTexturen = 3;
    wg->Szenenwerte.Material_DachHolz = "Eiche";
    wg->Szenenwerte.Material_Rahmen = "Weiss";
    wg->Szenenwerte.Material_Fassade = "Unbekannt";
    wg->TexturDateinameFassade = "alt.BMP";
    wg->TexturDateinameGlasDach = "glas.BMP";

    wg->Aktualisieren(); // no segments: names and section only, the scene stays as it is

    EXPECT_EQ(wg->TexturDateinameDach, "eiche2.BMP");
    EXPECT_EQ(wg->TexturDateinameRahmen, "weiss.BMP");
    EXPECT_EQ(wg->TexturDateinameFassade, "alt.BMP");
    EXPECT_EQ(wg->TexturDateinameGlasDach, "");
}

TEST_F(Texturen, TheGutterSectionIsReadInPercentOfItsSize)
{
    QTemporaryDir ordner;
    const std::string pfad = ordner.path().toStdString() + "/";
    std::filesystem::create_directories(pfad + "Profile");
    std::ofstream(pfad + "Profile/Regenrinne.ini") << "[Allgemein]\nAnzPunkte=2\n[Punkt1]\nx=50\ny=-100\n[Punkt2]\nx=0\ny=0,5\n";
    TALVDeklarationen::ProgrammPfad = pfad;
    wg->Rinnenbreite = 0.12, wg->Rinnenhoehe = 0.08;
    float px = 1, py = 2, pz = 3, ex = 4, ey = 5, ez = 6, tw = 0.5f;
    player.SetCamera(px, py, pz, ex, ey, ez, tw, false);
    const auto kameraVorher = player.camera();

    wg->Aktualisieren();

    const auto& q = wg->Szenenwerte.Rinnenquerschnitt;
    ASSERT_EQ(q.Count(), 2);
    EXPECT_DOUBLE_EQ(q.Item(1)->X, 0.06);
    EXPECT_DOUBLE_EQ(q.Item(1)->Y, -0.08);
    EXPECT_DOUBLE_EQ(q.Item(2)->Y, 0.0004);
    EXPECT_EQ(player.camera(), kameraVorher);

    // A missing file leaves an empty section and the rebuild goes on.
    TALVDeklarationen::ProgrammPfad = pfad + "fehlt/";
    wg->Aktualisieren();
    EXPECT_EQ(wg->Szenenwerte.Rinnenquerschnitt.Count(), 0);
}

// --- cameras ---------------------------------------------------------------------------------------

TEST_F(WintergartenKette, ASavedCameraComesBackAndTheTwoSetsStaySeparate)
{
    player.SetCamera(1, 2, 3, 4, 5, 6, 0.5f, true);
    wg->BlickwinkelSpeichern();
    player.SetCamera(7, 8, 9, 10, 11, 12, 0.25f, false);
    wg->BlickwinkelSpeichern2();
    EXPECT_EQ(wg->Szenenwerte.Px, 1); // set 1 untouched by saving set 2
    EXPECT_EQ(wg->Px2, 7);

    wg->BlickwinkelLaden();
    float w[7];
    bool par = false;
    player.GetCamera(w[0], w[1], w[2], w[3], w[4], w[5], w[6], par);
    EXPECT_EQ((std::vector<float>(w, w + 7)), (std::vector<float>{1, 2, 3, 4, 5, 6, 0.5f}));
    EXPECT_TRUE(par);

    wg->BlickwinkelLaden2();
    player.GetCamera(w[0], w[1], w[2], w[3], w[4], w[5], w[6], par);
    EXPECT_EQ(w[0], 7);
    EXPECT_FALSE(par);
}

// A view zoomed far out (the wheel has no end) is not kept: a template with it would not open.
TEST_F(WintergartenKette, ACameraBeyondTheBoundsIsNotKept)
{
    player.SetCamera(1, 2, 3, 4, 5, 6, 0.5f, true);
    wg->BlickwinkelSpeichern();
    for (const auto& [eyeX, tanw] : {std::pair{2e9f, 0.5f}, std::pair{-1.5e9f, 0.5f}, std::pair{4.0f, 3e9f}}) {
        player.SetCamera(1, 2, 3, eyeX, 5, 6, tanw, false);
        wg->BlickwinkelSpeichern();
        EXPECT_EQ(wg->Szenenwerte.EyeX, 4) << eyeX;
        EXPECT_EQ(wg->Szenenwerte.tanw, 0.5f) << tanw;
        EXPECT_TRUE(wg->Szenenwerte.par);
    }
    player.SetCamera(1, 2, 3, 1e9f, 5, 6, 0.25f, false); // the bound itself is kept
    wg->BlickwinkelSpeichern();
    EXPECT_EQ(wg->Szenenwerte.EyeX, 1e9f);
    EXPECT_FALSE(wg->Szenenwerte.par);
}

TEST_F(WintergartenKette, WhileTheProgramEndsTheCameraIsNotRestored)
{
    player.SetCamera(1, 2, 3, 4, 5, 6, 0.5f, false);
    wg->BlickwinkelSpeichern();
    player.SetCamera(7, 8, 9, 10, 11, 12, 0.25f, false);
    const auto vorher = player.camera();
    frmmain::Instanz().beenden = true;
    wg->BlickwinkelLaden();
    wg->BlickwinkelLaden2();
    frmmain::Instanz().beenden = false;
    EXPECT_EQ(player.camera(), vorher);
}

// --- rebuild of one segment --------------------------------------------------------------------

// The segment's old parts leave the player, not just the view: rebuilding it again and again
// leaves as many objects as one build.
TEST_F(WintergartenKette, RebuildingOneSegmentLeavesNoHiddenObjectsBehind)
{
    Kettentest::Stand().TeileJeSegment = 5;
    const auto a = segment(Kettentest::Name, "links");
    wg->Aktualisieren();
    const auto nachVollem = player.objects().size();
    a->Aktualisieren();
    a->Aktualisieren();
    EXPECT_EQ(player.objects().size(), nachVollem);
    EXPECT_EQ(a->Einzelteile.Count(), 5);
}

// The segment is rebuilt at its own inner connection, and the chain's building point of its
// side ends where it was.
TEST_F(WintergartenKette, RebuildingOneSegmentKeepsTheBuildingPoint)
{
    const auto a = segment(Kettentest::Name, "rechts");
    a->AnschlussLX = 1.5, a->AnschlussLY = 0.25, a->AnschlussLWz = 170, a->Zusatzwinkel = 5;
    wg->BauPunktRx = 9, wg->BauPunktRy = 8, wg->BauPunktRw = 7;
    double gesehen[3] = {};
    Kettentest::Stand().nachBau = [&](CSegment&) {
        gesehen[0] = wg->BauPunktRx, gesehen[1] = wg->BauPunktRy, gesehen[2] = wg->BauPunktRw;
    };
    a->Aktualisieren();
    EXPECT_EQ(gesehen[0], 1.5);
    EXPECT_EQ(gesehen[1], 0.25);
    EXPECT_EQ(gesehen[2], 170 + 180 - 5);
    EXPECT_EQ(wg->BauPunktRx, 9);
    EXPECT_EQ(wg->BauPunktRw, 7);
}
