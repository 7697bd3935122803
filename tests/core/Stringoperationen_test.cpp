/*
 * Checks the string helpers: reading text as numbers and booleans, formatting with a fixed count
 * of decimals, tidying and splitting paths, adding file endings, upper-casing and breaking text
 * into lines. The number helpers follow a global decimal kind, Punkt or Komma, set through
 * Zahlen::SetzeDezimalArt. For that reason each case sets the kind it depends on before it calls
 * the helper under test.
 */
#include "core/Stringoperationen.h"

#include "core/EingabePruefenFaelle.h"
#include "core/Zahlen.h"
#include "platform/common/TalvError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Stringoperationen;
using Zahlen::DezimalArt;

namespace {

constexpr DezimalArt P = DezimalArt::Punkt;
constexpr DezimalArt K = DezimalArt::Komma;

class StringoperationenTest : public ::testing::Test {
protected:
    // The kind is global and the fixture does not set it back, so a test that skips this call sees
    // whatever kind was set last.
    void art(DezimalArt a) { Zahlen::SetzeDezimalArt(a); }
};

} // namespace

TEST_F(StringoperationenTest, NormalFormInBothKinds)
{
    struct Fall { DezimalArt art; const char* text; const char* normal; };
    // The other kind's separator is swapped when it appears once, and the whole text becomes "0"
    // when it appears more than once. In Komma kind "1.000.000" gives "0" but "1,5.3" gives
    // "1,5,3". In Punkt kind "1,2,3" gives "0" and "1.000.000" stays. Empty text gives "0".
    const Fall faelle[] = {
        {K, "3.5", "3,5"}, {K, "3,5", "3,5"}, {K, "1.000.000", "0"}, {K, "", "0"},
        {K, " -1.5x", " -1,5x"}, {K, "1,5.3", "1,5,3"},
        {P, "3,5", "3.5"}, {P, "1,2,3", "0"}, {P, "1.000.000", "1.000.000"}, {P, "", "0"},
        {P, "abc", "abc"}};
    for (const Fall& f : faelle) {
        art(f.art);
        EXPECT_EQ(PunktZuKomma(f.text), f.normal) << f.text;
    }
}

TEST_F(StringoperationenTest, TextZuZahlReadsEitherSeparator)
{
    struct Fall { DezimalArt art; const char* text; double zahl; };
    // Either separator reads as the decimal mark in both kinds. In Komma kind "1.000.000" reads 0,
    // matching its normal form "0" above.
    const Fall faelle[] = {
        {K, "3.5", 3.5}, {K, "3,5", 3.5}, {K, "1.000.000", 0}, {K, "-0.25", -0.25},
        {P, "3,5", 3.5}, {P, "3.5", 3.5}, {P, " 2 ", 2},        {P, "-0,25", -0.25}};
    for (const Fall& f : faelle) {
        art(f.art);
        EXPECT_DOUBLE_EQ(TextZuZahl(f.text), f.zahl) << f.text;
    }
    for (DezimalArt a : {P, K}) {
        art(a);
        // Text without any digit reads as 0 in both kinds rather than raising.
        for (const char* leer : {"", "?", ".", ",", "-"}) EXPECT_EQ(TextZuZahl(leer), 0.0) << leer;
    }
}

TEST_F(StringoperationenTest, TextZuZahlPassesAFailedConversionOn)
{
    struct Fall { DezimalArt art; const char* text; };
    // In Punkt kind "1.000.000" keeps its points, so it is no number and raises, while the same
    // text in Komma kind read 0 above.
    for (const Fall& f : {Fall{K, "abc"}, Fall{P, "abc"}, Fall{P, "1.000.000"}, Fall{K, "3,5m"},
                          Fall{P, "--1"}}) {
        art(f.art);
        try {
            TextZuZahl(f.text);
            ADD_FAILURE() << f.text << " converted";
        } catch (const TalvError& e) {
            EXPECT_EQ(e.number, TalvErrorNr::Typunvertraeglich) << f.text;
        }
    }
}

// What a user types is read as its reader reads it; what a file holds keeps the reading it was
// written for.
TEST_F(StringoperationenTest, TypedTextGroupsThousandsStoredTextDoesNot)
{
    art(K);
    // EingabeZuZahl takes the point in Komma kind as thousands grouping, while TextZuZahl takes it
    // as the decimal mark.
    EXPECT_EQ(EingabeZuZahl("12.000"), 12000);
    EXPECT_EQ(TextZuZahl("12.000"), 12);
    // Empty input reads 0, but malformed input raises Typunvertraeglich instead of giving part of
    // a number.
    EXPECT_EQ(EingabeZuZahl(""), 0);
    for (const char* text : {"1.2.3", "12abc", "-"}) {
        try {
            EingabeZuZahl(text);
            ADD_FAILURE() << text;
        } catch (const TalvError& e) {
            EXPECT_EQ(e.number, TalvErrorNr::Typunvertraeglich) << text;
        }
    }
}

TEST_F(StringoperationenTest, TextZuBooleanKnowsOnlyItsFalseWords)
{
    // Only these exact spellings are false. A mixed-case word, a padded "0" and a zero written as
    // "0,0" all count as true.
    for (const char* f : {"", "?", "0", "FALSE", "false", "False", "FALSCH", "falsch", "Falsch"})
        EXPECT_FALSE(TextZuBoolean(f)) << f;
    for (const char* w : {"FaLsCh", "nein", " 0", "0 ", "1", "-1", "True", "x", "0,0"})
        EXPECT_TRUE(TextZuBoolean(w)) << w;
}

TEST_F(StringoperationenTest, FormatZweiNachkommaClearsBadValuesInTheCallersVariable)
{
    art(P);
    // A negative or NaN value prints as "0.00" and is also set to 0 in the caller's variable. A
    // valid value such as 2.345 is rounded to "2.35" for the text only and keeps its value.
    float w = -1.0f;
    EXPECT_EQ(FormatZweiNachkomma(w), "0.00");
    EXPECT_EQ(w, 0.0f);
    w = std::nanf("");
    EXPECT_EQ(FormatZweiNachkomma(w), "0.00");
    EXPECT_EQ(w, 0.0f);
    w = 2.345f;
    EXPECT_EQ(FormatZweiNachkomma(w), "2.35");
    EXPECT_EQ(w, 2.345f);
    art(K);
    w = 1.5f;
    EXPECT_EQ(FormatZweiNachkomma(w), "1,50");
}

TEST_F(StringoperationenTest, FormatNachkommaPatterns)
{
    struct Fall { DezimalArt art; int stellen; float wert; const char* erwartet; };
    // Zero to four places are shown with the current kind's mark, while 5 or -1 places give empty
    // text. For example, 2.5 at no places gives "3" and 1.005f at two places gives "1.01".
    const Fall faelle[] = {
        {P, 0, 2.5f, "3"},       {P, 1, 0.25f, "0.3"},      {P, 2, 1.005f, "1.01"},
        {P, 3, -1.2345f, "-1.235"}, {P, 4, 3.14159f, "3.1416"}, {P, 2, 0.004f, "0.00"},
        {K, 2, 0.5f, "0,50"},    {K, 3, 1234.5f, "1234,500"},
        {P, 5, 1.0f, ""},        {P, -1, 1.0f, ""}};
    for (const Fall& f : faelle) {
        art(f.art);
        EXPECT_EQ(FormatNachkomma(f.stellen, f.wert), f.erwartet) << f.stellen << " " << f.wert;
    }
}

TEST_F(StringoperationenTest, RangeCheckGivesNormalFormOrX)
{
    // The cases come from EingabePruefenFaelle, a shared table in which each case names its kind,
    // text, bounds and expected result.
    for (const EingabePruefenFall& f : EingabePruefenFaelle()) {
        art(f.art);
        EXPECT_EQ(EingabePruefen(f.text, f.min, f.max), f.erwartet) << f.text;
    }
}

TEST_F(StringoperationenTest, PfadBereinigenUsesSingleSlashes)
{
    // Backslashes become slashes and runs of separators shrink to one. A leading run keeps two
    // only when the path starts with two backslashes, as a network path does; two leading forward
    // slashes shrink to one.
    const std::pair<const char*, const char*> faelle[] = {
        {"", ""},
        {"C:\\\\a\\\\b\\\\", "C:/a/b/"},
        {"C:\\a\\b.aco", "C:/a/b.aco"},
        {"\\\\srv\\share\\x", "//srv/share/x"},          // network path keeps its pair
        {"\\\\\\srv\\\\x", "//srv/x"},                   // three at the start keep two
        {"\\\\/srv", "//srv"},
        {"//srv/x", "/srv/x"},
        {"/opt/talv//Objekte//", "/opt/talv/Objekte/"},
        {"/\\", "/"},                                     // root folder followed by "\"
        {"/opt/talv/\\Objekte\\", "/opt/talv/Objekte/"},
        {"a/\\/b", "a/b"},
        {"\\Pic\\", "/Pic/"},
        {"/", "/"}};
    for (auto [pfad, erwartet] : faelle) {
        std::string variable = pfad;
        EXPECT_EQ(PfadBereinigen(variable), erwartet) << pfad;
        // The argument is changed in place as well as returned.
        EXPECT_EQ(variable, erwartet) << pfad;
    }
    EXPECT_EQ(PfadBereinigen(std::string("/a") + "\\b\\"), "/a/b/");
}

TEST_F(StringoperationenTest, PathSplitting)
{
    const std::pair<const char*, const char*> dateiname[] = {
        {"C:\\a\\b.aco", "b.aco"}, {"/a/b.aco", "b.aco"}, {"b.aco", ""}, {"C:\\a\\", ""},
        {"x/y\\z", "z"}, {"", ""}};
    // The name is whatever follows the last slash or backslash. A text without a separator, or one
    // ending in a separator, gives "".
    for (auto [pfad, erwartet] : dateiname) EXPECT_EQ(DateinameAusPfad(pfad), erwartet) << pfad;

    const std::pair<const char*, const char*> ordner[] = {
        {"C:\\a\\b\\", "C:\\a\\"}, {"C:\\a\\b", "C:\\a\\"}, {"C:\\", ""}, {"/a/b/", "/a/"},
        {"/a", "/"}, {"/", ""}, {"", ""}, {"a", ""}};
    // The last part and its trailing separator are removed, and the kind of separator is kept. A
    // bare root or a name without a separator gives "".
    for (auto [pfad, erwartet] : ordner) EXPECT_EQ(UebergeordnetesVerzeichnis(pfad), erwartet) << pfad;

    const std::pair<const char*, const char*> endung[] = {
        {"a.b.wiv", "a.b"}, {"abc", ""}, {".ini", ""}, {"x.", "x"}, {"/d/f.aco", "/d/f"}};
    // Everything from the last point is cut, and a text without a point gives "" rather than
    // itself.
    for (auto [text, erwartet] : endung) EXPECT_EQ(OhneDateiendung(text), erwartet) << text;
}

TEST_F(StringoperationenTest, EndingsAreAddedOnlyWhenMissingInAnyCase)
{
    struct Fall {
        const char *datei, *endung, *ergebnis;
    };
    // The ending is compared without regard to case, so "Haus.ACO" keeps its name. An ending that
    // occurs only inside the name, as in "Haus.aco.bak", still gets the ending appended.
    for (const Fall& f : {Fall{"/a/Haus", ".aco", "/a/Haus.aco"}, Fall{"/a/Haus.ACO", ".aco", "/a/Haus.ACO"},
                          Fall{"/a/Haus.aco.bak", ".aco", "/a/Haus.aco.bak.aco"}, Fall{"Bild", ".bmp", "Bild.bmp"},
                          Fall{"x.WKX", ".wkx", "x.WKX"}, Fall{"", ".bmp", ".bmp"}})
        EXPECT_EQ(Stringoperationen::MitEndung(f.datei, f.endung), f.ergebnis) << f.datei;
}

TEST_F(StringoperationenTest, GrossBuchstaben)
{
    // Only ASCII letters change; umlauts and ß are left as they are.
    EXPECT_EQ(GrossBuchstaben("abc xyz äöü ß 1z"), "ABC XYZ äöü ß 1Z");
}

// Lines break between words, counted in characters; a word longer than a line is split, nothing is
// lost but the blanks where lines break.
TEST_F(StringoperationenTest, UmbrechenZwischenWoertern)
{
    using Z = std::vector<std::string>;
    // Width counts characters, not bytes. Runs of blanks inside a line shrink to one. CR LF and LF
    // both end a line. A final line break adds no empty line, while leading and doubled breaks
    // keep their empty lines. A word longer than the width is cut every breite characters.
    const struct {
        const char* text;
        std::size_t breite;
        Z zeilen;
    } faelle[] = {
        {"", 10, Z{""}},
        {"kurz", 10, Z{"kurz"}},
        {"Dreiteiliges Fenster, Felder nach Maß", 20, Z{"Dreiteiliges", "Fenster, Felder nach", "Maß"}},
        // umlauts are one character each: "Tür Größe" has 9
        {"Tür Größe ÄÖÜ", 9, Z{"Tür Größe", "ÄÖÜ"}},
        {"ab  cd   ef", 5, Z{"ab cd", "ef"}},
        {"Eins\r\nZwei drei\nvier\r\n", 20, Z{"Eins", "Zwei drei", "vier"}},
        {"\r\nAchtung\r\n\r\nx", 20, Z{"", "Achtung", "", "x"}},
        {"a /opt/sehr/langer/pfad/datei.ini", 10, Z{"a", "/opt/sehr/", "langer/pfa", "d/datei.in", "i"}},
        {"ÄÄÄÄÄ", 2, Z{"ÄÄ", "ÄÄ", "Ä"}},
    };
    for (const auto& f : faelle) EXPECT_EQ(Umbrechen(f.text, f.breite), f.zeilen) << f.text;
}
