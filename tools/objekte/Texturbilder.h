#pragma once
// The pictures the generated objects carry as textures, drawn here and embedded in the files.
#include <string>

namespace texturbilder {

// Names under which the pictures are kept while the objects are built.
extern const std::string HolzInnen;
extern const std::string HolzAussen;
extern const std::string Glas;
extern const std::string Alu;
extern const std::string Rollladen;
extern const std::string Stoff;
extern const std::string Dichtung;

// Draws every picture and keeps it under its name.
void anlegen();

} // namespace texturbilder
