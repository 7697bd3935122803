#include "platform/common/Dateiname.h"

#include "platform/common/ErrorText.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The bytes a Linux file system takes in one name, and in a whole path.
constexpr std::size_t NameHoechstens = NAME_MAX;
constexpr std::size_t PfadHoechstens = PATH_MAX - 1;

// Whether name ends in endung, in any case.
bool endetAuf(const std::string& name, const std::string& endung)
{
    const auto gleich = [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); };
    return name.size() >= endung.size() &&
           std::equal(endung.begin(), endung.end(), name.end() - std::ptrdiff_t(endung.size()), gleich);
}

// The name without endung, where it ends so in any case.
std::string ohneEndung(const std::string& name, const std::string& endung)
{
    return endetAuf(name, endung) ? name.substr(0, name.size() - endung.size()) : name;
}

// A folder stands there, or a link leads to one.
bool istOrdner(const std::string& datei)
{
    std::error_code egal;
    return std::filesystem::is_directory(datei, egal);
}

} // namespace

std::string mitEndung(const std::string& datei, const std::string& endung)
{
    return endetAuf(datei, endung) ? datei : datei + endung;
}

std::string getippteDatei(const std::string& getippt, const std::string& endung)
{
    const auto ende = getippt.find_last_not_of(" \t");
    return mitEndung(getippt.substr(0, ende == std::string::npos ? 0 : ende + 1), endung);
}

bool dateinameZuLang(const std::string& datei)
{
    if (datei.size() > PfadHoechstens) return true;
    const std::filesystem::path pfad(datei);
    return std::any_of(pfad.begin(), pfad.end(), [](const auto& teil) { return teil.native().size() > NameHoechstens; });
}

std::string dateinameAbgelehnt(const std::string& datei, const std::string& endung)
{
    const std::string name = std::filesystem::path(datei).filename().string();
    if (QString::fromStdString(ohneEndung(name, endung)).trimmed().isEmpty())
        return "Der Dateiname ist leer oder besteht nur aus Leerzeichen. Geben Sie einen Namen ein.";
    if (name.find_first_of("*?") != std::string::npos)
        return "Ein Dateiname darf weder „*“ noch „?“ enthalten. Geben Sie einen Namen ohne diese Zeichen ein.";
    // The sentence a failed write gives for such a name, and what to do.
    if (dateinameZuLang(datei)) return errnoMessage(ENAMETOOLONG, FileOperation::Write) + " Wählen Sie einen kürzeren Namen.";
    if (istOrdner(datei)) return "„" + name + "“ ist ein Ordner. Wählen Sie einen anderen Namen für die Datei.";
    return {};
}

std::error_code schreibortFehler(const std::string& datei)
{
    std::filesystem::path ordner = std::filesystem::path(datei).parent_path();
    if (ordner.empty()) ordner = ".";
    struct stat st {};
    if (::stat(ordner.c_str(), &st) != 0) return {errno, std::generic_category()};
    if (!S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::not_a_directory);
    // As this process's file identity may (the rights a write is checked with).
    if (::faccessat(AT_FDCWD, ordner.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return {errno, std::generic_category()};
    return {};
}

} // namespace platform
