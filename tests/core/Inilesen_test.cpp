#include "core/Inilesen.h"
#include "core/Zahlen.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

TEST(Inilesen, MissingEmptyAndQuestionMarkGiveTheDefault)
{
    TempDir dir;
    const std::string file = (dir / "talvenor.ini").string();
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
    EXPECT_EQ(Inilesen::IniLesen(file, "a", "b", 0.1f), "0,100000001490116");
    EXPECT_EQ(Inilesen::IniLesen(file, "a", "b", 1e20), "1E+20");
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Punkt);
    EXPECT_EQ(Inilesen::IniLesen(file, "a", "b", 2.5), "2.5");
    Zahlen::DezimalArtVomSystem();
}

TEST(Inilesen, WriteCreatesFileAndReadsBack)
{
    TempDir dir;
    const std::string file = (dir / "Standards/talvenor.ini").string();
    std::filesystem::create_directories(dir / "Standards");
    Inilesen::IniSchreiben("DynHolzCounter", "DynHolzCounter", "17", file);
    Inilesen::IniSchreiben("Objekt-Kategorien", "Anzahl", "5", file);
    Inilesen::IniSchreiben("objekt-kategorien", "anzahl", "6", file);
    EXPECT_EQ(readFile(file), "[DynHolzCounter]\nDynHolzCounter=17\n[Objekt-Kategorien]\nAnzahl=6\n");
    EXPECT_EQ(Inilesen::IniLesen((dir / "standards/TALVENOR.ini").string(), "dynholzcounter", "DYNHOLZCOUNTER"), "17");
}
