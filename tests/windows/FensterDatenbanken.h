#pragma once
// The demo window databases (talv-unterbau, Auftragsdaten, Zubehoer) made from their scripts in
// data/sql, as the build makes them, into files of a test's temporary folder, the offer 7's
// position and accessory tables, and a window type of a series made a position of that offer with
// its division row, as adding a position does.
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

// The offer 7's position and accessory tables, empty.
inline void angebotstabellenAnlegen(platform::db::Connection& auftrag)
{
    auftrag.execute("CREATE TABLE An7Positionen (ID INTEGER PRIMARY KEY, Stammdatenbankname TEXT, Feldaufteilungid "
                    "INTEGER, Fluegelaufteilungid INTEGER, Sonderformen TEXT, BezeichnungZ1 TEXT, "
                    "Visualisierungsschluessel INTEGER, MinBreite REAL, MaxBreite REAL, MinHoehe REAL, MaxHoehe REAL, "
                    "AussenmassRahmenBreite REAL, AussenmassRahmenHoehe REAL)");
    auftrag.execute("CREATE TABLE An7Zubehoer (ID INTEGER PRIMARY KEY, IDfenster TEXT, Visualisierungsschluessel "
                    "INTEGER, Feld TEXT)");
}

// The type at the record's current row (a row of a series table of talv-unterbau.mdb) as the
// position `id` of offer 7, with its division row.
inline void demotypAlsPosition(platform::db::Connection& unterbau, platform::db::Connection& auftrag,
                               const platform::db::Recordset& typ, std::int32_t id)
{
    using platform::db::Value;
    auftrag.execute("INSERT INTO An7Positionen (ID, Stammdatenbankname, Feldaufteilungid, Fluegelaufteilungid, "
                    "Sonderformen, BezeichnungZ1, Visualisierungsschluessel, MinBreite, MaxBreite, MinHoehe, "
                    "MaxHoehe) VALUES (?, 'talv-unterbau.mdb', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {Value(id), typ.value("FeldaufteilungID"), typ.value("FluegelaufteilungID"),
                     typ.value("Sonderformen"), typ.value("BezeichnungZ1"), typ.value("Visualisierungsschluessel"),
                     typ.value("MinBreite"), typ.value("MaxBreite"), typ.value("MinHoehe"), typ.value("MaxHoehe")});
    feldaufteilungKopieren(unterbau, auftrag, typ.value("FeldaufteilungID"), "Angebote7_" + std::to_string(id));
}

} // namespace fenstertest
