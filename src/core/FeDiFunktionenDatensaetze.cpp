#include "core/FeDiFunktionenDatensaetze.h"

#include "core/Angebotstabellen.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "platform/common/PathResolver.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"

#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <optional>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
using platform::db::ColumnInfo;
using platform::db::Connection;
using platform::db::Value;

namespace FeDiFunktionen {
namespace {

constexpr const char* kQuelle = "FeDiFunktionen";

using Verbindungen = std::vector<std::pair<std::string, std::shared_ptr<Connection>>>;

// Program-wide list of (file, connection) for the databases other than the three fixed ones.
Verbindungen& verbindungsCache() { return Programmzustand::Einzeln<Verbindungen>(); }

// The file a path names, as one spelling: resolved, absolute, canonical. Every single-value read
// asks this for its path and the three fixed ones, and the walk through the folders costs far
// more than the read itself, so the spelling of a path whose file exists is remembered; a path
// without its file is worked out anew each time, so that a file made later is found.
struct BekannteDateien {
    std::unordered_map<std::string, std::string> schreibweisen;
};

std::string datei(const std::string& pfad)
{
    auto& bekannt = Programmzustand::Einzeln<BekannteDateien>().schreibweisen;
    if (const auto it = bekannt.find(pfad); it != bekannt.end()) return it->second;
    const std::string aufgeloest = platform::resolvePath(pfad);
    std::error_code ec;
    fs::path kanonisch = fs::weakly_canonical(fs::absolute(aufgeloest, ec), ec);
    const std::string ergebnis = ec ? aufgeloest : kanonisch.string();
    if (!ec && fs::is_regular_file(kanonisch, ec)) {
        if (bekannt.size() > 256) bekannt.clear();
        bekannt.emplace(pfad, ergebnis);
    }
    return ergebnis;
}

std::shared_ptr<Connection> festeVerbindung(const std::string& pfad)
{
    const std::pair<const std::string*, const std::shared_ptr<Connection>*> feste[] = {
        {&T::PfadAuftragsdaten, &T::ConAuftragsdaten},
        {&T::PfadZubehoer, &T::ConZubehoer},
        {&T::PfadUnterbau, &T::ConUnterbau},
    };
    for (const auto& [fest, con] : feste) // the common case: the path as the start-up set it
        if (*con && !fest->empty() && *fest == pfad) return *con;
    const std::string gesucht = datei(pfad);
    for (const auto& [fest, con] : feste)
        if (*con && !fest->empty() && datei(*fest) == gesucht) return *con;
    return nullptr;
}

std::shared_ptr<Connection> ausCache(const std::string& dateiPfad)
{
    for (const auto& [pfad, con] : verbindungsCache())
        if (pfad == dateiPfad) return con;
    return nullptr;
}

// Fixed or cached connection, else one for this call only.
std::shared_ptr<Connection> verbindungFuerAufruf(const std::string& datenbankPfad)
{
    if (auto con = festeVerbindung(datenbankPfad)) return con;
    if (auto con = ausCache(datei(datenbankPfad))) return con;
    return Connection::open(datenbankPfad);
}

struct Tabelle {
    Connection& con;
    std::string name; // as stored
};

Tabelle pruefeTabelle(Connection& con, const std::string& tabelle)
{
    auto name = con.tableName(tabelle);
    if (!name)
        throw TalvError(TalvErrorNr::Datenbank,
                        "Die Tabelle '" + tabelle + "' gibt es in der Datenbank '" + con.path() + "' nicht.", kQuelle);
    return {con, *name};
}

ColumnInfo pruefeSpalte(const Tabelle& t, const std::string& spalte)
{
    if (auto c = t.con.column(t.name, spalte)) return *c;
    throw TalvError(TalvErrorNr::Datenbank, "Die Spalte '" + spalte + "' gibt es in der Tabelle '" + t.name + "' nicht.",
                    kQuelle);
}

std::string q(const std::string& name) { return platform::db::quoteName(name); }

// A text that is a number in the user's locale (sign, digits, the locale's decimal separator).
bool alsZahl(const std::string& text, Value& zahl)
{
    // Tried on every text key of a lookup: a test that does not raise on the common "no".
    const std::optional<double> gelesen = Zahlen::AlsZahl(text);
    if (!gelesen) return false;
    const double d = *gelesen;
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) zahl = Value(static_cast<std::int64_t>(d));
    else zahl = Value(d);
    return true;
}

[[noreturn]] void typenUnvertraeglich(const std::string& text, const std::string& spalte)
{
    throw TalvError(TalvErrorNr::Typunvertraeglich,
                    "Typen unverträglich: '" + text + "' ist keine Zahl für die Spalte '" + spalte + "'.", kQuelle);
}

// The key condition and its bound value. A number key meets a numeric column as a number;
// against a text column it is matched as text, where the databases retried it quoted, from an
// index that compares without regard to case.
std::string schluesselBedingung(const Tabelle& t, const std::string& schluesselSpalte, const std::string& schluessel,
                                Value& wert, std::string (*name)(const std::string&) = q)
{
    const ColumnInfo spalte = pruefeSpalte(t, schluesselSpalte);
    Value zahl;
    const bool numerisch = alsZahl(schluessel, zahl);
    if (platform::db::isNumeric(spalte.affinity) || spalte.affinity == platform::db::Affinity::Blob) {
        if (numerisch) {
            wert = zahl;
            return name(spalte.name) + " = ?";
        }
        if (spalte.affinity != platform::db::Affinity::Blob) typenUnvertraeglich(schluessel, spalte.name);
    }
    t.con.indexWithoutCase(t.name, spalte.name);
    wert = Value(schluessel);
    return name(spalte.name) + " = ? COLLATE NOCASE";
}

// The value as the target column stores it.
Value zielwert(const ColumnInfo& spalte, const Value& wert)
{
    if (platform::db::isNumeric(spalte.affinity)) {
        if (wert.isNumber() || wert.isNull()) return wert;
        Value zahl;
        if (wert.isText() && alsZahl(wert.text(), zahl)) return zahl;
        typenUnvertraeglich(wert.toText(), spalte.name);
    }
    if (wert.isNull()) return Value(std::string());
    // A column without a declared type keeps a number as a number.
    if (wert.isNumber() && spalte.affinity != platform::db::Affinity::Blob) return Value(wert.toText());
    return wert;
}

std::int32_t alsId(const Value& id)
{
    const std::int64_t v = id.toInt();
    if (v < INT32_MIN || v > INT32_MAX) throw TalvError(TalvErrorNr::Ueberlauf, "Überlauf: ID " + id.toText(), kQuelle);
    return static_cast<std::int32_t>(v);
}

} // namespace

std::shared_ptr<Connection> Verbindung(const std::string& datenbankPfad)
{
    if (auto con = festeVerbindung(datenbankPfad)) return con;
    const std::string dateiPfad = datei(datenbankPfad);
    if (auto con = ausCache(dateiPfad)) return con;
    auto con = Connection::open(datenbankPfad); // raises before anything is cached
    verbindungsCache().emplace_back(dateiPfad, con);
    return con;
}

std::size_t VerbindungsCacheAnzahl()
{
    return verbindungsCache().size();
}

void VerbindungsCacheLeeren()
{
    verbindungsCache().clear();
}

namespace {
// A name in a kept query: in brackets, which SQLite reads as a name only. A double-quoted name
// it does not find (a column dropped elsewhere since) it would read as a text and run the query
// instead of failing.
std::string klammern(const std::string& name)
{
    return name.find(']') == std::string::npos ? "[" + name + "]" : q(name);
}

// The single-value read's query from the schema: the names checked, the key's comparison chosen
// (raising as the checks do).
Connection::KeptQuery leseabfrage(Connection& con, const std::string& tabelle, const std::string& schluesselSpalte,
                                  const std::string& schluessel, const std::string& spalte,
                                  const std::string& herstellerkennung)
{
    const Tabelle t = pruefeTabelle(con, tabelle);
    const ColumnInfo lesen = pruefeSpalte(t, spalte);
    Value schluesselwert;
    std::string sql = "SELECT " + klammern(lesen.name) + " FROM " + klammern(t.name) + " WHERE " +
                      schluesselBedingung(t, schluesselSpalte, schluessel, schluesselwert, klammern);
    if (!herstellerkennung.empty())
        sql += " AND " + klammern(pruefeSpalte(t, "Herstellerkennung").name) + " = ? COLLATE NOCASE";
    return {std::move(sql), schluesselwert.isNumber()};
}

// A read value, Empty for Null and for the text "Null".
Value ohneNull(const Value& wert)
{
    if (wert.isNull() || (wert.isText() && wert.text() == "Null")) return {};
    return wert;
}
} // namespace

Value GetDBWert(const std::string& datenbankPfad, const std::string& tabelle, const std::string& schluesselSpalte,
                const std::string& schluessel, const std::string& spalte, const std::string& herstellerkennung,
                bool /*ohneWirkung*/)
{
    auto con = Verbindung(datenbankPfad);
    Value zahl;
    const bool numerisch = alsZahl(schluessel, zahl);
    // Lookups of one shape (table, columns, a number or a text key) share their query, worked
    // out from the schema by the first of them; the rest run it at once.
    const std::string form = tabelle + '\n' + schluesselSpalte + '\n' + spalte + (herstellerkennung.empty() ? "\n" : "\nH") +
                             (numerisch ? 'N' : 'T');
    const auto werte = [&](const Connection::KeptQuery& a) {
        std::vector<Value> w{a.numberKey ? zahl : Value(schluessel)};
        if (!herstellerkennung.empty()) w.emplace_back(herstellerkennung);
        return w;
    };
    std::optional<Value> wert;
    if (const Connection::KeptQuery* bekannt = con->keptQuery(form)) {
        try {
            wert = con->queryValue(bekannt->sql, werte(*bekannt)); // the first row's, Empty for none
        } catch (const TalvError&) {
            // A schema changed elsewhere: the query is worked out anew below, with the messages
            // of the checks; any other failure stands.
            con->checkSchema();
            if (con->keptQuery(form)) throw;
        }
    }
    if (!wert)
        wert = con->reading([&] { // one read of the file for the checks of the names and the value
            Connection::KeptQuery a = leseabfrage(*con, tabelle, schluesselSpalte, schluessel, spalte, herstellerkennung);
            Value v = con->queryValue(a.sql, werte(a));
            con->keepQuery(form, std::move(a));
            return v;
        });
    return ohneNull(*wert);
}

void SetDBWert(const std::string& datenbankPfad, const std::string& tabelle, const std::string& schluesselSpalte,
               const std::string& schluessel, const std::string& spalte, const Value& wert)
{
    if (wert.isEmpty() || (wert.isText() && wert.text().empty())) return;
    auto con = Verbindung(datenbankPfad);
    // The checks and the change as one write of the file.
    con->writing([&] {
        const Tabelle t = pruefeTabelle(*con, tabelle);
        const ColumnInfo ziel = pruefeSpalte(t, spalte);
        std::vector<Value> werte{zielwert(ziel, wert), Value()};
        const std::string bedingung = schluesselBedingung(t, schluesselSpalte, schluessel, werte[1]);
        con->execute("UPDATE " + q(t.name) + " SET " + q(ziel.name) + " = ? WHERE " + bedingung, werte);
    });
}

std::int32_t NeuerDatensatz(const std::string& datenbankPfad, const std::string& tabelle)
{
    auto con = verbindungFuerAufruf(datenbankPfad);
    return con->writing([&] {
        const Tabelle t = pruefeTabelle(*con, tabelle);
        auto rs = con->query("SELECT * FROM " + q(t.name) + " WHERE 0 = 1");
        rs.addNew();
        const std::int32_t id = alsId(rs.value("ID")); // a failure here leaves no row: rs drops it
        rs.update();
        return id;
    });
}

std::int32_t NeuerDatensatz(const std::string& datenbankPfad, const std::string& tabelle, std::int32_t id)
{
    auto con = verbindungFuerAufruf(datenbankPfad);
    const Tabelle t = pruefeTabelle(*con, tabelle);
    con->execute("INSERT INTO " + q(t.name) + " (" + q(pruefeSpalte(t, "ID").name) + ") VALUES (?)", {Value(id)});
    return id;
}

Value DatensatzKopieren(platform::db::Recordset& rs, const std::string& datenbankPfad, const std::string& tabelle,
                        std::int32_t id)
{
    rs.addNew();
    try {
        const Value neu = rs.value("ID");
        const std::string quelle = std::to_string(id);
        for (int i = 1; i < rs.fieldCount(); ++i)
            rs.setValue(i, GetDBWert(datenbankPfad, tabelle, "ID", quelle, rs.fieldName(i), "", false));
        rs.update();
        return neu;
    } catch (...) {
        rs.cancelUpdate();
        throw;
    }
}

std::int32_t DatensatzUebertragen(Connection& quelle, const std::string& quellTabelle, std::int32_t id,
                                  Connection& ziel, const std::string& zielTabelle)
{
    const Tabelle qt = pruefeTabelle(quelle, quellTabelle);
    const Tabelle zt = pruefeTabelle(ziel, zielTabelle);
    auto von = quelle.query("SELECT * FROM " + q(qt.name) + " WHERE " + q(pruefeSpalte(qt, "ID").name) + " = ?",
                            {Value(std::int64_t(id))});
    if (von.eof())
        throw TalvError(TalvErrorNr::Datenbank, "Den Datensatz mit der ID " + std::to_string(id) + " gibt es in der Tabelle '" +
                                                    qt.name + "' nicht.", kQuelle);
    auto nach = ziel.query("SELECT * FROM " + q(zt.name) + " WHERE 0 = 1");
    if (nach.fieldCount() < von.fieldCount())
        throw TalvError(TalvErrorNr::Datenbank, "Die Tabelle '" + zt.name + "' hat weniger Spalten als die Tabelle '" +
                                                    qt.name + "'; der Datensatz wird nicht übertragen.", kQuelle);
    nach.addNew(); // dropped again by nach's end if anything below fails
    const std::int32_t neu = alsId(nach.value("ID"));
    for (int i = 1; i < von.fieldCount(); ++i) nach.setValue(i, von.value(i));
    nach.update();
    return neu;
}

namespace {
// The table's name as the database spells it; a missing table is reported to the user and gives
// nothing.
std::optional<std::string> tabelleOderMeldung(platform::db::Connection& con, const std::string& datenbankPfad,
                                              const std::string& tabelle)
{
    auto name = con.tableName(tabelle);
    if (!name)
        Meldung::Zeigen(Funktionen::Uebersetze("Die Tabelle '") + tabelle +
                        Funktionen::Uebersetze("' ist in der Datenbank '") + datenbankPfad +
                        Funktionen::Uebersetze("' nicht enthalten oder im falschen Format."));
    return name;
}
} // namespace

void DatensatzLoeschen(const std::string& datenbankPfad, const std::string& tabelle, std::int32_t id)
{
    auto con = verbindungFuerAufruf(datenbankPfad);
    const auto name = tabelleOderMeldung(*con, datenbankPfad, tabelle);
    if (!name) return;
    con->execute("DELETE FROM " + q(*name) + " WHERE _rowid_ IN (SELECT _rowid_ FROM " + q(*name) + " WHERE \"ID\" = ? LIMIT 1)",
                 {Value(std::int64_t(id))});
}

std::string AngebotsTabelle(const std::string& name) { return Angebotstabellen::Tabelle(name); }

std::string WhereIDfensterGleich() { return " WHERE IDfenster = ? COLLATE NOCASE"; }

void FensterzeilenLoeschen(Connection& con, std::int32_t idAngebot, std::int32_t positionsId)
{
    namespace A = Angebotstabellen;
    if (const auto zubehoer = con.tableName(A::Praefix(idAngebot) + "Zubehoer")) {
        // The window's id is kept as text in the accessory rows, and each glazing-bar table is
        // named by its row.
        const Value fenster(std::to_string(positionsId));
        std::vector<std::string> sprossen;
        for (auto rs = con.query("SELECT ID FROM " + q(*zubehoer) + WhereIDfensterGleich(), {fenster}); !rs.eof(); rs.moveNext())
            sprossen.push_back(A::SprossenbildPraefix(idAngebot) + std::to_string(rs.value(0).toInt()));
        for (const auto& t : sprossen)
            if (const auto name = con.tableName(t)) con.execute("DROP TABLE " + q(*name));
        con.execute("DELETE FROM " + q(*zubehoer) + WhereIDfensterGleich(), {fenster});
    }
    for (const char* tabelle : A::Positionszeilentabellen)
        if (const auto name = con.tableName(tabelle))
            con.execute("DELETE FROM " + q(*name) + " WHERE Bezeichnung = ?", {Value(A::Positionsname(idAngebot, positionsId))});
}

void InEinemSchreibvorgang(const std::string& datenbankPfad, const std::function<void()>& schritt)
{
    Verbindung(datenbankPfad)->writing(schritt);
}

void FensterzeilenLoeschen(std::int32_t positionsId)
{
    const auto& pfad = TALVDeklarationen::PfadAuftragsdaten;
    auto con = verbindungFuerAufruf(pfad);
    tabelleOderMeldung(*con, pfad, AngebotsTabelle("Zubehoer"));
    con->writing([&] { FensterzeilenLoeschen(*con, T::IDAngebot, positionsId); });
}

void IndexAufIDfensterAnlegen(platform::db::Connection& con, const std::string& tabelle)
{
    con.indexWithoutCase(tabelle, "IDfenster");
}

} // namespace FeDiFunktionen
