// Taking over an earlier installation at the first start: finding it through the registry,
// copying the ticked groups into the program folders, reporting truthfully, recording the flag.
#include "core/Datenuebernahme.h"

#include "core/DatenuebernahmeUmgebung.h"
#include "core/Inilesen.h"
#include "core/MRegistry.h"
#include "core/Meldung.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// The 16-byte header that every SQLite database file starts with, its final NUL included. That is
// why the length is passed explicitly: the literal alone would stop at the NUL. Each test database
// is this header plus a marker, so the takeover's SQLite check accepts it and the marker still
// tells old content from new.
const std::string SQLiteKopf("SQLite format 3\0", 16);
// The sentence that ends every summary message. The copy tests compare the whole message with the
// report lines, then an empty line, then this text.
const std::string Schluss =
    "Der Talvenor 6.0 wird nach Klick auf 'OK' gestartet. Bitte haben Sie aber ein paar Sekunden Geduld.";
// What the assistant says about its search.
const std::string Gefunden4 =
    "Eine Version des Talvenors 4.x wurde in folgendem Verzeichnis gefunden. Sie können hier aber auch eine andere "
    "Version für die Datenübernahme wählen (per Doppelklick):";
// The expected search text when the registry leads to a 5.x folder. The 4.x text above differs
// only in the version.
const std::string Gefunden5 =
    "Eine Version des Talvenors 5.x wurde in folgendem Verzeichnis gefunden. Sie können hier aber auch eine andere "
    "Version für die Datenübernahme wählen (per Doppelklick):";
// The expected search text for every failed search: nothing in the registry, an unreadable value,
// an unknown version, or a folder without its program file.
const std::string Manuell =
    "Es konnte keine Version des Talvenors 4.x oder 5.x automatisch gefunden werden, bitte wählen Sie das "
    "Programmverzeichnis manuell (z.B. C:\\Programme\\Talvenor 5.0) per Doppelklick:";

using Dateien = std::map<std::string, std::string>; // relative path → content

// Snapshot of a folder tree. It holds every regular file, keyed by its path relative to the
// folder, with its full content. Folders leave no entry of their own, so an empty folder never
// shows in a comparison.
Dateien Bestand(const fs::path& ordner)
{
    Dateien bestand;
    // By default the recursive iterator does not descend into directory symlinks, so a looping
    // link cannot make this walk endless.
    for (const auto& e : fs::recursive_directory_iterator(ordner))
        if (e.is_regular_file()) bestand[fs::relative(e.path(), ordner).string()] = readFile(e.path());
    return bestand;
}

// Paths whose content differs or that are new.
std::set<std::string> Geaendert(const Dateien& vorher, const Dateien& nachher)
{
    std::set<std::string> aus;
    // A path counts when it is new or its bytes differ. For example, vorher {a:"1"} and nachher
    // {a:"2", b:"3"} give {a, b}. Paths only in vorher are never looked at, so a deleted file does
    // not show.
    for (const auto& [pfad, inhalt] : nachher) {
        auto it = vorher.find(pfad);
        if (it == vorher.end() || it->second != inhalt) aus.insert(pfad);
    }
    return aus;
}

// Turns a test path into the backslash form a Windows registry entry holds. For example, "/tmp/x"
// becomes "\tmp\x". The search must then convert it back to find the folder.
std::string WindowsSchreibweise(std::string pfad)
{
    std::replace(pfad.begin(), pfad.end(), '/', '\\');
    return pfad;
}

// Each test gets a fresh program folder prog and a source folder alt. It also gets the registry in
// a temporary configuration folder, with messages captured. umgebung is declared first, so it
// exists before the references below bind to its members.
class Datenuebernahme_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The new program folder as the build lays it out (letter case as this version writes it).
        writeFile(prog / "Standards/talvenor.ini", "[Wintergarten]\nErststart=1\n");
        writeFile(prog / "Standards/Kalkulationsgrundlage.ini", "[Kalk]\nAufschlag=10\n");
        writeFile(prog / "Data/Auftragsdaten.mdb", SQLiteKopf + "neu-auftrag");
        writeFile(prog / "Data/talv-unterbau.mdb", SQLiteKopf + "neu-unterbau");
        writeFile(prog / "Data/Zubehoer.mdb", SQLiteKopf + "neu-zubehoer");
        writeFile(prog / "Data/ft.ini", "neu-ft");
        writeFile(prog / "Pic/leer.jpg", "neu-bild");
        writeFile(prog / "Profile/profilsysteme.ini", "neu-profile");
        // Vorlagen starts empty, so the old templates arrive as new files in an existing folder.
        fs::create_directories(prog / "Vorlagen");
        // In order: the data folder, the program folder and the main settings file. str() ends in
        // "/", so the concatenations give "…/Data/" and "…/Standards/talvenor.ini". Erststart
        // reads the third entry.
        ziele = {prog.str() + "Data/", prog.str(), prog.str() + "Standards/talvenor.ini"};
    }

    // An earlier 5.x installation, its names written in the letter case older versions used.
    void AlteInstallation(const char* programmdatei = "talv50.exe")
    {
        // This program file is what IstInstallation looks for. The default makes alt a 5.x
        // installation.
        writeFile(alt / programmdatei, "");
        // These names differ in letter case from the ones SetUp writes, for example
        // TALV-UNTERBAU.MDB against talv-unterbau.mdb. The tests thereby show that copies match
        // names without regard to case.
        writeFile(alt / "Data/TALV-UNTERBAU.MDB", SQLiteKopf + "alt-unterbau");
        writeFile(alt / "Data/auftragsdaten.mdb", SQLiteKopf + "alt-auftrag");
        writeFile(alt / "Data/zubehoer.mdb", SQLiteKopf + "alt-zubehoer");
        writeFile(alt / "Data/FT.INI", "alt-ft");
        writeFile(alt / "Vorlagen/Haus1.vlg", "alt-haus1");
        writeFile(alt / "Vorlagen/Reihe/Haus2.vlg", "alt-haus2");
        writeFile(alt / "PIC/haus.jpg", "alt-bild");
        // Breite=4 exists only in the old file. Finding it after a takeover proves the old file
        // replaced the new one before the flag was written into it.
        writeFile(alt / "STANDARDS/Talvenor.ini", "[Wintergarten]\nErststart=1\nBreite=4\n");
        writeFile(alt / "STANDARDS/kalkulationsgrundlage.ini", "[Kalk]\nAufschlag=25\n");
        writeFile(alt / "Profile/profilsysteme.ini", "alt-profile");
        // These two picture folders have no counterpart in prog, so the picture group must create
        // them.
        writeFile(alt / "Hintergrundbilder/berg.jpg", "alt-berg");
        writeFile(alt / "Gespeicherte Bilder/bild1.jpg", "alt-bild1");
    }

    // Runs the takeover from alt into ziele. Every value the progress callback receives is
    // appended to marken in order, so a test can see which steps ran.
    Datenuebernahme::Bericht Uebernehmen(const Datenuebernahme::Gruppen& gruppen)
    {
        return Datenuebernahme::Uebernehmen(alt.path().string(), gruppen, ziele,
                                            [this](int wert) { marken.push_back(wert); });
    }

    // After every run the tests expect "0" here, meaning the first start is recorded as finished.
    std::string Erststart() { return Inilesen::IniLesen(ziele.IniDatei, "Wintergarten", "Erststart"); }

    DatenuebernahmeUmgebung umgebung;
    TempDir& config = umgebung.config;
    std::vector<std::string>& meldungen = umgebung.meldungen;
    std::vector<Meldung::Art>& arten = umgebung.arten;
    // Two separate temporary folders, so source and target never overlap unless a test makes them.
    TempDir prog, alt;
    Datenuebernahme::Ziele ziele;
    std::vector<int> marken;
};

// ---- finding the earlier installation -------------------------------------------------------

TEST_F(Datenuebernahme_, FindetDieInstallationDieDieRegistryNennt)
{
    // alt becomes a 5.x folder. alt4 becomes a 4.x folder whose program file is written in upper
    // case.
    writeFile(alt / "talv50.exe", "");
    TempDir alt4;
    writeFile(alt4 / "TALV40.EXE", "");
    const std::string ordner5 = alt.path().string();
    const std::string ordner4 = alt4.path().string();

    struct Fall {
        const char* name;
        std::vector<std::array<std::string, 3>> werte; // section, key, value
        Datenuebernahme::Version version;
        std::string ordner;
        // Refers to one of the expected texts above, which live as long as the cases.
        const std::string& text;
    };
    // Each case lists the registry values it writes, then the expected version, folder and search
    // text.
    const std::vector<Fall> faelle = {
        {"nichts eingetragen", {}, Datenuebernahme::Version::Keine, "", Manuell},
        {"5.x", {{"Talvenor5", "Version", "5.0"}, {"Talvenor5", "path", ordner5}},
         Datenuebernahme::Version::V5, ordner5, Gefunden5},
        {"5.x mit Windows-Trennern und Schrägstrich am Ende",
         {{"Talvenor5", "Version", "5.0"}, {"Talvenor5", "path", WindowsSchreibweise(ordner5) + "\\"}},
         Datenuebernahme::Version::V5, ordner5, Gefunden5},
        {"5.x mit Laufwerksbuchstabe",
         {{"Talvenor5", "Version", "5.0"}, {"Talvenor5", "path", "C:" + WindowsSchreibweise(ordner5)}},
         Datenuebernahme::Version::V5, ordner5, Gefunden5},
        {"4.x nennt eine Datei im Programmordner",
         {{"Talvenor", "Version", "4.0"}, {"Talvenor", "path", WindowsSchreibweise(ordner4) + "\\talv40.exe"}},
         Datenuebernahme::Version::V4, ordner4, Gefunden4},
        {"4.x ohne talv40.exe im Ordner",
         {{"Talvenor", "Version", "4.0"}, {"Talvenor", "path", ordner5 + "/talv40.exe"}},
         Datenuebernahme::Version::Keine, "", Manuell},
        {"5.x-Ordner ohne talv50.exe: 4.x wird nicht mehr gelesen",
         {{"Talvenor5", "Version", "5.0"}, {"Talvenor5", "path", ordner4},
          {"Talvenor", "Version", "4.0"}, {"Talvenor", "path", ordner4 + "/talv40.exe"}},
         Datenuebernahme::Version::Keine, "", Manuell},
        {"unbekannte Version", {{"Talvenor5", "Version", "5.1"}, {"Talvenor5", "path", ordner5}},
         Datenuebernahme::Version::Keine, "", Manuell},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Removes the registry storage in the configuration folder, so values written by one case
        // do not carry into the next.
        fs::remove_all(config.path() / "Talvenor");
        for (const auto& [section, key, value] : fall.werte)
            MRegistry::RegistrySchreiben("classes\\Quorvant", section, key, value);
        // The search reads only the registry and the folders it names. The text is then derived
        // from the returned Fund alone.
        const auto fund = Datenuebernahme::InstallationSuchen();
        EXPECT_EQ(fund.version, fall.version);
        EXPECT_EQ(fund.Ordner, fall.ordner);
        EXPECT_EQ(Datenuebernahme::SuchErgebnisText(fund), fall.text);
    }
}

TEST_F(Datenuebernahme_, EinUnlesbarerRegistryWertGiltAlsNichtGefunden)
{
    // A value that another program stored as a number makes the registry layer raise.
    platform::registry::writeValue(platform::registry::Hive::LocalMachine,
                                   "SOFTWARE\\classes\\Quorvant\\Talvenor5", "Version",
                                   {platform::registry::ValueType::DWord, "5"});
    // Declared outside the assertion, so ASSERT_NO_THROW can assign to it and the checks below can
    // read it.
    Datenuebernahme::Fund fund;
    // The exception from the registry layer must be caught inside the search and end as Keine.
    // Keine in turn gives the manual-choice text.
    ASSERT_NO_THROW(fund = Datenuebernahme::InstallationSuchen());
    EXPECT_EQ(fund.version, Datenuebernahme::Version::Keine);
    EXPECT_EQ(Datenuebernahme::SuchErgebnisText(fund), Manuell);
}

TEST_F(Datenuebernahme_, ErkenntEineInstallationAnIhrerProgrammdatei)
{
    // alt is still empty here, so it is no installation. An empty path is none either.
    EXPECT_FALSE(Datenuebernahme::IstInstallation(alt.path().string()));
    EXPECT_FALSE(Datenuebernahme::IstInstallation(""));
    // A directory carrying the program file's name does not count, so the check requires a regular
    // file.
    fs::create_directories(alt / "talv50.exe"); // a folder of that name is no program file
    EXPECT_FALSE(Datenuebernahme::IstInstallation(alt.path().string()));
    // Mixed case "Talv40.EXE" counts. This shows the file name is matched without regard to case,
    // and that a 4.x program file counts as well.
    writeFile(alt / "Talv40.EXE", "");
    EXPECT_TRUE(Datenuebernahme::IstInstallation(alt.path().string()));
    // str() appends "/". The trailing separator does not change the result.
    EXPECT_TRUE(Datenuebernahme::IstInstallation(alt.str())); // trailing "/"
    EXPECT_EQ(Datenuebernahme::KeineInstallationText("/x"),
              "Im Verzeichnis: '/x' konnte keine Installation des Talvenors 4.x oder 5.x gefunden werden. Bitte "
              "markieren Sie ein gültiges Verzeichnis mit Doppelklick.");
}

TEST_F(Datenuebernahme_, GespeicherteOrdnerWerdenZuPfadenDiesesSystems)
{
    // A stored Windows path loses its drive letter, and its backslashes become "/". Doubled
    // separators collapse and a trailing one is dropped. "C:\" alone leaves the root "/", and
    // "d:Programme" becomes "/Programme".
    EXPECT_EQ(Datenuebernahme::GespeicherterOrdner(""), "");
    EXPECT_EQ(Datenuebernahme::GespeicherterOrdner("C:\\"), "/");
    EXPECT_EQ(Datenuebernahme::GespeicherterOrdner("d:Programme"), "/Programme");
    EXPECT_EQ(Datenuebernahme::GespeicherterOrdner("C:\\Programme\\\\Talvenor 5.0\\"), "/Programme/Talvenor 5.0");
    // An existing folder is found whatever letter case the stored path uses.
    fs::create_directories(alt / "Talvenor 5.0");
    // Only the letter case of the last part differs from the folder created above. The result is
    // the folder as it is spelled on disk.
    std::string gross = alt.path().string() + "/TALVENOR 5.0";
    EXPECT_EQ(Datenuebernahme::GespeicherterOrdner(WindowsSchreibweise(gross)), (alt / "Talvenor 5.0").string());
}

// ---- copying --------------------------------------------------------------------------------

TEST_F(Datenuebernahme_, AlleGruppenKopierenUndMeldenInDerReihenfolgeDerSchritte)
{
    AlteInstallation();
    const Dateien vorher = Bestand(prog.path());
    // The flags are in the order Wintergärten, Profile, Kalkulation, Bilder, as the cases in
    // JedeGruppeKopiertGenauIhreDateien confirm.
    const auto bericht = Uebernehmen({true, true, true, true});

    EXPECT_TRUE(bericht.Fehlschlaege.empty());
    // 1, 80 and 99 occur in every run, even with no box ticked. 10 to 60 belong to the
    // Wintergärten group, 70 to Profile and 90 to Bilder. Kalkulation adds no mark of its own.
    EXPECT_EQ(marken, (std::vector<int>{1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99}));
    const std::vector<std::string> zeilen = {
        "Unterbautenkatalog erfolgreich übernommen.", "Auftragsdatenbank erfolgreich übernommen.",
        "Zubehördatenbank erfolgreich übernommen.",   "Gespeicherte Wintergärten erfolgreich übernommen.",
        "Materialeinstellungen erfolgreich übernommen.", "Profildaten erfolgreich übernommen.",
        "Kalkulationseinstellungen erfolgreich übernommen.", "Hintergrundbilder erfolgreich übernommen.",
        "Gespeicherte Bilder erfolgreich übernommen."};
    EXPECT_EQ(bericht.Zeilen, zeilen);
    std::string text;
    for (const auto& z : zeilen) text += z + "\n";
    ASSERT_EQ(meldungen.size(), 1u);
    // Exactly one message is shown. It holds each report line followed by "\n", then an empty line
    // and the closing sentence.
    EXPECT_EQ(meldungen[0], text + "\n" + Schluss + "\n");
    EXPECT_EQ(arten[0], Meldung::Art::Information);

    // Names are matched without regard to case: the old files land on the program's own files.
    const Dateien nachher = Bestand(prog.path());
    // Twelve files differ, and Pic/leer.jpg is not among them. Existing targets are overwritten
    // under their own spelling, and the rest of each folder stays.
    EXPECT_EQ(Geaendert(vorher, nachher),
              (std::set<std::string>{"Data/Auftragsdaten.mdb", "Data/talv-unterbau.mdb", "Data/Zubehoer.mdb",
                                     "Data/ft.ini", "Vorlagen/Haus1.vlg", "Vorlagen/Reihe/Haus2.vlg",
                                     "Pic/haus.jpg", "Standards/talvenor.ini", "Standards/Kalkulationsgrundlage.ini",
                                     "Profile/profilsysteme.ini", "Hintergrundbilder/berg.jpg",
                                     "Gespeicherte Bilder/bild1.jpg"}));
    EXPECT_EQ(nachher.at("Data/talv-unterbau.mdb"), SQLiteKopf + "alt-unterbau");
    EXPECT_EQ(nachher.at("Vorlagen/Reihe/Haus2.vlg"), "alt-haus2");
    EXPECT_EQ(nachher.at("Pic/leer.jpg"), "neu-bild"); // folders are merged, not replaced
    // The flag lands in the settings file that was just taken over.
    EXPECT_TRUE(bericht.ErststartGeschrieben);
    EXPECT_EQ(Erststart(), "0");
    // Breite comes from the old settings file, so the flag was written into the taken-over file
    // rather than before the copy.
    EXPECT_EQ(Inilesen::IniLesen(ziele.IniDatei, "Wintergarten", "Breite"), "4");
}

TEST_F(Datenuebernahme_, JedeGruppeKopiertGenauIhreDateien)
{
    AlteInstallation();
    struct Fall {
        const char* name;
        Datenuebernahme::Gruppen gruppen;
        std::set<std::string> dateien;
        std::vector<int> marken;
    };
    const std::vector<Fall> faelle = {
        {"Wintergärten", {true, false, false, false},
         {"Data/Auftragsdaten.mdb", "Data/talv-unterbau.mdb", "Data/Zubehoer.mdb", "Data/ft.ini",
          "Vorlagen/Haus1.vlg", "Vorlagen/Reihe/Haus2.vlg", "Pic/haus.jpg"},
         {1, 10, 20, 30, 40, 50, 60, 80, 99}},
        {"Profile", {false, true, false, false}, {"Standards/talvenor.ini", "Profile/profilsysteme.ini"},
         {1, 70, 80, 99}},
        {"Kalkulation", {false, false, true, false}, {"Standards/Kalkulationsgrundlage.ini"}, {1, 80, 99}},
        {"Bilder", {false, false, false, true}, {"Hintergrundbilder/berg.jpg", "Gespeicherte Bilder/bild1.jpg"},
         {1, 80, 90, 99}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TempDir frisch;
        // Each case works on a fresh copy of prog and points ziele at it. Files copied by earlier
        // cases therefore do not count as changes.
        fs::copy(prog.path(), frisch.path(), fs::copy_options::recursive);
        ziele = {frisch.str() + "Data/", frisch.str(), frisch.str() + "Standards/talvenor.ini"};
        marken.clear();
        const Dateien vorher = Bestand(frisch.path());
        Uebernehmen(fall.gruppen);
        auto geaendert = Geaendert(vorher, Bestand(frisch.path()));
        // Every run records the end of the first start in the main settings file.
        EXPECT_EQ(geaendert.erase("Standards/talvenor.ini"), 1u);
        auto erwartet = fall.dateien;
        erwartet.erase("Standards/talvenor.ini");
        EXPECT_EQ(geaendert, erwartet);
        EXPECT_EQ(marken, fall.marken);
        EXPECT_EQ(Erststart(), "0");
    }
}

// The folder chosen is the installation read, "\\" in its name and all, beside the folder that
// the resolver for stored names would take for it ("\\" read as a folder); the program's names
// below it are still found in any letter case.
TEST_F(Datenuebernahme_, DerGewaehlteOrdnerIstDieGeleseneInstallation)
{
    // The folder name holds a literal backslash, which is an ordinary character in a POSIX file
    // name.
    const std::string gewaehlt = (alt / "Sicherung\\Talv").string();
    writeFile(alt / "Sicherung\\Talv" / "talv50.exe", "");
    writeFile(alt / "Sicherung\\Talv" / "Data/FT.INI", "gewählt-ft");
    // A neighbour at Sicherung/Talv, the folder a backslash-as-separator reading would reach. Its
    // different ft.ini and extra picture reveal which folder was read.
    writeFile(alt / "Sicherung" / "Talv" / "talv50.exe", "");
    writeFile(alt / "Sicherung" / "Talv" / "Data/FT.INI", "nachbar-ft");
    writeFile(alt / "Sicherung" / "Talv" / "Pic/haus.jpg", "nachbar-bild");
    // Here only the slash-read neighbour holds a program file. The check on the backslash name
    // must therefore fail.
    writeFile(alt / "Leer\\Talv" / "liesmich.txt", "");
    writeFile(alt / "Leer" / "Talv" / "talv40.exe", "");

    EXPECT_TRUE(Datenuebernahme::IstInstallation(gewaehlt));
    EXPECT_FALSE(Datenuebernahme::IstInstallation((alt / "Leer\\Talv").string()));
    const Dateien vorher = Bestand(prog.path());
    // An empty callback is passed, so no progress is recorded.
    const auto bericht = Datenuebernahme::Uebernehmen(gewaehlt, {true, false, false, false}, ziele, {});
    EXPECT_TRUE(bericht.Fehlschlaege.empty());
    const Dateien nachher = Bestand(prog.path());
    EXPECT_EQ(nachher.at("Data/ft.ini"), "gewählt-ft");
    EXPECT_EQ(nachher.at("Pic/leer.jpg"), "neu-bild");
    // The neighbour's picture did not arrive, so no part of the copy came from the other folder.
    EXPECT_EQ(nachher.count("Pic/haus.jpg"), 0u);
    EXPECT_EQ(Geaendert(vorher, nachher), (std::set<std::string>{"Data/ft.ini", "Standards/talvenor.ini"}));
}

TEST_F(Datenuebernahme_, OhneHakenWirdNichtsKopiertAberDerErststartBeendet)
{
    AlteInstallation();
    const Dateien vorher = Bestand(prog.path());
    const auto bericht = Uebernehmen({false, false, false, false});
    // With no group ticked, only the marks present in every run remain.
    EXPECT_EQ(marken, (std::vector<int>{1, 80, 99}));
    ASSERT_EQ(meldungen.size(), 1u);
    // There are no report lines, so the message starts straight with the empty line.
    EXPECT_EQ(meldungen[0], "\n" + Schluss + "\n");
    EXPECT_EQ(Geaendert(vorher, Bestand(prog.path())), std::set<std::string>{"Standards/talvenor.ini"});
    EXPECT_EQ(Erststart(), "0");
}

TEST_F(Datenuebernahme_, FehlendeQuellenWerdenStillUebersprungen)
{
    // An installation that is only its program file, so every source file and folder is missing.
    writeFile(alt / "talv50.exe", "");
    const auto bericht = Uebernehmen({true, true, true, true});
    // Folder steps report success whether or not there was anything to copy; file steps do not.
    EXPECT_EQ(bericht.Zeilen,
              (std::vector<std::string>{"Gespeicherte Wintergärten erfolgreich übernommen.",
                                        "Profildaten erfolgreich übernommen.",
                                        "Hintergrundbilder erfolgreich übernommen.",
                                        "Gespeicherte Bilder erfolgreich übernommen."}));
    EXPECT_TRUE(bericht.Fehlschlaege.empty());
    // A missing source leaves the target database untouched.
    EXPECT_EQ(readFile(prog / "Data/Auftragsdaten.mdb"), SQLiteKopf + "neu-auftrag");
    // Nothing was copied for this folder, so it was not created either.
    EXPECT_FALSE(fs::exists(prog / "Hintergrundbilder"));
}

// ---- failures are reported, never claimed ---------------------------------------------------

TEST_F(Datenuebernahme_, FehlgeschlageneKopienWerdenGemeldetUndNichtAlsErfolgGezaehlt)
{
    AlteInstallation();
    // Targets that cannot be replaced by a file, whoever runs the test.
    fs::remove(prog / "Data/talv-unterbau.mdb");
    fs::create_directories(prog / "Data/talv-unterbau.mdb");
    fs::create_directories(prog / "Vorlagen/Haus1.vlg");

    const auto bericht = Uebernehmen({true, false, false, false});

    // A step with any failed file reports no success line. The other database steps still report
    // theirs.
    EXPECT_EQ(bericht.Zeilen, (std::vector<std::string>{"Auftragsdatenbank erfolgreich übernommen.",
                                                        "Zubehördatenbank erfolgreich übernommen."}));
    // Failures follow step order. Quelle keeps the source path in its on-disk spelling.
    ASSERT_EQ(bericht.Fehlschlaege.size(), 2u);
    EXPECT_EQ(bericht.Fehlschlaege[0].Quelle, (alt / "Data/TALV-UNTERBAU.MDB").string());
    EXPECT_EQ(bericht.Fehlschlaege[1].Quelle, (alt / "Vorlagen/Haus1.vlg").string());
    // The other files of the failing folder still arrive; no temporary file is left behind.
    EXPECT_EQ(readFile(prog / "Vorlagen/Reihe/Haus2.vlg"), "alt-haus2");
    // A "~" anywhere would be a leftover temporary copy.
    for (const auto& e : fs::recursive_directory_iterator(prog.path()))
        EXPECT_EQ(e.path().string().find("~"), std::string::npos) << e.path();

    ASSERT_EQ(meldungen.size(), 1u);
    const std::string& text = meldungen[0];
    EXPECT_EQ(text.find("Unterbautenkatalog erfolgreich"), std::string::npos);
    EXPECT_EQ(text.find("Gespeicherte Wintergärten erfolgreich"), std::string::npos);
    // The failed sources follow the heading, each in single quotes.
    EXPECT_NE(text.find("Nicht übernommen werden konnte:\n'" + (alt / "Data/TALV-UNTERBAU.MDB").string()),
              std::string::npos);
    EXPECT_NE(text.find((alt / "Vorlagen/Haus1.vlg").string()), std::string::npos);
    // Any failure turns the message into a warning instead of information.
    EXPECT_EQ(arten[0], Meldung::Art::Warnung);
    // The user chose to take over; the flag follows that choice and the message names the gaps.
    EXPECT_EQ(Erststart(), "0");
}

TEST_F(Datenuebernahme_, EinVerknuepfterOrdnerWirdNichtVerfolgtUndGemeldet)
{
    AlteInstallation();
    // The link points back at its own parent. Following it would recurse without end, so it must
    // be reported instead.
    fs::create_directory_symlink(alt / "Vorlagen", alt / "Vorlagen/Schleife"); // points back up
    const auto bericht = Uebernehmen({true, false, false, false});
    ASSERT_EQ(bericht.Fehlschlaege.size(), 1u);
    EXPECT_EQ(bericht.Fehlschlaege[0].Quelle, (alt / "Vorlagen/Schleife").string());
    // The link is neither copied nor recreated in the target.
    EXPECT_FALSE(fs::exists(prog / "Vorlagen/Schleife"));
    EXPECT_EQ(readFile(prog / "Vorlagen/Reihe/Haus2.vlg"), "alt-haus2");
    EXPECT_EQ(std::count(bericht.Zeilen.begin(), bericht.Zeilen.end(),
                         "Gespeicherte Wintergärten erfolgreich übernommen."), 0);
}

TEST_F(Datenuebernahme_, DieNeueVersionImOrdnerDerAltenFindetAllesAnSeinemPlatz)
{
    // Installed over the earlier version: the source folder is the program folder itself.
    writeFile(prog / "talv50.exe", "");
    const Dateien vorher = Bestand(prog.path());
    // Source and target are the same folder. Copying each file onto itself must leave the content
    // as it was and raise no failure. Only the settings file changes, through the flag.
    const auto bericht = Datenuebernahme::Uebernehmen(prog.path().string(), {true, true, true, false}, ziele);
    EXPECT_TRUE(bericht.Fehlschlaege.empty());
    EXPECT_EQ(Geaendert(vorher, Bestand(prog.path())), std::set<std::string>{"Standards/talvenor.ini"});
    EXPECT_EQ(Erststart(), "0");
}

TEST_F(Datenuebernahme_, UnlesbareQuellenUndSchreibgeschuetzteZieleWerdenGemeldet)
{
    AlteInstallation();
    // Full owner access is restored afterwards, so the temporary folders can be removed. The file
    // whose rights were cleared can still be deleted, because its parent folder stays writable.
    const auto lesbar = fs::perms::owner_all;
    fs::permissions(alt / "STANDARDS/kalkulationsgrundlage.ini", fs::perms::none);
    fs::permissions(alt / "Profile", fs::perms::none);
    // Read and enter only: nothing can be created or replaced in the data folder.
    fs::permissions(prog / "Data", fs::perms::owner_read | fs::perms::owner_exec);
    Datenuebernahme::Bericht bericht;
    testsupport::alsGewoehnlicherBenutzer({alt.path(), prog.path(), config.path()},
                                          [&] { bericht = Uebernehmen({true, true, true, false}); });
    fs::permissions(alt / "Profile", lesbar);
    fs::permissions(prog / "Data", lesbar);

    EXPECT_EQ(bericht.Zeilen, (std::vector<std::string>{"Gespeicherte Wintergärten erfolgreich übernommen.",
                                                        "Materialeinstellungen erfolgreich übernommen."}));
    // Three databases and ft.ini into the read-only data folder, one file, one folder.
    EXPECT_EQ(bericht.Fehlschlaege.size(), 6u);
    // The unreadable source leaves the target file with its own content.
    EXPECT_EQ(readFile(prog / "Standards/Kalkulationsgrundlage.ini"), "[Kalk]\nAufschlag=10\n");
    EXPECT_EQ(readFile(prog / "Data/Auftragsdaten.mdb"), SQLiteKopf + "neu-auftrag");
}

TEST_F(Datenuebernahme_, EineDatenbankDieKeineSQLiteDateiIstWirdNichtUebernommen)
{
    AlteInstallation();
    // A database of a Windows installation would stop every later start of the program.
    writeFile(alt / "Data/auftragsdaten.mdb", std::string("\0\1\0\0Standard Jet DB", 19));
    writeFile(alt / "Data/zubehoer.mdb", "");
    const auto bericht = Uebernehmen({true, false, false, false});
    EXPECT_EQ(readFile(prog / "Data/Auftragsdaten.mdb"), SQLiteKopf + "neu-auftrag");
    EXPECT_EQ(readFile(prog / "Data/Zubehoer.mdb"), SQLiteKopf + "neu-zubehoer");
    ASSERT_EQ(bericht.Fehlschlaege.size(), 2u);
    // The order database fails before the accessory database because it comes first in step order.
    EXPECT_NE(bericht.Fehlschlaege[0].Grund.find("keine SQLite-Datenbank"), std::string::npos);
    EXPECT_EQ(bericht.Zeilen, (std::vector<std::string>{"Unterbautenkatalog erfolgreich übernommen.",
                                                        "Gespeicherte Wintergärten erfolgreich übernommen."}));
}

TEST_F(Datenuebernahme_, SchreibgeschuetzteQuelldateienKommenBeschreibbarAn)
{
    AlteInstallation();
    // The source is read-only for everyone. A copy that kept these rights would block the flag
    // write that follows.
    fs::permissions(alt / "STANDARDS/Talvenor.ini", fs::perms::owner_read | fs::perms::group_read);
    Uebernehmen({false, true, false, false});
    const auto rechte = fs::status(prog / "Standards/talvenor.ini").permissions();
    // The copy is writable by its owner. The flag being "0" confirms the write succeeded.
    EXPECT_NE(rechte & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(Erststart(), "0");
}

TEST_F(Datenuebernahme_, EinNichtGespeicherterErststartWirdGemeldet)
{
    AlteInstallation();
    // Writing a file at a folder's path must fail, so the flag cannot be stored.
    ziele.IniDatei = prog.str() + "Standards"; // a folder: the settings file cannot be written
    const auto bericht = Uebernehmen({false, false, true, false});
    EXPECT_FALSE(bericht.ErststartGeschrieben);
    ASSERT_EQ(meldungen.size(), 1u);
    // The warning tells the user that the assistant will appear again at the next start.
    EXPECT_NE(meldungen[0].find("der Datenübernahme-Assistent erscheint beim nächsten Start erneut"),
              std::string::npos);
    EXPECT_EQ(arten[0], Meldung::Art::Warnung);
    // An empty path is rejected as well.
    EXPECT_FALSE(Datenuebernahme::ErststartBeenden(""));
}

TEST_F(Datenuebernahme_, VieleFehlschlaegeWerdenZusammengefasst)
{
    Datenuebernahme::Bericht bericht;
    bericht.ErststartGeschrieben = true;
    // Thirteen failures with sources "/q/0" to "/q/12".
    for (int i = 0; i < 13; ++i) bericht.Fehlschlaege.push_back({"/q/" + std::to_string(i), "Grund"});
    const std::string text = bericht.Meldungstext("/ini");
    // The first ten are listed. The remaining 13 − 10 = 3 are folded into one line.
    EXPECT_NE(text.find("'/q/9': Grund\n… und 3 weitere.\n"), std::string::npos);
    // Nothing from the eleventh failure onward is named.
    EXPECT_EQ(text.find("/q/10"), std::string::npos);
}

} // namespace
