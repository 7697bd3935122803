// Stand-ins for the positions list, the window removal, the pricing and the accessory
// sub-positions until their own files join this branch: the least each caller here relies on.
#include "offers/Positionsbearbeitung.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionen.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassadenelement.h"
#include "model/ModellUmgebung.h"
#include "offers/Preisberechnung.h"
#include "offers/Zubehoerpositionen.h"
#include "platform/db/Connection.h"

namespace {
namespace T = TALVDeklarationen;
using platform::db::Value;
using platform::db::quoteName;
} // namespace

// Fills the positions grid with one row per position, its ID and number separated by a tab. With
// NurNeuenAnfuegen the existing rows stay and only the position with the highest ID is appended.
// Otherwise the grid is first cut back to its header row and every position is added in ID order.
void Positionsbearbeitung::ListeFuellenFenster(bool NurNeuenAnfuegen)
{
    auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    // SetRows(1) keeps just the header row.
    if (!NurNeuenAnfuegen) GridPositionen.SetRows(1);
    // "DESC LIMIT 1" yields only the newest position.
    auto rs = con->query("SELECT ID, Positionsnummer FROM " + quoteName(Angebotstabellen::Positionen()) + " ORDER BY ID" +
                         (NurNeuenAnfuegen ? " DESC LIMIT 1" : ""));
    for (; !rs.eof(); rs.moveNext()) GridPositionen.AddItem(rs.value(0).toText() + "\t" + rs.value(1).toText());
    // Selects the last row, which is the one just added.
    GridPositionen.SetRow(GridPositionen.Rows() - 1);
}

void Positionsbearbeitung::GridPositionenSelchange() {}

// Deletes the marked facade element's position record and its window's accessories, then removes
// its grid row. Nothing happens when no element is marked or its position ID is 0.
void Positionsbearbeitung::LoescheMarkiertesFassadenelement()
{
    const auto element = ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock();
    if (!element || element->ID_Position == 0) return;
    const std::int32_t id = element->ID_Position;
    FeDiFunktionen::DatensatzLoeschen(T::PfadAuftragsdaten, Angebotstabellen::Positionen(), id);
    FeDiFunktionen::ZubehoerDesFenstersLoeschen(id);
    // Column 0 holds the ID. Row 0 is the header, so only a match below it is removed.
    const int zeile = GridPositionen.ZeileMitText(0, std::to_string(id));
    if (zeile > 0) GridPositionen.RemoveItem(zeile);
    // Cleared so the element no longer refers to the deleted record.
    element->ID_Position = 0;
}

void Positionsbearbeitung::ListeFuellenZubehoer(std::int32_t IDfenster, bool NurNeuenAnfuegen)
{
    (void)NurNeuenAnfuegen;
    // Rebuilds the accessory grid from its header row with the IDs of the window's accessories, in
    // ID order.
    GridZubehoer.SetRows(1);
    auto rs = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)
                  ->query("SELECT ID FROM " + quoteName(Angebotstabellen::Zubehoer()) + " WHERE IDfenster = ? ORDER BY ID",
                          {Value(std::to_string(IDfenster))});
    for (; !rs.eof(); rs.moveNext()) GridZubehoer.AddItem(rs.value(0).toText());
}

namespace FeDiFunktionen {

void PositionspreisBerechnen(std::int32_t ID_Position) { (void)ID_Position; }
void GesamtpreiseAktualisieren() {}

// Copies one catalogue accessory, found by ID and manufacturer code with a status other than 1,
// into the order's accessory table. It is attached to the window whose ID is in column 0 of the
// positions grid's selected row. If no catalogue entry matches, nothing is written.
void ZubehoerNachIDHinzufuegen(std::int32_t ID, const std::string& Herstellerkennung)
{
    auto& pb = Positionsbearbeitung::Aktuell();
    auto katalog = Verbindung(T::PfadZubehoer);
    auto rs = katalog->query("SELECT BezeichnungZ1, StdLage FROM G_Zubehoer WHERE ID = ? AND Herstellerkennung = ? AND "
                             "Status <> 1",
                             {Value(ID), Value(Herstellerkennung)});
    if (rs.eof()) return;
    auto auftrag = Verbindung(T::PfadAuftragsdaten);
    auftrag->execute("INSERT INTO " + quoteName(Angebotstabellen::Zubehoer()) +
                         " (IDfenster, VorgangsID, IDinTabelle, Herstellerkennung, BezeichnungZ1, Lage) VALUES (?, ?, ?, ?, ?, ?)",
                     {Value(pb.GridPositionen.TextMatrix(pb.GridPositionen.Row(), 0)), Value(T::IDAngebot), Value(ID),
                      Value(Herstellerkennung), rs.value(0), rs.value(1)});
    // Lets callers find the accessory record just inserted.
    pb.LetzteZubehoerID = static_cast<std::int32_t>(auftrag->lastInsertId());
}

} // namespace FeDiFunktionen
