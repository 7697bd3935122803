// The perspective dialog on the main view's camera: the four steps with their factors, "Reset"
// to the camera of the opening, "Optimal" back to perspective, and every way of closing storing
// the camera in the conservatory. Picture: frmFluchtpunkt.png.
#include "SzenenDialogUmgebung.h"

#include "core/Stringoperationen.h"
#include "ui/scene/frmFluchtpunkt.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class Fluchtpunkt : public SzenenDialogTest {
protected:
    void SetUp() override
    {
        SzenenDialogTest::SetUp();
        player.SetCamera(0.5f, 1.0f, 0.25f, 4.0f, -8.0f, 3.0f, 0.41f, false);
    }
    static std::string zweiNachkomma(float wert) { return Stringoperationen::FormatZweiNachkomma(wert); }
};

TEST_F(Fluchtpunkt, SchritteAendernWinkelUndAugeMitIhrenFaktoren)
{
    frmFluchtpunkt d(player, wg);
    EXPECT_EQ(d.windowTitle().toStdString(), "Verzerrung");
    EXPECT_EQ(d.Text8->text().toStdString(), zweiNachkomma(0.41f));
    EXPECT_FALSE(d.Text8->isEnabled());
    struct Fall {
        QPushButton* knopf;
        double winkel, auge; // tanw × winkel, eye × auge
    };
    const Fall faelle[] = {
        {d.Command16, 1.075, 1 / 1.05},
        {d.Command17, 1 / 1.075, 1.05},
        {d.Command18, 1.15, 1 / 1.1},
        {d.Command19, 1 / 1.15, 1.1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.knopf->text().toStdString());
        const Kamera vorher = kamera();
        f.knopf->click();
        const Kamera nachher = kamera();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(nachher.werte[i], vorher.werte[i]); // the reference point stays
        for (int i = 3; i < 6; ++i) EXPECT_FLOAT_EQ(nachher.werte[i], float(vorher.werte[i] * f.auge));
        EXPECT_FLOAT_EQ(nachher.werte[6], float(vorher.werte[6] * f.winkel));
        EXPECT_EQ(nachher.par, vorher.par);
        EXPECT_EQ(d.Text8->text().toStdString(), zweiNachkomma(nachher.werte[6]));
    }
    // "+" then "-" (and "++" then "- -") is the camera of before, up to single precision.
    for (auto [hin, zurueck] : {std::pair{d.Command16, d.Command17}, std::pair{d.Command18, d.Command19}}) {
        const Kamera vorher = kamera();
        hin->click();
        zurueck->click();
        for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(kamera().werte[i], vorher.werte[i]) << i;
    }
}

// The steps have no end: one that takes the camera beyond what a template keeps is not taken.
TEST_F(Fluchtpunkt, EinSchrittUeberDieGrenzeBleibtAus)
{
    player.SetCamera(0.5f, 1.0f, 0.25f, 4.0f, -8.0f, 9.5e8f, 9.5e8f, false);
    frmFluchtpunkt d(player, wg);
    for (QPushButton* k : {d.Command18, d.Command19}) {
        const Kamera vorher = kamera();
        k->click(); // tanw × 1.15, or the eye × 1.1
        EXPECT_TRUE(gleich(kamera(), vorher)) << k->objectName().toStdString();
    }
    d.Command17->click(); // the eye × 1.05 stays below 1e9
    EXPECT_FLOAT_EQ(kamera().werte[5], float(9.5e8f * 1.05));
}

TEST_F(Fluchtpunkt, ResetBringtDieKameraDerOeffnungGenauZurueck)
{
    player.SetCamera(0.5f, 1.0f, 0.25f, 4.0f, -8.0f, 3.0f, 0.41f, true);
    const Kamera beimOeffnen = kamera();
    frmFluchtpunkt d(player, wg);
    for (QPushButton* k : {d.Command16, d.Command18, d.Command18, d.Command17})
        k->click();
    player.SetCamera(9, 9, 9, 1, 1, 1, 0.2f, false); // the user turned the view meanwhile
    const QString angezeigt = d.Text8->text();
    d.Command1->click();
    EXPECT_TRUE(gleich(kamera(), beimOeffnen));
    EXPECT_EQ(d.Text8->text(), angezeigt);
}

TEST_F(Fluchtpunkt, OptimalSchaltetAufFluchtpunktperspektive)
{
    player.SetCamera(0.5f, 1.0f, 0.25f, 4.0f, -8.0f, 3.0f, 0.41f, true);
    frmFluchtpunkt d(player, wg);
    const QString angezeigt = d.Text8->text();
    d.Command3->click();
    EXPECT_FALSE(kamera().par);
    EXPECT_NE(kamera().werte, (std::array<float, 7>{0.5f, 1.0f, 0.25f, 4.0f, -8.0f, 3.0f, 0.41f}));
    EXPECT_EQ(d.Text8->text(), angezeigt);
}

// "OK", the close box and Esc all store the camera then standing as the conservatory's.
TEST_F(Fluchtpunkt, JedesSchliessenSpeichertDieKamera)
{
    const std::vector<std::pair<const char*, std::function<void(frmFluchtpunkt&)>>> wege = {
        {"OK", [](frmFluchtpunkt& d) { d.Command2->click(); }},
        {"Schließfeld", [](frmFluchtpunkt& d) { d.close(); }},
        {"Esc", [](frmFluchtpunkt& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const auto& [name, schliessen] : wege) {
        SCOPED_TRACE(name);
        wg->BlickwinkelSpeichern();
        const Kamera vorher = gespeichert();
        frmFluchtpunkt d(player, wg);
        d.show();
        d.Command16->click();
        schliessen(d);
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(gleich(gespeichert(), kamera()));
        EXPECT_FALSE(gleich(gespeichert(), vorher));
    }
}

// The main window's way: over the top right corner of the view, and afterwards the view shows
// the camera stored at closing.
TEST_F(Fluchtpunkt, ZeigenUeberDerAnsichtUndDanachDieGespeicherteKamera)
{
    QWidget fenster;
    fenster.resize(800, 600);
    QWidget ansicht(&fenster);
    ansicht.setGeometry(10, 40, 600, 500);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    bool gesehen = false;
    imModalen<frmFluchtpunkt>(
        [&](frmFluchtpunkt& d) {
            const QPoint rechtsOben = ansicht.mapToGlobal(QPoint(ansicht.width(), 0));
            EXPECT_EQ(d.frameGeometry().right() + 1, rechtsOben.x() + 4);
            EXPECT_EQ(d.frameGeometry().top(), rechtsOben.y() - 4);
            d.Command18->click();
            EXPECT_TRUE(d.grab().save(testsupport::ablage("frmFluchtpunkt.png")));
            player.SetCamera(9, 9, 9, 1, 1, 1, 0.2f, false); // moved after the last step
            wg->Szenenwerte.tanw = 0; // the closing stores anew
            d.close();
        },
        &gesehen);
    frmFluchtpunkt::Zeigen(player, wg, &fenster, &ansicht);
    ASSERT_TRUE(gesehen);
    EXPECT_TRUE(gleich(kamera(), gespeichert()));
    EXPECT_FLOAT_EQ(kamera().werte[0], 9);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

} // namespace
