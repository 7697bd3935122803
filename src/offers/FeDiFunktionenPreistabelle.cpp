/*
 * Looks up one price cell in a price table. PreisSuchen reads the table's name and all its rows in
 * a single read, then picks the column by x from the field names and the row by y from the second
 * field. The result tells why no price was found. GetPreisAusPreistabelle keeps only the number.
 */
#include "offers/FeDiFunktionenPreistabelle.h"

#include "core/Datenbankzahl.h"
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

// Only a name that is a whole 32-bit number, with an optional leading '+', is a key. "+", "12a",
// an empty name and a value beyond the range give none.
std::optional<std::int32_t> spaltenSchluessel(const std::string& name)
{
    std::int32_t k = 0;
    const char* ende = name.data() + name.size();
    const auto [p, ec] = std::from_chars(name.data() + (name.starts_with('+') ? 1 : 0), ende, k);
    if (ec != std::errc() || p != ende || name.empty()) return std::nullopt;
    return k;
}


// Not exact, a key fits any value up to it: key 1200 takes x 1150 but not 1201.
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
    // The third field must already be a key, or the table counts as empty.
    if (rs.eof() || rs.fieldCount() < 3 || !spaltenSchluessel(rs.fieldName(2))) return {PreisNichtGefunden, E::TabelleLeer};
    int spalte = -1;
    for (int i = 2; i < rs.fieldCount() && spalte < 0; ++i) {
        const auto k = spaltenSchluessel(rs.fieldName(i));
        // The first field whose name is no key ends the walk, so no later fields are seen.
        if (!k) break;
        if (passt(*k, x, exakt)) spalte = i;
    }
    if (spalte < 0) return {PreisNichtGefunden, E::Ausserhalb};
    for (; !rs.eof(); rs.moveNext()) {
        const auto r = Datenbankzahl::Ganzzahl(rs.value(1));
        // Rows whose key is no whole number are skipped, not treated as errors.
        if (!r || !passt(*r, y, exakt)) continue;
        const Value preis = rs.value(spalte);
        const auto b = Datenbankzahl::KatalogwertLesen(preis, true);
        if (b.ok()) return {b.zahl, E::Gefunden};
        if (b.art == Datenbankzahl::Art::Leer) return {PreisNichtGefunden, E::ZelleLeer};
        return {PreisNichtGefunden, E::UngueltigerPreis, rs.value(1).toText(), rs.fieldName(spalte), preis.toText(),
                Datenbankzahl::Grund(b.art)};
    }
    // No row key reaches y.
    return {PreisNichtGefunden, E::Ausserhalb};
}

double GetPreisAusPreistabelle(const std::string& dbPath, const std::string& tabelle, double x, double y, bool exakt)
{
    return PreisSuchen(dbPath, tabelle, x, y, exakt).preis;
}

} // namespace FeDiFunktionen
