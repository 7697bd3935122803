// The dimension chains of the top view drawn with OpenGL (runs under Xvfb): black bars with end
// ticks and number plates around a 4 x 3 m outline, seen from above. The picture is written to
// bemassung_guitest.png for a look.
#include "core/TALVDeklarationen.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/FunktionenBemassung.h"
#include "scene/ColEinzelteil.h"
#include "scene/FunktionenKameraEinpassen.h"
#include "scene/SzenenZustand.h"
#include "support/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct BemassungsBild : ::testing::Test {
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    ColEinzelteil teile;

    void SetUp() override
    {
        SzenenZustandZuruecksetzen();
        Szene().Preview1 = &player;
        Szene().O2cConst = &konstruktor;
        konstruktor.SetPlayer(player);
        player.SetViewSize(800, 600);
        // Eaves along the front and a rafter at 1.5 m: chains 0 - 1.5 - 4 across, 0 - 3 deep.
        traufe(0, 0, 4, 0);
        traufe(1.5, 0, 1.5, 3);
        traufe(0, 3, 4, 3);
        SegmentSicht segment{&teile, "Pultdach", std::vector<CPunkt>(4)};
        const double ecken[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}}; // floor corners at z = 0
        for (int k = 0; k < 4; ++k) segment.FussbodenPunkte[k].X = ecken[k][0], segment.FussbodenPunkte[k].Y = ecken[k][1];
        Szene().Segmente = [segment] { return std::vector<SegmentSicht>{segment}; };
    }
    void TearDown() override { SzenenZustandZuruecksetzen(); }

    void traufe(double x1, double y1, double x2, double y2)
    {
        auto t = teile.Add();
        t->Art = "Traufe";
        t->x1 = x1, t->y1 = y1, t->z1 = 2;
        t->x2 = x2, t->y2 = y2, t->z2 = 2;
    }

    // The pixel where a point of the model appears.
    QPoint pixel(const QImage& img, o2c::Vec3 p) const
    {
        auto f = o2c::CameraFrame::make(player.camera(), double(img.width()) / img.height(), player.SceneBox());
        const o2c::Vec3 v = f.view.point(p);
        double nx = f.projection.m[0][0] * v.x, ny = f.projection.m[1][1] * v.y;
        if (!f.parallel) nx /= -v.z, ny /= -v.z;
        return {int((nx * 0.5 + 0.5) * img.width()), int((0.5 - ny * 0.5) * img.height())};
    }
    // The darkest lightness within two pixels of where the point appears (a bar is thin).
    int dunkelstes(const QImage& img, o2c::Vec3 p) const
    {
        const QPoint m = pixel(img, p);
        int d = 255;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (img.valid(m.x() + dx, m.y() + dy)) d = std::min(d, img.pixelColor(m.x() + dx, m.y() + dy).lightness());
        return d;
    }
    // Renders the dimension chains of one view and keeps the picture in the test's folder for a look.
    QImage bild(const std::string& ansicht, const QString& png)
    {
        Funktionen::KameraEinpassen(player, ansicht);
        testsupport::TempDir ordner;
        const std::string datei = (ordner / "Bemassung.bmp").string();
        EXPECT_TRUE(player.SaveImage(2, false, 800, 600, datei)) << player.LetzterFehler() << " (run under xvfb-run)";
        const QImage b(QString::fromStdString(datei));
        b.save(png);
        return b;
    }
    // Dark pixels in the box between two model points (the letters of a number plate).
    int dunklePixel(const QImage& img, o2c::Vec3 a, o2c::Vec3 b) const
    {
        const QRect r = QRect(pixel(img, a), pixel(img, b)).normalized();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += img.valid(x, y) && img.pixelColor(x, y).lightness() < 100;
        return n;
    }
};

// The ink of a picture (where ist says so), scaled to a small mask for comparing shapes.
QImage tinte(const QImage& img, bool (*ist)(const QColor&))
{
    QImage m(img.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) m.setPixelColor(x, y, ist(img.pixelColor(x, y)) ? Qt::white : Qt::black);
    return m.scaled(40, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// How well two masks agree: inked in both over inked in either.
double deckung(const QImage& a, const QImage& b)
{
    int beide = 0, eine = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool ia = qGray(a.pixel(x, y)) > 127, ib = qGray(b.pixel(x, y)) > 127;
            beide += ia && ib;
            eine += ia || ib;
        }
    return eine ? double(beide) / eine : 0;
}

} // namespace

TEST_F(BemassungsBild, ObenKettenMitZahlen)
{
    Funktionen::BemassungAktualisieren(true, false, true, false, false);
    ASSERT_GT(Szene().AnzahlBemassungsObjekte, 0);
    const QImage b = bild("oben", testsupport::ablage("bemassung_guitest_oben.png"));
    ASSERT_FALSE(b.isNull());

    // The front chain runs 0.3 m in front of the outline, the overall line 0.6 m; both are black.
    EXPECT_LT(dunkelstes(b, {0.75f, -0.3f, 0}), 100);
    EXPECT_LT(dunkelstes(b, {3.0f, -0.6f, 0}), 100);
    EXPECT_LT(dunkelstes(b, {-0.3f, 1.0f, 0}), 100); // the depth chain on the left
    EXPECT_GT(dunkelstes(b, {2.0f, 1.5f, 0}), 200); // inside the outline only background
    // The plate of the 4000 mm overall line stands 0.1 m further out, its letters dark.
    EXPECT_GT(dunklePixel(b, {1.8f, -0.62f, 0}, {2.2f, -0.78f, 0}), 10);
}

TEST_F(BemassungsBild, VorneKettenMitZahlen)
{
    Funktionen::BemassungAktualisieren(true, true, false, false, false);
    const QImage b = bild("vorne", testsupport::ablage("bemassung_guitest_vorne.png"));
    ASSERT_FALSE(b.isNull());
    EXPECT_LT(dunkelstes(b, {0.75f, 3, 2.3f}), 100);  // width chain above the roof
    EXPECT_LT(dunkelstes(b, {-0.3f, 3, 1.0f}), 100);  // height chain on the left
    EXPECT_GT(dunkelstes(b, {2.0f, 3, 1.0f}), 200);
    EXPECT_GT(dunklePixel(b, {1.8f, 3, 2.62f}, {2.2f, 3, 2.78f}), 10); // the 4000 above the overall line
}

// Seen from above, the number reads as drawn: the plate shows its picture's top rows at the top of
// the view, neither turned over nor mirrored (the picture is the plate's own number texture).
TEST_F(BemassungsBild, ZahlVonObenAufrecht)
{
    Funktionen::MasslinieZeichnen(player, {Funktionen::Bemassungsansicht::Oben, 0, -0.6f, 0, 4, -0.6f, 0});
    ASSERT_EQ(Szene().AnzahlBemassungsObjekte, 4);
    const std::int32_t schild = Szene().BemassungsObjekte[3];
    ASSERT_TRUE(player.object(schild) && player.object(schild)->textures.size() == 1u);
    const QImage textur = player.object(schild)->textures[0]->image;
    float x, y, z;
    player.GetObjectPosition(schild, x, y, z);
    // Straight from above onto the plate, 0.8 m across the picture.
    player.SetCamera(x, y, z, x, y, z + 2, 0.2f, true);
    const QImage b = player.RenderImage(false, 800, 600);
    ASSERT_FALSE(b.isNull()) << "run under xvfb-run";

    // The plate (0.44 x 0.2 m) shows texture coordinates u 0..0.44, v 0..0.2 of the 1024 picture.
    // Compared is the cell of the first character, the 4 (the zeros look alike either way up),
    // clear of the bar along the plate's edge.
    const QRect aufBild = QRect(pixel(b, {x - 0.215f, y + 0.075f, z}), pixel(b, {x - 0.115f, y - 0.075f, z})).normalized();
    const QRect inTextur(int(0.005 * 1024), int(0.025 * 1024), int(0.1 * 1024), int(0.15 * 1024));
    const QImage gesehen = tinte(b.copy(aufBild), [](const QColor& c) { return c.lightness() < 100; });
    const QImage gezeichnet = tinte(textur.copy(inTextur), [](const QColor& c) { return c.alpha() > 128; });
    const double aufrecht = deckung(gesehen, gezeichnet);
    EXPECT_GT(aufrecht, 0.5);
    EXPECT_GT(aufrecht, deckung(gesehen, gezeichnet.mirrored(false, true)) + 0.2) << "turned over";
    EXPECT_GT(aufrecht, deckung(gesehen, gezeichnet.mirrored(true, false)) + 0.2) << "mirrored";
}
