// The segment choice over a conservatory of real models on a headless player: the chosen model is
// added on the chosen side with its angle and offset, a closed end gives its message, Cancel and
// Esc add nothing, out-of-range or non-number values keep the dialog open, and a missing picture
// is named once and replaced by the placeholder.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "model/FunktionenWintergartenStandards.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "offers/Positionsbearbeitung.h"
#include "programm/Programmaufbau.h"
#include "scene/SzenenZustand.h"
#include "support/TestSupport.h"
#include "ui/segment/frmSegmentwahl.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

// Two models a side: the basic lean-to in the middle lists, the hipped end "Modell 3", which
// closes its end, in the end lists; the right end's picture is missing.
const char* const Fixture = "[Allgemein]\nAnzLinksMitte=1\nAnzLinksEnde=1\nAnzLinksEcke=0\n"
                            "AnzRechtsMitte=1\nAnzRechtsEnde=1\nAnzRechtsEcke=0\n"
                            "[LinksMitte1]\nBezeichnung=Grundmodell\nTyp=1. Grundmodell\nBitmap=a.png\n"
                            "[LinksEnde1]\nBezeichnung=Walm\nTyp=Modell 3\nBitmap=a.png\n"
                            "[RechtsMitte1]\nBezeichnung=Grundmodell\nTyp=1. Grundmodell\nBitmap=a.png\n"
                            "[RechtsEnde1]\nBezeichnung=Walm\nTyp=Modell 3\nBitmap=Segmente/fehlt.bmp\n";

class Segmentwahl : public ::testing::Test {
protected:
    TempDir ordner;
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    std::unique_ptr<Programmaufbau> programm;
    Meldung::Handler alt;
    std::vector<std::string> meldungen;
    CWintergarten* wg = nullptr;

    void SetUp() override
    {
        testsupport::writeFile(ordner / "Standards/Segment.ini", Fixture);
        QImage bild(64, 48, QImage::Format_RGB32);
        bild.fill(Qt::darkGreen);
        fs::create_directories(ordner / "Graphics");
        ASSERT_TRUE(bild.save(QString::fromStdString((ordner / "Graphics/a.png").string())));
        bild.fill(Qt::white);
        ASSERT_TRUE(bild.save(QString::fromStdString((ordner / "Graphics/nopic.bmp").string())));
        TALVDeklarationen::ProgrammPfad = ordner.str();
        TALVDeklarationen::ProgrammVersion = "6.04"; // new segments keep their extra angle

        SzenenZustandZuruecksetzen();
        programm = std::make_unique<Programmaufbau>(
            Programmaufbau::Teile{Positionsbearbeitung::Aktuell(), &player, &konstruktor, nullptr});
        alt = Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
        wg = &CWintergarten::NeuesModell();
        Funktionen::WintergartenStandardsLaden(*wg, testsupport::sourcePath("data/Standards/talvenor.ini").string());
        wg->BauPunktLw = 180;
        wg->SegmentHinzufuegen("links", "1. Grundmodell");
        ASSERT_EQ(wg->Segmente.Count(), 1);
        meldungen.clear();
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alt);
        TALVDeklarationen::Wintergarten.reset();
        SegmentModelle::Zuruecksetzen();
        SzenenZustandZuruecksetzen();
    }

    // Runs the panel's call with the open dialog handed to `bedienen`; true when a segment was added.
    bool hinzufuegen(const std::function<void(frmSegmentwahl&)>& bedienen)
    {
        bool bedient = false;
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [&] {
            auto* d = qobject_cast<frmSegmentwahl*>(QApplication::activeModalWidget());
            if (!d || bedient) return;
            bedient = true;
            // Focus and key events reach only the active window.
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            bedienen(*d);
            // A dialog the test left open is closed, so a failing step cannot hang the run.
            if (d->isVisible()) d->reject();
        });
        takt.start(10);
        const bool ergebnis = SegmentAusWahlHinzufuegen(nullptr);
        EXPECT_TRUE(bedient);
        return ergebnis;
    }

    static void klicken(QListWidget* liste, int zeile, bool doppelt = false)
    {
        const QPoint mitte = liste->visualItemRect(liste->item(zeile)).center();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, mitte);
        if (doppelt) QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, mitte);
    }
    static void tippen(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->setText(text);
    }
};

TEST_F(Segmentwahl, AddsTheChosenModelOnItsSideWithTheAngleOfThatSideAndTheOffsetInMetres)
{
    struct Fall {
        int liste;
        QString links, rechts, versatz;
        bool doppelklick;
        std::string typ, wo;
        double winkel, versatz_m;
    };
    const std::vector<Fall> faelle{
        {0, "5", "30", "250", false, "1. Grundmodell", "links", 5, 0.25},
        {3, "30", "-10,5", "0", true, "1. Grundmodell", "rechts", -10.5, 0},
        {4, "0", "0", "-100", false, "Modell 3", "rechts", 0, -0.1},
    };
    for (const auto& f : faelle) {
        const auto vorher = wg->Segmente.Count();
        EXPECT_TRUE(hinzufuegen([&](frmSegmentwahl& d) {
            // A click in another list first: the later click takes the choice.
            klicken(d.Listen()[f.liste == 0 ? 3 : 0], 0);
            d.Text1->setText(f.links), d.Text2->setText(f.rechts), d.Text3->setText(f.versatz);
            klicken(d.Listen()[f.liste], 0, f.doppelklick);
            for (int i = 0; i < 6; ++i) EXPECT_EQ(d.Listen()[i]->selectedItems().size(), i == f.liste ? 1 : 0);
            if (!f.doppelklick) QTest::mouseClick(d.Command1, Qt::LeftButton);
        })) << f.typ;
        ASSERT_EQ(wg->Segmente.Count(), vorher + 1) << (meldungen.empty() ? "" : meldungen.front());
        const auto neu = wg->Segmente.Item(wg->Segmente.Count());
        EXPECT_EQ(neu->Bezeichnung, f.typ);
        EXPECT_EQ(neu->wo, f.wo);
        EXPECT_DOUBLE_EQ(neu->Zusatzwinkel, f.winkel);
        EXPECT_DOUBLE_EQ(neu->VersatzNachVorne, f.versatz_m);
        EXPECT_EQ((f.wo == "links" ? wg->LinksAussen : wg->RechtsAussen).lock(), neu);
        EXPECT_EQ(wg->MarkiertesSegment.lock(), neu);
    }
    // The missing picture of the right end was named on each opening.
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.front(), (ordner / "Graphics/Segmente/fehlt.bmp").string() + " nicht gefunden.");
}

// The dialog offers every list whatever the chain; the conservatory refuses a closed end.
TEST_F(Segmentwahl, AClosedEndGivesItsMessageAndAddsNothing)
{
    wg->BauPunktLVorhanden = false;
    EXPECT_FALSE(hinzufuegen([](frmSegmentwahl& d) {
        EXPECT_EQ(d.ListViewLinksEnde->count(), 1);
        klicken(d.ListViewLinksEnde, 0);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(wg->Segmente.Count(), 1);
    EXPECT_NE(std::find(meldungen.begin(), meldungen.end(), "Links nicht mehr möglich"), meldungen.end());
}

// Escape closes the dialog as "Abbrechen" does, from the dialog and from a box.
TEST_F(Segmentwahl, CancelAndEscAddNothing)
{
    const std::pair<const char*, std::function<void(frmSegmentwahl&)>> wege[] = {
        {"Abbrechen", [](frmSegmentwahl& d) { QTest::mouseClick(d.Command2, Qt::LeftButton); }},
        {"Esc", [](frmSegmentwahl& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"Esc in a box", [](frmSegmentwahl& d) { QTest::keyClick(d.Text1, Qt::Key_Escape); }},
    };
    for (const auto& [name, abbrechen] : wege) {
        SCOPED_TRACE(name);
        bool geschlossen = false;
        EXPECT_FALSE(hinzufuegen([&](frmSegmentwahl& d) {
            klicken(d.ListViewLinksMitte, 0);
            abbrechen(d);
            geschlossen = !d.isVisible();
        }));
        EXPECT_TRUE(geschlossen);
        EXPECT_EQ(wg->Segmente.Count(), 1);
    }
    // Nothing chosen: OK keeps the dialog open without a message.
    EXPECT_FALSE(hinzufuegen([&](frmSegmentwahl& d) {
        meldungen.clear();
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(meldungen.empty());
    }));
    EXPECT_EQ(wg->Segmente.Count(), 1);
}

TEST_F(Segmentwahl, OkWithAValueOutOfRangeOrNoNumberShowsTheRangeMessageAndStaysOpen)
{
    struct Fall {
        int box; // 1, 2, 3
        QString text;
        std::string meldung;
    };
    const std::string winkel = ": Bitte einen Wert zwischen -90 und 180 Grad eingeben.";
    const std::string versatz = "Versatz nach vorne: Bitte einen Wert zwischen -10000 und 10000 mm eingeben.";
    const std::vector<Fall> faelle{{1, "500", "Zusätzliche Richtungsänderung rechtsherum" + winkel},
                                   {2, "abc", "Zusätzliche Richtungsänderung linksherum" + winkel},
                                   {3, "abc", versatz},
                                   {3, "10001", versatz}};
    EXPECT_TRUE(hinzufuegen([&](frmSegmentwahl& d) {
        klicken(d.ListViewLinksMitte, 0);
        for (const auto& f : faelle) {
            QLineEdit* box = f.box == 1 ? d.Text1 : f.box == 2 ? d.Text2 : d.Text3;
            tippen(box, f.text);
            meldungen.clear();
            // Enter inside the box presses OK without leaving it.
            QTest::keyClick(box, Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_TRUE(d.isVisible()) << f.text.toStdString();
            EXPECT_EQ(meldungen, std::vector<std::string>{f.meldung}) << f.text.toStdString();
            EXPECT_EQ(box->text(), f.text);
            EXPECT_TRUE(box->hasFocus());
            box->setText("0");
        }
        tippen(d.Text1, "12");
        QTest::keyClick(d.Text1, Qt::Key_Return);
    }));
    EXPECT_EQ(wg->Segmente.Count(), 2);
    EXPECT_DOUBLE_EQ(wg->Segmente.Item(2)->Zusatzwinkel, 12);
}

TEST_F(Segmentwahl, LeavingABoxChecksItsRangeOnce)
{
    EXPECT_FALSE(hinzufuegen([&](frmSegmentwahl& d) {
        tippen(d.Text3, "20000");
        meldungen.clear();
        QTest::keyClick(d.Text3, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(meldungen,
                  std::vector<std::string>{"Versatz nach vorne: Bitte einen Wert zwischen -10000 und 10000 mm eingeben."});
        EXPECT_TRUE(d.Text3->hasFocus());
        QTest::mouseClick(d.Command2, Qt::LeftButton);
    }));
}

// The dialog over the program folder the build lays out, with the generated pictures; the
// picture goes to frmSegmentwahl.png for a look.
TEST_F(Segmentwahl, PictureOfTheDialogWithTheShippedModels)
{
    const fs::path laufzeit = testsupport::programmOrdner();
    ASSERT_TRUE(fs::exists(laufzeit / "Graphics/nopic.bmp")) << "kein Programmordner mit Bildern in " << laufzeit;
    TALVDeklarationen::ProgrammPfad = laufzeit.string() + "/";
    meldungen.clear();
    frmSegmentwahl d(nullptr);
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    for (auto* liste : d.Listen()) EXPECT_GT(liste->count(), 0);
    d.ListViewRechtsEcke->item(0)->setSelected(true);
    EXPECT_TRUE(d.grab().save(testsupport::ablage("frmSegmentwahl.png")));
}

} // namespace
