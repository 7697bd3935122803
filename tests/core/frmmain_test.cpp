/*
 * Runs the start and end of frmmain on a program folder built from the shipped data. It then
 * checks what they leave: the paths and tables in TALVDeklarationen, the database connections, the
 * settings file, the messages shown and the exit code. Programmordner builds the folder, and
 * Meldungen records every message with its title. starten points the lock file into the folder's
 * own runtime directory before calling Form_Load. frmmain::Instanz is one shared object, and it
 * and the TALVDeklarationen globals carry over from test to test.
 */
#include "core/TALVDeklarationen.h"
#include "core/Inilesen.h"
#include "core/Meldung.h"
#include "core/frmmain.h"
#include "platform/common/TalvError.h"
#include "support/TestSupport.h"

#include <QLockFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
using testsupport::TempDir;

namespace {

// A program folder made from the shipped demo content: settings files from data/, databases
// from their SQL scripts, and stand-ins for the object files the start-up checks.
class Programmordner {
public:
    // Copies the three settings folders and builds each database by running its SQL scripts into a
    // new .mdb file. It also writes the object files the start checks for, each holding only the
    // text glTF.
    Programmordner()
    {
        const fs::path daten = testsupport::sourcePath("data");
        for (const char* ordner : {"Standards", "Data", "Profile"})
            fs::copy(daten / ordner, dir.path() / ordner, fs::copy_options::recursive);
        for (const char* db : {"Auftragsdaten", "talv-unterbau", "Zubehoer", "DataUpdate"})
            datenbank(daten / "sql" / db, dir.path() / "Data" / (std::string(db) + ".mdb"));
        for (const auto& o : {"Rahmen_Holz_10x10x100.aco", "Rahmen_Holz_10x10x200.aco", "Rahmen_Holz_10x10x300.aco",
                              "Rahmen_Holz_10x10x400.aco", "Rahmen_Holz_10x10x500.aco", "Rolladen.aco",
                              "Rolladen0,5.aco", "Griff r.aco", "Griff l.aco", "Gardine2.aco", "dummy.aco",
                              "FensterDreieck.aco", "FensterDreieckSym.aco", "Fenster100x100.aco",
                              "Fenster100x100_rot.aco"})
            testsupport::writeFile(dir.path() / "Objekte" / o, "glTF");
    }
    // The path has no trailing separator; the start adds one, as the first test expects for
    // ProgrammPfad.
    std::string pfad() const { return dir.path().string(); }
    fs::path operator/(const std::string& n) const { return dir / n; }
    TempDir dir;
    TempDir laufzeit; // holds the lock of a running instance

private:
    // Runs every script in skripte on ziel in file-name order, so the names decide the order in
    // which the statements run. A failed ASSERT here leaves only this function, not the calling
    // test.
    static void datenbank(const fs::path& skripte, const fs::path& ziel)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(ziel.c_str(), &db), SQLITE_OK);
        std::vector<fs::path> dateien;
        for (const auto& e : fs::directory_iterator(skripte)) dateien.push_back(e.path());
        std::sort(dateien.begin(), dateien.end());
        for (const auto& d : dateien) {
            char* fehler = nullptr;
            // sqlite3_exec runs the statements of one script in turn and reports the first error
            // text. That text is printed with the script's name and then freed.
            EXPECT_EQ(sqlite3_exec(db, testsupport::readFile(d).c_str(), nullptr, nullptr, &fehler), SQLITE_OK)
                << d << ": " << (fehler ? fehler : "");
            sqlite3_free(fehler);
        }
        sqlite3_close(db);
    }
};

// Replaces the message handler for its lifetime and records each text and title in order, ignoring
// the kind. It gives the previous handler back when destroyed, and it must outlive every call that
// may show a message, since the handler captures this.
struct Meldungen {
    Meldungen()
    {
        alt = Meldung::SetzeHandler([this](const std::string& t, const std::string& titel, Meldung::Art) {
            texte.push_back(t);
            titel_.push_back(titel);
        });
    }
    ~Meldungen() { Meldung::SetzeHandler(alt); }
    std::vector<std::string> texte, titel_;
    Meldung::Handler alt;
};

// The lock file is set before Form_Load, so the start takes its lock in this folder's runtime
// directory.
frmmain::Ergebnis starten(const Programmordner& p, StartUmgebung u = {})
{
    auto& f = frmmain::Instanz();
    f.SetzeSperrDatei((p.laufzeit.path() / "talvenor.lock").string());
    return f.Form_Load(p.pfad(), std::move(u));
}

} // namespace

// A clean start on the demo content shows no message, runs both start callbacks and ends the
// folders with a separator. It opens all three connections and reads the 19 entries of the shipped
// texture table.
TEST(frmmain, StartsOnTheDemoContentAndEndsSavingTheCounter)
{
    Programmordner p;
    Meldungen m;
    bool modell = false, fenster = false;
    StartUmgebung u;
    u.ModellErzeugen = [&] { modell = true; };
    u.HauptfensterZeigen = [&] { fenster = true; };
    // If the start does not reach Laeuft, the first message it showed is printed.
    ASSERT_EQ(starten(p, u), frmmain::Ergebnis::Laeuft) << (m.texte.empty() ? "" : m.texte.front());
    EXPECT_TRUE(m.texte.empty()) << m.texte.front();
    EXPECT_TRUE(modell && fenster);
    EXPECT_EQ(T::ProgrammPfad, p.pfad() + "/");
    EXPECT_EQ(T::ObjektPfad, p.pfad() + "/Objekte/");
    EXPECT_EQ(T::PfadZubehoer, p.pfad() + "/Data/Zubehoer.mdb");
    EXPECT_TRUE(T::ConAuftragsdaten && T::ConZubehoer && T::ConUnterbau);
    EXPECT_EQ(T::AnzahlTexturen, 19);
    EXPECT_EQ(T::WintergartenTexturen[1][0].empty(), false);

    // ProgrammBeenden must write the changed counter to the settings file, close the connections
    // and leave exit code 0.
    T::DynHolzCounter = 4711;
    frmmain::Instanz().ProgrammBeenden();
    EXPECT_EQ(Inilesen::IniLesen(T::IniDatei, "DynHolzCounter", "DynHolzCounter"), "4711");
    EXPECT_FALSE(T::ConAuftragsdaten);
    EXPECT_EQ(frmmain::Instanz().Exitcode(), 0);
}

TEST(frmmain, FolderAtTheRootKeepsOneSeparator)
{
    // The program folder "/" (a drive root): no doubled separators in the derived folders. The
    // root holds no databases, so the start ends at the upgrade of the first one.
    TempDir laufzeit;
    Meldungen m;
    auto& f = frmmain::Instanz();
    f.SetzeSperrDatei((laufzeit.path() / "talvenor.lock").string());
    // With no databases under the root, the start ends at once with exit code 1, yet the paths it
    // derived before stopping can still be checked.
    EXPECT_EQ(f.Form_Load("/", {}), frmmain::Ergebnis::SofortBeendet);
    EXPECT_EQ(f.Exitcode(), 1);
    EXPECT_EQ(T::ProgrammPfad, "/");
    EXPECT_EQ(T::IniDatei, "/Standards/talvenor.ini");
    EXPECT_EQ(T::DatenPfad, "/Data/");
    EXPECT_EQ(T::PfadAuftragsdaten, "/Data/Auftragsdaten.mdb");
    EXPECT_EQ(T::PfadUnterbau, "/Data/talv-unterbau.mdb");
    f.Form_Unload();
}

TEST(frmmain, LanguageCategoriesAndTextureTables)
{
    Programmordner p;
    Meldungen m;
    const auto standards = p / "Standards";
    // The language table has no [language] section; the start is expected to add language=deutsch
    // to it and to take deutsch as the language.
    testsupport::writeFile(standards / "language.ini", "[Datei]\nenglish=File\n");
    // The category count starts at 5. After the start it must read 6, with Verzeichnis5 and
    // Verzeichnis6 as checked below.
    Inilesen::IniSchreiben("Objekt-Kategorien", "Anzahl", "5", (standards / "talvenor.ini").string());
    std::string texturen = "[Wintergarten-Texturen]\nAnzahl=2\nAnzahlFB=350\n";
    // Entry i is named Ti, so entry 300 must come out as T300; the table is indexed from 1.
    for (int i = 1; i <= 350; ++i)
        texturen += std::to_string(i) + "Name=T" + std::to_string(i) + "\n" + std::to_string(i) + "Datei=t\n";
    testsupport::writeFile(standards / "Texturen.ini", texturen);

    ASSERT_EQ(starten(p), frmmain::Ergebnis::Laeuft);
    EXPECT_EQ(T::Sprache, "deutsch");
    EXPECT_EQ(Inilesen::IniLesen((standards / "language.ini").string(), "language", "language"), "deutsch");
    const std::string ini = (standards / "talvenor.ini").string();
    EXPECT_EQ(Inilesen::IniLesen(ini, "Objekt-Kategorien", "Anzahl"), "6");
    EXPECT_EQ(Inilesen::IniLesen(ini, "Objekt-Kategorien", "Verzeichnis5"), "Gelaender");
    EXPECT_EQ(Inilesen::IniLesen(ini, "Objekt-Kategorien", "Verzeichnis6"), "Sonstiges");
    EXPECT_EQ(T::AnzahlTexturenFB, 350);
    EXPECT_EQ(T::WintergartenTexturen[300][0], "T300");
    frmmain::Instanz().Form_Unload();

    // a second start leaves the count of six alone
    Inilesen::IniSchreiben("Objekt-Kategorien", "Verzeichnis6", "Eigene", ini);
    // Verzeichnis6 is first set to a value of its own, so a start that rewrote the categories
    // would show up here.
    ASSERT_EQ(starten(p), frmmain::Ergebnis::Laeuft);
    EXPECT_EQ(Inilesen::IniLesen(ini, "Objekt-Kategorien", "Verzeichnis6"), "Eigene");
    frmmain::Instanz().Form_Unload();
}

TEST(frmmain, FirstMissingRequiredFileEndsTheProgramNamingIt)
{
    Programmordner p;
    Meldungen m;
    // Two required files are removed, Rolladen.aco before dummy.aco. Only the first one the start
    // checks is named, in a single message, and the start stops there.
    fs::remove(p / "Objekte/Rolladen.aco");
    fs::remove(p / "Objekte/dummy.aco");
    // "12,5" is read as 12 (halves to even), so finding "12" afterwards shows the end sequence wrote it
    Inilesen::IniSchreiben("DynHolzCounter", "DynHolzCounter", "12,5", (p / "Standards/talvenor.ini").string());
    EXPECT_EQ(starten(p), frmmain::Ergebnis::Beendet);
    EXPECT_EQ(frmmain::Instanz().Exitcode(), 1) << "a fatal end is no success";
    ASSERT_EQ(m.texte.size(), 1u);
    EXPECT_EQ(m.texte[0], "Datei '" + p.pfad() + "/Objekte/Rolladen.aco' nicht gefunden. Talvenor kann nicht gestartet werden.");
    EXPECT_EQ(m.titel_[0], "Fehler beim Starten");
    // After the fatal end the order database is closed.
    EXPECT_FALSE(T::ConAuftragsdaten);
    EXPECT_EQ(Inilesen::IniLesen(T::IniDatei, "DynHolzCounter", "DynHolzCounter"), "12");
}

TEST(frmmain, ADatabaseThatCannotBeOpenedEndsTheStartNamingTheFileAndWhy)
{
    // A 20-byte head followed by 2048 zero bytes. The length argument keeps the embedded zero
    // bytes, which a plain C string would cut off at the first one.
    std::string access("\0\1\0\0Standard Jet DB\0", 20);
    access.append(2048, '\0');
    const struct {
        const char* art;
        std::function<void(const fs::path&)> anlegen;
        const char* grund;
    } faelle[] = {
        {"Access", [&](const fs::path& d) { testsupport::writeFile(d, access); }, "Access-Datenbank"},
        {"Text", [](const fs::path& d) { testsupport::writeFile(d, "keine Datenbank"); }, "keine SQLite-Datenbank"},
        {"Ordner", [](const fs::path& d) { fs::create_directory(d); }, "Ordner"},
        {"fehlt", [](const fs::path&) {}, "nicht gefunden"},
    };
    for (const auto& f : faelle) {
        // Each case gets a new folder, since each case replaces Zubehoer.mdb.
        Programmordner p;
        Meldungen m;
        const fs::path db = p / "Data/Zubehoer.mdb";
        fs::remove(db);
        f.anlegen(db);
        // Each kind of unusable file, and a missing one, ends the start at once with one message
        // naming the file and giving the reason listed for the case.
        EXPECT_EQ(starten(p), frmmain::Ergebnis::SofortBeendet) << f.art;
        ASSERT_EQ(m.texte.size(), 1u) << f.art;
        EXPECT_TRUE(m.texte[0].starts_with("Die Datenbank '" + db.string() + "' kann nicht geöffnet werden.")) << m.texte[0];
        EXPECT_NE(m.texte[0].find(f.grund), std::string::npos) << m.texte[0];
        EXPECT_EQ(m.titel_[0], "Fehler beim Starten");
        for (const auto& e : fs::directory_iterator(p / "Data")) // no upgrade ran, so no backup was taken
            EXPECT_FALSE(e.path().filename().string().starts_with("~")) << e.path();
        frmmain::Instanz().Form_Unload();
    }
}

TEST(frmmain, FirstStartRunsTheTakeoverBeforeAnyDatabaseOnlyForOne)
{
    Programmordner p;
    const std::string ini = (p / "Standards/talvenor.ini").string();
    const std::string hinweis = "Dies ist der erste Start des Talvenors 6.0. Es wird deswegen zunächst der "
                                "Datenübernahme-Assistent gestartet.";
    // Only exactly "1" counts as a first start; "01", "ja", "0" and empty text do not run the
    // takeover.
    for (const char* wert : {"1", "0", "", "01", "ja"}) {
        Inilesen::IniSchreiben("Wintergarten", "Erststart", wert, ini);
        Meldungen m;
        bool aufgerufen = false, datenbankOffen = false;
        StartUmgebung u;
        // Records whether the takeover runs and whether any connection is already open when it
        // does; returning true lets the start go on.
        u.Datenuebernahme = [&] {
            aufgerufen = true;
            datenbankOffen = T::ConAuftragsdaten || T::ConZubehoer || T::ConUnterbau;
            return true;
        };
        ASSERT_EQ(starten(p, u), frmmain::Ergebnis::Laeuft) << wert;
        const bool erster = std::string(wert) == "1";
        EXPECT_EQ(aufgerufen, erster) << wert;
        EXPECT_FALSE(datenbankOffen);
        EXPECT_EQ(m.texte, erster ? std::vector<std::string>{hinweis} : std::vector<std::string>{}) << wert;
        if (erster) {
            EXPECT_EQ(m.titel_[0], "");
        }
        frmmain::Instanz().Form_Unload();
    }

    // the user ends the program in the assistant: nothing is opened, the counter is not written
    Inilesen::IniSchreiben("Wintergarten", "Erststart", "1", ini);
    Inilesen::IniSchreiben("DynHolzCounter", "DynHolzCounter", "5,5", ini);
    Meldungen m;
    StartUmgebung u;
    // Returning false ends the start at once with exit code 0. The counter keeps its text "5,5"
    // because nothing is written back.
    u.Datenuebernahme = [] { return false; };
    EXPECT_EQ(starten(p, u), frmmain::Ergebnis::SofortBeendet);
    EXPECT_EQ(frmmain::Instanz().Exitcode(), 0) << "the user's own choice";
    EXPECT_FALSE(T::ConAuftragsdaten);
    EXPECT_EQ(Inilesen::IniLesen(ini, "DynHolzCounter", "DynHolzCounter"), "5,5");
}

TEST(frmmain, EndSequenceSavesTheCounterAndDeletesOfferDataOnlyForAnOffer)
{
    Programmordner p;
    const std::string ini = (p / "Standards/talvenor.ini").string();
    std::vector<std::string> ablauf;
    StartUmgebung u;
    // Records each call together with whether the order database is still open at that moment.
    u.VorgangsdatenLoeschen = [&](std::int32_t id) {
        ablauf.push_back("Vorgang " + std::to_string(id) + (T::ConAuftragsdaten ? " offen" : " zu"));
    };
    u.FensterEntladen = [&] { ablauf.push_back(std::string("Fenster") + (T::ConAuftragsdaten ? " offen" : " zu")); };

    struct Fall { const char* zaehler; std::int32_t gelesen; std::int32_t angebot; };
    // "6,5" reads as 6 because halves go to even, and "abc" reads as 0. The end must then save the
    // value read plus 10. The offer id 7 in the second case makes the end delete that offer's
    // data.
    for (const Fall& f : {Fall{"6,5", 6, 0}, Fall{"abc", 0, 7}}) {
        Meldungen m;
        Inilesen::IniSchreiben("DynHolzCounter", "DynHolzCounter", f.zaehler, ini);
        ASSERT_EQ(starten(p, u), frmmain::Ergebnis::Laeuft);
        EXPECT_EQ(T::DynHolzCounter, f.gelesen) << f.zaehler;
        T::DynHolzCounter += 10;
        T::IDAngebot = f.angebot;
        frmmain::Instanz().ProgrammBeenden();
        EXPECT_EQ(Inilesen::IniLesen(ini, "DynHolzCounter", "DynHolzCounter"), std::to_string(f.gelesen + 10));
        EXPECT_FALSE(T::ConAuftragsdaten || T::ConZubehoer || T::ConUnterbau);
    }
    // IDAngebot is global, so it is cleared for the tests that follow.
    T::IDAngebot = 0;
    // an id of 0 deletes nothing; the offer data go while the databases are still open
    EXPECT_EQ(ablauf, (std::vector<std::string>{"Fenster offen", "Vorgang 7 offen", "Fenster offen"}));
}

// The working offer the end cannot delete (another program holds the order database, it is
// write-protected, or it fails otherwise) stays, and the program ends all the same: the user reads
// what becomes of the offer, never to try again. Before, the database's own text said "versuchen
// Sie es dann erneut" after "Schritt 0:".
TEST(frmmain, AWorkingOfferTheEndCannotDeleteIsSaidToStay)
{
    // One folder serves all three cases; each start is ended by ProgrammBeenden before the next
    // one begins.
    Programmordner p;
    const struct {
        TalvError fehler;
        const char* grund;
    } faelle[] = {
        {TalvError(TalvErrorNr::DatenbankBelegt, "Die Datenbank ist gesperrt: … versuchen Sie es dann erneut.", "Session"),
         "Ein anderes Programm benutzte die Auftragsdatenbank '"},
        {TalvError(TalvErrorNr::DatenbankSchreibgeschuetzt, "… versuchen Sie es dann erneut.", "Session"),
         "' ist schreibgeschützt."},
        {TalvError(TalvErrorNr::Datenbank, "Die Datenbank ist beschädigt.", "Session"), "Die Datenbank ist beschädigt."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.grund);
        Meldungen m;
        StartUmgebung u;
        // In every case the end fails to delete the offer and throws that case's error.
        u.VorgangsdatenLoeschen = [&](std::int32_t) { throw fall.fehler; };
        ASSERT_EQ(starten(p, u), frmmain::Ergebnis::Laeuft);
        T::IDAngebot = 7;
        frmmain::Instanz().ProgrammBeenden();
        // Cleared before the checks, so a failing ASSERT_EQ cannot leave offer 7 set for later
        // tests.
        T::IDAngebot = 0;
        ASSERT_EQ(m.texte.size(), 1u) << testing::PrintToString(m.texte);
        const std::string& text = m.texte[0];
        // The message must hold the fixed header, the reason from the case and the note that the
        // offer stays. For a locked or read-only database the reason is the program's own text
        // naming the file, not the error's text.
        for (const std::string& teil : {std::string("Beim Beenden sind Schritte fehlgeschlagen:\nDas Angebot, an dem "
                                                   "gearbeitet wurde, konnte nicht gelöscht werden: "),
                                       std::string(fall.grund), std::string("Es bleibt in der Datenbank; ein späterer Start")})
            EXPECT_NE(text.find(teil), std::string::npos) << teil << "\n" << text;
        for (const char* falsch : {"erneut", "Schritt 0"}) EXPECT_EQ(text.find(falsch), std::string::npos) << falsch << "\n" << text;
    }
}

TEST(frmmain, ALockThatCannotBeMadeIsReportedAndTheProgramStarts)
{
    Programmordner p;
    Meldungen m;
    auto& f = frmmain::Instanz();
    // The lock lies in a folder that does not exist, so it cannot be made. The start goes on,
    // keeps one entry in Startfehler beginning with "Schritt 16: " and shows it in the single
    // message.
    f.SetzeSperrDatei((p.laufzeit.path() / "fehlt/talvenor.lock").string());
    ASSERT_EQ(f.Form_Load(p.pfad(), {}), frmmain::Ergebnis::Laeuft);
    ASSERT_EQ(f.Startfehler.size(), 1u);
    EXPECT_EQ(f.Startfehler[0].rfind("Schritt 16: ", 0), 0u) << f.Startfehler[0];
    ASSERT_EQ(m.texte.size(), 1u);
    EXPECT_NE(m.texte[0].find(f.Startfehler[0]), std::string::npos);
    f.Form_Unload();
}

TEST(frmmain, ErrorsOfACommandEndTheCommandAndFatalErrorsTheProgram)
{
    Programmordner p;
    Meldungen m;
    ASSERT_EQ(starten(p), frmmain::Ergebnis::Laeuft);
    auto& f = frmmain::Instanz();

    // BefehlAusfuehren returns true when the command returns and false when it throws. It reports
    // the error's number, text and source together with the command name.
    EXPECT_TRUE(frmmain::BefehlAusfuehren("Speichern", [] {}));
    EXPECT_FALSE(frmmain::BefehlAusfuehren("Speichern", [] { throw TalvError(3000, "Datenbank gesperrt", "FeDi"); }));
    // An exception that is not a TalvError is reported as error 5, with a fixed text and TryStep
    // as its source.
    EXPECT_FALSE(frmmain::BefehlAusfuehren("Laden", [] { throw std::runtime_error("kaputt"); }));
    EXPECT_EQ(m.texte, (std::vector<std::string>{"Error Nr. 3000 : Datenbank gesperrt from: FeDi in: Speichern()",
                                                 // a library exception's own (English) text is not shown
                                                 "Error Nr. 5 : Im Programm ist ein unerwarteter Fehler aufgetreten. from: "
                                                 "TryStep in: Laden()"}));
    // A failing command leaves the program running and the order database open.
    EXPECT_FALSE(f.beenden);
    EXPECT_TRUE(T::ConAuftragsdaten);

    T::DynHolzCounter = 321;
    // FatalerFehler adds ", exit program." to the message and shows it without a title. It sets
    // beenden and exit code 1, closes the order database and saves the counter.
    f.FatalerFehler(TalvError(6, "Überlauf", "CEinzelteil"), "MarkierungDynamisch2");
    ASSERT_EQ(m.texte.size(), 3u);
    EXPECT_EQ(m.texte[2], "Error Nr. 6 : Überlauf from: CEinzelteil in: MarkierungDynamisch2(), exit program.");
    EXPECT_EQ(m.titel_[2], "");
    EXPECT_TRUE(f.beenden);
    EXPECT_EQ(f.Exitcode(), 1);
    EXPECT_FALSE(T::ConAuftragsdaten);
    EXPECT_EQ(Inilesen::IniLesen(T::IniDatei, "DynHolzCounter", "DynHolzCounter"), "321");
}

TEST(frmmain, SecondInstanceEndsBeforeItTouchesADatabase)
{
    Programmordner p;
    Meldungen m;
    // Holding this lock takes the place of a running first instance; tryLock(0) returns at once
    // instead of waiting.
    QLockFile laufend(QString::fromStdString((p.laufzeit.path() / "talvenor.lock").string()));
    ASSERT_TRUE(laufend.tryLock(0));
    // a database the first instance would be upgrading: the second must not even open it
    fs::remove(p / "Data/Auftragsdaten.mdb");
    // Any connection left from an earlier test is dropped, so the check below sees only what this
    // start opens.
    T::ConAuftragsdaten.reset();
    Inilesen::IniSchreiben("DynHolzCounter", "DynHolzCounter", "99", (p / "Standards/talvenor.ini").string());
    // The second instance ends quietly with exit code 0. It shows no message and opens no
    // connection, the removed database is not created again and the counter is not written.
    EXPECT_EQ(starten(p), frmmain::Ergebnis::Beendet);
    EXPECT_EQ(frmmain::Instanz().Exitcode(), 0);
    EXPECT_TRUE(m.texte.empty());
    EXPECT_FALSE(T::ConAuftragsdaten);
    EXPECT_FALSE(fs::exists(p / "Data/Auftragsdaten.mdb"));
    EXPECT_EQ(Inilesen::IniLesen((p / "Standards/talvenor.ini").string(), "DynHolzCounter", "DynHolzCounter"), "99");
}

// The settings file as the start finds it: missing, not text, holding a counter too large, or
// read-only. None of them is passed over in silence, and none is replaced by a file holding
// nothing but the counter.
TEST(frmmain, SettingsFileThatCannotServeIsReportedAndNotRewritten)
{
    struct Fall {
        const char* was;
        std::optional<std::string> inhalt; // nullopt: no file
        std::vector<std::string> meldungen;  // beginnings of the messages, in order
        std::optional<std::string> nachher;  // the file after the end
        // When true, the file is read-only for both the start and the end.
        bool schreibgeschuetzt = false;
    };
    const std::string kopf = "Beim Starten sind Schritte fehlgeschlagen:\nSchritt ";
    // 36 bytes with zero bytes among them, kept by the length argument, followed by a section that
    // would hold a counter of 3. The file is expected back unchanged after the end.
    const std::string binaer("\x7f" "ELF\2\1\1\0\0\0[DynHolzCounter]\nDynHolzCounter=3\n", 36);
    // Missing file: one message naming the file, exit code 1 and no file created. Binary file and
    // overflow: a step 14 message at the start; the overflowing counter counts as 0, so 5 is
    // written back. Read-only file: the start reads 7, the end fails to save at step 0 and the
    // file keeps its text.
    const std::vector<Fall> faelle = {
        {"missing", std::nullopt, {"Datei '"}, std::nullopt},
        {"binary", binaer, {kopf + "14: Die Einstellungsdatei '"}, binaer},
        // a value that does not fit counts as 0, as one that is no number
        {"overflow", "[DynHolzCounter]\nDynHolzCounter=99999999999\n",
         {kopf + "14: Überlauf beim Wert '99999999999' von 'DynHolzCounter' im Abschnitt [DynHolzCounter] der Datei '"},
         "[DynHolzCounter]\nDynHolzCounter=5\n"},
        {"read-only", "[DynHolzCounter]\nDynHolzCounter=7\n",
         {"Beim Beenden sind Schritte fehlgeschlagen:\nSchritt 0: Die Einstellungsdatei '"},
         "[DynHolzCounter]\nDynHolzCounter=7\n", true},
    };
    for (const auto& f : faelle) {
        Programmordner p;
        const fs::path ini = p / "Standards/talvenor.ini";
        if (f.inhalt) {
            testsupport::writeFile(ini, *f.inhalt);
        } else {
            fs::remove(ini);
        }
        if (f.schreibgeschuetzt) fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read);
        Meldungen m;
        // The result is not checked, because the missing file ends the start; ProgrammBeenden is
        // still called in every case.
        starten(p);
        // Adding 5 gives the end a changed counter to save, so any rewrite would show in the file.
        T::DynHolzCounter += 5;
        frmmain::Instanz().ProgrammBeenden();
        ASSERT_EQ(m.texte.size(), f.meldungen.size()) << f.was << ": " << (m.texte.empty() ? "" : m.texte.back());
        for (std::size_t i = 0; i < m.texte.size(); ++i) {
            EXPECT_EQ(m.texte[i].rfind(f.meldungen[i], 0), 0u) << f.was << ": " << m.texte[i];
            // Every message must name the settings file.
            EXPECT_NE(m.texte[i].find(ini.string()), std::string::npos) << f.was << ": names the file";
        }
        if (f.nachher) {
            EXPECT_EQ(testsupport::readFile(ini), *f.nachher) << f.was;
        } else {
            EXPECT_FALSE(fs::exists(ini)) << "no stub file after a start that found none";
            EXPECT_EQ(frmmain::Instanz().Exitcode(), 1);
        }
        // Owner permissions are added back so the file is writable again after the case.
        if (f.schreibgeschuetzt) fs::permissions(ini, fs::perms::owner_all, fs::perm_options::add);
    }
}
