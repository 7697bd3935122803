// A typed value its box refuses keeps the focus in its box, whatever moved the focus away: Tab,
// Shift+Tab or a click into another box name the value once, and when the message is closed the
// box has the focus with its text selected, so that the keys typed next correct that box and no
// other. A control that would take the box off the screen or use the value (another tab, the
// "..." buttons, the plate mode's "Fertig" and "Markierten Punkt klonen") waits as every command
// does, with one message. The message boxes are the program's own, shown modally and closed as a
// user closes them.
#include "AbgelehnterWertUmgebung.h"

#include "model/CSegment.h"
#include "model/Eingabefeld.h"

#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>

namespace SP = SegmentParameter;
namespace T = TALVDeklarationen;

namespace {

using abgelehnt::Schliessen;

enum class Weg { Tab, ShiftTab, Klick };
constexpr Weg Wege[] = {Weg::Tab, Weg::ShiftTab, Weg::Klick};

const char* name(Weg w) { return w == Weg::Tab ? "Tab" : w == Weg::ShiftTab ? "Shift+Tab" : "Klick"; }

struct AbgelehnterWertBehaeltDenFokus : AbgelehnterWertUmgebung {
    int fall = 0;
    QPointer<QWidget> nachbar; // what got the focus from the box
    QString nachbartext;       // its text then (a box's)

    // The box left as weg says, a click going into andere; waits until the message is closed.
    void verlassen(QLineEdit* box, Weg weg, QLineEdit* andere)
    {
        schliessen = Schliessen(fall++ % 3);
        gezeigt.clear();
        switch (weg) {
        case Weg::Tab: QTest::keyClick(box, Qt::Key_Tab); break;
        case Weg::ShiftTab: QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier); break;
        case Weg::Klick: QTest::mouseClick(andere, Qt::LeftButton); break;
        }
        nachbar = QApplication::focusWidget();
        auto* nachbarbox = qobject_cast<QLineEdit*>(nachbar.data());
        nachbartext = nachbarbox ? nachbarbox->text() : QString();
        EXPECT_NE(nachbar, box) << "the focus left the box";
        ASSERT_NO_FATAL_FAILURE(meldungAbwarten());
    }

    // After the message: the focus in the box, its whole text selected, for the keys typed next.
    void fokusImFeld(QLineEdit* box, const QString& text)
    {
        ASSERT_NO_FATAL_FAILURE(aktivieren(f.get()));
        ASSERT_EQ(QApplication::focusWidget(), box)
            << "focus in " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->selectedText(), text);
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 0, 0));
    }

    // The keys a user types next, and Enter, where the focus is.
    static void korrigieren(const QString& text)
    {
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_TRUE(fokus);
        QTest::keyClicks(fokus, text);
        QTest::keyClick(fokus, Qt::Key_Return);
    }
};

// A text box nummer refuses, and one it takes that differs from the stored value.
std::pair<QString, QString> texteFuer(int nummer, const CSegment& s)
{
    // The slips users make: a length in metres, a division into no field.
    static const std::map<int, const char*> benannt = {{8, "5"}, {10, "5"}, {13, "0"}};
    const Eingabefeld feld = SP::Feld(nummer, s);
    QString abgelehnt;
    if (const auto it = benannt.find(nummer); it != benannt.end()) abgelehnt = QString::fromUtf8(it->second);
    else abgelehnt = feld.Lesen("99999999") ? QStringLiteral("-99999999") : QStringLiteral("99999999");
    const double gespeichert = SP::GespeicherterWert(nummer, s);
    QString richtig;
    for (double v : {gespeichert + 10, gespeichert - 10, gespeichert + 1, gespeichert - 1})
        if (feld.Lesen(SP::WertAlsText(v))) {
            richtig = QString::fromStdString(SP::WertAlsText(v));
            break;
        }
    return {abgelehnt, richtig};
}

} // namespace

// Every box of the panel the marked model uses, on its side tab where it has one.
TEST_F(AbgelehnterWertBehaeltDenFokus, JedesFeldDesPanels)
{
    SegmentPanel& panel = *f->Segmentpanel;
    int felder = 0;
    for (const SP::Zeile& zeile : SP::Zeilen()) {
        QLineEdit* box = panel.Text(zeile.nummer);
        if (!box || !box->isEnabled() || box->isReadOnly() || zeile.ort == SP::Ort::Knick) continue;
        ++felder;
        for (int tab = 0; tab < panel.SSTab2->count(); ++tab)
            if (panel.SSTab2->widget(tab)->isAncestorOf(box)) panel.SSTab2->setCurrentIndex(tab);
        ASSERT_TRUE(box->isVisible()) << zeile.nummer;
        QLineEdit* andere = panel.Text(box == panel.Text(9) ? 8 : 9);
        for (Weg weg : Wege) {
            T::Wintergarten->MarkiereSegment(T::Wintergarten->Segmente.Item(1)); // fills the panel anew
            const auto [abgelehnt, richtig] = texteFuer(zeile.nummer, segment());
            SCOPED_TRACE(box->objectName().toStdString() + " \"" + abgelehnt.toStdString() + "\", " + name(weg));
            ASSERT_FALSE(richtig.isEmpty());
            ASSERT_NO_FATAL_FAILURE(tippen(box, abgelehnt));
            ASSERT_NO_FATAL_FAILURE(verlassen(box, weg, andere));
            ASSERT_EQ(gezeigt.size(), 1u);
            EXPECT_EQ(gezeigt[0], SP::Feld(zeile.nummer, segment()).Meldung());
            ASSERT_NO_FATAL_FAILURE(fokusImFeld(box, abgelehnt));
            ASSERT_NO_FATAL_FAILURE(korrigieren(richtig));
            const double getippt = SP::Feld(zeile.nummer, segment()).Lesen(richtig.toStdString()).value_or(-1);
            EXPECT_NEAR(SP::GespeicherterWert(zeile.nummer, segment()), getippt, 1e-6);
            EXPECT_EQ(panel.PruefungVon(zeile.nummer), SegmentPanel::Pruefung::Keine);
            if (auto* nachbarbox = qobject_cast<QLineEdit*>(nachbar.data())) {
                EXPECT_EQ(nachbarbox->text(), nachbartext);
            }
            EXPECT_EQ(gezeigt.size(), 1u);
            EXPECT_TRUE(andereFenster.empty()) << andereFenster.front();
        }
    }
    EXPECT_GE(felder, 4) << "Gesamtbreite, Gesamttiefe, Traufhöhe, Anlehnhöhe at least";
}

// The plate's thickness, left for the height box or by the keys.
TEST_F(AbgelehnterWertBehaeltDenFokus, DieDickeDerBalkonplatte)
{
    const auto platte = platteZumAendern(*f);
    ASSERT_TRUE(platte);
    const QString hoehe = f->Text43->text();
    int dicke = 300;
    for (Weg weg : Wege) {
        SCOPED_TRACE(name(weg));
        ASSERT_NO_FATAL_FAILURE(tippen(f->Text44, QStringLiteral("0")));
        ASSERT_NO_FATAL_FAILURE(verlassen(f->Text44, weg, f->Text43));
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_NE(gezeigt[0].find("Dicke der Balkonplatte"), std::string::npos) << gezeigt[0];
        ASSERT_NO_FATAL_FAILURE(fokusImFeld(f->Text44, QStringLiteral("0")));
        dicke += 10;
        ASSERT_NO_FATAL_FAILURE(korrigieren(QString::number(dicke)));
        EXPECT_DOUBLE_EQ(platte->Dicke, dicke / 1000.0);
        EXPECT_EQ(f->Text43->text(), hoehe);
        EXPECT_EQ(f->Text44->text(), QString::number(dicke));
        EXPECT_EQ(gezeigt.size(), 1u);
    }
}

// Another tab would take the refused box off the screen: "Unterbauten" beside the panel, another
// side of the panel's own tabs. The click names the value once and the tab stays, the box with
// the focus; a valid typed value is taken as the tab changes.
TEST_F(AbgelehnterWertBehaeltDenFokus, EinAndererReiterWartet)
{
    struct Fall {
        QTabWidget* reiter;
        int box;
        const char *abgelehnt, *richtig;
    } const faelle[] = {{f->SSTab1, 8, "5", "2500"}, {f->Segmentpanel->SSTab2, 13, "0", "4"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.reiter->objectName().toStdString());
        QLineEdit* box = f->Segmentpanel->Text(fall.box);
        QTabBar* leiste = fall.reiter->tabBar();
        const int vorher = fall.reiter->currentIndex();
        ASSERT_TRUE(box->isVisible());
        ASSERT_NE(vorher, 0);
        const QPoint ersterReiter = leiste->tabRect(0).center();
        const auto andererReiter = [&] { QTest::mouseClick(leiste, Qt::LeftButton, {}, ersterReiter); };
        // Named when typed, named again as the command waits; the wheel over the tabs too.
        for (const char* wie : {"Klick", "noch ein Klick", "Mausrad"}) {
            SCOPED_TRACE(wie);
            if (wie == std::string("Klick")) ASSERT_NO_FATAL_FAILURE(tippen(box, QString::fromUtf8(fall.abgelehnt)));
            else ASSERT_NO_FATAL_FAILURE(aktivieren(f.get()));
            gezeigt.clear();
            if (wie != std::string("Mausrad")) {
                andererReiter();
            } else {
                QWheelEvent rad(ersterReiter, leiste->mapToGlobal(ersterReiter), {}, {0, 120 * vorher}, Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(leiste, &rad);
            }
            ASSERT_NO_FATAL_FAILURE(meldungAbwarten());
            ASSERT_EQ(gezeigt.size(), 1u);
            EXPECT_EQ(gezeigt[0], SP::Feld(fall.box, segment()).Meldung());
            EXPECT_EQ(fall.reiter->currentIndex(), vorher);
            EXPECT_TRUE(box->isVisible());
            ASSERT_NO_FATAL_FAILURE(fokusImFeld(box, QString::fromUtf8(fall.abgelehnt)));
        }
        QTest::keyClicks(box, QString::fromUtf8(fall.richtig));
        gezeigt.clear();
        andererReiter();
        EXPECT_EQ(fall.reiter->currentIndex(), 0);
        EXPECT_TRUE(gezeigt.empty());
        EXPECT_DOUBLE_EQ(SP::GespeicherterWert(fall.box, segment()), std::stod(fall.richtig));
        fall.reiter->setCurrentIndex(vorher);
    }
}

// The "..." beside Traufhöhe and beside Teilung Breite open their dialogs as commands: while a
// box holds a refused value the dialog waits, with one message.
TEST_F(AbgelehnterWertBehaeltDenFokus, DieDreiPunkteWarten)
{
    struct Fall {
        int box;
        const char* text;
        int knopf;
    } const faelle[] = {{10, "5", 10}, {13, "0", 13}, {8, "5", 10}, {8, "5", 13}};
    segment().TeilungBreite = 3; // a division that has fields to divide
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.box) + " \"" + fall.text + "\", ... of " + std::to_string(fall.knopf));
        T::Wintergarten->MarkiereSegment(T::Wintergarten->Segmente.Item(1));
        QLineEdit* box = f->Segmentpanel->Text(fall.box);
        QPushButton* knopf = f->Segmentpanel->Knopf(fall.knopf);
        ASSERT_TRUE(knopf && knopf->isEnabled());
        ASSERT_NO_FATAL_FAILURE(tippen(box, QString::fromUtf8(fall.text)));
        gezeigt.clear();
        andereFenster.clear();
        QTest::mouseClick(knopf, Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(meldungAbwarten());
        QApplication::processEvents();
        EXPECT_EQ(gezeigt.size(), 1u);
        EXPECT_TRUE(andereFenster.empty()) << andereFenster.front();
        ASSERT_NO_FATAL_FAILURE(fokusImFeld(box, QString::fromUtf8(fall.text)));
        // Corrected (Esc: the stored value back), the same click opens the dialog.
        QTest::keyClick(box, Qt::Key_Escape);
        gezeigt.clear();
        QTest::mouseClick(knopf, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !andereFenster.empty() && !QApplication::activeModalWidget(); },
                                    testsupport::Wartefrist));
        EXPECT_TRUE(gezeigt.empty());
    }
}

// The plate mode's buttons that use the boxes' values with a refused thickness: "Fertig" and
// "Markierten Punkt klonen" before there is a plate, "Aktualisieren" after. One message, the mode
// stays with the typed text in the box, which has the focus; the plate stays as it was.
TEST_F(AbgelehnterWertBehaeltDenFokus, DieKnoepfeDerBalkonplatteMeldenEinmal)
{
    f->BalkonplatteEinfuegen();
    for (std::int32_t p : {1, 2, 3}) f->Preview1_ObjectClicked(knotenkugel(*f, 1, p));
    const auto einmal = [this](QPushButton* knopf) {
        SCOPED_TRACE(knopf->objectName().toStdString());
        ASSERT_TRUE(knopf->isVisible() && knopf->isEnabled());
        ASSERT_NO_FATAL_FAILURE(tippen(f->Text44, QStringLiteral("0")));
        gezeigt.clear();
        QTest::mouseClick(knopf, Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(meldungAbwarten());
        QApplication::processEvents();
        ASSERT_EQ(gezeigt.size(), 1u) << gezeigt.back();
        EXPECT_NE(gezeigt[0].find("Dicke der Balkonplatte"), std::string::npos) << gezeigt[0];
        EXPECT_TRUE(f->FrameBalkonplatte->isVisible());
        ASSERT_NO_FATAL_FAILURE(fokusImFeld(f->Text44, QStringLiteral("0")));
        EXPECT_TRUE(andereFenster.empty()) << andereFenster.front();
    };
    for (QPushButton* knopf : {f->Command49, f->Command2}) {
        einmal(knopf);
        EXPECT_EQ(T::Wintergarten->Balkone.Count(), 0);
    }
    QTest::keyClick(f->Text44, Qt::Key_Escape); // the thickness the mode began with
    f->StandardModus();
    const auto platte = platteZumAendern(*f);
    ASSERT_TRUE(platte);
    einmal(f->Command52);
    EXPECT_DOUBLE_EQ(platte->Dicke, 0.2);
}
