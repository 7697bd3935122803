// The shared checking of a number box: its colours follow its window's palette, and Esc puts the
// value it stands for back with nothing to apply.
#include "ui/common/Pruefbox.h"

#include <QLineEdit>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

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
