#include "offers/Arbeitsangebote.h"

#include "offers/Vorlagenkennungen.h"
#include "platform/common/Prozesskennung.h"
#include "platform/db/Connection.h"

#include <string>

namespace Arbeitsangebote {
namespace {

using platform::db::Value;

constexpr const char* Tabelle = "Arbeitsangebote";

} // namespace

void Vermerken(platform::db::Connection& con, std::int32_t idAngebot, bool inArbeit)
{
    if (!inArbeit) {
        if (con.hasTable(Tabelle))
            con.execute(std::string("DELETE FROM ") + Tabelle + " WHERE IDVorgang = ?", {Value(idAngebot)});
        return;
    }
    con.execute(std::string("CREATE TABLE IF NOT EXISTS ") + Tabelle +
                " (IDVorgang INTEGER PRIMARY KEY, Prozess TEXT NOT NULL)");
    con.execute(std::string("INSERT OR REPLACE INTO ") + Tabelle + " (IDVorgang, Prozess) VALUES (?, ?)",
                {Value(idAngebot), Value(platform::prozesskennung())});
}

std::vector<std::int32_t> Verlassene(platform::db::Connection& con)
{
    std::vector<std::int32_t> ids;
    if (!con.hasTable(Tabelle) || !con.hasTable(Vorlagenkennungen::Tabelle)) return ids;
    auto rs = con.query(std::string("SELECT a.IDVorgang, a.Prozess FROM ") + Tabelle + " a JOIN " +
                            Vorlagenkennungen::Tabelle + " k ON k.IDVorgang = a.IDVorgang WHERE k.Kennung = ?",
                        {Value(Vorlagenkennungen::Arbeitsangebot)});
    for (; !rs.eof(); rs.moveNext())
        if (!platform::prozessMagLaufen(rs.value(1).text())) ids.push_back(static_cast<std::int32_t>(rs.value(0).toInt()));
    return ids;
}

} // namespace Arbeitsangebote
