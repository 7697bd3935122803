/*
 * Tests MRegistry::RegistryLesen and RegistrySchreiben on a registry store held by the fixture's
 * TempRegistryStore for each test. The helpers fehler and fehlerNummer run one call, check that
 * any TalvError came from MRegistry, and hand back the error or its number. Tests check the stored
 * data directly through platform::registry, below SOFTWARE in LocalMachine.
 */
#include "core/MRegistry.h"
#include "platform/common/TalvError.h"
#include "platform/registry/Registry.h"
#include "platform/registry/TempRegistryStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace reg = platform::registry;

namespace {
class MRegistryTest : public ::testing::Test {
protected:
    TempRegistryStore store_;
};

// The error raised by step (which must come from this module), or nullopt when it raised none.
std::optional<TalvError> fehler(const std::function<void()>& step)
{
    try {
        step();
    } catch (const TalvError& e) {
        EXPECT_EQ(e.source, "MRegistry");
        return e;
    }
    return std::nullopt;
}

std::int64_t fehlerNummer(const std::function<void()>& step)
{
    const auto e = fehler(step);
    // 0 stands for no error raised.
    return e ? e->number : 0;
}
} // namespace

TEST_F(MRegistryTest, BlankNamesRaiseInTheirOrder)
{
    struct Case { std::string app, section, key; std::int64_t nummer; };
    // Names are trimmed before the check. An empty AppName gives 0x80040000 + 1000, an empty
    // Section + 1001, and an empty Key + 1002. In the all-empty case the AppName number wins, so
    // AppName is checked first.
    const Case cases[] = {
        {"   ", "Programmeinstellungen", "Vorlagenpfad", 0x800403E8},
        {"", "", "", 0x800403E8},
        {"Talvenor", " ", "", 0x800403E9},
        {"Talvenor", "Programmeinstellungen", "  ", 0x800403EA},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fehlerNummer([&] { MRegistry::RegistrySchreiben(c.app, c.section, c.key, "x"); }), c.nummer);
        EXPECT_EQ(fehlerNummer([&] { MRegistry::RegistryLesen(c.app, c.section, c.key, "?"); }), c.nummer);
    }
    // nothing was opened or created
    EXPECT_FALSE(std::filesystem::exists(reg::storePath()));
}

TEST_F(MRegistryTest, WritesAndReadsBelowSoftware)
{
    // AppName and Section are trimmed, so the read with the plain names finds the value.
    MRegistry::RegistrySchreiben(" Talvenor ", "Programmeinstellungen ", "Vorlagenpfad", "/home/anna/Vorlagen");
    EXPECT_EQ(MRegistry::RegistryLesen("Talvenor", "Programmeinstellungen", "Vorlagenpfad", "?"),
              "/home/anna/Vorlagen");
    EXPECT_EQ(reg::readValue(reg::Hive::LocalMachine, "SOFTWARE\\Talvenor\\Programmeinstellungen", "Vorlagenpfad")->data,
              "/home/anna/Vorlagen");

    // An empty string is stored as a value, so it reads back as '' rather than the default.
    MRegistry::RegistrySchreiben("Talvenor", "Programmeinstellungen", "AcoImportpfad", "");
    EXPECT_EQ(MRegistry::RegistryLesen("Talvenor", "Programmeinstellungen", "AcoImportpfad", "?"), "");

    // a Key keeps its blanks; AppName may name a deeper path
    EXPECT_EQ(MRegistry::RegistryLesen("Talvenor", "Programmeinstellungen", " Vorlagenpfad", "?"), "?");
    // The backslash in AppName makes a nested path below SOFTWARE.
    MRegistry::RegistrySchreiben("classes\\Quorvant", "Talvenor5", "path", "/opt/talvenor5/");
    EXPECT_EQ(MRegistry::RegistryLesen("classes\\Quorvant", "Talvenor5", "path", ""), "/opt/talvenor5/");
}

TEST_F(MRegistryTest, MissingKeyOrValueGivesTheDefault)
{
    EXPECT_EQ(MRegistry::RegistryLesen("Talvenor", "Programmeinstellungen", "Texturbasispfad", "?"), "?");
    MRegistry::RegistrySchreiben("Talvenor", "Programmeinstellungen", "Vorlagenpfad", "/x");
    // Here the key exists but the value does not, and the result is still the default.
    EXPECT_EQ(MRegistry::RegistryLesen("Talvenor", "Programmeinstellungen", "Texturbasispfad", "?"), "?");
    EXPECT_EQ(MRegistry::RegistryLesen("classes\\Quorvant", "Talvenor", "Version", ""), "");
}

TEST_F(MRegistryTest, NonStringDataRaisesWithItsTypeCode)
{
    const std::string key = "SOFTWARE\\Talvenor\\Programmeinstellungen";
    ASSERT_TRUE(reg::writeValue(reg::Hive::LocalMachine, key, "Zahl", {reg::ValueType::DWord, "4"}));
    ASSERT_TRUE(reg::writeValue(reg::Hive::LocalMachine, key, "Bytes", {reg::ValueType::Binary, "ab"}));
    const auto e = fehler([] { MRegistry::RegistryLesen("Talvenor", "Programmeinstellungen", "Zahl", "?"); });
    ASSERT_TRUE(e);
    // DWord data gives + 2004 with this text, while Binary data, checked below, gives + 2003.
    EXPECT_EQ(e->number, 0x80040000 + 2004);
    EXPECT_EQ(e->description, "Registry data not a string");
    EXPECT_EQ(fehlerNummer([] { MRegistry::RegistryLesen("Talvenor", "Programmeinstellungen", "Bytes", "?"); }),
              0x80040000 + 2003);
}

TEST_F(MRegistryTest, UnwritableStoreRaisesCreateError)
{
    // the store's folder is taken by a file, so nothing can be created there
    testsupport::writeFile(store_.dir() / "Talvenor", "kein Ordner");
    const auto e = fehler([] { MRegistry::RegistrySchreiben("Talvenor", "Programmeinstellungen", "Vorlagenpfad", "/x"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number, 0x80040000 + 2005);
    EXPECT_EQ(e->description, "Could not open/create registry section");
    EXPECT_EQ(MRegistry::RegistryLesen("Talvenor", "Programmeinstellungen", "Vorlagenpfad", "?"), "?");
}
