// Templates holding segment values the segment panel would refuse: division counts and widths
// out of range or not finite. Each file is refused with a message naming file, segment, member
// and value; the conservatory on screen stays, and nothing hangs.
#include "VorlagenTestumgebung.h"

#include "model/CSegment.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

namespace {

class Segmentwerte : public VorlagenTest {
protected:
    testsupport::TempDir ordner;

    // A conservatory of one basic lean-to with the divisions and sizes a new one gets.
    static std::shared_ptr<CWintergarten> guterWintergarten()
    {
        auto wg = std::make_shared<CWintergarten>();
        auto s = wg->Segmente.Add();
        s->TALV = wg.get();
        s->Bezeichnung = "1. Grundmodell", s->wo = "links";
        s->Breite = 4, s->Tiefe = 3, s->Fronthoehe = 2.2, s->Wandhoehe = 3.1, s->Dachueberstand = 0.2;
        s->TeilungBreite = s->TeilungTiefe = 2;
        wg->LinksAussen = wg->RechtsAussen = s;
        return wg;
    }
};

TEST_F(Segmentwerte, WerteAusserhalbDesPanelsWerdenAbgelehnt)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        std::function<void(CSegment&)> aendern;
        std::string erwartet; // member and value as the message names them
    };
    const Fall faelle[] = {
        {[](CSegment& s) { s.TeilungBreite = 0; }, "TeilungBreite = 0 "},
        {[](CSegment& s) { s.TeilungTiefe = -1; }, "TeilungTiefe = -1 "},
        {[](CSegment& s) { s.TeilungBreite = 21; }, "TeilungBreite = 21 "},
        {[](CSegment& s) { s.TeilungTiefe = 2147483647; }, "TeilungTiefe = 2147483647 "},
        {[](CSegment& s) { s.Breite = std::nan(""); }, "Breite = NaN"},
        {[](CSegment& s) { s.Breite = inf; }, "Breite = unendlich"},
        {[](CSegment& s) { s.Breite = 1e300; }, "Breite = 1e+300 m"},
        {[](CSegment& s) { s.Breite = -1; }, "Breite = -1 m"},
        {[](CSegment& s) { s.Breite = 0; }, "Breite = 0 m"},
        {[](CSegment& s) { s.Breite = 1e9; }, "Breite = 1000000000 m"},
        {[](CSegment& s) { s.Tiefe = 1e9; }, "Tiefe = 1000000000 m"},
        // A side count the lean-to does not use must still fit the panel.
        {[](CSegment& s) { s.TeilungBreiteRechts = 2147483647; }, "TeilungBreiteRechts = 2147483647 "},
    };
    const auto vorher = TALVDeklarationen::Wintergarten;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.erwartet);
        auto wg = guterWintergarten();
        f.aendern(*wg->Segmente.Item(1));
        const auto pfad = (ordner / "Werte.wiv").string();
        testsupport::writeFile(pfad, Serialisierung::VorlageBytes(*wg, 0));
        meldungen.clear();
        const testsupport::Rechenzeit uhr(std::chrono::seconds(1));
        EXPECT_FALSE(Serialisierung::VorlageLaden(pfad));
        EXPECT_TRUE(uhr.innerhalb(std::chrono::seconds(1)));
        EXPECT_EQ(TALVDeklarationen::Wintergarten, vorher);
        EXPECT_TRUE(TALVDeklarationen::VorlageDateiname.empty());
        ASSERT_EQ(meldungen.size(), 1u);
        const std::string& text = meldungen[0].text;
        EXPECT_NE(text.find("\"Werte.wiv\""), std::string::npos) << text;
        EXPECT_NE(text.find("Segment 1 (\"1. Grundmodell\"): " + f.erwartet), std::string::npos) << text;
    }
    // The same conservatory with its own values opens.
    const auto pfad = (ordner / "Gut.wiv").string();
    testsupport::writeFile(pfad, Serialisierung::VorlageBytes(*guterWintergarten(), 0));
    EXPECT_TRUE(Serialisierung::VorlageLaden(pfad)) << (meldungen.empty() ? "" : meldungen.back().text);
}

} // namespace
