/*
 * Tests the Preistabellen functions against a new database file that each test builds from
 * scratch. The functions cover creating a table from the template under the next free number,
 * copying, renaming, deleting with a usage check, and reading and writing the price grid. SetUp
 * sets the decimal comma, opens the file and fills it with anlegen. Every test therefore starts
 * with DynHolzCounter at 3 and register IDs 1 to 3. The helpers turn the register, the rows and
 * the column names into strings, so each check is a plain text comparison.
 */
#include "calculation/Preistabellen.h"
#include "calculation/PreistabellenUmgebung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using platform::db::Connection;
using platform::db::OpenMode;
using platform::db::Value;
namespace P = Preistabellen;
using Art = P::Verwendung::Art;

namespace {

struct PreistabellenTest : ::testing::Test {
    testsupport::TempDir dir;
    std::string pfad = dir.str() + "talv-unterbau.mdb";
    std::shared_ptr<Connection> con;

    void SetUp() override
    {
        // Set in every SetUp so each test parses and formats with a comma, whatever an earlier
        // test left set. Grid text "12,5" is stored as 12.5 and read back as "12,50".
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        con = Connection::open(pfad, OpenMode::Create);
        preistabellentest::anlegen(*con);
    }

    std::string namen()
    {
        std::string s;
        // Lists each register row as "ID:Name=tabName " in the order Register returns them.
        for (const auto& e : P::Register(*con)) s += std::to_string(e.ID) + ":" + e.Name + "=" + e.tabName + " ";
        return s;
    }
    std::string zeilen(const std::string& t)
    {
        std::string s;
        auto rs = con->query("SELECT * FROM " + t);
        for (; !rs.eof(); rs.moveNext()) {
            // Starts at field 1 to skip ID, so rows compare without their autoincrement keys. The
            // template's rows give "500,10,20,0;1000,30,40,0;".
            for (int f = 1; f < rs.fieldCount(); ++f) s += rs.value(f).toText() + (f + 1 < rs.fieldCount() ? "," : "");
            s += ";";
        }
        return s;
    }
    std::string spalten(const std::string& t)
    {
        std::string s;
        // Column names in table order, so a reordered or lost column changes the string.
        for (const auto& c : con->columnNames(t)) s += c + " ";
        return s;
    }
};

TEST_F(PreistabellenTest, CreateCopiesTheTemplateUnderTheNextNumber)
{
    const auto a = P::Neu(*con);
    const auto b = P::Neu(*con);
    // The counter starts at 3, so two calls give P_Preise4 and then P_Preise5. A new table's
    // display name is its table name.
    EXPECT_EQ(a.tabName, "P_Preise4");
    EXPECT_EQ(a.Name, a.tabName);
    EXPECT_EQ(b.tabName, "P_Preise5");
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, 5);
    EXPECT_EQ(zeilen("P_Preise4"), zeilen("P_Schema"));
    EXPECT_EQ(spalten("P_Preise4"), spalten("P_Schema"));
    EXPECT_EQ(namen(), "1:Fenster=P_Preise1 2:Türen=P_Preise2 3:Fenster=P_Preise3 4:P_Preise4=P_Preise4 5:P_Preise5=P_Preise5 ");
}

TEST_F(PreistabellenTest, CreateAfterACrashTakesTheFirstFreeNumber)
{
    // The counter was not saved: a table and a register row of later numbers already exist.
    con->execute("CREATE TABLE P_Preise4 (ID INTEGER PRIMARY KEY)");
    // Number 4 is taken by a table and number 5 by a register row, so both count as used and the
    // next table is 6. The counter follows the new number.
    con->execute("INSERT INTO G_Preistabellen (tabname, Name) VALUES ('P_Preise5', 'verwaist')");
    EXPECT_EQ(P::Neu(*con).tabName, "P_Preise6");
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, 6);
    // The existing table keeps its single column and is not overwritten.
    EXPECT_EQ(spalten("P_Preise4"), "ID ");
}

TEST_F(PreistabellenTest, CopyKeepsTheSourceAndActsOnTheRowById)
{
    con->execute("UPDATE P_Preise3 SET \"500\" = 99");
    // Register ID 3 is P_Preise3, which holds the 99s. The unchanged P_Preise1 shows the copy was
    // chosen by ID and not by the shared name.
    const auto kopie = P::Kopieren(*con, 3); // the second "Fenster", not the first
    EXPECT_EQ(kopie.tabName, "P_Preise4");
    EXPECT_EQ(zeilen("P_Preise4"), "500,99,20,0;1000,99,40,0;");
    EXPECT_EQ(zeilen("P_Preise3"), "500,99,20,0;1000,99,40,0;");
    EXPECT_EQ(zeilen("P_Preise1"), "500,10,20,0;1000,30,40,0;");
}

TEST_F(PreistabellenTest, RenameKeepsAssignmentsAndRefusesAUsedName)
{
    // Quote, percent and underscore are stored exactly as given.
    EXPECT_TRUE(P::Umbenennen(*con, 1, "O'Neil 50%_"));
    EXPECT_EQ(namen(), "1:O'Neil 50%_=P_Preise1 2:Türen=P_Preise2 3:Fenster=P_Preise3 ");
    // Renaming changes only Name, so the type still finds the table by tabName.
    EXPECT_EQ(P::Verwendet(*con, "P_Preise1").BezeichnungZ1, "Dreh-Kipp");
    // A name used by another row throws. An empty name or an unknown ID returns false instead.
    EXPECT_THROW(P::Umbenennen(*con, 3, "Türen"), TalvError);
    EXPECT_TRUE(P::Umbenennen(*con, 3, "türen")); // names differ by letter case
    EXPECT_FALSE(P::Umbenennen(*con, 2, ""));
    EXPECT_FALSE(P::Umbenennen(*con, 42, "Neu"));
    EXPECT_EQ(namen(), "1:O'Neil 50%_=P_Preise1 2:Türen=P_Preise2 3:türen=P_Preise3 ");
}

TEST_F(PreistabellenTest, DeleteRefusesTablesInUseOrUnknown)
{
    // Hidden type of a hidden system; the visible type's "p_preise2" is another text.
    auto v = P::Loeschen(*con, 2);
    // P_Preise2 is reported as used through the hidden type of the hidden system 'Alt', and the
    // message names both.
    EXPECT_EQ(v.art, Art::Benutzt);
    EXPECT_EQ(P::VerwendungText(v), "Diese Preistabelle wird noch benutzt in Profilsystem: 'Alt', Fenstertyp: 'Schwingfenster'");
    EXPECT_EQ(P::Loeschen(*con, 1).Systembezeichnung, "Holz");
    // A system whose type table does not exist makes the check Unbekannt. The message names the
    // table, and nothing is deleted.
    con->execute("INSERT INTO G_Profilsysteme VALUES (3, 'Kaputt', 'T_Fehlt', 0)");
    v = P::Loeschen(*con, 3);
    EXPECT_EQ(v.art, Art::Unbekannt);
    EXPECT_NE(P::VerwendungText(v).find("T_Fehlt"), std::string::npos);
    EXPECT_TRUE(con->hasTable("P_Preise3"));
    EXPECT_EQ(namen(), "1:Fenster=P_Preise1 2:Türen=P_Preise2 3:Fenster=P_Preise3 ");

    con->execute("DELETE FROM G_Profilsysteme WHERE ID = 3");
    // With the broken system gone, P_Preise3 is Frei and its table is dropped.
    EXPECT_EQ(P::Loeschen(*con, 3).art, Art::Frei);
    EXPECT_FALSE(con->hasTable("P_Preise3"));
    // A register row whose table is gone loses its row; a missing row does nothing.
    con->execute("INSERT INTO G_Preistabellen (tabname, Name) VALUES ('P_Preise9', 'ohne Tabelle')");
    // This row gets ID 4 and has no table behind it. The row is removed and the result is still
    // Frei.
    EXPECT_EQ(P::Loeschen(*con, 4).art, Art::Frei);
    EXPECT_EQ(P::Loeschen(*con, 42).art, Art::Frei);
    EXPECT_EQ(namen(), "1:Fenster=P_Preise1 2:Türen=P_Preise2 ");
}

// A display name the list cannot show on one line, or the register cannot hold, is refused with
// its reason and changes nothing; 100 characters (umlauts count as one) still fit.
TEST_F(PreistabellenTest, RenameRefusesNamesTheListCannotShow)
{
    // 99 ASCII letters plus one umlaut make 100 characters but more than 100 bytes in UTF-8, so
    // the limit counts characters.
    const std::string hundert = std::string(99, 'x') + "ü";
    const struct {
        std::string name;
        const char* grund;
    } faelle[] = {
        {"   ", "nur aus Leerzeichen"},
        {"\t", "nur aus Leerzeichen"},
        {"Fenster\nneu", "Zeilenumbruch"},
        {"Fenster\r", "Zeilenumbruch"},
        {hundert + "x", "101 Zeichen"},
        {std::string(100000, 'a'), "100000 Zeichen"},
    };
    const std::string vorher = namen();
    // Each case must throw a TalvError whose description contains the reason text. A normal return
    // counts as a failure.
    for (const auto& f : faelle) {
        try {
            P::Umbenennen(*con, 1, f.name);
            ADD_FAILURE() << f.grund << ": accepted";
        } catch (const TalvError& e) {
            EXPECT_NE(e.description.find(f.grund), std::string::npos) << e.description;
        }
    }
    EXPECT_EQ(namen(), vorher);
    EXPECT_TRUE(P::Umbenennen(*con, 1, hundert));
    EXPECT_TRUE(P::Umbenennen(*con, 2, " Türen neu ")); // blanks within and around a name stay
}

TEST_F(PreistabellenTest, RewriteKeepsIdAndHeightAndWritesGridOrder)
{
    // Row 0 holds the widths after an empty corner, and column 0 holds the heights. The widths
    // become columns in grid order between Hoehe and Status, and Status is filled with 0.
    P::GitterSchreiben(*con, "P_Preise1", {{"", "1000", "700", "600"}, {"900", "1", "12,5", "3"}, {"400", "4", "5", "6"}});
    EXPECT_EQ(spalten("P_Preise1"), "ID Hoehe 1000 700 600 Status ");
    EXPECT_EQ(zeilen("P_Preise1"), "900,1,12.5,3,0;400,4,5,6,0;");
    const auto g = P::GitterLesen(*con, "P_Preise1");
    // Values read back with two decimals and a comma.
    EXPECT_EQ(g, (Preisgitter::Gitter{{"", "1000", "700", "600"}, {"900", "1,00", "12,50", "3,00"}, {"400", "4,00", "5,00", "6,00"}}));
    EXPECT_EQ(con->column("P_Preise1", "ID")->primaryKey, true);
}

TEST_F(PreistabellenTest, BadInputChangesNothing)
{
    const std::string vorher = zeilen("P_Preise1") + spalten("P_Preise1");
    // Cases in order: empty width, repeated width, twelve-digit width, a price with two commas,
    // letters, a negative price, a repeated height.
    const Preisgitter::Gitter schlecht[] = {
        {{"", ""}, {"500", "1"}},
        {{"", "500", "500"}, {"500", "1", "2"}},
        {{"", "123456789012"}, {"500", "1"}},
        {{"", "500"}, {"500", "1,2,3"}},
        {{"", "500"}, {"500", "abc"}},
        {{"", "500"}, {"500", "-5"}},
        {{"", "500"}, {"500", "1"}, {"500", "2"}},
    };
    for (const auto& g : schlecht) EXPECT_THROW(P::GitterSchreiben(*con, "P_Preise1", g), TalvError);
    EXPECT_EQ(zeilen("P_Preise1") + spalten("P_Preise1"), vorher);
    // More widths than a table holds: the German reason, not the database's own text.
    Preisgitter::Gitter breit(2, std::vector<std::string>{""});
    // 2500 widths, each with price "1". Element 0 of row 1 then gets the height 500.
    for (int b = 1; b <= 2500; ++b) breit[0].push_back(std::to_string(b)), breit[1].push_back("1");
    breit[1][0] = "500";
    try {
        P::GitterSchreiben(*con, "P_Preise1", breit);
        ADD_FAILURE() << "2500 widths written";
    } catch (const TalvError& e) {
        EXPECT_NE(e.description.find("höchstens 1997"), std::string::npos) << e.description;
    }
    // Trimmed to HoechsteBreiten widths plus the height column, which is accepted and read back at
    // full size.
    breit[0].resize(Preisgitter::HoechsteBreiten + 1), breit[1].resize(Preisgitter::HoechsteBreiten + 1);
    P::GitterSchreiben(*con, "P_Preise1", breit); // the most a table holds are written
    EXPECT_EQ(P::GitterLesen(*con, "P_Preise1")[0].size(), Preisgitter::HoechsteBreiten + 1);
    // Only price-table names reach a statement.
    for (const std::string t : {"PTZ_1", "P_Preise1; DROP TABLE G_Preistabellen", "G_Preistabellen", ""})
        EXPECT_THROW(P::GitterLesen(*con, t), TalvError) << t;
    EXPECT_THROW(P::GitterLesen(*con, "P_Preise77"), TalvError);
}

TEST_F(PreistabellenTest, TemplateFaultsAndReadOnlyFileAreRefused)
{
    // A template without Status is refused, and so is a missing template. After both failures the
    // counter is still 3.
    con->execute("ALTER TABLE P_Schema DROP COLUMN Status");
    EXPECT_THROW(P::Neu(*con), TalvError);
    con->execute("DROP TABLE P_Schema");
    EXPECT_THROW(P::Neu(*con), TalvError);
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, 3);
    // A table without Status shows all its further columns as widths.
    con->execute("ALTER TABLE P_Preise3 DROP COLUMN Status");
    // With Status dropped, every column after Hoehe counts as a width.
    EXPECT_EQ(P::GitterLesen(*con, "P_Preise3")[0], (std::vector<std::string>{"", "500", "1000"}));

    // Closes the writable connection before the file is reopened read-only.
    con.reset();
    auto lesend = Connection::open(pfad, OpenMode::ReadOnly);
    // Every writing call throws on the read-only connection, while reading the register still
    // works.
    EXPECT_THROW(P::Kopieren(*lesend, 1), TalvError);
    EXPECT_THROW(P::Umbenennen(*lesend, 1, "Neu"), TalvError);
    EXPECT_THROW(P::Loeschen(*lesend, 3), TalvError);
    EXPECT_THROW(P::GitterSchreiben(*lesend, "P_Preise1", {{"", "500"}, {"500", "1"}}), TalvError);
    EXPECT_EQ(P::Register(*lesend).size(), 3u);
}

} // namespace
