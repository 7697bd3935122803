/*
 * Keeps, for each offer id, the Kennung of the template it belongs to in the table
 * Vorlagenkennungen, next to the working mark of Arbeitsangebote. Setzen writes the row and the
 * mark inside one writing call of the connection. GehoertZu only reads, and counts a missing table
 * or row as a match. Entfernen removes the row, the working mark and the AbgeloesteAngebote entry
 * of the offer.
 */
#include "offers/Vorlagenkennungen.h"

#include "offers/AbgeloesteAngebote.h"
#include "offers/Arbeitsangebote.h"
#include "platform/db/Connection.h"

namespace Vorlagenkennungen {
namespace {

using platform::db::Value;

} // namespace

void Setzen(platform::db::Connection& con, std::int32_t idAngebot, const std::string& kennung)
{
    // The table is made inside the same writing call as the row and the mark, so a database that
    // has never had it needs no setup step.
    con.writing([&] {
        con.execute(std::string("CREATE TABLE IF NOT EXISTS ") + Tabelle +
                    " (IDVorgang INTEGER PRIMARY KEY, Kennung TEXT NOT NULL)");
        con.execute(std::string("INSERT OR REPLACE INTO ") + Tabelle + " (IDVorgang, Kennung) VALUES (?, ?)",
                    {Value(idAngebot), Value(kennung)});
        Arbeitsangebote::Vermerken(con, idAngebot, kennung == Arbeitsangebot);
    });
}

bool GehoertZu(platform::db::Connection& con, std::int32_t idAngebot, const std::string& kennung)
{
    if (!con.hasTable(Tabelle)) return true;
    const Value gespeichert =
        con.queryValue(std::string("SELECT Kennung FROM ") + Tabelle + " WHERE IDVorgang = ?", {Value(idAngebot)});
    if (gespeichert.isEmpty()) return true;
    // A stored value that is not text matches no kennung.
    return gespeichert.isText() && gespeichert.text() == kennung;
}

void Entfernen(platform::db::Connection& con, std::int32_t idAngebot)
{
    if (con.hasTable(Tabelle))
        con.execute(std::string("DELETE FROM ") + Tabelle + " WHERE IDVorgang = ?", {Value(idAngebot)});
    Arbeitsangebote::Vermerken(con, idAngebot, false);
    AbgeloesteAngebote::Vergessen(con, idAngebot);
}

} // namespace Vorlagenkennungen
