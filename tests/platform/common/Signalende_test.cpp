#include "platform/common/PrivaterOrdner.h"
#include "platform/common/ReplaceFile.h"
#include "platform/common/Signalende.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kindVariable = "TALV_SIGNALKIND";

// The child's folder with a file of the customer's figures in it, named on its standard output.
void druckordnerZeigen()
{
    const std::string ordner = platform::privaterOrdner();
    testsupport::writeFile(ordner + "Kalkulation.rtf", "Summe 12.345,67 EUR");
    std::printf("%s\n", ordner.c_str());
    std::fflush(stdout);
}

[[noreturn]] void ohneEreignisschleifeWarten()
{
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// The child: makes its print folder, names it and waits for its end as art says: in the event
// loop (after a print), with the main thread busy elsewhere, while it writes the calculation
// again and again (during a print, as the program writes it: each time into the folder it is
// handed), started to ignore SIGHUP (nohup, which then comes), or with a cleanup that never ends.
// "ohneOrdner" says by its exit status whether the handlers are in place though the folder could
// not be made.
[[noreturn]] void kindWartetAufSeinEnde(const std::string& art)
{
    if (art == "ohneOrdner") {
        ::setenv("TMPDIR", "/nonexistent/talvenor-test", 1);
        const bool ohne = platform::privaterOrdner().empty();
        bool eingerichtet = true;
        for (int s : {SIGTERM, SIGHUP, SIGINT}) {
            struct sigaction a {};
            eingerichtet = eingerichtet && sigaction(s, nullptr, &a) == 0 && a.sa_handler != SIG_DFL;
        }
        std::_Exit(ohne && eingerichtet ? 0 : 1);
    }
    if (art == "nohup") ::signal(SIGHUP, SIG_IGN);
    if (art == "haengt")
        platform::beiSignalAufraeumen([] {
            for (;;) ::pause();
        });
    druckordnerZeigen();
    if (art == "nohup") ::raise(SIGHUP); // handled before raise returns, were it caught
    if (art == "schreibt")
        for (std::string ordner; !(ordner = platform::privaterOrdner()).empty();)
            (void)platform::replaceFile(ordner + "Kalkulation.rtf", std::string(4096, 'x'));
    if (art == "beschaeftigt" || art == "schreibt") ohneEreignisschleifeWarten();
    QCoreApplication::exec();
    ohneEreignisschleifeWarten();
}

struct Kind {
    pid_t pid = -1;
    int ausgabe = -1;
};

// This test program once more, running only this test as the child art names, in a temporary
// folder of its own (TMPDIR).
Kind kindStarten(const std::string& art, const fs::path& tmp)
{
    std::vector<std::string> umgebung{std::string(kindVariable) + "=" + art, "TMPDIR=" + tmp.string()};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GTEST_", 6) != 0 && std::strncmp(*e, "TMPDIR=", 7) != 0) umgebung.emplace_back(*e);
    std::vector<char*> zeiger;
    for (std::string& e : umgebung) zeiger.push_back(e.data());
    zeiger.push_back(nullptr);
    const std::string programm = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                         "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    char* argumente[] = {const_cast<char*>(programm.c_str()), filter.data(), nullptr};
    int rohr[2];
    if (pipe(rohr) != 0) return {};
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
    posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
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
    kind.ausgabe = rohr[0];
    return kind;
}

// The line the child names its folder in: up to the first line that starts with "/" (gtest's own
// lines come before it); empty when it ends or says nothing for the waiting time.
std::string ordnerDesKindes(int ausgabe)
{
    std::string gelesen;
    for (;;) {
        pollfd p{ausgabe, POLLIN, 0};
        if (poll(&p, 1, testsupport::Wartefrist) <= 0) return {};
        char puffer[512];
        const ssize_t n = ::read(ausgabe, puffer, sizeof puffer);
        if (n <= 0) return {};
        gelesen.append(puffer, std::size_t(n));
        for (std::size_t anfang = 0, ende; (ende = gelesen.find('\n', anfang)) != std::string::npos; anfang = ende + 1)
            if (gelesen[anfang] == '/') return gelesen.substr(anfang, ende - anfang);
    }
}

// The child's status once it ended; killed and nothing when it does not end in the waiting time.
std::optional<int> endeDesKindes(pid_t pid)
{
    const auto frist = std::chrono::steady_clock::now() + std::chrono::milliseconds(testsupport::Wartefrist);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > frist) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

// What the child left: its end status (none when it did not end) and the print folders still in
// its temporary folder.
struct Ausgang {
    std::optional<int> status;
    std::vector<std::string> zurueck;
};

// Starts the child as art says, sends it the signals one right after the other once it named its
// folder (a session's end sends SIGTERM and SIGHUP at once), and waits for its end.
Ausgang signaleSenden(const std::string& art, std::initializer_list<int> signale)
{
    if (const char* kind = std::getenv(kindVariable)) kindWartetAufSeinEnde(kind);
    testsupport::TempDir tmp;
    const Kind kind = kindStarten(art, tmp.path());
    if (kind.pid <= 0) {
        ADD_FAILURE() << "the child did not start";
        return {};
    }
    const std::string ordner = ordnerDesKindes(kind.ausgabe);
    ::close(kind.ausgabe);
    EXPECT_TRUE(fs::exists(fs::path(ordner) / "Kalkulation.rtf")) << ordner;
    for (int s : signale) kill(kind.pid, s);
    Ausgang ausgang{endeDesKindes(kind.pid), {}};
    // (The child's own test folders stay: it ended before it could remove them.)
    for (const auto& e : fs::directory_iterator(tmp.path()))
        if (e.path().filename().string().rfind("talvenor-", 0) == 0) ausgang.zurueck.push_back(e.path().string());
    return ausgang;
}

// Whether the status is the end by one of the signals.
testing::AssertionResult endeteDurch(const std::optional<int>& status, std::initializer_list<int> signale)
{
    if (!status) return testing::AssertionFailure() << "the child did not end";
    for (int s : signale)
        if (WIFSIGNALED(*status) && WTERMSIG(*status) == s) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "status " << *status;
}

} // namespace

// A program ended by SIGTERM, SIGHUP or SIGINT (a session's end, a logout, kill, Strg+C) leaves no
// print folder behind, with the event loop running or the window's thread busy elsewhere, and
// still ends by that signal, as its parent sees it.
TEST(Signalende, DerDruckordnerGehtMitDemProgramm)
{
    for (const char* art : {"Ereignisschleife", "beschaeftigt"})
        for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + ", " + art);
            const Ausgang a = signaleSenden(art, {signal});
            EXPECT_TRUE(endeteDurch(a.status, {signal}));
            EXPECT_EQ(a.zurueck, std::vector<std::string>{});
        }
}

// A second end signal while the first one's cleanup runs (the end of a login session sends SIGTERM
// and SIGHUP at once) lets the cleanup finish, after a print and during one: no folder is left,
// and the program ends by the signal it took first (the system may hand over two pending signals
// in either order).
TEST(Signalende, EinZweitesSignalLaesstDasAufraeumenZuEnde)
{
    for (const char* art : {"Ereignisschleife", "schreibt"})
        for (const auto& [erstes, zweites] : {std::pair{SIGTERM, SIGHUP}, std::pair{SIGHUP, SIGTERM}, std::pair{SIGTERM, SIGINT}}) {
            SCOPED_TRACE(std::string(strsignal(erstes)) + " then " + strsignal(zweites) + ", " + art);
            const Ausgang a = signaleSenden(art, {erstes, zweites});
            EXPECT_TRUE(endeteDurch(a.status, {erstes, zweites}));
            EXPECT_EQ(a.zurueck, std::vector<std::string>{});
        }
}

// A cleanup that does not end (a folder on a disk that does not answer) keeps the program alive
// for a short bound only; it then ends by the signal all the same.
TEST(Signalende, EinHaengendesAufraeumenHaeltDasEndeNicht)
{
    EXPECT_TRUE(endeteDurch(signaleSenden("haengt", {SIGTERM}).status, {SIGTERM}));
}

// A signal the program was started to ignore (nohup: a closed terminal must not end the program
// and lose unsaved work) stays ignored; the others still end it and remove its folder.
TEST(Signalende, EinIgnoriertesSignalBleibtIgnoriert)
{
    const Ausgang a = signaleSenden("nohup", {SIGTERM});
    EXPECT_TRUE(endeteDurch(a.status, {SIGTERM}));
    EXPECT_EQ(a.zurueck, std::vector<std::string>{});
}

// The handlers are in place before the first folder is made: a signal just after its making
// finds them. Seen where the folder cannot be made at all, in a process of its own.
TEST(Signalende, DieHandlerStehenVorDemErstenOrdner)
{
    if (const char* kind = std::getenv(kindVariable)) kindWartetAufSeinEnde(kind);
    testsupport::TempDir tmp;
    const Kind kind = kindStarten("ohneOrdner", tmp.path());
    ASSERT_GT(kind.pid, 0);
    const std::optional<int> status = endeDesKindes(kind.pid);
    ::close(kind.ausgabe); // only now: the child's few lines fit the pipe, an earlier close ends it by SIGPIPE
    ASSERT_TRUE(status) << "the child did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
}
