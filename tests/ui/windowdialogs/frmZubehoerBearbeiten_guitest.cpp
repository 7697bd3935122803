// The accessory properties editor on a copy of the demo accessory database: the record shown,
// a refused box keeping the dialog open with the focus in it, "OK" writing, "Abbrechen" not.
// Picture: frmZubehoerBearbeiten.png.
#include "ui/windowdialogs/frmZubehoerBearbeiten.h"

#include "ImDialog.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace T = TALVDeklarationen;

// Each test works on its own copy of the demo accessory database. Message texts are collected
// instead of shown, and TearDown puts back the earlier handler.
struct ZubehoerBearbeitenTest : ::testing::Test {
    testsupport::TempDir ordner;
    std::vector<std::string> meldungen;
    Meldung::Handler altHandler;

    void SetUp() override
    {
        const auto db = ordner / "Zubehoer.mdb";
        std::filesystem::copy_file(testsupport::programmOrdner() / "Data" / "Zubehoer.mdb", db);
        T::PfadZubehoer = db.string();
        altHandler = Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(altHandler);
        FeDiFunktionen::VerbindungsCacheLeeren();
    }
    // Reads record 1's description, fixed price and square-metre price joined by |, to compare the
    // stored record before and after the dialog.
    std::string satz()
    {
        return FeDiFunktionen::Verbindung(T::PfadZubehoer)
            ->queryValue("SELECT BezeichnungZ1 || '|' || PreisFix || '|' || QmPreisM1M2 FROM G_Zubehoer WHERE ID = 1")
            .toText();
    }
};

TEST_F(ZubehoerBearbeitenTest, FalscheWerteHaltenOffenOkSchreibtAbbrechenNicht)
{
    QWidget besitzer;
    besitzer.show();
    const std::string vorher = satz();
    imDialog<frmZubehoerBearbeiten>([&](frmZubehoerBearbeiten& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Talvenor - Zubehöreigenschaften"));
        EXPECT_EQ(d.Text1->text(), QStringLiteral("Glasfarbe grau"));
        EXPECT_EQ(d.Text2->text().toDouble(), 35);
        d.grab().save(testsupport::ablage("frmZubehoerBearbeiten.png"));
        // Two bad boxes give a single Ungültiger Wert message, and the focus goes to Text3, the
        // first of them.
        d.Text3->setText("abc");
        d.Text5->setText("10001");
        d.Command1->click();
        EXPECT_EQ(meldungen, std::vector<std::string>{"Ungültiger Wert"});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.Text3); // the window's own focus: activation is the X server's to give
        d.Text3->setText("0");
        d.Text5->setText("0");
        // With the numbers valid, the empty description is refused next and takes the focus.
        d.Text1->setText("");
        d.Command1->click();
        EXPECT_EQ(meldungen.back(), "Bitte geben Sie eine Bezeichnung ein.");
        EXPECT_EQ(d.focusWidget(), d.Text1);
        d.Text1->setText("Glasfarbe grau, O'Neil");
        d.Command2->click();
    });
    // Abbrechen after the edits returns false and leaves the record as it was.
    EXPECT_FALSE(frmZubehoerBearbeiten::Bearbeiten(&besitzer, 1));
    EXPECT_EQ(satz(), vorher);

    imDialog<frmZubehoerBearbeiten>([](frmZubehoerBearbeiten& d) {
        d.Text1->setText("Glasfarbe grau, O'Neil");
        d.Text2->setText("100000");
        // 12,5 with a decimal comma is stored as 12.5, as the check below shows.
        d.Text5->setText("12,5");
        d.Command1->click();
    });
    EXPECT_TRUE(frmZubehoerBearbeiten::Bearbeiten(&besitzer, 1));
    EXPECT_EQ(satz(), "Glasfarbe grau, O'Neil|100000.0|12.5");

    meldungen.clear();
    // For a missing ID, Bearbeiten reports the message and returns false without opening a dialog,
    // so no imDialog is queued here.
    EXPECT_FALSE(frmZubehoerBearbeiten::Bearbeiten(&besitzer, 999999)); // no dialog for a gone record
    EXPECT_EQ(meldungen, std::vector<std::string>{"Das Zubehör ist nicht mehr vorhanden."});
}

} // namespace
