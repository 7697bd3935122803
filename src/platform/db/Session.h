#pragma once
// The open database file behind a Connection and its recordsets: owns the SQLite handle, turns
// SQLite's failures into the program's error type with a German description that names the
// file, and answers the schema questions (tables, columns). Internal to the database layer.
#include "platform/db/Schema.h"

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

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
    // The CREATE statement of a table as stored, "" when there is none.
    std::string tableSql(const std::string& table, const std::string& schema = "main") const;

private:
    sqlite3* db_;
    std::string path_;
    bool readOnly_;
};

} // namespace platform::db
