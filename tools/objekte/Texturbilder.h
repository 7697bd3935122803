#pragma once
// The pictures the generated objects carry as textures, drawn here and embedded in the files.
#include "platform/player/PlayerScene.h"

#include <memory>
#include <string>
#include <vector>

namespace texturbilder {

// Names under which the pictures are kept while the objects are built.
extern const std::string HolzInnen;
extern const std::string HolzAussen;
extern const std::string Glas;
extern const std::string Alu;
extern const std::string Rollladen;
extern const std::string Stoff;
extern const std::string Dichtung;
// Pictures of the furniture.
extern const std::string Bezug;      // upholstery fabric
extern const std::string Rattan;     // woven rattan
extern const std::string Terrakotta; // clay pots
extern const std::string Blatt;      // leaves
extern const std::string Schirm;     // lamp shades and parasol cloth
extern const std::string Gemaelde;   // the framed picture
extern const std::string Teppich;    // the rug

// Draws every picture and keeps it under its name for as long as the returned pointers are held
// (the store gives a picture back once nothing holds it, and each object is built in a player of
// its own that is closed after writing).
std::vector<std::shared_ptr<const o2c::Texture>> anlegen();

} // namespace texturbilder
