// The price-table manager and the price-grid editor on the display, on a small window-type
// database. Pictures: preistabellenverwaltung.png, preistabelle_bearbeiten.png.
#include "calculation/Preistabellen.h"
#include "calculation/PreistabellenUmgebung.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "support/TestSupport.h"
#include "ui/calculation/frmPreistabelleBearbeiten.h"
#include "ui/calculation/frmPreistabellenverwaltung.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using platform::db::Connection;
namespace T = TALVDeklarationen;
namespace P = Preistabellen;

namespace {

// Builds a QString from UTF-8 bytes, so expected texts with umlauts such as "Türen" or "Maße"
// compare equal to widget texts.
QString q(const char* s) { return QString::fromUtf8(s); }

// Each test gets a new database file in its own temporary folder. The global connection points at
// that file, and every message is captured instead of shown.
struct PreistabellenFenster : ::testing::Test {
    // The database file lives inside this folder, so the folder must outlive the connection that
    // TearDown releases.
    testsupport::TempDir dir;
    // Holds the text of each message reported through Meldung, in order, so tests can check both
    // how many there were and their exact wording.
    std::vector<std::string> meldungen;
    // Holds the handler that was active before SetUp, so TearDown can put it back.
    Meldung::Handler alterHandler;

    void SetUp() override
    {
        // Comma decimals are why every expected price reads like "10,00" and why a typed "12.000"
        // counts as twelve thousand.
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        T::PfadUnterbau = dir.str() + "talv-unterbau.mdb";
        // Create mode makes a new file, so nothing carries over between tests.
        T::ConUnterbau = Connection::open(T::PfadUnterbau, platform::db::OpenMode::Create);
        // Fills the new file with the register and price tables that the expected lists, names and
        // grids below rely on.
        preistabellentest::anlegen(*T::ConUnterbau);
        // SetzeHandler returns the previous handler, which is kept here for TearDown.
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
    }
    void TearDown() override
    {
        // The handler is restored first, then cached connections are dropped, and only then is the
        // global connection released.
        Meldung::SetzeHandler(alterHandler);
        FeDiFunktionen::VerbindungsCacheLeeren();
        T::ConUnterbau.reset();
    }
    // Flattens the register in its stored order into "Name=tabName " pairs, for example
    // "Fenster=P_Preise1 Türen=P_Preise2 ", so one string comparison checks names, tables and
    // order together.
    std::string register_()
    {
        std::string s;
        for (const auto& e : P::Register(*T::ConUnterbau)) s += e.Name + "=" + e.tabName + " ";
        return s;
    }
};

// ---- the manager ----

struct Verwaltung : PreistabellenFenster {
    std::unique_ptr<frmPreistabellenverwaltung> v;
    // The text that the dialog's input prompt returns, used as the new name when renaming.
    std::string antwort;
    // The answer the dialog's yes/no question gets. Setting it to false declines a deletion.
    bool ja = true;
    // Holds one "table|name" entry for each edit request, in place of opening the grid editor.
    std::vector<std::string> bearbeitet;

    // Replaces any earlier dialog with a new one and swaps its three callbacks for test stubs, so
    // no modal prompt or editor window ever opens.
    void oeffnen(const std::string& name, const std::string& tabelle = "")
    {
        v = std::make_unique<frmPreistabellenverwaltung>(nullptr, name, tabelle);
        v->Eingabe = [this](const std::string&, const std::string&, const std::string&) { return antwort; };
        v->Frage = [this](const std::string&) { return ja; };
        v->Bearbeiten = [this](const std::string& t, const std::string& n) { bearbeitet.push_back(t + "|" + n); };
    }
    // Lists the entries in their shown order, each followed by a space, with "*" before the
    // current row. For example, "Fenster *Fenster " means the second row is selected.
    std::string liste() const
    {
        std::string s;
        for (int i = 0; i < v->List1->count(); ++i)
            s += (i == v->List1->currentRow() ? "*" : "") + v->List1->item(i)->text().toStdString() + " ";
        return s;
    }
};

TEST_F(Verwaltung, PresetChoosesTheEntryByTableThenByName)
{
    // The preset table wins over the name. A name alone picks the last entry of that name. An
    // unknown name, or a table not in the list, falls back to the first row. Only the start of the
    // list is compared.
    const struct { std::string name, tabelle, liste; } faelle[] = {
        {"", "P_Preise2", "Fenster Fenster *Türen "},
        {"Fenster", "", "Fenster *Fenster "},           // the last entry of that name
        {"Unbekannt", "", "*Fenster Fenster "},         // not in the list: the first entry
        {"", "PT_ALT_1", "*Fenster Fenster "},
    };
    for (const auto& f : faelle) {
        oeffnen(f.name, f.tabelle);
        EXPECT_EQ(liste().substr(0, f.liste.size()), f.liste) << f.name << f.tabelle;
    }
    // The entries of one name stay apart: editing the second "Fenster" opens its own table.
    oeffnen("", "P_Preise3");
    // Command2 asks to edit the current entry. Command5 hands the current table back as the
    // dialog's choice.
    v->Command2_Click();
    EXPECT_EQ(bearbeitet, std::vector<std::string>{"P_Preise3|Fenster"});
    v->Command5_Click();
    EXPECT_EQ(v->Preistabelle, "P_Preise3");
}

TEST_F(Verwaltung, NewTwiceSelectsTheSecondAndAssignHandsItBack)
{
    oeffnen("Türen");
    // Each new table takes the next free number, P_Preise4 and then P_Preise5. The list is sorted
    // by name, and the newest entry becomes current.
    v->Command1_Click();
    v->Command1_Click();
    EXPECT_EQ(liste(), "Fenster Fenster P_Preise4 *P_Preise5 Türen ");
    v->List1->setCurrentRow(2);
    v->Command7_Click(); // the copy of P_Preise4
    // The copy gets the next free number again, and it is the copy that becomes current.
    EXPECT_EQ(v->List1->currentItem()->text(), q("P_Preise6"));
    v->Command5_Click();
    EXPECT_EQ(v->result(), QDialog::Accepted);
    EXPECT_EQ(v->PreistabellenName, "P_Preise6");
    EXPECT_EQ(v->Preistabelle, "P_Preise6");
}

TEST_F(Verwaltung, RenamingFollowsThePresetAndRefusesAUsedName)
{
    oeffnen("", "P_Preise2");
    antwort = "Türen neu";
    // The prompt's answer renames the preset entry. The dialog then reports the new name together
    // with the unchanged table.
    v->Command4_Click();
    v->Command6_Click();
    EXPECT_EQ(v->PreistabellenName, "Türen neu");
    EXPECT_EQ(v->Preistabelle, "P_Preise2");

    oeffnen("", "P_Preise2");
    v->List1->setCurrentRow(0);
    // An apostrophe, a percent sign and an underscore are all kept literally in the stored name.
    antwort = "O'Neil 50%_";
    v->Command4_Click();
    // Row 0 was the "Fenster" on P_Preise1. After the rename it sorts between the other two, while
    // the current entry stays on the preset "Türen neu".
    EXPECT_EQ(liste(), "Fenster O'Neil 50%_ *Türen neu ");
    EXPECT_EQ(v->PreistabellenName, "Türen neu");
    v->List1->setCurrentRow(0);
    antwort = "Türen neu";
    // A name that another entry already uses is refused with exactly one message, and the register
    // keeps its earlier names.
    v->Command4_Click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("schon vergeben"), std::string::npos);
    EXPECT_EQ(register_(), "O'Neil 50%_=P_Preise1 Türen neu=P_Preise2 Fenster=P_Preise3 ");
}

TEST_F(Verwaltung, DeleteAsksChecksUseAndRemoves)
{
    oeffnen("", "P_Preise2");
    // The table is still in use, so the message names the profile system and window type, and
    // nothing is deleted.
    v->Command3_Click(); // used by a hidden type of a hidden system
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Diese Preistabelle wird noch benutzt in Profilsystem: 'Alt', Fenstertyp: 'Schwingfenster'");
    oeffnen("", "P_Preise3");
    // With the question declined, deletion stops before the table is dropped.
    ja = false;
    v->Command3_Click();
    EXPECT_TRUE(T::ConUnterbau->hasTable("P_Preise3"));
    ja = true;
    v->Command3_Click();
    EXPECT_FALSE(T::ConUnterbau->hasTable("P_Preise3"));
    // After a deletion the first row becomes current. No further message appears.
    EXPECT_EQ(liste(), "*Fenster Türen ");
    EXPECT_EQ(register_(), "Fenster=P_Preise1 Türen=P_Preise2 ");
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(Verwaltung, EmptyRegisterAndMissingRegister)
{
    // With an empty register, edit, delete, rename and copy all do nothing. Assigning then returns
    // two empty strings.
    T::ConUnterbau->execute("DELETE FROM G_Preistabellen");
    oeffnen("Fenster");
    EXPECT_EQ(v->List1->count(), 0);
    v->Command2_Click();
    v->Command3_Click();
    v->Command4_Click();
    v->Command7_Click();
    EXPECT_TRUE(bearbeitet.empty());
    v->Command5_Click();
    EXPECT_EQ(v->PreistabellenName, "");
    EXPECT_EQ(v->Preistabelle, "");

    // Without any register table, opening reports a message, and New then creates no price table.
    T::ConUnterbau->execute("DROP TABLE G_Preistabellen");
    oeffnen("Fenster");
    EXPECT_EQ(v->List1->count(), 0);
    EXPECT_FALSE(meldungen.empty());
    v->Command1_Click(); // refused with a message, nothing made
    EXPECT_FALSE(T::ConUnterbau->hasTable("P_Preise4"));
}

TEST_F(Verwaltung, Picture)
{
    oeffnen("", "P_Preise2");
    v->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(v.get()));
    EXPECT_TRUE(v->grab().save(testsupport::ablage("preistabellenverwaltung.png")));
}

// ---- the grid editor ----

struct Editor : PreistabellenFenster {
    std::unique_ptr<frmPreistabelleBearbeiten> e;

    // The window title gets the "Fenster" suffix. Calling the enter-cell handler places the cell
    // editor on the current cell before a test types anything.
    void oeffnen(const std::string& tabelle = "P_Preise1")
    {
        e = std::make_unique<frmPreistabelleBearbeiten>(nullptr, tabelle, "Fenster");
        e->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(e.get()));
        e->Grid1_EnterCell();
    }
    // Reads a cell's text. The item must exist, because it is not checked for null.
    std::string zelle(int r, int c) const { return e->Grid1->item(r, c)->text().toStdString(); }
    // Types into the cell editor key by key, so the check that runs while typing sees every
    // keystroke.
    void tippen(const char* text) { QTest::keyClicks(e->Text1, q(text)); }
    std::pair<int, int> aktuell() const { return {e->Grid1->currentRow(), e->Grid1->currentColumn()}; }
};

TEST_F(Editor, LoadsTheTableAsAGrid)
{
    oeffnen();
    EXPECT_EQ(e->windowTitle(), q("Talvenor - Preistabelle editieren  [Fenster]"));
    // The corner reads "Maße in mm", row 0 holds the widths and column 0 the heights. Prices show
    // with two comma decimals.
    EXPECT_EQ(e->Gitter(), (Preisgitter::Gitter{{"Maße in mm", "500", "1000"}, {"500", "10,00", "20,00"}, {"1000", "30,00", "40,00"}}));
    // The first price cell starts out current, never a header.
    EXPECT_EQ(aktuell(), std::pair(1, 1));
    EXPECT_TRUE(e->Text1->isVisible());
    EXPECT_EQ(e->Text1->selectedText(), q("10,00"));
}

TEST_F(Editor, NewRowsAndColumnsRepeatTheLastStep)
{
    // A new height repeats the last step. For example, 500 and 750 make a step of 250, so the next
    // height is 1000. A lone height gets 100 added, so 500 becomes 600.
    const struct { std::vector<std::string> hoehen; std::string neu; } faelle[] = {
        {{"500", "600"}, "700"}, {{"500", "750"}, "1000"}, {{"500"}, "600"}};
    for (const auto& f : faelle) {
        Preisgitter::Gitter g{{"", "500"}};
        for (const auto& h : f.hoehen) g.push_back({h, "1"});
        // The grid is written before opening, so the editor loads it.
        P::GitterSchreiben(*T::ConUnterbau, "P_Preise1", g);
        oeffnen();
        e->Command1_Click();
        const int r = e->Grid1->rowCount() - 1;
        EXPECT_EQ(zelle(r, 0), f.neu);
        // A new row's prices start at zero.
        EXPECT_EQ(zelle(r, 1), "0,00");
        // Command3 adds a width the same way, 500 becoming 600, and the current cell does not
        // move.
        e->Command3_Click();
        EXPECT_EQ(zelle(0, 2), "600");
        EXPECT_EQ(aktuell(), std::pair(1, 1));
    }
}

TEST_F(Editor, RemovingKeepsTheCurrentCellWithinTheGrid)
{
    oeffnen();
    e->Command1_Click(); // heights 500, 1000, 1500
    e->Grid1->setCurrentCell(2, 1);
    // Command2 removes the last row. Here the current cell is not in it, so it stays at (2,1).
    e->Command2_Click();
    EXPECT_EQ(e->Grid1->rowCount(), 3);
    EXPECT_EQ(aktuell(), std::pair(2, 1));
    e->Command2_Click(); // the current cell was in the removed row
    EXPECT_EQ(aktuell(), std::pair(1, 1));
    // Removal stops at one data row. Command4 does the same for columns: the first call removes
    // the 1000 column and the second is refused.
    e->Command2_Click(); // one data row stays
    e->Command4_Click();
    e->Command4_Click();
    EXPECT_EQ(e->Grid1->rowCount(), 2);
    EXPECT_EQ(e->Grid1->columnCount(), 2);
}

TEST_F(Editor, TypingAndLeavingCells)
{
    oeffnen();
    // The editor keeps the text as typed. Only taking it into the cell turns "12.5" into "12,50".
    tippen("12.5");
    EXPECT_EQ(e->Text1->text(), q("12.5"));
    QTest::keyClick(e->Text1, Qt::Key_Return);    // taken into its cell; the editor stays on it
    EXPECT_EQ(zelle(1, 1), "12,50");
    EXPECT_EQ(aktuell(), std::pair(1, 1));
    EXPECT_EQ(e->Text1->text(), q("12,50"));
    QTest::keyClick(e->Text1, Qt::Key_Down);
    EXPECT_EQ(aktuell(), std::pair(2, 1));

    // This is a height cell. Up from here would reach the corner, so it stays, and leaving commits
    // "7" without price decimals.
    e->Grid1->setCurrentCell(1, 0);
    tippen("7");
    QTest::keyClick(e->Text1, Qt::Key_Up);        // not into the corner
    EXPECT_EQ(aktuell(), std::pair(1, 0));
    e->Grid1->setCurrentCell(0, 1);
    // At the cursor's start, Left from a width cell would also reach the corner, so the current
    // cell stays.
    QTest::keyClick(e->Text1, Qt::Key_Home);
    QTest::keyClick(e->Text1, Qt::Key_Left);
    EXPECT_EQ(aktuell(), std::pair(0, 1));
    EXPECT_EQ(zelle(1, 0), "7");
    QTest::keyClick(e->Text1, Qt::Key_Escape);    // closes neither the editor nor the window
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(e->Text1->isVisible());
}

// The editor as a user has it: the window active and the keyboard focus in the cell editor, the
// keys pressed on the focused widget. Each arrow moves one cell, Enter takes the value and stays,
// Tab moves on to the next cell (Shift+Tab back), no cell ever takes another's text, and "OK"
// writes exactly the values typed.
TEST_F(Editor, KeysWithTheFocusInTheEditorLandWhereTheySay)
{
    // The grid has three widths and two heights, with prices stored in several forms.
    P::GitterSchreiben(*T::ConUnterbau, "P_Preise1",
                       {{"", "500", "1000", "1500"}, {"500", "100,5", "200", "300"}, {"1000", "400", "500", "600"}});
    e = std::make_unique<frmPreistabelleBearbeiten>(nullptr, "P_Preise1", "Fenster");
    e->show();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.get()));
    // Keys below go to whichever widget has the focus, just as a user's would. So the test waits
    // until the focus is really in the cell editor.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == e->Text1; }));
    // The expected grid starts as loaded and is patched by each step's changed cells.
    Preisgitter::Gitter erwartet = e->Gitter();
    const auto taste = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    const auto tippen = [&](const char* text) { QTest::keyClicks(QApplication::focusWidget(), q(text)); };
    const struct {
        std::function<void()> tun;
        const char* was;
        std::pair<int, int> ziel;
        std::vector<std::tuple<int, int, std::string>> zellen; // cells changed by this step
    } schritte[] = {
        {[&] { taste(Qt::Key_Right); }, "Right", {1, 2}, {}},
        {[&] { taste(Qt::Key_Down); }, "Down", {2, 2}, {}},
        {[&] { tippen("555,5"); taste(Qt::Key_Return); }, "typing, Enter", {2, 2}, {{2, 2, "555,50"}}},
        {[&] { taste(Qt::Key_Return); }, "Enter again", {2, 2}, {}},
        {[&] { taste(Qt::Key_Left); }, "Left", {2, 1}, {}},
        {[&] { taste(Qt::Key_Up); }, "Up", {1, 1}, {}},
        {[&] { tippen("101,25"); taste(Qt::Key_Right); }, "typing, Right", {1, 2}, {{1, 1, "101,25"}}},
        {[&] { taste(Qt::Key_Tab); }, "Tab", {1, 3}, {}},
        {[&] { tippen("7"); taste(Qt::Key_Tab); }, "typing, Tab to the next row", {2, 0}, {{1, 3, "7,00"}}},
        {[&] { taste(Qt::Key_Backtab, Qt::ShiftModifier); }, "Shift+Tab", {1, 3}, {}},
        {[&] { taste(Qt::Key_Down); }, "Down", {2, 3}, {}},
        {[&] { tippen("650"); }, "typing without Enter", {2, 3}, {}},
    };
    // After each step four things are checked: the current cell, the focus staying in the editor,
    // the editor lying exactly over the target cell, and the whole grid.
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.was);
        s.tun();
        for (const auto& [r, c, text] : s.zellen) erwartet[r][c] = text;
        EXPECT_EQ(aktuell(), s.ziel);
        EXPECT_EQ(QApplication::focusWidget(), e->Text1);
        EXPECT_EQ(e->Text1->geometry(), e->Grid1->visualItemRect(e->Grid1->item(s.ziel.first, s.ziel.second)));
        EXPECT_EQ(e->Gitter(), erwartet);
    }
    // The last step left "650" uncommitted. A click on OK still takes it into its cell and writes
    // it.
    QTest::mouseClick(e->Command5, Qt::LeftButton);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(e->result(), QDialog::Accepted);
    erwartet[2][3] = "650,00";
    // The corner's text is blanked on both sides, so the comparison covers only heights, widths
    // and prices.
    erwartet[0][0] = "";
    auto geschrieben = P::GitterLesen(*T::ConUnterbau, "P_Preise1");
    geschrieben[0][0] = "";
    EXPECT_EQ(geschrieben, erwartet);
}

// A price keeps two decimals: more are refused while typing, with why, and never rounded into
// the table.
TEST_F(Editor, APriceWithMoreDecimalsIsRefusedWhileTyping)
{
    oeffnen();
    // A snapshot of the stored table, to prove the refused OK writes nothing.
    const auto vorher = P::GitterLesen(*T::ConUnterbau, "P_Preise1");
    tippen("12,34567");
    EXPECT_EQ(e->Text1->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(e->Text1->toolTip(), q("hat mehr als 2 Nachkommastellen"));
    // Return reports the reason once, and the cell keeps the raw text instead of a rounded price.
    QTest::keyClick(e->Text1, Qt::Key_Return);
    EXPECT_EQ(meldungen, std::vector<std::string>{"Der Wert '12,34567' hat mehr als 2 Nachkommastellen."});
    EXPECT_EQ(zelle(1, 1), "12,34567");
    meldungen.clear();
    // OK names the cell by row and column, along with its height and width, and leaves the table
    // unchanged.
    e->Command5_Click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Der Preis '12,34567' in Zeile 1 (Höhe 500), Spalte 1 (Breite 500) hat mehr als 2 "
                            "Nachkommastellen.");
    EXPECT_EQ(P::GitterLesen(*T::ConUnterbau, "P_Preise1"), vorher);
    e->Text1->selectAll();
    // Trailing zeros do not count as extra decimals, so the tooltip clears.
    tippen("12,3400");
    EXPECT_TRUE(e->Text1->toolTip().isEmpty());
}

// The cell editor checks as every number box does: a text the cell cannot hold turns red while
// typing and stays, red, in its cell when left; "OK" names the first such cell with its row,
// column and range, makes it current and writes nothing.
TEST_F(Editor, CellsCheckAsEveryBoxDoes)
{
    oeffnen();
    const QColor rot(255, 0, 0);
    const auto farbe = [&] { return e->Text1->palette().color(QPalette::Text); };
    // Replaces the editor's whole text and checks that the editor keeps it verbatim, even when it
    // is invalid.
    const auto neu = [&](const char* text) {
        e->Text1->selectAll();
        tippen(text);
        EXPECT_EQ(e->Text1->text(), q(text));
    };
    // Two dots, letters, a space and a negative sign each turn the text red while typing.
    for (const char* text : {"1.2.3", "12abc", "12 000", "-5"}) {
        neu(text);
        EXPECT_EQ(farbe(), rot) << text;
    }
    // A dot followed by three digits reads as a thousands group, so this is accepted as 12000.
    neu("12.000");
    EXPECT_NE(farbe(), rot);
    neu("1.2.3");
    // Leaving an invalid cell with an arrow keeps its text and marks it red.
    QTest::keyClick(e->Text1, Qt::Key_Down);
    EXPECT_EQ(zelle(1, 1), "1.2.3");
    EXPECT_EQ(e->Grid1->item(1, 1)->foreground().color(), rot);
    e->Grid1->setCurrentCell(2, 2);
    neu("12.000");
    QTest::keyClick(e->Text1, Qt::Key_Return);
    EXPECT_EQ(zelle(2, 2), "12000,00");
    EXPECT_NE(e->Grid1->item(2, 2)->foreground().color(), rot);
    e->Grid1->setCurrentCell(2, 1);
    neu("12 000");
    QTest::keyClick(e->Text1, Qt::Key_Return); // named with why, once
    EXPECT_EQ(e->Grid1->item(2, 1)->foreground().color(), rot);
    EXPECT_EQ(meldungen, std::vector<std::string>{"Der Wert '12 000' ist keine Zahl von 0 bis 10000000."});
    // The same invalid text is not reported a second time.
    QTest::keyClick(e->Text1, Qt::Key_Return);
    EXPECT_EQ(meldungen.size(), 1u);
    meldungen.clear();

    const auto vorher = P::GitterLesen(*T::ConUnterbau, "P_Preise1");
    // With two invalid cells, OK names the one in row 1, makes it current, and shows its text red
    // in the editor.
    e->Command5_Click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0],
              "Der Preis '1.2.3' in Zeile 1 (Höhe 500), Spalte 1 (Breite 500) ist keine Zahl von 0 bis 10000000.");
    EXPECT_NE(e->result(), QDialog::Accepted);
    EXPECT_EQ(P::GitterLesen(*T::ConUnterbau, "P_Preise1"), vorher);
    EXPECT_EQ(aktuell(), std::pair(1, 1));
    EXPECT_EQ(e->Text1->text(), q("1.2.3"));
    EXPECT_EQ(farbe(), rot);
    // The selection is cleared so the saved picture shows the red text.
    e->Text1->deselect();
    EXPECT_TRUE(e->grab().save(testsupport::ablage("preistabelle_abgelehnt.png")));

    // With the first cell fixed, the next OK names the cell in row 2. The fixed cell returns to
    // the grid's normal text colour.
    neu("12");
    meldungen.clear();
    e->Command5_Click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Preis '12 000' in Zeile 2 (Höhe 1000), Spalte 1 (Breite 500)"), std::string::npos);
    EXPECT_EQ(aktuell(), std::pair(2, 1));
    EXPECT_EQ(e->Grid1->item(1, 1)->foreground().color(), e->Grid1->palette().color(QPalette::Text));
    neu("30");
    e->Command5_Click();
    EXPECT_EQ(e->result(), QDialog::Accepted);
    // Both typed forms reach the database as numbers: "12" as 12 and "12.000" as 12000.
    EXPECT_DOUBLE_EQ(T::ConUnterbau->queryValue("SELECT \"500\" FROM P_Preise1 WHERE Hoehe = 500").toDouble(), 12);
    EXPECT_DOUBLE_EQ(T::ConUnterbau->queryValue("SELECT \"1000\" FROM P_Preise1 WHERE Hoehe = 1000").toDouble(), 12000);
}

// Values read from the database show in the grid's own form, a number kept as text included
// ("12,00", not "12.000" beside "250,00"); a text that is no price shows as it is, red, and is
// named at "OK" instead of becoming 0,00.
TEST_F(Editor, StoredValuesShowInTheGridsOwnForm)
{
    // Text columns let any text be stored in a price cell.
    T::ConUnterbau->execute("CREATE TABLE P_Preise4 (ID INTEGER PRIMARY KEY AUTOINCREMENT, Hoehe TEXT, \"500\" TEXT, "
                            "\"1000\" TEXT, Status INTEGER)");
    // A stored "12.000" reads as the number 12 and shows as "12,00", unlike the same text typed,
    // which means 12000. "1000.0" shows as height 1000, NULL as "0,00", and "abc" stays as it is.
    T::ConUnterbau->execute("INSERT INTO P_Preise4 (Hoehe, \"500\", \"1000\", Status) VALUES ('500', '12.000', '250', 0), "
                            "('1000.0', 'abc', NULL, 0)");
    oeffnen("P_Preise4");
    EXPECT_EQ(e->Gitter(), (Preisgitter::Gitter{{"Maße in mm", "500", "1000"}, {"500", "12,00", "250,00"}, {"1000", "abc", "0,00"}}));
    EXPECT_EQ(e->Grid1->item(2, 1)->foreground().color(), QColor(255, 0, 0));
    // OK names the "abc" cell and makes it current, instead of writing it as zero.
    e->Command5_Click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Preis 'abc' in Zeile 2 (Höhe 1000), Spalte 1 (Breite 500)"), std::string::npos) << meldungen[0];
    EXPECT_EQ(aktuell(), std::pair(2, 1));
}

TEST_F(Editor, OkWritesAndReopensTheSame)
{
    oeffnen();
    e->Grid1->setCurrentCell(2, 2);
    tippen("12,5");
    e->Command5_Click(); // the open edit reaches its cell
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(T::ConUnterbau->queryValue("SELECT \"1000\" FROM P_Preise1 WHERE Hoehe = 1000").toDouble(), 12.5);
    // Reopening reads back what OK wrote, in the grid's own form.
    oeffnen();
    EXPECT_EQ(zelle(2, 2), "12,50");
}

TEST_F(Editor, BadGridsAndCancelChangeNothing)
{
    const auto vorher = P::GitterLesen(*T::ConUnterbau, "P_Preise1");
    // Each case edits the 1000 width header: emptied, duplicating 500, or a too-long number. Each
    // gives one message and no write.
    const struct { int r, c; const char* text; } faelle[] = {{0, 2, ""}, {0, 2, "500"}, {0, 2, "123456789012"}};
    for (const auto& f : faelle) {
        meldungen.clear();
        oeffnen();
        e->Grid1->setCurrentCell(f.r, f.c);
        // setText bypasses typing, so only the check at OK sees the text.
        e->Text1->setText(q(f.text));
        e->Command5_Click();
        EXPECT_EQ(meldungen.size(), 1u) << f.text;
        EXPECT_NE(e->result(), QDialog::Accepted);
        EXPECT_EQ(P::GitterLesen(*T::ConUnterbau, "P_Preise1"), vorher);
    }
    // Cancel after adding a row and typing writes nothing.
    oeffnen();
    e->Command1_Click();
    tippen("99");
    e->Command6_Click();
    EXPECT_EQ(P::GitterLesen(*T::ConUnterbau, "P_Preise1"), vorher);
}

TEST_F(Editor, ARegisterRowWithoutItsTableIsReportedAndNothingWritten)
{
    // Opening a table that does not exist reports its name. OK then rejects the dialog without
    // creating the table.
    oeffnen("P_Preise77");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("P_Preise77"), std::string::npos);
    e->Command5_Click();
    EXPECT_EQ(e->result(), QDialog::Rejected);
    EXPECT_FALSE(T::ConUnterbau->hasTable("P_Preise77"));
}

TEST_F(Editor, Picture)
{
    oeffnen();
    e->Command1_Click();
    e->Command3_Click();
    EXPECT_TRUE(e->grab().save(testsupport::ablage("preistabelle_bearbeiten.png")));
}

} // namespace
namespace {

// A grid wider and higher than its window scrolls as the arrows move on: the editor stays open on
// the current cell with the focus, and no cell changes.
TEST_F(Editor, ArrowsScrollingTheGridKeepTheEditorOpen)
{
    // Thirty widths from 600 to 3500 and thirty heights from 600 to 3500. Each price is r*100+c,
    // so row 2, column 3 holds 203.
    Preisgitter::Gitter g{{""}};
    for (int c = 1; c <= 30; ++c) g[0].push_back(std::to_string(500 + 100 * c));
    for (int r = 1; r <= 30; ++r) {
        g.push_back({std::to_string(500 + 100 * r)});
        for (int c = 1; c <= 30; ++c) g.back().push_back(std::to_string(r * 100 + c));
    }
    P::GitterSchreiben(*T::ConUnterbau, "P_Preise1", g);
    e = std::make_unique<frmPreistabelleBearbeiten>(nullptr, "P_Preise1", "Fenster");
    e->show();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == e->Text1; }));
    const auto vorher = e->Gitter();
    // Twenty-eight Rights move from column 1 to column 29, one column per key, scrolling the grid.
    for (int i = 0; i < 28; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(aktuell(), std::pair(1, 2 + i));
        EXPECT_EQ(QApplication::focusWidget(), e->Text1) << i;
        EXPECT_TRUE(e->Text1->isVisible()) << i;
    }
    // The Downs check only that the editor stays open with the focus. The last comparison proves
    // no cell changed.
    for (int i = 0; i < 28; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), e->Text1) << i;
        EXPECT_TRUE(e->Text1->isVisible()) << i;
    }
    EXPECT_EQ(e->Gitter(), vorher);
}

} // namespace
