// The regular facade layout: outline from the segment's points, post deductions, the elements
// under four- and six-point outlines, and the window rebuild that leaves the user's marking alone.
#include "FassadenTestumgebung.h"

namespace {

using Punkte = std::vector<std::array<double, 3>>;

class Fassadenlayout : public FassadenTest {
protected:
    // Bottom right (4, 0, 0) and bottom left (0, 0, 0); the top points above them at z3 and z4.
    SegmentZeiger vierPunkte(double z3, double z4) { return segment({{4, 0, 0}, {0, 0, 0}, {0, 0, z3}, {4, 0, z4}}); }
};

TEST_F(Fassadenlayout, EinElementUnterVierPunkten)
{
    const auto s = vierPunkte(2.57, 2.07); // sloped: the edge rafter takes 0.07
    const auto f = fassade(s, {1});
    auslegen(*s, *f, 1, 2, 3, 4);

    erwartePunkte(f->KonturPunkte, {{4, 0, 0}, {0, 0, 0}, {0, 0, 2.5}, {4, 0, 2.0}});
    EXPECT_DOUBLE_EQ(f->Breite, 4);
    const auto& e = *f->Fassadenelemente.Item(1);
    erwartePunkte(e.Polypunkte, {{4, 0, 0}, {0, 0, 0}, {0, 0, 2.5}, {4, 0, 2.0}});
    EXPECT_DOUBLE_EQ(e.Breite, 4);
    EXPECT_DOUBLE_EQ(e.X, 2);
    EXPECT_DOUBLE_EQ(e.Y, 0);
    EXPECT_NEAR(e.hoehe_links, 2.5, 1e-9);
    EXPECT_NEAR(e.hoehe_rechts, 2.0, 1e-9);
    EXPECT_EQ(e.Hoehe, static_cast<double>(static_cast<float>(e.hoehe_rechts))); // single precision
    EXPECT_TRUE(e.schraeg);
    EXPECT_DOUBLE_EQ(e.wz, 0);
}

TEST_F(Fassadenlayout, ZweiGleicheElementeUnterEbenemUmriss)
{
    for (const bool vorher : {false, true}) {
        const auto s = vierPunkte(2.13, 2.13);
        const auto f = fassade(s, {0.5, 0.5});
        for (const auto& e : f->Fassadenelemente) e->schraeg = vorher;
        auslegen(*s, *f, 1, 2, 3, 4);
        const auto& e1 = *f->Fassadenelemente.Item(1);
        const auto& e2 = *f->Fassadenelemente.Item(2);
        EXPECT_DOUBLE_EQ(e1.X, 1);
        EXPECT_DOUBLE_EQ(e2.X, 3);
        for (const auto* e : {&e1, &e2}) {
            EXPECT_NEAR(e->hoehe_links, 2.0, 1e-6);
            EXPECT_EQ(e->hoehe_links, e->hoehe_rechts);
            EXPECT_EQ(e->Hoehe, static_cast<double>(static_cast<float>(e->hoehe_links)));
            EXPECT_EQ(e->schraeg, vorher); // the layout sets the flag, never clears it
            EXPECT_DOUBLE_EQ(e->Breite, 2);
        }
        erwartePunkte(e2.Polypunkte, {{4, 0, 0}, {2, 0, 0}, {2, 0, e2.hoehe_links}, {4, 0, e2.hoehe_links}});
    }
}

// How far the top lies below the stored top points: a level top under the deeper of eaves beam
// and the rafters' inner share, a sloped one (from 0.01 on) under the edge rafter.
struct Absenkung {
    double z3, z4, traufe_h, sparren_h, aussen_sparren, unter;
};

TEST_F(Fassadenlayout, ObereKanteLiegtUnterDemTieferenTraeger)
{
    const std::vector<Absenkung> faelle = {
        {2.0, 2.0, 0.12, 0.16, 0.02, 0.13},    // the rafters reach lower than the eaves beam
        {2.0, 2.0, 0.18, 0.16, 0.02, 0.17},    // the eaves beam reaches lower
        {1.01, 1.0, 0.12, 0.16, 0.02, 0.07},   // a step of 0.01 is a slope: edge rafter
        {1.0099, 1.0, 0.12, 0.16, 0.02, 0.13}, // just under 0.01 is level
    };
    for (const auto& fall : faelle) {
        wg->Traufe_h = fall.traufe_h;
        wg->DachSparren_h = fall.sparren_h;
        wg->Aussen_Sparren = fall.aussen_sparren;
        const auto s = vierPunkte(fall.z3, fall.z4);
        const auto f = fassade(s, {1});
        auslegen(*s, *f, 1, 2, 3, 4);
        EXPECT_NEAR(f->KonturPunkte.Item(3)->Z, fall.z3 - fall.unter, 1e-6) << fall.z3 << " " << fall.traufe_h;
        EXPECT_NEAR(f->KonturPunkte.Item(4)->Z, fall.z4 - fall.unter, 1e-6) << fall.z3 << " " << fall.traufe_h;
    }
}

// Which ends lose half a post (Stuetzen_b 0.1): end posts at the segment's ends, intermediate
// posts between two facades of one segment.
struct Pfosten {
    std::int32_t facaden, index;
    bool links, rechts;
    std::int32_t zwischen;
    bool kuerzerLinks, kuerzerRechts;
};

TEST_F(Fassadenlayout, PfostenKuerzenDieEnden)
{
    const std::vector<Pfosten> faelle = {
        {1, 1, false, false, 1, false, false}, // only facade, no end posts
        {1, 1, true, true, 0, true, true},     // only facade between two end posts
        {2, 1, false, false, 1, false, true},  // first of two: intermediate post at its right
        {2, 2, false, false, 1, true, false},  // last of two: intermediate post at its left
        {2, 2, false, true, 0, false, true},   // last of two: end post only
        {3, 2, true, true, 0, false, false},   // middle facade without intermediate posts
    };
    for (const auto& fall : faelle) {
        const auto s = vierPunkte(2.0, 2.0);
        s->EndstuetzeL = fall.links;
        s->EndstuetzeR = fall.rechts;
        s->MitZwischenStuetzen = fall.zwischen;
        std::shared_ptr<CFassade> f;
        for (std::int32_t i = 1; i <= fall.facaden; ++i) {
            auto neu = fassade(s, {1});
            if (i == fall.index) f = neu;
        }
        auslegen(*s, *f, 1, 2, 3, 4);
        const double rechts = fall.kuerzerRechts ? 3.95 : 4, links = fall.kuerzerLinks ? 0.05 : 0;
        erwartePunkte(f->KonturPunkte, {{rechts, 0, 0}, {links, 0, 0}, {links, 0, 1.87}, {rechts, 0, 1.87}}, 1e-6);
        EXPECT_NEAR(f->Breite, rechts - links, 1e-9);

        // A layout on the stored outline does not take the posts off again.
        auslegen(*s, *f, 0, 0, 0, 0);
        EXPECT_NEAR(f->Breite, rechts - links, 1e-9) << fall.facaden << "/" << fall.index;
    }
}

TEST_F(Fassadenlayout, NullenLegenDieElementeAufDemGespeichertenUmrissNeu)
{
    const auto s = vierPunkte(2.57, 2.07);
    const auto f = fassade(s, {1});
    auslegen(*s, *f, 1, 2, 3, 4);
    const auto kontur = punkteVon(f->KonturPunkte);
    // The points move (a later construction), the element dialog splits the facade in two.
    s->SegmentPunkte[1].X = 9;
    f->Fassadenelemente.Item(1)->breite_relativ = 0.25;
    fassade(s, {}); // a second facade of the segment: no influence on the stored outline
    auto e2 = f->Fassadenelemente.Add();
    e2->breite_relativ = 0.75;
    auslegen(*s, *f, 0, 0, 0, 0);
    EXPECT_EQ(punkteVon(f->KonturPunkte), kontur);
    erwartePunkte(f->Fassadenelemente.Item(1)->Polypunkte, {{1, 0, 0}, {0, 0, 0}, {0, 0, 2.5}, {1, 0, 2.375}});
    erwartePunkte(e2->Polypunkte, {{4, 0, 0}, {1, 0, 0}, {1, 0, 2.375}, {4, 0, 2.0}});
}

// The closure of a kinked roof: K3 … K6 at 0, 2, 6 and 8 along a base of 8, tops 2, 3, 3, 2
// after the edge rafter's 0.07.
struct Sechspunkt {
    std::vector<double> anteile;
    std::vector<Punkte> umrisse;
};

TEST_F(Fassadenlayout, ElementeUnterSechsPunkten)
{
    const std::vector<Sechspunkt> faelle = {
        {{0.125, 0.75, 0.125},
         {{{1, 0, 0}, {0, 0, 0}, {0, 0, 2}, {1, 0, 2.5}},
          {{7, 0, 0}, {1, 0, 0}, {1, 0, 2.5}, {2, 0, 3}, {6, 0, 3}, {7, 0, 2.5}}, // spans K4 and K5
          {{8, 0, 0}, {7, 0, 0}, {7, 0, 2.5}, {8, 0, 2}}}},
        {{0.25, 0.75},
         {{{2, 0, 0}, {0, 0, 0}, {0, 0, 2}, {2, 0, 3}}, // ends exactly at K4: no extra point
          {{8, 0, 0}, {2, 0, 0}, {2, 0, 3}, {6, 0, 3}, {8, 0, 2}}}}, // spans K5 only
    };
    for (const auto& fall : faelle) {
        const auto s = segment({{8, 0, 0}, {0, 0, 0}, {0, 0, 2.07}, {2, 0, 3.07}, {6, 0, 3.07}, {8, 0, 2.07}});
        const auto f = fassade(s, {});
        for (const double a : fall.anteile) f->Fassadenelemente.Add()->breite_relativ = a;
        auslegen(*s, *f, 1, 2, 3, 4, 5, 6);
        ASSERT_EQ(f->KonturPunkte.Count(), 6);
        for (std::size_t i = 0; i < fall.umrisse.size(); ++i) {
            SCOPED_TRACE("Element " + std::to_string(i + 1));
            const auto& e = *f->Fassadenelemente.Item(static_cast<int>(i) + 1);
            erwartePunkte(e.Polypunkte, fall.umrisse[i]);
            EXPECT_EQ(e.hoehe_links, e.Polypunkte.Item(3)->Z);
            EXPECT_EQ(e.hoehe_rechts, e.Polypunkte.Item(e.Polypunkte.Count())->Z);
        }
    }
}

TEST_F(Fassadenlayout, FassadeOhneElementeBekommtUmrissUndBreite)
{
    const auto s = vierPunkte(2.57, 2.07);
    const auto f = fassade(s, {});
    auslegen(*s, *f, 1, 2, 3, 4);
    EXPECT_EQ(f->KonturPunkte.Count(), 4);
    EXPECT_DOUBLE_EQ(f->Breite, 4);
}

TEST_F(Fassadenlayout, FalscheEckpunkteAendernNichts)
{
    const auto s = vierPunkte(2.57, 2.07);
    const auto f = fassade(s, {1});
    auslegen(*s, *f, 1, 2, 3, 4);
    const auto vorher = standVon(*f);
    const std::vector<std::array<std::int32_t, 6>> faelle = {
        {1, 2, 3, 9, 0, 0}, // a point the segment does not have
        {1, 2, 3, 4, 3, 0}, // a fifth top point without a sixth
        {1, 2, 3, 4, 0, 4},
    };
    for (const auto& p : faelle) {
        EXPECT_THROW(s->FassadenAbmessungenAktualisieren(*f, p[0], p[1], p[2], p[3], p[4], p[5]), TalvError);
        EXPECT_EQ(standVon(*f), vorher);
    }
    // A facade never laid out has no outline to lay its elements on.
    const auto neu = fassade(s, {1});
    EXPECT_THROW(s->FassadenAbmessungenAktualisieren(*neu, 0, 0, 0, 0, 0, 0), TalvError);
    EXPECT_EQ(neu->Fassadenelemente.Item(1)->Polypunkte.Count(), 0);
}

TEST_F(Fassadenlayout, FassadeMitKnotenGehtAnDasFreieLayout)
{
    const auto haus = vierPunkte(2.57, 2.07);
    const auto frei = segment({});
    const auto f = fassade(frei, {1});
    for (const std::int32_t punkt : {1, 2, 3, 4}) {
        const std::vector<KnotenWert> knoten = {0, punkt, 1, SegmentRef(haus), true, 0.0, 0.0, 0.0};
        f->Knoten.insert(f->Knoten.end(), knoten.begin(), knoten.end());
    }
    wg->Stuetzen_b = 0;
    auslegen(*frei, *f, 7, 7, 7, 7); // the indices of the own segment are not read
    erwartePunkte(f->KonturPunkte, {{4, 0, 0}, {0, 0, 0}, {0, 0, 2.5}, {4, 0, 2.0}});
}

// The window of a position is built into its element, with the grid row of the position chosen;
// the user's marked element, its red marking and the grid's current row stay as they were.
TEST_F(Fassadenlayout, FensterWirdInSeinElementGebautOhneDieMarkierungZuVerschieben)
{
    const auto s = vierPunkte(2.0, 2.0);
    const auto f = fassade(s, {0.5, 0.5});
    const auto mitFenster = f->Fassadenelemente.Item(2);
    mitFenster->ID_Position = 7;
    const auto markiert = f->Fassadenelemente.Item(1);
    grid->ids = {"", "7", "12", "7"};
    grid->zeile = 2;
    grid->MarkiertesFassadenelement = markiert;
    grid->ID_MarkiertesFassadenelement = 42;

    auslegen(*s, *f, 1, 2, 3, 4);
    const decltype(grid->gebaut) erwartet = {{1, mitFenster}, {3, mitFenster}};
    EXPECT_EQ(grid->gebaut, erwartet);
    EXPECT_EQ(grid->MarkiertesFassadenelement.lock(), markiert);
    EXPECT_EQ(grid->ID_MarkiertesFassadenelement, 42);
    EXPECT_EQ(grid->zeile, 2);

    // A position the grid does not hold builds nothing and marks nothing.
    grid->gebaut.clear();
    mitFenster->ID_Position = 99;
    auslegen(*s, *f, 0, 0, 0, 0);
    EXPECT_TRUE(grid->gebaut.empty());
    EXPECT_EQ(grid->MarkiertesFassadenelement.lock(), markiert);

    // A failing window build still gives the user back the marking and the row.
    mitFenster->ID_Position = 12;
    grid->MarkiertesFassadenelement.reset();
    grid->zeile = 3;
    grid->selchangeScheitert = true;
    EXPECT_THROW(s->FassadenAbmessungenAktualisieren(*f, 0, 0, 0, 0, 0, 0), TalvError);
    EXPECT_EQ(grid->gebaut.back(), std::make_pair(2, mitFenster));
    EXPECT_EQ(grid->MarkiertesFassadenelement.lock(), nullptr);
    EXPECT_EQ(grid->zeile, 3);
}

} // namespace
