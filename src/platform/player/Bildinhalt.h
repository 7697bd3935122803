#pragma once
// What a frame of a player's scene shows, as one number: two states of the player that draw the
// same picture at one size give the same number, however they came about. Objects removed and
// built again as they were (dimension lines drawn anew, a marking hidden and shown), a camera or a
// background set and set back: the same number. Anything the renderers read that differs (a mesh,
// a placement, a material value, a texture's pixels, the camera, the background, the display
// mode, light and shadow): another number, but for a collision of 64-bit hashes.
//
// The visible objects count as a set: the renderers sort what they draw by depth, so the order
// the objects were made in changes the picture only where two of them lie at the very same
// depth. Meshes and pictures never change once made (a change makes a new one with a new
// serial), so the hash of their content is computed once per serial and kept while they are
// drawn.
#include <cstdint>
#include <unordered_map>
#include <vector>

class O2CPlayer;

namespace o2c {

struct Mesh;
struct Texture;

class Bildinhalt {
public:
    std::uint64_t von(const O2CPlayer& player);

private:
    std::uint64_t von(const Mesh& mesh);
    std::uint64_t von(const Texture* texture);
    // The kept hash of a serial, computed by rechnen where there is none.
    template <class Rechnen>
    std::uint64_t gemerkt(std::uint64_t serial, Rechnen rechnen);

    struct Eintrag {
        std::uint64_t hash;
        std::uint64_t runde;
    };
    // Meshes and textures draw their serials from one counter, so they share the map; those not
    // drawn in the last round are dropped once they outnumber the rest.
    std::unordered_map<std::uint64_t, Eintrag> schluessel_;
    std::uint64_t runde_ = 0;
    std::size_t benutzt_ = 0;
    std::vector<std::uint64_t> werte_; // one object's values, kept for its capacity
};

} // namespace o2c
