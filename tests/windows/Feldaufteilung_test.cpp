/*
 * Tests how a window unit's outline is divided into fields from a row of named column values: a
 * part count per axis, such as AnzTeilungBreite or AnzTeilungHoehe followed by a field's Ort, and
 * a percent and an absolute size per part. Each test builds a unit with the test environment's
 * helpers and hands a column list to breiteTeilen or a database row to FeldInBreiteTeilen. It then
 * checks the field Orte, where a part's Ort is its parent's Ort plus its own digit, the mullion
 * and transom names, the outlines with their marks and the refusals. The parameterised suites
 * cover what the root is called, refusals that must leave the unit untouched, and point-order
 * normalisation; another test derives each part's allowed size range with TeilBereich and builds
 * the window at and beyond its ends.
 */
#include "FensterTestumgebung.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "geometry/MathModule.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fenstertest;
using FeDiFunktionen::Teilungsachse;
using platform::db::Value;
using Strings = std::vector<std::string>;

namespace {

// Replaces the value of the first pair named exactly spalte, or appends a new pair when none
// matches, so a column that appeared at most once still appears once afterwards.
void setzen(Spalten& s, const std::string& spalte, Value wert)
{
    for (auto& [name, w] : s)
        if (name == spalte) {
            // The moved-from wert is not used again because the function returns at once.
            w = std::move(wert);
            return;
        }
    s.emplace_back(spalte, std::move(wert));
}

// Removes every pair with that name, so the division code finds no such column at all; the
// "GroesseFehlt" case depends on this rather than on an empty value.
void entfernen(Spalten& s, const std::string& spalte)
{
    std::erase_if(s, [&](const auto& p) { return p.first == spalte; });
}

} // namespace

TEST(Feldaufteilung, BeispielFensterOrdnungStaebeUmrisseUndMarken)
{
    CFenster& f = rechteckFenster(1.2, 1.4);
    breiteTeilen(f, beispielZeile());

    // Expected order: the root "" first, then each part followed by its own parts, so "11" and
    // "12" come before "2".
    EXPECT_EQ(orte(f), (Strings{"", "1", "11", "12", "2"}));
    // Bars are named after the two parts they separate, joined by an underscore.
    EXPECT_EQ(stabOrte(f.Pfosten), Strings{"1_2"});
    EXPECT_EQ(stabOrte(f.Riegel), Strings{"11_12"});
    // Each expected point is x, y and the point's mark, and the mark must match as well as the
    // coordinates; the transom lies at y = 0.98 between 11 above and 12 below.
    erwarteUmriss(*f.FeldByOrt("11")->Poly, {{0, 0.98, 0}, {0, 1.4, 0}, {0.6, 1.4, 1}, {0.6, 0.98, 2}}, "11");
    erwarteUmriss(*f.FeldByOrt("12")->Poly, {{0, 0, 0}, {0, 0.98, 2}, {0.6, 0.98, 1}, {0.6, 0, 0}}, "12");
    erwarteUmriss(*f.FeldByOrt("2")->Poly, {{0.6, 1.4, 0}, {1.2, 1.4, 0}, {1.2, 0, 0}, {0.6, 0, 1}}, "2");
    // Field 1 is half of the 1.2 m width, 0.6 m.
    EXPECT_NEAR(f.GetFeldBreiteByOrt("1"), 0.6, 1e-12);
    // Only fields that were divided further, here the root and "1", report HatChilds.
    for (const auto& feld : f.Felder)
        EXPECT_EQ(feld->HatChilds, feld->Ort == "" || feld->Ort == "1") << feld->Ort;
    // The root's outline is the unit's own, in "Norm" order again.
    EXPECT_EQ(f.Felder.Item(1)->Poly, f.Poly);
    // The unit's outline starts at the bottom-left corner and runs clockwise.
    erwarteUmriss(*f.Poly, {{0, 0, 0}, {0, 1.4, 0}, {1.2, 1.4, 0}, {1.2, 0, 0}}, "Umriss");
    // Divided fields get their inner outline, inset by their frame width on frame edges only.
    ASSERT_TRUE(f.FeldByOrt("1")->InnenPoly);
    // Field 2 has no parts and therefore no inner outline.
    EXPECT_FALSE(f.FeldByOrt("2")->InnenPoly);
}

TEST(Feldaufteilung, UnterteiltesFeld12BehaeltRiegelUndPfostenmarken)
{
    Spalten s = beispielZeile();
    // Divides field 12 in width into two parts; empty size values let both share its 0.6 m, 0.3 m
    // each.
    setzen(s, "AnzTeilungBreite12", Value(2));
    for (const char* spalte : {"TeilungBreiteFeld121Proz", "TeilungBreiteFeld121Abs", "TeilungBreiteFeld122Proz",
                               "TeilungBreiteFeld122Abs"})
        setzen(s, spalte, Value());
    CFenster& f = rechteckFenster(1.2, 1.4);
    breiteTeilen(f, s);

    EXPECT_EQ(orte(f), (Strings{"", "1", "11", "12", "121", "122", "2"}));
    // The new mullion between 121 and 122 is added beside 1_2, and transom 11_12 stays.
    EXPECT_EQ(stabOrte(f.Pfosten), (Strings{"1_2", "121_122"}));
    erwarteUmriss(*f.FeldByOrt("121")->Poly, {{0, 0.98, 2}, {0.3, 0.98, 1}, {0.3, 0, 0}, {0, 0, 0}}, "121");
    erwarteUmriss(*f.FeldByOrt("122")->Poly, {{0.3, 0.98, 2}, {0.6, 0.98, 1}, {0.6, 0, 0}, {0.3, 0, 1}}, "122");
}

TEST(Feldaufteilung, DreiMalDreissigProzentLassenEinenStreifenFrei)
{
    Spalten s{{"AnzTeilungBreite", Value(3)}};
    for (int i = 1; i <= 3; ++i) {
        setzen(s, "TeilungBreiteFeld" + std::to_string(i) + "Proz", Value(30.0));
        setzen(s, "TeilungBreiteFeld" + std::to_string(i) + "Abs", Value());
    }
    CFenster& f = rechteckFenster(1.0, 1.0);
    breiteTeilen(f, s);
    // Three parts of 30 % of 1.0 m leave 0.1 m unused; the expected boxes put part 3 at the far
    // edge (0.7 to 1.0), so the free stripe lies between parts 2 and 3.
    const std::pair<const char*, std::pair<double, double>> streifen[] = {
        {"1", {0, 0.3}}, {"2", {0.3, 0.6}}, {"3", {0.7, 1.0}}};
    for (const auto& [ort, xs] : streifen) {
        double minX, maxX, minY, maxY;
        // Only the x extent of each part's bounding box is compared; every part spans the full
        // height.
        MathModule::GetMinMaxXY(*f.FeldByOrt(ort)->Poly, minX, maxX, minY, maxY);
        EXPECT_NEAR(minX, xs.first, 1e-12) << ort;
        EXPECT_NEAR(maxX, xs.second, 1e-12) << ort;
    }
    EXPECT_EQ(stabOrte(f.Pfosten), (Strings{"1_2", "2_3"}));
}

// A gable: the middle part holds the apex, which the walk copies between the two cut lines.
TEST(Feldaufteilung, GiebelInDreiTeilen)
{
    // A pentagon with its apex at (0.5, 1.5) between the two cut lines at x = 1/3 and 2/3.
    CFenster& f = NeuesAktuellesFenster();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {0, 1}, {0.5, 1.5}, {1, 1}, {1, 0}})
        f.Poly->Add(x, y, 0);
    // The root field shares the unit's outline object, as rechteckFenster's units do in the other
    // tests.
    f.Felder.Add("", "")->Poly = f.Poly;
    // With every size empty the three parts share the 1 m width equally, 1/3 m each.
    Spalten s{{"AnzTeilungBreite", Value(3)}};
    for (const char* n : {"1", "2", "3"}) {
        s.emplace_back(std::string("TeilungBreiteFeld") + n + "Proz", Value());
        s.emplace_back(std::string("TeilungBreiteFeld") + n + "Abs", Value());
    }
    breiteTeilen(f, s);
    // The cut lines meet the left roof edge y = 1 + x at 1/3 + 1 = 4/3 and the right one y = 2 − x
    // at 2 − 2/3 = 4/3, hence h.
    const double d = 1.0 / 3, z = 2.0 / 3, h = 4.0 / 3;
    erwarteUmriss(*f.FeldByOrt("1")->Poly, {{0, 1, 0}, {d, h, 1}, {d, 0, 0}, {0, 0, 0}}, "1");
    erwarteUmriss(*f.FeldByOrt("2")->Poly, {{d, h, 0}, {0.5, 1.5, 0}, {z, h, 1}, {z, 0, 0}, {d, 0, 1}}, "2");
    erwarteUmriss(*f.FeldByOrt("3")->Poly, {{z, h, 0}, {1, 1, 0}, {1, 0, 0}, {z, 0, 1}}, "3");
}

// One size rule: a percentage wins over an absolute size, and parts without either share what
// the others leave.
TEST(Feldaufteilung, EineGroessenregel)
{
    // Part 4 gives its percent as the text "0" and its absolute size as an empty text; both count
    // as no size here.
    const auto z = zeile({{"AnzTeilungBreite", Value(4)},
                          {"TeilungBreiteFeld1Proz", Value(20.0)}, {"TeilungBreiteFeld1Abs", Value(0.5)},
                          {"TeilungBreiteFeld2Proz", Value()},     {"TeilungBreiteFeld2Abs", Value(0.3)},
                          {"TeilungBreiteFeld3Proz", Value()},     {"TeilungBreiteFeld3Abs", Value()},
                          {"TeilungBreiteFeld4Proz", Value("0")},  {"TeilungBreiteFeld4Abs", Value("")}});
    // Divides a total of 2.0 m into 4 width parts of the root: part 1 takes 20 % = 0.4 m although
    // it also names 0.5 m, part 2 takes 0.3 m, and parts 3 and 4 share the remaining 2.0 − 0.7 =
    // 1.3 m, 0.65 m each.
    const auto g = z.Teilgroessen(Teilungsachse::Breite, "", 4, 2.0);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_DOUBLE_EQ(g[0], 0.4);
    EXPECT_DOUBLE_EQ(g[1], 0.3);
    EXPECT_DOUBLE_EQ(g[2], 0.65);
    EXPECT_DOUBLE_EQ(g[3], 0.65);
}

// One case of the root suite: the column list, the expected field Orte and the expected transom
// names.
struct WurzelFall {
    const char* name;
    Spalten spalten;
    Strings felder;
    Strings riegel;
};

class Wurzel : public ::testing::TestWithParam<WurzelFall> {};

// When the width is not divided (column missing, empty, 0 or 1), no "" field remains and the root
// is called "1"; it keeps the unit's outline, and a height division of "1" is still carried out.
TEST_P(Wurzel, OhneBreitenteilungHeisstDieWurzel1)
{
    CFenster& f = rechteckFenster(1.0, 2.0);
    breiteTeilen(f, GetParam().spalten);
    EXPECT_EQ(orte(f), GetParam().felder);
    EXPECT_EQ(stabOrte(f.Riegel), GetParam().riegel);
    EXPECT_EQ(f.Pfosten.Count(), 0);
    EXPECT_EQ(f.Felder.Item(1)->Poly, f.Poly);
}

// One width part whose field "1" is split in height into three parts of equal size.
Spalten dreiHoehen()
{
    Spalten s{{"AnzTeilungBreite", Value(1)}, {"AnzTeilungHoehe1", Value(3)}};
    for (const char* n : {"11", "12", "13"}) {
        s.emplace_back(std::string("TeilungHoeheFeld") + n + "Proz", Value());
        s.emplace_back(std::string("TeilungHoeheFeld") + n + "Abs", Value());
    }
    return s;
}

// The name function gives each instance its case's name in test output.
INSTANTIATE_TEST_SUITE_P(Feldaufteilung, Wurzel,
                         ::testing::Values(WurzelFall{"SpalteFehlt", {}, {"1"}, {}},
                                           WurzelFall{"Leer", {{"AnzTeilungBreite", Value()}}, {"1"}, {}},
                                           WurzelFall{"Null", {{"AnzTeilungBreite", Value(0)}}, {"1"}, {}},
                                           WurzelFall{"Eins", {{"AnzTeilungBreite", Value(1)}}, {"1"}, {}},
                                           WurzelFall{"DreiHoehen", dreiHoehen(), {"1", "11", "12", "13"},
                                                      {"11_12", "12_13"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bad rows are refused with a German message and leave the unit exactly as it was, even when the
// fault lies deep in the tree after other fields were made.
struct FehlerFall {
    const char* name;
    Spalten spalten;
    // Text that must occur somewhere in the refusal's description.
    const char* meldung;
};

class Fehler : public ::testing::TestWithParam<FehlerFall> {};

// Every case must throw TalvError with the expected text, and the unit must still hold only the
// root, no bars, no HatChilds flag, no inner outline and its original outline.
TEST_P(Fehler, WirdAbgelehntUndAendertNichts)
{
    CFenster& f = rechteckFenster(1.2, 1.4);
    try {
        breiteTeilen(f, GetParam().spalten);
        // FAIL() returns from the test body, so the checks below run only after a refusal.
        FAIL() << "keine Ablehnung";
    } catch (const TalvError& e) {
        EXPECT_NE(e.description.find(GetParam().meldung), std::string::npos) << e.description;
    }
    EXPECT_EQ(orte(f), Strings{""});
    EXPECT_EQ(f.Pfosten.Count() + f.Riegel.Count(), 0);
    const auto& wurzel = *f.Felder.Item(1);
    EXPECT_FALSE(wurzel.HatChilds);
    EXPECT_FALSE(wurzel.InnenPoly);
    erwarteUmriss(*f.Poly, {{0, 0, 0}, {0, 1.4, 0}, {1.2, 1.4, 0}, {1.2, 0, 0}}, "Umriss");
}

// Takes the row by value and returns a copy with one column set, leaving the source row unchanged.
Spalten mit(Spalten s, const std::string& spalte, Value wert)
{
    setzen(s, spalte, std::move(wert));
    return s;
}

// Takes the row by value and returns a copy with one column removed.
Spalten ohne(Spalten s, const std::string& spalte)
{
    entfernen(s, spalte);
    return s;
}

// Messages give sizes in millimetres, and the deep cases show that a fault in field 12 is also
// reported after other fields were already made.
INSTANTIATE_TEST_SUITE_P(
    Feldaufteilung, Fehler,
    ::testing::Values(
        FehlerFall{"ZehnTeile", mit(beispielZeile(), "AnzTeilungBreite", Value(10)), "höchstens in 9 Teile"},
        FehlerFall{"NegativeAnzahl", mit(beispielZeile(), "AnzTeilungBreite", Value(-2)), "keine gültige Anzahl"},
        FehlerFall{"AnzahlAlsText", mit(beispielZeile(), "AnzTeilungBreite", Value("zwei")), "keine gültige Anzahl"},
        FehlerFall{"ZehnTeileTiefImBaum", mit(beispielZeile(), "AnzTeilungBreite12", Value(12)), "Das Feld „12“"},
        FehlerFall{"GroesseFehlt", ohne(beispielZeile(), "TeilungHoeheFeld12Abs"), "fehlt die Spalte „TeilungHoeheFeld12Abs“"},
        FehlerFall{"GroesseAlsText", mit(beispielZeile(), "TeilungBreiteFeld1Proz", Value("breit")), "ist keine Zahl"},
        FehlerFall{"GroesserAlsDasFeld", mit(beispielZeile(), "TeilungBreiteFeld2Abs", Value(0.7)),
                   "Die Teile des Elements sind zusammen 1300 mm groß, das Element nur 1200 mm."},
        FehlerFall{"TeilUnterEinemZentimeter", mit(beispielZeile(), "TeilungHoeheFeld11Proz", Value(99.5)),
                   "Teil 2 des Feldes „1“ wäre nur 7 mm groß; ein Teil muss mindestens 10 mm groß sein."},
        FehlerFall{"ZehnHoehenDerWurzel1", {{"AnzTeilungBreite", Value(1)}, {"AnzTeilungHoehe1", Value(10)}},
                   "Das Feld „1“ soll in 10 Teile"},
        FehlerFall{"NegativeGroesse", mit(beispielZeile(), "TeilungBreiteFeld2Abs", Value(-0.2)), "mindestens 10 mm"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sizes a part's boxes name are those its builder takes and that keep every other part within
// what its own boxes name: at both ends of each range, in whole millimetres and whole percent, the
// window is built with every part's opening inside the frame and each other part at least the
// smallest size its box names; one beyond either end is refused, or leaves another part below that
// (before, three rests in 940 mm named 11 to 919 mm, and 919 left the other two 10,5 mm). The other
// parts' sizes, what their own divisions need, the frame and mullions at each part's edges and the
// noise of a width computed from coordinates all count. The windows lie off the origin.
TEST(Feldaufteilung, BereichIstWasGebautWird)
{
    // Builds one column list from division levels, each given as an axis, the Ort being divided
    // and one pair per part, passed through teilungsEbene.
    const auto ebenen = [](std::initializer_list<std::tuple<const char*, const char*, std::vector<std::pair<double, double>>>> l) {
        Spalten s;
        for (const auto& [achse, ort, groessen] : l) teilungsEbene(s, achse, ort, groessen);
        return s;
    };
    // As used here, {0, 0} leaves a part without a size and {50, 0} names half; a pair like {0,
    // 0.4} names 0.4 m.
    const std::pair<double, double> rest{0, 0}, haelfte{50, 0};
    // Frame, mullion and transom widths in metres, zero when a case names none.
    struct Profile {
        double rahmen = 0, pfosten = 0, riegel = 0;
    };
    // Each case gives a description, the unit's width in metres, the profiles, the row, the part
    // whose range is checked and the expected range in whole millimetres.
    const struct {
        const char* was;
        double breite;
        Profile profile;
        Spalten zeile;
        const char* ort;
        double unten, oben; // mm
    } faelle[] = {
        // 940 mm as a single-precision width gives it, a hair short: 918 leaves the rests their
        // 11 mm less the noise.
        {"drei Reste in 940 mm mit Rechenrauschen", static_cast<double>(0.94f), {}, ebenen({{"Breite", "", {rest, rest, rest}}}), "1", 11,
         918},
        // Beside an opening of more than 10 mm a part holds the frame (68 mm) and half a mullion
        // (40 mm), or two half mullions.
        {"drei Reste mit Rahmen und Pfosten", 1.2, {0.068, 0.08, 0.06}, ebenen({{"Breite", "", {rest, rest, rest}}}), "1",
         119, 962},
        {"zwei Reste daneben", 1.7065, {}, ebenen({{"Breite", "", {haelfte, rest, rest}}}), "1", 11, 1684},
        {"ein Viertel und ein Rest daneben", 1.7065, {}, ebenen({{"Breite", "", {{0, 0.4}, {25, 0}, rest}}}), "1", 11, 1268},
        {"eigene Teilung braucht Breite", 1.7065, {},
         ebenen({{"Breite", "", {haelfte, rest, rest}}, {"Hoehe", "1", {haelfte, rest}}, {"Breite", "11", {{0, 0.6}, rest}}}),
         "1", 611, 1684},
        {"Reste mit eigener Teilung", 1.7065, {},
         ebenen({{"Breite", "", {{0, 0.3}, rest, rest}}, {"Hoehe", "2", {haelfte, rest}}, {"Breite", "21", {{0, 0.5}, rest}}}),
         "1", 11, 684},
        {"Höhe im ungeteilten Element mit Rahmen und Riegel", 1.7065, {0.068, 0.08, 0.06},
         ebenen({{"Breite", "", {rest}}, {"Hoehe", "1", {{30, 0}, rest}}}), "11", 109, 1291},
    };
    // For each case the range is read from the window as built from the row, then the part is
    // rebuilt at both ends of the range and one step beyond each end.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Each call makes a fresh 1.4 m high unit, sets the case's profile widths and divides it,
        // returning a pointer to that unit.
        const auto bauen = [&](const Spalten& spalten) {
            CFenster& f = rechteckFenster(fall.breite, 1.4);
            f.Aussenprofil.Breite = fall.profile.rahmen;
            f.Pfostenbreite = fall.profile.pfosten;
            f.Riegelbreite = fall.profile.riegel;
            // Shifts every outline point 0.4 m to the right so that nothing depends on the window
            // starting at the origin.
            for (const auto& p : *f.Poly) p->X += 0.4;
            breiteTeilen(f, spalten);
            return &f;
        };
        // Every part's opening lies inside the frame and inside the part, and is not empty (to the
        // hundredth of a millimetre an offset contour in single precision holds).
        const auto innen = [&](const CFenster& f) {
            double minX, maxX, minY, maxY;
            MathModule::GetMinMaxXY(*f.Poly, minX, maxX, minY, maxY);
            const double r = fall.profile.rahmen;
            for (const auto& feld : f.Felder) {
                // Divided parts are skipped; their own parts are checked instead.
                if (feld->HatChilds) continue;
                double tMinX, tMaxX, tMinY, tMaxY, oMinX, oMaxX, oMinY, oMaxY;
                MathModule::GetMinMaxXY(*feld->Poly, tMinX, tMaxX, tMinY, tMaxY);
                MathModule::GetMinMaxXY(FeDiFunktionen::Lichtoeffnung(*feld, f), oMinX, oMaxX, oMinY, oMaxY);
                EXPECT_GT(oMaxX - oMinX, 1e-5) << feld->Ort;
                EXPECT_GT(oMaxY - oMinY, 1e-5) << feld->Ort;
                EXPECT_GE(oMinX, std::max(minX + r, tMinX) - 1e-5) << feld->Ort;
                EXPECT_LE(oMaxX, std::min(maxX - r, tMaxX) + 1e-5) << feld->Ort;
                EXPECT_GE(oMinY, std::max(minY + r, tMinY) - 1e-5) << feld->Ort;
                EXPECT_LE(oMaxY, std::min(maxY - r, tMaxY) + 1e-5) << feld->Ort;
            }
        };
        // TeilBereich gives the range in millimetres and in percent for the part at fall.ort.
        const auto bereich = FeDiFunktionen::TeilBereich(*bauen(fall.zeile), zeile(fall.zeile), fall.ort);
        EXPECT_EQ(bereich.mmUnten, fall.unten);
        EXPECT_EQ(bereich.mmOben, fall.oben);
        const std::string ort = fall.ort;
        // The parent's Ort is the part's Ort minus its last digit, e.g. "11" gives "1" and "1"
        // gives the root "".
        const std::string eltern = ort.substr(0, ort.size() - 1);
        // Whether every other part of the division is at least the smallest size its own box names
        // in the window built.
        const auto andereImBereich = [&](const CFenster& f, const Spalten& s) {
            for (const auto& feld : f.Felder) {
                // Siblings share the parent's prefix and the part's length; the part itself is
                // skipped.
                if (feld->Ort.size() != ort.size() || feld->Ort.rfind(eltern, 0) != 0 || feld->Ort == ort) continue;
                double minX, maxX, minY, maxY;
                MathModule::GetMinMaxXY(*feld->Poly, minX, maxX, minY, maxY);
                // The parent's division axis decides whether a sibling's width or its height is
                // measured.
                const bool quer = FeDiFunktionen::TeilungsachseVon(eltern) == Teilungsachse::Breite;
                const double mm = (quer ? maxX - minX : maxY - minY) * 1000;
                const auto eigener = FeDiFunktionen::TeilBereich(f, zeile(s), feld->Ort);
                // The 0.005 mm allowance absorbs the noise of a size computed from coordinates.
                if (eigener.mmUnten > eigener.mmOben || mm < eigener.mmUnten - 0.005) return false;
            }
            return true;
        };
        // Builds the part's column stem from its parent's axis, e.g. "TeilungBreiteFeld1" for part
        // 1 of the root or "TeilungHoeheFeld11" for part 1 of field 1.
        const std::string spalte = std::string("Teilung") +
                                   (FeDiFunktionen::TeilungsachseVon(ort.substr(0, ort.size() - 1)) == Teilungsachse::Breite ? "Breite" : "Hoehe") +
                                   "Feld" + ort;
        // Sets only this part's boxes, the named size in one and 0 in the other, then expects
        // either a window that passes both checks or a refusal when gebaut is false.
        const auto versuchen = [&](double prozent, double mm, bool gebaut) {
            Spalten s = fall.zeile;
            setzen(s, spalte + "Proz", Value(prozent));
            setzen(s, spalte + "Abs", Value(mm / 1000));
            try {
                const CFenster& f = *bauen(s);
                innen(f);
                EXPECT_EQ(andereImBereich(f, s), gebaut) << prozent << " % / " << mm << " mm: gebaut";
            } catch (const TalvError& e) {
                EXPECT_FALSE(gebaut) << prozent << " % / " << mm << " mm: " << e.description;
                // A refusal must not name the internal "Feldaufteilung" nor give a size in metres.
                EXPECT_EQ(e.description.find("Feldaufteilung"), std::string::npos) << e.description;
                EXPECT_EQ(e.description.find(" m "), std::string::npos) << e.description;
            }
        };
        // Millimetre sizes below 1 are not tried.
        for (const auto& [mm, gebaut] : {std::pair{bereich.mmUnten, true}, std::pair{bereich.mmOben, true},
                                         std::pair{bereich.mmUnten - 1, false}, std::pair{bereich.mmOben + 1, false}})
            if (mm >= 1) versuchen(0, mm, gebaut);
        // The percent range must not be empty before its ends are tried.
        ASSERT_LE(bereich.prozentUnten, bereich.prozentOben);
        // Percentages are tried only from 1 to 99.
        for (const auto& [prozent, gebaut] : {std::pair{bereich.prozentUnten, true}, std::pair{bereich.prozentOben, true},
                                              std::pair{bereich.prozentUnten - 1, false},
                                              std::pair{bereich.prozentOben + 1, false}})
            if (prozent >= 1 && prozent <= 99) versuchen(prozent, 0, gebaut);
    }
}

// Outlines with fewer than three points, a NaN coordinate or no width must be refused before any
// field is made.
TEST(Feldaufteilung, UngueltigerUmrissWirdAbgelehnt)
{
    const std::vector<std::vector<std::pair<double, double>>> umrisse = {
        {{0, 0}, {1, 1}},                                    // two points
        {{0, 0}, {0, 1}, {std::nan(""), 1}, {1, 0}},         // not a number
        {{0.5, 0}, {0.5, 1}, {0.5, 1}, {0.5, 0}},            // no width
    };
    for (const auto& punkte : umrisse) {
        // A fresh unit for each outline so that one case's fields do not carry over.
        CFenster& f = NeuesAktuellesFenster();
        for (const auto& [x, y] : punkte) f.Poly->Add(x, y, 0);
        f.Felder.Add("", "")->Poly = f.Poly;
        try {
            breiteTeilen(f, beispielZeile());
            // ADD_FAILURE is not fatal, so the loop goes on with the next outline.
            ADD_FAILURE() << "keine Ablehnung bei " << punkte.size() << " Punkten";
        } catch (const TalvError& e) {
            EXPECT_NE(e.description.find("keinen gültigen Umriss"), std::string::npos) << e.description;
        }
        // A refusal leaves only the root field.
        EXPECT_EQ(orte(f), Strings{""});
    }
}

// ---- point order ----------------------------------------------------------------------------

struct NormFall {
    const char* name;
    const char* modus;
    // Gives the point the list starts with, counted in that corner order.
    int start;          // 1-based corner of the clockwise rectangle BL, TL, TR, BR the list starts at
    double x0, y0;      // expected first point
};

// Parameterised over the normalising mode and the corner the list starts at.
class Normieren : public ::testing::TestWithParam<NormFall> {};

// Builds the 2 × 1 rectangle starting at the given corner and keeps each corner's index in U, so
// after PolygonNormieren every point can be checked against the corner it came from.
TEST_P(Normieren, BringtDenErwartetenPunktNachVorn)
{
    const double ecken[4][2] = {{0, 0}, {0, 1}, {2, 1}, {2, 0}};
    ColPunkt p;
    for (int i = 0; i < 4; ++i) {
        const auto& e = ecken[(GetParam().start - 1 + i) % 4];
        // U holds the corner index 0 to 3 into ecken.
        p.Add(e[0], e[1], 0)->U = (GetParam().start - 1 + i) % 4;
    }
    FeDiFunktionen::PolygonNormieren(p, GetParam().modus);
    EXPECT_EQ(p.Item(1)->X, GetParam().x0);
    EXPECT_EQ(p.Item(1)->Y, GetParam().y0);
    // The order stays clockwise: marks travel with their points.
    for (int i = 1; i <= 4; ++i) {
        // Looks up the corner each point came from through its U and checks that the point still
        // holds that corner's coordinates.
        const auto& e = ecken[static_cast<int>(p.Item(i)->U)];
        EXPECT_EQ(p.Item(i)->X, e[0]);
        EXPECT_EQ(p.Item(i)->Y, e[1]);
    }
}

// "Norm" and "Breite" bring the bottom-left corner (0, 0) to the front and "Hoehe" the
// bottom-right corner (2, 0); the unknown mode "Quer" leaves the list starting at the top-right
// corner (2, 1).
INSTANTIATE_TEST_SUITE_P(Feldaufteilung, Normieren,
                         ::testing::Values(NormFall{"NormAbUntenLinks", "Norm", 1, 0, 0},
                                           NormFall{"NormAbObenRechts", "Norm", 3, 0, 0},
                                           NormFall{"BreiteAbObenLinks", "Breite", 2, 0, 0},
                                           NormFall{"BreiteAbUntenRechts", "Breite", 4, 0, 0},
                                           NormFall{"HoeheAbUntenLinks", "Hoehe", 1, 2, 0},
                                           NormFall{"HoeheAbObenRechts", "Hoehe", 3, 2, 0},
                                           NormFall{"AndererModusAendertNichts", "Quer", 3, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Feldaufteilung, NormOhneEckeUntenLinksNimmtDenPunktBeiMinX)
{
    // A trapezoid whose left side slopes: no point lies at (minX, minY).
    ColPunkt p;
    p.Add(1, 2, 0);
    p.Add(2, 2, 0);
    p.Add(2, 0, 0);
    p.Add(0.5, 0, 0);
    p.Add(0, 1, 0);
    // With no point at (minX, minY) = (0, 0), the expected first point is (0, 1), the only point
    // at minimum X.
    FeDiFunktionen::PolygonNormieren(p, "Norm");
    EXPECT_EQ(p.Item(1)->X, 0);
    EXPECT_EQ(p.Item(1)->Y, 1);
}

// ---- the row from the database ---------------------------------------------------------------

TEST(Feldaufteilung, LiestDieZeileEinmalSpaltennamenOhneGrossKlein)
{
    // A temporary directory holds the database files for this test.
    testsupport::TempDir dir;
    const std::string pfad = (dir / "Auftragsdaten.mdb").string();
    {
        // The inner scope closes the connection before the division code opens the file.
        platform::db::Connection con(pfad, platform::db::OpenMode::Create);
        // The column names are written in mixed case so that the lookup has to ignore case.
        con.execute("CREATE TABLE G_Feldaufteilungen (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT(50), "
                    "anzteilungbreite INTEGER, TEILUNGBREITEFELD1PROZ REAL, TeilungBreiteFeld1Abs REAL, "
                    "TeilungBreiteFeld2Proz REAL, TeilungBreiteFeld2Abs REAL)");
        // Two rows carry the same label; the expected result, two parts with 25 % for part 1,
        // comes from the first row.
        con.execute("INSERT INTO G_Feldaufteilungen (Bezeichnung, anzteilungbreite, TEILUNGBREITEFELD1PROZ) "
                    "VALUES ('Angebote7_3', 2, 25), ('Angebote7_3', 3, 10)");
    }
    CFenster& f = rechteckFenster(2.0, 1.0);
    // The label is given in upper case and must still match the row.
    FeDiFunktionen::FeldInBreiteTeilen(f, "", pfad, "ANGEBOTE7_3");
    EXPECT_EQ(orte(f), (Strings{"", "1", "2"}));
    // Part 1 takes 25 % of 2.0 m, 0.5 m; part 2 has no size and takes the remaining 1.5 m.
    EXPECT_NEAR(f.GetFeldBreiteByOrt("1"), 0.5, 1e-12);
    EXPECT_NEAR(f.GetFeldBreiteByOrt("2"), 1.5, 1e-12); // the part without a size gets the rest

    // No row: no division at all; the root becomes "1".
    CFenster& g = rechteckFenster(2.0, 1.0);
    // No row has this label.
    FeDiFunktionen::FeldInBreiteTeilen(g, "", pfad, "Angebote7_4");
    EXPECT_EQ(orte(g), Strings{"1"});

    // A database without the table: a German message, nothing changed.
    const std::string leer = (dir / "leer.mdb").string();
    { platform::db::Connection con(leer, platform::db::OpenMode::Create); }
    CFenster& h = rechteckFenster(2.0, 1.0);
    // The inner catch checks the message and rethrows so that EXPECT_THROW still sees the
    // TalvError.
    EXPECT_THROW(
        try { FeDiFunktionen::FeldInBreiteTeilen(h, "", leer, "Angebote7_3"); } catch (const TalvError& e) {
            EXPECT_NE(e.description.find("kann aus der Datenbank"), std::string::npos) << e.description;
            throw;
        },
        TalvError);
    EXPECT_EQ(orte(h), Strings{""});
    // Empties the connection cache while the temporary directory still exists.
    FeDiFunktionen::VerbindungsCacheLeeren();
}
