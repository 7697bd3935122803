// The models the segment choice offers: the shipped Segment.ini per side and position, a broken
// file, and the check of the typed values.
#include "core/TALVDeklarationen.h"
#include "model/Segmentwahl.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::TempDir;

namespace {

// Collects the Typ of each entry in reading order, so a whole list is compared in one assertion
// and a mismatch prints the full sequence.
std::vector<std::string> typen(const Segmentwahl::Gelesen& g)
{
    std::vector<std::string> t;
    for (const auto& e : g.eintraege) t.push_back(e.Typ);
    return t;
}

// One row of the expected table: an index into Segmentwahl::Listen() and the Typ values that list
// must yield, in order.
struct ListeErwartet {
    int liste;
    std::vector<std::string> typen;
};

TEST(Segmentwahl, ShippedFileOffersEachModelOnItsSideAndPosition)
{
    const std::string ini = testsupport::sourcePath("data/Standards/Segment.ini").string();
    // Index order matters: 0–2 are the left middle, end and corner lists and 3–5 the right ones.
    // The middle and corner rows match on both sides, and only the end models differ by side.
    const std::vector<ListeErwartet> tabelle{
        {0, {"1. Grundmodell", "Solarknick", "Modell 2"}},
        {1, {"Abschluss links", "Solarknickabschluss links", "Modell 7", "Modell 2a", "Modell 2a vari.", "Modell 3",
             "Modell 3a"}},
        {2, {"Innenecke", "Modell 4 halb", "Modell 5 halb", "Modell 8 halb", "Modell 11", "Modell 11a", "FreieEcke"}},
        {3, {"1. Grundmodell", "Solarknick", "Modell 2"}},
        {4, {"Abschluss rechts", "Solarknickabschluss rechts", "Modell 7", "Modell 2a", "Modell 2a vari.", "Modell 3",
             "Modell 3a"}},
        {5, {"Innenecke", "Modell 4 halb", "Modell 5 halb", "Modell 8 halb", "Modell 11", "Modell 11a", "FreieEcke"}},
    };
    for (const auto& z : tabelle) {
        const auto& liste = Segmentwahl::Listen()[z.liste];
        const auto g = Segmentwahl::ListeLesen(ini, liste);
        // Each failure streams the list's praefix, so a broken row names its list.
        EXPECT_TRUE(g.fehler.empty()) << liste.praefix;
        EXPECT_EQ(typen(g), z.typen) << liste.praefix;
        for (const auto& e : g.eintraege) {
            // "?" is what a missing key reads as (see the next test), so this catches a counted
            // entry whose section lacks Bezeichnung.
            EXPECT_NE(e.Bezeichnung, "?") << liste.praefix;
            // Each side has pictures of its own: the model drawn as it is built on that side.
            EXPECT_NE(e.Bitmap.find("_" + liste.seite + ".bmp"), std::string::npos) << e.Bitmap;
        }
    }
}

TEST(Segmentwahl, BrokenCountsGiveEmptyListsWithAMessageAndMissingKeysReadAsQuestionMarks)
{
    TempDir dir;
    // Each count key takes one parse path: a valid 2 with only one section written, a word, a
    // fraction, a negative, and an oversized number. AnzRechtsEnde is left out entirely.
    testsupport::writeFile(dir / "Segment.ini", "[Allgemein]\n"
                                                "AnzLinksMitte=2\n"     // only section 1 is there
                                                "AnzLinksEnde=abc\n"
                                                "AnzLinksEcke=1.5\n"
                                                "AnzRechtsMitte=-3\n"
                                                "AnzRechtsEcke=999999999\n"
                                                "[LinksMitte1]\nBezeichnung=Grundmodell\nTyp=1. Grundmodell\n"
                                                "Bitmap=Segmente/a.bmp\n");
    const std::string ini = (dir / "Segment.ini").string();
    const auto& L = Segmentwahl::Listen();

    // List 0 trusts its count of 2 although LinksMitte2 is absent: the second entry is still
    // produced, every field reads "?", and no message is raised.
    const auto mitte = Segmentwahl::ListeLesen(ini, L[0]);
    ASSERT_EQ(mitte.eintraege.size(), 2u);
    EXPECT_EQ(mitte.eintraege[0].Typ, "1. Grundmodell");
    EXPECT_EQ(mitte.eintraege[1].Bezeichnung, "?");
    EXPECT_EQ(mitte.eintraege[1].Typ, "?");
    EXPECT_EQ(mitte.eintraege[1].Bitmap, "?");
    EXPECT_TRUE(mitte.fehler.empty());

    struct Fall {
        int liste;
        std::size_t eintraege;
        bool meldung;
    };
    // Each case gives the list index, the expected entry count, and whether one message is
    // expected. A negative count gives an empty list silently, a missing key gives a message, and
    // an oversized count is capped at HoechsteAnzahl with a message.
    for (const Fall& f : std::vector<Fall>{{1, 0, true},                  // no number
                                           {2, 0, true},                  // no whole number
                                           {3, 0, false},                 // negative: nothing to show
                                           {4, 0, true},                  // key missing: "?"
                                           {5, Segmentwahl::HoechsteAnzahl, true}}) {
        const auto g = Segmentwahl::ListeLesen(ini, L[f.liste]);
        EXPECT_EQ(g.eintraege.size(), f.eintraege) << L[f.liste].zaehler;
        EXPECT_EQ(g.fehler.size(), f.meldung ? 1u : 0u) << L[f.liste].zaehler;
        if (f.meldung) {
            // The message must contain the count key (zaehler), so the faulty line in the file can
            // be found.
            EXPECT_NE(g.fehler[0].find(L[f.liste].zaehler), std::string::npos) << g.fehler[0];
        }
    }
    // A file that does not exist yields no entries; whether it also yields a message is not
    // checked.
    EXPECT_TRUE(Segmentwahl::ListeLesen((dir / "fehlt.ini").string(), L[0]).eintraege.empty());
}

TEST(Segmentwahl, PathsLieBelowTheProgramFolderWhateverTheLetterCase)
{
    TempDir dir;
    // The folder is created as lower-case "standards", and IniPfad must return exactly that
    // existing spelling.
    testsupport::writeFile(dir / "standards/Segment.ini", "");
    // ProgrammPfad is global state, so it is set only for this test. The EXPECTs do not abort on
    // failure, so the clear at the end still runs. The expectations append "Graphics/…" straight
    // to dir.str(), so that string is taken to end with a separator.
    TALVDeklarationen::ProgrammPfad = dir.str();
    EXPECT_EQ(Segmentwahl::IniPfad(), (dir / "standards/Segment.ini").string());
    EXPECT_EQ(Segmentwahl::Platzhalter(), dir.str() + "Graphics/nopic.bmp");
    EXPECT_EQ(Segmentwahl::BildPfad("Segmente/x.bmp"), dir.str() + "Graphics/Segmente/x.bmp");
    TALVDeklarationen::ProgrammPfad.clear();
}

TEST(Segmentwahl, AllBoxesAreCheckedAndTheChosenSideGivesTheAngle)
{
    // Each case gives the side, the three box texts, the expected return (number of the failing
    // box, 0 for success), and the expected angle and offset in metres.
    struct Fall {
        std::string wo, links, rechts, versatz;
        int fehler; // failing box, 0 = all pass
        double zusatzwinkel, versatzMeter;
    };
    // The side picks which angle box becomes Zusatzwinkel: links takes −90 and rechts takes 180.
    // The offset is typed in mm and stored in metres (−10000 → −10, 250 → 0.25). A comma works as
    // decimal separator and an empty box reads as 0. Range ends are inclusive: 180 passes and
    // 180.5 fails, 10000 passes and 10001 fails.
    const std::vector<Fall> faelle{
        {"links", "0", "0", "0", 0, 0, 0},
        {"links", "-90", "180", "-10000", 0, -90, -10},
        {"rechts", "-90", "180", "10000", 0, 180, 10},
        {"links", "1,5", "0", "250", 0, 1.5, 0.25},
        {"rechts", "0", "1.5", "", 0, 1.5, 0},
        {"links", "", "", "0", 0, 0, 0},
        {"links", "500", "0", "0", 1, 0, 0},
        {"links", "180.5", "0", "0", 1, 0, 0},
        {"rechts", "-90.5", "0", "0", 1, 0, 0}, // the other side's box is checked too
        {"rechts", "0", "abc", "0", 2, 0, 0},
        {"links", "0", "0", "10001", 3, 0, 0},
        {"links", "0", "0", "zehn", 3, 0, 0},
    };
    for (const auto& f : faelle) {
        // Angle and offset start at 7, so a failed check can be shown to leave the Wahl untouched.
        Segmentwahl::Wahl w{f.wo, "1. Grundmodell", 7, 7};
        std::string meldung;
        const std::string fall = f.wo + " " + f.links + " " + f.rechts + " " + f.versatz;
        // ASSERT ends the test at the first wrong return code, so the message check below only
        // runs for the expected failing box.
        ASSERT_EQ(Segmentwahl::WerteUebernehmen(f.links, f.rechts, f.versatz, w, meldung), f.fehler) << fall;
        if (f.fehler == 0) {
            EXPECT_DOUBLE_EQ(w.Zusatzwinkel, f.zusatzwinkel) << fall;
            EXPECT_DOUBLE_EQ(w.VersatzNachVorne, f.versatzMeter) << fall;
            EXPECT_TRUE(meldung.empty());
        } else {
            // The message index is fehler − 1: boxes 1 and 2 are the angles, box 3 is the offset.
            const char* erwartet[] = {
                "Zusätzliche Richtungsänderung rechtsherum: Bitte einen Wert zwischen -90 und 180 Grad eingeben.",
                "Zusätzliche Richtungsänderung linksherum: Bitte einen Wert zwischen -90 und 180 Grad eingeben.",
                "Versatz nach vorne: Bitte einen Wert zwischen -10000 und 10000 mm eingeben."};
            EXPECT_EQ(meldung, erwartet[f.fehler - 1]) << fall;
            // On failure neither value moves from 7, even when the side's own angle box was valid,
            // as in "links 0 0 10001".
            EXPECT_EQ(w.Zusatzwinkel, 7) << fall;
            EXPECT_EQ(w.VersatzNachVorne, 7) << fall;
        }
    }
}

} // namespace
