/*
 * Tests Inilesen's reading and writing of ini files: defaults, the length cut, case-insensitive
 * names, number defaults formatted in the current decimal style, and errors for files that exist
 * but cannot be read or written. Each test writes its files into its own TempDir.
 */
#include "core/Inilesen.h"
#include "core/Zahlen.h"
#include "platform/common/TalvError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

TEST(Inilesen, MissingEmptyAndQuestionMarkGiveTheDefault)
{
    TempDir dir;
    const std::string file = (dir / "talvenor.ini").string();
    // 'Breite' carries blanks that the read trims. 'Lang' is longer than the cut of 1023
    // characters. 'Umlaute' reaches the cut in the middle of 'äö'.
    writeFile(file, "[Wintergarten]\nLeer=\nFrage=?\nBreite= 3500 \nLang=" + std::string(1500, 'x') +
                        "\nUmlaute=" + std::string(1022, 'x') + "äö\n");

    struct Case { std::string key; std::string ohne, mitAbc; };
    const Case cases[] = {
        {"Leer", "?", "abc"},
        {"Frage", "?", "abc"},
        {"Fehlt", "?", "abc"},
        {"Breite", "3500", "3500"},
        {"Lang", std::string(1023, 'x'), std::string(1023, 'x')},
        // characters, not bytes, are counted: the cut does not split an umlaut
        {"Umlaute", std::string(1022, 'x') + "ä", std::string(1022, 'x') + "ä"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Inilesen::IniLesen(file, "wintergarten", c.key), c.ohne) << c.key;
        EXPECT_EQ(Inilesen::IniLesen(file, "wintergarten", c.key, "abc"), c.mitAbc) << c.key;
    }
    // A missing file yields the default too, which is '?' when none is given.
    EXPECT_EQ(Inilesen::IniLesen((dir / "fehlt.ini").string(), "a", "b"), "?");
    EXPECT_EQ(Inilesen::IniLesen((dir / "fehlt.ini").string(), "a", "b", std::string("")), "");
}

TEST(Inilesen, NumberDefaultsArriveAsText)
{
    TempDir dir;
    const std::string file = (dir / "fehlt.ini").string();
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
    EXPECT_EQ(Inilesen::IniLesen(file, "a", "b", 0), "0");
    EXPECT_EQ(Inilesen::IniLesen(file, "a", "b", -42L), "-42");
    EXPECT_EQ(Inilesen::IniLesen(file, "a", "b", 2.5), "2,5");
    // The float 0.1 is widened before formatting, so its binary error shows in 15 significant
    // digits.
    EXPECT_EQ(Inilesen::IniLesen(file, "a", "b", 0.1f), "0,100000001490116");
    EXPECT_EQ(Inilesen::IniLesen(file, "a", "b", 1e20), "1E+20");
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Punkt);
    EXPECT_EQ(Inilesen::IniLesen(file, "a", "b", 2.5), "2.5");
    // Restores the system's decimal style so later tests do not inherit Punkt.
    Zahlen::DezimalArtVomSystem();
}

TEST(Inilesen, WriteCreatesFileAndReadsBack)
{
    TempDir dir;
    const std::string file = (dir / "Standards/talvenor.ini").string();
    std::filesystem::create_directories(dir / "Standards");
    Inilesen::IniSchreiben("DynHolzCounter", "DynHolzCounter", "17", file);
    Inilesen::IniSchreiben("Objekt-Kategorien", "Anzahl", "5", file);
    // A second write that differs only in case updates the existing entry and keeps the first
    // spelling of section and key.
    Inilesen::IniSchreiben("objekt-kategorien", "anzahl", "6", file);
    EXPECT_EQ(readFile(file), "[DynHolzCounter]\nDynHolzCounter=17\n[Objekt-Kategorien]\nAnzahl=6\n");
    // The path is spelled differently in case, and still the same file is found.
    EXPECT_EQ(Inilesen::IniLesen((dir / "standards/TALVENOR.ini").string(), "dynholzcounter", "DYNHOLZCOUNTER"), "17");
}

// A file that is there but cannot serve raises an error naming it; one that is missing is simply
// not read. A write that does not land says where it went wrong.
TEST(Inilesen, UnreadableFilesAndLostWritesAreNamed)
{
    TempDir dir;
    const std::string text = (dir / "text.ini").string(), binaer = (dir / "binaer.ini").string();
    writeFile(text, "[a]\nb=1\n");
    // The explicit length of 10 keeps the two NUL bytes that make the file binary.
    writeFile(binaer, std::string("[a]\nb=1\n\0\0", 10));
    std::filesystem::create_directory(dir / "ordner.ini");

    EXPECT_FALSE(Inilesen::IniGelesen((dir / "fehlt.ini").string()));
    EXPECT_TRUE(Inilesen::IniGelesen(text));
    for (const std::string& datei : {binaer, (dir / "ordner.ini").string()}) {
        try {
            Inilesen::IniGelesen(datei);
            ADD_FAILURE() << datei;
        } catch (const TalvError& e) {
            EXPECT_NE(e.description.find("'" + datei + "'"), std::string::npos) << e.description;
        }
        // After the error, IniLesen on the same file still gives only the default.
        EXPECT_EQ(Inilesen::IniLesen(datei, "a", "b"), "?");
    }

    // The only permission left is the owner's read, so the write below must fail and leave the
    // content as it was.
    std::filesystem::permissions(text, std::filesystem::perms::owner_read);
    try {
        Inilesen::IniSchreibenGemeldet("a", "b", "2", text);
        ADD_FAILURE() << "a read-only file was written";
    } catch (const TalvError& e) {
        EXPECT_EQ(e.description, "Die Einstellungsdatei '" + text + "' konnte nicht geschrieben werden ([a] b=2).");
    }
    EXPECT_EQ(readFile(text), "[a]\nb=1\n");
    // A file that does not exist yet, in an existing folder, is created without an error.
    EXPECT_NO_THROW(Inilesen::IniSchreibenGemeldet("a", "c", "3", (dir / "neu.ini").string()));
}
