/*
 * Checks that translate turns Jet SQL text into a JetStatement that is either plain SQLite text
 * (kind Sql) or a split-up SelectInto or AlterColumn form for the caller to carry out. It also
 * checks that input it cannot carry out is refused with a TalvError. Separate tests call
 * translateType and dateLiteral directly, and check the changesSchema flag and the table and
 * column names set for DROP COLUMN.
 */
#include "platform/common/TalvError.h"
#include "platform/db/JetSql.h"

#include <gtest/gtest.h>

using platform::db::jet::JetStatement;
using platform::db::jet::translate;

TEST(JetSql, TranslatesWhatSQLiteDoesNotUnderstandAndNothingElse)
{
    // Each Jet input must come back as kind Sql with exactly the given text. In LIKE patterns, *
    // becomes %, ? becomes _ and [*] becomes a plain *. A literal % is escaped with a backslash
    // and gets an ESCAPE clause. Dates are read as month/day/year, so #3/16/2011# becomes
    // '2011-03-16'; year 99 becomes 1999 and 2:05:09 PM becomes 14:05:09. Index names get the
    // table name as a quoted prefix, and WITH PRIMARY turns into UNIQUE.
    const struct {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {"SELECT Vorname & ' ' & Name FROM Kunden", "SELECT Vorname || ' ' || Name FROM Kunden"},
        {"SELECT * FROM t WHERE Name LIKE 'Mü*'", "SELECT * FROM t WHERE Name LIKE 'Mü%'"},
        {"SELECT * FROM t WHERE tabname LIKE 'A?C'", "SELECT * FROM t WHERE tabname LIKE 'A_C'"},
        {"SELECT * FROM t WHERE a LIKE 'x[*]y*'", "SELECT * FROM t WHERE a LIKE 'x*y%'"},
        {"SELECT * FROM t WHERE a LIKE '100%*'", "SELECT * FROM t WHERE a LIKE '100\\%%' ESCAPE '\\'"},
        {"SELECT * FROM t WHERE a LIKE ?", "SELECT * FROM t WHERE a LIKE ?"},
        {"SELECT * FROM p WHERE [DatumVon] <= #3/16/2011# AND DatumBis >= #3/16/2011# AND Status <> 1",
         "SELECT * FROM p WHERE [DatumVon] <= '2011-03-16' AND DatumBis >= '2011-03-16' AND Status <> 1"},
        {"SELECT * FROM p WHERE d = #2011-03-06#", "SELECT * FROM p WHERE d = '2011-03-06'"},
        {"SELECT * FROM p WHERE d < #12/1/99 2:05:09 PM#", "SELECT * FROM p WHERE d < '1999-12-01 14:05:09'"},
        {"DELETE * FROM AnZubehoer WHERE Idfenster='7'", "DELETE FROM AnZubehoer WHERE Idfenster='7'"},
        {"CREATE TABLE G_Fluegelaufteilungen (ID COUNTER, Bezeichnung TEXT (50), Fluegel1 LONG, Status LONG)",
         "CREATE TABLE G_Fluegelaufteilungen (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT(50), "
         "Fluegel1 INTEGER, Status INTEGER)"},
        {"CREATE TABLE k (ID AUTOINCREMENT, Aktiv YESNO, Preis CURRENCY, Notiz MEMO, Faktor DOUBLE, Tag DATETIME, "
         "CONSTRAINT pk PRIMARY KEY (ID))",
         "CREATE TABLE k (ID INTEGER PRIMARY KEY AUTOINCREMENT, Aktiv INTEGER DEFAULT 0, Preis REAL, Notiz TEXT, "
         "Faktor REAL, Tag DATETIME)"},
        {"CREATE TABLE n (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOT NULL DEFAULT '')",
         "CREATE TABLE n (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOT NULL DEFAULT '')"},
        {"CREATE INDEX PK_ID ON G_Fluegelaufteilungen (ID) WITH PRIMARY",
         "CREATE UNIQUE INDEX \"G_Fluegelaufteilungen_PK_ID\" ON G_Fluegelaufteilungen (ID)"},
        {"CREATE INDEX ix ON t (a) WITH DISALLOW NULL", "CREATE INDEX \"t_ix\" ON t (a)"},
        {"CREATE UNIQUE INDEX [PK_ID] ON [Kunden] (ID)", "CREATE UNIQUE INDEX \"Kunden_PK_ID\" ON [Kunden] (ID)"},
        {"ALTER TABLE Kunden ADD COLUMN Skonto DOUBLE", "ALTER TABLE Kunden ADD COLUMN Skonto REAL"},
        {"ALTER TABLE Angebote ADD COLUMN Vortext MEMO", "ALTER TABLE Angebote ADD COLUMN Vortext TEXT"},
        {"ALTER TABLE G DROP COLUMN Fluege22", "ALTER TABLE G DROP COLUMN Fluege22"},
        // literals, brackets and double-quoted names stay as they are
        {"SELECT [Datum Von] FROM [Tab 1] WHERE s = 'a & b*' AND \"x&y\" = 1",
         "SELECT [Datum Von] FROM [Tab 1] WHERE s = 'a & b*' AND \"x&y\" = 1"},
        {"UPDATE Kunden SET Skonto =0", "UPDATE Kunden SET Skonto =0"},
    };
    // The input text is streamed into each failure message, so a failing row names itself.
    for (const auto& c : cases) {
        const JetStatement s = translate(c.jet);
        // The kind is checked as well as the text, so no plain statement may be taken for a
        // SelectInto or AlterColumn form.
        EXPECT_EQ(s.kind, JetStatement::Kind::Sql) << c.jet;
        EXPECT_EQ(s.sql, c.sqlite) << c.jet;
    }
}

TEST(JetSql, SplitsSelectIntoAndAlterColumnIntoTheirParts)
{
    // The IN "file" suffix fills sourceFile. rest is empty because nothing follows the source
    // table.
    JetStatement s = translate("SELECT * INTO G_Fluegelarten FROM G_Fluegelarten3298 IN \"/daten/DataUpdate.mdb\"");
    ASSERT_EQ(s.kind, JetStatement::Kind::SelectInto);
    EXPECT_EQ(s.columns, "*");
    EXPECT_EQ(s.target, "G_Fluegelarten");
    EXPECT_EQ(s.source, "G_Fluegelarten3298");
    EXPECT_EQ(s.sourceFile, "/daten/DataUpdate.mdb");
    EXPECT_EQ(s.rest, "");

    // A bracketed [path].table source gives the same split. The trailing semicolon is dropped from
    // rest, while the LIKE pattern in rest is still translated ('a*' to 'a%').
    s = translate("SELECT * INTO ZP_AUTO_T_1 FROM [C:\\alt\\talv.mdb].ZP_Schema WHERE Name LIKE 'a*';");
    ASSERT_EQ(s.kind, JetStatement::Kind::SelectInto);
    EXPECT_EQ(s.sourceFile, "C:\\alt\\talv.mdb");
    EXPECT_EQ(s.source, "ZP_Schema");
    EXPECT_EQ(s.rest, "WHERE Name LIKE 'a%'");

    // Without IN or a bracketed path, sourceFile stays empty.
    s = translate("SELECT * INTO AnPositionen FROM vorlagepositionen WHERE 0 = 1;");
    EXPECT_EQ(s.sourceFile, "");
    EXPECT_EQ(s.rest, "WHERE 0 = 1");

    // ALTER COLUMN is only split up: the new type comes back translated (DOUBLE to REAL) for the
    // caller to apply.
    s = translate("ALTER TABLE G_Zubehoer ALTER COLUMN StdAnzahl DOUBLE");
    ASSERT_EQ(s.kind, JetStatement::Kind::AlterColumn);
    EXPECT_EQ(s.table, "G_Zubehoer");
    EXPECT_EQ(s.column, "StdAnzahl");
    EXPECT_EQ(s.columnType, "REAL");
}

TEST(JetSql, RefusesWhatItCannotCarryOut)
{
    // Dates that do not exist are refused: Feb 30, month 13 and hour 25. So is an IN clause placed
    // before FROM.
    for (const char* bad : {"SELECT * FROM t WHERE d = #2/30/2011#", "SELECT * FROM t WHERE d = #13/1/2011#",
                            "SELECT * FROM t WHERE d = #1/1/2011 25:00#",
                            "SELECT * INTO x IN 'other.mdb' FROM y"})
        EXPECT_THROW(translate(bad), TalvError) << bad;
    // a "#" that is no date literal is left to SQLite
    EXPECT_EQ(translate("SELECT '#' FROM t").sql, "SELECT '#' FROM t");
}

TEST(JetSql, CutOffOrEmptyFormsAreRefusedAsDatabaseErrors)
{
    // A try/catch is used instead of EXPECT_THROW so that the error number can be checked too.
    // Each cut-off form must raise a TalvError numbered Datenbank, not some other exception.
    for (const char* sql : {"ALTER TABLE t ALTER COLUMN ;", "ALTER TABLE t ALTER COLUMN c", "ALTER TABLE t ALTER COLUMN c;",
                            "ALTER TABLE t ALTER", "ALTER TABLE ; ALTER COLUMN c LONG"}) {
        try {
            translate(sql);
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const TalvError& e) {
            EXPECT_EQ(e.number, TalvErrorNr::Datenbank) << sql;
        } catch (const std::exception& e) {
            ADD_FAILURE() << sql << " raised " << e.what();
        }
    }
    // Empty and blank type names are refused rather than passed through.
    for (const char* type : {"", "   "}) {
        EXPECT_THROW(platform::db::jet::translateType(type), TalvError) << "'" << type << "'";
    }
    // The space before the length is removed.
    EXPECT_EQ(platform::db::jet::translateType("TEXT (50)"), "TEXT(50)");
    EXPECT_EQ(platform::db::jet::translateType("COUNTER"), "INTEGER PRIMARY KEY AUTOINCREMENT");
    // a number too long for any part of a date is no date (and not read into one)
    for (const char* date : {"#123456789012/1/2011#", "#1/1/2011 99999999999:00#"})
        EXPECT_THROW(platform::db::jet::dateLiteral(date), TalvError) << date;
}

TEST(JetSql, NamesWhatChangesTheSchemaAndWhichColumnIsDropped)
{
    // ROLLBACK counts as changing the schema, while BEGIN and COMMIT below do not. SELECT INTO and
    // ALTER COLUMN count too, although they come back split up.
    for (const char* sql : {"CREATE TABLE t (a LONG)", "drop table t", "ALTER TABLE t ADD COLUMN b LONG", "ROLLBACK",
                            "SELECT * INTO u FROM t", "ALTER TABLE t ALTER COLUMN a DOUBLE"})
        EXPECT_TRUE(translate(sql).changesSchema) << sql;
    for (const char* sql : {"SELECT * FROM t", "UPDATE t SET a = 1", "INSERT INTO t (a) VALUES (1)", "BEGIN", "COMMIT"})
        EXPECT_FALSE(translate(sql).changesSchema) << sql;
    // The brackets around the table name are removed. column is set only for DROP COLUMN and stays
    // empty for ADD COLUMN.
    const JetStatement s = translate("ALTER TABLE [G] DROP COLUMN Fluege22");
    EXPECT_EQ(s.table, "G");
    EXPECT_EQ(s.column, "Fluege22");
    EXPECT_EQ(translate("ALTER TABLE G ADD COLUMN x LONG").column, "");
}
