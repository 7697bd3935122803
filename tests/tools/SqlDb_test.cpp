/*
 * Builds each shipped database from its SQL scripts with sqldb::build into a temporary folder and
 * opens the result read-only through sqlite3 to check it. scriptsOf supplies a database's scripts
 * in file-name order, and Db reads single numbers from the built file. The tests check the SQLite
 * header and schema version of four databases, the tables the import reads, the column order of
 * one table, and that a failing, missing or empty script list is reported and leaves the target
 * untouched.
 */
#include "SqlDb.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// fixturePath("x") ends in tests/fixtures/x, so three parent_path steps climb back to the source
// root and the scripts come from <source>/data/sql/<database>.
fs::path sqlFolder(const std::string& database)
{
    // fixturePath() is <source>/tests/fixtures/
    return testsupport::fixturePath("x").parent_path().parent_path().parent_path() / "data" / "sql" / database;
}

// The scripts of one database in the order the build runs them: by file name.
std::vector<fs::path> scriptsOf(const std::string& database)
{
    std::vector<fs::path> scripts;
    for (const auto& e : fs::directory_iterator(sqlFolder(database)))
        if (e.path().extension() == ".sql") scripts.push_back(e.path());
    // Paths compare element by element as text, so "10.sql" sorts before "2.sql"; script names
    // must be chosen so this order is the run order.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// Opens a database read-only; the handle closes with the object.
struct Db {
    sqlite3* db = nullptr;
    explicit Db(const fs::path& file)
    {
        // Opened read-only so that checking a built file can never change it.
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Db() { sqlite3_close(db); }
    // First column of the first row, or -1 when the query fails or yields nothing.
    long long number(const std::string& sql) const
    {
        sqlite3_stmt* st = nullptr;
        long long v = -1;
        // Only one step is taken, so only the first row counts and each query's ORDER BY decides
        // which version is read.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        // On a failed prepare st is still nullptr, and finalizing a null statement does nothing.
        sqlite3_finalize(st);
        return v;
    }
    bool hasTable(const std::string& name) const
    {
        // Table names are unique in sqlite_master, so the count is 0 or 1.
        return number("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='" + name + "'") == 1;
    }
};

} // namespace

TEST(SqlDb, ShippedDatabasesCarryTheirSchemaLevel)
{
    struct Case {
        const char* database;
        const char* versionQuery; // the row the start-up upgrade takes as the version
        long long version;
    };
    // The SysInfo query sorts descending and takes the highest version; the others sort ascending
    // and take the lowest row.
    const Case cases[] = {
        {"Auftragsdaten", "SELECT DBVersion FROM SysInfo ORDER BY DBVersion DESC", 3302},
        {"talv-unterbau", "SELECT DBStrukturVersion FROM DBStrukturVersion ORDER BY DBStrukturVersion", 3311},
        {"Zubehoer", "SELECT DBStrukturVersion FROM DBStrukturVersion ORDER BY DBStrukturVersion", 3261},
        {"DataUpdate", "SELECT DBStrukturVersion FROM DBStrukturVersion ORDER BY DBStrukturVersion", 3260},
    };
    TempDir tmp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        const fs::path out = tmp / (std::string(c.database) + ".mdb");
        std::string error;
        ASSERT_TRUE(sqldb::build(out, scriptsOf(c.database), error)) << error;
        // The first 15 bytes of every SQLite file spell this header, which shows the .mdb file is
        // SQLite.
        EXPECT_EQ(readFile(out).substr(0, 15), "SQLite format 3");
        EXPECT_EQ(Db(out).number(c.versionQuery), c.version);
    }
}

TEST(SqlDb, ImportDatabaseHoldsEveryTableTheUpgradeReads)
{
    TempDir tmp;
    const fs::path out = tmp / "DataUpdate.mdb";
    std::string error;
    ASSERT_TRUE(sqldb::build(out, scriptsOf("DataUpdate"), error)) << error;
    Db db(out);
    EXPECT_TRUE(db.hasTable("G_Fluegelarten3298"));
    const char* templates[][2] = {
        {"T_Auto_37354_4OL", "4OL"}, {"T_Auto_37354_4UL", "4UL"}, {"T_Auto_37354_3OLUL", "3OLUL"},
        {"T_Auto_37354_2F3OL", "2F3OL"}, {"T_Auto_37354_2F3UL", "2F3UL"}, {"T_Auto_4V", "4V"},
        {"T_Auto_2FOLUL", "2FOLUL"}, {"T_Auto_4FFrei", "4FFrei"}, {"T_Auto_37354_5V", "5V"},
        {"T_Auto_6V", "6V"}, {"T_Auto_4FOLUL", "4FOLUL"}, {"T_Auto_2F3OLUL", "2F3OLUL"},
        {"T_Auto_3F2OLUL", "3F2OLUL"}, {"T_Auto_FestImFluegel", "FestImFluegel"},
    };
    for (const auto& t : templates) {
        EXPECT_TRUE(db.hasTable(t[0])) << t[0];
        // Each template suffix, such as "4OL", must also have its field and sash division tables.
        EXPECT_TRUE(db.hasTable(std::string("G_Feldaufteilungen_") + t[1])) << t[1];
        EXPECT_TRUE(db.hasTable(std::string("G_Fluegelaufteilungen_") + t[1])) << t[1];
    }
}

TEST(SqlDb, OrderDatabaseSashDivisionsEndWithFluegel22)
{
    TempDir tmp;
    const fs::path out = tmp / "Auftragsdaten.mdb";
    std::string error;
    ASSERT_TRUE(sqldb::build(out, scriptsOf("Auftragsdaten"), error)) << error;
    Db db(out);
    // cid counts from 0, so 31 columns put ID at 0 and Fluegel22 last at 30.
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM pragma_table_info('G_Fluegelaufteilungen')"), 31);
    EXPECT_EQ(db.number("SELECT cid FROM pragma_table_info('G_Fluegelaufteilungen') WHERE name='Fluegel22'"), 30);
    EXPECT_EQ(db.number("SELECT cid FROM pragma_table_info('G_Fluegelaufteilungen') WHERE name='ID'"), 0);
}

TEST(SqlDb, FailingScriptNamesItsLineAndLeavesTheOldFile)
{
    TempDir tmp;
    const fs::path out = tmp / "Data/Zubehoer.mdb";
    writeFile(out, "alte Datei");
    writeFile(tmp / "a.sql", "-- Kopf\nCREATE TABLE t (a INTEGER);\n");
    writeFile(tmp / "b.sql", "INSERT INTO t VALUES (1);\n\nINSERT INTO fehlt VALUES (2);\n");

    std::string error;
    EXPECT_FALSE(sqldb::build(out, {tmp / "a.sql", tmp / "b.sql"}, error));
    EXPECT_NE(error.find("b.sql:3:"), std::string::npos) << error;
    EXPECT_NE(error.find("fehlt"), std::string::npos) << error;
    EXPECT_EQ(readFile(out), "alte Datei");
    // Only the old file remains in Data, so the failed build left no other file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "Data"), fs::directory_iterator()), 1);
}

TEST(SqlDb, RefusesMissingScriptsAndEmptyList)
{
    TempDir tmp;
    std::string error;
    // An empty list and a missing script both fail, and neither creates the target.
    EXPECT_FALSE(sqldb::build(tmp / "x.mdb", {}, error));
    EXPECT_FALSE(sqldb::build(tmp / "x.mdb", {tmp / "fehlt.sql"}, error));
    EXPECT_NE(error.find("fehlt.sql"), std::string::npos);
    EXPECT_FALSE(fs::exists(tmp / "x.mdb"));
}
