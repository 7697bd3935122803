// Accessory sub-positions of the current window position: a row of the offer's accessory table
// made from an accessory record of the catalogue, and the accessory list that shows and prices
// them.
#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/ModellUmgebung.h"
#include "offers/Katalogwerte.h"
#include "offers/Listenspalten.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "offers/FeDiFunktionenZubehoermasse.h"
#include "offers/FeDiFunktionenZubehoerpositionen.h"
#include "offers/Tabellenmeldung.h"
#include "platform/common/ErrorText.h"
#include "platform/common/FlaggeSolange.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <algorithm>

namespace {

namespace T = TALVDeklarationen;
namespace A = Angebotstabellen;
using platform::db::Connection;
using platform::db::Recordset;
using platform::db::Value;
using Zubehoermasse::Zeile;

// Columns an accessory row takes from its record unchanged.
constexpr const char* kKopierteSpalten[] = {
    "BezeichnungZ1", "BezeichnungZ2", "BezeichnungZ3", "BezeichnungZ4", "BezeichnungZ5", "BezeichnungPrint",
    "Artikelnummer", "FarbeInnenTABELLEoFIX", "FarbeAussenTABELLEoFIX", "Mengeneinheit", "M1Bezeichnung",
    "M2Bezeichnung", "M3Bezeichnung", "M1TABELLEoFIXoVARIABEL", "M2TABELLEoFIXoVARIABEL", "M3TABELLEoFIXoVARIABEL",
    "PreisFix", "Bitmap", "Objektname", "LfdmPreisM1", "QmPreisM1M2", "AufschlagProzAufRasterpreis", "Preistabelle",
    "Preistabellenzugriffsart", "IstProLfdmM", "AufschlagProzAufPreistabelle", "PreisSchluesselFeldX",
    "PreisSchluesselFeldY", "MinPreis", "Visualisierungsschluessel", "M1UebernehmenVon", "M2UebernehmenVon",
    "M3UebernehmenVon", "M1Min", "M2Min", "M3Min", "M1Max", "M2Max", "M3Max", "LageTABELLEoFIXoVARIABEL",
    "Einbaumass1", "Einbaumass2", "Einbaumass3", "UebernahmeKorrM1", "UebernahmeKorrM2", "UebernahmeKorrM3"};

bool IstSprossenzubehoer(const Value& visualisierungsschluessel)
{
    const auto schluessel = Zubehoermasse::Zahl(visualisierungsschluessel);
    return schluessel && (*schluessel == 200 || *schluessel == 220);
}

// What a lookup that finds nothing gives: an empty cell.
Value OderLeer(const Value& wert) { return wert.isEmpty() ? Value::null() : wert; }

Value Nachschlagen(const std::string& pfad, const std::string& tabelle, const std::string& schluesselSpalte,
                   const Value& schluessel, const std::string& spalte)
{
    const std::string text = schluessel.toText();
    if (text.empty()) return Value::null();
    return OderLeer(FeDiFunktionen::GetDBWert(pfad, tabelle, schluesselSpalte, text, spalte));
}

// The sub-position number after the highest one of the window position, as a number: past
// "99" the text order of the numbers is no longer their order.
std::string NaechsteUnterpositionsnummer(Connection& con, const std::string& idFenster)
{
    const std::string tabelle = con.tableName(A::Zubehoer()).value_or(A::Zubehoer());
    FeDiFunktionen::IndexAufIDfensterAnlegen(con, tabelle);
    auto rs = con.query("SELECT UnterPositionsnummer FROM " + platform::db::quoteName(tabelle) +
                            FeDiFunktionen::WhereIDfensterGleich(),
                        {Value(idFenster)});
    double hoechste = 0;
    for (; !rs.eof(); rs.moveNext()) hoechste = std::max(hoechste, Zahlen::Int(Zahlen::Val(rs.value(0).toText())));
    const std::string nummer = Zahlen::ZahlAlsText(hoechste + 1);
    return nummer.size() == 1 ? "0" + nummer : nummer;
}

std::string Feld(const Recordset& rsTyp, const CFenster& fenster)
{
    std::string feld = rsTyp.value("StdFeld").toText();
    if (feld == "1st") feld = fenster.GetOrtErstesFeldOhneChilds();
    if (feld == "1stf") feld = fenster.GetOrtErstesFeldOhneChildsMitFluegel();
    return feld;
}

// The accessory row for the record, complete but for its number, and what the bounds changed in
// its measures (not told yet); false (reported) when a takeover key names no column.
bool ZeileAufbauen(Zeile& z, Zubehoermasse::Klemmungen& klemmungen, const Recordset& rsTyp,
                   const std::string& herstellerkennung, std::int32_t idFenster, const std::string& stammPfad)
{
    for (const char* spalte : kKopierteSpalten) z.Setzen(spalte, rsTyp.value(spalte));
    z.Setzen("IDinTabelle", rsTyp.value("ID"));
    z.Setzen("Herstellerkennung", Stringoperationen::GrossBuchstaben(herstellerkennung));
    for (const char* m : {"M1", "M2", "M3"}) z.Setzen(m, rsTyp.value(m));
    z.Setzen("Feld", Feld(rsTyp, AktuellesFenster()));
    if (!Zubehoermasse::UebernehmenBeimEinfuegen(z, idFenster, AktuellesFenster())) return false;
    z.Setzen("Lage", rsTyp.value("StdLage"));
    z.Setzen("MTK", rsTyp.value("StdMTK"));
    for (const std::string seite : {"Innen", "Aussen"}) {
        z.Setzen("Farbe" + seite, rsTyp.value("Farbe" + seite));
        z.Setzen("Farbe" + seite + "Herstellerkennung",
                 Stringoperationen::GrossBuchstaben(rsTyp.value("Farbe" + seite + "Herstellerkennung").toText()));
    }
    z.Setzen("IDfenster", std::to_string(idFenster));
    z.Setzen("Anzahl", IstSprossenzubehoer(rsTyp.value("Visualisierungsschluessel"))
                           ? Nachschlagen(stammPfad, "G_Sprossenbilder", "Bezeichnung", z.Wert("Lage"), "AnzahlSprossensetzen")
                           : rsTyp.value("StdAnzahl"));
    z.Setzen("Stammdatenbankname", Stringoperationen::DateinameAusPfad(stammPfad));
    z.Setzen("Tabellenname", T::AktuelleZubehoerTabelle);
    z.Setzen("Bestellen", "ja");
    const auto gruppe = Zubehoermasse::Zahl(rsTyp.value("IDWarengruppe"));
    const Value rabatt = gruppe ? Nachschlagen(stammPfad, "G_Warengruppen", "ID", Value(Zahlen::CLng(*gruppe)),
                                               "EinkaufsRabattProzent")
                                : Value::null();
    // A goods group the table lacks gives no purchase discount: said once per insertion.
    if (gruppe && rabatt.isNull())
        FeDiFunktionen::PreishinweisEinmal(
            "W" + rsTyp.value("IDWarengruppe").toText(),
            Funktionen::Uebersetze("Die Warengruppe '") + rsTyp.value("IDWarengruppe").toText() +
                Funktionen::Uebersetze("' des Zubehörs fehlt in der Tabelle 'G_Warengruppen'. Der Einkaufspreis ist gleich dem Verkaufspreis."));
    z.Setzen("EinkaufsRabattProzent", rabatt);
    z.Setzen("VorgangsID", T::IDAngebot);
    z.Setzen("Bestellstatus", 0);
    klemmungen = Zubehoermasse::KorrigierenUndBegrenzenStill(z);
    for (const char* preis : {"Preisdereinzelunterposition", "Einkaufspreis", "EinkaufspreisGP"}) z.Setzen(preis, 0);
    return true;
}

std::int64_t ZeileEinfuegen(Connection& con, const Zeile& z)
{
    std::string spalten, fragen;
    std::vector<Value> werte;
    for (const auto& [spalte, wert] : z.Werte()) {
        spalten += (werte.empty() ? "" : ", ") + platform::db::quoteName(spalte);
        fragen += werte.empty() ? "?" : ", ?";
        werte.push_back(OderLeer(wert));
    }
    con.execute("INSERT INTO " + platform::db::quoteName(A::Zubehoer()) + " (" + spalten + ") VALUES (" + fragen + ")",
                werte);
    return con.lastInsertId();
}

// The pattern of a glazing-bar accessory in the manufacturer database the window builder uses;
// 0 when there is none.
std::int32_t MusterId(const std::string& stammPfad, const Value& bezeichnung)
{
    std::int32_t id = 0;
    TryStep::run([&] {
        const auto wert = Zubehoermasse::Zahl(Nachschlagen(stammPfad, "G_Sprossenbilder", "Bezeichnung", bezeichnung, "ID"));
        id = wert ? Zahlen::CLng(*wert) : 0;
    });
    return id;
}

std::string AktuelleStammdatenbank() { return T::PfadStammdatenbank.empty() ? T::PfadUnterbau : T::PfadStammdatenbank; }

void NichtEingefuegt(const std::string& grund)
{
    Meldung::Zeigen(Funktionen::Uebersetze("Das Zubehör wurde nicht eingefügt: ") + grund);
}

std::string Farbname(const Zeile& z, const std::string& seite)
{
    std::string name;
    TryStep::run([&] {
        const std::string id = z.Wert("Farbe" + seite).toText();
        if (id.empty()) return;
        name = FeDiFunktionen::GetDBWert(T::PfadZubehoer, "G_Farben", "ID", id, "BezeichnungPrint",
                                         z.Wert("Farbe" + seite + "Herstellerkennung").toText())
                   .toText();
    });
    return name;
}

void ZeileZeigen(Gitter& g, int zeile, const Zeile& z, std::int32_t position)
{
    g.ZeileFuellen(zeile, [&](const Gitter::Spaltenbeschreibung& s) { return z.Wert(std::string(s.feld)); });
    g.Schreiben(zeile, "Innenfarbe", Farbname(z, "Innen"));
    g.Schreiben(zeile, "Aussenfarbe", Farbname(z, "Aussen"));
    const auto id = std::int32_t(Zahlen::Val(z.Wert("ID").toText()));
    for (int n = 1; n <= 3; ++n)
        g.Schreiben(zeile, "UebernahmeKorrM" + std::to_string(n), Zubehoermasse::Korrekturanzeige(id, n, z));
    // A part on a field the window does not have is shown with its note.
    if (Zubehoermasse::OhneSeinFeld(position, z)) g.Schreiben(zeile, "Feld", Value(Zubehoermasse::Feldanzeige(position, z)));
}

// Only the header row stays.
void Leeren(Gitter& g)
{
    g.SetRows(1);
    g.KopfzeileSchreiben();
}

// False when the order database lacks the offer's accessory table.
bool ZubehoertabelleDa()
{
    bool da = false;
    TryStep::run([&] { da = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->hasTable(A::Zubehoer()); });
    return da;
}

// The window position's accessory rows in the order of their numbers, as numbers.
// The fields the list shows and its fill uses; the table's others are not read.
std::string ListenFelder(Connection& con)
{
    std::vector<std::string> felder = {"Visualisierungsschluessel", "Stammdatenbankname", "FarbeInnen",
                                       "FarbeInnenHerstellerkennung", "FarbeAussen", "FarbeAussenHerstellerkennung",
                                       "M1UebernehmenVon", "M2UebernehmenVon", "M3UebernehmenVon",
                                       // "Ü-Korr" tells a measure a bound stopped by them.
                                       "M1Min", "M2Min", "M3Min", "M1Max", "M2Max", "M3Max"};
    for (const auto& s : Listenspalten::Zubehoer())
        if (!s.feld.empty()) felder.emplace_back(s.feld);
    const auto vorhanden = con.columnNames(A::Zubehoer());
    std::string liste;
    for (const auto& f : felder)
        if (std::any_of(vorhanden.begin(), vorhanden.end(), [&](const std::string& v) { return platform::db::sameName(v, f); }))
            liste += (liste.empty() ? "" : ", ") + platform::db::quoteName(f);
    return liste;
}

std::vector<Zeile> ZubehoerzeilenLesen(std::int32_t idFenster)
{
    auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    const std::string tabelle = con->tableName(A::Zubehoer()).value_or(A::Zubehoer());
    FeDiFunktionen::IndexAufIDfensterAnlegen(*con, tabelle);
    auto rs = con->query("SELECT " + ListenFelder(*con) + " FROM " + platform::db::quoteName(tabelle) +
                             FeDiFunktionen::WhereIDfensterGleich() + " ORDER BY UnterPositionsnummer, ID",
                         {Value(std::to_string(idFenster))});
    std::vector<Zeile> zeilen;
    for (; !rs.eof(); rs.moveNext()) zeilen.push_back(Zeile::Lesen(rs));
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
        return Zahlen::Val(a.Wert("UnterPositionsnummer").toText()) < Zahlen::Val(b.Wert("UnterPositionsnummer").toText());
    });
    return zeilen;
}

// The full path of the window position's manufacturer database; raises when the offer has no
// such position.
std::string Stammdatenbank(Connection& con, std::int32_t idFenster)
{
    const Value name = con.queryValue("SELECT Stammdatenbankname FROM " + platform::db::quoteName(A::Positionen()) +
                                          " WHERE ID = ?",
                                      {Value(idFenster)});
    if (name.isEmpty())
        throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Die gewählte Fensterposition fehlt im Angebot."));
    return T::DatenPfad + name.toText();
}

// Writes the row for the record, numbered after the position's highest number, with its
// glazing-bar table, all in one transaction; returns its ID, 0 when a takeover key refused it
// (reported), and what the bounds changed in its measures (not told). Raises what the database
// raises, with nothing written.
std::int64_t ZeileSchreiben(const Recordset& rsTyp, const std::string& herstellerkennung, std::int32_t idFenster,
                            std::string& nummer, Zubehoermasse::Klemmungen& klemmungen)
{
    if (rsTyp.eof() || rsTyp.bof())
        throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Der Zubehörartikel fehlt im Katalog."));
    // A catalogue number the pricing cannot take never reaches the order database.
    if (const auto m = Katalogwerte::ZeilePruefen(rsTyp))
        throw TalvError(TalvErrorNr::Allgemein,
                        Tabellenmeldung::UngueltigerWert("G_Zubehoer",
                                                         rsTyp.value("ID").toText(), m->spalte, m->wert, m->grund) +
                            Funktionen::Uebersetze(" Das Zubehör wird nicht eingefügt."));
    auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    const std::string stammPfad = Stammdatenbank(*con, idFenster);
    Zeile z;
    if (!ZeileAufbauen(z, klemmungen, rsTyp, herstellerkennung, idFenster, stammPfad)) return 0;
    std::int64_t id = 0;
    con->writing([&] {
        nummer = NaechsteUnterpositionsnummer(*con, std::to_string(idFenster));
        z.Setzen("UnterPositionsnummer", nummer);
        id = ZeileEinfuegen(*con, z);
        if (IstSprossenzubehoer(z.Wert("Visualisierungsschluessel")))
            FeDiFunktionen::SprossenbildTabelleAnlegen(MusterId(AktuelleStammdatenbank(), rsTyp.value("StdLage")),
                                                       std::int32_t(id));
    });
    return id;
}

// After an interactive insertion: the new row listed and priced, the window built anew with its
// front views, and the offer and the window position priced.
void ZeigenUndPreisen(Positionsbearbeitung& bearbeitung, std::int32_t idFenster)
{
    bearbeitung.ListeFuellenZubehoer(idFenster, true);
    try {
        const platform::FlaggeSolange vorschau(T::Vorschau2DZeichnen, true);
        FeDiFunktionen::FensterAufbauen(idFenster);
    } catch (const TalvError& e) {
        Meldung::Zeigen(e.description);
    }
    FeDiFunktionen::GesamtpreiseAktualisieren();
    const Gitter& positionen = bearbeitung.GridPositionen;
    FeDiFunktionen::PositionspreisBerechnen(Zubehoermasse::IDInZeile(positionen, positionen.Row()));
}

} // namespace

bool Positionsbearbeitung::ZubehoerHinzufuegen(Recordset& rsTyp, bool automatisch, const std::string& Herstellerkennung)
{
    LetzteZubehoerID = 0;
    LetzteKlemmungen = {};
    if (!automatisch) FeDiFunktionen::PreismeldungenFreigeben();
    if (GridPositionen.Row() < 1) {
        NichtEingefuegt(Funktionen::Uebersetze("Es ist keine Fensterposition gewählt."));
        return false;
    }
    const std::int32_t idFenster = Zubehoermasse::IDInZeile(GridPositionen, GridPositionen.Row());
    std::string nummer;
    std::int64_t neueId = 0;
    Zubehoermasse::Klemmungen klemmungen{};
    try {
        neueId = ZeileSchreiben(rsTyp, Herstellerkennung, idFenster, nummer, klemmungen);
    } catch (const std::exception& e) {
        NichtEingefuegt(platform::exceptionText(e));
    }
    if (neueId == 0) return false;
    LetzteZubehoerID = std::int32_t(neueId);
    LetzteUnterpositionsnummer = nummer;
    // The bounds are told of the row as it stands; an automatic insertion's caller may still
    // change its measures.
    if (automatisch) LetzteKlemmungen = klemmungen;
    else Zubehoermasse::KlemmungenMelden(klemmungen);
    ModellUmgebung::Aktuell().Geaendert();
    if (!automatisch) ZeigenUndPreisen(*this, idFenster);
    return true;
}

void Positionsbearbeitung::ListeFuellenZubehoer(std::int32_t IDfenster, bool NurNeuenAnfuegen)
{
    Gitter& g = GridZubehoer;
    if (!NurNeuenAnfuegen) Leeren(g);
    ZubehoerlisteFenster = IDfenster;
    LetzteUnterpositionsnummer = "00";
    if (IDfenster == 0) return;
    if (!ZubehoertabelleDa()) {
        Tabellenmeldung::TabelleFehlt(A::Zubehoer(), T::PfadAuftragsdaten);
        return;
    }
    std::vector<Zeile> zeilen;
    TryStep::run([&] { zeilen = ZubehoerzeilenLesen(IDfenster); });
    if (NurNeuenAnfuegen && zeilen.size() > 1) zeilen.erase(zeilen.begin(), zeilen.end() - 1);
    std::vector<std::int32_t> ids;
    for (const Zeile& z : zeilen) {
        const int zeile = g.ZeileAnfuegen();
        TryStep::run([&] { ZeileZeigen(g, zeile, z, IDfenster); });
        g.SetRow(zeile);
        g.SetTopRow(zeile);
        LetzteUnterpositionsnummer = z.Wert("UnterPositionsnummer").toText();
        const std::int32_t id = Zahlen::CLng(z.Wert("ID").toDouble());
        ids.push_back(id);
        TryStep::run([&] {
            if (T::ZubehoerpaketWirdEingefuegt && IstSprossenzubehoer(z.Wert("Visualisierungsschluessel")))
                FeDiFunktionen::SprossenbildTabelleAnlegen(
                    MusterId(T::DatenPfad + z.Wert("Stammdatenbankname").toText(), z.Wert("Lage")), id);
        });
    }
    // The rows are priced together in one write; each price reaches its row by the row's ID.
    FeDiFunktionen::ZubehoerpreiseBerechnen(ids);
}

namespace FeDiFunktionen {

bool ZubehoerNachIDHinzufuegen(std::int32_t ID, const std::string& Herstellerkennung)
{
    auto& bearbeitung = Positionsbearbeitung::Aktuell();
    bearbeitung.LetzteZubehoerID = 0;
    Recordset rs;
    try {
        rs = Verbindung(T::PfadZubehoer)
                 ->query("SELECT * FROM G_Zubehoer WHERE Herstellerkennung = ? COLLATE NOCASE AND Status <> 1",
                         {Value(Herstellerkennung)});
    } catch (const std::exception& e) {
        NichtEingefuegt(platform::exceptionText(e));
        return false;
    }
    const bool gefunden = rs.findNext([&](const Recordset& r) {
        const auto id = Zubehoermasse::Zahl(r.value("ID"));
        return id && *id == ID;
    });
    if (!gefunden) {
        NichtEingefuegt(Funktionen::Uebersetze("Der Zubehörkatalog enthält den Artikel ") + std::to_string(ID) +
                        Funktionen::Uebersetze(" des Herstellers '") + Herstellerkennung +
                        Funktionen::Uebersetze("' nicht, oder er ist gesperrt."));
        return false;
    }
    return bearbeitung.ZubehoerHinzufuegen(rs, true, Herstellerkennung);
}

} // namespace FeDiFunktionen
