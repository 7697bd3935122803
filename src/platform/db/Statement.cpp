/*
 * Wraps one prepared statement for one use. It is taken from the session's idle cache when one
 * exists for exactly this SQL, otherwise prepared and checked to hold a single statement. Callers
 * bind all parameters, call step until it returns false, and read columns while a row is current.
 * The destructor hands the statement back to the session, which resets it and may keep it for the
 * next Statement with the same text. Failures from SQLite become TalvErrors through the session.
 */
#include "platform/db/Statement.h"

#include "platform/db/Session.h"

#include <sqlite3.h>

namespace platform::db {
namespace {

// SQLite returns a null pointer for metadata that does not exist, e.g. the origin table of an
// expression column, so null becomes "".
std::string text(const char* s) { return s ? std::string(s) : std::string(); }

} // namespace

Statement::Statement(const Session& session, const std::string& sql) : session_(session), sql_(sql)
{
    // Asking for the handle first makes a closed session raise before the cache is consulted.
    sqlite3* db = session_.db();
    stmt_ = session_.takeStatement(sql_, generation_);
    if (stmt_) return; // checked when it was first prepared
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt_, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        session_.fail(rc, sql);
    }
    // Text that is empty or holds only comments prepares with SQLITE_OK but gives no statement.
    if (!stmt_) session_.failWith("Leere SQL-Anweisung für die Datenbank '" + session_.path() + "'.");
    // A second statement in the text would silently be left out: refuse it.
    sqlite3_stmt* second = nullptr;
    // A tail of only whitespace or comments prepares to no statement and is accepted: "SELECT 1;"
    // passes, while "SELECT 1; SELECT 2" or an unpreparable tail is refused.
    if (tail && *tail && (sqlite3_prepare_v2(db, tail, -1, &second, nullptr) != SQLITE_OK || second)) {
        sqlite3_finalize(second);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        session_.failWith("Nur eine SQL-Anweisung je Aufruf: " + sql);
    }
}

Statement::~Statement()
{
    // A null statement is ignored by returnStatement.
    session_.returnStatement(sql_, stmt_, generation_);
}

void Statement::bind(const std::vector<Value>& params)
{
    // The count must match exactly, e.g. "name = ? AND id = ?" expects two values; they bind to
    // positions 1 and 2 in order.
    const int expected = sqlite3_bind_parameter_count(stmt_);
    if (expected != int(params.size()))
        session_.failWith("Die SQL-Anweisung erwartet " + std::to_string(expected) + " Werte, erhalten " +
                          std::to_string(params.size()) + " (SQL: " + sql_ + ")");
    for (std::size_t i = 0; i < params.size(); ++i) bind(int(i) + 1, params[i]);
}

void Statement::bind(int position, const Value& v)
{
    int rc = SQLITE_OK;
    switch (v.kind()) {
    // Empty and Null both bind SQL NULL.
    case Value::Kind::Empty:
    case Value::Kind::Null: rc = sqlite3_bind_null(stmt_, position); break;
    case Value::Kind::Integer: rc = sqlite3_bind_int64(stmt_, position, v.integer()); break;
    case Value::Kind::Double: rc = sqlite3_bind_double(stmt_, position, v.real()); break;
    case Value::Kind::Text:
        // SQLITE_TRANSIENT has SQLite copy the bytes, so the Value may go away after binding. A
        // blob's bytes are held in text().
        rc = sqlite3_bind_text64(stmt_, position, v.text().data(), v.text().size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    case Value::Kind::Blob:
        rc = sqlite3_bind_blob64(stmt_, position, v.text().data(), v.text().size(), SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK) session_.fail(rc, sql_);
}

bool Statement::step()
{
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // fail never returns, so no value is needed after it.
    session_.fail(rc, sql_);
}

void Statement::run()
{
    while (step()) {}
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

std::string Statement::columnName(int i) const
{
    return text(sqlite3_column_name(stmt_, i));
}

Value Statement::column(int i) const
{
    // The type is that of the value stored in this row, not the column's declared type. Text and
    // blobs are copied with their byte count, so embedded zero bytes are kept.
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return Value(std::int64_t(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT: {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return Value(std::string(p ? p : "", std::size_t(sqlite3_column_bytes(stmt_, i))));
    }
    case SQLITE_BLOB: {
        auto p = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
        return Value::blob(std::string(p ? p : "", std::size_t(sqlite3_column_bytes(stmt_, i))));
    }
    default: return Value::null();
    }
}

std::string Statement::originTable(int i) const { return text(sqlite3_column_table_name(stmt_, i)); }
std::string Statement::originColumn(int i) const { return text(sqlite3_column_origin_name(stmt_, i)); }
std::string Statement::originSchema(int i) const { return text(sqlite3_column_database_name(stmt_, i)); }

bool Statement::readOnly() const
{
    // True when the statement does not itself write to the database.
    return sqlite3_stmt_readonly(stmt_) != 0;
}

} // namespace platform::db
