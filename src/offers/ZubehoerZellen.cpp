// Editing a cell of the accessory list without widgets: which editor a column gets for the
// sub-position's row, the editor's check of a typed value, the editor run, the write-back of the
// edited cell with the rebuild and repricing it needs, the takeovers of the colour and pattern
// panels and the removal of a deleted row from the list.
#include "offers/Zubehoerbearbeitung.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/ModellUmgebung.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "offers/FeDiFunktionenZubehoermasse.h"
#include "offers/Listenspalten.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/Tabellenmeldung.h"
#include "offers/ZubehoerDatenbanken.h"
#include "platform/common/ErrorText.h"
#include "platform/common/FlaggeSolange.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"
#include "windows/FeDiFunktionenFenster.h"

#include <string_view>

namespace T = TALVDeklarationen;
using platform::db::Value;
using platform::db::quoteName;
using Zubehoermasse::Zeile;

namespace Zubehoerbearbeitung {

namespace {

// The accessory list of the current position editor; every function here reads and writes that
// grid.
Gitter& liste() { return Positionsbearbeitung::Aktuell().GridZubehoer; }

// True for an empty text or one made only of spaces. " " is what EditorPruefen puts into a cell
// that was emptied.
bool Leer(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// --- editor choice --------------------------------------------------------------------------------

enum class Modus { Fest, Variabel, Tabelle };

// Reads the mode value, letter case aside. Null, empty and "FIX" are fixed, and "VARIABEL" is
// variable. Any other text names a value table, e.g. "fix" is fixed and "E_Lagen" is a table.
Modus ModusVon(const Value& wert)
{
    const std::string text = Stringoperationen::GrossBuchstaben(wert.isNull() ? "" : wert.toText());
    if (text.empty() || text == "FIX") return Modus::Fest;
    return text == "VARIABEL" ? Modus::Variabel : Modus::Tabelle;
}

// Glazing-bar rows are those whose Visualisierungsschluessel reads 200 or 220. Their place is
// picked as a pattern and their count is not typed.
bool IstSprosse(const Zeile& z)
{
    const std::string s = z.Wert("Visualisierungsschluessel").toText();
    return s == "200" || s == "220";
}

// A missing or unreadable bound counts as 0, so a bad Min or Max never stops the choice of an
// editor.
double ZahlOderNull(const Value& wert)
{
    try {
        return Zubehoermasse::Zahl(wert).value_or(0);
    } catch (const TalvError&) {
        return 0;
    }
}

// A text editor. zahl asks for a number, grenzen checks it against min and max, and leer lets an
// empty number through. Every text editor writes back when confirmed.
Editorwahl Textbox(double min = 0, double max = 0, bool zahl = false, bool grenzen = false, bool leer = false,
                   std::string bezeichnung = {})
{
    Editorwahl w;
    w.art = Editorart::Text;
    w.OnlyNumeric = zahl, w.MinMaxPruefung = grenzen, w.Min = min, w.Max = max, w.OnlyNumericMitLeerwert = leer;
    w.Bezeichnung = std::move(bezeichnung);
    w.speichern = true;
    return w;
}

// A value-list editor over table tabelle of database db; it writes back when confirmed.
Editorwahl Liste(const std::string& db, const std::string& tabelle)
{
    Editorwahl w;
    w.art = Editorart::Liste, w.db = db, w.tabelle = tabelle, w.speichern = true;
    return w;
}

// A measure, the place or a colour by its mode: the variable editor, a value list, or nothing.
Editorwahl NachModus(const Value& modus, const std::string& db, Editorwahl variabel, Editorart tabelle)
{
    switch (ModusVon(modus)) {
    case Modus::Fest: return {};
    case Modus::Variabel: return variabel;
    // The mode text itself is the table's name. Only a plain list writes back at once; a colour
    // list waits for the colour panel's choice (FarbeUebernehmen).
    case Modus::Tabelle: {
        Editorwahl w = Liste(db, modus.toText());
        w.art = tabelle;
        w.speichern = tabelle == Editorart::Liste;
        return w;
    }
    }
    // Reached by no Modus value; it keeps every path returning a value.
    return {};
}

// Measure n reads its columns by prefix. For example, n = 2 reads M2TABELLEoFIXoVARIABEL, M2Min,
// M2Max and M2Bezeichnung. A variable measure gets a numeric editor checked against that Min and
// Max.
Editorwahl Mass(const Zeile& z, const std::string& db, int n)
{
    const std::string m = "M" + std::to_string(n);
    return NachModus(z.Wert(m + "TABELLEoFIXoVARIABEL"), db,
                     Textbox(ZahlOderNull(z.Wert(m + "Min")), ZahlOderNull(z.Wert(m + "Max")), true, true, false,
                             z.Wert(m + "Bezeichnung").isNull() ? "" : z.Wert(m + "Bezeichnung").toText()),
                     Editorart::Liste);
}

// One row per column: how the column's cell is edited for the sub-position's row.
using Wahl = Editorwahl (*)(const Zeile&, const std::string& db);
struct Spaltenregel {
    std::string_view spalte;
    Wahl wahl;
};

// A column without a rule, or whose rule gives an empty Editorwahl, cannot be edited.
// EditorWaehlen uses the first rule whose name matches the column.
const Spaltenregel kRegeln[] = {
    {"Feld", [](const Zeile&, const std::string&) { return Textbox(); }},
    {"MTK", [](const Zeile&, const std::string&) { return Textbox(); }},
    {"Kommentar", [](const Zeile&, const std::string&) { return Textbox(); }},
    {"Kommentar2", [](const Zeile&, const std::string&) { return Textbox(); }},
    {"Kommentar3", [](const Zeile&, const std::string&) { return Textbox(); }},
    {"EPmanuell", [](const Zeile&, const std::string&) { return Textbox(0, 100000, true, true, true); }},
    {"UebernahmeKorrM1", [](const Zeile&, const std::string&) { return Textbox(-10000, 10000, true, true, false, "Übernahme-Korr."); }},
    {"UebernahmeKorrM2", [](const Zeile&, const std::string&) { return Textbox(-10000, 10000, true, true, false, "Übernahme-Korr."); }},
    {"UebernahmeKorrM3", [](const Zeile&, const std::string&) { return Textbox(-10000, 10000, true, true, false, "Übernahme-Korr."); }},
    {"Einbaumass1", [](const Zeile&, const std::string&) { return Textbox(-10000, 10000, true, true); }},
    {"Einbaumass2", [](const Zeile&, const std::string&) { return Textbox(-10000, 10000, true, true); }},
    {"Einbaumass3", [](const Zeile&, const std::string&) { return Textbox(-10000, 10000, true, true); }},
    {"BezeichnungPrint",
     [](const Zeile& z, const std::string&) {
         // Only an empty position (BezeichnungZ1 "Leerposition") takes a typed print text.
         return z.Wert("BezeichnungZ1").toText() == Funktionen::Uebersetze("Leerposition") ? Textbox() : Editorwahl{};
     }},
    {"M1", [](const Zeile& z, const std::string& db) { return Mass(z, db, 1); }},
    {"M2", [](const Zeile& z, const std::string& db) { return Mass(z, db, 2); }},
    {"M3", [](const Zeile& z, const std::string& db) { return Mass(z, db, 3); }},
    {"Innenfarbe",
     [](const Zeile& z, const std::string& db) {
         // Colours are fixed or picked from a table. A variable colour mode gets the empty
         // Editorwahl and so no editor.
         return NachModus(z.Wert("FarbeInnenTABELLEoFIX"), db, Editorwahl{}, Editorart::Farbliste);
     }},
    {"Aussenfarbe",
     [](const Zeile& z, const std::string& db) {
         return NachModus(z.Wert("FarbeAussenTABELLEoFIX"), db, Editorwahl{}, Editorart::Farbliste);
     }},
    {"Lage",
     [](const Zeile& z, const std::string& db) {
         // Glazing bars choose a pattern of G_Sprossenbilder through the pattern panel. Nothing is
         // written here; SprossenbildUebernehmen writes when a pattern is taken. Other rows follow
         // LageTABELLEoFIXoVARIABEL.
         if (!IstSprosse(z)) return NachModus(z.Wert("LageTABELLEoFIXoVARIABEL"), db, Textbox(), Editorart::Liste);
         Editorwahl w = Liste(db, "G_Sprossenbilder");
         w.art = Editorart::Sprossenbilder, w.speichern = false;
         return w;
     }},
    {"Anzahl", [](const Zeile& z, const std::string&) { return IstSprosse(z) ? Editorwahl{} : Textbox(0, 0, true); }},
    // The yes/no list lies in the order database, reached by its full path.
    {"Bestellen", [](const Zeile&, const std::string&) { return Liste(T::PfadAuftragsdaten, "E_janein"); }},
};

// Reads the offer's accessory row by ID; a missing row throws a TalvError.
Zeile ZeileLesen(std::int32_t id)
{
    auto rs = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)
                  ->query("SELECT * FROM " + quoteName(Angebotstabellen::Zubehoer()) + " WHERE ID = ?", {Value(id)});
    if (rs.eof()) throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Die Zubehörposition fehlt im Angebot."));
    return Zeile::Lesen(rs);
}

// --- write-back -----------------------------------------------------------------------------------

enum Folge : unsigned { Nichts = 0, Aufbauen = 1, Preisen = 2 };

// Where an edited cell goes: the grid row, and the order-database row (tabelle, id) it stands for.
// feld writes one column of that row.
struct Schreiben {
    Gitter& g;
    int zeile;
    std::string tabelle;
    std::string id;
    void feld(const std::string& name, const Value& wert) const
    {
        FeDiFunktionen::SetDBWert(T::PfadAuftragsdaten, tabelle, "ID", id, name, wert);
    }
    // An empty measure is stored and shown as 0.
    std::string zahlText(std::string_view spalte) const
    {
        std::string text = g.Text(zeile, spalte);
        // The cell gets the 0 too, so the grid and the database agree, e.g. "  " becomes "0" in
        // both.
        if (Leer(text)) text = "0", g.Schreiben(zeile, spalte, Value(text));
        return text;
    }
};

// Stores a colour cell, which holds the chosen colour's ID. The maker code that FarbeUebernehmen
// left in FarbeHerstellerkennung is stored with it. The cell then shows the colour's
// BezeichnungPrint in place of the ID.
unsigned Farbe(const Schreiben& s, std::string_view spalte, const std::string& seite)
{
    const std::string id = s.g.Text(s.zeile, spalte);
    s.feld("Farbe" + seite, Value(id));
    // The chosen colour's maker code is stored with its ID: colours are found by both.
    const std::string hersteller = Stringoperationen::GrossBuchstaben(T::FarbeHerstellerkennung);
    if (!hersteller.empty()) s.feld("Farbe" + seite + "Herstellerkennung", Value(hersteller));
    const Value name = FeDiFunktionen::GetDBWert(T::PfadZubehoer, "G_Farben", "ID", id, "BezeichnungPrint", hersteller);
    s.g.Schreiben(s.zeile, spalte, name.isEmpty() ? Value::null() : name);
    // The maker code serves one colour only, so a later colour chosen without one does not inherit
    // it.
    T::FarbeHerstellerkennung.clear();
    return Aufbauen | Preisen;
}

// Stores the cell of the named column; returns what has to follow.
unsigned ZelleSpeichern(const Schreiben& s, std::string_view spalte)
{
    const std::string text = s.g.Text(s.zeile, spalte);
    const std::string name(spalte);
    // Each branch returns what must follow. A count only reprices, a print text or comment needs
    // nothing, and a measure or field both rebuilds and reprices.
    if (spalte == "Anzahl") return s.feld("Anzahl", Value(text)), Preisen;
    if (spalte == "Feld") {
        // A field the row's window does not have is refused, naming those it has.
        const Value fenster = FeDiFunktionen::GetDBWert(T::PfadAuftragsdaten, s.tabelle, "ID", s.id, "IDfenster");
        // FeldPruefen runs before anything is written, so a refused field leaves the row as
        // stored. The row is read before the write so that the takeover gets the values from
        // before the change.
        Zubehoermasse::FeldPruefen(std::int32_t(Zahlen::Val(fenster.toText())), text);
        const Zeile vorher = ZeileLesen(std::int32_t(Zahlen::Val(s.id)));
        s.feld("Feld", Value(text));
        Zubehoermasse::NachFeldwechselUebernehmen(s.g, vorher);
        s.g.SetCol(s.g.Spalte("M3"));
        return Aufbauen | Preisen;
    }
    if (spalte == "Lage") {
        s.feld("Lage", Value(text));
        // The count is stored with the place, because taking a pattern fills both cells and writes
        // back once through the Lage column.
        s.feld("Anzahl", Value(s.g.Text(s.zeile, "Anzahl")));
        return Aufbauen | Preisen;
    }
    if (spalte == "MTK" || spalte == "BezeichnungPrint") return s.feld(name, Value(text)), Nichts;
    // Mounting measures change the drawing only, not the price.
    if (spalte.starts_with("Einbaumass")) return s.feld(name, Value(s.zahlText(spalte))), Aufbauen;
    if (spalte == "M1" || spalte == "M2" || spalte == "M3") {
        const auto wert = Zubehoermasse::Zahl(Value(s.zahlText(spalte)));
        // The digit after M is the measure number, e.g. "M2" gives 2; an unreadable number is
        // stored as 0.
        Zubehoermasse::GetipptesMassSpeichern(s.g, s.zeile, spalte[1] - '0', wert.value_or(0));
        return Aufbauen | Preisen;
    }
    if (spalte.starts_with("UebernahmeKorr")) {
        s.feld(name, Value(s.zahlText(spalte)));
        // A changed correction runs the measure takeover again before the rebuild.
        FeDiFunktionen::ZubehoerMasseUebernehmen();
        return Aufbauen | Preisen;
    }
    if (spalte == "Innenfarbe") return Farbe(s, spalte, "Innen");
    if (spalte == "Aussenfarbe") return Farbe(s, spalte, "Aussen");
    if (spalte == "EPmanuell") {
        // An emptied manual price is stored as -1, the mark of none. The cell keeps the typed
        // number beside its formatted text.
        const auto zahl = s.g.Zahl(s.zeile, spalte);
        if (!zahl && !Leer(text)) throw TalvError(TalvErrorNr::Typunvertraeglich, Funktionen::Uebersetze("Ungültiger Wert"));
        s.feld("EPmanuell", zahl ? Value(*zahl) : Value(-1.0));
        s.g.Schreiben(s.zeile, spalte, zahl ? Value(*zahl) : Value::null());
        return Preisen;
    }
    // Any other column is not stored.
    if (spalte.starts_with("Kommentar") || spalte == "Bestellen") return s.feld(name, Value(text)), Nichts;
    return Nichts;
}

// A measure typed for glazing bars that the build replaced with the bars' drawn length or
// section: the user is told, so the typed length does not vanish without a word.
void GetipptesMassErsetzt(const Schreiben& s, std::string_view spalte, const std::string& text)
{
    // Only measures are compared. The row is read again after the write and rebuild, so it holds
    // the value the build left.
    if (spalte != "M1" && spalte != "M2" && spalte != "M3") return;
    TryStep::run([&] {
        const Zeile z = ZeileLesen(std::int32_t(Zahlen::Val(s.id)));
        const auto getippt = Zubehoermasse::Zahl(Value(text));
        const auto gemessen = Zubehoermasse::Zahl(z.Wert(std::string(spalte)));
        // No message when the row is not a glazing bar, when either number cannot be read, or when
        // both agree, e.g. typed 800 and stored 800.
        if (!IstSprosse(z) || !getippt || !gemessen || *getippt == *gemessen) return;
        Oberflaeche().Nachricht(Funktionen::Uebersetze("Das Maß ") + std::string(spalte) +
                                Funktionen::Uebersetze(" der Sprossen wird aus den gezeichneten Sprossen gemessen: statt ") +
                                Zahlen::ZahlAlsText(*getippt) + Funktionen::Uebersetze(" gilt ") + Zahlen::ZahlAlsText(*gemessen) +
                                Funktionen::Uebersetze(". Die Länge ändert sich mit dem Sprossenbild, dem Feld oder dem Fenster."));
    });
}

// Rebuilds the window with Vorschau2DZeichnen set to true through a FlaggeSolange that lives only
// for this call. A TalvError from the build is shown and not passed on, so the cell and the prices
// around it are still written. Other exceptions reach the caller's writing call.
void Aufbauen_(std::int32_t position)
{
    try {
        const platform::FlaggeSolange vorschau(T::Vorschau2DZeichnen, true);
        FeDiFunktionen::FensterAufbauen(position);
    } catch (const TalvError& e) {
        Oberflaeche().Nachricht(e.description);
    }
}

} // namespace

// An empty text becomes " " unless an empty number is allowed. Numbers without MinMaxPruefung are
// checked against 1 to 10000. EingabePruefen gives the accepted text, or "x" when it refuses,
// which turns into the message naming both bounds.
Pruefung EditorPruefen(const Editorwahl& wahl, const std::string& text)
{
    Pruefung p{true, text, {}};
    if (text.empty() && !wahl.OnlyNumericMitLeerwert) p.ergebnis = " ";
    if (!wahl.OnlyNumeric) return p;
    const double min = wahl.MinMaxPruefung ? wahl.Min : 1, max = wahl.MinMaxPruefung ? wahl.Max : 10000;
    // An allowed empty number stays empty instead of becoming " ".
    if (text.empty() && wahl.OnlyNumericMitLeerwert) return {true, "", {}};
    // An empty text counts as 0.
    p.ergebnis = Stringoperationen::EingabePruefen(text.empty() ? "0" : text, min, max);
    if (p.ergebnis != "x") return p;
    p.ok = false;
    p.meldung = Funktionen::Uebersetze("Bitte einen numerischen Wert zwischen '") + Zahlen::ZahlAlsText(min) +
                Funktionen::Uebersetze("' und '") + Zahlen::ZahlAlsText(max) + Funktionen::Uebersetze("' eingeben");
    return p;
}

// Finds the column's rule by its name in Listenspalten::Zubehoer and applies it to the freshly
// read row. A column outside the list, a column without a rule, or a failed read gives an empty
// choice.
Editorwahl EditorWaehlen(int spalte, std::int32_t zubehoerId)
{
    const auto& tabelle = Listenspalten::Zubehoer();
    if (spalte < 0 || spalte >= int(tabelle.size())) return {};
    for (const auto& regel : kRegeln) {
        if (regel.spalte != tabelle[std::size_t(spalte)].name) continue;
        Editorwahl w;
        TryStep::run([&] {
            const Zeile z = ZeileLesen(zubehoerId);
            // The rule gets the row's own manufacturer database as db.
            w = regel.wahl(z, z.Wert("Stammdatenbankname").isNull() ? "" : z.Wert("Stammdatenbankname").toText());
        });
        return w;
    }
    return {};
}

void editform(Gitter& grid, const Editorwahl& wahl)
{
    // A stale confirmation never makes the caller write back.
    T::EditOK = false;
    // The editor starts from the cell's current text.
    Editorauftrag auftrag{wahl, grid.TextMatrix(grid.Row(), grid.Col()), {}};
    switch (wahl.art) {
    case Editorart::Keine: return;
    // Colour and pattern choices open no editor here. They only leave their table, and for
    // patterns the database, for the panels, which write back through FarbeUebernehmen or
    // SprossenbildUebernehmen.
    case Editorart::Farbliste: T::FarbenTabelle = wahl.tabelle; return;
    case Editorart::Sprossenbilder:
        T::SprossenbilderTabelle = wahl.tabelle, T::SprossenbilderDatenbank = wahl.db;
        return;
    case Editorart::Liste: {
        bool offen = false;
        TryStep::run([&] {
            std::string pfad;
            auto con = ZubehoerDatenbanken::Stammdatenbank(wahl.db, pfad);
            if (!con) return;
            if (wahl.tabelle.empty() || !con->hasTable(wahl.tabelle)) return Tabellenmeldung::TabelleFehlt(wahl.tabelle, pfad);
            auto rs = con->query("SELECT werte FROM " + quoteName(wahl.tabelle) + " WHERE Status <> 1");
            for (; !rs.eof(); rs.moveNext()) auftrag.werte.push_back(rs.value(0).isNull() ? "" : rs.value(0).toText());
            // A missing database or table is reported. An empty value list opens no editor,
            // without a message.
            offen = !auftrag.werte.empty();
        });
        if (!offen) return;
        break;
    }
    case Editorart::Text: break;
    }
    std::string ergebnis;
    // A cancelled editor leaves EditOK false and the cell unchanged.
    if (!Oberflaeche().Editor(auftrag, ergebnis)) return;
    T::EditOK = true;
    T::EditErgebnis = ergebnis;
    // The result goes into the cell; the caller stores it from there.
    grid.SetTextMatrix(grid.Row(), grid.Col(), ergebnis);
}

// Row 0 is the heading. Text and list editors are stored at once when confirmed and their choice
// asks for it. Colour and pattern choices are returned so that the caller can open the matching
// panel.
Editorwahl GridZubehoerDblClick()
{
    Gitter& g = liste();
    if (g.Row() < 1) return {};
    const Editorwahl wahl = EditorWaehlen(g.Col(), Zubehoermasse::IDInZeile(g, g.Row()));
    if (wahl.art == Editorart::Text || wahl.art == Editorart::Liste) {
        editform(g, wahl);
        if (T::EditOK && wahl.speichern) AenderungenGridZubehoerInDB();
    } else {
        editform(g, wahl);
    }
    return wahl;
}

void AenderungenGridZubehoerInDB()
{
    Gitter& g = liste();
    // Nothing is stored for the heading row or for a column outside the list's column table.
    if (g.Row() < 1 || g.Col() < 0 || g.Col() >= int(g.Spaltentabelle().size())) return;
    const std::int32_t id = Zubehoermasse::IDInZeile(g, g.Row());
    const std::int32_t position = AktuellePosition();
    const Schreiben s{g, g.Row(), Angebotstabellen::Zubehoer(), std::to_string(id)};
    unsigned folge = Nichts;
    const std::string spalte(g.Spaltentabelle()[std::size_t(g.Col())].name);
    // The typed text is kept before storing, because the write and the rebuild may replace the
    // cell.
    const std::string getippt = g.Text(g.Row(), spalte);
    try {
        // One transaction for the cell, the rebuild's reads and the prices: one write to disk,
        // and a refused write leaves nothing behind.
        FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->writing([&] {
            folge = ZelleSpeichern(s, spalte);
            if (folge & Aufbauen) Aufbauen_(position);
            // The accessory is priced on its own, so that a position that cannot be priced keeps it.
            if (folge & Preisen) {
                FeDiFunktionen::ZubehoerpreisBerechnen(id);
                FeDiFunktionen::GesamtpreiseAktualisieren();
            }
            // The position's price is refreshed after every stored cell, even when folge is
            // Nichts.
            FeDiFunktionen::PositionspreisBerechnen(position);
        });
    } catch (const std::exception& e) {
        // A refused write (a read-only database, a value the column cannot take) leaves the
        // row as stored: the list shows it again.
        Oberflaeche().Nachricht(platform::exceptionText(e, platform::FileOperation::Write));
        // The refill would move the cursor, so row, column and scroll place are put back; the user
        // stays on the same cell.
        const int oben = g.TopRow(), zeile = g.Row(), spalte = g.Col();
        Positionsbearbeitung::Aktuell().ListeFuellenZubehoer(position, false);
        g.SetRow(zeile), g.SetCol(spalte), g.SetTopRow(oben);
        return;
    }
    // The model is marked changed and the preview refreshed only after a write that went through.
    ModellUmgebung::Aktuell().Geaendert();
    if (folge & Aufbauen) Oberflaeche().VorschauAuffrischen();
    GetipptesMassErsetzt(s, spalte, getippt);
}

void LoescheAusZubehoerliste(const std::string& ID, std::int32_t IDfenster)
{
    Gitter& g = liste();
    // A list with only the heading holds nothing. With one row left, the list is refilled from the
    // database instead of removing that row.
    if (g.Rows() < 2) return;
    if (g.Rows() == 2) return Positionsbearbeitung::Aktuell().ListeFuellenZubehoer(IDfenster, false);
    const int i = g.ZeileMitText(g.Spalte("ID"), ID);
    // A result of 0, the heading row, is left alone.
    if (i == 0) return;
    g.RemoveItem(i);
    // The row above the removed one goes to the top, e.g. removing row 5 puts row 4 at the top;
    // removing row 1 keeps the scroll place.
    if (i >= 2) g.SetTopRow(i - 1);
}

void FarbeUebernehmen(const Listeneintrag& farbe)
{
    Gitter& g = liste();
    const int spalte = g.Col();
    // Only a colour cell of a data row takes a colour.
    if (g.Row() < 1 || (spalte != g.Spalte("Innenfarbe") && spalte != g.Spalte("Aussenfarbe"))) return;
    g.SetTextMatrix(g.Row(), spalte, std::to_string(farbe.id));
    // The maker code reaches Farbe through FarbeHerstellerkennung, which Farbe clears after use.
    T::FarbeHerstellerkennung = farbe.herstellerkennung;
    AenderungenGridZubehoerInDB();
}

void SprossenbildUebernehmen(const Listeneintrag& muster)
{
    Gitter& g = liste();
    if (g.Row() < 1) return;
    const std::int32_t id = Zubehoermasse::IDInZeile(g, g.Row());
    std::string pfad;
    auto con = ZubehoerDatenbanken::Stammdatenbank(T::SprossenbilderDatenbank, pfad);
    if (!con) return;
    TryStep::run([&] {
        // Anzahl gets the pattern's number of bar sets, or 1 when the pattern has none. The
        // pattern table for the accessory is made before the cells change.
        const Value anzahl = con->queryValue("SELECT AnzahlSprossensetzen FROM G_Sprossenbilder WHERE ID = ?", {Value(muster.id)});
        FeDiFunktionen::SprossenbildTabelleAnlegen(muster.id, id);
        g.SetTextMatrix(g.Row(), g.Spalte("Lage"), muster.text);
        g.SetTextMatrix(g.Row(), g.Spalte("Anzahl"), anzahl.isNull() ? "1" : anzahl.toText());
    });
    // Lage becomes the current column so that the write-back goes through the Lage branch, which
    // stores the place and the count together.
    g.SetCol(g.Spalte("Lage"));
    AenderungenGridZubehoerInDB();
}

} // namespace Zubehoerbearbeitung
