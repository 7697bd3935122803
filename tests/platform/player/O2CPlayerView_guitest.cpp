// Pictures of a small scene drawn with OpenGL (runs under Xvfb): background where nothing is,
// shaded faces, glass showing what lies behind it, shadows, display modes and the view widget.
#include "PlayerTestSupport.h"

#include "platform/player/O2CPlayerView.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

using playertest::addBox;
using playertest::boxAt;

namespace {

constexpr std::int32_t Blau = 0xFF0000; // RGB(0, 0, 255) as the program writes it
constexpr std::int32_t Rot = 0x0000FF;
constexpr std::int32_t Gruen = 0x00FF00;

struct SceneFixture : ::testing::Test {
    O2CPlayer player;
    O2cAreaConstructor k;
    std::int32_t red = 0, green = 0, pane = 0;

    // Seen from the front (−Y) and a little above: a red box on the left, a green box on the
    // right behind a white glass pane of transparency 0.5, on a blue background.
    void SetUp() override
    {
        k.SetPlayer(player);
        player.BackColor(Blau);
        red = addBox(k, boxAt({-2.2, -0.5, -0.5}, {-0.8, 0.5, 0.5}, Rot));
        green = addBox(k, boxAt({0.8, 0.5, -0.5}, {2.2, 1.5, 0.5}, Gruen));
        playertest::BoxShape glass = boxAt({0.5, -0.6, -0.8}, {2.5, -0.58, 0.8}, 0xFFFFFF);
        glass.transparency = 0.5f;
        pane = addBox(k, glass);
        player.SetCamera(0, 0, 0, 0, -8, 3, 0.45f, false);
    }

    // Pixel of the picture at a world point.
    QColor at(const QImage& img, o2c::Vec3 p) const
    {
        auto f = o2c::CameraFrame::make(player.camera(), double(img.width()) / img.height(), player.SceneBox());
        o2c::Vec3 v = f.view.point(p);
        o2c::Vec3 ndc{f.projection.m[0][0] * v.x / -v.z, f.projection.m[1][1] * v.y / -v.z, 0};
        int x = int((ndc.x * 0.5 + 0.5) * img.width()), y = int((0.5 - ndc.y * 0.5) * img.height());
        return img.pixelColor(x, y);
    }
};

QImage render(O2CPlayer& p, bool shadows = false)
{
    QImage img = p.RenderImage(shadows, 320, 200);
    EXPECT_FALSE(img.isNull()) << "no OpenGL: run under xvfb-run";
    // For a look at the pictures: TALV_PLAYER_PICTURES=<folder>.
    if (const char* dir = std::getenv("TALV_PLAYER_PICTURES")) {
        static int n = 0;
        img.save(QString("%1/bild%2.png").arg(dir).arg(n++));
    }
    return img;
}

} // namespace

TEST_F(SceneFixture, BackgroundShadingAndGlassColour)
{
    QImage img = render(player);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixelColor(2, 2), QColor(0, 0, 255)) << "background where nothing is";

    // The red box: red, its front face (turned to the eye) and top face lit differently.
    QColor front = at(img, {-1.5, -0.5, 0});
    QColor top = at(img, {-1.5, 0, 0.5});
    EXPECT_GT(front.red(), 100);
    EXPECT_LT(front.green(), 40);
    EXPECT_LT(front.blue(), 40);
    EXPECT_GT(std::abs(front.red() - top.red()), 8) << "faces facing other ways are shaded differently";

    // Through the half-transparent white pane: the green box shows, lightened by the glass.
    QColor throughGlass = at(img, {1.5, 0.5, 0});
    EXPECT_GT(throughGlass.green(), throughGlass.red() + 30);
    EXPECT_GT(throughGlass.red(), 60) << "the white glass lies over the green";
    // The pane over the background: a mix of blue and the glass's white.
    QColor glassOverSky = at(img, {2.4, -0.6, 0.75});
    EXPECT_GT(glassOverSky.blue(), 150);
    EXPECT_GT(glassOverSky.red(), 60);
    EXPECT_LT(glassOverSky.red(), 230);
}

TEST_F(SceneFixture, LineModesShowEdgesOnly)
{
    player.DisplayMode(0);
    QImage wire = render(player);
    ASSERT_FALSE(wire.isNull());
    EXPECT_EQ(at(wire, {-1.5, -0.5, 0}), QColor(0, 0, 255)) << "inside a face: background";
    int lines = 0;
    for (int y = 0; y < wire.height(); ++y)
        for (int x = 0; x < wire.width(); ++x)
            if (wire.pixelColor(x, y) != QColor(0, 0, 255)) ++lines;
    EXPECT_GT(lines, 300) << "the edges are drawn";
    EXPECT_LT(lines, wire.width() * wire.height() / 10) << "but no faces";

    player.DisplayMode(4);
    QImage hidden = render(player);
    EXPECT_EQ(at(hidden, {-1.5, -0.5, 0}), QColor(0, 0, 255));
}

TEST_F(SceneFixture, ShadowsDarkenTheGroundBehindABox)
{
    // A floor plate and a tall box; the sun stands front left above.
    std::int32_t floor = addBox(k, boxAt({-6, -6, -0.6}, {6, 6, -0.5}, 0xFFFFFF));
    (void)floor;
    player.SetCamera(0, 0, 0, 0, -12, 8, 0.6f, false);
    QImage plain = render(player, false);
    QImage shadowed = render(player, true);
    ASSERT_FALSE(shadowed.isNull());
    // Behind and right of the red box, away from the sun, lies its shadow.
    o2c::Vec3 inShadow{-0.5, 0.3, -0.5};
    o2c::Vec3 inSun{-4.5, -3.5, -0.5};
    EXPECT_LT(at(shadowed, inShadow).lightness() + 25, at(plain, inShadow).lightness());
    EXPECT_NEAR(at(shadowed, inSun).lightness(), at(plain, inSun).lightness(), 6);
}

TEST_F(SceneFixture, SaveImageWritesABitmapOfTheWantedSize)
{
    testsupport::TempDir dir;
    std::string file = (dir / "Bild.bmp").string();
    ASSERT_TRUE(player.SaveImage(2, true, 400, 300, file)) << player.LetzterFehler();
    QImage img(QString::fromStdString(file));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(400, 300));
    EXPECT_EQ(testsupport::readFile(file).substr(0, 2), "BM");
    // Larger than 2048: scaled down keeping the proportions.
    ASSERT_TRUE(player.SaveImage(2, false, 4096, 1024, file));
    EXPECT_EQ(QImage(QString::fromStdString(file)).size(), QSize(2048, 512));
    EXPECT_FALSE(player.SaveImage(2, false, 0, 100, file));
}

TEST_F(SceneFixture, ViewWidgetDrawsTheSceneAndTurnsClicksIntoEvents)
{
    O2CPlayerView view(player);
    view.resize(480, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    player.SetObjectFlags(red, 15);
    std::int32_t clicked = -1;
    player.ObjectClicked = [&](std::int32_t id, std::int32_t, std::int32_t) { clicked = id; };

    QImage shot = view.grabView();
    ASSERT_FALSE(shot.isNull());
    const char* out = std::getenv("TALV_PLAYER_SCREENSHOT");
    shot.save(out ? out : "/tmp/talv_player_view.png");
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(0, 0, 255));
    QColor redFront = at(shot, {-1.5, -0.5, 0});
    EXPECT_GT(redFront.red(), 100);

    // A click on the red box raises ObjectClicked with its id.
    auto f = o2c::CameraFrame::make(player.camera(), double(view.width()) / view.height(), player.SceneBox());
    o2c::Vec3 v = f.view.point({-1.5, -0.5, 0});
    QPoint p(int((f.projection.m[0][0] * v.x / -v.z * 0.5 + 0.5) * view.width()),
             int((0.5 - f.projection.m[1][1] * v.y / -v.z * 0.5) * view.height()));
    QTest::mouseClick(&view, Qt::LeftButton, {}, p);
    EXPECT_EQ(clicked, red);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicked, 0) << "a click on nothing reports id 0";

    // Light and shadow in the view until the camera changes.
    player.StartRaytrace();
    ASSERT_TRUE(player.RaytraceActive());
    QImage raytraced = view.grabView();
    EXPECT_EQ(raytraced.pixelColor(3, 3), QColor(0, 0, 255));
    EXPECT_GT(at(raytraced, {-1.5, -0.5, 0}).red(), 100);

    // Turning with the mouse changes the camera, the reference point stays.
    o2c::Camera before = player.camera();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(3, 3));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 3), view.mapToGlobal(QPointF(60, 3)), Qt::LeftButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(60, 3));
    EXPECT_NE(player.camera().eyeX, before.eyeX);
    EXPECT_EQ(player.camera().px, before.px);
    EXPECT_FALSE(player.RaytraceActive());
}

TEST_F(SceneFixture, BackgroundPictureFillsTheViewUntilRemoved)
{
    testsupport::TempDir dir;
    std::string file = playertest::writeColourPicture((dir / "Himmel.bmp").string(), 0x00FFFF, 16); // yellow
    player.BackPicMode(1);
    player.BackPictureURL(file);
    QImage img = render(player);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixelColor(2, 2), QColor(255, 255, 0));
    EXPECT_EQ(img.pixelColor(img.width() - 3, img.height() - 3), QColor(255, 255, 0));
    player.BackPictureURL("");
    EXPECT_EQ(render(player).pixelColor(2, 2), QColor(0, 0, 255));
    player.BackPictureURL((dir / "fehlt.bmp").string()); // unreadable: the colour shows
    EXPECT_EQ(render(player).pixelColor(2, 2), QColor(0, 0, 255));
}
