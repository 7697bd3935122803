#include "platform/common/ReadRegularFile.h"
#include "platform/ini/IniFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace ini = platform::ini;
using namespace std::string_literals;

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

// A settings file whose name is Latin-1 (copied from an old Windows share) is written under its
// own name; its neighbour, whose name differs in that one byte, keeps its values.
TEST(IniFile, WriteToALatin1NameLeavesItsNeighbour)
{
    TempDir dir;
    writeFile(dir / "Holz\xFC.ini", "[Profile]\nAnzahlProfile=7\n");
    ASSERT_TRUE(ini::writeValue((dir / "Holz\xE4.ini").string(), "Profile", "AnzahlProfile", "0"));
    EXPECT_EQ(readFile(dir / "Holz\xFC.ini"), "[Profile]\nAnzahlProfile=7\n");
    EXPECT_EQ(readFile(dir / "Holz\xE4.ini"), "[Profile]\nAnzahlProfile=0\n");
}

// Many values in one write give the file that the single writes one after the other give;
// one refused value writes none of them. A file read whole answers as the single reads do.
TEST(IniFile, BatchWriteAndWholeFileRead)
{
    TempDir dir;
    const auto einzeln = dir / "einzeln.ini", zusammen = dir / "zusammen.ini";
    const std::vector<ini::Entry> werte = {
        {"WINTERGARTEN", "BREITE", "4000"}, {"wintergarten", "Neu", "1"},   {"leer", "x", "y"},
        {"Standards", "Mauer_d", "0,3"},    {"Standards", "Mauer_hl", "2"}, {"standards", "Mauer_d", "0,24"},
    };
    writeFile(einzeln, kSample);
    for (const auto& w : werte) ASSERT_TRUE(ini::writeValue(einzeln.string(), w.section, w.key, w.value));
    writeFile(zusammen, kSample);
    ASSERT_TRUE(ini::writeValues(zusammen.string(), werte));
    EXPECT_EQ(readFile(zusammen), readFile(einzeln));

    const ini::Contents inhalt = ini::readFile(zusammen.string());
    for (const auto& [section, key] : std::vector<std::pair<std::string, std::string>>{
             {"Wintergarten", "Breite"}, {"WINTERGARTEN", "Farbe"}, {"Gelände", "HÖHE"}, {"standards", "mauer_d"},
             {"Wintergarten", "Tiefe"}, {"Wintergarten", "fehlt"}, {"fehlt", "x"}})
        EXPECT_EQ(inhalt.value(section, key), ini::readValue(zusammen.string(), section, key)) << section << key;
    EXPECT_EQ(inhalt.value("standards", "Mauer_d"), "0,24");

    // The listing of all sections answers as value() does for the first of each name.
    std::set<std::string> gesehen;
    const auto sektionen = inhalt.sections();
    EXPECT_FALSE(sektionen.empty());
    for (const auto& sektion : sektionen) {
        if (!gesehen.insert(ini::foldedName(sektion.name)).second) continue;
        std::set<std::string> schluessel;
        for (const auto& [key, value] : sektion.entries)
            if (schluessel.insert(ini::foldedName(key)).second) { EXPECT_EQ(inhalt.value(sektion.name, key), value) << key; }
    }
    for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{{"Höhe", "HÖHE"}, {"a", "B"}, {"Mauer_d", "mauer_D"}})
        EXPECT_EQ(ini::foldedName(a) == ini::foldedName(b), ini::sameName(a, b)) << a << b;
    EXPECT_EQ(ini::readFile((dir / "fehlt.ini").string()).value("a", "b"), std::nullopt);

    const std::string vorher = readFile(zusammen);
    EXPECT_FALSE(ini::writeValues(zusammen.string(), {{"a", "b", "1"}, {"a", "x=y", "2"}}));
    EXPECT_EQ(readFile(zusammen), vorher);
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

// Every write replaces the file as every other writer of the program does: a link at its name
// is replaced by a plain file, never written through, and a private file stays private.
TEST(IniFile, EveryWriteReplacesALinkAndKeepsTheMode)
{
    TempDir dir;
    const std::function<bool(const std::string&)> schreiben[] = {
        [](const std::string& f) { return ini::writeValue(f, "a", "b", "d"); },
        [](const std::string& f) { return ini::writeValues(f, {{"a", "b", "d"}, {"x", "y", "z"}}); },
        [](const std::string& f) { return ini::removeEntry(f, "a", "b"); },
        [](const std::string& f) { return ini::ensureSection(f, "neu"); },
    };
    for (const auto& weg : schreiben) {
        const auto path = dir / "a.ini";
        {
            const testsupport::Linkfalle falle({path}, "[a]\nb=c\n");
            EXPECT_TRUE(weg(path.string()));
            EXPECT_TRUE(falle.unberuehrt());
            EXPECT_FALSE(std::filesystem::is_symlink(path));
        }
        writeFile(path, "[a]\nb=c\n");
        ::chmod(path.c_str(), 0600);
        EXPECT_TRUE(weg(path.string()));
        EXPECT_NE(readFile(path), "[a]\nb=c\n");
        EXPECT_EQ(testsupport::rechte(path), std::filesystem::perms(0600));
        std::filesystem::remove(path);
    }
}

TEST(IniFile, FileThatCannotBeReadIsNotOverwritten)
{
    TempDir dir;
    const auto path = dir / "language.ini";
    writeFile(path, "[Datei]\nenglish=File\n");
    ::chmod(path.c_str(), 0200);
    testsupport::alsGewoehnlicherBenutzer({dir.path()}, [&] {
        EXPECT_EQ(ini::fileState(path.string()), ini::FileState::Unreadable);
        // the write would keep none of the lines it cannot see
        EXPECT_FALSE(ini::writeValue(path.string(), "language", "language", "deutsch"));
    });
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(readFile(path), "[Datei]\nenglish=File\n");
}

// Something that is there but no file, and a file that is no text: each reads as empty and is
// left exactly as it was. Files of older installations in Windows-1252 are text.
TEST(IniFile, WhatIsNoTextFileIsReadAsEmptyAndNeverWritten)
{
    TempDir dir;
    const std::string vorher = "[a]\nb=1\n";
    struct Fall {
        const char* name;
        std::string bytes;
        ini::FileState zustand;
    };
    const Fall faelle[] = {
        {"garbage", "[a]\nb=1\n\x89PNG\0\x01\x02"s, ini::FileState::NotText},
        {"utf16", "\xFF\xFE[\0a\0]\0\n\0b\0=\0\x31\0"s, ini::FileState::NotText},
        {"escape", "[a]\nb=1\x1b[0m\n", ini::FileState::NotText},
        {"windows1252", "[a]\r\nb=1\r\nort=M\xfcnchen\t\r\n", ini::FileState::Text},
        {"dos", "[a]\r\nb=1\r\n\x1A", ini::FileState::Text},
    };
    for (const auto& f : faelle) {
        const auto path = dir / (std::string(f.name) + ".ini");
        writeFile(path, f.bytes);
        EXPECT_EQ(ini::fileState(path.string()), f.zustand) << f.name;
        const bool text = f.zustand == ini::FileState::Text;
        EXPECT_EQ(ini::readValue(path.string(), "a", "b"), text ? std::optional<std::string>("1") : std::nullopt) << f.name;
        EXPECT_EQ(ini::writeValue(path.string(), "a", "c", "2"), text) << f.name;
        if (!text) { EXPECT_EQ(readFile(path), f.bytes) << f.name; }
    }
    ::mkfifo((dir / "fifo.ini").c_str(), 0600);
    std::filesystem::create_directory(dir / "ordner.ini");
    std::filesystem::create_symlink("/dev/zero", dir / "null.ini");
    // Past the bound for settings files: not read into memory, left as it is.
    writeFile(dir / "riesig.ini", vorher);
    std::filesystem::resize_file(dir / "riesig.ini", platform::kMaxSettingsBytes + 1);
    for (const char* name : {"fifo.ini", "ordner.ini", "null.ini", "riesig.ini"}) {
        const std::string path = (dir / name).string();
        EXPECT_EQ(ini::fileState(path), ini::FileState::Unreadable) << name;
        EXPECT_EQ(ini::readValue(path, "a", "b"), std::nullopt) << name;
        EXPECT_FALSE(ini::writeValue(path, "a", "b", "1")) << name;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "ordner.ini"));
    EXPECT_EQ(std::filesystem::file_size(dir / "riesig.ini"), platform::kMaxSettingsBytes + 1);
    EXPECT_EQ(ini::fileState((dir / "fehlt.ini").string()), ini::FileState::Missing);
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

// A text built in memory follows the same rules as a file written value by value, also when
// new sections are appended one after the other and a key goes back into an early section.
TEST(IniFile, TextInMemoryAsTheFileWrites)
{
    TempDir dir;
    const auto datei = dir / "a.ini";
    std::vector<ini::Entry> werte = {{"wintergarten", "Neu", "1"}, {"Gelände", "Höhe", "3"}};
    for (int i = 1; i <= 40; ++i) werte.push_back({"Teil" + std::to_string(i), "Art", "x" + std::to_string(i)});
    werte.push_back({"WINTERGARTEN", "Spaeter", "2"});
    werte.push_back({"teil7", "Art", "y"});
    werte.push_back({"Teil41", "Art", "z"});
    writeFile(datei, kSample);
    ASSERT_TRUE(ini::writeValues(datei.string(), werte));

    auto text = ini::fileText((dir / "fehlt.ini").string());
    ASSERT_EQ(text, ""s);
    text = kSample;
    ASSERT_TRUE(ini::setValues(*text, werte));
    EXPECT_EQ(*text, readFile(datei));
    EXPECT_EQ(ini::fileText(datei.string()), readFile(datei));

    const std::string vorher = *text;
    EXPECT_FALSE(ini::setValues(*text, {{"a", "b", "1"}, {"a", "c", "zwei\nZeilen"}}));
    EXPECT_EQ(*text, vorher);
    writeFile(dir / "bild.ini", "\x89PNG\0"s);
    EXPECT_EQ(ini::fileText((dir / "bild.ini").string()), std::nullopt);
}
