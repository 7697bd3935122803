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

TEST_F(PreisgitterTest, KeyFilter)
{
    const struct { char taste; std::string text; int start, laenge; bool kopf; std::optional<char> ergebnis; } faelle[] = {
        {'7', "", 0, 0, false, '7'},
        {'\b', "12", 2, 0, true, '\b'},
        {'.', "12", 2, 0, false, ','},      // the point becomes a comma
        {',', "", 0, 0, false, {}},          // not into an empty box
        {',', "12", 2, 0, true, {}},         // never in a header
        {'.', "500", 3, 0, true, {}},
        {',', "1,5", 3, 0, false, {}},       // no second comma
        {',', "1,50", 0, 4, false, ','},     // over the whole selected text
        {',', "1,50", 1, 1, false, ','},     // replacing the comma itself
        {'-', "", 0, 0, false, {}},
        {' ', "1", 1, 0, false, {}},
        {'\r', "1", 1, 0, false, {}},        // Enter
        {'\x1b', "1", 1, 0, false, {}},      // Esc
        {'a', "1", 1, 0, false, {}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TasteFiltern(f.taste, f.text, f.start, f.laenge, f.kopf), f.ergebnis)
            << int(f.taste) << " in '" << f.text << "'";
}

TEST_F(PreisgitterTest, LeavingACell)
{
    const struct { std::string eingabe, alt; bool kopf; std::string text; bool piepen; } faelle[] = {
        {"12,5", "1,00", false, "12,50", false},
        {"12.5", "1,00", false, "12,50", false},
        {"", "1,00", false, "0,00", false},
        {",", "1,00", false, "0,00", false},
        {"abc", "1,00", false, "1,00", true},   // pasted letters: the old text comes back
        {"1,2,3", "1,00", false, "1,00", true},
        {"-5", "1,00", false, "1,00", true},
        {"", "500", true, "0", false},
        {"700", "500", true, "700", false},
        {"7,5", "500", true, "500", true},
        {"abc", "500", true, "500", true},
    };
    for (const auto& f : faelle) {
        const auto v = ZelleVerlassen(f.eingabe, f.alt, f.kopf);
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

TEST_F(PreisgitterTest, CheckRefusesBadHeaders)
{
    const Gitter gut{{"", "500", "1000"}, {"500", "1,00", "2,00"}};
    EXPECT_EQ(Pruefen(gut), "");
    const struct { int zeile, spalte; std::string text; std::string teil; } faelle[] = {
        {0, 2, "", "Breite ''"},
        {0, 2, "500", "mehrfach"},
        {0, 2, "0500", "mehrfach"},
        {0, 2, "123456789012", "keine ganze Zahl"},
        {0, 2, "2147483648", "keine ganze Zahl"},
        {0, 2, "0", "keine ganze Zahl"},
        {1, 0, "", "Höhe ''"},
        {1, 0, "5,5", "Höhe"},
        {1, 2, "1,2,3", "Preis '1,2,3' in Zeile 1, Spalte 2 ist keine Zahl."},
        {1, 2, "abc", "Preis 'abc' in Zeile 1, Spalte 2 ist keine Zahl."},
        {1, 2, "-5", "Preis '-5' in Zeile 1, Spalte 2 darf nicht negativ sein."},
        {1, 2, "-0,5", "darf nicht negativ sein"},
        {1, 2, "--5", "ist keine Zahl"},
        {1, 2, "-", "ist keine Zahl"},
    };
    for (const auto& f : faelle) {
        Gitter g = gut;
        g[f.zeile][f.spalte] = f.text;
        EXPECT_NE(Pruefen(g).find(f.teil), std::string::npos) << f.text << ": " << Pruefen(g);
    }
    EXPECT_NE(Pruefen({{""}}), "");
    // Heights, like widths, each once: a lookup would never reach the second row.
    EXPECT_EQ(Pruefen({{"", "500"}, {"500", "1"}, {"0500", "2"}}), "Die Höhe '0500' kommt mehrfach vor.");
    EXPECT_EQ(Pruefen({{"", "500"}, {"500", "1"}, {"600", "2"}}), "");
}

} // namespace
