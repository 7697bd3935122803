// Pictures of a small scene drawn with OpenGL (runs under Xvfb): background where nothing is,
// shaded faces, glass showing what lies behind it, shadows, display modes and the view widget.
#include "platform/playerview/O2CPlayerView.h"

#include "platform/player/GlRenderer.h"
#include "platform/player/OffscreenRenderer.h"
#include "platform/player/PlayerTestSupport.h"
#include "platform/player/SceneSnapshot.h"
#include "platform/player/TextureStore.h"
#include "support/Kindprozess.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>


#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <functional>
#include <utility>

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

    // Where a world point appears in the picture.
    QPoint pixelOf(const QImage& img, o2c::Vec3 p) const
    {
        auto f = o2c::CameraFrame::make(player.camera(), double(img.width()) / img.height(), player.SceneBox());
        o2c::Vec3 v = f.view.point(p);
        o2c::Vec3 ndc{f.projection.m[0][0] * v.x / -v.z, f.projection.m[1][1] * v.y / -v.z, 0};
        return {int((ndc.x * 0.5 + 0.5) * img.width()), int((0.5 - ndc.y * 0.5) * img.height())};
    }
    // Pixel of the picture at a world point.
    QColor at(const QImage& img, o2c::Vec3 p) const { return img.pixelColor(pixelOf(img, p)); }

    // A plate in front of the scene, upright and facing the eye, 2 × 1 m about (0, −2, 1.1), with
    // texture coordinates (0, 0) at its top left and (1, 1) at its bottom right.
    std::int32_t plate(const std::string& texture)
    {
        auto area = k.NewMeshBuilder(0, 0);
        auto mat = k.NewMaterial();
        mat->SetFlags(19);
        const float c[4][5] = {{-1, -2, 1.6f, 0, 0}, {1, -2, 1.6f, 1, 0}, {1, -2, 0.6f, 1, 1}, {-1, -2, 0.6f, 0, 1}};
        for (std::int16_t i = 0; i < 4; ++i) area->SetVertex(i, c[i][0], c[i][1], c[i][2], c[i][3], c[i][4]);
        area->AddQuad(15, *mat, texture);
        return area->CreateObject("Schild", 1);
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

// A picture drawn on a thread of its own while the calling thread waits (as the offer print's
// views are, so that the window answers) is the picture drawn on the calling thread, with and
// without shadows; the waiting runs on the calling thread alone, and the pictures drawn after it
// on the calling thread come out as before (the context came back).
TEST_F(SceneFixture, APictureDrawnOnAThreadOfItsOwnIsThePictureOfTheCallingThread)
{
    if (!QOpenGLContext::supportsThreadedOpenGL()) GTEST_SKIP() << "the platform draws with OpenGL on one thread only";
    bool fremd = false;
    const auto warten = [&] { fremd |= QThread::currentThread() != qApp->thread(); };
    for (const bool schatten : {false, true}) {
        SCOPED_TRACE(schatten ? "shadows" : "no shadows");
        const QImage hier = player.RenderImage(schatten, 320, 200);
        ASSERT_FALSE(hier.isNull());
        EXPECT_EQ(player.RenderImage(schatten, 320, 200, warten), hier);
        EXPECT_EQ(player.RenderImage(schatten, 320, 200), hier);
    }
    EXPECT_FALSE(fremd);
}

namespace {

// Work for the drawing thread that holds it until bedingung holds (bounded: a condition that never
// comes would hold it for good); whether it came, in gesehen.
std::function<void(o2c::GlRenderer&)> haltenBis(std::function<bool()> bedingung, bool& gesehen)
{
    return [bedingung = std::move(bedingung), &gesehen](o2c::GlRenderer&) {
        QDeadlineTimer frist(testsupport::Wartefrist);
        while (!bedingung() && !frist.hasExpired()) QThread::msleep(1);
        gesehen = bedingung();
    };
}

// The same until flag is set.
std::function<void(o2c::GlRenderer&)> haltenBis(const std::atomic<bool>& flag, bool& gesehen)
{
    return haltenBis([&flag] { return flag.load(); }, gesehen);
}

} // namespace

// The calling thread answers while the drawing thread works: the work waits here until the
// calling thread has answered (bounded: a caller that only waited would leave it waiting for
// good), and every picture is drawn the same way.
TEST_F(SceneFixture, TheCallingThreadAnswersWhileTheDrawingThreadWorks)
{
    if (!QOpenGLContext::supportsThreadedOpenGL()) GTEST_SKIP() << "the platform draws with OpenGL on one thread only";
    std::atomic<bool> geantwortet{false};
    bool sahAntwort = false, andererFaden = false;
    const auto halten = haltenBis(geantwortet, sahAntwort);
    ASSERT_TRUE(o2c::mitOffscreenKontext(
        [&](o2c::GlRenderer& r) {
            andererFaden = QThread::currentThread() != qApp->thread();
            halten(r);
        },
        [&] { geantwortet = true; }));
    EXPECT_TRUE(andererFaden);
    EXPECT_TRUE(sahAntwort);
}

// The calling thread answers again and again while one picture is drawn, not only once: the
// picture of a large offer's view takes most of a second, and the window answers every few
// milliseconds throughout. Here the drawing thread is held until the calling thread has answered
// a hundred times (bounded as above: a caller that answered only every second or so would reach
// a few of them).
TEST_F(SceneFixture, TheCallingThreadAnswersManyTimesWhileOnePictureIsDrawn)
{
    if (!QOpenGLContext::supportsThreadedOpenGL()) GTEST_SKIP() << "the platform draws with OpenGL on one thread only";
    constexpr int Antworten = 100;
    std::atomic<int> antworten{0};
    bool alle = false;
    ASSERT_TRUE(o2c::mitOffscreenKontext(haltenBis([&] { return antworten >= Antworten; }, alle), [&] { ++antworten; }));
    EXPECT_TRUE(alle) << antworten << " answers while the drawing thread was held";
}

// A picture asked for while the calling thread answers is the scene as it stood when it was asked
// for: here the drawing thread is still busy with work before it, and the calling thread, while
// it waits, moves the camera, recolours the background and hides an object before the picture's
// turn comes.
TEST_F(SceneFixture, WhatTheCallerDoesWhileItWaitsReachesNoPicture)
{
    if (!QOpenGLContext::supportsThreadedOpenGL()) GTEST_SKIP() << "the platform draws with OpenGL on one thread only";
    const QImage vorher = render(player);
    ASSERT_FALSE(vorher.isNull());
    std::atomic<bool> weiter{false};
    bool gefragt = false, geaendert = false, losgelassen = false;
    QImage bild;
    ASSERT_TRUE(o2c::mitOffscreenKontext(
        haltenBis(weiter, losgelassen),
        [&] {
            if (std::exchange(gefragt, true)) return;
            bild = player.RenderImage(false, 320, 200, [&] {
                if (std::exchange(geaendert, true)) return;
                player.SetCamera(0, 0, 0, -8, -2, 1, 0.3f, false);
                player.BackColor(Gruen);
                player.CurrentObject(red);
                player.ObjectHide();
                weiter = true;
            });
        }));
    ASSERT_TRUE(geaendert);
    EXPECT_TRUE(losgelassen);
    EXPECT_TRUE(bild == vorher);
}

// The drawing thread gets ready (a picture of the scene nobody reads) while the caller goes on:
// here the drawing thread is busy until the caller has come back from asking, and the picture
// asked for afterwards is drawn after it, the same as one drawn before.
TEST_F(SceneFixture, TheDrawingThreadGetsReadyWhileTheCallerGoesOn)
{
    if (!QOpenGLContext::supportsThreadedOpenGL()) GTEST_SKIP() << "the platform draws with OpenGL on one thread only";
    const QImage vorher = render(player);
    ASSERT_FALSE(vorher.isNull());
    std::atomic<bool> zurueck{false};
    bool gefragt = false, rechtzeitig = false;
    ASSERT_TRUE(o2c::mitOffscreenKontext(
        haltenBis(zurueck, rechtzeitig),
        [&] {
            if (std::exchange(gefragt, true)) return;
            o2c::offscreenVorwaermen(o2c::SceneSnapshot::copyOf(player));
            zurueck = true;
        }));
    EXPECT_TRUE(rechtzeitig) << "the caller came back while the drawing thread was busy";
    EXPECT_TRUE(player.RenderImage(false, 320, 200, [] {}) == vorher);
}

// A picture drawn from a copy of the scene is the scene as it stood when the copy was taken,
// whatever the player's owner does before or while it is drawn: the camera moved, a material
// recoloured, an object hidden and another deleted.
TEST_F(SceneFixture, APictureOfACopyIsTheSceneAsItWas)
{
    const QImage vorher = render(player);
    ASSERT_FALSE(vorher.isNull());
    const auto kopie = o2c::SceneSnapshot::copyOf(player);
    player.SetCamera(0, 0, 0, -8, -2, 1, 0.3f, false);
    player.CurrentObject(red);
    ASSERT_GT(player.GetMaterialCount(), 0);
    std::int32_t farbe, zweite, flags;
    float f1, f2, f3, durch;
    ASSERT_TRUE(player.GetMaterial(player.GetMaterialCount() - 1, farbe, zweite, f1, f2, f3, durch, flags));
    ASSERT_TRUE(player.SetMaterial(player.GetMaterialCount() - 1, Blau, zweite, f1, f2, f3, durch, flags, 1.0f));
    player.CurrentObject(pane);
    player.ObjectHide();
    player.CurrentObject(green);
    player.ObjectDelete();
    EXPECT_NE(render(player), vorher);
    const QImage ausDerKopie = o2c::renderOffscreen(kopie, false, 320, 200, [] {});
    EXPECT_TRUE(ausDerKopie == vorher);
}

// The saved picture replaces a link planted at its name (as at the offer print's fixed picture
// names) and never writes through it; a private picture stays private.
TEST_F(SceneFixture, SaveImageReplacesALinkAndKeepsTheMode)
{
    testsupport::TempDir dir;
    const auto file = dir / "temp" / "tempVorne.bmp";
    {
        const testsupport::Linkfalle falle({file});
        ASSERT_TRUE(player.SaveImage(2, false, 40, 30, file.string())) << player.LetzterFehler();
        EXPECT_TRUE(falle.unberuehrt());
        EXPECT_FALSE(std::filesystem::is_symlink(file));
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(player.SaveImage(2, false, 40, 30, file.string())) << player.LetzterFehler();
    EXPECT_EQ(testsupport::rechte(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(QImage(QString::fromStdString(file.string())).size(), QSize(40, 30));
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
    shot.save(out ? QString::fromLocal8Bit(out) : testsupport::ablage("talv_player_view.png"));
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

// The view sits in a window of plain widgets: the window stays a raster window (one holding an
// OpenGL widget is composed through OpenGL as a whole at every paint of any widget in it, a
// blinking text cursor's included), and a paint of another widget beside the view draws no frame.
// The window's picture (as Qt paints it for a screenshot) holds the view's frame.
TEST_F(SceneFixture, AWindowWithTheViewStaysARasterWindowAndShowsTheFrame)
{
    QWidget fenster;
    auto* ansicht = new O2CPlayerView(player, &fenster);
    auto* feld = new QLineEdit(&fenster);
    ansicht->setGeometry(0, 0, 320, 200);
    feld->setGeometry(0, 205, 320, 24);
    fenster.resize(320, 230);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ansicht->frameIsCurrent(); }, testsupport::Wartefrist));
    ASSERT_TRUE(fenster.windowHandle());
    EXPECT_EQ(fenster.windowHandle()->surfaceType(), QSurface::RasterSurface);

    const std::uint64_t bilder = ansicht->frameCount();
    feld->setFocus();
    QTest::keyClicks(feld, "123");
    feld->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(ansicht->frameCount(), bilder) << "typing beside the view draws no frame";
    const QImage bild = fenster.grab().toImage();
    EXPECT_EQ(bild.pixelColor(3, 3), QColor(0, 0, 255)) << "the frame shows in the window's picture";
}

// A text texture reads upright on a plate: its text starts at texture coordinates (0, 0), the
// picture's top left, so a "7" shows in the plate's upper left quarter with its bar on top. Once
// the plate is deleted, its picture leaves the graphics card as well.
TEST_F(SceneFixture, TextTextureReadsUprightAndLeavesTheCardWithItsPlate)
{
    auto text = k.NewTextTexture();
    text->SetText("7");
    text->SetTextColor(0);
    text->GetFont().setPixelSize(100);
    ASSERT_EQ(text->RenderToTexture(0xFFFFFF, 256, 256, ">test\\Sieben.bmp"), 1);
    std::int32_t id = plate(">test\\Sieben.bmp");
    player.SetCamera(0, -2, 1.1f, 0, -5, 1.1f, 0.45f, false); // straight in front of the plate
    QImage img = render(player);
    ASSERT_FALSE(img.isNull());

    const QRect plateRect(pixelOf(img, {-1, -2, 1.6}), pixelOf(img, {1, -2, 0.6}));
    std::vector<int> inkPerRow(std::size_t(plateRect.height()), 0);
    int left = 0, right = 0, upper = 0, lower = 0;
    for (int y = plateRect.top() + 2; y < plateRect.bottom() - 2; ++y)
        for (int x = plateRect.left() + 2; x < plateRect.right() - 2; ++x) {
            if (img.pixelColor(x, y).lightness() > 80) continue;
            ++inkPerRow[std::size_t(y - plateRect.top())];
            (x < plateRect.center().x() ? left : right)++;
            (y < plateRect.center().y() ? upper : lower)++;
        }
    EXPECT_GT(left + upper, 100) << "the letter shows";
    EXPECT_EQ(right, 0) << "the text starts at the left";
    EXPECT_EQ(lower, 0) << "and at the top";
    std::erase(inkPerRow, 0);
    ASSERT_GT(inkPerRow.size(), 12u);
    const std::size_t quarter = inkPerRow.size() / 4;
    int top = 0, bottom = 0;
    for (std::size_t i = 0; i < quarter; ++i) top += inkPerRow[i], bottom += inkPerRow[inkPerRow.size() - 1 - i];
    EXPECT_GT(top, 2 * bottom) << "the bar of the 7 is on top: not turned over";

    O2CPlayerView view(player);
    view.resize(320, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.grabView();
    const std::size_t onCard = view.gpuTextureCount();
    EXPECT_GE(onCard, 1u);
    player.CurrentObject(id);
    player.ObjectDelete();
    view.grabView();
    EXPECT_EQ(view.gpuTextureCount(), onCard - 1);
    EXPECT_TRUE(o2c::TextureStore::get(">test\\Sieben.bmp")->image.isNull()) << "the picture is freed";
}

TEST_F(SceneFixture, BackgroundPictureFillsTheViewUntilRemoved)
{
    testsupport::TempDir dir;
    // Yellow above, magenta below: the picture stands upright behind the scene.
    QImage sky(16, 16, QImage::Format_RGB32);
    sky.fill(QColor(255, 255, 0));
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < 16; ++x) sky.setPixelColor(x, y, QColor(255, 0, 255));
    std::string file = (dir / "Himmel.bmp").string();
    ASSERT_TRUE(sky.save(QString::fromStdString(file), "BMP"));
    player.BackPicMode(1);
    player.BackPictureURL(file);
    QImage img = render(player);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixelColor(2, 2), QColor(255, 255, 0));
    EXPECT_EQ(img.pixelColor(img.width() - 3, img.height() - 3), QColor(255, 0, 255));
    player.BackPictureURL("");
    EXPECT_EQ(render(player).pixelColor(2, 2), QColor(0, 0, 255));
    player.BackPictureURL((dir / "fehlt.bmp").string()); // unreadable: the colour shows
    EXPECT_EQ(render(player).pixelColor(2, 2), QColor(0, 0, 255));
}

// Counts the timer events the application delivers to a widget or anything of it while it lives.
struct Zeitgeberzaehler : QObject {
    explicit Zeitgeberzaehler(QWidget& w) : widget(w) { QCoreApplication::instance()->installEventFilter(this); }
    ~Zeitgeberzaehler() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Timer && (o == &widget || widget.isAncestorOf(qobject_cast<QWidget*>(o)) || o->parent() == &widget))
            ++anzahl;
        return false;
    }
    QWidget& widget;
    int anzahl = 0;
};

// The view draws a frame only for something new: many changes before the event loop comes round
// are one frame, a paint with nothing new (the window exposed again) shows the frame it holds,
// and while the player holds its redraw back or a modal dialog of another window is open, the
// frame stays as it was; the changed scene follows once the dialog is gone.
TEST_F(SceneFixture, ViewDrawsOneFrameForNewThingsAndKeepsItBehindAModalDialog)
{
    O2CPlayerView view(player);
    view.resize(320, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const auto aktuell = [&] { return QTest::qWaitFor([&] { return view.frameIsCurrent(); }, testsupport::Wartefrist); };
    ASSERT_TRUE(aktuell());
    const auto bilder = [&, start = view.frameCount()] { return view.frameCount() - start; };

    for (int i = 0; i < 5; ++i) player.BackColor(i % 2 ? Rot : Gruen);
    EXPECT_TRUE(aktuell());
    QCoreApplication::processEvents(); // a second frame would be posted by now
    EXPECT_EQ(bilder(), 1u) << "five changes, one frame";
    view.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(bilder(), 1u) << "a paint with nothing new";

    player.SetRedrawEnabled(false);
    player.BackColor(Blau);
    view.repaint();
    EXPECT_EQ(bilder(), 1u) << "the redraw held back";
    player.SetRedrawEnabled(true);
    EXPECT_TRUE(aktuell());
    EXPECT_EQ(bilder(), 2u);

    QDialog dialog;
    dialog.setModal(true);
    std::uint64_t hinterDemDialog = 0;
    int wartendeZeitgeber = -1;
    Zeitgeberzaehler wecker(view);
    QTimer::singleShot(0, [&] {
        player.BackColor(Gruen);
        view.repaint();
        // What the change and the paint posted is delivered now; a frame could then only come from
        // a timer of the view's, which would look for the dialog's end: none may be running.
        QCoreApplication::processEvents();
        hinterDemDialog = bilder();
        QList<QObject*> teile = view.findChildren<QObject*>();
        teile << &view;
        wartendeZeitgeber = 0;
        for (QObject* o : teile)
            wartendeZeitgeber += int(QAbstractEventDispatcher::instance()->registeredTimers(o).size());
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(hinterDemDialog, 2u) << "the frame stays while the dialog is open";
    EXPECT_EQ(wartendeZeitgeber, 0) << "no timer of the view runs while it waits for the dialog's close";
    EXPECT_EQ(wecker.anzahl, 0) << "nothing wakes the view while it waits for the dialog's close";
    EXPECT_TRUE(QTest::qWaitFor([&] { return bilder() == 3u; }, testsupport::Wartefrist)) << "and follows once it is gone";
    EXPECT_EQ(view.grabView().pixelColor(3, 3), QColor(0, 255, 0));
}

namespace {

// The view shown at 320 × 200 with its first frame drawn.
void gezeigt(O2CPlayerView& view)
{
    view.resize(320, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.frameIsCurrent(); }, testsupport::Wartefrist));
}

// The view turned to 200 × 320, waited for.
void hochkant(O2CPlayerView& view)
{
    view.resize(200, 320);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.size() == QSize(200, 320); }, testsupport::Wartefrist));
}

} // namespace

// A view resized while the player holds its redraw back (a print's views set up in the scene)
// keeps its last frame, stretched over the new size, and draws the frame of its size once the
// redraw is on again, though nothing in the scene changed.
TEST_F(SceneFixture, AViewResizedWhileTheRedrawIsHeldKeepsItsFrameUntilItIsOn)
{
    O2CPlayerView view(player);
    ASSERT_NO_FATAL_FAILURE(gezeigt(view));
    const std::uint64_t vorher = view.frameCount();
    player.SetRedrawEnabled(false);
    ASSERT_NO_FATAL_FAILURE(hochkant(view));
    view.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.frameCount(), vorher) << "no frame while the redraw is held";
    player.SetRedrawEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.frameCount() == vorher + 1; }, testsupport::Wartefrist))
        << "the frame of the new size follows";
    EXPECT_TRUE(view.frameIsCurrent());
}

// A view given another size shows the scene drawn for that size, never the frame of the old size
// stretched over it: the scene has not changed, yet the frame held is no frame of the new size.
TEST_F(SceneFixture, AResizedViewShowsAFrameOfItsNewSize)
{
    O2CPlayerView view(player);
    ASSERT_NO_FATAL_FAILURE(gezeigt(view));
    const std::uint64_t vorher = view.frameCount();
    ASSERT_NO_FATAL_FAILURE(hochkant(view));
    const QImage gezeigt = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(view.frameCount(), vorher + 1) << "the new size is drawn once";
    EXPECT_TRUE(view.frameIsCurrent());
    EXPECT_TRUE(gezeigt == view.grabView()) << "what the view shows is the scene drawn at its new size";
}

// The process ended by exit while the drawing thread draws (Qt ends it so, from the window's
// thread, when its display goes away): it ends with exit's code, never in a crash. Before, the
// drawing thread went on drawing while the exit handlers took what it draws with (Qt's per-thread
// storage, the driver's threads): SIGSEGV. Shown in a child, which calls exit as Qt does, from
// what the calling thread does while it waits for a picture.
TEST_F(SceneFixture, AnExitWhileAPictureIsDrawnEndsWithoutACrash)
{
    if (!QOpenGLContext::supportsThreadedOpenGL()) GTEST_SKIP() << "the platform draws with OpenGL on one thread only";
    if (std::getenv(testsupport::KindVariable)) {
        std::atomic<bool> zeichnet{false};
        std::atomic<bool> gesehen{false};
        o2c::mitOffscreenKontext(
            [&](o2c::GlRenderer& r) {
                // Pictures for a while, each asking for the current context as drawing does, and
                // on until the waiting side has seen one done (however long the first takes on a
                // slow machine), so that the exit comes while pictures are drawn.
                QOpenGLFramebufferObject fbo(640, 480, QOpenGLFramebufferObject::Depth);
                const QDeadlineTimer bis(2000), spaetestens(testsupport::Wartefrist);
                while ((!bis.hasExpired() || !gesehen) && !spaetestens.hasExpired()) {
                    r.render(player, 640, 480, fbo.handle(), {});
                    zeichnet = QOpenGLContext::currentContext() != nullptr;
                }
            },
            [&] {
                if (!zeichnet) return;
                gesehen = true;
                std::exit(3);
            });
        std::exit(4); // the picture was done before the exit: nothing shown
    }
    testsupport::TempDir ordner;
    EXPECT_TRUE(testsupport::endeteMit(testsupport::kindZuEndeLaufen("exit", ordner.path()), 3));
}
