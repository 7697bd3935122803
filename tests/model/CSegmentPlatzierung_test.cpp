// Placing segments on the chain: first segment, both sides, extra angle, front offset, old
// templates, closed ends, the anchor of a full rebuild, failures, the last clone point.
#include "TestModell.h"

#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace T = TALVDeklarationen;

class Platzierung : public ::testing::Test {
protected:
    void SetUp() override
    {
        SegmentModelle::Zuruecksetzen();
        TestModell::Registrieren();
        ModellUmgebung::Setzen(nullptr);
        T::ProgrammVersion = "6.04";
        T::ErstesSegmentNeuAufbauen = false;
        wg.BauPunktLw = 180; // a new conservatory: left (0, 0, 180), right (0, 0, 0)
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alterHandler);
        SegmentModelle::Zuruecksetzen();
    }
    SegmentZeiger baue(const std::string& wo, double zusatzwinkel = 0, double versatz = 0,
                       const std::string& name = TestModell::Name)
    {
        auto s = TestModell::NeuesSegment(wg, name, wo);
        s->Zusatzwinkel = zusatzwinkel;
        s->VersatzNachVorne = versatz;
        s->Konstruieren(wo);
        return s;
    }

    CWintergarten wg;
    std::vector<std::string> meldungen;
    Meldung::Handler alterHandler;
};

constexpr double eps = 1e-5;

TEST_F(Platzierung, ErstesSegmentLinks)
{
    const auto s = baue("links");
    EXPECT_TRUE(meldungen.empty());
    EXPECT_DOUBLE_EQ(s->wz, 0);
    EXPECT_DOUBLE_EQ(s->wz2, 0);
    EXPECT_NEAR(s->AnschlussRX, 0, eps);
    EXPECT_NEAR(s->AnschlussRY, 0, eps);
    EXPECT_NEAR(wg.BauPunktLx, -2, eps);
    EXPECT_NEAR(wg.BauPunktLy, 0, eps);
    EXPECT_DOUBLE_EQ(wg.BauPunktLw, 180);
    EXPECT_DOUBLE_EQ(wg.BauPunktRw, 0); // the only segment sets the other side's direction
    EXPECT_DOUBLE_EQ(s->UrsprungsX, 0);
    EXPECT_DOUBLE_EQ(s->UrsprungsY, 0);
    EXPECT_DOUBLE_EQ(s->UrsprungsWZ, 180);
    EXPECT_EQ(wg.FileVersion, "6.04");
    EXPECT_TRUE(wg.BauPunktLVorhanden);
}

TEST_F(Platzierung, ZweitesSegmentRechtsSchliesstAn)
{
    baue("links");
    const auto s = baue("rechts");
    EXPECT_DOUBLE_EQ(s->wz2, 0);
    // Floor points 1 … 4 occupy X from 0 to 2 along the wall.
    EXPECT_NEAR(s->getPunktX(1), 2, eps);
    EXPECT_NEAR(s->getPunktX(2), 0, eps);
    EXPECT_NEAR(s->getPunktY(3), -3, eps);
    EXPECT_NEAR(wg.BauPunktRx, 2, eps);
    EXPECT_NEAR(wg.BauPunktRy, 0, eps);
    EXPECT_NEAR(wg.BauPunktRw, 0, eps);
    EXPECT_NEAR(wg.BauPunktLx, -2, eps); // the other side stays
    // The gutter store moves with the segment.
    EXPECT_NEAR(s->getRPunktX(1), 0, eps);
    EXPECT_NEAR(s->getRPunktX(2), 2, eps);
}

struct Fall {
    const char* wo;
    double zusatzwinkel, versatz;
    double wz;                // expected direction
    double aussenX, aussenY;  // expected building point of that side afterwards
    double innenX, innenY;    // expected floor point at the inner connection
};

class PlatzierungFaelle : public Platzierung, public ::testing::WithParamInterface<Fall> {};

TEST_P(PlatzierungFaelle, RichtungVersatzUndBaupunkt)
{
    const auto& f = GetParam();
    baue("links"); // the first segment from -2 to 0
    const auto s = baue(f.wo, f.zusatzwinkel, f.versatz);
    const bool links = std::string(f.wo) == "links";
    EXPECT_NEAR(s->wz, f.wz, eps);
    EXPECT_NEAR(links ? wg.BauPunktLx : wg.BauPunktRx, f.aussenX, 1e-4);
    EXPECT_NEAR(links ? wg.BauPunktLy : wg.BauPunktRy, f.aussenY, 1e-4);
    // The floor point at the inner connection: point 1 (right) on the left, point 2 on the right.
    const int innen = links ? 1 : 2;
    EXPECT_NEAR(s->getPunktX(innen), f.innenX, 1e-4);
    EXPECT_NEAR(s->getPunktY(innen), f.innenY, 1e-4);
}

const double w30 = std::sqrt(3.0);
INSTANTIATE_TEST_SUITE_P(
    Seiten, PlatzierungFaelle,
    ::testing::Values(Fall{"rechts", 0, 0, 0, 2, 0, 0, 0},
                      // turned by 30 degrees about the joint
                      Fall{"rechts", 30, 0, 30, w30, 1, 0, 0},
                      // the whole segment 0.5 further into the garden
                      Fall{"rechts", 0, 0.5, 0, 2, -0.5, 0, -0.5},
                      Fall{"links", 0, 0, 0, -4, 0, -2, 0},
                      Fall{"links", 30, 0, -30, -2 - w30, 1, -2, 0},
                      Fall{"links", 0, 0.5, 0, -4, -0.5, -2, -0.5}));

// Templates up to version 3.05 stored the direction; later ones the extra angle.
TEST_F(Platzierung, AlteVorlagenBehaltenDieRichtung)
{
    baue("links");
    for (const auto& [version, zusatz, wz] :
         std::vector<std::tuple<std::string, double, double>>{{"3.05", 20, 20}, {"4.00", 10, 10}}) {
        wg.FileVersion = version;
        wg.BauPunktRw = 0;
        auto s = TestModell::NeuesSegment(wg);
        s->wz = 20;         // as read from the file
        s->Zusatzwinkel = 10;
        s->Konstruieren("rechts");
        EXPECT_NEAR(s->Zusatzwinkel, zusatz, eps) << version;
        EXPECT_NEAR(s->wz, wz, eps) << version;
        EXPECT_EQ(wg.FileVersion, version);
    }
}

// Without a version (the program's version unknown to the builder) the conservatory is a new one,
// not an old template: an added segment takes its direction from the chain and its extra angle,
// whatever direction it held before.
TEST_F(Platzierung, OhneVersionFolgtDerKette)
{
    T::ProgrammVersion.clear();
    baue("links");
    for (const auto& [wo, zusatz, wz] : std::vector<std::tuple<std::string, double, double>>{{"rechts", 30, 30},
                                                                                              {"links", 20, -20}}) {
        auto s = TestModell::NeuesSegment(wg, TestModell::Name, wo);
        s->wz = 75; // a stale direction
        s->Zusatzwinkel = zusatz;
        s->Konstruieren(wo);
        EXPECT_NEAR(s->wz, wz, eps) << wo;
        EXPECT_NEAR(s->Zusatzwinkel, zusatz, eps) << wo;
    }
    EXPECT_EQ(wg.FileVersion, "");
}

TEST_F(Platzierung, GeschlosseneEndenNehmenNichtsMehrAuf)
{
    baue("links");
    const double lx = wg.BauPunktLx, rx = wg.BauPunktRx;
    baue("links", 0, 0, TestModell::AbschlussLinks);
    EXPECT_FALSE(wg.BauPunktLVorhanden);
    EXPECT_NEAR(wg.BauPunktLx, lx, eps); // the building point stays
    baue("rechts", 0, 0, TestModell::AbschlussRechts);
    EXPECT_FALSE(wg.BauPunktRVorhanden);
    EXPECT_NEAR(wg.BauPunktRx, rx, eps);
    // A segment that does have the connection opens the end again.
    baue("rechts");
    EXPECT_TRUE(wg.BauPunktRVorhanden);
}

TEST_F(Platzierung, AndereSeiteBewegtKeinenBaupunkt)
{
    baue("links");
    const double lx = wg.BauPunktLx, rx = wg.BauPunktRx, rw = wg.BauPunktRw;
    const auto s = baue("mitte");
    EXPECT_NEAR(s->getPunktX(2), 0, eps); // placed by the right-hand rules
    EXPECT_DOUBLE_EQ(wg.BauPunktLx, lx);
    EXPECT_DOUBLE_EQ(wg.BauPunktRx, rx);
    EXPECT_DOUBLE_EQ(wg.BauPunktRw, rw);
}

TEST_F(Platzierung, AnkerBleibtAnSeinemUrsprung)
{
    T::ErstesSegmentNeuAufbauen = true;
    auto s = TestModell::NeuesSegment(wg, TestModell::Name, "links");
    s->UrsprungsX = 5, s->UrsprungsY = 1, s->UrsprungsWZ = 270;
    s->Konstruieren("links");
    EXPECT_NEAR(s->wz, 90, eps);
    EXPECT_NEAR(s->getPunktX(1), 5, eps);
    EXPECT_NEAR(s->getPunktY(1), 1, eps);
    // Turned by 90 degrees: the left connection lies 2 m away towards -Y.
    EXPECT_NEAR(wg.BauPunktLx, 5, 1e-4);
    EXPECT_NEAR(wg.BauPunktLy, -1, 1e-4);
    EXPECT_NEAR(wg.BauPunktRx, 5, eps);
    EXPECT_NEAR(wg.BauPunktRy, 1, eps);
    EXPECT_NEAR(wg.BauPunktRw, 90, eps);
    EXPECT_DOUBLE_EQ(s->UrsprungsWZ, 270);
}

// A failed placement stops the segment's build: no parts and no facade on a segment off the
// chain, and one message naming the placement.
TEST_F(Platzierung, FehlgeschlagenePlatzierungBrichtDenAufbauAb)
{
    for (const bool ohneWintergarten : {true, false}) {
        meldungen.clear();
        TestModell::Bauprotokoll().clear();
        auto s = TestModell::NeuesSegment(wg);
        if (ohneWintergarten) s->TALV = nullptr;
        else s->Breite = std::numeric_limits<double>::quiet_NaN();
        s->KlonPunkte.Add(0, 0, 1)->U = 1;
        s->Konstruieren("rechts");
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(ersteZeile(meldungen[0]), "Fehler in DrehVerschieb");
        EXPECT_EQ(s->Fassaden.Count(), 0);
        EXPECT_EQ(s->getPunktCount(), 8); // the clone point is not applied
        EXPECT_EQ(TestModell::Bauprotokoll().size(), 1u);
    }
    EXPECT_NEAR(wg.BauPunktRx, 0, eps); // the chain did not move
}

// A store count outside the store is refused before anything moves.
TEST_F(Platzierung, UngueltigePunktzahlWirdNichtPlatziert)
{
    baue("links");
    const double lx = wg.BauPunktLx;
    SegmentModelle::Registrieren({"zu viele"}, SegmentModelle::Seite::Jede, [](CSegment& s, const std::string& wo) {
        s.anzRpunkte = CSegment::MaxPunkte + 1;
        s.DrehVerschieb(wo);
    });
    auto s = TestModell::NeuesSegment(wg, "zu viele", "links");
    s->Konstruieren("links");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(ersteZeile(meldungen[0]), "Fehler in DrehVerschieb");
    EXPECT_DOUBLE_EQ(wg.BauPunktLx, lx);
    EXPECT_DOUBLE_EQ(s->wz, 0);
}

TEST_F(Platzierung, FehlerNachDerPlatzierungMeldetDieKonstruktion)
{
    baue("rechts", 0, 0, TestModell::Fehler);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(ersteZeile(meldungen[0]), "Fehler in TALV-Konstruieren");
}

TEST_F(Platzierung, LetzterKlonPunkt)
{
    const auto s = baue("rechts");
    wg.LetztenKlonPunktAnwendenAufSegment(*s); // no clone points: nothing
    EXPECT_EQ(s->getPunktCount(), 8);
    s->KlonPunkte.Add(1, 0, 0)->U = 1;
    s->KlonPunkte.Add(0, 0, 2)->U = 5;
    wg.LetztenKlonPunktAnwendenAufSegment(*s);
    ASSERT_EQ(s->getPunktCount(), 9);
    EXPECT_NEAR(s->getPunktZ(9), 5, eps);
    // A rebuild applies both clone points to the fresh store.
    s->Konstruieren("rechts");
    EXPECT_EQ(s->getPunktCount(), 10);
}

} // namespace
