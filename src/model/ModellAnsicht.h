#pragma once
// The main 3D view as the model's facades and elements reach it, and the one way they delete a
// kept object from it. Kept ids of 0 or below name no object (0 = none, -1 = a refused build).
#include "core/Funktionen.h"
#include "platform/common/TalvError.h"
#include "platform/player/O2CPlayer.h"
#include "scene/SzenenZustand.h"

#include <cstdint>
#include <string>

namespace ModellAnsicht {

// The main view; with none set (no window, no test view) the build cannot go on.
inline O2CPlayer& Hauptansicht(const std::string& quelle)
{
    if (O2CPlayer* p = Szene().Preview1) return *p;
    throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Keine 3D-Ansicht vorhanden."), quelle);
}

// Deletes the object id from the player (the main view when none is given).
inline void ObjektLoeschen(O2CPlayer* player, std::int32_t id, const std::string& quelle)
{
    if (id <= 0) return;
    O2CPlayer& p = player ? *player : Hauptansicht(quelle);
    p.CurrentObject(id);
    p.ObjectDelete();
}

} // namespace ModellAnsicht
