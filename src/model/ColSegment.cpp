// The segment collection: removal with the clean-up of what lives outside the segment: the 3D
// objects of its parts and windows, the window positions of its facade elements and their walls.
#include "model/ColSegment.h"

#include "model/ModellUmgebung.h"
#include "platform/player/O2CPlayer.h"
#include "scene/SzenenZustand.h"

namespace {

void objektLoeschen(std::int32_t id)
{
    auto* player = Szene().Preview1;
    if (!player) return;
    player->CurrentObject(id);
    player->ObjectDelete();
}

void fensterobjekteLoeschen(CFassadenelement& e)
{
    if (e.ID_aco > 0) objektLoeschen(e.ID_aco);
    for (const auto id : e.O2Cids) objektLoeschen(id);
    e.O2Cids.clear();
}

// The element's window position leaves the offer, listed or not: rows left behind would still be
// priced and printed with it.
void positionLoeschen(const CFassadenelement& e)
{
    if (e.ID_Position != 0) ModellUmgebung::Aktuell().PositionEntfernen(e.ID_Position);
}

bool hatMauer(const CFassadenelement& e)
{
    for (const auto& teil : e.Einzelteile)
        if (teil->Art == Teilart::Mauer) return true;
    return false;
}

void elementAufraeumen(CFassadenelement& e)
{
    fensterobjekteLoeschen(e);
    positionLoeschen(e);
    // Without a wall part there is nothing to take out.
    if (hatMauer(e)) e.MauerAusbauen();
    // The marked element goes with its segment, and so does its red marking in the view.
    auto& umgebung = ModellUmgebung::Aktuell();
    if (umgebung.MarkiertesFassadenelement.lock().get() == &e) {
        umgebung.MarkiereFassadenelement(0, 0);
        umgebung.MarkiertesFassadenelement.reset();
    }
}

} // namespace

void ColSegment::Remove(std::int32_t index, O2CPlayer* preview)
{
    const auto segment = Item(index);
    Aufraeumen(*segment, preview);
    Entfernen(index);
}

void ColSegment::Aufraeumen(CSegment& segment, O2CPlayer* preview)
{
    if (preview) {
        for (auto i = segment.Einzelteile.Count(); i >= 1; --i) segment.Einzelteile.Item(i)->DarstellungLoeschen(*preview);
    }
    for (auto f = segment.Fassaden.Count(); f >= 1; --f) {
        for (const auto& element : segment.Fassaden.Item(f)->Fassadenelemente) elementAufraeumen(*element);
    }
}
