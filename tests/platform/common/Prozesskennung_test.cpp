// Whether the process a record names may still run: it is taken as ended only where that is
// certain, a process of an earlier system start of this computer that its own list names, or of
// its running system and of this namespace of process numbers, whose number no process of its
// beginning holds now. A record of the same host name but another computer's identity, of the same
// name and identity under a start the list does not name (another computer made from the same
// system image), of an earlier release (the host name alone) under another system start, of
// another namespace, or without its namespace says too little and is taken as running.
#include "platform/common/Prozesskennung.h"
#include "support/Systemstarts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<std::string> felder(const std::string& kennung)
{
    std::vector<std::string> f;
    std::stringstream ein(kennung);
    for (std::string feld; std::getline(ein, feld, '\t');) f.push_back(feld);
    return f;
}

std::string verbunden(const std::vector<std::string>& f)
{
    std::string text;
    for (const auto& feld : f) text += (text.empty() ? "" : "\t") + feld;
    return text;
}

// This process's record with some fields (0 host, 1 system start, 2 number, 3 beginning) replaced.
std::string eigeneMit(std::initializer_list<std::pair<std::size_t, std::string>> ersetzt)
{
    auto f = felder(platform::prozesskennung());
    for (const auto& [nummer, wert] : ersetzt) f.at(nummer) = wert;
    return verbunden(f);
}

// The number of a process that has ended and been reaped.
std::string beendeterProzess()
{
    const pid_t kind = ::fork();
    if (kind == 0) ::_exit(0);
    int status = 0;
    ::waitpid(kind, &status, 0);
    return std::to_string(kind);
}

} // namespace

TEST(Prozesskennung, NurEinSicherBeendeterProzessGiltAlsBeendet)
{
    const std::string hier = platform::prozessNamensraum();
    ASSERT_FALSE(hier.empty()) << "the system names no namespace of process numbers";
    ASSERT_EQ(felder(platform::prozesskennung()).size(), 4u) << platform::prozesskennung();
    const std::string rechner = felder(platform::prozesskennung())[0];
    const std::string name = rechner.substr(0, rechner.find(' '));
    // Without an identity of the computer (no machine-id) an earlier system start cannot be told
    // from another computer's: such a record may still run.
    const bool mitKennung = name != rechner;
    const std::string frueher = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    const std::string geklont = "5a4b3c2d-1e0f-4a1b-9c8d-7e6f5a4b3c2d";
    // This computer ran the program under the earlier start; the cloned one's start it never saw.
    testsupport::fruehererSystemstartDiesesRechners(frueher);
    const std::string beendet = beendeterProzess();
    const struct {
        const char* fall;
        std::string kennung, namensraum;
        bool magLaufen;
    } faelle[] = {
        {"dieser Prozess", platform::prozesskennung(), hier, true},
        {"beendet", eigeneMit({{2, beendet}}), hier, false},
        {"Nummer neu vergeben", eigeneMit({{3, "1"}}), hier, false},
        {"anderer Rechner", eigeneMit({{0, "anderer-rechner"}, {2, beendet}}), hier, true},
        {"frueherer Systemstart dieses Rechners", eigeneMit({{1, frueher}}), hier, !mitKennung},
        {"frueherer Systemstart, anderer Namensraum", eigeneMit({{1, frueher}}), "pid:[1]", !mitKennung},
        {"gleicher Name, andere Kennung, anderer Systemstart", eigeneMit({{0, name + " 0123456789abcdef"}, {1, frueher}}), hier, true},
        {"gleicher Name und Kennung, Systemstart nicht vermerkt (ein Rechner aus demselben Abbild)",
         eigeneMit({{1, geklont}, {2, beendet}}), hier, true},
        {"anderer Name, gleiche Kennung, vermerkter frueherer Systemstart",
         eigeneMit({{0, "anderer-rechner " + rechner.substr(rechner.find(' ') + 1)}, {1, frueher}}), hier, true},
        {"nur der Name (fruehere Version), anderer Systemstart", eigeneMit({{0, name}, {1, frueher}}), hier, true},
        {"nur der Name (fruehere Version), beendet", eigeneMit({{0, name}, {2, beendet}}), hier, false},
        {"ohne Systemstart", eigeneMit({{1, ""}, {2, beendet}}), hier, true},
        {"anderer Namensraum", eigeneMit({{2, beendet}}), "pid:[1]", true},
        {"ohne Namensraum", eigeneMit({{2, beendet}}), "", true},
        {"fremder Text", "kein Eintrag", hier, true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(platform::prozessMagLaufen(f.kennung, f.namensraum), f.magLaufen) << f.fall << ": " << f.kennung;
}

// The list of this computer's system starts gets the running one as soon as this program writes a
// record, once however many it writes, and keeps the starts it had.
TEST(Prozesskennung, DerLaufendeSystemstartKommtEinmalInDieListeDiesesRechners)
{
    const auto liste = platform::systemstartListe();
    ASSERT_FALSE(liste.empty());
    std::filesystem::create_directories(liste.parent_path());
    std::ofstream(liste) << "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0\n";
    const std::string start = felder(platform::prozesskennung()).at(1);
    ASSERT_FALSE(start.empty()) << "the system names no system start";
    (void)platform::prozesskennung();
    std::ifstream ein(liste);
    std::vector<std::string> zeilen;
    for (std::string z; std::getline(ein, z);) zeilen.push_back(z);
    EXPECT_EQ(zeilen, (std::vector<std::string>{"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0", start}));
}
