// The dimension chain settings over a built conservatory: the boxes start from its switches,
// "OK" writes them and rebuilds (also without a change), "Abbrechen" and the close box change
// nothing; the main window's way keeps the camera. Picture: frmBemassungseinstellungen.png.
#include "SzenenDialogUmgebung.h"

#include "ui/scene/frmBemassungseinstellungen.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

namespace T = TALVDeklarationen;

class Bemassung : public SzenenDialogTest {
protected:
    void SetUp() override
    {
        SzenenDialogTest::SetUp();
        wg->Aktualisieren(); // with the chains of its switches
        meldungen.clear();
    }
    std::array<std::int32_t, 4> schalter() const
    {
        const auto& s = wg->Szenenwerte;
        return {s.MasseVonVorne, s.MasseVonOben, s.MasseVonLinks, s.MasseVonRechts};
    }
    static std::array<bool, 4> kaesten(const frmBemassungseinstellungen& d)
    {
        return {d.Check1->isChecked(), d.Check2->isChecked(), d.Check3->isChecked(), d.Check4->isChecked()};
    }
};

TEST_F(Bemassung, KaestenFolgenDenSchalternUndOkBautNeu)
{
    ASSERT_EQ(schalter(), (std::array<std::int32_t, 4>{1, 1, 0, 1}));
    ASSERT_GT(Szene().AnzahlBemassungsObjekte, 0) << "the new conservatory shows its chains";
    const auto zaehler = T::DynHolzCounter;
    frmBemassungseinstellungen d(*wg);
    EXPECT_EQ(d.windowTitle().toStdString(), "Bemaßungseinstellungen");
    EXPECT_EQ(kaesten(d), (std::array<bool, 4>{true, true, false, true}));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(d.grab().save(testsupport::ablage("frmBemassungseinstellungen.png")));
    // "OK" without a change still rebuilds the whole conservatory.
    d.Command3->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_GT(T::DynHolzCounter, zaehler);
    EXPECT_EQ(schalter(), (std::array<std::int32_t, 4>{1, 1, 0, 1}));
    EXPECT_GT(Szene().AnzahlBemassungsObjekte, 0);

    // "alle an" and then only the chains from the left.
    frmBemassungseinstellungen links(*wg);
    links.Command1->click();
    EXPECT_EQ(kaesten(links), (std::array<bool, 4>{true, true, true, true}));
    links.Command2->click();
    links.Check3->setChecked(true);
    links.Command3->click();
    EXPECT_EQ(schalter(), (std::array<std::int32_t, 4>{0, 0, 1, 0}));
    EXPECT_GT(Szene().AnzahlBemassungsObjekte, 0);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

TEST_F(Bemassung, AlleAusDannOkLaesstKeineMasskette)
{
    ASSERT_GT(Szene().AnzahlBemassungsObjekte, 0);
    frmBemassungseinstellungen d(*wg);
    d.Command2->click();
    EXPECT_EQ(kaesten(d), (std::array<bool, 4>{false, false, false, false}));
    d.Command3->click();
    EXPECT_EQ(schalter(), (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Szene().AnzahlBemassungsObjekte, 0);
}

TEST_F(Bemassung, AbbrechenUndSchliessfeldAendernNichts)
{
    const std::vector<std::pair<const char*, std::function<void(frmBemassungseinstellungen&)>>> wege = {
        {"Abbrechen", [](frmBemassungseinstellungen& d) { d.Command4->click(); }},
        {"Schließfeld", [](frmBemassungseinstellungen& d) { d.close(); }},
    };
    for (const auto& [name, schliessen] : wege) {
        SCOPED_TRACE(name);
        const auto zaehler = T::DynHolzCounter;
        const auto objekte = Szene().AnzahlBemassungsObjekte;
        frmBemassungseinstellungen d(*wg);
        d.show();
        d.Command1->click();
        schliessen(d);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(schalter(), (std::array<std::int32_t, 4>{1, 1, 0, 1}));
        EXPECT_EQ(T::DynHolzCounter, zaehler) << "no rebuild";
        EXPECT_EQ(Szene().AnzahlBemassungsObjekte, objekte);
    }
}

// The main window's way: the rebuild of "OK" leaves the view where the user had it.
TEST_F(Bemassung, ZeigenBehaeltDieKamera)
{
    player.SetCamera(0.5f, 1.0f, 0.25f, 4.0f, -8.0f, 3.0f, 0.41f, false);
    const Kamera vorher = kamera();
    bool gesehen = false;
    imModalen<frmBemassungseinstellungen>(
        [&](frmBemassungseinstellungen& d) {
            player.SetCamera(9, 9, 9, 1, 1, 1, 0.2f, true); // something moved the view
            d.Command2->click();
            d.Command3->click();
        },
        &gesehen);
    frmBemassungseinstellungen::Zeigen(*wg, nullptr);
    ASSERT_TRUE(gesehen);
    EXPECT_TRUE(gleich(kamera(), vorher));
    EXPECT_EQ(schalter(), (std::array<std::int32_t, 4>{0, 0, 0, 0}));
}

} // namespace
