// Accessory sub-positions: a catalogue record made a row of the offer's accessory table for the
// selected window position, its number, field, quantity and glazing-bar table; refusals that
// leave no row; and the accessory list that shows the rows in the order of their numbers.
#include "offers/ZubehoerTestumgebung.h"

#include "core/TALVDeklarationen.h"
#include "offers/FeDiFunktionenZubehoerpositionen.h"

namespace angebotstest {
namespace {

using platform::db::Value;

// Re-declares auftrag and pb as public so that the plain functions in kFehlschlaege, which get
// only a reference to this fixture, can reach them.
class Zubehoerpositionen : public ZubehoerTest {
public:
    using ZubehoerTest::auftrag;
    using ZubehoerTest::pb;

    // Inserts the ALVERO accessory id; the new row's ID, 0 when none was inserted.
    std::int64_t einfuegen(std::int32_t id, const std::string& hersteller = "ALVERO")
    {
        // Success is read from the return value, not from LetzteZubehoerID, because the failure
        // cases show that a refusal resets that ID to 0.
        return FeDiFunktionen::ZubehoerNachIDHinzufuegen(id, hersteller) ? pb.LetzteZubehoerID : 0;
    }
    // The clause is spliced into the statement as it is, so callers pass a whole assignment with
    // its own quotes, such as "StdFeld = '1st'". Only the ALVERO record with that ID changes.
    void katalogAendern(const std::string& setzen, std::int32_t id)
    {
        katalog().execute("UPDATE G_Zubehoer SET " + setzen + " WHERE ID = ? AND Herstellerkennung = 'ALVERO'",
                          {Value(id)});
    }
    // Adds a bare row holding only the window position and a number, so the numbering and listing
    // tests can start from chosen existing numbers.
    void nummerAnlegen(const std::string& nummer)
    {
        auftrag().execute("INSERT INTO An1Zubehoer (IDfenster, UnterPositionsnummer) VALUES (?, ?)",
                          {Value(std::to_string(kPosition)), Value(nummer)});
    }
};

// The manufacturer is passed in lower case, yet all three manufacturer columns are expected in
// upper case.
TEST_F(Zubehoerpositionen, DerDatensatzWirdEineZeileDerGewaehltenPosition)
{
    // The insect screen: colour codes in lower case in the catalogue, and the argument as well.
    const auto id = einfuegen(61, "alvero");
    ASSERT_GT(id, 0);
    EXPECT_EQ(zubehoerzeilen(), 1);
    const std::vector<std::pair<std::string, Value>> erwartet = {
        {"IDfenster", Value("5")},
        {"VorgangsID", Value(1)},
        {"UnterPositionsnummer", Value("01")},
        {"IDinTabelle", Value(61)},
        {"Herstellerkennung", Value("ALVERO")},
        {"FarbeInnenHerstellerkennung", Value("ALVERO")},
        {"FarbeAussenHerstellerkennung", Value("ALVERO")},
        {"Tabellenname", Value("ZT_Fenster")},
        {"Stammdatenbankname", Value("talv-unterbau.mdb")},
        {"BezeichnungPrint", Value("Insektenschutz-Spannrahmen für den Flügel")},
        {"Feld", Value("12")},
        {"M1", Value(640.0)},
        {"M2", Value(1240.0)},
        {"Anzahl", Value(1.0)},
        {"EinkaufsRabattProzent", Value(20.0)},
        {"QmPreisM1M2", Value(55.0)},
        {"Bestellen", Value("ja")},
        {"Bestellstatus", Value(0)},
        {"Preisdereinzelunterposition", Value(0.0)},
        {"Einkaufspreis", Value(0.0)},
        {"EinkaufspreisGP", Value(0.0)},
    };
    // Streaming the column name makes a failure name the column that differs.
    for (const auto& [spalte, wert] : erwartet) EXPECT_EQ(zubehoerWert(id, spalte), wert) << spalte;
    // The total price stays NULL, while the unit and purchase prices are stored as 0.
    EXPECT_TRUE(zubehoerWert(id, "GP").isNull());
    // The automatic mode lists nothing.
    EXPECT_EQ(pb.GridZubehoer.Rows(), 1);
    // The last number is still recorded, although the grid shows only its heading row (row 0).
    EXPECT_EQ(pb.LetzteUnterpositionsnummer, "01");
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Zubehoerpositionen, DasFeldFolgtDemStandardfeld)
{
    struct Fall {
        const char* stdFeld;
        bool mitFluegel;
        const char* feld;
        double m1; // the screen's width: the field's less 10 mm, or the default 600 less 10 mm
    };
    // Traced: "1st" with a sash gives field "11" and M1 790, so the field is 800 wide. "1stf"
    // without a sash gives no field and M1 590, the default 600 less 10. Upper-case codes match no
    // field and end at 300.
    const Fall faelle[] = {
        {"1st", true, "11", 790}, {"1stf", true, "12", 640}, {"1stf", false, "", 590}, {"12", true, "12", 640},
        // Stored as they are; no field has that address, so its size is 0 and the bound lifts it.
        {"1ST", true, "1ST", 300}, {"1Stf", true, "1Stf", 300},
    };
    for (const Fall& f : faelle) {
        // Each case rebuilds the window, with or without a sash, before it changes the catalogue
        // record.
        fensterAnlegen(f.mitFluegel);
        katalogAendern("StdFeld = '" + std::string(f.stdFeld) + "'", 61);
        const auto id = einfuegen(61);
        ASSERT_GT(id, 0) << f.stdFeld;
        EXPECT_EQ(zubehoerWert(id, "Feld").toText(), f.feld) << f.stdFeld;
        EXPECT_EQ(zubehoerWert(id, "M1").toDouble(), f.m1) << f.stdFeld;
    }
}

TEST_F(Zubehoerpositionen, DieNummerFolgtDerHoechstenAlsZahl)
{
    struct Fall {
        std::vector<std::string> vorhanden;
        const char* naechste;
    };
    // The last case shows that the numbers are compared as numbers. As text, "99" would be the
    // highest and the next would be "100". Below 100 the result keeps two digits, as in "01" and
    // "10".
    const Fall faelle[] = {
        {{}, "01"}, {{"01", "09"}, "10"}, {{"98", "99"}, "100"}, {{"99", "100"}, "101"}, {{"100", "11", "99"}, "101"},
    };
    for (const Fall& f : faelle) {
        // Each case starts from its own numbers only. Rows left by the previous case would raise
        // the maximum.
        auftrag().execute("DELETE FROM An1Zubehoer");
        for (const auto& n : f.vorhanden) nummerAnlegen(n);
        // What the list left behind says nothing: the rows of the position count.
        pb.LetzteUnterpositionsnummer = "05";
        const auto id = einfuegen(60);
        ASSERT_GT(id, 0);
        EXPECT_EQ(zubehoerWert(id, "UnterPositionsnummer").toText(), f.naechste);
        EXPECT_EQ(pb.LetzteUnterpositionsnummer, f.naechste);
    }
    // Rows of another window position do not count.
    auftrag().execute("DELETE FROM An1Zubehoer");
    // This row belongs to window '6' and has number 40. It would give "41" if other positions
    // counted.
    auftrag().execute("INSERT INTO An1Zubehoer (IDfenster, UnterPositionsnummer) VALUES ('6', '40')");
    EXPECT_EQ(zubehoerWert(einfuegen(60), "UnterPositionsnummer").toText(), "01");
}

TEST_F(Zubehoerpositionen, SprossenZaehlenIhreSaetzeUndBekommenIhreTabelle)
{
    // Record 63 is a glazing bar, whose catalogue pattern is "Kreuz".
    const auto id = einfuegen(63);
    ASSERT_GT(id, 0);
    EXPECT_EQ(zubehoerWert(id, "Anzahl").toDouble(), 2); // "Kreuz" has two sets, the default says 1
    EXPECT_EQ(zubehoerWert(id, "Feld").toText(), "11");
    EXPECT_EQ(zubehoerWert(id, "M2").toDouble(), 800);
    EXPECT_EQ(zubehoerWert(id, "M3").toDouble(), 1250);
    // The bar table is named after the new row's ID, so each inserted row gets its own table.
    const std::string tabelle = "Sprossenbild_An1_" + std::to_string(id);
    ASSERT_TRUE(hatTabelle(tabelle));
    // The table has two rows, the same as the quantity.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM " + tabelle), 2);

    // A pattern that is not there: no quantity, and an empty table.
    katalogAendern("StdLage = 'Stern'", 63);
    // The table is still created when the pattern is unknown, but it stays empty.
    const auto ohne = einfuegen(63);
    ASSERT_GT(ohne, 0);
    EXPECT_TRUE(zubehoerWert(ohne, "Anzahl").isNull());
    const std::string leer = "Sprossenbild_An1_" + std::to_string(ohne);
    ASSERT_TRUE(hatTabelle(leer));
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM " + leer), 0);
}

// An accessory whose goods group the table lacks is inserted without a purchase discount, and
// that is said once for all the accessories of one insertion.
TEST_F(Zubehoerpositionen, FehlendeWarengruppeWirdEinmalGesagt)
{
    // The goods group 999 is not present in G_Warengruppen.
    katalogAendern("IDWarengruppe = 999", 60);
    EXPECT_TRUE(FeDiFunktionen::ZubehoerNachIDHinzufuegen(60, "ALVERO"));
    // Both calls succeed and both rows are written, yet only one message is expected.
    EXPECT_TRUE(FeDiFunktionen::ZubehoerNachIDHinzufuegen(60, "ALVERO"));
    EXPECT_EQ(zubehoerzeilen(), 2);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Die Warengruppe '999' des Zubehörs fehlt in der Tabelle 'G_Warengruppen'. "
                            "Der Einkaufspreis ist gleich dem Verkaufspreis.");
}

// One refusal case. was names the test instance, vorbereiten breaks the setup, id is the record to
// insert, and inDerMeldung is text the single message must contain.
struct Fehlschlag {
    const char* was;
    // A plain function pointer. The captureless lambdas in kFehlschlaege convert to it.
    void (*vorbereiten)(Zubehoerpositionen&);
    std::int32_t id;
    const char* inDerMeldung;
};

class ZubehoerFehlschlag : public Zubehoerpositionen, public ::testing::WithParamInterface<Fehlschlag> {};

TEST_P(ZubehoerFehlschlag, HinterlaesstKeineZeile)
{
    const Fehlschlag& f = GetParam();
    // Preset to 42 so that the check for 0 below proves the refusal clears it.
    pb.LetzteZubehoerID = 42;
    f.vorbereiten(*this);
    EXPECT_FALSE(FeDiFunktionen::ZubehoerNachIDHinzufuegen(f.id, "ALVERO"));
    EXPECT_EQ(pb.LetzteZubehoerID, 0);
    EXPECT_EQ(zubehoerzeilen(), 0);
    // "00" is the number expected when no row exists.
    EXPECT_EQ(pb.LetzteUnterpositionsnummer, "00");
    ASSERT_EQ(meldungen.size(), 1u);
    // Only a key part of the message is matched, and the whole message is printed when it is
    // missing.
    EXPECT_NE(meldungen[0].find(f.inDerMeldung), std::string::npos) << meldungen[0];
}

// A NULL status is refused like status 1. A grid of one row, the headings only, means no position
// is selected. 1e999 reaches the check as infinity, shown as 'inf', and 1e12 exceeds 32 bits.
const Fehlschlag kFehlschlaege[] = {
    {"unbekannt", [](Zubehoerpositionen&) {}, 999, "999"},
    {"gesperrt", [](Zubehoerpositionen& t) { t.katalogAendern("Status = 1", 60); }, 60, "gesperrt"},
    {"ohneStatus", [](Zubehoerpositionen& t) { t.katalogAendern("Status = NULL", 60); }, 60, "gesperrt"},
    {"keinePositionGewaehlt", [](Zubehoerpositionen& t) { t.pb.GridPositionen.SetRows(1); }, 60, "keine Fensterposition"},
    {"positionFehlt", [](Zubehoerpositionen& t) { t.auftrag().execute("DELETE FROM An1Positionen"); }, 60,
     "fehlt im Angebot"},
    {"spalteFehlt",
     [](Zubehoerpositionen& t) { t.auftrag().execute("ALTER TABLE An1Zubehoer DROP COLUMN EinkaufspreisGP"); }, 60,
     "EinkaufspreisGP"},
    {"uebernahmeAusUnbekannterSpalte",
     [](Zubehoerpositionen& t) { t.katalogAendern("M2UebernehmenVon = 'Fensterfarbe'", 60); }, 60, "Fensterfarbe"},
    // A catalogue number the pricing cannot take never reaches the order database.
    {"preisUnendlich", [](Zubehoerpositionen& t) { t.katalogAendern("PreisFix = 1e999", 60); }, 60,
     "Der Wert 'inf' in der Tabelle 'G_Zubehoer', Zeile '60', Spalte 'PreisFix' ist keine endliche Zahl."},
    {"anzahlNegativ", [](Zubehoerpositionen& t) { t.katalogAendern("StdAnzahl = -3", 60); }, 60,
     "Spalte 'StdAnzahl' darf nicht negativ sein"},
    {"warengruppeUeber32Bit", [](Zubehoerpositionen& t) { t.katalogAendern("IDWarengruppe = 1e12", 60); }, 60,
     "Spalte 'IDWarengruppe' ist zu groß"},
};

// The instance names come from was. Google Test requires these names to be identifiers, so was
// holds no blanks.
INSTANTIATE_TEST_SUITE_P(Zubehoerpositionen, ZubehoerFehlschlag, ::testing::ValuesIn(kFehlschlaege),
                         [](const auto& info) { return std::string(info.param.was); });

TEST_F(Zubehoerpositionen, InteraktivWirdDieZeileGelistet)
{
    const auto erste = einfuegen(60);
    ASSERT_GT(erste, 0);
    // Lists the position first: the heading row plus the row just inserted.
    pb.ListeFuellenZubehoer(kPosition, false);
    ASSERT_EQ(pb.GridZubehoer.Rows(), 2);

    auto rs = katalog().query("SELECT * FROM G_Zubehoer WHERE ID = 62 AND Herstellerkennung = 'ALVERO'");
    // Takes a query result for record 62 instead of an ID.
    ASSERT_TRUE(pb.ZubehoerHinzufuegen(rs, false, "ALVERO"));
    const Gitter& g = pb.GridZubehoer;
    ASSERT_EQ(g.Rows(), 3);
    // The selection moves to the new row, index 2.
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Text(2, "ID"), std::to_string(pb.LetzteZubehoerID));
    EXPECT_EQ(g.Text(2, "UnterPositionsnummer"), "02");
    EXPECT_EQ(g.Text(2, "BezeichnungPrint"), "Aufsatzrollladen in Rahmenbreite");
    EXPECT_EQ(g.Zahl(2, "M1"), 812.5);
    EXPECT_EQ(pb.LetzteUnterpositionsnummer, "02");
    EXPECT_FALSE(T::Vorschau2DZeichnen);
}

TEST_F(Zubehoerpositionen, DieListeZeigtDieZeilenNachIhrerNummer)
{
    for (const char* n : {"100", "02", "99", "11"}) nummerAnlegen(n);
    // Row "11" gets colour 2 of another manufacturer and EPmanuell -1. Both are checked below in
    // grid row 2.
    auftrag().execute("UPDATE An1Zubehoer SET FarbeInnen = 2, FarbeInnenHerstellerkennung = 'NORDHOLZ', "
                      "EPmanuell = -1, M1 = 812.5 WHERE UnterPositionsnummer = '11'");
    nummerAnlegen("07");
    // Moving "07" to window '6' keeps it out of this position's list.
    auftrag().execute("UPDATE An1Zubehoer SET IDfenster = '6' WHERE UnterPositionsnummer = '07'");

    pb.ListeFuellenZubehoer(kPosition, false);
    const Gitter& g = pb.GridZubehoer;
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.Text(0, "UnterPositionsnummer"), "Pos.");
    EXPECT_EQ(g.Text(0, "UebernahmeKorrM1"), "Ü-Korr M1");
    EXPECT_EQ(g.Text(0, "Bestellen"), "bestellen");
    std::vector<std::string> nummern;
    for (int z = 1; z < g.Rows(); ++z) nummern.push_back(g.Text(z, "UnterPositionsnummer"));
    // The rows are in numeric order. A text sort would put "100" before "11".
    EXPECT_EQ(nummern, (std::vector<std::string>{"02", "11", "99", "100"}));
    // The last row is selected, and its number becomes the last number.
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(pb.LetzteUnterpositionsnummer, "100");
    EXPECT_EQ(g.Text(2, "Innenfarbe"), "Anthrazitgrau");
    // An EPmanuell of -1 is shown as an empty cell.
    EXPECT_EQ(g.Text(2, "EPmanuell"), "");
    EXPECT_EQ(g.Zahl(2, "M1"), 812.5);

    // Appending lists the highest number only, also past 99.
    nummerAnlegen("101");
    // With true, only the row with the highest number is appended. "101" is found although "99"
    // sorts after it as text.
    pb.ListeFuellenZubehoer(kPosition, true);
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.Text(5, "UnterPositionsnummer"), "101");

    // Position 0 leaves only the headings and resets the last number to "00".
    pb.ListeFuellenZubehoer(0, false);
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(pb.LetzteUnterpositionsnummer, "00");
}

TEST_F(Zubehoerpositionen, BeimPaketBekommenSprossenIhreTabelleNeu)
{
    // The row is written directly with pattern 'Drei senkrecht', so no bar table exists yet.
    auftrag().execute("INSERT INTO An1Zubehoer (IDfenster, UnterPositionsnummer, Visualisierungsschluessel, Lage, "
                      "Stammdatenbankname) VALUES ('5', '01', 220, 'Drei senkrecht', 'talv-unterbau.mdb')");
    // The highest ID is the row just inserted, which names its table.
    const std::string tabelle = "Sprossenbild_An1_" + std::to_string(zahl("SELECT MAX(ID) FROM An1Zubehoer"));
    // A plain listing leaves the missing table missing.
    pb.ListeFuellenZubehoer(kPosition, false);
    EXPECT_FALSE(hatTabelle(tabelle));

    T::ZubehoerpaketWirdEingefuegt = true;
    pb.ListeFuellenZubehoer(kPosition, false);
    // The flag is set only around this call, so later listings run without it.
    T::ZubehoerpaketWirdEingefuegt = false;
    ASSERT_TRUE(hatTabelle(tabelle));
    // The rebuilt table holds three rows for this pattern.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM " + tabelle), 3);
    EXPECT_EQ(pb.GridZubehoer.Rows(), 2);
}

} // namespace
} // namespace angebotstest

