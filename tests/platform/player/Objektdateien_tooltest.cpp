// The generated object files: all written, all readable by the player, shaped as the program
// uses them.
#include "Objektbau.h"

#include "platform/player/O2CPlayer.h"
#include "support/TestSupport.h"

#include <QImage>

#include <cmath>

#include <gtest/gtest.h>

namespace {

struct Objektdateien : ::testing::Test {
    static inline testsupport::TempDir* dir = nullptr;
    static void SetUpTestSuite()
    {
        dir = new testsupport::TempDir;
        std::string fehler;
        ASSERT_TRUE(objekte::schreibeAlle(dir->path().string(), fehler)) << fehler;
    }
    static void TearDownTestSuite() { delete dir; }

    O2CPlayer player;
    std::int32_t load(const std::string& name)
    {
        std::int32_t id = player.AddObject((dir->path() / name).string());
        player.CurrentObject(id);
        return id;
    }
};

} // namespace

TEST_F(Objektdateien, EveryFileTheProgramNamesIsReadable)
{
    const char* required[] = {"dummy.aco", "Rahmen_Holz_10x10x100.aco", "Rahmen_Holz_10x10x500.aco", "Rolladen.aco",
                              "Rolladen0,5.aco", "Griff r.aco", "Griff l.aco", "Gardine2.aco", "FensterDreieck.aco",
                              "FensterDreieckSym.aco", "Fenster100x100.aco", "Fenster100x100_rot.aco", "scharnier.aco",
                              "kugel_blau_20.aco", "kugel_gruen_20.aco", "BoundingBox.aco", "talv-dachlüftung.aco",
                              "Dachlüftungsklappe_offen.aco", "Dachlüftungsklappe_halboffen.aco",
                              "Dachlüftungsklappe_geschlossen.aco", "Dachplatte.aco"};
    for (const char* name : required) EXPECT_GE(load(name), 1) << name << ": " << player.LetzterFehler();
    EXPECT_EQ(objekte::alleObjekte().size(), 24u);
}

// A second run writes over the files of the first, each through a temporary file that does not
// stay behind.
TEST_F(Objektdateien, ASecondRunReplacesEveryFileInPlace)
{
    std::vector<std::string> vorher;
    for (const auto& e : std::filesystem::directory_iterator(dir->path())) vorher.push_back(e.path().filename().string());
    std::string fehler;
    ASSERT_TRUE(objekte::schreibeAlle(dir->path().string(), fehler)) << fehler;
    std::vector<std::string> nachher;
    for (const auto& e : std::filesystem::directory_iterator(dir->path())) nachher.push_back(e.path().filename().string());
    std::sort(vorher.begin(), vorher.end());
    std::sort(nachher.begin(), nachher.end());
    EXPECT_EQ(nachher, vorher);
    EXPECT_GE(load("Rolladen.aco"), 1) << player.LetzterFehler();
}

TEST_F(Objektdateien, DummyIsAnEmptySceneWithOneObjectAndKeepsTheCamera)
{
    player.SetCamera(1, 2, 3, 10, -20, 8, 0.65625f, true);
    const o2c::Camera before = player.camera();
    ASSERT_TRUE(player.LoadScene((dir->path() / "dummy.aco").string()));
    ASSERT_EQ(player.ObjectIds().size(), 1u);
    EXPECT_EQ(player.object(player.CurrentObject())->mesh->triangleCount(), 0u);
    EXPECT_EQ(player.camera(), before) << "emptying the view does not move the camera";
}

TEST_F(Objektdateien, FramesHaveTheirLengthInTheName)
{
    load("Rahmen_Holz_10x10x300.aco");
    EXPECT_NEAR(player.ObjectGetExtendX(true), 3.0, 1e-5);
    EXPECT_NEAR(player.ObjectGetExtendY(true), 0.1, 1e-5);
    EXPECT_NEAR(player.ObjectGetExtendZ(true), 0.1, 1e-5);
}

TEST_F(Objektdateien, SpheresHaveOneMaterialInTheirColourAndSitOnTheirCentre)
{
    for (auto [name, colour] : {std::pair<const char*, std::int32_t>{"kugel_blau_20.aco", 0xFF0000},
                                {"kugel_gruen_20.aco", 0x00C800}}) {
        std::int32_t before = player.GetMaterialCount();
        std::int32_t id = load(name);
        ASSERT_EQ(player.GetMaterialCount(), before + 1) << name;
        std::int32_t c1, c2, fl;
        float f1, f2, f3, t;
        player.GetMaterial(player.GetMaterialCount() - 1, c1, c2, f1, f2, f3, t, fl);
        EXPECT_EQ(c1, colour) << name;
        EXPECT_NEAR(player.ObjectGetExtendZ(true), 0.2, 1e-5);
        o2c::Box box = player.object(id)->localBounds;
        EXPECT_NEAR(box.centre().length(), 0, 1e-5);
    }
}

TEST_F(Objektdateien, BoundingBoxIsTheUnitCubeAboutItsCentre)
{
    std::int32_t id = load("BoundingBox.aco");
    o2c::Box box = player.object(id)->localBounds;
    for (int a = 0; a < 3; ++a) {
        EXPECT_GE(box.size()[a], 1.0);
        EXPECT_LE(box.size()[a], 1.02);
    }
    EXPECT_NEAR(box.centre().length(), 0, 1e-6);
}

TEST_F(Objektdateien, RoofFlapsTakeInnerWoodGlassAndOuterWoodInSlotsZeroToTwo)
{
    for (const char* name : {"Dachlüftungsklappe_geschlossen.aco", "Dachlüftungsklappe_halboffen.aco",
                             "Dachlüftungsklappe_offen.aco", "Dachplatte.aco"}) {
        std::int32_t id = load(name);
        ASSERT_GE(id, 1) << name;
        ASSERT_EQ(player.object(id)->textures.size(), 3u) << name;
        for (std::int32_t slot = 0; slot < 3; ++slot) EXPECT_FALSE(player.object(id)->textures[std::size_t(slot)]->image.isNull());
        // Sized to the roof field along its own X and Y by the caller.
        EXPECT_GT(player.ObjectGetExtendX(true), 0.8) << name;
        EXPECT_NEAR(player.ObjectGetExtendY(true), 1.0, 1e-5) << name;
    }
    load("Dachlüftungsklappe_geschlossen.aco");
    EXPECT_NEAR(player.ObjectGetExtendX(true), 1.0, 1e-5);
    EXPECT_LT(player.ObjectGetExtendZ(true), 0.1);
    load("Dachlüftungsklappe_offen.aco");
    EXPECT_GT(player.ObjectGetExtendZ(true), 0.3) << "the open flap stands up";
}

TEST_F(Objektdateien, RollerVentilatorRunsAlongTheEaves)
{
    std::int32_t id = load("talv-dachlüftung.aco");
    EXPECT_NEAR(player.ObjectGetExtendY(true), 1.0, 1e-5);
    EXPECT_NEAR(player.ObjectGetExtendX(true), 0.3, 1e-5);
    // Lowered by 4 cm when placed, its flat top meets the roof plane and the rest hangs below.
    EXPECT_NEAR(player.object(id)->localBounds.max.z, 0.04, 1e-6);
    EXPECT_LT(player.object(id)->localBounds.min.z, -0.1);
}

// Placed flaps are lifted along their own Z (half open by 0.1 m, open by 0.19 m): that brings the
// frame's mid plane onto the roof, and the sash swings within the frame's 1 × 1 m outline, so
// sizing the object to the field sizes the frame to it.
TEST_F(Objektdateien, RoofFlapFramesReachTheRoofWithTheLiftOfTheirKind)
{
    const double rahmenDicke = 0.05;
    for (auto [name, hub] : {std::pair<const char*, double>{"Dachlüftungsklappe_geschlossen.aco", 0.0},
                             {"Dachlüftungsklappe_halboffen.aco", 0.1},
                             {"Dachlüftungsklappe_offen.aco", 0.19}}) {
        std::int32_t id = load(name);
        ASSERT_GE(id, 1) << name;
        o2c::Box box = player.object(id)->localBounds;
        EXPECT_NEAR(box.min.z, -hub - rahmenDicke / 2, 1e-6) << name;
        EXPECT_NEAR(box.min.x, -0.5, 1e-6) << name;
        EXPECT_NEAR(box.max.x, 0.5, 1e-6) << name;
        EXPECT_NEAR(box.min.y, -0.5, 1e-6) << name;
        EXPECT_NEAR(box.max.y, 0.5, 1e-6) << name;
    }
    // On the roof the open sash stands more than 10 cm higher than the half open one.
    o2c::Box halb = player.object(load("Dachlüftungsklappe_halboffen.aco"))->localBounds;
    o2c::Box offen = player.object(load("Dachlüftungsklappe_offen.aco"))->localBounds;
    EXPECT_GT(offen.max.z + 0.19, halb.max.z + 0.1 + 0.1);
}

// The texture the opening symbol's lines name directly, written beside the table's textures.
TEST(Symboltexturen, BlackIsWrittenAndReadable)
{
    testsupport::TempDir dir;
    std::string fehler;
    ASSERT_TRUE(objekte::schreibeTexturen((dir.path() / "Texturen").string(), fehler)) << fehler;
    QImage bild(QString::fromStdString((dir.path() / "Texturen" / "schwarz.bmp").string()));
    ASSERT_FALSE(bild.isNull());
    EXPECT_EQ(bild.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(bild.pixel(bild.width() - 1, bild.height() - 1) & 0xFFFFFF, 0u);
    ASSERT_EQ(objekte::alleTexturen().size(), 1u);

    // A folder that cannot be made is refused with a message.
    testsupport::writeFile(dir.path() / "Datei", "kein Ordner");
    EXPECT_FALSE(objekte::schreibeTexturen((dir.path() / "Datei").string(), fehler));
    EXPECT_NE(fehler.find("schwarz.bmp"), std::string::npos) << fehler;
}

TEST_F(Objektdateien, HandlesSitOnTheInnerFaceOfAnInwardSashAndAreMirrored)
{
    std::int32_t r = load("Griff r.aco");
    std::int32_t l = load("Griff l.aco");
    o2c::Box br = player.object(r)->localBounds, bl = player.object(l)->localBounds;
    EXPECT_NEAR(br.max.x, -bl.min.x, 1e-6);
    // An inward-opening sash of depth T = 0.078 with its glass plane at Yg: the window parts
    // move the handle to depth T/2 + Yg + 0.04 of the unit; its rosette then touches the sash's
    // inner face at Yg − T/2 and the lever stands out to the inside.
    const double T = 0.078, Yg = -0.03;
    player.CurrentObject(r);
    player.ObjectTranslate(0, float(T / 2 + Yg + 0.04), 0);
    o2c::Box placed = o2c::transformBox(player.object(r)->transform, br);
    EXPECT_NEAR(placed.max.y, Yg - T / 2, 1e-6);
    EXPECT_LT(placed.min.y, Yg - T / 2 - 0.04);
}

TEST_F(Objektdateien, HingeTouchesFrameAndSashWithLeavesOnBothSides)
{
    // Its origin goes 5 mm off the frame's face and 5 mm beyond the sash's edge.
    std::int32_t id = load("scharnier.aco");
    o2c::Box box = player.object(id)->localBounds;
    EXPECT_NEAR(box.min.y, -0.005, 1e-6);
    EXPECT_NEAR(box.max.y, 0.005, 1e-6);
    EXPECT_NEAR(box.min.x, -box.max.x, 1e-6);
    EXPECT_GT(box.max.x, 0.02);
}

// Curtains set inside or outside a window stand on their origin (the fitting height), centred
// across and in depth; a window set beside a unit is centred on all three axes, since the window
// parts lift it by half its height.
TEST_F(Objektdateien, AddOnObjectsHaveTheOriginTheWindowPartsSetThemBy)
{
    struct Fall {
        const char* name;
        double unten; // lowest Z relative to the origin; NaN: centred in Z
    } faelle[] = {{"Gardine2.aco", 0.0}, {"Rolladen.aco", 0.0}, {"Rolladen0,5.aco", 0.0}, {"Fenster100x100.aco", NAN}};
    for (const Fall& f : faelle) {
        const std::int32_t id = load(f.name);
        ASSERT_GE(id, 1) << f.name << ": " << player.LetzterFehler();
        const o2c::Box box = player.object(id)->localBounds;
        EXPECT_NEAR(box.min.x, -box.max.x, 1e-6) << f.name;
        EXPECT_NEAR(box.min.y, -box.max.y, 1e-6) << f.name;
        EXPECT_GT(box.size().y, 0) << f.name;
        if (std::isnan(f.unten)) EXPECT_NEAR(box.min.z, -box.max.z, 1e-6) << f.name;
        else EXPECT_NEAR(box.min.z, f.unten, 1e-6) << f.name;
    }
}
