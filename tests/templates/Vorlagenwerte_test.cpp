// The numbers of a 6.04 template besides the segments' own: a value that is not finite, beyond
// any size or below what its dialog takes is refused in every kind of record, naming file,
// record and member; the conservatory on screen stays.
#include "VorlagenTestumgebung.h"

#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "support/TestSupport.h"
#include "templates/Vorlagenwerte.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

namespace {

// The fixture adds a temporary folder to VorlagenTest; each case writes its template file there.
class Vorlagenwerte_ : public VorlagenTest {
protected:
    // Every case overwrites the same Werte.wiv here, so no case reads another's file.
    testsupport::TempDir ordner;
};

// Element 2 of facade 1 of segment 1. These Item numbers match the numbers in the message, which
// is why el's prefix names this element.
CFassadenelement& element(CWintergarten& wg) { return *wg.Segmente.Item(1)->Fassaden.Item(1)->Fassadenelemente.Item(2); }

TEST_F(Vorlagenwerte_, ZahlenAusserhalbIhrerGrenzenInJederSatzart)
{
    // The lambdas that use nan or inf capture by reference; the others capture nothing.
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    const std::string el = "Segment 1 (\"1. Grundmodell\"), Fassade 1, Element 2: ";
    struct Fall {
        std::function<void(CWintergarten&)> aendern;
        std::string genannt; // record, member and value as the message names them
    };
    // Each case puts one number of one record kind out of bounds: conservatory, view, facade,
    // element, balcony plate and furnishing object. The bad values are negative numbers, NaN,
    // infinity, 1e300, and values above a limit such as 1.5 or 11. Each genannt is a substring of
    // the message, cut short where needed, e.g. "Traufe_b = -", so only the sign of -0.01 is
    // checked and not how its digits print.
    const Fall faelle[] = {
        {[](CWintergarten& wg) { wg.Traufe_b = -0.01; }, "Wintergarten: Traufe_b = -"},
        {[&](CWintergarten& wg) { wg.GlasTransparenzDach = nan; }, "Wintergarten: Glastransparenz_Dach = NaN"},
        {[](CWintergarten& wg) { wg.GlasTransparenzUnten = 1.5; }, "Wintergarten: Glastransparenz_Unten = 1"},
        {[](CWintergarten& wg) { wg.Rinnenbreite = 1e300; }, "Wintergarten: Rinnenbreite = 1e+300 m"},
        {[&](CWintergarten& wg) { wg.Szenenwerte.FallrohrDurchmesser = inf; }, "Wintergarten: Fallrohrdurchmesser = unendlich"},
        {[](CWintergarten& wg) { wg.Aussen_Traufe = -0.2; }, "Wintergarten: Aussen_Traufe = -"},
        {[](CWintergarten& wg) { wg.MauerTexturSkalierung = 1e300; }, "Wintergarten: MauerTexturSkalierung = 1e+300"},
        {[](CWintergarten& wg) { wg.BauPunktRx = 1e300; }, "Wintergarten: BauPunktRx = 1e+300 m"},
        {[&](CWintergarten& wg) { wg.Szenenwerte.EyeX = static_cast<float>(inf); }, "Ansicht: EyeX = unendlich"},
        {[&](CWintergarten& wg) { wg.Segmente.Item(1)->Fassaden.Item(1)->Breite = nan; },
         "Segment 1 (\"1. Grundmodell\"), Fassade 1: Breite = NaN"},
        {[](CWintergarten& wg) { wg.Segmente.Item(1)->Fassaden.Item(1)->Breite = -1; }, "Fassade 1: Breite = -1 m"},
        {[](CWintergarten& wg) { element(wg).Hoehe = 1e300; }, el + "Hoehe = 1e+300 m"},
        {[](CWintergarten& wg) { element(wg).breite_relativ = -0.25; }, el + "breite_relativ = -0"},
        {[&](CWintergarten& wg) { element(wg).Niveau = nan; }, el + "Niveau = NaN"},
        {[&](CWintergarten& wg) { element(wg).X = inf; }, el + "X = unendlich"},
        {[](CWintergarten& wg) { element(wg).wx2 = 1e300; }, el + "wx2 = 1e+300 Grad"},
        {[](CWintergarten& wg) { element(wg).MauerDicke = -0.25f; }, el + "MauerDicke = -0"},
        {[](CWintergarten& wg) { element(wg).MauerHoeheLinks = 11; }, el + "MauerHoeheLinks = 11 m"},
        {[&](CWintergarten& wg) { wg.Balkone.Item(2)->Dicke = nan; }, "Balkonplatte 2: Dicke = NaN"},
        {[](CWintergarten& wg) { wg.Balkone.Item(1)->dU = 1e300; }, "Balkonplatte 1: dU = 1e+300 m"},
        {[&](CWintergarten& wg) { wg.ObjData.Item(2)->wz = nan; }, "Einrichtungsobjekt 2 "},
    };
    // This is a snapshot of the loaded conservatory. After each refused load it must still compare
    // equal, so a failed load replaces nothing.
    const auto vorher = TALVDeklarationen::Wintergarten;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.genannt);
        // A fresh rich conservatory per case leaves exactly one value out of bounds.
        auto wg = ReicherWintergarten();
        f.aendern(*wg);
        // Wertefehler returns a text that names the faults; the empty text at the end shows that
        // no faults gives "". The whole text is printed when the check fails.
        EXPECT_NE(Vorlagenwerte::Wertefehler(*wg).find(f.genannt), std::string::npos) << Vorlagenwerte::Wertefehler(*wg);
        const auto pfad = (ordner / "Werte.wiv").string();
        // The file is written with the bad value in it, so VorlageLaden must refuse it on its own.
        testsupport::writeFile(pfad, Serialisierung::VorlageBytes(*wg, 0));
        // Clearing the messages first means the count below is only this load's.
        meldungen.clear();
        EXPECT_FALSE(Serialisierung::VorlageLaden(pfad));
        EXPECT_EQ(TALVDeklarationen::Wintergarten, vorher);
        // An empty template file name shows no template was recorded as loaded.
        EXPECT_TRUE(TALVDeklarationen::VorlageDateiname.empty());
        // ASSERT stops the case here, so meldungen[0] below is always valid.
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].text.find("\"Werte.wiv\""), std::string::npos) << meldungen[0].text;
        EXPECT_NE(meldungen[0].text.find(f.genannt), std::string::npos) << meldungen[0].text;
    }
    // The rich conservatory itself, and a new one whose values were never set (0), are in bounds.
    EXPECT_EQ(Vorlagenwerte::Wertefehler(*ReicherWintergarten()), "");
    // A new conservatory holds zeros, so zero must lie inside every lower bound that is checked.
    EXPECT_EQ(Vorlagenwerte::Wertefehler(CWintergarten()), "");
}

// Every demo template of the program folder keeps its numbers in bounds.
TEST_F(Vorlagenwerte_, DemovorlagenLiegenInIhrenGrenzen)
{
    // This local ordner hides the fixture's temporary folder for the rest of this test.
    const auto ordner = testsupport::programmOrdner("Vorlagen");
    ASSERT_TRUE(std::filesystem::is_directory(ordner)) << ordner;
    int gelesen = 0;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner)) {
        if (eintrag.path().extension() != ".wiv") continue;
        SCOPED_TRACE(eintrag.path().filename().string());
        const auto wg = Serialisierung::VorlageLesen(testsupport::readFile(eintrag.path()));
        EXPECT_EQ(Vorlagenwerte::Wertefehler(*wg), "");
        ++gelesen;
    }
    // At least six templates must be read, so an empty or wrong folder cannot pass with no checks
    // at all.
    EXPECT_GE(gelesen, 6);
}

} // namespace
