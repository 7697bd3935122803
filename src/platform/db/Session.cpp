#include "platform/db/Session.h"

#include "platform/common/TalvError.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <algorithm>

namespace platform::db {
namespace {
constexpr const char* kQuelle = "platform::db";
}

Session::Session(sqlite3* db, std::string path, bool readOnly)
    : db_(db), path_(std::move(path)), readOnly_(readOnly)
{
}

Session::~Session()
{
    close();
}

sqlite3* Session::db() const
{
    if (!db_) failWith("Die Verbindung zur Datenbank '" + path_ + "' ist geschlossen.");
    return db_;
}

void Session::close()
{
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Session::failWith(const std::string& description) const
{
    throw TalvError(TalvErrorNr::Datenbank, description, kQuelle);
}

void Session::fail(int rc, const std::string& sql) const
{
    const std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const std::string inSql = sql.empty() ? std::string() : " (SQL: " + sql + ")";
    switch (rc & 0xff) {
    case SQLITE_READONLY:
        failWith("Die Datenbank '" + path_ + "' ist schreibgeschützt; die Änderung wurde nicht gespeichert." + inSql);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        failWith("Die Datenbank '" + path_ + "' ist gesperrt: " + detail + inSql);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        failWith("Die Datenbank '" + path_ + "' ist beschädigt oder keine SQLite-Datenbank: " + detail);
    default:
        failWith("Datenbankfehler in '" + path_ + "': " + detail + inSql);
    }
}

void Session::exec(const std::string& sql) const
{
    char* msg = nullptr;
    int rc = sqlite3_exec(db(), sql.c_str(), nullptr, nullptr, &msg);
    sqlite3_free(msg);
    if (rc != SQLITE_OK) fail(rc, sql);
}

std::vector<std::string> Session::tableNames(const std::string& schema) const
{
    Statement st(*this, "SELECT name FROM " + quoteName(schema) +
                            ".sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                            "ORDER BY rowid");
    std::vector<std::string> names;
    while (st.step()) names.push_back(st.column(0).toText());
    return names;
}

std::optional<std::string> Session::findTable(const std::string& name, const std::string& schema) const
{
    {
        // SQLite's NOCASE folds ASCII letters; other letters (umlauts) take the full walk below.
        Statement st(*this, "SELECT name FROM " + quoteName(schema) +
                                ".sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE");
        st.bind({Value(name)});
        if (st.step()) return st.column(0).toText();
    }
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return std::nullopt;
    for (const std::string& t : tableNames(schema))
        if (sameName(t, name)) return t;
    return std::nullopt;
}

std::vector<ColumnInfo> Session::columns(const std::string& table, const std::string& schema) const
{
    Statement st(*this, "PRAGMA " + quoteName(schema) + ".table_info(" + quoteName(table) + ")");
    std::vector<ColumnInfo> cols;
    while (st.step()) {
        ColumnInfo c;
        c.name = st.column(1).toText();
        c.declaredType = st.column(2).toText();
        c.affinity = affinityOf(c.declaredType);
        c.notNull = st.column(3).toInt() != 0;
        c.primaryKey = st.column(5).toInt() != 0;
        cols.push_back(std::move(c));
    }
    return cols;
}

std::string Session::tableSql(const std::string& table, const std::string& schema) const
{
    Statement st(*this, "SELECT sql FROM " + quoteName(schema) +
                            ".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    st.bind({Value(table)});
    return st.step() ? st.column(0).toText() : std::string();
}

} // namespace platform::db
