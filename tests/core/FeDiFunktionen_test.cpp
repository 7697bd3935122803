/*
 * Tests the FeDiFunktionen database helpers against a scratch database file: GetDBWert and
 * SetDBWert, the per-file connection cache, and adding, deleting, copying and transferring rows.
 * The fixture builds the tables G_Zubehoer and Kunden in that file and installs it as the fixed
 * Auftragsdaten database through the TALVDeklarationen globals. It also swaps the Meldung handler,
 * so shown messages pile up in meldungen instead of reaching the user. TearDown undoes all three,
 * so every test starts with an empty connection cache. Most checks read back through lesen on the
 * fixed connection to see what a call really wrote.
 */
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenDatenbank.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using platform::db::Connection;
using platform::db::OpenMode;
using platform::db::Value;
namespace T = TALVDeklarationen;
namespace F = FeDiFunktionen;

namespace {

struct FeDiTest : ::testing::Test {
    // Declared before pfad so it is built first, since pfad is derived from it.
    testsupport::TempDir dir;
    std::string pfad = dir.str() + "Auftragsdaten.mdb";
    std::vector<std::string> meldungen;
    Meldung::Handler alterHandler;

    // Rows get IDs 1 to 3 from the counter. Row 1 is Griff/AB/12.5/01067 with a Null Notiz, row 2
    // is Griff/CD/14/'' with the text 'Null' as Notiz, and row 3 has an empty Bezeichnung, AB and
    // 3. Anzahl stays Null everywhere. Kunden keys are the texts '5' and 'K7'.
    void SetUp() override
    {
        auto con = Connection::open(pfad, OpenMode::Create);
        for (const char* sql : {
                 "CREATE TABLE G_Zubehoer (ID COUNTER, Bezeichnung TEXT(50), Herstellerkennung TEXT(10), "
                 "Preis DOUBLE, Anzahl LONG, Plz TEXT(10), Notiz MEMO)",
                 "INSERT INTO G_Zubehoer (Bezeichnung, Herstellerkennung, Preis, Plz, Notiz) VALUES ('Griff', 'AB', 12.5, '01067', NULL)",
                 "INSERT INTO G_Zubehoer (Bezeichnung, Herstellerkennung, Preis, Plz, Notiz) VALUES ('Griff', 'CD', 14, '', 'Null')",
                 "INSERT INTO G_Zubehoer (Bezeichnung, Herstellerkennung, Preis) VALUES ('', 'AB', 3)",
                 "CREATE TABLE Kunden (ID COUNTER, Kundennummer TEXT(10), Name TEXT(50))",
                 "INSERT INTO Kunden (Kundennummer, Name) VALUES ('5', 'Fünf')",
                 "INSERT INTO Kunden (Kundennummer, Name) VALUES ('K7', 'Sieben')",
             })
            con->execute(sql);
        // Path and connection together make this file the fixed database, which GetDBWert and
        // Verbindung answer with the existing connection.
        T::PfadAuftragsdaten = pfad;
        T::ConAuftragsdaten = con;
        // SetzeHandler hands back the previous handler, kept so TearDown can put it back.
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
    }
    void TearDown() override
    {
        // The handler goes back first, and the cache is emptied before the fixed connection is
        // dropped, so no cached connection outlives the test's file.
        Meldung::SetzeHandler(alterHandler);
        F::VerbindungsCacheLeeren();
        T::ConAuftragsdaten.reset();
    }
    // Value of the first column of the first row only; it is meant for single-value queries.
    Value lesen(const std::string& sql) { return T::ConAuftragsdaten->query(sql).value(0); }
    std::int64_t anzahl(const std::string& tabelle) { return lesen("SELECT count(*) FROM " + tabelle).toInt(); }
};

} // namespace

// Each case looks up one column of the first row whose key matches, optionally narrowed by
// Herstellerkennung. For example, Bezeichnung 'Griff' matches rows 1 and 2 and gives 12.5, while
// adding 'CD' selects row 2 and gives 14. With ID 1 and 'CD' no row matches, so the result is an
// empty Value.
TEST_F(FeDiTest, GetDBWertMatchesKeysLikeTheDatabasesAlwaysDid)
{
    const struct {
        const char* tabelle;
        const char* schluesselSpalte;
        const char* schluessel;
        const char* spalte;
        const char* hersteller;
        Value erwartet;
    } faelle[] = {
        {"G_Zubehoer", "ID", "1", "Preis", "", Value(12.5)},
        {"g_zubehoer", "id", "2", "PREIS", "", Value(14.0)},          // names without regard to case
        {"G_Zubehoer", "ID", "99", "Preis", "", Value()},             // no row
        {"G_Zubehoer", "ID", "1", "Notiz", "", Value()},              // Null
        {"G_Zubehoer", "ID", "2", "Notiz", "", Value()},              // the text "Null"
        {"G_Zubehoer", "ID", "1", "Plz", "", Value("01067")},
        {"Kunden", "Kundennummer", "5", "Name", "", Value("Fünf")},   // a number key against a text key
        {"Kunden", "Kundennummer", "k7", "Name", "", Value("Sieben")}, // texts compare without case
        {"G_Zubehoer", "Bezeichnung", "", "Preis", "", Value(3.0)},   // an empty key is an empty text
        {"G_Zubehoer", "Bezeichnung", "Griff", "Preis", "", Value(12.5)},
        {"G_Zubehoer", "Bezeichnung", "Griff", "Preis", "CD", Value(14.0)},
        {"G_Zubehoer", "ID", "1", "Preis", "CD", Value()},
        {"G_Zubehoer", "Bezeichnung", "x' OR '1'='1", "Preis", "", Value()},
    };
    // The second time each lookup runs the query its shape kept from the first.
    for (const char* mal : {"first", "kept"})
        for (const auto& f : faelle)
            EXPECT_EQ(F::GetDBWert(pfad, f.tabelle, f.schluesselSpalte, f.schluessel, f.spalte, f.hersteller, false), f.erwartet)
                << mal << ": " << f.tabelle << "." << f.spalte << " where " << f.schluesselSpalte << " = '" << f.schluessel
                << "' / " << f.hersteller;
}

// Another program changes the tables behind a kept lookup: the lookup checks the names again and
// says which one is missing, and reads a table made anew.
TEST_F(FeDiTest, AKeptLookupFollowsTablesChangedElsewhere)
{
    // Yields the error description, or 'kein Fehler' when the lookup raises nothing, so the
    // expectations below can print it.
    const auto fehler = [&](const char* spalte) {
        try {
            F::GetDBWert(pfad, "Kunden", "Kundennummer", "k7", spalte);
        } catch (const TalvError& e) {
            return e.description;
        }
        return std::string("kein Fehler");
    };
    // This first call leaves a kept lookup for Kunden that the changes below must not fool.
    EXPECT_EQ(F::GetDBWert(pfad, "Kunden", "Kundennummer", "k7", "Name"), Value("Sieben"));
    {
        // A separate connection, closed at the end of the block, stands for the other program.
        Connection anderes(pfad);
        anderes.execute("ALTER TABLE Kunden RENAME TO Altkunden");
        anderes.execute("CREATE TABLE Kunden (ID COUNTER, Kundennummer TEXT(10), Name TEXT(50))");
        anderes.execute("INSERT INTO Kunden (Kundennummer, Name) VALUES ('K7', 'Neu')");
    }
    EXPECT_EQ(F::GetDBWert(pfad, "Kunden", "Kundennummer", "k7", "Name"), Value("Neu"));
    {
        Connection anderes(pfad);
        anderes.execute("DROP TABLE Kunden");
        anderes.execute("CREATE TABLE Kunden (ID COUNTER, Kundennummer TEXT(10), Vorname TEXT(50))");
    }
    // The stream argument calls fehler a second time only to print the text when the expectation
    // fails.
    EXPECT_NE(fehler("Name").find("Die Spalte 'Name' gibt es in der Tabelle 'Kunden' nicht"), std::string::npos) << fehler("Name");
    Connection(pfad).execute("DROP TABLE Kunden");
    // With the table gone, the message names the table rather than the column.
    EXPECT_NE(fehler("Vorname").find("Die Tabelle 'Kunden' gibt es"), std::string::npos) << fehler("Vorname");
}

// Every name check and key type check must fail before anything is run, so neither the injected
// DROP nor a write takes effect.
TEST_F(FeDiTest, UnknownNamesAndMismatchedKeysRaiseAndChangeNothing)
{
    const struct {
        const char* tabelle;
        const char* schluesselSpalte;
        const char* schluessel;
        const char* spalte;
        std::int64_t nummer;
    } faelle[] = {
        {"Fehlt", "ID", "1", "Preis", TalvErrorNr::Datenbank},
        {"G_Zubehoer; DROP TABLE Kunden", "ID", "1", "Preis", TalvErrorNr::Datenbank},
        {"G_Zubehoer", "ID", "1", "Preis FROM Kunden --", TalvErrorNr::Datenbank},
        {"G_Zubehoer", "ID = 1 OR 1", "1", "Preis", TalvErrorNr::Datenbank},
        {"G_Zubehoer", "ID", "eins", "Preis", TalvErrorNr::Typunvertraeglich}, // a text against a numeric key
    };
    for (const auto& f : faelle) {
        try {
            F::GetDBWert(pfad, f.tabelle, f.schluesselSpalte, f.schluessel, f.spalte);
            ADD_FAILURE() << "no error for " << f.tabelle << "." << f.spalte;
        } catch (const TalvError& e) {
            EXPECT_EQ(e.number, f.nummer) << e.description;
        }
        // The same inputs make SetDBWert raise too; the checks after the loop prove nothing was
        // written or dropped.
        EXPECT_THROW(F::SetDBWert(pfad, f.tabelle, f.schluesselSpalte, f.schluessel, f.spalte, Value(1)), TalvError);
    }
    EXPECT_TRUE(Funktionen::TabelleExistiert("Kunden", T::ConAuftragsdaten));
    EXPECT_EQ(lesen("SELECT Preis FROM G_Zubehoer WHERE ID = 1"), Value(12.5));
}

TEST_F(FeDiTest, SetDBWertStoresAsTheColumnsTypeAsks)
{
    // Set explicitly because the parse of '7,25' below depends on the decimal separator: with
    // Komma it reads as 7.25.
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
    F::SetDBWert(pfad, "G_Zubehoer", "ID", "1", "Preis", Value(2.5));
    EXPECT_EQ(lesen("SELECT Preis FROM G_Zubehoer WHERE ID = 1"), Value(2.5));
    F::SetDBWert(pfad, "G_Zubehoer", "ID", "1", "Preis", Value("7,25")); // a number text in the user's locale
    EXPECT_EQ(lesen("SELECT Preis FROM G_Zubehoer WHERE ID = 1"), Value(7.25));
    F::SetDBWert(pfad, "G_Zubehoer", "ID", "1", "Anzahl", Value("3"));
    EXPECT_EQ(lesen("SELECT Anzahl FROM G_Zubehoer WHERE ID = 1"), Value(3));
    // An unparsable text for a DOUBLE column raises, and the earlier 7.25 stays.
    EXPECT_THROW(F::SetDBWert(pfad, "G_Zubehoer", "ID", "1", "Preis", Value("viel")), TalvError);
    EXPECT_EQ(lesen("SELECT Preis FROM G_Zubehoer WHERE ID = 1"), Value(7.25));

    // text columns keep texts exactly, injection-looking ones included
    const std::string boese = "x'; DROP TABLE Kunden;--";
    F::SetDBWert(pfad, "G_Zubehoer", "ID", "2", "Plz", Value("01067"));
    F::SetDBWert(pfad, "G_Zubehoer", "ID", "3", "Bezeichnung", Value(boese));
    EXPECT_EQ(lesen("SELECT Plz FROM G_Zubehoer WHERE ID = 2"), Value("01067"));
    EXPECT_EQ(F::GetDBWert(pfad, "G_Zubehoer", "ID", "3", "Bezeichnung"), Value(boese));
    // The hostile text also works as a key and finds row 3, so it is passed as data rather than
    // spliced into the SQL.
    EXPECT_EQ(F::GetDBWert(pfad, "G_Zubehoer", "Bezeichnung", boese, "ID"), Value(3));
    EXPECT_TRUE(T::ConAuftragsdaten->hasTable("Kunden"));

    // nothing written for an empty text or Empty; Null writes '' into a text column
    F::SetDBWert(pfad, "G_Zubehoer", "ID", "1", "Bezeichnung", Value(""));
    // Both this call and the empty text above leave 'Griff' untouched. Only Value::null clears the
    // column, and into a TEXT column it writes '' rather than Null.
    F::SetDBWert(pfad, "G_Zubehoer", "ID", "1", "Bezeichnung", Value());
    EXPECT_EQ(lesen("SELECT Bezeichnung FROM G_Zubehoer WHERE ID = 1"), Value("Griff"));
    F::SetDBWert(pfad, "G_Zubehoer", "ID", "1", "Bezeichnung", Value::null());
    EXPECT_EQ(lesen("SELECT Bezeichnung FROM G_Zubehoer WHERE ID = 1"), Value(""));

    // every row with the key changes; a number key meets a text key column as text
    F::SetDBWert(pfad, "G_Zubehoer", "Herstellerkennung", "ab", "Anzahl", Value(9));
    EXPECT_EQ(lesen("SELECT count(*) FROM G_Zubehoer WHERE Anzahl = 9"), Value(2));
    F::SetDBWert(pfad, "Kunden", "Kundennummer", "5", "Name", Value("Neu"));
    EXPECT_EQ(F::GetDBWert(pfad, "Kunden", "Kundennummer", "5", "Name"), Value("Neu"));

    // a column without a declared type keeps numbers and texts as they are given
    T::ConAuftragsdaten->execute("CREATE TABLE Frei (ID COUNTER, Wert)");
    // The column Wert has no declared type, so SetDBWert stores 2.5 and '01067' as given: the
    // leading zero survives because nothing converts it.
    T::ConAuftragsdaten->execute("INSERT INTO Frei (Wert) VALUES (NULL)");
    F::SetDBWert(pfad, "Frei", "ID", "1", "Wert", Value(2.5));
    EXPECT_EQ(F::GetDBWert(pfad, "Frei", "ID", "1", "Wert"), Value(2.5));
    F::SetDBWert(pfad, "Frei", "ID", "1", "Wert", Value("01067"));
    EXPECT_EQ(F::GetDBWert(pfad, "Frei", "ID", "1", "Wert"), Value("01067"));
}

// Different spellings, case, './/' and a symlink all resolve to one file and share one cached
// connection.
TEST_F(FeDiTest, OneConnectionPerFileWhateverTheSpelling)
{
    const std::string anderer = dir.str() + "Zubehoer.mdb";
    Connection(anderer, OpenMode::Create).execute("CREATE TABLE t (ID COUNTER, a TEXT(5))");
    auto erste = F::Verbindung(anderer);
    EXPECT_EQ(F::Verbindung(dir.str() + "ZUBEHOER.MDB"), erste);
    EXPECT_EQ(F::Verbindung(dir.str() + ".//zubehoer.mdb"), erste);
    std::filesystem::create_symlink(anderer, dir / "verweis.mdb");
    EXPECT_EQ(F::Verbindung(dir.str() + "verweis.mdb"), erste);
    EXPECT_EQ(F::VerbindungsCacheAnzahl(), 1u);
    // a differently spelled path of a fixed database takes the fixed connection, not a new one
    EXPECT_EQ(F::Verbindung(dir.str() + "auftragsdaten.MDB"), T::ConAuftragsdaten);
    EXPECT_EQ(F::VerbindungsCacheAnzahl(), 1u);
    // a file that cannot be opened is not cached
    EXPECT_THROW(F::Verbindung(dir.str() + "fehlt.mdb"), TalvError);
    EXPECT_EQ(F::VerbindungsCacheAnzahl(), 1u);
    // 'T' finds the table 't' without regard to case. With no row ID 1 there is nothing to update,
    // and the read after shows no row appeared.
    F::SetDBWert(dir.str() + "zubehoer.mdb", "T", "ID", "1", "a", Value("x")); // no row: nothing happens
    EXPECT_EQ(F::GetDBWert(anderer, "t", "ID", "1", "a"), Value());
}

TEST_F(FeDiTest, NeuerDatensatzUndDatensatzLoeschen)
{
    // The table already holds three rows, so the counter gives 4.
    const std::int32_t id = F::NeuerDatensatz(pfad, "G_Zubehoer");
    EXPECT_EQ(id, 4);
    EXPECT_EQ(anzahl("G_Zubehoer"), 4);
    EXPECT_THROW(F::NeuerDatensatz(pfad, "Fehlt"), TalvError);
    // a database other than the fixed ones is opened for the call only
    const std::string anderer = dir.str() + "Vorlage.mdb";
    Connection(anderer, OpenMode::Create).execute("CREATE TABLE v (ID COUNTER, a TEXT(5))");
    // 'V' finds table v case-insensitively. The cache count of 0 shows this connection was not
    // kept after the call.
    EXPECT_EQ(F::NeuerDatensatz(anderer, "V"), 1);
    EXPECT_EQ(F::VerbindungsCacheAnzahl(), 0u);

    // An unknown ID shows no message either, unlike an unknown table.
    F::DatensatzLoeschen(pfad, "G_Zubehoer", 99); // no such ID: nothing deleted, nothing shown
    EXPECT_EQ(anzahl("G_Zubehoer"), 4);
    EXPECT_TRUE(meldungen.empty());
    F::DatensatzLoeschen(pfad, "g_zubehoer", 2);
    EXPECT_EQ(anzahl("G_Zubehoer"), 3);
    EXPECT_EQ(F::GetDBWert(pfad, "G_Zubehoer", "ID", "2", "Preis"), Value());
    F::DatensatzLoeschen(anderer, "v", 1);
    EXPECT_EQ(Connection(anderer).query("SELECT count(*) FROM v").value(0), Value(0));

    // An unknown table is reported through Meldung instead of raising, and nothing is deleted.
    F::DatensatzLoeschen(pfad, "Fehlt", 1);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Die Tabelle 'Fehlt' ist in der Datenbank '" + pfad + "' nicht enthalten oder im falschen Format.");
    EXPECT_EQ(anzahl("G_Zubehoer"), 3);

    // the pieces of the message go through the language table, the names do not
    testsupport::writeFile(dir / "standards/language.ini",
                           "[Die Tabelle ']\nEnglisch=The table '\n"
                           "[' ist in der Datenbank ']\nEnglisch=' is not in the database '\n"
                           "[' nicht enthalten oder im falschen Format.]\nEnglisch=' or has the wrong format.\n");
    T::ProgrammPfad = dir.str();
    T::Sprache = "Englisch";
    F::DatensatzLoeschen(pfad, "Fehlt", 1);
    // Reset before the ASSERT below, so a failure there cannot leave English and this path set for
    // later tests.
    T::ProgrammPfad.clear();
    T::Sprache.clear();
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1], "The table 'Fehlt' is not in the database '" + pfad + "' or has the wrong format.");
}

TEST_F(FeDiTest, RowsAreCopiedByColumnPosition)
{
    // within a table: every field from position 1 on, read through GetDBWert
    {
        auto rs = T::ConAuftragsdaten->query("SELECT * FROM G_Zubehoer");
        // Row 1 is copied into a new row, ID 4. The recordset is left on that row, so Anzahl can
        // be set on it directly before update.
        const Value neu = F::DatensatzKopieren(rs, pfad, "G_Zubehoer", 1);
        EXPECT_EQ(neu, Value(4));
        EXPECT_EQ(rs.value("ID"), Value(4)) << "the recordset stays on the new row";
        rs.setValue("Anzahl", 5);
        rs.update();
    }
    // The concatenation shows each copied field: Griff, AB, 12.5 and 01067 come from row 1, and 5
    // was set afterwards.
    EXPECT_EQ(lesen("SELECT Bezeichnung || '/' || Herstellerkennung || '/' || Preis || '/' || Plz || '/' || Anzahl "
                    "FROM G_Zubehoer WHERE ID = 4"),
              Value("Griff/AB/12.5/01067/5"));

    // into another database whose table has its columns in another order: by position, not name
    const std::string ziel = dir.str() + "talv-unterbau.mdb";
    Connection zielCon(ziel, OpenMode::Create);
    zielCon.execute("CREATE TABLE Kopie (ID COUNTER, Name TEXT(50), Kundennummer TEXT(10), Rest TEXT(5))");
    // The row already present makes the transferred row ID 2.
    zielCon.execute("INSERT INTO Kopie (Name) VALUES ('schon da')");
    // Kunden's fields after ID (Kundennummer, then Name) land in Kopie's second and third columns,
    // Name and Kundennummer, so K7 ends up under Name. Kopie's extra column Rest is allowed.
    const std::int32_t neu = F::DatensatzUebertragen(*T::ConAuftragsdaten, "Kunden", 2, zielCon, "kopie");
    EXPECT_EQ(neu, 2);
    auto rs = zielCon.query("SELECT Name, Kundennummer FROM Kopie WHERE ID = 2");
    EXPECT_EQ(rs.value("Name"), Value("K7"));
    EXPECT_EQ(rs.value("Kundennummer"), Value("Sieben"));

    // a missing source row or a narrower target adds nothing
    EXPECT_THROW(F::DatensatzUebertragen(*T::ConAuftragsdaten, "Kunden", 99, zielCon, "Kopie"), TalvError);
    // G_Zubehoer has more fields than Kopie has columns, so the transfer is refused.
    EXPECT_THROW(F::DatensatzUebertragen(*T::ConAuftragsdaten, "G_Zubehoer", 1, zielCon, "Kopie"), TalvError);
    // a text copied into a numeric column by position is refused, and the new row goes again
    zielCon.execute("CREATE TABLE Zahlen (ID COUNTER, Wert DOUBLE, Name TEXT(50))");
    // K7 would land in the DOUBLE column Wert. The counts after show that Kopie kept its two rows
    // and that the new Zahlen row was removed again.
    EXPECT_THROW(F::DatensatzUebertragen(*T::ConAuftragsdaten, "Kunden", 2, zielCon, "Zahlen"), TalvError);
    EXPECT_EQ(zielCon.query("SELECT count(*) FROM Kopie").value(0), Value(2));
    EXPECT_EQ(zielCon.query("SELECT count(*) FROM Zahlen").value(0), Value(0));
}

TEST_F(FeDiTest, TabelleExistiertWhateverTheCase)
{
    for (const char* name : {"Kunden", "KUNDEN", "kunden", "g_ZUBEHOER"})
        EXPECT_TRUE(Funktionen::TabelleExistiert(name, *T::ConAuftragsdaten)) << name;
    // Only case is ignored: a trailing blank is not trimmed, and the empty name matches nothing.
    for (const char* name : {"Kunde", "", "Kunden "})
        EXPECT_FALSE(Funktionen::TabelleExistiert(name, *T::ConAuftragsdaten)) << name;
}

TEST_F(FeDiTest, TextKeysAreFoundThroughAnIndexOnceAskedForByAValidCall)
{
    auto indexe = [&] {
        return lesen("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'talv_nocase*'").toInt();
    };
    // a call that fails asks for no index
    EXPECT_THROW(F::GetDBWert(pfad, "Kunden", "Kundennummer", "k7", "Fehlt"), TalvError);
    EXPECT_THROW(F::SetDBWert(pfad, "Kunden", "Kundennummer", "k7", "Fehlt", Value("x")), TalvError);
    EXPECT_EQ(indexe(), 0);
    EXPECT_EQ(F::GetDBWert(pfad, "Kunden", "Kundennummer", "k7", "Name"), Value("Sieben"));
    F::SetDBWert(pfad, "G_Zubehoer", "Herstellerkennung", "cd", "Anzahl", Value(4));
    // One index per text key column used: Kunden.Kundennummer and G_Zubehoer.Herstellerkennung.
    EXPECT_EQ(indexe(), 2);
    // The query plan of a case-insensitive comparison on Kundennummer names the created index, so
    // lookups really go through it.
    EXPECT_NE(T::ConAuftragsdaten->query("EXPLAIN QUERY PLAN SELECT Name FROM Kunden WHERE Kundennummer = ? COLLATE NOCASE",
                                         {Value("K7")}).value("detail").toText().find("talv_nocase_Kunden_Kundennummer"),
              std::string::npos);
    EXPECT_EQ(F::GetDBWert(pfad, "Kunden", "KUNDENNUMMER", "K7", "Name"), Value("Sieben"));
    // The key 'cd' matched only row 2, so row 1's Anzahl is still Null.
    EXPECT_EQ(F::GetDBWert(pfad, "G_Zubehoer", "ID", "2", "Anzahl"), Value(4));
    EXPECT_EQ(F::GetDBWert(pfad, "G_Zubehoer", "ID", "1", "Anzahl"), Value());
}
