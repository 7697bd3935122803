#include "offers/FeDiFunktionenPreisberechnung.h"

#include "core/Angebotstabellen.h"
#include "core/Datenbankzahl.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "offers/Katalogwerte.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/FeDiFunktionenPreistabelle.h"
#include "offers/FeDiFunktionenZubehoermasse.h"
#include "offers/Tabellenmeldung.h"
#include "platform/common/ErrorText.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/Runden.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace FeDiFunktionen {
namespace {

namespace T = TALVDeklarationen;
namespace A = Angebotstabellen;
using platform::db::Connection;
using platform::db::Recordset;
using platform::db::Value;
using platform::db::quoteName;
using Spaltenwerte = std::vector<std::pair<const char*, Value>>;

// Raised where pricing stops with nothing changed; the text has been shown already when empty.
struct Abbruch {
    std::string text;
};

// One write of the order database; what the lists show is changed only after it was stored.
struct Schritt {
    Connection& con;
    std::vector<std::function<void()>> danach;
    // True once the step changed a stored price: only then can the offer's totals have moved.
    bool geaendert = false;
};

void melden(const std::string& text) { Positionsbearbeitung::Aktuell().Oberflaeche().Nachricht(text); }

// The notes that a price came out as 0 (a size beyond the table, an accessory without its
// measure) already shown, by position: a rebuild prices every window again and must not repeat
// them. PreismeldungenFreigeben lets them be shown again.
struct GezeigteHinweise {
    std::set<std::string> schluessel;
};
std::set<std::string>& gezeigteHinweise() { return Programmzustand::Einzeln<GezeigteHinweise>().schluessel; }

void einmalMelden(const std::string& schluessel, const std::string& text)
{
    // Positions are numbered within one offer of one order database.
    const std::string angebot = T::PfadAuftragsdaten + "|" + T::Vorgangsart + std::to_string(T::IDAngebot) + "|";
    if (gezeigteHinweise().insert(angebot + schluessel).second) melden(text);
}

// A value of the priced row that cannot be priced; the table and row are added by the caller.
struct Wertfehler {
    std::string spalte, wert, grund;
};

std::string klein(std::string t)
{
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return t;
}

// A column's number; none when the row lacks the column or its value is empty. A value that is
// no number, not finite, out of range or negative where it cannot be is refused.
std::optional<double> zahlOderKeine(const Recordset& rs, const std::string& spalte)
{
    if (!rs.hasField(spalte)) return std::nullopt;
    const Value v = rs.value(spalte);
    const auto b = Katalogwerte::Lesen(Katalogwerte::ArtDerSpalte(spalte).value_or(Katalogwerte::Art::Zuschlag), v);
    if (b.art == Datenbankzahl::Art::Leer) return std::nullopt;
    if (!b.ok()) throw Wertfehler{spalte, v.toText(), Datenbankzahl::Grund(b.art)};
    return b.zahl;
}

// The same where a missing or empty value counts as 0.
double zahl(const Recordset& rs, const std::string& spalte) { return zahlOderKeine(rs, spalte).value_or(0); }

// Runs the pricing of one row of the table; a value that cannot be priced stops it, naming table,
// row and column, before anything is written.
template <typename Arbeit>
auto zeilenwerteGeprueft(const std::string& tabelle, const std::string& zeile, Arbeit&& arbeit)
{
    try {
        return arbeit();
    } catch (const Wertfehler& f) {
        throw Abbruch{Tabellenmeldung::UngueltigerWert(tabelle, zeile, f.spalte, f.wert, f.grund) +
                      Funktionen::Uebersetze(" Die Preise wurden nicht geändert.")};
    }
}

// A column's value; Empty when the row lacks the column.
Value wert(const Recordset& rs, const std::string& spalte) { return rs.hasField(spalte) ? rs.value(spalte) : Value(); }

std::string text(const Recordset& rs, const std::string& spalte)
{
    return rs.hasField(spalte) ? rs.value(spalte).toText() : std::string();
}

// Quantities count as whole numbers, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double stueck(double anzahl) { return platform::rundeHalbZuGerade(anzahl); }

// A manual unit price is set when the row holds one that is not negative: an emptied cell
// stores -1.
std::optional<double> manuellerPreis(const Recordset& rs)
{
    const auto p = zahlOderKeine(rs, "EPmanuell");
    return p && *p >= 0 ? p : std::nullopt;
}

std::string tabelleDesAngebots(Connection& con, const std::string& name)
{
    const auto t = con.tableName(name);
    if (!t) {
        Tabellenmeldung::TabelleFehlt(name, T::PfadAuftragsdaten);
        throw Abbruch{};
    }
    return *t;
}

// Opens the order database for the prices; a file that cannot take them changes nothing.
std::shared_ptr<Connection> auftragZumSchreiben()
{
    auto con = Verbindung(T::PfadAuftragsdaten);
    if (con->isReadOnly())
        throw Abbruch{Funktionen::Uebersetze("Die Auftragsdatenbank '") + T::PfadAuftragsdaten +
                      Funktionen::Uebersetze("' ist schreibgeschützt. Die Preise wurden nicht geändert.")};
    return con;
}

// The row's columns among `spalten` that the table has (the offer's tables have many more, and
// a column the table lacks counts as empty).
Recordset zeileLesen(Connection& con, const std::string& tabelle, std::int32_t id, const char* was,
                     const std::vector<std::string>& spalten)
{
    std::unordered_map<std::string, std::string> vorhanden;
    for (const auto& n : con.columnNames(tabelle)) vorhanden.emplace(klein(n), n);
    std::string sql;
    for (const auto& s : spalten)
        if (const auto n = vorhanden.find(klein(s)); n != vorhanden.end()) sql += (sql.empty() ? "" : ", ") + quoteName(n->second);
    if (sql.empty()) sql = "ID";
    auto rs = con.query("SELECT " + sql + " FROM " + quoteName(tabelle) + " WHERE ID = ?", {Value(id)});
    if (rs.eof())
        throw Abbruch{Funktionen::Uebersetze(was) + std::to_string(id) +
                      Funktionen::Uebersetze(" ist im Angebot nicht vorhanden. Die Preise wurden nicht geändert.")};
    return rs;
}

// Checks every column before the first write, so that a table lacking one is left as it was.
void spaltenPruefen(Connection& con, const std::string& tabelle, const Spaltenwerte& werte)
{
    for (const auto& [spalte, w] : werte)
        if (!con.column(tabelle, spalte))
            throw Abbruch{Funktionen::Uebersetze("Die Spalte '") + spalte + Funktionen::Uebersetze("' fehlt in der Tabelle '") +
                          tabelle + Funktionen::Uebersetze("'. Die Preise wurden nicht geändert.")};
}

bool gleicherWert(const Value& a, const Value& b)
{
    return a.isNumber() && b.isNumber() ? a.toDouble() == b.toDouble() : a == b;
}

// Writes the values into the row; false, writing nothing, when it holds them already (a window
// built again with the prices it was stored with).
bool zeileSchreiben(Connection& con, const std::string& tabelle, std::int32_t id, const Spaltenwerte& werte)
{
    spaltenPruefen(con, tabelle, werte);
    // The values read are checked; this keeps a sum that overflowed out of the database too.
    for (const auto& [spalte, w] : werte)
        if (w.kind() == Value::Kind::Double && !std::isfinite(w.real()))
            throw Abbruch{Funktionen::Uebersetze("Der Betrag in der Spalte '") + spalte + Funktionen::Uebersetze("' der Tabelle '") +
                          tabelle + Funktionen::Uebersetze("' ist keine endliche Zahl. Die Preise wurden nicht geändert.")};
    std::string spalten;
    std::vector<Value> parameter;
    // Every number written here is an amount: stored to the cent, never with the noise of the
    // products and sums it came from.
    for (const auto& [spalte, w] : werte) {
        spalten += (parameter.empty() ? "" : ", ") + quoteName(spalte);
        parameter.push_back(w.kind() == Value::Kind::Double ? Value(Zahlen::Centbetrag(w.real())) : w);
    }
    const Recordset alt = con.query("SELECT " + spalten + " FROM " + quoteName(tabelle) + " WHERE ID = ?", {Value(id)});
    bool gleich = !alt.eof();
    for (std::size_t i = 0; gleich && i < parameter.size(); ++i) gleich = gleicherWert(alt.value(int(i)), parameter[i]);
    if (gleich) return false;
    std::string sql = "UPDATE " + quoteName(tabelle) + " SET ";
    for (std::size_t i = 0; i < werte.size(); ++i) sql += (i == 0 ? "" : ", ") + quoteName(werte[i].first) + " = ?";
    parameter.emplace_back(id);
    con.execute(sql + " WHERE ID = ?", parameter);
    return true;
}

// "SELECT a, b FROM t" for the columns the sums need: the offer's tables have many more, and
// the sums read every row.
std::string auswahl(Connection& con, const std::string& tabelle, std::initializer_list<const char*> spalten)
{
    Spaltenwerte geprueft;
    std::string sql;
    for (const char* s : spalten) {
        geprueft.emplace_back(s, Value());
        sql += (sql.empty() ? "SELECT " : ", ") + quoteName(s);
    }
    spaltenPruefen(con, tabelle, geprueft);
    return sql + " FROM " + quoteName(tabelle);
}

constexpr std::initializer_list<const char*> kZubehoerpreise = {"ID", "IDfenster", "Anzahl", "PreisDerEinzelUnterposition",
                                                                "Einkaufspreis", "Bestellen"};

// The amounts into the list row of the position or sub-position id, if it is listed.
void zeigen(Gitter& g, std::int32_t id, std::initializer_list<std::pair<const char*, double>> betraege)
{
    if (const int zeile = g.ZeileMit("ID", id); zeile > 0)
        for (const auto& [spalte, betrag] : betraege) g.Schreiben(zeile, spalte, betrag);
}

// Runs one pricing; what stops it is reported and leaves the tables and lists unchanged.
template <typename Arbeit>
void abfangen(Arbeit&& arbeit)
{
    try {
        arbeit();
    } catch (const Abbruch& a) {
        if (!a.text.empty()) melden(a.text);
    } catch (const TalvError& e) {
        melden(e.description);
    } catch (const std::exception& e) {
        melden(platform::exceptionText(e));
    }
}

void gesamtpreiseBerechnen(Schritt& schritt);

// Runs one pricing as one write of the order database. Without an order database or a current
// offer there are no prices to keep; a database that cannot be written changes nothing. Every
// pricing that changed a price ends with the offer's totals, in the same write: whatever price
// changed, the offer's stored total is the sum of its positions as they stand. A pricing that
// found every price as stored (the windows of an offer being opened, built again) leaves the
// totals as they are, so that building every window costs no sum over the whole offer each.
// Totals that cannot be formed are reported and keep the prices the pricing stored.
template <typename Arbeit>
void inEinemSchritt(Arbeit&& arbeit)
{
    if (T::IDAngebot == 0 || T::PfadAuftragsdaten.empty()) return;
    abfangen([&] {
        auto con = auftragZumSchreiben();
        Schritt schritt{*con, {}};
        con->writing([&] {
            arbeit(schritt);
            if (schritt.geaendert) abfangen([&] { gesamtpreiseBerechnen(schritt); });
        });
        for (const auto& zeigen : schritt.danach) zeigen();
    });
}

// --- window positions -------------------------------------------------------------------------

// The facade element that holds the position: its shape decides the shape surcharge, whichever
// element happens to be marked. None when no element of the conservatory holds it.
const CFassadenelement* elementMitPosition(std::int32_t id)
{
    if (!T::Wintergarten || id == 0) return nullptr;
    for (const auto& segment : T::Wintergarten->Segmente)
        for (const auto& fassade : segment->Fassaden)
            for (const auto& element : fassade->Fassadenelemente)
                if (element->ID_Position == id) return element.get();
    return nullptr;
}

bool sonderform(std::int32_t id)
{
    const CFassadenelement* e = elementMitPosition(id);
    return e && (e->schraeg || e->Polypunkte.Count() > 4);
}

// fuer: the fixed piece naming the first key ("' wurde kein Wert für x="), translated whole;
// werte: the keys' values after it.
std::string keinPreisText(const std::string& was, const std::string& nummer, const std::string& tabelle,
                          const std::string& fuer, const std::string& werte)
{
    return Funktionen::Uebersetze(was) + nummer +
           Funktionen::Uebersetze("' konnte nicht ermittelt werden. In der Preistabelle: '") + tabelle +
           Funktionen::Uebersetze(fuer) + werte +
           Funktionen::Uebersetze(" gefunden werden. Der Einzelpreis dieser Position wird auf Null gesetzt.");
}

// A price table that refuses the row (no prices, a cell without one or with something that is
// no price) stops its pricing. An insertion or a rebuild prices a window several times: the
// refusal is told once per row until the notes are let go, as the notes of a price of 0 are.
// schluessel names the row ("P7" a position, "Z3" an accessory).
[[noreturn]] void tabelleVerweigert(const std::string& schluessel, const std::string& text)
{
    einmalMelden(schluessel + " " + text, text);
    throw Abbruch{};
}

// A table without prices or a cell without one is broken data, not a size beyond the table.
[[noreturn]] void kaputteTabelle(const std::string& schluessel, const std::string& tabelle, const std::string& nummer)
{
    tabelleVerweigert(schluessel, Funktionen::Uebersetze("Die Preistabelle '") + tabelle +
                                      Funktionen::Uebersetze("' enthält für die Position '") + nummer +
                                      Funktionen::Uebersetze("' keinen Preis. Die Preise wurden nicht geändert."));
}

// A cell that holds something that is no price: named with its row and column.
[[noreturn]] void ungueltigerPreis(const std::string& schluessel, const std::string& tabelle, const Preisauskunft& a)
{
    tabelleVerweigert(schluessel, Tabellenmeldung::UngueltigerWert(tabelle, a.zeile, a.spalte, a.wert, a.grund) +
                                      Funktionen::Uebersetze(" Die Preise wurden nicht geändert."));
}

// A size as the price message names it: whole millimetres.
std::string ganzeMillimeter(double mass) { return Zahlen::ZahlAlsText(Zahlen::GanzeMillimeter(mass / 1000)); }

const std::vector<std::string> kPositionsspalten = {
    "Aussenmassrahmenbreite", "Aussenmassrahmenhoehe", "Stammdatenbankname", "Preistabelle", "AufschlagProzent",
    "KonturAufschlagProz", "KonturAufschlagAbs", "BezeichnungZ1", "EinkaufsRabattProzent", "Positionsnummer",
    "Anzahl", "EPmanuell"};

// The raw price of the window from its type's price table; 0 for an empty opening, which has
// no table to ask.
double rasterpreis(const Recordset& pos, std::int32_t id, bool leer)
{
    if (leer) return 0;
    const std::string tabelle = text(pos, "Preistabelle"), nummer = text(pos, "Positionsnummer");
    const double breite = zahl(pos, "Aussenmassrahmenbreite"), hoehe = zahl(pos, "Aussenmassrahmenhoehe");
    const auto a = PreisSuchen(T::DatenPfad + text(pos, "Stammdatenbankname"), tabelle, breite, hoehe, false);
    switch (a.ergebnis) {
    case Preisergebnis::Gefunden: return a.preis;
    case Preisergebnis::TabelleFehlt: throw Abbruch{}; // the lookup said so
    case Preisergebnis::TabelleLeer:
    case Preisergebnis::ZelleLeer: kaputteTabelle("P" + std::to_string(id), tabelle, nummer);
    case Preisergebnis::UngueltigerPreis: ungueltigerPreis("P" + std::to_string(id), tabelle, a);
    case Preisergebnis::Ausserhalb: break;
    }
    einmalMelden("P" + std::to_string(id) + " Rasterpreis",
                 keinPreisText("Der Preis für die Position: '", nummer, tabelle, "' wurde kein Wert für Breite=",
                               ganzeMillimeter(breite) + Funktionen::Uebersetze("/Höhe=") + ganzeMillimeter(hoehe)));
    return 0;
}

struct Zubehoersumme {
    double verkauf = 0; // every accessory
    double einkauf = 0; // only those ordered
};

Zubehoersumme zubehoerDerPosition(Connection& con, std::int32_t id)
{
    const std::string tabelle = tabelleDesAngebots(con, A::Zubehoer());
    IndexAufIDfensterAnlegen(con, tabelle);
    auto rs = con.query(auswahl(con, tabelle, kZubehoerpreise) + WhereIDfensterGleich(),
                        {Value(std::to_string(id))});
    Zubehoersumme s;
    for (; !rs.eof(); rs.moveNext())
        zeilenwerteGeprueft(tabelle, text(rs, "ID"), [&] {
            const double n = stueck(zahl(rs, "Anzahl"));
            s.verkauf += n * zahl(rs, "PreisDerEinzelUnterposition");
            if (text(rs, "Bestellen") == "ja") s.einkauf += n * zahl(rs, "Einkaufspreis");
        });
    return s;
}

// The unit prices are amounts to the cent, and the totals are reckoned from them, so that a
// total is its quantity times the unit price a reader sees.
struct Positionspreise {
    double raster = 0, autoEP = 0, ep = 0, einkauf = 0, menge = 0;
    Zubehoersumme zubehoer;
    double gp() const { return Zahlen::Centbetrag(menge * ep); }
    double gpInklZubehoer() const { return Zahlen::Centbetrag(menge * zubehoer.verkauf + gp()); }
    double einkaufInklZubehoer() const { return Zahlen::Centbetrag(menge * einkauf + menge * zubehoer.einkauf); }
};

Positionspreise positionRechnen(Connection& con, const Recordset& pos, std::int32_t id)
{
    Positionspreise p;
    const bool leer = text(pos, "BezeichnungZ1") == Funktionen::Leerposition();
    p.raster = rasterpreis(pos, id, leer);
    double preis = p.raster;
    if (sonderform(id)) preis *= zahl(pos, "AufschlagProzent") / 100 + 1;
    preis = preis * (zahl(pos, "KonturAufschlagProz") / 100 + 1) + zahl(pos, "KonturAufschlagAbs");
    // Surcharges may be negative, the price they give may not.
    if (!leer && preis < 0)
        throw Abbruch{Funktionen::Uebersetze("Die Aufschläge der Position '") + text(pos, "Positionsnummer") +
                      Funktionen::Uebersetze("' ergeben den negativen Preis ") + Zahlen::FormatBetrag(preis) +
                      Funktionen::Uebersetze(". Die Preise wurden nicht geändert.")};
    p.autoEP = leer ? 0 : Zahlen::Centbetrag(preis);
    p.einkauf = Zahlen::Centbetrag(p.autoEP * (1 - zahl(pos, "EinkaufsRabattProzent") / 100));
    p.ep = Zahlen::Centbetrag(manuellerPreis(pos).value_or(p.autoEP));
    p.menge = stueck(zahl(pos, "Anzahl"));
    p.zubehoer = zubehoerDerPosition(con, id);
    return p;
}

void positionsZeileZeigen(std::int32_t id, const Positionspreise& p)
{
    auto& pb = Positionsbearbeitung::Aktuell();
    zeigen(pb.GridPositionen, id,
           {{"AutoEP", p.autoEP}, {"DB", Zahlen::Centbetrag(p.ep - p.einkauf)}, {"GP", p.gp()}, {"GPinklZubehoer", p.gpInklZubehoer()}});
    pb.Oberflaeche().FensterpreisAnzeigen(p.gp(), p.gpInklZubehoer());
}

void positionBerechnen(Schritt& schritt, std::int32_t id)
{
    Connection& con = schritt.con;
    const std::string tabelle = tabelleDesAngebots(con, A::Positionen());
    const Recordset pos = zeileLesen(con, tabelle, id, "Die Position mit der ID ", kPositionsspalten);
    const Positionspreise p =
        zeilenwerteGeprueft(tabelle, std::to_string(id), [&] { return positionRechnen(con, pos, id); });
    schritt.geaendert |= zeileSchreiben(con, tabelle, id,
                                        {{"Rasterpreis", p.raster},
                                         {"AutoEP", p.autoEP},
                                         {"PreisDerEinzelposition", p.ep},
                                         {"Einkaufspreis", p.einkauf},
                                         {"GP", p.gp()},
                                         {"EinkaufspreisGP", p.menge * p.einkauf},
                                         {"GPinklZubehoer", p.gpInklZubehoer()},
                                         {"EinkaufsGPinklZubehoer", p.einkaufInklZubehoer()}});
    schritt.danach.emplace_back([id, p] { positionsZeileZeigen(id, p); });
}

// --- offer totals -----------------------------------------------------------------------------

// Per position (IDfenster as written): the sales and purchase value of one piece's accessories,
// every accessory counted, ordered or not.
std::unordered_map<std::string, Zubehoersumme> zubehoerJePosition(Connection& con)
{
    std::unordered_map<std::string, Zubehoersumme> summen;
    const std::string tabelle = tabelleDesAngebots(con, A::Zubehoer());
    auto rs = con.query(auswahl(con, tabelle, kZubehoerpreise));
    for (; !rs.eof(); rs.moveNext())
        zeilenwerteGeprueft(tabelle, text(rs, "ID"), [&] {
            const double n = stueck(zahl(rs, "Anzahl"));
            auto& s = summen[text(rs, "IDfenster")];
            s.verkauf += n * zahl(rs, "PreisDerEinzelUnterposition");
            s.einkauf += n * zahl(rs, "Einkaufspreis");
        });
    return summen;
}

void gesamtpreiseBerechnen(Schritt& schritt)
{
    Connection& con = schritt.con;
    const std::string positionen = tabelleDesAngebots(con, A::Positionen());
    const std::string kopf = tabelleDesAngebots(con, T::Vorgangsart);
    const auto zubehoer = zubehoerJePosition(con);
    double verkauf = 0, einkauf = 0;
    std::vector<std::pair<std::int32_t, double>> inklZubehoer, geaendert;
    auto rs = con.query(auswahl(con, positionen, {"ID", "Anzahl", "PreisDerEinzelposition", "Einkaufspreis", "GPinklZubehoer"}) +
                        " ORDER BY ID");
    for (; !rs.eof(); rs.moveNext()) {
        const auto id = static_cast<std::int32_t>(rs.value("ID").toInt());
        zeilenwerteGeprueft(positionen, std::to_string(id), [&] {
            const double q = stueck(zahl(rs, "Anzahl")), ep = zahl(rs, "PreisDerEinzelposition");
            const auto z = zubehoer.find(std::to_string(id));
            const Zubehoersumme s = z != zubehoer.end() ? z->second : Zubehoersumme{};
            // The offer's total is the sum of its positions' totals as they are stored (each to
            // the cent), so that it equals what the calculation and the print add up.
            const double gesamt = Zahlen::Centbetrag(q * ep + q * s.verkauf);
            verkauf += gesamt;
            einkauf += q * zahl(rs, "Einkaufspreis") + q * s.einkauf;
            inklZubehoer.emplace_back(id, gesamt);
            // Every pricing ends here: a row whose total stands as it is is not written again.
            const Value alt = rs.value("GPinklZubehoer");
            if (!alt.isNumber() || alt.toDouble() != inklZubehoer.back().second) geaendert.push_back(inklZubehoer.back());
        });
    }
    for (const auto& [id, betrag] : geaendert) zeileSchreiben(con, positionen, id, {{"GPinklZubehoer", betrag}});
    zeileSchreiben(con, kopf, T::IDAngebot, {{"GP", verkauf}, {"Einkaufspreis", einkauf}});
    schritt.danach.emplace_back([inklZubehoer] {
        Gitter& g = Positionsbearbeitung::Aktuell().GridPositionen;
        for (const auto& [id, betrag] : inklZubehoer) zeigen(g, id, {{"GPinklZubehoer", betrag}});
    });
}

// --- accessory sub-positions ------------------------------------------------------------------

bool istSprossen(const Recordset& z)
{
    const auto s = Datenbankzahl::Zahl(z.hasField("Visualisierungsschluessel") ? z.value("Visualisierungsschluessel") : Value());
    return s && (*s == 200 || *s == 220);
}

const std::vector<std::string> kZubehoerspalten = {
    "ID", "M1", "M2", "M3", "Visualisierungsschluessel", "PreisFix", "LfdmPreisM1", "QmPreisM1M2", "AufschlagProzAufRasterpreis",
    "IDfenster", "Preistabelle", "Preistabellenzugriffsart", "PreisSchluesselFeldX", "PreisSchluesselFeldY",
    "IstProLfdmM", "AufschlagProzAufPreistabelle", "MinPreis", "EinkaufsRabattProzent", "UnterPositionsnummer",
    "Anzahl", "EPmanuell", "Feld", "M1UebernehmenVon", "M2UebernehmenVon", "M3UebernehmenVon"};

// The accessory's price columns and the two columns its key fields name.
std::vector<std::string> zubehoerspalten(Connection& con, const std::string& tabelle, std::int32_t id)
{
    std::vector<std::string> spalten = kZubehoerspalten;
    const Recordset schluessel =
        zeileLesen(con, tabelle, id, "Die Zubehörposition mit der ID ", {"PreisSchluesselFeldX", "PreisSchluesselFeldY"});
    for (const char* feld : {"PreisSchluesselFeldX", "PreisSchluesselFeldY"})
        if (const std::string s = text(schluessel, feld); !s.empty()) spalten.push_back(s);
    return spalten;
}

// The value of the row's column that a key field names; 0 when it names none or holds none.
double schluesselwert(const Recordset& z, const std::string& feld)
{
    const std::string spalte = text(z, feld);
    return spalte.empty() ? 0 : zahl(z, spalte);
}

bool exakterZugriff(std::string art)
{
    std::transform(art.begin(), art.end(), art.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return art == "EXAKT";
}

// The window's raw price, which an accessory may take a share of.
double fensterRasterpreis(Connection& con, const Recordset& z)
{
    const auto tabelle = con.tableName(A::Positionen());
    const auto id = Datenbankzahl::Ganzzahl(z.value("IDfenster"));
    if (!tabelle || !id) return 0;
    return Datenbankzahl::Zahl(con.queryValue("SELECT Rasterpreis FROM " + quoteName(*tabelle) + " WHERE ID = ?", {Value(*id)}))
        .value_or(0);
}

double tabellenpreis(const Recordset& z)
{
    const std::string tabelle = text(z, "Preistabelle"), nummer = text(z, "UnterPositionsnummer");
    const double x = schluesselwert(z, "PreisSchluesselFeldX"), y = schluesselwert(z, "PreisSchluesselFeldY");
    const auto a = PreisSuchen(T::PfadZubehoer, tabelle, x, y, exakterZugriff(text(z, "Preistabellenzugriffsart")));
    double preis = a.preis;
    switch (a.ergebnis) {
    case Preisergebnis::Gefunden: break;
    case Preisergebnis::TabelleFehlt: throw Abbruch{};
    case Preisergebnis::TabelleLeer:
    case Preisergebnis::ZelleLeer: kaputteTabelle("Z" + text(z, "ID"), tabelle, nummer);
    case Preisergebnis::UngueltigerPreis: ungueltigerPreis("Z" + text(z, "ID"), tabelle, a);
    case Preisergebnis::Ausserhalb:
        melden(keinPreisText("Der Preis für die Zubehörposition: '", nummer, tabelle, "' wurde kein Wert für x=",
                             Zahlen::ZahlAlsText(x) + "/y=" + Zahlen::ZahlAlsText(y)));
        preis = 0;
    }
    const auto proLfdm = static_cast<int>(zahl(z, "IstProLfdmM"));
    if (proLfdm >= 1 && proLfdm <= 3) preis = preis / 1000 * zahl(z, "M" + std::to_string(proLfdm));
    if (const double aufschlag = zahl(z, "AufschlagProzAufPreistabelle"); aufschlag > 0) preis *= aufschlag / 100 + 1;
    return preis;
}

// An accessory priced by its measure whose measure is empty or 0 costs nothing by it: said once.
void ohneMass(const Recordset& z, const char* mass, const std::string& wie)
{
    einmalMelden("Z" + text(z, "ID") + " " + mass,
                 Funktionen::Uebersetze("Die Zubehörposition '") + text(z, "UnterPositionsnummer") +
                     Funktionen::Uebersetze("' wird ") + wie + Funktionen::Uebersetze(" berechnet, aber ihr Maß ") + mass +
                     Funktionen::Uebersetze(" ist leer oder 0. Dieser Teil ihres Preises ist 0,00."));
}

// Unit prices to the cent, as a position's.
struct Zubehoerpreise {
    double autoEP = 0, ep = 0, einkauf = 0, menge = 1;
    double gp() const { return Zahlen::Centbetrag(menge * ep); }
};

// Fixed price, running metre, square metre, the window's share, the table price, then the
// minimum: in this order.
double automatischerPreis(Connection& con, const Recordset& z, std::optional<double> menge)
{
    const double m1 = zahl(z, "M1"), m2 = zahl(z, "M2");
    double lfdm = zahl(z, "LfdmPreisM1");
    // A glazing-bar accessory's price per metre is for all its bars together.
    if (istSprossen(z) && menge && stueck(*menge) != 0) lfdm /= stueck(*menge);
    double s = zahl(z, "PreisFix");
    if (lfdm > 0) {
        // Glazing bars have no length on a window without bars.
        if (m1 == 0 && !istSprossen(z)) ohneMass(z, "M1", Funktionen::Uebersetze("nach laufenden Metern"));
        s += m1 / 1000 * lfdm;
    }
    if (const double qm = zahl(z, "QmPreisM1M2"); qm > 0) {
        if (m1 == 0 || m2 == 0) ohneMass(z, m1 == 0 ? "M1" : "M2", Funktionen::Uebersetze("nach Fläche"));
        s += m1 / 1000 * (m2 / 1000) * qm;
    }
    if (const double anteil = zahl(z, "AufschlagProzAufRasterpreis"); anteil > 0)
        s += fensterRasterpreis(con, z) / 100 * anteil;
    if (!text(z, "Preistabelle").empty()) s += tabellenpreis(z);
    return std::max(s, zahl(z, "MinPreis"));
}

// Zubehoermasse::OhneSeinFeld on the pricing's own columns of the row.
bool ohneSeinFeld(const Recordset& z)
{
    const auto fenster = Datenbankzahl::Ganzzahl(z.value("IDfenster"));
    return fenster && Zubehoermasse::OhneSeinFeld(*fenster, wert(z, "Visualisierungsschluessel"),
                                                  {wert(z, "M1UebernehmenVon"), wert(z, "M2UebernehmenVon"),
                                                   wert(z, "M3UebernehmenVon")},
                                                  wert(z, "Feld"));
}

Zubehoerpreise zubehoerRechnen(Connection& con, const Recordset& z)
{
    Zubehoerpreise p;
    const auto menge = zahlOderKeine(z, "Anzahl");
    // A part that sits on a field its window does not have is not built and charges nothing; the
    // build tells the user. A part built along the frame is charged whatever its field.
    if (ohneSeinFeld(z)) {
        p.menge = menge ? stueck(*menge) : 1;
        return p;
    }
    p.autoEP = Zahlen::Centbetrag(automatischerPreis(con, z, menge));
    p.einkauf = Zahlen::Centbetrag(p.autoEP * (1 - zahl(z, "EinkaufsRabattProzent") / 100));
    p.ep = Zahlen::Centbetrag(manuellerPreis(z).value_or(p.autoEP));
    // Without a quantity the totals are the unit prices.
    p.menge = menge ? stueck(*menge) : 1;
    return p;
}

void zubehoerBerechnen(Schritt& schritt, std::int32_t id)
{
    Connection& con = schritt.con;
    const std::string tabelle = tabelleDesAngebots(con, A::Zubehoer());
    const Recordset z = zeileLesen(con, tabelle, id, "Die Zubehörposition mit der ID ", zubehoerspalten(con, tabelle, id));
    const Zubehoerpreise p = zeilenwerteGeprueft(tabelle, std::to_string(id), [&] { return zubehoerRechnen(con, z); });
    schritt.geaendert |= zeileSchreiben(con, tabelle, id,
                                        {{"PreisDerEinzelUnterposition", p.ep},
                                         {"Einkaufspreis", p.einkauf},
                                         {"GP", p.gp()},
                                         {"EinkaufspreisGP", p.menge * p.einkauf}});
    schritt.danach.emplace_back([id, p] {
        zeigen(Positionsbearbeitung::Aktuell().GridZubehoer, id,
               {{"AutoEP", p.autoEP}, {"DB", Zahlen::Centbetrag(p.ep - p.einkauf)}, {"GP", p.gp()}});
    });
}

} // namespace

std::string Fensterpreistext(double ohneZubehoer, double mitZubehoer)
{
    // The amounts read as every other amount of the program: the number, then its currency.
    return Funktionen::Uebersetze("Fensterpreis ohne Zubehör:") + " " + Zahlen::FormatBetrag(ohneZubehoer) + " €;   " +
           Funktionen::Uebersetze("mit Zubehör:") + " " + Zahlen::FormatBetrag(mitZubehoer) + " €";
}

void PositionspreisBerechnen(std::int32_t ID_Position)
{
    inEinemSchritt([&](Schritt& s) { positionBerechnen(s, ID_Position); });
}

void GesamtpreiseAktualisieren()
{
    inEinemSchritt([](Schritt& s) { gesamtpreiseBerechnen(s); });
}

void ZubehoerpreisBerechnen(std::int32_t ID_Zubehoer)
{
    inEinemSchritt([&](Schritt& s) { zubehoerBerechnen(s, ID_Zubehoer); });
}

void ZubehoerpreiseBerechnen(const std::vector<std::int32_t>& IDs)
{
    if (IDs.empty()) return;
    inEinemSchritt([&](Schritt& s) {
        for (const auto id : IDs) abfangen([&] { zubehoerBerechnen(s, id); });
    });
}

void PreismeldungenFreigeben() { gezeigteHinweise().clear(); }

void PreishinweisEinmal(const std::string& schluessel, const std::string& text) { einmalMelden(schluessel, text); }

} // namespace FeDiFunktionen
