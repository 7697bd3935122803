/*
 * Records in a table which offers a process is working on, with that process's id and namespace,
 * so that offers of ended processes can be found. Vermerken adds or removes the row for one offer.
 * Verlassene lists the rows whose process has ended, and DiesesProgramms lists the rows of the
 * running process. Tables of the first release, which lack the namespace column, are still read,
 * and Vermerken upgrades them.
 */
#include "offers/Arbeitsangebote.h"

#include "offers/Vorlagenkennungen.h"
#include "platform/common/Prozesskennung.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Arbeitsangebote {
namespace {

using platform::db::Value;

constexpr const char* Tabelle = "Arbeitsangebote";
// Added after the table's first release: the rows of that release have none.
constexpr const char* NamensraumSpalte = "Namensraum";

bool hatNamensraum(platform::db::Connection& con)
{
    const auto klein = [](std::string t) {
        // Column names are compared without regard to case, so a column stored as "namensraum"
        // counts too.
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return t;
    };
    const auto spalten = con.columnNames(Tabelle);
    return std::any_of(spalten.begin(), spalten.end(), [&](const std::string& s) { return klein(s) == klein(NamensraumSpalte); });
}

// The table with every column this program writes; a table of the first release gets the
// namespace column (that release reads only its own two and writes rows without it).
void tabelleAnlegen(platform::db::Connection& con)
{
    con.execute(std::string("CREATE TABLE IF NOT EXISTS ") + Tabelle + " (IDVorgang INTEGER PRIMARY KEY, Prozess TEXT NOT NULL, " +
                NamensraumSpalte + " TEXT)");
    // A table from the first release lacks the column and gets it added here, before any insert
    // names it.
    if (!hatNamensraum(con)) con.execute(std::string("ALTER TABLE ") + Tabelle + " ADD COLUMN " + NamensraumSpalte + " TEXT");
}

} // namespace

void Vermerken(platform::db::Connection& con, std::int32_t idAngebot, bool inArbeit)
{
    // Ending the work deletes the row. With no table there is nothing to delete, and no table is
    // made.
    if (!inArbeit) {
        if (con.hasTable(Tabelle))
            con.execute(std::string("DELETE FROM ") + Tabelle + " WHERE IDVorgang = ?", {Value(idAngebot)});
        return;
    }
    tabelleAnlegen(con);
    // INSERT OR REPLACE keeps one row per offer: a second call overwrites the process and the
    // namespace.
    con.execute(std::string("INSERT OR REPLACE INTO ") + Tabelle + " (IDVorgang, Prozess, " + NamensraumSpalte +
                    ") VALUES (?, ?, ?)",
                {Value(idAngebot), Value(platform::prozesskennung()), Value(platform::prozessNamensraum())});
}

std::vector<std::int32_t> Verlassene(platform::db::Connection& con)
{
    std::vector<std::int32_t> ids;
    // Both tables are needed, as only offers still marked Arbeitsangebot in Vorlagenkennungen are
    // candidates.
    if (!con.hasTable(Tabelle) || !con.hasTable(Vorlagenkennungen::Tabelle)) return ids;
    // An old table without the column selects NULL, which the loop reads as an empty namespace.
    const std::string namensraum = hatNamensraum(con) ? std::string("a.") + NamensraumSpalte : "NULL";
    auto rs = con.query("SELECT a.IDVorgang, a.Prozess, " + namensraum + " FROM " + Tabelle + " a JOIN " +
                            Vorlagenkennungen::Tabelle + " k ON k.IDVorgang = a.IDVorgang WHERE k.Kennung = ?",
                        {Value(Vorlagenkennungen::Arbeitsangebot)});
    for (; !rs.eof(); rs.moveNext()) {
        const std::string ns = rs.value(2).isText() ? rs.value(2).text() : std::string();
        // An offer is returned only when prozessMagLaufen rules the recorded process out.
        if (!platform::prozessMagLaufen(rs.value(1).text(), ns)) ids.push_back(static_cast<std::int32_t>(rs.value(0).toInt()));
    }
    return ids;
}

std::vector<std::int32_t> DiesesProgramms(platform::db::Connection& con)
{
    std::vector<std::int32_t> ids;
    if (!con.hasTable(Tabelle)) return ids;
    // A row without a namespace matches when this process's namespace is empty, and so does every
    // row of an old table.
    const std::string namensraum = hatNamensraum(con) ? std::string("coalesce(") + NamensraumSpalte + ", '')" : "''";
    auto rs = con.query(std::string("SELECT IDVorgang FROM ") + Tabelle + " WHERE Prozess = ? AND " + namensraum + " = ?",
                        {Value(platform::prozesskennung()), Value(platform::prozessNamensraum())});
    for (; !rs.eof(); rs.moveNext()) ids.push_back(static_cast<std::int32_t>(rs.value(0).toInt()));
    return ids;
}

} // namespace Arbeitsangebote
