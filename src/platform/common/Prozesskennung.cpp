#include "platform/common/Prozesskennung.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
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

std::string rechner()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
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

struct Kennung {
    std::string rechner, systemstart, beginn;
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
    const auto [ende, fehler] = std::from_chars(pid.data(), pid.data() + pid.size(), k.pid);
    return fehler == std::errc() && ende == pid.data() + pid.size() && k.pid > 0 && !k.rechner.empty();
}

} // namespace

std::string prozesskennung()
{
    const long pid = ::getpid();
    return rechner() + '\t' + systemstart() + '\t' + std::to_string(pid) + '\t' + beginn(pid);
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
    // Only a process this one can look at is judged: of this computer's running system and of the
    // process numbers this process sees. A host name alone does not tell the computer (two may
    // share one), and another system start may be another computer's as well as an earlier one
    // of this; a process number of another namespace names another process here.
    const std::string jetzt = systemstart();
    const std::string hier = prozessNamensraum();
    if (k.rechner != rechner() || k.systemstart.empty() || k.systemstart != jetzt || namensraum.empty() ||
        namensraum != hier)
        return true;
    if (::kill(static_cast<pid_t>(k.pid), 0) != 0 && errno == ESRCH) return false;
    // A process whose line cannot be read (another user's, where the system hides them) may be it.
    const std::string begonnen = beginn(k.pid);
    return begonnen.empty() || k.beginn.empty() || begonnen == k.beginn;
}

} // namespace platform
