/*
 * Tests how Funktionen::WintergartenStandardsLaden fills a CWintergarten from the [WinterGarten]
 * section of an INI file. It covers the value each field takes when its key is missing, number
 * parsing with either decimal separator, and the per-key fallback when a value cannot be
 * converted. The loader returns the names of the keys whose values it rejected.
 */
#include "model/CWintergarten.h"
#include "model/FunktionenWintergartenStandards.h"
#include "core/Zahlen.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {
// Writes the given key lines under [WinterGarten] into a fresh talvenor.ini and loads it,
// returning the rejected keys.
std::vector<std::string> laden(CWintergarten& wg, const TempDir& dir, const std::string& section)
{
    const auto ini = dir / "talvenor.ini";
    testsupport::writeFile(ini, "[WinterGarten]\n" + section);
    return Funktionen::WintergartenStandardsLaden(wg, ini.string());
}
} // namespace

TEST(WintergartenStandards, EmptySectionGivesTheMissingKeyValues)
{
    TempDir dir;
    CWintergarten wg;
    EXPECT_TRUE(laden(wg, dir, "").empty()); // missing keys are no bad values
    // Missing-key values differ by field: 0 for numbers, "?" or "Putz" for materials, empty
    // texture and profile names, 4 for the texture scale, and false for the flags.
    EXPECT_EQ(wg.Szenenwerte.Breite, 0);
    EXPECT_EQ(wg.Szenenwerte.Material_DachHolz, "?");
    EXPECT_EQ(wg.Szenenwerte.Material_Rinne, "?");
    EXPECT_EQ(wg.Material_Balkon, "Putz");
    EXPECT_EQ(wg.Szenenwerte.GlastexturDach, "");
    EXPECT_EQ(wg.Profil_Fluegelrahmen, "");
    EXPECT_EQ(wg.BalkonTexturSkalierung, 4);
    EXPECT_FALSE(wg.MitFallrohrL);
    EXPECT_FALSE(wg.MitRinne);
}

TEST(WintergartenStandards, ValuesConvertWithEitherSeparatorInBothLocaleKinds)
{
    // Both separators parse under either setting. Punkt is restored afterwards, so later tests do
    // not inherit Komma.
    for (auto art : {Zahlen::DezimalArt::Punkt, Zahlen::DezimalArt::Komma}) {
        Zahlen::SetzeDezimalArt(art);
        TempDir dir;
        CWintergarten wg;
        laden(wg, dir,
              "WinterGartenBreite=3,5\nWinterGartenLaenge=2.5\nDachart=2,5\nDachart_l=3,5\n"
              "BalkonTexturSkalierung=2\nMitFallrohrL=1\nMitFallrohrR=0\nMitRinne=1\n");
        // WinterGartenBreite fills both breite_in and Szenenwerte.Breite.
        EXPECT_DOUBLE_EQ(wg.breite_in, 3.5);
        EXPECT_DOUBLE_EQ(wg.Szenenwerte.Breite, 3.5);
        EXPECT_DOUBLE_EQ(wg.Szenenwerte.Laenge, 2.5);
        EXPECT_EQ(wg.dachart, 2);   // halves to even
        EXPECT_EQ(wg.dachart_l, 4);
        EXPECT_EQ(wg.BalkonTexturSkalierung, 2);
        EXPECT_TRUE(wg.MitFallrohrL);
        EXPECT_FALSE(wg.MitFallrohrR);
        EXPECT_TRUE(wg.MitRinne);
    }
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Punkt);
}

TEST(WintergartenStandards, ABadValueFallsBackForItsKeyAloneAndIsReported)
{
    TempDir dir;
    CWintergarten wg;
    // The presets 9 and true show that a rejected value does not keep the old field value.
    wg.Szenenwerte.Hoehe = 9;
    wg.MitRinne = true;
    auto fehler = laden(wg, dir,
                        "WinterGartenBreite=4\nWinterGartenHoehe=abc\nDachhoehe=0,8\n"
                        "BalkonTexturSkalierung=0\nMitRinne=ja\nMitFallrohrL=1\nMitFallrohrR=1\n");
    EXPECT_EQ(wg.Szenenwerte.Breite, 4);
    EXPECT_EQ(wg.Szenenwerte.Hoehe, 0);     // the bad key takes its missing-key value
    EXPECT_DOUBLE_EQ(wg.dach_hoehe, 0.8);   // later keys still load
    // 0 falls back to 4 without being listed among the rejected keys, unlike "ja" for MitRinne.
    EXPECT_EQ(wg.BalkonTexturSkalierung, 4);
    EXPECT_FALSE(wg.MitRinne);
    EXPECT_TRUE(wg.MitFallrohrR);
    EXPECT_EQ(fehler, (std::vector<std::string>{"WinterGartenHoehe", "MitRinne"}));
}
