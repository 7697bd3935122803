/*
 * GUI tests of the window-type page of the calculation settings dialog, run against a scratch
 * master database built for each test. SetUp writes a bitmap into the picture folder and creates a
 * price-table register, two profile systems (one naming a type table that is never created) and a
 * type table whose rows differ in status, picture and price table. Each test shows the dialog,
 * chooses systems and types, and swaps the dialog's table-choice or editor callback for a lambda.
 * It then checks the widgets, the collected messages and the stored Preistabelle values.
 */
#include "ui/calculation/frmKalkEinstell.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "platform/db/Connection.h"
#include "ui/calculation/KalkEinstellUmgebung.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace kalkfenstertest;
using platform::db::Connection;

namespace {

// A window-type database: a system whose types are partly hidden, one without picture or price
// table, a system whose type table is missing, and the price-table register.
struct TypenTest : KalkFensterUmgebung {
    // Stays open for the whole test so that preistabelle() can read what the dialog wrote.
    std::shared_ptr<Connection> con;

    void SetUp() override
    {
        KalkFensterUmgebung::SetUp();
        T::PfadStammdatenbank = programm.str() + "talv-unterbau.mdb";
        T::PicPfad = programm.str() + "Pic/";
        QImage bild(24, 24, QImage::Format_RGB32);
        bild.fill(Qt::darkGreen);
        std::filesystem::create_directories(programm / "Pic");
        // Rows 2 and 3 name this file, so choosing "Dreh-Kipp" gives Picture2 a pixmap.
        bild.save(QString::fromStdString(T::PicPfad + "dk.bmp"), "BMP");
        con = Connection::open(T::PfadStammdatenbank, platform::db::OpenMode::Create);
        // Only rows 1 and 2 have status 0; the first test expects exactly these two in the list,
        // sorted by name (ID 2 "Dreh-Kipp" before ID 1), so "Alt" (status 1) and "Ohne Status"
        // (NULL) are not listed.
        for (const char* sql : {
                 "CREATE TABLE G_Preistabellen (ID INTEGER PRIMARY KEY, tabname TEXT, Name TEXT)",
                 "INSERT INTO G_Preistabellen VALUES (1, 'P_Preise1', 'Fenster'), (2, 'P_Preise2', 'Türen')",
                 "CREATE TABLE G_Profilsysteme (ID INTEGER PRIMARY KEY, Systembezeichnung TEXT, Fenstertypentabelle TEXT, "
                 "Status INTEGER)",
                 "INSERT INTO G_Profilsysteme VALUES (1, 'Holz', 'T_Holz', 0), (2, 'Kaputt', 'T_Fehlt', 0)",
                 "CREATE TABLE T_Holz (ID INTEGER PRIMARY KEY, BezeichnungZ1 TEXT, bitmap TEXT, Preistabelle TEXT, "
                 "Status INTEGER)",
                 "INSERT INTO T_Holz VALUES (1, 'Festverglasung', NULL, NULL, 0), (2, 'Dreh-Kipp', 'dk.bmp', 'P_Preise1', 0),"
                 " (3, 'Alt', 'dk.bmp', 'P_Preise1', 1), (4, 'Ohne Status', NULL, NULL, NULL)",
             })
            con->execute(sql);
    }
    void TearDown() override
    {
        // The connection is dropped before the connection cache is emptied and the environment is
        // torn down.
        con.reset();
        FeDiFunktionen::VerbindungsCacheLeeren();
        KalkFensterUmgebung::TearDown();
    }
    std::string preistabelle(int id)
    {
        auto rs = con->query("SELECT Preistabelle FROM T_Holz WHERE ID = ?", {id});
        // An SQL NULL becomes the text "NULL", so a type that never got a table compares as a
        // plain string.
        return rs.value(0).isNull() ? "NULL" : rs.value(0).toText();
    }
};

std::vector<std::string> eintraege(const QListWidget* l)
{
    std::vector<std::string> e;
    for (int i = 0; i < l->count(); ++i) e.push_back(l->item(i)->text().toStdString());
    return e;
}

} // namespace

// Showing chooses the first system: its visible types by name, the first one chosen with its
// picture and table name; a type without either shows empty boxes, silently.
TEST_F(TypenTest, ListeBildUndTabellenname)
{
    frmKalkEinstell d;
    d.ProfilsystemeSetzen({"Holz", "Kaputt"});
    // Setting the systems chooses none; showing the dialog chooses the first.
    EXPECT_EQ(d.Combo5->currentIndex(), -1);
    d.show();
    EXPECT_EQ(d.Combo5->currentText(), "Holz");
    EXPECT_EQ(eintraege(d.List2), (std::vector<std::string>{"Dreh-Kipp", "Festverglasung"}));
    EXPECT_EQ(d.List2->currentRow(), 0);
    EXPECT_EQ(d.Text31->text(), "Fenster");
    EXPECT_FALSE(d.Picture2->pixmap().isNull());
    d.grab().save(testsupport::ablage("kalkeinstell_typen.png"));
    // Row 1 is "Festverglasung", which has neither picture nor price table.
    d.List2->setCurrentRow(1);
    EXPECT_EQ(d.Text31->text(), "");
    EXPECT_TRUE(d.Picture2->pixmap().isNull());
    EXPECT_TRUE(meldungen.empty());

    d.Combo5->setCurrentIndex(1);
    // The slot is called by hand after the index changes. "Kaputt" names the missing T_Fehlt, so
    // the list empties and one message names that table.
    d.Combo5_Click();
    EXPECT_EQ(d.List2->count(), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("T_Fehlt"), std::string::npos) << meldungen[0];
}

// "..." writes the chosen table to the type at once; a cancelled choice (nothing handed back)
// keeps the table and shows its name.
TEST_F(TypenTest, ZuweisungUndAbbruch)
{
    frmKalkEinstell d;
    d.ProfilsystemeSetzen({"Holz"});
    d.show();
    std::string uebergeben;
    // The callback gets the type's current table name and returns the chosen display name and
    // table name as a pair.
    d.Tabellenwahl = [&](QWidget*, const std::string& tabName) {
        uebergeben = tabName;
        return std::make_pair(std::string("Türen"), std::string("P_Preise2"));
    };
    d.Command4_Click();
    EXPECT_EQ(uebergeben, "P_Preise1");
    EXPECT_EQ(preistabelle(2), "P_Preise2");
    EXPECT_EQ(d.Text31->text(), "Türen");

    // An empty pair is how a cancelled choice is handed back.
    d.Tabellenwahl = [](QWidget*, const std::string&) { return std::make_pair(std::string(), std::string()); };
    d.Command4_Click();
    EXPECT_EQ(preistabelle(2), "P_Preise2");
    EXPECT_EQ(d.Text31->text(), "Türen");
    d.List2->setCurrentRow(1);
    // Moving away and back reloads the type, so the name shown is the one now stored.
    d.List2->setCurrentRow(0);
    EXPECT_EQ(d.Text31->text(), "Türen");
    EXPECT_EQ(preistabelle(1), "NULL");
}

// "Preiszuweisungen..." opens the profile editor for the chosen system; with no system nothing.
TEST_F(TypenTest, Profilpreise)
{
    frmKalkEinstell d;
    std::vector<std::string> geoeffnet;
    d.ProfilpreiseBearbeiten = [&](QWidget*, const std::string& system) { geoeffnet.push_back(system); };
    ASSERT_GT(d.Combo1->count(), 0);
    d.Command5_Click();
    EXPECT_EQ(geoeffnet, std::vector<std::string>{d.Combo1->itemText(0).toStdString()});
    // With no system left, Command5_Click does not call the editor.
    d.Combo1->clear();
    d.Command5_Click();
    EXPECT_EQ(geoeffnet.size(), 1u);
}
