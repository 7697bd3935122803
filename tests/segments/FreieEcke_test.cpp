// The corner pieces: the corner triangle "Modell 11a" and the free corner "FreieEcke" (also "Freie
// Ecke"). Points, members, the parts in order, the free corner at a right angle against the corner
// triangle, bay lists shorter than the division, and the segment placed after a free corner.
#include "FassadenTestumgebung.h"
#include "LeantoTestumgebung.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Punkt = std::array<double, 3>;

class Eckdreieck : public FassadenTest {
protected:
    void SetUp() override
    {
        FassadenTest::SetUp();
        LeantoQuerschnitte(*wg);
    }

    // Legs 4 m, 3 m at the apex, 2.4 m at the eaves.
    SegmentZeiger neu(const std::string& name, double tellerwinkel = 90, std::int32_t teilungBreite = 1,
                      std::int32_t teilungTiefe = 1)
    {
        auto s = wg->Segmente.Add();
        s->TALV = wg;
        s->Bezeichnung = name;
        s->wo = "links";
        s->Tiefe = 4, s->Wandhoehe = 3, s->Fronthoehe = 2.4, s->Tellerwinkel = tellerwinkel;
        s->TeilungBreite = teilungBreite, s->TeilungTiefe = teilungTiefe;
        return s;
    }

    bool bauen(CSegment& s)
    {
        wg->BauPunktLx = wg->BauPunktLy = 0, wg->BauPunktLw = 180;
        return s.Konstruieren("links");
    }

    static Punkt punkt(const CSegment& s, std::int32_t i) { return HauptPunkt(s, i); }
    static auto teile(const CSegment& s, const std::string& art) { return TeileDerArt(s, art); }
    std::string meldung() const { return meldungen.empty() ? "" : meldungen.front(); }
};

double grad(double bogen) { return bogen * 180 / std::numbers::pi; }

// The corner triangle's points lie exactly on the axes; its divisions refer to the floor chord
// and the plan height over it, and it keeps the pitch along the leg.
TEST_F(Eckdreieck, Modell11aPunkteUndMitglieder)
{
    const auto s = neu("Modell 11a", 0, 1, 3);
    ASSERT_TRUE(bauen(*s)) << meldung();
    const Punkt soll[6] = {{0, 0, 0}, {-4, 0, 0}, {0, -4, 0}, {0, 0, 3}, {-4, 0, 2.4}, {0, -4, 2.4}};
    ASSERT_EQ(s->getPunktCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(punkt(*s, i + 1), soll[i]) << i + 1;
    EXPECT_EQ(s->AnzFussbodenPunkte, 3);
    EXPECT_EQ(s->AnschlussLWz, 90);
    EXPECT_EQ(s->AnschlussLX, 0);
    EXPECT_NEAR(s->TeilungsbezugsmassBreite, 5.657, 5e-4);
    EXPECT_NEAR(s->TeilungsbezugsmassTiefe, 2.828, 5e-4);
    EXPECT_NEAR(s->DN, grad(std::atan(0.6 / 4)), 1e-4);
    // Transoms from the left leg to the right one, in the roof plane, square ends, turned by +DN
    // with the pitch across the eaves chord.
    const auto riegel = teile(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 2u);
    const double quer = grad(std::atan(0.6 / (4 / std::sqrt(2.0))));
    for (const auto& r : riegel) {
        EXPECT_LT(r->x1, r->x2 - 1);
        EXPECT_NEAR(r->z1, r->z2, 1e-9);
        EXPECT_EQ(r->AnschnittAnfang, 0);
        EXPECT_NEAR(r->DrehungUmLaengsachse, quer, 1e-4);
    }
}

// The overhang moves each eaves corner out along its own leg.
TEST_F(Eckdreieck, UeberstandEntlangDerSchenkel)
{
    for (const char* name : {"Modell 11a", "FreieEcke"}) {
        const auto s = neu(name);
        s->Dachueberstand = 0.5;
        ASSERT_TRUE(bauen(*s)) << name << meldung();
        const auto& o5 = s->UeberstandPunkte[5];
        const auto& o6 = s->UeberstandPunkte[6];
        const double z = 2.4 - 0.6 / 4 * 0.5;
        EXPECT_NEAR(o5.X, -4.5, 1e-5) << name;
        EXPECT_NEAR(o5.Y, 0, 1e-5) << name;
        EXPECT_NEAR(o5.Z, z, 1e-5) << name;
        EXPECT_NEAR(o6.Y, -4.5, 1e-5) << name;
        EXPECT_NEAR(o6.Z, z, 1e-5) << name;
        EXPECT_NEAR(s->getRPunktX(1), -4.5, 1e-5) << name;
        EXPECT_NEAR(s->getRPunktY(2), -4.5, 1e-5) << name;
    }
}

struct Teilefall {
    const char* name;
    std::vector<std::string> soll;
};

class EckTeile : public Eckdreieck, public ::testing::WithParamInterface<Teilefall> {};

// Every switch on, the wall connection's too, which neither reads.
TEST_P(EckTeile, Folge)
{
    const auto s = neu(GetParam().name, 90, 2, 2);
    s->MitRandsparrenLinks = s->MitRandsparrenRechts = s->MitWandanschluss = s->MitTraufe = s->MitFussboden = 1;
    s->MitGlas = 1;
    s->EndstuetzeL = s->EndstuetzeR = true;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto& soll = GetParam().soll;
    ASSERT_EQ(s->Einzelteile.Count(), static_cast<std::int32_t>(soll.size()));
    for (std::size_t i = 0; i < soll.size(); ++i)
        EXPECT_EQ(s->Einzelteile.Item(static_cast<std::int32_t>(i) + 1)->Art, soll[i]) << i;
    ASSERT_EQ(s->Fassaden.Count(), 1);
}

const std::vector<std::string> Rumpf = {"Sparren", "SparrenAbdeckung", "Dachriegel", "DachriegelAbdeckung",
                                        "Traufe",  "TraufeAbdeckung",  "Stuetze",    "StuetzeAbdeckung",
                                        "Stuetze", "StuetzeAbdeckung", "Glas",       "Fussboden"};

std::vector<std::string> mitRandsparren(std::vector<std::string> rand)
{
    rand.insert(rand.end(), Rumpf.begin(), Rumpf.end());
    return rand;
}

INSTANTIATE_TEST_SUITE_P(
    Modelle, EckTeile,
    ::testing::Values(
        Teilefall{"Modell 11a", mitRandsparren({"SparrenAbdeckung", "Sparren", "SparrenAbdeckung", "Sparren"})},
        Teilefall{"FreieEcke", mitRandsparren({"Sparren", "SparrenAbdeckung", "Sparren", "SparrenAbdeckung"})},
        Teilefall{"Freie Ecke", mitRandsparren({"Sparren", "SparrenAbdeckung", "Sparren", "SparrenAbdeckung"})}),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// At a right angle the free corner builds the corner triangle's outline (up to the rounding of
// the turn), but keeps its own reference measures, level transoms cut at both ends, and the pitch
// across the eaves chord.
TEST_F(Eckdreieck, FreieEckeImRechtenWinkelWieModell11a)
{
    const auto ecke = neu("FreieEcke", 90, 3, 3);
    const auto dreieck = neu("Modell 11a", 0, 3, 3);
    ASSERT_TRUE(bauen(*ecke)) << meldung();
    ASSERT_TRUE(bauen(*dreieck)) << meldung();
    for (std::int32_t i = 1; i <= 6; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(punkt(*ecke, i)[k], punkt(*dreieck, i)[k], 1e-6) << i;
    EXPECT_NEAR(ecke->AnschlussLWz, dreieck->AnschlussLWz, 1e-12);
    EXPECT_NEAR(ecke->TeilungsbezugsmassBreite, dreieck->TeilungsbezugsmassBreite, 1e-5); // both the chord
    EXPECT_NEAR(ecke->TeilungsbezugsmassTiefe, 4, 1e-12);
    const double quer = grad(std::atan(0.6 / (4 / std::sqrt(2.0))));
    EXPECT_NEAR(ecke->DN, quer, 1e-4);
    EXPECT_NEAR(dreieck->DN, grad(std::atan(0.6 / 4)), 1e-4);
    for (const auto& r : teile(*ecke, "Dachriegel")) {
        EXPECT_NEAR(r->z1, r->z2, 1e-9);
        EXPECT_GT(r->x1, r->x2); // from the right leg to the left one
        EXPECT_EQ(r->AnschnittAnfang, 1);
        EXPECT_EQ(r->AnschnittEnde, 1);
    }
    // The rafters stand alike: the eaves ends on the chord, the others at the apex.
    const auto a = teile(*ecke, "Sparren"), b = teile(*dreieck, "Sparren");
    ASSERT_EQ(a.size(), b.size());
    // The end posts face along their legs in both.
    const auto pa = teile(*ecke, "Stuetze"), pb = teile(*dreieck, "Stuetze");
    ASSERT_EQ(pa.size(), pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i)
        EXPECT_NEAR(std::remainder(pa[i]->WinkelZbeiSenkr - pb[i]->WinkelZbeiSenkr, 360.0), 0, 1e-4) << i;
}

// A free angle: the left leg turned by the angle, the left connection by 180 minus it.
TEST_F(Eckdreieck, FreierWinkel)
{
    const auto s = neu("FreieEcke", 60);
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_NEAR(s->getPunktX(2), -4 * std::sin(std::numbers::pi / 3), 1e-5);
    EXPECT_NEAR(s->getPunktY(2), -4 * std::cos(std::numbers::pi / 3), 1e-5);
    EXPECT_NEAR(s->AnschlussLWz, 120, 1e-12);
    EXPECT_NEAR(s->TeilungsbezugsmassBreite, 2 * 4 * std::sin(std::numbers::pi / 6), 1e-5);
    EXPECT_NEAR(s->DN, grad(std::atan(0.6 / 4)), 1e-4);
}

// A bay list shorter than the division: the bays it does not reach share what is left of the
// chord, as in the frame, for the rafters and the transoms alike.
TEST_F(Eckdreieck, KurzeFeldlisteTeiltDenRest)
{
    const auto s = neu("FreieEcke", 90, 4, 3);
    s->Dachueberstand = 0;
    s->Breitenteilungen.Add(1000 * std::sqrt(2.0) * 2); // half the chord: the three bays left share the other half
    s->Tiefenteilungen.Add(1000);
    ASSERT_TRUE(bauen(*s)) << meldung();
    std::vector<double> x;
    for (const auto& t : teile(*s, "Sparren"))
        if (t->ReLiAusrichtungAnfang == 1) x.push_back(t->x1);
    ASSERT_EQ(x.size(), 3u);
    EXPECT_NEAR(x[0], -2, 1e-4);
    EXPECT_NEAR(x[1], -4.0 / 3, 1e-4);
    EXPECT_NEAR(x[2], -2.0 / 3, 1e-4);
    const auto riegel = teile(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 2u);
    EXPECT_NEAR(riegel[0]->x2, -3, 1e-4); // a quarter up the left leg
    EXPECT_NEAR(riegel[1]->x2, -1.5, 1e-4);
}

// A free corner between two basic lean-tos: the segment after it starts on the apex, turned by
// the corner's angle against a straight continuation, and its side runs along the corner's outer
// leg, on the far side of it. The angle changed after that segment was added is followed at the
// next rebuild. Either side of the chain; 3 m legs and depths.
struct Kettenfall {
    const char* wo;
    std::int32_t ecke, naechster;       // positions in Segmente
    std::int32_t schenkel, gegenueber;  // the corner's leg end shared with the next segment, its other leg end
    std::int32_t seite, fern;           // the next segment's front corner on that leg, its far wall point
};

class EckKette : public Eckdreieck, public ::testing::WithParamInterface<Kettenfall> {};

double kreuz(const Punkt& a, const Punkt& b, const Punkt& c)
{
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

TEST_P(EckKette, NaechstesSegmentFolgtDemWinkel)
{
    const auto& fall = GetParam();
    const bool links = std::string(fall.wo) == "links";
    wg->BauPunktLw = 180; // a new conservatory
    wg->SegmentHinzufuegen("links", "1. Grundmodell");
    wg->SegmentHinzufuegen(fall.wo, "FreieEcke");
    auto& ecke = *wg->Segmente.Item(fall.ecke);
    ecke.Tellerwinkel = 60;
    wg->Aktualisieren();
    wg->SegmentHinzufuegen(fall.wo, "1. Grundmodell");
    ASSERT_EQ(wg->Segmente.Count(), 3) << meldung();
    const auto& naechster = *wg->Segmente.Item(fall.naechster);
    for (const double winkel : {60.0, 45.0, 120.0, 90.0}) {
        ecke.Tellerwinkel = winkel;
        wg->Aktualisieren();
        // The building point: the corner's outer connection, on the apex.
        const auto apex = punkt(ecke, 1);
        EXPECT_NEAR(links ? naechster.AnschlussRX : naechster.AnschlussLX, apex[0], 1e-5) << winkel;
        EXPECT_NEAR(links ? naechster.AnschlussRY : naechster.AnschlussLY, apex[1], 1e-5) << winkel;
        EXPECT_NEAR(links ? ecke.AnschlussLX : ecke.AnschlussRX, apex[0], 1e-5) << winkel;
        // Turned by the angle: to the right going left, to the left going right.
        EXPECT_NEAR(std::remainder(naechster.wz - (ecke.wz + (links ? -winkel : winkel)), 360.0), 0, 1e-9) << winkel;
        // The shared leg, on the floor and at the eaves.
        for (const std::int32_t hoehe : {0, 4}) // floor points, then the eaves corners above them
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(punkt(naechster, fall.seite + hoehe)[static_cast<std::size_t>(k)],
                            punkt(ecke, fall.schenkel + (hoehe ? 3 : 0))[static_cast<std::size_t>(k)], 1e-5)
                    << winkel << " " << fall.seite + hoehe;
        // No overlap: the next segment and the corner's other leg lie on opposite sides of it.
        const auto schenkel = punkt(ecke, fall.schenkel);
        EXPECT_LT(kreuz(apex, schenkel, punkt(ecke, fall.gegenueber)) * kreuz(apex, schenkel, punkt(naechster, fall.fern)),
                  0)
            << winkel;
    }
    EXPECT_TRUE(meldungen.empty()) << meldung();
}

INSTANTIATE_TEST_SUITE_P(Seiten, EckKette,
                         ::testing::Values(Kettenfall{"links", 2, 3, 2, 3, 4, 2}, Kettenfall{"rechts", 2, 3, 3, 2, 3, 1}),
                         [](const auto& info) { return std::string(info.param.wo); });

} // namespace

