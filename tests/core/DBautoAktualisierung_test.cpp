#include "core/DBautoAktualisierung.h"
#include "core/Meldung.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using platform::db::Connection;
using testsupport::readFile;

namespace {

using Aufruf = bool (*)(std::shared_ptr<Connection>&, const std::string&, const std::string&);

// The databases of the program folder are made from these scripts.
const fs::path kSql = testsupport::fixturePath("..") / ".." / "data" / "sql";

void sqlAusfuehren(const fs::path& datei, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(datei.c_str(), &db), SQLITE_OK);
    char* fehler = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &fehler), SQLITE_OK) << (fehler ? fehler : "");
    sqlite3_free(fehler);
    sqlite3_close(db);
}

// The shipped scripts of one database, in the order the build runs them.
std::string skripte(const std::string& datenbank)
{
    std::vector<fs::path> dateien;
    for (const auto& e : fs::directory_iterator(kSql / datenbank)) dateien.push_back(e.path());
    std::sort(dateien.begin(), dateien.end());
    std::string sql;
    for (const auto& d : dateien) sql += readFile(d) + "\n";
    return sql;
}

// Every row of the query, its values as text joined by "|".
std::vector<std::string> zeilen(const fs::path& datei, const std::string& sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(datei.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    std::vector<std::string> ergebnis;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::string zeile;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const auto* text = sqlite3_column_text(st, i);
            zeile += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
        }
        ergebnis.push_back(zeile);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ergebnis;
}

// The first row of a query of one column, as text ("" when there is none).
std::string wert(const fs::path& datei, const std::string& sql)
{
    const auto z = zeilen(datei, sql);
    return z.empty() ? std::string() : z[0];
}

// "name type" of each column, in table order (empty for a missing table).
std::vector<std::string> spaltenMitTyp(const fs::path& datei, const std::string& tabelle)
{
    return zeilen(datei, "SELECT name || ' ' || type FROM pragma_table_info('" + tabelle + "')");
}

// Tables the program copies rows between by column position: what an upgrade appends must stay
// at the end in a new database too.
bool positionsgebunden(const std::string& tabelle)
{
    return tabelle == "G_Feldaufteilungen" || tabelle == "G_Fluegelaufteilungen";
}

// A new database must look like an upgraded one: each column the upgrade added to (or retyped
// in) a table that the shipped database also has is there too, with its type and in its order.
void wieMitgeliefert(const fs::path& alt, const fs::path& neu, const fs::path& mitgeliefert)
{
    for (const std::string& tabelle : zeilen(neu, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                                  "LIKE 'sqlite%'")) {
        const auto vorher = spaltenMitTyp(alt, tabelle);
        std::vector<std::string> neue;
        for (const std::string& s : spaltenMitTyp(neu, tabelle))
            if (std::find(vorher.begin(), vorher.end(), s) == vorher.end()) neue.push_back(s);
        const auto da = spaltenMitTyp(mitgeliefert, tabelle);
        if (da.empty() || neue.empty()) continue;
        auto pos = positionsgebunden(tabelle) && da.size() >= neue.size() ? da.end() - neue.size() : da.begin();
        for (const std::string& s : neue) {
            pos = std::find(pos, da.end(), s);
            EXPECT_NE(pos, da.end()) << tabelle << ": " << s << " fehlt in " << mitgeliefert.filename()
                                     << ", hat dort einen anderen Typ oder steht an anderer Stelle";
            if (pos == da.end()) break;
            ++pos;
        }
    }
}

std::string spalten(const fs::path& datei, const std::string& tabelle)
{
    return wert(datei, "SELECT group_concat(name, ',') FROM pragma_table_info('" + tabelle + "')");
}

// The scripts of one shipped database, built into `datei`.
fs::path mitgeliefert(const fs::path& datei, const std::string& ordner)
{
    sqlAusfuehren(datei, skripte(ordner));
    return datei;
}

std::string schema(const fs::path& datei)
{
    return wert(datei, "SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master ORDER BY name)");
}

struct Datenbankart {
    const char* dateiname;
    Aufruf aufruf;
    const char* versionSql;
    const char* demo; // folder of its scripts below data/sql
    const char* versionSetzen; // SQL that gives the database the version ?1 (as text)
};

const Datenbankart kAuftrag{"Auftragsdaten.mdb", &DBautoAktualisierung::AuftragsdatenAktualisieren,
                            "SELECT max(DBVersion) FROM SysInfo", "Auftragsdaten", "UPDATE SysInfo SET DBVersion = "};
const Datenbankart kHersteller{"talv-unterbau.mdb", &DBautoAktualisierung::HerstellerdatenAktualisieren,
                               "SELECT min(DBStrukturVersion) FROM DBStrukturVersion", "talv-unterbau",
                               "UPDATE DBStrukturVersion SET DBStrukturVersion = "};
const Datenbankart kZubehoer{"zubehoer.mdb", &DBautoAktualisierung::ZubehoerdatenAktualisieren,
                             "SELECT min(DBStrukturVersion) FROM DBStrukturVersion", "Zubehoer",
                             "UPDATE DBStrukturVersion SET DBStrukturVersion = "};
const Datenbankart* const kAlle[] = {&kAuftrag, &kHersteller, &kZubehoer};

// ---- old databases ---------------------------------------------------------------------------

const char* const kVorgaenge = R"(
CREATE TABLE Angebote (ID INTEGER PRIMARY KEY AUTOINCREMENT, Titel TEXT);
CREATE TABLE Auftraege (ID INTEGER PRIMARY KEY AUTOINCREMENT, Titel TEXT);
CREATE TABLE Lieferscheine (ID INTEGER PRIMARY KEY AUTOINCREMENT, Titel TEXT);
CREATE TABLE Rechnungen (ID INTEGER PRIMARY KEY AUTOINCREMENT, Titel TEXT);
CREATE TABLE Bestellungen (ID INTEGER PRIMARY KEY AUTOINCREMENT, Titel TEXT);
)";
const char* const kKunden = R"(
CREATE TABLE Kunden (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT);
INSERT INTO Kunden (Name) VALUES ('Berger');
)";
const char* const kFeldaufteilungen = R"(
CREATE TABLE G_Feldaufteilungen (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT(50),
    TeilungHoeheFeld11variabel LONG, TeilungHoeheFeld12variabel LONG, TeilungHoeheFeld13variabel LONG);
)";
// The sash divisions as the table was first created, with one row whose Fluegel22 must survive.
const char* const kFluegelaufteilungenAlt = R"(
CREATE TABLE G_Fluegelaufteilungen (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT(50), Fluegel1 LONG,
    Fluegel2 LONG, Fluegel3 LONG, Fluegel11 LONG, Fluegel12 LONG, Fluegel13 LONG, Fluegel21 LONG, Fluegel22 LONG,
    Fluegel23 LONG, Fluegel111 LONG, Fluegel112 LONG, Fluegel113 LONG, Fluegel121 LONG, Fluegel122 LONG,
    Fluegel123 LONG, Status LONG);
INSERT INTO G_Fluegelaufteilungen (Bezeichnung, Fluegel21, Fluegel22, Fluegel23) VALUES ('Stulp', 3, 7, 4);
)";

std::string auftragsdaten(int version, const std::string& tabellen)
{
    return "CREATE TABLE SysInfo (DBVersion INTEGER); INSERT INTO SysInfo VALUES (3000), (" + std::to_string(version) +
           ");" + tabellen;
}

// The columns ("name type", after the ID) of a table of the shipped window-type database that come
// before IDVorgang, the first column the upgrades append: the layout of an older file. The
// template divisions of the import database are copied into it by position, so it has the
// shipped columns; `zusatz` goes in after the column `nach`.
std::string grundlayout(const std::string& tabelle, const std::string& nach = "", const std::string& zusatz = "")
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, skripte("talv-unterbau").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT name, type FROM pragma_table_info('" + tabelle + "') WHERE cid > 0").c_str(), -1,
                       &st, nullptr);
    std::string spalten;
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (name == "IDVorgang") break;
        spalten += ", " + name + " " + reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (name == nach) spalten += ", " + zusatz;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return spalten;
}

// A window-type database at `version` whose sash divisions still carry the misspelt Fluege22.
std::string unterbaudaten(int version)
{
    return "CREATE TABLE DBStrukturVersion (DBStrukturVersion INTEGER); INSERT INTO DBStrukturVersion VALUES (" +
           std::to_string(version) + "), (3400);" +
           "CREATE TABLE G_Feldaufteilungen (ID INTEGER PRIMARY KEY AUTOINCREMENT" + grundlayout("G_Feldaufteilungen") +
           ");" + R"(
INSERT INTO G_Feldaufteilungen (ID, TeilungHoeheFeld11variabel, TeilungHoeheFeld12variabel, TeilungHoeheFeld13variabel)
    VALUES (65, 0, 0, 0), (100, 0, 0, 0), (154, 0, 0, 0), (155, 0, 0, 0), (156, 0, 0, 0), (157, 0, 0, 0), (158, 0, 0, 0);
)" + "CREATE TABLE G_Fluegelaufteilungen (ID INTEGER PRIMARY KEY AUTOINCREMENT" +
           grundlayout("G_Fluegelaufteilungen", "Fluegel21", "Fluege22 LONG") + ");" + R"(
INSERT INTO G_Fluegelaufteilungen (Bezeichnung, Fluegel21, Fluege22, Fluegel23) VALUES ('Stulp', 3, 7, 4);
CREATE TABLE G_Fluegelarten (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT(50));
INSERT INTO G_Fluegelarten (ID, Bezeichnung) VALUES (9, 'alt');
)" + [] {
               std::string t;
               for (const char* name : {"T_Auto_37354", "T_4teilig", "T_Auto_27187", "T_Auto_27158"})
                   t += std::string("CREATE TABLE ") + name +
                        " (ID INTEGER PRIMARY KEY AUTOINCREMENT, FeldaufteilungID LONG, FluegelaufteilungID LONG);";
               return t;
           }();
}

const char* const kZubehoerOhneVersion = R"(
CREATE TABLE G_Zubehoer (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT(50), StdAnzahl LONG);
INSERT INTO G_Zubehoer (Bezeichnung, StdAnzahl) VALUES ('Markise', 2);
)";

class DBautoAktualisierungTest : public ::testing::Test {
public:
    void SetUp() override
    {
        alt_ = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
        mitgeliefert(datei("DataUpdate.mdb"), "DataUpdate");
    }
    void TearDown() override
    {
        con.reset();
        if (sperre_) sqlite3_close(sperre_);
        Meldung::SetzeHandler(alt_);
    }

    fs::path datei(const std::string& name) const { return dir / name; }
    fs::path anlegen(const Datenbankart& art, const std::string& sql)
    {
        sqlAusfuehren(datei(art.dateiname), sql);
        return datei(art.dateiname);
    }
    fs::path demo(const Datenbankart& art) { return mitgeliefert(datei(art.dateiname), art.demo); }
    bool aktualisieren(const Datenbankart& art)
    {
        con = Connection::open(datei(art.dateiname).string());
        if (busyTimeout) con->setBusyTimeout(busyTimeout);
        return art.aufruf(con, dir.path().string(), art.dateiname);
    }
    std::string version(const Datenbankart& art, const fs::path& p) const { return wert(p, art.versionSql); }
    // Another program writing to the file: holds its write lock until the test ends.
    void sperren(const fs::path& p)
    {
        ASSERT_EQ(sqlite3_open(p.c_str(), &sperre_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(sperre_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        busyTimeout = 50;
    }
    bool gemeldet(const std::string& teil) const
    {
        return std::any_of(meldungen.begin(), meldungen.end(),
                           [&](const std::string& m) { return m.find(teil) != std::string::npos; });
    }
    std::string alleMeldungen() const
    {
        std::string s;
        for (const auto& m : meldungen) s += m + "\n";
        return s;
    }

    testsupport::TempDir dir;
    std::shared_ptr<Connection> con;
    std::vector<std::string> meldungen;
    int busyTimeout = 0;

private:
    Meldung::Handler alt_;
    sqlite3* sperre_ = nullptr;
};

// ---- each ladder from an old version to the current one ------------------------------------

struct Leiterfall {
    const char* name;
    const Datenbankart* art;
    std::string sql;
    const char* stand;             // version reached
    const char* versionDerSicherung; // what "~" holds: the database before the run's first change
    std::function<void(const fs::path&)> pruefen;
};

void fluegel22AmEnde(const fs::path& db)
{
    EXPECT_EQ(wert(db, "SELECT Fluegel21 || '/' || Fluegel22 || '/' || Fluegel23 FROM G_Fluegelaufteilungen "
                       "WHERE Bezeichnung = 'Stulp'"),
              "3/7/4");
}

void PrintTo(const Leiterfall& f, std::ostream* os) { *os << f.name; }

const std::vector<Leiterfall>& leiterfaelle()
{
    static const std::vector<Leiterfall> faelle = {
        {"Auftrag_ab_3041", &kAuftrag, auftragsdaten(3041, std::string(kVorgaenge) + kKunden + kFeldaufteilungen),
         "3302", "3042",
         [](const fs::path& db) {
             for (const char* t : {"Angebote", "Auftraege", "Lieferscheine", "Rechnungen", "Bestellungen"})
                 EXPECT_EQ(spalten(db, t), "ID,Titel,Vortext,Nachtext") << t;
             EXPECT_EQ(wert(db, "SELECT Skonto || '/' || SkontoTage FROM Kunden"), "0.0/0.0");
             EXPECT_EQ(wert(db, "SELECT count(*) FROM pragma_table_info('G_Feldaufteilungen')"), "42");
             EXPECT_EQ(wert(db, "SELECT count(*) FROM SysInfo WHERE DBVersion = 3000"), "1"); // only the last row moves
             const fs::path neu = mitgeliefert(db.string() + ".neu", "Auftragsdaten");
             for (const fs::path& d : {db, neu})
                 EXPECT_EQ(wert(d, "SELECT name || ' ' || \"unique\" FROM pragma_index_list('G_Fluegelaufteilungen')"),
                           "G_Fluegelaufteilungen_PK_ID 1");
         }},
        {"Auftrag_ab_3263", &kAuftrag, auftragsdaten(3263, kFeldaufteilungen), "3302",
         "3263", // 3296 creates the sash divisions and takes the one backup of the run
         [](const fs::path&) {}},
        {"Auftrag_ab_3295_mit_Fluegelaufteilungen", &kAuftrag,
         auftragsdaten(3295, std::string(kFeldaufteilungen) + kFluegelaufteilungenAlt), "3302",
         "3296", // the table exists: 3296 changes nothing and takes no backup, 3297 does
         [](const fs::path& db) {
             fluegel22AmEnde(db);
             const std::string s = spalten(db, "G_Fluegelaufteilungen");
             EXPECT_TRUE(s.ends_with(",Status,IDVorgang,Fluegel4,Fluegel5,Fluegel6,Fluegel14,Fluegel15,Fluegel16,"
                                     "Fluegel24,Fluegel25,Fluegel26,Fluegel131,Fluegel132,Fluegel133,Fluegel22"))
                 << s;
         }},
        {"Hersteller_ab_2", &kHersteller, unterbaudaten(2), "3311", "2",
         [](const fs::path& db) {
             const std::string hoehe = "SELECT TeilungHoeheFeld11variabel || TeilungHoeheFeld12variabel || "
                                       "TeilungHoeheFeld13variabel FROM G_Feldaufteilungen WHERE ID = ";
             for (const auto& [id, erwartet] : {std::pair{"65", "111"}, {"100", "000"}, {"154", "110"}, {"155", "110"},
                                                {"156", "111"}, {"157", "110"}, {"158", "110"}})
                 EXPECT_EQ(wert(db, hoehe + id), erwartet) << id;
             fluegel22AmEnde(db);
             const std::string fluegel = spalten(db, "G_Fluegelaufteilungen");
             EXPECT_TRUE(fluegel.ends_with(",Fluegel21,Fluegel23,Fluegel111,Fluegel112,Fluegel113,Fluegel121,Fluegel122,"
                                           "Fluegel123,Status,IDVorgang,Fluegel24,Fluegel25,Fluegel26,Fluegel131,"
                                           "Fluegel132,Fluegel133,Fluegel22,Fluegel114,Fluegel115,Fluegel116,Fluegel124,"
                                           "Fluegel125,Fluegel126"))
                 << fluegel;
             // Replaced as a whole by the import's sash kinds, which are those of a new database.
             const fs::path neu = mitgeliefert(db.string() + ".neu", "talv-unterbau");
             // An upgraded file ends with the layout of a new one.
             EXPECT_EQ(fluegel, spalten(neu, "G_Fluegelaufteilungen"));
             EXPECT_EQ(spalten(db, "G_Feldaufteilungen"), spalten(neu, "G_Feldaufteilungen"));
             EXPECT_EQ(spaltenMitTyp(db, "G_Fluegelarten"), spaltenMitTyp(neu, "G_Fluegelarten"));
             EXPECT_EQ(zeilen(db, "SELECT * FROM G_Fluegelarten"), zeilen(neu, "SELECT * FROM G_Fluegelarten"));
             EXPECT_EQ(wert(db, "SELECT count(*) FROM G_Fluegelarten WHERE Bezeichnung = 'alt'"), "0");
             // Every imported template row names its own new field and sash division.
             for (const auto& [tabelle, anzahl] : {std::pair{"T_Auto_37354", "6"}, {"T_4teilig", "3"},
                                                   {"T_Auto_27187", "4"}, {"T_Auto_27158", "1"}})
                 EXPECT_EQ(wert(db, std::string("SELECT count(DISTINCT f.ID) + count(DISTINCT g.ID) - count(*) FROM ") +
                                        tabelle + " t JOIN G_Feldaufteilungen f ON f.ID = t.FeldaufteilungID "
                                                  "JOIN G_Fluegelaufteilungen g ON g.ID = t.FluegelaufteilungID"),
                           anzahl)
                     << tabelle;
             EXPECT_EQ(wert(db, "SELECT count(*) FROM G_Feldaufteilungen"), "21");
         }},
        {"Zubehoer_ohne_Versionstabelle", &kZubehoer, kZubehoerOhneVersion, "3261",
         "3260", // the version table came from the import database, without a backup
         [](const fs::path& db) {
             EXPECT_EQ(wert(db, "SELECT type FROM pragma_table_info('G_Zubehoer') WHERE name = 'StdAnzahl'"), "REAL");
             EXPECT_EQ(wert(db, "SELECT Bezeichnung || '/' || StdAnzahl FROM G_Zubehoer"), "Markise/2.0");
         }},
    };
    return faelle;
}

class Leiter : public DBautoAktualisierungTest, public ::testing::WithParamInterface<Leiterfall> {};

TEST_P(Leiter, BringtDieDatenbankMitEinerSicherungAufDenStand)
{
    const Leiterfall& f = GetParam();
    const fs::path db = anlegen(*f.art, f.sql);
    sqlAusfuehren(datei(std::string("~") + f.art->dateiname), "CREATE TABLE Vorlauf (x)"); // an earlier run's copy
    sqlAusfuehren(datei(std::string("~~") + f.art->dateiname), "CREATE TABLE Uralt (x)"); // and the one before
    const fs::path alt = datei("alt.mdb");
    sqlAusfuehren(alt, f.sql);

    EXPECT_TRUE(aktualisieren(*f.art)) << alleMeldungen();
    EXPECT_TRUE(meldungen.empty()) << alleMeldungen();
    EXPECT_EQ(version(*f.art, db), f.stand);
    EXPECT_EQ(version(*f.art, datei(std::string("~") + f.art->dateiname)), f.versionDerSicherung);
    EXPECT_EQ(wert(datei(std::string("~~") + f.art->dateiname), "SELECT group_concat(name) FROM sqlite_master"),
              "Vorlauf");
    f.pruefen(db);
    wieMitgeliefert(alt, db, mitgeliefert(datei("mitgeliefert.mdb"), f.art->demo));

    // A second start finds nothing to do and keeps both copies.
    const std::string vorher = readFile(db);
    const std::string sicherung = readFile(datei(std::string("~") + f.art->dateiname));
    EXPECT_TRUE(aktualisieren(*f.art));
    EXPECT_EQ(readFile(db), vorher);
    EXPECT_EQ(readFile(datei(std::string("~") + f.art->dateiname)), sicherung);
}

INSTANTIATE_TEST_SUITE_P(DBautoAktualisierung, Leiter, ::testing::ValuesIn(leiterfaelle()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- databases that are current, newer, or not open ------------------------------------------

TEST_F(DBautoAktualisierungTest, DieMitgeliefertenDatenbankenBleibenUnveraendert)
{
    for (const Datenbankart* art : kAlle) {
        const fs::path db = demo(*art);
        const std::string vorher = readFile(db);
        EXPECT_TRUE(aktualisieren(*art)) << art->dateiname << alleMeldungen();
        EXPECT_EQ(readFile(db), vorher) << art->dateiname;
        EXPECT_FALSE(fs::exists(datei(std::string("~") + art->dateiname))) << art->dateiname;
    }
    EXPECT_TRUE(meldungen.empty()) << alleMeldungen();
}

// What the window-type ladder copies from the import database fits the shipped window-type
// database: every source row is there, and each source table has the columns of its target, in
// the target's order, wherever the shipped database has that target.
TEST_F(DBautoAktualisierungTest, DieImportdatenbankPasstZurMitgeliefertenHerstellerdatenbank)
{
    const fs::path import = datei("DataUpdate.mdb");
    const fs::path unterbau = mitgeliefert(datei("talv-unterbau.mdb"), "talv-unterbau");
    const auto pruefen = [&](const std::string& quelle, const std::string& ziel, const char* id) {
        if (id) {
            EXPECT_EQ(wert(import, "SELECT count(*) FROM " + quelle + " WHERE ID = " + id), "1") << quelle;
        }
        const auto zs = spaltenMitTyp(unterbau, ziel);
        if (!zs.empty()) {
            EXPECT_EQ(spaltenMitTyp(import, quelle), zs) << quelle << " -> " << ziel;
        }
    };
    pruefen("G_Fluegelarten3298", "G_Fluegelarten", nullptr);
    EXPECT_FALSE(spaltenMitTyp(unterbau, "G_Fluegelarten").empty());
    const std::pair<const char*, const char*> vorlagen[] = {
        {"37354_4OL", "T_Auto_37354"},  {"37354_4UL", "T_Auto_37354"},  {"37354_3OLUL", "T_Auto_37354"},
        {"37354_2F3OL", "T_Auto_37354"}, {"37354_2F3UL", "T_Auto_37354"}, {"4V", "T_4teilig"},
        {"2FOLUL", "T_4teilig"},         {"4FFrei", "T_4teilig"},         {"37354_5V", "T_Auto_37354"},
        {"6V", "T_Auto_27187"},          {"4FOLUL", "T_Auto_27187"},      {"2F3OLUL", "T_Auto_27187"},
        {"3F2OLUL", "T_Auto_27187"},     {"FestImFluegel", "T_Auto_27158"},
    };
    for (const auto& [name, ziel] : vorlagen) {
        const std::string kurz = std::string(name).substr(std::string(name).starts_with("37354_") ? 6 : 0);
        pruefen(std::string("T_Auto_") + name, ziel, "212");
        pruefen("G_Feldaufteilungen_" + kurz, "G_Feldaufteilungen", "155");
        pruefen("G_Fluegelaufteilungen_" + kurz, "G_Fluegelaufteilungen", "245");
    }
}

TEST_F(DBautoAktualisierungTest, EineNeuereDatenbankWirdGemeldetUndNichtVeraendert)
{
    for (const Datenbankart* art : kAlle) {
        meldungen.clear();
        const fs::path db = anlegen(*art, skripte(art->demo) + art->versionSetzen + "9999;");
        const std::string vorher = readFile(db);
        EXPECT_TRUE(aktualisieren(*art)) << art->dateiname;
        ASSERT_EQ(meldungen.size(), 1u) << alleMeldungen();
        EXPECT_TRUE(gemeldet("9999") && gemeldet("nicht verändert")) << meldungen[0];
        EXPECT_EQ(readFile(db), vorher);
        EXPECT_FALSE(fs::exists(datei(std::string("~") + art->dateiname)));
    }
}

TEST_F(DBautoAktualisierungTest, EineLeereOderTextVersionWirdAbgelehntOhneEtwasZuAendern)
{
    // Even from an old database whose first steps would otherwise run.
    const std::pair<const Datenbankart*, std::string> alte[] = {
        {&kAuftrag, auftragsdaten(3041, std::string(kVorgaenge) + kKunden + kFeldaufteilungen)},
        {&kHersteller, unterbaudaten(2)},
        {&kZubehoer, skripte("Zubehoer")},
    };
    for (const auto& [art, sql] : alte) {
        for (const char* version : {"NULL", "'drei'"}) {
            meldungen.clear();
            const fs::path db = anlegen(*art, sql + art->versionSetzen + version + ";");
            const std::string vorher = readFile(db);
            EXPECT_FALSE(aktualisieren(*art)) << art->dateiname << " " << version;
            EXPECT_TRUE(gemeldet("Sie wurde nicht verändert.")) << alleMeldungen();
            EXPECT_TRUE(gemeldet(std::string(version) == "NULL" ? "ist leer" : "keine Zahl")) << alleMeldungen();
            con.reset();
            EXPECT_TRUE(readFile(db) == vorher) << art->dateiname << " " << version;
            EXPECT_FALSE(fs::exists(datei(std::string("~") + art->dateiname))) << art->dateiname << " " << version;
            fs::remove(db);
        }
    }
}

TEST_F(DBautoAktualisierungTest, EineSchreibgeschuetzteDatenbankWirdNichtAktualisiert)
{
    // No write permission: read-only for the superuser as for anyone, so nothing is changed.
    const fs::path db = anlegen(kAuftrag, auftragsdaten(3041, std::string(kVorgaenge) + kKunden + kFeldaufteilungen));
    fs::permissions(db, fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
    const std::string vorher = readFile(db);
    EXPECT_FALSE(aktualisieren(kAuftrag));
    EXPECT_TRUE(gemeldet("schreibgeschützt") && gemeldet("Sie wurde nicht verändert.")) << alleMeldungen();
    con.reset();
    EXPECT_TRUE(readFile(db) == vorher);
    EXPECT_FALSE(fs::exists(datei("~Auftragsdaten.mdb")));
}

TEST_F(DBautoAktualisierungTest, OhneOffeneVerbindungMisslingtDieAktualisierungMitMeldung)
{
    for (const Datenbankart* art : kAlle) {
        for (const bool geschlossen : {false, true}) {
            meldungen.clear();
            con.reset();
            if (geschlossen) {
                con = Connection::open(demo(*art).string());
                con->close();
            }
            EXPECT_FALSE(art->aufruf(con, dir.path().string(), art->dateiname)) << art->dateiname;
            EXPECT_TRUE(gemeldet(art->dateiname) && gemeldet("nicht geöffnet") && gemeldet("nicht verändert"))
                << alleMeldungen();
        }
    }
}

// ---- failures -----------------------------------------------------------------------------

constexpr const char* kHerstellerRat = "Bitte wenden Sie sich an den Hersteller.";

struct Fehlerfall {
    const char* name;
    const Datenbankart* art;
    std::string sql;
    std::function<void(DBautoAktualisierungTest&, const fs::path& db)> vorbereiten;
    std::vector<const char*> gemeldet; // parts of the messages, the failure message last
    bool wieVorher;                    // the database is as before the run (else: only its version moved)
    // What the failure message tells the user to do: the maker's to mend, but for a database the
    // user can free.
    const char* rat = kHerstellerRat;
};

void PrintTo(const Fehlerfall& f, std::ostream* os) { *os << f.name; }

const std::vector<Fehlerfall>& fehlerfaelle()
{
    static const auto nichts = [](DBautoAktualisierungTest&, const fs::path&) {};
    static const std::vector<Fehlerfall> faelle = {
        // 3120 is done, 3130 finds no Kunden: this run's backup replaces the database.
        {"Auftrag_3130_nach_3120", &kAuftrag, auftragsdaten(3042, kVorgaenge), nichts,
         {"Fehler bei der automatischen Aktualisierung der Auftragsdatenbank: 'Auftragsdaten.mdb'. Diese wird durch die "
          "Sicherungskopie wiederhergestellt. Danach wird das Programm beendet. Bitte wenden Sie sich an den Hersteller.",
          "Kunden"},
         true},
        // 3042 only writes its number; 3120 fails before anything else changed.
        {"Auftrag_nur_Versionsnummer", &kAuftrag, auftragsdaten(3041, ""), nichts,
         {"nur ihre Versionsangabe geändert", "Angebote"}, false},
        // 3303 is done, the template of 3304 is missing from the import: the step is not
        // recorded, the backup is put back.
        {"Hersteller_Vorlage_fehlt", &kHersteller, unterbaudaten(3302),
         [](DBautoAktualisierungTest& t, const fs::path&) {
             sqlAusfuehren(t.datei("DataUpdate.mdb"), "DELETE FROM T_Auto_37354_4OL");
         },
         {"Herstellerdatenbank: 'talv-unterbau.mdb'. Diese wird durch die Sicherungskopie wiederhergestellt.",
          "T_Auto_37354_4OL"},
         true},
        {"Hersteller_ohne_Importdatenbank", &kHersteller, unterbaudaten(3260),
         [](DBautoAktualisierungTest& t, const fs::path&) { fs::remove(t.datei("DataUpdate.mdb")); },
         {"DataUpdate.mdb missing.", "wiederhergestellt"}, true},
        // Without the import database the template steps cannot run: the upgrade fails, 3304 is not recorded.
        {"Hersteller_Vorlagen_ohne_Importdatenbank", &kHersteller, unterbaudaten(3303),
         [](DBautoAktualisierungTest& t, const fs::path&) { fs::remove(t.datei("DataUpdate.mdb")); },
         {"DataUpdate.mdb missing.", "Herstellerdatenbank: 'talv-unterbau.mdb'. Sie wurde nicht verändert."}, true},
        // Step 3298 cannot drop sash kinds that are not there; 3297 is undone with the rest.
        {"Hersteller_ohne_Fluegelarten", &kHersteller, unterbaudaten(3260) + "DROP TABLE G_Fluegelarten;", nichts,
         {"wiederhergestellt", "G_Fluegelarten"}, true},
        // The import database is needed at every start; the copy of an earlier run stays where it is.
        {"Zubehoer_ohne_Importdatenbank", &kZubehoer, skripte("Zubehoer"),
         [](DBautoAktualisierungTest& t, const fs::path&) {
             fs::remove(t.datei("DataUpdate.mdb"));
             sqlAusfuehren(t.datei("~zubehoer.mdb"), "CREATE TABLE Vorlauf (x)");
         },
         {"DataUpdate.mdb missing.", "Zubehördatenbank: 'zubehoer.mdb'. Sie wurde nicht verändert."}, true},
        // Locked by another program: nothing changes, and the copies of earlier runs stay where they are.
        {"Auftrag_gesperrt", &kAuftrag, auftragsdaten(3120, kKunden),
         [](DBautoAktualisierungTest& t, const fs::path& db) {
             sqlAusfuehren(t.datei("~Auftragsdaten.mdb"), "CREATE TABLE Vorlauf (x)");
             t.sperren(db);
         },
         {"Sie wurde nicht verändert.", "gesperrt"}, true,
         "Starten Sie Talvenor erneut, sobald das andere Programm die Datenbank freigegeben hat."},
        // A file that may not be written: nothing changes, and the user can make it writable.
        {"Auftrag_schreibgeschuetzt", &kAuftrag, auftragsdaten(3120, kKunden),
         [](DBautoAktualisierungTest&, const fs::path& db) { fs::permissions(db, fs::perms::owner_read); },
         {"Sie wurde nicht verändert.", "schreibgeschützt"}, true,
         "Machen Sie die Datei beschreibbar und starten Sie Talvenor dann erneut."},
    };
    return faelle;
}

class Fehler : public DBautoAktualisierungTest, public ::testing::WithParamInterface<Fehlerfall> {};

TEST_P(Fehler, SagtWahrheitsgemaessWasAusDerDatenbankWurde)
{
    const Fehlerfall& f = GetParam();
    const fs::path db = anlegen(*f.art, f.sql);
    const std::string schemaVorher = schema(db);
    const std::string versionVorher = version(*f.art, db);
    f.vorbereiten(*this, db);
    const std::string sicherungVorher = readFile(datei(std::string("~") + f.art->dateiname));

    EXPECT_FALSE(aktualisieren(*f.art));
    ASSERT_FALSE(meldungen.empty());
    for (const char* teil : f.gemeldet) EXPECT_TRUE(gemeldet(teil)) << teil << "\n" << alleMeldungen();
    const std::string& letzte = meldungen.back();
    EXPECT_TRUE(letzte.starts_with("Fehler bei der automatischen Aktualisierung der ") &&
                letzte.find(std::string("beendet. ") + f.rat) != std::string::npos)
        << letzte;
    // A database the user can free is told without the statement that met it.
    if (std::string(f.rat) != kHerstellerRat) {
        EXPECT_EQ(letzte.find("SQL"), std::string::npos) << letzte;
    }
    // The message speaks of a restore only when one happened.
    const bool zurueck = std::any_of(f.gemeldet.begin(), f.gemeldet.end(), [](const char* t) {
        return std::string(t).find("wiederhergestellt") != std::string::npos;
    });
    EXPECT_EQ(letzte.find("wiederhergestellt") != std::string::npos, zurueck) << letzte;
    con.reset();

    EXPECT_EQ(schema(db), schemaVorher);
    EXPECT_EQ(version(*f.art, db) == versionVorher, f.wieVorher);
    if (!sicherungVorher.empty()) { // a copy of an earlier run is never put back, nor moved by a run that failed first
        EXPECT_EQ(readFile(datei(std::string("~") + f.art->dateiname)), sicherungVorher);
        EXPECT_FALSE(fs::exists(datei(std::string("~~") + f.art->dateiname)));
    }
}

INSTANTIATE_TEST_SUITE_P(DBautoAktualisierung, Fehler, ::testing::ValuesIn(fehlerfaelle()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// An accessory database without a version table whose import version is already current: the
// table is taken over, nothing else changes and no backup is made.
TEST_F(DBautoAktualisierungTest, ZubehoerMitAktuellerImportversionBrauchtKeineSicherung)
{
    sqlAusfuehren(datei("DataUpdate.mdb"), "UPDATE DBStrukturVersion SET DBStrukturVersion = 3261");
    const fs::path db = anlegen(kZubehoer, kZubehoerOhneVersion);

    EXPECT_TRUE(aktualisieren(kZubehoer)) << alleMeldungen();
    EXPECT_EQ(version(kZubehoer, db), "3261");
    EXPECT_EQ(wert(db, "SELECT type FROM pragma_table_info('G_Zubehoer') WHERE name = 'StdAnzahl'"), "LONG");
    EXPECT_FALSE(fs::exists(datei("~zubehoer.mdb")));
}

} // namespace
