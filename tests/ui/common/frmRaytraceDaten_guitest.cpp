// The picture-size dialog: the height follows the view's proportions while typing, "OK" takes
// only widths from 50 to 2048 and rounds halves to even, every other way out changes nothing.
#include "ui/common/frmRaytraceDaten.h"

#include "core/Meldung.h"
#include "core/Zahlen.h"
#include "support/GanzeTexte.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each message is recorded as "title|text", and TearDown puts the earlier handler back so that
// other tests keep theirs.
class RaytraceDaten : public ::testing::Test {
protected:
    void SetUp() override
    {
        alt = Meldung::SetzeHandler([this](const std::string& t, const std::string& titel, Meldung::Art) {
            meldungen.push_back(titel + "|" + t);
        });
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alt);
    }
    // Binds the dialog's answers to the four fields below, which the tests read after each click.
    Bildgroessenwahl antworten() { return {result, breite, hoehe, licht}; }

    // Types text into a fresh width box as the user does.
    static void tippe(frmRaytraceDaten& d, const QString& text)
    {
        // Selecting and deleting first empties the box, so the typed text replaces the width the
        // dialog starts with rather than being added to it.
        d.Text1->selectAll();
        QTest::keyClick(d.Text1, Qt::Key_Backspace);
        QTest::keyClicks(d.Text1, text);
    }

    // Values the dialog never gives: 7 and 8 still standing after a refused "OK" show that it
    // wrote nothing, and result is set true so that the dialog's start value, false, can be seen.
    bool result = true;
    std::int32_t breite = 7, hoehe = 8;
    bool licht = false;
    std::vector<std::string> meldungen;
    Meldung::Handler alt;
};

TEST_F(RaytraceDaten, HoeheFolgtDerAnsichtUndOkNimmtNurBreitenImBereich)
{
    struct Fall {
        QString breite;
        bool angenommen;
        std::int32_t hoehe;
    };
    // With a 400x300 view the height is 0.75 of the width. 512 gives 384, and 50 gives 37.5, which
    // rounds to 38. The widths 49 and 2049 lie outside 50..2048, and empty or non-numeric text is
    // refused with one message.
    const std::vector<Fall> faelle = {
        {"512", true, 384}, {"500", true, 375}, {"50", true, 38}, {"2048", true, 1536},
        {"49", false, 0},   {"2049", false, 0}, {"", false, 0},   {"abc", false, 0},
    };
    for (const Fall& f : faelle) {
        meldungen.clear();
        breite = 7, hoehe = 8, result = true;
        // A fresh dialog for each case, so that no text is left over from the case before.
        frmRaytraceDaten d(antworten(), QSize(400, 300));
        EXPECT_FALSE(result) << "the dialog starts unconfirmed";
        d.show();
        tippe(d, f.breite);
        d.Command2->click();
        EXPECT_EQ(result, f.angenommen) << f.breite.toStdString();
        if (f.angenommen) {
            EXPECT_TRUE(meldungen.empty());
            EXPECT_EQ(breite, f.breite.toInt());
            EXPECT_EQ(hoehe, f.hoehe) << f.breite.toStdString();
            EXPECT_FALSE(d.isVisible());
        } else {
            EXPECT_EQ(meldungen, std::vector<std::string>{"Fehler|Ungültiger Wert !"}) << f.breite.toStdString();
            EXPECT_EQ(breite, 7);
            EXPECT_EQ(hoehe, 8);
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        }
    }
}

// The height is shown in whole pixels, the one "OK" takes, never as a long decimal.
TEST_F(RaytraceDaten, HoeheInGanzenPixelnHalbeZurGeradenZahlOhneGrenze)
{
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
    struct Fall {
        QSize ansicht;
        QString breite, angezeigt;
        std::int32_t hoehe;
    };
    // Halves go to the even number: 767/2 is 383.5 and gives 384, 769/2 is 384.5 and gives 384
    // too. A 1:2 view gives 4096, more than any allowed width, so the height has no bound.
    // 1283x707 gives 275.526… for 500 and shows 276. With the comma kind, "101,5"/3 is 33.83 and
    // gives 34.
    const std::vector<Fall> faelle = {
        {{2, 1}, "767", "384", 384},
        {{2, 1}, "769", "384", 384},
        {{1, 2}, "2048", "4096", 4096},
        {{3, 1}, "100", "33", 33},
        {{1366, 768}, "512", "288", 288},
        {{1283, 707}, "500", "276", 276}, // 275,526110678098…
        {{3, 1}, "101,5", "34", 34},
    };
    for (const Fall& f : faelle) {
        frmRaytraceDaten d(antworten(), f.ansicht);
        d.show();
        tippe(d, f.breite);
        EXPECT_EQ(d.Text2->text(), f.angezeigt);
        d.Command2->click();
        EXPECT_EQ(hoehe, f.hoehe) << f.breite.toStdString();
    }
}

TEST_F(RaytraceDaten, EineBreiteOhneZahlLaesstDieHoeheStehen)
{
    frmRaytraceDaten d(antworten(), QSize(400, 300));
    d.show();
    tippe(d, "600");
    // 600 × 0.75 = 450. The "x" typed next makes the width no number, and the height keeps its
    // last value.
    EXPECT_EQ(d.Text2->text(), "450");
    QTest::keyClicks(d.Text1, "x");
    EXPECT_EQ(d.Text2->text(), "450");
    EXPECT_TRUE(meldungen.empty()) << "no message while typing";
}

// A width set without typing (pasted, or by a caller) is a change as well: the height follows,
// and "OK" takes the two together.
TEST_F(RaytraceDaten, EineGesetzteBreiteNimmtDieHoeheMit)
{
    frmRaytraceDaten d(antworten(), QSize(400, 300));
    // Set without showing the dialog and without keys, the height still follows: 1000 gives 750.
    d.Text1->setText(QStringLiteral("1000"));
    EXPECT_EQ(d.Text2->text(), "750");
    d.Command2->click();
    EXPECT_TRUE(result);
    EXPECT_EQ(breite, 1000);
    EXPECT_EQ(hoehe, 750);
}

TEST_F(RaytraceDaten, LichtWirdUebernommenUndAbbrechenAendertNichts)
{
    {
        frmRaytraceDaten d(antworten(), QSize(400, 300));
        EXPECT_FALSE(d.Check1->isChecked());
        d.Check1->setChecked(true);
        d.Command2->click();
        EXPECT_TRUE(result);
        EXPECT_TRUE(licht);
        // Without typing, the dialog starts at 512, not at the 7 held in breite.
        EXPECT_EQ(breite, 512);
    }
    frmRaytraceDaten d(antworten(), QSize(400, 300));
    d.show();
    tippe(d, "1000");
    d.Check1->setChecked(false);
    // Command1 cancels. The fields keep the 512, 384 and true of the first dialog, although 1000
    // was typed and the box was unchecked.
    d.Command1->click();
    EXPECT_FALSE(result);
    EXPECT_EQ(breite, 512);
    EXPECT_EQ(hoehe, 384);
    EXPECT_TRUE(licht);

    // Closed by its close box, the dialog is not confirmed either.
    result = true;
    frmRaytraceDaten geschlossen(antworten(), QSize(400, 300));
    geschlossen.show();
    geschlossen.close();
    EXPECT_FALSE(result);
}

TEST_F(RaytraceDaten, Bildschirmfoto)
{
    frmRaytraceDaten d(antworten(), QSize(640, 480));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.grab().save(testsupport::ablage("frmRaytraceDaten.png"));
    EXPECT_EQ(d.windowTitle(), "Bild-Speicheroptionen");
    // The start width 512 with a 640x480 view gives 384.
    EXPECT_EQ(d.Text2->text(), "384");
    EXPECT_EQ(testsupport::abgeschnitteneTexte(d), QStringList{});
    EXPECT_TRUE(d.Command2->isDefault());
    // The height box is only derived from the width, so it takes no input.
    EXPECT_FALSE(d.Text2->isEnabled());
}

} // namespace
