// Queries on a segment: floor area, free elements, facade walk along the chain.
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

void boden(CSegment& s, std::vector<std::array<double, 2>> punkte)
{
    s.anzSegmentPunkte = 0;
    for (const auto& p : punkte) s.AddPunkt(p[0], p[1], 1.5);
    s.AnzFussbodenPunkte = static_cast<std::int32_t>(punkte.size());
}

TEST(SegmentAbfragen, FussbodenFlaecheMitVorzeichen)
{
    CSegment s;
    boden(s, {{0, 0}, {3, 0}, {3, 2}, {0, 2}});
    EXPECT_FLOAT_EQ(s.GetFussbodenFlaeche(), 6);
    boden(s, {{0, 0}, {0, 2}, {3, 2}, {3, 0}});
    EXPECT_FLOAT_EQ(s.GetFussbodenFlaeche(), -6);
    s.AnzFussbodenPunkte = 0; // end closures
    EXPECT_FLOAT_EQ(s.GetFussbodenFlaeche(), 0);
    // A floor count beyond the store reads only the points there are, never stale ones.
    boden(s, {{0, 0}, {3, 0}, {3, 2}});
    s.SegmentPunkte[4] = {0, 2, 0};
    s.AnzFussbodenPunkte = 4;
    EXPECT_FLOAT_EQ(s.GetFussbodenFlaeche(), 3);
}

// A facade of s whose outline points have these heights (X and Y do not count).
void fassadeMitKontur(CSegment& s, std::vector<double> hoehen)
{
    const auto f = s.Fassaden.Add();
    for (const double z : hoehen) f->KonturPunkte.Add(0, 0, z);
}

TEST(SegmentAbfragen, HauptTraufhoeheIstDieNiedrigsteObereEckeAllerFassaden)
{
    CWintergarten wg;
    auto a = wg.Segmente.Add();
    EXPECT_FLOAT_EQ(a->GetHauptTraufhoehe(), 10000); // no facade
    a->Fassaden.Add();                               // a facade without outline counts for nothing
    EXPECT_FLOAT_EQ(a->GetHauptTraufhoehe(), 10000);
    fassadeMitKontur(*a, {0, 0, 2.40, 2.40});
    fassadeMitKontur(*a, {0, 0, 2.10, 2.50, 2.0}); // point 5 is no top corner
    EXPECT_FLOAT_EQ(a->GetHauptTraufhoehe(), 2.10f);
    // The lowest corner in a facade between the first and the last one counts too.
    fassadeMitKontur(*a, {0, 0, 2.30, 2.30});
    EXPECT_FLOAT_EQ(a->GetHauptTraufhoehe(), 2.10f);
    auto b = wg.Segmente.Add();
    fassadeMitKontur(*b, {0, 0, 2.80, 2.70});
    fassadeMitKontur(*b, {0, 0, 2.80, 1.90});
    fassadeMitKontur(*b, {0, 0, 2.75, 2.90});
    EXPECT_FLOAT_EQ(b->GetHauptTraufhoehe(), 1.90f);

    // An end closure shows the eaves of its neighbour, the right one first; alone, its own.
    auto abschluss = wg.Segmente.Add();
    abschluss->Bezeichnung = "Abschluss rechts";
    fassadeMitKontur(*abschluss, {0, 0, 1, 1});
    abschluss->Linksdaneben = a;
    EXPECT_FLOAT_EQ(abschluss->GetHauptTraufhoehe(), 2.10f);
    abschluss->Rechtsdaneben = b;
    EXPECT_FLOAT_EQ(abschluss->GetHauptTraufhoehe(), 1.90f);
    abschluss->Linksdaneben.reset();
    abschluss->Rechtsdaneben.reset();
    EXPECT_FLOAT_EQ(abschluss->GetHauptTraufhoehe(), 1);
    // Only a model name that begins with it is an end closure.
    b->Bezeichnung = "Pult Abschluss";
    b->Linksdaneben = a;
    EXPECT_FLOAT_EQ(b->GetHauptTraufhoehe(), 1.90f);

    // A free facade of three nodes has only its top corner 3.
    auto frei = wg.Segmente.Add();
    fassadeMitKontur(*frei, {0, 0, 2.75});
    EXPECT_FLOAT_EQ(frei->GetHauptTraufhoehe(), 2.75f);
}

TEST(SegmentAbfragen, FreieFassadeOderFreiesBauteil)
{
    CSegment anlehn;
    anlehn.Fassaden.Add();
    EXPECT_FALSE(anlehn.IstFreieFassade());

    CSegment fassade;
    fassade.Fassaden.Add();
    EXPECT_FALSE(fassade.IstFreieFassade()); // no node yet
    fassade.Fassaden.Item(1)->Knoten.resize(CFassade::KnotenEintraege);
    EXPECT_TRUE(fassade.IstFreieFassade());

    CSegment bauteil;
    EXPECT_FALSE(bauteil.IstFreieFassade());
    bauteil.Knoten.Add(0, 0, 0);
    EXPECT_TRUE(bauteil.IstFreieFassade());
}

class FassadenWeg : public ::testing::Test {
protected:
    // A chain of n segments, left to right, in creation order.
    void kette(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto s = wg.Segmente.Add();
            s->TALV = &wg;
            if (!seg.empty()) {
                s->Linksdaneben = seg.back();
                seg.back()->Rechtsdaneben = s;
            }
            seg.push_back(s);
        }
        wg.LinksAussen = seg.front();
        wg.RechtsAussen = seg.back();
    }
    CWintergarten wg;
    std::vector<SegmentZeiger> seg;
};

TEST_F(FassadenWeg, OhneEigeneFassadeZumNaechstenSegment)
{
    kette(3); // A–B–C, only A and C with facades
    const auto a1 = seg[0]->Fassaden.Add(), a2 = seg[0]->Fassaden.Add();
    const auto c1 = seg[2]->Fassaden.Add(), c2 = seg[2]->Fassaden.Add();
    const auto& b = *seg[1];
    EXPECT_EQ(b.GetErsteFassade(true), c1);
    EXPECT_EQ(b.GetErsteFassade(false), a2);
    EXPECT_EQ(b.GetLetzteFassade(true), c1);
    EXPECT_EQ(b.GetLetzteFassade(false), a2);
    // A segment with facades answers with its own, whatever the direction.
    EXPECT_EQ(seg[0]->GetErsteFassade(true), a1);
    EXPECT_EQ(seg[0]->GetLetzteFassade(false), a2);
    EXPECT_EQ(seg[2]->GetLetzteFassade(true), c2);
}

TEST_F(FassadenWeg, AmEndeGehtEsAmAnderenEndeWeiter)
{
    kette(2); // A–B, only A with a facade
    const auto a1 = seg[0]->Fassaden.Add();
    EXPECT_EQ(seg[1]->GetLetzteFassade(true), a1);
    EXPECT_EQ(seg[1]->GetErsteFassade(false), a1);
}

TEST_F(FassadenWeg, OhneFassadenEndetDerWeg)
{
    kette(3);
    for (const auto& s : seg)
        for (const bool rechts : {true, false}) {
            EXPECT_EQ(s->GetErsteFassade(rechts), nullptr);
            EXPECT_EQ(s->GetLetzteFassade(rechts), nullptr);
        }
    // Neighbours linked into a ring end the walk too.
    seg.back()->Rechtsdaneben = seg.front();
    seg.front()->Linksdaneben = seg.back();
    EXPECT_EQ(seg[1]->GetErsteFassade(true), nullptr);
    EXPECT_EQ(seg[1]->GetLetzteFassade(false), nullptr);
    // A segment without conservatory or neighbours has nowhere to go.
    CSegment allein;
    EXPECT_EQ(allein.GetErsteFassade(true), nullptr);
}

} // namespace
