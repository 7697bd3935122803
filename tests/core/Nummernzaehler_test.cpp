// A number handed out by a counter is the first free one after it and is in the settings file at
// once; whatever fails leaves counter and file as they were.
#include "core/Nummernzaehler.h"
#include "platform/common/TalvError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Marks 6 and 7 as taken, so a counter standing at 5 must skip both: 6 and 7 fail the test, and 8
// is the first number after 5 that passes.
const auto ohne6und7 = [](std::int32_t n) { return n != 6 && n != 7; };
// A work step that does nothing, for calls where only the counter and the file matter.
const auto nichts = [](std::int32_t) {};

} // namespace

TEST(Nummernzaehler, TheFirstFreeNumberIsSavedAtOnce)
{
    TempDir dir;
    const std::string datei = (dir / "talvenor.ini").string();
    writeFile(datei, "[Zaehler]\nNummer=5\n");
    std::int32_t wert = 5;
    const Nummernzaehler::Zaehler zaehler{wert, datei, "Zaehler", "Nummer"};
    std::int32_t verwendet = 0;
    // The work callback gets the chosen number before ErsteFreieNummer returns it; the variable
    // wert named in zaehler and the file both move to 8.
    EXPECT_EQ(Nummernzaehler::ErsteFreieNummer(zaehler, ohne6und7, [&](std::int32_t n) { verwendet = n; }), 8);
    EXPECT_EQ(verwendet, 8);
    EXPECT_EQ(wert, 8);
    EXPECT_EQ(readFile(datei), "[Zaehler]\nNummer=8\n");
    // Counting on from 8, the number 9 passes at once, so no number is skipped.
    EXPECT_EQ(Nummernzaehler::ErsteFreieNummer(zaehler, ohne6und7, nichts), 9);
    EXPECT_EQ(readFile(datei), "[Zaehler]\nNummer=9\n");

    // A settings file that is missing is not made by the counter, as the end sequence leaves it.
    const std::string fehlt = (dir / "fehlt.ini").string();
    // wert now stands at 9, so the next number is 10 even though the file it names does not exist.
    EXPECT_EQ(Nummernzaehler::ErsteFreieNummer({wert, fehlt, "Zaehler", "Nummer"}, ohne6und7, nichts), 10);
    EXPECT_FALSE(std::filesystem::exists(fehlt));
}

TEST(Nummernzaehler, AFailureLeavesCounterAndFileAsTheyWere)
{
    TempDir dir;
    const std::string datei = (dir / "talvenor.ini").string();
    const std::string inhalt = "[Zaehler]\nNummer=5\n";
    struct Fall {
        const char* was;
        std::int32_t start;
        std::function<bool(std::int32_t)> frei;
        std::function<void(std::int32_t)> verwenden;
        bool schreibgeschuetzt;
    };
    // Each case must throw. At max - 2 every later number is refused until none is left, and at
    // max there is no later number at all. The last two cases fail in the work step and in the
    // save.
    const Fall faelle[] = {
        {"no free number up to the limit", std::numeric_limits<std::int32_t>::max() - 2, [](std::int32_t) { return false; }, nichts, false},
        {"the counter at the limit", std::numeric_limits<std::int32_t>::max(), ohne6und7, nichts, false},
        {"the work fails", 5, ohne6und7, [](std::int32_t) { throw std::runtime_error("Kopie"); }, false},
        {"the file refuses the save", 5, ohne6und7, nichts, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        writeFile(datei, inhalt);
        // Only the owner may read, so saving to the file fails.
        if (f.schreibgeschuetzt) std::filesystem::permissions(datei, std::filesystem::perms::owner_read);
        std::int32_t wert = f.start;
        EXPECT_ANY_THROW(Nummernzaehler::ErsteFreieNummer({wert, datei, "Zaehler", "Nummer"}, f.frei, f.verwenden));
        EXPECT_EQ(wert, f.start);
        EXPECT_EQ(readFile(datei), inhalt);
        // Write access comes back so that writeFile can reset the file for the next case.
        std::filesystem::permissions(datei, std::filesystem::perms::owner_all);
    }
}
