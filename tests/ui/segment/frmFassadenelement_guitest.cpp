// The facade functions dialog on a basic lean-to built into a headless player: opened from the
// marked element, every button acts at once, the camera comes back, the wall boxes apply on Enter
// and refuse bad values once. Pictures of the dialog and of the segment with a wall base go to
// frmFassadenelement.png and segment_mauersockel.png.
#include "ui/segment/frmFassadenelement.h"

#include "core/Inilesen.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/FassadenFunktionen.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "offers/Positionsbearbeitung.h"
#include "programm/Programmaufbau.h"
#include "scene/SzenenZustand.h"
#include "support/Dialogort.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

namespace {

// Returns the program's texture folder with a trailing slash, because callers append file names
// straight to it, as the wall-base picture test does with "Douglasie.BMP".
std::string texturOrdner()
{
    return testsupport::programmOrdner("Texturen").string() + "/";
}

// Records what the dialog asks of the windows; the width change widens the element and narrows
// the next one, as the panel does, without moving anything.
struct Fenster : FassadenUmgebung {
    // The element that was marked at the moment the dialog asked for a deletion, in call order.
    std::vector<CFassadenelement*> positionen;
    // Each width request as element and difference, so a test can count how many reached the
    // panel.
    std::vector<std::pair<CFassadenelement*, double>> breiten;
    // IDs of the windows the dialog asked to rebuild.
    std::vector<std::int32_t> aufgebaut;
    void LoescheMarkiertesFassadenelement() override
    {
        // Reads the mark before the base call runs, since that call may clear it.
        positionen.push_back(ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock().get());
        FassadenUmgebung::LoescheMarkiertesFassadenelement();
    }
    void FensterAufbauen(std::int32_t id) override { aufgebaut.push_back(id); }
    // Elements are indexed from 1. A middle element gives its difference to the next one and the
    // last gives it to the one before; with 3 elements and indx 3, element 2 narrows by diff. A
    // single element is only recorded and keeps its width.
    void ChangeSizeFassadenelement(CFassadenelement& e, double diff) override
    {
        breiten.emplace_back(&e, diff);
        const auto& elemente = e.Fassade->Fassadenelemente;
        if (elemente.Count() < 2) return;
        auto nachbar = e.indx < elemente.Count() ? elemente.Item(e.indx + 1) : elemente.Item(e.indx - 1);
        e.Breite += diff, nachbar->Breite -= diff;
    }
};

class FassadenDialog : public ::testing::Test {
protected:
    // Builds a lean-to with one segment whose facade has at least three elements, the first one
    // marked, and a known camera. It also writes an ini whose wall defaults are 0,24 thick and 0,3
    // high at both sides.
    void SetUp() override
    {
        SzenenZustandZuruecksetzen();
        programm = std::make_unique<Programmaufbau>(
            Programmaufbau::Teile{Positionsbearbeitung::Aktuell(), &player, &konstruktor, nullptr});
        // Installed before the model exists so every facade call of the dialog lands in the
        // recorder.
        fenster = std::make_shared<Fenster>(); // the dialog's calls on the windows are recorded
        FassadenUmgebung::Setzen(fenster);
        // Collects message texts instead of showing them; the previous handler is kept for
        // TearDown.
        alt = Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
        // Comma decimals match the ini values written below and the "0,2" style the tests read
        // back.
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        TALVDeklarationen::IniDatei = (ordner / "talvenor.ini").string();
        testsupport::writeFile(TALVDeklarationen::IniDatei, "[Wintergarten]\nMauer_d=0,24\nMauer_hl=0,3\nMauer_hr=0,3\n");
        TALVDeklarationen::TexturPfad = texturOrdner();
        // The texture table is filled from index 1, with one entry.
        TALVDeklarationen::MauerwerkTexturen[1] = {"Klinker rot", "KlinkerRot"};
        TALVDeklarationen::AnzahlMauerwerkTexturen = 1;
        wg = &CWintergarten::NeuesModell();
        // With these three scene values at zero, no dimension lines are drawn in the scene.
        wg->Szenenwerte.MasseVonVorne = wg->Szenenwerte.MasseVonOben = wg->Szenenwerte.MasseVonRechts = 0;
        wg->BauPunktLw = 180;
        wg->DachSparren_b = 0.06, wg->DachSparren_h = 0.16, wg->Aussen_Sparren = 0.02;
        wg->RandSparren_b = 0.08, wg->RandSparren_h = 0.16, wg->Aussen_Randsparren = 0.02;
        wg->DachRiegel_b = 0.12, wg->DachRiegel_h = 0.06, wg->Aussen_DachRiegel = 0.02;
        wg->Wandanschluss_b = wg->Wandanschluss_h = 0.12, wg->Aussen_Wandanschluss = 0.02;
        wg->Traufe_b = 0.12, wg->Traufe_h = 0.2, wg->Aussen_Traufe = 0.02;
        wg->Stuetzen_b = wg->Stuetzen_d = 0.12, wg->Aussen_Stuetzen = 0.02;
        wg->TexturDateinameDach = wg->TexturDateinameRahmen = "Douglasie.BMP";
        wg->TexturDateinameDachAussen = wg->TexturDateinameRahmenAussen = "RAL7016.BMP";
        wg->TexturDateinameGlasDach = "GlasBlau.BMP";
        wg->GlasTransparenzDach = 0.45;
        wg->Material_Wand = "Klinker rot";
        wg->MauerTexturSkalierung = 2;
        wg->SegmentHinzufuegen("links", "1. Grundmodell");
        // On failure, the first collected message tells why the segment was not added.
        ASSERT_EQ(wg->Segmente.Count(), 1) << (meldungen.empty() ? "" : meldungen.front());
        segment = wg->Segmente.Item(1);
        for (const auto& f : segment->Fassaden)
            if (!fassade || f->Fassadenelemente.Count() > fassade->Fassadenelemente.Count()) fassade = f;
        ASSERT_TRUE(fassade);
        while (fassade->Fassadenelemente.Count() < 3) FassadenFunktionen::ElementHinzufuegen(*fassade);
        markieren(1);
        // A camera distinct from anything a rebuild would choose, so kameraWieVorher can tell it
        // came back.
        player.SetCamera(1, 2, 3, 4, 5, 6, 0.5f, false);
        // The flag starts true, meaning nothing to save; geaendert reads its negation as "model
        // changed".
        ModellUmgebung::Aktuell().SpeichernNichtNachfragen = true;
        // Drops anything reported while the model was built, so tests see only the dialog's
        // messages.
        meldungen.clear();
    }
    void TearDown() override
    {
        // Restores the message handler first so that nothing reported during teardown lands in
        // this fixture's vector.
        Meldung::SetzeHandler(alt);
        FassadenUmgebung::Setzen(nullptr);
        ModellUmgebung::Setzen(nullptr);
        TALVDeklarationen::Wintergarten.reset();
        SegmentModelle::Zuruecksetzen();
        SzenenZustandZuruecksetzen();
    }

    std::shared_ptr<CFassadenelement> element(std::int32_t i) const { return fassade->Fassadenelemente.Item(i); }
    void markieren(std::int32_t i) { ModellUmgebung::Aktuell().MarkiertesFassadenelement = element(i); }
    // Any edit that marks the model as changed sets the flag back to false.
    bool geaendert() const { return !ModellUmgebung::Aktuell().SpeichernNichtNachfragen; }
    std::string standard(const char* schluessel) const
    {
        // Reads back the default the dialog writes into the ini, as text in comma format.
        return Inilesen::IniLesen(TALVDeklarationen::IniDatei, "Wintergarten", schluessel);
    }
    // The player IDs of the element's parts of kind "Mauer"; a built wall yields two of them in
    // these tests.
    std::set<std::int32_t> wandIds(const CFassadenelement& e) const
    {
        std::set<std::int32_t> ids;
        for (const auto& t : e.Einzelteile)
            if (t->Art == "Mauer") ids.insert(t->ID);
        return ids;
    }
    bool kameraWieVorher()
    {
        float px, py, pz, ex, ey, ez, t;
        bool par;
        player.GetCamera(px, py, pz, ex, ey, ez, t, par);
        // Only position and target are compared; the remaining value and the projection flag are
        // ignored.
        return px == 1 && py == 2 && pz == 3 && ex == 4 && ey == 5 && ez == 6;
    }

    // Opens the dialog through the positions tab's entry and runs aktion while it is shown; the
    // dialog is closed afterwards unless aktion closed it, and after a while in any case.
    bool oeffnen(const std::function<void(frmFassadenelement&)>& aktion)
    {
        // A zero timer fires once the modal loop of Zeigen is running, so the active modal widget
        // is the dialog. An ASSERT inside only leaves this lambda.
        QTimer::singleShot(0, [aktion] {
            auto* d = qobject_cast<frmFassadenelement*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            aktion(*d);
            // Two calls, because a box that refuses its value keeps the dialog open on the first
            // close.
            if (d->isVisible()) d->close();
            if (d->isVisible()) d->close(); // a refused box keeps it open once
        });
        // Closes any modal widget after 20 seconds so a stuck dialog cannot hang the run.
        QTimer notbremse;
        notbremse.setSingleShot(true);
        QObject::connect(&notbremse, &QTimer::timeout, [] {
            if (auto* d = QApplication::activeModalWidget()) d->close();
        });
        notbremse.start(20000);
        // Blocks until the dialog is closed; its result is what the tests check as opened.
        return frmFassadenelement::Zeigen(nullptr);
    }

    // Select-all makes the typed text replace the box's contents. For an empty text, Backspace
    // deletes the selection and leaves the box empty.
    static void tippen(QLineEdit* box, const char* text)
    {
        box->setFocus();
        box->selectAll();
        if (*text) QTest::keyClicks(box, QString::fromUtf8(text));
        else QTest::keyClick(box, Qt::Key_Backspace);
    }
    // A box is taken as refused when its style sheet mentions red.
    static bool rot(const QLineEdit* box) { return box->styleSheet().contains("red"); }

    testsupport::TempDir ordner;
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    std::unique_ptr<Programmaufbau> programm;
    Meldung::Handler alt;
    std::vector<std::string> meldungen;
    std::shared_ptr<Fenster> fenster;
    CWintergarten* wg = nullptr;
    SegmentZeiger segment;
    std::shared_ptr<CFassade> fassade;
};

TEST_F(FassadenDialog, CountWidthAndHeightActAtOnceAndTheCameraComesBack)
{
    const bool offen = oeffnen([&](frmFassadenelement& d) {
        // Label2 shows the number of elements, three after SetUp.
        EXPECT_EQ(d.Label2->text(), "3");
        EXPECT_EQ(d.fassadenelement, element(1).get());
        EXPECT_FALSE(geaendert()) << "opening changes nothing";
        d.Command2->click();
        EXPECT_EQ(d.Label2->text(), "4");
        EXPECT_EQ(fassade->Fassadenelemente.Count(), 4);
        // Adding a fourth element divides the facade evenly, 1/4 each; after removing one below,
        // each gets 1/3.
        for (const auto& e : fassade->Fassadenelemente) EXPECT_DOUBLE_EQ(e->breite_relativ, 0.25);
        EXPECT_EQ(ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock(), element(1));
        // The width label is the element's width in metres times 1000, formatted without decimals.
        EXPECT_EQ(d.Label5->text().toStdString(), Zahlen::FormatMuster(float(element(1)->Breite * 1000), 0));
        d.Command3->click();
        EXPECT_EQ(d.Label2->text(), "3");
        for (const auto& e : fassade->Fassadenelemente) EXPECT_DOUBLE_EQ(e->breite_relativ, 1.0 / 3);

        // "++" and "--" of the width go to the panel; the label shows what the element got
        const int vorher = d.Label5->text().toInt();
        d.Command7->click();
        // One "++" adds 100 to the label, and the following "--" takes it back.
        EXPECT_EQ(d.Label5->text().toInt(), vorher + 100);
        d.Command6->click();
        EXPECT_EQ(d.Label5->text().toInt(), vorher);
        EXPECT_EQ(fenster->breiten.size(), 2u);

        // the height from 0 down by 100, with the window of the element rebuilt
        d.fassadenelement->ID_Position = 9;
        d.Command9->click();
        EXPECT_EQ(d.Label13->text(), "-100");
        // The label counts mm and Niveau metres: -100 mm is -0.1.
        EXPECT_DOUBLE_EQ(d.fassadenelement->Niveau, -0.1);
        EXPECT_EQ(fenster->aufgebaut, std::vector<std::int32_t>{9});
        d.Command11->click();
        // Command11 steps by 10 upward, from -100 to -90.
        EXPECT_EQ(d.Label13->text(), "-90");
        // a click past the bound a template keeps is refused with the range; the label stays
        d.fassadenelement->Niveau = 99.95;
        d.Label13->setText("99950");
        d.Command8->click();
        EXPECT_EQ(meldungen, std::vector<std::string>{
                                 "Beginn des Fassadenelements über FFB: Bitte einen Wert zwischen -100000 und 100000 mm eingeben."});
        // After the refusal neither the label nor Niveau moved.
        EXPECT_EQ(d.Label13->text(), "99950");
        EXPECT_DOUBLE_EQ(d.fassadenelement->Niveau, 99.95);
        meldungen.clear();

        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.grab().save(testsupport::ablage("frmFassadenelement.png"));
        // Moves the view inside the dialog; after closing, the camera must be back at its SetUp
        // values.
        player.SetCamera(9, 9, 9, 0, 0, 0, 1, false); // a rebuild moved the view
    });
    ASSERT_TRUE(offen);
    EXPECT_TRUE(kameraWieVorher());
    // The height and width clicks marked the model as changed.
    EXPECT_TRUE(geaendert());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

TEST_F(FassadenDialog, ReopensWhereItWasClosed)
{
    // Builds the dialog directly on the facade and its first element instead of through Zeigen.
    testsupport::oeffnetWoErGeschlossenWurde([&] { return std::make_unique<frmFassadenelement>(*fassade, *element(1)); });
}

TEST_F(FassadenDialog, NoMarkedElementOpensNothing)
{
    ModellUmgebung::Aktuell().MarkiertesFassadenelement.reset();
    EXPECT_FALSE(frmFassadenelement::Zeigen(nullptr));
    // No dialog was left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FassadenDialog, MinusRemovesTheWindowPositionAndTheWallOfTheLastElementFirst)
{
    const auto letztes = element(3);
    letztes->ID_Position = 5;
    // The three values are left height, thickness and right height in mm, the order the boxes
    // Text1, Text2 and Text3 show them. The tests require Keins before going on.
    ASSERT_EQ(FassadenFunktionen::MauerEinbauen(*letztes, {"300", "240", "300"}), FassadenFunktionen::Mauerfeld::Keins);
    const auto wand = wandIds(*letztes);
    ASSERT_EQ(wand.size(), 2u);
    // The second element is marked, yet the last one is the one removed.
    markieren(2);
    oeffnen([&](frmFassadenelement& d) { d.Command3->click(); });
    // Exactly one deletion was asked for, and while the last element was marked.
    EXPECT_EQ(fenster->positionen, std::vector<CFassadenelement*>{letztes.get()});
    EXPECT_EQ(letztes->ID_Position, 0);
    // The removed element's wall objects are gone from the player too.
    for (const std::int32_t id : wand) EXPECT_FALSE(player.ObjectExists(id));
    EXPECT_EQ(fassade->Fassadenelemente.Count(), 2);
}

TEST_F(FassadenDialog, MinusOnOneElementDoesNothing)
{
    while (fassade->Fassadenelemente.Count() > 1) FassadenFunktionen::ElementEntfernen(*fassade, nullptr);
    markieren(1);
    // Set again because the removals above marked the model as changed.
    ModellUmgebung::Aktuell().SpeichernNichtNachfragen = true;
    oeffnen([&](frmFassadenelement& d) {
        d.Command3->click();
        EXPECT_EQ(d.Label2->text(), "1");
    });
    EXPECT_EQ(fassade->Fassadenelemente.Count(), 1);
    // A refused removal leaves the model unchanged.
    EXPECT_FALSE(geaendert());
}

TEST_F(FassadenDialog, WallBoxesApplyOnEnterAndRefuseABadValueOnce)
{
    auto& e = *element(1);
    oeffnen([&](frmFassadenelement& d) {
        // The boxes start from the ini defaults in mm: thickness 240, heights 300.
        EXPECT_EQ(d.Text2->text(), "240");
        EXPECT_EQ(d.Text1->text(), "300");
        EXPECT_EQ(d.Text3->text(), "300");
        EXPECT_TRUE(d.Check5->isChecked() && d.Check6->isChecked());
        EXPECT_FALSE(d.Check3->isChecked());

        // with no wall wanted, typing changes nothing
        tippen(d.Text2, "200");
        QTest::keyClick(d.Text2, Qt::Key_Return);
        EXPECT_FALSE(geaendert());
        EXPECT_TRUE(wandIds(e).empty());

        // Turning the wall on builds it from the boxes, including the 200 typed above, and writes
        // that thickness back as the ini default.
        d.Check3->click();
        EXPECT_EQ(wandIds(e).size(), 2u);
        EXPECT_FLOAT_EQ(e.MauerDicke, 0.2f);
        EXPECT_EQ(standard("Mauer_d"), "0,2");
        EXPECT_TRUE(geaendert());
        const auto wand = wandIds(e);

        // Reset so the check below shows the refused value changed nothing.
        ModellUmgebung::Aktuell().SpeichernNichtNachfragen = true;
        tippen(d.Text2, "600");
        EXPECT_TRUE(rot(d.Text2));
        EXPECT_TRUE(meldungen.empty()) << "typing only colours the box";
        QTest::keyClick(d.Text2, Qt::Key_Return);
        EXPECT_EQ(meldungen, std::vector<std::string>{"Wanddicke: Bitte einen Wert zwischen 0 und 500 mm eingeben."});
        // After the refusal the focus goes back to the box so it can be corrected.
        EXPECT_EQ(d.focusWidget(), d.Text2);
        EXPECT_EQ(wandIds(e), wand) << "the wall stays";
        EXPECT_EQ(standard("Mauer_d"), "0,2");
        EXPECT_FALSE(geaendert());

        tippen(d.Text2, "50");
        EXPECT_FALSE(rot(d.Text2));
        QTest::keyClick(d.Text2, Qt::Key_Return);
        // 50 mm is 0.05 m.
        EXPECT_FLOAT_EQ(e.MauerDicke, 0.05f);
        EXPECT_EQ(wandIds(e).size(), 2u);
        EXPECT_EQ(standard("Mauer_d"), "0,05");
        EXPECT_TRUE(geaendert());

        // the "Feldinnenmaß" boxes are crossed over to the members
        d.Check5->click();
        EXPECT_FALSE(e.MauerRechtsinnen);
        EXPECT_TRUE(e.MauerLinksinnen);

        d.Check3->click();
        EXPECT_FALSE(e.MitMauer);
        EXPECT_TRUE(wandIds(e).empty());
        // Only the refusal of 600 produced a message during the whole test.
        EXPECT_EQ(meldungen.size(), 1u);
    });
}

TEST_F(FassadenDialog, EachBadTextInEachBoxIsRefusedAndGetsTheFocus)
{
    auto& e = *element(1);
    // A built wall, so every refusal below can be checked against unchanged wall IDs.
    ASSERT_EQ(FassadenFunktionen::MauerEinbauen(e, {"300", "240", "300"}), FassadenFunktionen::Mauerfeld::Keins);
    oeffnen([&](frmFassadenelement& d) {
        const auto wand = wandIds(e);
        for (QLineEdit* box : {d.Text1, d.Text2, d.Text3})
            for (const char* text : {"", "abc", "1e9", "-10001", "12a"}) {
                meldungen.clear();
                const QString alt = box->text();
                tippen(box, text);
                QTest::keyClick(box, Qt::Key_Return);
                EXPECT_EQ(meldungen.size(), 1u) << box->objectName().toStdString() << " " << text;
                EXPECT_EQ(d.focusWidget(), box);
                EXPECT_EQ(wandIds(e), wand);
                // Restores the old text so the next case starts from a valid box.
                box->setText(alt);
            }
        // Check3 on with a refused box: the message, and the box stays unchecked
        d.Check3->click();
        EXPECT_FALSE(e.MitMauer);
        d.Text1->setText("x");
        meldungen.clear();
        // Turning it on with "x" in the left height is refused, so the box stays unchecked.
        d.Check3->click();
        EXPECT_FALSE(d.Check3->isChecked());
        EXPECT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(d.focusWidget(), d.Text1);
        d.Text1->setText("300");
    });
}

// A value typed and left without Enter is applied when the dialog closes; a refused one keeps
// the dialog open once, and closing again leaves the wall as it was.
TEST_F(FassadenDialog, ClosingAppliesWhatIsStillTyped)
{
    auto& e = *element(1);
    ASSERT_EQ(FassadenFunktionen::MauerEinbauen(e, {"300", "240", "300"}), FassadenFunktionen::Mauerfeld::Keins);
    oeffnen([&](frmFassadenelement& d) {
        tippen(d.Text3, "450");
        // Command1 closes the dialog; the 450 typed in the right height is applied first, giving
        // 0.45 m.
        d.Command1->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FLOAT_EQ(e.MauerHoeheRechts, 0.45f);
    const auto wand = wandIds(e);
    oeffnen([&](frmFassadenelement& d) {
        // -20000 lies outside the heights' range of -10000 to 10000.
        tippen(d.Text1, "-20000");
        d.Command1->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(meldungen, std::vector<std::string>{
                                 "Mauersockel bis zur Höhe von links: Bitte einen Wert zwischen -10000 und 10000 mm eingeben."});
        // The second close goes through and drops the refused value; the left height keeps 0.3.
        d.Command1->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FLOAT_EQ(e.MauerHoeheLinks, 0.3f);
    EXPECT_EQ(wandIds(e).size(), 2u);
}

TEST_F(FassadenDialog, OpeningOnAWallRebuildsExactlyThatWallAndMakesItTheDefault)
{
    auto& e = *element(1);
    // The two flags appear as Check5 unchecked and Check6 checked.
    ASSERT_EQ(FassadenFunktionen::MauerEinbauen(e, {"250", "175", "350", false, true}), FassadenFunktionen::Mauerfeld::Keins);
    // The ini now lacks both height defaults; opening on the wall writes all three from it.
    testsupport::writeFile(TALVDeklarationen::IniDatei, "[Wintergarten]\nMauer_d=0,24\n");
    ModellUmgebung::Aktuell().SpeichernNichtNachfragen = true;
    oeffnen([&](frmFassadenelement& d) {
        EXPECT_EQ(d.Text1->text(), "250");
        EXPECT_EQ(d.Text2->text(), "175");
        EXPECT_EQ(d.Text3->text(), "350");
        EXPECT_FALSE(d.Check5->isChecked());
        EXPECT_TRUE(d.Check6->isChecked());
        EXPECT_TRUE(d.Check3->isChecked());
    });
    EXPECT_EQ(wandIds(e).size(), 2u);
    EXPECT_EQ(standard("Mauer_d"), "0,175");
    EXPECT_EQ(standard("Mauer_hl"), "0,25");
    EXPECT_EQ(standard("Mauer_hr"), "0,35");
    // Rebuilding the wall on opening does not mark the model as changed.
    EXPECT_FALSE(geaendert());
    EXPECT_TRUE(meldungen.empty());
}

// A wall of 900 mm from an older file: the rebuild is refused, the wall stays as it is.
TEST_F(FassadenDialog, OpeningOnAWallOutOfRangeKeepsIt)
{
    auto& e = *element(1);
    ASSERT_EQ(FassadenFunktionen::MauerEinbauen(e, {"300", "240", "300"}), FassadenFunktionen::Mauerfeld::Keins);
    const auto wand = wandIds(e);
    // 0.9 m shows as 900, above the thickness range of 0 to 500.
    e.MauerDicke = 0.9f;
    oeffnen([&](frmFassadenelement& d) {
        EXPECT_EQ(d.Text2->text(), "900");
        EXPECT_TRUE(rot(d.Text2));
    });
    EXPECT_EQ(meldungen, std::vector<std::string>{"Wanddicke: Bitte einen Wert zwischen 0 und 500 mm eingeben."});
    EXPECT_EQ(wandIds(e), wand);
    EXPECT_TRUE(e.MitMauer);
}

TEST_F(FassadenDialog, PictureOfTheSegmentWithAWallBase)
{
    // Without the program's textures the picture would say nothing, so the test stops here.
    ASSERT_TRUE(std::filesystem::exists(texturOrdner() + "Douglasie.BMP")) << "keine Texturen in " << texturOrdner();
    for (const auto& e : fassade->Fassadenelemente)
    {
        // A 600 mm wall base on every element of the facade.
        ASSERT_EQ(FassadenFunktionen::MauerEinbauen(*e, {"600", "240", "600"}), FassadenFunktionen::Mauerfeld::Keins);
        EXPECT_EQ(wandIds(*e).size(), 2u);
    }
    wg->LoescheMarkierung();
    ModellUmgebung::Aktuell().MarkiereFassadenelement(0, 0);
    player.BackColor(0xF0E0C0);
    player.SetCamera(-1, -1.5, 1.0, -4.5, -9.5, 3.5, 0.6f, false);
    // The player writes a bitmap, which is then loaded and stored again as PNG.
    ASSERT_TRUE(player.SaveImage(2, true, 1000, 640, testsupport::ablagePfad("segment_mauersockel.bmp").string())) << player.LetzterFehler();
    QImage bild(testsupport::ablage("segment_mauersockel.bmp"));
    ASSERT_FALSE(bild.isNull());
    bild.save(testsupport::ablage("segment_mauersockel.png"));
}

} // namespace
