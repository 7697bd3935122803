#pragma once
// Makes a SQLite database from an ordered list of SQL scripts, for the databases of the program
// folder that are authored as text.
#include <filesystem>
#include <string>
#include <vector>

namespace sqldb {

// Runs the scripts in the given order, in one transaction, into a fresh database written to a
// temporary file beside `out`, then renames it into place. On failure `out` is left as it was and
// `error` names the script and the line of the failing statement.
bool build(const std::filesystem::path& out, const std::vector<std::filesystem::path>& scripts,
           std::string& error);

} // namespace sqldb
