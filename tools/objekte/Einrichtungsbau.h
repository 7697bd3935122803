#pragma once
// The demo furniture of the catalogue: one object file per piece in the folder of its category
// (Objekte/Einrichtung/<Kategorie>/). Every piece is built to its real size, with width along Y
// and depth along X (as the catalogue's "Breite" and "Tiefe" stretch it), its origin at the
// centre of its box, smooth shading on round parts, pictures of its own embedded, and a camera
// fitted to it so a preview frames it. The catalogue entries are authored beside the other
// program data (data/Objekte/Einrichtung/<Kategorie>/objektdaten.ini).
#include "platform/player/PlayerMath.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class O2cAreaConstructor;

namespace objekte {

class Koerper;

struct Einrichtungsobjekt {
    std::string datei;     // file name in the category's folder
    std::string kategorie; // folder name of the category
    o2c::Vec3 groesse;     // depth (X), width (Y) and height (Z), metres
    // Builds the piece to the given size, standing on z = 0 (it is centred afterwards).
    std::function<void(Koerper&, O2cAreaConstructor&, const o2c::Vec3& groesse)> bauen;
    // The texture slots the catalogue's "TexturAutoTausch" of the piece replaces (0 for none).
    int tauschSlots = 0;
};

// Every piece, category by category.
const std::vector<Einrichtungsobjekt>& alleEinrichtungsobjekte();

// The most triangles a piece of the category may have (plants need more for their leaves).
std::size_t dreieckGrenze(const std::string& kategorie);

// Writes every piece into its category's folder below einrichtungsordner (created when
// missing), each through a temporary file renamed into place. False and a German message when
// a file cannot be written.
bool schreibeEinrichtung(const std::string& einrichtungsordner, std::string& fehler);

} // namespace objekte
