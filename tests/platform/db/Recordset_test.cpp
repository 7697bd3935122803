/*
 * Exercises the Recordset returned by Connection::query against a fresh SQLite file for each test:
 * moving through rows, reading fields by name or index, adding, editing and deleting rows, and
 * refusing edits where a result cannot be written back. The fixture creates a Positionen table
 * with Jet type names and three rows whose COUNTER IDs are 1 to 3. count() reads the stored row
 * count through a separate query, so tests see what reached the database and not what a recordset
 * holds.
 */
#include "DbTestSupport.h"

#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace platform::db;
using testsupport::TempDir;

namespace {

// dir is declared before con, so the folder exists when the connection opens the file, and con is
// destroyed before the folder.
struct RecordsetTest : ::testing::Test {
    TempDir dir;
    Connection con{(dir / "r.mdb").string(), OpenMode::Create};
    RecordsetTest()
    {
        // The inserts never set Aktiv, so it keeps the YESNO default of 0.
        con.execute("CREATE TABLE Positionen (ID COUNTER, Bezeichnung TEXT(50), Menge DOUBLE, Aktiv YESNO)");
        for (const char* name : {"Fenster", "Tuer", "Festfeld"})
            con.execute("INSERT INTO Positionen (Bezeichnung, Menge) VALUES (?, 1)", {Value(name)});
    }
    std::int64_t count() { return con.query("SELECT count(*) FROM Positionen").value(0).toInt(); }
};

} // namespace

TEST_F(RecordsetTest, WalksRowsAndReadsFieldsByNameAndPosition)
{
    auto rs = con.query("SELECT * FROM Positionen ORDER BY ID");
    EXPECT_EQ(rs.fieldCount(), 4);
    EXPECT_EQ(rs.fieldNames(), (std::vector<std::string>{"ID", "Bezeichnung", "Menge", "Aktiv"}));
    EXPECT_EQ(rs.recordCount(), 3u);
    EXPECT_FALSE(rs.bof());
    std::vector<std::string> seen;
    // The field name lookup ignores case ("BEZEICHNUNG"). value(0) is ID, so each name is joined
    // with 1, 2 or 3.
    for (; !rs.eof(); rs.moveNext()) seen.push_back(rs.value("BEZEICHNUNG").toText() + rs.value(0).toText());
    EXPECT_EQ(seen, (std::vector<std::string>{"Fenster1", "Tuer2", "Festfeld3"}));
    // Moving past EOF throws, and so does reading a field at EOF.
    EXPECT_THROW(rs.moveNext(), TalvError);
    EXPECT_THROW(rs.value(0), TalvError) << "no current row at EOF";
    rs.moveLast();
    EXPECT_EQ(rs.value(1).toText(), "Festfeld");
    rs.movePrevious();
    EXPECT_EQ(rs.value(1).toText(), "Tuer");
    rs.moveFirst();
    EXPECT_FALSE(rs.value("Aktiv").toBool()) << "a new truth value is false";
    EXPECT_THROW(rs.value("Fehlt"), TalvError);
    EXPECT_THROW(rs.value(4), TalvError);
    // findNext starts from the current first row and leaves the row it found current, which is ID
    // 2.
    EXPECT_TRUE(rs.findNext([](const Recordset& r) { return r.value("Bezeichnung").toText() == "Tuer"; }));
    EXPECT_EQ(rs.value("ID").toInt(), 2);

    // An empty result is at both BOF and EOF, and moveFirst on it does not throw.
    auto empty = con.query("SELECT * FROM Positionen WHERE 0 = 1");
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    empty.moveFirst();
    EXPECT_TRUE(empty.eof());
}

TEST_F(RecordsetTest, AddNewGivesTheIdAtOnceAndDropsARowNeverStored)
{
    {
        auto rs = con.query("SELECT * FROM Positionen WHERE 0 = 1");
        // addNew hands out the next ID at once (4 after 1 to 3). The unsaved second row takes 5,
        // yet count() stays 4 after the scope ends.
        rs.addNew();
        EXPECT_EQ(rs.value("ID").toInt(), 4);
        rs.setValue("Bezeichnung", "Schiebetuer");
        // The comma decimal "2,5" is read as 2.5.
        rs.setValue(2, "2,5"); // a number text in a numeric column is stored as the number
        rs.update();
        EXPECT_EQ(rs.value("Menge"), Value(2.5));
        rs.addNew(); // never stored: gone when the recordset ends
        EXPECT_EQ(rs.value("ID").toInt(), 5);
    }
    EXPECT_EQ(count(), 4);
    auto back = con.query("SELECT Bezeichnung, Menge FROM Positionen WHERE ID = 4");
    EXPECT_EQ(back.value(0).toText(), "Schiebetuer");
    EXPECT_EQ(back.value(1).toDouble(), 2.5);
    {
        auto rs = con.query("SELECT * FROM Positionen");
        rs.addNew();
        // cancelUpdate removes the added row, so recordCount returns to 4.
        rs.cancelUpdate();
        EXPECT_EQ(rs.recordCount(), 4u);
    }
    EXPECT_EQ(count(), 4);
}

TEST_F(RecordsetTest, EditsAreStoredByUpdateOrMoveAndDroppedByCancel)
{
    auto rs = con.query("SELECT ID, Bezeichnung, Menge FROM Positionen ORDER BY ID");
    // The edit is never saved with update, but moveNext stores it. The cancelled 8 on the second
    // row leaves its 1.0.
    rs.setValue("Menge", 7);
    rs.moveNext(); // stores the change of the first row
    rs.setValue("Menge", 8);
    rs.cancelUpdate();
    EXPECT_EQ(rs.value("Menge").toDouble(), 1.0);
    // A null is stored into the text column.
    rs.setValue("Bezeichnung", Value::null());
    rs.update();
    auto check = con.query("SELECT Menge, Bezeichnung FROM Positionen ORDER BY ID");
    EXPECT_EQ(check.value(0).toDouble(), 7.0);
    check.moveNext();
    EXPECT_EQ(check.value(0).toDouble(), 1.0);
    EXPECT_TRUE(check.value(1).isNull());

    // a text that is no number is refused by a numeric column, and nothing is stored
    const auto before = count();
    // The refused setValue leaves no pending change, so the following update writes nothing and ID
    // 2 keeps 1.0.
    EXPECT_THROW(rs.setValue("Menge", "viel"), TalvError);
    rs.update();
    EXPECT_EQ(con.query("SELECT Menge FROM Positionen WHERE ID = 2").value(0).toDouble(), 1.0);
    EXPECT_EQ(count(), before);
}

TEST_F(RecordsetTest, DeleteKeepsTheRowCurrentUntilTheNextMove)
{
    auto rs = con.query("SELECT * FROM Positionen ORDER BY ID");
    int deleted = 0;
    for (; !rs.eof(); rs.moveNext())
        if (rs.value("Bezeichnung").toText() != "Tuer") {
            // The deleted row stays current but cannot be read. The loop's moveNext leaves it, so
            // Fenster and Festfeld are removed.
            rs.deleteCurrent();
            ++deleted;
            EXPECT_THROW(rs.value(0), TalvError);
        }
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(rs.recordCount(), 1u);
    rs.moveFirst();
    EXPECT_EQ(rs.value("Bezeichnung").toText(), "Tuer");
    EXPECT_EQ(count(), 1);
    // requery rereads the database and agrees with the single remaining row.
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 1u);
}

TEST_F(RecordsetTest, TablesWithoutIdAreEditableAndComputedRowsAreNot)
{
    // SysInfo has no ID column, yet the edit on its last row replaces 3120 with 3130.
    con.execute("CREATE TABLE SysInfo (DBVersion SHORT)");
    con.execute("INSERT INTO SysInfo VALUES (3041)");
    con.execute("INSERT INTO SysInfo VALUES (3120)");
    {
        auto rs = con.query("SELECT * FROM SysInfo ORDER BY DBVersion");
        rs.moveLast();
        rs.setValue("DBVersion", 3130);
        rs.update();
    }
    EXPECT_EQ(con.query("SELECT max(DBVersion), min(DBVersion) FROM SysInfo").value(0).toInt(), 3130);

    // Aggregates, DISTINCT and joins give recordsets that are not updatable, so both setValue and
    // addNew throw.
    for (const char* sql : {"SELECT count(*) AS n FROM Positionen", "SELECT DISTINCT Menge FROM Positionen",
                            "SELECT p.ID, s.DBVersion FROM Positionen p, SysInfo s"}) {
        auto rs = con.query(sql);
        EXPECT_FALSE(rs.updatable()) << sql;
        EXPECT_THROW(rs.setValue(0, 1), TalvError) << sql;
        EXPECT_THROW(rs.addNew(), TalvError) << sql;
    }
    // A computed column keeps the recordset updatable, but that column itself refuses writes.
    auto expr = con.query("SELECT ID, Menge * 2 AS Doppelt FROM Positionen");
    EXPECT_TRUE(expr.updatable());
    EXPECT_THROW(expr.setValue("Doppelt", 3), TalvError);
}

TEST_F(RecordsetTest, ClosedConnectionFailsCleanly)
{
    // The pending edit cannot be stored once the connection is closed, but closing the recordset
    // discards it without throwing.
    auto rs = con.query("SELECT * FROM Positionen");
    rs.setValue("Menge", 3);
    con.close();
    EXPECT_THROW(rs.update(), TalvError);
    rs.close(); // drops the edit without complaint
    EXPECT_FALSE(rs.isOpen());
}
