// The frame of the hipped pieces: facade links to the chain neighbour on either side (never to
// the piece itself), missing facades appended, a failed build leaving segment and chain as they
// were, and the counting-down division.
#include "WalmKonstruktionTestumgebung.h"

#include "segments/WalmKonstruktion.h"

namespace {

class Walmrahmen : public WalmTest {
protected:
    // A basic lean-to with a hipped end added on side wo through the conservatory.
    std::pair<SegmentZeiger, SegmentZeiger> kette(const std::string& wo, const std::string& modell)
    {
        wg->SegmentHinzufuegen("links", "1. Grundmodell");
        wg->SegmentHinzufuegen(wo, modell);
        EXPECT_EQ(wg->Segmente.Count(), 2) << meldung();
        return {wg->Segmente.Item(1), wg->Segmente.Item(2)};
    }
};

TEST_F(Walmrahmen, FassadenLinksAnDenNachbarn)
{
    for (const std::string modell : {"Modell 3", "Modell 3a"}) {
        {
            const auto [grund, walm] = kette("links", modell);
            ASSERT_EQ(walm->Fassaden.Count(), 2) << modell;
            const auto f1 = walm->Fassaden.Item(1), f2 = walm->Fassaden.Item(2);
            EXPECT_EQ(f1->Linksdaneben.lock(), nullptr);
            EXPECT_EQ(f1->Rechtsdaneben.lock(), f2);
            EXPECT_EQ(f2->Linksdaneben.lock(), f1);
            EXPECT_EQ(f2->Rechtsdaneben.lock(), grund->Fassaden.Item(1)) << modell;
            EXPECT_EQ(grund->Fassaden.Item(1)->Linksdaneben.lock(), f2) << modell;
        }
        wg = &CWintergarten::NeuesModell();
        {
            const auto [grund, walm] = kette("rechts", modell);
            ASSERT_EQ(walm->Fassaden.Count(), 2) << modell;
            const auto f1 = walm->Fassaden.Item(1), f2 = walm->Fassaden.Item(2);
            EXPECT_EQ(f1->Linksdaneben.lock(), grund->Fassaden.Item(1)) << modell;
            EXPECT_EQ(grund->Fassaden.Item(1)->Rechtsdaneben.lock(), f1) << modell;
            EXPECT_EQ(f2->Linksdaneben.lock(), f1);
            EXPECT_EQ(f2->Rechtsdaneben.lock(), nullptr);
        }
        wg = &CWintergarten::NeuesModell();
    }
}

// The first segment of a conservatory links to nothing outside itself, never to itself.
TEST_F(Walmrahmen, ErstesSegmentOhneFremdeLinks)
{
    const auto s = neu("Modell 3", "rechts");
    wg->LinksAussen = wg->RechtsAussen = s;
    wg->Segmente.Add()->TALV = wg; // a second segment in the list, but no neighbour in the chain
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto f1 = s->Fassaden.Item(1), f2 = s->Fassaden.Item(2);
    EXPECT_EQ(f1->Linksdaneben.lock(), nullptr);
    EXPECT_EQ(f2->Rechtsdaneben.lock(), nullptr);
}

// A segment that holds fewer facades than its model (an older template) gets the missing ones.
TEST_F(Walmrahmen, FehlendeFassadeAngehaengt)
{
    const auto s = neu("Modell 3a", "links");
    const auto alt = fassade(s, {1});
    ASSERT_TRUE(bauen(*s)) << meldung();
    ASSERT_EQ(s->Fassaden.Count(), 2);
    EXPECT_EQ(s->Fassaden.Item(1), alt);
    const auto neu2 = s->Fassaden.Item(2);
    EXPECT_EQ(neu2->Index, 2);
    ASSERT_EQ(neu2->Fassadenelemente.Count(), 1);
    EXPECT_EQ(neu2->Fassadenelemente.Item(1)->breite_relativ, 1);
    EXPECT_EQ(neu2->Linksdaneben.lock(), alt);
    EXPECT_GT(neu2->Breite, 1);
}

// A build that fails after its placement leaves the segment, its parts and the chain's building
// points as they were, and makes no facade.
TEST_F(Walmrahmen, FehlschlagNachDerPlatzierung)
{
    const auto s = neu("Modell 3", "links");
    s->MitGratsparren = 1;
    wg->BauPunktLx = 5, wg->BauPunktLy = 1, wg->BauPunktLw = 200;
    Szene().O2cConst = nullptr; // the first bar cannot be made
    EXPECT_FALSE(s->Konstruieren("links"));
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(wg->BauPunktLx, 5);
    EXPECT_EQ(wg->BauPunktLy, 1);
    EXPECT_EQ(wg->BauPunktLw, 200);
    EXPECT_EQ(s->anzSegmentPunkte, 0);
    EXPECT_EQ(s->DN, 0);
    EXPECT_EQ(s->Einzelteile.Count(), 0);
    EXPECT_EQ(s->Fassaden.Count(), 0);
    EXPECT_EQ(s->wz, 0);
}

struct Zaehlfall {
    const char* name;
    std::vector<double> feldmasse;
    std::int32_t anzahl;
    WalmKonstruktion::Zaehlung zaehlung;
    std::vector<double> t;
};

class WalmTeilung : public ::testing::TestWithParam<Zaehlfall> {};

TEST_P(WalmTeilung, Anteile)
{
    const auto& fall = GetParam();
    ColZahl feldmasse;
    for (const double m : fall.feldmasse) feldmasse.Add(m);
    const auto t = WalmKonstruktion::Teilung(feldmasse, fall.anzahl, 4, fall.zaehlung);
    ASSERT_EQ(t.size(), fall.t.size());
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], fall.t[i], 1e-12) << i;
}

using Z = WalmKonstruktion::Zaehlung;
INSTANTIATE_TEST_SUITE_P(
    Faelle, WalmTeilung,
    ::testing::Values(Zaehlfall{"AufGleich", {}, 4, Z::Aufwaerts, {0.25, 0.5, 0.75}},
                      Zaehlfall{"AufBegrenzt", {3000, 2000}, 3, Z::Aufwaerts, {0.75, 1}},
                      Zaehlfall{"AbGleich", {}, 4, Z::Abwaerts, {0.25, 0.5, 0.75}},
                      Zaehlfall{"AbFeldmasse", {1000, 1500}, 3, Z::Abwaerts, {0.75, 0.375}},
                      Zaehlfall{"AbBegrenzt", {3000, 2000}, 3, Z::Abwaerts, {0.25, 0}},
                      Zaehlfall{"Keine", {}, 1, Z::Abwaerts, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
