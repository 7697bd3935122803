// The calculation menu opens its windows over the conservatory of the scene and leaves the
// user's camera as it was.
#include "HauptMenueTestumgebung.h"

#include "ui/calculation/frmAuswertung.h"
#include "ui/calculation/frmKalkEinstell.h"

#include <QApplication>
#include <QTextEdit>
#include <QTimer>

namespace {

class KalkulationsMenue : public HauptMenueSzene {
protected:
    void TearDown() override
    {
        frmKalkEinstell::Entladen();
        HauptMenueSzene::TearDown();
    }
    // Runs befehl; while its modal window is up, hands it to pruefen and closes it.
    template <class F>
    QWidget* mitFenster(void (HauptfensterBefehle::*befehl)(), F pruefen)
    {
        QWidget* gesehen = nullptr;
        QTimer::singleShot(0, [&] {
            gesehen = QApplication::activeModalWidget();
            if (!gesehen) return;
            pruefen(gesehen);
            gesehen->hide();
        });
        Befehle b;
        (b.*befehl)();
        return gesehen;
    }
};

} // namespace

TEST_F(KalkulationsMenue, AnzeigenZeigtDenBerichtUndLaesstDieKamera)
{
    const Kamera vorher = kamera();
    std::string bericht;
    QWidget* w = mitFenster(&HauptfensterBefehle::KalkulationAnzeigen, [&](QWidget* f) {
        if (auto* a = qobject_cast<frmAuswertung*>(f)) bericht = a->Text1->toPlainText().toStdString();
    });
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "frmAuswertung");
    EXPECT_NE(bericht.find("Summe (brutto)"), std::string::npos) << bericht;
    EXPECT_EQ(kamera().werte, vorher.werte);
}

TEST_F(KalkulationsMenue, EinstellungenZeigenDenEinenDialog)
{
    QWidget* w = mitFenster(&HauptfensterBefehle::KalkulationEinstellungen, [](QWidget*) {});
    ASSERT_TRUE(frmKalkEinstell::Geladen());
    EXPECT_EQ(w, &frmKalkEinstell::Instanz());
    EXPECT_FALSE(frmKalkEinstell::Instanz().isVisible());
    QWidget* wieder = mitFenster(&HauptfensterBefehle::KalkulationEinstellungen, [](QWidget*) {});
    EXPECT_EQ(wieder, w);
}
