// The furniture catalogue: categories from the settings file, a category's object list and the
// entries the import adds or replaces.
#include "platform/ini/IniFile.h"
#include "scene/Moebelkatalog.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Builds a catalogue tree in a temporary folder: categories sit under Objekte/Einrichtung/<name>.
// ini overwrites the one talvenor.ini on each call and returns its path, so loops can reuse one
// fixture.
struct Katalogordner {
    TempDir tmp;
    std::string objektPfad() const { return tmp.str() + "Objekte/"; }
    fs::path ordner(const std::string& kategorie) const { return tmp / ("Objekte/Einrichtung/" + kategorie); }
    void kategorie(const std::string& name) const { fs::create_directories(ordner(name)); }
    std::string ini(const std::string& text) const
    {
        writeFile(tmp / "talvenor.ini", text);
        return (tmp / "talvenor.ini").string();
    }
};

} // namespace

// With Anzahl=6: entry 1 is kept. Entry 2 "Pflanzen" matches the folder "pflanzen" and keeps its
// settings spelling as Ordnername, but the real path as Ordner. Entry 3 ".." and entry 4 (missing
// folder) are dropped with a message. "6Verzeichnis" does not count as entry 5, so entry 5 gives a
// message. Entry 6 is kept. Result: three categories and three messages, in number order.
TEST(Moebelkatalog, CategoriesAreReadByVerzeichnisAndNumberAndBadEntriesAreLeftOutWithAMessage)
{
    Katalogordner k;
    k.kategorie("Moebel");
    k.kategorie("pflanzen"); // the settings say "Pflanzen": found without regard to case
    k.kategorie("Deko");
    const auto ini = k.ini("[Objekt-Kategorien]\nAnzahl=6\nVerzeichnis1=Moebel\nVerzeichnis2=Pflanzen\n"
                           "Verzeichnis3=../Moebel\nVerzeichnis4=Fehlt\n6Verzeichnis=Deko\nVerzeichnis6=Deko\n");
    const auto kat = Moebelkatalog::KategorienLesen(ini, k.objektPfad());
    ASSERT_EQ(kat.Liste.size(), 3u);
    EXPECT_EQ(kat.Liste[0].Nummer, 1);
    EXPECT_EQ(kat.Liste[1].Ordnername, "Pflanzen");
    EXPECT_EQ(kat.Liste[1].Ordner, k.ordner("pflanzen").string());
    EXPECT_EQ(kat.Liste[2].Nummer, 6);
    ASSERT_EQ(kat.Meldungen.size(), 3u); // "..", a missing folder, no Verzeichnis5
    EXPECT_NE(kat.Meldungen[0].find("../Moebel"), std::string::npos);
    EXPECT_NE(kat.Meldungen[1].find("Fehlt"), std::string::npos);
    EXPECT_NE(kat.Meldungen[2].find("Verzeichnis5"), std::string::npos);
}

// A category folder is one plain name below "Einrichtung": "." would be the catalogue's root,
// ".." the object folder, a separator another folder.
TEST(Moebelkatalog, ACategoryNamingNoPlainFolderIsLeftOutWithAMessage)
{
    Katalogordner k;
    k.kategorie("Moebel");
    for (const std::string name : {".", "..", "../..", "./", "Moebel/.", "../Moebel", "Moebel\\..", "a/b"}) {
        const auto kat = Moebelkatalog::KategorienLesen(k.ini("[Objekt-Kategorien]\nAnzahl=1\nVerzeichnis1=" + name + "\n"),
                                                        k.objektPfad());
        EXPECT_TRUE(kat.Liste.empty()) << name << " -> " << (kat.Liste.empty() ? "" : kat.Liste[0].Ordner);
        ASSERT_EQ(kat.Meldungen.size(), 1u) << name;
        // Each message quotes the offending key together with its value.
        EXPECT_NE(kat.Meldungen[0].find("Verzeichnis1=" + name), std::string::npos) << kat.Meldungen[0];
    }
}

TEST(Moebelkatalog, ACountThatIsNoNumberTakesTheConsecutiveEntriesAndAMissingSectionNone)
{
    Katalogordner k;
    k.kategorie("A");
    k.kategorie("B");
    // Each case gives the expected numbers of categories and messages. A count that is no number
    // reads entries 1 and 2 with one message. Anzahl=0 still yields entry 1. Without Anzahl,
    // reading stops at the gap before Verzeichnis3. A missing section gives nothing and one
    // message. Section and key names in any case, with spaces around the count, parse without a
    // message.
    struct Fall {
        const char* ini;
        size_t kategorien;
        size_t meldungen;
    } faelle[] = {
        {"[Objekt-Kategorien]\nAnzahl=zwei\nVerzeichnis1=A\nVerzeichnis2=B\n", 2, 1},
        {"[Objekt-Kategorien]\nAnzahl=0\nVerzeichnis1=A\n", 1, 1},
        {"[Objekt-Kategorien]\nVerzeichnis1=A\nVerzeichnis3=B\n", 1, 1},
        {"[Andere]\nAnzahl=2\n", 0, 1},
        {"[objekt-kategorien]\nanzahl= 2 \nverzeichnis1=A\nVERZEICHNIS2=B\n", 2, 0},
    };
    for (const auto& f : faelle) {
        const auto kat = Moebelkatalog::KategorienLesen(k.ini(f.ini), k.objektPfad());
        EXPECT_EQ(kat.Liste.size(), f.kategorien) << f.ini;
        EXPECT_EQ(kat.Meldungen.size(), f.meldungen) << f.ini;
    }
}

TEST(Moebelkatalog, TheObjectListHoldsAcoAndO2cInAnyCaseSortedWithoutCaseWithTheirNames)
{
    Katalogordner k;
    const auto o = k.ordner("Moebel");
    for (const char* name : {"tisch.aco", "Bank.O2C", "stuhl.ACO", "liesmich.txt", "Zaun.o2c"})
        writeFile(o / name, "x");
    // The mixed-case ObjektDaten.ini is found. Sections match file names regardless of case
    // ("STUHL.aco" for "stuhl.ACO"). An empty Name and a missing section both read as "?".
    // liesmich.txt is skipped, and the four objects are sorted ignoring case.
    writeFile(o / "ObjektDaten.ini", "[tisch.aco]\nName=Tisch\n[STUHL.aco]\nName=Stuhl\n[Bank.O2C]\nName=\n");
    const auto liste = Moebelkatalog::ObjekteLesen(o.string());
    ASSERT_EQ(liste.Objekte.size(), 4u);
    EXPECT_FALSE(liste.KatalogFehlt);
    const std::pair<const char*, const char*> erwartet[] = {
        {"Bank.O2C", "?"}, {"stuhl.ACO", "Stuhl"}, {"tisch.aco", "Tisch"}, {"Zaun.o2c", "?"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(liste.Objekte[i].Datei, erwartet[i].first);
        EXPECT_EQ(liste.Objekte[i].Name, erwartet[i].second);
    }

    // An empty category, and one with objects but no catalogue file.
    fs::create_directories(k.ordner("Leer"));
    // A folder without objects, and one that does not exist, both give an empty list. A folder
    // with objects but no catalogue file sets KatalogFehlt.
    EXPECT_TRUE(Moebelkatalog::ObjekteLesen(k.ordner("Leer").string()).Objekte.empty());
    EXPECT_TRUE(Moebelkatalog::ObjekteLesen(k.ordner("Fehlt").string()).Objekte.empty());
    writeFile(k.ordner("Ohne") / "a.aco", "x");
    EXPECT_TRUE(Moebelkatalog::ObjekteLesen(k.ordner("Ohne").string()).KatalogFehlt);
}

TEST(Moebelkatalog, AnEntryReadsEveryKeyAndAMissingOrEmptyKeyAsQuestionMark)
{
    Katalogordner k;
    const auto datei = k.ordner("M") / "objektdaten.ini";
    writeFile(datei, "[a.aco]\nName=Tisch\nAufErdeFallen=1\nArtikelNr=T-1\nFarbe=Eiche\nAusfuehrung=massiv\n"
                     "Preis=199,90\nSystem=Garten\nEinbauhoeheFix=0.75\nTexturAutoTausch=Rinne\n[b.aco]\nName=\n");
    // "A.ACO" finds the section "[a.aco]".
    const auto a = Moebelkatalog::EintragLesen(datei.string(), "A.ACO");
    EXPECT_EQ(a.Name, "Tisch");
    EXPECT_EQ(a.AufErdeFallen, "1");
    EXPECT_EQ(a.ArtikelNr, "T-1");
    EXPECT_EQ(a.Farbe, "Eiche");
    EXPECT_EQ(a.Ausfuehrung, "massiv");
    EXPECT_EQ(a.Preis, "199,90");
    EXPECT_EQ(a.System, "Garten");
    EXPECT_EQ(a.EinbauhoeheFix, "0.75");
    EXPECT_EQ(a.TexturAutoTausch, "Rinne");
    const auto b = Moebelkatalog::EintragLesen(datei.string(), "b.aco");
    const auto c = Moebelkatalog::EintragLesen(datei.string(), "c.aco");
    for (const auto& e : {b, c})
        for (const auto* w : {&e.Name, &e.AufErdeFallen, &e.Preis, &e.TexturAutoTausch}) EXPECT_EQ(*w, "?");
}

TEST(Moebelkatalog, WritingAnEntryUpdatesTheExistingFileInAnyCaseAndKeepsTheOtherKeys)
{
    Katalogordner k;
    const auto o = k.ordner("M");
    writeFile(o / "ObjektDaten.ini", "[a.aco]\nName=Alt\nPreis=12\nAufErdeFallen=Wahr\n[b.aco]\nName=B\n");
    // An empty string means success. "A.aco" updates the section "[a.aco]" in the existing file
    // instead of creating a second one, and other keys such as Preis survive.
    EXPECT_EQ(Moebelkatalog::EintragSchreiben(o.string(), "A.aco", "Neu", false), "");
    EXPECT_EQ(Moebelkatalog::EintragSchreiben(o.string(), "c.o2c", "Palme", true), "");
    EXPECT_FALSE(fs::exists(o / "objektdaten.ini")); // the existing file, not a second one
    const auto datei = (o / "ObjektDaten.ini").string();
    const auto a = Moebelkatalog::EintragLesen(datei, "a.aco");
    EXPECT_EQ(a.Name, "Neu");
    EXPECT_EQ(a.Preis, "12");
    // A false AufErdeFallen is written as "0", replacing the old "Wahr".
    EXPECT_EQ(a.AufErdeFallen, "0"); // never a locale word that reads back as true
    EXPECT_EQ(Moebelkatalog::EintragLesen(datei, "b.aco").Name, "B");
    EXPECT_EQ(Moebelkatalog::EintragLesen(datei, "c.o2c").AufErdeFallen, "1");

    // For another object under the name the entry starts afresh: only the two keys, in place.
    EXPECT_EQ(Moebelkatalog::EintragSchreiben(o.string(), "a.aco", "Lampe", true, Moebelkatalog::AndereSchluessel::Verwerfen), "");
    EXPECT_EQ(readFile(datei), "[a.aco]\nName=Lampe\nAufErdeFallen=1\n\n[b.aco]\nName=B\n\n[c.o2c]\nName=Palme\nAufErdeFallen=1\n");

    // A new catalogue file is made in a folder without one.
    fs::create_directories(k.ordner("N"));
    // A folder without a catalogue gets a new file named "objektdaten.ini".
    EXPECT_EQ(Moebelkatalog::EintragSchreiben(k.ordner("N").string(), "x.aco", "X", true), "");
    EXPECT_EQ(Moebelkatalog::EintragLesen((k.ordner("N") / "objektdaten.ini").string(), "x.aco").Name, "X");
}

TEST(Moebelkatalog, ABadEntryIsRefusedWithAMessageAndTheFileStaysAsItWas)
{
    Katalogordner k;
    const auto o = k.ordner("M");
    const std::string vorher = "[a.aco]\nName=A\n; Kommentar\n";
    writeFile(o / "objektdaten.ini", vorher);
    // Section names with brackets, a path, an empty name, or a line break are refused with a
    // message. So are a display name with a line break, a missing folder, and a file with control
    // bytes.
    for (const char* name : {"a[1].aco", "b]", "../x.aco", "", "a\nb.aco"})
        EXPECT_NE(Moebelkatalog::EintragSchreiben(o.string(), name, "N", true), "") << name;
    EXPECT_NE(Moebelkatalog::EintragSchreiben(o.string(), "a.aco", "Zeile\numbruch", true), "");
    EXPECT_NE(Moebelkatalog::EintragSchreiben(k.ordner("Fehlt").string(), "a.aco", "N", true), "");
    writeFile(k.ordner("Bin") / "objektdaten.ini", std::string("[a.aco]\0\1", 9));
    EXPECT_NE(Moebelkatalog::EintragSchreiben(k.ordner("Bin").string(), "a.aco", "N", true), "");

    // The catalogue file is made read-only, and the write must fail with a message containing
    // "schreibgeschützt".
    fs::permissions(o / "objektdaten.ini", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    testsupport::alsGewoehnlicherBenutzer({k.tmp.path()}, [&] {
        EXPECT_NE(Moebelkatalog::EintragSchreiben(o.string(), "a.aco", "N", true).find("schreibgeschützt"),
                  std::string::npos);
    });
    // After every refusal, the file's bytes are exactly as written before.
    EXPECT_EQ(readFile(o / "objektdaten.ini"), vorher);
}
