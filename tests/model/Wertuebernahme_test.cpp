/*
 * Tests the rules that propose a depth or height for segment S, taken from its left or right
 * neighbour or derived from a typed roof pitch. The fixture builds S as a "1. Grundmodell" 3 m
 * deep, 2.8 m at the wall and 2.2 m at the front, with the comma as decimal separator. nachbarn()
 * links neighbours into S's Linksdaneben and Rechtsdaneben. Text gives the proposal as a
 * millimetre string and Wert as a number in metres; both test false when no proposal can be made.
 */
#include "model/Wertuebernahme.h"

#include "core/Zahlen.h"
#include "model/CSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Wertuebernahme;

namespace {

// The neighbour fields the rules read, with lengths in metres.
struct Nachbar {
    const char* Bezeichnung;
    const char* wo;
    double Tiefe, TiefeDerSchraege, TiefeLinks, TiefeRechts, Wandhoehe, Fronthoehe;
};

std::shared_ptr<CSegment> segment(const Nachbar& n)
{
    auto s = std::make_shared<CSegment>();
    s->Bezeichnung = n.Bezeichnung, s->wo = n.wo;
    s->Tiefe = n.Tiefe, s->TiefeDerSchraege = n.TiefeDerSchraege;
    s->TiefeLinks = n.TiefeLinks, s->TiefeRechts = n.TiefeRechts;
    s->Wandhoehe = n.Wandhoehe, s->Fronthoehe = n.Fronthoehe;
    return s;
}

class WertuebernahmeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This separator setting is why pitch proposals print as "1648,48639570173". It is set
        // before every test rather than inherited from an earlier one.
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        S = segment({"1. Grundmodell", "rechts", 3.0, 0, 0, 0, 2.8, 2.2});
    }

    // S between the given neighbours (nullptr: that end of the chain).
    void nachbarn(std::shared_ptr<CSegment> links, std::shared_ptr<CSegment> rechts)
    {
        // L and R own the neighbours. RemovedNeighbourProposesNothing drops these owners and
        // expects S's link to yield nothing, so S's links are not relied on to keep a neighbour
        // alive.
        L = std::move(links), R = std::move(rechts);
        S->Linksdaneben = L, S->Rechtsdaneben = R;
    }

    std::shared_ptr<CSegment> S, L, R;
};

} // namespace

TEST_F(WertuebernahmeTest, NeighbourRulesOnBothSides)
{
    struct Fall {
        Nachbar n;
        Quelle quelle;
        const std::string* wert;
        const char* erwartet;
    };
    // The depth a neighbour offers depends on its model, its side and which side of S it is on. A
    // "Modell 2" on "rechts" to S's left offers 3.0 − 0.8 = 2.2 m, but on "links" the full 3 m.
    // Corner models offer TiefeLinks (2500) or TiefeRechts (1500).
    const Fall faelle[] = {
        {{"1. Grundmodell", "links", 3.0, 0, 0, 0, 2.8, 2.2}, Quelle::Links, &Gesamttiefe, "3000"},
        {{"Modell 2", "rechts", 3.0, 0.8, 0, 0, 2.8, 2.2}, Quelle::Links, &Gesamttiefe, "2200"},
        {{"Modell 2", "links", 3.0, 0.8, 0, 0, 2.8, 2.2}, Quelle::Links, &Gesamttiefe, "3000"},
        {{"Modell 2a", "rechts", 3.0, 0.8, 0, 0, 2.8, 2.2}, Quelle::Links, &GesamttiefeLinks, "2200"},
        {{"Modell 2a", "links", 3.0, 0.8, 0, 0, 2.8, 2.2}, Quelle::Rechts, &GesamttiefeRechts, "2200"},
        {{"Modell 2", "rechts", 3.0, 0.8, 0, 0, 2.8, 2.2}, Quelle::Rechts, &Gesamttiefe, "3000"},
        {{"Innenecke", "rechts", 3.0, 0, 2.5, 1.5, 2.8, 2.2}, Quelle::Rechts, &Gesamttiefe, "2500"},
        {{"Innenecke", "rechts", 3.0, 0, 2.5, 1.5, 2.8, 2.2}, Quelle::Rechts, &GesamttiefeLinks, "2500"},
        {{"Innenecke", "rechts", 3.0, 0, 2.5, 1.5, 2.8, 2.2}, Quelle::Rechts, &GesamttiefeRechts, "2500"},
        {{"Modell 11", "links", 3.0, 0, 2.5, 1.5, 2.8, 2.2}, Quelle::Links, &Gesamttiefe, "1500"},
        {{"Modell 4 halb", "links", 3.0, 0, 2.5, 1.5, 2.8, 2.2}, Quelle::Links, &Gesamttiefe, "1500"},
        {{"Modell 5 halb", "links", 3.0, 0, 2.5, 1.5, 2.8, 2.2}, Quelle::Rechts, &Gesamttiefe, "2500"},
        // the front height at the bevel of a "Modell 2a": 2.2 + 0.8 / 3 × 0.6
        {{"Modell 2a", "rechts", 3.0, 0.8, 0, 0, 2.8, 2.2}, Quelle::Links, &Fronthoehe, "2360"},
        {{"Modell 2a", "links", 3.0, 0.8, 0, 0, 2.8, 2.2}, Quelle::Rechts, &Fronthoehe, "2360"},
        {{"Modell 2a", "links", 3.0, 0.8, 0, 0, 2.8, 2.2}, Quelle::Links, &Fronthoehe, "2200"},
        {{"Modell 2", "rechts", 3.0, 0.8, 0, 0, 2.8, 2.2}, Quelle::Links, &Fronthoehe, "2200"},
        // the wall height at the skew of a "Modell 2": 2.8 − 0.8 / 3 × 0.6
        {{"Modell 2", "rechts", 3.0, 0.8, 0, 0, 2.8, 2.2}, Quelle::Links, &Wandhoehe, "2640"},
        {{"Modell 2", "links", 3.0, 0.8, 0, 0, 2.8, 2.2}, Quelle::Rechts, &Wandhoehe, "2640"},
        {{"Modell 2a", "rechts", 3.0, 0.8, 0, 0, 2.8, 2.2}, Quelle::Links, &Wandhoehe, "2800"},
    };
    for (const Fall& f : faelle) {
        const auto n = segment(f.n);
        // Only one side is linked per case, so the named source is the only neighbour present.
        if (f.quelle == Quelle::Links) nachbarn(n, nullptr);
        else nachbarn(nullptr, n);
        const auto text = Text(*S, *f.wert, f.quelle);
        // Stops on a missing proposal before *text is read.
        ASSERT_TRUE(text) << f.n.Bezeichnung << " " << *f.wert;
        EXPECT_EQ(*text, f.erwartet) << f.n.Bezeichnung << " " << f.n.wo << " " << *f.wert;
    }
}

TEST_F(WertuebernahmeTest, PitchRuleUsesTheProgramsPi)
{
    // The depth comes from the height difference over the pitch: 0.6 / tan 20° ≈ 0.6 / 0.36397 ≈
    // 1.6485 m. Both depth names get the same value.
    EXPECT_EQ(*Text(*S, Gesamttiefe, Quelle::Neigung, "20"), "1648,48639570173");
    EXPECT_EQ(*Text(*S, GesamttiefeRechts, Quelle::Neigung, "20"), "1648,48639570173");
    // Heights use S's own 3 m depth: 3 × tan 20° ≈ 1.0919. The front becomes 2.8 − 1.0919 ≈ 1.7081
    // and the wall becomes 2.2 + 1.0919 ≈ 3.2919.
    EXPECT_NEAR(*Wert(*S, Fronthoehe, Quelle::Neigung, "20") * 1000, 1708.09, 0.005);
    EXPECT_NEAR(*Wert(*S, Wandhoehe, Quelle::Neigung, "20,0") * 1000, 3291.91, 0.005);
    // At 0° each height is proposed as the other one, which gives a level roof; both separators
    // are accepted.
    EXPECT_EQ(*Wert(*S, Fronthoehe, Quelle::Neigung, "0"), S->Wandhoehe);
    EXPECT_EQ(*Wert(*S, Wandhoehe, Quelle::Neigung, "0.0"), S->Fronthoehe);
    const double t = std::tan(20.0 / 180 * Zahlen::PI_PROGRAMM);
    // Exact equality with tan built from Zahlen::PI_PROGRAMM pins the π constant the rule uses.
    EXPECT_EQ(*Wert(*S, Gesamttiefe, Quelle::Neigung, "20"), (2.8 - 2.2) / t);
}

TEST_F(WertuebernahmeTest, RefusedInputProposesNothing)
{
    // Refused texts are empty, blank, non-numeric, outside 0…80 (81, −1, 80,5), or values that
    // parse to huge, NaN or infinite numbers.
    for (const char* dn : {"", " ", "abc", "81", "-1", "80,5", "1e9", "nan", "inf"})
        EXPECT_FALSE(Wert(*S, Fronthoehe, Quelle::Neigung, dn)) << dn;
    // A level pitch has no finite depth, since it would divide by tan 0.
    EXPECT_FALSE(Wert(*S, Gesamttiefe, Quelle::Neigung, "0")) << "a depth for a level roof";
    EXPECT_FALSE(Wert(*S, "Breite", Quelle::Neigung, "20"));
    // no neighbour on either side
    nachbarn(nullptr, nullptr);
    EXPECT_FALSE(Wert(*S, Gesamttiefe, Quelle::Links));
    EXPECT_FALSE(Wert(*S, Gesamttiefe, Quelle::Rechts));
    // a bevelled neighbour of no depth: the share of its bevel is no number
    nachbarn(segment({"Modell 2a", "rechts", 0, 0, 0, 0, 2.8, 2.2}), nullptr);
    EXPECT_FALSE(Text(*S, Fronthoehe, Quelle::Links));
    nachbarn(segment({"Modell 2", "rechts", 0, 0.8, 0, 0, 2.8, 2.2}), nullptr);
    EXPECT_FALSE(Text(*S, Wandhoehe, Quelle::Links));
}

TEST_F(WertuebernahmeTest, RemovedNeighbourProposesNothing)
{
    auto n = segment({"1. Grundmodell", "links", 3.0, 0, 0, 0, 2.8, 2.2});
    nachbarn(n, nullptr);
    EXPECT_TRUE(Wert(*S, Gesamttiefe, Quelle::Links));
    // Both owners are dropped so the neighbour is destroyed; the weakened link must then yield
    // nothing.
    L.reset();
    n.reset();
    EXPECT_FALSE(Wert(*S, Gesamttiefe, Quelle::Links));
}
