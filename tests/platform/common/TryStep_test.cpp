/*
 * Checks that TryStep::run calls a step and returns true when it ends normally and false when it
 * throws. Each failure is handed to the reporter as a TalvError, whether the step threw a
 * TalvError, a standard exception or any other value. A TalvError keeps its number, source and
 * description. The table in the second test fixes which German description each standard exception
 * type is reported with.
 */
#include "platform/common/TryStep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ios>
#include <new>
#include <stdexcept>

TEST(TryStep, ReportsEachKindOfFailureOnceAndGoesOn)
{
    std::vector<TalvError> seen;
    // The reporter collects every TalvError passed to it, so the test can count the reports.
    auto rep = [&](const TalvError& e) { seen.push_back(e); };
    EXPECT_TRUE(TryStep::run([] {}, rep));
    EXPECT_FALSE(TryStep::run([] { throw TalvError(53, "Datei fehlt", "Test"); }, rep));
    EXPECT_FALSE(TryStep::run([] { throw std::runtime_error("kaputt"); }, rep));
    // Even a thrown int, which is no exception class at all, is caught and reported rather than
    // escaping run.
    EXPECT_FALSE(TryStep::run([] { throw 42; }, rep));
    // Three failing steps give three reports, so each failure is reported once and the successful
    // first step added none.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].number, 53);
    EXPECT_EQ(seen[0].source, "Test");
    EXPECT_EQ(seen[0].description, "Datei fehlt");
}

// The standard library's exceptions carry English texts meant for programmers ("std::bad_alloc",
// "basic_string::_M_create"); the report a message is made of says what happened in German.
TEST(TryStep, ALibraryExceptionIsReportedInGerman)
{
    // Each case pairs a throwing function with the German description expected. length_error and
    // runtime_error both get the general text for an unexpected error.
    const struct {
        const char* fall;
        void (*wurf)();
        const char* text;
    } faelle[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, "Es ist nicht genug Speicher frei."},
        {"filesystem_error",
         [] { throw std::filesystem::filesystem_error("rename", std::make_error_code(std::errc::no_space_on_device)); },
         "Der Datenträger ist voll. Schaffen Sie dort Platz und versuchen Sie es erneut."},
        {"ios_base::failure", [] { throw std::ios_base::failure("basic_ios::clear: iostream error"); },
         "Beim Lesen oder Schreiben des Datenträgers ist ein Fehler aufgetreten."},
        {"length_error", [] { throw std::length_error("basic_string::_M_create"); },
         "Im Programm ist ein unerwarteter Fehler aufgetreten."},
        {"runtime_error", [] { throw std::runtime_error("kaputt"); }, "Im Programm ist ein unerwarteter Fehler aufgetreten."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        std::string gemeldet;
        // Only the description is captured; run must return false for every case.
        EXPECT_FALSE(TryStep::run(f.wurf, [&](const TalvError& e) { gemeldet = e.description; }));
        EXPECT_EQ(gemeldet, f.text);
    }
}
