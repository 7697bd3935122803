// The scene control without a display: ids, the current object, placement in the frame the
// window parts rely on, extents, visibility, materials, textures, camera and picking.
#include "PlayerTestSupport.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using playertest::addBox;
using playertest::BoxShape;

namespace {

constexpr double Eps = 1e-5;

struct PlayerFixture : ::testing::Test {
    O2CPlayer player;
    O2cAreaConstructor k;
    void SetUp() override { k.SetPlayer(player); }

    o2c::Vec3 world(std::int32_t id, o2c::Vec3 local) const { return player.object(id)->transform.point(local); }
};

void expectNear(const o2c::Vec3& a, const o2c::Vec3& b)
{
    EXPECT_NEAR(a.x, b.x, Eps);
    EXPECT_NEAR(a.y, b.y, Eps);
    EXPECT_NEAR(a.z, b.z, Eps);
}

} // namespace

TEST_F(PlayerFixture, IdsStartAtOneAndAreNeverGivenTwice)
{
    std::int32_t a = addBox(k, {});
    std::int32_t b = addBox(k, {});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    player.ClearScene();
    EXPECT_EQ(addBox(k, {}), 3) << "an id kept from before the scene was emptied must not name a new object";
}

TEST_F(PlayerFixture, CallsOnMissingOrNonPositiveIdsChangeNothing)
{
    std::int32_t a = addBox(k, {});
    player.CurrentObject(a);
    player.ObjectTranslate(1, 2, 3);
    const o2c::Mat4 before = player.object(a)->transform;
    const std::int32_t materials = player.SceneMaterialCount();

    for (std::int32_t bad : {0, -1, 999}) {
        player.CurrentObject(bad);
        EXPECT_EQ(player.CurrentObject(), bad);
        player.ObjectTranslate(5, 5, 5);
        player.ObjectTranslate2(5, 5, 5);
        player.ObjectRotate(0, 0, 1, 90);
        player.ObjectRotate2(0, 0, 1, 90);
        player.ObjectScale(2, 2, 2);
        player.ObjectShow(false);
        player.ObjectResetTransform();
        EXPECT_FALSE(player.ReplaceTexture(0, "x.bmp"));
        EXPECT_EQ(player.ObjectGetExtendX(true), 0.0f);
        player.ObjectDelete();
    }
    ASSERT_TRUE(player.ObjectExists(a));
    EXPECT_TRUE(player.ObjectVisible(a));
    EXPECT_EQ(player.SceneMaterialCount(), materials);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_EQ(player.object(a)->transform.m[c][r], before.m[c][r]);
}

TEST_F(PlayerFixture, DeletedIdStaysDeadAndCurrentObjectDoesNotMove)
{
    std::int32_t a = addBox(k, {});
    std::int32_t b = addBox(k, {});
    player.CurrentObject(a);
    player.ObjectDelete();
    EXPECT_FALSE(player.ObjectExists(a));
    player.ObjectTranslate(1, 0, 0); // still on the deleted id
    EXPECT_EQ(player.GetObjectX(b), 0.0f);
    EXPECT_EQ(player.CurrentObject(), a);
}

TEST_F(PlayerFixture, AddObjectOfMissingFileFailsAndLeavesSceneAlone)
{
    addBox(k, {});
    EXPECT_LE(player.AddObject("/nonexistent/Objekte/fehlt.aco"), 0);
    EXPECT_LE(player.AddObject(""), 0);
    EXPECT_EQ(player.ObjectIds().size(), 1u);
    EXPECT_FALSE(player.LetzterFehler().empty());
}

TEST_F(PlayerFixture, WindowPartPlacementPutsLocalPointsOnTheWorld)
{
    // Turn by wz + 180 about the own Z, then the origin onto the placement point of the marked
    // element (X, Y) and the unit's width L: px = X + L/2 · cos wz, py = Y + L/2 · sin wz.
    struct Case {
        double wz, x, y, breite;
        o2c::Vec3 local, world;
    };
    const Case cases[] = {
        {0, 5, 2, 1, {0, 0, 1.2}, {5.5, 2, 1.2}},
        {0, 5, 2, 1, {0.5, 0, 0}, {5, 2, 0}},
        {0, 5, 2, 1, {1, 0, 0}, {4.5, 2, 0}},
        {0, 5, 2, 1, {0, 0.1, 0}, {5.5, 1.9, 0}},
        {90, 5, 2, 1, {0, 0, 0}, {5, 2.5, 0}},
        {90, 5, 2, 1, {0.5, 0, 0.7}, {5, 2, 0.7}},
    };
    for (const auto& c : cases) {
        std::int32_t id = addBox(k, {});
        player.CurrentObject(id);
        player.ObjectRotate(0, 0, 1, float(c.wz + 180));
        player.ObjectTranslate2(float(c.x + c.breite / 2 * std::cos(c.wz * M_PI / 180)),
                                float(c.y + c.breite / 2 * std::sin(c.wz * M_PI / 180)), 0);
        player.ObjectShow(true);
        SCOPED_TRACE("wz " + std::to_string(c.wz) + ", local " + std::to_string(c.local.x) + " " +
                     std::to_string(c.local.y));
        expectNear(world(id, c.local), c.world);
    }
}

namespace {

// A fitting placed in a unit standing at (2, 3), width 1.2, turned wz = 30; then its own steps.
// Each case names local points of the object and where they must end in the unit's frame
// (x across, y depth with +y outside, z up).
struct Fitting {
    const char* name;
    const BoxShape* shape; // the default box where none is named (held by pointer: GCC 12 at -O3
                           // takes a string member of an aggregate array for uninitialised)
    std::function<void(O2CPlayer&)> steps;
    std::vector<std::pair<o2c::Vec3, o2c::Vec3>> localToUnit;
};

constexpr double Wz = 30, UnitX = 2, UnitY = 3, Breite = 1.2;
constexpr double T = 0.078, Yg = -0.02, B = 0.07; // sash depth, glass plane, sash face width
constexpr double P = 0.07;                          // outer frame depth

o2c::Vec3 unitToWorld(const o2c::Vec3& u)
{
    const double theta = (Wz + 180) * M_PI / 180;
    const double px = UnitX + Breite / 2 * std::cos(Wz * M_PI / 180);
    const double py = UnitY + Breite / 2 * std::sin(Wz * M_PI / 180);
    return {px + u.x * std::cos(theta) - u.y * std::sin(theta), py + u.x * std::sin(theta) + u.y * std::cos(theta), u.z};
}

// The add-on object steps for keys 701 (inside) and 702 (outside): to the glass plane and up by
// e3, sized by m1 and m2, across by a, beyond the glass plane by e2 (all mm but a).
void zusatzobjekt(O2CPlayer& p, bool aussen, double m1, double m2, double a, double e2, double e3)
{
    p.ObjectTranslate(0, float(Yg), 0);
    p.ObjectTranslate(0, 0, float(e3 / 1000));
    auto faktor = [](double m, float e) {
        double f = m / e / 1000;
        return f == 0 ? 1.0 : f;
    };
    double sx = faktor(m1, p.ObjectGetExtendX(true)), sy = faktor(m2, p.ObjectGetExtendY(true));
    if (m1 != 0) p.ObjectScale(float(sx), 1, 1);
    if (m2 != 0) p.ObjectScale(1, float(sy), 1);
    p.ObjectTranslate(float(a / sx), 0, 0);
    double hy = p.ObjectGetExtendY(false);
    double tiefe = (hy * 1000 / 2 + e2 / sy) / 1000;
    p.ObjectTranslate(0, float(aussen ? tiefe : -tiefe), 0);
    if (!aussen) p.ObjectRotate2(0, 0, 1, 180);
}

} // namespace

TEST_F(PlayerFixture, FittingsEndWhereTheUnitFrameSays)
{
    const BoxShape zusatz = playertest::boxAt({-0.1, -0.05, -0.15}, {0.1, 0.05, 0.15}); // 0.2 × 0.1 × 0.3
    const std::vector<Fitting> cases = {
        // Hinge 1 of a sash hinged right, opening inwards, outline (0, 0)–(1, 1.2): at
        // (1.005, −(P/2 + 0.005), 0.1), turned half about the vertical.
        {"hinge RECHTS INNEN", {},
         [](O2CPlayer& p) {
             p.ObjectTranslate(0, float(-(P / 2 + 0.005)), 0);
             p.ObjectTranslate(1.005f, 0, 0);
             p.ObjectTranslate(0, 0, 0.1f);
             p.ObjectRotate2(0, 0, 1, 180);
         },
         {{{0, 0, 0}, {1.005, -0.04, 0.1}}, {{1, 0, 0}, {0.005, -0.04, 0.1}}, {{0, 1, 0}, {1.005, -1.04, 0.1}}}},
        // "OBEN": across minX + 0.1, up maxY + 0.005, laid along the upper edge by a quarter turn
        // about the depth axis (own Z then runs along the unit's +X).
        {"hinge OBEN AUSSEN", {},
         [](O2CPlayer& p) {
             p.ObjectTranslate(0, float(P / 2 + 0.005), 0);
             p.ObjectTranslate(0.1f, 0, 0);
             p.ObjectTranslate(0, 0, 1.205f);
             p.ObjectRotate(0, 1, 0, 90);
         },
         {{{0, 0, 0}, {0.1, 0.04, 1.205}}, {{0, 0, 1}, {1.1, 0.04, 1.205}}, {{1, 0, 0}, {0.1, 0.04, 0.205}}}},
        // Handle "OBEN" of an inward-opening sash, outline (0, 0)–(1, 1.5): depth T/2 + Yg + 0.04,
        // across 0.5, up 1.5 − B/2, then the quarter turn about the depth axis.
        {"handle OBEN INNEN", {},
         [](O2CPlayer& p) {
             p.ObjectTranslate(0, float(T / 2 + Yg + 0.040), 0);
             p.ObjectTranslate(0.5f, 0, 0);
             p.ObjectTranslate(0, 0, float(1.5 - B / 2));
             p.ObjectRotate(0, 1, 0, 90);
         },
         {{{0, 0, 0}, {0.5, T / 2 + Yg + 0.04, 1.5 - B / 2}}, {{0, 0, -1}, {-0.5, T / 2 + Yg + 0.04, 1.5 - B / 2}}}},
        // Handle with key 10000, "RECHTS": depth Yg − T − 0.010, across 1 − B/2, up to the middle
        // of the right edge, then half a turn about the vertical.
        {"handle RECHTS key 10000", {},
         [](O2CPlayer& p) {
             p.ObjectTranslate(0, float(Yg - T - 0.010), 0);
             p.ObjectTranslate(float(1 - B / 2), 0, 0);
             p.ObjectTranslate(0, 0, 0.75f);
             p.ObjectRotate2(0, 0, 1, 180);
         },
         {{{0, 0, 0}, {1 - B / 2, Yg - T - 0.01, 0.75}}, {{0, -1, 0}, {1 - B / 2, Yg - T - 0.01 + 1, 0.75}}}},
        // Key 702 (outside), "RECHTS", inner outline 0.1 … 0.9, Einbaumass1 50: a = 0.15; M1 400
        // (sx = 2), M2 200 (sy = 2), Einbaumass2 20, Einbaumass3 100. Its inner face lies 20 mm
        // outside the glass plane; it is 0.4 wide and 0.2 deep.
        {"add-on 702 RECHTS", &zusatz, [](O2CPlayer& p) { zusatzobjekt(p, true, 400, 200, 0.15, 20, 100); },
         {{{0, 0, 0}, {0.15, Yg + 0.02 + 0.1, 0.1}},
          {{0.1, -0.05, 0}, {0.15 + 0.2, Yg + 0.02, 0.1}},
          {{-0.1, 0.05, 0.15}, {0.15 - 0.2, Yg + 0.22, 0.25}}}},
        // The same as key 701 (inside): a = maxX − E1 = 0.85, beyond the glass plane to the
        // inside, turned half about the vertical after its depth move.
        {"add-on 701 RECHTS", &zusatz, [](O2CPlayer& p) { zusatzobjekt(p, false, 400, 0, 0.85, 20, 100); },
         {{{0, 0, 0}, {0.85, Yg - 0.02 - 0.05, 0.1}},
          {{0, -0.05, 0}, {0.85, Yg - 0.02, 0.1}},
          {{0.1, 0, 0}, {0.85 - 0.2, Yg - 0.07, 0.1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t id = addBox(k, c.shape ? *c.shape : BoxShape{});
        player.CurrentObject(id);
        player.ObjectRotate(0, 0, 1, float(Wz + 180));
        const o2c::Vec3 placement = unitToWorld({0, 0, 0});
        player.ObjectTranslate2(float(placement.x), float(placement.y), 0);
        player.ObjectShow(true);
        c.steps(player);
        for (const auto& [local, unit] : c.localToUnit) {
            SCOPED_TRACE("local " + std::to_string(local.x) + " " + std::to_string(local.y) + " " +
                         std::to_string(local.z));
            expectNear(world(id, local), unitToWorld(unit));
        }
    }
}

TEST_F(PlayerFixture, DraggedFurnitureDropsOntoTheGround)
{
    // A furniture object 0.5 m high, stretched to dZ = 1 m, dragged to height 3: the drop moves
    // it by −b · e / d in its scaled frame, e its unscaled height and b = z − d/2.
    std::int32_t id = addBox(k, playertest::boxAt({-0.3, -0.2, -0.25}, {0.3, 0.2, 0.25}));
    player.CurrentObject(id);
    player.ObjectTranslate(1, 2, 3);
    player.ObjectRotate2(0, 0, 1, 40);
    player.ObjectScale(1, 1, 2);
    const double d = 1, e = player.ObjectGetExtendZ(false);
    const double b = player.GetObjectZ(id) - d / 2;
    player.ObjectTranslate(0, 0, float(-b * e / d));
    EXPECT_NEAR(player.GetObjectZ(id), 0.5, 1e-6);
    EXPECT_NEAR(player.SceneBox().min.z, 0, 1e-6) << "it stands on the ground";
    EXPECT_NEAR(player.GetObjectX(id), 1, 1e-6);
}

TEST_F(PlayerFixture, Rotate2TurnsAboutTheWorldVerticalLikeTheFurnitureRecord)
{
    // Box of the bounding box: own Y first, then Rotate2 about Z — the same pose as a furniture
    // object turned about Z and then about its own Y.
    std::int32_t box = addBox(k, {});
    std::int32_t obj = addBox(k, {});
    player.CurrentObject(box);
    player.ObjectTranslate(1, 2, 3);
    player.ObjectRotate(0, 1, 0, 20);
    player.ObjectRotate2(0, 0, 1, 70);
    player.CurrentObject(obj);
    player.ObjectTranslate(1, 2, 3);
    player.ObjectRotate2(0, 0, 1, 70);
    player.ObjectRotate(0, 1, 0, 20);
    for (o2c::Vec3 p : {o2c::Vec3{1, 0, 0}, o2c::Vec3{0, 1, 0}, o2c::Vec3{0, 0, 1}})
        expectNear(world(box, p), world(obj, p));
}

TEST_F(PlayerFixture, ExtentsBeforeAndAfterScaling)
{
    std::int32_t id = addBox(k, playertest::boxAt({0, 0, 0}, {2, 1, 0.5}));
    player.CurrentObject(id);
    player.ObjectRotate(0, 0, 1, 37); // extents are along the own axes, unchanged by turns
    EXPECT_NEAR(player.ObjectGetExtendX(true), 2, Eps);
    EXPECT_NEAR(player.ObjectGetExtendY(true), 1, Eps);
    EXPECT_NEAR(player.ObjectGetExtendZ(true), 0.5, Eps);
    player.ObjectScale(3, 1, 1);
    player.ObjectScale(1, 0.5, 1);
    EXPECT_NEAR(player.ObjectGetExtendX(true), 6, Eps);
    EXPECT_NEAR(player.ObjectGetExtendY(true), 0.5, Eps);
    EXPECT_NEAR(player.ObjectGetExtendX(false), 2, Eps) << "False gives the unscaled size";
    EXPECT_NEAR(player.ObjectGetExtendY(false), 1, Eps);
    // Half the unscaled size moved in the scaled frame is half the real size.
    float x0 = player.GetObjectX(id), y0 = player.GetObjectY(id);
    player.ObjectTranslate(player.ObjectGetExtendX(false) / 2, 0, 0);
    EXPECT_NEAR(std::hypot(player.GetObjectX(id) - x0, player.GetObjectY(id) - y0), 3, Eps);
    player.ObjectResetTransform();
    EXPECT_NEAR(player.ObjectGetExtendX(true), 2, Eps);
    EXPECT_EQ(player.GetObjectX(id), 0.0f);

    // A turn after a stretch turns the stretched object as it stands (no shear); a factor of 0
    // changes nothing.
    player.ObjectScale(3, 1, 1);
    player.ObjectScale(0, 1, 1);
    player.ObjectRotate(0, 0, 1, 90);
    EXPECT_NEAR(player.ObjectGetExtendX(true), 6, Eps);
    expectNear(world(id, {2, 0, 0}), {0, 6, 0});
    expectNear(world(id, {0, 1, 0}), {-1, 0, 0});
}

TEST_F(PlayerFixture, ShowHideAndDeleteTakeItsMaterials)
{
    std::int32_t a = addBox(k, playertest::boxAt({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, 0x0000FF));
    std::int32_t b = addBox(k, playertest::boxAt({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, 0x00FF00));
    player.CurrentObject(a);
    player.ObjectShow(false);
    EXPECT_FALSE(player.ObjectVisible(a));
    EXPECT_TRUE(player.ObjectExists(a)) << "hidden objects stay in the scene";
    float sx, sy, sz;
    player.GetSceneExtent(false, sx, sy, sz);
    EXPECT_NEAR(sx, 1, Eps);
    player.ObjectShow(true);
    EXPECT_TRUE(player.ObjectVisible(a));

    EXPECT_EQ(player.SceneMaterialCount(), 2);
    player.ObjectDelete();
    ASSERT_EQ(player.SceneMaterialCount(), 1);
    std::int32_t c1, c2, flags;
    float f1, f2, f3, t;
    ASSERT_TRUE(player.GetMaterial(0, c1, c2, f1, f2, f3, t, flags));
    EXPECT_EQ(c1, 0x00FF00) << "the remaining material is that of object " << b;
}

TEST_F(PlayerFixture, NewestMaterialRoundTripsThroughGetAndSet)
{
    addBox(k, {});
    BoxShape glass = playertest::boxAt({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, 0xFF0000);
    glass.transparency = 0.5f;
    glass.glass = true;
    player.CurrentObject(addBox(k, glass)); // as the part builders do
    std::int32_t n = player.GetMaterialCount();
    EXPECT_EQ(n, 2);
    std::int32_t c1, c2, flags;
    float f1, f2, f3, t;
    ASSERT_TRUE(player.GetMaterial(n - 1, c1, c2, f1, f2, f3, t, flags));
    EXPECT_EQ(c1, 0xFF0000);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_EQ(flags, 0);
    // The node sphere recipe: both colours red, the rest as read, 1.01 last.
    ASSERT_TRUE(player.SetMaterial(n - 1, 0x0000FF, 0x0000FF, f1, f2, f3, t, flags, 1.01f));
    std::int32_t d1, d2, dflags;
    float g1, g2, g3, u;
    ASSERT_TRUE(player.GetMaterial(n - 1, d1, d2, g1, g2, g3, u, dflags));
    EXPECT_EQ(d1, 0x0000FF);
    EXPECT_EQ(d2, 0x0000FF);
    EXPECT_EQ(g1, f1);
    EXPECT_EQ(u, t);
    EXPECT_FLOAT_EQ(player.object(2)->materials[0]->values.extra, 1.01f);
    EXPECT_FALSE(player.GetMaterial(n, d1, d2, g1, g2, g3, u, dflags));
    EXPECT_FALSE(player.SetMaterial(-1, 0, 0, 0, 0, 0, 0, 0, 1.01f));
}

TEST_F(PlayerFixture, MaterialCountMinusOneIsTheCurrentObjects)
{
    // Node spheres: the clicked one turns red through material count − 1, the others stay blue.
    std::vector<std::int32_t> spheres;
    for (int i = 0; i < 3; ++i) spheres.push_back(addBox(k, playertest::boxAt({-0.1, -0.1, -0.1}, {0.1, 0.1, 0.1}, 0xFF0000)));
    auto recolour = [&](std::int32_t id, std::int32_t rgb) {
        player.CurrentObject(id);
        std::int32_t c1 = 0, c2 = 0, flags = 0;
        float f1 = 0, f2 = 0, f3 = 0, t = 0;
        player.GetMaterial(player.GetMaterialCount() - 1, c1, c2, f1, f2, f3, t, flags);
        player.SetMaterial(player.GetMaterialCount() - 1, rgb, rgb, f1, f2, f3, t, flags, 1.01f);
        player.ObjectShow(false);
        player.ObjectShow(true);
    };
    auto colour = [&](std::int32_t id) { return player.object(id)->materials[0]->values.color; };
    recolour(spheres[1], 0x0000FF);
    EXPECT_EQ(colour(spheres[0]), 0xFF0000);
    EXPECT_EQ(colour(spheres[1]), 0x0000FF);
    EXPECT_EQ(colour(spheres[2]), 0xFF0000);

    // A sphere that could not be loaded, or one that is gone, recolours nothing.
    recolour(-1, 0x00FF00);
    player.CurrentObject(spheres[0]);
    player.ObjectDelete();
    recolour(spheres[0], 0x00FF00);
    EXPECT_EQ(player.GetMaterialCount(), 0);
    EXPECT_EQ(colour(spheres[1]), 0x0000FF);
    EXPECT_EQ(colour(spheres[2]), 0xFF0000);
}

TEST_F(PlayerFixture, ReplaceTextureSwapsOneSlotOfTheCurrentObject)
{
    testsupport::TempDir dir;
    std::string red = playertest::writeColourPicture((dir / "rot.bmp").string(), 0x0000FF);
    std::string green = playertest::writeColourPicture((dir / "gruen.bmp").string(), 0x00FF00);
    std::int32_t a = addBox(k, {.texture = red});
    std::int32_t b = addBox(k, {.texture = red});
    player.CurrentObject(a);
    ASSERT_EQ(player.object(a)->textures.size(), 1u);
    EXPECT_TRUE(player.ReplaceTexture(0, green));
    EXPECT_EQ(player.object(a)->textures[0]->image.pixelColor(0, 0), QColor(0, 255, 0));
    EXPECT_EQ(player.object(b)->textures[0]->image.pixelColor(0, 0), QColor(255, 0, 0)) << "only the current object";
    EXPECT_FALSE(player.ReplaceTexture(1, green)) << "no slot 1";
    EXPECT_FALSE(player.ReplaceTexture(0, (dir / "fehlt.bmp").string()));
    EXPECT_EQ(player.object(a)->textures[0]->image.pixelColor(0, 0), QColor(0, 255, 0));
}

TEST_F(PlayerFixture, CameraRoundTripsExactly)
{
    player.SetCamera(1.25f, -2.5f, 0.75f, -8.125f, -11.0f, 4.5f, 0.65625f, true);
    float v[7];
    bool par = false;
    player.GetCamera(v[0], v[1], v[2], v[3], v[4], v[5], v[6], par);
    const float want[7] = {1.25f, -2.5f, 0.75f, -8.125f, -11.0f, 4.5f, 0.65625f};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(v[i], want[i]);
    EXPECT_TRUE(par);
}

TEST_F(PlayerFixture, PickingFindsTheNearestClickableObject)
{
    std::int32_t nearBox = addBox(k, playertest::boxAt({-0.5, -3.5, -0.5}, {0.5, -2.5, 0.5}));
    std::int32_t farBox = addBox(k, playertest::boxAt({-0.5, 2.5, -0.5}, {0.5, 3.5, 0.5}));
    std::int32_t plain = addBox(k, playertest::boxAt({-0.5, -6.5, -0.5}, {0.5, -5.5, 0.5})); // flags 0: not clickable
    player.SetViewSize(200, 100);
    player.SetCamera(0, 0, 0, 0, -10, 0, 0.4f, false);
    player.SetObjectFlags(nearBox, 15);
    player.SetObjectFlags(farBox, 33);
    double d = 0;
    EXPECT_EQ(player.PickObject(100, 50, &d), nearBox);
    EXPECT_NEAR(d, 6.5, 1e-6);
    EXPECT_EQ(player.PickObject(5, 5), 0) << "nothing there";

    player.SetObjectFlags(nearBox, 0);
    EXPECT_EQ(player.PickObject(100, 50), farBox);
    player.CurrentObject(farBox);
    player.ObjectShow(false);
    EXPECT_EQ(player.PickObject(100, 50), 0);
    (void)plain;

    // Parallel projection picks the same way.
    player.ObjectShow(true);
    player.SetCamera(0, 0, 0, 0, -10, 0, 0.4f, true);
    EXPECT_EQ(player.PickObject(100, 50), farBox);
}

TEST_F(PlayerFixture, ClickAndDragRaiseTheEvents)
{
    std::int32_t id = addBox(k, {});
    player.SetObjectFlags(id, 33);
    player.SetViewSize(200, 200);
    player.SetCamera(0, 0, 0, 0, -10, 10, 0.4f, false);
    std::vector<std::pair<std::int32_t, std::int32_t>> clicks, moves;
    player.ObjectClicked = [&](std::int32_t i, std::int32_t x, std::int32_t) { clicks.push_back({i, x}); };
    player.ObjectMoved = [&](std::int32_t i, std::int32_t code) { moves.push_back({i, code}); };

    EXPECT_EQ(player.MousePress(100, 100), id);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, id);
    ASSERT_TRUE(player.BeginDrag(id, 100, 100));
    player.DragTo(140, 100);
    player.EndDrag();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], std::make_pair(id, 0));
    EXPECT_EQ(moves[1], std::make_pair(id, 1));
    EXPECT_GT(player.GetObjectX(id), 0.1f);
    EXPECT_NEAR(player.GetObjectZ(id), 0, 1e-6) << "dragged in the horizontal plane";

    player.SetObjectFlags(id, 15);
    EXPECT_FALSE(player.BeginDrag(id, 100, 100)) << "a node sphere is clickable but not draggable";
    player.ClickOther(3, 3);
    EXPECT_EQ(clicks.back().first, 0) << "nothing hit";
    // A click on an object that is not clickable (a part of the building) still names it, so
    // that the handlers can tell "something was hit" (id > 0) from "nothing".
    player.CurrentObject(id);
    player.ObjectResetTransform(); // back under the middle of the view
    player.SetObjectFlags(id, 0);
    EXPECT_EQ(player.MousePress(100, 100), 0);
    player.ClickOther(100, 100);
    EXPECT_EQ(clicks.back().first, id);
}

TEST_F(PlayerFixture, RedrawSwitchHoldsBackChangeNotices)
{
    int notices = 0;
    player.addChangeListener([&] { ++notices; });
    player.SetRedrawEnabled(false);
    addBox(k, {});
    player.BackColor(0x123456);
    EXPECT_EQ(notices, 0);
    player.SetRedrawEnabled(true);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(player.BackColor(), 0x123456);
    // Let go after a hold with nothing changed, it still asks once (a view resized meanwhile kept
    // its frame); switched on while on, it asks nothing.
    player.SetRedrawEnabled(false);
    player.SetRedrawEnabled(true);
    EXPECT_EQ(notices, 2);
    player.SetRedrawEnabled(true);
    EXPECT_EQ(notices, 2);
}

TEST_F(PlayerFixture, NavigationKeepsTheReferencePointAndDistance)
{
    player.SetCamera(1, 2, 0, 1, -8, 0, 0.4f, false);
    player.OrbitCamera(90, 0);
    const o2c::Camera& c = player.camera();
    EXPECT_NEAR(c.eyeX, 11, 1e-4);
    EXPECT_NEAR(c.eyeY, 2, 1e-4);
    player.OrbitCamera(0, 120); // limited short of straight above
    EXPECT_LT(player.camera().eyeZ, 10.0f);
    EXPECT_GT(player.camera().eyeZ, 9.9f);
    player.ZoomCamera(0.5);
    o2c::Vec3 v{player.camera().eyeX - 1.0, player.camera().eyeY - 2.0, player.camera().eyeZ - 0.0};
    EXPECT_NEAR(v.length(), 5, 1e-4);
}
