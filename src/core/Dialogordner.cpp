#include "core/Dialogordner.h"

#include "core/MRegistry.h"
#include "platform/common/Benutzerordner.h"
#include "platform/common/TryStep.h"

#include <filesystem>

namespace Dialogordner {
namespace {
const char* const App = "Talvenor";
const char* const Abschnitt = "Programmeinstellungen";
} // namespace

std::string Gemerkt(const std::string& schluessel)
{
    std::string ordner;
    TryStep::run([&] { ordner = MRegistry::RegistryLesen(App, Abschnitt, schluessel, ""); });
    return ordner == "?" ? std::string() : ordner;
}

std::string Start(const std::string& schluessel, const std::string& bezug)
{
    if (std::string gemerkt = Gemerkt(schluessel); !gemerkt.empty()) return gemerkt;
    std::error_code f;
    if (!bezug.empty() && std::filesystem::is_directory(bezug, f)) return bezug;
    return platform::Benutzerordner();
}

void Merken(const std::string& schluessel, const std::string& datei)
{
    const std::string ordner = std::filesystem::path(datei).parent_path().string();
    if (ordner.empty()) return;
    TryStep::run([&] { MRegistry::RegistrySchreibenNebenher(App, Abschnitt, schluessel, ordner); });
}

} // namespace Dialogordner
