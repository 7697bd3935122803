/*
 * Tests reading and writing the offer settings file through Angebotseinstellungen. A missing file
 * reads as defaults, and a written file reads back under the readers' names. "?" and empty values
 * read as defaults, and only "1" turns a switch on. Resolutions are checked when typed and clamped
 * when stored. A refused write leaves the old file as it was.
 */
#include "calculation/Angebotseinstellungen.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace A = Angebotseinstellungen;

namespace {

// Each test gets a TempDir of its own, and datei() names the settings file inside it.
struct AngebotseinstellungenTest : ::testing::Test {
    testsupport::TempDir ordner;
    std::string datei() const { return (ordner.path() / "Anwenderdaten.ini").string(); }
};

TEST_F(AngebotseinstellungenTest, MissingFileReadsEverySwitchOffAndResolution800)
{
    const A::Werte w = A::Werte::Lesen(datei());
    // Every row of A::Tabelle is read by its reader's name and must give its standard value.
    for (const auto& s : A::Tabelle) EXPECT_EQ(w.Wert(s.gelesen), s.standard) << s.gelesen;
    EXPECT_EQ(w.Wert("MyFirma"), "");
    EXPECT_FALSE(w.Schalter("BildVorne"));
    EXPECT_EQ(w.Aufloesung(), 800);
}

// The writer spells three keys in another case than the readers ask for them; a written file
// holds both sections with all keys in the writer's order and reads back by the readers' names.
TEST_F(AngebotseinstellungenTest, WrittenFileHoldsAllKeysInOrderAndReadsBack)
{
    A::Werte w;
    for (const auto& s : A::Tabelle) w.Setzen(s.gelesen, std::string(s.geschrieben) + "-wert");
    ASSERT_TRUE(w.Schreiben(datei()));

    std::string erwartet = "[MyData]\n";
    for (const auto& s : A::Tabelle) {
        // The writer's order puts BildVorneLinks first in the second section, so the expected text
        // opens [Angebotsdaten] there.
        if (std::string(s.geschrieben) == "BildVorneLinks") erwartet += "[Angebotsdaten]\n";
        erwartet += std::string(s.geschrieben) + "=" + s.geschrieben + "-wert\n";
    }
    EXPECT_EQ(testsupport::readFile(datei()), erwartet);

    const A::Werte gelesen = A::Werte::Lesen(datei());
    for (const auto& s : A::Tabelle) EXPECT_EQ(gelesen.Wert(s.gelesen), std::string(s.geschrieben) + "-wert");
    // The lookup succeeds in lower case, although the file holds the writer's spelling
    // MyFirmaKurz.
    EXPECT_EQ(gelesen.Wert("myfirmakurz"), "MyFirmaKurz-wert");
    EXPECT_EQ(gelesen.Wert("Bildaufloesung"), "Bildaufloesung-wert");
}

TEST_F(AngebotseinstellungenTest, QuestionMarkAndEmptyReadAsDefaultOnlyExactOneSwitchesOn)
{
    testsupport::writeFile(datei(), "[MyData]\nMyFirma=?\nMyOrt=\n[Angebotsdaten]\nBildVorne=1\nBildOben=ja\n"
                                    "BildLinks= 1 \nBildaufloesung=?\n");
    const A::Werte w = A::Werte::Lesen(datei());
    EXPECT_EQ(w.Wert("MyFirma"), "");
    EXPECT_EQ(w.Wert("MyOrt"), "");
    EXPECT_TRUE(w.Schalter("BildVorne"));
    // "ja" is not exactly "1", so the switch stays off.
    EXPECT_FALSE(w.Schalter("BildOben"));
    EXPECT_TRUE(w.Schalter("BildLinks")); // the settings file trims values
    EXPECT_EQ(w.Aufloesung(), 800);
}

TEST(Angebotsaufloesung, TypedValuesAreCheckedAndStoredOnesClamped)
{
    struct Fall {
        const char* text;
        bool gueltig;
        int gelesen;
    };
    // Values from 100 to 2048 are valid; a stored 99 or -5 reads as 100, and 2049 or 1e9 as 2048.
    // Text that is not a number reads as 800, and decimals round: "640,5" gives 641, "640.4" gives
    // 640.
    for (const Fall& f : {Fall{"100", true, 100}, Fall{"2048", true, 2048}, Fall{"99", false, 100},
                          Fall{"2049", false, 2048}, Fall{"", false, 800}, Fall{"abc", false, 800},
                          Fall{"640,5", true, 641}, Fall{"640.4", true, 640}, Fall{" 1024 ", true, 1024},
                          Fall{"12abc", false, 800}, Fall{"-5", false, 100}, Fall{"1e9", false, 2048},
                          Fall{"nan", false, 800}}) {
        EXPECT_EQ(A::AufloesungGueltig(f.text), f.gueltig) << f.text;
        A::Werte w;
        w.Setzen("BildAufloesung", f.text);
        EXPECT_EQ(w.Aufloesung(), f.gelesen) << f.text;
    }
}

TEST_F(AngebotseinstellungenTest, RefusedWriteLeavesTheFileUnchanged)
{
    testsupport::writeFile(datei(), "[MyData]\nMyFirma=Alt\n");
    // With the file read-only, Schreiben must fail and report false.
    std::filesystem::permissions(datei(), std::filesystem::perms::owner_read);
    A::Werte w;
    w.Setzen("MyFirma", "Neu");
    EXPECT_FALSE(w.Schreiben(datei()));
    EXPECT_EQ(testsupport::readFile(datei()), "[MyData]\nMyFirma=Alt\n");
    // Gives the owner full rights again once the check is done.
    std::filesystem::permissions(datei(), std::filesystem::perms::owner_all);
}

} // namespace
