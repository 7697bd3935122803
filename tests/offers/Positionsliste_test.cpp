// The positions list of the current offer: filled from the offer's positions table in full or by
// its newest row, its rows removed by position ID, and its selection handler.
#include "AngebotsTestumgebung.h"

#include "core/Angebotstabellen.h"
#include "core/Zahlen.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "platform/common/TalvError.h"

namespace angebotstest {
namespace {

using platform::db::Value;

// Each test starts from a new process with comma decimals and an empty positions list, so row 0 is
// always the header and listed positions begin at row 1.
class Positionsliste : public AngebotsTest {
protected:
    Positionsbearbeitung p;

    void SetUp() override
    {
        AngebotsTest::SetUp();
        // The comma setting gives the formats the tests expect, such as "1.200,50" with a point
        // for thousands and "2400,1".
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        FeDiFunktionen::NeuerVorgang();
        // Initialises the list only after the new process has begun; an unfilled list then has
        // just its header row.
        p.GridPositionInit();
    }

    // Each inserted row has Anzahl 2, no EPmanuell, BezeichnungPrint "Fenster 01" for number "01",
    // Kommentar "K01", and a height rounded through float, which stores 2400.10009765625.
    void position(int id, const std::string& nummer, const std::string& bezeichnung = "Fenster",
                  Value breite = Value(1250.0), Value autoEP = Value(1200.5))
    {
        auftrag().execute("INSERT INTO " + Angebotstabellen::Positionen() +
                              " (ID, Positionsnummer, Anzahl, BezeichnungZ1, BezeichnungPrint, Aussenmassrahmenbreite,"
                              " Aussenmassrahmenhoehe, AutoEP, EPmanuell, Kommentar) VALUES (?, ?, 2, ?, ?, ?, ?, ?, NULL, ?)",
                          {Value(id), Value(nummer), Value(bezeichnung), Value(bezeichnung + " " + nummer), breite,
                           Value(double(2400.1f)), autoEP, Value("K" + nummer)});
    }
    // Positions 1 … n numbered "01" … and listed.
    void gelistet(int n)
    {
        // IDs run 1 … n and numbers get a leading zero below 10, so 5 gives "05" and 12 gives
        // "12".
        for (int i = 1; i <= n; ++i) position(i, (i < 10 ? "0" : "") + std::to_string(i));
        p.ListeFuellenFenster(false);
    }
    const Gitter& g() const { return p.GridPositionen; }
};

TEST_F(Positionsliste, VolleFuellungZeigtJedeZeileMitFormatiertenBetraegen)
{
    position(3, "01");
    position(5, "02", "Leerposition", Value(1000.0), Value(0.0));
    position(8, "03", "Tür", Value::null(), Value(12345678.125));
    p.ListeFuellenFenster(false);

    // Three positions plus the header make four rows; the last listed row becomes current, and its
    // number is kept as the last position number.
    ASSERT_EQ(g().Rows(), 4);
    EXPECT_EQ(g().Row(), 3);
    EXPECT_EQ(p.LetztePositionsnummer, "03");
    EXPECT_EQ(g().Text(0, "ID"), "");
    EXPECT_EQ(g().Text(0, "Aussenmassrahmenhoehe"), "Höhe");
    EXPECT_EQ(g().Text(0, "AutoEP"), "autoEP €");
    EXPECT_EQ(g().Text(0, "DB"), "DB €");
    struct Zelle {
        int zeile;
        const char* spalte;
        const char* text;
    };
    const char* breite = "Aussenmassrahmenbreite";
    const char* hoehe = "Aussenmassrahmenhoehe";
    // Row 2 is named "Leerposition" and shows no sizes even with a width of 1000. Row 3 has a null
    // width, shown empty, and 12345678.125 shown to the cent with thousands points.
    const Zelle faelle[] = {
        {1, "ID", "3"}, {1, "Positionsnummer", "01"}, {1, "Anzahl", "2"}, {1, "BezeichnungPrint", "Fenster 01"},
        {1, breite, "1250"},
        {1, hoehe, "2400,1"}, // single precision: not 2400,10009765625
        {1, "AutoEP", "1.200,50"}, {1, "EPmanuell", ""}, {1, "Kommentar", "K01"},
        {2, "ID", "5"}, {2, breite, ""}, {2, hoehe, ""}, {2, "AutoEP", "0,00"}, // an empty opening
        {3, breite, ""}, {3, "AutoEP", "12.345.678,13"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(g().Text(f.zeile, f.spalte), f.text) << "Zeile " << f.zeile << ", Spalte " << f.spalte;
    // The cell's text "1.200,50" reads back as the number 1200.5.
    EXPECT_DOUBLE_EQ(g().Zahl(1, "AutoEP").value(), 1200.5);
    EXPECT_TRUE(meldungen.empty());
}

// The list's writers and readers find their columns by name, wherever the table puts them.
TEST_F(Positionsliste, UmgestellteSpaltentabelleWirdNachNamenGefuellt)
{
    const auto& tabelle = Listenspalten::Positionen();
    // Builds the list with the columns in reverse order, so ID becomes the last column.
    p.GridPositionen = Gitter(Gitter::Spalten(tabelle.rbegin(), tabelle.rend()));
    gelistet(3);
    // Writes to the row whose ID is 2. After ID 1 is removed, that is row 1.
    p.PositionsmassSchreiben(2, 1300.25, 2200);
    p.LoescheAusFensterliste("1");
    ASSERT_EQ(g().Rows(), 3);
    EXPECT_EQ(g().Spalte("ID"), int(tabelle.size()) - 1);
    EXPECT_EQ(g().Text(0, "AutoEP"), "autoEP €");
    EXPECT_EQ(g().Text(1, "Positionsnummer"), "02");
    EXPECT_EQ(g().Text(1, "AutoEP"), "1.200,50");
    EXPECT_EQ(g().Zahl(1, "Aussenmassrahmenbreite"), 1300.25);
    EXPECT_EQ(g().Text(1, "Aussenmassrahmenhoehe"), "2200");
    EXPECT_EQ(g().ZeileMit("ID", 3), 2);
    // Removing a row leaves the last position number at "03".
    EXPECT_EQ(p.LetztePositionsnummer, "03");
}

TEST_F(Positionsliste, OhnePositionenNurKopfzeileUndNummer00)
{
    gelistet(2);
    auftrag().execute("DELETE FROM " + Angebotstabellen::Positionen());
    // A full fill of an empty table leaves only the header, makes row 0 current and sets the
    // number to "00".
    p.ListeFuellenFenster(false);
    EXPECT_EQ(g().Rows(), 1);
    EXPECT_EQ(g().Row(), 0);
    EXPECT_EQ(p.LetztePositionsnummer, "00");
    EXPECT_EQ(g().Text(0, "Positionsnummer"), "Pos.");
}

TEST_F(Positionsliste, AnfuegenNimmtNurDieNeuesteZeile)
{
    gelistet(2);
    position(7, "03");
    position(9, "04");
    // Appending takes only the newest row, ID 9, so ID 7 is never listed. The new row becomes both
    // the current row and the top row.
    p.ListeFuellenFenster(true);
    ASSERT_EQ(g().Rows(), 4);
    EXPECT_EQ(g().Text(3, "ID"), "9");
    EXPECT_EQ(g().Row(), 3);
    EXPECT_EQ(g().TopRow(), 3);
    EXPECT_EQ(p.LetztePositionsnummer, "04");
    EXPECT_EQ(g().Text(1, "ID"), "1"); // the earlier rows stay
}

TEST_F(Positionsliste, FehlendeTabelleWirdGemeldetUndDieListeBleibtLeer)
{
    gelistet(2);
    auftrag().execute("DROP TABLE " + Angebotstabellen::Positionen());
    // With the table dropped, the one message names it in quotes, and the list keeps only its
    // header.
    p.ListeFuellenFenster(false);
    EXPECT_EQ(g().Rows(), 1);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("'" + Angebotstabellen::Positionen() + "'"), std::string::npos);
    // With no offer there is nothing to list and nothing is missing.
    meldungen.clear();
    // With offer ID 0, nothing is read and nothing is reported.
    T::IDAngebot = 0;
    p.ListeFuellenFenster(false);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Positionsliste, EntfernenNachIdText)
{
    struct Fall {
        const char* name;
        int zeilen;          // positions listed
        std::string id;      // removed
        int aktuell;         // current row before
        int zeilenDanach, topRowDanach;
        std::string aktuellDanach; // ID of the current row afterwards
    };
    // Case one removes ID 5 of 8 with ID 7 current; it expects eight rows, top row 4 and ID 7
    // still current. IDs are matched as text, so "012" removes nothing from twelve rows, and an
    // unknown ID leaves the list unchanged.
    const Fall faelle[] = {
        {"Zeile 5 von 8", 8, "5", 7, 8, 4, "7"},
        {"Zeile 1 behaelt TopRow", 8, "1", 3, 8, 2, "3"},
        {"Text 012 ist nicht 12", 12, "012", 12, 13, 2, "12"},
        {"keine solche ID", 3, "99", 2, 4, 2, "2"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Empties the table so that every case numbers its positions from 1 again.
        auftrag().execute("DELETE FROM " + Angebotstabellen::Positionen());
        gelistet(f.zeilen);
        p.GridPositionen.SetTopRow(2);
        p.GridPositionen.SetRow(f.aktuell);
        p.LoescheAusFensterliste(f.id);
        EXPECT_EQ(g().Rows(), f.zeilenDanach);
        EXPECT_EQ(g().TopRow(), f.topRowDanach);
        // The current row is checked by its ID, because removing a row shifts the row indexes
        // after it.
        EXPECT_EQ(g().Text(g().Row(), "ID"), f.aktuellDanach);
    }
}

TEST_F(Positionsliste, EntfernenDerEinzigenZeileListetDieTabelleNeu)
{
    gelistet(1);
    auftrag().execute("DELETE FROM " + Angebotstabellen::Positionen());
    // With the table already empty, removing the only row fills the list again from the table,
    // leaving just the header.
    p.LoescheAusFensterliste("1");
    EXPECT_EQ(g().Rows(), 1);
    p.LoescheAusFensterliste("1"); // an empty list stays as it is
    EXPECT_EQ(g().Rows(), 1);
}

TEST_F(Positionsliste, InitLeertBeideListenUndListetDasAngebot)
{
    gelistet(2);
    p.GridZubehoer.SetRows(4);
    T::MarkierteZeileZubehoer = 3;
    // Opens the current offer before the init, which then lists its two positions under the
    // header.
    p.AngebotOeffnen(T::IDAngebot);
    p.InitPositionsbearbeitungsOberflaeche();
    EXPECT_EQ(g().Rows(), 3);
    EXPECT_EQ(p.GridZubehoer.Rows(), 1);
    EXPECT_EQ(T::MarkierteZeileZubehoer, 0);
}

TEST_F(Positionsliste, AuswahlBautWaehrendDesHinzufuegensKeinFenster)
{
    gelistet(2);
    T::MarkierteZeileZubehoer = 2;
    // Nothing is marked, so a build would be refused: while a position is added none is tried.
    p.PositionWirdHinzugefuegt = true;
    EXPECT_NO_THROW(p.GridPositionenSelchange());
    EXPECT_EQ(T::MarkierteZeileZubehoer, 0);
    p.PositionWirdHinzugefuegt = false;
    EXPECT_THROW(p.GridPositionenSelchange(), TalvError);
}

TEST_F(Positionsliste, MassDesFensterbauersInDieZeileDerPosition)
{
    gelistet(3);
    p.PositionsmassSchreiben(2, 1300, 2200);
    // ID 42 is not in the list, so this write changes no row; row 1 keeps its width of 1250.
    p.PositionsmassSchreiben(42, 1, 1); // not listed: nothing
    EXPECT_EQ(g().Text(2, "Aussenmassrahmenbreite"), "1300");
    EXPECT_EQ(g().Text(2, "Aussenmassrahmenhoehe"), "2200");
    EXPECT_EQ(g().Text(1, "Aussenmassrahmenbreite"), "1250");
}

} // namespace
} // namespace angebotstest
