#include "offers/Positionswerte.h"

#include "core/Datenbankzahl.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "offers/Katalogwerte.h"
#include "offers/Tabellenmeldung.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <set>

namespace Positionswerte {

namespace {

// A window size of the row as the pricing reads it: a measure, finite, not negative, within the
// catalogue's range. What is wrong goes into the row's Massfehler (the first only); the size
// then reads 0.
double mass(const platform::db::Value& wert, const std::string& tabelle, std::int32_t id, const char* spalte, Zeile& z)
{
    const auto b = Katalogwerte::Lesen(Katalogwerte::Art::Mass, wert);
    if (!b.ok() && z.Massfehler.empty())
        z.Massfehler = Tabellenmeldung::UngueltigerWert(tabelle, std::to_string(id), spalte, wert.toText(),
                                                        Datenbankzahl::Grund(b.art));
    return b.zahl;
}

} // namespace

std::vector<std::int32_t> PositionsIds(const CWintergarten& wg)
{
    std::vector<std::int32_t> ids;
    for (const auto& s : wg.Segmente)
        for (const auto& fassade : s->Fassaden)
            for (const auto& e : fassade->Fassadenelemente)
                if (e->ID_Position > 0) ids.push_back(e->ID_Position);
    return ids;
}

Zeilen PositionenLesen(platform::db::Connection& verbindung, const std::string& tabelle,
                       const std::vector<std::int32_t>& ids)
{
    Zeilen zeilen;
    const std::set<std::int32_t> eindeutig(ids.begin(), ids.end());
    if (eindeutig.empty() || !verbindung.isOpen() || !verbindung.hasTable(tabelle)) return zeilen;
    // Bound ids in portions well below the database's limit of parameters.
    constexpr std::size_t Portion = 500;
    std::vector<platform::db::Value> werte;
    auto lesen = [&] {
        std::string platzhalter;
        for (std::size_t i = 0; i < werte.size(); ++i) platzhalter += i ? ",?" : "?";
        auto rs = verbindung.query("SELECT * FROM [" + tabelle + "] WHERE ID IN (" + platzhalter + ")", werte);
        for (; !rs.eof(); rs.moveNext()) {
            const auto id = Datenbankzahl::Ganzzahl(rs.value("ID"));
            if (!id) continue;
            Zeile z;
            auto feld = [&](const char* name) { return rs.hasField(name) ? rs.value(name) : platform::db::Value(); };
            z.BezeichnungPrint = feld("BezeichnungPrint").toText();
            z.AussenmassRahmenBreite = mass(feld("AussenmassRahmenBreite"), tabelle, *id, "AussenmassRahmenBreite", z);
            z.AussenmassRahmenhoehe = mass(feld("AussenmassRahmenhoehe"), tabelle, *id, "AussenmassRahmenhoehe", z);
            const auto preis = Datenbankzahl::Zahl(feld("GPinklZubehoer"));
            z.GPinklZubehoer = preis.value_or(0.0);
            // The totals count a window never priced as 0 beside its accessories.
            z.PreisVorhanden = preis.has_value() && (!rs.hasField("PreisDerEinzelposition") ||
                                                     Datenbankzahl::Zahl(rs.value("PreisDerEinzelposition")).has_value());
            zeilen.emplace(*id, std::move(z));
        }
        werte.clear();
    };
    try {
        for (std::int32_t id : eindeutig) {
            werte.emplace_back(std::int64_t(id));
            if (werte.size() == Portion) lesen();
        }
        if (!werte.empty()) lesen();
    } catch (const TalvError&) {
        // A table the query cannot read gives no rows, as a missing one does.
        zeilen.clear();
    }
    return zeilen;
}

} // namespace Positionswerte
