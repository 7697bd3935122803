#include "calculation/Preisgitter.h"
#include "core/Zahlen.h"

#include <gtest/gtest.h>

using namespace Preisgitter;

namespace {

struct PreisgitterTest : ::testing::Test {
    void SetUp() override { Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma); }
};

TEST_F(PreisgitterTest, NewSizeRepeatsTheLastStepOrAddsHundred)
{
    const struct { std::vector<std::string> masse; std::string neu; } faelle[] = {
        {{"500"}, "600"},
        {{"500", "600"}, "700"},
        {{"500", "750"}, "1000"},
        {{"1000", "600"}, "200"}, // falling sizes are not sorted, the step repeats
        {{"abc", "500"}, "1000"},
    };
    for (const auto& f : faelle) EXPECT_EQ(NeuesMass(f.masse), f.neu) << f.masse.back();
    EXPECT_EQ(LeererPreis(), "0,00");
}

// A cell reads what is typed as every number box does, within the range of its kind.
TEST_F(PreisgitterTest, CellsReadTypedNumbersAsEveryBox)
{
    using O = std::optional<double>;
    const struct { Art art; std::string text; O wert; } faelle[] = {
        {Art::Preis, "12,5", 12.5},     {Art::Preis, "12.5", 12.5},     {Art::Preis, "12.000", 12000.0},
        {Art::Preis, "1.234,5", 1234.5}, {Art::Preis, "", 0.0},         {Art::Preis, "10000000", 1e7},
        {Art::Preis, "1.2.3", O()},     {Art::Preis, "12abc", O()},     {Art::Preis, "12 000", O()},
        {Art::Preis, "1,2,3", O()},     {Art::Preis, "-5", O()},        {Art::Preis, "10000000,01", O()},
        {Art::Breite, "500", 500.0},    {Art::Breite, "0500", 500.0},   {Art::Breite, "12.000", 12000.0},
        {Art::Breite, "0", O()},        {Art::Breite, "7,5", O()},      {Art::Breite, "", O()},
        {Art::Breite, "2147483648", O()}, {Art::Hoehe, "0", 0.0},       {Art::Hoehe, "2147483647", 2147483647.0},
        {Art::Hoehe, " ", O()},         {Art::Hoehe, "abc", O()},
        // A price keeps two decimals, counted on the text as typed, never rounded to them.
        {Art::Preis, "12,345", O()},    {Art::Preis, "12,34567", O()},  {Art::Preis, "12,3450", O()},
        {Art::Preis, "12,3400", 12.34}, {Art::Preis, "1.234,56", 1234.56}, {Art::Preis, "0,00000000000000001", O()},
    };
    for (const auto& f : faelle) EXPECT_EQ(Lesen(f.art, f.text), f.wert) << int(f.art) << " '" << f.text << "'";
    // Why a cell refuses its text, as typing shows it and the check names it.
    EXPECT_EQ(Grund(Art::Preis, "12,34567"), "hat mehr als 2 Nachkommastellen");
    EXPECT_EQ(Grund(Art::Preis, "1.2.3"), "ist keine Zahl von 0 bis 10000000");
    EXPECT_EQ(Grund(Art::Breite, "7,5"), "ist keine ganze Zahl von 1 bis 2147483647");
    EXPECT_EQ(Grund(Art::Preis, "12,3"), "");
}

// Tab moves on row by row, Shift+Tab back, never into the corner nor past the grid.
TEST_F(PreisgitterTest, TabMovesOnRowByRow)
{
    using P = std::optional<std::pair<int, int>>;
    const struct { bool vor; int zeile, spalte; P ziel; } faelle[] = {
        {true, 1, 1, P({1, 2})}, {true, 1, 2, P({2, 0})}, {true, 0, 2, P({1, 0})}, {true, 2, 2, P()},
        {false, 2, 0, P({1, 2})}, {false, 0, 1, P()},     {false, 1, 0, P({0, 2})},
    };
    for (const auto& f : faelle) EXPECT_EQ(TabZiel(f.vor, f.zeile, f.spalte, 3, 3), f.ziel) << f.vor << " " << f.zeile << "," << f.spalte;
}

// A value read from the database shows in the grid's own form; what the grid cannot hold shows
// as it is, for the check to name, never as 0,00.
TEST_F(PreisgitterTest, StoredValuesInTheGridsOwnForm)
{
    using O = std::optional<double>;
    const struct { Art art; O zahl; std::string text; std::string zelle; } faelle[] = {
        {Art::Preis, 12.0, "12.000", "12,00"}, {Art::Preis, 250.0, "250", "250,00"},
        {Art::Preis, O(), "abc", "abc"},        {Art::Preis, O(), "", "0,00"},
        {Art::Preis, -5.0, "-5", "-5,00"},      {Art::Hoehe, 1000.0, "1000.0", "1000"},
        {Art::Hoehe, 12.5, "12.5", "12,5"},     {Art::Hoehe, O(), "", ""},
        {Art::Preis, 12.345, "12.345", "12,345"}, // more decimals than a price keeps: shown, refused
    };
    for (const auto& f : faelle) EXPECT_EQ(Gespeichert(f.art, f.zahl, f.text), f.zelle) << f.text;
    EXPECT_FALSE(Lesen(Art::Preis, "-5,00"));
    EXPECT_FALSE(Lesen(Art::Hoehe, "12,5"));
    EXPECT_FALSE(Lesen(Art::Preis, "12,345"));
}

TEST_F(PreisgitterTest, LeavingACell)
{
    const struct { std::string eingabe; Art art; std::string text; bool piepen; } faelle[] = {
        {"12,5", Art::Preis, "12,50", false},
        {"12.5", Art::Preis, "12,50", false},
        {"12.000", Art::Preis, "12000,00", false},
        {"", Art::Preis, "0,00", false},
        {"abc", Art::Preis, "abc", true}, // kept as typed, for the grid to show refused
        {"1,2,3", Art::Preis, "1,2,3", true},
        {"-5", Art::Preis, "-5", true},
        {"", Art::Hoehe, "", true},
        {"0700", Art::Hoehe, "700", false},
        {"7,5", Art::Breite, "7,5", true},
    };
    for (const auto& f : faelle) {
        const auto v = ZelleVerlassen(f.eingabe, f.art);
        EXPECT_EQ(v.text, f.text) << f.eingabe;
        EXPECT_EQ(v.piepen, f.piepen) << f.eingabe;
    }
}

TEST_F(PreisgitterTest, ArrowKeysNeverReachTheCorner)
{
    using P = std::optional<std::pair<int, int>>;
    // A grid of 3 rows and 3 columns; the caret at the start of a 4-character text unless given.
    const struct { Pfeil pfeil; int zeile, spalte, start, laenge; P ziel; } faelle[] = {
        {Pfeil::Runter, 1, 1, 0, 4, P({2, 1})},
        {Pfeil::Runter, 2, 1, 0, 4, P()},        // last row
        {Pfeil::Hoch, 1, 1, 0, 4, P({0, 1})},
        {Pfeil::Hoch, 1, 0, 0, 4, P()},          // would reach the corner
        {Pfeil::Hoch, 0, 1, 0, 4, P()},
        {Pfeil::Rechts, 1, 1, 0, 4, P({1, 2})},  // whole text selected: caret at the end
        {Pfeil::Rechts, 1, 1, 2, 0, P()},        // caret inside the text
        {Pfeil::Rechts, 1, 2, 4, 0, P()},        // last column
        {Pfeil::Links, 1, 1, 0, 4, P({1, 0})},
        {Pfeil::Links, 1, 1, 1, 0, P()},         // caret not at the start
        {Pfeil::Links, 0, 1, 0, 0, P()},         // would reach the corner
        {Pfeil::Links, 1, 0, 0, 0, P()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(PfeilZiel(f.pfeil, f.zeile, f.spalte, 3, 3, f.start, f.laenge, 4), f.ziel)
            << int(f.pfeil) << " from " << f.zeile << "," << f.spalte;
}

// The check before writing names the first cell it refuses: its text, where it stands and the
// range its kind takes.
TEST_F(PreisgitterTest, CheckNamesTheCellAndItsRange)
{
    const Gitter gut{{"", "500", "1000"}, {"500", "1,00", "2,00"}};
    EXPECT_EQ(Pruefen(gut), "");
    const struct { int zeile, spalte; std::string text; std::string teil; } faelle[] = {
        {0, 2, "", "Die Breite '' in Spalte 2 ist keine ganze Zahl von 1 bis 2147483647."},
        {0, 2, "500", "mehrfach"},
        {0, 2, "0500", "mehrfach"},
        {0, 2, "123456789012", "keine ganze Zahl"},
        {0, 2, "2147483648", "keine ganze Zahl"},
        {0, 2, "0", "keine ganze Zahl"},
        {1, 0, "", "Die Höhe '' in Zeile 1 ist keine ganze Zahl von 0 bis 2147483647."},
        {1, 0, "5,5", "Höhe"},
        {1, 2, "1.2.3", "Der Preis '1.2.3' in Zeile 1 (Höhe 500), Spalte 2 (Breite 1000) ist keine Zahl von 0 bis 10000000."},
        {1, 2, "12abc", "Preis '12abc' in Zeile 1 (Höhe 500), Spalte 2"},
        {1, 2, "12 000", "Preis '12 000'"},
        {1, 2, "-5", "Preis '-5' in Zeile 1 (Höhe 500), Spalte 2 (Breite 1000) ist keine Zahl von 0 bis 10000000."},
        {1, 2, "--5", "ist keine Zahl"},
        {1, 2, "-", "ist keine Zahl"},
    };
    for (const auto& f : faelle) {
        Gitter g = gut;
        g[f.zeile][f.spalte] = f.text;
        const Befund b = Untersuchen(g);
        EXPECT_NE(b.Meldung.find(f.teil), std::string::npos) << f.text << ": " << b.Meldung;
        EXPECT_EQ(std::pair(b.Zeile, b.Spalte), std::pair(f.zeile, f.spalte)) << f.text;
    }
    EXPECT_NE(Pruefen({{""}}), "");
    // Heights, like widths, each once: a lookup would never reach the second row.
    EXPECT_EQ(Pruefen({{"", "500"}, {"500", "1"}, {"0500", "2"}}), "Die Höhe '0500' kommt mehrfach vor.");
    EXPECT_EQ(Pruefen({{"", "500"}, {"500", "1"}, {"600", "2"}}), "");
}

} // namespace
