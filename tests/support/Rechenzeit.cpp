#include "support/Rechenzeit.h"

#include "support/TestSupport.h"

#include <ctime>

namespace testsupport {

namespace {

std::chrono::nanoseconds prozessRechenzeit()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

} // namespace

Rechenzeit::Rechenzeit() { neuStarten(); }

void Rechenzeit::neuStarten()
{
    cpuStart_ = prozessRechenzeit();
    wandStart_ = std::chrono::steady_clock::now();
}

std::chrono::milliseconds Rechenzeit::verbraucht() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(prozessRechenzeit() - cpuStart_);
}

std::chrono::milliseconds Rechenzeit::vergangen() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wandStart_);
}

::testing::AssertionResult Rechenzeit::innerhalb(std::chrono::milliseconds grenze) const
{
    const auto cpu = verbraucht(), wand = vergangen();
    const auto cpuGrenze = grenze * Grenzfaktor, wandGrenze = cpuGrenze * Wandfaktor;
    if (cpu <= cpuGrenze && wand <= wandGrenze) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Rechenzeit " << cpu.count() << " ms (Grenze " << cpuGrenze.count()
                                         << " ms), vergangen " << wand.count() << " ms (Grenze " << wandGrenze.count()
                                         << " ms)";
}

} // namespace testsupport
