/*
 * Writes the two exports through the player and returns an empty string on success, otherwise a
 * reason. The scene's bytes go to the target through platform::replaceFile, and the picture goes
 * through the player's own SaveImage.
 */
#include "programm/Exportdateien.h"

#include "core/FunktionenUebersetzung.h"
#include "platform/common/ReplaceFile.h"
#include "platform/player/O2CPlayer.h"
#include "templates/Serialisierung.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Exportdateien {
std::string Stamm(const std::string& datei) { return fs::path(datei).stem().string(); }

std::string SzeneSpeichern(O2CPlayer& player, const std::string& ziel, const std::string& name)
{
    const std::string bytes = player.SceneBytes(name);
    // Empty bytes count as a failed export, so nothing is written and the target stays as it was.
    if (bytes.empty()) return Funktionen::Uebersetze("Die Datei konnte nicht geschrieben werden.");
    const auto fehler = platform::replaceFile(fs::path(ziel), bytes);
    return fehler ? Serialisierung::SchreibGrund(fehler) : std::string();
}

std::string BildSpeichern(O2CPlayer& player, bool licht, std::int32_t breite, std::int32_t hoehe,
                          const std::string& ziel)
{
    if (player.SaveImage(2, licht, breite, hoehe, ziel)) return {};
    // The player's own last error is preferred; the general message covers an empty one.
    return player.LetzterFehler().empty() ? Funktionen::Uebersetze("Die Datei konnte nicht geschrieben werden.")
                                          : player.LetzterFehler();
}

} // namespace Exportdateien
