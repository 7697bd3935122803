/*
 * Tests Funktionen::Uebersetze and Funktionen::Leerposition against language tables written by
 * TestSprachtabelle. Each check switches TALVDeklarationen::Sprache or ProgrammPfad between calls
 * to see which of them the functions honour.
 */
#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "TestSprachtabelle.h"

#include <gtest/gtest.h>

TEST(Funktionen, UebersetzeReadsTheLanguageTable)
{
    TestSprachtabelle tabelle("[language]\nlanguage=english\n"
                              "[Datei]\nenglish=File\nfrancais=Fichier\n"
                              "[Nur deutsch]\ndeutsch=Nur deutsch\n"
                              "[Leer]\nenglish=\n");

    struct Case { std::string sprache, text, erwartet; };
    // Language and section names match without regard to case, so 'FRANCAIS' and 'datei' find
    // Fichier. Every miss gives back the text itself.
    const Case cases[] = {
        {"english", "Datei", "File"},
        {"FRANCAIS", "datei", "Fichier"},
        {"english", "Nur deutsch", "Nur deutsch"}, // no key for the language
        {"english", "Fehlt", "Fehlt"},             // no section
        {"english", "Leer", "Leer"},               // an empty translation counts as none
        {"english", "?", "?"},
        {"", "Datei", "Datei"},
    };
    for (const auto& c : cases) {
        TALVDeklarationen::Sprache = c.sprache;
        EXPECT_EQ(Funktionen::Uebersetze(c.text), c.erwartet) << c.sprache << "/" << c.text;
    }

    // the table is read anew on every call
    testsupport::writeFile(tabelle.programm() / "Standards/language.ini", "[Datei]\nenglish=Document\n");
    TALVDeklarationen::Sprache = "english";
    EXPECT_EQ(Funktionen::Uebersetze("Datei"), "Document");

    // A folder without a language table also gives back the text unchanged.
    TALVDeklarationen::ProgrammPfad = tabelle.programm().str() + "fehlt/";
    EXPECT_EQ(Funktionen::Uebersetze("Datei"), "Datei");
}

// The mark of an empty opening is read once per language, not on every comparison.
TEST(Funktionen, LeerpositionIsReadOncePerLanguage)
{
    TestSprachtabelle tabelle(std::vector<std::pair<std::string, std::string>>{{"Leerposition", "Empty opening"}});
    EXPECT_EQ(Funktionen::Leerposition(), "Empty opening");
    testsupport::writeFile(tabelle.programm() / "Standards/language.ini", "[Leerposition]\nenglish=Gap\n");
    // The changed file is not read, so the first answer for english is still kept.
    EXPECT_EQ(Funktionen::Leerposition(), "Empty opening");
    TALVDeklarationen::Sprache = "deutsch";
    EXPECT_EQ(Funktionen::Leerposition(), "Leerposition");
    // Switching back to english reads the file again, so only the answer for the language last
    // asked is kept.
    TALVDeklarationen::Sprache = "english";
    EXPECT_EQ(Funktionen::Leerposition(), "Gap");
}
