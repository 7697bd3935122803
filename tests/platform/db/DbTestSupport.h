#pragma once
// A small SQLite database in a temporary folder, made from SQL, for the database layer tests.
#include "platform/db/Connection.h"
#include "support/TestSupport.h"

#include <initializer_list>
#include <string>

namespace dbtest {

// Creates `file` in dir and runs the statements through the layer.
inline std::string makeDb(const testsupport::TempDir& dir, const std::string& file,
                          std::initializer_list<const char*> statements)
{
    const std::string path = (dir / file).string();
    platform::db::Connection con(path, platform::db::OpenMode::Create);
    for (const char* sql : statements) con.execute(sql);
    return path;
}

} // namespace dbtest
