#include "ui/common/Speichername.h"

#include "core/Stringoperationen.h"

#include <filesystem>

namespace Speichername {

bool Belegt(const std::string& pfad)
{
    std::error_code fehler;
    return std::filesystem::exists(std::filesystem::symlink_status(pfad, fehler));
}

std::optional<std::string> Bestaetigt(const std::string& gewaehlt, const std::string& endung,
                                      const std::function<bool(const std::string& datei)>& ersetzen)
{
    std::string datei = Stringoperationen::MitEndung(gewaehlt, endung);
    if (Belegt(datei) && !ersetzen(datei)) return std::nullopt;
    return datei;
}

} // namespace Speichername
