// Camera fitting to named views: the values of each view row for a known box, the stored
// parallel flag, the overview, the box over all parts, and the default box of an empty model.
#include "SzenenTestumgebung.h"

#include "scene/ColEinzelteil.h"
#include "scene/FunktionenKameraEinpassen.h"

#include <cmath>

using namespace Funktionen;

namespace {

// A box 4 wide, 3 deep, 2.5 high (dx = 5, dy = 4, dz = 3.5), centre (2, 1.5, 1.25).
Ausdehnung testBox()
{
    Ausdehnung b;
    b.Aufnehmen(0, 0, 0);
    b.Aufnehmen(4, 3, 2.5);
    return b;
}

void erwarteKamera(const KameraWerte& k, const KameraWerte& soll, const std::string& was)
{
    const double ist[] = {k.Px, k.Py, k.Pz, k.EyeX, k.EyeY, k.EyeZ, k.tanw};
    const double erwartet[] = {soll.Px, soll.Py, soll.Pz, soll.EyeX, soll.EyeY, soll.EyeZ, soll.tanw};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(ist[i], erwartet[i], 1e-6) << was << " value " << i;
    EXPECT_EQ(k.par, soll.par) << was;
}

class KameraTest : public SzenenTest {
protected:
    void SetUp() override
    {
        SzenenTest::SetUp();
        player.SetViewSize(1500, 1000); // aspect 1.5
        Szene().Segmente = [this] { return segmente; };
    }
    // One segment whose parts span the box (0, 0, 0) … (4, 3, 2.5).
    void testModell()
    {
        auto t = teile.Add();
        t->Art = "Traufe";
        t->x2 = 4, t->y2 = 3, t->z2 = 1;
        auto g = teile.Add();
        g->Art = "Glas"; // every kind counts for the camera
        g->z1 = 2.5;
        segmente = {SegmentSicht{&teile, "Pultdach", {}}};
    }

    ColEinzelteil teile;
    std::vector<SegmentSicht> segmente;
};

} // namespace

TEST_F(KameraTest, EveryNamedViewGivesItsRow)
{
    struct Fall {
        const char* name;
        bool par;
        KameraWerte soll;
    };
    const double s = 5.25; // larger(dx, 1.5 * dz); also larger(dy, 1.5 * dz) of the side views
    const Fall faelle[] = {
        {"vorne", false, {2, 0, 1.25, 2, -5, 1.25, s / 2 / 4, false}},           // tanw 0.65625
        {"vorne", true, {2, 0, 1.25, 2, -5, 1.25, s / 2 / 6, true}},             // D = dy/2 + 4: 0.4375
        {"hinten", false, {2, 0, 1.25, 2, 8, 1.25, s / 2 / 4, false}},
        {"vornelinks", true, {2, 1.5, 0.25, -2, -3, 2.5, s / 2 / 4, true}},
        {"vornerechts", false, {2, 1.5, 0.25, 6, -3, 2.5, s / 2 / 4, false}},
        {"links", false, {0, 1.501, 1.25, -5, 1.5, 1.25, s / 2 / 4, false}},
        {"rechts", true, {4, 1.501, 1.25, 9, 1.5, 1.25, s / 2 / 4, true}},
        {"oben", false, {2, 1.5, 0, 2, 1.499, 7.5, 6.0 / 2 / 4, false}},          // larger(5, 1.5 * 4)
        {"oben", true, {2, 1.5, 0, 2, 1.499, 7.5, 6.0 / 2 / 6.5, true}},          // D = |Zmax| + 4
        {"", true, {2, 1.5, 1, -2, -3.5, 4.5, 1 / 2.2, false}},                   // overview: M = 5
        {"Vorne", true, {2, 1.5, 1, -2, -3.5, 4.5, 1 / 2.2, false}},              // case-sensitive
        {"unbekannt", false, {2, 1.5, 1, -2, -3.5, 4.5, 1 / 2.2, false}},
    };
    for (const Fall& f : faelle)
        erwarteKamera(KameraFuerAnsicht(f.name, testBox(), 1.5f, f.par), f.soll,
                      std::string("'") + f.name + "' par " + (f.par ? "on" : "off"));
}

TEST_F(KameraTest, WideWindowMakesHeightDecide)
{
    // Aspect 4: front width 4 * 3.5 = 14 beats dx = 5; side 14 beats dy = 4.
    EXPECT_DOUBLE_EQ(KameraFuerAnsicht("vorne", testBox(), 4.0f, false).tanw, 14.0 / 2 / 4);
    EXPECT_DOUBLE_EQ(KameraFuerAnsicht("links", testBox(), 4.0f, false).tanw, 14.0 / 2 / 4);
}

TEST_F(KameraTest, FitsPartsOfAllSegmentsAndStoresTheSizes)
{
    testModell();
    wintergarten.par = true;
    std::vector<std::pair<double, double>> gemeldet;
    Szene().AuswertmasseGesetzt = [&](double b, double l) { gemeldet.push_back({b, l}); };

    O2CPlayer anderer; // the camera goes to the player passed; the aspect comes from the main view
    anderer.SetViewSize(100, 1000);
    KameraEinpassen(anderer, "vorne");

    float px, py, pz, ex, ey, ez, tanw;
    bool par = false;
    anderer.GetCamera(px, py, pz, ex, ey, ez, tanw, par);
    EXPECT_FLOAT_EQ(px, 2);
    EXPECT_FLOAT_EQ(py, 0);
    EXPECT_FLOAT_EQ(pz, 1.25f);
    EXPECT_FLOAT_EQ(ey, -5);
    EXPECT_FLOAT_EQ(tanw, 0.4375f);
    EXPECT_TRUE(par);
    EXPECT_DOUBLE_EQ(wintergarten.Auswertbreite, 5);
    EXPECT_DOUBLE_EQ(wintergarten.Auswertlaenge, 4);
    EXPECT_EQ(gemeldet, (std::vector<std::pair<double, double>>{{5, 4}}));
}

// The box over the parts follows every change of a segment's parts, also where a fitting found it
// before (each window built fits it again): a part added and taken out again, another list in the
// segment's place, a list emptied.
TEST_F(KameraTest, DieBoxFolgtJederAenderungDerTeile)
{
    testModell();
    const auto xmax = [&] { return TeileBox(Szene()).Xmax; };
    EXPECT_DOUBLE_EQ(xmax(), 4);
    auto weit = teile.Add();
    weit->x1 = weit->x2 = 10;
    EXPECT_DOUBLE_EQ(xmax(), 10);
    teile.Remove(teile.Count());
    EXPECT_DOUBLE_EQ(xmax(), 4);
    ColEinzelteil andere;
    andere.Add()->x2 = 7;
    segmente = {SegmentSicht{&teile, "Pultdach", {}}, SegmentSicht{&andere, "Pultdach", {}}};
    EXPECT_DOUBLE_EQ(xmax(), 7);
    segmente = {SegmentSicht{&andere, "Pultdach", {}}};
    EXPECT_DOUBLE_EQ(TeileBox(Szene()).Ymax, 0);
    andere.AlleLoeschen(player);
    EXPECT_DOUBLE_EQ(xmax(), 1.5); // the default box of 3 m
}

// An empty model used to give a box of 20001 m and a camera kilometres away; it now sees the
// default conservatory size from nearby.
TEST_F(KameraTest, EmptyModelFitsTheDefaultBox)
{
    struct Fall {
        double breite, laenge, hoehe;
        double dx, dy;
    };
    for (const Fall f : {Fall{0, 0, 0, 4, 4}, Fall{5, 3.5, 2.8, 6, 4.5}}) {
        wintergarten.Breite = f.breite, wintergarten.Laenge = f.laenge, wintergarten.Hoehe = f.hoehe;
        for (bool mitSegment : {false, true}) {
            segmente.clear();
            if (mitSegment) segmente.push_back(SegmentSicht{&teile, "Pultdach", {}}); // a segment without parts
            KameraEinpassen(player, "");
            EXPECT_DOUBLE_EQ(wintergarten.Auswertbreite, f.dx);
            EXPECT_DOUBLE_EQ(wintergarten.Auswertlaenge, f.dy);
            const o2c::Camera& k = player.camera();
            const double abstand = std::hypot(k.eyeX - k.px, k.eyeY - k.py, k.eyeZ - k.pz);
            EXPECT_LT(abstand, 15) << "breite " << f.breite;
            EXPECT_NEAR(k.px, 0, 1e-6); // the default box is centred on the Y axis
        }
    }
}

// "Alles" after the view was turned: the whole box from the present direction, filling the view.
TEST_F(KameraTest, OverviewFitsTheWholeBoxFromThePresentDirection)
{
    const Ausdehnung b = testBox();
    const o2c::Vec3 ecken[] = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {4, 3, 0}, {0, 0, 2.5}, {4, 0, 2.5}, {0, 3, 2.5}, {4, 3, 2.5}};
    struct Fall {
        const char* was;
        o2c::Vec3 auge; // looking at (2, 1.5, 1)
        float aspekt;
    };
    const Fall faelle[] = {
        {"from the front left, as at the start", {-6, -9, 5}, 1.5f},
        {"turned round to the back right", {30, 40, 3}, 1.5f},
        {"steeply from above, far off", {5, -1.5, 13}, 1.5f},
        {"close up from below, tall window", {2.5, 1.2, 0.9}, 0.5f},
    };
    for (const Fall& f : faelle) {
        const o2c::Camera jetzt{2, 1.5, 1, float(f.auge.x), float(f.auge.y), float(f.auge.z), 0.3f, true};
        const KameraWerte k = UebersichtEinpassen(b, jetzt, f.aspekt);
        EXPECT_FALSE(k.par) << f.was;
        const o2c::Vec3 vorher = (o2c::Vec3{2, 1.5, 1} - f.auge).normalized();
        const o2c::Vec3 nachher = o2c::Vec3{k.Px - k.EyeX, k.Py - k.EyeY, k.Pz - k.EyeZ}.normalized();
        EXPECT_GT(vorher.dot(nachher), 0.9999) << f.was << ": the direction stays";
        const o2c::Camera c{float(k.Px), float(k.Py), float(k.Pz), float(k.EyeX), float(k.EyeY), float(k.EyeZ), float(k.tanw), false};
        const auto rahmen = o2c::CameraFrame::make(c, f.aspekt, o2c::Box{});
        double groesste = 0;
        for (const auto& e : ecken) {
            const o2c::Vec3 v = rahmen.view.point(e); // the eye looks along −z
            ASSERT_LT(v.z, 0) << f.was << ": every corner in front of the eye";
            groesste = std::max({groesste, std::abs(v.x / v.z) / rahmen.halfWidth, std::abs(v.y / v.z) / rahmen.halfHeight});
        }
        EXPECT_LE(groesste, 1.0) << f.was << ": every corner within the view";
        EXPECT_GT(groesste, 0.85) << f.was << ": the box fills the view";
    }
    // No side to look from: the fixed overview.
    erwarteKamera(UebersichtEinpassen(b, o2c::Camera{1, 1, 1, 1, 1, 1, 0.4f, false}, 1.5f),
                  KameraFuerAnsicht("", b, 1.5f, false), "eye on the reference point");
    const KameraWerte oben = KameraFuerAnsicht("oben", b, 1.5f, false);
    const o2c::Camera vonOben{float(oben.Px), float(oben.Py), float(oben.Pz), float(oben.EyeX), float(oben.EyeY),
                              float(oben.EyeZ), float(oben.tanw), false};
    erwarteKamera(UebersichtEinpassen(b, vonOben, 1.5f),
                  KameraFuerAnsicht("", b, 1.5f, false), "after the top view");
}
