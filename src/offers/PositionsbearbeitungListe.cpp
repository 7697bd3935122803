// The positions list of the current offer: one row per row of the offer's positions table, in ID
// order, column "ID" the position's ID. Its current row is the position every window operation
// works on; the list is never shown, yet keeps its headers, widths and alignments.
#include "offers/Positionsbearbeitung.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/Tabellenmeldung.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "windows/FeDiFunktionenFenster.h"

namespace T = TALVDeklarationen;
using platform::db::Recordset;
using platform::db::Value;

namespace {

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

// The row's value of a column's field; a size stays empty in the row of an empty opening.
Value feldwert(const Recordset& rs, const Gitter::Spaltenbeschreibung& s, bool leeroeffnung)
{
    const bool masz = s.format == Gitter::Format::Masz || s.format == Gitter::Format::MaszEinfach;
    if ((masz && leeroeffnung) || !rs.hasField(std::string(s.feld))) return Value::null();
    return rs.value(std::string(s.feld));
}

} // namespace

void Positionsbearbeitung::GridPositionInit()
{
    GridPositionen = Gitter(Listenspalten::Positionen());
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
        g.KopfzeileSchreiben();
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
        const int zeile = g.ZeileAnfuegen();
        g.SetRow(zeile);
        const bool leeroeffnung = rs.hasField("BezeichnungZ1") && rs.value("BezeichnungZ1").toText() == leer;
        g.ZeileFuellen(zeile, [&](const Gitter::Spaltenbeschreibung& s) { return feldwert(rs, s, leeroeffnung); });
        if (const auto& nummer = g.Text(zeile, "Positionsnummer"); !nummer.empty()) LetztePositionsnummer = nummer;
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
    // The ID is compared as the text the list shows: "012" is no row's ID.
    const int i = g.ZeileMitText(g.Spalte("ID"), ID);
    if (i == 0) return;
    g.RemoveItem(i);
    if (i >= 2) g.SetTopRow(i - 1);
}

void Positionsbearbeitung::GridPositionenSelchange()
{
    const int zeile = GridPositionen.Row();
    if (zeile < 1) return;
    const std::int32_t id = std::int32_t(GridPositionen.Zahl(zeile, "ID").value_or(0));
    ListeFuellenZubehoer(id, false);
    T::MarkierteZeileZubehoer = 0;
    if (PositionWirdHinzugefuegt) return;
    FeDiFunktionen::FensterAufbauen(id);
    FeDiFunktionen::PositionspreisBerechnen(id);
}

void Positionsbearbeitung::PositionsmassSchreiben(std::int32_t positionsId, double breite, double hoehe)
{
    const int zeile = GridPositionen.ZeileMit("ID", positionsId);
    if (zeile == 0) return;
    GridPositionen.Schreiben(zeile, "Aussenmassrahmenbreite", breite);
    GridPositionen.Schreiben(zeile, "Aussenmassrahmenhoehe", hoehe);
}
