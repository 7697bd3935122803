// The take-off: combined list, parts list, roof member count, profile sums and volumes, the
// assembly time, and that the model's parts stay as they were.
#include "KalkulationsTestumgebung.h"

#include "calculation/Mengenermittlung.h"

#include <QString>

#include <algorithm>

using namespace kalktest;
using Preiskalkulation::R;

namespace {

class Mengentest : public Kalkulationstest {
protected:
    void SetUp() override
    {
        Kalkulationstest::SetUp();
        einstellungen("[Profil]\nverwenden=1\nFaktor=1\n");
    }
    std::vector<std::string> blockzeilen(const std::string& kopf)
    {
        const auto z = zeilen(lauf().Text());
        std::vector<std::string> block;
        auto it = std::find(z.begin(), z.end(), kopf);
        if (it == z.end()) return block;
        for (++it; it != z.end() && it->rfind("  ", 0) == 0 && it->find("____") == std::string::npos; ++it)
            block.push_back(*it);
        return block;
    }
    void system(const std::string& systemdatei)
    {
        datei("Profile/profilsysteme.ini", "[Profilsysteme]\nAnzahl=1\n[1]\nName=Holz\nDatei=holz.ini\n");
        datei("Profile/holz.ini", systemdatei);
        wg.Profilsystem = "Holz";
    }
};

TEST_F(Mengentest, ZusammenfallendeRandsparrenEinmalUndModellUnveraendert)
{
    auto& a = segment("1. Grundmodell");
    auto& b = segment("1. Grundmodell");
    auto rand1 = teil("Randsparren", 0, 0, 0, 3, 0, 1);
    auto rand2 = teil("Randsparren", 0.005, 0, 0, 3.005, 0, 1);
    auto sparren = teil("Sparren", 0, 0.004, 0, 3, 0, 1);
    auto spaeterRand = teil("Randsparren", 5, 0, 0, 8, 0, 1);
    auto frueherSparren = teil("Sparren", 5, 0, 0, 8, 0, 1);
    a.Einzelteile.AddTeil(rand1);
    a.Einzelteile.AddTeil(frueherSparren);
    b.Einzelteile.AddTeil(rand2);
    b.Einzelteile.AddTeil(sparren);
    b.Einzelteile.AddTeil(spaeterRand);

    const auto liste = Mengenermittlung::StuecklisteBilden(wg);
    ASSERT_EQ(liste.Eintraege.Count(), 1);
    EXPECT_EQ(liste.Eintraege.Item(1)->Art, "Randsparren");
    EXPECT_EQ(liste.Eintraege.Item(1)->Anzahl, 2);
    EXPECT_EQ(liste.Dachbauteile, 2);
    // The model keeps its kinds and counts.
    EXPECT_EQ(frueherSparren->Art, "Sparren");
    for (const auto& t : {rand1, rand2, sparren, spaeterRand, frueherSparren}) EXPECT_EQ(t->Anzahl, 0);
    const auto vorher = lauf().Text();
    EXPECT_EQ(lauf().Text(), vorher);
}

TEST_F(Mengentest, GleicheLaengenZusammenUndSortiert)
{
    auto& s = segment("1. Grundmodell");
    double z = 0;
    for (const auto& [art, laenge] : std::vector<std::pair<std::string, double>>{
             {"Stuetze", 2.5}, {"Sparren", 3.0}, {"Sparren", 3.004}, {"Sparren", 3.2}, {"Randsparren", 3},
             {"Gratsparren", 4}, {"Dachriegel", 1}, {"GlasDach", 1}, {"SparrenAbdeckung", 3}, {"Fussboden", 0}})
        s.Einzelteile.AddTeil(stab(art, laenge, z += 1));
    wg.DachSparren_b = 0.06, wg.DachSparren_h = 0.18;
    const auto b = lauf();
    std::vector<std::string> arten;
    for (const auto& e : b.Stueckliste) arten.push_back(e.Art);
    EXPECT_EQ(arten, (std::vector<std::string>{"Dachriegel", "Fussboden", "GlasDach", "Gratsparren", "Randsparren",
                                               "Sparren", "Sparren", "SparrenAbdeckung", "Stuetze"}));
    const auto zeilen = blockzeilen("Stückliste Bauteile:");
    ASSERT_EQ(zeilen.size(), 6u); // glass, cover strip and floor are not listed
    EXPECT_EQ(zeilen[3], "  " + Preiskalkulation::L(23, "Sparren") + R(6, "3.000") + " lfd.m" + R(8, "60") + " x" +
                             R(5, "180") + " mm" + R(6, "2") + " Stück");
    EXPECT_EQ(zeilen[4].substr(2, 7), "Sparren");
    EXPECT_NE(zeilen[4].find("3.20"), std::string::npos);
}

// The customer reads the kinds as German words, spelt as the profiles beside them are.
TEST_F(Mengentest, StuecklisteNenntDieArtenAlsDeutscheWoerter)
{
    auto& s = segment("1. Grundmodell");
    s.Einzelteile.AddTeil(stab("Stuetze", 2.5));
    s.Einzelteile.AddTeil(stab("Fluegelrahmen", 1.2, 1));
    s.Einzelteile.AddTeil(stab("Wandanschluss", 3, 2));
    wg.Stuetzen_b = 0.12, wg.Stuetzen_d = 0.12;
    const auto zeilen = blockzeilen("Stückliste Bauteile:");
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].rfind("  " + Preiskalkulation::L(23, "Flügelrahmen"), 0), 0u) << zeilen[0];
    EXPECT_EQ(zeilen[1], "  " + Preiskalkulation::L(23, "Stütze") + R(6, "2.500") + " lfd.m" + R(8, "120") + " x" +
                             R(5, "120") + " mm" + R(6, "1") + " Stück");
    EXPECT_EQ(zeilen[2].rfind("  " + Preiskalkulation::L(23, "Wandanschluss"), 0), 0u) << zeilen[2];
}

TEST_F(Mengentest, QuerschnittDesDachriegelsHoeheZuerstUndFremdeArtLeer)
{
    auto& s = segment("1. Grundmodell");
    s.Einzelteile.AddTeil(stab("Dachriegel", 2));
    s.Einzelteile.AddTeil(stab("Regenrinne", 2, 1));
    wg.DachRiegel_b = 0.06, wg.DachRiegel_h = 0.12;
    const auto zeilen = blockzeilen("Stückliste Bauteile:");
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_NE(zeilen[0].find("     120 x   60 mm"), std::string::npos);
    EXPECT_EQ(zeilen[1], "  " + Preiskalkulation::L(23, "Regenrinne") + R(6, "2.000") + " lfd.m" + leer(18) + R(6, "1") +
                             " Stück");
}

// 20 roof members at 2 hours, 45 € per hour: 1800, with the parts list switched off; the
// window fields count also with the positions switched off.
TEST_F(Mengentest, MontagezeitZaehltImmer)
{
    einstellungen("[PreisProStunde]\nverwenden=1\nEinheitspreis=45\nFaktor=1\n[StundenProDachKnoten]\nAnzahl=2\n"
                  "[StundenProUnterbauKnoten]\nAnzahl=1\n[Profil]\nverwenden=0\n[Unterbauten]\nverwenden=0\n");
    auto& s = segment("1. Grundmodell");
    for (int i = 0; i < 20; ++i) s.Einzelteile.AddTeil(stab(i % 2 ? "Sparren" : "Traufe", 1 + i * 0.1, i));
    element(s, 4, 0, 3);
    element(s, 0, 0, 50); // no position
    const auto b = lauf();
    const auto z = zeilen(b.Text());
    EXPECT_EQ(z[0], "Montagezeit:");
    EXPECT_EQ(z[1], "  Dachkonstruktion:  " + R(7, "20") + "    Bauteile  " + R(23, "1800.00") + " €");
    EXPECT_EQ(z[2], "  Unterbauten:       " + R(7, "3") + "    Felder    " + R(23, "135.00") + " €");
    EXPECT_DOUBLE_EQ(b.Netto, 1935);
}

TEST_F(Mengentest, ProfileAufaddiertUndVolumen)
{
    system("[Allgemein]\nAnzahlProfile=2000000000\n[1]\nName=P60\nBreite=0.06\nHoehe=0.12\nPreisNettoLfdm=10\n"
           "[2]\nName=Unbenutzt\nBreite=0.1\nHoehe=0.1\nPreisNettoLfdm=99\n");
    einstellungen("[Profil]\nverwenden=1\nFaktor=2\n[Holzvolumen]\nverwenden=1\nEinheitspreisDach=1000\n"
                  "EinheitspreisUnterbau=0\nFaktor=1\n");
    wg.Profil_Sparren = wg.Profil_Pfosten = "P60";
    wg.DachSparren_b = 0.1, wg.DachSparren_h = 0.2;
    wg.Fassaden_Pfosten_b = 0.05, wg.Fassaden_Pfosten_h = 0.1;
    auto& s = segment("1. Grundmodell");
    s.Einzelteile.AddTeil(stab("Sparren", 3));
    s.Einzelteile.AddTeil(stab("Sparren", 3)); // the same member again
    s.Einzelteile.AddTeil(stab("Traufe", 5, 1)); // no profile chosen
    s.Einzelteile.AddTeil(stab("Stuetze", 2.5, 2)); // nor here: named as the parts list names the kind
    auto& e = element(s, 0);
    e.KostenBauteile = std::make_shared<ColEinzelteil>();
    e.KostenBauteile->AddTeil(stab("Pfosten", 2));
    e.KostenBauteile->AddTeil(stab("Pfosten", 2));
    const auto b = lauf();
    // The eaves and the post have no profile chosen: not priced, and said so rather than left out.
    EXPECT_EQ(blockzeilen("Profile (aufaddiert):"),
              (std::vector<std::string>{"  " + Preiskalkulation::L(20, "P60") + R(9, "7.000") + " lfd.m" + R(8, "60") + " x" +
                                            R(5, "120") + " mm" + R(10, "140.00") + " €",
                                        "  " + Preiskalkulation::L(20, "Traufe") + R(9, "5.000") + " lfd.m" + leer(18) +
                                            R(12, "ohne Preis"),
                                        "  " + Preiskalkulation::L(20, "Stütze") + R(9, "2.500") + " lfd.m" + leer(18) +
                                            R(12, "ohne Preis")}));
    ASSERT_EQ(b.Luecken.size(), 2u);
    EXPECT_EQ(b.Luecken[0].art, Preisluecke::Art::Profilname);
    EXPECT_NE(b.FetteTexte().back().find("Ohne Profil und nicht enthalten: Traufe, Stütze\r\n"), std::string::npos);
    const auto vol = blockzeilen("Volumen Konstruktionsmaterial:");
    ASSERT_EQ(vol.size(), 1u);
    EXPECT_EQ(vol[0], "  Dach:" + R(24, "0.060") + " m³" + R(31, "60.00") + " €");
    EXPECT_NEAR(b.Netto, 200, 1e-6);
    // Without the profile prices the volumes are still taken.
    einstellungen("[Profil]\nverwenden=0\nFaktor=2\n[Holzvolumen]\nverwenden=1\nEinheitspreisDach=1000\nFaktor=1\n");
    EXPECT_TRUE(blockzeilen("Profile (aufaddiert):").empty());
    EXPECT_NEAR(lauf().Netto, 60, 1e-6);
}

// A system missing from the list, or listed with its file gone or without a whole count of
// profiles, leaves the profiles and the volumes unknown: the block says so in bold instead of
// summing nothing, and the note under the sums names the system and where to choose another.
TEST_F(Mengentest, FehlendesProfilsystemWirdGesagtStattNichtsZuSummieren)
{
    datei("Profile/profilsysteme.ini",
          "[Profilsysteme]\nAnzahl=2\n[1]\nName=Holz\nDatei=fehlt.ini\n[2]\nName=Ohne Anzahl\nDatei=ohneanzahl.ini\n");
    datei("Profile/ohneanzahl.ini", "[Allgemein]\nAnzahlProfile=2,5\n[1]\nName=P60\nBreite=0.06\nHoehe=0.12\nPreisNettoLfdm=20\n");
    einstellungen("[Profil]\nverwenden=1\nFaktor=1\n[Holzvolumen]\nverwenden=1\nEinheitspreisDach=100\nEinheitspreisUnterbau=5\n"
                  "[Sonstiges_fix]\nverwenden=1\nFaktor=1\nverwenden1=1\nPreis1=10\n");
    const struct {
        const char* system;
        Preisluecke::Art art;
        std::string zeile, hinweis;
    } faelle[] = {
        {"Holz-Alu 99", Preisluecke::Art::Profilsystem, "Profilsystem \"Holz-Alu 99\" nicht in der Liste",
         "Das Profilsystem \"Holz-Alu 99\" steht nicht in der Liste der Profilsysteme"},
        // the file by its name: where it lies on this machine means nothing to the customer
        {"Holz", Preisluecke::Art::Profildatei, "Datei des Profilsystems \"Holz\" fehlt",
         "Die Datei des Profilsystems \"Holz\" fehlt oder lässt sich nicht lesen: fehlt.ini Profile"},
        {"Ohne Anzahl", Preisluecke::Art::Profildatei, "Datei des Profilsystems \"Ohne Anzahl\" fehlt",
         "Die Datei des Profilsystems \"Ohne Anzahl\" fehlt oder lässt sich nicht lesen: ohneanzahl.ini Profile"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.system);
        wg.Profilsystem = f.system;
        const auto b = lauf();
        const std::string ohne = R(12, "ohne Preis") + "\r\n";
        EXPECT_EQ(blockzeilen("Profile (aufaddiert):"), std::vector<std::string>{"  " + Preiskalkulation::L(53, f.zeile) + R(12, "ohne Preis")});
        EXPECT_EQ(blockzeilen("Volumen Konstruktionsmaterial:"),
                  (std::vector<std::string>{"  Dach:" + R(24, "0.000") + " m³" + R(33, "ohne Preis"),
                                            "  Unterbau:" + R(20, "0.000") + " m³" + R(33, "ohne Preis")}));
        const auto fett = b.FetteTexte();
        const auto zeile = std::find(fett.begin(), fett.end(), "  " + Preiskalkulation::L(53, f.zeile));
        ASSERT_NE(zeile, fett.end());
        EXPECT_EQ(*std::next(zeile), ohne);
        ASSERT_EQ(b.Luecken.size(), 1u);
        EXPECT_EQ(b.Luecken[0].art, f.art);
        EXPECT_EQ(b.Luecken[0].Name, f.system);
        EXPECT_DOUBLE_EQ(b.Netto, 10);
        // read as running text: the note is broken into lines of the report's width
        const std::string hinweis = QString::fromStdString(fett.back()).replace("\r\n", " ").toStdString();
        EXPECT_NE(hinweis.find("Achtung: Die Summen sind unvollständig."), std::string::npos) << hinweis;
        EXPECT_NE(hinweis.find(f.hinweis), std::string::npos) << hinweis;
        EXPECT_EQ(hinweis.find(ordner.str()), std::string::npos) << hinweis;
        EXPECT_NE(hinweis.find("\"Einstellungen\" > \"Querschnitte und Texturen\""), std::string::npos) << hinweis;
    }
    // Missing only where "ohne Preis" stands: with the profile block off, the volume lines say it
    // for a unit price above 0 or one that is not valid, never for one of 0.
    const struct {
        const char* einstellungen;
        std::size_t luecken;
    } schalter[] = {
        {"[Profil]\nverwenden=0\n[Holzvolumen]\nverwenden=0\n", 0},
        {"[Profil]\nverwenden=0\n[Holzvolumen]\nverwenden=1\nEinheitspreisDach=0\nEinheitspreisUnterbau=0\n", 0},
        {"[Profil]\nverwenden=0\n[Holzvolumen]\nverwenden=1\nEinheitspreisDach=0\nEinheitspreisUnterbau=-1\n", 1},
        {"[Profil]\nverwenden=0\n[Holzvolumen]\nverwenden=1\nEinheitspreisDach=0\nEinheitspreisUnterbau=5\n", 1},
    };
    for (const auto& f : schalter) {
        SCOPED_TRACE(f.einstellungen);
        einstellungen(f.einstellungen);
        const auto b = lauf();
        EXPECT_EQ(b.Luecken.size(), f.luecken);
        EXPECT_EQ(b.Text().find("Achtung") != std::string::npos, f.luecken > 0);
    }
}

// A profile the conservatory uses without a price per metre (none entered, which reads as 0, or
// one that is no number) is said on its line and under the sums; an unused one is not.
TEST_F(Mengentest, ProfilOhneMeterpreisWirdGesagt)
{
    system("[Allgemein]\nAnzahlProfile=4\n[1]\nName=Ohne\nBreite=0.06\nHoehe=0.12\n"
           "[2]\nName=Kaputt\nBreite=0.06\nHoehe=0.12\nPreisNettoLfdm=abc\n"
           "[3]\nName=Mit\nBreite=0.06\nHoehe=0.12\nPreisNettoLfdm=10\n[4]\nName=Unbenutzt\n");
    wg.Profil_Sparren = "Ohne", wg.Profil_Traufe = "Kaputt", wg.Profil_Stuetze = "Mit";
    auto& s = segment("1. Grundmodell");
    s.Einzelteile.AddTeil(stab("Sparren", 3));
    s.Einzelteile.AddTeil(stab("Traufe", 2, 1));
    s.Einzelteile.AddTeil(stab("Stuetze", 2.5, 2));
    const auto b = lauf();
    const std::string masse = " lfd.m" + R(8, "60") + " x" + R(5, "120") + " mm";
    EXPECT_EQ(blockzeilen("Profile (aufaddiert):"),
              (std::vector<std::string>{"  " + Preiskalkulation::L(20, "Ohne") + R(9, "3.000") + masse + R(12, "ohne Preis"),
                                        "  " + Preiskalkulation::L(20, "Kaputt") + R(9, "2.000") + masse + R(12, "ohne Preis"),
                                        "  " + Preiskalkulation::L(20, "Mit") + R(9, "2.500") + masse + R(10, "25.00") + " €"}));
    ASSERT_EQ(b.Luecken.size(), 2u);
    EXPECT_EQ(b.Luecken[0].art, Preisluecke::Art::Profilpreis);
    EXPECT_DOUBLE_EQ(b.Netto, 25);
    const std::string hinweis = b.FetteTexte().back();
    EXPECT_NE(hinweis.find("Ohne Preis pro laufendem Meter und nicht enthalten: Ohne, Kaputt\r\n"), std::string::npos) << hinweis;
    EXPECT_NE(hinweis.find("das Profilsystem \"Holz\""), std::string::npos) << hinweis;
}

// A name the file lists twice is one profile, the last section's; a profile the conservatory uses
// that its system's file does not list is said on its own line and under the sums, not dropped.
TEST_F(Mengentest, DoppelterNameEinmalUndFremdesProfilGesagt)
{
    system("[Allgemein]\nAnzahlProfile=2\n[1]\nName=P60\nBreite=0.06\nHoehe=0.12\nPreisNettoLfdm=10\n"
           "[2]\nName=P60\nBreite=0.08\nHoehe=0.16\nPreisNettoLfdm=30\n");
    einstellungen("[Profil]\nverwenden=1\nFaktor=1\n[Holzvolumen]\nverwenden=1\nEinheitspreisDach=1000\nEinheitspreisUnterbau=0\n"
                  "Faktor=1\n");
    wg.Profil_Sparren = "P60", wg.Profil_Traufe = wg.Profil_Stuetze = "Fremd";
    wg.DachSparren_b = 0.1, wg.DachSparren_h = 0.2;
    auto& s = segment("1. Grundmodell");
    s.Einzelteile.AddTeil(stab("Sparren", 3));
    s.Einzelteile.AddTeil(stab("Traufe", 2, 1));
    s.Einzelteile.AddTeil(stab("Stuetze", 2.5, 2));
    const auto b = lauf();
    EXPECT_EQ(blockzeilen("Profile (aufaddiert):"),
              (std::vector<std::string>{"  " + Preiskalkulation::L(20, "P60") + R(9, "3.000") + " lfd.m" + R(8, "80") + " x" +
                                            R(5, "160") + " mm" + R(10, "90.00") + " €",
                                        "  " + Preiskalkulation::L(20, "Fremd") + R(9, "4.500") + " lfd.m" + leer(18) +
                                            R(12, "ohne Preis")}));
    EXPECT_EQ(blockzeilen("Volumen Konstruktionsmaterial:"),
              std::vector<std::string>{"  Dach:" + R(24, "0.060") + " m³" + R(31, "60.00") + " €"});
    ASSERT_EQ(b.Luecken.size(), 1u);
    EXPECT_EQ(b.Luecken[0].art, Preisluecke::Art::Profilfehlt);
    EXPECT_EQ(b.Luecken[0].Name, "Fremd");
    EXPECT_DOUBLE_EQ(b.Netto, 150);
    const std::string hinweis = b.FetteTexte().back();
    EXPECT_NE(hinweis.find("Nicht im Profilsystem \"Holz\" und nicht enthalten: Fremd\r\n"), std::string::npos) << hinweis;
}

} // namespace
