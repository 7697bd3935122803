// A small conservatory corner drawn with OpenGL (runs under Xvfb): a textured floor, a post and an
// eaves beam, a glass pane in front and a red marking on the floor. The picture is written to
// szene_guitest.png for a look.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "geometry/ColPunkt.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/ColEinzelteil.h"
#include "scene/FunktionenMarkierung.h"
#include "scene/SzenenZustand.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A checker of two greys (floor) or brown stripes (timber), written as bitmap.
void texturSchreiben(const std::string& datei, bool holz)
{
    // The texture is 64 by 64 pixels. The floor is a checker of 32-pixel squares, so the image
    // holds two by two tiles. The timber has bands six rows high. For example, row 7 gives 7 / 6 =
    // 1, which is odd, so that row is dark.
    QImage img(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // For the floor, x 40 and y 10 give (1 + 0) % 2 = 1, which is the darker grey. Every
            // colour of both textures keeps red ≥ green ≥ blue, and this is what the checks at the
            // end depend on.
            const bool hell = holz ? ((y / 6) % 2 == 0) : (((x / 32) + (y / 32)) % 2 == 0);
            img.setPixelColor(x, y, holz ? (hell ? QColor(170, 110, 60) : QColor(140, 85, 45))
                                         : (hell ? QColor(200, 200, 200) : QColor(150, 150, 150)));
        }
    // A failed save fails the test. Because the assertion sits in a void helper, it returns only
    // from this helper, not from SetUp.
    ASSERT_TRUE(img.save(QString::fromStdString(datei), "BMP"));
}

ColPunkt punkte(std::initializer_list<std::array<double, 3>> liste)
{
    ColPunkt p;
    for (const auto& a : liste) p.Add(a[0], a[1], a[2]);
    return p;
}

// The fixture has its own player, mesh constructor and conservatory values, and a temporary folder
// for the textures. It keeps the previous message handler in alt so that TearDown can put it back.
struct SzenenBild : ::testing::Test {
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    WintergartenSzenenwerte wintergarten;
    testsupport::TempDir ordner;
    Meldung::Handler alt;
    std::vector<std::string> meldungen;

    void SetUp() override
    {
        // Resetting the global scene state before binding this fixture's objects keeps values left
        // by an earlier test out of this one.
        SzenenZustandZuruecksetzen();
        Szene().Preview1 = &player;
        Szene().O2cConst = &konstruktor;
        Szene().Wintergarten = &wintergarten;
        // Every message text is collected so that the test can require none. The title and kind
        // are ignored.
        alt = Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
        texturSchreiben((ordner / "fliese.BMP").string(), false);
        texturSchreiben((ordner / "holz.bmp").string(), true);
        // Texture lookups resolve against the temporary folder. One floor texture is declared, and
        // its slot 1 maps the material "Fliese" that the floor reads to the file base "fliese".
        TALVDeklarationen::TexturPfad = ordner.str();
        TALVDeklarationen::AnzahlTexturenFB = 1;
        TALVDeklarationen::WintergartenTexturen[1] = {"Fliese", "fliese"};
        wintergarten.Material_Fussboden = "Fliese";
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alt);
        // TearDown undoes each global that SetUp changed and resets the scene last, so no pointer
        // to this fixture's members outlives it.
        TALVDeklarationen::WintergartenTexturen = {};
        TALVDeklarationen::AnzahlTexturenFB = 0;
        SzenenZustandZuruecksetzen();
    }

    // Projects a world point to a pixel. The point goes into camera space, then through the
    // perspective divide by -z, then is scaled by the projection's diagonal to coordinates from -1
    // to 1. Those coordinates are then mapped onto the image with y flipped. On 640 × 400, a point
    // on the view axis gives nx = ny = 0, which is pixel (320, 200). The frame gets the image's
    // own aspect ratio.
    QColor bei(const QImage& img, o2c::Vec3 p) const
    {
        auto f = o2c::CameraFrame::make(player.camera(), double(img.width()) / img.height(), player.SceneBox());
        o2c::Vec3 v = f.view.point(p);
        const double nx = f.projection.m[0][0] * v.x / -v.z, ny = f.projection.m[1][1] * v.y / -v.z;
        return img.pixelColor(int((nx * 0.5 + 0.5) * img.width()), int((0.5 - ny * 0.5) * img.height()));
    }
};

TEST_F(SzenenBild, BalkenGlasBodenUndMarkierung)
{
    ColEinzelteil teile;
    teile.ErzeugeFussboden(player, punkte({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}));
    const std::string pfad = ordner.str();
    // a post at the front left corner and an eaves beam resting on it
    teile.Erzeugen(0.5, 0.5, 0, 0.5, 0.5, 2.2, 0.12, 0.12, 0, 1, 1, 1, 1, 0, 0, "holz.bmp", pfad, 1.0, konstruktor,
                   player, "Stuetze", 0, 1, 0, 0, 0, 0, 0, 0);
    teile.Erzeugen(0.44, 0.5, 2.2, 3.8, 0.5, 2.2, 0.12, 0.16, 0, 0, 0, 1, 1, 0, 0, "holz.bmp", pfad, 1.0, konstruktor,
                   player, "Traufe", 0, 1, 0, 0, 0, 0, 0, 0);
    teile.ErzeugeGlas("", "", 0.6, konstruktor, player, "Glas",
                      punkte({{1.2, 0.5, 0.2}, {3.2, 0.5, 0.2}, {3.2, 0.5, 2.0}, {1.2, 0.5, 2.0}}));
    const std::int32_t markierung =
        Funktionen::MarkierungDynamisch2(player, punkte({{2.6, 1.6, 0}, {3.6, 1.6, 0}, {3.6, 2.6, 0}, {2.6, 2.6, 0}}), 0, 0.02);
    // The floor, post, beam and glass land in teile. The marking is kept apart and is known only
    // by its returned id.
    ASSERT_EQ(teile.Count(), 4);
    for (const auto& t : teile) EXPECT_GE(t->ID, 1) << t->Art;
    ASSERT_GE(markierung, 1);
    EXPECT_TRUE(meldungen.empty());

    player.BackColor(0xF0E0C0); // light blue sky
    player.SetCamera(2, 1.5, 0.9, 1.2, -4.5, 3.2, 0.55f, false);
    const std::string bmp = testsupport::ablagePfad("szene_guitest.bmp").string();
    // The picture is rendered at 640 × 400 into a BMP file. If rendering fails, the player's last
    // error is shown.
    ASSERT_TRUE(player.SaveImage(2, true, 640, 400, bmp)) << player.LetzterFehler();
    QImage bild(QString::fromStdString(bmp));
    ASSERT_FALSE(bild.isNull());
    bild.save(testsupport::ablage("szene_guitest.png"));

    // (3.1, 2.1) is the centre of the 2.6–3.6 by 1.6–2.6 marking square, raised by the 0.02 passed
    // to MarkierungDynamisch2. The pixel there must be clearly red.
    const QColor rot = bei(bild, {3.1, 2.1, 0.02});
    EXPECT_GT(rot.red(), 150);
    EXPECT_LT(rot.green(), 90);
    EXPECT_LT(rot.blue(), 90);
    const QColor holz = bei(bild, {0.5, 0.44, 1.0});
    // Red above green above blue matches both timber colours. It tells the post apart from the
    // grey floor and from the red marking.
    EXPECT_GT(holz.red(), holz.green());
    EXPECT_GT(holz.green(), holz.blue());
    const QColor boden = bei(bild, {1.0, 2.5, 0.0});
    // The floor greys have equal channels, so red and blue may differ by at most 30 to allow for
    // lighting. Red above 60 rules out a black or unlit pixel.
    EXPECT_LT(std::abs(boden.red() - boden.blue()), 30);
    EXPECT_GT(boden.red(), 60);
}

} // namespace
