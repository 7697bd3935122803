// The shared checking of a number box: its colours follow its window's palette, Esc puts the
// value it stands for back with nothing to apply, and a box left is judged after the event that
// took the focus, only when the focus went to another control of its active window, a refused
// box then taking the focus back.
#include "ui/common/Pruefbox.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A box in a window with a dark palette: light text on a dark base.
struct DunklesFenster {
    QWidget fenster;
    QLineEdit* feld = new QLineEdit(&fenster);
    Pruefbox box;
    const QColor hell{230, 230, 200};
    DunklesFenster()
    {
        QPalette p = fenster.palette();
        p.setColor(QPalette::Text, hell);
        p.setColor(QPalette::Base, QColor(30, 30, 30));
        fenster.setPalette(p);
        box.feld = feld;
    }
    QColor farbe() const { return feld->palette().color(QPalette::Text); }
};

} // namespace

// A valid text reads like every other text of its window; only a refused one is red.
TEST(Pruefbox, ValidTextHasTheWindowsTextColour)
{
    DunklesFenster w;
    w.box.Pruefen(true);
    EXPECT_EQ(w.farbe(), w.hell);
    w.box.Pruefen(false);
    EXPECT_EQ(w.farbe(), QColor(255, 0, 0));
    w.box.Pruefen(true);
    EXPECT_EQ(w.farbe(), w.hell);
    w.box.Fuellen(QStringLiteral("3000"));
    EXPECT_EQ(w.farbe(), w.hell);
    // The box follows its window's palette when that changes later.
    QPalette p = w.fenster.palette();
    p.setColor(QPalette::Text, QColor(200, 250, 200));
    w.fenster.setPalette(p);
    EXPECT_EQ(w.farbe(), QColor(200, 250, 200));
}

// Esc after typing: the value is back, and leaving the box applies and names nothing.
TEST(Pruefbox, EscPutsTheValueBackWithNothingToApply)
{
    DunklesFenster w;
    w.box.Fuellen(QStringLiteral("3000"));
    EXPECT_EQ(w.box.gefuellt, QStringLiteral("3000"));
    w.feld->setText(QStringLiteral("12abc"));
    w.box.bearbeitet = true;
    w.box.Pruefen(false);
    EXPECT_TRUE(w.box.Zuruecknehmen(QStringLiteral("3000,4")));
    EXPECT_EQ(w.feld->text(), QStringLiteral("3000,4"));
    EXPECT_EQ(w.box.Abschliessen(), Pruefbox::Abschluss::Nichts);
    EXPECT_FALSE(w.box.Zuruecknehmen(QStringLiteral("3000,4"))) << "nothing changed";
}

namespace {

// Forwards a box's events to what its window's event filter does with them.
struct Ereignisfilter : QObject {
    std::function<void(QEvent*)> weiter;
    bool eventFilter(QObject*, QEvent* e) override
    {
        weiter(e);
        return false;
    }
};

// Two boxes of an active window, each judged when left (NachVerlassen); the first holds a typed
// text its check refused and has the focus. Each leaving judged is counted.
struct Verlassen : ::testing::Test {
    QWidget fenster;
    QLineEdit* feld = new QLineEdit(&fenster);
    QLineEdit* andere = new QLineEdit(&fenster);
    QMenuBar* leiste = new QMenuBar(&fenster);
    Pruefbox box, andereBox;
    Ereignisfilter filter, andererFilter;
    int verlassen = 0;

    void SetUp() override
    {
        auto* spalte = new QVBoxLayout(&fenster);
        spalte->setMenuBar(leiste);
        leiste->addMenu(QStringLiteral("Datei"))->addAction(QStringLiteral("Neu"));
        spalte->addWidget(feld);
        spalte->addWidget(andere);
        box.feld = feld;
        andereBox.feld = andere;
        box.Fuellen(QStringLiteral("3000"));
        andereBox.Fuellen(QStringLiteral("2000"));
        filter.weiter = [this](QEvent* e) {
            box.NachVerlassen(e, [this] {
                ++verlassen;
                box.Abschliessen();
            });
        };
        andererFilter.weiter = [this](QEvent* e) { andereBox.NachVerlassen(e, [this] { andereBox.Abschliessen(); }); };
        feld->installEventFilter(&filter);
        andere->installEventFilter(&andererFilter);
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QStringLiteral("5"));
        box.bearbeitet = true;
        box.Pruefen(false);
        ASSERT_TRUE(feld->hasFocus());
    }
    // Every leaving judged: the events posted until now dispatched.
    static void nachDemEreignis() { QCoreApplication::sendPostedEvents(); }
};

} // namespace

// Left for another box of its window: judged once, after the event, and the refused box has the
// focus back with its text selected.
TEST_F(Verlassen, EinAbgelehntesFeldHoltSichDenFokusZurueck)
{
    andere->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(verlassen, 0) << "never inside the event that took the focus";
    nachDemEreignis();
    EXPECT_EQ(verlassen, 1);
    EXPECT_TRUE(feld->hasFocus());
    EXPECT_EQ(feld->selectedText(), QStringLiteral("5"));
    // A valid box left is judged and keeps what took the focus.
    box.Pruefen(true);
    andere->setFocus(Qt::TabFocusReason);
    nachDemEreignis();
    EXPECT_EQ(verlassen, 2);
    EXPECT_TRUE(andere->hasFocus());
}

// Where the focus went from the box, the box is not judged: back in the box before the check,
// in the menu bar, under an open popup, in another window or a dialog, or the box is hidden.
TEST_F(Verlassen, NichtGeprueftWoDerFokusZurueckkommtOderDerBefehlPrueft)
{
    QWidget anderesFenster;
    QDialog dialog;
    QMenu menue;
    menue.addAction(QStringLiteral("Eintrag"));
    const auto aktivieren = [](QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    };
    const struct {
        const char* fall;
        std::function<void()> wegnehmen, zurueck;
    } faelle[] = {
        {"zurück im Feld", [&] { andere->setFocus(); feld->setFocus(); }, [] {}},
        {"Menüleiste", [&] { leiste->setFocus(Qt::MenuBarFocusReason); }, [] {}},
        {"Popup", [&] { andere->setFocus(); menue.popup(fenster.mapToGlobal(QPoint(0, 0))); }, [&] { menue.close(); }},
        {"anderes Fenster", [&] { aktivieren(anderesFenster); }, [&] { anderesFenster.hide(); }},
        {"Dialog", [&] { aktivieren(dialog); }, [&] { dialog.hide(); }},
        {"verborgen", [&] { feld->hide(); }, [&] { feld->show(); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        f.wegnehmen();
        nachDemEreignis();
        EXPECT_EQ(verlassen, 0);
        f.zurueck();
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        feld->setFocus();
        nachDemEreignis();
        verlassen = 0;
    }
}

// Two refused boxes: the focus stays where it went and does not go back and forth between them.
TEST_F(Verlassen, ZweiAbgelehnteFelderNehmenSichDenFokusNichtImmerWiederWeg)
{
    andere->setFocus();
    andereBox.Pruefen(false);
    int wechsel = 0;
    const QObject zaehler; // ends the counting with the test
    QObject::connect(qApp, &QApplication::focusChanged, &zaehler, [&wechsel] { ++wechsel; });
    for (int runde = 0; runde < 20; ++runde) nachDemEreignis();
    EXPECT_EQ(verlassen, 1);
    EXPECT_TRUE(andere->hasFocus());
    EXPECT_EQ(wechsel, 0);
}
