// The tests' time bound (tests/support) keeps what it claims: a runaway fails within its bound,
// naming it, instead of running on; work that waits fails on the wall clock.
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::Rechenzeit;

// Work that computes without end or waits without end is stopped at twice its bound and the test
// program fails, naming the test and that bound. Before, the bound was looked at only after the
// work returned: a runaway ran for minutes. The test program's child that runs the work, ended so,
// leaves nothing in the temporary folder (it used to leave a configuration folder each time).
TEST(Rechenzeit, ARunawayFailsWithinItsBoundNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The children's temporary folder, made by the parent (a child runs this test anew up to its
    // statement); the next test has the program's again.
    std::optional<testsupport::TempDir> kinderOrdner;
    if (!testsupport::todestestKind()) {
        kinderOrdner.emplace();
        ::setenv("TMPDIR", kinderOrdner->path().c_str(), 1);
    }
    const struct {
        const char* was;
        std::function<void()> arbeit;
    } faelle[] = {
        {"computing", [] {
             volatile unsigned long n = 0;
             for (;;) n = n + 1;
         }},
        {"waiting", [] {
             for (;;) std::this_thread::sleep_for(1s);
         }},
    };
    const std::string grenze = std::to_string((10ms * testsupport::Grenzfaktor * Rechenzeit::Abbruchfaktor).count());
    for (const auto& f : faelle) {
        // Without the watchdog the alarm ends the work, which is no failure code and fails the check.
        EXPECT_EXIT(
            {
                ::alarm(20);
                const Rechenzeit uhr(10ms);
                f.arbeit();
            },
            ::testing::ExitedWithCode(1), "Rechenzeit\\.ARunawayFailsWithinItsBoundNamingIt: .*\\(Grenze " + grenze + " ms\\)")
            << f.was;
    }
    for (const auto& e : std::filesystem::directory_iterator(kinderOrdner->path())) ADD_FAILURE() << "left behind: " << e.path();
}

// Work that waits instead of computing takes no CPU time and still fails: the wall clock has a
// ceiling Wandfaktor times the bound. Work within both passes.
TEST(Rechenzeit, WorkThatWaitsPastTheWallClockCeilingFails)
{
    Rechenzeit uhr;
    const auto grenze = 5ms;
    EXPECT_TRUE(uhr.innerhalb(1000ms));
    std::this_thread::sleep_for(grenze * testsupport::Grenzfaktor * Rechenzeit::Wandfaktor + 20ms);
    const auto ergebnis = uhr.innerhalb(grenze);
    EXPECT_FALSE(ergebnis);
    EXPECT_NE(std::string(ergebnis.message()).find("vergangen"), std::string::npos) << ergebnis.message();
    uhr.neuStarten();
    EXPECT_TRUE(uhr.innerhalb(1000ms));
}
