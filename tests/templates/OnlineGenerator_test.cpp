// The segment generator, headless: its tables, the values text, the models it builds in a
// headless player, the files it writes (checked from outside with python3), and the refusals
// that build nothing.
#include "templates/OnlineGenerator.h"

#include "../segments/WintergartenInSzene.h"
#include "programm/KopflosesProgramm.h"

#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "support/TestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

using namespace OnlineGenerator;
namespace fs = std::filesystem;

namespace {

// Records what a run reports; answers the question to discard the model as told.
struct Mitschrift : Rueckmeldung {
    // The answer ModellVerwerfen gives. It is true by default so a run may replace the model on
    // screen; the refusal test sets it to false to check that the run then stops with nothing
    // built.
    bool verwerfen = true;
    std::int32_t abbrechenNach = -1; // models after which the window is closed (-1: never)
    // Counts the calls to ModellVerwerfen. A full run is expected to ask once, and a refused input
    // not at all.
    std::int32_t gefragt = 0;
    std::vector<std::string> zeilen, meldungen, warnungen;
    // Each Fortschritt call in order, as (w, m); the run test checks only the first pair (0, 8)
    // and the last pair (6, 8).
    std::vector<std::pair<std::int32_t, std::int32_t>> fortschritt;
    // The comma operator counts the question first, then returns the prepared answer.
    bool ModellVerwerfen() override { return ++gefragt, verwerfen; }
    void Zeile(const std::string& z) override { zeilen.push_back(z); }
    void Fortschritt(std::int32_t w, std::int32_t m) override { fortschritt.emplace_back(w, m); }
    // Closing is tied to the number of lines recorded so far. The default -1 never equals a size,
    // so the run is never stopped; with 2 it stops once two lines are in, which the test sees as
    // two files.
    bool Abgebrochen() override { return static_cast<std::int32_t>(zeilen.size()) == abbrechenNach; }
    void Meldung(const std::string& t) override { meldungen.push_back(t); }
    // The model's code is kept in front of the text so a test can tell which model warned, e.g.
    // "2al1025001000: ...".
    void Warnung(const std::string& code, const std::string& t) override { warnungen.push_back(code + ": " + t); }
};

// Einrichten, player and programm used below come from KopflosesProgramm; gtest builds a fresh
// fixture per test, so no model or settings carry over between tests.
class OnlineGeneratorTest : public ::testing::Test, protected KopflosesProgramm {
protected:
    // Not owned: points at the conservatory that segmenttest::neuerWintergarten builds in the
    // player during SetUp.
    CWintergarten* wg = nullptr;
    testsupport::TempDir ordner;

    // A default-built QLocale holds the default locale current when the fixture is constructed,
    // i.e. before SetUp switches to German; TearDown puts it back.
    QLocale vorher;

    // German settings, as the program finds them: the decimal kind follows the locale.
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Must follow setDefault: the decimal kind is read from the now German locale, so Zahl
        // writes "1,03" rather than "1.03" in the values text.
        Zahlen::DezimalArtVomSystem();
        // The player must exist before neuerWintergarten can build the conservatory in it.
        Einrichten();
        wg = &segmenttest::neuerWintergarten(player);
    }
    void TearDown() override
    {
        QLocale::setDefault(vorher);
        // Re-derived after restoring the locale so a later test does not inherit the comma decimal
        // kind.
        Zahlen::DezimalArtVomSystem();
        // The global model is dropped before the program, leaving no conservatory of this test
        // behind.
        TALVDeklarationen::Wintergarten.reset();
        programm.reset();
    }

    // Builds one model into the folder; fails the test when it is refused.
    std::string erzeuge(const std::string& modell, const std::string& seite, const std::string& tiefe,
                        const std::string& neigung = "10", const std::string& hoehe = "2500")
    {
        std::string fehler;
        // The generator takes slope and height before depth, unlike this helper's parameters. With
        // the defaults, "1. Grundmodell 3000" on the left at depth 1000 yields code "1a" + "l" +
        // "10" + "2500" + "1000" = "1al1025001000".
        const auto zeile = ErzeugeOnlineSegment(modell, seite, neigung, hoehe, tiefe, ordner.str(), &fehler);
        EXPECT_EQ(fehler, "");
        return zeile;
    }
    // Segments are counted from 1: after one build, Count() is 1 and Item(1) is that segment.
    CSegment& segment(std::int32_t i) { return *wg->Segmente.Item(i); }

    Auswahl beispiel() const
    {
        // Two left models and one right model, one slope, one height and two depths: 3 × 1 × 1 × 2
        // = 6 models, the count the run tests expect Lauf to return.
        return {{"1. Grundmodell 3000", "Modell 2a"}, {"Modell 5"}, {"10"}, {"2500"}, {"1000", "3000"}, ordner.str()};
    }
    std::set<std::string> dateien() const
    {
        std::set<std::string> namen;
        // Only the folder's direct entries, by name, so a leftover temporary file or an extra
        // folder shows up as an additional name.
        for (const auto& e : fs::directory_iterator(ordner.path())) namen.insert(e.path().filename().string());
        return namen;
    }
};

// The values text of a line, between ergebnis=" and the closing quote.
std::vector<std::string> werte(const std::string& zeile)
{
    // Adding 10 skips the ten characters of the marker ergebnis=" itself.
    const auto anfang = zeile.find("ergebnis=\"") + 10;
    const auto text = zeile.substr(anfang, zeile.find('"', anfang) - anfang);
    std::vector<std::string> teile;
    std::size_t von = 0;
    // Only pieces followed by a ';' are kept. The text always ends with ';', so nothing empty is
    // added: "3;01;1,5;-0,25;90;2;" gives 3, 01, 1,5, -0,25, 90, 2, i.e. 2 + 4 × 1 values.
    for (std::size_t bis; (bis = text.find(';', von)) != std::string::npos; von = bis + 1)
        teile.push_back(text.substr(von, bis - von));
    return teile;
}

int python(const std::string& argumente)
{
    const auto skript = testsupport::sourcePath("tests/templates/aco_pruefen.py").string();
    // std::system returns the shell's status, 0 when the script accepts every file; the script
    // path is single-quoted so a space in it survives the shell.
    return std::system(("python3 '" + skript + "' " + argumente).c_str());
}

} // namespace

// --- tables ------------------------------------------------------------------------------------------

TEST(OnlineGeneratorTabellen, JedeBeschriftungHatIhrenNamenUndCode)
{
    struct Fall {
        const char *beschriftung, *seite, *name, *code;
    };
    const Fall faelle[] = {
        {"1. Grundmodell 1000", "links", "1. Grundmodell", "1b"}, {"1. Grundmodell 2000", "links", "1. Grundmodell", "1_"},
        {"1. Grundmodell 3000", "links", "1. Grundmodell", "1a"}, {"Modell 2", "links", "Modell 2", "2_"},
        {"Modell 2a", "links", "Modell 2a", "2a"},                {"Modell 3", "links", "Modell 3", "3_"},
        {"Abschluss links", "links", "Abschluss links", "Ab"},    {"Modell 7", "links", "Modell 7", "7_"},
        {"Modell 3a", "links", "Modell 3a", "3a"},                {"Modell 4", "links", "Modell 4", "4_"},
        {"Modell 8", "links", "Modell 8", "8_"},                  {"Modell 5", "links", "Modell 5", "5_"},
        {"Modell 2", "rechts", "Modell 2", "2_"},                 {"Modell 2a", "rechts", "Modell 2a", "2a"},
        {"Modell 3", "rechts", "Modell 3", "3_"},                 {"Abschluss rechts", "rechts", "Abschluss rechts", "Ab"},
        {"Modell 7", "rechts", "Modell 7", "7_"},                 {"Modell 3a", "rechts", "Modell 3a", "3a"},
        {"Modell 4", "rechts", "Modell 4", "4_"},                 {"Modell 8", "rechts", "Modell 8", "8_"},
        {"Modell 5", "rechts", "Modell 5", "5_"}};
    // Guards the loop below, which indexes faelle with a running counter and would read past its
    // end if the lists grew.
    ASSERT_EQ(LinkeModelle().size() + RechteModelle().size(), std::size(faelle));
    std::size_t i = 0;
    // Left list first, then right, each in the window's order, which is the order of faelle.
    for (const auto* liste : {&LinkeModelle(), &RechteModelle()})
        for (const auto& m : *liste) {
            const Fall& f = faelle[i++];
            SCOPED_TRACE(f.beschriftung);
            EXPECT_EQ(m.Beschriftung, f.beschriftung); // the window's order
            const Modell* gefunden = ModellZu(f.beschriftung, f.seite);
            ASSERT_NE(gefunden, nullptr);
            EXPECT_EQ(gefunden->Name, f.name);
            EXPECT_EQ(gefunden->Code, f.code);
        }
    // A label belongs to its side only: the left closure and the 1000 base model are unknown on
    // the right, as is any side other than "links" or "rechts".
    EXPECT_EQ(ModellZu("Abschluss links", "rechts"), nullptr);
    EXPECT_EQ(ModellZu("1. Grundmodell 1000", "rechts"), nullptr);
    EXPECT_EQ(ModellZu("Modell 9", "links"), nullptr);
    EXPECT_EQ(ModellZu("Modell 2", "oben"), nullptr);
    // The file code joins model code, the side's first letter, slope, height and depth: "2_" + "l"
    // + "15" + "2000" + "3000"; on the right "Ab" + "r" + "30" + "1850" + "6000".
    EXPECT_EQ(Dateicode(*ModellZu("Modell 2", "links"), "links", "15", "2000", "3000"), "2_l1520003000");
    EXPECT_EQ(Dateicode(*ModellZu("Abschluss rechts", "rechts"), "rechts", "30", "1850", "6000"), "Abr3018506000");
    EXPECT_EQ(Dachneigungen().size(), 4u);
    EXPECT_EQ(Fronthoehen().size(), 7u);
    EXPECT_EQ(Tiefen().size(), 11u);
}

TEST(OnlineGeneratorTabellen, FassadenUeberZweiMeternBekommenJeZweiMeterEinElementMehr)
{
    // No extra element up to just past 2 m (2.0001 still 0), one for 2.5 to 4, two for 4.5 to 6,
    // three at 7.
    const std::pair<double, std::int32_t> faelle[] = {{1, 0}, {2, 0}, {2.0001, 0}, {2.5, 1}, {3, 1}, {3.5, 1},
                                                      {4, 1}, {4.5, 2}, {5, 2}, {6, 2}, {7, 3}};
    for (const auto& [breite, mehr] : faelle) EXPECT_EQ(ZusaetzlicheElemente(breite), mehr) << breite;
}

TEST(OnlineGeneratorTabellen, WertetextRundetHalbeZurGeradenZifferUndZaehltZweistellig)
{
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
    // 0.125 and 0.375 lie halfway, and the digit before the cut goes to even (0,12 and 0,38);
    // trailing zeros are dropped (1,7 and 3), and -0.004 rounds to a plain 0 without a sign.
    const std::pair<double, const char*> zahlen[] = {{1.03, "1,03"}, {1.7, "1,7"}, {3, "3"}, {0.125, "0,12"},
                                                     {0.375, "0,38"}, {-0.004, "0"}, {1234.5678, "1234,57"},
                                                     {-90, "-90"}, {2.999, "3"}};
    for (const auto& [wert, text] : zahlen) EXPECT_EQ(Zahl(wert), text) << wert;

    const Element e{1.5, -0.25, 90, 2};
    // The element count after the first value is two digits wide: 9 becomes "09", 12 stays "12",
    // none gives "00".
    EXPECT_EQ(Wertetext(1.03, std::vector<Element>(9, e)).substr(0, 8), "1,03;09;");
    EXPECT_EQ(Wertetext(1.7, std::vector<Element>(12, e)).substr(0, 7), "1,7;12;");
    EXPECT_EQ(Wertetext(3, {e}), "3;01;1,5;-0,25;90;2;");
    EXPECT_EQ(Wertetext(3, {}), "3;00;");
    // Every output line ends in "; break; " and a CR LF pair, whatever the platform.
    EXPECT_EQ(Ausgabezeile("1al1025001000", "3;00;"), "     case \"1al1025001000\":  ergebnis=\"3;00;\"; break; \r\n");
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Punkt);
    EXPECT_EQ(Zahl(1.03), "1.03");
    // This test has no fixture TearDown, so it restores the system's decimal kind itself.
    Zahlen::DezimalArtVomSystem();
}

// --- the models -----------------------------------------------------------------------------------

TEST_F(OnlineGeneratorTest, GrundmodellDreiMeterIstDreiBreitMitDreiFeldern)
{
    const auto zeile = erzeuge("1. Grundmodell 3000", "links", "1000");
    // rfind with start 0 equals 0 only when the line begins with the text, i.e. a prefix check.
    EXPECT_EQ(zeile.rfind("     case \"1al1025001000\":  ergebnis=\"3;", 0), 0u) << zeile;
    ASSERT_EQ(wg->Segmente.Count(), 1);
    EXPECT_DOUBLE_EQ(segment(1).Breite, 3);
    EXPECT_EQ(segment(1).TeilungBreite, 3);
    EXPECT_EQ(segment(1).Glasstoss, 1);
    EXPECT_DOUBLE_EQ(segment(1).Fronthoehe, 2.5);
    // Wall height is front height plus depth times tan(slope), in metres: 2.5 + 1 × tan(10°) ≈
    // 2.676.
    EXPECT_DOUBLE_EQ(segment(1).Wandhoehe, 2.5 + 1000 * std::tan(10.0 / 180 * Zahlen::PI_PROGRAMM) / 1000);
    EXPECT_TRUE(fs::exists(ordner / "1al1025001000.aco"));
    // The listed elements are those of the model, wider than 0.1, and their count leads them.
    const auto elemente = GelisteteElemente(*wg, "links");
    const auto w = werte(zeile);
    // The depth and the count lead, then four values per listed element.
    ASSERT_EQ(w.size(), 2 + 4 * elemente.size());
    EXPECT_EQ(std::stoul(w[1]), elemente.size());
    for (const auto& e : elemente) EXPECT_GT(e.Breite, 0.1);
}

TEST_F(OnlineGeneratorTest, ModellAchtTeiltDieHalbeTiefeZurGeradenZahl)
{
    // Depths 5000 and 3000 both give a division of 2 on all three sides, 1000 gives none.
    for (const auto& [tiefe, teilung] : {std::pair{"5000", 2}, {"3000", 2}, {"1000", 0}}) {
        SCOPED_TRACE(tiefe);
        const auto zeile = erzeuge("Modell 8", "links", tiefe);
        EXPECT_EQ(segment(1).TeilungBreite, teilung);
        EXPECT_EQ(segment(1).TeilungBreiteRechts, teilung);
        EXPECT_EQ(segment(1).TeilungBreiteLinks, teilung);
        EXPECT_EQ(werte(zeile).at(0), Zahl(std::stod(tiefe) / 1000)); // the first value is the depth
    }
}

TEST_F(OnlineGeneratorTest, ModellFuenfUndVierNachSeite)
{
    erzeuge("Modell 5", "rechts", "3000");
    // On the right, "Modell 5" keeps a fixed 1.7 m on that side and gives the entered depth to the
    // other.
    EXPECT_DOUBLE_EQ(segment(1).TiefeRechts, 1.7);
    EXPECT_DOUBLE_EQ(segment(1).TiefeLinks, 3);
    EXPECT_EQ(segment(1).TeilungBreiteLinks, 1);
    EXPECT_EQ(segment(1).TeilungBreiteRechts, 2); // Nearest(2.3)
    EXPECT_EQ(segment(1).TeilungBreite, 1);
    // Built again from scratch; the line's first value is the fixed 1,7, not the entered 3 m.
    EXPECT_EQ(werte(erzeuge("Modell 5", "rechts", "3000")).at(0), "1,7");

    erzeuge("Modell 5", "links", "4000");
    EXPECT_DOUBLE_EQ(segment(1).TiefeLinks, 1.7);
    EXPECT_DOUBLE_EQ(segment(1).TiefeRechts, 4);
    EXPECT_EQ(segment(1).TeilungBreiteLinks, 3);  // Nearest(3.3)
    EXPECT_EQ(segment(1).TeilungBreiteRechts, 1);

    // "Modell 4" has a fixed 2 m on its own side; the first value of the line is that 2, not 3,5.
    const auto zeile = erzeuge("Modell 4", "links", "3500");
    EXPECT_DOUBLE_EQ(segment(1).TiefeLinks, 2);
    EXPECT_DOUBLE_EQ(segment(1).TiefeRechts, 3.5);
    EXPECT_EQ(segment(1).TeilungBreiteLinks, 4); // Nearest(3.5)
    EXPECT_EQ(segment(1).TeilungBreiteRechts, 2);
    EXPECT_EQ(werte(zeile).at(0), "2");
}

// "Modell 2" and "Modell 2a" get their end closure as the second segment; on the left its
// elements come first in the line, on the right the model's own.
TEST_F(OnlineGeneratorTest, AbschlussDerModelleZweiUndListenreihenfolge)
{
    for (const char* seite : {"links", "rechts"}) {
        SCOPED_TRACE(seite);
        const auto zeile = erzeuge("Modell 2a", seite, "2000");
        EXPECT_EQ(werte(zeile).at(0), "1,03");
        ASSERT_EQ(wg->Segmente.Count(), 2);
        EXPECT_EQ(segment(2).Bezeichnung, std::string("Abschluss ") + seite);
        // The segment whose elements must lead the line: the closure (segment 2) on the left, the
        // model itself (segment 1) on the right.
        const auto& zuerst = std::string(seite) == "links" ? segment(2) : segment(1);
        const CFassadenelement* erstes = nullptr;
        // The first element wider than 0.1, taking facades and then their elements in stored
        // order.
        for (const auto& f : zuerst.Fassaden)
            for (const auto& e : f->Fassadenelemente)
                if (!erstes && e->Breite > 0.1) erstes = e.get();
        ASSERT_NE(erstes, nullptr);
        const auto elemente = GelisteteElemente(*wg, seite);
        ASSERT_FALSE(elemente.empty());
        EXPECT_DOUBLE_EQ(elemente.front().X, erstes->X);
        EXPECT_DOUBLE_EQ(elemente.front().Y, erstes->Y);
    }
}

// The division on built facades: each facade, built with one element, gets as many more as its
// width asks ("Modell 7": its side facade of 2.09 m keeps one element, of 2.55 m it gets a second).
TEST_F(OnlineGeneratorTest, BreiteFassadenBekommenMehrElemente)
{
    // Rebuilds the model and returns each facade of segment 1 with its width and element count.
    auto elementzahlen = [&](const char* modell, const char* tiefe) {
        erzeuge(modell, "links", tiefe);
        std::vector<std::pair<double, std::int32_t>> z;
        for (const auto& f : segment(1).Fassaden) z.emplace_back(f->Breite, f->Fassadenelemente.Count());
        return z;
    };
    const auto kurz = elementzahlen("Modell 7", "2000"), lang = elementzahlen("Modell 7", "2500");
    ASSERT_EQ(kurz.size(), 2u);
    ASSERT_EQ(lang.size(), 2u);
    EXPECT_NEAR(kurz[0].first, 2.09, 0.01);
    EXPECT_EQ(kurz[0].second, 1);
    EXPECT_NEAR(lang[0].first, 2.55, 0.01);
    EXPECT_EQ(lang[0].second, 2);
    EXPECT_EQ(lang[1].second, 1);
    // Every facade starts with one element.
    for (const char* modell : {"1. Grundmodell 3000", "Modell 4", "Modell 3a"})
        for (const auto& [breite, zahl] : elementzahlen(modell, "6000")) EXPECT_EQ(zahl, 1 + ZusaetzlicheElemente(breite)) << modell;
}

// --- a whole run ---------------------------------------------------------------------------------

TEST_F(OnlineGeneratorTest, LaufSchreibtSechsModelleUndErsetztSieBeimZweitenLauf)
{
    Mitschrift r;
    // Lauf returns the number of models written.
    EXPECT_EQ(Lauf(beispiel(), r), 6);
    EXPECT_TRUE(r.meldungen.empty()) << r.meldungen.front();
    // Asked once for the whole run, not once per model.
    EXPECT_EQ(r.gefragt, 1);
    // "Modell 2a" is deeper than its bevel only from 1,002 m on: the rebuild says so, the run goes on.
    ASSERT_EQ(r.warnungen.size(), 1u);
    EXPECT_EQ(r.warnungen[0].rfind("2al1025001000: ", 0), 0u) << r.warnungen[0];
    EXPECT_NE(r.warnungen[0].find("Tiefe = 1 m"), std::string::npos) << r.warnungen[0];
    ASSERT_EQ(r.zeilen.size(), 6u);
    EXPECT_EQ(r.zeilen[0].rfind("     case \"1al1025001000\":  ergebnis=\"3;", 0), 0u) << r.zeilen[0];
    const char* codes[] = {"1al1025001000", "1al1025003000", "2al1025001000", "2al1025003000", "5_r1025001000",
                           "5_r1025003000"};
    std::string namen;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r.zeilen[i].rfind(std::string("     case \"") + codes[i] + "\"", 0), 0u) << r.zeilen[i];
        // The last 11 characters are the line's fixed ending "; break; " plus CR LF.
        EXPECT_EQ(r.zeilen[i].substr(r.zeilen[i].size() - 11), "; break; \r\n");
        namen += " '" + (ordner / (std::string(codes[i]) + ".aco")).string() + "'";
    }
    EXPECT_EQ(werte(r.zeilen[2]).at(0), "1,03");
    EXPECT_EQ(werte(r.zeilen[4]).at(0), "1,7");
    EXPECT_EQ(r.fortschritt.front(), std::make_pair(0, 8));
    EXPECT_EQ(r.fortschritt.back(), std::make_pair(6, 8)); // two short of the maximum
    EXPECT_EQ(dateien().size(), 6u);                        // no temporary file stays
    // The six files are passed to the Python script together, each quoted.
    EXPECT_EQ(python(namen), 0);

    // A rerun replaces every file (the player alone would refuse to overwrite them).
    for (const char* code : codes) testsupport::writeFile(ordner / (std::string(code) + ".aco"), "alt");
    Mitschrift nochmal;
    EXPECT_EQ(Lauf(beispiel(), nochmal), 6);
    // The rerun must give the same lines, in the same order, as the first.
    EXPECT_EQ(nochmal.zeilen, r.zeilen);
    EXPECT_EQ(dateien().size(), 6u);
    EXPECT_EQ(python(namen), 0);
}

TEST_F(OnlineGeneratorTest, EinFehlgeschlagenesSpeichernWirdGemeldetUndBeendetDenLauf)
{
    // The second model's file name is taken by a folder, so its save fails: the run stops after
    // one written model, and the folder itself stays beside the first file.
    fs::create_directory(ordner / "1al1025003000.aco"); // a folder where the second file goes
    Mitschrift r;
    EXPECT_EQ(Lauf(beispiel(), r), 1);
    ASSERT_EQ(r.meldungen.size(), 1u);
    EXPECT_NE(r.meldungen[0].find("1al1025003000.aco"), std::string::npos) << r.meldungen[0];
    EXPECT_NE(r.meldungen[0].find("Unter diesem Namen steht ein Ordner."), std::string::npos) << r.meldungen[0];
    EXPECT_EQ(r.zeilen.size(), 1u);
    EXPECT_EQ(dateien(), (std::set<std::string>{"1al1025001000.aco", "1al1025003000.aco"}));
}

TEST_F(OnlineGeneratorTest, AbgelehntesVerwerfenUndSchliessenHaltenDenLaufAn)
{
    // Kept so the test can show that a run which stops at the question leaves the segment on
    // screen untouched.
    const auto vorher = wg->Segmente.Item(1);
    Mitschrift nein;
    nein.verwerfen = false;
    EXPECT_EQ(Lauf(beispiel(), nein), 0);
    EXPECT_EQ(wg->Segmente.Count(), 1);
    EXPECT_EQ(wg->Segmente.Item(1), vorher);
    EXPECT_TRUE(dateien().empty());
    EXPECT_TRUE(nein.zeilen.empty());

    Mitschrift geschlossen;
    // Abgebrochen turns true once two lines are recorded, so exactly two models are written.
    geschlossen.abbrechenNach = 2;
    EXPECT_EQ(Lauf(beispiel(), geschlossen), 2);
    EXPECT_EQ(dateien().size(), 2u);
}

// Each refusal is reported before anything is asked or built.
TEST_F(OnlineGeneratorTest, FalscheEingabenBauenNichts)
{
    testsupport::writeFile(ordner / "datei", "x");
    struct Fall {
        const char* name;
        // Receives the test folder so a case can name a path below it.
        void (*aendern)(Auswahl&, const std::string& ordner);
        const char* meldungsteil;
    };
    const Fall faelle[] = {
        {"Modell 9", [](Auswahl& a, const std::string&) { a.Links = {"Modell 9"}; }, "Modell 9"},
        {"links nur rechts", [](Auswahl& a, const std::string&) { a.Rechts = {"Abschluss links"}; }, "Abschluss links"},
        {"Neigung 12", [](Auswahl& a, const std::string&) { a.Neigungen = {"10", "12"}; }, "12"},
        {"Tiefe abc", [](Auswahl& a, const std::string&) { a.Tiefen = {"abc"}; }, "abc"},
        {"kein Modell", [](Auswahl& a, const std::string&) { a.Links.clear(), a.Rechts.clear(); }, "Segment"},
        {"keine Neigung", [](Auswahl& a, const std::string&) { a.Neigungen.clear(); }, "Dachneigung"},
        {"keine Höhe", [](Auswahl& a, const std::string&) { a.Hoehen.clear(); }, "Fronthöhe"},
        {"keine Tiefe", [](Auswahl& a, const std::string&) { a.Tiefen.clear(); }, "Tiefe"},
        {"kein Ordner", [](Auswahl& a, const std::string&) { a.Ordner = "  "; }, "Zielpfad"},
        {"fehlender Ordner", [](Auswahl& a, const std::string& o) { a.Ordner = o + "fehlt/"; }, "existiert nicht"},
        {"Datei statt Ordner", [](Auswahl& a, const std::string& o) { a.Ordner = o + "datei"; }, "kein Ordner"},
    };
    const auto vorher = wg->Segmente.Item(1);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Auswahl a = beispiel();
        f.aendern(a, ordner.str());
        Mitschrift r;
        // Each case changes one field of the valid example, so the single message must come from
        // that field.
        EXPECT_EQ(Lauf(a, r), 0);
        ASSERT_EQ(r.meldungen.size(), 1u);
        EXPECT_NE(r.meldungen[0].find(f.meldungsteil), std::string::npos) << r.meldungen[0];
        EXPECT_EQ(r.gefragt, 0);
        EXPECT_TRUE(r.fortschritt.empty());
    }
    EXPECT_EQ(wg->Segmente.Count(), 1);
    EXPECT_EQ(wg->Segmente.Item(1), vorher);
    EXPECT_EQ(dateien(), std::set<std::string>{"datei"});
}

TEST_F(OnlineGeneratorTest, EinOrdnerOhneSchreibrechtWirdAbgelehnt)
{
    const auto gesperrt = ordner / "gesperrt";
    fs::create_directory(gesperrt);
    std::string meldung;
    // Permissions are given back inside the lambda, after Pruefen has run, so the folder is
    // writable again once the check is done.
    testsupport::alsGewoehnlicherBenutzer({ordner.path()}, [&] {
        fs::permissions(gesperrt, fs::perms::owner_read | fs::perms::owner_exec);
        Auswahl a = beispiel();
        a.Ordner = gesperrt.string();
        // Only the check runs here, not a whole run; it returns the message text.
        meldung = Pruefen(a);
        fs::permissions(gesperrt, fs::perms::owner_all);
    });
    EXPECT_NE(meldung.find("Es fehlt die Berechtigung, dort zu schreiben."), std::string::npos) << meldung;
    // The refused check must leave nothing in the locked folder.
    EXPECT_TRUE(fs::is_empty(gesperrt));
}
