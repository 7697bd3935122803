#pragma once
// Files the main window's exports write through the 3D view: the scene as object file and the
// view as picture. Each goes through platform::replaceFile: a failed write leaves the old file as
// it was and no temporary file, and a link at the target is replaced, never written through.
#include <cstdint>
#include <string>

class O2CPlayer;

namespace Exportdateien {

// The file's name without folder and ending: the name an exported object carries.
std::string Stamm(const std::string& datei);

// The visible scene as object file named name; "" on success, else the reason.
std::string SzeneSpeichern(O2CPlayer& player, const std::string& ziel, const std::string& name);

// The view from its camera as bitmap of breite × hoehe pixels, with light and shadow when licht;
// "" on success, else the reason.
std::string BildSpeichern(O2CPlayer& player, bool licht, std::int32_t breite, std::int32_t hoehe,
                          const std::string& ziel);

} // namespace Exportdateien
