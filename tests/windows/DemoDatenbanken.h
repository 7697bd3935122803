#pragma once
// The demo window databases (talv-unterbau, Auftragsdaten, Zubehoer) made from their scripts in
// data/sql, as the build makes them, into files of a test's temporary folder.
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fenstertest {

// Runs the scripts of data/sql/<name> in name order into the SQLite file `datei`.
inline void demoDatenbankBauen(const std::string& name, const std::filesystem::path& datei)
{
    std::vector<std::filesystem::path> skripte;
    for (const auto& e : std::filesystem::directory_iterator(testsupport::sourcePath("data/sql/" + name)))
        skripte.push_back(e.path());
    std::sort(skripte.begin(), skripte.end());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(datei.string().c_str(), &db), SQLITE_OK);
    for (const auto& s : skripte) {
        char* fehler = nullptr;
        EXPECT_EQ(sqlite3_exec(db, testsupport::readFile(s).c_str(), nullptr, nullptr, &fehler), SQLITE_OK)
            << s << ": " << (fehler ? fehler : "");
        sqlite3_free(fehler);
    }
    sqlite3_close(db);
}

} // namespace fenstertest
