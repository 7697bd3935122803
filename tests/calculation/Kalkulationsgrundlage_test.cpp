// The settings file: what the dialog's boxes show for stored values, and the save that checks
// every value before it writes all of them at once.
#include "KalkulationsTestumgebung.h"

#include "calculation/Kalkulationsgrundlage.h"
#include "calculation/Segmentcodes.h"

#include <filesystem>

using namespace kalktest;
namespace K = Kalkulationsgrundlage;

namespace {

class Grundlagetest : public Kalkulationstest {
protected:
    std::string pfad() const { return quellen.Einstellungsdatei; }
    K::Stand stand() const { return K::Stand::Lesen(pfad()); }
    // Every field with what it shows, as the dialog saves it untouched.
    std::vector<K::Eingabe> unveraendert(const std::vector<K::Feld>& felder) const
    {
        const auto s = stand();
        std::vector<K::Eingabe> e;
        for (const auto& f : felder) {
            const auto b = K::Laden(s, f);
            e.push_back({f, b.Anzeige, b});
        }
        return e;
    }
};

TEST_F(Grundlagetest, NurMehrwertsteuerLadenUndUnveraendertSpeichern)
{
    einstellungen("[MwSt]\nProzent=19\n");
    const auto s = stand();
    for (const auto& f : K::Speicherfelder()) {
        SCOPED_TRACE(f.Sektion + "/" + f.Schluessel);
        const auto b = K::Laden(s, f);
        switch (f.Art) {
        case K::Wertart::Zahl: // a missing number is shown missing, with why
            EXPECT_EQ(b.Anzeige, f.Sektion == "MwSt" ? "19.00" : "");
            EXPECT_EQ(b.Grund, f.Sektion == "MwSt" ? "" : "fehlt");
            break;
        case K::Wertart::Schalter: EXPECT_EQ(b.Anzeige, "0"); break; // a missing switch is off
        case K::Wertart::Bezeichnung: EXPECT_EQ(b.Anzeige, "?"); break;
        case K::Wertart::Bezug: EXPECT_EQ(b.Anzeige, ""); break;
        }
    }
    // Untouched, nothing is written: missing keys stay missing.
    const std::string vorher = testsupport::readFile(pfad());
    ASSERT_TRUE(K::Speichern(pfad(), unveraendert(K::Speicherfelder())).ok());
    EXPECT_EQ(testsupport::readFile(pfad()), vorher);
    quellen.Einstellungsdatei = pfad();
    EXPECT_DOUBLE_EQ(lauf().Netto, 0);
}

TEST_F(Grundlagetest, LesenOhneRuecksichtAufSchreibweise)
{
    einstellungen("[holzvolumen]\nVERWENDEN=0\nFaktor=2,5\n[Profil]\nFaktor=2.5\nverwenden=1\n[Glas_Dach]\nFaktor=abc\n"
                  "[Unterbauten]\nFaktor=1.234,5\n");
    const auto s = stand();
    EXPECT_FALSE(s.Schalter("HolzVolumen", "verwenden"));
    EXPECT_EQ(K::Laden(s, *K::FeldSuchen("HolzVolumen", "verwenden")).Anzeige, "0");
    EXPECT_TRUE(s.Schalter("profil", "Verwenden"));
    EXPECT_DOUBLE_EQ(s.Zahl("Holzvolumen", "Faktor"), 2.5);
    EXPECT_DOUBLE_EQ(s.Zahl("Profil", "Faktor"), 2.5);
    // No number for the calculation: the box shows the text as it stands, not an empty box.
    EXPECT_DOUBLE_EQ(s.Zahl("Glas_Dach", "Faktor"), 0);
    EXPECT_EQ(K::Laden(s, *K::FeldSuchen("Glas_Dach", "Faktor")).Anzeige, "abc");
    EXPECT_DOUBLE_EQ(s.Zahl("Unterbauten", "Faktor"), 0);
    EXPECT_EQ(K::Laden(s, *K::FeldSuchen("Unterbauten", "Faktor")).Anzeige, "1.234,5");
}

// A box shows the value the file holds, loaded or just saved, through one rule: a stored 0 and
// a cleared box (saved as "0") show 0.00; a number with every decimal it has; a value the
// calculation refuses (missing, no number, too many decimals counted on the text) as it stands,
// with why. Saved untouched it stays as stored; typed, it is refused, naming why.
TEST_F(Grundlagetest, JedeBoxZeigtDenGenommenenWert)
{
    const K::Feld preis = *K::FeldSuchen("Glas_Dach", "Einheitspreis");
    const K::Feld name = *K::FeldSuchen("Sonstiges_fix", "Bezeichnung1");
    const K::Feld faktor = *K::FeldSuchen("Segmentpreise", "Faktor");
    const std::string viele = "hat mehr als 4 Nachkommastellen";
    const struct {
        const K::Feld& feld;
        const char* gespeichert;
        const char* anzeige;
        std::string grund;
    } faelle[] = {
        {preis, "0", "0.00", ""},
        {preis, "", "", "fehlt"},
        {preis, "145", "145.00", ""},
        {preis, "0,125", "0.125", ""},
        {preis, "12.5000", "12.50", ""},
        {preis, "abc", "abc", "ist keine Zahl"},
        {preis, "inf", "inf", "ist keine Zahl"},
        {faktor, "1,00005", "1,00005", viele},
        {faktor, "0.99995", "0.99995", viele},
        {faktor, "0,00004", "0,00004", viele},
        {faktor, "1.00000000000000001", "1.00000000000000001", viele}, // the double 1
        {faktor, "1,000000000000000000000000", "1.00", ""},
        {faktor, "11", "11", "liegt nicht zwischen 0 und 10"},
        {name, "", "?", ""},
        {name, "Fundament", "Fundament", ""},
    };
    for (const auto& f : faelle) {
        const auto b = K::Anzeigen(f.feld, f.gespeichert);
        EXPECT_EQ(b.Anzeige, f.anzeige) << f.gespeichert;
        EXPECT_EQ(b.Grund, f.grund) << f.gespeichert;
        if (f.feld.Art == K::Wertart::Zahl) {
            EXPECT_EQ(K::Stand::Pruefen(f.feld, f.gespeichert).Grund, f.grund);
        }
    }

    // Cleared and saved: what the box shows after the save is what a load shows.
    einstellungen("[Glas_Dach]\nEinheitspreis=145\n");
    auto e = unveraendert({preis});
    e[0].Text = "";
    ASSERT_TRUE(K::Speichern(pfad(), e).ok());
    EXPECT_EQ(stand().Text("Glas_Dach", "Einheitspreis"), "0");
    EXPECT_EQ(K::Anzeigen(preis, *K::Speichertext(e[0])).Anzeige, "0.00");
    EXPECT_EQ(K::Laden(stand(), preis).Anzeige, "0.00");

    einstellungen("[Glas_Dach]\nEinheitspreis=abc\n");
    const std::string vorher = testsupport::readFile(pfad());
    EXPECT_TRUE(K::Speichern(pfad(), unveraendert({preis})).ok());
    EXPECT_EQ(testsupport::readFile(pfad()), vorher);
    e = unveraendert({preis});
    e[0].Text = "abcd";
    const auto r = K::Speichern(pfad(), e);
    EXPECT_EQ(r.ausgang, K::Ausgang::Ungueltig);
    EXPECT_EQ(r.Meldung, "Glasfläche Dach berücksichtigen > €/qm Dachfläche (Glas_Dach/Einheitspreis): „abcd“ ist "
                         "keine Zahl.");
    EXPECT_EQ(testsupport::readFile(pfad()), vorher);
}

// The settings dialog saved untouched changes nothing: factors with five decimals and a missing
// segment price, which the calculation refuses, stay as stored, the file byte for byte, and the
// calculation keeps naming them.
TEST_F(Grundlagetest, UnberuehrtGespeichertBleibenDateiUndBericht)
{
    einstellungen("[Segmentpreise]\nverwenden=1\nFaktor=1,00005\nSegment_1_vari=10\n[Unterbauten]\nverwenden=1\n"
                  "Faktor = 0.99995\n[Sonstiges_fix]\nverwenden=1\nFaktor=0,00004\nverwenden1=1\n"
                  "Bezeichnung1=Fundament\nPreis1=100\n[Sonstiges_variabel]\nverwenden=1\nverwenden1=1\n"
                  "Einheitspreis1=5\n[MwSt]\nProzent=19\n");
    quellen.Einstellungsdatei = pfad();
    segment("1. Grundmodell", 3, 2);
    const auto bericht = lauf();
    std::vector<K::Feld> felder = K::Speicherfelder();
    for (const auto& f : K::Segmentfelder(Segmentcodes::Tabelle().front())) felder.push_back(f);
    const std::string vorher = testsupport::readFile(pfad());
    const auto e = unveraendert(felder);
    ASSERT_TRUE(K::Speichern(pfad(), e).ok());
    EXPECT_EQ(testsupport::readFile(pfad()), vorher);
    const auto danach = lauf();
    EXPECT_EQ(danach.Text(), bericht.Text());
    EXPECT_EQ(danach.Fehlendes(), bericht.Fehlendes());
    std::string fehlt;
    for (const auto& f : danach.Fehlendes()) fehlt += f + "\n";
    EXPECT_NE(fehlt.find("(Sonstiges_fix/Faktor) hat mehr als 4 Nachkommastellen"), std::string::npos) << fehlt;
    EXPECT_NE(fehlt.find("(Segmentpreise/Faktor) hat mehr als 4 Nachkommastellen"), std::string::npos) << fehlt;
    EXPECT_NE(fehlt.find("(Segmentpreise/Segment_1_fix) fehlt"), std::string::npos) << fehlt;
}

// A row of the extras by area that the calculation would price (block and row switched on) is
// saved only with an area the calculation knows; an empty or unknown reference is refused,
// naming the row's label and the areas to choose; rows not priced keep any reference as it is.
TEST_F(Grundlagetest, BerechneteFlaechenzeileBrauchtIhrenBezug)
{
    testsupport::writeFile(ordner.str() + "standards/language.ini", "[m² Dachfl.]\nEnglish=m² roof\n");
    const auto zeile1 = K::Zeilenfelder(K::Sektion::SonstigesVariabel, 1);
    std::vector<K::Feld> felder = {*K::FeldSuchen("Sonstiges_variabel", "verwenden")};
    felder.insert(felder.end(), zeile1.begin(), zeile1.end());
    const struct {
        const char* block;
        const char* zeile;
        const char* bezug;
        const char* meldungsteil; // "" when saved
    } faelle[] = {
        {"1", "1", "m² Grundfl.", ""},
        {"1", "1", "m² roof", ""}, // saved under another language
        {"1", "1", "", "„Fundament und Bodenplatte“ hat keinen Bezug."},
        {"1", "1", "Grundfläche", "„Fundament und Bodenplatte“ hat den unbekannten Bezug „Grundfläche“."},
        {"1", "1", "m2 Grundfl.", "den unbekannten Bezug „m2 Grundfl.“"},
        {"1", "1", "m² Grundfl. ", "unbekannten Bezug"},
        {"1", "1", "  ", "unbekannten Bezug „  “"},
        {"1", "0", "Grundfläche", ""}, // not priced: kept as it stands
        {"0", "1", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.block) + f.zeile + " '" + f.bezug + "'");
        einstellungen("");
        const std::string vorher = testsupport::readFile(pfad());
        std::vector<K::Eingabe> e;
        for (const auto& feld : felder) e.push_back({feld, "", std::nullopt});
        e[0].Text = f.block;
        e[1].Text = f.zeile;
        e[2].Text = "Fundament und Bodenplatte";
        e[3].Text = f.bezug;
        e[4].Text = "95";
        const auto r = K::Speichern(pfad(), e);
        if (!*f.meldungsteil) {
            EXPECT_TRUE(r.ok()) << r.Meldung;
            EXPECT_EQ(stand().Text("Sonstiges_variabel", "Bezug1"), *f.bezug ? f.bezug : "?");
            continue;
        }
        EXPECT_EQ(r.ausgang, K::Ausgang::Ungueltig);
        EXPECT_EQ(r.Abgelehnt, 3);
        EXPECT_NE(r.Meldung.find(f.meldungsteil), std::string::npos) << r.Meldung;
        EXPECT_NE(r.Meldung.find("Bitte wählen Sie unter „pro“ „m² Grundfl.“, „m² Frontfl.“ oder „m² Dachfl.“."),
                  std::string::npos)
            << r.Meldung;
        EXPECT_EQ(testsupport::readFile(pfad()), vorher);
    }
}

TEST_F(Grundlagetest, GrenzenEinSchrittDarueberUndDarunter)
{
    const struct {
        const char* sektion;
        const char* schluessel;
        const char* text;
        bool gut;
    } faelle[] = {
        {"Segmentpreise", "Faktor", "10", true},     {"Segmentpreise", "Faktor", "10.01", false},
        {"Segmentpreise", "Faktor", "0", true},      {"Segmentpreise", "Faktor", "-0.01", false},
        {"Holzvolumen", "Faktor", "10000", true},    {"Holzvolumen", "Faktor", "10000.01", false},
        {"MwSt", "Prozent", "100", true},            {"MwSt", "Prozent", "100.01", false},
        {"Aufschlaege", "Prozent3", "900", true},    {"Aufschlaege", "Prozent3", "900.01", false},
        {"Sonstiges_fix", "Preis10", "90000", true}, {"Sonstiges_fix", "Preis10", "90000.01", false},
        {"Segmentpreise", "Segment_Solarknick_vari", "90000", true},
        {"Segmentpreise", "Segment_Solarknick_vari", "90000.01", false},
        {"Glas_Dach", "Einheitspreis", "", true},   {"Glas_Dach", "Einheitspreis", "abc", false},
        {"Glas_Dach", "Einheitspreis", "1,2,3", false}, {"Glas_Dach", "Einheitspreis", "1.234,5", false},
        {"Glas_Dach", "Einheitspreis", "1,234.5", true}, // thousands grouped as every box reads them
        {"Glas_Dach", "Einheitspreis", "12.345000", true}, {"Glas_Dach", "Einheitspreis", "12.34567", false},
        // As many decimals as the calculation prints and reckons with, and no more.
        {"Segmentpreise", "Faktor", "1.0005", true}, {"Segmentpreise", "Faktor", "1.00005", false},
        {"Segmentpreise", "Faktor", "0.00004", false}, {"Sonstiges_fix", "Preis1", "10.12345", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.schluessel) + "=" + f.text);
        const auto feld = K::FeldSuchen(f.sektion, f.schluessel);
        ASSERT_TRUE(feld);
        EXPECT_EQ(K::Speichertext({*feld, f.text, std::nullopt}).has_value(), f.gut);
    }
}

TEST_F(Grundlagetest, ErstAllesPruefenDannAllesSchreiben)
{
    einstellungen("[Profil]\nFaktor=1\n");
    const std::string vorher = testsupport::readFile(pfad());
    auto e = unveraendert(K::Speicherfelder());
    e[0].Text = "5";
    e[2].Text = "11"; // Profil/Faktor beyond 10
    const auto r = K::Speichern(pfad(), e);
    EXPECT_EQ(r.ausgang, K::Ausgang::Ungueltig);
    EXPECT_EQ(r.Abgelehnt, 2);
    EXPECT_EQ(r.Meldung, "lfd.m. Profil berücksichtigen > Faktor (Profil/Faktor): „11“ liegt nicht zwischen 0 und 10.");
    EXPECT_EQ(testsupport::readFile(pfad()), vorher);
}

TEST_F(Grundlagetest, UnberuehrteWerteBleibenWieGespeichert)
{
    einstellungen("[Profil]\nFaktor=0,125\n[Unterbauten]\nFaktor=0,125\n");
    const auto f = std::vector<K::Feld>{*K::FeldSuchen("Profil", "Faktor"), *K::FeldSuchen("Unterbauten", "Faktor"),
                                        *K::FeldSuchen("Sonstiges_fix", "Bezeichnung1")};
    auto e = unveraendert(f);
    EXPECT_EQ(e[0].Text, "0.125"); // every decimal it is reckoned with
    e[1].Text = "0,5"; // typed: stored in the locale's form
    e[2].Text = std::string(55, 'a') + "äöüßé"; // 60 characters
    ASSERT_TRUE(K::Speichern(pfad(), e).ok());
    const auto s = stand();
    EXPECT_EQ(s.Text("Profil", "Faktor"), "0,125");
    EXPECT_EQ(s.Text("Unterbauten", "Faktor"), "0.5");
    EXPECT_EQ(s.Text("Sonstiges_fix", "Bezeichnung1"), std::string(50, 'a'));
}

TEST_F(Grundlagetest, SchreibgeschuetzteDateiMeldetUndBleibt)
{
    einstellungen("[MwSt]\nProzent=19\n");
    const std::string vorher = testsupport::readFile(pfad());
    testsupport::alsGewoehnlicherBenutzer({ordner.path()}, [&] {
        std::filesystem::permissions(pfad(), std::filesystem::perms::owner_read);
        auto e = unveraendert({*K::FeldSuchen("MwSt", "Prozent")});
        e[0].Text = "7";
        const auto r = K::Speichern(pfad(), e);
        EXPECT_EQ(r.ausgang, K::Ausgang::NichtGeschrieben);
        EXPECT_NE(r.Meldung.find(pfad()), std::string::npos);
    });
    EXPECT_EQ(testsupport::readFile(pfad()), vorher);
}

TEST_F(Grundlagetest, GeloeschteDateiLiestLeerUndEntstehtBeimSpeichern)
{
    std::filesystem::remove(pfad());
    EXPECT_EQ(stand().Text("MwSt", "Prozent"), "?");
    auto e = unveraendert({*K::FeldSuchen("MwSt", "Prozent")});
    e[0].Text = "16";
    ASSERT_TRUE(K::Speichern(pfad(), e).ok());
    EXPECT_DOUBLE_EQ(stand().Zahl("MwSt", "Prozent"), 16);
}

TEST_F(Grundlagetest, SegmentcodesUndBezug)
{
    const auto& t = Segmentcodes::Tabelle();
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].Platz, int(i));
    EXPECT_EQ(Segmentcodes::Suchen("Modell 8")->Code, "8halb");
    EXPECT_EQ(Segmentcodes::Suchen("modell 2"), nullptr);
    const auto felder = K::Segmentfelder(*Segmentcodes::Suchen("Solarknick"));
    EXPECT_EQ(felder[0].Schluessel, "Segment_Solarknick_fix");
    EXPECT_EQ(felder[1].Max, 90000);
    // An old file in the Windows code page: "²" is one byte there.
    einstellungen("[Sonstiges_variabel]\nBezug1=m\xB2 Dachfl.\n");
    EXPECT_EQ(K::BezugErkennen(stand().Text("Sonstiges_variabel", "Bezug1")), K::Bezug::Dachflaeche);
    EXPECT_EQ(K::BezugErkennen("m² Frontfl."), K::Bezug::Frontflaeche);
    EXPECT_EQ(K::BezugErkennen("?"), K::Bezug::Keiner);
    // One rule for the calculation and the dialog: exactly one of the three texts, or none.
    const struct {
        const char* text;
        std::optional<K::Bezug> bezug;
        const char* grund;
    } bezuege[] = {
        {"m² Grundfl.", K::Bezug::Grundflaeche, ""}, {"m² Dachfl.", K::Bezug::Dachflaeche, ""},
        {"", std::nullopt, "fehlt"},                 {"?", std::nullopt, "fehlt"},
        {"m2 Grundfl.", std::nullopt, "\"m2 Grundfl.\" ist keine bekannte Fläche"},
        {"m²  Grundfl.", std::nullopt, "\"m²  Grundfl.\" ist keine bekannte Fläche"},
        {"Grundfläche", std::nullopt, "\"Grundfläche\" ist keine bekannte Fläche"},
        {"M² GRUNDFL.", std::nullopt, "\"M² GRUNDFL.\" ist keine bekannte Fläche"},
    };
    for (const auto& b : bezuege) {
        const auto p = K::BezugPruefen(b.text);
        EXPECT_EQ(p.bezug, b.bezug) << b.text;
        EXPECT_EQ(p.Grund, b.grund) << b.text;
    }
}

// A key is named as the settings dialog shows it, with the key itself in brackets.
TEST_F(Grundlagetest, FeldnamenInDenWortenDesDialogs)
{
    EXPECT_EQ(K::Feldname("Segmentpreise", "Segment_1_fix"), "Segmente berücksichtigen > 1. Grundmodell > Fixpreis (Segmentpreise/Segment_1_fix)");
    EXPECT_EQ(K::Feldname("Holzvolumen", "EinheitspreisDach"),
              "Volumen Konstruktionsmaterial berücksichtigen > €/m3 Dachbauteile (Holzvolumen/EinheitspreisDach)");
    EXPECT_EQ(K::Feldname("Sonstiges_variabel", "Bezug4"), "Sonstiges (variabel) > Zeile 4 > pro (Sonstiges_variabel/Bezug4)");
    EXPECT_EQ(K::Feldname("MwSt", "Prozent"), "MwSt.-Satz (MwSt/Prozent)");
    // Every number the dialog saves has words of its own.
    for (const auto& f : K::Speicherfelder()) {
        if (f.Art == K::Wertart::Zahl) {
            EXPECT_NE(K::Feldname(f.Sektion, f.Schluessel).find(" ("), std::string::npos) << f.Schluessel;
        }
    }
    EXPECT_EQ(K::Feldname("Sonstiges_fix", "Preis11"), "Sonstiges_fix/Preis11");
    EXPECT_EQ(K::Feldname("Unbekannt", "Faktor"), "Unbekannt/Faktor");
}

} // namespace
