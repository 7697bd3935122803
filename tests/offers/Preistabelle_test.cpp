// Looking up a price by column and row key, with the bounds, the order of fields and rows, and
// what a missing table, row or price gives.
#include "AngebotsTestumgebung.h"

#include "offers/FeDiFunktionenPreistabelle.h"

#include <cmath>

namespace angebotstest {
namespace {

using FeDiFunktionen::GetPreisAusPreistabelle;
using FeDiFunktionen::PreisNichtGefunden;

// Each test adds four small price tables through unterbau(). The lookups find them again via
// T::PfadUnterbau, so both reach the same database.
class Preistabelle : public AngebotsTest {
protected:
    void SetUp() override
    {
        AngebotsTest::SetUp();
        auto& u = unterbau();
        // Rows 600, 900, 1200; the price tells field and row: width key + row key / 10000.
        u.execute("CREATE TABLE PT_Test (ID INTEGER PRIMARY KEY, Hoehe INTEGER, \"800\" REAL, \"1000\" REAL, "
                  "\"1200\" REAL, Status INTEGER)");
        // With h = 900 the row holds 800.09, 1000.09 and 1200.09, so each result shows which
        // column and row it came from.
        for (int h : {600, 900, 1200})
            u.execute("INSERT INTO PT_Test (Hoehe, \"800\", \"1000\", \"1200\", Status) VALUES (?, ?, ?, ?, 0)",
                      {h, 800 + h / 10000.0, 1000 + h / 10000.0, 1200 + h / 10000.0});
        // The columns are stored as 1000, 800, 1200, and x = 700 yields 1000: the lookup takes the
        // first column in stored order whose key reaches x, not the smallest such key.
        u.execute("CREATE TABLE PT_Vertauscht (ID INTEGER PRIMARY KEY, Hoehe INTEGER, \"1000\" REAL, \"800\" REAL, \"1200\" REAL)");
        u.execute("INSERT INTO PT_Vertauscht (Hoehe, \"1000\", \"800\", \"1200\") VALUES (500, 1000, 800, 1200)");
        // This table has no rows, so every lookup on it comes back as not found.
        u.execute("CREATE TABLE PT_Leer (ID INTEGER PRIMARY KEY, Hoehe INTEGER, \"800\" REAL)");
        // The row keys here are REAL. The first row has a NULL price, and exact lookups for 900
        // and 1000 match the keys 900.5 and 1000.5.
        u.execute("CREATE TABLE PT_Luecke (ID INTEGER PRIMARY KEY, Hoehe REAL, \"800\" REAL)");
        u.execute("INSERT INTO PT_Luecke (Hoehe, \"800\") VALUES (600, NULL), (900.5, 0), (1000.5, 7)");
    }
};

// A non-exact lookup takes the first column key ≥ x and the first row key ≥ y. For example, x =
// 1000.5 and y = 901 give column 1200 and row 1200. A key of zero or below gives the first column
// or row. A key past the last one, or an exact lookup without an equal key, gives not found.
TEST_F(Preistabelle, FindetDenPreisNachSpaltenUndZeilenschluessel)
{
    // For PT_Luecke with y = 0, the chosen row 600 has a NULL cell, which is reported as not found
    // instead of moving on to the next row.
    const double n = PreisNichtGefunden;
    struct Fall {
        const char* tabelle;
        double x, y;
        bool exakt;
        double preis;
    } faelle[] = {
        {"PT_Test", 1000, 600, false, 1000.06},   {"PT_Test", 1000.5, 600, false, 1200.06},
        {"PT_Test", 0, 600, false, 800.06},       {"PT_Test", -50, 600, false, 800.06},
        {"PT_Test", 1300, 600, false, n},         {"PT_Test", 1000, 600, true, 1000.06},
        {"PT_Test", 900, 600, true, n},           {"PT_Test", 1000.5, 600, true, n},
        {"PT_Test", 800, 900, false, 800.09},     {"PT_Test", 800, 901, false, 800.12},
        {"PT_Test", 800, 1201, false, n},         {"PT_Test", 800, 0, false, 800.06},
        {"PT_Test", 800, 901, true, n},           {"PT_Vertauscht", 700, 0, false, 1000},
        {"PT_Leer", 800, 0, false, n},            {"PT_Luecke", 800, 0, false, n},      // no price in the cell
        {"PT_Luecke", 800, 900, true, 0},          {"PT_Luecke", 800, 1000, true, 7},  // keys rounded half to even
    };
    for (const auto& f : faelle) {
        const double p = GetPreisAusPreistabelle(T::PfadUnterbau, f.tabelle, f.x, f.y, f.exakt);
        // The message names the table, keys and mode, so a failing case can be told apart inside
        // the loop.
        EXPECT_NEAR(p, f.preis, 1e-9) << f.tabelle << " x=" << f.x << " y=" << f.y << " exakt=" << f.exakt;
    }
    // Missing rows, columns or prices are answered only through the return value, and none of them
    // raises a message.
    EXPECT_TRUE(meldungen.empty());
}

// A table that cannot be read returns 0, not PreisNichtGefunden, and raises exactly one message
// naming the table and the path as given.
TEST_F(Preistabelle, NichtLesbareTabelleWirdGemeldetUndKostetNichts)
{
    struct Fall {
        std::string pfad, tabelle;
        double preis;
    } faelle[] = {
        {T::PfadUnterbau, "PT_Fehlt", 0},
        {T::PfadUnterbau, "", 0},
        {T::PfadUnterbau + " ", "PT_Test", 0},
        {T::DatenPfad + "gibtsnicht.mdb", "PT_Test", 0},
        {T::DatenPfad + "TALV-UNTERBAU.MDB", "PT_Test", 800.06},
    };
    // The path with a trailing space counts as unreadable, while the upper-case file name still
    // reaches PT_Test.
    for (const auto& f : faelle) {
        // The messages are cleared per case so that the count checked below belongs to this call
        // only.
        meldungen.clear();
        EXPECT_EQ(GetPreisAusPreistabelle(f.pfad, f.tabelle, 800, 600, false), f.preis) << f.pfad << " " << f.tabelle;
        EXPECT_EQ(meldungen.size(), f.preis == 0 ? 1u : 0u) << f.pfad << " " << f.tabelle;
        // Checking for emptiness keeps a failed count from indexing an empty vector.
        if (f.preis == 0 && !meldungen.empty()) {
            EXPECT_EQ(meldungen[0], "Die Tabelle '" + f.tabelle + "' ist in der Datenbank '" + f.pfad +
                                        "' nicht enthalten oder im falschen Format.");
        }
    }
}

// The shipped window price tables grow with width and height and end with Status, which is no key.
TEST_F(Preistabelle, AusgelieferteFensterpreiseSteigenUndEndenMitStatus)
{
    // UNION drops duplicates, so each price table that either series names is checked once.
    auto typen = unterbau().query("SELECT DISTINCT Preistabelle FROM T_Nordholz_IV68 UNION "
                                  "SELECT DISTINCT Preistabelle FROM T_Alvero_AS70");
    int anzahl = 0;
    for (; !typen.eof(); typen.moveNext(), ++anzahl) {
        const std::string t = typen.value(0).toText();
        // The 800 × 900 price is the baseline that a wider or a higher window has to exceed.
        const double klein = GetPreisAusPreistabelle(T::PfadUnterbau, t, 800, 900, false);
        EXPECT_GT(klein, 0) << t;
        EXPECT_GT(GetPreisAusPreistabelle(T::PfadUnterbau, t, 1200, 900, false), klein) << t;
        EXPECT_GT(GetPreisAusPreistabelle(T::PfadUnterbau, t, 800, 1400, false), klein) << t;
        EXPECT_EQ(GetPreisAusPreistabelle(T::PfadUnterbau, t, 6001, 900, false), PreisNichtGefunden) << t;
        EXPECT_EQ(GetPreisAusPreistabelle(T::PfadUnterbau, t, 800, 3001, false), PreisNichtGefunden) << t;
    }
    EXPECT_EQ(anzahl, 5); // windows and doors of each series, and the withdrawn swing window's own
    EXPECT_TRUE(meldungen.empty());
}

} // namespace
} // namespace angebotstest
