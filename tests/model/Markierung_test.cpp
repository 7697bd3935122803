// Marking a segment: the red outline over the points each kind of model shows, the panel filled
// while its change handlers are held off (also when a step fails), the marking moved along the
// chain with wrap-round, and the ids forgotten once the scene was emptied.
#include "ModellSzenenTest.h"

#include <algorithm>
#include <cmath>

namespace {

// The segment panel as the model sees it: what was written, and whether the change handlers
// were held off at that moment.
class PanelProtokoll : public ModellUmgebung {
public:
    void PanelText(std::int32_t nummer, const std::string& text) override
    {
        texte[nummer] = text;
        reihenfolge.push_back(nummer);
        immerGesperrt = immerGesperrt && noreact;
    }
    void PanelCheck1(std::int32_t wert) override { check1 = wert; }
    void PanelLabel10(const std::string& caption) override { label10 = caption; }
    void SegmentControlsAktivieren(const std::string& name) override { controls = name; }

    // With a decimal point whatever the locale.
    std::string text(std::int32_t nummer) const
    {
        std::string t = texte.at(nummer);
        std::replace(t.begin(), t.end(), ',', '.');
        return t;
    }

    std::map<std::int32_t, std::string> texte;
    std::vector<std::int32_t> reihenfolge;
    bool immerGesperrt = true;
    std::int32_t check1 = -1;
    std::string label10, controls;
};

class Markierung : public ModellSzenenTest {
protected:
    void SetUp() override
    {
        ModellSzenenTest::SetUp();
        ModellUmgebung::Setzen(panel);
    }

    // A lean-to: floor ring 1–4, the ring above it 5–8.
    SegmentZeiger pultdach(const std::string& name = "1. Grundmodell")
    {
        SegmentZeiger s = segment(name);
        s->AnzFussbodenPunkte = 4;
        const double ecken[4][2] = {{0, 0}, {-3, 0}, {-3, -2}, {0, -2}};
        for (double z : {0.0, 2.5})
            for (const auto& e : ecken) punkt(s->SegmentPunkte, s->anzSegmentPunkte, e[0], e[1], z);
        s->Breite = 3.4567;
        s->Tiefe = 2;
        s->TiefeLinks = s->TiefeRechts = 2;
        s->Wandhoehe = 3;
        s->Fronthoehe = 2.5;
        s->TeilungBreite = 3;
        s->Glasstoss = 1;
        return s;
    }

    std::vector<o2c::Vertex> umriss() { return flaechen.at(wg->ID_Markierung).at(0).corners; }

    std::shared_ptr<PanelProtokoll> panel = std::make_shared<PanelProtokoll>();
};

} // namespace

TEST_F(Markierung, MarkingWritesThePanelWhileItsHandlersAreHeldOff)
{
    const auto s = pultdach();
    panel->noreact = false;
    panel->MarkierungVersteckt = true;
    wg->MarkiereSegment(s);

    EXPECT_TRUE(SegmentHandle::Ist(wg->MarkiertesSegment, s.get()));
    ASSERT_GT(wg->ID_Markierung, 0);
    EXPECT_TRUE(player.ObjectVisible(wg->ID_Markierung));
    const auto ecken = umriss(); // points 5 to 8, 0.02 above them
    ASSERT_EQ(ecken.size(), 4u);
    erwartePunkt(1e-5, ecken[0], 0, 0, 2.52);
    erwartePunkt(1e-5, ecken[2], -3, -2, 2.52);

    EXPECT_TRUE(panel->immerGesperrt);
    EXPECT_FALSE(panel->noreact);
    EXPECT_FALSE(panel->MarkierungVersteckt);
    EXPECT_EQ(panel->text(12), "14.04"); // atn(0.5 / 2) in degrees
    EXPECT_EQ(panel->text(8), "3457");    // whole millimetres
    EXPECT_EQ(panel->text(13), "3");
    EXPECT_EQ(panel->text(42), ""); // a side's overhang: a row the lean-to does not use stays empty
    EXPECT_EQ(panel->reihenfolge.size(), 3u + 29u); // the three pitches first, then every box
    EXPECT_EQ(panel->reihenfolge[3], 8);
    EXPECT_EQ(panel->reihenfolge.back(), 42);
    EXPECT_EQ(panel->check1, 1);
    EXPECT_EQ(panel->label10, "1. Grundmodell");
    EXPECT_EQ(panel->controls, "1. Grundmodell");
}

// Every box shows its own member: each member holds a value no other member holds, so a box
// filled from the wrong member shows the wrong text. A model no rule knows uses every row.
TEST_F(Markierung, EveryBoxShowsItsOwnMember)
{
    const auto s = pultdach("Testmodell");
    struct Laenge {
        double CSegment::*glied;
        double meter;
        int box;
    };
    const Laenge laengen[] = {
        {&CSegment::Breite, 4.001, 8},           {&CSegment::Tiefe, 3.002, 9},
        {&CSegment::Fronthoehe, 2.003, 10},      {&CSegment::Wandhoehe, 3.104, 11},
        {&CSegment::BreiteMitte, 2.805, 18},     {&CSegment::TiefeDerSchraege, 1.506, 15},
        {&CSegment::BreiteVorne, 2.307, 19},     {&CSegment::TiefeVorne, 1.008, 20},
        {&CSegment::BreiteDerSchraege, 1.009, 16}, {&CSegment::TiefeKnickVorne, 1.010, 34},
        {&CSegment::HoeheKnickVorne, 2.511, 35}, {&CSegment::TiefeKnickHinten, 2.012, 36},
        {&CSegment::HoeheKnickHinten, 2.813, 37}, {&CSegment::TiefeLinks, 2.514, 25},
        {&CSegment::TiefeRechts, 2.215, 22},     {&CSegment::BreiteDerSchraegeLinks, 0.716, 26},
        {&CSegment::BreiteDerSchraegeRechts, 0.517, 29}, {&CSegment::BreiteHintenLinks, 6.018, 27},
        {&CSegment::BreiteHintenRechts, 5.019, 28}, {&CSegment::DachueberstandLi, 0.220, 42},
        {&CSegment::DachueberstandRe, 0.121, 41}, {&CSegment::Dachueberstand, 0.322, 40},
    };
    for (const auto& l : laengen) (*s).*(l.glied) = l.meter;
    s->TeilungBreite = 3, s->TeilungTiefe = 4, s->TeilungBreiteLinks = 5, s->TeilungTiefeLinks = 6;
    s->TeilungBreiteRechts = 7, s->TeilungTiefeRechts = 8, s->Tellerwinkel = 33, s->Glasstoss = 1;
    wg->MarkiereSegment(s);

    for (const auto& l : laengen)
        EXPECT_EQ(panel->text(l.box), std::to_string(static_cast<int>(std::lround(l.meter * 1000)))) << "Text" << l.box;
    const std::pair<int, const char*> ganze[] = {{13, "3"}, {14, "4"}, {21, "5"}, {24, "6"}, {17, "7"}, {23, "8"}, {39, "33"}};
    for (const auto& [box, text] : ganze) EXPECT_EQ(panel->text(box), text) << "Text" << box;
    // The pitch of each side over its own depth: the middle over Tiefe, left and right over theirs.
    const std::pair<int, const char*> neigungen[] = {{12, "20.14"}, {31, "23.65"}, {30, "26.43"}};
    for (const auto& [box, text] : neigungen) EXPECT_EQ(panel->text(box), text) << "Text" << box;
    EXPECT_EQ(panel->check1, 1);
    EXPECT_EQ(panel->texte.size(), std::size(laengen) + std::size(ganze) + std::size(neigungen));
}

TEST_F(Markierung, APitchShowsZeroWhenFlatOrNegative)
{
    const auto s = pultdach("Testmodell"); // every row in use, the side pitches too
    s->Fronthoehe = 3;
    s->TiefeLinks = 1;
    s->Wandhoehe = 2;
    wg->MarkiereSegment(s);
    EXPECT_EQ(panel->text(12), "0.00");
    EXPECT_EQ(panel->text(31), "0.00");
}

TEST_F(Markierung, AFailingStepIsReportedAndTheHandlersReactAgain)
{
    const auto s = pultdach();
    s->Tiefe = 0; // the pitch of a side without depth cannot be computed
    wg->MarkiereSegment(s);

    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Fehler in MarkiereSegment"), std::string::npos);
    EXPECT_FALSE(panel->noreact);
    EXPECT_TRUE(SegmentHandle::Ist(wg->MarkiertesSegment, s.get()));
    EXPECT_GT(wg->ID_Markierung, 0); // built before the failure, it stays

    // The next marking fills the panel again.
    s->Tiefe = 2;
    wg->MarkiereSegment(s);
    EXPECT_EQ(panel->text(9), "2000");
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(Markierung, MarkingAgainRemovesTheOldOutline)
{
    const auto s = pultdach();
    wg->MarkiereSegment(s);
    const std::int32_t alt = wg->ID_Markierung;
    const auto objekte = player.ObjectIds().size();
    wg->MarkiereSegment(s);
    EXPECT_NE(wg->ID_Markierung, alt);
    EXPECT_FALSE(player.ObjectExists(alt)); // no hidden outline piles up
    EXPECT_EQ(player.ObjectIds().size(), objekte);

    wg->LoescheMarkierung();
    EXPECT_EQ(wg->ID_Markierung, 0);
    EXPECT_TRUE(SegmentHandle::Ist(wg->MarkiertesSegment, s.get()));
}

TEST_F(Markierung, OutlinesOfFreePartsAndEndClosures)
{
    // An upright post: points 1 and 2 shifted by −0.25 in X, then the band 0.5 wide.
    auto stuetze = segment("FreiesBauteil_Stuetze");
    punkt(stuetze->SegmentPunkte, stuetze->anzSegmentPunkte, 1, -2, 0);
    punkt(stuetze->SegmentPunkte, stuetze->anzSegmentPunkte, 1.1, -2, 2.4);
    punkt(stuetze->SegmentPunkte, stuetze->anzSegmentPunkte, 5, 5, 5);
    stuetze->Tiefe = stuetze->TiefeLinks = stuetze->TiefeRechts = 1; // new segments take the defaults
    wg->MarkiereSegment(stuetze);
    auto e = umriss();
    ASSERT_EQ(e.size(), 4u);
    erwartePunkt(1e-5, e[0], 0.75, -2, 0);
    erwartePunkt(1e-5, e[1], 0.85, -2, 2.4);
    erwartePunkt(1e-5, e[2], 1.35, -2, 2.4);
    erwartePunkt(1e-5, e[3], 1.25, -2, 0);
    EXPECT_EQ(panel->label10, "Stuetze");

    // A glass pane of four points: the points raised by 0.01, no band.
    auto glas = segment("FreiesBauteil_Glas");
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 2.0}, {0.0, 2.0}})
        punkt(glas->SegmentPunkte, glas->anzSegmentPunkte, x, -1, z);
    glas->Tiefe = glas->TiefeLinks = glas->TiefeRechts = 1;
    wg->MarkiereSegment(glas);
    e = umriss();
    ASSERT_EQ(e.size(), 4u);
    erwartePunkt(1e-5, e[2], 1, -1, 2.01);

    // An end closure: a band as wide as the edge rafter beside P(8) and P(5), 0.1 above them.
    wg->RandSparren_b = 0.1;
    auto abschluss = segment("Abschluss_links");
    for (int i = 1; i <= 8; ++i) punkt(abschluss->SegmentPunkte, abschluss->anzSegmentPunkte, 0, -i, 2);
    abschluss->wz = 0;
    wg->MarkiereSegment(abschluss);
    e = umriss();
    ASSERT_EQ(e.size(), 4u);
    erwartePunkt(1e-5, e[0], -0.05, -8, 2.1);
    erwartePunkt(1e-5, e[1], 0.05, -8, 2.1);
    erwartePunkt(1e-5, e[2], 0.05, -5, 2.1);
    erwartePunkt(1e-5, e[3], -0.05, -5, 2.1);
}

TEST_F(Markierung, AFreeFacadeIsOutlinedThroughItsNodesAndARemovedNodeSegmentIsReported)
{
    const auto frei = pultdach("FreieFassade");
    const auto fassade = frei->Fassaden.Add();
    const auto knoten = [&](const SegmentZeiger& s, std::int32_t index) {
        const KnotenWert eintraege[] = {std::int32_t(0), index, std::int32_t(1), SegmentRef(s), true, 0.0, 0.0, 0.0};
        fassade->Knoten.insert(fassade->Knoten.end(), std::begin(eintraege), std::end(eintraege));
    };
    knoten(frei, 1);
    knoten(pultdach(), 7);
    wg->MarkiereSegment(frei);
    auto e = umriss();
    ASSERT_EQ(e.size(), 2u);
    erwartePunkt(1e-5, e[0], 0, 0, 0);
    erwartePunkt(1e-5, e[1], -3, -2, 2.5);

    wg->Segmente.Entfernen(2); // the second node's segment goes
    wg->MarkiereSegment(frei);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Fehler in MarkiereSegment"), std::string::npos);
    EXPECT_FALSE(panel->noreact);
}

TEST_F(Markierung, TheMarkingMovesAlongTheChainAndWrapsRound)
{
    // Created B, A, C; the chain runs A – B – C.
    const auto b = pultdach("B");
    const auto a = pultdach("A");
    const auto c = pultdach("C");
    verketten({a, b, c});
    struct Fall {
        SegmentZeiger markiert;
        bool nachRechts;
        SegmentZeiger erwartet;
    };
    const Fall faelle[] = {
        {nullptr, true, b}, {nullptr, false, b}, // nothing marked: the first segment created
        {a, true, b},       {b, true, c},        {c, true, a}, // wraps to the left end
        {c, false, b},      {a, false, c},       // wraps to the right end
    };
    for (const Fall& fall : faelle) {
        wg->MarkiertesSegment = fall.markiert;
        panel->MarkierungVersteckt = true;
        fall.nachRechts ? wg->MarkierungNachRechts() : wg->MarkierungNachLinks();
        EXPECT_TRUE(SegmentHandle::Ist(wg->MarkiertesSegment, fall.erwartet.get()))
            << (fall.markiert ? fall.markiert->Bezeichnung : "-") << (fall.nachRechts ? " -->" : " <--");
        EXPECT_FALSE(panel->MarkierungVersteckt);
    }
}

TEST_F(Markierung, ASingleSegmentStaysMarkedAndAnEmptyChainMarksNothing)
{
    wg->MarkierungNachRechts();
    EXPECT_FALSE(SegmentHandle::Sperren(wg->MarkiertesSegment));
    const auto s = pultdach();
    verketten({s});
    wg->MarkiereSegment(s);
    wg->MarkierungNachRechts();
    EXPECT_TRUE(SegmentHandle::Ist(wg->MarkiertesSegment, s.get()));
}

TEST_F(Markierung, IdsOfAnEmptiedSceneAreForgotten)
{
    const auto s = pultdach();
    wg->MarkiereSegment(s);
    wg->ID_Rinne = 17;
    wg->Balkone.Add()->ID = 18;
    player.ClearScene();
    wg->SzenenIdsVergessen();
    EXPECT_EQ(wg->ID_Markierung, 0);
    EXPECT_EQ(wg->ID_Rinne, 0);
    EXPECT_EQ(wg->Balkone.Item(1)->ID, 0);

    // Removing an outline kept from before the scene was emptied touches nothing of the new scene.
    const std::int32_t fremd = player.addSceneObject(std::make_unique<o2c::SceneObject>());
    wg->ID_Markierung = fremd - 1;
    wg->LoescheMarkierung();
    EXPECT_TRUE(player.ObjectVisible(fremd));
}
