/*
 * Manages the price tables of a database. A register table lists each table's ID, display name and
 * table name, and the price tables themselves are named P_Preise followed by digits. New tables
 * are copies of the template or of a registered table, placed under the first number a counter
 * finds free. Entries can be renamed, checked for use in the profile systems' window-type tables,
 * deleted, and read or rewritten as a text grid (Preisgitter). Each operation that writes refuses
 * a read-only database before changing anything, and every refusal is thrown as a TalvError.
 */
#include "calculation/Preistabellen.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Nummernzaehler.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <regex>

namespace Preistabellen {

using platform::db::Connection;
using platform::db::Value;

namespace {

// Each message is built from separately translated pieces, with names and paths joined in between
// untranslated.
std::string tr(const std::string& text) { return Funktionen::Uebersetze(text); }

// Every refusal carries the number Datenbank and the source "Preistabellen", so callers catch one
// error type. Being noreturn, it can end a check without an else branch.
[[noreturn]] void ablehnen(const std::string& text) { throw TalvError(TalvErrorNr::Datenbank, text, "Preistabellen"); }

// One message covers both cases, a table that is absent and one whose columns do not fit.
std::string fehltText(const Connection& con, const std::string& tabelle)
{
    return tr("Die Tabelle '") + tabelle + tr("' ist in der Datenbank '") + con.path() +
           tr("' nicht enthalten oder im falschen Format.");
}

void beschreibbar(const Connection& con)
{
    // Called before any write, so a read-only database is reported without a partial change.
    if (con.isReadOnly())
        ablehnen(tr("Die Datenbank '") + con.path() + tr("' ist schreibgeschützt. Es wurde nichts geändert."));
}

// The register with the columns every step needs.
void registerPruefen(const Connection& con)
{
    if (!con.hasTable(kRegister) || !con.column(kRegister, "ID") || !con.column(kRegister, "Name") ||
        !con.column(kRegister, "tabName"))
        ablehnen(fehltText(con, kRegister));
}

// True when the table's last column is Status.
bool mitStatus(const std::vector<std::string>& spalten)
{
    // An empty column list has no Status column.
    if (spalten.empty()) return false;
    std::string s = spalten.back();
    // The compare ignores ASCII case, so "STATUS" and "status" both count.
    for (auto& c : s) c = char(std::tolower((unsigned char)c));
    return s == "status";
}

// A table that can be copied as a price table: a price-table name or the template, present, with
// ID, a height column, at least one width and Status last.
void quellePruefen(const Connection& con, const std::string& name)
{
    // The template is accepted under its own name; any other source must be P_Preise followed by
    // digits.
    if (name != kVorlage && !IstTabellenname(name))
        ablehnen(tr("'") + name + tr("' ist kein gültiger Name einer Preistabelle."));
    if (!con.hasTable(name)) ablehnen(fehltText(con, name));
    const auto spalten = con.columnNames(name);
    // Four is the least for ID, height, one width and Status.
    if (spalten.size() < 4 || !mitStatus(spalten))
        ablehnen(tr("Die Tabelle '") + name + tr("' hat nicht den Aufbau einer Preistabelle (ID, Höhe, Breiten, Status)."));
}

std::optional<Eintrag> eintrag(Connection& con, std::int32_t id)
{
    auto rs = con.query("SELECT ID, Name, tabName FROM G_Preistabellen WHERE ID = ?", {Value(id)});
    if (rs.eof()) return std::nullopt;
    // The ID is the one asked for; only Name and tabName are read from the row.
    return Eintrag{id, rs.value(1).toText(), rs.value(2).toText()};
}

// A copy of `quelle` under the first free number; the counter is saved with the new number.
Eintrag anlegen(Connection& con, const std::string& quelle)
{
    // All three checks run before a number is sought, so a refused copy looks for no number at
    // all.
    beschreibbar(con);
    registerPruefen(con);
    quellePruefen(con, quelle);
    Eintrag neu;
    Nummernzaehler::ErsteFreieNummer(
        Nummernzaehler::DynHolzCounter(),
        [&](std::int32_t n) {
            const std::string name = "P_Preise" + std::to_string(n);
            // A number is free only when no table has that name and no register row holds it as
            // tabName, compared without case, so a row "p_preise5" also blocks 5.
            return !con.hasTable(name) &&
                   con.queryValue("SELECT ID FROM G_Preistabellen WHERE tabName = ? COLLATE NOCASE", {Value(name)})
                       .isEmpty();
        },
        [&](std::int32_t n) {
            neu.Name = neu.tabName = "P_Preise" + std::to_string(n);
            con.writing([&] {
                // The copy and its register row are made inside one writing call.
                con.execute("SELECT * INTO " + neu.tabName + " FROM " + quelle);
                con.execute("INSERT INTO G_Preistabellen (Name, tabName) VALUES (?, ?)", {Value(neu.Name), Value(neu.tabName)});
                // The new entry's ID is the one the insert just assigned.
                neu.ID = std::int32_t(con.lastInsertId());
            });
        });
    return neu;
}

// The definitions of the key and the height column as the table declares them.
std::string kopfDefinition(Connection& con, const std::string& tabName, const std::vector<platform::db::ColumnInfo>& spalten)
{
    std::string sql = con.queryValue("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                                     {Value(tabName)})
                          .toText();
    // Upper-casing the stored CREATE statement finds AUTOINCREMENT however it was written.
    for (auto& c : sql) c = char(std::toupper((unsigned char)c));
    const bool autonummer = sql.find("AUTOINCREMENT") != std::string::npos;
    // Requires at least two columns, which the caller checks. When both ID and height are keys,
    // they become one table-level PRIMARY KEY (ID, height); a single key keeps its column-level
    // PRIMARY KEY, with AUTOINCREMENT if the statement had it.
    const bool beide = spalten[0].primaryKey && spalten[1].primaryKey;
    std::string d;
    for (int i = 0; i < 2; ++i) {
        const auto& c = spalten[i];
        d += std::string(i ? ", " : "") + platform::db::quoteName(c.name) + " " + c.declaredType;
        if (c.primaryKey && !beide) d += autonummer ? " PRIMARY KEY AUTOINCREMENT" : " PRIMARY KEY";
        if (c.notNull) d += " NOT NULL";
    }
    if (beide)
        d += ", PRIMARY KEY (" + platform::db::quoteName(spalten[0].name) + ", " + platform::db::quoteName(spalten[1].name) + ")";
    return d;
}

// Why a display name cannot be stored, or "" when it can: the list shows it on one line.
std::string namensfehler(const std::string& name)
{
    // The empty string also matches here, since it has no character other than blank or tab.
    if (name.find_first_not_of(" \t") == std::string::npos)
        return tr("Der Name darf nicht nur aus Leerzeichen bestehen.");
    // Bytes below 0x20 and 0x7F are refused, which covers line breaks and tabs.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return tr("Der Name darf keinen Zeilenumbruch und kein Steuerzeichen enthalten.");
    // Characters are counted as UTF-8 lead bytes, skipping the 10xxxxxx continuation bytes, so
    // "Höhe" is 5 bytes but 4 characters.
    const auto zeichen = std::size_t(std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (zeichen > NameHoechstlaenge)
        return tr("Der Name hat ") + std::to_string(zeichen) + tr(" Zeichen; erlaubt sind höchstens ") +
               std::to_string(NameHoechstlaenge) + tr(".");
    return {};
}

Eintrag vorhanden(Connection& con, std::int32_t id)
{
    registerPruefen(con);
    const auto e = eintrag(con, id);
    // An entry that has vanished is an error here, unlike in Umbenennen and Loeschen.
    if (!e) ablehnen(tr("Die Preistabelle gibt es nicht mehr."));
    return *e;
}

} // namespace

bool IstTabellenname(const std::string& name)
{
    // regex_match needs the whole name to match and is case-sensitive: "P_Preise", "p_preise3" and
    // "P_Preise3a" are all refused.
    static const std::regex muster("P_Preise[0-9]+");
    return std::regex_match(name, muster);
}

std::vector<Eintrag> Register(Connection& con)
{
    registerPruefen(con);
    std::vector<Eintrag> liste;
    auto rs = con.query("SELECT ID, Name, tabName FROM G_Preistabellen ORDER BY ID");
    for (; !rs.eof(); rs.moveNext())
        liste.push_back({std::int32_t(rs.value(0).toInt()), rs.value(1).toText(), rs.value(2).toText()});
    return liste;
}

Eintrag Neu(Connection& con) { return anlegen(con, kVorlage); }

Eintrag Kopieren(Connection& con, std::int32_t id) { return anlegen(con, vorhanden(con, id).tabName); }

bool Umbenennen(Connection& con, std::int32_t id, const std::string& neuerName)
{
    // An empty name, an unknown ID or an unchanged name returns false and writes nothing.
    if (neuerName.empty()) return false;
    registerPruefen(con);
    const auto e = eintrag(con, id);
    if (!e || e->Name == neuerName) return false;
    if (const std::string fehler = namensfehler(neuerName); !fehler.empty())
        ablehnen(fehler + tr(" Bitte wählen Sie einen anderen Namen."));
    // The name is judged before the read-only check, so a bad name is reported even on a read-only
    // database.
    beschreibbar(con);
    // "=" compares texts exactly: "Fenster" and "fenster" are two names.
    if (!con.queryValue("SELECT ID FROM G_Preistabellen WHERE Name = ? AND ID <> ?", {Value(neuerName), Value(id)})
             .isEmpty())
        ablehnen(tr("Der Name '") + neuerName + tr("' ist schon vergeben. Bitte wählen Sie einen anderen Namen."));
    con.writing([&] { con.execute("UPDATE G_Preistabellen SET Name = ? WHERE ID = ?", {Value(neuerName), Value(id)}); });
    return true;
}

Verwendung Verwendet(Connection& con, const std::string& tabName)
{
    Verwendung v;
    // Without the profile-system table, usage cannot be decided, and the result names that table.
    if (!con.hasTable("G_Profilsysteme")) {
        v.art = Verwendung::Art::Unbekannt;
        v.Tabelle = "G_Profilsysteme";
        return v;
    }
    con.reading([&] {
        auto systeme = con.query("SELECT Systembezeichnung, Fenstertypentabelle FROM G_Profilsysteme ORDER BY ID");
        for (; !systeme.eof(); systeme.moveNext()) {
            const std::string system = systeme.value(0).toText();
            const std::string tabelle = systeme.value(1).toText();
            try {
                // A missing window-type table is thrown so that the catch below handles it like
                // any failing query.
                if (!con.hasTable(tabelle)) throw TalvError(TalvErrorNr::Datenbank, fehltText(con, tabelle));
                // "=" on texts is exact and case-sensitive.
                auto typ = con.query("SELECT BezeichnungZ1 FROM " + platform::db::quoteName(tabelle) +
                                         " WHERE Preistabelle = ? ORDER BY ID LIMIT 1",
                                     {Value(tabName)});
                if (!typ.eof()) {
                    // The first system by ID whose table uses the price table wins, reported with
                    // its first window type by ID. The return ends only the lambda.
                    v = {Verwendung::Art::Benutzt, system, typ.value(0).toText(), tabelle};
                    return;
                }
            } catch (const TalvError&) {
                // The search stops at the first unreadable table, so later systems are not
                // checked.
                v = {Verwendung::Art::Unbekannt, system, "", tabelle};
                return;
            }
        }
    });
    return v;
}

std::string VerwendungText(const Verwendung& v)
{
    switch (v.art) {
    case Verwendung::Art::Frei: return {};
    case Verwendung::Art::Benutzt:
        return tr("Diese Preistabelle wird noch benutzt in Profilsystem: '") + v.Systembezeichnung +
               tr("', Fenstertyp: '") + v.BezeichnungZ1 + "'";
    case Verwendung::Art::Unbekannt: break;
    }
    // Unbekannt falls through to here and says the table will not be deleted.
    return tr("Die Tabelle '") + v.Tabelle + tr("' kann nicht gelesen werden. Ob die Preistabelle dort benutzt wird, "
                                               "ist nicht festzustellen; sie wird nicht gelöscht.");
}

Verwendung Loeschen(Connection& con, std::int32_t id)
{
    registerPruefen(con);
    const auto e = eintrag(con, id);
    // An unknown ID returns a default result without error.
    if (!e) return {};
    beschreibbar(con);
    // Only a P_Preise name reaches the DROP TABLE below, where the name is joined into the SQL
    // text.
    if (!IstTabellenname(e->tabName))
        ablehnen(tr("'") + e->tabName + tr("' ist kein gültiger Name einer Preistabelle."));
    Verwendung v;
    con.writing([&] {
        // The usage check and the delete share one writing call, and anything but Frei leaves both
        // the row and the table in place.
        v = Verwendet(con, e->tabName);
        if (v.art != Verwendung::Art::Frei) return;
        con.execute("DELETE FROM G_Preistabellen WHERE ID = ?", {Value(id)});
        // The register row goes even when its table is already missing.
        if (con.hasTable(e->tabName)) con.execute("DROP TABLE " + e->tabName);
    });
    return v;
}

Preisgitter::Gitter GitterLesen(Connection& con, const std::string& tabName)
{
    if (!IstTabellenname(tabName)) ablehnen(tr("'") + tabName + tr("' ist kein gültiger Name einer Preistabelle."));
    if (!con.hasTable(tabName)) ablehnen(fehltText(con, tabName));
    auto rs = con.query("SELECT * FROM " + tabName);
    // The trailing Status column is left out. Columns ID, Hoehe, 500, 700 and Status give 5 fields
    // and ende 4, so the header row reads "", 500, 700.
    const int ende = rs.fieldCount() - (mitStatus(rs.fieldNames()) ? 1 : 0);
    if (rs.fieldCount() < 2) ablehnen(fehltText(con, tabName));
    // The header row starts with an empty corner cell. Column 0 (ID) is never read.
    Preisgitter::Gitter gitter(1, std::vector<std::string>{""});
    for (int f = 2; f < ende; ++f) gitter[0].push_back(rs.fieldName(f));
    // Each value in the grid's own form, a number kept as text read as stored numbers are;
    // what is no number as it stands, for the grid to show and its check to name.
    const auto zelle = [](Preisgitter::Art art, const Value& v) {
        std::optional<double> zahl;
        double z = 0;
        // Stored numbers and numeric text both yield a value; other text stays shown but has no
        // number.
        if (v.isNumber()) zahl = v.toDouble();
        else if (v.isText() && platform::db::parseNumber(v.text(), z)) zahl = z;
        return Preisgitter::Gespeichert(art, zahl, v.isNull() ? std::string() : v.toText());
    };
    for (; !rs.eof(); rs.moveNext()) {
        // Rows keep the query's order, which has no ORDER BY.
        std::vector<std::string> zeile{zelle(Preisgitter::Art::Hoehe, rs.value(1))};
        for (int f = 2; f < ende; ++f) zeile.push_back(zelle(Preisgitter::Art::Preis, rs.value(f)));
        gitter.push_back(std::move(zeile));
    }
    return gitter;
}

void GitterSchreiben(Connection& con, const std::string& tabName, const Preisgitter::Gitter& gitter)
{
    if (!IstTabellenname(tabName)) ablehnen(tr("'") + tabName + tr("' ist kein gültiger Name einer Preistabelle."));
    // The grid is checked first, and the dereferenced Lesen results below rely on that check
    // having accepted every cell.
    if (const std::string fehler = Preisgitter::Pruefen(gitter); !fehler.empty()) ablehnen(fehler);
    beschreibbar(con);
    if (!con.hasTable(tabName)) ablehnen(fehltText(con, tabName));
    const auto alt = con.columns(tabName);
    if (alt.size() < 2) ablehnen(fehltText(con, tabName));
    // The table is built anew beside the old one and takes its place: one statement per column
    // on the old table would rewrite it, and check the whole database's schema, each time.
    const std::string neu = "talv_neu_" + tabName;
    const std::string spalten = platform::db::quoteName(alt[0].name) + ", " + platform::db::quoteName(alt[1].name);
    // The two leading placeholders are for ID and height; each width adds one.
    std::string definition = kopfDefinition(con, tabName, alt), breiten, platzhalter = "?, ?";
    for (std::size_t c = 1; c < gitter[0].size(); ++c) {
        // The checked width written as plain digits: "0700" becomes the column "700".
        const auto art = Preisgitter::Art::Breite;
        const std::string breite = platform::db::quoteName(Preisgitter::Text(art, *Preisgitter::Lesen(art, gitter[0][c])));
        definition += ", " + breite + " Double";
        breiten += ", " + breite;
        platzhalter += ", ?";
    }
    con.writing([&] {
        if (con.hasTable(neu)) con.execute("DROP TABLE " + neu);
        // Only the key, height, width and Status columns are defined, so any other column of the
        // old table is not carried over.
        con.execute("CREATE TABLE " + neu + " (" + definition + ", Status Long)");
        const std::string einfuegen = "INSERT INTO " + neu + " (" + spalten + breiten + ", Status) VALUES (" +
                                      platzhalter + ", 0)";
        for (std::size_t r = 1; r < gitter.size(); ++r) {
            // The ID is the database's, counted on from 1 in grid order.
            std::vector<Value> werte{Value(std::int64_t(r))};
            for (std::size_t c = 0; c < gitter[r].size(); ++c)
                werte.emplace_back(*Preisgitter::Lesen(Preisgitter::ArtVon(int(r), int(c)), gitter[r][c]));
            con.execute(einfuegen, werte);
        }
        // The old table is dropped only after all rows are inserted, and the new one then takes
        // its name.
        con.execute("DROP TABLE " + tabName);
        con.execute("ALTER TABLE " + neu + " RENAME TO " + tabName);
    });
}

} // namespace Preistabellen
