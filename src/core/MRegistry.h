#pragma once
// Single string values of the registry below HKEY_LOCAL_MACHINE\SOFTWARE\<AppName>\<Section>:
// the remembered paths of the program and the traces of earlier installations. Every failure is
// raised as a TalvError with source "MRegistry" and a number of FehlerBasis + offset.
#include <cstdint>
#include <string>

namespace MRegistry {

// The base of the module's own error numbers (the application-defined range of the registry's
// platform); the number is base + offset, so "AppName may not be empty" is 0x800403E8.
inline constexpr std::int64_t FehlerBasis = 0x80040000;
inline constexpr std::int64_t AppNameLeer = 1000;
inline constexpr std::int64_t SectionLeer = 1001;
inline constexpr std::int64_t KeyLeer = 1002;
// 2000 + the platform's error code, or + the type code for a value that is not a string.
inline constexpr std::int64_t Plattformfehler = 2000;

// Stores Value under the value name Key of SOFTWARE\AppName\Section, creating the key and the
// keys above it. AppName and Section lose blanks at their ends (AppName may hold "\" and name a
// deeper path); Key is used as given. Raises for an empty or blank AppName, Section or Key (in
// this order) and when the key cannot be created or the value not stored.
void RegistrySchreiben(const std::string& AppName, const std::string& Section, const std::string& Key,
                       const std::string& Value);

// The same on a thread of its own beside the caller's, for a value whose write must not hold the
// window (a folder remembered during a print): raises for blank names as above; the write itself
// lands after those given before it and before anything else reads or writes the registry, and a
// failure of it costs only the value.
void RegistrySchreibenNebenher(const std::string& AppName, const std::string& Section, const std::string& Key,
                               const std::string& Value);

// The stored text, or Default when the key or the value does not exist. Raises for blank names
// as above, when the key exists but cannot be opened, and (2000 + type code, e.g. 2004 for a
// DWORD) when the value is not a string.
std::string RegistryLesen(const std::string& AppName, const std::string& Section, const std::string& Key,
                          const std::string& Default);

} // namespace MRegistry
