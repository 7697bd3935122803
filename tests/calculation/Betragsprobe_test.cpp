// Every amount of the report is what a customer gets by hand from the figures printed with it:
// half cents through each block with a factor, a segment whose area prints rounded, and random
// offers reckoned again from their printed text alone, with figures of as many decimals as the
// settings dialog takes and sizes typed to a tenth of a millimetre, halves among them.
#include "Berichtspruefung.h"

#include "calculation/Mengenermittlung.h"
#include "calculation/Segmentcodes.h"

#include <cstdlib>
#include <regex>

using namespace kalktest;

namespace {

// Whole square millimetres as the report prints an area: square metres to three decimals, halves
// away from zero.
std::string quadratmeter(std::int64_t mm2)
{
    const std::int64_t tausendstel = (mm2 + 500) / 1000;
    const std::string rest = std::to_string(tausendstel % 1000);
    return std::to_string(tausendstel / 1000) + "." + std::string(3 - rest.size(), '0') + rest;
}

// The floor areas the segments' lines print, in order.
std::vector<std::string> segmentflaechen(const std::string& text)
{
    static const std::regex zeile(R"(^  .+links: +(\d+\.\d+) m\xC2\xB2)");
    std::vector<std::string> f;
    std::smatch m;
    for (const auto& z : alleZeilen(text))
        if (std::regex_search(z, m, zeile)) f.push_back(m[1]);
    return f;
}

class Betragsprobe : public Kalkulationstest {
protected:
    // A system "Holz" whose profiles P1 … Pn cost these prices per metre.
    void system(const std::vector<std::string>& preise)
    {
        std::string t = "[Allgemein]\nAnzahlProfile=" + std::to_string(preise.size()) + "\n";
        for (std::size_t i = 0; i < preise.size(); ++i)
            t += "[" + std::to_string(i + 1) + "]\nName=P" + std::to_string(i + 1) + "\nBreite=0.06\nHoehe=0.12\nPreisNettoLfdm=" +
                 preise[i] + "\n";
        datei("Profile/profilsysteme.ini", "[Profilsysteme]\nAnzahl=1\n[1]\nName=Holz\nDatei=holz.ini\n");
        datei("Profile/holz.ini", t);
        wg.Profilsystem = "Holz";
    }
    void pruefen(const Kalkulationsbericht& b)
    {
        const auto n = nachrechnen(b.Text());
        EXPECT_TRUE(n.Fehler.empty()) << n.Fehler.front() << "\n" << b.Text();
        EXPECT_TRUE(b.Luecken.empty()) << b.Text();
    }
};

// 10,05 € at a factor of 1,3 is 13,065 €, 13,07 € to the cent; a factor read as a single
// precision number (1,29999995) printed 13,06 €.
TEST_F(Betragsprobe, HalbeCentInJedemBlockMitFaktor)
{
    const struct {
        const char* block;
        std::string einstellungen;
    } faelle[] = {
        {"Segmente", "[Segmentpreise]\nverwenden=1\nFaktor=1.3\nSegment_1_fix=10.05\nSegment_1_vari=0\n"},
        {"Unterbauten", "[Unterbauten]\nverwenden=1\nFaktor=1.3\n"},
        {"Profile", "[Profil]\nverwenden=1\nFaktor=1.3\n"},
        {"Volumen", "[Holzvolumen]\nverwenden=1\nEinheitspreisDach=1005\nEinheitspreisUnterbau=0\nFaktor=1.3\n"},
        {"Glas Dach", "[Glas_Dach]\nverwenden=1\nEinheitspreis=10.05\nFaktor=1.3\n"},
        {"Glas unten", "[Glas_Unten]\nverwenden=1\nEinheitspreis=10.05\nFaktor=1.3\n"},
        {"Lüftungsklappen", "[Lueftungsklappen]\nverwenden=1\nEinheitspreis=10.05\nFaktor=1.3\n"},
        {"Montage", "[PreisProStunde]\nverwenden=1\nEinheitspreis=10.05\nFaktor=1.3\n[StundenProDachKnoten]\nAnzahl=0\n"
                    "[StundenProUnterbauKnoten]\nAnzahl=1\n"},
        {"Sonstiges fix", "[Sonstiges_fix]\nverwenden=1\nFaktor=1.3\nverwenden1=1\nBezeichnung1=a\nPreis1=10.05\n"},
        {"Sonstiges variabel", "[Sonstiges_variabel]\nverwenden=1\nFaktor=1.3\nverwenden1=1\nBezeichnung1=a\n"
                               "Bezug1=m² Grundfl.\nEinheitspreis1=10.05\n"},
    };
    // One of everything, each 1 m, 1 m², 0,01 m³ or one piece.
    system({"10.05"});
    wg.Profil_Sparren = "P1";
    wg.DachSparren_b = 0.1, wg.DachSparren_h = 0.1;
    auto& s = segment("1. Grundmodell", 1, 1);
    s.Einzelteile.AddTeil(stab("Sparren", 1));
    auto glas = teil("GlasDach", 0, 0, 0, 0, 0, 0);
    glas->glasflaeche = 1.0f;
    s.Einzelteile.AddTeil(glas);
    s.Lueftungsklappen.Add(1.0);
    element(s, 7, 1.0f, 1);
    quellen.positionen[7] = {"Fenster", 1000, 1000, 10.05, true};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.block);
        einstellungen(f.einstellungen);
        const auto b = lauf();
        ASSERT_EQ(b.Preise.size(), 1u) << b.Text();
        EXPECT_EQ(Zahlen::FormatMuster(b.Preise[0].Preis, 2), "13.07") << b.Text();
        EXPECT_EQ(nachrechnen(b.Text()).Betraege, 1);
        pruefen(b);
    }
}

// Random offers within the settings dialog's bounds, each tried from a seed of its own, so a
// failure names the seed that shows it. TALV_BETRAGSPROBEN and TALV_BETRAGSSAAT run a longer sweep.
TEST_F(Betragsprobe, ZufaelligeAngeboteRechnenSichVonHandNach)
{
    const char* anzahlText = std::getenv("TALV_BETRAGSPROBEN");
    const char* saatText = std::getenv("TALV_BETRAGSSAAT");
    const int anzahl = anzahlText ? std::atoi(anzahlText) : 300;
    const unsigned saat0 = saatText ? unsigned(std::strtoul(saatText, nullptr, 10)) : 20261213u;
    int betraege = 0;
    for (int nr = 0; nr < anzahl; ++nr) {
        const unsigned saat = saat0 + unsigned(nr);
        SCOPED_TRACE("Saat " + std::to_string(saat));
        Zufallsangebot z(saat);
        wg = CWintergarten();
        quellen.positionen.clear();
        std::vector<std::string> preise;
        for (int i = 0; i < 3; ++i) preise.push_back("1" + z.zahl(200, 2));
        system(preise);
        for (const auto& art : Mengenermittlung::Arten()) wg.*art.Profil = "P" + std::to_string(z.ganz(1, 3));
        einstellungenRoh(z.Einstellungen());
        const auto& modelle = Segmentcodes::Tabelle();
        std::int32_t position = 0;
        std::vector<std::string> flaechen; // each segment's floor, exactly from the millimetres shown
        for (int i = z.ganz(1, 4); i > 0; --i) {
            const auto breite = z.getippt(100, 9000), tiefe = z.getippt(100, 9000);
            flaechen.push_back(quadratmeter(std::int64_t(breite.gezeigt) * tiefe.gezeigt));
            auto& s = segment(modelle[std::size_t(z.ganz(0, int(modelle.size()) - 1))].Modellname, breite.mm / 1000,
                              tiefe.mm / 1000);
            for (int k = z.ganz(0, 6); k > 0; --k)
                s.Einzelteile.AddTeil(stab(Mengenermittlung::Arten()[std::size_t(z.ganz(0, 7))].Name, z.laenge(), i * 10 + k));
            for (int k = z.ganz(0, 3); k > 0; --k) {
                auto glas = teil("GlasDach", 0, 0, 0, 0, 0, 0);
                glas->glasflaeche = z.flaeche();
                s.Einzelteile.AddTeil(glas);
            }
            for (int k = z.ganz(0, 2); k > 0; --k) s.Lueftungsklappen.Add(1.0);
            for (int k = z.ganz(0, 3); k > 0; --k) {
                auto& el = element(s, ++position, z.flaeche(), z.ganz(1, 4));
                el.KostenBauteile = std::make_shared<ColEinzelteil>();
                el.KostenBauteile->AddTeil(stab(Mengenermittlung::Arten()[std::size_t(z.ganz(8, 12))].Name, z.laenge()));
                quellen.positionen[position] = {"Fenster " + std::to_string(position), 1000, 1200,
                                                std::stod(z.zahl(9000, 4)), true};
            }
        }
        const auto b = lauf();
        const auto probe = nachrechnen(b.Text());
        ASSERT_TRUE(probe.Fehler.empty()) << probe.Fehler.front() << "\n" << b.Text();
        ASSERT_TRUE(b.Luecken.empty()) << b.Text();
        ASSERT_EQ(segmentflaechen(b.Text()), flaechen) << b.Text();
        betraege += probe.Betraege;
    }
    RecordProperty("Angebote", anzahl);
    RecordProperty("Betraege", betraege);
    std::printf("%d zufällige Angebote mit %d Beträgen nachgerechnet (Saat ab %u)\n", anzahl, betraege, saat0);
    EXPECT_GT(betraege, anzahl); // the offers print amounts, not only sums
}

} // namespace
