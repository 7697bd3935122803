#pragma once
// A demo database built from its SQL scripts in the source tree, run in name order; a script that
// SQLite refuses stops the benchmark, so a figure is never measured on a half-built database.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace benchdaten {

inline void datenbankBauen(const std::filesystem::path& datei, const std::string& name)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> skripte;
    for (const auto& e : fs::directory_iterator(fs::path(TALV_SOURCE_DIR) / "data/sql" / name))
        skripte.push_back(e.path());
    std::sort(skripte.begin(), skripte.end());
    sqlite3* db = nullptr;
    sqlite3_open(datei.string().c_str(), &db);
    for (const auto& s : skripte) {
        std::ifstream in(s, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (sqlite3_exec(db, text.str().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            throw std::runtime_error("SQL: " + s.string());
        }
    }
    sqlite3_close(db);
}

} // namespace benchdaten
