// The value take-over dialog over a stand-in panel row: it places itself under the row, offers the
// neighbours that exist, proposes the value and refuses what it cannot work out while staying
// open. A picture goes to frmUebernahme.png.
#include "ui/segment/frmUebernahme.h"

#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/Wertuebernahme.h"
#include "scene/SzenenZustand.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Fixture for the take-over dialog: SetUp builds the marked segment S and a panel row with a "..."
// button, and oeffnen drives the modal dialog that frmUebernahme::Zeigen opens from that button.
class UebernahmeDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        SzenenZustandZuruecksetzen();
        // Messages go into meldungen instead of a box, so tests can compare the exact texts;
        // TearDown puts the earlier handler back.
        alt = Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
        // Decimal comma, so typed pitches such as "0,0" are read and results such as
        // "1648,48639570173" are written with a comma.
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        wg = &CWintergarten::NeuesModell();
        // S is 3.0 deep with a wall height of 2.8 and a front height of 2.2; the expected results
        // "3000" and "2800" are these values in millimetres.
        S = neu("1. Grundmodell", "links", 3.0);
        S->Wandhoehe = 2.8, S->Fronthoehe = 2.2;
        // The dialog works on the marked segment; NoMarkedSegmentOpensNothing clears this to check
        // that nothing opens.
        wg->MarkiertesSegment = S;
        // the panel row: a box and its "..." button at the right
        zeile.setGeometry(400, 300, 300, 40);
        auto* layout = new QHBoxLayout(&zeile);
        layout->addWidget(new QLineEdit(&zeile));
        knopf = new QPushButton(QStringLiteral("..."), &zeile);
        layout->addWidget(knopf);
        zeile.show();
        // The button's global position is only settled once the row is on screen, and the dialog's
        // placement depends on it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&zeile));
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alt);
        TALVDeklarationen::Wintergarten.reset();
    }

    // Adds a segment to the conservatory and points it back at it through TALV.
    SegmentZeiger neu(const char* name, const char* wo, double tiefe)
    {
        auto s = wg->Segmente.Add();
        s->Bezeichnung = name, s->wo = wo, s->Tiefe = tiefe, s->TALV = wg;
        return s;
    }
    // Links S to its neighbour in both directions, as the dialog reads neighbours from S.
    void links(const SegmentZeiger& n) { S->Linksdaneben = n, n->Rechtsdaneben = S; }
    void rechts(const SegmentZeiger& n) { S->Rechtsdaneben = n, n->Linksdaneben = S; }

    // Opens the dialog for wert from the "..." button and runs aktion while it is shown; closes
    // it afterwards with "Abbrechen" unless aktion closed it.
    std::optional<std::string> oeffnen(const std::string& wert, const std::function<void(frmUebernahme&)>& aktion)
    {
        // A zero timer fires only once Zeigen's modal loop runs, so the dialog is then the active
        // modal widget. A failed ASSERT leaves only this lambda.
        QTimer::singleShot(0, [aktion] {
            auto* d = qobject_cast<frmUebernahme*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            aktion(*d);
            if (d->isVisible()) d->Command2->click();
        });
        QTimer notbremse;
        notbremse.setSingleShot(true);
        // Safety net: after 20 seconds any modal widget still open is closed, so a step that never
        // closes the dialog cannot hang the run.
        QObject::connect(&notbremse, &QTimer::timeout, [] {
            if (auto* d = QApplication::activeModalWidget()) d->close();
        });
        notbremse.start(20000);
        // Returns the proposed text, or nothing when the dialog was cancelled or OK had no value
        // to propose.
        return frmUebernahme::Zeigen(&zeile, wert, knopf);
    }

    Meldung::Handler alt;
    std::vector<std::string> meldungen;
    CWintergarten* wg = nullptr;
    SegmentZeiger S;
    QWidget zeile;
    QPushButton* knopf = nullptr;
};

TEST_F(UebernahmeDialog, TakesTheLeftNeighboursDepthAndSitsUnderTheRow)
{
    links(neu("1. Grundmodell", "links", 3.0));
    const auto text = oeffnen(Wertuebernahme::Gesamttiefe, [&](frmUebernahme& d) {
        EXPECT_TRUE(d.Option1->isEnabled());
        EXPECT_FALSE(d.Option2->isEnabled());
        EXPECT_FALSE(d.Option1->isChecked() || d.Option2->isChecked() || d.Option3->isChecked());
        EXPECT_EQ(d.focusWidget(), d.Option1);
        // Bottom right corner of the button: the dialog's top edge and right edge must line up
        // with it.
        const QPoint ecke = knopf->mapToGlobal(QPoint(knopf->width(), knopf->height()));
        EXPECT_EQ(d.pos().y(), ecke.y());
        EXPECT_EQ(d.pos().x() + d.width(), ecke.x());
        d.Option1->click();
        d.Command1->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(text, std::optional<std::string>("3000"));
}

TEST_F(UebernahmeDialog, ClickingIntoThePitchChoosesThePitchRule)
{
    // Only a right neighbour, so Option1 (the left one) is off and the focus starts on Option2.
    rechts(neu("Innenecke", "rechts", 3.0));
    const auto text = oeffnen(Wertuebernahme::Gesamttiefe, [&](frmUebernahme& d) {
        EXPECT_FALSE(d.Option1->isEnabled());
        EXPECT_EQ(d.focusWidget(), d.Option2);
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        // A click into the pitch box chooses the pitch rule (Option3) and selects the proposed
        // pitch "20".
        QTest::mouseClick(d.Text1, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(d.Option3->isChecked());
        EXPECT_EQ(d.Text1->selectedText(), "20");
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.grab().save(testsupport::ablage("frmUebernahme.png"));
        d.Command1->click();
    });
    EXPECT_EQ(text, std::optional<std::string>("1648,48639570173"));
}

TEST_F(UebernahmeDialog, RefusedPitchKeepsTheDialogOpen)
{
    struct Fall {
        const std::string* wert;
        const char* dn;
        bool fokus; // the pitch itself is refused
    };
    // Each case gives a pitch the dialog refuses with "Ungültiger Wert !". For the heights, the
    // focus must go back to the pitch box.
    const Fall faelle[] = {{&Wertuebernahme::Fronthoehe, "", true},       {&Wertuebernahme::Fronthoehe, "abc", true},
                           {&Wertuebernahme::Wandhoehe, "81", true},      {&Wertuebernahme::Wandhoehe, "-1", true},
                           {&Wertuebernahme::Gesamttiefe, "0", false},    {&Wertuebernahme::GesamttiefeLinks, "0,0", false}};
    for (const Fall& f : faelle) {
        meldungen.clear();
        const auto text = oeffnen(*f.wert, [&](frmUebernahme& d) {
            d.Option3->click();
            d.Text1->setText(QString::fromUtf8(f.dn));
            // The focus is moved away before OK, so the later check shows that the dialog itself
            // put it back into the pitch box.
            d.Command2->setFocus();
            d.Command1->click();
            EXPECT_TRUE(d.isVisible()) << f.dn;
            EXPECT_EQ(meldungen, std::vector<std::string>{"Ungültiger Wert !"}) << f.dn;
            if (f.fokus) {
                EXPECT_EQ(d.focusWidget(), d.Text1) << f.dn;
            }
        });
        // A refused value leaves the dialog open, and the later cancel in oeffnen then yields no
        // text.
        EXPECT_FALSE(text) << f.dn;
    }
    // a pitch of 0 for the front height gives the wall height
    const auto text = oeffnen(Wertuebernahme::Fronthoehe, [&](frmUebernahme& d) {
        d.Option3->click();
        d.Text1->setText("0");
        d.Command1->click();
    });
    EXPECT_EQ(text, std::optional<std::string>("2800"));
}

TEST_F(UebernahmeDialog, BevelledNeighbourWithoutDepthIsRefused)
{
    // A neighbour with a bevel but no depth of its own: taking its value over is refused.
    const auto n = neu("Modell 2a", "rechts", 0);
    n->TiefeDerSchraege = 0.8, n->Wandhoehe = 2.8, n->Fronthoehe = 2.2;
    links(n);
    const auto text = oeffnen(Wertuebernahme::Fronthoehe, [&](frmUebernahme& d) {
        d.Option1->click();
        d.Command1->click();
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_FALSE(text);
    EXPECT_EQ(meldungen, std::vector<std::string>{"Ungültiger Wert !"});
}

TEST_F(UebernahmeDialog, SingleSegmentOffersOnlyThePitchAndOkWithoutChoiceProposesNothing)
{
    // With no neighbours only the pitch is offered, and OK with nothing chosen closes without a
    // message and proposes nothing.
    const auto text = oeffnen(Wertuebernahme::Wandhoehe, [&](frmUebernahme& d) {
        EXPECT_FALSE(d.Option1->isEnabled());
        EXPECT_FALSE(d.Option2->isEnabled());
        EXPECT_EQ(d.focusWidget(), d.Option3);
        d.Command1->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(text);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(UebernahmeDialog, RowAtTheLeftEdgeKeepsTheDialogOnTheScreen)
{
    // A narrow row at the screen's left edge: right-aligning the dialog under the button would
    // push it off the screen.
    zeile.move(0, 0);
    zeile.resize(60, 40);
    QApplication::processEvents();
    oeffnen(Wertuebernahme::Gesamttiefe, [&](frmUebernahme& d) {
        EXPECT_GE(d.pos().x(), zeile.screen()->availableGeometry().left());
    });
}

TEST_F(UebernahmeDialog, NoMarkedSegmentOpensNothing)
{
    wg->MarkiertesSegment.reset();
    // Called directly rather than through oeffnen, because no dialog opens for oeffnen's timer to
    // find.
    EXPECT_FALSE(frmUebernahme::Zeigen(&zeile, Wertuebernahme::Gesamttiefe, knopf));
}

} // namespace
