#pragma once
// The objects the model keeps by id in the main 3D view (the segment outline, the gutter, the
// balcony plates, the boundary posts, walls and window objects of the facades). An id is acted on only while it names an object of the player's current scene:
// after the scene was emptied a kept id names nothing, so no call can reach a newer object.
#include "core/FunktionenUebersetzung.h"
#include "platform/common/TalvError.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"

#include <cstdint>
#include <memory>
#include <string>

namespace SzenenObjekt {

// True when id names an object of the player's current scene.
inline bool Vorhanden(const O2CPlayer* player, std::int32_t id)
{
    return player && id > 0 && player->ObjectExists(id);
}

// The main 3D view; a build without one is refused like a build without the mesh constructor.
inline O2CPlayer& Hauptansicht(const std::string& quelle = "SzenenObjekt.Hauptansicht")
{
    O2CPlayer* player = Szene().Preview1;
    if (!player) throw TalvError(91, Funktionen::Uebersetze("Keine 3D-Ansicht vorhanden."), quelle);
    return *player;
}

// Deletes the object when it is in the scene of the player (the main view when none is given);
// the id is 0 afterwards either way.
inline void Loeschen(O2CPlayer* player, std::int32_t& id)
{
    if (!player) player = Szene().Preview1;
    if (Vorhanden(player, id)) {
        player->CurrentObject(id);
        player->ObjectDelete();
    }
    id = 0;
}

// Hides the object when it is in the scene (it stays there); the id is 0 afterwards either way.
inline void Verstecken(O2CPlayer* player, std::int32_t& id)
{
    if (Vorhanden(player, id)) {
        player->CurrentObject(id);
        player->ObjectShow(false);
    }
    id = 0;
}

// The one white, half-shaded material of a generated object (gutter, balcony plate), flags 17.
inline std::shared_ptr<O2cMaterial> WeissesMaterial(O2cAreaConstructor& konstruktor)
{
    auto m = konstruktor.NewMaterial();
    m->SetFactor1(0.5f);
    m->SetFactor2(0.5f);
    m->SetFactor3(0.5f);
    m->SetSwitch(false);
    m->SetColor(0xFFFFFF);
    m->SetFlags(17);
    return m;
}

} // namespace SzenenObjekt
