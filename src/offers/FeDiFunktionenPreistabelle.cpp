#include "offers/FeDiFunktionenPreistabelle.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "offers/Tabellenmeldung.h"
#include "platform/db/Connection.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace FeDiFunktionen {
namespace {

using platform::db::Value;

std::optional<std::int32_t> spaltenSchluessel(const std::string& name)
{
    std::int32_t k = 0;
    const char* ende = name.data() + name.size();
    const auto [p, ec] = std::from_chars(name.data() + (name.starts_with('+') ? 1 : 0), ende, k);
    if (ec != std::errc() || p != ende || name.empty()) return std::nullopt;
    return k;
}

std::optional<std::int32_t> zeilenSchluessel(const Value& v)
{
    if (v.isEmpty() || v.isNull()) return std::nullopt;
    try {
        const double r = std::nearbyint(v.toDouble()); // the default rounding: halves to even
        if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        return static_cast<std::int32_t>(r);
    } catch (...) {
        return std::nullopt;
    }
}

bool passt(std::int32_t schluessel, double wert, bool exakt) { return exakt ? schluessel == wert : schluessel >= wert; }

} // namespace

Preisauskunft PreisSuchen(const std::string& dbPath, const std::string& tabelle, double x, double y, bool exakt)
{
    using E = Preisergebnis;
    platform::db::Recordset rs;
    try {
        auto con = Verbindung(dbPath);
        // One read of the file for the name and the rows: a lookup is asked for every row priced.
        rs = con->reading([&] {
            const auto name = con->tableName(tabelle);
            if (!name) throw std::runtime_error("");
            return con->query("SELECT * FROM " + platform::db::quoteName(*name));
        });
    } catch (...) {
        Tabellenmeldung::TabelleFehlt(tabelle, dbPath);
        return {0, E::TabelleFehlt};
    }
    if (rs.eof() || rs.fieldCount() < 3 || !spaltenSchluessel(rs.fieldName(2))) return {PreisNichtGefunden, E::TabelleLeer};
    int spalte = -1;
    for (int i = 2; i < rs.fieldCount() && spalte < 0; ++i) {
        const auto k = spaltenSchluessel(rs.fieldName(i));
        if (!k) break;
        if (passt(*k, x, exakt)) spalte = i;
    }
    if (spalte < 0) return {PreisNichtGefunden, E::Ausserhalb};
    for (; !rs.eof(); rs.moveNext()) {
        const auto r = zeilenSchluessel(rs.value(1));
        if (!r || !passt(*r, y, exakt)) continue;
        const Value preis = rs.value(spalte);
        if (preis.isEmpty() || preis.isNull()) return {PreisNichtGefunden, E::ZelleLeer};
        try {
            return {preis.toDouble(), E::Gefunden};
        } catch (...) {
            return {PreisNichtGefunden, E::ZelleLeer};
        }
    }
    return {PreisNichtGefunden, E::Ausserhalb};
}

double GetPreisAusPreistabelle(const std::string& dbPath, const std::string& tabelle, double x, double y, bool exakt)
{
    return PreisSuchen(dbPath, tabelle, x, y, exakt).preis;
}

} // namespace FeDiFunktionen
