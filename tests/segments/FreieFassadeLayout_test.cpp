// The free facade: its contour from nodes picked on other segments, the end trimming of a level
// base, the element frame along the base, and each element's outline cut from the contour.
#include "FassadenTestumgebung.h"

#include "segments/FreieFassadeLayout.h"

namespace {

using Punkte = std::vector<std::array<double, 3>>;

// ---- the outline of one element under a contour ----------------------------------------------

ColPunkt kontur(const Punkte& punkte)
{
    ColPunkt k;
    for (const auto& p : punkte) k.Add(p[0], p[1], p[2]);
    return k;
}

// The base from P2 at the origin along X; the element starts at share `ab` and is `b` wide.
Punkte obenUnter(const ColPunkt& k, double ab, double b)
{
    FreieFassadeLayout::ElementRahmen r;
    r.Kontur = &k;
    r.dX = static_cast<float>(k.Item(1)->X);
    r.L = r.dX;
    r.b = b;
    r.CX = (ab + b) * r.dX;
    r.Xe = r.CX;
    r.Xs = r.Xe - r.dX * b;
    ColPunkt poly;
    FreieFassadeLayout::ElementUmrissAnhaengen(r, poly);
    Punkte v;
    for (const auto& p : poly) v.push_back({p->X, p->Y, p->Z});
    return v;
}

// Base 8 long; P3 and P4 at shares 0.25 and 0.75 with height 3, the chain ending at 2 above P1.
const Punkte Fuenf = {{8, 0, 0}, {0, 0, 0}, {2, 0, 3}, {6, 0, 3}, {8, 0, 2}};
const Punkte Vier = {{8, 0, 0}, {0, 0, 0}, {2, 0, 3}, {8, 0, 2}};
// A vertical step at the middle: P3 and P4 both at share 0.5.
const Punkte Stufe = {{8, 0, 0}, {0, 0, 0}, {4, 0, 2}, {4, 0, 3}, {8, 0, 3}};

struct Ausschnitt {
    const Punkte* kontur;
    double ab, b;
    Punkte oben;
};

TEST(ElementUmriss, ObenWirdAusDerKonturGeschnitten)
{
    const std::vector<Ausschnitt> faelle = {
        {&Fuenf, 0, 0.25, {{0, 0, 0}, {2, 0, 3}}},                       // P3 at the far edge: not a vertex
        {&Fuenf, 0.25, 0.5, {{2, 0, 3}, {6, 0, 3}}},                     // edges at P3 and P4
        {&Fuenf, 0.75, 0.25, {{6, 0, 3}, {8, 0, 2}}},                    // the last segment to PN
        {&Fuenf, 0, 1, {{0, 0, 0}, {2, 0, 3}, {6, 0, 3}, {8, 0, 2}}},    // the whole base
        {&Fuenf, 0.125, 1, {{1, 0, 1.5}, {2, 0, 3}, {6, 0, 3}, {9, 0, 1.5}}}, // past P1: last segment extended
        {&Fuenf, 0.5, 0, {{4, 0, 3}, {4, 0, 3}}},                        // no width: no vertex
        // A near edge just short of P3 counts as past it from five points on, not with four.
        {&Fuenf, 0.249995, 0.25, {{1.99996, 0, 3}, {3.99996, 0, 3}}},
        {&Vier, 0.249995, 0.25, {{1.99996, 0, 2.99994}, {2, 0, 3}, {3.99996, 0, 3 - 0.249995 / 0.75}}},
        // A vertical step: spanned, both points; an edge at the step takes the upper one.
        {&Stufe, 0, 1, {{0, 0, 0}, {4, 0, 2}, {4, 0, 3}, {8, 0, 3}}},
        {&Stufe, 0.5, 0.5, {{4, 0, 3}, {8, 0, 3}}},
    };
    for (const auto& fall : faelle) {
        const auto k = kontur(*fall.kontur);
        const auto ist = obenUnter(k, fall.ab, fall.b);
        ASSERT_EQ(ist.size(), fall.oben.size()) << fall.kontur->size() << " Punkte, ab " << fall.ab;
        for (std::size_t i = 0; i < ist.size(); ++i)
            for (std::size_t a = 0; a < 3; ++a)
                EXPECT_NEAR(ist[i][a], fall.oben[i][a], 1e-6) << fall.kontur->size() << " Punkte, ab " << fall.ab << ", Punkt " << i;
    }
}

TEST(ElementUmriss, ZweiKonturpunkteImGleichenAbstandSindEinFehler)
{
    // P4 stands above P1 as PN does: the last segment has no length in the plan.
    const auto k = kontur({{8, 0, 0}, {0, 0, 0}, {2, 0, 3}, {8, 0, 3}, {8, 0, 2}});
    EXPECT_THROW(obenUnter(k, 0, 1), TalvError);
}

// ---- the free facade as a whole ------------------------------------------------------------------

class FreieFassade : public FassadenTest {
protected:
    void SetUp() override
    {
        FassadenTest::SetUp();
        frei = segment({});
        frei->Bezeichnung = "FreieFassade";
    }

    // A picked node: the marker, point index, position, segment, flag and the coordinates when
    // picked, which the layout never reads (it takes the segment's current point).
    static void knoten(CFassade& f, const SegmentZeiger& s, std::int32_t punkt)
    {
        const std::vector<KnotenWert> k = {0, punkt, s->GetIndex(), SegmentRef(s), true, 99.0, 99.0, 99.0};
        f.Knoten.insert(f.Knoten.end(), k.begin(), k.end());
    }
    std::shared_ptr<CFassade> fassadeAuf(const SegmentZeiger& haus, std::initializer_list<std::int32_t> punkte,
                                         std::initializer_list<double> anteile)
    {
        auto f = fassade(frei, anteile);
        for (const auto p : punkte) knoten(*f, haus, p);
        return f;
    }
    void auslegen(CFassade& f)
    {
        ohneBegrenzungen([&] { frei->FreieFassadeAbmessungenAktualisieren(f); });
    }

    SegmentZeiger frei;
};

TEST_F(FreieFassade, RechteckMitGekuerztenEnden)
{
    const auto haus = segment({{4, 0, 0}, {0, 0, 0}, {0, 0, 2.57}, {4, 0, 2.07}});
    const auto f = fassadeAuf(haus, {1, 2, 3, 4}, {0.5, 0.5});
    auslegen(*f);
    // The only facade of its segment loses half a post at each end, with the top above them.
    erwartePunkte(f->KonturPunkte, {{3.95, 0, 0}, {0.05, 0, 0}, {0.05, 0, 2.5}, {3.95, 0, 2.0}}, 1e-6);
    EXPECT_NEAR(f->Breite, 3.9, 1e-9);
    // The top runs straight from P3 to P4 by the shares.
    erwartePunkte(f->Fassadenelemente.Item(1)->Polypunkte, {{2, 0, 0}, {0.05, 0, 0}, {0.05, 0, 2.5}, {2, 0, 2.25}}, 1e-6);
    erwartePunkte(f->Fassadenelemente.Item(2)->Polypunkte, {{3.95, 0, 0}, {2, 0, 0}, {2, 0, 2.25}, {3.95, 0, 2.0}}, 1e-6);
    const auto& e2 = *f->Fassadenelemente.Item(2);
    EXPECT_NEAR(e2.X, 2.975, 1e-6);
    EXPECT_NEAR(e2.Breite, 1.95, 1e-9);
    EXPECT_NEAR(e2.hoehe_links, 2.25, 1e-9);
    EXPECT_NEAR(e2.hoehe_rechts, 2.0, 1e-9);
    EXPECT_TRUE(e2.schraeg);
    EXPECT_DOUBLE_EQ(e2.wz, 0);
}

struct Knotenkontur {
    const char* fall;
    Punkte hauspunkte;
    std::vector<double> anteile;
    Punkte kontur;
    Punkte element1;
    double hoehe1;
    double stuetzen_b = 0;
};

TEST_F(FreieFassade, KonturAusDenKnoten)
{
    const std::vector<Knotenkontur> faelle = {
        {"Dreieck: die Kette endet auf der Basis bei P1",
         {{4, 0, 0}, {0, 0, 0}, {2, 0, 3.07}},
         {1},
         {{4, 0, 0}, {0, 0, 0}, {2, 0, 3}, {4, 0, 0}},
         {{4, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2, 0, 3}, {4, 0, 0}},
         3}, // both edge heights 0: the largest Z
        {"drei Knoten, der dritte über P1: Rechteck ab P2",
         {{4, 0, 0}, {0, 0, 0}, {4, 0, 2.07}},
         {1},
         {{4, 0, 0}, {0, 0, 0}, {0, 0, 0}, {4, 0, 2}},
         {{4, 0, 0}, {0, 0, 0}, {0, 0, 0}, {4, 0, 2}},
         2},
        {"geneigte Basis: ein Knoten unter 0 sinkt, einer auf 0 bleibt; keine Kürzung",
         {{4, 0, -1}, {0, 0, 0}, {0, 0, 2.07}, {4, 0, 2.07}},
         {0.5, 0.5},
         {{4, 0, -1.07}, {0, 0, 0}, {0, 0, 2}, {4, 0, 2}},
         {{2, 0, -0.535}, {0, 0, 0}, {0, 0, 2}, {2, 0, 2}},
         2,
         0.1},
        {"neun Knoten, der letzte nicht über P1: dieselbe Regel für zehn Punkte",
         {{8, 0, 0}, {0, 0, 0}, {1, 0, 1.07}, {2, 0, 2.07}, {3, 0, 3.07}, {4, 0, 4.07}, {5, 0, 3.07}, {6, 0, 2.07}, {7, 0, 1.07}},
         {1},
         {{8, 0, 0}, {0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {5, 0, 3}, {6, 0, 2}, {7, 0, 1}, {8, 0, 0}},
         {{8, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {5, 0, 3}, {6, 0, 2}, {7, 0, 1}, {8, 0, 0}},
         4},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        wg->Stuetzen_b = fall.stuetzen_b;
        auto haus = wg->Segmente.Add();
        haus->TALV = wg;
        for (const auto& p : fall.hauspunkte) haus->AddPunkt(p[0], p[1], p[2]);
        auto f = fassade(frei, {});
        for (const double a : fall.anteile) f->Fassadenelemente.Add()->breite_relativ = a;
        for (std::int32_t i = 1; i <= haus->getPunktCount(); ++i) knoten(*f, haus, i);
        f->Index = frei->Fassaden.Count(); // the only facade of its segment
        auslegen(*f);
        erwartePunkte(f->KonturPunkte, fall.kontur);
        const auto& e1 = *f->Fassadenelemente.Item(1);
        erwartePunkte(e1.Polypunkte, fall.element1);
        EXPECT_NEAR(e1.Hoehe, fall.hoehe1, 1e-6);
        frei->Fassaden.Leeren();
    }
}

TEST_F(FreieFassade, DieKnotenFolgenIhremSegment)
{
    const auto haus = segment({{4, 0, 0}, {0, 0, 0}, {0, 0, 2.57}, {4, 0, 2.07}});
    wg->Stuetzen_b = 0;
    const auto f = fassadeAuf(haus, {1, 2, 3, 4}, {1});
    auslegen(*f);
    haus->SegmentPunkte[3].Z = 3.07; // the segment was built again, higher
    auslegen(*f);
    EXPECT_NEAR(f->KonturPunkte.Item(3)->Z, 3.0, 1e-9);
    EXPECT_NEAR(f->Fassadenelemente.Item(1)->hoehe_links, 3.0, 1e-9);
}

TEST_F(FreieFassade, ZuWenigeOderZuVieleKnotenAendernNichts)
{
    const auto haus = segment({{4, 0, 0}, {0, 0, 0}, {0, 0, 2.57}, {4, 0, 2.07}});
    const auto f = fassadeAuf(haus, {1, 2, 3, 4}, {1});
    auslegen(*f);
    const auto vorher = standVon(*f);
    const auto knotenVorher = f->Knoten;

    f->Knoten.resize(2 * CFassade::KnotenEintraege);
    EXPECT_THROW(frei->FreieFassadeAbmessungenAktualisieren(*f), TalvError);
    EXPECT_EQ(standVon(*f), vorher);

    f->Knoten = knotenVorher;
    for (int i = 0; i < 6; ++i) knoten(*f, haus, 2); // ten nodes
    try {
        frei->FreieFassadeAbmessungenAktualisieren(*f);
        ADD_FAILURE() << "zehn Knoten angenommen";
    } catch (const TalvError& e) {
        EXPECT_NE(e.description.find("höchstens 9 Punkte"), std::string::npos) << e.description;
    }
    EXPECT_EQ(standVon(*f), vorher);

    // A facade of two nodes never gets a contour at all.
    const auto zwei = fassadeAuf(haus, {1, 2}, {1});
    EXPECT_THROW(frei->FreieFassadeAbmessungenAktualisieren(*zwei), TalvError);
    EXPECT_EQ(zwei->KonturPunkte.Count(), 0);
    EXPECT_EQ(zwei->Fassadenelemente.Item(1)->Polypunkte.Count(), 0);
}

TEST_F(FreieFassade, KaputteVerweiseAendernNichts)
{
    const auto haus = segment({{4, 0, 0}, {0, 0, 0}, {0, 0, 2.57}, {4, 0, 2.07}});
    const auto f = fassadeAuf(haus, {1, 2, 3}, {1});
    knoten(*f, segment({{4, 0, 2.07}}), 1); // the collection holds the only reference
    auslegen(*f);
    const auto vorher = standVon(*f);

    // The segment of the fourth node goes away: its handle ends with it.
    const auto anbau = f->KnotenSegment(4)->GetIndex();
    wg->Segmente.Entfernen(anbau);
    ASSERT_EQ(f->KnotenSegment(4), nullptr);
    EXPECT_THROW(frei->FreieFassadeAbmessungenAktualisieren(*f), TalvError);
    EXPECT_EQ(standVon(*f), vorher);

    // A point beyond the segment's count is left over from an earlier construction.
    f->Knoten.resize(3 * CFassade::KnotenEintraege);
    knoten(*f, haus, 4);
    haus->anzSegmentPunkte = 3;
    EXPECT_THROW(frei->FreieFassadeAbmessungenAktualisieren(*f), TalvError);
    EXPECT_EQ(standVon(*f), vorher);
    f->Knoten.resize(3 * CFassade::KnotenEintraege);
    knoten(*f, haus, 9);
    haus->anzSegmentPunkte = 4;
    EXPECT_THROW(frei->FreieFassadeAbmessungenAktualisieren(*f), TalvError);
    EXPECT_EQ(standVon(*f), vorher);
}

TEST_F(FreieFassade, FensterOhneDieMarkierungZuVerschieben)
{
    const auto haus = segment({{4, 0, 0}, {0, 0, 0}, {0, 0, 2.57}, {4, 0, 2.07}});
    const auto f = fassadeAuf(haus, {1, 2, 3, 4}, {0.5, 0.5});
    const auto mitFenster = f->Fassadenelemente.Item(1);
    mitFenster->ID_Position = 5;
    grid->ids = {"", "5"};
    grid->zeile = 0;
    auslegen(*f);
    ASSERT_EQ(grid->gebaut.size(), 1u);
    EXPECT_EQ(grid->gebaut[0], std::make_pair(1, mitFenster));
    EXPECT_EQ(grid->MarkiertesFassadenelement.lock(), nullptr);
    EXPECT_EQ(grid->zeile, 0);
}

} // namespace
