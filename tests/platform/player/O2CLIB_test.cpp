// Inserting object files placed, turned and sized in one call, and the player's registry values.
#include "PlayerTestSupport.h"

#include "platform/player/O2CLIB.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Each test gets its own temporary directory and a fresh player, so ids and the current object
// start from nothing in every case.
struct ObjektEinfuegenFixture : ::testing::Test {
    testsupport::TempDir dir;
    O2CPlayer player;
    std::string box; // 2 × 1 × 0.5 m, origin at its centre

    // The box spans -1..1, -0.5..0.5 and -0.25..0.25, so its sizes are 2, 1 and 0.5 with its
    // centre at the origin; the positions and extents the tests expect follow from these numbers.
    void SetUp() override { box = playertest::writeBoxFile((dir / "kiste.aco").string(), playertest::boxAt({-1, -0.5, -0.25}, {1, 0.5, 0.25})); }
};

} // namespace

TEST_F(ObjektEinfuegenFixture, MissingFileGivesMinusOneAndNoObject)
{
    double dx = 0, dy = 0, dz = 0;
    // The size outputs are left as passed in when the file cannot be read.
    EXPECT_EQ(O2CLIB::ObjektEinfuegen(player, (dir / "fehlt.aco").string(), 1, 2, 3, 0, 0, 0, 0, 0, 0, dx, dy, dz), -1);
    EXPECT_TRUE(player.ObjectIds().empty());
    EXPECT_EQ(player.CurrentObject(), 0) << "no further player call";
    EXPECT_EQ(dx, 0);
}

TEST_F(ObjektEinfuegenFixture, GroundHeightLiftsOntoTheGroundAndWritesSizesBack)
{
    double dx = 0, dy = 0, dz = 0;
    // With AufDenBoden as the height, the box is raised by half its height: its bottom lies at
    // -0.25 below its centre, so z comes out as 0.25. Sizes passed as 0 are filled with the box's
    // own extents 2, 1 and 0.5.
    std::int32_t id = O2CLIB::ObjektEinfuegen(player, box, 3, 4, O2CLIB::AufDenBoden, 0, 0, 0, 0, 0, 0, dx, dy, dz);
    ASSERT_GE(id, 1);
    EXPECT_EQ(player.CurrentObject(), id);
    EXPECT_TRUE(player.ObjectVisible(id));
    float x, y, z;
    player.GetObjectPosition(id, x, y, z);
    EXPECT_NEAR(x, 3, 1e-6);
    EXPECT_NEAR(y, 4, 1e-6);
    EXPECT_NEAR(z, 0.25, 1e-6) << "half its height";
    EXPECT_NEAR(dx, 2, 1e-6);
    EXPECT_NEAR(dy, 1, 1e-6);
    EXPECT_NEAR(dz, 0.5, 1e-6);
}

TEST_F(ObjektEinfuegenFixture, AnyOtherHeightIsAnOrdinaryHeight)
{
    double dx = 0, dy = 0, dz = 0;
    // A height other than AufDenBoden, even a large negative one, is used as the object's z as it
    // stands.
    std::int32_t id = O2CLIB::ObjektEinfuegen(player, box, 0, 0, -9999.99, 0, 0, 0, 0, 0, 0, dx, dy, dz);
    EXPECT_NEAR(player.GetObjectZ(id), -9999.99, 1e-3);
}

TEST_F(ObjektEinfuegenFixture, SizeForOneAxisScalesOnlyThatAxis)
{
    double dx = 3, dy = 0, dz = 0;
    // A nonzero size scales only its own axis: dx 3 stretches x from 2 to 3, a factor of 1.5,
    // while y and z keep 1 and 0.5.
    std::int32_t id = O2CLIB::ObjektEinfuegen(player, box, 0, 0, 0, 0, 0, 0, 0, 0, 0, dx, dy, dz);
    player.CurrentObject(id);
    EXPECT_NEAR(player.ObjectGetExtendX(true), 3, 1e-6);
    EXPECT_NEAR(player.ObjectGetExtendY(true), 1, 1e-6);
    EXPECT_NEAR(player.ObjectGetExtendZ(true), 0.5, 1e-6);
    EXPECT_EQ(dx, 3) << "a given size is not written back";
    EXPECT_NEAR(dy, 1, 1e-6);
    EXPECT_NEAR(dz, 0.5, 1e-6);
}

TEST_F(ObjektEinfuegenFixture, TurnsComeInOrderAndSizesFollowTheOwnAxes)
{
    // A roof flap: turned about Z, then tilted about its own Y, then sized along its own axes.
    double dx = 1.5, dy = 0.8, dz = 0;
    // Extents are measured along the object's own axes, so the turns leave the given sizes 1.5 and
    // 0.8 intact, and dz, passed as 0, receives the unscaled 0.5.
    std::int32_t id = O2CLIB::ObjektEinfuegen(player, box, 1, 1, 2, 0, 0, 90, 0, -30, 0, dx, dy, dz);
    player.CurrentObject(id);
    EXPECT_NEAR(player.ObjectGetExtendX(true), 1.5, 1e-6);
    EXPECT_NEAR(player.ObjectGetExtendY(true), 0.8, 1e-6);
    const auto& t = player.object(id)->transform;
    o2c::Vec3 ownX = t.direction({1, 0, 0}).normalized();
    EXPECT_NEAR(ownX.x, 0, 1e-6);                            // turned 90° about Z: along world Y
    // After the 90° turn about Z, the own X axis lies along world Y; the tilt about own Y then
    // lifts it, giving a z component of sin 30° = 0.5.
    EXPECT_NEAR(ownX.z, std::sin(30 * M_PI / 180), 1e-6);    // then tilted up by 30° about own Y
    EXPECT_NEAR(dz, 0.5, 1e-6);
}

TEST_F(ObjektEinfuegenFixture, FurnitureRecordBringsEachAxisToOneMetre)
{
    double dx = 1, dy = 1, dz = 1;
    // Sizes of 1 bring every axis to one metre despite the 45° turn, so a later ObjectScale of
    // 0.6, 0.7 and 0.8 gives those numbers directly as extents.
    std::int32_t id = O2CLIB::ObjektEinfuegen(player, box, 0, 0, 0, 0, 0, 45, 0, 0, 0, dx, dy, dz);
    player.CurrentObject(id);
    player.ObjectScale(0.6f, 0.7f, 0.8f);
    EXPECT_NEAR(player.ObjectGetExtendX(true), 0.6, 1e-6);
    EXPECT_NEAR(player.ObjectGetExtendY(true), 0.7, 1e-6);
    EXPECT_NEAR(player.ObjectGetExtendZ(true), 0.8, 1e-6);
}

namespace {

struct RegistryFixture : ::testing::Test {
    testsupport::TempDir dir;
    // The last argument 1 makes setenv replace any value already in the environment.
    void SetUp() override { setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1); }
    std::optional<platform::registry::Value> use3D() const
    {
        // This gives an empty optional while the value does not exist.
        return platform::registry::readValue(platform::registry::Hive::CurrentUser, O2CLIB::RegistrySchluessel,
                                             "Use3DHardware");
    }
    void setUse3D(platform::registry::ValueType type, const std::string& data)
    {
        platform::registry::writeValue(platform::registry::Hive::CurrentUser, O2CLIB::RegistrySchluessel,
                                       "Use3DHardware", {type, data});
    }
};

} // namespace

TEST_F(RegistryFixture, HardwareAccelerationIsSwitchedOffOnce)
{
    using platform::registry::ValueType;
    // Only the value 1 is turned into 0, whatever its type; a missing value is created as a DWord
    // 0, and any other value is left alone.
    O2CLIB::InitO2CRegistry(); // missing key: created with 0
    ASSERT_TRUE(use3D());
    EXPECT_EQ(use3D()->type, ValueType::DWord);
    EXPECT_EQ(use3D()->data, "0");

    setUse3D(ValueType::DWord, "1");
    O2CLIB::InitO2CRegistry();
    EXPECT_EQ(use3D()->data, "0");

    setUse3D(ValueType::String, "1"); // a 1 keeps the type it had
    O2CLIB::InitO2CRegistry();
    EXPECT_EQ(use3D()->type, ValueType::String);
    EXPECT_EQ(use3D()->data, "0");

    setUse3D(ValueType::DWord, "2"); // any other value stays
    O2CLIB::InitO2CRegistry();
    EXPECT_EQ(use3D()->data, "2");
}

TEST_F(RegistryFixture, TexturePathIsStoredAndUsedForTexturesNotFoundWhereNamed)
{
    testsupport::TempDir textures;
    playertest::writeColourPicture((textures / "eiche.bmp").string(), 0x00FF00);
    O2CLIB::SetzeO2CTexturpfad(textures.str());
    auto v = platform::registry::readValue(platform::registry::Hive::CurrentUser, O2CLIB::RegistrySchluessel, "TexturePath");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->type, platform::registry::ValueType::String);
    EXPECT_EQ(v->data, textures.str());

    O2CPlayer player;
    O2cAreaConstructor k;
    k.SetPlayer(player);
    // The named path is absolute, from another system, and written in a different case; the green
    // pixel shows that the picture was found by its file name in the stored texture path.
    std::int32_t id = playertest::addBox(k, {.texture = "C:\\Alte Installation\\Texturen\\EICHE.BMP"});
    ASSERT_EQ(player.object(id)->textures.size(), 1u);
    EXPECT_EQ(player.object(id)->textures[0]->image.pixelColor(0, 0), QColor(0, 255, 0));
}
