// Dimension chains: the lists from the division row, the contour points and the glazing bars,
// and their drawing into the two front views.
#include "FensterTestumgebung.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"
#include "windows/BildflaecheAufzeichnung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace fenstertest;
using platform::db::Value;
using FeDiFunktionen::Masskette;

namespace {

// Whole millimetres, for comparing chains.
std::vector<long> mm(const Masskette& kette)
{
    std::vector<long> m;
    for (double s : kette) m.push_back(std::lround(s * 1000));
    return m;
}

Spalten spalten(std::initializer_list<std::tuple<const char*, const char*, std::vector<std::pair<double, double>>>> ebenen)
{
    Spalten s;
    for (const auto& [achse, ort, groessen] : ebenen) teilungsEbene(s, achse, ort, groessen);
    return s;
}

TEST(Massketten, TeilungszeileGibtSpaltenUndZeilen)
{
    const std::pair<double, double> rest{0, 0};
    struct Fall {
        const char* was;
        double breite, hoehe;
        Spalten zeile;
        std::vector<long> x, y;
    } faelle[] = {
        {"zwei Spalten zu 50 %", 1.2, 1.4, spalten({{"Breite", "", {{50, 0}, {50, 0}}}}), {600, 600}, {1400}},
        {"Abs 0,4, Rest, 25 %", 1.6, 1.0, spalten({{"Breite", "", {{0, 0.4}, rest, {25, 0}}}}), {400, 800, 400}, {1000}},
        // Percentage and absolute both given: the division's one rule, the percentage.
        {"beides gegeben", 1.2, 1.0, spalten({{"Breite", "", {{25, 0.5}, rest}}}), {300, 900}, {1000}},
        {"zwei Reste teilen sich", 1.2, 1.0, spalten({{"Breite", "", {{0, 0.4}, rest, rest}}}), {400, 400, 400}, {1000}},
        // One column: the first row divided across supplies the width chain.
        {"Zeile 2 in drei Spalten", 1.2, 1.5,
         spalten({{"Breite", "", {{0, 0}}},
                  {"Hoehe", "1", {{20, 0}, rest, rest}},
                  {"Breite", "11", {{0, 0}}},
                  {"Breite", "12", {{25, 0}, rest, {25, 0}}},
                  {"Breite", "13", {{50, 0}, rest}}}),
         {300, 600, 300}, {300, 600, 600}},
        {"Zeilen der Spalte 1", 1.2, 1.4,
         spalten({{"Breite", "", {{50, 0}, rest}}, {"Hoehe", "1", {{30, 0}, rest}}, {"Hoehe", "2", {{50, 0}, rest}}}),
         {600, 600}, {420, 980}},
        // Column 1 without rows: the whole height, not the rows of a later column.
        {"Spalte 1 ohne Zeilen", 1.2, 1.4,
         spalten({{"Breite", "", {rest, rest}}, {"Hoehe", "1", {}}, {"Hoehe", "2", {{50, 0}, rest}}}), {600, 600}, {1400}},
        {"leere Zeile", 1.2, 1.4, {{"AnzTeilungBreite", Value()}, {"AnzTeilungHoehe1", Value()}}, {1200}, {1400}},
        {"keine Spalten", 1.2, 1.4, {}, {1200}, {1400}},
    };
    for (const Fall& f : faelle) {
        Masskette x{9.9}, y{9.9};
        FeDiFunktionen::FeldteilungInMassketten(zeile(f.zeile), f.breite, f.hoehe, x, y);
        EXPECT_EQ(mm(x), f.x) << f.was;
        EXPECT_EQ(mm(y), f.y) << f.was;
    }
}

// The chain shows the widths the division gives the fields.
TEST(Massketten, KetteZeigtDieBreitenDerTeilung)
{
    const Spalten s = spalten({{"Breite", "", {{25, 0.5}, {0, 0}, {0, 0.2}}}});
    CFenster& f = rechteckFenster(1.6, 1.0);
    breiteTeilen(f, s);
    Masskette x, y;
    FeDiFunktionen::FeldteilungInMassketten(zeile(s), 1.6, 1.0, x, y);
    ASSERT_EQ(x.size(), 3u);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(x[static_cast<std::size_t>(i - 1)], f.GetFeldBreiteByOrt(std::to_string(i)), 1e-9) << i;
}

TEST(Massketten, PositionTeiltDasSegmentDasSieEnthaelt)
{
    struct Fall {
        Masskette kette;
        double p;
        std::vector<long> ergebnis;
    } faelle[] = {
        {{1.2}, 0.36, {360, 840}},
        {{0.6, 0.6}, 0.9, {600, 300, 300}},
        {{0.6, 0.6}, 0.6, {600, 600}},   // on a boundary
        {{0.6, 0.6}, 0.0, {600, 600}},   // at the start
        {{0.6, 0.6}, 1.2, {600, 600}},   // at the end
        {{0.6, 0.6}, 1.5, {600, 600}},   // beyond it
        {{0.6, 0.6}, -0.1, {600, 600}},  // before it
        {{0.6, 0.6}, 0.6005, {600, 600}}, // within 1 mm of a boundary
        {{0.6, 0.6}, 1.1995, {600, 600}},
        {{0.6, 0.6}, 0.0005, {600, 600}},
        {{}, 0.3, {}},
    };
    for (const Fall& f : faelle) {
        Masskette k = f.kette;
        FeDiFunktionen::MassketteEinfuegen(k, f.p);
        EXPECT_EQ(mm(k), f.ergebnis) << f.p;
    }
}

TEST(Massketten, KonturpunkteTeilenBreiteUndHoehe)
{
    struct Fall {
        FeDiFunktionen::Konturpunkt punkt;
        std::vector<long> x, y;
    } faelle[] = {
        {{1, 30, 75}, {360, 840}, {1400}},
        {{3, 30, 75}, {360, 840}, {350, 1050}}, // 25 % of the height from the top
        {{2, 30, 75}, {1200}, {350, 1050}},
        {{1, 100, 0}, {1200}, {1400}},
        {{0, 30, 75}, {1200}, {1400}},
    };
    for (const Fall& f : faelle) {
        Masskette x{1.2}, y{1.4};
        FeDiFunktionen::KonturpunkteInMassketten({f.punkt}, 1.2, 1.4, x, y);
        EXPECT_EQ(mm(x), f.x) << f.punkt.k << " " << f.punkt.x;
        EXPECT_EQ(mm(y), f.y) << f.punkt.k << " " << f.punkt.x;
    }
}

std::shared_ptr<CSprosse> sprosse(CFeld& feld, double x1, double y1, double x2, double y2, bool abs = false)
{
    auto s = sprosseAnfuegen(feld, x1, y1, x2, y2);
    s->X1istAbs = s->Y1istAbs = abs ? 1 : 0;
    return s;
}

std::shared_ptr<ColPunkt> rechteck(double x0, double y0, double x1, double y1)
{
    auto p = std::make_shared<ColPunkt>();
    p->Add(x0, y0, 0);
    p->Add(x0, y1, 0);
    p->Add(x1, y1, 0);
    p->Add(x1, y0, 0);
    return p;
}

TEST(Massketten, SprossenTeilenDieKettenAnIhrenLagen)
{
    // Glass from 0.06 to 1.14 across a window 1.2 m wide whose lower edge is at 0.3.
    CFenster& f = rechteckFenster(1.2, 1.0);
    for (auto& p : *f.Poly) p->Y += 0.3;
    auto feld = f.Felder.Item(1);
    feld->GlasPoly = rechteck(0.06, 0.36, 1.14, 1.24);
    sprosse(*feld, 100.0 / 3, 0, 100.0 / 3, 100);
    sprosse(*feld, 200.0 / 3, 0, 200.0 / 3, 100);
    sprosse(*feld, 0, 0, 100, 100);                // diagonal: nothing
    sprosse(*feld, 0, 0.24, 1.08, 0.24, true);     // horizontal, 0.24 m above the glass: 0.3 above the edge
    // A field without glass outline is measured on its opening.
    auto zweites = f.Felder.Add("2", "");
    zweites->GlasPoly = std::make_shared<ColPunkt>();
    zweites->InnenPoly = rechteck(0.06, 0.36, 1.14, 1.24);
    sprosse(*zweites, 0, 50, 100, 50);             // at 0.8, 0.5 above the edge

    Masskette x{1.2}, y{1.0};
    FeDiFunktionen::SprossenInMassketten(f, x, y);
    EXPECT_EQ(mm(x), (std::vector<long>{420, 360, 420}));
    EXPECT_EQ(mm(y), (std::vector<long>{500, 200, 300})); // from the top
}

// ---- drawing ------------------------------------------------------------------------------------

// Both views, prepared as the builder prepares them for the window.
struct Ansichten {
    BildflaecheAufzeichnung feldaufteilung{7000, 7000};
    BildflaecheAufzeichnung sprossenbild{10000, 10000};
    explicit Ansichten(const CFenster& f)
    {
        FeDiFunktionen::Vorschaubilder() = {&feldaufteilung, &sprossenbild};
        FeDiFunktionen::VorschaubilderVorbereiten(f.Lochbreite, f.Lochhoehe, f.Poly->Item(1)->Y);
        FeDiFunktionen::Vorschaubilder() = {};
    }
};

CFenster& fenster(double breite, double hoehe)
{
    CFenster& f = rechteckFenster(breite, hoehe);
    f.Lochbreite = breite;
    f.Lochhoehe = hoehe;
    return f;
}

std::vector<std::string> texte(const BildflaecheAufzeichnung& b)
{
    std::vector<std::string> t;
    for (const auto& x : b.Texte) t.push_back(x.text);
    return t;
}

TEST(Massketten, VierKettenImFeldaufteilungsbildZweiImSprossenbild)
{
    CFenster& f = fenster(1.2, 1.4);
    auto feld = f.Felder.Item(1);
    feld->GlasPoly = rechteck(0.06, 0.06, 1.14, 1.34);
    sprosse(*feld, 50, 0, 50, 100);
    Ansichten a(f);

    FeDiFunktionen::MasskettenZeichnen(f, {0.6, 0.6}, {0.42, 0.98}, &a.feldaufteilung, &a.sprossenbild);

    // overall width, width chain, overall height, height chain
    EXPECT_EQ(texte(a.feldaufteilung), (std::vector<std::string>{" 1200 ", " 600 ", " 600 ", " 1400 ", " 420 ", " 980 "}));
    EXPECT_EQ(texte(a.sprossenbild), (std::vector<std::string>{" 600 ", " 600 ", " 1400 "}));
    // Each chain: its line, a tick at its start and one per segment; the overall ones two ticks.
    EXPECT_EQ(a.feldaufteilung.Linien.size(), 3u + 4u + 3u + 4u);
    EXPECT_EQ(a.sprossenbild.Linien.size(), 4u + 3u);
    for (const auto* b : {&a.feldaufteilung, &a.sprossenbild}) {
        for (const auto& t : b->Texte) {
            EXPECT_TRUE(t.deckend) << t.text;
            EXPECT_EQ(t.schriftgroesse, 14) << t.text;
            EXPECT_EQ(t.farbe, 0u) << t.text;
        }
        EXPECT_TRUE(b->FontTransparent);
        EXPECT_EQ(b->FontSize, 14);
    }
}

// Lines and ticks keep distances in proportion to the larger side; texts are centred on their
// anchors by the number alone.
TEST(Massketten, AbstaendeWachsenMitDerGroesserenSeite)
{
    struct Fall {
        double breite, hoehe;
    } faelle[] = {{1.2, 0.8}, {0.8, 1.6}};
    for (const Fall& fall : faelle) {
        CFenster& f = fenster(fall.breite, fall.hoehe);
        Ansichten a(f);
        FeDiFunktionen::MasskettenZeichnen(f, {fall.breite}, {fall.hoehe}, &a.feldaufteilung, nullptr);
        const auto& l = a.feldaufteilung.Linien;
        ASSERT_EQ(l.size(), 12u);
        const float m = static_cast<float>(std::max(fall.breite, fall.hoehe));
        const float w = static_cast<float>(fall.breite), h = static_cast<float>(fall.hoehe);
        const std::string was = std::to_string(fall.breite) + " x " + std::to_string(fall.hoehe);
        auto erwarte = [&](std::size_t i, float x1, float y1, float x2, float y2) {
            EXPECT_NEAR(l[i].x1, x1, 1e-5) << was << " Linie " << i;
            EXPECT_NEAR(l[i].y1, y1, 1e-5) << was << " Linie " << i;
            EXPECT_NEAR(l[i].x2, x2, 1e-5) << was << " Linie " << i;
            EXPECT_NEAR(l[i].y2, y2, 1e-5) << was << " Linie " << i;
        };
        erwarte(0, 0, -0.15f * m, w, -0.15f * m);                 // overall width below
        erwarte(1, 0, -0.13f * m, 0, -0.17f * m);
        erwarte(2, w, -0.13f * m, w, -0.17f * m);
        erwarte(3, 0, h + 0.15f * m, w, h + 0.15f * m);           // width chain above
        erwarte(6, -0.15f * m, 0, -0.15f * m, h);                 // overall height left
        erwarte(7, -0.17f * m, 0, -0.13f * m, 0);
        erwarte(9, w + 0.15f * m, 0, w + 0.15f * m, h);           // height chain right
        erwarte(10, w + 0.13f * m, h, w + 0.17f * m, h);
        erwarte(11, w + 0.13f * m, 0, w + 0.17f * m, 0);

        // The overall width's text: centred by the digits' width, raised by half the text height.
        const auto& t = a.feldaufteilung.Texte[0];
        const std::string zahl = std::to_string(std::lround(fall.breite * 1000));
        EXPECT_NEAR(t.x, w / 2 - a.feldaufteilung.TextWidth(zahl) / 2, 1e-5) << was;
        EXPECT_NEAR(t.y, -0.15f * m + a.feldaufteilung.TextHeight(zahl) / 2, 1e-5) << was;
    }
}

// Each part of a chain and each overall line states its own length rounded alone, a half to the
// even millimetre: 62,5 | 187,5 mm read 62 | 188, four fields of an 812,5 mm window 203 each
// under 812, seven parts of 1000 mm 143 each (before: 63 | 187, 203 · 203 · 203 · 204 and one 142
// among the 143s, each tick at its rounded distance from the chain's start; the overall lines 813,
// halves away from zero). In the field division view from the division row, across and down, and
// in the glazing-bar view from bars at the same places.
TEST(Massketten, JedesTeilFuerSichGerundet)
{
    const std::pair<double, double> rest{0, 0};
    const auto reste = [&](std::size_t n) { return std::vector<std::pair<double, double>>(n, rest); };
    const auto gleich = [](std::size_t n) { // bars between n equal parts, in percent
        std::vector<double> lagen;
        for (std::size_t k = 1; k < n; ++k) lagen.push_back(100.0 * double(k) / double(n));
        return lagen;
    };
    const struct {
        double mass; // the window's width and height
        std::vector<std::pair<double, double>> teilung; // the entries (Proz, Abs) across and down
        std::vector<double> sprossen;                   // the bars in percent, from the left and from the top
        std::vector<std::string> kette;                 // the chain's texts from its start
        std::string ganzes;
    } faelle[] = {
        {0.25, {{0, 0.0625}, rest}, {25}, {" 62 ", " 188 "}, " 250 "},
        {0.8125, reste(4), gleich(4), std::vector<std::string>(4, " 203 "), " 812 "},
        {1.0, reste(7), gleich(7), std::vector<std::string>(7, " 143 "), " 1000 "},
        {1.213, reste(3), gleich(3), std::vector<std::string>(3, " 404 "), " 1213 "},
        {1.385, {{50, 0}, rest, rest}, {50, 75}, {" 692 ", " 346 ", " 346 "}, " 1385 "},
        {2.469, {{50, 0}, rest}, {50}, {" 1234 ", " 1234 "}, " 2469 "},
        {1.2, {{50, 0}, rest}, {50}, {" 600 ", " 600 "}, " 1200 "},
        {0.9405, {rest}, {}, {" 940 "}, " 940 "}, // before, 941 below and left of the window
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ganzes);
        CFenster& w = fenster(f.mass, f.mass);
        auto feld = w.Felder.Item(1);
        feld->GlasPoly = rechteck(0, 0, f.mass, f.mass);
        for (double p : f.sprossen) {
            sprosse(*feld, p, 0, p, 100);
            sprosse(*feld, 0, 100 - p, 100, 100 - p);
        }
        Ansichten a(w);
        Masskette x, y;
        FeDiFunktionen::FeldteilungInMassketten(zeile(spalten({{"Breite", "", f.teilung}, {"Hoehe", "1", f.teilung}})),
                                                w.Lochbreite, w.Lochhoehe, x, y);
        FeDiFunktionen::MasskettenZeichnen(w, x, y, &a.feldaufteilung, &a.sprossenbild);
        const auto folge = [](std::initializer_list<std::vector<std::string>> teile) {
            std::vector<std::string> t;
            for (const auto& teil : teile) t.insert(t.end(), teil.begin(), teil.end());
            return t;
        };
        // overall width, width chain, overall height, height chain; the glazing-bar view's two chains
        EXPECT_EQ(texte(a.feldaufteilung), folge({{f.ganzes}, f.kette, {f.ganzes}, f.kette}));
        EXPECT_EQ(texte(a.sprossenbild), folge({f.kette, f.kette}));
    }
}

// The texts of a chain never print over each other: a text whose part is too narrow for it moves
// aside along the chain, within the view; where the texts cannot stand side by side at all, the
// shortest parts' are left out. Across and down, with the texts measured as drawn.
TEST(Massketten, TexteDruckenNichtUebereinander)
{
    const struct {
        const char* was;
        Masskette teile;
        std::size_t gezeigt; // texts of the width chain drawn
    } faelle[] = {
        {"zwei schmale am Ende", {0.958, 0.121, 0.121}, 3},
        {"schmale in der Mitte", {0.5, 0.05, 0.05, 0.05, 0.55}, 5},
        {"neun schmale", Masskette(9, 0.05), 9},
        {"zu viele für die Ansicht", {0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.96}, 10},
    };
    for (const auto& f : faelle) {
        double summe = 0;
        for (double s : f.teile) summe += s;
        CFenster& w = fenster(summe, summe);
        Ansichten a(w);
        FeDiFunktionen::MasskettenZeichnen(w, f.teile, f.teile, &a.feldaufteilung, nullptr);
        const auto& t = a.feldaufteilung.Texte;
        const auto& b = a.feldaufteilung;
        // Each text's box; Y grows upward, so a text covers y - height .. y.
        const auto ueberdecken = [&](const BildflaecheAufzeichnung::Text& p, const BildflaecheAufzeichnung::Text& q) {
            const float e = 1e-5f;
            return p.x + e < q.x + b.TextWidth(q.text) && q.x + e < p.x + b.TextWidth(p.text) &&
                   p.y - b.TextHeight(p.text) + e < q.y && q.y - b.TextHeight(q.text) + e < p.y;
        };
        for (std::size_t i = 0; i < t.size(); ++i) {
            // Within the view along the height chain (the width chain's are checked below).
            EXPECT_LE(t[i].y, b.ScaleTop() + 1e-5f) << f.was << t[i].text;
            EXPECT_GE(t[i].y - b.TextHeight(t[i].text), b.ScaleTop() + b.ScaleHeight() - 1e-5f) << f.was << t[i].text;
            for (std::size_t k = i + 1; k < t.size(); ++k)
                EXPECT_FALSE(ueberdecken(t[i], t[k])) << f.was << ": „" << t[i].text << "“ und „" << t[k].text << "“";
        }
        // The width chain's texts follow the overall width's, within the view, in the order of
        // their parts.
        std::size_t breite = 0;
        for (std::size_t i = 1; i < t.size() && t[i].y > float(summe); ++i, ++breite) {
            EXPECT_GE(t[i].x, b.ScaleLeft() - 1e-5f) << f.was << t[i].text;
            EXPECT_LE(t[i].x + b.TextWidth(t[i].text), b.ScaleLeft() + b.ScaleWidth() + 1e-5f) << f.was << t[i].text;
            if (i > 1) {
                EXPECT_GT(t[i].x, t[i - 1].x) << f.was;
            }
        }
        EXPECT_EQ(breite, f.gezeigt) << f.was;
    }
}

// A window 1706.5 mm wide whose outline lies off the origin, so its width comes out a hair above
// 1.7065 m, divided in half and two rests: the overall width reads as the width's exact half
// millimetre does, the noise of the outline's arithmetic decides nothing.
TEST(Massketten, EineBreiteEineZahl)
{
    CFenster& f = fenster(1.7065, 1.0);
    for (const auto& p : *f.Poly) p->X += 0.4;
    Ansichten a(f);
    Masskette x, y;
    FeDiFunktionen::FeldteilungInMassketten(zeile(spalten({{"Breite", "", {{50, 0}, {0, 0}, {0, 0}}}})), f.Lochbreite,
                                            f.Lochhoehe, x, y);
    FeDiFunktionen::MasskettenZeichnen(f, x, y, &a.feldaufteilung, nullptr);
    EXPECT_EQ(texte(a.feldaufteilung),
              (std::vector<std::string>{" 1706 ", " 853 ", " 427 ", " 427 ", " 1000 ", " 1000 "}));
}

// ---- from the order database ---------------------------------------------------------------------

class MasskettenAusDatenbank : public ::testing::Test {
protected:
    void SetUp() override
    {
        pfad_ = (dir_ / "Auftragsdaten.mdb").string();
        platform::db::Connection con(pfad_, platform::db::OpenMode::Create);
        con.execute("CREATE TABLE G_Feldaufteilungen (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT(50), "
                    "AnzTeilungBreite INTEGER, TeilungBreiteFeld1Proz REAL, TeilungBreiteFeld1Abs REAL, "
                    "TeilungBreiteFeld2Proz REAL, TeilungBreiteFeld2Abs REAL, AnzTeilungHoehe1 INTEGER)");
        con.execute("INSERT INTO G_Feldaufteilungen (Bezeichnung, AnzTeilungBreite, TeilungBreiteFeld1Proz) "
                    "VALUES ('Angebote7_3', 2, 25), ('Angebote7_4', 2, 50)");
        con.execute("CREATE TABLE G_Konturen (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT(50), "
                    "anzpunkte INTEGER, k1 INTEGER, x1 REAL, y1 REAL, k2 INTEGER, x2 REAL, y2 REAL)");
        con.execute("INSERT INTO G_Konturen (Bezeichnung, anzpunkte, k1, x1, y1, k2, x2, y2) VALUES "
                    "('Angebote7_4', 1, 3, 25, 50, NULL, NULL, NULL), ('Angebote7_5', 3, 1, 10, 0, 1, 20, 0), "
                    "('Angebote7_6', 2, 1, 'zehn', 0, 1, 20, 0)");
        TALVDeklarationen::PfadAuftragsdaten = pfad_;
        TALVDeklarationen::IDAngebot = 7;
        FeDiFunktionen::Vorschaubilder() = {&feldaufteilung_, &sprossenbild_};
    }
    void TearDown() override
    {
        FeDiFunktionen::Vorschaubilder() = {};
        TALVDeklarationen::PfadAuftragsdaten.clear();
        TALVDeklarationen::IDAngebot = 0;
        FeDiFunktionen::VerbindungsCacheLeeren();
    }

    testsupport::TempDir dir_;
    std::string pfad_;
    BildflaecheAufzeichnung feldaufteilung_{7000, 7000};
    BildflaecheAufzeichnung sprossenbild_{10000, 10000};
};

// The rows are those of the position asked for, not of a row selected elsewhere.
TEST_F(MasskettenAusDatenbank, ZeilenDerUebergebenenPosition)
{
    fenster(2.0, 1.0);
    FeDiFunktionen::VorschaubilderVorbereiten(2.0, 1.0, 0); // as the builder scales the views
    FeDiFunktionen::MasskettenZeichnen(4);
    // overall width; columns 1000, 1000 split by the contour at 500; overall height; 1000 split at 500
    EXPECT_EQ(texte(feldaufteilung_),
              (std::vector<std::string>{" 2000 ", " 500 ", " 500 ", " 1000 ", " 1000 ", " 500 ", " 500 "}));

    feldaufteilung_.Cls();
    FeDiFunktionen::MasskettenZeichnen(3);
    EXPECT_EQ(texte(feldaufteilung_), (std::vector<std::string>{" 2000 ", " 500 ", " 1500 ", " 1000 ", " 1000 "}));

    // No rows at all: one segment each.
    feldaufteilung_.Cls();
    FeDiFunktionen::MasskettenZeichnen(99);
    EXPECT_EQ(texte(feldaufteilung_), (std::vector<std::string>{" 2000 ", " 2000 ", " 1000 ", " 1000 "}));
}

TEST_F(MasskettenAusDatenbank, KaputteKonturzeileWirdDeutschAbgelehnt)
{
    struct Fall {
        const char* schluessel;
        const char* text;
    } faelle[] = {
        {"Angebote7_5", "fehlt die Spalte „k3“"},
        {"Angebote7_6", "„zehn“ in der Spalte „x1“"},
    };
    for (const Fall& f : faelle) {
        try {
            FeDiFunktionen::KonturpunkteLesen(pfad_, f.schluessel);
            ADD_FAILURE() << f.schluessel;
        } catch (const TalvError& e) {
            EXPECT_NE(e.description.find(f.text), std::string::npos) << e.description;
        }
    }
    EXPECT_TRUE(FeDiFunktionen::KonturpunkteLesen(pfad_, "Angebote7_3").empty());
}

} // namespace
