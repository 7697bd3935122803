// A template naming textures and a profile system that the catalogues do not list: the names
// survive the load, and the load says once which they are and what is left out because of them.
#include "VorlagenTestumgebung.h"

#include "profiles/Katalogluecken.h"
#include "profiles/Profilsysteme.h"
#include "support/TestSupport.h"

namespace {

namespace T = TALVDeklarationen;

// A program folder with one profile system and small texture tables: "Kiefer" and "Fichte" for
// every part, "Terrakotta" for the floor alone, "Putz" for the masonry.
class KatalogVorlage : public VorlagenTest {
protected:
    testsupport::TempDir ordner;

    void SetUp() override
    {
        VorlagenTest::SetUp();
        T::ProgrammPfad = ordner.str();
        testsupport::writeFile(ordner / "Profile/profilsysteme.ini",
                               "[Profilsysteme]\nAnzahl=1\n[1]\nName=Holz 68\nDatei=Holz 68.ini\n");
        T::WintergartenTexturen[1] = {"Kiefer", "Kiefer"};
        T::WintergartenTexturen[2] = {"Fichte", "Fichte"};
        T::WintergartenTexturen[3] = {"Terrakotta", "FliesenTerrakotta"};
        T::MauerwerkTexturen[1] = {"Putz", "Putz"};
        T::AnzahlTexturen = 2, T::AnzahlTexturenFB = 3, T::AnzahlMauerwerkTexturen = 1;
    }

    // Every texture and the system of the catalogue; the floor and the system as given.
    static CWintergarten wintergarten(const std::string& boden, const std::string& system)
    {
        CWintergarten wg;
        auto& s = wg.Szenenwerte;
        for (auto* m : {&s.Material_DachHolz, &s.Material_Fassade, &s.Material_Rahmen, &s.Material_DachHolzAussen,
                        &s.Material_FassadeAussen, &s.Material_RahmenAussen, &s.Material_Rinne})
            *m = "Kiefer";
        s.GlastexturDach = "", wg.GlasTexturUnten = "Fichte";
        wg.Material_Wand = wg.Material_Balkon = "Putz";
        s.Material_Fussboden = boden;
        wg.Profilsystem = system;
        wg.Profil_Sparren = "Sparren 60x140";
        return wg;
    }

    std::string vorlage(const CWintergarten& wg, const std::string& name = "Altbestand.wiv")
    {
        const auto pfad = (ordner / name).string();
        testsupport::writeFile(pfad, Serialisierung::VorlageBytes(wg, 0));
        return pfad;
    }
};

std::vector<std::pair<std::string, std::string>> namen(const std::vector<Katalogluecken::Luecke>& luecken)
{
    std::vector<std::pair<std::string, std::string>> n;
    for (const auto& l : luecken) n.emplace_back(l.Bezeichnung, l.Name);
    return n;
}

bool enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

} // namespace

TEST_F(KatalogVorlage, OneMessageNamesTheMissingFloorAndSystemAndTheModelKeepsThem)
{
    ASSERT_TRUE(Serialisierung::VorlageLaden(vorlage(wintergarten("Holzdielen", "Altbestand 1998"))));
    ASSERT_EQ(meldungen.size(), 1u);
    const std::string& text = meldungen[0].text;
    EXPECT_EQ(meldungen[0].art, Meldung::Art::Warnung);
    for (const char* teil : {"\"Altbestand.wiv\"", "Fußboden: \"Holzdielen\" – wird nicht gezeichnet.",
                             "Profilsystem: \"Altbestand 1998\" – die Profile fehlen in der Kalkulation",
                             "Querschnitte und Texturen"})
        EXPECT_TRUE(enthaelt(text, teil)) << teil << "\n" << text;
    EXPECT_FALSE(enthaelt(text, "Kiefer")) << text;

    const CWintergarten& wg = *T::Wintergarten;
    EXPECT_EQ(wg.Szenenwerte.Material_Fussboden, "Holzdielen");
    EXPECT_EQ(wg.Profilsystem, "Altbestand 1998");
    EXPECT_EQ(wg.Profil_Sparren, "Sparren 60x140");
}

// What is judged missing: names the list does not offer (the floor offers more rows than the
// other parts), never "" or the settings' "?", and nothing against an empty catalogue.
TEST_F(KatalogVorlage, WhatCountsAsMissing)
{
    using Namen = std::vector<std::pair<std::string, std::string>>;
    const auto index = Profilsysteme::IndexDatei();
    EXPECT_EQ(namen(Katalogluecken::Sammeln(wintergarten("Terrakotta", "Holz 68"), index)), Namen{});
    EXPECT_EQ(namen(Katalogluecken::Sammeln(wintergarten("", ""), index)), Namen{});

    CWintergarten wg = wintergarten("?", "holz 68"); // names compare exactly
    wg.Szenenwerte.Material_Rahmen = "Terrakotta";   // a floor texture only
    wg.Szenenwerte.GlastexturDach = "Rauchglas";
    wg.Material_Balkon = "Kiefer";                   // not a masonry texture
    const auto luecken = Katalogluecken::Sammeln(wg, index);
    EXPECT_EQ(namen(luecken), (Namen{{"Rahmenkonstruktion innen", "Terrakotta"},
                                     {"Balkonplatten", "Kiefer"},
                                     {"Glastönung Dach", "Rauchglas"},
                                     {"Profilsystem", "holz 68"}}));
    ASSERT_EQ(luecken.size(), 4u);
    EXPECT_EQ(luecken[0].Folge, "wird ohne Textur gezeichnet");
    EXPECT_EQ(luecken[1].Folge, "wird nicht gezeichnet");

    // No texture table and no system in the index: nothing can be judged.
    T::AnzahlTexturen = T::AnzahlTexturenFB = T::AnzahlMauerwerkTexturen = 0;
    EXPECT_EQ(namen(Katalogluecken::Sammeln(wg, ordner.str() + "fehlt.ini")), Namen{});
    EXPECT_EQ(Katalogluecken::Meldungstext({}, "In der Vorlage \"X.wiv\""), "");
}

TEST_F(KatalogVorlage, ATemplateOfTheCatalogueLoadsWithoutMessage)
{
    ASSERT_TRUE(Serialisierung::VorlageLaden(vorlage(wintergarten("Terrakotta", "Holz 68"))));
    EXPECT_TRUE(meldungen.empty()) << meldungen.front().text;
}
