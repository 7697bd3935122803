#include "support/Kindprozess.h"

#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

// This test program once more, running only this test as the child art names, in a temporary
// folder of its own (TMPDIR).
Kind kindStarten(const std::string& art, const std::filesystem::path& tmp)
{
    std::vector<std::string> umgebung{std::string(KindVariable) + "=" + art, "TMPDIR=" + tmp.string()};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GTEST_", 6) != 0 && std::strncmp(*e, "TMPDIR=", 7) != 0) umgebung.emplace_back(*e);
    std::vector<char*> zeiger;
    for (std::string& e : umgebung) zeiger.push_back(e.data());
    zeiger.push_back(nullptr);
    const std::string programm = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                         "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    char* argumente[] = {const_cast<char*>(programm.c_str()), filter.data(), nullptr};
    // Neither end of either pipe stays open in the child but as its input and output: closing the
    // input here ends its wait.
    int rohr[2];
    int hinein[2];
    if (pipe2(rohr, O_CLOEXEC) != 0) return {};
    if (pipe2(hinein, O_CLOEXEC) != 0) {
        ::close(rohr[0]);
        ::close(rohr[1]);
        return {};
    }
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
    posix_spawn_file_actions_adddup2(&aktionen, hinein[0], 0);
    // The child starts with the signals' default actions, as a program started from the desktop:
    // a test run started in the background (the test runner's programs are) ignores SIGINT, and
    // an ignored signal the program rightly leaves ignored.
    posix_spawnattr_t attribute;
    posix_spawnattr_init(&attribute);
    sigset_t vorgabe;
    sigemptyset(&vorgabe);
    for (int s : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&vorgabe, s);
    posix_spawnattr_setsigdefault(&attribute, &vorgabe);
    posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSIGDEF);
    Kind kind;
    if (posix_spawn(&kind.pid, programm.c_str(), &aktionen, &attribute, argumente, zeiger.data()) != 0) kind.pid = -1;
    posix_spawnattr_destroy(&attribute);
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(rohr[1]);
    ::close(hinein[0]);
    kind.ausgabe = rohr[0];
    kind.eingabe = hinein[1];
    return kind;
}

// The next line of the child's output that begins with anfang (gtest's own lines come between);
// empty when it ends or says nothing for the waiting time.
std::string zeileDesKindes(Kind& kind, const std::string& anfang)
{
    for (;;) {
        for (std::size_t ende; (ende = kind.gelesen.find('\n')) != std::string::npos;) {
            const std::string zeile = kind.gelesen.substr(0, ende);
            kind.gelesen.erase(0, ende + 1);
            if (zeile.rfind(anfang, 0) == 0) return zeile;
        }
        pollfd p{kind.ausgabe, POLLIN, 0};
        if (poll(&p, 1, testsupport::Wartefrist) <= 0) return {};
        char puffer[512];
        const ssize_t n = ::read(kind.ausgabe, puffer, sizeof puffer);
        if (n <= 0) return {};
        kind.gelesen.append(puffer, std::size_t(n));
    }
}

void beenden(Kind& kind)
{
    ::close(kind.ausgabe);
    ::close(kind.eingabe);
}

namespace {

// The processor time the child has used so far, its own and that of the children it waited for,
// in clock ticks; nothing once it cannot be read (the child has ended).
std::optional<long long> rechenzeitDesKindes(pid_t pid)
{
    std::ifstream datei("/proc/" + std::to_string(pid) + "/stat");
    const std::string zeile((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    const std::size_t name = zeile.rfind(')'); // the name may hold spaces and brackets
    if (name == std::string::npos) return std::nullopt;
    std::istringstream felder(zeile.substr(name + 1));
    std::string feld;
    long long summe = 0;
    for (int nummer = 3; nummer <= 17 && felder >> feld; ++nummer) // utime, stime, cutime, cstime: 14 to 17
        if (nummer >= 14) summe += std::stoll(feld);
    return summe;
}

} // namespace

Stillstand::Stillstand(pid_t pid) : pid_(pid), start_(Uhr::now()), zuletztGerechnet_(start_) {}

bool Stillstand::haengt()
{
    const auto frist = std::chrono::milliseconds(testsupport::Wartefrist);
    const auto jetzt = Uhr::now();
    if (const auto r = rechenzeitDesKindes(pid_); r != rechenzeit_) {
        rechenzeit_ = r;
        zuletztGerechnet_ = jetzt;
    }
    return jetzt - zuletztGerechnet_ > frist || jetzt - start_ > frist * Rechenzeit::Wandfaktor;
}

std::optional<int> endeDesKindes(pid_t pid)
{
    Stillstand stillstand(pid);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (stillstand.haengt()) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

// Whether the status is the end by one of the signals.
testing::AssertionResult endeteDurch(const std::optional<int>& status, std::initializer_list<int> signale)
{
    if (!status) return testing::AssertionFailure() << "the child did not end";
    for (int s : signale)
        if (WIFSIGNALED(*status) && WTERMSIG(*status) == s) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "status " << *status;
}

std::optional<int> kindZuEndeLaufen(const std::string& art, const std::filesystem::path& tmp)
{
    Kind kind = kindStarten(art, tmp);
    if (kind.pid <= 0) return std::nullopt;
    const std::optional<int> status = endeDesKindes(kind.pid);
    beenden(kind);
    return status;
}

testing::AssertionResult endeteMit(const std::optional<int>& status, int code)
{
    if (!status) return testing::AssertionFailure() << "the child did not start or did not end";
    if (WIFEXITED(*status) && WEXITSTATUS(*status) == code) return testing::AssertionSuccess();
    if (WIFSIGNALED(*status)) return testing::AssertionFailure() << "ended by signal " << strsignal(WTERMSIG(*status));
    return testing::AssertionFailure() << "exit code " << WEXITSTATUS(*status);
}

} // namespace testsupport
