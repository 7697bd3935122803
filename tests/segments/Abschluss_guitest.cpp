// A basic lean-to closed at both ends, once by the end closures and once by the kinked end
// closures, drawn with OpenGL under Xvfb. The pictures are written to abschluss_vorne.png,
// abschluss_hinten.png, solarknickabschluss_vorne.png and
// solarknickabschluss_hinten.png for a look.
#include "LeantoBildumgebung.h"

namespace {

struct Abschluesse : LeantoBild {
    // "1. Grundmodell" with the closure's left member on the left and its right member on the right.
    void geschlossen(const std::string& modell, const std::string& bildname)
    {
        wg->SegmentHinzufuegen("links", "1. Grundmodell");
        wg->SegmentHinzufuegen("links", modell + " links");
        wg->SegmentHinzufuegen("rechts", modell + " rechts");
        ASSERT_EQ(wg->Segmente.Count(), 3) << (meldungen.empty() ? "" : meldungen.front());
        // The closures have no width: each side can still take a segment.
        EXPECT_TRUE(wg->BauPunktLVorhanden && wg->BauPunktRVorhanden);
        for (std::int32_t i = 2; i <= 3; ++i) EXPECT_GE(wg->Segmente.Item(i)->Einzelteile.Count(), 1) << i;
        wg->LoescheMarkierung();
        const QImage vorne = bild(bildname + "_vorne", -1, -1.5, 1.4, -3.5, -9.5, 4.2);
        const QImage hinten = bild(bildname + "_hinten", -1, -1.5, 1.4, 5.5, -8.0, 5.0);
        ASSERT_FALSE(vorne.isNull());
        ASSERT_FALSE(hinten.isNull());
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    }
};

TEST_F(Abschluesse, Bild) { geschlossen("Abschluss", "abschluss"); }

TEST_F(Abschluesse, KnickBild) { geschlossen("Solarknickabschluss", "solarknickabschluss"); }

} // namespace
