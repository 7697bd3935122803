#pragma once
// The one time bound of the tests. A bound guards against a hang and against work that grows with
// the square of its input, not against slowness (bench/ measures speed). So it counts the CPU time
// the test's process spends on the work, which other programs on a busy machine hardly change, and
// each bound is at least ten times what the work takes on a quiet machine. Work that waits instead
// of computing still fails: the wall clock has a ceiling far above the bound, and above what the
// process's children (the setting program) computed meanwhile, which a busy machine stretches the
// same way.
//
// The bound is kept while the work runs, not only checked after it: a watchdog ends the test
// program when the work passes Abbruchfaktor times it, naming the test and the bound, so a
// runaway fails within that instead of running for minutes. A smaller overrun is left to the
// check after the work, which reports it with the test's own message.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace testsupport {

class Rechenzeit {
public:
    // How far the wall clock may run past the CPU bound before the work counts as hanging.
    static constexpr int Wandfaktor = 20;
    // The bound of work that names none: past it, work runs away.
    static constexpr std::chrono::milliseconds Obergrenze{10'000};
    // How far past its bound the watchdog lets the work run before it stops it.
    static constexpr int Abbruchfaktor = 2;

    Rechenzeit(); // starts measuring; the watchdog stops the work past Obergrenze
    // Starts measuring; the watchdog stops the work at Abbruchfaktor times grenze (widened as
    // innerhalb widens it).
    explicit Rechenzeit(std::chrono::milliseconds grenze);
    ~Rechenzeit();
    Rechenzeit(const Rechenzeit&) = delete;
    Rechenzeit& operator=(const Rechenzeit&) = delete;
    void neuStarten();

    std::chrono::milliseconds verbraucht() const; // CPU time of the process since the start
    std::chrono::milliseconds vergangen() const;  // wall-clock time since the start

    // The work since the start took at most grenze of CPU time and at most Wandfaktor times that
    // and the children's CPU time since the start on the wall clock; the bound widened by
    // Grenzfaktor in a sanitized or unoptimised build. The failure names the times.
    ::testing::AssertionResult innerhalb(std::chrono::milliseconds grenze) const;
    // The same for the bound the watchdog keeps.
    ::testing::AssertionResult innerhalb() const { return innerhalb(grenze_); }

private:
    class Waechter;

    // What passes the bound, in words ("Rechenzeit 120 ms (Grenze 100 ms), vergangen …"); empty
    // while the work keeps within it.
    std::string ueberschreitung(std::chrono::milliseconds grenze) const;

    std::chrono::milliseconds grenze_;
    std::atomic<std::int64_t> cpuStartNs_{0};
    std::atomic<std::int64_t> wandStartNs_{0};
    std::atomic<std::int64_t> kinderStartMs_{0};
    std::unique_ptr<Waechter> waechter_;
};

// The processor time and the peak memory of this process's children: those it has waited for
// and those still running (a setting program kept between prints).
struct Kinderverbrauch {
    std::chrono::milliseconds zeit;
    long spitzeKb = 0;
};
Kinderverbrauch kinderverbrauch();

} // namespace testsupport
