// The frame of the end pieces: division fractions counted from either end, the bars of the end
// family in the role table, and what every end piece does on either end of the chain with all
// switches off, without overhang, on a level roof, on a second build, with facades missing and
// with measures it must refuse.
#include "KonstruktionsrahmenTestumgebung.h"

#include "segments/BalkenRollen.h"
#include "segments/LeantoRahmen.h"

#include <cmath>
#include <limits>

namespace {

using LeantoRahmen::Zaehlrichtung;

struct Richtungsfall {
    const char* name;
    std::int32_t anzahl;
    std::vector<double> bays;
    Zaehlrichtung richtung;
    std::vector<double> anteile;
};

class Zaehlrichtungen : public ::testing::TestWithParam<Richtungsfall> {};

// Listed bays laid off from fraction 0 (adding) or from fraction 1 (subtracting), held at the edge;
// even fields always from 0.
TEST_P(Zaehlrichtungen, Anteile)
{
    const auto& fall = GetParam();
    ColZahl liste;
    for (const double b : fall.bays) liste.Add(b);
    const auto ist = LeantoRahmen::Teilungsanteile(liste, fall.anzahl, 4, fall.richtung);
    ASSERT_EQ(ist.size(), fall.anteile.size());
    for (std::size_t i = 0; i < ist.size(); ++i) EXPECT_NEAR(ist[i], fall.anteile[i], 1e-12) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Rahmen, Zaehlrichtungen,
    ::testing::Values(Richtungsfall{"Addierend", 3, {1000, 1500}, Zaehlrichtung::VomAnfang, {0.25, 0.625}},
                      Richtungsfall{"Subtrahierend", 3, {1000, 1500}, Zaehlrichtung::VomEnde, {0.75, 0.375}},
                      Richtungsfall{"AddierendAmRand", 4, {3000, 3000, 3000}, Zaehlrichtung::VomAnfang, {0.75, 1, 1}},
                      Richtungsfall{"SubtrahierendAmRand", 4, {3000, 3000, 3000}, Zaehlrichtung::VomEnde, {0.25, 0, 0}},
                      Richtungsfall{"GleichVomEnde", 3, {}, Zaehlrichtung::VomEnde, {1.0 / 3, 2.0 / 3}},
                      Richtungsfall{"KurzeListeVomEnde", 3, {1000}, Zaehlrichtung::VomEnde, {0.75, 0.375}},
                      Richtungsfall{"KeineTeilung", 1, {1000}, Zaehlrichtung::VomEnde, {}},
                      Richtungsfall{"NegativeTeilung", -3, {}, Zaehlrichtung::VomAnfang, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class Endfamilie : public EndstueckTest {
protected:
    static BalkenRollen::Auftrag auftrag(BalkenRollen::Rolle rolle, float dn, bool gespiegelt = false)
    {
        BalkenRollen::Auftrag a;
        a.rolle = rolle;
        a.familie = BalkenRollen::Familie::Endstueck;
        a.DN = dn;
        a.gespiegelt = gespiegelt;
        return a;
    }
};

// The end family's transom is cut plumb at both ends and turned by the pitch as passed; the
// lean-to's keeps its square cuts and turns against it.
TEST_F(Endfamilie, Dachriegel)
{
    for (const float dn : {11.3F, -11.3F}) {
        const auto teile = BalkenRollen::Teile(*wg, auftrag(BalkenRollen::Rolle::Dachriegel, dn));
        ASSERT_EQ(teile.size(), 2u);
        for (const auto& t : teile) {
            EXPECT_EQ(t.AnschnittAnfang, 1);
            EXPECT_EQ(t.AnschnittEnde, 1);
            EXPECT_EQ(t.DrehungUmLaengsachse, dn);
            EXPECT_EQ(t.ReLi, 1);
        }
    }
    auto leanto = auftrag(BalkenRollen::Rolle::Dachriegel, 11.3F);
    leanto.familie = BalkenRollen::Familie::Rahmen;
    const auto teile = BalkenRollen::Teile(*wg, leanto);
    EXPECT_EQ(teile[0].AnschnittAnfang, 0);
    EXPECT_EQ(teile[0].DrehungUmLaengsachse, -11.3F);
}

// Mirrored, the wall plate lies on the other side and slopes with the pitch as passed.
TEST_F(Endfamilie, WandanschlussGespiegelt)
{
    const auto teile = BalkenRollen::Teile(*wg, auftrag(BalkenRollen::Rolle::Wandanschluss, -11.3F, true));
    ASSERT_EQ(teile.size(), 2u);
    EXPECT_EQ(teile[0].ReLi, 2);
    EXPECT_EQ(teile[0].SchraegeOben, -11.3F);
    EXPECT_EQ(teile[1].SchraegeUnten, -11.3F);
    EXPECT_NEAR(teile[1].Hoehe, 0.004 / std::cos(11.3 / 180 * 3.14159275180032), 1e-9);
}

struct Leistenfall {
    const char* name;
    BalkenRollen::Rolle rolle;
    bool rueckwaerts;
    std::vector<std::array<double, 2>> masse; // width and height of bar and strips in order
    std::vector<std::int32_t> reLi;
};

class Leisten : public Endfamilie, public ::testing::WithParamInterface<Leistenfall> {};

// The edge rafters with three strips, for the left-hand end (inside code 2).
TEST_P(Leisten, FolgeUndMasse)
{
    const auto& fall = GetParam();
    auto a = auftrag(fall.rolle, 10);
    a.seite = BalkenRollen::Seite::Links;
    a.abdeckungenRueckwaerts = fall.rueckwaerts;
    const auto teile = BalkenRollen::Teile(*wg, a);
    ASSERT_EQ(teile.size(), fall.masse.size());
    for (std::size_t i = 0; i < teile.size(); ++i) {
        EXPECT_NEAR(teile[i].Breite, fall.masse[i][0], 1e-12) << i;
        EXPECT_NEAR(teile[i].Hoehe, fall.masse[i][1], 1e-12) << i;
        EXPECT_EQ(teile[i].ReLi, fall.reLi[i]) << i;
        EXPECT_EQ(teile[i].AnschnittEnde, 1) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rollen, Leisten,
    ::testing::Values(Leistenfall{"Randsparren", BalkenRollen::Rolle::Randsparren, false,
                                  {{0.07, 0.08}, {0.07, 0.02}, {0.02, 0.08}, {0.02, 0.02}}, {2, 2, 0, 0}},
                      Leistenfall{"RandsparrenVonAussen", BalkenRollen::Rolle::Randsparren, true,
                                  {{0.07, 0.08}, {0.02, 0.02}, {0.02, 0.08}, {0.07, 0.02}}, {2, 0, 0, 2}},
                      Leistenfall{"Aussensparren", BalkenRollen::Rolle::Aussensparren, false,
                                  {{0.04, 0.14}, {0.04, 0.02}, {0.02, 0.14}, {0.02, 0.02}}, {2, 2, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Randfall {
    const char* name;
    const char* modell;
    std::int32_t fassaden;
    std::int32_t punkte;
};

class Endstueckrand : public EndstueckTest, public ::testing::WithParamInterface<Randfall> {};

// All switches off, no overhang, a level roof; then a second build with the switches on.
TEST_P(Endstueckrand, SchalterUeberstandNeigungZweiterBau)
{
    const auto& fall = GetParam();
    for (const char* wo : {"links", "rechts"}) {
        const auto s = beispiel(fall.modell, wo, 0);
        alleAus(*s);
        s->Wandhoehe = s->Fronthoehe = 2.5;
        ASSERT_TRUE(bauen(*s)) << meldung();
        EXPECT_EQ(s->Einzelteile.Count(), 0) << wo;
        ASSERT_EQ(s->Fassaden.Count(), fall.fassaden) << wo;
        for (const auto& f : s->Fassaden) EXPECT_GE(f->KonturPunkte.Count(), 4) << wo;
        EXPECT_EQ(s->DN, 0);
        for (int i = 1; i <= fall.punkte; ++i) EXPECT_EQ(U(*s, i), P(*s, i)) << wo << i;
        const auto erste = s->Fassaden.Item(1);

        // Level: the transoms lie flat, the wall plate's cover is its own thickness high and the
        // posts at the ends reach the roof.
        s->MitRandsparrenLinks = s->MitRandsparrenRechts = s->MitWandanschluss = s->MitGlas = 1;
        s->EndstuetzeL = s->EndstuetzeR = true;
        s->TeilungTiefe = 3;
        ASSERT_TRUE(bauen(*s)) << meldung();
        EXPECT_EQ(s->Fassaden.Count(), fall.fassaden) << wo; // no facade added
        EXPECT_EQ(s->Fassaden.Item(1), erste) << wo;
        EXPECT_EQ(TeileDerArt(*s, "Dachriegel").size(), 2u);
        for (const auto& t : TeileDerArt(*s, "Dachriegel")) EXPECT_EQ(t->DrehungUmLaengsachse, 0);
        for (const auto& t : TeileDerArt(*s, "WandanschlussAbdeckung")) EXPECT_NEAR(t->Hoehe, 0.004, 1e-12);
        const auto stuetzen = TeileDerArt(*s, "Stuetze");
        EXPECT_EQ(stuetzen.size(), 2u) << wo;
        for (const auto& t : stuetzen) EXPECT_NEAR(t->z2, 2.5, 1e-9) << wo;
        EXPECT_EQ(TeileDerArt(*s, "Glas").size(), 1u);
        EXPECT_EQ(TeileDerArt(*s, "Fussboden").size(), 0u);
    }
}

// A segment that holds fewer facades than the piece lays out gets the missing ones; the one it
// has stays as it is.
TEST_P(Endstueckrand, FehlendeFassadenErgaenzt)
{
    for (const char* wo : {"links", "rechts"}) {
        const auto s = beispiel(GetParam().modell, wo);
        const auto vorhanden = s->Fassaden.Add();
        vorhanden->Segment = s;
        vorhanden->Fassadenelemente.Add()->Fassade = vorhanden.get();
        ASSERT_TRUE(bauen(*s)) << meldung();
        ASSERT_EQ(s->Fassaden.Count(), GetParam().fassaden);
        EXPECT_EQ(s->Fassaden.Item(1), vorhanden);
        for (const auto& f : s->Fassaden) {
            EXPECT_EQ(f->Fassadenelemente.Count(), 1);
            EXPECT_GE(f->KonturPunkte.Count(), 4);
        }
    }
}

// A depth of 0 or below, or a measure that is no number, refuses the whole segment with one
// message and leaves it as it was.
TEST_P(Endstueckrand, UngueltigeMasseAbgelehnt)
{
    struct Fall {
        const char* name;
        double CSegment::*mass;
        double wert;
    };
    const Fall faelle[] = {{"Tiefe0", &CSegment::Tiefe, 0},
                           {"TiefeNegativ", &CSegment::Tiefe, -1},
                           {"TiefeNaN", &CSegment::Tiefe, std::numeric_limits<double>::quiet_NaN()},
                           {"BreiteUnendlich", &CSegment::Breite, std::numeric_limits<double>::infinity()},
                           {"UeberstandNaN", &CSegment::Dachueberstand, std::numeric_limits<double>::quiet_NaN()}};
    for (const char* wo : {"links", "rechts"})
        for (const auto& fall : faelle) {
            const auto s = beispiel(GetParam().modell, wo);
            s->TeilungBreite = s->TeilungTiefe = 2;
            ASSERT_TRUE(bauen(*s)) << meldung();
            const auto teile = s->Einzelteile.Count();
            const auto p8 = P(*s, 8);
            const auto u7 = U(*s, 7);
            const auto dn = s->DN;
            (*s).*fall.mass = fall.wert;
            meldungen.clear();
            EXPECT_FALSE(bauen(*s)) << wo << fall.name;
            EXPECT_EQ(meldungen.size(), 1u) << wo << fall.name;
            EXPECT_EQ(P(*s, 8), p8) << wo << fall.name;
            EXPECT_EQ(U(*s, 7), u7) << wo << fall.name;
            EXPECT_EQ(s->DN, dn) << wo << fall.name;
            EXPECT_EQ(s->Einzelteile.Count(), teile) << wo << fall.name;
        }
}

INSTANTIATE_TEST_SUITE_P(Modelle, Endstueckrand,
                         ::testing::Values(Randfall{"Modell7", "Modell 7", 2, 8}, Randfall{"Modell2a", "Modell 2a", 2, 10},
                                           Randfall{"Variabel", "Modell 2a vari.", 3, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
