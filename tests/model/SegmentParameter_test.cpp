// The segment panel's rows without widgets: which rows each model uses, the inclusive range of
// every box with its partner and model special cases, and how an accepted value enters the
// segment (counts rounded, custom divisions kept unless the count changed, overhangs exclusive);
// resizing a facade element against its neighbour.
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "model/SegmentParameter.h"

#include "platform/common/TalvError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <set>
#include <string>
#include <vector>

namespace SP = SegmentParameter;

namespace {

constexpr int C1 = SP::Glasstoss;

// Every row of the table (the pitch rows included), for "a name no rule knows".
std::set<int> alleZeilen()
{
    std::set<int> alle;
    for (const auto& z : SP::Zeilen())
        if (z.ort != SP::Ort::Knick) alle.insert(z.nummer);
    return alle;
}

struct ModellFall {
    std::string name;
    bool funktionen, frame2;
    std::set<int> aktiv;
};

class ZeilenProModell : public ::testing::TestWithParam<ModellFall> {};

TEST_P(ZeilenProModell, AktiviertGenauDieZeilenDesModells)
{
    const ModellFall& f = GetParam();
    const SP::PanelZustand z = SP::ZustandFuerModell(f.name);
    EXPECT_EQ(z.aktiv, f.aktiv) << f.name;
    EXPECT_EQ(z.Frame2, f.frame2) << f.name;
    EXPECT_EQ(z.Funktionen, f.funktionen) << f.name;
}

const std::set<int> pult = {8, 9, 10, 11, 13, 14, 40, 12};
const std::set<int> abschluss = {9, 10, 11, 40, 12};
const std::set<int> innenecke = {10, 11, 25, 21, 24, 27, 42, 31, 22, 17, 23, 28, 41, 30};

INSTANTIATE_TEST_SUITE_P(
    Modelle, ZeilenProModell,
    ::testing::Values(
        ModellFall{"1. Grundmodell", true, false, pult},
        ModellFall{"Solarknick", true, true, pult},
        ModellFall{"Solarknickabschluss rechts", true, true, abschluss},
        ModellFall{"Solarknickabschluss links", true, true, abschluss},
        ModellFall{"Abschluss links", true, false, abschluss},
        ModellFall{"Abschluss rechts", true, false, abschluss},
        ModellFall{"FreiesBauteil_Glas", false, false, {}},
        ModellFall{"FreieFassade", false, false, {}},
        ModellFall{"Modell 2", true, false, {8, 9, 10, 11, 15, 13, 14, 40, 12}},
        ModellFall{"Modell 2a", true, false, {8, 9, 10, 11, 15, 16, 13, 14, 40, 12}},
        ModellFall{"Modell 2a vari.", true, false, {8, 9, 10, 11, 18, 19, 20, 13, 14, 40, 12}},
        ModellFall{"Modell 3", true, false, {8, 9, 10, 11, C1, 14, 40, 12}},
        ModellFall{"Modell 3a", true, false, {8, 9, 10, 11, 15, C1, 14, 40, 12}},
        ModellFall{"Modell 7", true, false, {8, 9, 10, 11, 19, 13, 14, 40, 12}},
        ModellFall{"Modell 4 halb", true, false, {10, 11, 25, 21, 24, 42, 31, 22, 17, 23, 41, 30}},
        ModellFall{"Modell 5 halb", true, false, {10, 11, 13, 14, 25, 21, 24, 26, 42, 31, 22, 17, 23, 29, 41, 30}},
        ModellFall{"Modell 8 halb", true, false, {9, 10, 11, 13, 14, 40, 12, 21, 24, 17, 23}},
        ModellFall{"Freie Ecke", true, false, {9, 10, 11, 13, 14, 39, 40, 12}},
        ModellFall{"Innenecke", true, false, innenecke},
        ModellFall{"Modell 11", true, false, innenecke},
        ModellFall{"Modell 11a", true, false, {9, 10, 11, 13, 14, 40, 12}},
        // Names no rule knows keep every row: the model names differ only slightly.
        ModellFall{"FreieEcke", true, true, alleZeilen()},
        ModellFall{"Modell 4", true, true, alleZeilen()},
        ModellFall{"modell 2", true, true, alleZeilen()},
        ModellFall{"", true, true, alleZeilen()}));

TEST(SegmentParameter, OhneSegmentIstJedeZeileAusUndFunktionenBleibt)
{
    const SP::PanelZustand z = SP::ZustandFuerModell("", false);
    EXPECT_TRUE(z.aktiv.empty());
    EXPECT_FALSE(z.Frame2);
    EXPECT_TRUE(z.Funktionen);
}

TEST(SegmentParameter, JederExportschluesselHatEineZeile)
{
    ASSERT_EQ(SP::ExportSchluessel().size(), 26u);
    for (const auto& k : SP::ExportSchluessel()) EXPECT_NE(SP::ZeileMitSchluessel(k), nullptr) << k;
    EXPECT_EQ(SP::ZeileMitSchluessel("Glasstoss")->nummer, SP::Glasstoss);
    EXPECT_EQ(SP::ZeileMitSchluessel("Gesamtbreite "), nullptr);
    // The export of a lean-to writes exactly the values of its enabled rows.
    const auto z = SP::ZustandFuerModell("1. Grundmodell");
    std::set<std::string> geschrieben;
    for (const auto& k : SP::ExportSchluessel())
        if (z.Aktiv(SP::ZeileMitSchluessel(k)->nummer)) geschrieben.insert(k);
    EXPECT_EQ(geschrieben, (std::set<std::string>{"Gesamtbreite", "Gesamttiefe", "Fronthoehe", "Wandhoehe",
                                                  "Teilung Breite", "Teilung Tiefe", "Dachueberstand"}));
}

// A segment whose partner values are distinct round numbers (metres).
void beispiel(CSegment& s, const std::string& name)
{
    s.Bezeichnung = name;
    s.Breite = 4, s.Tiefe = 3, s.Fronthoehe = 2.2, s.Wandhoehe = 3.1;
    s.BreiteDerSchraege = 1.5, s.TiefeDerSchraege = 0.8;
    s.TiefeKnickVorne = 1, s.TiefeKnickHinten = 2, s.HoeheKnickVorne = 2.5, s.HoeheKnickHinten = 2.8;
    s.TiefeLinks = 2.5, s.TiefeRechts = 2.25, s.BreiteDerSchraegeLinks = 0.75, s.BreiteDerSchraegeRechts = 0.5;
    s.BreiteHintenLinks = 6, s.BreiteHintenRechts = 5, s.DachueberstandLi = 0.25, s.DachueberstandRe = 0.125;
}

struct GrenzFall {
    int box;
    std::string modell;
    std::set<int> partnerAn; // partner rows enabled
    double unten, oben;
};

class Grenzen : public ::testing::TestWithParam<GrenzFall> {};

TEST_P(Grenzen, InklusiveGrenzenAusGespeichertenWertenUndPartnern)
{
    const GrenzFall& f = GetParam();
    CSegment s;
    beispiel(s, f.modell);
    SP::PanelZustand z;
    z.aktiv = f.partnerAn;
    const SP::Grenzen g = SP::GrenzenVon(f.box, s, z);
    EXPECT_DOUBLE_EQ(g.unten, f.unten) << "Text" << f.box << " " << f.modell;
    EXPECT_DOUBLE_EQ(g.oben, f.oben) << "Text" << f.box << " " << f.modell;
}

INSTANTIATE_TEST_SUITE_P(
    Boxen, Grenzen,
    ::testing::Values(
        GrenzFall{8, "1. Grundmodell", {}, 10, 100000},
        GrenzFall{8, "Modell 2a", {16}, 1505, 100000},          // 5 above the bevel width
        GrenzFall{9, "1. Grundmodell", {}, 10, 100000},
        GrenzFall{9, "Modell 2", {15}, 802, 100000},           // 2 above the bevel depth
        GrenzFall{9, "Solarknick", {15}, 2001, 100000},        // the kink replaces the bevel
        GrenzFall{10, "1. Grundmodell", {}, 10, 100000},
        GrenzFall{10, "Solarknick", {}, 10, 2499},
        GrenzFall{10, "Solarknickabschluss links", {}, 10, 2499}, // the end keeps the kinks too
        GrenzFall{11, "Solarknickabschluss rechts", {}, 2801, 100000},
        GrenzFall{9, "Solarknickabschluss rechts", {}, 2001, 100000},
        GrenzFall{10, "Innenecke", {}, 10, 3099},
        GrenzFall{11, "1. Grundmodell", {}, 10, 100000},
        GrenzFall{11, "Solarknick", {}, 2801, 100000},
        GrenzFall{11, "Innenecke", {}, 2201, 100000},
        GrenzFall{18, "Modell 2a vari.", {}, 10, 100000},
        GrenzFall{19, "Modell 7", {}, 10, 100000},
        GrenzFall{20, "Modell 2a vari.", {}, 10, 100000},
        GrenzFall{15, "Modell 3a", {}, 10, 2998},
        GrenzFall{15, "Modell 2", {}, -10000, 2998},
        GrenzFall{16, "Modell 2a", {}, 10, 3995},
        GrenzFall{34, "Solarknick", {}, 1, 1999},              // the one length box from 1 mm
        GrenzFall{35, "Solarknick", {}, 2201, 2799},
        GrenzFall{36, "Solarknick", {}, 1001, 2999},
        GrenzFall{37, "Solarknick", {}, 2501, 3099},
        GrenzFall{13, "1. Grundmodell", {}, 1, 20},
        GrenzFall{23, "Modell 4 halb", {}, 1, 20},
        GrenzFall{39, "Freie Ecke", {}, 1, 150},
        GrenzFall{40, "1. Grundmodell", {}, 0, 10000},
        GrenzFall{25, "Modell 4 halb", {}, 10, 100000},
        GrenzFall{25, "Modell 5 halb", {29}, 510, 100000},     // 10 above the other side's bevel
        GrenzFall{25, "Innenecke", {}, 10, 4749},              // 5000 − 250 − 1
        GrenzFall{22, "Modell 5 halb", {26}, 760, 100000},
        GrenzFall{22, "Innenecke", {}, 10, 5874},              // 6000 − 125 − 1
        GrenzFall{26, "Modell 5 halb", {}, 10, 2240},
        GrenzFall{29, "Modell 5 halb", {}, 10, 2490},
        GrenzFall{27, "Innenecke", {}, 2376, 100000},          // 125 + 2250 + 1
        GrenzFall{27, "Modell 11", {}, 10, 100000},
        GrenzFall{28, "Innenecke", {}, 2751, 100000},
        GrenzFall{42, "Modell 4 halb", {}, 0, 10000},
        GrenzFall{42, "Innenecke", {}, 0, 2499},               // 5000 − 2500 − 1
        GrenzFall{41, "Innenecke", {}, 0, 3749}));             // 6000 − 2250 − 1

TEST(SegmentParameter, GrenzenFolgenDemEigenenModellWennKeinZustandGegebenIst)
{
    CSegment s;
    beispiel(s, "Modell 2");
    s.TiefeDerSchraege = -0.5; // allowed for this model: the depth's bound drops below zero
    EXPECT_DOUBLE_EQ(SP::GrenzenVon(9, s).unten, -498);
    s.Bezeichnung = "1. Grundmodell"; // no bevel row: the fixed 10
    EXPECT_DOUBLE_EQ(SP::GrenzenVon(9, s).unten, 10);
}

// A value written is an edit for the save question, whether or not a rebuild follows; the stored
// value again and a refused value are none.
TEST(SegmentParameter, AnwendenSchreibtMeterUndMeldetDenNeuaufbau)
{
    CSegment s;
    beispiel(s, "1. Grundmodell");
    bool& unveraendert = ModellUmgebung::Aktuell().SpeichernNichtNachfragen;
    unveraendert = true;
    EXPECT_EQ(SP::Anwenden(9, 3000, s), SP::Neuaufbau::Keiner); // the stored value again
    EXPECT_THROW(SP::Anwenden(9, 5, s), TalvError);
    EXPECT_TRUE(unveraendert);
    EXPECT_EQ(SP::Anwenden(9, 3500, s), SP::Neuaufbau::Segment);
    EXPECT_DOUBLE_EQ(s.Tiefe, 3.5);
    EXPECT_FALSE(unveraendert);
    unveraendert = true;
    EXPECT_EQ(SP::Anwenden(8, 4200.5, s), SP::Neuaufbau::Ganz);
    EXPECT_DOUBLE_EQ(s.Breite, 4.2005);
    EXPECT_FALSE(unveraendert);
    EXPECT_EQ(SP::Anwenden(39, 45, s), SP::Neuaufbau::Ganz); // degrees, unscaled
    EXPECT_DOUBLE_EQ(s.Tellerwinkel, 45);
}

// A value the panel would refuse is refused by the model's own call too, and nothing is written.
TEST(SegmentParameter, AnwendenLehntWerteAusserhalbDesBereichsAb)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::pair<int, double> faelle[] = {{8, 9},   {8, 100001}, {8, std::nan("")}, {9, -inf}, {13, 0},
                                             {13, 21}, {13, -1},    {39, 151},         {40, -1},  {40, 10001}};
    for (const auto& [box, wert] : faelle) {
        CSegment s;
        beispiel(s, "1. Grundmodell");
        s.TeilungBreite = 3;
        const double vorher = SP::GespeicherterWert(box, s);
        EXPECT_THROW(SP::Anwenden(box, wert, s), TalvError) << "Text" << box << " " << wert;
        EXPECT_EQ(SP::GespeicherterWert(box, s), vorher) << "Text" << box << " " << wert;
    }
}

// Stored values against the panel's ranges: the rows the model uses keep their ranges, every
// other number need only be finite and of a size a conservatory can have, every division count
// fits the panel; the message names member and value.
TEST(SegmentParameter, WertefehlerNenntGliedUndWert)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        const char* name;
        const char* modell;
        std::function<void(CSegment&)> aendern;
        std::string erwartet; // a part of the message; "" for none
    };
    const Fall faelle[] = {
        {"in range", "1. Grundmodell", [](CSegment&) {}, ""},
        {"NaN width", "1. Grundmodell", [](CSegment& s) { s.Breite = std::nan(""); }, "Breite = NaN"},
        {"infinite depth", "1. Grundmodell", [](CSegment& s) { s.Tiefe = -inf; }, "Tiefe = minus unendlich"},
        {"huge width", "1. Grundmodell", [](CSegment& s) { s.Breite = 1e300; }, "Breite = 1e+300 m liegt außerhalb"},
        {"negative width", "1. Grundmodell", [](CSegment& s) { s.Breite = -1; }, "Breite = -1 m liegt außerhalb"},
        {"count past the box", "1. Grundmodell", [](CSegment& s) { s.TeilungTiefe = 21; },
         "TeilungTiefe = 21 liegt außerhalb des erlaubten Bereichs 1 bis 20."},
        {"count 0 of a used row", "1. Grundmodell", [](CSegment& s) { s.TeilungBreite = 0; }, "TeilungBreite = 0 "},
        {"unused length, only finite", "1. Grundmodell", [](CSegment& s) { s.TiefeLinks = 1e6; }, ""},
        {"unused length not finite", "1. Grundmodell", [](CSegment& s) { s.TiefeLinks = inf; }, "TiefeLinks = unendlich"},
        {"unused count 0", "1. Grundmodell", [](CSegment& s) { s.TeilungBreiteLinks = 0; }, ""},
        {"unused count past the box", "1. Grundmodell", [](CSegment& s) { s.TeilungBreiteLinks = 2147483647; },
         "TeilungBreiteLinks = 2147483647"},
        {"unused count negative", "1. Grundmodell", [](CSegment& s) { s.TeilungTiefeRechts = -1; }, "TeilungTiefeRechts = -1"},
        {"angle beyond any size", "1. Grundmodell", [](CSegment& s) { s.wz = 1e10; }, "wz = 10000000000"},
        {"division size not finite", "1. Grundmodell", [](CSegment& s) { s.Breitenteilungen.Add(inf); },
         "Breitenteilungen = unendlich"},
        {"clone point not finite", "1. Grundmodell", [](CSegment& s) { s.KlonPunkte.Add(0, std::nan(""), 0); },
         "KlonPunkte = NaN"},
        {"kink box of the kinked roof", "Solarknick", [](CSegment& s) { s.TiefeKnickVorne = 0; }, "TiefeKnickVorne = 0 m"},
        {"a name no rule knows keeps no range", "Modell 4", [](CSegment& s) { s.Breite = -1, s.TiefeKnickVorne = 0; }, ""},
        {"side depth of the hip", "Modell 4 halb", [](CSegment& s) { s.TiefeRechts = 0.009; }, "TiefeRechts = 0"},
    };
    for (const auto& f : faelle) {
        CSegment s;
        beispiel(s, f.modell);
        s.TeilungBreite = s.TeilungTiefe = 3;
        s.TeilungBreiteLinks = s.TeilungTiefeLinks = s.TeilungBreiteRechts = s.TeilungTiefeRechts = 2;
        f.aendern(s);
        const std::string fehler = SP::Wertefehler(s);
        if (f.erwartet.empty()) EXPECT_EQ(fehler, "") << f.name;
        else EXPECT_NE(fehler.find(f.erwartet), std::string::npos) << f.name << ": " << fehler;
        if (f.erwartet.empty()) EXPECT_NO_THROW(SP::WertePruefen(s, "Segment 1"));
        else EXPECT_THROW(SP::WertePruefen(s, "Segment 1"), TalvError) << f.name;
    }
}

// A bevel's range stays open at the lower bound of the length it lies in, whatever bevel the
// segment holds, one too short among them: the length's bound leaves room for the shortest bevel.
TEST(SegmentParameter, SchraegenbereichBleibtAnDerUnterenGrenzeDerLaengeOffen)
{
    struct Fall {
        const char* modell;
        int laenge, schraege;
    };
    for (const Fall& f : {Fall{"Modell 2a", 8, 16}, Fall{"Modell 3a", 9, 15}, Fall{"Modell 5 halb", 22, 26},
                          Fall{"Modell 5 halb", 25, 29}})
        for (const double schraege : {0.0, 0.005, 0.5}) {
            CSegment s;
            beispiel(s, f.modell);
            s.TiefeLinks = s.TiefeRechts = 3;
            s.*(SP::ZeileVon(f.schraege)->laenge) = schraege;
            s.*(SP::ZeileVon(f.laenge)->laenge) = SP::GrenzenVon(f.laenge, s).unten / 1000;
            const SP::Grenzen g = SP::GrenzenVon(f.schraege, s);
            EXPECT_LE(g.unten, g.oben) << f.modell << " Text" << f.schraege << " " << schraege;
        }
}

// The check behind the panel and the adding of segments: every row the model uses has a range
// and holds its value within it; bringing the values in takes each to the nearer end and leaves
// the rows named fixed as they are.
TEST(SegmentParameter, PanelfehlerUndInBereicheBringen)
{
    CSegment s;
    beispiel(s, "Modell 2a");
    s.TiefeDerSchraege = 1, s.TeilungBreite = s.TeilungTiefe = 2;
    s.Breite = 0.01, s.BreiteDerSchraege = 0.005; // as a neighbour 10 mm wide left it
    EXPECT_EQ(SP::Panelfehler(s).rfind("Breite = ", 0), 0u) << SP::Panelfehler(s);
    SP::InBereicheBringen(s, {});
    EXPECT_EQ(SP::Panelfehler(s), "");
    EXPECT_DOUBLE_EQ(s.Breite, 0.015);
    EXPECT_DOUBLE_EQ(s.BreiteDerSchraege, 0.01);

    // A fixed depth too shallow for the bevel's least depth stays and is named.
    s.Tiefe = 0.01, s.TeilungTiefe = 0;
    s.Tiefenteilungen.Add(1);
    SP::InBereicheBringen(s, {9});
    EXPECT_EQ(s.Tiefe, 0.01);
    EXPECT_DOUBLE_EQ(s.TiefeDerSchraege, 0.01);
    EXPECT_EQ(s.TeilungTiefe, 1);
    EXPECT_EQ(s.Tiefenteilungen.Count(), 0);
    const SP::Grenzen tiefe = SP::GrenzenVon(9, s);
    EXPECT_DOUBLE_EQ(tiefe.unten, 12);
    EXPECT_EQ(SP::Panelfehler(s), SP::Ausserhalb("Tiefe", 0.01, " m", tiefe.unten / 1000, tiefe.oben / 1000));
    EXPECT_EQ(SP::Panelfehler(s, {8, 16}), "");
}

TEST(SegmentParameter, TeilungLeertDieEigeneAufteilungNurBeiNeuerAnzahl)
{
    struct Fall {
        double getippt;
        std::int32_t anzahl;
        bool geleert;
        SP::Neuaufbau umbau;
    } faelle[] = {
        {3.4, 3, false, SP::Neuaufbau::Keiner}, // rounds to the stored count
        {2.5, 2, true, SP::Neuaufbau::Segment}, // halves to even
        {3.5, 4, true, SP::Neuaufbau::Segment},
    };
    for (const auto& f : faelle) {
        CSegment s;
        beispiel(s, "1. Grundmodell");
        s.TeilungBreite = 3;
        s.Breitenteilungen.Add(1.0);
        s.Breitenteilungen.Add(2.0);
        EXPECT_EQ(SP::Anwenden(13, f.getippt, s), f.umbau) << f.getippt;
        EXPECT_EQ(s.TeilungBreite, f.anzahl) << f.getippt;
        EXPECT_EQ(s.Breitenteilungen.Count(), f.geleert ? 0 : 2) << f.getippt;
    }
}

TEST(SegmentParameter, EinSeitenueberstandLoeschtDenAnderen)
{
    CSegment s;
    beispiel(s, "Modell 4 halb");
    EXPECT_EQ(SP::Anwenden(41, 300, s), SP::Neuaufbau::Segment);
    EXPECT_DOUBLE_EQ(s.DachueberstandRe, 0.3);
    EXPECT_DOUBLE_EQ(s.DachueberstandLi, 0);
    EXPECT_EQ(SP::Anwenden(42, 200, s), SP::Neuaufbau::Segment);
    EXPECT_DOUBLE_EQ(s.DachueberstandLi, 0.2);
    EXPECT_DOUBLE_EQ(s.DachueberstandRe, 0);
}

TEST(SegmentParameter, GespeicherterWertAlsTextUndDachneigung)
{
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
    CSegment s;
    beispiel(s, "1. Grundmodell");
    s.Tiefe = 2.3456;
    EXPECT_EQ(SP::WertAlsText(SP::GespeicherterWert(9, s)), "2345,6");
    EXPECT_EQ(SP::WertAlsText(SP::GespeicherterWert(8, s)), "4000");
    s.Wandhoehe = 3, s.Fronthoehe = 2, s.Tiefe = 1;
    EXPECT_EQ(SP::DachneigungText(s, s.Tiefe), "45,00");
    EXPECT_EQ(SP::DachneigungText(s, -1), "0,00"); // a negative pitch shows as zero
    EXPECT_EQ(SP::DachneigungText(s, 0), "");      // no pitch over no depth
    Zahlen::DezimalArtVomSystem();
}

} // namespace

// --- resizing a facade element ---------------------------------------------------------------------

namespace {

struct FassadeMitElementen {
    std::shared_ptr<CSegment> segment = std::make_shared<CSegment>();
    std::shared_ptr<CFassade> fassade;
    int layouts = 0;

    // Elements of the given widths side by side along X (direction 0°), their points in the middle.
    explicit FassadeMitElementen(std::vector<double> breiten)
    {
        SegmentModelle::FassadenlayoutRegistrieren(
            [this](CSegment&, CFassade&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t) { ++layouts; });
        fassade = segment->Fassaden.Add();
        fassade->Segment = segment;
        double x = 0;
        for (double b : breiten) fassade->Breite += b;
        for (std::size_t i = 0; i < breiten.size(); ++i) {
            auto e = fassade->Fassadenelemente.Add();
            e->indx = std::int32_t(i + 1), e->Fassade = fassade.get(), e->Breite = breiten[i];
            e->breite_relativ = breiten[i] / fassade->Breite;
            e->X = x + breiten[i] / 2, e->wz = 0;
            x += breiten[i];
        }
        ModellUmgebung::Setzen(nullptr);
        ModellUmgebung::Aktuell().SpeichernNichtNachfragen = true;
    }
    ~FassadeMitElementen()
    {
        SegmentModelle::Zuruecksetzen();
        ModellUmgebung::Setzen(nullptr);
    }
    std::shared_ptr<CFassadenelement> element(std::int32_t i) { return fassade->Fassadenelemente.Item(i); }
};

TEST(FassadenelementGroesse, DerNachbarGibtDieBreiteHerUndBeidePunkteWandern)
{
    struct Fall {
        const char* name;
        std::vector<double> breiten;
        std::int32_t element;
        double diff;
        bool angenommen;
        std::int32_t nachbar;
        double verschiebung; // of both points along X
    } faelle[] = {
        {"the next element gives", {1, 1, 1}, 2, 0.1, true, 3, 0.05},
        {"the last takes from the previous", {1, 1, 1}, 3, 0.1, true, 2, -0.05},
        {"narrowing to exactly 0", {0.01, 1}, 1, -0.01, true, 2, -0.005},
        {"below 0 is refused", {0.005, 1}, 1, -0.01, false, 2, 0},
        {"more than the neighbour has is refused", {1, 0.5}, 1, 0.6, false, 2, 0},
        {"a single element never changes", {2}, 1, 0.1, false, 1, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        FassadeMitElementen fm(f.breiten);
        const auto e = fm.element(f.element), n = fm.element(f.nachbar);
        const double eb = e->Breite, nb = n->Breite, ex = e->X, nx = n->X;
        EXPECT_EQ(SP::ChangeSizeFassadenelement(e, f.diff), f.angenommen);
        EXPECT_EQ(fm.layouts, f.angenommen ? 1 : 0);
        EXPECT_EQ(ModellUmgebung::Aktuell().SpeichernNichtNachfragen, !f.angenommen);
        if (!f.angenommen) {
            EXPECT_EQ(e->Breite, eb);
            EXPECT_EQ(n->Breite, nb);
            continue;
        }
        EXPECT_NEAR(e->Breite, eb + f.diff, 1e-12);
        EXPECT_NEAR(n->Breite, nb - f.diff, 1e-12);
        EXPECT_NEAR(e->breite_relativ, e->Breite / fm.fassade->Breite, 1e-12);
        EXPECT_NEAR(e->X, ex + f.verschiebung, 1e-9);
        EXPECT_NEAR(n->X, nx + f.verschiebung, 1e-9);
        EXPECT_EQ(ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock(), e);
    }
}

} // namespace
