#pragma once
// Tests of how the program ends: this test program started once more as a child that runs only
// the current test, told by KindVariable what to do (the test reads it first and, when it is set,
// acts as the child and never returns), talking on its standard output, ended by a signal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include <sys/types.h>

namespace testsupport {

// Names, in the child's environment, what the child is to do.
inline constexpr const char* KindVariable = "TALV_SIGNALKIND";

struct Kind {
    pid_t pid = -1;
    int ausgabe = -1;    // its standard output
    int eingabe = -1;    // its standard input
    std::string gelesen; // of its output, what no line taken yet holds
};

// This test program once more, running only the current test as the child art names, in a
// temporary folder of its own (TMPDIR); pid -1 when it could not start.
Kind kindStarten(const std::string& art, const std::filesystem::path& tmp);

// The next line of the child's output that begins with anfang (gtest's own lines come between);
// empty when it ends or says nothing for the waiting time.
std::string zeileDesKindes(Kind& kind, const std::string& anfang);

// Closes the test's ends of the child's input and output.
void beenden(Kind& kind);

// Tells a child that hangs from one a busy machine only slows (a child drawing with the software
// renderer takes seconds): it hangs once it used no processor time for the waiting time, or ran far
// past it (Rechenzeit's wall-clock factor) whatever it used. Counted from the watcher's start.
class Stillstand {
public:
    explicit Stillstand(pid_t pid);
    // Whether the child hangs by now; asked again and again while the test waits on it.
    bool haengt();

private:
    using Uhr = std::chrono::steady_clock;
    pid_t pid_;
    Uhr::time_point start_, zuletztGerechnet_;
    std::optional<long long> rechenzeit_;
};

// The child's status once it ended; killed and nothing when it hangs (Stillstand).
std::optional<int> endeDesKindes(pid_t pid);

// Whether the status is the end by one of the signals.
testing::AssertionResult endeteDurch(const std::optional<int>& status, std::initializer_list<int> signale);

// This test run as the child art names, in tmp, to its end: its status; nothing when it did not
// start or hung (endeDesKindes).
std::optional<int> kindZuEndeLaufen(const std::string& art, const std::filesystem::path& tmp);

// Whether the status is the end by exit with code.
testing::AssertionResult endeteMit(const std::optional<int>& status, int code);

} // namespace testsupport
