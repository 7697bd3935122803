// The progress of long work as the program paces it for a window: a whole rebuild of the
// conservatory is one piece of work however its steps nest, which shows one progress window when
// it lasts longer than the delay, reports each segment built and lets the window answer between
// them; quick work shows nothing and processes no events. The delays are set by the tests (no
// test relies on the machine being slow).
#include "../segments/WintergartenInSzene.h"
#include "KopflosesProgramm.h"

#include "core/TALVDeklarationen.h"
#include "model/CSegment.h"
#include "model/ModellUmgebung.h"
#include "programm/Fortschrittstakt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// What a window was asked: "zeigen <wert>", "antworten", "schliessen", "warten", in order.
struct Aufzeichnung {
    std::vector<std::string> schritte;
    void anschliessen(Fortschrittstakt& takt)
    {
        takt.fenster.zeigen = [this](std::int32_t w) { schritte.push_back("zeigen " + std::to_string(w)); };
        takt.fenster.antworten = [this] { schritte.push_back("antworten"); };
        takt.fenster.schliessen = [this] { schritte.push_back("schliessen"); };
        takt.fenster.warten = [this] { schritte.push_back("warten"); };
    }
    std::size_t anzahl(const std::string& was) const
    {
        std::size_t n = 0;
        for (const auto& s : schritte) n += s.rfind(was, 0) == 0;
        return n;
    }
};

class Fortschritt : public ::testing::Test {
protected:
    KopflosesProgramm programm;
    Aufzeichnung fenster;

    void SetUp() override
    {
        programm.Einrichten();
        Fortschrittstakt& takt = programm.programm->Modellumgebung().Takt;
        fenster.anschliessen(takt);
        takt.Verzoegerung = std::chrono::milliseconds(0);
        takt.Abstand = std::chrono::milliseconds(0);
        CWintergarten& wg = segmenttest::neuerWintergarten(programm.player);
        for (int i = 0; i < 5; ++i) wg.SegmentHinzufuegen("rechts", "1. Grundmodell");
        ASSERT_EQ(wg.Segmente.Count(), 6);
        fenster.schritte.clear();
    }
    Fortschrittstakt& takt() { return programm.programm->Modellumgebung().Takt; }
};

} // namespace

TEST_F(Fortschritt, EinGanzerNeuaufbauZeigtEinFensterUndAntwortetJeSegment)
{
    TALVDeklarationen::Wintergarten->Aktualisieren();
    const auto& s = fenster.schritte;
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.front(), "zeigen 1");
    EXPECT_EQ(s.back(), "schliessen");
    EXPECT_EQ(fenster.anzahl("schliessen"), 1u); // the nested steps end no window of their own
    EXPECT_GE(fenster.anzahl("antworten"), 6u);  // at least once after each segment
    // Each segment built is a sixth of the way, in order, to the whole.
    std::vector<std::string> werte;
    for (const auto& x : s)
        if (x != "zeigen 1" && x.rfind("zeigen", 0) == 0) werte.push_back(x);
    EXPECT_EQ(werte, (std::vector<std::string>{"zeigen 16", "zeigen 33", "zeigen 50", "zeigen 66", "zeigen 83", "zeigen 100"}));
    EXPECT_FALSE(takt().Laeuft());
    EXPECT_FALSE(takt().Sichtbar());
}

TEST_F(Fortschritt, EinSegmentNeuaufbauIstEinAbschnittFuerSich)
{
    TALVDeklarationen::Wintergarten->Segmente.Item(3)->Aktualisieren();
    EXPECT_EQ(fenster.anzahl("zeigen"), 1u);
    EXPECT_EQ(fenster.anzahl("schliessen"), 1u);
    EXPECT_FALSE(takt().Laeuft());
}

// Work quicker than the delay shows no window and lets no event through; a window once shown
// answers at most once within the interval.
TEST_F(Fortschritt, SchnelleArbeitBleibtOhneFensterUndOhneEreignisse)
{
    takt().Verzoegerung = std::chrono::hours(1);
    TALVDeklarationen::Wintergarten->Aktualisieren();
    EXPECT_TRUE(fenster.schritte.empty());

    takt().Verzoegerung = std::chrono::milliseconds(0);
    takt().Abstand = std::chrono::hours(1);
    takt().Beginnen();
    for (int i = 0; i < 3; ++i) takt().Takt();
    takt().Ende();
    takt().Ende(); // an end without its beginning
    EXPECT_EQ(fenster.schritte, (std::vector<std::string>{"zeigen 1", "antworten", "schliessen"}));
}

// Work the user may end leaves its remaining steps out after the Abbrechen: the rebuild asked to
// end at its first answer builds the segment it stands at and no other; the same Abbrechen in
// work that may not be ended does nothing. What was held for the end of the work runs after it,
// once.
TEST_F(Fortschritt, AbgebrocheneArbeitBautKeinSegmentMehrUndGehaltenesLaeuftDanach)
{
    for (const bool abbrechbar : {true, false}) {
        SCOPED_TRACE(abbrechbar ? "abbrechbar" : "nicht abbrechbar");
        int gehalten = 0;
        takt().fenster.antworten = [&] {
            takt().Abbrechen();
            if (takt().Laeuft()) takt().Nachher([&] { EXPECT_FALSE(takt().Laeuft()); ++gehalten; });
            takt().fenster.antworten = {};
        };
        {
            const ModellUmgebung::AbbrechbarerAbschnitt endbar(abbrechbar);
            TALVDeklarationen::Wintergarten->Aktualisieren();
        }
        int gebaut = 0;
        for (const auto& segment : TALVDeklarationen::Wintergarten->Segmente) gebaut += segment->Einzelteile.Count() > 0;
        EXPECT_EQ(gebaut, abbrechbar ? 1 : 6);
        EXPECT_EQ(gehalten, 1);
        EXPECT_FALSE(takt().Abgebrochen());
    }
}

namespace {

// A pace with no delay whose window is recorded, shown at the first step of its work.
struct Taktfenster : ::testing::Test {
    Fortschrittstakt takt;
    Aufzeichnung fenster;
    void SetUp() override
    {
        fenster.anschliessen(takt);
        takt.Verzoegerung = takt.Abstand = std::chrono::milliseconds(0);
        takt.Beginnen();
        takt.Takt();
    }
};

} // namespace

// Ended work winds down without answering: once the user's Abbrechen is in, no later step lets
// what the user gives meanwhile through (it would run inside the work that is ending).
TEST_F(Taktfenster, AbgebrocheneArbeitAntwortetNichtMehr)
{
    takt.AbbrechbarSetzen(true);
    takt.Abbrechen();
    takt.Takt();
    takt.Takt();
    takt.Ende();
    EXPECT_EQ(fenster.schritte, (std::vector<std::string>{"zeigen 1", "antworten", "schliessen"}));
}

// A piece of work of several parts gives each its stretch of the bar: a stretch within a stretch
// lies within the outer one, and each gives the bar back as it was when it ends.
TEST_F(Taktfenster, StreckenLiegenInDerAeusserenUndGebenSieZurueck)
{
    {
        const Fortschrittstakt::Bereich neuaufbau(takt, 0, 80);
        takt.Wert(50);
        {
            const Fortschrittstakt::Bereich teil(takt, 50, 100);
            takt.Wert(50);
            takt.Wert(100);
        }
        takt.Wert(100);
    }
    takt.Wert(50);
    takt.Ende();
    EXPECT_EQ(fenster.schritte, (std::vector<std::string>{"zeigen 1", "antworten", "zeigen 40", "zeigen 60", "zeigen 80", "zeigen 80",
                                                          "zeigen 50", "schliessen"}));
}

// Work that answers from its start (a print) lets the window answer before the progress window
// shows, with paints and timers only ("warten"), at each step Abstand after the last answer;
// other work runs its quick steps without events. Once the delay has passed, the progress window
// shows and answers as for any work; after the work's end nothing answers.
TEST(Fortschrittstakt, ArbeitDieVonAnfangAnAntwortetWartetVorDemFortschrittsfenster)
{
    for (const bool antwortend : {false, true}) {
        SCOPED_TRACE(antwortend ? "antwortend" : "nicht antwortend");
        Fortschrittstakt takt;
        Aufzeichnung fenster;
        fenster.anschliessen(takt);
        takt.Verzoegerung = std::chrono::hours(1);
        takt.Abstand = {};
        EXPECT_FALSE(takt.AntwortendSetzen(antwortend));
        takt.Beginnen();
        takt.Takt();
        takt.Takt();
        // Far apart: each step at most Abstand after the last answer answers.
        takt.Abstand = std::chrono::hours(1);
        takt.Takt();
        takt.Verzoegerung = {};
        takt.Abstand = {};
        takt.Takt();
        takt.Ende();
        takt.Takt();
        EXPECT_EQ(takt.AntwortendSetzen(false), antwortend);
        const std::vector<std::string> vorDemFenster = antwortend ? std::vector<std::string>{"warten", "warten"} : std::vector<std::string>{};
        std::vector<std::string> erwartet = vorDemFenster;
        for (const char* s : {"zeigen 1", "antworten", "schliessen"}) erwartet.push_back(s);
        EXPECT_EQ(fenster.schritte, erwartet);
    }
}

// Work that answers from its start answers once more at its end, while it still runs (a close
// given then waits for the end, as at any answer), so that what the user gave since its last
// answer is dropped too and reaches nothing that follows; also where no step was far enough
// from the last answer to answer. Other work does not, nor the work after it.
TEST(Fortschrittstakt, ArbeitDieVonAnfangAnAntwortetAntwortetAnIhremEndeNochEinmal)
{
    for (const bool antwortend : {false, true}) {
        SCOPED_TRACE(antwortend ? "antwortend" : "nicht antwortend");
        Fortschrittstakt takt;
        std::vector<bool> laeuftBeimWarten;
        takt.fenster.warten = [&] { laeuftBeimWarten.push_back(takt.Laeuft()); };
        takt.Verzoegerung = std::chrono::hours(1);
        takt.Abstand = std::chrono::hours(1);
        takt.Beginnen();
        takt.AntwortendSetzen(antwortend);
        takt.Beginnen();
        takt.Takt();
        takt.Ende(); // an inner piece
        takt.AntwortendSetzen(false);
        EXPECT_TRUE(laeuftBeimWarten.empty());
        takt.Ende();
        EXPECT_EQ(laeuftBeimWarten, antwortend ? std::vector<bool>{true} : std::vector<bool>{});
        takt.Beginnen();
        takt.Ende();
        EXPECT_EQ(laeuftBeimWarten.size(), antwortend ? 1u : 0u);
    }
}
