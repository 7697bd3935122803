#pragma once
// The open database file behind a Connection and its recordsets: owns the SQLite handle, turns
// SQLite's failures into the program's error type with a German description that names the
// file, and answers the schema questions (tables, columns). Internal to the database layer.
//
// What the session learns of the schema of "main" (its tables, each table's columns) and the
// statements it prepared are kept for the next call. Both are dropped by forgetSchema(), which
// the connection calls after every change of the schema it makes, and whenever SQLite's schema
// version differs from the one they were gathered under (a change by another connection or
// program), which every schema question checks first.
#include "platform/db/Schema.h"

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

class Session {
public:
    Session(sqlite3* db, std::string path, bool readOnly);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The handle; a closed session raises a TalvError naming the file.
    sqlite3* db() const;
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    bool readOnly() const { return readOnly_; }
    void close();

    // Raises the TalvError for SQLite result code rc; `sql` (may be empty) is named in it.
    [[noreturn]] void fail(int rc, const std::string& sql = {}) const;
    // Raises a TalvError of the database layer with the given German description.
    [[noreturn]] void failWith(const std::string& description) const;

    // Runs SQL without parameters and without rows (several statements allowed).
    void exec(const std::string& sql) const;

    // Tables and views of the schema ("main" or an attached one), sqlite_ internals left out.
    std::vector<std::string> tableNames(const std::string& schema = "main") const;
    // The stored spelling of a table or view whose name equals `name` without regard to case.
    std::optional<std::string> findTable(const std::string& name, const std::string& schema = "main") const;
    // The columns of a table in their order; empty when there is no such table.
    std::vector<ColumnInfo> columns(const std::string& table, const std::string& schema = "main") const;
    // The column of a table of "main" whose name is sameName to `name`, the first in table order.
    std::optional<ColumnInfo> column(const std::string& table, const std::string& name) const;
    // The CREATE statement of a table as stored, "" when there is none.
    std::string tableSql(const std::string& table, const std::string& schema = "main") const;

    // Drops what is known of the schema and every idle prepared statement.
    void forgetSchema() const;
    // Counts the times the schema knowledge was dropped: what was worked out from the schema
    // under one generation holds while it stays the same.
    std::uint64_t schemaGeneration() const { return generation_; }
    // Within a transaction of the connection's own no other connection can change the schema:
    // while held, the schema version is checked once instead of at every question.
    void holdSchema(bool held) const;

    // The statement cache, for Statement only: an idle statement prepared from exactly this SQL
    // (nullptr when there is none), and its return once its user is done with it. A statement
    // taken out before the schema was forgotten is finalised on its return, not kept.
    sqlite3_stmt* takeStatement(const std::string& sql, std::uint64_t& generation) const;
    void returnStatement(const std::string& sql, sqlite3_stmt* stmt, std::uint64_t generation) const noexcept;

private:
    struct Table {
        std::string name; // as stored
        std::optional<std::vector<ColumnInfo>> columns;
        std::unordered_map<std::string, std::size_t> byFoldedName; // first column of each folded name
    };
    struct Known {
        std::vector<std::string> order;                      // tables and views, as stored
        std::unordered_map<std::string, std::size_t> byName; // ASCII letters folded, as NOCASE does
        std::vector<Table> tables;
    };

    const Known& known() const;
    Table& knownTable(const std::string& stored) const;
    void finalizeIdle() const;

    sqlite3* db_;
    std::string path_;
    bool readOnly_;

    mutable std::optional<Known> known_;
    mutable std::int64_t knownVersion_ = -1;
    mutable bool held_ = false;
    mutable bool checkedWhileHeld_ = false;
    using Idle = std::list<std::pair<std::string, sqlite3_stmt*>>;
    mutable Idle idle_; // most recently returned first
    mutable std::unordered_map<std::string, Idle::iterator> idleBySql_;
    mutable std::uint64_t generation_ = 0;
};

} // namespace platform::db
