// The measures of an accessory following its window: the takeover when the accessory is
// inserted and after its correction or field was edited in the accessory list, with their one
// key table and one clamp.
#include "offers/ZubehoerTestumgebung.h"

#include "offers/FeDiFunktionenZubehoermasse.h"
#include "offers/FeDiFunktionenZubehoerpakete.h"
#include "windows/FeDiFunktionenFenster.h"

#include <array>
#include <optional>

namespace angebotstest {
namespace {

using platform::db::Value;
using Zubehoermasse::Zeile;

const Value leer = Value::null();

std::string klemmmeldung(int n)
{
    return "Der übernommene Wert für M" + std::to_string(n) + " wurde an die Min/Max-Grenzen angepasst.";
}

struct Fall {
    const char* was;
    const char* schluessel;
    Value korrektur, min, max;
    const char* feld;
    Value erwartet;
    int meldungen;
};

using Massuebernahme = ZubehoerTest;

// The takeover at insertion: M1 starts at the default 600.
TEST_F(Massuebernahme, BeimEinfuegen)
{
    const Fall faelle[] = {
        {"Feldbreite", "FELDBREITE", -10.0, 0.0, 6000.0, "11", 790.0, 0},
        {"Schlüssel in kleinen Buchstaben", "feldbreite", -10.0, 0.0, 6000.0, "11", 790.0, 0},
        {"Feldhöhe", "FELDHOEHE", -10.0, 0.0, 6000.0, "12", 1240.0, 0},
        {"Rahmenbreite ungerundet", "AussenmassRahmenBreite", 0.0, 0.0, 6000.0, "", 812.5, 0},
        {"andere Spalte der Position", "Aussenmassrahmenhoehe", 5.0, 0.0, 6000.0, "", 1255.0, 0},
        {"ohne Schlüssel", "", 10.0, 0.0, 6000.0, "11", 610.0, 0},
        {"Leerzeichen als Schlüssel", " ", 10.0, 0.0, 6000.0, "11", 610.0, 0},
        {"Feldschlüssel ohne Feld", "FELDBREITE", -10.0, 0.0, 6000.0, "", 590.0, 0},
        {"Feldschlüssel mit Leerzeichen als Feld", "FELDBREITE", -10.0, 0.0, 6000.0, " ", 590.0, 0},
        {"untere Grenze über der oberen", "", 0.0, 700.0, 650.0, "", 650.0, 2},
        {"gleich den Grenzen", "", 0.0, 600.0, 600.0, "", 600.0, 0},
        {"über der oberen Grenze", "FELDBREITE", 0.0, 0.0, 700.0, "11", 700.0, 1},
        {"leere obere Grenze", "FELDBREITE", 0.0, 0.0, leer, "11", 800.0, 0},
        {"leere untere Grenze", "", -700.0, leer, 6000.0, "", -100.0, 0},
        {"leere Korrektur", "FELDBREITE", leer, 0.0, 6000.0, "11", leer, 0},
    };
    for (const Fall& f : faelle) {
        meldungen.clear();
        Zeile z;
        z.Setzen("M1", 600.0);
        z.Setzen("M1UebernehmenVon", f.schluessel);
        z.Setzen("UebernahmeKorrM1", f.korrektur);
        z.Setzen("M1Min", f.min);
        z.Setzen("M1Max", f.max);
        z.Setzen("Feld", f.feld);
        ASSERT_TRUE(Zubehoermasse::UebernehmenBeimEinfuegen(z, kPosition, AktuellesFenster())) << f.was;
        Zubehoermasse::KorrigierenUndBegrenzen(z);
        EXPECT_EQ(z.Wert("M1"), f.erwartet) << f.was;
        EXPECT_EQ(meldungen, std::vector<std::string>(std::size_t(f.meldungen), klemmmeldung(1))) << f.was;
    }
}

TEST_F(Massuebernahme, SechsKlemmmeldungenInDerReihenfolgeDerMasse)
{
    Zeile z;
    for (const char* n : {"1", "2", "3"}) {
        z.Setzen(std::string("M") + n, 500.0);
        z.Setzen(std::string("UebernahmeKorrM") + n, 0.0);
        z.Setzen(std::string("M") + n + "Min", 700.0);
        z.Setzen(std::string("M") + n + "Max", 650.0);
    }
    Zubehoermasse::KorrigierenUndBegrenzen(z);
    EXPECT_EQ(meldungen, (std::vector<std::string>{klemmmeldung(1), klemmmeldung(1), klemmmeldung(2), klemmmeldung(2),
                                                   klemmmeldung(3), klemmmeldung(3)}));
    for (const char* m : {"M1", "M2", "M3"}) EXPECT_EQ(z.Wert(m), Value(650.0));
}

TEST_F(Massuebernahme, EinSchluesselOhneSpalteAendertNichts)
{
    Zeile z;
    z.Setzen("M1", 600.0);
    z.Setzen("M1UebernehmenVon", "FELDBREITE");
    z.Setzen("Feld", "11");
    z.Setzen("M3", 100.0);
    z.Setzen("M3UebernehmenVon", "Fensterfarbe");
    EXPECT_FALSE(Zubehoermasse::UebernehmenBeimEinfuegen(z, kPosition, AktuellesFenster()));
    EXPECT_EQ(z.Wert("M1"), Value(600.0));
    EXPECT_EQ(z.Wert("M3"), Value(100.0));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("M3"), std::string::npos);
    EXPECT_NE(meldungen[0].find("'Fensterfarbe'"), std::string::npos);
}

class NachBearbeitung : public ZubehoerTest {
protected:
    // An accessory row of the position with M1 = 555, listed; its list row is current.
    void zeileAnlegen(const Fall& f)
    {
        auftrag().execute("DELETE FROM An1Zubehoer");
        auftrag().execute("INSERT INTO An1Zubehoer (IDfenster, UnterPositionsnummer, Feld, M1, M1UebernehmenVon, "
                          "UebernahmeKorrM1, M1Min, M1Max) VALUES ('5', '01', ?, 555, ?, ?, ?, ?)",
                          {Value(f.feld), Value(f.schluessel), f.korrektur, f.min, f.max});
        pb.ListeFuellenZubehoer(kPosition, false);
        pb.GridZubehoer.SetCol(spalte("UebernahmeKorrM1"));
        meldungen.clear();
    }
    int spalte(const std::string& name) const { return pb.GridZubehoer.Spalte(name); }
    Value m(int n) { return auftrag().queryValue("SELECT M" + std::to_string(n) + " FROM An1Zubehoer"); }
};

TEST_F(NachBearbeitung, DerKorrektur)
{
    const Fall faelle[] = {
        {"Feldbreite", "FELDBREITE", -10.0, 0.0, 6000.0, "11", 790.0, 0},
        {"Rahmenbreite halb zur geraden Zahl", "AussenmassRahmenBreite", 0.0, 0.0, 6000.0, "", 812.0, 0},
        {"Rahmenhöhe mit halber Korrektur", "AUSSENMASSRAHMENHOEHE", 0.5, 0.0, 6000.0, "", 1250.0, 0},
        {"andere Spalte: nur die Korrektur", "Anzahl", 25.0, 0.0, 6000.0, "", 25.0, 0},
        {"leere obere Grenze klemmt nicht", "AussenmassRahmenBreite", 0.0, 0.0, leer, "", 812.0, 0},
        {"leere untere Grenze klemmt nicht", "FELDBREITE", -1000.0, leer, 6000.0, "11", -200.0, 0},
        {"untere Grenze über der oberen", "FELDBREITE", 0.0, 900.0, 850.0, "11", 850.0, 2},
        {"Grenzen als ganze Zahlen", "FELDBREITE", 0.0, 800.6, 6000.0, "11", 801.0, 1},
    };
    for (const Fall& f : faelle) {
        zeileAnlegen(f);
        FeDiFunktionen::ZubehoerMasseUebernehmen();
        EXPECT_EQ(m(1), f.erwartet) << f.was;
        EXPECT_EQ(pb.GridZubehoer.Zahl(1, "M1"), f.erwartet.toDouble()) << f.was;
        EXPECT_EQ(pb.GridZubehoer.Col(), spalte("M1")) << f.was;
        // The row is priced at once with its new measure; a negative one is refused by the pricing.
        std::vector<std::string> klemmungen;
        for (const auto& m : meldungen)
            if (m == klemmmeldung(1)) klemmungen.push_back(m);
            else EXPECT_TRUE(f.erwartet.toDouble() < 0 && m.find("darf nicht negativ sein") != std::string::npos) << m;
        EXPECT_EQ(klemmungen, std::vector<std::string>(std::size_t(f.meldungen), klemmmeldung(1))) << f.was;
    }
}

TEST_F(NachBearbeitung, OhneGrundlageBleibtDasMass)
{
    const Fall faelle[] = {
        {"ohne Schlüssel", "", -10.0, 0.0, 6000.0, "11", 555.0, 0},
        {"Leerzeichen als Schlüssel", " ", -10.0, 0.0, 6000.0, "11", 555.0, 0},
        {"Feldschlüssel ohne Feld", "FELDBREITE", -10.0, 0.0, 6000.0, "", 555.0, 0},
        {"Feldschlüssel mit Leerzeichen als Feld", "FELDHOEHE", -10.0, 0.0, 6000.0, " ", 555.0, 0},
        {"Schlüssel ohne Spalte", "Fensterfarbe", -10.0, 0.0, 6000.0, "11", 555.0, 1},
    };
    for (const Fall& f : faelle) {
        zeileAnlegen(f);
        FeDiFunktionen::ZubehoerMasseUebernehmen();
        EXPECT_EQ(m(1), f.erwartet) << f.was;
        EXPECT_EQ(pb.GridZubehoer.Text(1, "M1"), "555") << f.was;
        EXPECT_EQ(pb.GridZubehoer.Col(), spalte("UebernahmeKorrM1")) << f.was;
        EXPECT_EQ(meldungen.size(), std::size_t(f.meldungen)) << f.was;
    }
    EXPECT_NE(meldungen.at(0).find("'Fensterfarbe'"), std::string::npos);

    // Another column, or an empty list, takes nothing over.
    zeileAnlegen(faelle[0]);
    auftrag().execute("UPDATE An1Zubehoer SET M1UebernehmenVon = 'FELDBREITE'");
    pb.GridZubehoer.SetCol(spalte("Feld"));
    FeDiFunktionen::ZubehoerMasseUebernehmen();
    EXPECT_EQ(m(1), Value(555.0));
    pb.GridZubehoer.SetRows(1);
    pb.GridZubehoer.SetCol(spalte("UebernahmeKorrM1"));
    FeDiFunktionen::ZubehoerMasseUebernehmen();
    EXPECT_EQ(m(1), Value(555.0));
}

TEST_F(NachBearbeitung, DesFeldesJedesMassMitSeinerMeldung)
{
    auftrag().execute("INSERT INTO An1Zubehoer (IDfenster, UnterPositionsnummer, Feld, M1, M2, M3, M1UebernehmenVon, "
                      "M2UebernehmenVon, M3UebernehmenVon, UebernahmeKorrM1, UebernahmeKorrM2, UebernahmeKorrM3, "
                      "M1Min, M2Min, M3Min, M1Max, M2Max, M3Max) VALUES ('5', '01', '12', 1, 2, 3, 'FELDBREITE', "
                      "'FELDHOEHE', 'AussenmassRahmenBreite', 0, 0, 0, 0, 0, 900, 600, 1200, 6000)");
    pb.ListeFuellenZubehoer(kPosition, false);
    for (const char* korrektur : {"UebernahmeKorrM1", "UebernahmeKorrM2", "UebernahmeKorrM3"}) {
        pb.GridZubehoer.SetCol(spalte(korrektur));
        FeDiFunktionen::ZubehoerMasseUebernehmen();
    }
    EXPECT_EQ(meldungen, (std::vector<std::string>{klemmmeldung(1), klemmmeldung(2), klemmmeldung(3)}));
    EXPECT_EQ(m(1), Value(600.0));  // the field's 650, down to its upper bound
    EXPECT_EQ(m(2), Value(1200.0)); // the field's 1250, down to its upper bound
    EXPECT_EQ(m(3), Value(900.0));  // the frame's 812, up to its lower bound
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(pb.GridZubehoer.Zahl(1, "M" + std::to_string(n)), m(n).toDouble());
}

TEST_F(NachBearbeitung, EineFehlendeTabelleWirdGemeldetUndAendertNichts)
{
    zeileAnlegen({"", "FELDBREITE", -10.0, 0.0, 6000.0, "11", leer, 0});
    auftrag().execute("DROP TABLE An1Zubehoer");
    FeDiFunktionen::ZubehoerMasseUebernehmen();
    EXPECT_EQ(pb.GridZubehoer.Text(1, "M1"), "555");
    EXPECT_EQ(pb.GridZubehoer.Col(), spalte("UebernahmeKorrM1"));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("An1Zubehoer"), std::string::npos) << meldungen[0];
}

// Which parts go without a field the window lacks: those that sit on their field (glass and
// fillings, glazing bars, a handle, a measure taken from the field), never those the window
// builds along its frame whatever their field says.
TEST(SitztAufFeld, NurTeileAufIhremFeld)
{
    const struct {
        Value schluessel;
        std::array<Value, 3> uebernahme;
        bool aufFeld;
    } faelle[] = {
        {150, {}, true},  {160, {}, true},  {170, {}, true},        {200, {}, true},         {220, {}, true},
        {201, {}, true},  {205, {}, false}, {202, {}, false},       {203, {}, false},        {204, {}, false},
        {206, {}, false}, {600, {}, false}, {603, {}, false},       {701, {}, false},        {7, {}, false},
        {0, {}, false},   {leer, {}, false}, {"205", {}, false},    {"200", {}, true},
        {0, {Value(""), Value(" "), Value("feldhoehe")}, true},    {"x", {Value("FELDBREITE"), Value(), Value()}, true},
        // A part built along the frame is built at its measures whichever field they follow.
        {205, {Value("FELDBREITE"), Value(), Value()}, false},      {202, {Value(), Value("Feldhoehe"), Value()}, false},
        {205, {Value("AussenmassRahmenBreite"), Value("Anzahl"), Value()}, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Zubehoermasse::SitztAufFeld(f.schluessel, f.uebernahme), f.aufFeld)
            << f.schluessel.toText() << " " << f.uebernahme[0].toText() << f.uebernahme[2].toText();
}

// Which fields a row's "Feld" names as the build chooses them, for a window of fields 11 and 12:
// an empty "Feld" is every field for glass and fillings, the field with the empty address for a
// handle and none for glazing bars or a measure taken from a field; Null and a blank name none.
TEST(FeldGewaehlt, WieDerAufbauWaehlt)
{
    const std::vector<std::string> orte{"11", "12"};
    const struct {
        Value schluessel, feld;
        bool gewaehlt;
    } faelle[] = {
        {150, Value(""), true},  {170, Value(""), true},   {150, Value(" "), false}, {160, Value::null(), false},
        {200, Value(""), false}, {220, Value(" "), false}, {200, Value("12"), true}, {200, Value("1"), false},
        {201, Value(""), false}, {201, Value("11"), true}, {0, Value(""), false},    {0, Value("11"), true},
        {leer, Value(), false},  {205, Value("3"), false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(FeDiFunktionen::FeldGewaehlt(f.schluessel, f.feld, orte), f.gewaehlt)
            << f.schluessel.toText() << " '" << f.feld.toText() << "'";
    EXPECT_TRUE(FeDiFunktionen::FeldGewaehlt(201, Value(""), {""})) << "a handle on the field with the empty address";
    EXPECT_FALSE(FeDiFunktionen::FeldGewaehlt(150, Value(""), {})) << "a window of no field";
}

// The insect screen of the demo catalogue (ALVERO 61: its StdFeld "1stf" is field 12, M1 and M2
// the field's width and height less 10 mm, 55 €/m²) from a package row on field 11: the package's
// measures stand over the takeover; a measure the package leaves empty is taken from field 11,
// the row's own field, not from field 12 its insertion took it from.
TEST_F(Massuebernahme, EinePaketzeileBringtIhreMasseAufIhrFeld)
{
    struct Fall {
        const char* was;
        Value feld, m1, m2;
        const char* erwartetesFeld;
        double m1Erwartet, m2Erwartet, gp;
    };
    const Fall faelle[] = {
        {"Maße des Pakets", "11", 777.0, 1111.0, "11", 777, 1111, 47.48},
        {"ohne Maße: die Übernahme von Feld 11", "11", "", "", "11", 790, 1240, 53.88},
        {"M1 vom Paket, M2 von Feld 11", "11", 777.0, "", "11", 777, 1240, 52.99},
        {"ohne Feld: das Feld der Einfügung", "", "", "", "12", 640, 1240, 43.65},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auftrag().execute("DELETE FROM An1Zubehoer");
        auto& unterbau = *FeDiFunktionen::Verbindung(T::PfadUnterbau);
        unterbau.execute("DROP TABLE IF EXISTS ZP_Gitter");
        unterbau.execute("SELECT * INTO ZP_Gitter FROM ZP_Schema WHERE 0 = 1");
        unterbau.execute("INSERT INTO ZP_Gitter (ZubehoerID, Herstellerkennung, Anzahl, Lage, Feld, M1, M2, M3, manuEP, DatumVon, "
                         "DatumBis, Status) VALUES (61, 'ALVERO', 1, '', ?, ?, ?, '', '-1', '2000-01-01', '2999-12-31', 0)",
                         {f.feld, f.m1, f.m2});
        meldungen.clear();
        FeDiFunktionen::ZubehoerpaketEinfuegen("ZP_Gitter");
        ASSERT_EQ(zubehoerzeilen(), 1) << (meldungen.empty() ? "" : meldungen.front());
        const std::int64_t id = pb.LetzteZubehoerID;
        EXPECT_EQ(zubehoerWert(id, "Feld").toText(), f.erwartetesFeld);
        EXPECT_EQ(zubehoerWert(id, "M1").toDouble(), f.m1Erwartet);
        EXPECT_EQ(zubehoerWert(id, "M2").toDouble(), f.m2Erwartet);
        EXPECT_NEAR(zubehoerWert(id, "GP").toDouble(), f.gp, 1e-9);
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    }
}

} // namespace
} // namespace angebotstest
