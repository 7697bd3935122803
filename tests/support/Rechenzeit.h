#pragma once
// The one time bound of the tests. A bound guards against a hang and against work that grows with
// the square of its input, not against slowness (bench/ measures speed). So it counts the CPU time
// the test's process spends on the work, which other programs on a busy machine hardly change, and
// each bound is at least ten times what the work takes on a quiet machine. Work that waits instead
// of computing still fails: the wall clock has a ceiling far above the bound.
#include <gtest/gtest.h>

#include <chrono>

namespace testsupport {

class Rechenzeit {
public:
    // How far the wall clock may run past the CPU bound before the work counts as hanging.
    static constexpr int Wandfaktor = 20;

    Rechenzeit(); // starts measuring
    void neuStarten();

    std::chrono::milliseconds verbraucht() const; // CPU time of the process since the start
    std::chrono::milliseconds vergangen() const;  // wall-clock time since the start

    // The work since the start took at most grenze of CPU time and at most Wandfaktor times that
    // on the wall clock; both widened by Grenzfaktor in a sanitized or unoptimised build. The
    // failure names both times.
    ::testing::AssertionResult innerhalb(std::chrono::milliseconds grenze) const;

private:
    std::chrono::nanoseconds cpuStart_{};
    std::chrono::steady_clock::time_point wandStart_{};
};

} // namespace testsupport
