// The inner house corner "Innenecke": the parts in order with their arguments, the overhangs made
// proportional and kept, rafters and transoms ending on the valley, the post angles, the switches,
// the facades, the refusal of broken dimensions, and the chain turning by 90 degrees at the corner.
#include "FassadenTestumgebung.h"
#include "LeantoTestumgebung.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using Punkt = std::array<double, 3>;

double grad(double rad) { return rad * 180 / std::numbers::pi; }

class Innenecke : public FassadenTest {
protected:
    void SetUp() override
    {
        FassadenTest::SetUp();
        LeantoQuerschnitte(*wg);
        wg->KehlSparren_b = 0.08, wg->KehlSparren_h = 0.18, wg->Aussen_Kehlsparren = 0.025;
        wg->TexturDateinameDach = "dach", wg->TexturDateinameDachAussen = "dachaussen";
        wg->TexturDateinameRahmen = "rahmen", wg->TexturDateinameRahmenAussen = "rahmenaussen";
    }

    // Walls of bhl and bhr, wings tl and tr deep, 3 m at the walls, 2.4 m at the eaves.
    SegmentZeiger neu(double bhl, double bhr, double tl, double tr, std::int32_t teilung = 1)
    {
        auto s = wg->Segmente.Add();
        s->TALV = wg;
        s->Bezeichnung = "Innenecke";
        s->wo = "links";
        s->BreiteHintenLinks = bhl, s->BreiteHintenRechts = bhr, s->TiefeLinks = tl, s->TiefeRechts = tr;
        s->Wandhoehe = 3, s->Fronthoehe = 2.4;
        s->TeilungBreiteLinks = s->TeilungBreiteRechts = s->TeilungTiefeLinks = s->TeilungTiefeRechts = teilung;
        return s;
    }

    static void alleSchalter(CSegment& s, bool an)
    {
        for (auto* m : {&s.MitRandsparrenLinks, &s.MitRandsparrenRechts, &s.MitGratsparren, &s.MitTraufe,
                        &s.MitZwischenStuetzen, &s.MitGlas, &s.MitFussboden, &s.MitWandanschluss})
            *m = an ? 1 : 0;
        s.EndstuetzeL = s.EndstuetzeR = an;
    }

    // Placed on the left with its right connection on the building point: the own frame stays.
    bool bauen(CSegment& s)
    {
        wg->BauPunktLx = s.BreiteHintenRechts, wg->BauPunktLy = 0, wg->BauPunktLw = 180;
        return s.Konstruieren("links");
    }
    std::string meldung() const { return meldungen.empty() ? "" : meldungen.front(); }

    static Punkt p(const CSegment& s, std::int32_t i) { return HauptPunkt(s, i); }
    static Punkt u(const CSegment& s, std::int32_t i)
    {
        const auto& q = s.UeberstandPunkte[static_cast<std::size_t>(i)];
        return {q.X, q.Y, q.Z};
    }
    static Punkt anfang(const CEinzelteil& t) { return {t.x1, t.y1, t.z1}; }
    static Punkt ende(const CEinzelteil& t) { return {t.x2, t.y2, t.z2}; }
};

void erwarte(const Punkt& ist, const Punkt& soll, double toleranz, const std::string& was)
{
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(ist[k], soll[k], toleranz) << was << " [" << k << "]";
}

// One call of the part builder: kind, section, codes, texture, turn, slopes, post angle and axis
// (a point of the main store 'P' or the overhang store 'U'; 0 leaves the axis to other tests).
struct Zeile {
    std::string art;
    double breite = 0, hoehe = 0;
    int a = 0, reli = 0, sa = 0, se = 0;
    std::string textur = "";
    char speicher = 0;
    int von = 0, bis = 0;
    double drehung = 0, oben = 0, unten = 0, winkel = 0;
};

// Every switch on, one division in each direction of each wing; the right overhang decides.
TEST_F(Innenecke, TeileInDerReihenfolgeDerZeilen)
{
    const auto s = neu(5, 4, 3, 2, 2);
    alleSchalter(*s, true);
    s->DachueberstandRe = 0.3, s->DachueberstandLi = 0.5;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const double dn = grad(std::atan(0.6 / 2)), al = grad(std::atan(0.6 / 3));
    ASSERT_NEAR(s->DN, dn, 1e-4);
    const double ecke = 450 - grad(std::atan(2.0 / 3.0));
    const double cosDN = std::cos(dn / 180 * std::numbers::pi), cosAL = std::cos(al / 180 * std::numbers::pi);
    const std::vector<Zeile> soll = {
        {"Sparren", 0.03, 0.14, 2, 2, 0, 1, "dach", 'U', 9, 8},
        {"SparrenAbdeckung", 0.03, 0.02, 0, 2, 0, 1, "dachaussen", 'U', 9, 8},
        {"Sparren", 0.03, 0.14, 2, 0, 0, 1, "dach", 'U', 11, 12},
        {"SparrenAbdeckung", 0.03, 0.02, 0, 0, 0, 1, "dachaussen", 'U', 11, 12},
        {"Kehlsparren", 0.08, 0.155, 2, 1, 0, 1, "dach", 'U', 10, 7},
        {"KehlsparrenAbdeckung", 0.08, 0.025, 0, 1, 0, 1, "dachaussen", 'U', 10, 7},
        {"Sparren", 0.06, 0.14, 2, 1, 0, 1, "dach"},
        {"SparrenAbdeckung", 0.06, 0.02, 0, 1, 0, 1, "dachaussen"},
        {"Sparren", 0.06, 0.14, 2, 1, 0, 1, "dach"},
        {"SparrenAbdeckung", 0.06, 0.02, 0, 1, 0, 1, "dachaussen"},
        {"Dachriegel", 0.05, 0.09, 2, 1, 1, 1, "dach", 0, 0, 0, dn},
        {"DachriegelAbdeckung", 0.05, 0.01, 0, 1, 1, 1, "dachaussen", 0, 0, 0, dn},
        {"Dachriegel", 0.05, 0.09, 2, 1, 1, 1, "dach", 0, 0, 0, -al},
        {"DachriegelAbdeckung", 0.05, 0.01, 0, 1, 1, 1, "dachaussen", 0, 0, 0, -al},
        {"Traufe", 0.12, 0.12, 2, 2, 1, 1, "rahmen", 'P', 11, 10},
        {"Traufe", 0.12, 0.12, 2, 2, 1, 1, "rahmen", 'P', 10, 9},
        {"TraufeAbdeckung", 0.02, 0.12, 2, 0, 1, 1, "rahmenaussen", 'P', 11, 10},
        {"TraufeAbdeckung", 0.02, 0.12, 2, 0, 1, 1, "rahmenaussen", 'P', 10, 9},
        {"Stuetze", 0.1, 0.08, 2, 1, 0, 0, "rahmen", 'P', 4, 10, 0, 0, 0, ecke},
        {"StuetzeAbdeckung", 0.1005, 0.02, 0, 1, 0, 0, "rahmenaussen", 'P', 4, 10, 0, 0, 0, ecke},
        {"Stuetze", 0.05, 0.08, 2, 2, 0, 0, "rahmen", 'P', 3, 9, 0, 0, 0, 90},
        {"StuetzeAbdeckung", 0.05, 0.02, 0, 2, 0, 0, "rahmenaussen", 'P', 3, 9, 0, 0, 0, 90},
        {"Stuetze", 0.05, 0.08, 2, 0, 0, 0, "rahmen", 'P', 5, 11, 0, 0, 0, 360},
        {"StuetzeAbdeckung", 0.05, 0.02, 0, 0, 0, 0, "rahmenaussen", 'P', 5, 11, 0, 0, 0, 360},
        {"Glas"},
        {"Glas"},
        {"Fussboden"},
        {"Wandanschluss", 0.1, 0.076, 2, 0, 1, 1, "dach", 'P', 12, 7, 0, dn},
        {"WandanschlussAbdeckung", 0.1, 0.004 / cosDN, 0, 0, 1, 1, "dachaussen", 'P', 12, 7, 0, dn, dn},
        {"Wandanschluss", 0.1, 0.076, 2, 0, 1, 1, "dach", 'P', 7, 8, 0, al},
        {"WandanschlussAbdeckung", 0.1, 0.004 / cosAL, 0, 0, 1, 1, "dachaussen", 'P', 7, 8, 0, al, al},
    };
    ASSERT_EQ(s->Einzelteile.Count(), static_cast<std::int32_t>(soll.size()));
    for (std::size_t i = 0; i < soll.size(); ++i) {
        const auto& z = soll[i];
        const auto& t = *s->Einzelteile.Item(static_cast<std::int32_t>(i) + 1);
        SCOPED_TRACE("Zeile " + std::to_string(i + 1) + " " + z.art);
        EXPECT_EQ(t.Art, z.art);
        if (z.textur.empty()) continue;
        EXPECT_NEAR(t.Breite, z.breite, 1e-12);
        EXPECT_NEAR(t.Hoehe, z.hoehe, 1e-8);
        EXPECT_EQ(t.AusrichtungAnfang, z.a);
        EXPECT_EQ(t.AusrichtungEnde, z.a);
        EXPECT_EQ(t.ReLiAusrichtungAnfang, z.reli);
        EXPECT_EQ(t.ReLiAusrichtungEnde, z.reli);
        EXPECT_EQ(t.AnschnittAnfang, z.sa);
        EXPECT_EQ(t.AnschnittEnde, z.se);
        EXPECT_EQ(t.TexturDatei, z.textur);
        EXPECT_NEAR(t.DrehungUmLaengsachse, z.drehung, 1e-4);
        EXPECT_NEAR(t.SchraegeDerOberenFlaeche, z.oben, 1e-4);
        EXPECT_NEAR(t.SchraegeDerUnterenFlaeche, z.unten, 1e-4);
        EXPECT_NEAR(t.WinkelZbeiSenkr, z.winkel, 1e-4);
        EXPECT_EQ(t.Transparenz, 1.0);
        EXPECT_EQ(t.VerlaengerungAnfang, 0);
        EXPECT_EQ(t.VerlaengerungEnde, 0);
        if (z.speicher == 0) continue;
        const auto punkt = [&](int k) { return z.speicher == 'U' ? u(*s, k) : p(*s, k); };
        erwarte(anfang(t), punkt(z.von), 1e-9, "Anfang");
        erwarte(ende(t), punkt(z.bis), 1e-9, "Ende");
    }
    // The gutter: left eaves, the re-entrant corner, right eaves.
    ASSERT_EQ(s->anzRpunkte, 3);
    for (std::int32_t i = 1; i <= 3; ++i)
        erwarte({s->getRPunktX(i), s->getRPunktY(i), s->getRPunktZ(i)}, u(*s, 8 + i), 1e-12, "Rinne");
    EXPECT_EQ(s->getPunktCount(), 12);
    EXPECT_EQ(s->anzUeberstandPunkte, 12);
    EXPECT_EQ(s->AnzFussbodenPunkte, 6);
    // The right connection continues the right wall, the left one turns onto the left wall.
    erwarte({s->AnschlussRX, s->AnschlussRY, 0}, {4, 0, 0}, 1e-9, "rechts");
    erwarte({s->AnschlussLX, s->AnschlussLY, 0}, {0, -5, 0}, 1e-9, "links");
    EXPECT_EQ(s->AnschlussRWz, 0);
    EXPECT_EQ(s->AnschlussLWz, -90);
    EXPECT_TRUE(s->AnschlussLVorhanden && s->AnschlussRVorhanden);
    EXPECT_EQ(s->TeilungsbezugsmassBreiteLinks, 5);
    EXPECT_EQ(s->TeilungsbezugsmassBreiteRechts, 4);
    EXPECT_EQ(s->TeilungsbezugsmassTiefeLinks, 3);
    EXPECT_EQ(s->TeilungsbezugsmassTiefeRechts, 2);
    // The facades: the front of the left wing, then of the right wing, each between its corners.
    ASSERT_EQ(s->Fassaden.Count(), 2);
    EXPECT_NEAR(s->Fassaden.Item(1)->Breite, 5 - 2 - 0.1, 1e-6); // less a half post at each end
    EXPECT_NEAR(s->Fassaden.Item(2)->Breite, 4 - 3 - 0.1, 1e-6);
}

struct Ueberstandsfall {
    const char* name;
    double re, li, tl, tr;
    double reSoll, liSoll;
};

class InneneckeUeberstand : public Innenecke, public ::testing::WithParamInterface<Ueberstandsfall> {};

// The overhangs kept in the segment, and the three eaves points they move.
TEST_P(InneneckeUeberstand, Angeglichen)
{
    const auto& f = GetParam();
    const auto s = neu(4, 5, f.tl, f.tr);
    s->DachueberstandRe = f.re, s->DachueberstandLi = f.li;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_NEAR(s->DachueberstandLi, f.liSoll, 1e-12);
    EXPECT_NEAR(s->DachueberstandRe, f.reSoll, 1e-12);
    const double al = std::atan(0.6 / f.tl);
    const double z = 2.4 - std::tan(al) * f.liSoll;
    erwarte(u(*s, 9), {f.tl + f.liSoll, -4, z}, 1e-5, "U9");
    erwarte(u(*s, 11), {5, -f.tr - f.reSoll, z}, 1e-5, "U11");
    erwarte(u(*s, 10), {f.tl + f.liSoll, -f.tr - f.reSoll, z}, 1e-5, "U10");
    for (const int i : {1, 2, 3, 4, 5, 6, 7, 8, 12}) erwarte(u(*s, i), p(*s, i), 0, "U" + std::to_string(i));
    if (std::abs(f.liSoll / f.tl - f.reSoll / f.tr) < 1e-12) {
        // In proportion both eaves drop alike and the foot of the valley stays on the line P7–P10.
        EXPECT_NEAR(z, 2.4 - 0.6 * f.reSoll / f.tr, 1e-6);
        EXPECT_NEAR(u(*s, 10)[0] * f.tr, -u(*s, 10)[1] * f.tl, 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, InneneckeUeberstand,
    ::testing::Values(Ueberstandsfall{"RechtsEntscheidet", 0.3, 0.5, 3, 2, 0.3, 0.45},
                      Ueberstandsfall{"LinksBeiRechtsNull", 0, 0.4, 2, 3, 0.6, 0.4},
                      Ueberstandsfall{"NurRechts", 0.4, 0, 3, 2, 0.4, 0.6},
                      Ueberstandsfall{"KeinUeberstand", 0, 0, 3, 2, 0, 0},
                      Ueberstandsfall{"RechtsNegativ", -0.2, 0.5, 3, 2, -0.2, 0.5},
                      Ueberstandsfall{"LinksNegativ", 0.3, -0.1, 3, 2, 0.3, -0.1}),
    [](const auto& info) { return std::string(info.param.name); });

struct Sparrenfall {
    const char* name;
    bool links;
    std::vector<double> feldmasse; // mm, empty: even fields
    std::vector<std::pair<Punkt, Punkt>> soll; // eaves or valley end, wall end; in order
};

class InneneckeSparren : public Innenecke, public ::testing::WithParamInterface<Sparrenfall> {};

// Walls of 4 m, wings 2 m deep, no overhang: the valley runs from (0, 0, 3) to (2, −2, 2.4). A
// rafter whose wall point lies nearer the corner than the other wing's depth ends on the valley;
// one that meets the valley just at its foot runs to the eaves.
TEST_P(InneneckeSparren, EndenAnKehleOderTraufe)
{
    const auto& f = GetParam();
    const auto s = neu(4, 4, 2, 2);
    (f.links ? s->TeilungBreiteLinks : s->TeilungBreiteRechts) = 4;
    for (const double m : f.feldmasse) (f.links ? s->BreitenteilungenLinks : s->BreitenteilungenRechts).Add(m);
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto sparren = TeileDerArt(*s, "Sparren");
    ASSERT_EQ(sparren.size(), f.soll.size());
    for (std::size_t i = 0; i < sparren.size(); ++i) {
        erwarte(anfang(*sparren[i]), f.soll[i].first, 1e-6, "Traufe " + std::to_string(i));
        erwarte(ende(*sparren[i]), f.soll[i].second, 1e-6, "Wand " + std::to_string(i));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fluegel, InneneckeSparren,
    ::testing::Values(
        Sparrenfall{"Links", true, {},
                    {{{2, -3, 2.4}, {0, -3, 3}}, {{2, -2, 2.4}, {0, -2, 3}}, {{1, -1, 2.7}, {0, -1, 3}}}},
        Sparrenfall{"Rechts", false, {},
                    {{{1, -1, 2.7}, {1, 0, 3}}, {{2, -2, 2.4}, {2, 0, 3}}, {{3, -2, 2.4}, {3, 0, 3}}}},
        // Fields beyond the wall put the last rafter at its end: at the corner on the left wall,
        // where it has no length, at the outer end on the right wall.
        Sparrenfall{"LinksZuLang", true, {1000, 5000},
                    {{{2, -3, 2.4}, {0, -3, 3}}, {{0, 0, 3}, {0, 0, 3}}, {{0, 0, 3}, {0, 0, 3}}}},
        Sparrenfall{"RechtsZuLang", false, {1000, 5000},
                    {{{1, -1, 2.7}, {1, 0, 3}}, {{4, -2, 2.4}, {4, 0, 3}}, {{4, -2, 2.4}, {4, 0, 3}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The right wing's transoms come first; each runs from the valley to its wing's outer end, level,
// turned by its own wing's pitch.
TEST_F(Innenecke, RiegelRechtsZuerstVonDerKehle)
{
    const auto s = neu(4, 5, 3, 2);
    s->TeilungTiefeLinks = s->TeilungTiefeRechts = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto riegel = TeileDerArt(*s, "Dachriegel");
    ASSERT_EQ(riegel.size(), 2u);
    erwarte(anfang(*riegel[0]), {1.5, -1, 2.7}, 1e-6, "rechts Kehle");
    erwarte(ende(*riegel[0]), {5, -1, 2.7}, 1e-6, "rechts aussen");
    erwarte(anfang(*riegel[1]), {1.5, -1, 2.7}, 1e-6, "links Kehle");
    erwarte(ende(*riegel[1]), {1.5, -4, 2.7}, 1e-6, "links aussen");
    EXPECT_FLOAT_EQ(riegel[0]->DrehungUmLaengsachse, s->DN);
    EXPECT_NEAR(riegel[1]->DrehungUmLaengsachse, -grad(std::atan(0.2)), 1e-4);
}

// Equal heights at the walls and the eaves: both pitches 0, the overhangs do not lower the eaves,
// the transoms are not turned and the wall-plate covers are exactly their thickness.
TEST_F(Innenecke, FlachesDach)
{
    const auto s = neu(4, 5, 3, 2, 2);
    s->Fronthoehe = 3;
    s->MitWandanschluss = 1;
    s->DachueberstandRe = 0.3;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_EQ(s->DN, 0);
    for (const int i : {9, 10, 11}) EXPECT_EQ(u(*s, i)[2], 3) << i;
    for (const auto& t : TeileDerArt(*s, "Dachriegel")) EXPECT_EQ(t->DrehungUmLaengsachse, 0);
    const auto abdeckungen = TeileDerArt(*s, "WandanschlussAbdeckung");
    ASSERT_EQ(abdeckungen.size(), 2u);
    for (const auto& t : abdeckungen) {
        EXPECT_EQ(t->Hoehe, 0.004);
        EXPECT_EQ(t->SchraegeDerOberenFlaeche, 0);
    }
}

// A negative left overhang as deep as its wing lays the valley along the left wall: the left
// transoms never reach it and are left out, the left rafters run to the eaves, and nothing that
// is no number reaches a part.
TEST_F(Innenecke, OhneSchnittMitDerKehle)
{
    const auto s = neu(4, 4, 2, 2, 3);
    s->DachueberstandLi = -2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_EQ(TeileDerArt(*s, "Dachriegel").size(), 2u); // the right wing's only
    const auto sparren = TeileDerArt(*s, "Sparren");
    ASSERT_EQ(sparren.size(), 4u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(sparren[i]->z1, 2.4 + 0.3 * 2, 1e-6) << i; // eaves, dropped by the overhang
    for (const auto& t : s->Einzelteile)
        for (const double v : {t->x1, t->y1, t->z1, t->x2, t->y2, t->z2}) EXPECT_TRUE(std::isfinite(v)) << t->Art;
    EXPECT_TRUE(meldungen.empty()) << meldung();
}

// Every switch off: no bar but the division rafters and transoms, which hang on their counts only;
// the two facades are made and laid out. A second build adds no facade.
TEST_F(Innenecke, SchalterAusUndZweiterBau)
{
    const auto s = neu(4, 5, 3, 2, 2);
    alleSchalter(*s, false);
    ASSERT_TRUE(bauen(*s)) << meldung();
    std::vector<std::string> arten;
    for (const auto& t : s->Einzelteile) arten.push_back(t->Art);
    const std::vector<std::string> soll = {"Sparren", "SparrenAbdeckung", "Sparren", "SparrenAbdeckung",
                                           "Dachriegel", "DachriegelAbdeckung", "Dachriegel", "DachriegelAbdeckung"};
    EXPECT_EQ(arten, soll);
    ASSERT_EQ(s->Fassaden.Count(), 2);
    for (const auto& f : s->Fassaden) {
        EXPECT_EQ(f->Fassadenelemente.Count(), 1);
        EXPECT_EQ(f->KonturPunkte.Count(), 4);
        EXPECT_GT(f->Breite, 0);
    }
    // Fronts without posts: the left one from the re-entrant corner to the outer corner.
    const auto kontur = punkteVon(s->Fassaden.Item(1)->KonturPunkte);
    erwarte(kontur[0], {3, -2, 0}, 1e-6, "P4");
    erwarte(kontur[1], {3, -4, 0}, 1e-6, "P3");

    // Counts of 1, 0 or below build no division bars.
    s->TeilungBreiteLinks = 0, s->TeilungBreiteRechts = 1, s->TeilungTiefeLinks = -1, s->TeilungTiefeRechts = 1;
    s->Einzelteile = ColEinzelteil{};
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_EQ(s->Einzelteile.Count(), 0);
    EXPECT_EQ(s->Fassaden.Count(), 2);
    for (const auto& f : s->Fassaden) EXPECT_EQ(f->Fassadenelemente.Count(), 1);
}

// A segment that has fewer facades than the piece makes gets the missing one before the layout.
TEST_F(Innenecke, FehlendeFassadeWirdAngelegt)
{
    const auto s = neu(4, 5, 3, 2);
    fassade(s, {1});
    ASSERT_TRUE(bauen(*s)) << meldung();
    ASSERT_EQ(s->Fassaden.Count(), 2);
    EXPECT_EQ(s->Fassaden.Item(2)->Fassadenelemente.Count(), 1);
    EXPECT_GT(s->Fassaden.Item(1)->Breite, 0);
    EXPECT_GT(s->Fassaden.Item(2)->Breite, 0);
}

struct Fehlerfall {
    const char* name;
    void (*setzen)(CSegment&);
    const char* text;
};

class InneneckeFehler : public Innenecke, public ::testing::WithParamInterface<Fehlerfall> {};

// A depth of 0 or less, or a value that is no number, fails the whole segment with one message and
// changes nothing of it.
TEST_P(InneneckeFehler, AbgelehntOhneAenderung)
{
    const auto& f = GetParam();
    const auto s = neu(4, 5, 3, 2, 2);
    alleSchalter(*s, true);
    s->DachueberstandRe = 0.3, s->DachueberstandLi = 0.5;
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto teile = s->Einzelteile.Count();
    const auto p9 = p(*s, 9), u10 = u(*s, 10);
    const float dn = s->DN;
    f.setzen(*s);
    const double li = s->DachueberstandLi, re = s->DachueberstandRe;
    meldungen.clear();
    EXPECT_FALSE(bauen(*s));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen.front().find(f.text), std::string::npos) << meldungen.front();
    EXPECT_EQ(s->Einzelteile.Count(), teile);
    EXPECT_EQ(p(*s, 9), p9);
    EXPECT_EQ(u(*s, 10), u10);
    EXPECT_EQ(s->DN, dn);
    EXPECT_TRUE(s->DachueberstandLi == li || std::isnan(li));
    EXPECT_TRUE(s->DachueberstandRe == re || std::isnan(re));
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Unendlich = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Eingaben, InneneckeFehler,
    ::testing::Values(Fehlerfall{"TiefeLinksNull", [](CSegment& s) { s.TiefeLinks = 0; }, "Tiefe links"},
                      Fehlerfall{"TiefeRechtsNegativ", [](CSegment& s) { s.TiefeRechts = -1; }, "Tiefe rechts"},
                      Fehlerfall{"TiefeLinksKeineZahl", [](CSegment& s) { s.TiefeLinks = NaN; }, "TiefeLinks"},
                      Fehlerfall{"WandhoeheUnendlich", [](CSegment& s) { s.Wandhoehe = Unendlich; }, "Wandhoehe"},
                      Fehlerfall{"UeberstandKeineZahl", [](CSegment& s) { s.DachueberstandLi = NaN; }, "DachueberstandLi"},
                      Fehlerfall{"FeldmassKeineZahl", [](CSegment& s) { s.BreitenteilungenRechts.Add(NaN); }, "Feldmaß"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Kettenfall {
    const char* wo;
    std::int32_t wand; // the corner's wall point that the next lean-to's wall runs along to
};

class InneneckeKette : public Innenecke, public ::testing::WithParamInterface<Kettenfall> {};

// After the corner on either side the next lean-to runs at 90 degrees to the first, along the
// corner's second wall, and stands on the garden side of that wall.
TEST_P(InneneckeKette, NaechstesSegmentUmNeunzigGrad)
{
    const auto& f = GetParam();
    wg->BauPunktLw = 180;
    wg->FileVersion = "6.04"; // the chain gives each segment its direction
    wg->SegmentHinzufuegen(f.wo, "1. Grundmodell");
    wg->SegmentHinzufuegen(f.wo, "Innenecke");
    ASSERT_EQ(wg->Segmente.Count(), 2) << meldung();
    auto& eck = *wg->Segmente.Item(2);
    eck.BreiteHintenLinks = eck.BreiteHintenRechts = 4.5, eck.TiefeLinks = eck.TiefeRechts = 3;
    wg->Aktualisieren();
    wg->SegmentHinzufuegen(f.wo, "1. Grundmodell");
    ASSERT_EQ(wg->Segmente.Count(), 3) << meldung();
    const auto &erstes = *wg->Segmente.Item(1), &ecke = *wg->Segmente.Item(2), &naechstes = *wg->Segmente.Item(3);
    const double winkel = std::remainder(naechstes.wz - erstes.wz, 360.0);
    EXPECT_NEAR(std::abs(winkel), 90, 1e-4);
    // The lean-to's wall line (its points 5 and 6) lies on the corner's wall from the house corner
    // to the wall's outer end, beyond that end.
    const auto ursprung = p(ecke, 1), wandende = p(ecke, f.wand);
    const double dx = wandende[0] - ursprung[0], dy = wandende[1] - ursprung[1];
    const double laenge = std::hypot(dx, dy);
    for (const int i : {5, 6}) {
        const auto q = p(naechstes, i);
        EXPECT_NEAR((q[0] - ursprung[0]) * dy - (q[1] - ursprung[1]) * dx, 0, 1e-5) << i;
        EXPECT_GE(((q[0] - ursprung[0]) * dx + (q[1] - ursprung[1]) * dy) / laenge, laenge - 1e-5) << i;
    }
    // Its front lies on the same side of that wall as the corner's floor.
    const auto seite = [&](const Punkt& q) { return (q[0] - ursprung[0]) * dy - (q[1] - ursprung[1]) * dx; };
    EXPECT_GT(seite(p(naechstes, 3)) * seite(p(ecke, 4)), 0);
    EXPECT_TRUE(meldungen.empty()) << meldung();
}

INSTANTIATE_TEST_SUITE_P(Seiten, InneneckeKette, ::testing::Values(Kettenfall{"links", 2}, Kettenfall{"rechts", 6}),
                         [](const auto& info) { return std::string(info.param.wo); });

} // namespace
