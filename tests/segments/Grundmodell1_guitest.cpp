// A conservatory of three basic lean-to segments (the first, one added on the left, one on the
// right) drawn with OpenGL under Xvfb with the program's generated textures. The pictures are
// written to grundmodell1_vorne.png and grundmodell1_oben.png for a look.
#include "LeantoBildumgebung.h"

namespace {

using DreiGrundmodelle = LeantoBild;

TEST_F(DreiGrundmodelle, Bild)
{
    const std::string name = "1. Grundmodell";
    wg->SegmentHinzufuegen("links", name);
    wg->SegmentHinzufuegen("links", name);
    wg->SegmentHinzufuegen("rechts", name);
    ASSERT_EQ(wg->Segmente.Count(), 3) << (meldungen.empty() ? "" : meldungen.front());
    for (const auto& s : wg->Segmente) {
        std::int32_t glas = 0, sparren = 0;
        for (const auto& t : s->Einzelteile) {
            glas += t->Art.rfind("GlasLueftungsklappe", 0) == 0;
            sparren += t->Art == "Sparren";
        }
        EXPECT_EQ(glas, s->TeilungBreite * s->TeilungTiefe);
        EXPECT_GE(sparren, 2);
    }
    wg->LoescheMarkierung(); // the red marking of the last segment would cover its roof
    const QImage vorne = bild("grundmodell1_vorne", -1, -1.5, 1.4, -3.5, -9.5, 4.2);
    const QImage oben = bild("grundmodell1_oben", -1, -1.5, 1.5, 3.5, 4.5, 9.5);
    ASSERT_FALSE(vorne.isNull());
    ASSERT_FALSE(oben.isNull());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

} // namespace
