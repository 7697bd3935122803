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
    const std::int32_t materials = player.GetMaterialCount();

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
    EXPECT_EQ(player.GetMaterialCount(), materials);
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

// The window part recipe: turn about the own Z, place along world axes, then move along the own
// axes (also after scaling) and turn the fitting about its own vertical axis.
TEST_F(PlayerFixture, WindowPartPlacementInItsOwnFrame)
{
    std::int32_t id = addBox(k, playertest::boxAt({0, 0, 0}, {1, 0.1, 0.1}));
    player.CurrentObject(id);
    player.ObjectRotate(0, 0, 1, 90);     // own +X now along world +Y
    player.ObjectTranslate2(5, 6, 0);     // origin at the world point, whatever the turn
    expectNear(world(id, {0, 0, 0}), {5, 6, 0});
    expectNear(world(id, {1, 0, 0}), {5, 7, 0});
    player.ObjectTranslate(0, 0.5, 0);    // along the own Y, which is world −X
    expectNear(world(id, {0, 0, 0}), {4.5, 6, 0});
    player.ObjectScale(2, 1, 1);
    player.ObjectTranslate(1, 0, 0);      // in the scaled frame: two metres along world +Y
    expectNear(world(id, {0, 0, 0}), {4.5, 8, 0});
    expectNear(world(id, {1, 0, 0}), {4.5, 10, 0});
}

TEST_F(PlayerFixture, HingeOfInwardSashEndsWhereTheUnitFrameSays)
{
    // Unit at (px, py) turned by wz + 180; hinge 1 of a sash hinged right, opening inwards, depth
    // T = 0.07: (1.005, −0.04, 0.1) of the unit's frame, turned half about its vertical axis.
    const double theta = 30 + 180;
    const double px = 2, py = 3;
    std::int32_t id = addBox(k, playertest::boxAt({0, 0, 0}, {0.02, 0.01, 0.1}));
    player.CurrentObject(id);
    player.ObjectRotate(0, 0, 1, float(theta));
    player.ObjectTranslate2(float(px), float(py), 0);
    player.ObjectShow(true);
    player.ObjectTranslate(0, -0.04f, 0);
    player.ObjectTranslate(1.005f, 0, 0);
    player.ObjectTranslate(0, 0, 0.1f);
    player.ObjectRotate2(0, 0, 1, 180);

    const double c = std::cos(theta * M_PI / 180), s = std::sin(theta * M_PI / 180);
    auto unit = [&](double x, double y, double z) { return o2c::Vec3{px + x * c - y * s, py + x * s + y * c, z}; };
    float x, y, z;
    ASSERT_TRUE(player.GetObjectPosition(id, x, y, z));
    EXPECT_NEAR(x, unit(1.005, -0.04, 0.1).x, 1e-4);
    EXPECT_NEAR(y, unit(1.005, -0.04, 0.1).y, 1e-4);
    EXPECT_NEAR(z, 0.1, 1e-5);
    // Turned 180 degrees: the hinge's own +X now points along the unit's −X.
    o2c::Vec3 along = world(id, {1, 0, 0}) - world(id, {0, 0, 0});
    expectNear(along, o2c::Vec3{-c, -s, 0});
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

    EXPECT_EQ(player.GetMaterialCount(), 2);
    player.ObjectDelete();
    ASSERT_EQ(player.GetMaterialCount(), 1);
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
    addBox(k, glass);
    std::int32_t n = player.GetMaterialCount();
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
    player.ClickNothing(3, 3);
    EXPECT_EQ(clicks.back().first, 0);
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
