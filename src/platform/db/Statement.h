#pragma once
// One prepared statement with its bound values. It comes from the session's statement cache when
// the same SQL was prepared before, and goes back there, reset, when the object ends. Internal to
// the database layer.
#include "platform/db/Value.h"

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace platform::db {

class Session;

class Statement {
public:
    Statement(const Session& session, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the values to the "?" parameters in order; the count must match.
    void bind(const std::vector<Value>& params);
    void bind(int position, const Value& v); // position from 1
    // Next row: true while there is one, false when done; failures raise a TalvError.
    bool step();
    // Runs to the end, ignoring rows.
    void run();

    int columnCount() const;
    std::string columnName(int i) const;
    Value column(int i) const;
    // Where a result column comes from ("" for an expression).
    std::string originTable(int i) const;
    std::string originColumn(int i) const;
    std::string originSchema(int i) const;
    bool readOnly() const; // the statement changes nothing

private:
    const Session& session_;
    std::string sql_;
    sqlite3_stmt* stmt_ = nullptr;
    std::uint64_t generation_ = 0; // the session's schema generation it was prepared under
};

} // namespace platform::db
