#include "model/ModellUmgebung.h"

#include "core/Meldung.h"
#include "platform/player/O2CPlayer.h"
#include "scene/SzenenZustand.h"

void ModellUmgebung::MarkiereFassadenelement(std::int32_t welches, std::int32_t)
{
    if (welches != 0 || ID_MarkiertesFassadenelement < 1) return;
    if (auto* player = Szene().Preview1) {
        player->CurrentObject(ID_MarkiertesFassadenelement);
        player->ObjectDelete();
    }
    ID_MarkiertesFassadenelement = 0;
    MarkiertesFassadenelement.reset();
}

void ModellUmgebung::Nachricht(const std::string& text) { Meldung::Zeigen(text); }
