/*
 * Reads and writes string values under HKEY_LOCAL_MACHINE\SOFTWARE\<AppName>\<Section> through the
 * platform registry layer. Each entry point first builds the key path with schluesselPfad, which
 * also checks the names. Every failure goes through fehler as FehlerBasis plus an offset; failures
 * of the layer add their own code to Plattformfehler.
 */
#include "core/MRegistry.h"

#include "platform/common/TalvError.h"
#include "platform/registry/Registry.h"

namespace MRegistry {
namespace {

namespace reg = platform::registry;

// Only spaces are stripped from both ends; tabs stay. A text made only of spaces gives the empty
// text.
std::string ohneRandLeerzeichen(const std::string& text)
{
    const size_t erstes = text.find_first_not_of(' ');
    if (erstes == std::string::npos) return {};
    return text.substr(erstes, text.find_last_not_of(' ') - erstes + 1);
}

[[noreturn]] void fehler(std::int64_t offset, const std::string& beschreibung)
{
    // For example, AppNameLeer (1000) gives 0x80040000 + 1000 = 0x800403E8.
    throw TalvError(FehlerBasis + offset, beschreibung, "MRegistry");
}

// Blank names are refused in the order AppName, Section, Key; the first wins.
std::string schluesselPfad(const std::string& AppName, const std::string& Section, const std::string& Key)
{
    const std::string app = ohneRandLeerzeichen(AppName), section = ohneRandLeerzeichen(Section);
    if (app.empty()) fehler(AppNameLeer, "AppName may not be empty");
    if (section.empty()) fehler(SectionLeer, "Section may not be empty");
    // Key is only tested for being blank; the write and read use it untrimmed.
    if (ohneRandLeerzeichen(Key).empty()) fehler(KeyLeer, "Key may not be empty");
    return "SOFTWARE\\" + app + "\\" + section;
}

} // namespace

void RegistrySchreiben(const std::string& AppName, const std::string& Section, const std::string& Key,
                       const std::string& Value)
{
    const std::string pfad = schluesselPfad(AppName, Section, Key);
    if (const long code = reg::createKey(reg::Hive::LocalMachine, pfad); code != reg::kSuccess)
        fehler(Plattformfehler + code, "Could not open/create registry section");
    if (!reg::writeValue(reg::Hive::LocalMachine, pfad, Key, {reg::ValueType::String, Value}))
        fehler(Plattformfehler + reg::kAccessDenied, "Could not set key value");
}

void RegistrySchreibenNebenher(const std::string& AppName, const std::string& Section, const std::string& Key,
                               const std::string& Value)
{
    // The name check runs on the caller's thread, so blank names raise here; nothing is reported
    // back about the write.
    reg::writeValueBeside(reg::Hive::LocalMachine, schluesselPfad(AppName, Section, Key), Key, {reg::ValueType::String, Value});
}

std::string RegistryLesen(const std::string& AppName, const std::string& Section, const std::string& Key,
                          const std::string& Default)
{
    const std::string pfad = schluesselPfad(AppName, Section, Key);
    const long code = reg::openKey(reg::Hive::LocalMachine, pfad);
    // A missing key yields Default rather than an error, and so does a missing value below.
    if (code == reg::kFileNotFound) return Default;
    if (code != reg::kSuccess) fehler(Plattformfehler + code, "Could not open registry section");
    const auto wert = reg::readValue(reg::Hive::LocalMachine, pfad, Key);
    if (!wert) return Default;
    if (wert->type != reg::ValueType::String)
        fehler(Plattformfehler + static_cast<std::int64_t>(wert->type), "Registry data not a string");
    return wert->data;
}

} // namespace MRegistry
