// The hidden window dialogs: made once at the start without showing, reached by name, closed by
// the end sequence; a dialog that cannot be made does not stop the others.
#include "ui/windowdialogs/VersteckteDialoge.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(VersteckteDialoge, LadenMachtVerstecktEntladenSchliesst)
{
    // The list lives as long as the program: what the makers use must too.
    static int gemacht;
    gemacht = 0;
    VersteckteDialoge::Anmelden("frmTestA", [] {
        ++gemacht;
        return std::make_unique<QWidget>();
    });
    VersteckteDialoge::Anmelden("frmTestKaputt", []() -> std::unique_ptr<QWidget> { throw std::runtime_error("x"); });
    VersteckteDialoge::Anmelden("frmTestLeer", [] { return std::unique_ptr<QWidget>(); });
    EXPECT_EQ(VersteckteDialoge::Fenster("frmTestA"), nullptr);

    VersteckteDialoge::Laden();
    VersteckteDialoge::Laden(); // a second start step makes nothing twice
    QPointer<QWidget> a = VersteckteDialoge::Fenster("frmTestA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(gemacht, 1);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(VersteckteDialoge::Fenster("frmTestKaputt"), nullptr);
    EXPECT_EQ(VersteckteDialoge::Fenster("frmTestLeer"), nullptr);
    EXPECT_EQ(VersteckteDialoge::Fenster("unbekannt"), nullptr);

    a->show();
    VersteckteDialoge::Entladen();
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(VersteckteDialoge::Fenster("frmTestA"), nullptr);
    VersteckteDialoge::Laden(); // the next start makes it anew
    EXPECT_NE(VersteckteDialoge::Fenster("frmTestA"), nullptr);
    EXPECT_EQ(gemacht, 2);
    VersteckteDialoge::Entladen();
}

TEST(VersteckteDialoge, EinDialogMitEigenerInstanzWirdGeladenUndFreigegeben)
{
    static QPointer<QWidget> eigenes;
    static int freigegeben;
    freigegeben = 0;
    VersteckteDialoge::Anmelden(
        "frmTestEigen",
        []() -> QWidget* {
            if (!eigenes) eigenes = new QWidget;
            return eigenes;
        },
        [] {
            ++freigegeben;
            delete eigenes.data();
        });
    VersteckteDialoge::Laden();
    ASSERT_NE(eigenes, nullptr);
    EXPECT_EQ(VersteckteDialoge::Fenster("frmTestEigen"), eigenes.data());
    EXPECT_FALSE(eigenes->isVisible());
    VersteckteDialoge::Entladen();
    EXPECT_EQ(freigegeben, 1);
    EXPECT_TRUE(eigenes.isNull());
    EXPECT_EQ(VersteckteDialoge::Fenster("frmTestEigen"), nullptr);
    VersteckteDialoge::Entladen(); // nothing loaded: nothing freed twice
    EXPECT_EQ(freigegeben, 1);
}

// A dialog that went with its parent window before the end sequence is not freed a second time.
TEST(VersteckteDialoge, EinMitSeinemFensterGegangenerDialogWirdNichtNochmalFreigegeben)
{
    static QPointer<QWidget> fenster;
    fenster = new QWidget;
    VersteckteDialoge::Anmelden("frmTestMitEltern", [] { return std::make_unique<QWidget>(fenster.data()); });
    VersteckteDialoge::Laden();
    QPointer<QWidget> dialog = VersteckteDialoge::Fenster("frmTestMitEltern");
    ASSERT_NE(dialog, nullptr);
    delete fenster.data();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(VersteckteDialoge::Fenster("frmTestMitEltern"), nullptr);
    VersteckteDialoge::Entladen();
}
