// The positions list of the current offer: one row per row of the offer's positions table, in ID
// order, column 0 the position's ID. Its current row is the position every window operation
// works on; the list is never shown, yet keeps its headers, widths and alignments.
#include "offers/Positionsbearbeitung.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/Tabellenmeldung.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "windows/FeDiFunktionenFenster.h"

#include <array>

namespace T = TALVDeklarationen;
using platform::db::Recordset;
using platform::db::Value;

namespace {

// How a column shows the field it is filled from.
enum class Art {
    Keine,  // filled by no list fill
    Text,   // the value as text
    Zahl,   // a number as text, kept beside it
    Masz,   // a size; empty for an empty opening
    MaszEinfach, // the same for the height, which the program keeps in single precision
    Betrag, // "##,##0.00" in the user's number format, kept beside it
};

struct Spalte {
    const char* kopf;    // translated; the amount columns add "€"
    int breite;          // twips
    Gitter::Ausrichtung ausrichtung;
    const char* feld;    // column of the positions table
    Art art;
};

using A = Gitter::Ausrichtung;
// Width 0 hides the ID and the margin.
constexpr std::array<Spalte, 19> spalten{{
    {"", 0, A::Standard, "ID", Art::Keine},
    {"Pos.", 400, A::Rechts, "Positionsnummer", Art::Text},
    {"KD.Pos.", 700, A::Rechts, "Kundenpositionsnummer", Art::Text},
    {"Art.-Nr.", 800, A::Rechts, "Artikelnummer", Art::Text},
    {"Anz.", 400, A::Rechts, "Anzahl", Art::Zahl},
    {"Benennung", 3050, A::Links, "BezeichnungPrint", Art::Text},
    {"Breite", 550, A::Rechts, "Aussenmassrahmenbreite", Art::Masz},
    {"Br.-Teilungen", 1050, A::Rechts, "", Art::Keine},
    {"Höhe", 550, A::Rechts, "Aussenmassrahmenhoehe", Art::MaszEinfach},
    {"H.-Teilungen", 1000, A::Rechts, "", Art::Keine},
    {"autoEP ", 750, A::Rechts, "AutoEP", Art::Betrag},
    {"manuEP ", 850, A::Rechts, "EPmanuell", Art::Betrag},
    {"DB ", 0, A::Rechts, "", Art::Keine},
    {"GP ", 750, A::Rechts, "GP", Art::Betrag},
    {"GP+Z ", 750, A::Rechts, "GPinklZubehoer", Art::Betrag},
    {"Kommentar", 1500, A::Links, "Kommentar", Art::Text},
    {"Kommentar2", 1500, A::Links, "Kommentar2", Art::Text},
    {"Kommentar3", 1500, A::Links, "Kommentar3", Art::Text},
    {"bestellen", 1500, A::Links, "Bestellen", Art::Text},
}};

// The headers of the amount columns 10 to 14 end in the euro sign.
std::string kopf(int spalte)
{
    const std::string text = Funktionen::Uebersetze(spalten[std::size_t(spalte)].kopf);
    return spalte >= 10 && spalte <= 14 ? text + "€" : text;
}

std::string alsText(const Value& v)
{
    if (v.isNumber()) return Zahlen::ZahlAlsText(v.toDouble());
    return v.toText();
}

// The offer's positions: all in ID order, or only the newest one.
Recordset positionenLesen(bool nurNeueste)
{
    Recordset rs;
    if (T::PfadAuftragsdaten.empty()) return rs;
    TryStep::run([&] {
        auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
        const auto name = con->tableName(Angebotstabellen::Positionen());
        if (!name) return;
        rs = con->query("SELECT * FROM " + platform::db::quoteName(*name) +
                        (nurNeueste ? " ORDER BY ID DESC LIMIT 1" : " ORDER BY ID"));
    });
    return rs;
}

// "##,##0.00": two decimals, thousands grouped, in the user's number format.
std::string betrag(double wert)
{
    std::string text = Zahlen::FormatDeutsch(wert, 2);
    if (Zahlen::AktuelleDezimalArt() == Zahlen::DezimalArt::Punkt)
        for (char& c : text) c = c == '.' ? ',' : c == ',' ? '.' : c;
    return text;
}

// One cell of the current row from its field; a Null field, or a text where a number belongs,
// leaves it empty. The position number is remembered as it is written.
void zelleSchreiben(Gitter& g, std::string& letztePositionsnummer, const Recordset& rs, int spalte, bool leeroeffnung)
{
    const Spalte& s = spalten[std::size_t(spalte)];
    if (s.art == Art::Keine || !rs.hasField(s.feld)) return;
    const Value v = rs.value(s.feld);
    if (v.isNull() || v.isEmpty()) return;
    double zahl = 0;
    const bool numerisch = v.isNumber() || platform::db::parseNumber(v.toText(), zahl);
    if (v.isNumber()) zahl = v.toDouble();
    const int zeile = g.Row();
    switch (s.art) {
    case Art::Text:
        g.SetTextMatrix(zeile, spalte, alsText(v));
        if (spalte == 1) letztePositionsnummer = alsText(v);
        break;
    case Art::Zahl:
        if (numerisch) g.SetZahl(zeile, spalte, zahl, Zahlen::ZahlAlsText(zahl));
        break;
    case Art::Masz:
    case Art::MaszEinfach:
        if (!numerisch || leeroeffnung) break;
        if (s.art == Art::MaszEinfach) g.SetZahl(zeile, spalte, zahl, Zahlen::ZahlAlsText(float(zahl)));
        else g.SetZahl(zeile, spalte, zahl, Zahlen::ZahlAlsText(zahl));
        break;
    case Art::Betrag:
        if (numerisch) g.SetZahl(zeile, spalte, zahl, betrag(zahl));
        break;
    case Art::Keine: break;
    }
}

} // namespace


void Positionsbearbeitung::GridPositionInit()
{
    auto& g = GridPositionen;
    g.SetCols(int(spalten.size()));
    g.SetRows(1);
    for (int c = 0; c < g.Cols(); ++c) {
        g.SetColWidth(c, spalten[std::size_t(c)].breite);
        g.SetColAlignment(c, spalten[std::size_t(c)].ausrichtung);
    }
}

void Positionsbearbeitung::AngebotOeffnen(std::int32_t ID) { T::IDAngebot = ID; }

void Positionsbearbeitung::InitPositionsbearbeitungsOberflaeche()
{
    GridPositionen.SetRows(1);
    GridZubehoer.SetRows(1);
    T::MarkierteZeileZubehoer = 0;
    ListeFuellenFenster(false);
}

void Positionsbearbeitung::ListeFuellenFenster(bool NurNeuenAnfuegen)
{
    auto& g = GridPositionen;
    if (!NurNeuenAnfuegen) {
        g.Clear();
        g.SetRows(1);
        g.SetRow(0);
        for (int c = 1; c < g.Cols() && c < int(spalten.size()); ++c) {
            g.SetTextMatrix(0, c, kopf(c));
        }
    }
    LetztePositionsnummer = "00";
    // Without a current offer there is nothing to list and nothing missing.
    if (T::IDAngebot == 0 || T::PfadAuftragsdaten.empty()) return;
    Recordset rs = positionenLesen(NurNeuenAnfuegen);
    if (!rs.isOpen()) {
        Tabellenmeldung::TabelleFehlt(Angebotstabellen::Positionen(), T::PfadAuftragsdaten);
        return;
    }
    if (rs.eof()) return;
    const std::string& leer = Funktionen::Leerposition();
    for (; !rs.eof(); rs.moveNext()) {
        const std::int32_t id = std::int32_t(rs.value("ID").toInt());
        g.AddItem(std::to_string(id));
        g.SetRow(g.Rows() - 1);
        const bool leeroeffnung = rs.hasField("BezeichnungZ1") && rs.value("BezeichnungZ1").toText() == leer;
        for (int c = 1; c < g.Cols() && c < int(spalten.size()); ++c)
            zelleSchreiben(g, LetztePositionsnummer, rs, c, leeroeffnung);
        if (NurNeuenAnfuegen) FeDiFunktionen::PositionspreisBerechnen(id);
    }
    rs.close();
    FeDiFunktionen::GesamtpreiseAktualisieren();
    if (NurNeuenAnfuegen) g.SetTopRow(g.Rows() - 1);
}

void Positionsbearbeitung::LoescheAusFensterliste(const std::string& ID)
{
    auto& g = GridPositionen;
    if (g.Rows() < 2) return;
    // The last row goes by listing the table anew, which no longer holds it.
    if (g.Rows() == 2) {
        ListeFuellenFenster(false);
        return;
    }
    const int i = g.ZeileMitText(0, ID);
    if (i == 0) return;
    g.RemoveItem(i);
    if (i >= 2) g.SetTopRow(i - 1);
}

void Positionsbearbeitung::GridPositionenSelchange()
{
    const int zeile = GridPositionen.Row();
    if (zeile < 1) return;
    const std::int32_t id = std::int32_t(Zahlen::Val(GridPositionen.TextMatrix(zeile, 0)));
    ListeFuellenZubehoer(id, false);
    T::MarkierteZeileZubehoer = 0;
    if (PositionWirdHinzugefuegt) return;
    FeDiFunktionen::FensterAufbauen(id);
    FeDiFunktionen::PositionspreisBerechnen(id);
}

void Positionsbearbeitung::PositionsmassSchreiben(std::int32_t positionsId, const std::string& breite,
                                                  const std::string& hoehe)
{
    const int zeile = GridPositionen.ZeileMitText(0, std::to_string(positionsId));
    if (zeile == 0) return;
    GridPositionen.SetTextMatrix(zeile, 6, breite);
    GridPositionen.SetTextMatrix(zeile, 8, hoehe);
}
