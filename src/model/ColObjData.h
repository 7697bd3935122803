#pragma once
// The furniture placed in the conservatory. The furniture subsystem replaces this stand-in; until
// then a conservatory holds no furniture, and showing or re-texturing it has nothing to do.
#include <cstdint>

class O2CPlayer;

class ColObjData {
public:
    std::int32_t Count() const { return 0; }
    void Leeren() {}
    // Loads every furniture object into the player.
    void Anzeigen(O2CPlayer*) {}
    // Gives re-texturable furniture the conservatory's current materials.
    void TexturenAktualisieren(O2CPlayer*) {}
};
