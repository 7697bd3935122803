#pragma once
// The one place where the Jet SQL that the program writes is turned into SQL that SQLite
// understands. What SQLite understands as written stays as written; translated are:
//   - "&" string concatenation → "||" (so "&" is never SQLite's bitwise and);
//   - LIKE patterns written as literals: "*" → "%", "?" → "_", "[*]" and "[?]" → the plain
//     character; a literal "%" or "_" is escaped (Jet's "#" digit wildcard has no equivalent
//     and stays a literal "#"); patterns bound as parameters are not touched;
//   - date literals #m/d/yyyy[ h:mm[:ss] [AM|PM]]# and #yyyy-mm-dd# → ISO texts
//     '2011-03-16' / '2011-03-16 14:05:00', the form in which dates are stored;
//   - "DELETE * FROM" → "DELETE FROM";
//   - column types in CREATE TABLE and ALTER TABLE … ADD: COUNTER/AUTOINCREMENT → INTEGER
//     PRIMARY KEY AUTOINCREMENT (the autonumber ID), LONG/SHORT/BYTE → INTEGER, YESNO/BIT →
//     INTEGER DEFAULT 0, DOUBLE/SINGLE/CURRENCY → REAL, MEMO/LONGTEXT → TEXT, TEXT(n) kept,
//     DATETIME kept, LONGBINARY/OLEOBJECT → BLOB;
//   - CREATE INDEX … WITH PRIMARY → CREATE UNIQUE INDEX (DISALLOW NULL / IGNORE NULL dropped);
//   - "SELECT … INTO target FROM source [IN 'file']" and "… FROM [file].source" and
//     "ALTER TABLE … ALTER COLUMN" need more than one statement: they come back as their parts
//     for the Connection to carry out (copy of the table, rebuild of the table).
// "[brackets]" around names and double-quoted names are left as they are; SQLite accepts both.
#include <string>
#include <vector>

namespace platform::db::jet {

struct Token {
    enum class Kind { Space, Word, Number, String, DoubleQuoted, Bracketed, Date, Symbol, Comment };
    Kind kind;
    std::string text;
};

std::vector<Token> tokenize(const std::string& sql);

struct JetStatement {
    enum class Kind { Sql, SelectInto, AlterColumn };
    Kind kind = Kind::Sql;
    std::string sql; // Kind::Sql: the statement for SQLite

    // Kind::SelectInto: SELECT columns INTO target FROM source rest, names without quotes.
    std::string columns;
    std::string target;
    std::string source;
    std::string sourceFile; // "" when the source is in the same database
    std::string rest;       // WHERE, ORDER BY …, already translated; no trailing ";"

    // Kind::AlterColumn: ALTER TABLE table ALTER COLUMN column columnType. Kind::Sql of
    // ALTER TABLE table DROP COLUMN column: the table and the column dropped, else both "".
    std::string table;
    std::string column;
    std::string columnType; // the SQLite type with its constraints

    // The statement may change the schema (CREATE, ALTER, DROP, SELECT … INTO), undo a change
    // (ROLLBACK) or bring in or take away another file's tables (ATTACH, DETACH).
    bool changesSchema = false;
};

// Translates one statement. Raises TalvError 3000 for Jet forms the layer cannot carry out
// (a date literal that is no date, SELECT … INTO a table of another file, ALTER COLUMN without
// its column or its new type).
JetStatement translate(const std::string& sql);

// A column type as the program writes it ("COUNTER", "TEXT (50)", "LONG") in SQLite's words;
// TalvError 3000 when it is empty.
std::string translateType(const std::string& jetType);

// "#3/16/2011#" → "'2011-03-16'"; raises TalvError 3000 when it is no date.
std::string dateLiteral(const std::string& jetDate);

// The CREATE TABLE statement `createSql` (as SQLite stores it) for a table named newName.
std::string renameCreateTable(const std::string& createSql, const std::string& newName);

// The same with the type of `column` replaced by `sqliteType`; raises TalvError 3000 when the
// statement has no such column.
std::string retypeColumn(const std::string& createSql, const std::string& newName, const std::string& column,
                         const std::string& sqliteType);

} // namespace platform::db::jet
