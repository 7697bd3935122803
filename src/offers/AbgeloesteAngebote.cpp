/*
 * Keeps a table of offers that a template save may leave behind, each noted with the template path
 * and the saving process. Vermerken writes the notes before the file is written, and Vergessen
 * drops one. Verlassene hands the clean-up those notes whose process has ended and whose offer is
 * not still a working offer.
 */
#include "offers/AbgeloesteAngebote.h"

#include "offers/Vorlagenkennungen.h"
#include "platform/common/Prozesskennung.h"
#include "platform/db/Connection.h"

namespace AbgeloesteAngebote {
namespace {

using platform::db::Value;

constexpr const char* Tabelle = "AbgeloesteAngebote";

} // namespace

void Vermerken(platform::db::Connection& con, const std::vector<std::int32_t>& ids, const std::string& vorlage)
{
    // Creating the table and all the inserts run inside one writing call, so the notes of a save
    // go in together.
    con.writing([&] {
        con.execute(std::string("CREATE TABLE IF NOT EXISTS ") + Tabelle +
                    " (IDVorgang INTEGER PRIMARY KEY, Vorlage TEXT NOT NULL, Prozess TEXT NOT NULL, Namensraum TEXT)");
        // An id of 0 stands for no offer and is skipped. A note for an offer already noted is
        // replaced by this save's note.
        for (const std::int32_t id : ids)
            if (id != 0)
                con.execute(std::string("INSERT OR REPLACE INTO ") + Tabelle +
                                " (IDVorgang, Vorlage, Prozess, Namensraum) VALUES (?, ?, ?, ?)",
                            {Value(id), Value(vorlage), Value(platform::prozesskennung()),
                             Value(platform::prozessNamensraum())});
    });
}

void Vergessen(platform::db::Connection& con, std::int32_t idAngebot)
{
    if (con.hasTable(Tabelle))
        con.execute(std::string("DELETE FROM ") + Tabelle + " WHERE IDVorgang = ?", {Value(idAngebot)});
}

std::vector<Vermerk> Verlassene(platform::db::Connection& con)
{
    std::vector<Vermerk> vermerke;
    if (!con.hasTable(Tabelle)) return vermerke;
    std::string sql = std::string("SELECT n.IDVorgang, n.Vorlage, n.Prozess, coalesce(n.Namensraum, '') FROM ") + Tabelle + " n";
    std::vector<Value> werte;
    // An offer still worked on is the working offers' clean-up's (Arbeitsangebote): the save
    // ended before the file was to name it.
    if (con.hasTable(Vorlagenkennungen::Tabelle)) {
        // Without the Vorlagenkennungen table, no offer is excluded.
        sql += std::string(" WHERE NOT EXISTS (SELECT 1 FROM ") + Vorlagenkennungen::Tabelle +
               " k WHERE k.IDVorgang = n.IDVorgang AND k.Kennung = ?)";
        werte.push_back(Value(Vorlagenkennungen::Arbeitsangebot));
    }
    auto rs = con.query(sql, werte);
    // Only notes whose process prozessMagLaufen rules out are returned; a missing namespace reads
    // as ''.
    for (; !rs.eof(); rs.moveNext())
        if (!platform::prozessMagLaufen(rs.value(2).text(), rs.value(3).text()))
            vermerke.push_back({static_cast<std::int32_t>(rs.value(0).toInt()), rs.value(1).text()});
    return vermerke;
}

} // namespace AbgeloesteAngebote
