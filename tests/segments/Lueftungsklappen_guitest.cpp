// A roof of 3 × 3 fields with every flap kind, drawn with OpenGL (runs under Xvfb) and written
// to lueftungsklappen.png (and from the side to lueftungsklappen_seite.png) for a look: row at the wall frame with symbol, closed, half open;
// middle row open, roller ventilator under glass, plate; front row glass, frame, glass.
#include "KlappenTestumgebung.h"
#include "support/TestSupport.h"

#include <QImage>

#include <set>

namespace {

using LueftungsklappenBild = KlappenTest;

TEST_F(LueftungsklappenBild, EveryKindOnOneRoof)
{
    // The rafters between the fields, for orientation.
    ColEinzelteil sparren;
    for (const double x : {-3.0, -2.0, -1.0, 0.0}) {
        const o2c::Vec3 a = gedreht(0, x, 0), e = gedreht(0, x, -Tiefe);
        sparren.Erzeugen(a.x, a.y, a.z, e.x, e.y, e.z, 0.06, 0.12, 0, 2, 2, 1, 1, 0, 0, "Eiche.BMP",
                         TALVDeklarationen::TexturPfad, 1.0, konstruktor, player, "Sparren", 0, 1, 0, 0, 0, 0, 0, 0);
    }
    const std::int32_t arten[9] = {1, 2, 3, 4, 5, 6, 0, 1, 0};
    for (std::int32_t feld = 1; feld <= 9; ++feld) seg->LueftungsklappeEinbauen(feld, arten[feld - 1]);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(seg->AnzahlLueftungsklappen(), 7);
    for (const auto& t : seg->Einzelteile) EXPECT_GE(t->ID, 1) << t->Art;

    player.BackColor(0xF0E0C0);
    player.SetCamera(-1.5f, -1.5f, 2.6f, 1.2f, -6.5f, 6.0f, 0.5f, false);
    const std::string bmp = testsupport::ablagePfad("lueftungsklappen.bmp").string();
    ASSERT_TRUE(player.SaveImage(2, true, 1200, 800, bmp)) << player.LetzterFehler();
    QImage bild(QString::fromStdString(bmp));
    ASSERT_FALSE(bild.isNull());
    bild.save(testsupport::ablage("lueftungsklappen.png"));

    // From the left, across the slope: the sashes open up from the wall side, the ventilator
    // hangs under the glass.
    player.SetCamera(-1.5f, -1.5f, 2.6f, -8.0f, -2.2f, 3.4f, 0.35f, false);
    ASSERT_TRUE(player.SaveImage(2, true, 1200, 800, bmp)) << player.LetzterFehler();
    QImage seite(QString::fromStdString(bmp));
    ASSERT_FALSE(seite.isNull());
    seite.save(testsupport::ablage("lueftungsklappen_seite.png"));

    std::set<QRgb> farben;
    for (int y = 0; y < bild.height(); y += 7)
        for (int x = 0; x < bild.width(); x += 7) farben.insert(bild.pixel(x, y));
    EXPECT_GT(farben.size(), 200u) << "the roof is drawn, not an empty background";
}

} // namespace
