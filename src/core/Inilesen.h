#pragma once
// Reading and writing single values of the program's settings files. A value that is missing or
// empty reads as the one-character text "?", which callers throughout the program test for; a
// stored "?" cannot be told apart from a missing value. At most 1023 characters of a value arrive.
#include <concepts>
#include <string>
#include <string_view>

namespace Inilesen {

// The value of key in section of file, or "?" when there is none or it is empty.
std::string IniLesen(const std::string& datei, const std::string& sektion, const std::string& schluessel);

// The same, but the default (as text) takes the place of "?".
std::string IniLesen(const std::string& datei, const std::string& sektion, const std::string& schluessel,
                     std::string_view standard);

// A number as the default; it arrives as its text (a fraction with the locale's separator).
std::string StandardAlsText(long long zahl);
std::string StandardAlsText(double zahl);

template <class Zahl>
    requires(std::integral<Zahl> || std::floating_point<Zahl>) && (!std::same_as<Zahl, bool>)
std::string IniLesen(const std::string& datei, const std::string& sektion, const std::string& schluessel,
                     Zahl standard)
{
    if constexpr (std::integral<Zahl>)
        return IniLesen(datei, sektion, schluessel, StandardAlsText(static_cast<long long>(standard)));
    else
        return IniLesen(datei, sektion, schluessel, StandardAlsText(static_cast<double>(standard)));
}

// Writes value under key in section of file (note: the file comes last), creating section and
// file as needed. false means the file was not written.
bool IniSchreiben(const std::string& sektion, const std::string& schluessel, const std::string& wert,
                  const std::string& datei);

// The same for writes whose loss the user must hear of: a file that was not written raises an
// error naming file, section and key.
void IniSchreibenGemeldet(const std::string& sektion, const std::string& schluessel, const std::string& wert,
                          const std::string& datei);

// True when the file is there and was read as text. A file that is there but cannot be read, or
// holds no text, raises an error naming it: it reads as empty and is never written.
bool IniGelesen(const std::string& datei);

} // namespace Inilesen
