// The first-start assistant on the screen: what it shows after its search and what each of its
// three buttons leaves behind.
#include "ui/common/frmDatenuebernahmeAssi.h"

#include "core/Datenuebernahme.h"
#include "core/DatenuebernahmeUmgebung.h"
#include "core/Inilesen.h"
#include "core/MRegistry.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdlib>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// The explicit length keeps the trailing NUL byte, so each file written with it starts with the
// full 16-byte SQLite header. The suffix after it ("neu" or "alt") tells the two copies apart.
const std::string SQLiteKopf("SQLite format 3\0", 16);

class DatenuebernahmeAssi : public ::testing::Test {
protected:
    // A program folder marked as a first start (Erststart=1) with a new catalogue. The global
    // paths point into it, so the assistant reads and writes only inside the temporary folder.
    void SetUp() override
    {
        writeFile(prog / "Standards/talvenor.ini", "[Wintergarten]\nErststart=1\n");
        writeFile(prog / "Data/talv-unterbau.mdb", SQLiteKopf + "neu");
        TALVDeklarationen::ProgrammPfad = prog.str();
        TALVDeklarationen::DatenPfad = prog.str() + "Data/";
        TALVDeklarationen::IniDatei = prog.str() + "Standards/talvenor.ini";
    }

    // A version-5 installation in alt: its program file, an old catalogue, and registry entries
    // naming the version and the folder. With these the assistant's search finds it.
    void Installation5()
    {
        writeFile(alt / "talv50.exe", "");
        writeFile(alt / "data/talv-unterbau.mdb", SQLiteKopf + "alt");
        MRegistry::RegistrySchreiben("classes\\Quorvant", "Talvenor5", "Version", "5.0");
        MRegistry::RegistrySchreiben("classes\\Quorvant", "Talvenor5", "path", alt.path().string());
    }

    // "1" while the first start is still pending, "0" once the assistant has ended it.
    std::string Erststart()
    {
        return Inilesen::IniLesen(TALVDeklarationen::IniDatei, "Wintergarten", "Erststart");
    }

    static QString Q(const std::string& s) { return QString::fromStdString(s); }

    // umgebung collects the messages. It must stay declared before meldungen, which is bound to
    // one of its members.
    DatenuebernahmeUmgebung umgebung;
    std::vector<std::string>& meldungen = umgebung.meldungen;
    TempDir prog, alt;
};

TEST_F(DatenuebernahmeAssi, ZeigtDieGefundeneInstallationUndNEINBeendetDenErststart)
{
    Installation5();
    frmDatenuebernahmeAssi assi;
    assi.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&assi));

    EXPECT_EQ(assi.windowTitle(), QString::fromUtf8("Datenübernahme-Assistent"));
    EXPECT_EQ(assi.Label3->text(), Q(Datenuebernahme::SuchErgebnisText({Datenuebernahme::Version::V5, ""})));
    EXPECT_EQ(assi.Dir1Path(), Q(alt.path().string()));
    EXPECT_EQ(assi.Label5->text(), QString::fromUtf8("Gewählt: '") + Q(alt.path().string()) + "'");
    // The first three options start checked and the fourth does not.
    EXPECT_TRUE(assi.Check1->isChecked() && assi.Check2->isChecked() && assi.Check3->isChecked());
    EXPECT_FALSE(assi.Check4->isChecked());
    EXPECT_EQ(assi.minimumSize(), assi.maximumSize()); // a fixed border

    // A picture is taken only when the variable names a file, and only after the folder list has
    // its rows.
    if (const char* bild = std::getenv("TALV_BILD_DATENUEBERNAHME")) {
        // The folder list fills in the background.
        EXPECT_TRUE(QTest::qWaitFor([&] { return assi.Dir1->model()->rowCount(assi.Dir1->rootIndex()) > 0; }, testsupport::Wartefrist));
        assi.grab().save(bild);
    }

    // The assistant has no close box; Escape does not end it either.
    QTest::keyClick(&assi, Qt::Key_Escape);
    EXPECT_TRUE(assi.isVisible());

    // Command2 accepts the dialog but ends nothing but the first start: no copy and no message.
    QTest::mouseClick(assi.Command2, Qt::LeftButton);
    EXPECT_FALSE(assi.isVisible());
    EXPECT_EQ(assi.result(), QDialog::Accepted);
    EXPECT_FALSE(assi.ProgrammBeenden);
    EXPECT_EQ(Erststart(), "0");
    EXPECT_EQ(readFile(prog / "Data/talv-unterbau.mdb"), SQLiteKopf + "neu"); // nothing copied
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(DatenuebernahmeAssi, PROGRAMMBEENDENSchreibtNichtsUndMeldetDasEnde)
{
    frmDatenuebernahmeAssi assi;
    assi.show();
    // Command3 rejects the dialog and leaves Erststart at "1", so the first start comes again.
    QTest::mouseClick(assi.Command3, Qt::LeftButton);
    EXPECT_FALSE(assi.isVisible());
    EXPECT_EQ(assi.result(), QDialog::Rejected);
    EXPECT_TRUE(assi.ProgrammBeenden);
    EXPECT_EQ(Erststart(), "1");
}

// A registry entry whose program file is missing counts as no find.
TEST_F(DatenuebernahmeAssi, OhneFundStehtDieListeImHeimatordner)
{
    // The registry names a 4.x installation whose program file is gone.
    MRegistry::RegistrySchreiben("classes\\Quorvant", "Talvenor", "Version", "4.0");
    MRegistry::RegistrySchreiben("classes\\Quorvant", "Talvenor", "path", alt.path().string() + "/talv40.exe");
    frmDatenuebernahmeAssi assi;
    EXPECT_EQ(assi.Label3->text(), Q(Datenuebernahme::SuchErgebnisText({})));
    const QString heim = QDir::homePath();
    EXPECT_EQ(assi.Dir1Path(), heim);
    EXPECT_EQ(assi.Drive1->currentData().toString(), heim);
    // Choosing the other root shows it in the folder list and in the label.
    assi.Drive1->setCurrentIndex(0);
    EXPECT_EQ(assi.Dir1Path(), "/");
    EXPECT_EQ(assi.Label5->text(), QString::fromUtf8("Gewählt: '/'"));
}

TEST_F(DatenuebernahmeAssi, JAVerlangtEinenOrdnerMitInstallation)
{
    // Upper-case names here, and the click below still accepts this folder.
    writeFile(alt / "TALV50.EXE", "");
    writeFile(alt / "Data/talv-unterbau.mdb", SQLiteKopf + "alt");
    frmDatenuebernahmeAssi assi;
    assi.show();

    // prog holds no installation, so "Ja" names the folder in one message, stays open and leaves
    // the flag at "1".
    assi.SetzeOrdner(Q(prog.path().string()));
    QTest::mouseClick(assi.Command1, Qt::LeftButton);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], Datenuebernahme::KeineInstallationText(prog.path().string()));
    EXPECT_TRUE(assi.isVisible());
    EXPECT_EQ(Erststart(), "1");

    // A folder picked by hand is accepted although the registry names nothing.
    assi.SetzeOrdner(Q(alt.path().string()));
    // Even with this option off, the catalogue is still copied, as the file and the second message
    // show.
    assi.Check2->setChecked(false);
    QTest::mouseClick(assi.Command1, Qt::LeftButton);
    EXPECT_FALSE(assi.isVisible());
    EXPECT_EQ(assi.result(), QDialog::Accepted);
    EXPECT_EQ(assi.ProgressBar1->value(), 99);
    EXPECT_EQ(readFile(prog / "Data/talv-unterbau.mdb"), SQLiteKopf + "alt");
    ASSERT_EQ(meldungen.size(), 2u);
    // rfind from position 0 is true only when the message begins with this line.
    EXPECT_EQ(meldungen[1].rfind("Unterbautenkatalog erfolgreich übernommen.\n", 0), 0u);
    EXPECT_EQ(Erststart(), "0");
}

} // namespace
