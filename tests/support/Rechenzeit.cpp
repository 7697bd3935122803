#include "support/Rechenzeit.h"

#include "support/TestSupport.h"

#include "../../bench/Rechenzeit.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

namespace testsupport {

namespace {

std::chrono::nanoseconds prozessRechenzeit()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

std::chrono::nanoseconds wanduhr() { return std::chrono::steady_clock::now().time_since_epoch(); }

std::string laufenderTest()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("(kein Test)");
}

// The bounds innerhalb checks and the watchdog keeps.
std::chrono::milliseconds cpuGrenze(std::chrono::milliseconds grenze) { return grenze * Grenzfaktor; }
std::chrono::milliseconds wandGrenze(std::chrono::milliseconds grenze) { return cpuGrenze(grenze) * Rechenzeit::Wandfaktor; }

} // namespace

// Looks at the clocks a few times a second while the work runs. Far past the bound it says which test
// ran away and ends the program at once: the work cannot be stopped safely in between, and a test
// program that ends with a failure code is a failed test to CTest.
class Rechenzeit::Waechter {
public:
    Waechter(const Rechenzeit& uhr, std::chrono::milliseconds grenze)
        : test_(laufenderTest()), thread_([this, &uhr, grenze] { wachen(uhr, grenze); })
    {
    }

    ~Waechter()
    {
        {
            const std::lock_guard<std::mutex> lock(m_);
            ende_ = true;
        }
        cv_.notify_one();
        thread_.join();
    }

private:
    void wachen(const Rechenzeit& uhr, std::chrono::milliseconds grenze)
    {
        const auto takt = std::clamp(cpuGrenze(grenze) / 20, std::chrono::milliseconds(1), std::chrono::milliseconds(100));
        std::unique_lock<std::mutex> lock(m_);
        while (!cv_.wait_for(lock, takt, [this] { return ende_; })) {
            const std::string zuViel = uhr.ueberschreitung(grenze * Abbruchfaktor);
            if (zuViel.empty()) continue;
            std::fprintf(stderr, "\n%s: Die Arbeit läuft davon und wird beim %d-fachen ihrer Zeitgrenze abgebrochen: %s.\n",
                         test_.c_str(), Abbruchfaktor, zuViel.c_str());
            std::fflush(stderr);
            ::_exit(1);
        }
    }

    const std::string test_;
    std::mutex m_;
    std::condition_variable cv_;
    bool ende_ = false;
    std::thread thread_; // last: starts once the rest is made
};

Rechenzeit::Rechenzeit() : Rechenzeit(Obergrenze) {}

Rechenzeit::Rechenzeit(std::chrono::milliseconds grenze) : grenze_(grenze)
{
    neuStarten();
    waechter_ = std::make_unique<Waechter>(*this, grenze);
}

Rechenzeit::~Rechenzeit() = default;

void Rechenzeit::neuStarten()
{
    kinderStartMs_ = kinderverbrauch().zeit.count();
    cpuStartNs_ = prozessRechenzeit().count();
    wandStartNs_ = wanduhr().count();
}

std::chrono::milliseconds Rechenzeit::verbraucht() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(prozessRechenzeit() - std::chrono::nanoseconds(cpuStartNs_.load()));
}

std::chrono::milliseconds Rechenzeit::vergangen() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(wanduhr() - std::chrono::nanoseconds(wandStartNs_.load()));
}

std::string Rechenzeit::ueberschreitung(std::chrono::milliseconds grenze) const
{
    const auto cpu = verbraucht(), wand = vergangen();
    if (cpu <= cpuGrenze(grenze) && wand <= wandGrenze(grenze)) return {};
    // Past the wall clock's ceiling: the children's work counts only then (reading it costs a
    // look at every process).
    const auto kinder = kinderverbrauch().zeit - std::chrono::milliseconds(kinderStartMs_.load());
    const auto wandDecke = wandGrenze(grenze) + kinder * Rechenzeit::Wandfaktor;
    if (cpu <= cpuGrenze(grenze) && wand <= wandDecke) return {};
    return "Rechenzeit " + std::to_string(cpu.count()) + " ms (Grenze " + std::to_string(cpuGrenze(grenze).count()) +
           " ms), vergangen " + std::to_string(wand.count()) + " ms (Grenze " + std::to_string(wandDecke.count()) +
           " ms, davon " + std::to_string(kinder.count()) + " ms Rechenzeit der Kindprozesse)";
}

::testing::AssertionResult Rechenzeit::innerhalb(std::chrono::milliseconds grenze) const
{
    const std::string zuViel = ueberschreitung(grenze);
    if (zuViel.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << zuViel;
}

Kinderverbrauch kinderverbrauch()
{
    rusage beendet{};
    getrusage(RUSAGE_CHILDREN, &beendet);
    const benchzeit::LaufendeKinder laufend = benchzeit::laufendeKinder();
    return {std::chrono::milliseconds(std::int64_t(benchzeit::rechenzeitMs(RUSAGE_CHILDREN) + laufend.ms)),
            std::max(beendet.ru_maxrss, laufend.spitzeKb)};
}

} // namespace testsupport
