// The priced report, block by block, read from the report model: golden lines, sums, sources.
#include "KalkulationsTestumgebung.h"

#include "calculation/Angebotsausgabe.h"
#include "calculation/Preiskalkulation.h"
#include "core/Zahlen.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>

using namespace kalktest;
using Preiskalkulation::R;

namespace {

const std::string Strich = leer(55) + "__________";

std::size_t zeichenzahl(const std::string& s)
{
    return std::size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool enthaelt(const std::vector<std::string>& z, const std::string& zeile)
{
    return std::find(z.begin(), z.end(), zeile) != z.end();
}

TEST_F(Kalkulationstest, AllesAusGibtNurDieSummen)
{
    einstellungen("[MwSt]\nProzent=0\n");
    segment("1. Grundmodell", 5, 2.5);
    const auto b = lauf();
    const std::vector<std::string> erwartet = {
        Strich,
        leer(34) + "Summe (netto)    :" + R(13, "0.00") + " €",
        leer(34) + "zzgl. 0.00% MwSt:" + R(13, "0.00") + " €",
        Strich,
        leer(34) + "Summe (brutto)   :" + R(13, "0.00") + " €",
    };
    EXPECT_EQ(zeilen(b.Text()), erwartet);
    EXPECT_EQ(b.FetteTexte(), std::vector<std::string>{erwartet.back() + "\r\n"});
}

TEST_F(Kalkulationstest, SegmentzeileMitFlaecheUndPreis)
{
    einstellungen("[Segmentpreise]\nverwenden=1\nFaktor=1.5\nSegment_1_fix=1000\nSegment_1_vari=100\n");
    segment("1. Grundmodell", 5, 2.5);
    const auto b = lauf();
    const auto z = zeilen(b.Text());
    ASSERT_GE(z.size(), 2u);
    EXPECT_EQ(z[0], "Segmente:");
    EXPECT_EQ(z[1], "  1. Grundmodell links:   12.500 m²" + R(30, "3375.00") + " €");
    // Its amount ends in the column of every other amount, the sums' among them.
    const auto netto = std::find_if(z.begin(), z.end(), [](const std::string& l) { return l.find("Summe (netto)") != std::string::npos; });
    ASSERT_NE(netto, z.end());
    const auto zeichen = [](const std::string& l) {
        return std::count_if(l.begin(), l.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    EXPECT_EQ(zeichen(z[1]), zeichen(*netto));
    EXPECT_DOUBLE_EQ(b.Netto, 3375);
    ASSERT_EQ(b.Preise.size(), 1u);
    EXPECT_EQ(b.Preise[0].Quellen, (std::vector<std::string>{"Segmentpreise/Faktor", "Segmentpreise/Segment_1_fix",
                                                             "Segmentpreise/Segment_1_vari"}));
    // The line is priced on the area it prints, to the square millimetre's exact decimal rounded
    // to three decimals: 3,333 m × 3 m is 9,999 m² (two decimals printed 10,00 and priced 5300,00 €),
    // 1,002 m × 2,5 m exactly 2,505 m² (the binary double printed 2,50).
    einstellungen("[Segmentpreise]\nverwenden=1\nFaktor=1\nSegment_1_fix=1450\nSegment_1_vari=385\n");
    const struct {
        double breite, tiefe;
        const char *flaeche, *betrag;
    } masse[] = {{3.333, 3, "9.999", "5299.62"}, {1.002, 2.5, "2.505", "2414.43"}, {2.01, 0.5, "1.005", "1836.93"}};
    for (const auto& m : masse) {
        wg = CWintergarten();
        segment("1. Grundmodell", m.breite, m.tiefe);
        const auto gedruckt = alleZeilen(lauf().Text());
        ASSERT_GE(gedruckt.size(), 3u);
        EXPECT_EQ(gedruckt[1], "  1. Grundmodell links:" + R(9, m.flaeche) + " m²" + R(30, m.betrag) + " €");
        EXPECT_EQ(gedruckt[2], std::string("      (1450.00 € + ") + m.flaeche + " m² × 385.00 €/m²) × 1.00");
    }
}

// Each model name finds its own keys, also under the other names it is built by; a known model
// whose prices the settings lack is said to have none, as is one the segment prices do not know
// (on its line and under the sums), and neither is summed as 0.
TEST_F(Kalkulationstest, SegmentcodesUndAndereNamen)
{
    einstellungen("[Segmentpreise]\nverwenden=1\nFaktor=1\nSegment_Solarknick_fix=700\nSegment_4halb_fix=400\n"
                  "Segment_FreieEcke_fix=300\nSegment_1_fix=5\nSegment_FreieFassade_fix=900\nSegment_Solarknick_vari=0\n"
                  "Segment_4halb_vari=0\nSegment_FreieEcke_vari=0\nSegment_FreieFassade_vari=0\nSegment_Innenecke_vari=0\n");
    const struct {
        const char* name;
        std::optional<double> preis;
    } faelle[] = {{"Solarknick", 700}, {"Modell 4", 400},     {"Modell 4 halb", 400},     {"FreieEcke", 300},
                  {"Freie Ecke", 300}, {"FreieFassade", 900}, {"Innenecke", std::nullopt}, {"Modell 11", std::nullopt},
                  {"1. grundmodell", std::nullopt}};
    for (const auto& f : faelle) segment(f.name);
    const auto b = lauf();
    const auto z = zeilen(b.Text());
    std::size_t preis = 0;
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].name);
        if (faelle[i].preis) {
            ASSERT_LT(preis, b.Preise.size());
            EXPECT_EQ(b.Preise[preis].Posten, faelle[i].name);
            EXPECT_DOUBLE_EQ(b.Preise[preis++].Preis, *faelle[i].preis);
            continue;
        }
        EXPECT_EQ(z[i + 1].substr(z[i + 1].size() - 12), R(12, "ohne Preis"));
    }
    EXPECT_EQ(preis, b.Preise.size());
    std::vector<std::string> ohneModell;
    for (const auto& l : b.Luecken)
        if (l.art == Preisluecke::Art::Segment) ohneModell.push_back(l.Name);
    EXPECT_EQ(ohneModell, std::vector<std::string>{"1. grundmodell"});
    EXPECT_DOUBLE_EQ(b.Netto, 700 + 400 + 400 + 300 + 300 + 900);
    const std::string hinweis = hinweisText(b);
    EXPECT_NE(hinweis.find("Ohne Segmentpreis und nicht enthalten: 1. grundmodell Für"), std::string::npos) << hinweis;
    EXPECT_NE(hinweis.find("Segmente berücksichtigen > Innenecke > Fixpreis (Segmentpreise/Segment_Innenecke_fix) fehlt, Segmente berücksichtigen > Modell 11 > Fixpreis (Segmentpreise/Segment_11_fix) fehlt, "
                           "Segmente berücksichtigen > Modell 11 > Variabler Preis (Segmentpreise/Segment_11_vari) fehlt Bitte"),
              std::string::npos)
        << hinweis;
    EXPECT_NE(hinweis.find("\"Kalkulation\" > \"Einstellungen\""), std::string::npos) << hinweis;
}

TEST_F(Kalkulationstest, AbschluesseUndFreieBauteileFehlenImBlock)
{
    einstellungen("[Segmentpreise]\nverwenden=1\nFaktor=1\n");
    for (const char* name : {"Abschluss links", "Solarknickabschluss rechts", "FreiesBauteil_Sparren"}) segment(name, 1, 1);
    const auto z = zeilen(lauf().Text());
    EXPECT_EQ(z[0], "Segmente:");
    EXPECT_EQ(z[1], Strich);
}

// A name longer than its column of 37 characters (counted as characters, not bytes) wraps within
// the column and is printed whole: its first line beside the sizes and the price, the rest below.
TEST_F(Kalkulationstest, PositionsnameBrichtInSeinerSpalteUm)
{
    einstellungen("[Unterbauten]\nverwenden=1\nFaktor=2\n");
    auto& s = segment("1. Grundmodell");
    element(s, 7);
    element(s, 8);
    element(s, 9);
    const std::string lang = "Terrassentür Dreh-Kipp rechts mit festem Seitenteil und Oberlicht";
    const std::string einWort = "Ä" + std::string(39, 'x'); // one word of 40 characters, 41 bytes
    // Sizes as the window's arithmetic leaves them read as the window's dimension lines do.
    quellen.positionen[7] = {lang, 1000.5000000000001, 1201.5, 450, true};
    quellen.positionen[8] = {einWort, 800, 900, 100, true};
    quellen.positionen[9] = {"Genau siebenunddreißig Zeichen langer", 500, 600, 50, false};
    const auto b = lauf();
    const auto z = zeilen(b.Text());
    const std::vector<std::string> erwartet = {
        "  " + Preiskalkulation::L(38, "Terrassentür Dreh-Kipp rechts mit") + " 1000 x 1202 mm" + R(10, "900.00") + " €",
        "  festem Seitenteil und Oberlicht",
        "  " + Preiskalkulation::L(38, "Ä" + std::string(36, 'x')) + "  800 x  900 mm" + R(10, "200.00") + " €",
        "  xxx",
        "  Genau siebenunddreißig Zeichen langer   500 x  600 mm" + R(12, "ohne Preis"),
    };
    EXPECT_EQ(std::vector<std::string>(z.begin() + 1, z.begin() + 6), erwartet);
    EXPECT_EQ(z[6], Strich);
    // The note under the sums wraps to the report's width as well, and names the window whole.
    std::string fliesstext;
    for (const auto& zeile : z) {
        EXPECT_LE(zeichenzahl(zeile), 67u) << zeile;
        fliesstext += zeile + " ";
    }
    EXPECT_NE(fliesstext.find("Ohne Preis und nicht enthalten: Genau siebenunddreißig Zeichen langer"), std::string::npos)
        << b.Text();
    ASSERT_EQ(b.Preise.size(), 2u);
    EXPECT_EQ(b.Preise[0].Posten, lang);
    EXPECT_EQ(b.Preise[0].Quellen.back(), "AN1Positionen ID 7 GPinklZubehoer");
}

// A window's line states its width and height as the window's pictures and dialogs do: a half
// millimetre goes to the even neighbour, the noise of the arithmetic below a hundredth decides
// nothing.
TEST_F(Kalkulationstest, FenstermasseLesenSichWieIhreMasslinien)
{
    einstellungen("[Unterbauten]\nverwenden=1\nFaktor=1\n");
    element(segment("1. Grundmodell"), 7);
    const struct {
        double breite, hoehe;
        const char* masse;
    } faelle[] = {
        {940.5, 1850, "  940 x 1850 mm"},
        {941.5, 1850.5, "  942 x 1850 mm"},
        {940.49999999999, 1849.5000000001, "  940 x 1850 mm"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.masse);
        quellen.positionen[7] = {"Dreh-Kipp links", f.breite, f.hoehe, 100, true};
        const auto z = zeilen(lauf().Text());
        EXPECT_EQ(z[1], "  " + Preiskalkulation::L(38, "Dreh-Kipp links") + f.masse + R(10, "100.00") + " €");
    }
}

// A position without a price (its price table refused the window, or its row is gone) is said
// to have none, on its line and under the sums, and is not summed as 0.
TEST_F(Kalkulationstest, PositionOhnePreisWirdGesagtStattMitNullSummiert)
{
    einstellungen("[Unterbauten]\nverwenden=1\nFaktor=1\n");
    auto& s = segment("1. Grundmodell");
    for (std::int32_t id : {7, 8, 9}) element(s, id);
    quellen.positionen[7] = {"Dreh-Kipp", 1000, 1200, 450, true};
    quellen.positionen[8] = {"Festverglasung", 800, 1200, 60, false}; // accessories only
    const auto b = lauf();
    const auto z = zeilen(b.Text());
    EXPECT_EQ(z[2], "  " + Preiskalkulation::L(38, "Festverglasung") + "  800 x 1200 mm" + R(12, "ohne Preis"));
    EXPECT_EQ(z[3], "  " + leer(38) + "    0 x    0 mm" + R(12, "ohne Preis"));
    ASSERT_EQ(b.Luecken.size(), 2u);
    EXPECT_EQ(b.Luecken[0].Name, "Festverglasung");
    EXPECT_EQ(b.Luecken[1].Name, "Position 9"); // no row in the offer: named by its number
    EXPECT_EQ(b.Luecken[1].art, Preisluecke::Art::Position);
    ASSERT_EQ(b.Preise.size(), 1u);
    EXPECT_DOUBLE_EQ(b.Netto, 450);
    const std::string text = b.Text();
    EXPECT_NE(text.find("Achtung: Die Summen sind unvollständig.\r\nOhne Preis und nicht enthalten: Festverglasung, Position 9\r\n"),
              std::string::npos) << text;
    // Every position priced: no word of it.
    quellen.positionen[8].PreisVorhanden = true;
    quellen.positionen[9] = {"Tür", 900, 2100, 1, true};
    const auto voll = lauf();
    EXPECT_TRUE(voll.Luecken.empty());
    EXPECT_EQ(voll.Text().find("Achtung"), std::string::npos);
}

TEST_F(Kalkulationstest, Aufschlaege)
{
    const std::string basis = "[Sonstiges_fix]\nverwenden=1\nFaktor=1\nverwenden1=1\nBezeichnung1=Basis\nPreis1=1000\n"
                              "[Aufschlaege]\nverwenden=1\nProzent1=10\nProzent2=5\nProzent4=20\n";
    const struct {
        const char* schalter;
        double netto;
    } faelle[] = {
        {"verwenden1=1\nverwenden2=1\n", 1150}, // each on the same base
        {"verwenden1=1,0\n", 1100},             // a number equal to 1
        {"verwenden4=1\n", 1200},               // rows beyond the third count too
        {"verwenden1=abc\nverwenden2=?\n", 1000},
        {"", 1000},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.schalter);
        einstellungen(basis + f.schalter);
        EXPECT_DOUBLE_EQ(lauf().Netto, f.netto);
    }
}

// A credit among the positions is printed with its sign, as it is summed.
TEST_F(Kalkulationstest, NegativeBetraegeMitVorzeichen)
{
    einstellungen("[Unterbauten]\nverwenden=1\nFaktor=1\n[Sonstiges_fix]\nverwenden=1\nFaktor=1\nverwenden1=1\n"
                  "Bezeichnung1=Basis\nPreis1=1000\n");
    auto& s = segment("1. Grundmodell");
    element(s, 7);
    quellen.positionen[7] = {"Gutschrift", 1, 1, -0.5, true};
    const auto z = zeilen(lauf().Text());
    EXPECT_TRUE(enthaelt(z, "  " + Preiskalkulation::L(38, "Gutschrift") + "    1 x    1 mm" + R(10, "-0.50") + " €"));
    EXPECT_TRUE(enthaelt(z, leer(34) + "Summe (netto)    :" + R(13, "999.50") + " €"));
}

TEST_F(Kalkulationstest, ZeilenschalterDerExtrasNurExaktEins)
{
    einstellungen("[Sonstiges_fix]\nverwenden=1\nFaktor=1\nverwenden1=1,0\nPreis1=10\nverwenden2=1\nPreis2=20\n");
    const auto b = lauf();
    const auto z = zeilen(b.Text());
    EXPECT_EQ(z[0], "Sonstiges (fix):");
    EXPECT_EQ(z[1], "  " + std::string("?") + leer(49) + "  " + R(11, "20.00") + " €");
    EXPECT_DOUBLE_EQ(b.Netto, 20);
}

// A reference saved under another language still names its area; one that is empty or spelled
// any other way names none: its row has no price (it once priced 0,00 € without a word) and the
// note under the sums says which row to change.
TEST_F(Kalkulationstest, BezugInJederSpracheUndUnbekannterOhnePreis)
{
    datei("standards/language.ini", "[m² Grundfl.]\nEnglish=m² floor\n[m² Dachfl.]\nEnglish=m² roof\n");
    einstellungen("[Sonstiges_variabel]\nverwenden=1\nFaktor=1\n"
                  "verwenden1=1\nBezeichnung1=a\nBezug1=m² floor\nEinheitspreis1=10\n"
                  "verwenden2=1\nBezeichnung2=b\nBezug2=m² Grundfl.\nEinheitspreis2=1\n"
                  "verwenden3=1\nBezeichnung3=c\nBezug3=m² irgendwas\nEinheitspreis3=10\n"
                  "verwenden4=1\nBezeichnung4=d\nBezug4=\nEinheitspreis4=95\n"
                  "verwenden5=1\nBezeichnung5=e\nBezug5=m2 Grundfl.\nEinheitspreis5=10\n"
                  "verwenden6=1\nBezeichnung6=f\nBezug6=m²  Grundfl.\nEinheitspreis6=10\n"
                  "verwenden7=1\nBezeichnung7=g\nBezug7=Grundfläche\nEinheitspreis7=10\n");
    segment("1. Grundmodell", 4, 2);
    const auto b = lauf();
    ASSERT_EQ(b.Preise.size(), 2u);
    EXPECT_DOUBLE_EQ(b.Preise[0].Preis, 80);
    EXPECT_DOUBLE_EQ(b.Preise[1].Preis, 8);
    EXPECT_DOUBLE_EQ(b.Netto, 88);
    const auto z = zeilen(b.Text());
    EXPECT_TRUE(enthaelt(z, "  " + Preiskalkulation::L(50, "d") + R(15, "ohne Preis")));
    std::vector<std::string> genannt;
    for (const auto& l : b.Luecken) genannt.push_back(l.Name);
    const std::string zeile = "Sonstiges (variabel) > Zeile ";
    EXPECT_EQ(genannt, (std::vector<std::string>{
                           zeile + "3 > pro (Sonstiges_variabel/Bezug3) \"m² irgendwas\" ist keine bekannte Fläche",
                           zeile + "4 > pro (Sonstiges_variabel/Bezug4) fehlt",
                           zeile + "5 > pro (Sonstiges_variabel/Bezug5) \"m2 Grundfl.\" ist keine bekannte Fläche",
                           zeile + "6 > pro (Sonstiges_variabel/Bezug6) \"m²  Grundfl.\" ist keine bekannte Fläche",
                           zeile + "7 > pro (Sonstiges_variabel/Bezug7) \"Grundfläche\" ist keine bekannte Fläche"}));
    EXPECT_NE(hinweisText(b).find("Ohne gültigen Wert in den Kalkulationseinstellungen und nicht enthalten: " + genannt[0]),
              std::string::npos);
}

// The question before an incomplete offer names a gap many lines share once, in the words of the
// settings dialog with the file's key in brackets (it once named the key three times, once for
// each segment lacking it).
TEST_F(Kalkulationstest, RueckfrageNenntJedeLueckeEinmalMitDenWortenDesDialogs)
{
    einstellungen("[Segmentpreise]\nverwenden=1\nFaktor=1\nSegment_1_vari=385\n");
    for (const char* wo : {"links", "mitte", "rechts"}) segment("1. Grundmodell", 2, 2, wo);
    const auto frage = Angebotsausgabe::Rueckfrage(lauf());
    ASSERT_TRUE(frage);
    const std::string gesucht = "\n- Ungültige Werte der Kalkulationseinstellungen: Segmente berücksichtigen > 1. Grundmodell > "
                                "Fixpreis (Segmentpreise/Segment_1_fix) fehlt\n";
    EXPECT_NE(frage->find(gesucht), std::string::npos) << *frage;
    EXPECT_EQ(frage->find("Segment_1_fix", frage->find("Segment_1_fix") + 1), std::string::npos) << *frage;
}

// An amount past what an amount can hold is not to be reckoned, in every block alike: two
// positions of 8e13 € each print, but their 100 % surcharge and their net do not, and the sums say
// so (the surcharge was once read from an empty value and printed a made-up amount).
TEST_F(Kalkulationstest, BetragJenseitsDerGrenzeIstNichtZuBerechnen)
{
    einstellungen("[Unterbauten]\nverwenden=1\nFaktor=1\n[Aufschlaege]\nverwenden=1\nverwenden1=1\nBezeichnung1=Zuschlag\n"
                  "Prozent1=100\n[MwSt]\nProzent=19\n");
    auto& s = segment("1. Grundmodell");
    for (std::int32_t id : {7, 8}) {
        element(s, id);
        quellen.positionen[id] = {"Fenster " + std::to_string(id), 1000, 1000, 8e13, true};
    }
    const auto b = lauf();
    const auto z = zeilen(b.Text());
    EXPECT_TRUE(enthaelt(z, "  " + Preiskalkulation::L(38, "Fenster 8") + " 1000 x 1000 mm" + "80000000000000.00 €")) << b.Text();
    EXPECT_TRUE(enthaelt(z, "  " + Preiskalkulation::L(50, "Zuschlag") + R(15, "ohne Preis"))) << b.Text();
    EXPECT_TRUE(enthaelt(z, leer(34) + "Summe (netto)    :" + R(15, "ohne Preis"))) << b.Text();
    EXPECT_TRUE(enthaelt(z, leer(34) + "Summe (brutto)   :" + R(15, "ohne Preis"))) << b.Text();
    ASSERT_EQ(b.Preise.size(), 2u);
    EXPECT_TRUE(std::isnan(b.Netto));
    EXPECT_TRUE(std::isnan(b.Brutto));
    std::vector<std::string> genannt;
    for (const auto& l : b.Luecken) {
        EXPECT_EQ(l.art, Preisluecke::Art::Menge);
        genannt.push_back(l.Name);
    }
    EXPECT_EQ(genannt, (std::vector<std::string>{"Zuschlag", "Summe (netto)"}));
    EXPECT_NE(hinweisText(b).find("Nicht zu berechnen und nicht enthalten: Zuschlag, Summe (netto)"), std::string::npos)
        << hinweisText(b);
}

TEST_F(Kalkulationstest, LueftungsklappenNurMitKlappen)
{
    einstellungen("[Lueftungsklappen]\nverwenden=1\nFaktor=1\nEinheitspreis=50\n");
    auto& s = segment("1. Grundmodell");
    EXPECT_EQ(zeilen(lauf().Text())[0], Strich);
    for (double art : {1.0, 0.0, 2.0}) s.Lueftungsklappen.Add(art);
    const auto z = zeilen(lauf().Text());
    EXPECT_EQ(z[0], "Extras:");
    EXPECT_EQ(z[1], "  Lüftungsklappen:" + leer(9) + "    2 St." + leer(16) + "  " + R(11, "100.00") + " €");
}

// Every rate in a reckoning stands with its unit, per what it is multiplied by: with every block
// of the demo's settings on, no rate that follows a quantity reads as a bare amount ("× 95.00 € ×").
TEST_F(Kalkulationstest, JederSatzStehtMitSeinerEinheit)
{
    std::string demo = testsupport::readFile(testsupport::sourcePath("data/Standards/Kalkulationsgrundlage.ini"));
    for (std::size_t p; (p = demo.find("\nverwenden=0")) != std::string::npos;) demo.replace(p, 12, "\nverwenden=1");
    einstellungen(demo);
    auto& s = segment("1. Grundmodell", 4, 2);
    for (double art : {1.0, 1.0}) s.Lueftungsklappen.Add(art);
    const std::vector<std::string> z = alleZeilen(lauf().Text());
    const auto zeile = [&](const std::string& teil) {
        const auto it = std::find_if(z.begin(), z.end(), [&](const std::string& l) { return l.find(teil) != std::string::npos; });
        return it == z.end() ? std::string() : *it;
    };
    EXPECT_NE(zeile(" m² Grundfl. × 95.00 €/m² × "), "") << lauf().Text();
    EXPECT_NE(zeile(" St. × "), "");
    EXPECT_NE(zeile(" St. × ").find(" €/St. × "), std::string::npos) << zeile(" St. × ");
    const std::regex nackt(R"(× [0-9.,]+ € ×)");
    for (const auto& l : z) EXPECT_FALSE(std::regex_search(l, nackt)) << l;
}

TEST_F(Kalkulationstest, MehrwertsteuerUndFetteBruttozeile)
{
    einstellungen("[Sonstiges_fix]\nverwenden=1\nFaktor=1\nverwenden1=1\nPreis1=1000\n[MwSt]\nProzent=19\n");
    const auto b = lauf();
    const auto z = zeilen(b.Text());
    EXPECT_TRUE(enthaelt(z, leer(34) + "zzgl. 19.00% MwSt:" + R(13, "190.00") + " €"));
    const std::string brutto = leer(34) + "Summe (brutto)   :" + R(13, "1190.00") + " €\r\n";
    EXPECT_EQ(b.Stuecke.back().Text, brutto);
    EXPECT_TRUE(b.Stuecke.back().Fett);
    EXPECT_FLOAT_EQ(b.MwSt, 190);
    EXPECT_DOUBLE_EQ(b.Brutto, 1190);
}

// Net and VAT are rounded to the cent and the gross is their sum, so the printed lines add up;
// the float the report's prices pass through once lost the cents of larger sums and broke that.
TEST_F(Kalkulationstest, BruttoIstDieSummeDerGedrucktenTeile)
{
    const struct {
        const char *preis, *faktor;
        const char *netto, *mwst, *brutto;
    } faelle[] = {
        {"20279.987", "1", "20279.99", "3853.20", "24133.19"},    // was printed 24133.18
        {"1234.565", "1", "1234.57", "234.57", "1469.14"},        // was 1469.13
        {"12345.6785", "10", "123456.79", "23456.79", "146913.58"}, // was 123456.80 and 146913.60
        {"9999.9995", "10", "100000.00", "19000.00", "119000.00"},  // the net was 99999.99
        {"20508.29", "1", "20508.29", "3896.58", "24404.87"},      // the demo offer's figures
        {"0.004", "1", "0.00", "0.00", "0.00"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.preis);
        einstellungen(std::string("[Sonstiges_fix]\nverwenden=1\nFaktor=") + f.faktor + "\nverwenden1=1\nPreis1=" + f.preis +
                      "\n[MwSt]\nProzent=19\n");
        const auto b = lauf();
        const auto z = zeilen(b.Text());
        EXPECT_TRUE(enthaelt(z, leer(34) + "Summe (netto)    :" + R(13, f.netto) + " €"));
        EXPECT_TRUE(enthaelt(z, leer(34) + "zzgl. 19.00% MwSt:" + R(13, f.mwst) + " €"));
        EXPECT_TRUE(enthaelt(z, leer(34) + "Summe (brutto)   :" + R(13, f.brutto) + " €"));
        EXPECT_DOUBLE_EQ(b.Netto + b.MwSt, b.Brutto);
        EXPECT_EQ(Zahlen::FormatMuster(b.Brutto, 2), f.brutto);
    }
}

// A number of the settings that is missing, empty, no number or outside the bounds the settings
// dialog allows is no price of 0: its line says "ohne Preis" in bold and the note under the sums
// names the key and what is wrong with it; the lines around it keep their amounts.
TEST_F(Kalkulationstest, UngueltigeEinstellungenSindOhnePreis)
{
    const std::string basis = "[Sonstiges_fix]\nverwenden=1\nverwenden1=1\nBezeichnung1=Fuenf\nPreis1=5\n"
                              "verwenden2=1\nBezeichnung2=Zwei\nverwenden3=1\nBezeichnung3=Drei\n";
    const struct {
        std::string einstellungen, zeile, genannt;
        double netto;
    } faelle[] = {
        {"[Segmentpreise]\nverwenden=1\nFaktor=1\nSegment_1_vari=385\n", "links:", "Segmente berücksichtigen > 1. Grundmodell > Fixpreis (Segmentpreise/Segment_1_fix) fehlt", 0},
        {"[Segmentpreise]\nverwenden=1\nFaktor=1\nSegment_1_fix=1450\nSegment_1_vari=abc\n", "links:",
         "Segmente berücksichtigen > 1. Grundmodell > Variabler Preis (Segmentpreise/Segment_1_vari) ist keine Zahl", 0},
        {"[Segmentpreise]\nverwenden=1\nFaktor=abc\nSegment_1_fix=1450\nSegment_1_vari=385\n", "links:",
         "Segmente berücksichtigen > Faktor (Segmentpreise/Faktor) ist keine Zahl", 0},
        {"[Glas_Dach]\nverwenden=1\nFaktor=1\nEinheitspreis=\n", "Glasfläche:", "Glasfläche Dach berücksichtigen > €/qm Dachfläche (Glas_Dach/Einheitspreis) fehlt", 0},
        {basis + "Faktor=1\nPreis2=1e308\nPreis3=1e308\n", "Zwei",
         "Sonstiges (fix) > Zeile 2 > Preis (€) (Sonstiges_fix/Preis2) liegt nicht zwischen 0 und 90000, Sonstiges (fix) > Zeile 3 > Preis (€) (Sonstiges_fix/Preis3) liegt nicht zwischen 0 und 90000", 5},
        {basis + "Faktor=1e300\nPreis2=2\nPreis3=3\n", "Fuenf", "Sonstiges (fix) > Faktor (Sonstiges_fix/Faktor) liegt nicht zwischen 0 und 10", 0},
        {basis + "Faktor=10.01\nPreis2=2\nPreis3=3\n", "Drei", "Sonstiges (fix) > Faktor (Sonstiges_fix/Faktor) liegt nicht zwischen 0 und 10", 0},
        {basis + "Faktor=1\nPreis2=-2\nPreis3=3\n", "Zwei", "Sonstiges (fix) > Zeile 2 > Preis (€) (Sonstiges_fix/Preis2) liegt nicht zwischen 0 und 90000", 8},
        {basis + "Faktor=1\nPreis2=2\nPreis3=3\n[Aufschlaege]\nverwenden=1\nverwenden1=1\nBezeichnung1=Auf\nProzent1=1e306\n"
                 "verwenden2=1\nBezeichnung2=Rabatt\nProzent2=-10\n",
         "Rabatt", "Aufschläge auf den Gesamtpreis > Zeile 1 > % (Aufschlaege/Prozent1) liegt nicht zwischen 0 und 900, Aufschläge auf den Gesamtpreis > Zeile 2 > % (Aufschlaege/Prozent2) liegt nicht zwischen 0 und 900", 10},
        {basis + "Faktor=1\nPreis2=2\nPreis3=3\n[MwSt]\nProzent=1e17\n", "zzgl. MwSt:", "MwSt.-Satz (MwSt/Prozent) liegt nicht zwischen 0 und 100", 10},
        {basis + "Faktor=1\nPreis2=2\nPreis3=3\n[MwSt]\nProzent=-5\n", "Summe (brutto)", "MwSt.-Satz (MwSt/Prozent) liegt nicht zwischen 0 und 100", 10},
        {"[Lueftungsklappen]\nverwenden=1\nEinheitspreis=10\n", "Lüftungsklappen:", "Lüftungsklappen berücksichtigen > Faktor (Lueftungsklappen/Faktor) fehlt", 0},
        // More decimals than the dialog takes: refused, never reckoned on a rounded print.
        {basis + "Faktor=1.00005\nPreis2=2\nPreis3=3\n", "Fuenf",
         "Sonstiges (fix) > Faktor (Sonstiges_fix/Faktor) hat mehr als 4 Nachkommastellen", 0},
        {basis + "Faktor=0.00004\nPreis2=2\nPreis3=3\n", "Drei",
         "Sonstiges (fix) > Faktor (Sonstiges_fix/Faktor) hat mehr als 4 Nachkommastellen", 0},
        {"[PreisProStunde]\nverwenden=1\nEinheitspreis=50\nFaktor=1\n[StundenProDachKnoten]\nAnzahl=11\n"
         "[StundenProUnterbauKnoten]\nAnzahl=0\n",
         "Dachkonstruktion:", "Montagezeit berücksichtigen > Stunden/Dachbauteil (StundenProDachKnoten/Anzahl) liegt nicht zwischen 0 und 10", 0},
    };
    auto& s = segment("1. Grundmodell", 1, 1);
    s.Lueftungsklappen.Add(1.0);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.einstellungen);
        einstellungen(f.einstellungen);
        const auto b = lauf();
        const auto z = zeilen(b.Text());
        const auto zeile = std::find_if(z.begin(), z.end(), [&](const std::string& l) { return l.find(f.zeile) != std::string::npos; });
        ASSERT_NE(zeile, z.end()) << b.Text();
        EXPECT_EQ(zeile->substr(zeile->size() - 10), "ohne Preis") << *zeile;
        EXPECT_DOUBLE_EQ(b.Netto, f.netto);
        const std::string hinweis = hinweisText(b);
        EXPECT_NE(hinweis.find("Achtung: Die Summen sind unvollständig."), std::string::npos) << hinweis;
        EXPECT_NE(hinweis.find("Ohne gültigen Wert in den Kalkulationseinstellungen und nicht enthalten: " + f.genannt + " Bitte"),
                  std::string::npos)
            << hinweis;
        // Nothing that is not known passes for 0 €.
        for (const auto& l : z) {
            if (l.find("Summe") == std::string::npos && l.find("MwSt") == std::string::npos) {
                EXPECT_EQ(l.find(" 0.00 €"), std::string::npos) << l;
            }
        }
    }
    // Without the file no block is on, and the VAT rate is missing: the sums say so.
    quellen.Einstellungsdatei = ordner.str() + "fehlt.ini";
    const auto b = lauf();
    // The sums' five lines, a blank one, then the note (wrapped to the report's width).
    const auto z = zeilen(b.Text());
    ASSERT_GE(z.size(), 7u) << b.Text();
    EXPECT_EQ(z[6], "Achtung: Die Summen sind unvollständig.") << b.Text();
    EXPECT_NE(hinweisText(b).find("MwSt.-Satz (MwSt/Prozent) fehlt"), std::string::npos);
    EXPECT_TRUE(std::isnan(b.Brutto));
}

TEST_F(Kalkulationstest, GlasflaechenVonDachUndUnterbauten)
{
    einstellungen("[Glas_Dach]\nverwenden=1\nEinheitspreis=10\nFaktor=2\n[Glas_Unten]\nverwenden=1\nEinheitspreis=1\nFaktor=1\n");
    auto& s = segment("1. Grundmodell");
    auto glas = teil("GlasDach", 0, 0, 0, 0, 0, 0);
    glas->glasflaeche = 3.5f;
    s.Einzelteile.AddTeil(glas);
    element(s, 3, 2.25f);
    element(s, 0, 100.0f); // no position: not counted
    const auto z = zeilen(lauf().Text());
    EXPECT_EQ(z[0], "Glasfläche des Dachs:");
    EXPECT_EQ(z[1], "  Glasfläche:" + R(18, "3.500") + " m²" + R(31, "70.00") + " €");
    EXPECT_EQ(z[2], "Glasfläche der Unterbauten:");
    EXPECT_EQ(z[3], "  Glasfläche:" + R(18, "2.250") + " m²" + R(31, "2.25") + " €");
}

// The offer's rows come in one query; a missing table or row prices at 0.
TEST_F(Kalkulationstest, PositionenAusDerDatenbank)
{
    platform::db::Connection db((ordner / "auftrag.mdb").string(), platform::db::OpenMode::Create);
    EXPECT_TRUE(Preiskalkulation::PositionenLesen(db, "AN1Positionen", {1}).empty());
    db.execute("CREATE TABLE AN1Positionen (ID INTEGER PRIMARY KEY, BezeichnungPrint TEXT, AussenmassRahmenBreite DOUBLE, "
               "AussenmassRahmenhoehe DOUBLE, GPinklZubehoer TEXT, PreisDerEinzelposition DOUBLE)");
    db.execute("INSERT INTO AN1Positionen VALUES (1, 'O''Neil', 800, 900, '12,5', 10), (2, NULL, NULL, NULL, 'abc', 1), "
               "(3, 'x', 1, 1, 1, 1), (4, 'nie berechnet', 1, 1, 60, NULL)");
    const auto p = Preiskalkulation::PositionenLesen(db, "an1positionen", {2, 1, 9, 1, 4});
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p.at(1).BezeichnungPrint, "O'Neil");
    EXPECT_DOUBLE_EQ(p.at(1).GPinklZubehoer, 12.5);
    EXPECT_TRUE(p.at(1).PreisVorhanden);
    EXPECT_DOUBLE_EQ(p.at(2).GPinklZubehoer, 0);
    EXPECT_FALSE(p.at(2).PreisVorhanden);
    EXPECT_EQ(p.at(2).BezeichnungPrint, "");
    // A window its price table refused has accessories in its total but no price of its own.
    EXPECT_FALSE(p.at(4).PreisVorhanden);
}

TEST_F(Kalkulationstest, SpaltenZaehlenZeichen)
{
    using namespace Preiskalkulation;
    EXPECT_EQ(L(4, "Ä"), "Ä   ");
    EXPECT_EQ(R(4, "m²"), "  m²");
    EXPECT_EQ(R(2, "12345"), "12345");
    EXPECT_EQ(Links("ÄÖÜabc", 4), "ÄÖÜa");
}

// A quantity is the exact decimal of whole millimetres (mm, mm², mm³) as every shown millimetre
// rounds, rounded half away from zero to three decimals: a binary double once printed 2,505 m² as
// 2,50 and 1,005 m² as 1,00.
TEST(Mengen, DreiStellenVomGanzenMillimeter)
{
    using Preiskalkulation::A;
    using E = Preiskalkulation::Einheit;
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Punkt);
    const struct {
        double x;
        E einheit;
        const char* text;
    } faelle[] = {
        {double(1.002f * 2.5f), E::Quadratmeter, "2.505"}, {2.01 * 0.5, E::Quadratmeter, "1.005"},
        {1.0025 * 1.0, E::Quadratmeter, "1.003"},          {0.5444, E::Kubikmeter, "0.544"},
        {0.0005, E::Kubikmeter, "0.001"},                  {0.0004999, E::Kubikmeter, "0.000"},
        {12.3456, E::Meter, "12.346"},                     {3.0, E::Meter, "3.000"},
        {-3, E::Meter, "0.000"},                           {HUGE_VAL, E::Meter, "?"},
        {std::nan(""), E::Quadratmeter, "?"},              {1e12, E::Kubikmeter, "?"},
        // A length held in single precision is the millimetre the panel shows for it:
        // 999,5 mm as a float is 999,49997 mm and reads 1000, never 999.
        {double(0.9995f), E::Meter, "1.000"},              {double(12.3455f), E::Meter, "12.346"},
        {double(1.2345f), E::Meter, "1.235"},              {0.00049, E::Meter, "0.000"},
    };
    for (const auto& f : faelle) EXPECT_EQ(A(f.x, f.einheit), f.text) << f.x;
}

} // namespace

namespace {

// The program's sources: the current offer's table in the open order database.
TEST_F(Kalkulationstest, ProgrammquellenLesenDieAktuellePositionstabelle)
{
    const auto altCon = T::ConAuftragsdaten;
    const auto altId = T::IDAngebot;
    T::ConAuftragsdaten = platform::db::Connection::open((ordner / "Auftragsdaten.mdb").string(), platform::db::OpenMode::Create);
    T::IDAngebot = 3;
    T::ConAuftragsdaten->execute("CREATE TABLE An3Positionen (ID INTEGER PRIMARY KEY, BezeichnungPrint TEXT, GPinklZubehoer DOUBLE)");
    T::ConAuftragsdaten->execute("INSERT INTO An3Positionen VALUES (5, 'Tür', 99.5), (6, 'nicht im Modell', 1)");
    element(segment("1. Grundmodell"), 5);
    const auto q = Preiskalkulation::Programmquellen(wg);
    T::ConAuftragsdaten = altCon, T::IDAngebot = altId;
    EXPECT_EQ(q.Positionstabelle, "An3Positionen");
    ASSERT_EQ(q.positionen.size(), 1u);
    EXPECT_EQ(q.positionen.at(5).BezeichnungPrint, "Tür");
    EXPECT_DOUBLE_EQ(q.positionen.at(5).AussenmassRahmenBreite, 0);
}

} // namespace
