/*
 * Prices window positions, accessory sub-positions and the offer's totals, writes them into the
 * order database and updates the matching rows of the position and accessory grids. Each public
 * entry point runs its work through geschuetzt, which does nothing without an offer id or an order
 * database path and turns a thrown Abbruch, TalvError or std::exception into a message. A write
 * runs in order: open the order database (refused when read-only), resolve the offer's table, read
 * the row, compute, check every target column, write inside one writing call, then refresh the
 * grid. Anything thrown before the write leaves the tables as they were.
 */
#include "offers/Preisberechnung.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionen.h"
#include "core/Funktionen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/Preistabelle.h"
#include "offers/Tabellenmeldung.h"
#include "platform/common/Runden.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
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

// Every message of this file, errors and price warnings alike, goes to the surface of the current
// position editor.
void melden(const std::string& text) { Positionsbearbeitung::Aktuell().Oberflaeche().Nachricht(text); }

std::optional<double> wert(const Value& v)
{
    if (v.isEmpty() || v.isNull()) return std::nullopt;
    try {
        return v.toDouble();
    } catch (...) {
        return std::nullopt;
    }
}

// A column that is missing, empty or no number counts as 0.
double zahl(const Recordset& rs, const std::string& spalte)
{
    // Unlike wert, this cannot tell an absent number from a stored 0, so callers treat both alike.
    return rs.hasField(spalte) ? wert(rs.value(spalte)).value_or(0) : 0;
}

std::string text(const Recordset& rs, const std::string& spalte)
{
    // A missing column reads as empty, so a test such as Bestellen == "ja" fails and an empty
    // Preistabelle skips the table lookup.
    return rs.hasField(spalte) ? rs.value(spalte).toText() : std::string();
}

// Quantities count as whole numbers, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double stueck(double anzahl) { return platform::rundeHalbZuGerade(anzahl); }

// A manual unit price is set when the row holds one that is not negative: an emptied cell
// stores -1.
std::optional<double> manuellerPreis(const Recordset& rs)
{
    const auto p = rs.hasField("EPmanuell") ? wert(rs.value("EPmanuell")) : std::nullopt;
    // A stored -1 gives no manual price, while a stored 0 is kept and overrides the automatic
    // price with zero.
    return p && *p >= 0 ? p : std::nullopt;
}

std::string tabelleDesAngebots(Connection& con, const std::string& name)
{
    const auto t = con.tableName(name);
    if (!t) {
        // The report comes from TabelleFehlt, so the Abbruch carries no text and geschuetzt shows
        // nothing more.
        Tabellenmeldung::TabelleFehlt(name, T::PfadAuftragsdaten);
        throw Abbruch{};
    }
    return *t;
}

// Opens the order database for the prices; a file that cannot take them changes nothing.
std::shared_ptr<Connection> auftragZumSchreiben()
{
    auto con = Verbindung(T::PfadAuftragsdaten);
    // Checked before anything is read or computed, so a read-only file costs no lookups.
    if (con->isReadOnly())
        throw Abbruch{Funktionen::Uebersetze("Die Auftragsdatenbank '") + T::PfadAuftragsdaten +
                      Funktionen::Uebersetze("' ist schreibgeschützt. Die Preise wurden nicht geändert.")};
    return con;
}

Recordset zeileLesen(Connection& con, const std::string& tabelle, std::int32_t id, const char* was)
{
    // The id is bound as a parameter; an empty result stops the pricing with a message naming the
    // id.
    auto rs = con.query("SELECT * FROM " + quoteName(tabelle) + " WHERE ID = ?", {Value(id)});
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

void zeileSchreiben(Connection& con, const std::string& tabelle, std::int32_t id, const Spaltenwerte& werte)
{
    std::string sql = "UPDATE " + quoteName(tabelle) + " SET ";
    std::vector<Value> parameter;
    for (const auto& [spalte, w] : werte) {
        sql += (parameter.empty() ? "" : ", ") + quoteName(spalte) + " = ?";
        parameter.push_back(w);
    }
    // The id goes last because its placeholder in WHERE comes after all the SET placeholders; for
    // two columns a and b the statement is "SET a = ?, b = ? WHERE ID = ?" with parameters {a, b,
    // id}.
    parameter.emplace_back(id);
    con.execute(sql + " WHERE ID = ?", parameter);
}

void inEinemSchritt(Connection& con, const std::string& tabelle, std::int32_t id, const Spaltenwerte& werte)
{
    spaltenPruefen(con, tabelle, werte);
    // The columns are checked before writing is entered, so a missing column throws before any
    // UPDATE runs.
    con.writing([&] { zeileSchreiben(con, tabelle, id, werte); });
}

// Stores the numeric amount and shows it in the currency format.
void zelle(Gitter& g, int zeile, int spalte, double betrag) { g.SetZahl(zeile, spalte, betrag, Zahlen::FormatBetrag(betrag)); }

// Runs one pricing; what stops it is reported and leaves the tables and lists unchanged.
// Without an order database or a current offer there are no prices to keep.
template <typename Arbeit>
void geschuetzt(Arbeit&& arbeit)
{
    // Returns silently, with no message.
    if (T::IDAngebot == 0 || T::PfadAuftragsdaten.empty()) return;
    try {
        arbeit();
    } catch (const Abbruch& a) {
        if (!a.text.empty()) melden(a.text);
    } catch (const TalvError& e) {
        melden(e.description);
    } catch (const std::exception& e) {
        melden(e.what());
    }
}

// --- window positions -------------------------------------------------------------------------

// The facade element that holds the position: its shape decides the shape surcharge, whichever
// element happens to be marked. None when no element of the conservatory holds it.
const CFassadenelement* elementMitPosition(std::int32_t id)
{
    // An id of 0 is never matched, since 0 marks an element that holds no position.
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
    // A sloped element or one with more than four polygon points, say a five-point gable, takes
    // the shape surcharge; a plain four-point rectangle does not.
    return e && (e->schraeg || e->Polypunkte.Count() > 4);
}

std::string keinPreisText(const std::string& was, const std::string& nummer, const std::string& tabelle,
                          const std::string& wo)
{
    return Funktionen::Uebersetze(was) + nummer +
           Funktionen::Uebersetze("' konnte nicht ermittelt werden. In der Preistabelle: '") + tabelle +
           Funktionen::Uebersetze("' wurde kein Wert für ") + wo +
           Funktionen::Uebersetze(" gefunden werden. Der Einzelpreis dieser Position wird auf Null gesetzt.");
}

// A table without prices or a cell without one is broken data, not a size beyond the table.
[[noreturn]] void kaputteTabelle(const std::string& tabelle, const std::string& nummer)
{
    // The text is set, so geschuetzt shows it and none of the position's columns are written.
    throw Abbruch{Funktionen::Uebersetze("Die Preistabelle '") + tabelle +
                  Funktionen::Uebersetze("' enthält für die Position '") + nummer +
                  Funktionen::Uebersetze("' keinen Preis. Die Preise wurden nicht geändert.")};
}

// The raw price of the window from its type's price table; 0 for an empty opening, which has
// no table to ask.
double rasterpreis(const Recordset& pos, bool leer)
{
    if (leer) return 0;
    const std::string tabelle = text(pos, "Preistabelle"), nummer = text(pos, "Positionsnummer");
    const double breite = zahl(pos, "Aussenmassrahmenbreite"), hoehe = zahl(pos, "Aussenmassrahmenhoehe");
    // The master database named in the row is found under DatenPfad; the last argument is false,
    // where accessories pass the result of exakterZugriff.
    const auto a = PreisSuchen(T::DatenPfad + text(pos, "Stammdatenbankname"), tabelle, breite, hoehe, false);
    switch (a.ergebnis) {
    case Preisergebnis::Gefunden: return a.preis;
    case Preisergebnis::TabelleFehlt: throw Abbruch{}; // the lookup said so
    case Preisergebnis::TabelleLeer:
    // kaputteTabelle never returns, so these cases cannot fall through into Ausserhalb.
    case Preisergebnis::ZelleLeer: kaputteTabelle(tabelle, nummer);
    case Preisergebnis::Ausserhalb: break;
    }
    // The height is a single-precision value and is shown as one.
    melden(keinPreisText("Der Preis für die Position: '", nummer, tabelle,
                         "Breite=" + Zahlen::ZahlAlsText(breite) + Funktionen::Uebersetze("/Höhe=") +
                             Zahlen::ZahlAlsText(static_cast<float>(hoehe))));
    // A size outside the table only warns: the position is priced and written with a raw price of
    // 0.
    return 0;
}

struct Zubehoersumme {
    double verkauf = 0; // every accessory
    double einkauf = 0; // only those ordered
};

Zubehoersumme zubehoerDerPosition(Connection& con, std::int32_t id)
{
    const std::string tabelle = tabelleDesAngebots(con, A::Zubehoer());
    // IDfenster is matched against the id as text.
    auto rs = con.query("SELECT * FROM " + quoteName(tabelle) + " WHERE IDfenster = ?", {Value(std::to_string(id))});
    Zubehoersumme s;
    for (; !rs.eof(); rs.moveNext()) {
        const double n = stueck(zahl(rs, "Anzahl"));
        s.verkauf += n * zahl(rs, "PreisDerEinzelUnterposition");
        // Sales count every accessory, while purchase counts only those whose Bestellen is exactly
        // "ja".
        if (text(rs, "Bestellen") == "ja") s.einkauf += n * zahl(rs, "Einkaufspreis");
    }
    return s;
}

struct Positionspreise {
    // raster is the table price, autoEP that price after the surcharges, ep the manual price or
    // else autoEP, einkauf the purchase price taken from autoEP, menge the rounded quantity.
    double raster = 0, autoEP = 0, ep = 0, einkauf = 0, menge = 0;
    Zubehoersumme zubehoer;
    double gp() const { return menge * ep; }
    // Accessory sums are per piece of the window: menge 2, ep 400 and accessories worth 50 give
    // 2*50 + 800 = 900.
    double gpInklZubehoer() const { return menge * zubehoer.verkauf + gp(); }
    double einkaufInklZubehoer() const { return menge * einkauf + menge * zubehoer.einkauf; }
};

Positionspreise positionRechnen(Connection& con, const Recordset& pos, std::int32_t id)
{
    Positionspreise p;
    // An empty opening is recognised by its first description line alone.
    const bool leer = text(pos, "BezeichnungZ1") == Funktionen::Leerposition();
    p.raster = rasterpreis(pos, leer);
    double preis = p.raster;
    if (sonderform(id)) preis *= zahl(pos, "AufschlagProzent") / 100 + 1;
    // Raw 1000 with a 10 % shape surcharge gives 1100; a 5 % contour surcharge gives 1155, and 20
    // absolute gives 1175.
    preis = preis * (zahl(pos, "KonturAufschlagProz") / 100 + 1) + zahl(pos, "KonturAufschlagAbs");
    // An empty opening keeps 0 even when an absolute contour surcharge is set.
    p.autoEP = leer ? 0 : preis;
    // Purchase follows the automatic price, not a manual one: autoEP 1175 with a 30 % discount
    // gives 822.5.
    p.einkauf = p.autoEP * (1 - zahl(pos, "EinkaufsRabattProzent") / 100);
    p.ep = manuellerPreis(pos).value_or(p.autoEP);
    p.menge = stueck(zahl(pos, "Anzahl"));
    p.zubehoer = zubehoerDerPosition(con, id);
    return p;
}

void positionsZeileZeigen(std::int32_t id, const Positionspreise& p)
{
    auto& pb = Positionsbearbeitung::Aktuell();
    Gitter& g = pb.GridPositionen;
    // Column 0 is searched for the id; a result of 0 or less leaves the grid untouched.
    const int zeile = g.ZeileMitText(0, std::to_string(id));
    if (zeile > 0) {
        zelle(g, zeile, 10, p.autoEP);
        // Column 12 shows the margin of one piece, the unit price minus the purchase price.
        zelle(g, zeile, 12, p.ep - p.einkauf);
        zelle(g, zeile, 13, p.gp());
        zelle(g, zeile, 14, p.gpInklZubehoer());
    }
    // The window price line is shown even when the grid has no row for the position.
    pb.Oberflaeche().FensterpreisAnzeigen(Funktionen::Uebersetze("Fensterpreis ohne Zubehör: €") + " " +
                                          Zahlen::FormatBetrag(p.gp()) + Funktionen::Uebersetze(";   mit Zubehör: €") +
                                          " " + Zahlen::FormatBetrag(p.gpInklZubehoer()));
}

void positionBerechnen(std::int32_t id)
{
    auto con = auftragZumSchreiben();
    const std::string tabelle = tabelleDesAngebots(*con, A::Positionen());
    const Recordset pos = zeileLesen(*con, tabelle, id, "Die Position mit der ID ");
    const Positionspreise p = positionRechnen(*con, pos, id);
    // All eight columns are checked before any of them is written.
    inEinemSchritt(*con, tabelle, id,
                   {{"Rasterpreis", p.raster},
                    {"AutoEP", p.autoEP},
                    {"PreisDerEinzelposition", p.ep},
                    {"Einkaufspreis", p.einkauf},
                    {"GP", p.gp()},
                    {"EinkaufspreisGP", p.menge * p.einkauf},
                    {"GPinklZubehoer", p.gpInklZubehoer()},
                    {"EinkaufsGPinklZubehoer", p.einkaufInklZubehoer()}});
    positionsZeileZeigen(id, p);
}

// --- offer totals -----------------------------------------------------------------------------

// Per position (IDfenster as written): the sales and purchase value of one piece's accessories,
// every accessory counted, ordered or not.
std::unordered_map<std::string, Zubehoersumme> zubehoerJePosition(Connection& con)
{
    std::unordered_map<std::string, Zubehoersumme> summen;
    auto rs = con.query("SELECT * FROM " + quoteName(tabelleDesAngebots(con, A::Zubehoer())));
    for (; !rs.eof(); rs.moveNext()) {
        const double n = stueck(zahl(rs, "Anzahl"));
        // Keys are the IDfenster texts as stored, so a row counts for a position only when that
        // text equals std::to_string of its id.
        auto& s = summen[text(rs, "IDfenster")];
        s.verkauf += n * zahl(rs, "PreisDerEinzelUnterposition");
        // Purchase here counts every accessory, not only those with Bestellen "ja" as in
        // zubehoerDerPosition.
        s.einkauf += n * zahl(rs, "Einkaufspreis");
    }
    return summen;
}

void gesamtpreiseBerechnen()
{
    auto con = auftragZumSchreiben();
    const std::string positionen = tabelleDesAngebots(*con, A::Positionen());
    // The offer's head row lives in the table named by Vorgangsart and is addressed by IDAngebot.
    const std::string kopf = tabelleDesAngebots(*con, T::Vorgangsart);
    const auto zubehoer = zubehoerJePosition(*con);
    double verkauf = 0, einkauf = 0;
    std::vector<std::pair<std::int32_t, double>> inklZubehoer;
    auto rs = con->query("SELECT * FROM " + quoteName(positionen) + " ORDER BY ID");
    for (; !rs.eof(); rs.moveNext()) {
        const auto id = static_cast<std::int32_t>(rs.value("ID").toInt());
        // The stored unit price is used as it stands; positions are not re-priced here.
        const double q = stueck(zahl(rs, "Anzahl")), ep = zahl(rs, "PreisDerEinzelposition");
        const auto z = zubehoer.find(std::to_string(id));
        const Zubehoersumme s = z != zubehoer.end() ? z->second : Zubehoersumme{};
        // Quantity 2, unit price 400 and accessories of 50 per piece add 2*400 + 2*50 = 900 to the
        // offer's sales total.
        verkauf += q * ep + q * s.verkauf;
        einkauf += q * zahl(rs, "Einkaufspreis") + q * s.einkauf;
        inklZubehoer.emplace_back(id, q * ep + q * s.verkauf);
    }
    // The empty values serve only to name the columns; the checks run after reading and before the
    // single write below.
    spaltenPruefen(*con, positionen, {{"GPinklZubehoer", {}}});
    spaltenPruefen(*con, kopf, {{"GP", {}}, {"Einkaufspreis", {}}});
    // Every position's GPinklZubehoer and the head row's totals are written within one writing
    // call.
    con->writing([&] {
        for (const auto& [id, betrag] : inklZubehoer) zeileSchreiben(*con, positionen, id, {{"GPinklZubehoer", betrag}});
        zeileSchreiben(*con, kopf, T::IDAngebot, {{"GP", verkauf}, {"Einkaufspreis", einkauf}});
    });
    Gitter& g = Positionsbearbeitung::Aktuell().GridPositionen;
    for (const auto& [id, betrag] : inklZubehoer)
        if (const int zeile = g.ZeileMitText(0, std::to_string(id)); zeile > 0) zelle(g, zeile, 14, betrag);
}

// --- accessory sub-positions ------------------------------------------------------------------

bool istSprossen(const Recordset& z)
{
    const auto s = wert(z.hasField("Visualisierungsschluessel") ? z.value("Visualisierungsschluessel") : Value());
    // Only the values 200 and 220 mark a glazing-bar accessory; a missing or non-numeric key does
    // not.
    return s && (*s == 200 || *s == 220);
}

// The value of the row's column that a key field names; 0 when it names none or holds none.
double schluesselwert(const Recordset& z, const std::string& feld)
{
    const std::string spalte = text(z, feld);
    // The key field holds a column name: if PreisSchluesselFeldX holds "M1", the value of M1 is
    // used.
    return spalte.empty() ? 0 : zahl(z, spalte);
}

bool exakterZugriff(std::string art)
{
    // The comparison ignores case, so "exakt" and "Exakt" both select exact access.
    std::transform(art.begin(), art.end(), art.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return art == "EXAKT";
}

// The window's raw price, which an accessory may take a share of.
double fensterRasterpreis(Connection& con, const Recordset& z)
{
    const auto tabelle = con.tableName(A::Positionen());
    const auto id = wert(z.value("IDfenster"));
    if (!tabelle || !id) return 0;
    // Reads the window's Rasterpreis as last stored; a missing table, window id or value gives 0.
    return wert(con.queryValue("SELECT Rasterpreis FROM " + quoteName(*tabelle) + " WHERE ID = ?", {Value(*id)})).value_or(0);
}

double tabellenpreis(const Recordset& z)
{
    const std::string tabelle = text(z, "Preistabelle"), nummer = text(z, "UnterPositionsnummer");
    const double x = schluesselwert(z, "PreisSchluesselFeldX"), y = schluesselwert(z, "PreisSchluesselFeldY");
    // Accessory price tables come from the accessory master database, not from the window's.
    const auto a = PreisSuchen(T::PfadZubehoer, tabelle, x, y, exakterZugriff(text(z, "Preistabellenzugriffsart")));
    double preis = a.preis;
    switch (a.ergebnis) {
    case Preisergebnis::Gefunden: break;
    case Preisergebnis::TabelleFehlt: throw Abbruch{};
    case Preisergebnis::TabelleLeer:
    case Preisergebnis::ZelleLeer: kaputteTabelle(tabelle, nummer);
    case Preisergebnis::Ausserhalb:
        melden(keinPreisText("Der Preis für die Zubehörposition: '", nummer, tabelle,
                             "x=" + Zahlen::ZahlAlsText(x) + "/y=" + Zahlen::ZahlAlsText(y)));
        // A key outside the table warns and contributes 0; the other price parts still count.
        preis = 0;
    }
    const auto proLfdm = static_cast<int>(zahl(z, "IstProLfdmM"));
    // IstProLfdmM picks M1 to M3 as the length in mm, the cast dropping any fraction: price 40 and
    // M2 = 2500 give 40/1000*2500 = 100.
    if (proLfdm >= 1 && proLfdm <= 3) preis = preis / 1000 * zahl(z, "M" + std::to_string(proLfdm));
    // Only a positive surcharge applies; 0 or a negative value leaves the table price as it is.
    if (const double aufschlag = zahl(z, "AufschlagProzAufPreistabelle"); aufschlag > 0) preis *= aufschlag / 100 + 1;
    return preis;
}

struct Zubehoerpreise {
    double autoEP = 0, ep = 0, einkauf = 0, menge = 1;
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
    if (lfdm > 0) s += m1 / 1000 * lfdm;
    // Sizes are in mm: M1 1200, M2 800 and 50 per square metre add 1.2*0.8*50 = 48.
    if (const double qm = zahl(z, "QmPreisM1M2"); qm > 0) s += m1 / 1000 * (m2 / 1000) * qm;
    if (const double anteil = zahl(z, "AufschlagProzAufRasterpreis"); anteil > 0)
        s += fensterRasterpreis(con, z) / 100 * anteil;
    if (!text(z, "Preistabelle").empty()) s += tabellenpreis(z);
    // MinPreis is a floor on the sum, not an addition.
    return std::max(s, zahl(z, "MinPreis"));
}

Zubehoerpreise zubehoerRechnen(Connection& con, const Recordset& z)
{
    Zubehoerpreise p;
    // A missing, empty or non-numeric quantity gives no value here, which the bar division and the
    // totals each treat differently.
    const auto menge = wert(z.hasField("Anzahl") ? z.value("Anzahl") : Value());
    p.autoEP = automatischerPreis(con, z, menge);
    p.einkauf = p.autoEP * (1 - zahl(z, "EinkaufsRabattProzent") / 100);
    // A manual unit price replaces only the sales price; purchase still follows autoEP.
    p.ep = manuellerPreis(z).value_or(p.autoEP);
    // Without a quantity the totals are the unit prices.
    p.menge = menge ? stueck(*menge) : 1;
    return p;
}

void zubehoerBerechnen(std::int32_t id)
{
    auto con = auftragZumSchreiben();
    const std::string tabelle = tabelleDesAngebots(*con, A::Zubehoer());
    const Recordset z = zeileLesen(*con, tabelle, id, "Die Zubehörposition mit der ID ");
    const Zubehoerpreise p = zubehoerRechnen(*con, z);
    // All four columns are checked before any of them is written.
    inEinemSchritt(*con, tabelle, id,
                   {{"PreisDerEinzelUnterposition", p.ep},
                    {"Einkaufspreis", p.einkauf},
                    {"GP", p.menge * p.ep},
                    {"EinkaufspreisGP", p.menge * p.einkauf}});
    Gitter& g = Positionsbearbeitung::Aktuell().GridZubehoer;
    // The accessory grid uses columns 12, 14 and 15, unlike the position grid.
    if (const int zeile = g.ZeileMitText(0, std::to_string(id)); zeile > 0) {
        zelle(g, zeile, 12, p.autoEP);
        zelle(g, zeile, 14, p.ep - p.einkauf);
        zelle(g, zeile, 15, p.menge * p.ep);
    }
}

} // namespace

void PositionspreisBerechnen(std::int32_t ID_Position)
{
    // Any failure is reported inside geschuetzt; nothing is thrown to the caller.
    geschuetzt([&] { positionBerechnen(ID_Position); });
}

void GesamtpreiseAktualisieren()
{
    // Reads the stored unit prices, so positions and accessories priced before this call are the
    // ones counted.
    geschuetzt([] { gesamtpreiseBerechnen(); });
}

void ZubehoerpreisBerechnen(std::int32_t ID_Zubehoer)
{
    geschuetzt([&] { zubehoerBerechnen(ID_Zubehoer); });
}

} // namespace FeDiFunktionen
