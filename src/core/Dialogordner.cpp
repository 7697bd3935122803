#include "core/Dialogordner.h"

#include "core/MRegistry.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/Benutzerordner.h"
#include "platform/common/PathResolver.h"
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

namespace {
// Whether ordner is the program's folder or lies below it (the demo's preset logo in Graphics/):
// a preset of the installation, no folder of the user's. Compared where the names lead, so a
// link or ".." does not hide it.
bool imProgrammordner(const std::string& ordner)
{
    const std::string& programm = TALVDeklarationen::ProgrammPfad;
    if (programm.empty()) return false;
    const auto echt = [](const std::string& pfad) {
        std::error_code f;
        const auto e = std::filesystem::weakly_canonical(pfad, f);
        return f ? std::filesystem::path() : e.has_filename() ? e : e.parent_path(); // without a closing "/"
    };
    const auto o = echt(ordner), p = echt(programm);
    return !o.empty() && !p.empty() && (o == p || platform::liegtUnter(o, p));
}
} // namespace

std::string Start(const std::string& schluessel, const std::string& bezug)
{
    if (std::string gemerkt = Gemerkt(schluessel); !gemerkt.empty()) return gemerkt;
    std::error_code f;
    if (!bezug.empty() && std::filesystem::is_directory(bezug, f) && !imProgrammordner(bezug)) return bezug;
    return platform::Benutzerordner();
}

void Merken(const std::string& schluessel, const std::string& datei)
{
    const std::string ordner = std::filesystem::path(datei).parent_path().string();
    if (ordner.empty()) return;
    TryStep::run([&] { MRegistry::RegistrySchreibenNebenher(App, Abschnitt, schluessel, ordner); });
}

} // namespace Dialogordner
