/*
 * Carries out the accessory dialog's commands on Positionsbearbeitung::Aktuell(). Hinzufuegen
 * looks a catalogue entry up in G_Zubehoer by maker code and ID, adds it while the 2D preview flag
 * is held, refreshes the highlight and then opens the editor its visualisation key asks for.
 * Loeschen removes the selected sub-position's glazing-bar table and offer row, marks the model
 * changed, then updates the list, rebuilds the window and reprices. GridZubehoerSelchange keeps
 * T::MarkierteZeileZubehoer in step with the list's current row, and both commands call it after
 * changing the list.
 */
#include "offers/Zubehoerdialog.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "model/ModellUmgebung.h"
#include "platform/common/ErrorText.h"
#include "platform/common/TalvError.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/FeDiFunktionenZubehoermasse.h"
#include "offers/Positionsbearbeitung.h"
#include "platform/common/FlaggeSolange.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "windows/FeDiFunktionenFenster.h"

namespace T = TALVDeklarationen;
using platform::db::Recordset;
using platform::db::Value;

namespace Zubehoerdialog {

namespace {

Positionsbearbeitung& arbeit() { return Positionsbearbeitung::Aktuell(); }

std::int32_t aktuellePosition()
{
    const Gitter& p = arbeit().GridPositionen;
    return Zubehoermasse::IDInZeile(p, p.Row());
}

// A key that is no number counts as none.
std::optional<double> schluesselZahl(const Value& schluessel)
{
    // TryStep::run keeps a failed conversion from escaping, so k stays empty for a key that is not
    // a number.
    std::optional<double> k;
    TryStep::run([&] { k = Zubehoermasse::Zahl(schluessel); });
    return k;
}

bool istSprossenschluessel(const Value& schluessel)
{
    const auto k = schluesselZahl(schluessel);
    return k && (*k == 200 || *k == 220);
}

// The editor the new row's key asks for, on the column it names.
Zubehoerbearbeitung::Editorwahl editorNachSchluessel(const Value& schluessel)
{
    const auto k = schluesselZahl(schluessel);
    Gitter& g = arbeit().GridZubehoer;
    // With no numeric key or no current row (Row() below 1) the default choice, Editorart::Keine,
    // is returned and nothing is edited.
    if (!k || g.Row() < 1) return {};
    if (*k == 200 || *k == 220) {
        // The pattern's name is stored before the pattern list opens on it.
        g.SetCol(g.Spalte("Lage"));
        Zubehoerbearbeitung::AenderungenGridZubehoerInDB();
        // The column is set to "Lage" again before the double-click, so the editor opens on it
        // even if the write-back changed the current column.
        g.SetCol(g.Spalte("Lage"));
    } else if (*k == 100 || *k == 102) {
        g.SetCol(g.Spalte("Aussenfarbe"));
    } else if (*k == 101) {
        g.SetCol(g.Spalte("Innenfarbe"));
    } else {
        // Any other key asks for no editor.
        return {};
    }
    // The double-click chooses the editor of the column just set and writes the cell back when the
    // edit is confirmed.
    return Zubehoerbearbeitung::GridZubehoerDblClick();
}

void fensterAufbauen(std::int32_t position)
{
    try {
        // T::Vorschau2DZeichnen is held true only while the window is rebuilt.
        const platform::FlaggeSolange vorschau(T::Vorschau2DZeichnen, true);
        FeDiFunktionen::FensterAufbauen(position);
    } catch (const TalvError& e) {
        Zubehoerbearbeitung::Oberflaeche().Nachricht(e.description);
    }
}

} // namespace

bool IstSprossenzubehoer(std::int32_t zubehoerId)
{
    Value k;
    // If the read fails, k stays null, and a null key is not a glazing-bar key, so the result is
    // false.
    TryStep::run([&] {
        k = FeDiFunktionen::GetDBWert(T::PfadAuftragsdaten, Angebotstabellen::Zubehoer(), "ID",
                                      std::to_string(zubehoerId), "Visualisierungsschluessel");
    });
    return istSprossenschluessel(k);
}

std::optional<bool> GridZubehoerSelchange()
{
    const Gitter& g = arbeit().GridZubehoer;
    const int r = g.Row();
    // If the current row is already the highlighted one, nothing changes and std::nullopt is
    // returned.
    if (r == T::MarkierteZeileZubehoer) return std::nullopt;
    T::MarkierteZeileZubehoer = r;
    const std::int32_t id = Zubehoermasse::IDInZeile(g, r);
    // Example: row 3 holds ID 57, whose key is 220, so the result is true and "Sprossenmaße..."
    // shows. Row 0 or ID 0 gives false.
    return r > 0 && id > 0 && IstSprossenzubehoer(id);
}

Zubehoerbearbeitung::Editorwahl Hinzufuegen(const Zubehoerbearbeitung::Listeneintrag& eintrag)
{
    auto& oberflaeche = Zubehoerbearbeitung::Oberflaeche();
    std::string hersteller = eintrag.herstellerkennung;
    // The maker code is upper-cased both for the query and for ZubehoerHinzufuegen.
    for (char& c : hersteller) c = char(std::toupper(static_cast<unsigned char>(c)));
    Recordset rs;
    try {
        rs = FeDiFunktionen::Verbindung(T::PfadZubehoer)
                 ->query("SELECT * FROM G_Zubehoer WHERE Herstellerkennung = ?", {Value(hersteller)});
    } catch (const std::exception&) {
        oberflaeche.Nachricht(Funktionen::Uebersetze("Die Tabelle '") + "G_Zubehoer" +
                              Funktionen::Uebersetze("' ist in der Datenbank '") + T::PfadZubehoer +
                              Funktionen::Uebersetze("' nicht enthalten oder im falschen Format."));
        return {};
    }
    // Among the rows with this maker code, the first one whose ID equals eintrag.id is found. IDs
    // that are not numbers never match.
    const bool gefunden = rs.findNext([&](const Recordset& r) {
        const auto id = schluesselZahl(r.value("ID"));
        return id && *id == eintrag.id;
    });
    if (!gefunden) {
        oberflaeche.Nachricht(Funktionen::Uebersetze("Der Zubehörkatalog enthält den Artikel ") +
                              std::to_string(eintrag.id) + Funktionen::Uebersetze(" des Herstellers '") + hersteller +
                              Funktionen::Uebersetze("' nicht, oder er ist gesperrt."));
        return {};
    }
    // The key is read from the catalogue row before the row is handed to ZubehoerHinzufuegen.
    const Value schluessel = rs.value("Visualisierungsschluessel");
    {
        const platform::FlaggeSolange vorschau(T::Vorschau2DZeichnen, true);
        // If the add fails, no editor runs. The preview flag covers both the add and the highlight
        // update.
        if (!arbeit().ZubehoerHinzufuegen(rs, false, hersteller)) return {};
        // Only the highlight update matters here, so the result of GridZubehoerSelchange is
        // dropped.
        GridZubehoerSelchange();
    }
    return editorNachSchluessel(schluessel);
}

std::string Loeschfrage(int zeile)
{
    const Gitter& g = arbeit().GridZubehoer;
    // Example: "Möchten Sie die Zubehörposition '2.1: Fensterbank' komplett löschen?", built from
    // the row's sub-position number and print name.
    return Funktionen::Uebersetze("Möchten Sie die Zubehörposition '") + g.Text(zeile, "UnterPositionsnummer") + ": " +
           g.Text(zeile, "BezeichnungPrint") + Funktionen::Uebersetze("' komplett löschen?");
}

bool Loeschen()
{
    Gitter& g = arbeit().GridZubehoer;
    const int r = g.Row();
    const std::int32_t id = Zubehoermasse::IDInZeile(g, r);
    // With no current row or no positive ID, nothing is deleted.
    if (r < 1 || id <= 0) return false;
    try {
        auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
        // The glazing-bar table goes with its sub-position, before the row.
        if (IstSprossenzubehoer(id))
            if (const auto name = con->tableName(Angebotstabellen::Sprossenbild(id)))
                con->execute("DROP TABLE " + platform::db::quoteName(*name));
        FeDiFunktionen::DatensatzLoeschen(T::PfadAuftragsdaten, Angebotstabellen::Zubehoer(), id);
    } catch (const std::exception& e) {
        // A failure is reported as a write error and returns false. In that case the model is not
        // marked changed and the list stays unchanged.
        Zubehoerbearbeitung::Oberflaeche().Nachricht(platform::exceptionText(e, platform::FileOperation::Write));
        return false;
    }
    ModellUmgebung::Aktuell().Geaendert();
    // Resetting the highlight to 0 makes the following GridZubehoerSelchange treat the now-current
    // row as newly selected.
    T::MarkierteZeileZubehoer = 0;
    const std::int32_t position = aktuellePosition();
    Zubehoerbearbeitung::LoescheAusZubehoerliste(std::to_string(id), position);
    GridZubehoerSelchange();
    fensterAufbauen(position);
    // Failures in repricing do not undo the deletion, so the result is still true.
    TryStep::run([&] {
        FeDiFunktionen::PositionspreisBerechnen(position);
        FeDiFunktionen::GesamtpreiseAktualisieren();
    });
    return true;
}

} // namespace Zubehoerdialog
