#include "model/FassadenFunktionen.h"
#include "model/Eingabefeld.h"

#include "FassadenTestumgebung.h"

#include "core/Inilesen.h"
#include "core/Zahlen.h"
#include "support/TestSupport.h"

#include <array>
#include <vector>

using namespace FassadenFunktionen;

namespace {

// Records what the facade functions ask of the windows; the width change of the panel is left
// to a stand-in that only records it.
struct Fenster : FassadenUmgebung {
    // markierungen holds the first argument of each marking call; aufgebaut holds the position ids
    // whose windows were asked to be rebuilt.
    std::vector<std::int32_t> markierungen, aufgebaut;
    std::vector<CFassadenelement*> geloescht; // the marked element at each removal of a position
    std::vector<std::pair<CFassadenelement*, double>> breiten;
    void MarkiereFassadenelement(std::int32_t welches, CFassade& fassade) override
    {
        markierungen.push_back(welches);
        // The call is recorded first and then passed on, so the base marking still runs and the
        // tests can read the marked element and its outline id.
        FassadenUmgebung::MarkiereFassadenelement(welches, fassade);
    }
    void LoescheMarkiertesFassadenelement() override
    {
        // Read before the base call, so it is the element that is marked at the moment of the
        // removal.
        geloescht.push_back(ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock().get());
        FassadenUmgebung::LoescheMarkiertesFassadenelement();
    }
    // These two record the request and do not call the base, so no window is built and no width
    // changes.
    void FensterAufbauen(std::int32_t id) override { aufgebaut.push_back(id); }
    void ChangeSizeFassadenelement(CFassadenelement& e, double diff) override { breiten.emplace_back(&e, diff); }
};

class FassadenFunktionenTest : public FassadenTest {
protected:
    void SetUp() override
    {
        FassadenTest::SetUp();
        // With comma decimals, values written to the ini read like "0,05" and the boxes show
        // "-12,5". Typed input is still accepted with either separator.
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        // A fresh ini in the temporary folder holds no wall defaults, so the boxes start at "0".
        TALVDeklarationen::IniDatei = (ordner / "talvenor.ini").string();
        wg.Material_Wand = "Ziegel";
        segment->Bezeichnung = "1. Grundmodell";
        // The layout of the segments, reduced to what the count relies on: widths from the shares.
        SegmentModelle::FassadenlayoutRegistrieren(
            [this](CSegment&, CFassade& f, std::int32_t p1, std::int32_t p2, std::int32_t p3, std::int32_t p4,
                   std::int32_t p5, std::int32_t p6) {
                layouts.push_back({p1, p2, p3, p4, p5, p6});
                // Each width is the element's share times the facade width. For example, four
                // shares of 0.25 on a facade 3 wide give 0.75 each.
                for (const auto& e : f.Fassadenelemente) e->Breite = e->breite_relativ * f.Breite;
            });
        fenster = std::make_shared<Fenster>();
        FassadenUmgebung::Setzen(fenster);
        // The flag starts set so that a test can see whether the function under test cleared it.
        umgebung->SpeichernNichtNachfragen = true;
    }
    void TearDown() override
    {
        FassadenUmgebung::Setzen(nullptr);
        FassadenTest::TearDown();
    }

    std::vector<double> anteile(const CFassade& f) const
    {
        std::vector<double> a;
        for (const auto& e : f.Fassadenelemente) a.push_back(e->breite_relativ);
        return a;
    }
    std::shared_ptr<CFassadenelement> markiert() const { return umgebung->MarkiertesFassadenelement.lock(); }
    std::string standard(const char* schluessel) const
    {
        return Inilesen::IniLesen(TALVDeklarationen::IniDatei, "Wintergarten", schluessel);
    }
    // A camera away from the one the opener saved.
    void kameraBewegen() { player.SetCamera(9, 9, 9, 1, 2, 3, 0.5f, false); }
    // True when the camera is back at position x 0 and target x 10, the view saved before
    // kameraBewegen moved it to 9, 9, 9. The const_cast is there because GetCamera is called on a
    // const player.
    bool kameraGespeichert() const
    {
        float px, py, pz, ex, ey, ez, t;
        bool par;
        const_cast<O2CPlayer&>(player).GetCamera(px, py, pz, ex, ey, ez, t, par);
        return px == 0 && ex == 10;
    }

    testsupport::TempDir ordner;
    std::shared_ptr<Fenster> fenster;
    std::vector<std::array<std::int32_t, 6>> layouts;
};

using Boxen = std::array<std::string, 3>;
Boxen boxen(const Mauereingabe& a) { return {a.Text1, a.Text2, a.Text3}; }

// Left height 300 mm, thickness 50 mm, right height 300 mm, both checks set. This gives a
// thickness of 0.05 m.
const Mauereingabe wand50{"300", "50", "300", true, true};

} // namespace

TEST_F(FassadenFunktionenTest, PlusMakesEqualElementsAndMarksTheFirstMinusTakesTheLastAway)
{
    // The shares 1.0, 0.5 and 1.5 make a facade 3 wide. Plus turns them into four equal shares of
    // 0.25, so element 4 is 0.75 wide.
    const auto f = fassade({1.0, 0.5, 1.5});
    player.SetCamera(0, 0, 0, 10, 0, 0, 1, false);
    // The camera is saved and then moved, so kameraGespeichert is true only if the function put
    // the saved view back.
    wg.BlickwinkelSpeichern();
    kameraBewegen();

    CFassadenelement* bearbeitet = ElementHinzufuegen(*f);
    ASSERT_EQ(f->Fassadenelemente.Count(), 4);
    EXPECT_EQ(anteile(*f), std::vector<double>(4, 0.25));
    EXPECT_DOUBLE_EQ(f->Fassadenelemente.Item(4)->Breite, 0.75);
    EXPECT_EQ(f->Fassadenelemente.Item(4)->indx, 4);
    EXPECT_EQ(f->Fassadenelemente.Item(4)->Fassade, f.get());
    EXPECT_EQ(bearbeitet, f->Fassadenelemente.Item(1).get());
    EXPECT_EQ(markiert().get(), bearbeitet);
    EXPECT_GT(umgebung->ID_MarkiertesFassadenelement, 0);
    EXPECT_EQ(fenster->markierungen, std::vector<std::int32_t>{10});
    EXPECT_EQ(layouts, (std::vector<std::array<std::int32_t, 6>>{{0, 0, 0, 0, 0, 0}}));
    EXPECT_TRUE(kameraGespeichert());
    EXPECT_FALSE(umgebung->SpeichernNichtNachfragen);

    // The old outline id is kept to show that the new marking deletes it.
    const std::int32_t alteMarkierung = umgebung->ID_MarkiertesFassadenelement;
    kameraBewegen();
    bearbeitet = ElementEntfernen(*f, bearbeitet);
    ASSERT_EQ(f->Fassadenelemente.Count(), 3);
    EXPECT_EQ(anteile(*f), std::vector<double>(3, 1.0 / 3));
    EXPECT_EQ(bearbeitet, f->Fassadenelemente.Item(1).get());
    EXPECT_TRUE(kameraGespeichert());
    // one red outline at a time
    EXPECT_FALSE(player.ObjectExists(alteMarkierung));
    EXPECT_TRUE(player.ObjectExists(umgebung->ID_MarkiertesFassadenelement));
}

TEST_F(FassadenFunktionenTest, MinusOnOneElementDoesNothing)
{
    // With one element, minus returns the same element and leaves the layout, the marking and the
    // flag untouched.
    const auto f = fassade({2.0});
    CFassadenelement* e = f->Fassadenelemente.Item(1).get();
    EXPECT_EQ(ElementEntfernen(*f, e), e);
    EXPECT_EQ(f->Fassadenelemente.Count(), 1);
    EXPECT_TRUE(layouts.empty());
    EXPECT_TRUE(fenster->markierungen.empty());
    EXPECT_TRUE(umgebung->SpeichernNichtNachfragen);
}

// The last element carries a window and a wall; the user had element 2 marked.
TEST_F(FassadenFunktionenTest, MinusRemovesTheWindowPositionAndTheWallOfTheLastElement)
{
    const auto f = fassade({1.0, 1.0, 1.0});
    const auto letztes = f->Fassadenelemente.Item(3);
    letztes->ID_Position = 7;
    letztes->Typ = 2, letztes->AnzFelder = 3;
    ColPunkt glas = punkte({{2, 0, 0}, {3, 0, 0}, {3, 0, 1}});
    ColEinzelteil fensterteile;
    fensterteile.ErzeugeGlas("", "", 0.5, konstruktor, player, "Glas", glas);
    letztes->O2Cids = {fensterteile.Item(1)->ID};
    // The wall adds two parts to the element. Their ids are kept to check that removing the
    // element deletes them.
    ASSERT_EQ(MauerEinbauen(*letztes, wand50), Mauerfeld::Keins);
    std::vector<std::int32_t> wandIds;
    for (const auto& t : letztes->Einzelteile) wandIds.push_back(t->ID);
    ASSERT_EQ(wandIds.size(), 2u);
    umgebung->MarkiertesFassadenelement = f->Fassadenelemente.Item(2);

    // Element 1 is passed as the edited one, yet the last element is removed. The function marks
    // it for the removal even though element 2 was marked, as the recorded removal shows.
    ElementEntfernen(*f, f->Fassadenelemente.Item(1).get());
    EXPECT_EQ(fenster->geloescht, std::vector<CFassadenelement*>{letztes.get()});
    EXPECT_EQ(letztes->ID_Position, 0);
    EXPECT_EQ(letztes->Typ, 0);
    EXPECT_EQ(letztes->AnzFelder, 0);
    EXPECT_FALSE(player.ObjectExists(fensterteile.Item(1)->ID));
    for (const std::int32_t id : wandIds) EXPECT_FALSE(player.ObjectExists(id)) << id;
    EXPECT_EQ(f->Fassadenelemente.Count(), 2);
    EXPECT_EQ(markiert(), f->Fassadenelemente.Item(1)) << "the count change marks the first element";
}

TEST_F(FassadenFunktionenTest, MinusMovesTheEditedAndTheMarkedElementOffTheRemovedOne)
{
    const auto f = fassade({1.0, 1.0});
    const auto letztes = f->Fassadenelemente.Item(2);
    letztes->ID_Position = 4;
    umgebung->MarkiertesFassadenelement = letztes;
    // MarkierungDarstellen returns the id of the outline object, which must be gone once the
    // marked element is removed.
    umgebung->ID_MarkiertesFassadenelement = letztes->MarkierungDarstellen();
    const std::int32_t rot = umgebung->ID_MarkiertesFassadenelement;

    CFassadenelement* bearbeitet = ElementEntfernen(*f, letztes.get());
    EXPECT_EQ(bearbeitet, f->Fassadenelemente.Item(1).get());
    EXPECT_EQ(markiert(), f->Fassadenelemente.Item(1));
    EXPECT_FALSE(player.ObjectExists(rot));
    EXPECT_EQ(fenster->geloescht, std::vector<CFassadenelement*>{letztes.get()});
}

TEST_F(FassadenFunktionenTest, FloorLevelKeepsItsBoundsAndRebuildsTheWindow)
{
    const auto f = fassade({2.0});
    auto& e = *f->Fassadenelemente.Item(1);
    e.ID_Position = 12;
    player.SetCamera(0, 0, 0, 10, 0, 0, 1, false);
    wg.BlickwinkelSpeichern();
    kameraBewegen();
    // The level is typed in millimetres and kept in metres: -100 mm becomes -0.1. An empty string
    // means it was accepted, and the window of position 12 is rebuilt.
    EXPECT_EQ(NiveauSetzen(e, 0 - 100), "");
    EXPECT_DOUBLE_EQ(e.Niveau, -0.1);
    EXPECT_EQ(fenster->aufgebaut, std::vector<std::int32_t>{12});
    EXPECT_TRUE(kameraGespeichert());
    EXPECT_FALSE(umgebung->SpeichernNichtNachfragen);
    // The bounds are inclusive: 25000 mm becomes 25 m, and ±100000 mm are both taken.
    for (const double mm : {25000.0, 100000.0, -100000.0}) {
        EXPECT_EQ(NiveauSetzen(e, mm), "") << mm;
        EXPECT_DOUBLE_EQ(e.Niveau, mm / 1000);
    }
    // Beyond the bounds a template keeps (the buttons add 100 mm a click without end): nothing
    // changes and the message names the value's place and range.
    umgebung->SpeichernNichtNachfragen = true;
    fenster->aufgebaut.clear();
    for (const double mm : {-100001.0, 100001.0, 1e300}) {
        EXPECT_EQ(NiveauSetzen(e, mm),
                  "Beginn des Fassadenelements über FFB: Bitte einen Wert zwischen -100000 und 100000 mm eingeben.");
        // -100.0 m is the value left by the last accepted input, -100000 mm.
        EXPECT_DOUBLE_EQ(e.Niveau, -100.0);
    }
    EXPECT_TRUE(fenster->aufgebaut.empty());
    EXPECT_TRUE(umgebung->SpeichernNichtNachfragen);
}

TEST_F(FassadenFunktionenTest, WidthGoesThroughThePanelsWidthChange)
{
    const auto f = fassade({1.0, 1.0});
    // Each diff reaches ChangeSizeFassadenelement unchanged; the third call carries +0.1.
    for (const double diff : {0.01, -0.01, 0.1, -0.1}) BreiteAendern(*f->Fassadenelemente.Item(2), diff);
    ASSERT_EQ(fenster->breiten.size(), 4u);
    EXPECT_EQ(fenster->breiten[2], std::make_pair(f->Fassadenelemente.Item(2).get(), 0.1));
}

TEST_F(FassadenFunktionenTest, BoxesShowTheDefaultsOrTheElementsOwnWall)
{
    const auto f = fassade({2.0});
    auto& e = *f->Fassadenelemente.Item(1);
    Mauereingabe a = MauerAnzeige(e);
    EXPECT_EQ(boxen(a), (Boxen{"0", "0", "0"}));
    EXPECT_TRUE(a.Check5 && a.Check6);

    // The boxes run left height, thickness, right height. "0,24" and "0.3" are both read and shown
    // as millimetres, while the unreadable "abc" shows as "0".
    testsupport::writeFile(TALVDeklarationen::IniDatei, "[Wintergarten]\nMauer_d=0,24\nMauer_hl=0.3\nMauer_hr=abc\n");
    a = MauerAnzeige(e);
    EXPECT_EQ(boxen(a), (Boxen{"300", "240", "0"}));

    // the element's own wall, the boxes "Feldinnenmaß" crossed over to the members
    e.MitMauer = true;
    e.MauerDicke = 0.175f, e.MauerHoeheLinks = 0.3f, e.MauerHoeheRechts = -0.0125f;
    e.MauerRechtsinnen = false, e.MauerLinksinnen = true;
    a = MauerAnzeige(e);
    // The element's metres are shown as millimetres: -0.0125 becomes "-12,5". Check5 follows
    // MauerRechtsinnen and Check6 follows MauerLinksinnen.
    EXPECT_EQ(boxen(a), (Boxen{"300", "175", "-12,5"}));
    EXPECT_FALSE(a.Check5);
    EXPECT_TRUE(a.Check6);
}

TEST_F(FassadenFunktionenTest, WallIsBuiltOnceAndItsValuesBecomeTheDefaults)
{
    const auto f = fassade({2.0});
    auto& e = *f->Fassadenelemente.Item(1);
    // "300,5" and "300.0" become left 0.3005 m and right 0.3 m. Building twice still leaves the
    // two wall parts of one base.
    const Mauereingabe eingabe{"300,5", "50", "300.0", false, true};
    ASSERT_EQ(MauerEinbauen(e, eingabe), Mauerfeld::Keins);
    ASSERT_EQ(MauerEinbauen(e, eingabe), Mauerfeld::Keins);
    EXPECT_EQ(teileDerArt(e.Einzelteile, "Mauer"), 2) << "exactly one wall base";
    EXPECT_TRUE(e.MitMauer);
    EXPECT_EQ(e.MauerDicke, 0.05f);
    EXPECT_EQ(e.MauerHoeheLinks, 0.3005f);
    EXPECT_EQ(e.MauerHoeheRechts, 0.3f);
    EXPECT_TRUE(e.MauerLinksinnen);   // Check6 "rechts"
    EXPECT_FALSE(e.MauerRechtsinnen); // Check5 "links"
    EXPECT_EQ(standard("Mauer_d"), "0,05");
    EXPECT_EQ(standard("Mauer_hl"), "0,3005");
    EXPECT_EQ(standard("Mauer_hr"), "0,3");
    EXPECT_FALSE(umgebung->SpeichernNichtNachfragen);

    // the rebuild the dialog runs when it opens on the element is no change of the model
    umgebung->SpeichernNichtNachfragen = true;
    // The third argument false rebuilds from the shown values without clearing the flag.
    ASSERT_EQ(MauerEinbauen(e, MauerAnzeige(e), false), Mauerfeld::Keins);
    EXPECT_EQ(teileDerArt(e.Einzelteile, "Mauer"), 2);
    EXPECT_TRUE(umgebung->SpeichernNichtNachfragen);

    MauerEntfernen(e);
    EXPECT_FALSE(e.MitMauer);
    EXPECT_EQ(e.Einzelteile.Count(), 0);
    EXPECT_FALSE(umgebung->SpeichernNichtNachfragen);
    umgebung->SpeichernNichtNachfragen = true;
    MauerEntfernen(e);
    EXPECT_TRUE(umgebung->SpeichernNichtNachfragen) << "nothing was there to remove";
}

TEST_F(FassadenFunktionenTest, RefusedBoxChangesNothing)
{
    struct Fall {
        Mauereingabe eingabe;
        Mauerfeld fehler;
    };
    // The last case shows the thickness box is checked first: it is reported even though "abc" in
    // box 1 is also refused. Thickness must be 0 to 500 mm and the heights -10000 to 10000 mm.
    const Fall faelle[] = {
        {{"300", "", "300"}, Mauerfeld::Text2},      {{"300", "abc", "300"}, Mauerfeld::Text2},
        {{"300", "600", "300"}, Mauerfeld::Text2},   {{"300", "-1", "300"}, Mauerfeld::Text2},
        {{"300", "1e9", "300"}, Mauerfeld::Text2},   {{"-10001", "50", "300"}, Mauerfeld::Text1},
        {{" ", "50", "300"}, Mauerfeld::Text1},      {{"300", "50", "10000,5"}, Mauerfeld::Text3},
        {{"300", "50", "1,2,3"}, Mauerfeld::Text3},  {{"abc", "600", "x"}, Mauerfeld::Text2},
    };
    const auto f = fassade({2.0});
    auto& e = *f->Fassadenelemente.Item(1);
    // The wall is built first, so every refusal can be seen leaving its objects, thickness and ini
    // file as they were.
    ASSERT_EQ(MauerEinbauen(e, wand50), Mauerfeld::Keins);
    const auto vorher = player.objects().size();
    const std::string datei = testsupport::readFile(TALVDeklarationen::IniDatei);
    umgebung->SpeichernNichtNachfragen = true;
    for (const Fall& f : faelle) {
        EXPECT_EQ(MauerEinbauen(e, f.eingabe), f.fehler) << f.eingabe.Text1 << "|" << f.eingabe.Text2 << "|" << f.eingabe.Text3;
        EXPECT_EQ(e.MauerDicke, 0.05f);
    }
    // The refusal names the box and its range.
    EXPECT_EQ(MauerGrenzen(Mauerfeld::Text2).Meldung(), "Wanddicke: Bitte einen Wert zwischen 0 und 500 mm eingeben.");
    EXPECT_EQ(MauerGrenzen(Mauerfeld::Text1).Meldung(),
              "Mauersockel bis zur Höhe von links: Bitte einen Wert zwischen -10000 und 10000 mm eingeben.");
    EXPECT_EQ(MauerGrenzen(Mauerfeld::Text3).Meldung(),
              "Mauersockel bis zur Höhe von rechts: Bitte einen Wert zwischen -10000 und 10000 mm eingeben.");
    EXPECT_EQ(player.objects().size(), vorher) << "the wall stays";
    EXPECT_EQ(testsupport::readFile(TALVDeklarationen::IniDatei), datei);
    EXPECT_TRUE(umgebung->SpeichernNichtNachfragen);
    // the limits themselves and both separators are taken
    for (const Mauereingabe& gut : {Mauereingabe{"-10000", "500", "10000"}, Mauereingabe{"0,5", "0.5", "0"}})
        EXPECT_EQ(MauerEinbauen(e, gut), Mauerfeld::Keins) << gut.Text2;
    // The last accepted input, "0.5" mm of thickness, becomes 0.0005 m.
    EXPECT_EQ(e.MauerDicke, 0.0005f);
}
