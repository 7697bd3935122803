#include "platform/ini/IniFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace ini = platform::ini;

namespace {
const std::string kSample =
    "; Einstellungen\r\n"
    "[Wintergarten]\r\n"
    "  Breite = 3500  \r\n"
    "Tiefe=\r\n"
    "breite=9999\r\n"
    "; Tiefe=1\r\n"
    "Ohne Gleichheitszeichen\r\n"
    "\r\n"
    "[Gelände]\r\n"
    "Höhe=2,5\r\n"
    "[WINTERGARTEN]\r\n"
    "Farbe=weiss\r\n"
    "[ Leer ]";
}

TEST(IniFile, ReadsWithTheRulesOfTheProfileFunctions)
{
    TempDir dir;
    const std::string file = (dir / "Standards/talvenor.ini").string();
    writeFile(file, kSample);

    struct Case { std::string section, key; std::optional<std::string> expected; };
    const Case cases[] = {
        {"Wintergarten", "Breite", "3500"},        // value and name trimmed
        {"wintergarten", "BREITE", "3500"},        // names without case; first duplicate wins
        {" Wintergarten ", " Breite", "3500"},     // caller's names trimmed too
        {"Wintergarten", "Tiefe", ""},             // empty value, not a comment further down
        {"Wintergarten", "Farbe", std::nullopt},   // only the first section of a name counts
        {"Wintergarten", "Ohne Gleichheitszeichen", std::nullopt},
        {"Wintergarten", "; Tiefe", std::nullopt}, // comments are no keys
        {"GELÄNDE", "HÖHE", "2,5"},                // umlauts without case
        {"Leer", "x", std::nullopt},
        {"Fehlt", "Breite", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini::readValue(file, c.section, c.key), c.expected) << c.section << "/" << c.key;

    // the file is found whatever the case of its path
    EXPECT_EQ(ini::readValue((dir / "standards/TALVENOR.INI").string(), "Wintergarten", "Breite"), "3500");
    EXPECT_EQ(ini::readValue((dir / "standards\\talvenor.ini").string(), "Wintergarten", "Breite"), "3500");

    EXPECT_EQ(ini::sectionNames(file), (std::vector<std::string>{"Wintergarten", "Gelände", "Leer"}));
    EXPECT_EQ(ini::keyNames(file, "WINTERGARTEN"), (std::vector<std::string>{"Breite", "Tiefe"}));
}

TEST(IniFile, MissingOrUnreadableFileReadsAsEmpty)
{
    TempDir dir;
    EXPECT_EQ(ini::readValue((dir / "fehlt.ini").string(), "a", "b"), std::nullopt);
    EXPECT_TRUE(ini::sectionNames((dir / "fehlt.ini").string()).empty());
    std::filesystem::create_directory(dir / "ordner.ini");
    EXPECT_EQ(ini::readValue((dir / "ordner.ini").string(), "a", "b"), std::nullopt);
}

TEST(IniFile, ReadsWindows1252AndByteOrderMark)
{
    TempDir dir;
    writeFile(dir / "alt.ini", "[Objekt-Kategorien]\r\nVerzeichnis5=Gel\xe4nder \x80\r\n");
    EXPECT_EQ(ini::readValue((dir / "alt.ini").string(), "objekt-kategorien", "Verzeichnis5"),
              "Geländer €");
    writeFile(dir / "bom.ini", "\xEF\xBB\xBF[a]\nb=c\n");
    EXPECT_EQ(ini::readValue((dir / "bom.ini").string(), "a", "b"), "c");

    // a write re-writes the old file as UTF-8 as a whole; the byte order mark stays
    ASSERT_TRUE(ini::writeValue((dir / "alt.ini").string(), "Objekt-Kategorien", "Anzahl", "6"));
    EXPECT_EQ(readFile(dir / "alt.ini"),
              "[Objekt-Kategorien]\r\nVerzeichnis5=Geländer €\r\nAnzahl=6\r\n");
    ASSERT_TRUE(ini::writeValue((dir / "bom.ini").string(), "a", "b", "d"));
    EXPECT_EQ(readFile(dir / "bom.ini"), "\xEF\xBB\xBF[a]\nb=d\n");
}

TEST(IniFile, WriteKeepsEveryOtherLineExactly)
{
    TempDir dir;
    const auto path = dir / "talvenor.ini";
    const std::string file = path.string();

    struct Case { std::string section, key, value, expected; };
    const Case cases[] = {
        // an existing key: only its line changes (and keeps its own spelling)
        {"WINTERGARTEN", "BREITE", "4000",
         "; Einstellungen\r\n[Wintergarten]\r\nBreite=4000\r\nTiefe=\r\nbreite=9999\r\n; Tiefe=1\r\n"
         "Ohne Gleichheitszeichen\r\n\r\n[Gelände]\r\nHöhe=2,5\r\n[WINTERGARTEN]\r\nFarbe=weiss\r\n[ Leer ]"},
        // a new key goes after the last non-blank line of the first section of that name
        {"wintergarten", "Neu", "1",
         "; Einstellungen\r\n[Wintergarten]\r\n  Breite = 3500  \r\nTiefe=\r\nbreite=9999\r\n; Tiefe=1\r\n"
         "Ohne Gleichheitszeichen\r\nNeu=1\r\n\r\n[Gelände]\r\nHöhe=2,5\r\n[WINTERGARTEN]\r\nFarbe=weiss\r\n[ Leer ]"},
        // the last section has no line end: the file gets one before the new line
        {"leer", "x", "y",
         "; Einstellungen\r\n[Wintergarten]\r\n  Breite = 3500  \r\nTiefe=\r\nbreite=9999\r\n; Tiefe=1\r\n"
         "Ohne Gleichheitszeichen\r\n\r\n[Gelände]\r\nHöhe=2,5\r\n[WINTERGARTEN]\r\nFarbe=weiss\r\n[ Leer ]\r\nx=y\r\n"},
        // a new section goes at the end
        {"DynHolzCounter", "DynHolzCounter", "17",
         "; Einstellungen\r\n[Wintergarten]\r\n  Breite = 3500  \r\nTiefe=\r\nbreite=9999\r\n; Tiefe=1\r\n"
         "Ohne Gleichheitszeichen\r\n\r\n[Gelände]\r\nHöhe=2,5\r\n[WINTERGARTEN]\r\nFarbe=weiss\r\n[ Leer ]\r\n"
         "[DynHolzCounter]\r\nDynHolzCounter=17\r\n"},
    };
    for (const auto& c : cases) {
        writeFile(path, kSample);
        ASSERT_TRUE(ini::writeValue(file, c.section, c.key, c.value)) << c.key;
        EXPECT_EQ(readFile(path), c.expected) << c.key;
        EXPECT_EQ(ini::readValue(file, c.section, c.key), c.value);
    }
}

TEST(IniFile, WriteCreatesFileSectionAndKey)
{
    TempDir dir;
    const std::string file = (dir / "neu.ini").string();
    ASSERT_TRUE(ini::writeValue(file, "language", "language", "deutsch"));
    ASSERT_TRUE(ini::writeValue(file, "language", "english", " Leerzeichen "));
    EXPECT_EQ(readFile(dir / "neu.ini"), "[language]\nlanguage=deutsch\nenglish= Leerzeichen \n");
    EXPECT_EQ(ini::readValue(file, "Language", "ENGLISH"), "Leerzeichen");
    // no stray temporary file is left beside it
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(IniFile, BadWritesChangeNothing)
{
    TempDir dir;
    const auto path = dir / "a.ini";
    writeFile(path, "[a]\nb=c\n");
    const std::string file = path.string();

    EXPECT_FALSE(ini::writeValue(file, "a", "b", "zwei\nZeilen"));
    EXPECT_FALSE(ini::writeValue(file, "a", "x=y", "1"));
    EXPECT_FALSE(ini::writeValue(file, "a", "  ", "1"));
    EXPECT_FALSE(ini::writeValue(file, "", "b", "1"));
    EXPECT_FALSE(ini::writeValue(file, "a\r\n[b]", "b", "1"));
    EXPECT_FALSE(ini::writeValue((dir / "fehlt/a.ini").string(), "a", "b", "1"));
    EXPECT_EQ(readFile(path), "[a]\nb=c\n");

    ::chmod(file.c_str(), 0444);
    EXPECT_FALSE(ini::writeValue(file, "a", "b", "d"));
    EXPECT_EQ(readFile(path), "[a]\nb=c\n");
}

TEST(IniFile, FileThatCannotBeReadIsNotOverwritten)
{
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    TempDir dir;
    const auto path = dir / "language.ini";
    writeFile(path, "[Datei]\nenglish=File\n");
    ::chmod(path.c_str(), 0200);
    // the write would keep none of the lines it cannot see
    EXPECT_FALSE(ini::writeValue(path.string(), "language", "language", "deutsch"));
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(readFile(path), "[Datei]\nenglish=File\n");
}

TEST(IniFile, RemovesKeysAndSections)
{
    TempDir dir;
    const auto path = dir / "a.ini";
    writeFile(path, "[a]\nb=1\nc=2\n\n[B]\nx=1\n[a]\nb=3\n");
    const std::string file = path.string();

    ASSERT_TRUE(ini::removeEntry(file, "A", "B"));
    EXPECT_EQ(readFile(path), "[a]\nc=2\n\n[B]\nx=1\n[a]\nb=3\n");
    ASSERT_TRUE(ini::removeEntry(file, "b"));
    EXPECT_EQ(readFile(path), "[a]\nc=2\n\n[a]\nb=3\n");
    ASSERT_TRUE(ini::removeEntry(file, "fehlt", "x"));
    ASSERT_TRUE(ini::ensureSection(file, "A"));
    ASSERT_TRUE(ini::ensureSection(file, "Neu"));
    EXPECT_EQ(readFile(path), "[a]\nc=2\n\n[a]\nb=3\n[Neu]\n");
}
