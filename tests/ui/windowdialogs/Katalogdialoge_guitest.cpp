// The two small dialogs of the type catalogue's maintenance, driven through the functions the
// main window calls: the series question and the least window-type editor.
#include "ui/windowdialogs/frmAskProfilreihe.h"
#include "ui/windowdialogs/frmFensterBearbeiten.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs aktion on the modal dialog of type D as soon as it is open; one that stays open is
// closed after a while, so a failing test cannot hang.
template <class D>
void imDialog(std::function<void(D&)> aktion)
{
    QTimer::singleShot(0, [aktion] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        aktion(*d);
        if (d->isVisible()) {
            ADD_FAILURE() << "dialog left open";
            d->reject();
        }
    });
}

const std::vector<std::string> Reihen = {"Alvero AS 70", "Nordholz IV 68", "O'Neil 70"};

TEST(frmAskProfilreihe, OkNimmtDieGewaehlteReiheAbbrechenKeine)
{
    QWidget besitzer;
    besitzer.show();
    struct Fall {
        const char* wie;
        std::function<void(frmAskProfilreihe&)> schliessen;
        std::string antwort;
    };
    const Fall faelle[] = {
        {"OK auf der Vorgabe", [](frmAskProfilreihe& d) { d.Command1->click(); }, "Nordholz IV 68"},
        {"OK auf einer anderen",
         [](frmAskProfilreihe& d) {
             d.Combo1->setCurrentIndex(2);
             d.Command1->click();
         },
         "O'Neil 70"},
        {"Abbrechen",
         [](frmAskProfilreihe& d) {
             d.Combo1->setCurrentIndex(0);
             d.Command2->click();
         },
         ""},
        {"Escape", [](frmAskProfilreihe& d) { QTest::keyClick(&d, Qt::Key_Escape); }, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wie);
        imDialog<frmAskProfilreihe>([&](frmAskProfilreihe& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Fenstertyp kopieren in welche Profilreihe?"));
            EXPECT_EQ(d.parentWidget(), &besitzer);
            ASSERT_EQ(d.Combo1->count(), 3);
            EXPECT_FALSE(d.Combo1->isEditable());
            EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("Nordholz IV 68"));
            if (std::string(f.wie) == "OK auf der Vorgabe") d.grab().save("/tmp/katalog_frmAskProfilreihe.png");
            f.schliessen(d);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(frmAskProfilreihe::Fragen(&besitzer, Reihen, "Nordholz IV 68"), f.antwort);
    }
}

TEST(frmAskProfilreihe, EinNeuesZeigenBeginntOhneAntwort)
{
    frmAskProfilreihe d;
    d.Fuellen(Reihen, "keine der Reihen");
    EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("Alvero AS 70"));
    d.Profilreihe = "O'Neil 70"; // the answer of an earlier showing
    QTimer::singleShot(0, &d, [&d] { d.close(); });
    d.exec();
    EXPECT_TRUE(d.Profilreihe.isEmpty());
}

TEST(frmFensterBearbeiten, OkGibtDieTexteZurueckAbbrechenLaesstSie)
{
    const std::array<std::string, 3> vorher{"Nordholz Fenster", "0", "Dreh-Kipp links"};
    auto texte = vorher;
    imDialog<frmFensterBearbeiten>([](frmFensterBearbeiten& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Talvenor - Unterbautyp bearbeiten"));
        EXPECT_EQ(d.Text1->text(), QStringLiteral("Nordholz Fenster"));
        EXPECT_TRUE(d.Text1->isReadOnly());
        EXPECT_EQ(d.Text2->text(), QStringLiteral("0"));
        EXPECT_EQ(d.Text3->text(), QStringLiteral("Dreh-Kipp links"));
        d.grab().save("/tmp/katalog_frmFensterBearbeiten.png");
        d.Text2->setText("12,5");
        d.Text3->setText("Dreh-Kipp links, Eiche");
        d.Command2->click();
    });
    EXPECT_FALSE(frmFensterBearbeiten::Bearbeiten(nullptr, texte));
    EXPECT_EQ(texte, vorher);

    imDialog<frmFensterBearbeiten>([](frmFensterBearbeiten& d) {
        d.Text2->setText("12,5");
        d.Text3->setText("Dreh-Kipp links, Eiche");
        d.Command1->click();
    });
    EXPECT_TRUE(frmFensterBearbeiten::Bearbeiten(nullptr, texte));
    EXPECT_EQ(texte, (std::array<std::string, 3>{"Nordholz Fenster", "12,5", "Dreh-Kipp links, Eiche"}));
}

} // namespace
