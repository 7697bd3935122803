/*
 * Tests the SQLite-backed platform::db::Connection on real database files in temporary folders.
 * The cases cover opening and refusing files, read-only modes, the German texts for held, full,
 * damaged and failing databases, bound values, names matched without case, the program's SQL
 * dialect, SELECT … INTO, table rebuilds, transactions, backup copies and the tracking of schema
 * changes. errorOf runs a call and returns the TalvError it throws, failing the test when none
 * comes. count reads the first column of a query's current row as an integer. Most tests build
 * their file with dbtest::makeDb or OpenMode::Create, then compare what Connection reports with
 * what the file holds.
 */
#include "DbTestSupport.h"

#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Session.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <unistd.h>

using namespace platform::db;
using testsupport::TempDir;

namespace {

// The description of the TalvError that f raises ("" when none).
template <typename F>
TalvError errorOf(F f)
{
    // Any exception other than TalvError passes through to the test body, where gtest reports it
    // as an error.
    try {
        f();
    } catch (const TalvError& e) {
        return e;
    }
    // Reached only when f returned normally. The returned TalvError has number 0 and an empty
    // description, so the caller's checks on it fail instead of the test crashing.
    ADD_FAILURE() << "no TalvError raised";
    return TalvError(0, "");
}

std::int64_t count(Connection& con, const std::string& sql)
{
    // value(0) reads the first column of the current row, so callers pass queries that yield a
    // row, such as count(*) or a single value.
    auto rs = con.query(sql);
    return rs.value(0).toInt();
}

} // namespace

TEST(Connection, RefusesFilesThatAreNoSQLiteDatabaseNamingThem)
{
    TempDir dir;
    // A file that starts with another database format's header and is padded with zeros; the
    // expected text names that format.
    std::string access("\0\1\0\0Standard Jet DB\0", 20);
    access.append(2048, '\0');
    // A file SQLite itself finds damaged is told as any damaged database is, by its name.
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
        // Defaults to the general database error; only the damaged SQLite file expects a number of
        // its own.
        std::int64_t number = TalvErrorNr::Datenbank;
    } cases[] = {
        {"Auftragsdaten.mdb", access, "Access-Datenbank"},
        {"Zubehoer.mdb", "Hallo, ich bin Text und keine Datenbank\n", "keine SQLite-Datenbank"},
        {"leer.mdb", "", "leer"},
        {"kaputt.mdb", std::string("SQLite format 3\0", 16) + std::string(200, 'x'), "'kaputt.mdb' ist beschädigt",
         TalvErrorNr::DatenbankBeschaedigt},
    };
    // Each file is written, then opened. The constructor must throw, and the last check confirms
    // byte for byte that the refused file was not changed.
    for (const auto& c : cases) {
        const auto file = dir / c.name;
        testsupport::writeFile(file, c.bytes);
        const TalvError e = errorOf([&] { Connection con(file.string()); });
        EXPECT_EQ(e.number, c.number) << c.name;
        // Only the general error must carry the full path. A damaged database is told by its file
        // name alone, as its expected text shows.
        if (c.number == TalvErrorNr::Datenbank) {
            EXPECT_NE(e.description.find(file.string()), std::string::npos) << e.description;
        }
        EXPECT_NE(e.description.find(c.says), std::string::npos) << e.description;
        EXPECT_EQ(testsupport::readFile(file), c.bytes) << "the refused file stays untouched";
    }
    // A pipe is refused at once; before, the check of its first bytes waited in open() for good.
    testsupport::Fifo pipe("Auftragsdaten.mdb");
    TalvError e(0, "");
    // The open runs under endetRechtzeitig, which must report that it ended in time; a blocking
    // open of the pipe would otherwise hang the run.
    EXPECT_TRUE(testsupport::endetRechtzeitig([&] { e = errorOf([&] { Connection con(pipe.path().string()); }); }, {pipe.path()}));
    EXPECT_NE(e.description.find(pipe.path().string()), std::string::npos) << e.description;
    EXPECT_NE(e.description.find("benannte Pipe (FIFO)"), std::string::npos) << e.description;
}

TEST(Connection, MissingFileIsRefusedUnlessCreationIsAskedFor)
{
    TempDir dir;
    const auto file = dir / "fehlt.mdb";
    // Opening without a mode refuses a missing file with DateiNichtGefunden and names its full
    // path. The check after it shows that no empty file was made on the way.
    const TalvError e = errorOf([&] { Connection con(file.string()); });
    EXPECT_EQ(e.number, TalvErrorNr::DateiNichtGefunden);
    EXPECT_NE(e.description.find(file.string()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));

    // OpenMode::Create is what lets the same missing path be made.
    Connection con(file.string(), OpenMode::Create);
    con.execute("CREATE TABLE t (ID COUNTER, a TEXT(10))");
    EXPECT_TRUE(std::filesystem::exists(file));
    // the path is resolved without regard to letter case
    Connection again((dir / "FEHLT.MDB").string());
    EXPECT_EQ(again.path(), file.string());
    // hasTable also ignores case: the table was created as t.
    EXPECT_TRUE(again.hasTable("T"));
}

TEST(Connection, ReadOnlyDatabaseRefusesWritesAndKeepsItsData)
{
    TempDir dir;
    // makeDb writes the file and returns its path. The table holds one row with a = 1, which the
    // counts at the end check.
    const std::string path = dbtest::makeDb(dir, "ro.mdb", {"CREATE TABLE t (ID COUNTER, a LONG)", "INSERT INTO t (a) VALUES (1)"});
    {
        Connection con(path, OpenMode::ReadOnly);
        EXPECT_TRUE(con.isReadOnly());
        const TalvError e = errorOf([&] { con.execute("UPDATE t SET a = 2"); });
        EXPECT_NE(e.description.find("Die Datenbank 'ro.mdb' ist schreibgeschützt"), std::string::npos) << e.description;
        // The message uses the file name only, so the folder dir.str() must not appear in it.
        EXPECT_EQ(e.description.find(dir.str()), std::string::npos) << "named by its name: " << e.description;
        auto rs = con.query("SELECT * FROM t");
        // setValue does not throw on a read-only record set; the refusal comes from update and
        // addNew.
        rs.setValue("a", 5);
        EXPECT_THROW(rs.update(), TalvError);
        EXPECT_THROW(rs.addNew(), TalvError);
    }
    // Reopened in the default mode, the file still holds its single row with a = 1, so neither the
    // UPDATE nor the record set changed it.
    Connection con(path);
    EXPECT_EQ(count(con, "SELECT a FROM t"), 1);
    EXPECT_EQ(count(con, "SELECT count(*) FROM t"), 1);

}

// A disk with no room left, a damaged file and a disk that fails are the user's to mend, as a
// held database is: each is told in German by the file's name with what to do, with a number of
// its own and no SQL or SQLite's English, and the program's messages show that text alone.
// Before, they read "Datenbankfehler in '/…/x.mdb': database or disk is full (SQL: INSERT …)".
TEST(Connection, AFullDiskADamagedFileAndAFailingDiskAreToldInGerman)
{
    TempDir dir;
    const struct {
        const char* datei;
        std::int64_t nummer;
        const char* sagt;
        const char* englisch;
        std::function<void(const std::string& pfad)> scheitern;
    } faelle[] = {
        {"voll.mdb", TalvErrorNr::DatenbankVoll, "Auf dem Datenträger ist kein Platz mehr für die Datenbank 'voll.mdb'",
         "full",
         [](const std::string& pfad) {
             Connection con(pfad);
             // Caps the file at the pages it already has. The next insert of a 100000-byte blob
             // cannot grow it, and SQLite reports the database as full.
             con.execute("PRAGMA max_page_count = " + std::to_string(count(con, "PRAGMA page_count")));
             con.execute("INSERT INTO t (b) VALUES (randomblob(100000))");
         }},
        {"kaputt.mdb", TalvErrorNr::DatenbankBeschaedigt, "Die Datenbank 'kaputt.mdb' ist beschädigt", "malformed",
         [](const std::string& pfad) {
             // Every page but the first (the file's header and schema) overwritten.
             std::string bytes = testsupport::readFile(pfad);
             // The test assumes 4096-byte pages. The file must span more than two pages, so that
             // overwriting everything after the first page damages data while the schema still
             // reads.
             const std::size_t seite = 4096;
             ASSERT_GT(bytes.size(), 2 * seite);
             std::fill(bytes.begin() + seite, bytes.end(), 'x');
             testsupport::writeFile(pfad, bytes);
             Connection con(pfad);
             // Summing the blob lengths reads every data page, so the damage is met here rather
             // than when the connection opens.
             con.queryValue("SELECT sum(length(b)) FROM t");
         }},
        {"platte.mdb", TalvErrorNr::DatenbankDatentraeger,
         "Die Datenbank 'platte.mdb' konnte nicht gelesen oder geschrieben werden: Der Datenträger meldet einen Fehler.",
         "I/O",
         // A disk that fails cannot be had here: the error SQLite gives for it.
         [](const std::string& pfad) { Session(nullptr, pfad, false).fail(SQLITE_IOERR_WRITE, "INSERT INTO t"); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        // Each case gets a fresh file with one table of autonumbered blobs.
        const std::string pfad = dbtest::makeDb(dir, fall.datei, {"CREATE TABLE t (ID COUNTER, b LONGBINARY)"});
        {
            Connection con(pfad);
            // Twenty rows of 1000 random bytes make about 20000 bytes, at least five 4096-byte
            // pages, which the damaged case needs in order to pass its size check.
            for (int i = 0; i < 20; ++i) con.execute("INSERT INTO t (b) VALUES (randomblob(1000))");
        }
        const TalvError e = errorOf([&] { fall.scheitern(pfad); });
        EXPECT_EQ(e.number, fall.nummer) << e.description;
        // rfind with start position 0 checks that the description begins with the expected
        // sentence.
        EXPECT_EQ(e.description.rfind(fall.sagt, 0), 0u) << e.description;
        EXPECT_NE(e.description.find("Sie"), std::string::npos) << "says what to do: " << e.description;
        // No SQL keyword, statement text, SQLite English word or folder may appear in the text;
        // only the file name is shown.
        for (const std::string& intern : {std::string("SQL"), std::string("INSERT"), std::string(fall.englisch), dir.str()})
            EXPECT_EQ(e.description.find(intern), std::string::npos) << intern << "\n" << e.description;
        EXPECT_TRUE(LageDerDatenbank(e));
        EXPECT_TRUE(Datenbankfehler(e));
        // Fehlertext returns these descriptions unchanged, without number, source or procedure
        // name.
        EXPECT_EQ(Fehlertext(e, "SegmentLoeschen"), e.description);
    }
}

// A database another program holds (it writes, or reads through a lock of its own) is told in
// German with what to do, not in SQLite's English, whether the wait for it ends in a read or a
// write.
TEST(Connection, ADatabaseAnotherProgramHoldsIsToldInGerman)
{
    TempDir dir;
    const std::string path = dbtest::makeDb(dir, "auftrag.mdb", {"CREATE TABLE t (ID COUNTER, a LONG)", "INSERT INTO t (a) VALUES (1)"});
    Connection con(path);
    // With no busy wait, the held database fails at once instead of after a timeout.
    con.setBusyTimeout(0);
    sqlite3* anderes = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &anderes), SQLITE_OK);
    // An exclusive transaction on a second SQLite handle blocks both reads and writes from con, so
    // the UPDATE and the SELECT each meet the lock.
    ASSERT_EQ(sqlite3_exec(anderes, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const char* sql : {"UPDATE t SET a = 2", "SELECT a FROM t"}) {
        SCOPED_TRACE(sql);
        const TalvError e = errorOf([&] { con.execute(sql); });
        EXPECT_NE(e.description.find("Die Datenbank 'auftrag.mdb' ist gesperrt: Ein anderes Programm benutzt sie gerade. "
                                     "Schließen Sie das andere Programm oder warten Sie, bis es fertig ist, und "
                                     "versuchen Sie es dann erneut."),
                  std::string::npos)
            << e.description;
        EXPECT_EQ(e.description.find("database is locked"), std::string::npos) << e.description;
        // Told apart from missing data, and shown as it is: no SQL, no error number, no function.
        EXPECT_TRUE(DatenbankBelegt(e)) << e.number;
        EXPECT_EQ(e.description.find("SQL"), std::string::npos) << e.description;
        EXPECT_EQ(Fehlertext(e, "Neu"), e.description);
    }
    // Once the other handle lets go, con reads again and finds the value 1 unchanged.
    sqlite3_exec(anderes, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(anderes);
    EXPECT_EQ(count(con, "SELECT a FROM t"), 1);
}

TEST(Connection, FileWithoutWritePermissionOpensReadOnly)
{
    // The missing write bits decide, for the superuser as for anyone: a file marked read-only is
    // never written, as the settings files are not.
    TempDir dir;
    const std::string path = dbtest::makeDb(dir, "ro.mdb", {"CREATE TABLE t (ID COUNTER, a LONG)", "INSERT INTO t (a) VALUES (1)"});
    // Only the owner may read the file. Opening it without a mode then gives a read-only
    // connection instead of failing.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    Connection locked(path);
    EXPECT_TRUE(locked.isReadOnly());
    EXPECT_THROW(locked.execute("DELETE FROM t"), TalvError);
    EXPECT_EQ(count(locked, "SELECT count(*) FROM t"), 1);
}

TEST(Connection, ValuesAreBoundAndStayData)
{
    TempDir dir;
    Connection con((dir / "b.mdb").string(), OpenMode::Create);
    con.execute("CREATE TABLE t (ID COUNTER, Name TEXT(50), Plz TEXT(5))");
    // Text that would close a quoted literal and drop the table if it were spliced into SQL. Bound
    // as a parameter, it is stored as plain data.
    const std::string boese = "x'; DROP TABLE t;--";
    // execute returns the number of changed rows, here the one inserted, and the first COUNTER
    // value given is 1.
    EXPECT_EQ(con.execute("INSERT INTO t (Name, Plz) VALUES (?, ?)", {Value(boese), Value("01067")}), 1);
    EXPECT_EQ(con.lastInsertId(), 1);
    auto rs = con.query("SELECT * FROM t WHERE Name = ?", {Value(boese)});
    ASSERT_FALSE(rs.eof());
    // Columns are found without regard to case (Plz as plz), and the postal code keeps its leading
    // zero as text.
    EXPECT_EQ(rs.value("plz").toText(), "01067");
    EXPECT_TRUE(con.hasTable("t"));
    // a second statement in one text is refused, not silently left out
    EXPECT_THROW(con.execute("UPDATE t SET Name = 'a'; DROP TABLE t"), TalvError);
    EXPECT_TRUE(con.hasTable("t"));
    // A placeholder left without a value is refused rather than run.
    EXPECT_THROW(con.execute("SELECT * FROM t WHERE ID = ?"), TalvError) << "missing value";
}

TEST(Connection, KnowsItsTablesAndColumnsWhateverTheCase)
{
    TempDir dir;
    Connection con((dir / "s.mdb").string(), OpenMode::Create);
    con.execute("CREATE TABLE G_Feldaufteilungen (ID COUNTER, Bezeichnung TEXT (50), Faktor DOUBLE, Aktiv YESNO)");
    con.execute("CREATE TABLE SysInfo (DBVersion SHORT)");
    // tableNames gives each table with its stored spelling, while lookups such as hasTable and
    // tableName accept any case.
    EXPECT_EQ(con.tableNames(), (std::vector<std::string>{"G_Feldaufteilungen", "SysInfo"}));
    EXPECT_TRUE(con.hasTable("g_feldaufteilungen"));
    EXPECT_EQ(con.tableName("SYSINFO").value_or(""), "SysInfo");
    EXPECT_FALSE(con.hasTable("Fehlt"));
    EXPECT_EQ(con.columnNames("g_FELDaufteilungen"), (std::vector<std::string>{"ID", "Bezeichnung", "Faktor", "Aktiv"}));
    auto c = con.column("G_Feldaufteilungen", "bezeichnung");
    ASSERT_TRUE(c);
    // The declared type is reported without the space: TEXT (50) as written comes back as
    // TEXT(50).
    EXPECT_EQ(c->declaredType, "TEXT(50)");
    EXPECT_EQ(c->affinity, Affinity::Text);
    EXPECT_EQ(con.column("G_Feldaufteilungen", "Faktor")->affinity, Affinity::Real);
    // A COUNTER column is reported as the primary key.
    EXPECT_TRUE(con.column("G_Feldaufteilungen", "ID")->primaryKey);
    // An unknown table yields an empty column list, not an error.
    EXPECT_TRUE(con.columns("Fehlt").empty());
}

TEST(Connection, RunsTheProgramsJetSql)
{
    TempDir dir;
    Connection con((dir / "j.mdb").string(), OpenMode::Create);
    con.execute("CREATE TABLE G_Fluegelaufteilungen (ID COUNTER, Bezeichnung TEXT (50), Fluegel1 LONG, Status LONG)");
    con.execute("CREATE INDEX PK_ID ON G_Fluegelaufteilungen (ID) WITH PRIMARY");
    con.execute("CREATE TABLE p (ID COUNTER, Name TEXT(20), DatumVon DATETIME, DatumBis DATETIME)");
    con.execute("INSERT INTO p (Name, DatumVon, DatumBis) VALUES ('Paket A', '2011-01-01', '2011-12-31')");
    con.execute("INSERT INTO p (Name, DatumVon, DatumBis) VALUES ('Sonder_B', '2012-01-01', '2012-12-31')");
    // The bracketed name and the #month/day/year# literals are accepted. The date given lies only
    // within the first row's range, so the count is 1.
    EXPECT_EQ(count(con, "SELECT count(*) FROM p WHERE [DatumVon] <= #3/16/2011# AND DatumBis >= #3/16/2011#"), 1);
    // * matches any run of characters and the match ignores case, so 'pak*' finds 'Paket A'.
    EXPECT_EQ(count(con, "SELECT count(*) FROM p WHERE Name LIKE 'pak*'"), 1);
    // ? matches exactly one character: 'Sonder_?' matches 'Sonder_B'.
    EXPECT_EQ(count(con, "SELECT count(*) FROM p WHERE Name LIKE 'Sonder_?'"), 1);
    EXPECT_EQ(count(con, "SELECT count(*) FROM p WHERE Name LIKE 'Paket_?'"), 0) << "a Jet '_' is the character itself";
    {
        // & joins text and numbers, so 'Paket A' with ID 1 gives 'Paket A (1)'. A computed column
        // makes the record set not updatable.
        auto rs = con.query("SELECT Name & ' (' & ID & ')' AS Titel FROM p ORDER BY ID");
        EXPECT_EQ(rs.value("Titel").toText(), "Paket A (1)");
        EXPECT_FALSE(rs.updatable());
    }
    // DELETE * FROM is accepted and reports one removed row.
    EXPECT_EQ(con.execute("DELETE * FROM p WHERE ID = 2"), 1);
    EXPECT_EQ(count(con, "SELECT count(*) FROM p"), 1);
    // the autonumber goes on after the highest ID ever given, as Jet's did
    con.execute("INSERT INTO p (Name) VALUES ('C')");
    // ID 2, the highest given so far, was deleted just before, yet the new row still gets 3.
    EXPECT_EQ(con.lastInsertId(), 3);
}

TEST(Connection, SelectIntoCopiesTablesWithinAndFromAnotherFile)
{
    TempDir dir;
    const std::string update = dbtest::makeDb(dir, "DataUpdate.mdb", {
        "CREATE TABLE G_Fluegelarten3298 (ID COUNTER, Bezeichnung TEXT(50), Art LONG)",
        "INSERT INTO G_Fluegelarten3298 (Bezeichnung, Art) VALUES ('Dreh', 1)",
        "INSERT INTO G_Fluegelarten3298 (Bezeichnung, Art) VALUES ('Kipp', 2)",
    });
    Connection con((dir / "talv-unterbau.mdb").string(), OpenMode::Create);
    con.execute("CREATE TABLE G_Fluegelarten (ID COUNTER, Bezeichnung TEXT(50))");
    // Dropping the table frees its name for the copy that follows.
    con.execute("DROP TABLE G_Fluegelarten");
    // the program writes the folder with its own letter case; the file is found regardless
    EXPECT_EQ(con.execute("SELECT * INTO G_Fluegelarten FROM G_Fluegelarten3298 IN \"" + dir.str() + "dataupdate.mdb\""), 2);
    EXPECT_EQ(con.columnNames("G_Fluegelarten"), (std::vector<std::string>{"ID", "Bezeichnung", "Art"}));
    EXPECT_EQ(count(con, "SELECT Art FROM G_Fluegelarten WHERE Bezeichnung = 'Kipp'"), 2);
    con.execute("INSERT INTO G_Fluegelarten (Bezeichnung) VALUES ('Neu')");
    // The copied rows hold IDs 1 and 2, so the new row gets 3.
    EXPECT_EQ(con.lastInsertId(), 3) << "the copied ID stays an autonumber";

    // an empty copy of the columns, in the same database
    EXPECT_EQ(con.execute("SELECT * INTO AnPositionen FROM G_Fluegelarten WHERE 0 = 1;"), 0);
    EXPECT_EQ(con.columnNames("AnPositionen").size(), 3u);
    // a target that exists is refused and stays as it was
    EXPECT_THROW(con.execute("SELECT * INTO AnPositionen FROM G_Fluegelarten"), TalvError);
    EXPECT_EQ(count(con, "SELECT count(*) FROM AnPositionen"), 0);
    // a source that is no SQLite file is refused with its name
    testsupport::writeFile(dir / "alt.mdb", "kein SQLite");
    // The refused copy leaves no table X behind, as the check after it shows.
    const TalvError e = errorOf([&] { con.execute("SELECT * INTO X FROM T IN '" + dir.str() + "alt.mdb'"); });
    EXPECT_NE(e.description.find("alt.mdb"), std::string::npos);
    EXPECT_FALSE(con.hasTable("X"));
    // a selection of columns takes the types SQLite derives
    EXPECT_EQ(con.execute("SELECT Bezeichnung INTO Namen FROM G_Fluegelarten WHERE Art = 1"), 1);
    // Only the chosen column is copied, and only the row with Art = 1.
    EXPECT_EQ(con.columnNames("Namen"), (std::vector<std::string>{"Bezeichnung"}));
}

TEST(Connection, AlterColumnRebuildsTheTableKeepingRowsOrderIndexesAndCounter)
{
    TempDir dir;
    Connection con((dir / "z.mdb").string(), OpenMode::Create);
    con.execute("CREATE TABLE G_Zubehoer (ID COUNTER, Name TEXT(50), StdAnzahl LONG, Preis DOUBLE)");
    con.execute("CREATE INDEX ixName ON G_Zubehoer (Name)");
    // Inserts three rows, Z1 to Z3, with StdAnzahl 1 to 3. Deleting ID 3 then leaves two rows and
    // a counter that has already reached 3.
    for (int i = 1; i <= 3; ++i)
        con.execute("INSERT INTO G_Zubehoer (Name, StdAnzahl, Preis) VALUES (?, ?, 9.5)", {Value("Z" + std::to_string(i)), Value(i)});
    con.execute("DELETE FROM G_Zubehoer WHERE ID = 3");

    // Changing a column's type rebuilds the table. The checks after it require the new affinity,
    // the old column order and a stored 1.5 that is not truncated.
    con.execute("ALTER TABLE G_Zubehoer ALTER COLUMN StdAnzahl DOUBLE");
    EXPECT_EQ(con.column("G_Zubehoer", "StdAnzahl")->affinity, Affinity::Real);
    EXPECT_EQ(con.columnNames("G_Zubehoer"), (std::vector<std::string>{"ID", "Name", "StdAnzahl", "Preis"}));
    con.execute("UPDATE G_Zubehoer SET StdAnzahl = 1.5 WHERE ID = 1");
    EXPECT_EQ(con.query("SELECT StdAnzahl FROM G_Zubehoer WHERE ID = 1").value(0).toDouble(), 1.5);
    // After the rebuild, the index created as ixName is found under the name G_Zubehoer_ixName.
    EXPECT_EQ(count(con, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'G_Zubehoer_ixName'"), 1);
    con.execute("INSERT INTO G_Zubehoer (Name) VALUES ('Z4')");
    EXPECT_EQ(con.lastInsertId(), 4) << "a deleted ID is not given again";
    // An unknown column is refused, and the table keeps three rows: the two left after the delete
    // plus Z4.
    EXPECT_THROW(con.execute("ALTER TABLE G_Zubehoer ALTER COLUMN Fehlt DOUBLE"), TalvError);
    EXPECT_EQ(count(con, "SELECT count(*) FROM G_Zubehoer"), 3);
}

TEST(Connection, DropColumnMovesAColumnToTheEndKeepingItsValues)
{
    // the sequence the order database runs to move Fluegel22 behind the newer columns
    TempDir dir;
    Connection con((dir / "a.mdb").string(), OpenMode::Create);
    con.execute("CREATE TABLE G_Fluegelaufteilungen (ID COUNTER, Fluegel21 LONG, Fluegel22 LONG, Fluegel23 LONG)");
    con.execute("CREATE INDEX PK_ID ON G_Fluegelaufteilungen (ID) WITH PRIMARY");
    con.execute("INSERT INTO G_Fluegelaufteilungen (Fluegel21, Fluegel22, Fluegel23) VALUES (1, 22, 3)");
    // Copies Fluegel22 into the helper column Fluege22, drops it, adds it again at the end, copies
    // the value back and drops the helper.
    for (const char* sql : {"ALTER TABLE G_Fluegelaufteilungen ADD COLUMN Fluege22 LONG",
                            "UPDATE G_Fluegelaufteilungen SET Fluege22 = Fluegel22 WHERE 1=1",
                            "ALTER TABLE G_Fluegelaufteilungen DROP COLUMN Fluegel22",
                            "ALTER TABLE G_Fluegelaufteilungen ADD COLUMN Fluegel22 LONG",
                            "UPDATE G_Fluegelaufteilungen SET Fluegel22 = Fluege22 WHERE 1=1",
                            "ALTER TABLE G_Fluegelaufteilungen DROP COLUMN Fluege22"})
        con.execute(sql);
    EXPECT_EQ(con.columnNames("G_Fluegelaufteilungen"),
              (std::vector<std::string>{"ID", "Fluegel21", "Fluegel23", "Fluegel22"}));
    // The value 22 survives the round trip through the helper column.
    EXPECT_EQ(count(con, "SELECT Fluegel22 FROM G_Fluegelaufteilungen"), 22);
}

TEST(Connection, TransactionsAndBackupCopy)
{
    TempDir dir;
    Connection con((dir / "Auftragsdaten.mdb").string(), OpenMode::Create);
    con.execute("CREATE TABLE SysInfo (DBVersion SHORT)");
    con.execute("INSERT INTO SysInfo VALUES (3041)");
    // The rollback undoes the update to 1, so 3041 stays.
    con.beginTransaction();
    EXPECT_TRUE(con.inTransaction());
    con.execute("UPDATE SysInfo SET DBVersion = 1");
    con.rollback();
    EXPECT_FALSE(con.inTransaction());
    EXPECT_EQ(count(con, "SELECT DBVersion FROM SysInfo"), 3041);

    // the copy is taken while the connection stays open, and replaces an older one
    testsupport::writeFile(dir / "~Auftragsdaten.mdb", "alt");
    // The older file at the copy's name is replaced. The update to 3302 made afterwards does not
    // reach the copy, which still reads 3041.
    con.backupTo(dir.str() + "~Auftragsdaten.mdb");
    con.execute("UPDATE SysInfo SET DBVersion = 3302");
    Connection copy(dir.str() + "~Auftragsdaten.mdb");
    EXPECT_EQ(count(copy, "SELECT DBVersion FROM SysInfo"), 3041);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
    // The folder holds exactly the database and its copy.
    EXPECT_EQ(files, 2) << "no temporary file is left behind";
    // A copy into a folder that does not exist is refused with a TalvError.
    EXPECT_THROW(con.backupTo(dir.str() + "fehlt/kopie.mdb"), TalvError);

    con.close();
    EXPECT_FALSE(con.isOpen());
    const TalvError e = errorOf([&] { con.execute("SELECT 1"); });
    // After close, any statement is refused with a text that says the database is closed.
    EXPECT_NE(e.description.find("geschlossen"), std::string::npos);
}

// The backup copy is written as every other file: links planted at its name and at the name the
// copy once went through first (".talv-tmp-" and the process id) are never written through, and
// a private older copy leaves a private one.
TEST(Connection, TheBackupCopyNeverWritesThroughALink)
{
    TempDir dir;
    Connection con((dir / "Auftragsdaten.mdb").string(), OpenMode::Create);
    con.execute("CREATE TABLE SysInfo (DBVersion SHORT)");
    con.execute("INSERT INTO SysInfo VALUES (3041)");
    const auto kopie = dir / "~Auftragsdaten.mdb";
    {
        // Linkfalle is given the copy's name and the name built from the process id. The checks
        // after backupTo require falle.unberuehrt() and a copy that is a file of its own, not a
        // link.
        const testsupport::Linkfalle falle(
            {kopie, dir.str() + "~Auftragsdaten.mdb.talv-tmp-" + std::to_string(::getpid())});
        con.backupTo(kopie.string());
        EXPECT_TRUE(falle.unberuehrt());
        EXPECT_FALSE(std::filesystem::is_symlink(kopie));
    }
    {
        Connection gelesen(kopie.string());
        EXPECT_EQ(count(gelesen, "SELECT DBVersion FROM SysInfo"), 3041);
    }
    // The older copy is made owner-only, and the next backup must leave a file with exactly those
    // rights.
    std::filesystem::permissions(kopie, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    con.backupTo(kopie.string());
    EXPECT_EQ(testsupport::rechte(kopie), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(Connection, KnownTablesColumnsAndStatementsFollowEveryChangeOfTheSchema)
{
    TempDir dir;
    const std::string path = (dir / "k.mdb").string();
    Connection con(path, OpenMode::Create);
    con.execute("CREATE TABLE t (ID COUNTER, a LONG)");
    con.execute("INSERT INTO t (a) VALUES (1)");
    // Two columns before the change; the same query after the ALTER must report three.
    EXPECT_EQ(con.query("SELECT * FROM t").fieldCount(), 2);
    EXPECT_FALSE(con.column("t", "b"));

    // through the layer: ALTER, CREATE, SELECT … INTO, ALTER COLUMN, DROP
    con.execute("ALTER TABLE t ADD COLUMN b TEXT(5)");
    EXPECT_EQ(con.column("T", "B").value_or(ColumnInfo{}).affinity, Affinity::Text);
    EXPECT_EQ(con.query("SELECT * FROM t").fieldCount(), 3) << "the statement prepared before sees the new column";
    con.execute("SELECT * INTO u FROM t");
    EXPECT_EQ(con.columnNames("U"), (std::vector<std::string>{"ID", "a", "b"}));
    con.execute("ALTER TABLE u ALTER COLUMN a DOUBLE");
    EXPECT_EQ(con.column("u", "a")->affinity, Affinity::Real);
    con.execute("DROP TABLE u");
    EXPECT_FALSE(con.hasTable("u"));
    EXPECT_EQ(con.tableNames(), (std::vector<std::string>{"t"}));

    // a table created within a transaction that is rolled back is gone again
    con.beginTransaction();
    con.execute("CREATE TABLE v (x LONG)");
    EXPECT_TRUE(con.hasTable("v"));
    con.rollback();
    EXPECT_FALSE(con.hasTable("v"));

    // by another connection of the layer and by another program
    Connection(path).execute("ALTER TABLE t ADD COLUMN c LONG");
    EXPECT_TRUE(con.column("t", "c"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // A separate SQLite handle adds a table and replaces t with other columns. con must drop what
    // it knew of t, its column list and prepared statements alike.
    EXPECT_EQ(sqlite3_exec(other, "CREATE TABLE w (x); DROP TABLE t; CREATE TABLE t (ID INTEGER PRIMARY KEY, z TEXT)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(con.hasTable("W"));
    EXPECT_EQ(con.columnNames("t"), (std::vector<std::string>{"ID", "z"}));
    EXPECT_EQ(con.query("SELECT * FROM t").fieldCount(), 2);
}

TEST(Connection, FoldedNamesMatchExactlyWhereSameNameDoes)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"Kunden", "KUNDEN"}, {"Größe", "GRÖSSE"}, {"Größe", "GRÖßE"}, {"Ärger", "ärger"},
        {"Maß", "MASS"},      {"a_b", "A_B"},      {"ID", "Id "},      {"\xE2\x84\xAA", "k"}, // the Kelvin sign
    };
    for (const auto& [a, b] : pairs)
        EXPECT_EQ(foldName(a) == foldName(b), sameName(a, b)) << a << " / " << b;
}

TEST(Connection, TextKeysWithoutCaseAreLookedUpThroughAnIndex)
{
    TempDir dir;
    const std::string path = dbtest::makeDb(dir, "i.mdb", {"CREATE TABLE t (ID COUNTER, Nr TEXT(10), Rest LONG)",
                                                           "INSERT INTO t (Nr) VALUES ('ab-1'), ('AB-2')"});
    const std::string lookup = "SELECT ID FROM t WHERE Nr = ? COLLATE NOCASE";
    auto plan = [&](Connection& con) {
        // The detail column of EXPLAIN QUERY PLAN tells whether the lookup uses an index; the
        // bound value only lets the statement be prepared.
        return con.query("EXPLAIN QUERY PLAN " + lookup, {Value("x")}).value("detail").toText();
    };
    {
        Connection readOnly(path, OpenMode::ReadOnly);
        // On a read-only connection the request changes nothing and raises no error.
        readOnly.indexWithoutCase("t", "Nr");
        EXPECT_EQ(plan(readOnly).find("INDEX"), std::string::npos) << "a read-only file is not changed";
    }
    Connection con(path);
    con.beginTransaction();
    con.indexWithoutCase("t", "Nr");
    con.commit();
    // When asked for inside a transaction the caller owns, no index is made either.
    EXPECT_EQ(plan(con).find("INDEX"), std::string::npos) << "not made within the caller's transaction";

    // asked for within one read, made when it ends; the matching stays as it was
    EXPECT_EQ(con.reading([&] {
        con.indexWithoutCase("t", "Nr");
        return con.queryValue(lookup, {Value("AB-1")});
    }), Value(1));
    // The plan names the new index. Lookups still match without case, and a missing key yields an
    // empty Value.
    EXPECT_NE(plan(con).find("talv_nocase_t_Nr"), std::string::npos) << plan(con);
    EXPECT_EQ(con.queryValue(lookup, {Value("ab-2")}), Value(2));
    EXPECT_EQ(con.queryValue(lookup, {Value("ab-3")}), Value());
    // The index adds no table to the list.
    EXPECT_EQ(con.tableNames(), (std::vector<std::string>{"t"}));

    // its column can still be dropped
    con.execute("ALTER TABLE t DROP COLUMN Nr");
    // The indexed column can be dropped, leaving ID and Rest.
    EXPECT_EQ(con.columnNames("t"), (std::vector<std::string>{"ID", "Rest"}));
}

TEST(Connection, WritingKeepsAllOrNoneOfItsChanges)
{
    TempDir dir;
    Connection con((dir / "w.mdb").string(), OpenMode::Create);
    con.execute("CREATE TABLE t (ID COUNTER, a LONG)");
    // writing runs its function in a transaction of its own and returns the function's result,
    // here the second insert's one changed row.
    EXPECT_EQ(con.writing([&] {
        EXPECT_TRUE(con.inTransaction());
        con.execute("INSERT INTO t (a) VALUES (1)");
        return con.execute("INSERT INTO t (a) VALUES (2)");
    }), 1);
    EXPECT_FALSE(con.inTransaction());
    // The insert into a missing table throws. writing then rolls back the earlier insert and the
    // added column, and passes the TalvError on.
    EXPECT_THROW(con.writing([&] {
        con.execute("INSERT INTO t (a) VALUES (3)");
        con.execute("ALTER TABLE t ADD COLUMN b LONG");
        EXPECT_TRUE(con.column("t", "b")) << "a change of the schema is seen within the transaction";
        con.execute("INSERT INTO fehlt (a) VALUES (4)");
    }), TalvError);
    EXPECT_FALSE(con.inTransaction());
    // Two rows remain, those of the first writing call.
    EXPECT_EQ(count(con, "SELECT count(*) FROM t"), 2);
    EXPECT_FALSE(con.column("t", "b")) << "and is undone with it";
    // within the caller's transaction it is part of that one
    con.beginTransaction();
    // Inside the caller's transaction, writing neither commits nor ends it, so the caller's
    // rollback also removes the row with a = 5.
    con.writing([&] { con.execute("INSERT INTO t (a) VALUES (5)"); });
    EXPECT_TRUE(con.inTransaction());
    con.rollback();
    EXPECT_EQ(count(con, "SELECT count(*) FROM t"), 2);
}
