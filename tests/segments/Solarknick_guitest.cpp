// A kinked-roof lean-to beside a basic lean-to, drawn with OpenGL under Xvfb. The pictures are
// written to solarknick_vorne.png and solarknick_oben.png for a look.
#include "LeantoBildumgebung.h"

namespace {

struct SolarknickBild : LeantoBild {};

TEST_F(SolarknickBild, NebenGrundmodell)
{
    wg->SegmentHinzufuegen("links", "1. Grundmodell");
    wg->SegmentHinzufuegen("rechts", "Solarknick");
    ASSERT_EQ(wg->Segmente.Count(), 2) << (meldungen.empty() ? "" : meldungen.front());
    const auto& knick = *wg->Segmente.Item(2);
    ASSERT_EQ(knick.Bezeichnung, "Solarknick");
    std::int32_t glas = 0, feldglas = 0, riegel = 0;
    for (const auto& t : knick.Einzelteile) {
        glas += t->Art == "Glas";
        feldglas += t->Art.rfind("GlasLueftungsklappe", 0) == 0;
        riegel += t->Art == "Dachriegel";
    }
    // Middle and front pane; the rear plane's glass lies in its fields only.
    EXPECT_EQ(glas, knick.MitGlas != 0 ? 2 : 0);
    EXPECT_EQ(feldglas, knick.MitGlas != 0 ? knick.TeilungBreite * knick.TeilungTiefe : 0);
    EXPECT_GE(riegel, 2);
    wg->LoescheMarkierung();
    const QImage vorne = bild("solarknick_vorne", 0, -1.5, 1.4, 3.5, -9.5, 4.2);
    const QImage oben = bild("solarknick_oben", 0, -1.5, 1.5, 6.5, 4.5, 9.5);
    ASSERT_FALSE(vorne.isNull());
    ASSERT_FALSE(oben.isNull());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

} // namespace
