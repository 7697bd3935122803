#include "programm/Exportdateien.h"

#include "core/FunktionenUebersetzung.h"
#include "platform/common/ReplaceFile.h"
#include "platform/player/O2CPlayer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <system_error>

namespace fs = std::filesystem;

namespace Exportdateien {
namespace {

bool gleichOhneFall(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// schreiben makes the file under the temporary name it is given; it then replaces ziel.
std::string ueberTemporaereDatei(const std::string& ziel, const std::function<bool(const std::string&)>& schreiben,
                                 const std::function<std::string()>& grund)
{
    const fs::path temp = platform::temporaryPath(fs::path(ziel));
    std::error_code fehler;
    if (!schreiben(temp.string())) {
        fs::remove(temp, fehler);
        const std::string g = grund();
        return g.empty() ? Funktionen::Uebersetze("Die Datei konnte nicht geschrieben werden.") : g;
    }
    fs::rename(temp, ziel, fehler);
    if (!fehler) return {};
    std::error_code weg;
    fs::remove(temp, weg);
    return fehler.message();
}

} // namespace

std::string MitEndung(const std::string& datei, const std::string& endung)
{
    if (datei.size() >= endung.size() && gleichOhneFall(datei.substr(datei.size() - endung.size()), endung))
        return datei;
    return datei + endung;
}

std::string Stamm(const std::string& datei) { return fs::path(datei).stem().string(); }

std::string SzeneSpeichern(O2CPlayer& player, const std::string& ziel, const std::string& name)
{
    return ueberTemporaereDatei(
        ziel, [&](const std::string& temp) { return player.SaveScene(temp, name, ""); },
        [&] { return player.LetzterFehler(); });
}

std::string BildSpeichern(O2CPlayer& player, bool licht, std::int32_t breite, std::int32_t hoehe,
                          const std::string& ziel)
{
    return ueberTemporaereDatei(
        ziel, [&](const std::string& temp) { return player.SaveImage(2, licht, breite, hoehe, temp); },
        [&] { return player.LetzterFehler(); });
}

} // namespace Exportdateien
