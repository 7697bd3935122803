// The accessory dialog without widgets: the list's layout and fill, the category and pattern
// lists, the editor chosen per column and mode, the editor's check, the write-back of edited
// cells, removing a row from the list and saving a position's accessories as its type's standard.
#include "offers/ZubehoerTestumgebung.h"

#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "offers/FeDiFunktionenZubehoerpositionen.h"
#include "offers/Zubehoerbearbeitung.h"
#include "windows/BildflaecheAufzeichnung.h"
#include "windows/ZubehoerZeilen.h"

namespace angebotstest {
namespace {

using platform::db::Value;
namespace Z = Zubehoerbearbeitung;

// A window side that answers each editor with a fixed text, checked as the window checks it.
class Antwort : public ZubehoerOberflaeche {
public:
    // The fixed reply every editor request gets; it is put through EditorPruefen with the
    // request's own choice, so limits and number format apply as in the real window.
    std::string text;
    // When true, Editor returns false after recording the request, as a cancelled editor would.
    bool abbrechen = false;
    // Every editor request in order of arrival, so tests can check the values an editor offered
    // and how many editors were opened.
    std::vector<Z::Editorauftrag> auftraege;
    // Records the request first, then checks the text. A failed check or a cancel returns false
    // and leaves ergebnis untouched. Otherwise ergebnis gets the checked text, e.g. "2.5" under
    // numeric limits comes back as "2,5".
    bool Editor(const Z::Editorauftrag& auftrag, std::string& ergebnis) override
    {
        // Recording before the check means a refused or cancelled reply still counts in auftraege.
        auftraege.push_back(auftrag);
        const auto p = Z::EditorPruefen(auftrag.wahl, text);
        if (abbrechen || !p.ok) return false;
        ergebnis = p.ergebnis;
        return true;
    }
};

// Each test gets a fresh Antwort as the window side, comma decimals, and position 5 pointed at row
// 1 of the NORDHOLZ type table and its material class table.
class Zubehoerbearbeitung : public ZubehoerTest {
protected:
    // Held by shared pointer so OberflaecheSetzen can keep it while the test reads what it
    // recorded.
    std::shared_ptr<Antwort> antwort = std::make_shared<Antwort>();
    // Alias of the accessory grid of the positions editor, bound once when the fixture is built.
    Gitter& g = pb.GridZubehoer;

    void SetUp() override
    {
        ZubehoerTest::SetUp();
        // Grid texts such as "1.234,50" and editor results such as "2,5" depend on the comma style
        // set here.
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        // No WHERE clause, so every position row is updated. The category lists and
        // StandardzubehoerSpeichern read the material class table, type row and type table from
        // these columns.
        auftrag().execute("UPDATE An1Positionen SET Materialklassentabelle = 'MK_Nordholz_IV68', IDinTabelle = 1, "
                          "Tabellenname = 'T_Nordholz_IV68'");
        // From here on every editor that a double-click opens goes to antwort.
        Z::OberflaecheSetzen(antwort);
        // Global edit result, colour maker code and pattern database are cleared so no earlier
        // test's values reach this one.
        T::EditOK = false;
        T::FarbeHerstellerkennung.clear();
        T::SprossenbilderDatenbank.clear();
    }
    void TearDown() override
    {
        // The window side and the rows source are reset before the base teardown, so no later test
        // keeps this fixture's objects.
        Z::OberflaecheSetzen(nullptr);
        ZubehoerZeilen::Setzen(nullptr);
        ZubehoerTest::TearDown();
    }
    // Inserts the NORDHOLZ accessory and lists the position's rows; the new row's ID.
    std::int32_t einfuegen(std::int32_t id)
    {
        // The refill is needed so the grid holds the new row before bearbeiten or a double-click
        // look it up by ID.
        EXPECT_TRUE(FeDiFunktionen::ZubehoerNachIDHinzufuegen(id, "NORDHOLZ"));
        pb.ListeFuellenZubehoer(kPosition, false);
        return pb.LetzteZubehoerID;
    }
    // Puts text into the named cell of the row with ID id and writes it back.
    void bearbeiten(std::int32_t id, std::string_view spalte, const std::string& text)
    {
        // The row is found by its ID column and the column by name. AenderungenGridZubehoerInDB
        // then acts on the current row and column, so both must be set before it is called.
        g.SetRow(g.ZeileMit("ID", id));
        g.SetCol(g.Spalte(spalte));
        g.SetTextMatrix(g.Row(), g.Col(), text);
        Z::AenderungenGridZubehoerInDB();
    }
};

// Checks the number format and the print name of the colour. The loop checks each column's header
// text, width and alignment; ID, DB and Kommentar3 have width 0.
TEST_F(Zubehoerbearbeitung, DieListeZeigtBetraegeFarbnamenUndIhrLayout)
{
    const auto id = einfuegen(100);
    auftrag().execute("UPDATE An1Zubehoer SET EPmanuell = 1234.5 WHERE ID = ?", {Value(id)});
    // Refilled so the grid shows the EPmanuell just written to the table; 1234.5 appears with a
    // thousands dot and two decimals.
    pb.ListeFuellenZubehoer(kPosition, false);
    // Two rows are the header row and the single accessory row.
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Text(1, "EPmanuell"), "1.234,50");
    EXPECT_EQ(g.Text(1, "Innenfarbe"), "RAL 9016 Verkehrsweiß"); // the print name
    EXPECT_EQ(g.Text(1, "AutoEP"), "85,00");
    struct Spalte {
        const char* name;
        const char* kopf;
        int breite;
        Gitter::Ausrichtung ausrichtung;
    };
    using A = Gitter::Ausrichtung;
    // Each entry is a column name, its header text, its width and its alignment.
    for (const Spalte s : {Spalte{"ID", "", 0, A::Standard}, {"AutoEP", "autoEP €", 750, A::Rechts},
                           {"EPmanuell", "manuEP €", 850, A::Rechts}, {"DB", "DB €", 0, A::Rechts},
                           {"GP", "GP €", 750, A::Rechts}, {"BezeichnungPrint", "Benennung", 3050, A::Links},
                           {"Kommentar3", "Kommentar3", 0, A::Links}, {"Einbaumass2", "Einbaumass2", 1050, A::Rechts}}) {
        EXPECT_EQ(g.Text(0, s.name), s.kopf);
        EXPECT_EQ(g.ColWidth(g.Spalte(s.name)), s.breite) << s.name;
        EXPECT_EQ(g.ColAlignment(g.Spalte(s.name)), s.ausrichtung) << s.name;
    }

    // A missing accessory table: said once, naming the table and the order database.
    auftrag().execute("DROP TABLE An1Zubehoer");
    meldungen.clear();
    pb.ListeFuellenZubehoer(kPosition, false);
    // Only the header row is left when the table is gone.
    EXPECT_EQ(g.Rows(), 1);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("An1Zubehoer"), std::string::npos);
    EXPECT_NE(meldungen[0].find(T::PfadAuftragsdaten), std::string::npos);
}

// GitterAlsZubehoerZeilenSetzen makes the grid the rows source for the shown position.
// MasseSchreiben on grid row 1 writes the second of its three measures into column M2.
TEST_F(Zubehoerbearbeitung, DieListeSpeistDenFensteraufbauDerGezeigtenPosition)
{
    const auto id = einfuegen(101);
    Z::GitterAlsZubehoerZeilenSetzen();
    auto zeilen = ZubehoerZeilen::Fuer(kPosition);
    ASSERT_EQ(zeilen->Rows(), 2);
    EXPECT_EQ(zeilen->Id(1), std::to_string(id));
    zeilen->MasseSchreiben(1, "900", "20", "30");
    EXPECT_EQ(g.Text(1, "M2"), "20");
    // Another position is built from its own rows.
    EXPECT_EQ(ZubehoerZeilen::Fuer(kPosition + 1)->Rows(), 1);
}

// Each case is the date, the button, the number of categories expected and the resulting current
// accessory table. Seven categories count on 2000-01-01 and on 3000-12-31 but none on 1999-12-31,
// and button 9 leaves the current table empty. gesetzt stays true even with no categories.
TEST_F(Zubehoerbearbeitung, KategorienNachDatumUndStatus)
{
    struct Fall {
        const char* heute;
        int knopf;
        std::size_t kategorien;
        const char* tabelle;
    };
    for (const Fall f : {Fall{"2026-12-12", 7, 7, "ZT_Zubehoer"}, {"2000-01-01", 1, 7, "ZT_Rahmen"},
                         {"3000-12-31", 9, 7, ""}, {"1999-12-31", 1, 0, ""}}) {
        const auto k = Z::FrameMatEinstellen(f.knopf, f.heute);
        EXPECT_TRUE(k.gesetzt);
        EXPECT_EQ(k.namen.size(), f.kategorien) << f.heute;
        EXPECT_EQ(T::AktuelleZubehoerTabelle, f.tabelle) << f.heute;
    }
    meldungen.clear();
    auto k = Z::FrameMatEinstellen(7, "2026-12-12");
    EXPECT_EQ(k.namen[4], "Rollläden und Sonnenschutz");
    // A leading 0, then five IDs, matching the five entries in k.zubehoer; 17 appears twice.
    EXPECT_EQ(T::ZubehoerIDs, (std::vector<std::int32_t>{0, 17, 100, 101, 102, 17}));
    ASSERT_EQ(k.zubehoer.size(), 5u);
    EXPECT_EQ(k.zubehoer[1].text, "Insektenschutz");
    EXPECT_EQ(k.zubehoer[1].herstellerkennung, "NORDHOLZ");
    // No picture file in the test's folder: one message per entry and the fallback picture.
    EXPECT_EQ(meldungen.size(), 5u);
    EXPECT_EQ(k.zubehoer[5 - 1].herstellerkennung, "ALVERO");
    EXPECT_EQ(k.zubehoer[0].bild, T::PicPfad + "nopic.bmp");

    // A withdrawn category is not offered; buttons past 15 categories are left out.
    unterbau().execute("UPDATE MK_Nordholz_IV68 SET Status = 1 WHERE Posinliste = 2");
    // With Posinliste 2 set to status 1, "Sprossen" moves up to index 1 of the button-1 list.
    EXPECT_EQ(Z::FrameMatEinstellen(1, "2026-12-12").namen[1], "Sprossen");
    // Twelve more valid categories take the count past 15, so button 16 still gets at most 15
    // names.
    for (int i = 0; i < 12; ++i)
        unterbau().execute("INSERT INTO MK_Nordholz_IV68 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status) "
                           "VALUES ('X', 'ZT_Glas', '2000-01-01', '3000-12-31', 20, 0)");
    EXPECT_EQ(Z::FrameMatEinstellen(16, "2026-12-12").namen.size(), 15u);

    // A missing material class table is reported and leaves the lists as they were.
    unterbau().execute("DROP TABLE MK_Nordholz_IV68");
    meldungen.clear();
    // Preset so the test can show that the failed call does not touch ZubehoerIDs.
    T::ZubehoerIDs = {0, 17};
    k = Z::FrameMatEinstellen(1, "2026-12-12");
    EXPECT_FALSE(k.gesetzt);
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(T::ZubehoerIDs, (std::vector<std::int32_t>{0, 17}));
}

// Each entry carries the print name, the maker code and the fallback picture, and the table read
// is remembered in FarbenTabelle. A missing colour table gives an empty list and one message
// naming it.
TEST_F(Zubehoerbearbeitung, FarblisteMitDruckname)
{
    auto farben = Z::Farbliste("FL_Rahmen");
    ASSERT_GE(farben.size(), 2u);
    EXPECT_EQ(farben[0].text, "RAL 9016 Verkehrsweiß");
    EXPECT_EQ(farben[0].herstellerkennung, "NORDHOLZ");
    EXPECT_EQ(farben[0].bild, T::PicPfad + "nopic.bmp"); // no picture files in the test's folder
    EXPECT_EQ(T::FarbenTabelle, "FL_Rahmen");
    meldungen.clear();
    EXPECT_TRUE(Z::Farbliste("FL_Fehlt").empty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("FL_Fehlt"), std::string::npos);
    // The header row is no cell to edit.
    g.SetRow(0);
    // Row 0 is the header, so the double-click chooses no editor.
    EXPECT_EQ(Z::GridZubehoerDblClick().art, Z::Editorart::Keine);
}

TEST_F(Zubehoerbearbeitung, MusterbilderAusDenStabtabellen)
{
    // Copies the lines on Picture3 each time a pattern is captured, so the number of patterns can
    // be compared with the number of captures.
    struct Aufnahme : Antwort {
        std::vector<std::vector<BildflaecheAufzeichnung::Linie>> linien;
        void SprossenbildAufnehmen(int) override
        {
            // The cast relies on Picture3 having been set to the BildflaecheAufzeichnung installed
            // below before any capture.
            linien.push_back(static_cast<BildflaecheAufzeichnung&>(FrmControls::Picture3()).Linien);
        }
    };
    auto aufnahme = std::make_shared<Aufnahme>();
    Z::OberflaecheSetzen(aufnahme);
    auto flaeche = std::make_shared<BildflaecheAufzeichnung>(1875, 1875);
    FrmControls::Picture3Setzen(flaeche);
    // A bar of no length at (40, 60) with relative coordinates is drawn at (4, 6).
    unterbau().execute("INSERT INTO SB_Kreuz (X1, Y1, X2, Y2, X1istabs, y1istabs, X2istabs, y2istabs, Status) "
                       "SELECT 40, 60, 40, 60, 0, 0, 0, 0, 0");
    const auto muster = Z::ListeFuellenSprossenbilder();
    ASSERT_EQ(muster.size(), aufnahme->linien.size());
    ASSERT_FALSE(muster.empty());
    EXPECT_EQ(muster[0].text, "Kreuz");
    // The first pattern holds three lines in all, the zero-length bar among them.
    EXPECT_EQ(aufnahme->linien[0].size(), 3u);
    bool punkt = false;
    // Looks for the bar that was stored at (40, 60) with relative coordinates.
    for (const auto& l : aufnahme->linien[0]) punkt |= l.x1 == 4 && l.y1 == 6 && l.x2 == 4 && l.y2 == 6;
    EXPECT_TRUE(punkt);
    // Every bar of every pattern is two pixels wide.
    for (const auto& bild : aufnahme->linien)
        for (const auto& l : bild) EXPECT_EQ(l.breite, 2);

    // A database name that leaves the data folder is refused.
    meldungen.clear();
    // A name that starts with "../" leads out of the data folder.
    T::SprossenbilderDatenbank = "../talv-unterbau.mdb";
    EXPECT_TRUE(Z::ListeFuellenSprossenbilder().empty());
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(Zubehoerbearbeitung, DerEditorPrueftZahlenGegenSeineGrenzen)
{
    // ohne is numeric with no limits of its own; its message shows the range 1 to 10000 it falls
    // back to. grenzen allows -10000 to 10000, leer is numeric but may stay empty, and text is
    // plain text.
    Z::Editorwahl ohne;
    ohne.art = Z::Editorart::Text, ohne.OnlyNumeric = true;
    Z::Editorwahl grenzen = ohne;
    grenzen.MinMaxPruefung = true, grenzen.Min = -10000, grenzen.Max = 10000;
    Z::Editorwahl leer = ohne;
    leer.OnlyNumericMitLeerwert = true;
    Z::Editorwahl text;
    text.art = Z::Editorart::Text;
    struct Fall {
        const Z::Editorwahl& wahl;
        const char* eingabe;
        bool ok;
        const char* ergebnis;
    };
    // A refused input returns "x" as the result. An empty input gives "0" under grenzen, "" under
    // leer and " " as plain text. "2.5" becomes "2,5", while "10000,5" is above the limit and
    // "1e9" is refused. The message is empty exactly when the input passes.
    for (const Fall f : {Fall{ohne, "0", false, "x"}, {ohne, "10001", false, "x"}, {ohne, "1", true, "1"},
                         {ohne, "10000", true, "10000"}, {ohne, "", false, "x"}, {ohne, "12a", false, "x"},
                         {ohne, "1e9", false, "x"}, {grenzen, "-10000", true, "-10000"}, {grenzen, "abc", false, "x"},
                         {grenzen, "", true, "0"}, {grenzen, "10000,5", false, "x"}, {grenzen, "2.5", true, "2,5"},
                         {leer, "", true, ""}, {text, "", true, " "}, {text, "O'Neil", true, "O'Neil"}}) {
        const auto p = Z::EditorPruefen(f.wahl, f.eingabe);
        EXPECT_EQ(p.ok, f.ok) << f.eingabe;
        EXPECT_EQ(p.ergebnis, f.ergebnis) << f.eingabe;
        EXPECT_EQ(p.meldung.empty(), f.ok) << f.eingabe;
    }
    EXPECT_EQ(Z::EditorPruefen(ohne, "0").meldung, "Bitte einen numerischen Wert zwischen '1' und '10000' eingeben");
    EXPECT_EQ(Z::EditorPruefen(grenzen, "abc").meldung,
              "Bitte einen numerischen Wert zwischen '-10000' und '10000' eingeben");
}

TEST_F(Zubehoerbearbeitung, DerEditorFolgtSpalteUndModus)
{
    const auto frei = einfuegen(100);   // place and M2 "variabel", M1 a value table, M3 empty
    const auto sprosse = einfuegen(4);  // glazing bars
    const auto leer = einfuegen(102);   // every mode empty
    using E = Z::Editorart;
    struct Fall {
        std::int32_t id;
        const char* spalte;
        E art;
        const char* tabelle;
        double min, max;
        const char* bezeichnung;
    };
    // Each case is a row, a column, the editor kind, its list table, its limits and its label, all
    // taken from the accessory's modes or the column.
    for (const Fall f : {Fall{frei, "Lage", E::Text, "", 0, 0, ""},
                         {frei, "M1", E::Liste, "PTZ_Normgroessen", 0, 0, ""},
                         {frei, "M2", E::Text, "", 300, 2500, "Höhe"},
                         {frei, "M3", E::Keine, "", 0, 0, ""},
                         {frei, "Innenfarbe", E::Farbliste, "FL_Rahmen", 0, 0, ""},
                         {frei, "Anzahl", E::Text, "", 0, 0, ""},
                         {frei, "EPmanuell", E::Text, "", 0, 100000, ""},
                         {frei, "UebernahmeKorrM2", E::Text, "", -10000, 10000, "Übernahme-Korr."},
                         {frei, "Einbaumass3", E::Text, "", -10000, 10000, ""},
                         {frei, "Bestellen", E::Liste, "E_janein", 0, 0, ""},
                         {frei, "BezeichnungPrint", E::Keine, "", 0, 0, ""},
                         {frei, "AutoEP", E::Keine, "", 0, 0, ""},
                         {sprosse, "Lage", E::Sprossenbilder, "G_Sprossenbilder", 0, 0, ""},
                         {sprosse, "Anzahl", E::Keine, "", 0, 0, ""},
                         {leer, "M1", E::Keine, "", 0, 0, ""},
                         {leer, "Lage", E::Keine, "", 0, 0, ""},
                         {leer, "Aussenfarbe", E::Keine, "", 0, 0, ""}}) {
        // EditorWaehlen takes a column index and a row ID, not a row number.
        const auto w = Z::EditorWaehlen(g.Spalte(f.spalte), f.id);
        EXPECT_EQ(w.art, f.art) << f.spalte;
        EXPECT_EQ(w.tabelle, f.tabelle) << f.spalte;
        EXPECT_EQ(w.Min, f.min) << f.spalte;
        EXPECT_EQ(w.Max, f.max) << f.spalte;
        EXPECT_EQ(w.Bezeichnung, f.bezeichnung) << f.spalte;
    }
    // The yes/no list is read from the order database by its full path. The M1 value table is read
    // from the position's manufacturer database.
    EXPECT_EQ(Z::EditorWaehlen(g.Spalte("Bestellen"), frei).db, T::PfadAuftragsdaten);
    EXPECT_EQ(Z::EditorWaehlen(g.Spalte("M1"), frei).db, "talv-unterbau.mdb");
}

TEST_F(Zubehoerbearbeitung, ListenEditorMitWertenAusDerTabelle)
{
    const auto id = einfuegen(100);
    // The yes/no list of the order database is found by its full path.
    g.SetRow(g.ZeileMit("ID", id));
    g.SetCol(g.Spalte("Bestellen"));
    antwort->text = "nein";
    Z::GridZubehoerDblClick();
    ASSERT_EQ(antwort->auftraege.size(), 1u);
    EXPECT_EQ(antwort->auftraege[0].werte, (std::vector<std::string>{"ja", "nein"}));
    EXPECT_TRUE(T::EditOK);
    EXPECT_EQ(zubehoerWert(id, "Bestellen").toText(), "nein");

    // Withdrawn values are not offered.
    g.SetCol(g.Spalte("M1"));
    antwort->text = "1000";
    Z::GridZubehoerDblClick();
    // Only 600, 800 and 1000 are offered; the withdrawn values are left out.
    EXPECT_EQ(antwort->auftraege.back().werte, (std::vector<std::string>{"600", "800", "1000"}));
    EXPECT_EQ(zubehoerWert(id, "M1").toDouble(), 1000.0);

    // A missing list table: reported, no editor, the cell and a stale EditOK left behind.
    unterbau().execute("DROP TABLE PTZ_Normgroessen");
    meldungen.clear();
    T::EditOK = true;
    // With the list table gone no editor opens, so the request count stays at two. EditOK is reset
    // to false and the cell keeps "1000".
    Z::GridZubehoerDblClick();
    EXPECT_FALSE(T::EditOK);
    EXPECT_EQ(antwort->auftraege.size(), 2u);
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(g.Text(g.Row(), "M1"), "1000");

    // "Abbrechen" leaves the cell as it was.
    g.SetCol(g.Spalte("Kommentar"));
    // The cancelled editor still counts as a request, but nothing is written and EditOK stays
    // false.
    antwort->abbrechen = true;
    Z::GridZubehoerDblClick();
    EXPECT_FALSE(T::EditOK);
    EXPECT_EQ(g.Text(g.Row(), "Kommentar"), "");
}

TEST_F(Zubehoerbearbeitung, ZellenWerdenGespeichertUndNeuBerechnet)
{
    const auto id = einfuegen(100);
    // The stored 1234.5 is shown formatted, and GP is recomputed to the same amount.
    bearbeiten(id, "EPmanuell", "1234,5");
    EXPECT_EQ(zubehoerWert(id, "EPmanuell").toDouble(), 1234.5);
    EXPECT_EQ(g.Text(g.Row(), "EPmanuell"), "1.234,50");
    EXPECT_EQ(g.Text(g.Row(), "GP"), "1.234,50");
    // An empty manual price is stored as -1 and shown empty; GP falls back to the AutoEP of 85,00.
    bearbeiten(id, "EPmanuell", "");
    EXPECT_EQ(zubehoerWert(id, "EPmanuell").toDouble(), -1.0);
    EXPECT_EQ(g.Text(g.Row(), "EPmanuell"), "");
    EXPECT_EQ(g.Text(g.Row(), "GP"), "85,00");

    // An empty measure becomes 0 in both the grid and the table.
    bearbeiten(id, "Einbaumass1", "");
    EXPECT_EQ(g.Text(g.Row(), "Einbaumass1"), "0");
    EXPECT_EQ(zubehoerWert(id, "Einbaumass1").toDouble(), 0.0);
    // The apostrophe is stored as typed.
    bearbeiten(id, "Kommentar", "O'Neil");
    EXPECT_EQ(zubehoerWert(id, "Kommentar").toText(), "O'Neil");

    // A new field takes all three measures over and leaves the third current.
    bearbeiten(id, "Feld", "12");
    EXPECT_EQ(zubehoerWert(id, "Feld").toText(), "12");
    EXPECT_EQ(g.Col(), g.Spalte("M3"));

    // A colour takeover stores the chosen colour's maker code with its ID.
    g.SetCol(g.Spalte("Aussenfarbe"));
    // The colour is given as ID 2, maker code, name and an empty picture. Its ID goes to
    // FarbeAussen and its maker code to FarbeAussenHerstellerkennung, and the global maker code is
    // left empty afterwards.
    Z::FarbeUebernehmen({2, "ALVERO", "Anthrazitgrau", ""});
    EXPECT_EQ(zubehoerWert(id, "FarbeAussen").toInt(), 2);
    EXPECT_EQ(zubehoerWert(id, "FarbeAussenHerstellerkennung").toText(), "ALVERO");
    EXPECT_EQ(g.Text(g.Row(), "Aussenfarbe"), "Anthrazitgrau");
    EXPECT_TRUE(T::FarbeHerstellerkennung.empty());

    // A value the column cannot take is refused, and the list shows the stored row again.
    meldungen.clear();
    // "abc" cannot go into M1. One message is shown and the grid row is refilled from the stored
    // value.
    bearbeiten(id, "M1", "abc");
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(g.Text(g.ZeileMit("ID", id), "M1"), zubehoerWert(id, "M1").toText());
}

TEST_F(Zubehoerbearbeitung, MusterUebernahmeSchreibtLageUndAnzahl)
{
    // Catalogue entry 4 has glazing bars. A double-click on Lage opens the pattern editor and
    // points SprossenbilderDatenbank at the manufacturer database. Taking the second pattern
    // writes its name to Lage and its count to Anzahl, and creates a table named after the row ID.
    const auto id = einfuegen(4);
    g.SetRow(g.ZeileMit("ID", id));
    g.SetCol(g.Spalte("Lage"));
    const auto wahl = Z::GridZubehoerDblClick();
    EXPECT_EQ(wahl.art, Z::Editorart::Sprossenbilder);
    EXPECT_EQ(T::SprossenbilderDatenbank, "talv-unterbau.mdb");
    const auto muster = Z::ListeFuellenSprossenbilder();
    ASSERT_GE(muster.size(), 2u);
    Z::SprossenbildUebernehmen(muster[1]);
    EXPECT_EQ(zubehoerWert(id, "Lage").toText(), "Drei senkrecht");
    EXPECT_EQ(zubehoerWert(id, "Anzahl").toDouble(), 3.0);
    EXPECT_TRUE(hatTabelle("Sprossenbild_An1_" + std::to_string(id)));
}

TEST_F(Zubehoerbearbeitung, GeloeschteZeilenVerlassenDieListe)
{
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(einfuegen(101));
    // Removing the third of five rows leaves the header and four rows; its ID is no longer found
    // and the list is scrolled to row 2.
    Z::LoescheAusZubehoerliste(std::to_string(ids[2]), kPosition);
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.ZeileMit("ID", ids[2]), 0);
    EXPECT_EQ(g.TopRow(), 2);
    // An ID that is not in the list changes nothing.
    Z::LoescheAusZubehoerliste("999", kPosition);
    EXPECT_EQ(g.Rows(), 5);

    // The only row: the list is filled again from the table.
    auftrag().execute("DELETE FROM An1Zubehoer");
    pb.ListeFuellenZubehoer(kPosition, false);
    einfuegen(101);
    auftrag().execute("DELETE FROM An1Zubehoer");
    Z::LoescheAusZubehoerliste(g.Text(1, "ID"), kPosition);
    EXPECT_EQ(g.Rows(), 1);
}

TEST_F(Zubehoerbearbeitung, StandardzubehoerDesTyps)
{
    auto zp = [&] { return unterbau().queryValue("SELECT ZPalways FROM T_Nordholz_IV68 WHERE ID = 1").toText(); };
    // A blank ZPalways means no standard table yet. Saving names one ZP_AUTO_ plus type table plus
    // type ID, stores that name and leaves the table empty for an empty list.
    unterbau().execute("UPDATE T_Nordholz_IV68 SET ZPalways = ' ' WHERE ID = 1");
    // The empty list empties the type's standard.
    Z::StandardzubehoerSpeichern();
    EXPECT_EQ(zp(), "ZP_AUTO_T_Nordholz_IV68_1");
    EXPECT_EQ(unterbau().queryValue("SELECT COUNT(*) FROM ZP_AUTO_T_Nordholz_IV68_1").toInt(), 0);
    EXPECT_EQ(meldungen.back(), "Die Einstellungen wurden gespeichert.");

    const auto id = einfuegen(100);
    // The lowercase maker code is saved as NORDHOLZ and the NULL manual price as -1.
    auftrag().execute("UPDATE An1Zubehoer SET Herstellerkennung = 'nordholz', EPmanuell = NULL WHERE ID = ?", {Value(id)});
    einfuegen(101);
    Z::StandardzubehoerSpeichern();
    // Two saves still leave two rows, one per accessory, each with the validity dates and status
    // shown.
    Z::StandardzubehoerSpeichern(); // the second save replaces the rows
    auto rs = unterbau().query("SELECT ZubehoerID, Herstellerkennung, manuEP, DatumVon, DatumBis, Status FROM "
                               "ZP_AUTO_T_Nordholz_IV68_1 ORDER BY ID");
    std::vector<std::string> zeilen;
    for (; !rs.eof(); rs.moveNext())
        zeilen.push_back(rs.value(0).toText() + "|" + rs.value(1).toText() + "|" + rs.value(2).toText() + "|" +
                         rs.value(3).toText() + "|" + rs.value(4).toText() + "|" + rs.value(5).toText());
    EXPECT_EQ(zeilen, (std::vector<std::string>{"100|NORDHOLZ|-1|2000-01-01|3000-12-31|0",
                                                "101|NORDHOLZ|-1|2000-01-01|3000-12-31|0"}));

    // A gone type row: reported, nothing written.
    unterbau().execute("DELETE FROM T_Nordholz_IV68 WHERE ID = 1");
    meldungen.clear();
    Z::StandardzubehoerSpeichern();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("T_Nordholz_IV68"), std::string::npos);
}

} // namespace
} // namespace angebotstest
