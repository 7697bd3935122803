/*
 * Tests for the profile-system library, run against the temporary program folder that ProfilOrdner
 * fills before each test. The tests cover paths and index entries, creating and deleting systems,
 * adding, saving and removing profiles, writing defaults, the lookup used by the calculation,
 * damaged files and the gutter file. Each mutating call is judged by its Ausgang outcome and
 * message. Refused or silent cases also compare the file text before and after, to show that
 * nothing was written. Raw keys are read through the ini layer rather than the library, and one
 * test reads the shipped data from the source tree instead of the temporary folder.
 */
#include "ProfilTestumgebung.h"

#include "model/CWintergarten.h"
#include "platform/ini/IniFile.h"
#include "profiles/Profilrollen.h"

#include <sys/stat.h>

#include <filesystem>

using namespace Profilsysteme;
namespace ini = platform::ini;

namespace {
std::string wert(const std::string& datei, const std::string& sektion, const std::string& schluessel)
{
    return ini::readValue(datei, sektion, schluessel).value_or("<fehlt>");
}
} // namespace

using Profilsystemdateien = ProfilOrdner;

// The paths come from TALVDeklarationen::ProgrammPfad, which SetUp points at the temporary folder.
TEST_F(Profilsystemdateien, PathsFollowTheProgramFolder)
{
    EXPECT_EQ(IndexDatei(), dir.str() + "Profile/profilsysteme.ini");
    EXPECT_EQ(Regenrinnendatei(), dir.str() + "Profile/Regenrinne.ini");
    EXPECT_EQ(SystemdateiFinden(index(), "Holz 68"), pfad("Holz 68.ini"));
    // File names are matched without case elsewhere (see NewSystemNames), but system names in the
    // index must match exactly.
    EXPECT_EQ(SystemdateiFinden(index(), "holz 68"), ""); // system names are compared exactly
}

// An entry's file lies in the profile folder: a stored path keeps only its file name, and "."
// or ".." (which would be the folder itself or the program folder) name no file.
TEST_F(Profilsystemdateien, AnEntryNamesOnlyAFileOfTheProfileFolder)
{
    // Each stored Datei value is paired with the path it must resolve to, and "" where it leaves
    // no file name; the streamed f.datei labels any failing row.
    const struct {
        const char* datei;
        std::string pfad;
    } faelle[] = {
        {"Holz 68.ini", pfad("Holz 68.ini")},
        {"C:\\Alt\\Profile\\Holz 68.ini", pfad("Holz 68.ini")},
        {"../../Holz 68.ini", pfad("Holz 68.ini")},
        {"..", ""},
        {"../..", ""},
        {".", ""},
        {"..\\.", ""},
        {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Systemdateipfad(index(), Eintrag{"X", f.datei}), f.pfad) << f.datei;
    // Entry A's "../.." resolves to no file, so deleting A below has nothing of its own to remove
    // and must leave B.ini and the folder alone.
    schreiben("profilsysteme.ini", "[Profilsysteme]\nAnzahl=2\n[1]\nName=A\nDatei=../..\n[2]\nName=B\nDatei=B.ini\n");
    schreiben("B.ini", "[Allgemein]\nAnzahlProfile=0\n");
    EXPECT_EQ(SystemdateiFinden(index(), "A"), "");
    // Deleting the entry deletes no folder and no other file.
    ASSERT_TRUE(SystemLoeschen(index(), 1).ok());
    EXPECT_TRUE(std::filesystem::exists(pfad("B.ini")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.str() + "Profile"));
}

// Removing entry k of n: later entries move down, the last section is emptied, the count drops.
TEST_F(Profilsystemdateien, RemovingAnEntryMovesTheLaterOnesDown)
{
    struct Fall {
        int k;
        std::vector<std::string> namen; // what remains, in order
    };
    // k=3 removes the last entry and k=1 the first, so both the shifting and the no-shifting paths
    // run; every pass rewrites the index and all three files, so the cases stay independent.
    for (const Fall& f : {Fall{3, {"A", "B"}}, Fall{1, {"B", "C"}}}) {
        SCOPED_TRACE(f.k);
        schreiben("profilsysteme.ini", "[Profilsysteme]\nAnzahl=3\n[1]\nName=A\nDatei=A.ini\n[2]\nName=B\nDatei=B.ini\n"
                                       "[3]\nName=C\nDatei=C.ini\n");
        for (const char* d : {"A.ini", "B.ini", "C.ini"}) schreiben(d, "[Allgemein]\nAnzahlProfile=0\n");

        ASSERT_TRUE(SystemLoeschen(index(), f.k).ok());

        const auto systeme = SystemeLesen(index());
        ASSERT_EQ(systeme.size(), 2u);
        EXPECT_EQ(systeme[0].Name, f.namen[0]);
        EXPECT_EQ(systeme[1].Name, f.namen[1]);
        // After removing one of three entries the count reads 2, and section 3 keeps its keys with
        // empty values instead of losing them.
        EXPECT_EQ(wert(index(), "Profilsysteme", "Anzahl"), "2");
        EXPECT_EQ(wert(index(), "3", "Name"), "");
        EXPECT_EQ(wert(index(), "3", "Datei"), "");
        // Only the deleted entry's own file goes: A.ini for k=1 and C.ini for k=3.
        const std::string weg = f.k == 1 ? "A.ini" : "C.ini";
        EXPECT_FALSE(std::filesystem::exists(pfad(weg)));
    }
}

TEST_F(Profilsystemdateien, TheLastSystemIsNeverDeleted)
{
    schreiben("profilsysteme.ini", "[Profilsysteme]\nAnzahl=1\n[1]\nName=Alu 60\nDatei=Alu 60.ini\n");
    const auto vorher = lesen("profilsysteme.ini");
    // The refusal comes before any write: the index stays byte for byte the same and the system's
    // file is kept.
    const auto e = SystemLoeschen(index(), 1);
    EXPECT_EQ(e.ausgang, Ausgang::Abgelehnt);
    EXPECT_EQ(e.Meldung, "Das letzte Profilsystem darf nicht gelöscht werden.");
    EXPECT_EQ(lesen("profilsysteme.ini"), vorher);
    EXPECT_TRUE(std::filesystem::exists(pfad("Alu 60.ini")));
}

TEST_F(Profilsystemdateien, AFileAnotherEntryNamesIsNotDeleted)
{
    // Entries 1 and 2 name the same file in different case, and entry 3 names the gutter file in
    // lower case.
    schreiben("profilsysteme.ini", "[Profilsysteme]\nAnzahl=3\n[1]\nName=A\nDatei=Alu 60.ini\n[2]\nName=B\nDatei=ALU 60.INI\n"
                                   "[3]\nName=R\nDatei=regenrinne.ini\n");
    // Alu 60.ini survives because entry B still names it when names are compared without case.
    ASSERT_TRUE(SystemLoeschen(index(), 1).ok());
    EXPECT_TRUE(std::filesystem::exists(pfad("Alu 60.ini")));
    // After the first delete, R has moved up to entry 2; deleting it keeps Regenrinne.ini, which
    // leaves B as the only system.
    ASSERT_TRUE(SystemLoeschen(index(), 2).ok()); // an entry naming the gutter file
    EXPECT_TRUE(std::filesystem::exists(pfad("Regenrinne.ini")));
    EXPECT_EQ(SystemeLesen(index()).size(), 1u);
}

TEST_F(Profilsystemdateien, ANewSystemsFileHoldsOnlyItsCount)
{
    ASSERT_TRUE(SystemAnlegen(index(), "Neu 1").ok());
    // The new file holds only a zero profile count, and the entry is appended with Datei set to
    // the name plus ".ini".
    EXPECT_EQ(lesen("Neu 1.ini"), "[Allgemein]\nAnzahlProfile=0\n");
    const auto systeme = SystemeLesen(index());
    ASSERT_EQ(systeme.size(), 3u);
    EXPECT_EQ(systeme[2].Name, "Neu 1");
    EXPECT_EQ(systeme[2].Datei, "Neu 1.ini");
}

// A new system's name: special characters, outer blanks, and names whose file is somebody
// else's, the index or the gutter section (found without case, as files are opened).
TEST_F(Profilsystemdateien, NewSystemNames)
{
    struct Fall {
        std::string name;
        Ausgang ausgang;
        std::string meldung;
    };
    // Still means nothing is done and no message is given. Names with outer blanks are dropped
    // silently rather than trimmed. "HOLZ 68", "regenrinne" and "Profilsysteme" collide without
    // case with an existing system file, the gutter file and the index. A colon is not among the
    // refused characters.
    const std::string sonder = "Sonderzeichen sind nicht erlaubt.", vorhanden = "Der Name ist schon vorhanden";
    const Fall faelle[] = {
        {"a.b", Ausgang::Abgelehnt, sonder},      {"a/b", Ausgang::Abgelehnt, sonder},
        {"a\\b", Ausgang::Abgelehnt, sonder},     {" X", Ausgang::Still, ""},
        {"X ", Ausgang::Still, ""},               {"", Ausgang::Still, ""},
        {"Holz 68", Ausgang::Abgelehnt, vorhanden}, {"HOLZ 68", Ausgang::Abgelehnt, vorhanden},
        {"regenrinne", Ausgang::Abgelehnt, vorhanden}, {"Profilsysteme", Ausgang::Abgelehnt, vorhanden},
        {"a:b", Ausgang::Erledigt, ""},           {"Alu 60 neu", Ausgang::Erledigt, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The Holz 68 file and the gutter file must never change, and the index may change only on
        // Erledigt.
        const auto indexVorher = lesen("profilsysteme.ini");
        const auto holzVorher = lesen("Holz 68.ini");
        const auto e = SystemAnlegen(index(), f.name);
        EXPECT_EQ(e.ausgang, f.ausgang);
        EXPECT_EQ(e.Meldung, f.meldung);
        EXPECT_EQ(lesen("Holz 68.ini"), holzVorher);
        EXPECT_EQ(lesen("Regenrinne.ini"), "[Allgemein]\nAnzPunkte=1\n[Punkt1]\nx=50\ny=-100\n");
        if (f.ausgang != Ausgang::Erledigt) { EXPECT_EQ(lesen("profilsysteme.ini"), indexVorher); }
    }
    // "Alu 60 neu" is the last accepted case, so it ends up as the last entry.
    EXPECT_EQ(SystemeLesen(index()).back().Name, "Alu 60 neu");
}

TEST_F(Profilsystemdateien, AnOrphanedFileIsTakenOver)
{
    // Alt.ini exists without an index entry.
    schreiben("Alt.ini", "[Allgemein]\nAnzahlProfile=4\n[1]\nName=P\nBreite=0,1\n");
    ASSERT_TRUE(SystemAnlegen(index(), "Alt").ok());
    // Taking over the file resets only its count to 0; the old section [1] stays in the file.
    EXPECT_EQ(lesen("Alt.ini"), "[Allgemein]\nAnzahlProfile=0\n[1]\nName=P\nBreite=0,1\n");
}

// Both the index and Holz 68.ini are made read-only; every write to either must report
// NichtGeschrieben and name the refused file in its message.
TEST_F(Profilsystemdateien, RefusedWritesNameTheFileAndChangeNothing)
{
    const auto indexVorher = lesen("profilsysteme.ini");
    ::chmod(index().c_str(), 0444);
    ::chmod(pfad("Holz 68.ini").c_str(), 0444);
    // The checks run inside testsupport::alsGewoehnlicherBenutzer, which is given the temporary
    // folder and its Profile folder.
    testsupport::alsGewoehnlicherBenutzer({dir.path(), dir.path() / "Profile"}, [&] {
        for (const auto& e : {SystemAnlegen(index(), "Neu"), SystemLoeschen(index(), 1)}) {
            EXPECT_EQ(e.ausgang, Ausgang::NichtGeschrieben);
            EXPECT_NE(e.Meldung.find(index()), std::string::npos) << e.Meldung;
        }
        CWintergarten wg;
        const std::string holz = pfad("Holz 68.ini");
        for (const auto& e : {ProfilHinzufuegen(holz, "Neu"), ProfilSpeichern(holz, 1, "1", "2", "3"),
                              ProfilEntfernen(holz, 1, wg), StandardsSchreiben(holz, {})}) {
            EXPECT_EQ(e.ausgang, Ausgang::NichtGeschrieben);
            EXPECT_NE(e.Meldung.find(holz), std::string::npos) << e.Meldung;
        }
    });
    ::chmod(index().c_str(), 0644);
    // The index is made writable again before it is read back; it must be unchanged, no Neu.ini
    // may be left behind, and entry 1's file must still exist.
    EXPECT_EQ(lesen("profilsysteme.ini"), indexVorher);
    EXPECT_FALSE(std::filesystem::exists(pfad("Neu.ini"))); // nothing left behind
    EXPECT_TRUE(std::filesystem::exists(pfad("Alu 60.ini")));
}

TEST_F(Profilsystemdateien, NewProfileNames)
{
    struct Fall {
        std::string name;
        Ausgang ausgang;
        std::string meldung;
    };
    // Names are trimmed before they are checked, and the duplicate check is case-sensitive. The
    // limit counts characters, so an umlaut counts once. "Flügelrahmen 72x68 ÄÖ" has 21 characters
    // and is refused, while the accepted trimmed name "Flügelrahmen 72x68Ä" has 19.
    const Fall faelle[] = {
        {"", Ausgang::Still, ""},
        {"   ", Ausgang::Still, ""},
        {"Sparren 60x140", Ausgang::Abgelehnt, "Der Name ist schon vorhanden"},
        {" Sparren 60x140 ", Ausgang::Abgelehnt, "Der Name ist schon vorhanden"}, // trimmed first
        {"123456789012345678901", Ausgang::Abgelehnt, "Der Name ist zu lang."},
        {"Flügelrahmen 72x68 ÄÖ", Ausgang::Abgelehnt, "Der Name ist zu lang."},
        {"SPARREN 60x140", Ausgang::Erledigt, ""},
        {"  Flügelrahmen 72x68Ä ", Ausgang::Erledigt, ""}, // 20 characters with umlauts
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto e = ProfilHinzufuegen(pfad("Holz 68.ini"), f.name);
        EXPECT_EQ(e.ausgang, f.ausgang);
        EXPECT_EQ(e.Meldung, f.meldung);
    }
    // Three profiles existed; "SPARREN 60x140" and the umlaut name make five, in the order they
    // were added.
    const auto d = SystemdateiLesen(pfad("Holz 68.ini"));
    ASSERT_EQ(d.Profile.size(), 5u);
    EXPECT_EQ(d.Profile[4].Name, "Flügelrahmen 72x68Ä");
    EXPECT_EQ(wert(pfad("Holz 68.ini"), "5", "Breite"), "<fehlt>"); // only the name is written
    // A system without profiles is refused the long name too.
    EXPECT_EQ(ProfilHinzufuegen(pfad("Neu.ini"), "123456789012345678901").ausgang, Ausgang::Abgelehnt);
}

// The editor's three boxes: all checked first, written together, shown again as stored.
TEST_F(Profilsystemdateien, SavingAProfile)
{
    struct Fall {
        std::string breite, hoehe, preis;
        // Field indices are 0 for width, 1 for height and 2 for price. Widths are entered in
        // millimetres and stored in metres with a decimal comma: "60" becomes "0,06" and "1000"
        // becomes "1". A price written with a point, "12.5", is stored as "12,5" and shown as
        // "12,50". Empty boxes store 0. 1000 and 10000 pass; 1000,5, -1 and 10000,01 are refused.
        int abgelehnt; // -1 accepted, else the first refused box
        std::string breiteGespeichert, preisGespeichert, preisAngezeigt;
    };
    const Fall faelle[] = {
        {"60", "0", "12.5", -1, "0,06", "12,5", "12,50"},
        {"1000", "1000", "10000", -1, "1", "10000", "10000,00"},
        {"", "", "", -1, "0", "0", "0,00"},
        {"1000,5", "1", "1", 0, "", "", ""},
        {"1", "-1", "1", 1, "", "", ""},
        {"1", "1", "10000,01", 2, "", "", ""},
        {"1", "abc", "1", 1, "", "", ""},
    };
    const std::string datei = pfad("Holz 68.ini");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.breite + " " + f.hoehe + " " + f.preis);
        const auto vorher = lesen("Holz 68.ini");
        const auto e = ProfilSpeichern(datei, 2, f.breite, f.hoehe, f.preis);
        EXPECT_EQ(e.Feld, f.abgelehnt);
        // All three boxes are checked before anything is written, so any refusal leaves the file
        // as it was.
        if (f.abgelehnt >= 0) {
            EXPECT_EQ(e.Meldung, "Ungültiger Wert");
            EXPECT_EQ(lesen("Holz 68.ini"), vorher); // a refused height writes no width either
            continue;
        }
        ASSERT_TRUE(e.ok());
        EXPECT_EQ(wert(datei, "2", "Breite"), f.breiteGespeichert);
        EXPECT_EQ(wert(datei, "2", "PreisNettoLfdm"), f.preisGespeichert);
        EXPECT_EQ(wert(datei, "2", "Name"), "Traufe 100");
        // Anzeige turns the stored metres back into the millimetres that were entered, and shows
        // an empty entry as "0".
        const auto anzeige = Anzeige(*ProfilFinden(datei, "Traufe 100"));
        EXPECT_EQ(anzeige.Breite, f.breite.empty() ? "0" : f.breite);
        EXPECT_EQ(anzeige.Preis, f.preisAngezeigt);
    }
    // Profile 1 was never saved; its stored 0,06 m shows as "60".
    EXPECT_EQ(Anzeige(*ProfilFinden(datei, "Sparren 60x140")).Breite, "60");
}

TEST_F(Profilsystemdateien, DeletingProfiles)
{
    const std::string datei = pfad("Holz 68.ini");
    CWintergarten wg;
    // Profile 2 is in use because its name is used by the conservatory, even under a different
    // member and with no system set.
    wg.Profil_Riegel = "Traufe 100"; // in use under any member and any system
    const auto vorher = lesen("Holz 68.ini");
    const auto e = ProfilEntfernen(datei, 2, wg);
    EXPECT_EQ(e.ausgang, Ausgang::Abgelehnt);
    EXPECT_EQ(e.Meldung, "Dieses Profil wird gerade verwendet.");
    EXPECT_EQ(lesen("Holz 68.ini"), vorher);

    // The first profile is the default of two members: both defaults are emptied, the third stays.
    ASSERT_TRUE(ProfilEntfernen(datei, 1, CWintergarten{}).ok());
    // The later profiles moved down one place with their values, and the defaults that named the
    // removed profile are emptied while the other default stays; section 3 is left empty.
    auto d = SystemdateiLesen(datei);
    ASSERT_EQ(d.Profile.size(), 2u);
    EXPECT_EQ(d.Profile[0].Name, "Traufe 100");
    EXPECT_DOUBLE_EQ(d.Profile[0].Hoehe, 0.0605);
    EXPECT_EQ(wert(datei, "Allgemein", "Std_Sparren"), "");
    EXPECT_EQ(wert(datei, "Allgemein", "Std_Stuetze"), "");
    EXPECT_EQ(wert(datei, "Allgemein", "Std_Traufe"), "Traufe 100");
    EXPECT_EQ(wert(datei, "3", "Name"), "");

    // The only profile of a system.
    const std::string alu = pfad("Alu 60.ini");
    ASSERT_TRUE(ProfilEntfernen(alu, 1, CWintergarten{}).ok());
    EXPECT_EQ(wert(alu, "Allgemein", "AnzahlProfile"), "0");
    // Removing the only profile sets the count to 0 and empties every key of section 1.
    for (const char* k : {"Name", "Breite", "Hoehe", "PreisNettoLfdm"}) EXPECT_EQ(wert(alu, "1", k), "") << k;
    // Index 1 is now past the count, so a second removal does nothing.
    EXPECT_EQ(ProfilEntfernen(alu, 1, CWintergarten{}).ausgang, Ausgang::Still);
}

TEST_F(Profilsystemdateien, DefaultsAreWrittenTogether)
{
    // Only slot 3 is filled.
    std::array<std::string, AnzahlRollen> namen;
    namen[3] = "Traufe 100";
    // The whole array is written, so slot 0 also comes back empty. An empty file path does nothing
    // at all.
    ASSERT_TRUE(StandardsSchreiben(pfad("Holz 68.ini"), namen).ok());
    const auto d = SystemdateiLesen(pfad("Holz 68.ini"));
    EXPECT_EQ(d.Standards[3], "Traufe 100");
    EXPECT_EQ(d.Standards[0], "");
    EXPECT_EQ(StandardsSchreiben("", namen).ausgang, Ausgang::Still);
}

TEST_F(Profilsystemdateien, TheCalculationFindsTheConservatorysProfilesByName)
{
    CWintergarten wg;
    wg.Profilsystem = "Holz 68";
    wg.Profil_Sparren = "Sparren 60x140";
    wg.Profil_DachRiegel = "Dachriegel 80x160";
    wg.Profil_Traufe = "traufe 100"; // names are exact
    // The system is found by exact name through the index, and each member's profile is then found
    // by exact name. In the checks below, slot 3 carries the price of Sparren 60x140 (41) and slot
    // 7 the width of Dachriegel 80x160 (0.08).
    const auto p = ProfileDesWintergartens(wg, index());
    ASSERT_TRUE(p[3]);
    EXPECT_DOUBLE_EQ(p[3]->PreisNettoLfdm, 41);
    ASSERT_TRUE(p[7]);
    EXPECT_DOUBLE_EQ(p[7]->Breite, 0.08);
    EXPECT_FALSE(p[0]);
    wg.Profilsystem = "Unbekannt";
    EXPECT_FALSE(ProfileDesWintergartens(wg, index())[3]);
}

// Broken or foreign files: read without a crash or a hang, as far as they make sense.
TEST_F(Profilsystemdateien, BadFiles)
{
    struct Fall {
        std::string indexText, systemText;
        std::size_t systeme, profile;
        double breite; // of the first profile, when there is one
    };
    const std::string einSystem = "[Profilsysteme]\nAnzahl=1\n[1]\nName=S\nDatei=S.ini\n";
    // An empty text means the file is absent rather than empty. The cases show the outcomes for
    // odd counts: "abc", "-3" and "0,5" give no systems, while "1e9" and "1,5" give two. An entry
    // without Datei is still listed but has no profiles, and a width of "abc" reads as 0.
    const Fall faelle[] = {
        {"", "", 0, 0, 0},
        {"[Profilsysteme]\nAnzahl=abc\n[1]\nName=S\nDatei=S.ini\n", "", 0, 0, 0},
        {"[Profilsysteme]\nAnzahl=-3\n[1]\nName=S\nDatei=S.ini\n", "", 0, 0, 0},
        {"[Profilsysteme]\nAnzahl=1e9\n[1]\nName=S\nDatei=S.ini\n", "", 2, 0, 0},
        {"[Profilsysteme]\nAnzahl=1\n[1]\nName=S\n", "", 1, 0, 0},
        {"[Profilsysteme]\nAnzahl=0,5\n[1]\nName=S\nDatei=S.ini\n", "", 0, 0, 0},
        {"[Profilsysteme]\nAnzahl=1,5\n[1]\nName=S\nDatei=S.ini\n[2]\n", "", 2, 0, 0},
        {einSystem, "[Allgemein]\nAnzahlProfile=1e9\n[1]\nName=P\nBreite=abc\n", 1, 2, 0},
        {einSystem, "[Allgemein]\nAnzahlProfile=1\n[1]\nName=St\xfctze\nBreite=0,1\n", 1, 1, 0.1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.indexText + "|" + f.systemText);
        // Each case starts without the index and without S.ini.
        std::filesystem::remove(index());
        std::filesystem::remove(pfad("S.ini"));
        if (!f.indexText.empty()) schreiben("profilsysteme.ini", f.indexText);
        if (!f.systemText.empty()) schreiben("S.ini", f.systemText);
        EXPECT_EQ(SystemeLesen(index()).size(), f.systeme);
        const auto d = SystemdateiLesen(SystemdateiFinden(index(), "S"));
        EXPECT_EQ(d.Profile.size(), f.profile);
        if (!d.Profile.empty()) { EXPECT_DOUBLE_EQ(d.Profile[0].Breite, f.breite); }
    }
    // The last case's S.ini is left on disk; byte 0xFC is read as ü under Windows-1252.
    EXPECT_EQ(SystemdateiLesen(pfad("S.ini")).Profile[0].Name, "Stütze"); // Windows-1252 read
}

// The model's gutter reader cannot use this library (the model lies below it), so both must
// find the same file: the one this library never takes for a system's file.
TEST_F(Profilsystemdateien, TheGutterFileIsTheOneTheModelReads)
{
    // Every spelling of the gutter file is removed first, so only the one being tried is on disk.
    for (const char* aufDerPlatte : {"Regenrinne.ini", "regenrinne.ini", "REGENRINNE.INI"}) {
        SCOPED_TRACE(aufDerPlatte);
        std::filesystem::remove(pfad("Regenrinne.ini"));
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / "Profile"))
            if (ini::sameName(e.path().filename().string(), "Regenrinne.ini")) std::filesystem::remove(e.path());
        // Sections and keys are written in other case and the count carries blanks; the model
        // still reads 2 points from this text.
        schreiben(aufDerPlatte, "[allgemein]\nANZPUNKTE= 2 \n[punkt1]\nx=10\n[Punkt2]\ny=?\n");
        CWintergarten wg;
        wg.Rinnenbreite = 0.1, wg.Rinnenhoehe = 0.1;
        wg.RinnenquerschnittLesen();
        EXPECT_EQ(wg.Szenenwerte.Rinnenquerschnitt.Count(), 2);
        EXPECT_EQ(ini::fileState(Regenrinnendatei()), ini::FileState::Text);
        // The gutter file is never accepted as a new system's file, whatever its case on disk.
        EXPECT_EQ(SystemAnlegen(index(), "Regenrinne").ausgang, Ausgang::Abgelehnt);
    }
}

// The shipped systems: each default names one of its system's profiles, and every profile has
// a size and a price.
TEST(DemoProfilsysteme, DefaultsNameProfilesOfTheirSystem)
{
    // The shipped data comes from the source tree, not the temporary folder.
    const std::string index = testsupport::sourcePath("data/Profile/profilsysteme.ini").string();
    const auto systeme = SystemeLesen(index);
    ASSERT_GE(systeme.size(), 2u);
    for (const auto& s : systeme) {
        SCOPED_TRACE(s.Name);
        const auto d = SystemdateiLesen(Systemdateipfad(index, s));
        // Each system has at least as many profiles as there are roles, each default names one of
        // them, and every profile has a positive width, height and price.
        ASSERT_GE(d.Profile.size(), AnzahlRollen);
        for (const auto& standard : d.Standards) EXPECT_TRUE(ProfilFinden(d, standard)) << standard;
        for (const auto& p : d.Profile) EXPECT_TRUE(p.Breite > 0 && p.Hoehe > 0 && p.PreisNettoLfdm > 0) << p.Name;
    }
}

// A system file that vanishes while its dialog is open: the lists come out empty, and saving
// or deleting a profile that is no longer there does nothing (and creates no file).
TEST_F(Profilsystemdateien, ASystemFileGoneWhileOpen)
{
    std::filesystem::remove(pfad("Holz 68.ini"));
    // With the system file gone, the lists are empty and no position is chosen.
    const auto wahl = Profilrollen::SystemWaehlen(index(), 1, CWintergarten{});
    EXPECT_TRUE(wahl.Daten.Profile.empty());
    for (int p : wahl.Position) EXPECT_EQ(p, -1);
    // Saving and removing report Still, and neither one recreates the file.
    EXPECT_EQ(ProfilSpeichern(pfad("Holz 68.ini"), 1, "1", "1", "1").ausgang, Ausgang::Still);
    EXPECT_EQ(ProfilEntfernen(pfad("Holz 68.ini"), 1, CWintergarten{}).ausgang, Ausgang::Still);
    EXPECT_FALSE(std::filesystem::exists(pfad("Holz 68.ini")));
    std::filesystem::remove(index());
    EXPECT_TRUE(SystemeLesen(index()).empty());
    // With the index gone, no systems are read and a delete is refused.
    EXPECT_EQ(SystemLoeschen(index(), 1).ausgang, Ausgang::Abgelehnt);
}
