// The picture box drawn into an image: a 3 × 3 unit with its labels and dimension chains, as
// the field division and glazing-bar dialogs show them.
#include "Bildpixel.h"

#include "core/TALVDeklarationen.h"
#include "model/CFassadenelement.h"
#include "platform/player/O2CPlayer.h"
#include "windows/FensterTestumgebung.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QColor>

using namespace fenstertest;

namespace {

bool istWeiss(const QImage& bild, float x, float y)
{
    return bild.pixelColor(static_cast<int>(x), static_cast<int>(y)) == QColor(Qt::white);
}

TEST(BildflaecheBild, DreiMalDreiMitBeschriftungUndMassketten)
{
    CFenster& f = dreiMalDreiMitSprossen();
    Pixelbild feldaufteilung(7000, 7000);
    Pixelbild sprossenbild(10000, 10000);
    FeDiFunktionen::Vorschaubilder() = {&feldaufteilung, &sprossenbild};
    TALVDeklarationen::Vorschau2DZeichnen = true;
    FeDiFunktionen::VorschaubilderVorbereiten(f.Lochbreite, f.Lochhoehe, f.Poly->Item(1)->Y);

    O2CPlayer player;
    CFassadenelement element;
    f.Aktualisieren(player, nullptr, element);
    FeDiFunktionen::Masskette x, y;
    FeDiFunktionen::FeldteilungInMassketten(zeile(dreiMalDreiZeile()), f.Lochbreite, f.Lochhoehe, x, y);
    FeDiFunktionen::MasskettenZeichnen(f, x, y, &feldaufteilung, &sprossenbild);
    FeDiFunktionen::Vorschaubilder() = {};
    TALVDeklarationen::Vorschau2DZeichnen = false;

    const QImage& bild = feldaufteilung.Bild();
    ASSERT_TRUE(bild.save(testsupport::ablage("fvorschau_feldaufteilung.png")));
    ASSERT_TRUE(sprossenbild.Bild().save(testsupport::ablage("fvorschau_sprossenbild.png")));
    EXPECT_EQ(bild.size(), QSize(467, 467)); // 7000 twips at 15 a pixel
    EXPECT_EQ(sprossenbild.Bild().size(), QSize(667, 667));

    // The outline's lower left corner is black, nine labels are red.
    EXPECT_EQ(bild.pixelColor(static_cast<int>(feldaufteilung.PixelX(0)), static_cast<int>(feldaufteilung.PixelY(0.75f))),
              QColor(Qt::black));
    EXPECT_GT(anzahlPixel(bild, QColor(Qt::red)), 9 * 20);
    EXPECT_EQ(anzahlPixel(sprossenbild.Bild(), QColor(Qt::red)), 0);

    // The width chain's line above the window is cut by the opaque space before each number,
    // and runs on between the numbers.
    const float m = 1.8f, linieY = feldaufteilung.PixelY(1.5f + 0.15f * m);
    feldaufteilung.FontSize = 14;
    const float leer = feldaufteilung.TextWidth(" ") / 2, zahl = feldaufteilung.TextWidth("800") / 2;
    EXPECT_TRUE(istWeiss(bild, feldaufteilung.PixelX(0.9f - zahl + leer), linieY));
    EXPECT_FALSE(istWeiss(bild, feldaufteilung.PixelX(0.52f), linieY));
}

TEST(BildflaecheBild, GroesseTextmassUndLeeren)
{
    BildflaecheBild b(1500, 1500);
    EXPECT_EQ(b.Bild().size(), QSize(100, 100));
    b.Scale(0, 2, 2, -2);
    b.Line(0, 0, 2, 2);
    EXPECT_GT(anzahlPixel(b.Bild(), QColor(Qt::black)), 90);

    // A larger box stretches the drawing; the scale stays.
    b.Groesse(3000, 1500);
    EXPECT_EQ(b.Bild().size(), QSize(200, 100));
    EXPECT_EQ(b.ScaleWidth(), 2);
    EXPECT_GT(anzahlPixel(b.Bild(), QColor(Qt::black)), 90);

    // Text measures in user units grow with the font and are positive with Y upward.
    b.FontSize = 7;
    const float klein = b.TextWidth("1200");
    b.FontSize = 14;
    EXPECT_GT(klein, 0);
    EXPECT_NEAR(b.TextWidth("1200") / klein, 2.0, 0.25);
    EXPECT_GT(b.TextHeight("1200"), 0);

    b.Cls();
    EXPECT_EQ(anzahlPixel(b.Bild(), QColor(Qt::white)), 200 * 100);
    EXPECT_EQ(b.CurrentX, 0);
    EXPECT_EQ(b.CurrentY, 2);

    // An upright line across the box is one pixel wide, and two with DrawWidth 2.
    const auto schwarzInZeile = [&b](int y) {
        int n = 0;
        for (int x = 0; x < b.Bild().width(); ++x) n += b.Bild().pixelColor(x, y) == QColor(Qt::black);
        return n;
    };
    b.Line(0.5f, 0, 0.5f, 2);
    EXPECT_EQ(schwarzInZeile(50), 1);
    b.DrawWidth = 2;
    b.Line(1.5f, 0, 1.5f, 2);
    EXPECT_EQ(schwarzInZeile(50), 3);
}

} // namespace
