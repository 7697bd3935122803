#include "platform/common/Prozesskennung.h"

#include "platform/common/ReadRegularFile.h"
#include "platform/common/ReplaceFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include <csignal>

#include <unistd.h>

namespace platform {
namespace {

std::string ersteZeile(const std::string& datei)
{
    std::ifstream ein(datei);
    std::string zeile;
    std::getline(ein, zeile);
    return zeile;
}

std::string rechnername()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

// The installation's own identity, which stays across its system starts (machine-id(5)); empty
// where the system keeps none.
std::string rechnerkennung()
{
    for (const char* datei : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
        if (std::string id = ersteZeile(datei); !id.empty()) return id;
    return {};
}

// The computer field: its name, and after a space (a host name holds none) its identity. A record
// of an earlier release holds the name alone.
std::string rechner()
{
    const std::string id = rechnerkennung();
    return id.empty() ? rechnername() : rechnername() + ' ' + id;
}

// The name and the identity of a computer field.
std::pair<std::string, std::string> rechnerTeile(const std::string& feld)
{
    const auto luecke = feld.find(' ');
    if (luecke == std::string::npos) return {feld, {}};
    return {feld.substr(0, luecke), feld.substr(luecke + 1)};
}

// A new one at every start of the system; empty where the system does not say it.
std::string systemstart() { return ersteZeile("/proc/sys/kernel/random/boot_id"); }

// When the process pid began, in clock ticks after the system's start (field 22 of its stat
// line, counted after the name in parentheses, which may hold spaces); empty when there is no
// such process or its line cannot be read.
std::string beginn(long pid)
{
    const std::string zeile = ersteZeile("/proc/" + std::to_string(pid) + "/stat");
    const auto ende = zeile.rfind(')');
    if (ende == std::string::npos) return {};
    std::istringstream felder(zeile.substr(ende + 1));
    const std::vector<std::string> nachDemNamen{std::istream_iterator<std::string>(felder), {}};
    constexpr std::size_t beginnFeld = 22 - 3; // the fields after the name begin with field 3
    return nachDemNamen.size() > beginnFeld ? nachDemNamen[beginnFeld] : std::string();
}

// The system starts the list names, one a line.
std::vector<std::string> vermerkteSystemstarts()
{
    const auto gelesen = readRegularFile(systemstartListe(), kMaxSettingsBytes);
    std::vector<std::string> starts;
    std::istringstream ein(gelesen.bytes);
    for (std::string zeile; std::getline(ein, zeile);)
        if (!zeile.empty()) starts.push_back(zeile);
    return starts;
}

// Notes the running system start in the list, where it is not there yet. Every record this program
// writes is written after it; should the note fail, the records of this start are never taken for
// ended ones later, as before. The list keeps the latest starts only: a start it dropped is one
// whose records stay.
void systemstartVermerken(const std::string& start)
{
    const auto liste = systemstartListe();
    if (start.empty() || liste.empty()) return;
    auto starts = vermerkteSystemstarts();
    if (std::find(starts.begin(), starts.end(), start) != starts.end()) return;
    constexpr std::size_t kHoechstens = 1000;
    if (starts.size() >= kHoechstens) starts.erase(starts.begin(), starts.end() - (kHoechstens - 1));
    starts.push_back(start);
    std::string text;
    for (const auto& s : starts) text += s + '\n';
    std::error_code fehler;
    std::filesystem::create_directories(liste.parent_path(), fehler);
    if (!fehler) (void)replaceFile(liste, text);
}

bool systemstartVermerkt(const std::string& start)
{
    const auto starts = vermerkteSystemstarts();
    return std::find(starts.begin(), starts.end(), start) != starts.end();
}

struct Kennung {
    std::string rechner, systemstart, beginn; // rechner: the name only
    std::string rechnerkennung;               // empty in an earlier release's record
    long pid = 0;
};

// The four fields prozesskennung writes; false for any other text.
bool lesen(const std::string& text, Kennung& k)
{
    std::istringstream ein(text);
    std::string pid;
    if (!std::getline(ein, k.rechner, '\t') || !std::getline(ein, k.systemstart, '\t') || !std::getline(ein, pid, '\t') ||
        !std::getline(ein, k.beginn))
        return false;
    std::tie(k.rechner, k.rechnerkennung) = rechnerTeile(k.rechner);
    const auto [ende, fehler] = std::from_chars(pid.data(), pid.data() + pid.size(), k.pid);
    return fehler == std::errc() && ende == pid.data() + pid.size() && k.pid > 0 && !k.rechner.empty();
}

Rechnerort rechnerort(const Kennung& k)
{
    if (k.rechner != rechnername()) return Rechnerort::Anderer;
    if (!k.rechnerkennung.empty() && k.rechnerkennung != rechnerkennung()) return Rechnerort::AndererGleichenNamens;
    const std::string jetzt = systemstart();
    if (!jetzt.empty() && k.systemstart == jetzt) return Rechnerort::Dieser;
    return Rechnerort::GleichenNamensAndererStart;
}

} // namespace

std::filesystem::path systemstartListe()
{
    // A relative XDG_CONFIG_HOME is invalid and ignored, as for the registry beside the list.
    std::filesystem::path basis;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') basis = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) basis = std::filesystem::path(home) / ".config";
    return basis.empty() ? basis : basis / "Talvenor" / "Systemstarts";
}

std::string prozesskennung()
{
    const long pid = ::getpid();
    const std::string start = systemstart();
    systemstartVermerken(start);
    return rechner() + '\t' + start + '\t' + std::to_string(pid) + '\t' + beginn(pid);
}

std::string prozessNamensraum()
{
    std::error_code fehler;
    const auto ziel = std::filesystem::read_symlink("/proc/self/ns/pid", fehler);
    return fehler ? std::string() : ziel.string();
}

bool prozessMagLaufen(const std::string& kennung, const std::string& namensraum)
{
    Kennung k;
    if (!lesen(kennung, k)) return true;
    const std::string jetzt = systemstart();
    // Every process of an earlier system start of this computer has ended. The computer is told by
    // its identity beside its name, and the start by this computer's own list: a host name alone
    // does not tell it (two may share one), an earlier release's record, without the identity,
    // cannot be told from another computer's, and two computers made from one image share name and
    // identity, each with starts of its own that only its own list names.
    if (!k.rechnerkennung.empty() && k.rechnerkennung == rechnerkennung() && k.rechner == rechnername() &&
        !k.systemstart.empty() && !jetzt.empty() && k.systemstart != jetzt && systemstartVermerkt(k.systemstart))
        return false;
    // Else only a process this one can look at is judged: of this computer's running system and of
    // the process numbers this process sees; a process number of another namespace names another
    // process here.
    const std::string hier = prozessNamensraum();
    if (k.rechner != rechnername() || k.systemstart.empty() || k.systemstart != jetzt || namensraum.empty() ||
        namensraum != hier)
        return true;
    if (::kill(static_cast<pid_t>(k.pid), 0) != 0 && errno == ESRCH) return false;
    // A process whose line cannot be read (another user's, where the system hides them) may be it.
    const std::string begonnen = beginn(k.pid);
    return begonnen.empty() || k.beginn.empty() || begonnen == k.beginn;
}

std::optional<Prozessangaben> prozessangaben(const std::string& kennung)
{
    Kennung k;
    if (!lesen(kennung, k)) return std::nullopt;
    return Prozessangaben{k.rechner, k.pid, rechnerort(k)};
}

} // namespace platform
