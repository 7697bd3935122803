// Dimension lines: the number a line states, the objects one line makes and where its plate
// stands, the collected coordinate lists (sorted, thinned, what widens the extents), the lines
// planned per view, drawing and removing, and a store that grows past the old 1001 ids.
#include "SzenenTestumgebung.h"

#include "scene/FunktionenBemassung.h"
#include "scene/ColEinzelteil.h"

using namespace Funktionen;

namespace {

class BemassungTest : public SzenenTest {
protected:
    void SetUp() override
    {
        SzenenTest::SetUp();
        konstruktor.SetPlayer(player);
        Szene().Segmente = [this] { return segmente; };
    }

    static void teil(ColEinzelteil& liste, const std::string& art, std::array<double, 3> a, std::array<double, 3> b)
    {
        auto t = liste.Add();
        t->Art = art;
        t->x1 = a[0], t->y1 = a[1], t->z1 = a[2];
        t->x2 = b[0], t->y2 = b[1], t->z2 = b[2];
    }

    // A kinked-roof segment 4 x 3 with glass and floor far off, and a narrow second segment.
    void testModell()
    {
        teil(a, "Sparren", {0, 0, 2}, {0, 3, 3});
        teil(a, "Traufe", {0, -0.1, 2}, {4, -0.1, 2});
        teil(a, "Sparren", {2, 0, 2}, {2, 3, 3.0015});
        teil(a, "Sparren", {4, 0, 2}, {4, 2.5, 2.7}); // fourth part: no list values
        teil(a, "GlasLueftungsklappe1", {10, 10, 10}, {11, 11, 11});
        teil(a, "Fussboden", {-10, -10, -10}, {-11, -11, -11});
        teil(b, "Dachriegel", {5, 0, 1}, {6, 0, 1.2}); // Y and Z extent below 0.3 m
        segmente = {SegmentSicht{&a, "Solarknick", {{}, {}, {}, {}}}, SegmentSicht{&b, "Pultdach", {}}};
        const double ecken[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
        for (int k = 0; k < 4; ++k) segmente[0].FussbodenPunkte[k].X = ecken[k][0], segmente[0].FussbodenPunkte[k].Y = ecken[k][1];
    }

    std::vector<std::int32_t> gespeichert() const
    {
        return {Szene().BemassungsObjekte.begin(), Szene().BemassungsObjekte.begin() + Szene().AnzahlBemassungsObjekte};
    }

    ColEinzelteil a, b;
    std::vector<SegmentSicht> segmente;
};

std::array<float, 3> lage(const O2CPlayer& p, std::int32_t id)
{
    std::array<float, 3> l{};
    p.GetObjectPosition(id, l[0], l[1], l[2]);
    return l;
}

} // namespace

// A line drawn without a number states its own length, a half to the even millimetre: 1,5 and
// 2,5 mm both read 2, and 0,5 mm reads 0 and draws nothing (before, halves went away from zero:
// 3 and 1, and the 0,5 mm line was drawn). Read by the plate's picture against a line drawn with
// its number given.
TEST_F(BemassungTest, NumberIsWholeMillimetresHalvesToEven)
{
    const auto platte = [this] {
        const auto& o = objekt(Szene().BemassungsObjekte[std::size_t(Szene().AnzahlBemassungsObjekte - 1)]);
        return o.textures.size() == 1 ? o.textures[0]->image : QImage();
    };
    const std::pair<float, std::int32_t> faelle[] = {{0.0015f, 2},       {0.0025f, 2},       {0.0035f, 4},
                                                     {1.2345f, 1234},    {2.0005f, 2000},    {2.0015f, 2002}};
    for (const auto& [laenge, zahl] : faelle) {
        MasslinieZeichnen(player, {Bemassungsansicht::Oben, 0, 0, 0, laenge, 0, 0});
        const QImage ohneZahl = platte();
        MasslinieZeichnen(player, {Bemassungsansicht::Oben, 0, 0, 0, laenge, 0, 0, zahl});
        EXPECT_FALSE(ohneZahl.isNull()) << laenge;
        EXPECT_TRUE(ohneZahl == platte()) << laenge << " does not read " << zahl;
    }
    BemassungLoeschen();
    MasslinieZeichnen(player, {Bemassungsansicht::Oben, 0, 0, 0, 0.0005f, 0, 0});
    EXPECT_EQ(Szene().AnzahlBemassungsObjekte, 0);
}

TEST_F(BemassungTest, OneLineMakesBarTicksAndPlate)
{
    MasslinieZeichnen(player, {Bemassungsansicht::Oben, 0, -0.3f, 0, 2.5f, -0.3f, 0});
    const auto ids = gespeichert();
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, 104);
    const std::array<float, 3> soll[] = {{1.25f, -0.3f, 0}, {0, -0.3f, 0}, {2.5f, -0.3f, 0}, {1.25f, -0.4f, 0}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(lage(player, ids[i])[k], soll[i][k], 1e-5) << "object " << i;

    // Turns: the bar by 180 about Z, the ticks by 270 about Z, the plate by 180 about X and by
    // 360 about Z; seen through where each object's own axes end up.
    struct Achse {
        int objekt;
        o2c::Vec3 eigen, welt;
    };
    const Achse achsen[] = {{0, {1, 0, 0}, {-1, 0, 0}}, {1, {1, 0, 0}, {0, -1, 0}}, {2, {1, 0, 0}, {0, -1, 0}},
                            {3, {1, 0, 0}, {1, 0, 0}},  {3, {0, 1, 0}, {0, -1, 0}}, {3, {0, 0, 1}, {0, 0, -1}}};
    for (const Achse& a : achsen) {
        const o2c::Vec3 w = objekt(ids[std::size_t(a.objekt)]).transform.direction(a.eigen);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(w[k], a.welt[k], 1e-6) << "object " << a.objekt << " axis " << k;
    }

    player.CurrentObject(ids[0]);
    EXPECT_NEAR(player.ObjectGetExtendX(false), 2.65, 1e-5); // the bar overhangs by 0.15
    player.CurrentObject(ids[3]);
    EXPECT_NEAR(player.ObjectGetExtendX(false), 0.44, 1e-5); // four characters of 0.11
    ASSERT_EQ(objekt(ids[3]).textures.size(), 1u);
    // The number picture is named after the counter when it was drawn (after the three tubes).
    EXPECT_NE(objekt(ids[3]).textures[0]->name.find("MassZahl103.bmp"), std::string::npos);
    EXPECT_FALSE(objekt(ids[3]).textures[0]->image.isNull());
}

TEST_F(BemassungTest, LineBelowOneMillimetreDrawsNothing)
{
    MasslinieZeichnen(player, {Bemassungsansicht::Vorne, 0, 0, 0, 0.0004f, 0, 0});
    MasslinieZeichnen(player, {Bemassungsansicht::Links, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(Szene().AnzahlBemassungsObjekte, 0);
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, 100);
    EXPECT_TRUE(player.ObjectIds().empty());
}

// The plate stands 0.1 m off the bar's midpoint within the view's plane.
TEST_F(BemassungTest, PlateStandsBesideTheBarInTheViewPlane)
{
    struct Fall {
        Bemassungsansicht ansicht;
        std::array<float, 6> linie;
        std::array<float, 3> schild;
    };
    const Fall faelle[] = {
        {Bemassungsansicht::Oben, {-0.3f, 3, 0, -0.3f, 1, 0}, {-0.4f, 2, 0}},
        {Bemassungsansicht::Vorne, {0, 3, 2.8f, 4, 3, 2.8f}, {2, 3, 2.9f}},
        {Bemassungsansicht::Vorne, {-0.3f, 3, 2.5f, -0.3f, 3, 0}, {-0.4f, 3, 1.25f}}, // vertical: beside it
        {Bemassungsansicht::Links, {0, 3.3f, 2.5f, 0, 3.3f, 0}, {0, 3.4f, 1.25f}},
        {Bemassungsansicht::Rechts, {4, 3, -0.3f, 4, 0, -0.3f}, {4, 1.5f, -0.4f}},
    };
    for (const Fall& f : faelle) {
        const auto& l = f.linie;
        MasslinieZeichnen(player, {f.ansicht, l[0], l[1], l[2], l[3], l[4], l[5]});
        const auto p = lage(player, Szene().BemassungsObjekte[Szene().AnzahlBemassungsObjekte - 1]);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], f.schild[k], 1e-5) << int(f.ansicht) << " axis " << k;
    }
}

TEST_F(BemassungTest, CollectsSortedThinnedListsAndExtents)
{
    testModell();
    const BemassungsWerte w = BemassungsWerteSammeln(Szene());
    EXPECT_EQ(w.X, (std::vector<double>{0, 2, 4, 5, 6}));
    EXPECT_EQ(w.Y, (std::vector<double>{-0.1, 0, 3}));
    // 3 and 3.0015 lie closer than 2 mm: the last value stays, the one crowding it goes.
    EXPECT_EQ(w.Z, (std::vector<double>{0, 2, 3.0015}));
    // Glass and floor parts do not widen the extents.
    EXPECT_EQ(w.box.Xmin, 0);
    EXPECT_EQ(w.box.Xmax, 6);
    EXPECT_EQ(w.box.Ymin, -0.1);
    EXPECT_EQ(w.box.Ymax, 3);
    EXPECT_EQ(w.box.Zmin, 1);
    EXPECT_EQ(w.box.Zmax, 3.0015);
}

// Both bounds a hair inside and outside: values 2.1 mm apart stay two chain points, 1.9 mm apart
// give one; a segment extent of 0.3 m enters the lists, one of 0.29 m does not.
TEST_F(BemassungTest, MergeDistanceAndMinimumExtentHoldAtTheirBounds)
{
    ColEinzelteil liste;
    teil(liste, "Dachriegel", {0, 0, 0}, {2, 0.3, 0.29});
    teil(liste, "Traufe", {1, 0.1, 0.1}, {1.0021, 0.1019, 0.1});
    segmente = {SegmentSicht{&liste, "Pultdach", {}}};
    const BemassungsWerte w = BemassungsWerteSammeln(Szene());
    EXPECT_EQ(w.X, (std::vector<double>{0, 1, 1.0021, 2}));
    EXPECT_EQ(w.Y, (std::vector<double>{0, 0.1, 0.3}));
    EXPECT_EQ(w.Z, (std::vector<double>{0.1}));
}

// Only the first three parts of a kinked roof give rafter values; other models give none.
TEST_F(BemassungTest, RafterValuesOnlyFromTheFirstThreePartsOfAKinkedRoof)
{
    struct Fall {
        const char* modell;
        int vorherigeTeile; // eaves before the rafter
        std::vector<double> x;
    };
    const Fall faelle[] = {{"Solarknick", 0, {0, 2, 4}}, {"Solarknick", 2, {0, 2, 4}}, {"Solarknick", 3, {0, 4}},
                           {"Pultdach", 0, {0, 4}},       {"solarknick", 0, {0, 4}}};
    for (const Fall& f : faelle) {
        ColEinzelteil liste;
        teil(liste, "Traufe", {0, 0, 0}, {4, 0, 0});
        for (int k = 1; k < f.vorherigeTeile; ++k) teil(liste, "Traufe", {0, 0, 0}, {4, 0, 0});
        teil(liste, "Sparren", {2, 1, 1}, {2, 1, 1});
        segmente = {SegmentSicht{&liste, f.modell, {}}};
        EXPECT_EQ(BemassungsWerteSammeln(Szene()).X, f.x) << f.modell << " after " << f.vorherigeTeile;
    }
}

TEST_F(BemassungTest, PlansChainsAndOverallLinesPerView)
{
    BemassungsWerte w;
    w.box.Aufnehmen(0, 0, 0);
    w.box.Aufnehmen(4, 3, 2.5);
    w.X = {0, 4};    // two values: one chain line, no overall line
    w.Y = {0, 1, 3}; // three values: two chain lines and the overall line
    w.Z = {0, 2.5};
    using A = Bemassungsansicht;
    const std::vector<std::array<float, 6>> oben = {
        {0, -0.3f, 0, 4, -0.3f, 0},                                              // X chain upwards
        {-0.3f, 3, 0, -0.3f, 1, 0}, {-0.3f, 1, 0, -0.3f, 0, 0}, {-0.6f, 3, 0, -0.6f, 0, 0}}; // Y downwards
    const std::vector<std::array<float, 6>> vorne = {{0, 3, 2.8f, 4, 3, 2.8f}, {-0.3f, 3, 2.5f, -0.3f, 3, 0}};
    const std::vector<std::array<float, 6>> seite = {
        {0, 3.3f, 2.5f, 0, 3.3f, 0},
        {0, 3, -0.3f, 0, 1, -0.3f}, {0, 1, -0.3f, 0, 0, -0.3f}, {0, 3, -0.6f, 0, 0, -0.6f}};

    std::vector<std::pair<A, std::array<float, 6>>> soll;
    for (const auto& l : oben) soll.push_back({A::Oben, l});
    for (const auto& l : vorne) soll.push_back({A::Vorne, l});
    for (const auto& l : seite) soll.push_back({A::Links, l});
    for (auto l : seite) {
        l[0] = l[3] = 4; // the right side stands on Xmax
        soll.push_back({A::Rechts, l});
    }
    std::vector<std::pair<A, std::array<float, 6>>> ist;
    for (const Masslinie& l : Masslinien(w, true, true, true, true))
        ist.push_back({l.ansicht, {l.x1, l.y1, l.z1, l.x2, l.y2, l.z2}});
    EXPECT_EQ(ist, soll);

    EXPECT_EQ(Masslinien(w, true, false, false, false).size(), vorne.size());
    EXPECT_TRUE(Masslinien(w, false, false, false, false).empty());
    EXPECT_TRUE(Masslinien(BemassungsWerte{}, true, true, true, true).empty()); // no extent, nothing
}

// Across the plan as up a wall, each part of a chain and the overall line beside it state their
// own lengths alone, a half to the even millimetre, reckoned from the values in double precision:
// two segments of 1234,5 mm side by side read 1234 | 1234 over 2469, whichever side of the house
// they stand on (before, 1235 | 1235 over their sum 2470: halves away from zero, and the sum
// where the chain spanned the overall line's extent, so one view held two rules).
TEST_F(BemassungTest, ChainPartsAndOverallLinesStateTheirOwnLengths)
{
    const struct {
        std::vector<double> x;
        double links, rechts; // the extent of the overall line
        std::vector<std::int32_t> zahlen; // the chain's parts from left to right, then the whole
    } faelle[] = {
        {{0, 1.2345, 2.469}, 0, 2.469, {1234, 1234, 2469}},
        {{-2.469, -1.2345, 0}, -2.469, 0, {1234, 1234, 2469}},
        {{0, 1.0005, 2.001, 3.0015}, 0, 3.0015, {1000, 1000, 1000, 3002}},
        {{0, 0.9995, 1.999, 2.9985}, 0, 2.9985, {1000, 1000, 1000, 2998}},
        {{0, 1.0005, 2.001}, -0.1, 2.001, {1000, 1000, 2101}},
        {{0, 1.0005, 2.001}, -0.0004, 2.0014, {1000, 1000, 2002}},
    };
    for (const auto& f : faelle) {
        BemassungsWerte w;
        w.box.Aufnehmen(f.links, 0, 0);
        w.box.Aufnehmen(f.rechts, 3, 2.5);
        w.X = f.x, w.Y = {0, 3}, w.Z = {0, 2.5};
        const auto linien = Masslinien(w, false, true, false, false); // the X chain and its overall line first
        std::vector<std::int32_t> zahlen;
        for (std::size_t i = 0; i < f.x.size(); ++i) zahlen.push_back(linien[i].Zahl.value_or(-1));
        EXPECT_EQ(zahlen, f.zahlen) << f.x.front() << " " << f.links;
    }
}

// Each part of a chain up a wall states its own length rounded alone, a half to the even
// millimetre, and the overall line the wall's height by the same rule, in the front view and in
// both side views, from the top down: 187,5 | 62,5 mm read 188 | 62 under 250, four parts of
// 203,125 mm 203 each under 812, seven of 1/7 m 143 each, eaves at 2000,5 under a wall of 3001
// 1000 | 2000 under 3001 (before: 187 | 63, one 204, one 142, 1000 | 2001, each tick at its
// rounded height; the wall of 812,5 mm read 813).
TEST_F(BemassungTest, HeightChainPartsRoundAloneUnderTheWallAsTyped)
{
    const auto gleich = [](double hoehe, int n) {
        std::vector<double> z;
        for (int k = 0; k <= n; ++k) z.push_back(hoehe * k / n);
        return z;
    };
    const struct {
        std::vector<double> z;
        std::vector<std::int32_t> zahlen; // the chain's parts from the top, then the overall line
    } faelle[] = {
        {{0, 0.0625, 0.25}, {188, 62, 250}},
        {gleich(0.8125, 4), {203, 203, 203, 203, 812}},
        {gleich(1.0, 7), {143, 143, 143, 143, 143, 143, 143, 1000}},
        {{0, 2.0005, 3.001}, {1000, 2000, 3001}},
    };
    for (const auto& f : faelle) {
        BemassungsWerte w;
        w.box.Aufnehmen(0, 0, f.z.front());
        w.box.Aufnehmen(4, 3, f.z.back());
        w.X = {0, 4}, w.Y = {0, 3}, w.Z = f.z;
        for (const auto& [vorne, links, rechts] : {std::tuple{true, false, false}, {false, true, false}, {false, false, true}}) {
            std::vector<std::int32_t> zahlen;
            for (const Masslinie& l : Masslinien(w, vorne, false, links, rechts))
                if (l.x1 == l.x2 && l.y1 == l.y2) // the lines up the wall
                    zahlen.push_back(l.Zahl.value_or(-1));
            EXPECT_EQ(zahlen, f.zahlen) << f.z.back() << " " << vorne << links << rechts;
        }
    }
}

TEST_F(BemassungTest, DrawsEnabledViewsAndRemovesThemWithShowOff)
{
    testModell();
    const auto linien = Masslinien(BemassungsWerteSammeln(Szene()), true, true, false, true).size();
    BemassungAktualisieren(true, true, true, false, true);
    ASSERT_EQ(std::size_t(Szene().AnzahlBemassungsObjekte), 4 * linien);
    const auto ids = gespeichert();
    for (auto id : ids) EXPECT_TRUE(player.ObjectVisible(id));

    const auto vorne = Masslinien(BemassungsWerteSammeln(Szene()), true, false, false, false).size();
    BemassungAktualisieren(true, true, false, false, false); // no removal in between: both stay
    EXPECT_EQ(std::size_t(Szene().AnzahlBemassungsObjekte), 4 * (linien + vorne));

    BemassungAktualisieren(false, true, true, true, true); // show off: only removes
    EXPECT_EQ(Szene().AnzahlBemassungsObjekte, 0);
    for (auto id : ids) {
        EXPECT_TRUE(player.ObjectExists(id)); // hidden, not deleted
        EXPECT_FALSE(player.ObjectVisible(id));
    }
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(Szene().BemassungsObjekte[i], 0);
}

TEST_F(BemassungTest, NoSegmentsOrNoPartsDrawNothing)
{
    BemassungAktualisieren(true, true, true, true, true);
    segmente = {SegmentSicht{&a, "Pultdach", {}}};
    BemassungAktualisieren(true, true, true, true, true);
    EXPECT_EQ(Szene().AnzahlBemassungsObjekte, 0);
    EXPECT_TRUE(player.ObjectIds().empty());
}

// The old store ended at 1001 ids (250 lines); the list now grows, and removal makes no player
// call for an id that names no object.
TEST_F(BemassungTest, StoreGrowsPastOldCapacityAndRemovalSkipsEmptyIds)
{
    Szene().AnzahlBemassungsObjekte = 1000;
    MasslinieZeichnen(player, {Bemassungsansicht::Rechts, 0, 0, 0, 0, 2, 0});
    ASSERT_EQ(Szene().AnzahlBemassungsObjekte, 1004);
    for (int i = 1000; i < 1004; ++i) EXPECT_GE(Szene().BemassungsObjekte[i], 1);

    erzeugungVerweigern();
    MasslinieZeichnen(player, {Bemassungsansicht::Oben, 0, 0, 0, 1, 0, 0});
    EXPECT_EQ(Szene().AnzahlBemassungsObjekte, 1008); // refused objects are stored as 0
    EXPECT_EQ(Szene().BemassungsObjekte[1004], 0);

    const std::int32_t ersteLinie = Szene().BemassungsObjekte[1000];
    const std::int32_t letztesObjekt = Szene().BemassungsObjekte[1003];
    BemassungLoeschen();
    EXPECT_EQ(Szene().AnzahlBemassungsObjekte, 0);
    EXPECT_FALSE(player.ObjectVisible(ersteLinie));
    EXPECT_EQ(player.CurrentObject(), letztesObjekt); // the zeros after it were not selected
}

// Each edit removes and redraws the lines: the objects one removal hid are deleted by the next,
// so hidden dimension objects do not pile up in the view.
TEST_F(BemassungTest, NextRemovalDeletesWhatTheLastOneHid)
{
    testModell();
    BemassungAktualisieren(true, true, true, false, true);
    const auto erste = gespeichert();
    BemassungLoeschen();
    BemassungAktualisieren(true, true, true, false, true);
    const auto zweite = gespeichert();
    BemassungLoeschen();
    for (auto id : erste) EXPECT_FALSE(player.ObjectExists(id));
    for (auto id : zweite) EXPECT_TRUE(player.ObjectExists(id) && !player.ObjectVisible(id));
    BemassungAktualisieren(true, true, true, false, true);
    BemassungLoeschen();
    EXPECT_EQ(player.ObjectIds().size(), zweite.size()) << "one hidden set at most";
}
