/*
 * Default bodies of the environment with nothing wired. Only mode 0 of the facade-element marking
 * acts here. Messages go to the program's message handler. Position rows are deleted from the
 * order database, and the set overload runs the single one for each id inside one write.
 */
#include "model/ModellUmgebung.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "platform/player/O2CPlayer.h"
#include "scene/SzenenZustand.h"

void ModellUmgebung::MarkiereFassadenelement(std::int32_t welches, std::int32_t)
{
    if (welches != 0 || ID_MarkiertesFassadenelement < 1) return;
    // With no main view there is no object to delete, but the id and the element are still cleared
    // below.
    if (auto* player = Szene().Preview1) {
        player->CurrentObject(ID_MarkiertesFassadenelement);
        player->ObjectDelete();
    }
    ID_MarkiertesFassadenelement = 0;
    MarkiertesFassadenelement.reset();
}

void ModellUmgebung::Nachricht(const std::string& text) { Meldung::Zeigen(text); }

void ModellUmgebung::Fehlermeldung(const std::string& text) { Meldung::Zeigen(text, "", Meldung::Art::Fehler); }

void ModellUmgebung::PositionszeilenLoeschen(std::int32_t ID_Position)
{
    namespace T = TALVDeklarationen;
    // Id 0 names no position; with no open offer or order path there are no rows to delete.
    if (ID_Position == 0 || T::IDAngebot == 0 || T::PfadAuftragsdaten.empty()) return;
    FeDiFunktionen::DatensatzLoeschen(T::PfadAuftragsdaten, Angebotstabellen::Positionen(), ID_Position);
    FeDiFunktionen::FensterzeilenLoeschen(ID_Position);
    // The marked row indexes go back to 0 in both grids.
    T::MarkierteZeilePositionen = 0;
    T::MarkierteZeileZubehoer = 0;
}

void ModellUmgebung::PositionszeilenLoeschen(const std::set<std::int32_t>& ids)
{
    namespace T = TALVDeklarationen;
    if (ids.empty() || T::IDAngebot == 0 || T::PfadAuftragsdaten.empty()) return;
    // Each id repeats the single overload's checks; the shared write keeps the deletions together.
    FeDiFunktionen::InEinemSchreibvorgang(T::PfadAuftragsdaten, [&] {
        for (const std::int32_t id : ids) PositionszeilenLoeschen(id);
    });
}
