#include "ProfilTestumgebung.h"

#include "model/CWintergarten.h"
#include "model/FunktionenWintergartenStandards.h"
#include "platform/ini/IniFile.h"
#include "profiles/Querschnittswerte.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <set>

using Querschnitte::Zweck;

namespace {

// The texture tables with `n` conservatory rows ("T1".."Tn", floor up to `fb`) and three
// masonry rows; restored afterwards.
class Texturtabellen {
public:
    Texturtabellen(int n, int fb)
    {
        using namespace TALVDeklarationen;
        for (auto& z : WintergartenTexturen) z = {"", ""};
        for (auto& z : MauerwerkTexturen) z = {"", ""};
        for (int i = 1; i <= fb; ++i) WintergartenTexturen[std::size_t(i)] = {"T" + std::to_string(i), "t" + std::to_string(i)};
        for (int i = 1; i <= 3; ++i) MauerwerkTexturen[std::size_t(i)] = {"M" + std::to_string(i), "m" + std::to_string(i)};
        AnzahlTexturen = n, AnzahlTexturenFB = fb, AnzahlMauerwerkTexturen = 3;
    }
    ~Texturtabellen()
    {
        using namespace TALVDeklarationen;
        WintergartenTexturen = wg_, MauerwerkTexturen = mw_;
        AnzahlTexturen = n_, AnzahlTexturenFB = fb_, AnzahlMauerwerkTexturen = m_;
    }

private:
    decltype(TALVDeklarationen::WintergartenTexturen) wg_ = TALVDeklarationen::WintergartenTexturen;
    decltype(TALVDeklarationen::MauerwerkTexturen) mw_ = TALVDeklarationen::MauerwerkTexturen;
    int n_ = TALVDeklarationen::AnzahlTexturen, fb_ = TALVDeklarationen::AnzahlTexturenFB,
        m_ = TALVDeklarationen::AnzahlMauerwerkTexturen;
};

// A conservatory whose every value the dialog accepts.
CWintergarten gueltig()
{
    CWintergarten wg;
    for (const auto& box : Querschnitte::Boxen()) box.Feld(wg) = box.einheit == Querschnitte::Einheit::Millimeter ? 0.05 : 0.5;
    wg.Profilsystem = "Holz 68";
    wg.Szenenwerte.Material_Rahmen = "T2";
    wg.Material_Wand = "M3";
    wg.MitRinne = true;
    return wg;
}

} // namespace

class Querschnittsdialog : public ProfilOrdner {
protected:
    Texturtabellen texturen{40, 45};

    Querschnittswerte geladen(const CWintergarten& wg) { return Querschnitte::Laden(wg, index()).Werte; }
};

TEST_F(Querschnittsdialog, LoadingShowsTheModelOverTheCatalogue)
{
    CWintergarten wg = gueltig();
    wg.Profil_Traufe = "Traufe 100"; // 100 mm wide in the catalogue
    wg.Traufe_b = -1;                // no value of the model: the catalogue's shows
    wg.Traufe_h = 0.0125;
    wg.DachRiegel_b = 0.1, wg.DachRiegel_h = 0.06;
    wg.Szenenwerte.RinnenVerschiebungNachUnten = -0.01; // shown even when negative
    wg.Rinnenbreite = -1;
    wg.GlasTransparenzDach = 0.3;
    const auto l = Querschnitte::Laden(wg, index());
    ASSERT_EQ(l.Systeme.size(), 2u);
    EXPECT_EQ(l.Systemposition, 1);
    const auto& w = l.Werte;
    EXPECT_EQ(w.Box("Text2"), "100");
    EXPECT_EQ(w.Box("Text3"), "12,5");
    EXPECT_EQ(w.Box("Text20"), "60");
    EXPECT_EQ(w.Box("Text19"), "100");
    EXPECT_EQ(w.Box("Text32"), "-10");
    EXPECT_EQ(w.Box("Text21"), "100"); // its start text
    EXPECT_EQ(w.Box("Text17"), "0,3");
    EXPECT_EQ(w.Rinne, Haken::An);
    EXPECT_EQ(w.FallrohrL, Haken::Aus);

    // A system the index does not list: its own entry after the listed ones, no catalogue, the
    // conservatory's profile names kept, start texts where negative.
    wg.Profilsystem = "Unbekannt";
    const auto ohne = Querschnitte::Laden(wg, index());
    EXPECT_EQ(ohne.Systemposition, 2);
    EXPECT_EQ(ohne.Werte.SystemNichtImKatalog, "Unbekannt");
    EXPECT_EQ(ohne.Werte.Profilsystem, "Unbekannt");
    EXPECT_EQ(Querschnitte::Systemname(ohne.Werte, ohne.Systeme, 2), "Unbekannt");
    EXPECT_EQ(ohne.Werte.Box("Text2"), "20");
    EXPECT_EQ(ohne.Werte.Profilnamen()[0], "Traufe 100");
    EXPECT_EQ(ohne.Werte.Wahl.Systemdatei, "");
}

// A texture or a profile system the catalogue does not list is kept through "Weiter >>" and the
// defaults unless another entry is chosen; the lists show it as an entry of its own.
TEST_F(Querschnittsdialog, NamesNotInTheCatalogueSurviveUnlessAnotherIsChosen)
{
    using namespace Querschnitte;
    CWintergarten wg = gueltig();
    wg.Szenenwerte.Material_Fussboden = "Holzdielen";
    wg.Material_Wand = "Feldstein";
    wg.Profilsystem = "Altbestand 1998";
    wg.Profil_Sparren = "Sparren alt", wg.Profil_Traufe = "";
    const auto l = Laden(wg, index());
    auto w = l.Werte;
    const auto& boden = Listen()[std::size_t(ListenIndex("Combo4"))];
    EXPECT_EQ(w.Liste("Combo4"), 46);
    EXPECT_EQ(Eintraege(boden, w.MaterialienNichtImKatalog[std::size_t(ListenIndex("Combo4"))]).back(),
              "Holzdielen (nicht im Katalog)");
    EXPECT_EQ(Vorschaudatei(boden, 46), "");
    EXPECT_EQ(w.MaterialienNichtImKatalog[std::size_t(ListenIndex("Combo1"))], ""); // "T2" is offered

    const auto systemdatei = lesen("Holz 68.ini");
    CWintergarten ziel = gueltig();
    ASSERT_TRUE(Anwenden(w, ziel).Angenommen);
    EXPECT_EQ(ziel.Szenenwerte.Material_Fussboden, "Holzdielen");
    EXPECT_EQ(ziel.Material_Wand, "Feldstein");
    EXPECT_EQ(ziel.Szenenwerte.Material_Rahmen, "T2");
    EXPECT_EQ(ziel.Profilsystem, "Altbestand 1998");
    EXPECT_EQ(ziel.Profil_Sparren, "Sparren alt");
    EXPECT_EQ(ziel.Profil_Traufe, "");
    EXPECT_EQ(lesen("Holz 68.ini"), systemdatei); // no system file to write the defaults into

    const std::string ini = dir.str() + "talvenor.ini";
    ASSERT_TRUE(AlsStandardSpeichern(w, ini).Angenommen);
    EXPECT_EQ(platform::ini::readValue(ini, "Wintergarten", "Material_Fussboden"), "Holzdielen");
    EXPECT_EQ(platform::ini::readValue(ini, "Wintergarten", "Profilsystem"), "Altbestand 1998");
    EXPECT_EQ(platform::ini::readValue(ini, "Wintergarten", "Profil_Sparren"), "Sparren alt");

    // Another floor and a listed system replace them; choosing the kept entries brings them back.
    const struct {
        int boden, system;
        const char *fussboden, *profilsystem, *sparren;
    } wahlen[] = {{3, 1, "T3", "Holz 68", "Sparren 60x140"}, {46, 2, "Holzdielen", "Altbestand 1998", "Sparren alt"}};
    for (const auto& f : wahlen) {
        w.Liste("Combo4") = f.boden;
        SystemWaehlen(w, l.Systeme, f.system, wg, index());
        ASSERT_TRUE(Anwenden(w, ziel).Angenommen);
        EXPECT_EQ(ziel.Szenenwerte.Material_Fussboden, f.fussboden);
        EXPECT_EQ(ziel.Profilsystem, f.profilsystem);
        EXPECT_EQ(ziel.Profil_Sparren, f.sparren);
    }

    // A list without a kept name has no entry after its offered rows.
    w.Liste("Combo1") = Fremdposition(Listen()[std::size_t(ListenIndex("Combo1"))]);
    EXPECT_EQ(Anwenden(w, ziel).Liste, ListenIndex("Combo1"));
}

// The material lists: what they offer, where they start, which row a position stands for.
TEST_F(Querschnittsdialog, MaterialLists)
{
    using namespace Querschnitte;
    const auto& combo1 = Listen()[std::size_t(ListenIndex("Combo1"))];
    const auto& combo4 = Listen()[std::size_t(ListenIndex("Combo4"))];
    const auto& combo5 = Listen()[std::size_t(ListenIndex("Combo5"))];
    const auto& combo15 = Listen()[std::size_t(ListenIndex("Combo15"))];
    EXPECT_EQ(Eintraege(combo4).size(), 46u); // "<kein>" and 45 floor textures
    EXPECT_EQ(Eintraege(combo4)[0], "<kein>");
    EXPECT_EQ(Eintraege(combo5).size(), 41u);
    EXPECT_EQ(Eintraege(combo1).size(), 40u);

    struct Fall {
        const Materialliste& liste;
        std::string material;
        int position;
    };
    const Fall faelle[] = {
        // A name the list does not offer takes its own entry after the offered ones.
        {combo5, "T12", 12}, {combo1, "T12", 11}, {combo1, "t12", 40}, {combo1, "", 0}, {combo1, "?", 0},
        {combo15, "Weg", 40}, {combo15, "?", -1}, {combo4, "", 0}, {combo4, "T45", 45}, {combo5, "T45", 41},
    };
    for (const auto& f : faelle) EXPECT_EQ(Vorauswahl(f.liste, f.material), f.position) << f.liste.Name << " " << f.material;

    TALVDeklarationen::WintergartenTexturen[20][0] = "T12"; // the later of two equal names
    EXPECT_EQ(Vorauswahl(combo1, "T12"), 19);

    EXPECT_EQ(Materialname(combo1, 0), "T1");
    EXPECT_EQ(Materialname(combo15, -1), "");
    EXPECT_EQ(Materialname(combo5, 0), "");
    EXPECT_FALSE(Materialname(combo5, -1)); // a list with "<kein>" must have a choice
    EXPECT_FALSE(Materialname(combo1, 300));
    EXPECT_FALSE(Materialname(combo1, 40)); // "T41" is in the table but not offered
    EXPECT_EQ(Materialname(combo1, 40, "Buche"), "Buche");
    EXPECT_EQ(Materialname(combo1, 39, "Buche"), "T40");
    EXPECT_EQ(Eintraege(combo1, "Buche").size(), 41u);

    // Previews are found without case; a missing picture gives none.
    TALVDeklarationen::TexturPfad = dir.str() + "Texturen/";
    testsupport::writeFile(dir / "texturen/T1.bmp", "BM");
    testsupport::writeFile(dir / "texturen/MAUERWERK/m1.BMP", "BM");
    EXPECT_EQ(Vorschaudatei(combo1, 0), (dir / "texturen/T1.bmp").string());
    EXPECT_EQ(Vorschaudatei(combo1, 1), "");
    EXPECT_EQ(Vorschaudatei(combo4, 0), "");
    EXPECT_EQ(Vorschaudatei(Listen()[std::size_t(ListenIndex("Combo18"))], 1), (dir / "texturen/MAUERWERK/m1.BMP").string());
}

TEST_F(Querschnittsdialog, EmptyOrOversizedTextureTables)
{
    using namespace Querschnitte;
    const auto& combo1 = Listen()[std::size_t(ListenIndex("Combo1"))];
    {
        Texturtabellen leer(0, 0);
        EXPECT_TRUE(Eintraege(combo1).empty());
        EXPECT_EQ(Vorauswahl(combo1, ""), -1);
        EXPECT_EQ(Materialname(combo1, -1), "");
        // A name stays a name of its own even with nothing offered.
        EXPECT_EQ(Vorauswahl(combo1, "T1"), 0);
        EXPECT_EQ(Materialname(combo1, 0, "T1"), "T1");
    }
    TALVDeklarationen::AnzahlTexturen = 5000;
    TALVDeklarationen::AnzahlMauerwerkTexturen = 5000;
    EXPECT_EQ(Eintraege(combo1).size(), 300u);
    EXPECT_EQ(Eintraege(Listen()[std::size_t(ListenIndex("Combo26"))]).size(), 101u);
}

// "Weiter >>": the bounds of each kind of box, and the value the conservatory takes.
TEST_F(Querschnittsdialog, ApplyingBoxes)
{
    struct Fall {
        std::string box, text;
        bool angenommen;
        double wert; // of the member, when accepted
    };
    const Fall faelle[] = {
        {"Text2", "12,5", true, 0.0125},  {"Text2", "12.5", true, 0.0125},   {"Text2", "100000", true, 100},
        {"Text2", "100001", false, 0},    {"Text2", "", false, 0},           {"Text24", "1000", true, 1},
        {"Text2", "0", false, 0},         {"Text20", "0", false, 0},         {"Text45", "0", false, 0},
        {"Text2", "0,001", true, 1e-6},   {"Text24", "", true, 0},           {"Text48", "0", true, 0},
        {"Text2", "12.000", true, 12},    {"Text2", "1.2.3", false, 0},
        {"Text24", "1001", false, 0},     {"Text17", "0,01", true, 0.01},    {"Text17", "1", true, 1},
        {"Text17", "0", false, 0},        {"Text17", "1,5", false, 0},       {"Text17", "", false, 0},
        {"Text18", "100", true, 100},     {"Text32", "-100", true, -0.1},    {"Text32", "-101", false, 0},
        {"Text32", "10000", true, 10},    {"Text21", "0,5", false, 0},       {"Text21", "", false, 0},
        {"Text48", "1500", true, 1.5},    {"Text2", "abc", false, 0},        {"Text2", "12 mm", false, 0},
        {"Text2", "1,2,3", false, 0},     {"Text2", "nan", false, 0},        {"Text2", "inf", false, 0},
        {"Text2", "1e400", false, 0},     {"Text2", "-0,5", false, 0},
    };
    const CWintergarten vorher = gueltig();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.box + " " + f.text);
        CWintergarten wg = gueltig();
        auto w = geladen(wg);
        w.Box(f.box) = f.text;
        const auto e = Querschnitte::Anwenden(w, wg);
        EXPECT_EQ(e.Angenommen, f.angenommen);
        const auto& box = Querschnitte::Boxen()[std::size_t(Querschnitte::BoxIndex(f.box))];
        if (f.angenommen) {
            EXPECT_DOUBLE_EQ(box.Feld(wg), f.wert);
            continue;
        }
        EXPECT_EQ(e.Box, Querschnitte::BoxIndex(f.box));
        EXPECT_EQ(e.Meldung.rfind(box.Bezeichnung + ": Bitte einen Wert ", 0), 0u) << e.Meldung;
        EXPECT_DOUBLE_EQ(box.Feld(wg), box.Feld(const_cast<CWintergarten&>(vorher)));
    }
}

// A refused box changes nothing at all: not the boxes before it, not the system's defaults.
TEST_F(Querschnittsdialog, ARefusedBoxChangesNothing)
{
    CWintergarten wg = gueltig();
    auto w = geladen(wg);
    w.Box("Text2") = "33";
    w.Box("Text19") = "-1";
    w.Box("Text47") = "abc"; // later in the order: the first refused one is named
    w.Wahl.Position[0] = 1;
    const auto datei = lesen("Holz 68.ini");
    const auto e = Querschnitte::Anwenden(w, wg);
    EXPECT_FALSE(e.Angenommen);
    EXPECT_EQ(Querschnitte::Boxen()[std::size_t(e.Box)].Name, "Text19");
    EXPECT_DOUBLE_EQ(wg.Traufe_b, 0.05);
    EXPECT_EQ(wg.Profil_Traufe, "");
    EXPECT_EQ(lesen("Holz 68.ini"), datei);
}

// Every refused box is named with its range, a disabled one of the gutter frame too.
TEST_F(Querschnittsdialog, ARefusedBoxIsNamedWithItsRange)
{
    CWintergarten wg = gueltig();
    auto w = geladen(wg);
    w.Box("Text21") = "0";
    const std::string rinne = "Regenrinne: Breite: Bitte einen Wert zwischen 1 und 1000 mm eingeben.";
    EXPECT_EQ(Querschnitte::Pruefen(w, Zweck::Weiter).Meldung, rinne);
    w.Rinne = Haken::Aus;
    EXPECT_EQ(Querschnitte::Pruefen(w, Zweck::Weiter).Meldung, rinne);
    EXPECT_EQ(Querschnitte::Pruefen(w, Zweck::Standard).Meldung, rinne);
    w.Box("Text21") = "100";
    w.Box("Text17") = "2";
    EXPECT_EQ(Querschnitte::Pruefen(w, Zweck::Weiter).Meldung,
              "Glastönung Dach: Transparenz: Bitte einen Wert zwischen 0,01 und 1 eingeben.");
    // A member's cross-section has a width: 0 is refused for both purposes.
    w.Box("Text17") = "1";
    w.Box("Text2") = "0";
    for (const Zweck zweck : {Zweck::Weiter, Zweck::Standard})
        EXPECT_EQ(Querschnitte::Pruefen(w, zweck).Meldung,
                  "Traufe: b: Bitte einen Wert größer als 0 und höchstens 100000 mm eingeben.");
}

TEST_F(Querschnittsdialog, ApplyingChoicesAndWritingTheSystemsDefaults)
{
    CWintergarten wg = gueltig();
    auto w = geladen(wg);
    const int riegel = Profilrollen::ZurListe("Combo19");
    Querschnitte::ProfilWaehlen(w, riegel, 2); // Dachriegel 80x160 ...
    w.Box("Text20") = "60";                  // ... overwritten by hand
    w.Box("Text19") = "100";
    w.Liste("Combo4") = 0;  // "<kein>"
    w.Liste("Combo1") = 0;  // the first texture
    w.Liste("Combo15") = -1;
    w.Rinne = Haken::An, w.FallrohrL = Haken::Aus, w.FallrohrR = Haken::Grau;
    wg.MitFallrohrR = true;
    const auto e = Querschnitte::Anwenden(w, wg);
    ASSERT_TRUE(e.Angenommen);
    EXPECT_EQ(e.Meldung, "");
    EXPECT_DOUBLE_EQ(wg.DachRiegel_h, 0.06);
    EXPECT_DOUBLE_EQ(wg.DachRiegel_b, 0.1);
    EXPECT_EQ(wg.Profil_DachRiegel, "Dachriegel 80x160");
    EXPECT_EQ(wg.Profilsystem, "Holz 68");
    EXPECT_EQ(wg.Szenenwerte.Material_Fussboden, "");
    EXPECT_EQ(wg.Szenenwerte.Material_Rahmen, "T1");
    EXPECT_EQ(wg.Szenenwerte.Material_RahmenAussen, "");
    EXPECT_TRUE(wg.MitRinne);
    EXPECT_FALSE(wg.MitFallrohrL);
    EXPECT_TRUE(wg.MitFallrohrR); // greyed: as it was
    const auto d = Profilsysteme::SystemdateiLesen(pfad("Holz 68.ini"));
    EXPECT_EQ(d.Standards[std::size_t(riegel)], "Dachriegel 80x160");
    EXPECT_EQ(d.Standards[0], "Traufe 100");
    EXPECT_EQ(d.Standards[4], ""); // an empty list writes an empty default

    // Confirming again without a change of profile leaves the file untouched.
    const auto geschrieben = lesen("Holz 68.ini");
    ::chmod(pfad("Holz 68.ini").c_str(), 0444);
    testsupport::alsGewoehnlicherBenutzer({dir.path(), dir.path() / "Profile"}, [&] {
        EXPECT_EQ(Querschnitte::Anwenden(w, wg).Meldung, "");
    });
    ::chmod(pfad("Holz 68.ini").c_str(), 0644);
    EXPECT_EQ(lesen("Holz 68.ini"), geschrieben);

    // A "<kein>" list without a choice is refused like a box.
    w.Liste("Combo18") = -1;
    const auto ohne = Querschnitte::Anwenden(w, wg);
    EXPECT_FALSE(ohne.Angenommen);
    EXPECT_EQ(ohne.Liste, Querschnitte::ListenIndex("Combo18"));
}

TEST_F(Querschnittsdialog, ARefusedDefaultsWriteIsReportedButTheModelTakesTheValues)
{
    CWintergarten wg = gueltig();
    auto w = geladen(wg);
    w.Box("Text2") = "77";
    w.Wahl.Position[7] = 2; // another roof transom: its default must be written
    ::chmod(pfad("Holz 68.ini").c_str(), 0444);
    testsupport::alsGewoehnlicherBenutzer({dir.path(), dir.path() / "Profile"}, [&] {
        const auto e = Querschnitte::Anwenden(w, wg);
        EXPECT_TRUE(e.Angenommen);
        EXPECT_NE(e.Meldung.find(pfad("Holz 68.ini")), std::string::npos) << e.Meldung;
    });
    EXPECT_DOUBLE_EQ(wg.Traufe_b, 0.077);
}

// The defaults button: number formats, its own bounds, nothing written on refusal.
TEST_F(Querschnittsdialog, SavingTheDefaults)
{
    const std::string ini = dir.str() + "Standards/talvenor.ini";
    testsupport::writeFile(ini, "[Wintergarten]\nWinterGartenBreite=3\nGlasTransparenz_Dach=0,9\n[Andere]\nx=1\n");
    struct Fall {
        std::string box, text;
        std::string schluessel, gespeichert; // "" when refused
    };
    const Fall faelle[] = {
        {"Text2", "25", "Traufe_b", "0,025"},      {"Text16", "0.3", "Glastransparenz_Unten", "0,3"},
        {"Text19", "100", "DachRiegel_b", "0,1"},  {"Text20", "60", "DachRiegel_h", "0,06"},
        {"Text24", "", "Aussen_Traufe", "0"},      {"Text48", "1500", "", ""},
        {"Text21", "0", "", ""},                   {"Text47", "abc", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.box + " " + f.text);
        auto w = geladen(gueltig());
        w.Box(f.box) = f.text;
        const auto vorher = testsupport::readFile(ini);
        const auto e = Querschnitte::AlsStandardSpeichern(w, ini);
        if (f.gespeichert.empty()) {
            EXPECT_FALSE(e.Angenommen);
            EXPECT_EQ(Querschnitte::Boxen()[std::size_t(e.Box)].Name, f.box);
            EXPECT_EQ(testsupport::readFile(ini), vorher);
            continue;
        }
        ASSERT_TRUE(e.Angenommen) << e.Meldung;
        EXPECT_EQ(platform::ini::readValue(ini, "Wintergarten", f.schluessel), f.gespeichert);
    }
    // One section, no key twice, the other keys kept.
    const auto schluessel = platform::ini::keyNames(ini, "Wintergarten");
    std::set<std::string> einmal;
    for (const auto& s : schluessel) EXPECT_TRUE(einmal.insert(platform::ini::foldedName(s)).second) << s;
    EXPECT_EQ(schluessel.size(), 74u); // the 73 and the width of the shape, which stays
    EXPECT_EQ(platform::ini::sectionNames(ini).size(), 2u);
    EXPECT_EQ(platform::ini::readValue(ini, "WinterGarten", "WinterGartenBreite"), "3");
    EXPECT_EQ(platform::ini::readValue(ini, "WinterGarten", "MitRinne"), "1");
}

// What the defaults save is what "Weiter >>" applies, once the start-up reader has read it.
TEST_F(Querschnittsdialog, SavedDefaultsReadBackAsApplied)
{
    const std::string ini = dir.str() + "talvenor.ini";
    CWintergarten quelle = gueltig();
    quelle.Traufe_b = 0.0605, quelle.Szenenwerte.RinnenVerschiebungNachUnten = -0.02;
    quelle.GlasTransparenzDach = 0.3, quelle.Szenenwerte.Material_Fussboden = "T44";
    quelle.Material_Balkon = "M1", quelle.GlasTexturUnten = "T3", quelle.Szenenwerte.Material_Rinne = "T5";
    quelle.Szenenwerte.Material_RahmenAussen = "T7", quelle.Szenenwerte.Material_DachHolzAussen = "T8";
    quelle.Szenenwerte.Material_FassadeAussen = "T9", quelle.Szenenwerte.GlastexturDach = "T10";
    quelle.MitFallrohrL = true, quelle.Profil_Traufe = "Traufe 100";
    auto w = geladen(quelle);

    CWintergarten angewendet;
    ASSERT_TRUE(Querschnitte::Anwenden(w, angewendet).Angenommen);
    ASSERT_TRUE(Querschnitte::AlsStandardSpeichern(w, ini).Angenommen);
    CWintergarten gelesen;
    EXPECT_TRUE(Funktionen::WintergartenStandardsLaden(gelesen, ini).empty());

    for (const auto& box : Querschnitte::Boxen())
        EXPECT_DOUBLE_EQ(box.Feld(gelesen), box.Feld(angewendet)) << box.Name;
    for (const auto& liste : Querschnitte::Listen())
        EXPECT_EQ(liste.Feld(gelesen), liste.Feld(angewendet)) << liste.Name;
    for (const auto& rolle : Profilrollen::Tabelle()) EXPECT_EQ(gelesen.*rolle.Profil, angewendet.*rolle.Profil);
    EXPECT_EQ(gelesen.Profilsystem, "Holz 68");
    EXPECT_EQ(gelesen.MitRinne, angewendet.MitRinne);
    EXPECT_EQ(gelesen.MitFallrohrL, angewendet.MitFallrohrL);
    EXPECT_EQ(gelesen.MitFallrohrR, angewendet.MitFallrohrR);
}

// The demo's defaults, opened in the dialog and confirmed unchanged, leave every member as it
// was (the demo's cross-sections, profiles and textures agree with each other).
TEST(QuerschnittsdialogDemo, ConfirmingTheDemoChangesNoMember)
{
    testsupport::TempDir dir;
    for (const char* ordner : {"Profile", "Standards"})
        std::filesystem::copy(testsupport::sourcePath("data/" + std::string(ordner)), dir / ordner,
                              std::filesystem::copy_options::recursive);
    const auto alterPfad = TALVDeklarationen::ProgrammPfad;
    TALVDeklarationen::ProgrammPfad = dir.str();
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
    Texturtabellen tabellen(0, 0);
    {
        using namespace TALVDeklarationen;
        const std::string texturen = dir.str() + "Standards/Texturen.ini", wand = dir.str() + "Standards/WandTexturen.ini";
        AnzahlTexturen = std::stoi(*platform::ini::readValue(texturen, "Wintergarten-Texturen", "Anzahl"));
        AnzahlTexturenFB = std::stoi(*platform::ini::readValue(texturen, "Wintergarten-Texturen", "AnzahlFB"));
        AnzahlMauerwerkTexturen = std::stoi(*platform::ini::readValue(wand, "Mauerwerk-Texturen", "Anzahl"));
        for (int i = 1; i <= AnzahlTexturenFB; ++i)
            WintergartenTexturen[std::size_t(i)][0] = *platform::ini::readValue(texturen, "Wintergarten-Texturen", std::to_string(i) + "Name");
        for (int i = 1; i <= AnzahlMauerwerkTexturen; ++i)
            MauerwerkTexturen[std::size_t(i)][0] = *platform::ini::readValue(wand, "Mauerwerk-Texturen", std::to_string(i) + "Name");
    }
    CWintergarten demo;
    ASSERT_TRUE(Funktionen::WintergartenStandardsLaden(demo, dir.str() + "Standards/talvenor.ini").empty());
    const auto l = Querschnitte::Laden(demo, Profilsysteme::IndexDatei());
    ASSERT_GE(l.Systemposition, 0);

    CWintergarten bestaetigt = demo;
    const auto e = Querschnitte::Anwenden(l.Werte, bestaetigt);
    ASSERT_TRUE(e.Angenommen) << e.Meldung;
    for (const auto& box : Querschnitte::Boxen()) EXPECT_EQ(box.Feld(bestaetigt), box.Feld(demo)) << box.Name;
    for (const auto& liste : Querschnitte::Listen()) EXPECT_EQ(liste.Feld(bestaetigt), liste.Feld(demo)) << liste.Name;
    for (const auto& rolle : Profilrollen::Tabelle())
        EXPECT_EQ(bestaetigt.*rolle.Profil, demo.*rolle.Profil) << rolle.Beschriftung;
    // The chosen profiles' catalogue sizes are the demo's cross-sections.
    const auto profile = Profilsysteme::ProfileDesWintergartens(demo, Profilsysteme::IndexDatei());
    for (std::size_t r = 0; r < profile.size(); ++r) {
        const auto& rolle = Profilrollen::Tabelle()[r];
        ASSERT_TRUE(profile[r]) << rolle.Beschriftung;
        EXPECT_DOUBLE_EQ(profile[r]->Breite, demo.*rolle.Breite) << rolle.Beschriftung;
        EXPECT_DOUBLE_EQ(profile[r]->Hoehe, demo.*rolle.Hoehe) << rolle.Beschriftung;
    }
    TALVDeklarationen::ProgrammPfad = alterPfad;
    Zahlen::DezimalArtVomSystem();
}
