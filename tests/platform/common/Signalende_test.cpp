#include "platform/common/PrivaterOrdner.h"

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

// The child: makes its print folder with a file of the customer's figures in it, names it on its
// standard output and waits for its end, in the event loop or with the main thread busy.
[[noreturn]] void kindWartetAufSeinEnde(const std::string& art)
{
    const std::string ordner = platform::privaterOrdner();
    testsupport::writeFile(ordner + "Kalkulation.rtf", "Summe 12.345,67 EUR");
    std::printf("%s\n", ordner.c_str());
    std::fflush(stdout);
    if (art == "Ereignisschleife") QCoreApplication::exec();
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1)); // busy elsewhere: no event loop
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

} // namespace

// A program ended by SIGTERM, SIGHUP or SIGINT (a session's end, a logout, kill, Strg+C) leaves no
// print folder behind, with the event loop running or the window's thread busy elsewhere, and
// still ends by that signal, as its parent sees it.
TEST(Signalende, DerDruckordnerGehtMitDemProgramm)
{
    if (const char* art = std::getenv(kindVariable)) kindWartetAufSeinEnde(art);
    const struct {
        int signal;
        const char* art;
    } faelle[] = {{SIGTERM, "Ereignisschleife"}, {SIGHUP, "Ereignisschleife"}, {SIGINT, "Ereignisschleife"},
                  {SIGTERM, "beschaeftigt"},     {SIGHUP, "beschaeftigt"},     {SIGINT, "beschaeftigt"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(strsignal(fall.signal)) + ", " + fall.art);
        testsupport::TempDir tmp;
        const Kind kind = kindStarten(fall.art, tmp.path());
        ASSERT_GT(kind.pid, 0);
        const std::string ordner = ordnerDesKindes(kind.ausgabe);
        ::close(kind.ausgabe);
        EXPECT_TRUE(fs::exists(fs::path(ordner) / "Kalkulation.rtf")) << ordner;
        kill(kind.pid, fall.signal);
        const std::optional<int> status = endeDesKindes(kind.pid);
        ASSERT_TRUE(status) << "the child did not end";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == fall.signal) << "status " << *status;
        // (The child's own test folders stay: it ended before it could remove them.)
        for (const auto& e : fs::directory_iterator(tmp.path()))
            EXPECT_NE(e.path().filename().string().rfind("talvenor-", 0), 0u) << "left behind: " << e.path();
    }
}
