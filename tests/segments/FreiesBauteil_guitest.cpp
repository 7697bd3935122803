// Free parts drawn with OpenGL (runs under Xvfb): a floor, a clad end post and a plain post at the
// front, the eaves between them and two rafters up to the wall, all standing on points of a
// carrier segment. The picture is written to freiesbauteil_guitest.png for a look.
#include "FreiesBauteilTestumgebung.h"

#include "core/TALVDeklarationen.h"
#include "support/TestSupport.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Stripes of two shades (timber) or a checker (floor), written as bitmap.
void texturSchreiben(const std::string& datei, QColor hell, QColor dunkel, bool karo)
{
    QImage img(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool h = karo ? ((x / 32 + y / 32) % 2 == 0) : ((y / 6) % 2 == 0);
            img.setPixelColor(x, y, h ? hell : dunkel);
        }
    ASSERT_TRUE(img.save(QString::fromStdString(datei), "BMP"));
}

class FreiesBauteilBild : public FreiesBauteilTest {
protected:
    void SetUp() override
    {
        FreiesBauteilTest::SetUp();
        texturSchreiben((ordner / "dach.bmp").string(), QColor(170, 110, 60), QColor(140, 85, 45), false);
        texturSchreiben((ordner / "rahmen.bmp").string(), QColor(170, 110, 60), QColor(140, 85, 45), false);
        // The covers in a light grey, so that they show against their bars.
        texturSchreiben((ordner / "dachaussen.bmp").string(), QColor(225, 225, 230), QColor(210, 210, 215), false);
        texturSchreiben((ordner / "rahmenaussen.bmp").string(), QColor(225, 225, 230), QColor(210, 210, 215), false);
        texturSchreiben((ordner / "fliese.BMP").string(), QColor(200, 200, 200), QColor(150, 150, 150), true);
        TALVDeklarationen::TexturPfad = ordner.str();
    }
    void TearDown() override
    {
        TALVDeklarationen::TexturPfad.clear();
        FreiesBauteilTest::TearDown();
    }

    QColor bei(const QImage& img, o2c::Vec3 p) const
    {
        auto f = o2c::CameraFrame::make(player.camera(), double(img.width()) / img.height(), player.SceneBox());
        o2c::Vec3 v = f.view.point(p);
        const double nx = f.projection.m[0][0] * v.x / -v.z, ny = f.projection.m[1][1] * v.y / -v.z;
        return img.pixelColor(int((nx * 0.5 + 0.5) * img.width()), int((0.5 - ny * 0.5) * img.height()));
    }

    testsupport::TempDir ordner;
};

TEST_F(FreiesBauteilBild, PfostenSparrenUndBodenAufTraegerpunkten)
{
    // 13: the front left floor corner (0, −3, 0).
    punkt(traeger->SegmentPunkte, traeger->anzSegmentPunkte, 0, -3, 0);
    const SegmentZeiger teile[] = {
        freiesBauteil("Fussboden", {1, 3, 12, 13}),
        freiesBauteil("EndstuetzeRechts", {13, 7, 8}), // clad, turned to face along the front
        freiesBauteil("Stuetze", {12, 8, 7}),
        freiesBauteil("Traufe", {8, 7}),
        freiesBauteil("Sparren", {7, 9}),
        freiesBauteil("RandsparrenRechts", {8, 10}),
    };
    std::int32_t anzahl = 0;
    for (const auto& s : teile) {
        ASSERT_TRUE(s->Konstruieren("rechts")) << s->Bezeichnung;
        for (const auto& t : s->Einzelteile) EXPECT_GE(t->ID, 1) << t->Art;
        anzahl += s->Einzelteile.Count();
    }
    EXPECT_EQ(anzahl, 1 + 4 + 2 + 2 + 2 + 4);
    EXPECT_TRUE(meldungen.empty());

    player.BackColor(0xF0E0C0); // light blue sky
    player.SetCamera(1, -1.5, 1.3, -2.5, -7.5, 3.8, 0.6f, false);
    const std::string bmp = testsupport::ablagePfad("freiesbauteil_guitest.bmp").string();
    ASSERT_TRUE(player.SaveImage(2, true, 800, 560, bmp)) << player.LetzterFehler();
    QImage bild(QString::fromStdString(bmp));
    ASSERT_FALSE(bild.isNull());
    bild.save(testsupport::ablage("freiesbauteil_guitest.png"));

    // The plain post at the front right is timber; the floor's checker is grey.
    const QColor pfosten = bei(bild, {2, -2.95, 1.0});
    EXPECT_GT(pfosten.red(), pfosten.blue() + 40);
    const QColor boden = bei(bild, {1.0, -1.0, 0.0});
    EXPECT_LT(std::abs(boden.red() - boden.blue()), 30);
}

} // namespace
