/*
 * Validates a file name chosen in a save dialog. The name is turned into a file name, a refused
 * name is shown as a warning, and the caller's ersetzen question is asked only for an existing
 * entry; nullopt stops the save.
 */
#include "ui/common/Speichername.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "platform/common/Dateiname.h"

#include <filesystem>

namespace Speichername {

bool Belegt(const std::string& pfad)
{
    std::error_code fehler;
    // symlink_status makes a dangling link count as taken. On an error the status is none, so an
    // unreadable path counts as free.
    return std::filesystem::exists(std::filesystem::symlink_status(pfad, fehler));
}

bool Abgelehnt(const std::string& datei, const std::string& endung)
{
    const std::string grund = platform::dateinameAbgelehnt(datei, endung);
    if (!grund.empty()) Meldung::Zeigen(grund, "", Meldung::Art::Warnung);
    return !grund.empty();
}

std::string Ersetzenfrage(const std::string& datei)
{
    // The name as the file system has it: a "\" is part of it.
    return "'" + std::filesystem::path(datei).filename().string() + "' " +
           Funktionen::Uebersetze("existiert bereits. Überschreiben?");
}

std::optional<std::string> Bestaetigt(const std::string& gewaehlt, const std::string& endung,
                                      const std::function<bool(const std::string& datei)>& ersetzen)
{
    std::string datei = platform::getippteDatei(gewaehlt, endung);
    if (Abgelehnt(datei, endung)) return std::nullopt;
    if (Belegt(datei) && !ersetzen(datei)) return std::nullopt;
    return datei;
}

} // namespace Speichername
