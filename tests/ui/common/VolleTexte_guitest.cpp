#include "support/GanzeTexte.h"
#include "ui/common/VolleTexte.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A list filled entry by entry measures its entries once, as it opens, and opens wide enough for
// the longest one.
TEST(VolleTexte, ListeMisstIhreEintraegeErstBeimOeffnen)
{
    QComboBox liste;
    liste.resize(80, liste.sizeHint().height());
    VolleTexte::Begleiten(&liste);
    const QString lang = QStringLiteral("Sparren Brettschichtholz 80x200 mit Nut für Glasleiste");
    for (int i = 0; i < 500; ++i) liste.addItem(i == 499 ? lang : QString::number(i));
    EXPECT_EQ(liste.view()->minimumWidth(), 0); // nothing measured while the list is filled
    liste.show();
    liste.showPopup();
    EXPECT_GE(liste.view()->viewport()->width() - testsupport::menuepunktRand(liste),
              liste.view()->fontMetrics().horizontalAdvance(lang));
    liste.hidePopup();
}

// A tooltip given to the control after the rules took it over (a translation, say) is its own one
// from then on: it comes back when the text fits again, and stands below the full text while it does not.
TEST(VolleTexte, SpaeterGesetzterTippBleibt)
{
    QLineEdit box;
    QComboBox liste;
    liste.addItem(QStringLiteral("kurz"));
    for (QWidget* w : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&liste)}) w->resize(80, w->sizeHint().height());
    VolleTexte::Begleiten(&box);
    VolleTexte::Begleiten(&liste);
    box.setToolTip(QStringLiteral("Breite in mm"));
    liste.setToolTip(QStringLiteral("Profilsystem"));
    const QString lang = QStringLiteral("Sparren Brettschichtholz 80x200 mit Nut für Glasleiste");
    box.setText(lang);
    liste.addItem(lang);
    liste.setCurrentIndex(1);
    EXPECT_EQ(box.toolTip(), lang + QStringLiteral("\nBreite in mm"));
    EXPECT_EQ(liste.toolTip(), lang + QStringLiteral("\nProfilsystem"));
    box.setText(QStringLiteral("12"));
    liste.setCurrentIndex(0);
    EXPECT_EQ(box.toolTip(), QStringLiteral("Breite in mm"));
    EXPECT_EQ(liste.toolTip(), QStringLiteral("Profilsystem"));
}

} // namespace
