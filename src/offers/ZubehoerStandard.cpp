// The accessories of a window position saved as its type's standard accessories: the rows of
// the type's standard-accessory table in its manufacturer database, inserted with every new
// position of the type.
#include "offers/Zubehoerbearbeitung.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "offers/FeDiFunktionenZubehoermasse.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/ZubehoerDatenbanken.h"
#include "platform/common/ErrorText.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"

namespace T = TALVDeklarationen;
using platform::db::Value;
using platform::db::quoteName;

namespace Zubehoerbearbeitung {

namespace {

// Target field of the standard-accessory table and the accessory row's field it takes.
struct Uebertrag {
    const char* ziel;
    const char* quelle;
    bool gross; // maker codes in capitals
};
// The order of this table fixes both the column list of Einfuegebefehl and the value order of
// Zeilenwerte. The four fixed columns come after it in both, so the two stay in step only while
// both loop over kFelder.
constexpr Uebertrag kFelder[] = {
    {"ZubehoerID", "IDinTabelle", false},
    {"Herstellerkennung", "Herstellerkennung", true},
    {"Anzahl", "Anzahl", false},
    {"Lage", "Lage", false},
    {"Feld", "Feld", false},
    {"Innenfarbe", "FarbeInnen", false},
    {"Aussenfarbe", "FarbeAussen", false},
    {"InnenfarbeHerstellerkennung", "FarbeInnenHerstellerkennung", true},
    {"AussenfarbeHerstellerkennung", "FarbeAussenHerstellerkennung", true},
    {"M1", "M1", false},
    {"M2", "M2", false},
    {"M3", "M3", false},
    {"Einbaumass1", "Einbaumass1", false},
    {"Einbaumass2", "Einbaumass2", false},
    {"Einbaumass3", "Einbaumass3", false},
};

// Reads the offer's accessory row by ID. It gives one value per kFelder entry, in that order,
// followed by DatumVon, DatumBis, Status and manuEP. A missing row throws.
std::vector<Value> Zeilenwerte(platform::db::Connection& auftrag, std::int32_t id)
{
    auto rs = auftrag.query("SELECT * FROM " + quoteName(Angebotstabellen::Zubehoer()) + " WHERE ID = ?", {Value(id)});
    if (rs.eof()) throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Die Zubehörposition fehlt im Angebot."));
    const auto z = Zubehoermasse::Zeile::Lesen(rs);
    std::vector<Value> werte;
    for (const auto& f : kFelder) {
        Value w = z.Wert(f.quelle);
        // Maker codes are stored in capitals, e.g. "abc" becomes "ABC"; a null stays null.
        if (f.gross && !w.isNull()) w = Value(Stringoperationen::GrossBuchstaben(w.toText()));
        // Empty values go into the standard table as null.
        werte.push_back(w.isEmpty() ? Value::null() : w);
    }
    const std::string ep = z.Wert("EPmanuell").isNull() ? "" : z.Wert("EPmanuell").toText();
    // Validity as ISO dates; a row without manual price keeps the mark -1.
    for (const Value& w : {Value("2000-01-01"), Value("3000-12-31"), Value(std::int64_t(0)), Value(ep.empty() ? "-1" : ep)})
        werte.push_back(w);
    return werte;
}

// One column name and one placeholder per kFelder entry, plus the four fixed columns. With the
// fifteen entries shown that makes nineteen parameters, matching the nineteen values of
// Zeilenwerte.
std::string Einfuegebefehl(const std::string& tabelle)
{
    std::string spalten, fragen;
    for (const auto& f : kFelder) spalten += std::string(f.ziel) + ", ", fragen += "?, ";
    return "INSERT INTO " + quoteName(tabelle) + " (" + spalten + "DatumVon, DatumBis, Status, manuEP) VALUES (" + fragen +
           "?, ?, ?, ?)";
}

// Reads every accessory row of the current position from the order database first. Then, in one
// writing call on the manufacturer database, it makes or empties the standard table, inserts the
// rows and points the type's ZPalways at that table.
void Speichern()
{
    auto auftrag = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    const std::int32_t position = AktuellePosition();
    auto pos = auftrag->query("SELECT IDinTabelle, Tabellenname, Stammdatenbankname FROM " +
                                  quoteName(Angebotstabellen::Positionen()) + " WHERE ID = ?",
                              {Value(position)});
    if (pos.eof()) throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Es ist keine Fensterposition gewählt."));
    // The type lies in the position's own type table of its own manufacturer database.
    const std::int64_t typ = pos.value(0).toInt();
    const std::string typentabelle = pos.value(1).isNull() ? "" : pos.value(1).toText();
    std::string pfad;
    auto con = ZubehoerDatenbanken::Stammdatenbank(pos.value(2).isNull() ? "" : pos.value(2).toText(), pfad);
    // Stammdatenbank has already shown its message for a refused database, so this returns without
    // another one.
    if (!con) return;
    const auto zp = typentabelle.empty() || !con->hasTable(typentabelle)
                        ? std::nullopt
                        : std::optional(con->query("SELECT ZPalways FROM " + quoteName(typentabelle) + " WHERE ID = ?", {Value(typ)}));
    if (!zp || zp->eof())
        throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Der Fenstertyp der Position fehlt in der Tabelle '") +
                                                    typentabelle + "'.");
    std::string name = zp->value(0).isNull() ? "" : zp->value(0).toText();
    // A type whose ZPalways is empty or a single space gets a name built from its type table and
    // ID. For example, type 12 in table T_Fenster gives ZP_AUTO_T_Fenster_12.
    if (name.empty() || name == " ") name = "ZP_AUTO_" + typentabelle + "_" + std::to_string(typ);
    std::vector<std::vector<Value>> zeilen;
    const Gitter& g = Positionsbearbeitung::Aktuell().GridZubehoer;
    // Row 0 of the grid is the heading, so rows start at 1. All rows are read before anything is
    // written, so a missing accessory row throws before the manufacturer database changes.
    for (int i = 1; i < g.Rows(); ++i) zeilen.push_back(Zeilenwerte(*auftrag, Zubehoermasse::IDInZeile(g, i)));
    con->writing([&] {
        // A missing table is made from ZP_Schema with SELECT INTO. The DELETE then empties it, so
        // each save replaces all rows of the standard table.
        if (!con->hasTable(name)) con->execute("SELECT * INTO " + quoteName(name) + " FROM ZP_Schema WHERE 1 = 1");
        con->execute("DELETE FROM " + quoteName(name));
        const std::string befehl = Einfuegebefehl(name);
        for (const auto& werte : zeilen) con->execute(befehl, werte);
        con->execute("UPDATE " + quoteName(typentabelle) + " SET ZPalways = ? WHERE ID = ?", {Value(name), Value(typ)});
    });
    Oberflaeche().Nachricht(Funktionen::Uebersetze("Die Einstellungen wurden gespeichert."));
}

} // namespace

// Every exception, including the TalvErrors thrown in Speichern, ends as a message shown as a
// write failure; nothing is passed on.
void StandardzubehoerSpeichern()
{
    try {
        Speichern();
    } catch (const std::exception& e) {
        Oberflaeche().Nachricht(platform::exceptionText(e, platform::FileOperation::Write));
    }
}

} // namespace Zubehoerbearbeitung
