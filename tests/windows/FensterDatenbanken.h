#pragma once
// The demo window databases (talv-unterbau, Auftragsdaten, Zubehoer) made from their scripts in
// data/sql, as the build makes them, into files of a test's temporary folder, and the copy of a
// window type's division row into the order database, as adding a position does.
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fenstertest {

// Runs the scripts of data/sql/<name> in name order into the file datei.
inline void demoDatenbankBauen(const std::filesystem::path& datei, const std::string& name)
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

// Copies the division row `feldaufteilungId` of the substructure database into the order
// database under the position's name; the two tables have the same columns in the same order.
inline void feldaufteilungKopieren(platform::db::Connection& unterbau, platform::db::Connection& auftrag,
                                   const platform::db::Value& feldaufteilungId, const std::string& name)
{
    const auto spalten = auftrag.columnNames("G_Feldaufteilungen");
    auto quelle = unterbau.query("SELECT * FROM G_Feldaufteilungen WHERE ID = ?", {feldaufteilungId});
    std::string liste, fragen;
    std::vector<platform::db::Value> werte{platform::db::Value(name)};
    for (int i = 2; i < quelle.fieldCount(); ++i) {
        liste += ", " + spalten[static_cast<std::size_t>(i)];
        fragen += ", ?";
        werte.push_back(quelle.value(i));
    }
    auftrag.execute("INSERT INTO G_Feldaufteilungen (Bezeichnung" + liste + ") VALUES (?" + fragen + ")", werte);
}

} // namespace fenstertest
