// The construction export (*.wkx): the used dimensions of each model, the turn between segments,
// number forms, the merged parts list, prices from the profile files, window positions, writing
// over an existing file, refusals and characters of the code page; at the end the program's call
// on a built conservatory with a window position of an offer.
#include "KonstruktionsexportModell.h"
#include "VorlagenTestumgebung.h"

#include "core/Windows1252.h"
#include "core/Zahlen.h"
#include "model/SegmentModelle.h"
#include "model/SegmentParameter.h"
#include "platform/db/Connection.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"
#include "templates/Konstruktionsexport.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <filesystem>
#include <map>
#include <set>

namespace {

using wkxtest::Anhaengen;
using wkxtest::Teil;
namespace K = Konstruktionsexport;

// The file as sections of entries in file order, read without any settings-file reader.
struct Datei {
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sektionen;

    // Looks up a section by its exact, case-sensitive name and returns the first one that matches.
    // A missing section throws, so the test fails with the section's name instead of reading an
    // empty list.
    const std::vector<std::pair<std::string, std::string>>& operator[](const std::string& name) const
    {
        for (const auto& s : sektionen)
            if (s.first == name) return s.second;
        throw std::runtime_error("keine Sektion " + name);
    }
    // Returns the value of the first entry with this key in the named section. It throws when
    // either the section or the key is missing, so a check on a key the export left out fails
    // loudly.
    std::string wert(const std::string& sektion, const std::string& schluessel) const
    {
        for (const auto& [k, v] : (*this)[sektion])
            if (k == schluessel) return v;
        throw std::runtime_error("kein " + schluessel + " in " + sektion);
    }
    // Lists the keys in file order, so a test can compare the order of the written table and not
    // only the values.
    std::vector<std::string> schluessel(const std::string& sektion) const
    {
        std::vector<std::string> k;
        for (const auto& e : (*this)[sektion]) k.push_back(e.first);
        return k;
    }
    // Unlike the lookups above, this never throws; it is used where a section must be absent, such
    // as one past the last part or window position.
    bool hat(const std::string& name) const
    {
        for (const auto& s : sektionen)
            if (s.first == name) return true;
        return false;
    }
};

// Splits the text at CR LF only. A header line keeps everything between its first and last
// character, so "[Segment1]" gives "Segment1". An entry is split at its first '=', so a value may
// itself hold '='. Lines without '=' (such as "; Kommentar") and entries before the first header
// are dropped.
Datei lesen(const std::string& text)
{
    Datei d;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto ende = text.find("\r\n", pos);
        // A final line without CR LF is reported as a failure and ends the reading, rather than
        // being taken as a line.
        EXPECT_NE(ende, std::string::npos) << "a line without CR LF at " << pos;
        if (ende == std::string::npos) break;
        const std::string zeile = text.substr(pos, ende - pos);
        // A lone CR or LF left inside a line means a line break inside a value reached the file,
        // and each export in this file is checked for that.
        EXPECT_EQ(zeile.find_first_of("\r\n"), std::string::npos) << zeile;
        pos = ende + 2;
        // Blank lines separate sections in the file and carry nothing.
        if (zeile.empty()) continue;
        if (zeile.front() == '[') {
            d.sektionen.push_back({zeile.substr(1, zeile.size() - 2), {}});
            continue;
        }
        const auto gleich = zeile.find('=');
        // The check on an empty section list keeps an entry written before any header from failing
        // on back().
        if (gleich != std::string::npos && !d.sektionen.empty())
            d.sektionen.back().second.emplace_back(zeile.substr(0, gleich), zeile.substr(gleich + 1));
    }
    return d;
}

// A "1. Grundmodell" with values its panel accepts, as a conservatory the program built holds.
SegmentZeiger grundmodell(CWintergarten& wg)
{
    // Each assignment is in metres, as the model holds it; the export writes them in mm.
    auto s = Anhaengen(wg, "1. Grundmodell");
    s->Breite = 3, s->Tiefe = 2.5, s->Fronthoehe = 2.2, s->Wandhoehe = 3, s->Dachueberstand = 0.1;
    s->TeilungBreite = 3, s->TeilungTiefe = 2;
    return s;
}

// Fixture for the export: each test gets its own temporary folder and the same global version and
// decimal mode.
class KExport : public VorlagenTest {
protected:
    // Temporary folder for the written files and the profile folders; each test gets a fresh one.
    testsupport::TempDir ordner;

    void SetUp() override
    {
        VorlagenTest::SetUp();
        // Globals are reset before every test so a test never sees the decimal mode or version
        // another test left. The Komma mode is what makes the expected numbers read "1234,57" and
        // "0,5".
        TALVDeklarationen::ProgrammVersion = "6.04";
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
    }

    Datei exportiert(const CWintergarten& wg, const Positionswerte::Zeilen& positionen = {})
    {
        // The empty third argument asks for the text only. No file is touched and no profile file
        // is read, so the prices stay those of the model.
        return lesen(K::Text(wg, positionen, ""));
    }
    // Path of a file directly in the test's temporary folder.
    std::string pfad(const std::string& name) const { return (ordner / name).string(); }
    // A profile folder that lists the golden conservatory's system "Holz 68" with no profiles:
    // every price per metre stays as the model holds it.
    std::string holz68() const
    {
        // Calling this again writes the same two files over, so tests may call it once per export.
        const auto index = ordner / "Holz68" / "profilsysteme.ini";
        testsupport::writeFile(index, "[Profilsysteme]\nAnzahl=1\n[1]\nName=Holz 68\nDatei=holz.ini\n");
        testsupport::writeFile(ordner / "Holz68" / "holz.ini", "[Allgemein]\nAnzahlProfile=0\n");
        return index.string();
    }
    // The program's call on the golden conservatory: the program folder holds that profile
    // folder, and with no offer open the conservatory holds no window position.
    std::shared_ptr<CWintergarten> programmWintergarten()
    {
        // The folder is copied as "Profile" below the folder that ProgrammPfad names, which is
        // where the program's call is expected to look for it.
        std::filesystem::copy(std::filesystem::path(holz68()).parent_path(), ordner / "Profile");
        TALVDeklarationen::ProgrammPfad = ordner.str();
        auto wg = wkxtest::ZweiSegmente();
        // Position 0 on this element means no window position, so the program's call needs no
        // offer row for it.
        wg->Segmente.Item(1)->Fassaden.Item(1)->Fassadenelemente.Item(1)->ID_Position = 0;
        // The program's call exports this global conservatory, not a model passed in.
        TALVDeklarationen::Wintergarten = wg;
        return wg;
    }
};

// The table of the segment keys as the file lists them; "Zusatzdrehung" stands before the flaps
// in the first segment and after them in the others.
std::vector<std::string> segmentschluessel(bool erstes)
{
    // The expected order of the segment keys. Comparing the keys as a list also fails when a key
    // is missing, repeated or added.
    std::vector<std::string> k = {"Modell", "Gesamtbreite", "Breite Schraege", "Breite Schraege links",
                                  "Breite Schraege rechts", "Breite hinten links", "Breite hinten rechts", "Breite Mitte",
                                  "Tellerwinkel", "Breite vorne", "Fronthoehe", "Glasstoss", "EndStuetzeLinks",
                                  "EndStuetzeRechts", "MitFussboden", "MitGratsparren", "MitRandsparrenLinks",
                                  "MitRandsparrenRechts", "MitRegenrinne", "MitTraufe", "MitGlas", "MitWandanschluss",
                                  "MitZwischenStuetzen", "Teilung Breite", "Teilung Breite links",
                                  "Teilung Breite rechts", "Teilung Tiefe", "Teilung Tiefe links",
                                  "Teilung Tiefe rechts", "Gesamttiefe", "Tiefe Schraege", "Tiefe links", "Tiefe rechts",
                                  "Dachueberstand", "DachueberstandLi", "DachueberstandRe", "Tiefe vorne", "Wandhoehe"};
    // The first segment has no left neighbour to turn against. The expected order puts
    // "Zusatzdrehung" before "AnzahlLueftungsklappen" there and after it in the later segments.
    if (erstes) k.insert(k.end(), {"Zusatzdrehung", "AnzahlLueftungsklappen"});
    else k.insert(k.end(), {"AnzahlLueftungsklappen", "Zusatzdrehung"});
    // "VersatzNachVorne" closes the section in every segment.
    k.push_back("VersatzNachVorne");
    return k;
}

// The panel keys a segment carries a value for.
std::set<std::string> benutzt(const Datei& d, const std::string& sektion)
{
    // Walks the whole export table, so a segment that lacks any of its keys makes the wert call
    // throw rather than pass quietly.
    std::set<std::string> b;
    for (const auto& k : SegmentParameter::ExportSchluessel())
        if (d.wert(sektion, k) != "nicht benutzt") b.insert(k);
    return b;
}

TEST_F(KExport, BenutzteMasseNachModellInDerReihenfolgeDerTabelle)
{
    // Two named models are appended to the two golden segments, so one spelling can be compared
    // with the other.
    auto wg = wkxtest::ZweiSegmente();
    auto freieEcke = Anhaengen(*wg, "FreieEcke");
    auto zweitname = Anhaengen(*wg, "Freie Ecke");
    const Datei d = exportiert(*wg, wkxtest::ZweiSegmentePositionen());

    const std::set<std::string> grundmodell = {"Gesamtbreite", "Fronthoehe", "Teilung Breite", "Teilung Tiefe",
                                               "Gesamttiefe", "Dachueberstand", "Wandhoehe"};
    EXPECT_EQ(benutzt(d, "Segment1"), grundmodell);
    // The table has 7 keys that "1. Grundmodell" uses and 19 that it leaves as "nicht benutzt", 26
    // in all.
    EXPECT_EQ(SegmentParameter::ExportSchluessel().size() - grundmodell.size(), 19u);
    EXPECT_EQ(d.wert("Segment1", "Glasstoss"), "nicht benutzt");
    EXPECT_EQ(d.wert("Segment1", "Tellerwinkel"), "nicht benutzt");
    // A count of divisions is written as a plain number, not converted from metres.
    EXPECT_EQ(d.wert("Segment1", "Teilung Breite"), "3");
    EXPECT_EQ(d.wert("Segment2", "Tiefe Schraege"), "800");
    // "FreieEcke" is built as "Freie Ecke" and uses its dimensions, not every row.
    EXPECT_EQ(benutzt(d, "Segment3"), benutzt(d, "Segment4"));
    EXPECT_EQ(d.wert("Segment3", "Gesamtbreite"), "nicht benutzt");
    EXPECT_EQ(d.wert("Segment3", "Modell"), "FreieEcke");

    // Segment1 and Segment2 differ only in where "Zusatzdrehung" stands.
    EXPECT_EQ(d.schluessel("Segment1"), segmentschluessel(true));
    EXPECT_EQ(d.schluessel("Segment2"), segmentschluessel(false));
    std::vector<std::string> reihe;
    for (const auto& s : d.sektionen) reihe.push_back(s.first);
    const std::vector<std::string> anfang = {"Allgemein", "Profilsystem", "Profil_Sparren", "Profil_Randsparren",
                                             "Profil_Gratsparren", "Profil_Kehlsparren", "Profil_Pfosten",
                                             "Profil_Fensterrahmen", "Profil_Fluegelrahmen", "Profil_Wandanschluss",
                                             "Profil_Dachriegel", "Profil_Traufe", "Profil_Stuetzen", "Profil_Sprosse",
                                             "Profil_Riegel", "Segment1", "Segment2", "Segment3", "Segment4",
                                             "Unterbau1", "Einzelteil1"};
    // Only the first 21 sections are fixed; further part sections may follow "Einzelteil1".
    EXPECT_EQ(std::vector<std::string>(reihe.begin(), reihe.begin() + anfang.size()), anfang);
    EXPECT_EQ(d.schluessel("Allgemein"), (std::vector<std::string>{"Inhalt", "Version", "Hinweis", "AnzahlSegmente",
                                                                   "AnzahlUnterbauten", "AnzahlEinzelteile"}));
    // The count includes both appended segments, so "FreieEcke" is exported and not skipped.
    EXPECT_EQ(d.wert("Allgemein", "AnzahlSegmente"), "4");
    (void)freieEcke, (void)zweitname;
}

TEST_F(KExport, ZusatzdrehungGegenDenLinkenNachbarn)
{
    // Describes one case: the neighbour's right angle, this segment's left angle and the text
    // expected for the turn.
    struct Fall {
        double links, rechtsDesNachbarn;
        const char* text;
    };
    // The expected values fit this segment's left angle minus its left neighbour's right angle,
    // less 180, brought into one turn. For example, 300 − 90 − 180 = 30, and 0 − 270 − 180 = −450,
    // which plus 360 gives −90. The half degree keeps its fraction, written with a comma.
    for (const Fall& f : {Fall{270, 90, "0"}, Fall{300, 90, "30"}, Fall{0, 270, "-90"}, Fall{270.5, 90, "0,5"}}) {
        SCOPED_TRACE(f.text);
        CWintergarten wg;
        // The first call creates the left neighbour and sets its right angle. The second creates
        // the segment under test and sets its left angle.
        Anhaengen(wg, "1. Grundmodell")->AnschlussRWz = f.rechtsDesNachbarn;
        Anhaengen(wg, "1. Grundmodell")->AnschlussLWz = f.links;
        const Datei d = exportiert(wg);
        // The first segment has nothing on its left, so its turn is always 0 whatever its angles
        // are.
        EXPECT_EQ(d.wert("Segment1", "Zusatzdrehung"), "0");
        EXPECT_EQ(d.wert("Segment2", "Zusatzdrehung"), f.text);
    }
}

TEST_F(KExport, ZahlenformenNachDemDezimalzeichen)
{
    struct Fall {
        double meter;
        const char* komma;
        const char* punkt;
    };
    // Metres become mm: 2.5005 m is 2500.5 mm and 0.0185 m is 18.5 mm. The whole 3200 has no
    // decimal sign, so it is written the same way in both modes.
    for (const Fall& f : {Fall{3.2, "3200", "3200"}, Fall{2.5005, "2500,5", "2500.5"}, Fall{0.0185, "18,5", "18.5"}}) {
        SCOPED_TRACE(f.komma);
        CWintergarten wg;
        auto s = Anhaengen(wg, "1. Grundmodell");
        s->Breite = f.meter, s->EndstuetzeL = true;
        // The mode is set again on every pass because the previous pass ended in Punkt mode.
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        Datei d = exportiert(wg);
        EXPECT_EQ(d.wert("Segment1", "Gesamtbreite"), f.komma);
        // In Komma mode a flag is written as the German word; in Punkt mode the test below expects
        // "True".
        EXPECT_EQ(d.wert("Segment1", "EndStuetzeLinks"), "Wahr");
        EXPECT_EQ(d.wert("Segment1", "EndStuetzeRechts"), "Falsch");
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Punkt);
        d = exportiert(wg);
        EXPECT_EQ(d.wert("Segment1", "Gesamtbreite"), f.punkt);
        EXPECT_EQ(d.wert("Segment1", "EndStuetzeLinks"), "True");
    }
}

// The parts list of the export, entry by entry: kind, count, length.
std::vector<std::string> teile(const Datei& d)
{
    std::vector<std::string> t;
    // The count in "Allgemein" decides how many part sections are read, so a count that is too low
    // is caught by the check below and one that is too high by wert throwing.
    const int n = std::stoi(d.wert("Allgemein", "AnzahlEinzelteile"));
    for (int i = 1; i <= n; ++i) {
        const auto s = "Einzelteil" + std::to_string(i);
        t.push_back(d.wert(s, "Art") + " " + d.wert(s, "Anzahl") + " " + d.wert(s, "Laenge"));
    }
    // A section numbered one past the count must not exist.
    EXPECT_FALSE(d.hat("Einzelteil" + std::to_string(n + 1)));
    return t;
}

// Count and kind of every part of the model, to see that the export leaves them alone.
std::vector<std::pair<std::int32_t, std::string>> teilstand(const CWintergarten& wg)
{
    // Pairs of count and kind, in model order, compared before and after an export to show that
    // merging and relabelling happen only in the file.
    std::vector<std::pair<std::int32_t, std::string>> stand;
    for (const auto& s : wg.Segmente)
        for (const auto& t : s->Einzelteile) stand.emplace_back(t->Anzahl, t->Art);
    return stand;
}

TEST_F(KExport, TeillaengenAusDemProduktInEinfacherGenauigkeit)
{
    CWintergarten wg;
    auto s = Anhaengen(wg, "1. Grundmodell");
    // 1.2355 m is 1235.5 mm in single precision (1235.49997… in double): halves go to the even
    // neighbour, 1234.5 down and 1235.5 up.
    Teil(s->Einzelteile, Teilart::Dachriegel, 1.2345);
    Teil(s->Einzelteile, Teilart::Traufe, 1.2355);
    // 3.2 m gives exactly 3200, with no half to round.
    Teil(s->Einzelteile, Teilart::Wandanschluss, 3.2);
    EXPECT_EQ(teile(exportiert(wg)),
              (std::vector<std::string>{"Dachriegel 1 1234", "Traufe 1 1236", "Wandanschluss 1 3200"}));
}

TEST_F(KExport, TeillisteZusammengefasstAusKopien)
{
    CWintergarten wg;
    auto a = Anhaengen(wg, "1. Grundmodell");
    auto b = Anhaengen(wg, "1. Grundmodell");
    // Lengths of 3.000 and 3.005 m are expected as one entry "Sparren 2 3000", while 3.020 m stays
    // its own entry.
    Teil(a->Einzelteile, Teilart::Sparren, 3.000);
    Teil(a->Einzelteile, Teilart::Sparren, 3.005, 1);
    Teil(a->Einzelteile, Teilart::Sparren, 3.020, 2);
    // Both glass parts are expected as a single entry with count 2, written with two decimals as
    // "1,50".
    Teil(a->Einzelteile, Teilart::Glas, 1)->glasflaeche = 1.5f;
    Teil(a->Einzelteile, Teilart::Glas, 1, 1)->glasflaeche = 1.7f;
    // A cover, a ventilation flap and a floor part are all expected to be left out of the list.
    Teil(a->Einzelteile, Teilart::Abdeckung(Teilart::Sparren), 3.0);
    Teil(a->Einzelteile, Teilart::Lueftungsklappe(1), 1.0);
    Teil(a->Einzelteile, Teilart::Fussboden, 1.0);
    // A rafter the neighbour shares as its edge rafter is listed once, as edge rafter.
    const auto geteilt = Teil(a->Einzelteile, Teilart::Sparren, 0, 5, 0, 2.5, 5, 0);
    // It runs from the same start to an end 4 mm away from the rafter above, and the two are
    // expected as one "Randsparren 1 2500".
    Teil(b->Einzelteile, Teilart::Randsparren, 0, 5.004, 0, 2.5, 5.004, 0);
    auto fassade = b->Fassaden.Add();
    auto e = wkxtest::Element(*fassade, 0, 2, 2);
    // Parts of a facade element come from its KostenBauteile list; here that is a frame that
    // appears as "Fensterrahmen 1 1200".
    e->KostenBauteile = std::make_shared<ColEinzelteil>();
    Teil(*e->KostenBauteile, Teilart::Fensterrahmen, 1.2);

    const auto vorher = teilstand(wg);

    // The expected list is ordered by kind and then by length, not in the order the parts were
    // added.
    EXPECT_EQ(teile(exportiert(wg)), (std::vector<std::string>{"Fensterrahmen 1 1200", "Glas 2 1,50",
                                                                "Randsparren 1 2500", "Sparren 2 3000",
                                                                "Sparren 1 3020"}));
    EXPECT_EQ(teilstand(wg), vorher);
    // In the model the shared part is still a rafter; only its entry in the file is an edge
    // rafter.
    EXPECT_EQ(geteilt->Art, Teilart::Sparren);

    // With a floor the summed area closes the list as one more entry.
    wkxtest::Boden(*a, 2, 1.5);
    // The expected 3,25 agrees with 2 × 1.5 from the first segment plus 1 × 0.25 from the second,
    // summed into one entry.
    wkxtest::Boden(*b, 1, 0.25);
    const auto mitBoden = teile(exportiert(wg));
    // Five merged entries plus the floor entry make 6.
    ASSERT_EQ(mitBoden.size(), 6u);
    EXPECT_EQ(mitBoden.back(), "Fussboden 1 3,25");
}

// A profile folder: the index names "Holz" twice, the first one's file holds "Sparren A" twice.
class KExportProfile : public KExport {
protected:
    // Index that lists the systems by name; the profile files lie in the same folder.
    std::string index() const { return (ordner / "Profile" / "profilsysteme.ini").string(); }
    void SetUp() override
    {
        KExport::SetUp();
        // Every test in this fixture starts with the files below in place.
        profileSchreiben();
    }
    // Also called before each case of the refusal test, because a case may delete or overwrite
    // "erste.ini".
    void profileSchreiben() const
    {
        testsupport::writeFile(index(), "[Profilsysteme]\nAnzahl=2\n[1]\nName=Holz\nDatei=erste.ini\n"
                                        "[2]\nName=Holz\nDatei=zweite.ini\n");
        testsupport::writeFile(ordner / "Profile" / "erste.ini",
                               "[Allgemein]\nAnzahlProfile=3\n[1]\nName=Sparren A\nPreisNettoLfdm=10,5\n"
                               "[2]\nName=Traufe B\n[3]\nName=Sparren A\nPreisNettoLfdm=12,25\n");
        testsupport::writeFile(ordner / "Profile" / "zweite.ini",
                               "[Allgemein]\nAnzahlProfile=1\n[1]\nName=Sparren A\nPreisNettoLfdm=99\n");
    }

    // Databases for the offers live in their own folder, so the refusal test can count the entries
    // of "ordner" without them.
    testsupport::TempDir angebote;
    // Numbers the database files, so each call opens a new file, A1.mdb, A2.mdb and so on.
    int angebotNr = 0;
    // Position 4 as the offer's position table holds it, with its width and height as SQL values.
    Positionswerte::Zeilen ausDemAngebot(const std::string& breite, const std::string& hoehe)
    {
        auto con = platform::db::Connection::open((angebote / ("A" + std::to_string(++angebotNr) + ".mdb")).string(),
                                                  platform::db::OpenMode::Create);
        con->execute("CREATE TABLE An7Positionen (ID INTEGER PRIMARY KEY, BezeichnungPrint TEXT, "
                     "AussenmassRahmenBreite REAL, AussenmassRahmenhoehe REAL, GPinklZubehoer REAL)");
        // Width and height are placed in the statement as SQL text, so a case can store NULL, a
        // text value or a number too large for a double.
        con->execute("INSERT INTO An7Positionen VALUES (4, 'Tür', " + breite + ", " + hoehe + ", 1234.5)");
        // Reads only row 4, the position the element in the refusal test carries.
        return Positionswerte::PositionenLesen(*con, "An7Positionen", {4});
    }
};

TEST_F(KExportProfile, PreiseAusDerErstenSystemdateiDerLetzteNameGilt)
{
    CWintergarten wg;
    grundmodell(wg);
    // The index lists "Holz" twice; the prices are expected from the first file it names,
    // "erste.ini", not the 99 in "zweite.ini".
    wg.Profilsystem = "Holz";
    wg.Profil_Sparren = "Sparren A", wg.DachSparren_p = 1;
    wg.Profil_Traufe = "Traufe B", wg.Traufe_p = 2;          // listed without a price: 0
    wg.Profil_Stuetze = "Stütze C", wg.Stuetzen_p = 3;        // not listed: keeps its price
    wg.DachRiegel_b = 0.1, wg.DachRiegel_h = 0.05;
    // No window positions are passed, so only the profile prices come from the files.
    const auto e = K::Schreiben(pfad("a.wkx"), wg, {index(), {}});
    ASSERT_EQ(e.Fehler, "");
    // The file's last "Sparren A" entry, 12,25, replaces both the earlier 10,5 in that file and
    // the model's 1; a successful export writes the price back into the model.
    EXPECT_EQ(wg.DachSparren_p, 12.25);
    const Datei d = lesen(testsupport::readFile(pfad("a.wkx")));
    EXPECT_EQ(d.wert("Profil_Sparren", "PreisProM"), "12,25");
    EXPECT_EQ(d.wert("Profil_Traufe", "PreisProM"), "0");
    EXPECT_EQ(d.wert("Profil_Stuetzen", "PreisProM"), "3");
    // The roof transom's width is its h, the reverse of the rafters.
    EXPECT_EQ(d.wert("Profil_Dachriegel", "Breite"), "50");
    // The roof transom's 0.1 m becomes 100 mm.
    EXPECT_EQ(d.wert("Profil_Dachriegel", "Hoehe"), "100");
}

// Whatever the export lacks stops it before anything changes: the old file stays byte for byte,
// the prices per metre stay, and the reason names what is missing.
TEST_F(KExportProfile, FehlendesHaeltDenExportAufUndNenntEs)
{
    // A case holds a name for the trace, a change to the model or sources before the export, and
    // the parts the error text must contain.
    struct Fall {
        std::string name;
        std::function<void(CWintergarten&, K::Quellen&)> vorbereiten;
        std::vector<std::string> genannt;
    };
    // Deleting the first system's file must be reported, not answered by taking prices from the
    // second "Holz".
    const auto ohneSystemdatei = [&](CWintergarten&, K::Quellen&) { std::filesystem::remove(ordner / "Profile" / "erste.ini"); };
    // Each case breaks exactly one thing in an otherwise complete export.
    std::vector<Fall> faelle = {
        {"kein Index", [&](CWintergarten&, K::Quellen& q) { q.Profilindex = pfad("fehlt.ini"); }, {"\"fehlt.ini\""}},
        {"System nicht gelistet", [](CWintergarten& wg, K::Quellen&) { wg.Profilsystem = "Stahl 90"; },
         {"\"Stahl 90\"", "nicht in der Liste", "\"Querschnitte und Texturen\""}},
        {"keine Systemdatei", ohneSystemdatei, {"\"erste.ini\"", "\"Holz\""}},
        {"Preis keine Zahl",
         [&](CWintergarten&, K::Quellen&) {
             testsupport::writeFile(ordner / "Profile" / "erste.ini",
                                    "[Allgemein]\nAnzahlProfile=1\n[1]\nName=Sparren A\nPreisNettoLfdm=zwölf\n");
         },
         {"\"Sparren A\"", "keine Zahl"}},
        {"Position ohne Zeile", [](CWintergarten&, K::Quellen& q) { q.Positionen.erase(4); },
         {"Fensterposition 4 ", "fehlt die Zeile"}},
        {"Position ohne Preis", [](CWintergarten&, K::Quellen& q) { q.Positionen[4].PreisVorhanden = false; },
         {"Fensterposition 4 ", "fehlt der Preis"}},
        {"Querschnitt keine Zahl", [](CWintergarten& wg, K::Quellen&) { wg.Traufe_h = std::nan(""); },
         {"Wintergarten", "Traufe_h", "keine endliche"}},
        {"Querschnitt jenseits", [](CWintergarten& wg, K::Quellen&) { wg.Falztiefe = 1e300; },
         {"Wintergarten", "Falztiefe", "außerhalb"}},
    };
    // Without a whole count the file's profiles are unknown; a fraction must not round to one.
    for (const std::string anzahl : {"", "AnzahlProfile=\n", "AnzahlProfile=drei\n", "AnzahlProfile=2,5\n", "AnzahlProfile=-1\n"})
        faelle.push_back({"Anzahl " + anzahl,
                          [&, anzahl](CWintergarten&, K::Quellen&) {
                              // Writes the same two "Sparren A" entries under each broken count,
                              // so only the count decides whether the file is refused.
                              testsupport::writeFile(ordner / "Profile" / "erste.ini",
                                                     "[Allgemein]\n" + anzahl +
                                                         "[1]\nName=Sparren A\nPreisNettoLfdm=10,5\n"
                                                         "[2]\nName=Sparren A\nPreisNettoLfdm=12,25\n");
                          },
                          {"\"erste.ini\"", "\"Holz\"", "AnzahlProfile"}});
    // A size the offer's table holds is checked as the offer's pricing checks it.
    const struct {
        // A stored width and height, the column the reason must name, and the reason's words.
        const char *breite, *hoehe, *spalte, *grund;
    } masse[] = {{"1e999", "2100", "AussenmassRahmenBreite", "keine endliche Zahl"},
                 {"'neun'", "2100", "AussenmassRahmenBreite", "keine Zahl"},
                 {"NULL", "2100", "AussenmassRahmenBreite", "leer"},
                 {"900", "-2100", "AussenmassRahmenhoehe", "nicht negativ"},
                 {"900", "3e9", "AussenmassRahmenhoehe", "zu groß"}};
    // Each size case replaces the given row 4 with one read back from a fresh database.
    for (const auto& m : masse)
        faelle.push_back({std::string(m.spalte) + " " + m.breite + " x " + m.hoehe,
                          [&, m](CWintergarten&, K::Quellen& q) { q.Positionen = ausDemAngebot(m.breite, m.hoehe); },
                          {"Fensterposition 4:", m.spalte, m.grund, "Position neu berechnen"}});
    // The old file uses CR LF, so the byte comparison below would show any rewrite, even one with
    // the same content.
    const std::string alt = "[Allgemein]\r\nInhalt=alt\r\n";
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The profile files are written again on every pass, since the case before may have
        // deleted or changed "erste.ini".
        profileSchreiben();
        testsupport::writeFile(pfad("a.wkx"), alt);
        CWintergarten wg;
        auto s = grundmodell(wg);
        // Position 4 on a facade element is what makes the export need row 4 from the sources.
        wkxtest::Element(*s->Fassaden.Add(), 4, 2, 2);
        wg.Profilsystem = "Holz";
        wg.Profil_Sparren = "Sparren A", wg.DachSparren_p = 7.5;
        // A complete row 4, priced at 1234.5 with its price present; only the case's change makes
        // the export fail.
        K::Quellen q{index(), {{4, {"Tür", 900, 2100, 1234.5, true}}}};
        f.vorbereiten(wg, q);
        // The refusal must hold whether the export would write a new file or replace the old one.
        for (const bool ersetzen : {false, true}) {
            const auto e = K::Schreiben(pfad("a.wkx"), wg, q, ersetzen);
            for (const auto& teil : f.genannt) EXPECT_NE(e.Fehler.find(teil), std::string::npos) << e.Fehler;
            EXPECT_EQ(testsupport::readFile(pfad("a.wkx")), alt);
            // The price written back on success, 12,25 from "erste.ini", must not reach the model
            // when the export stops.
            EXPECT_EQ(wg.DachSparren_p, 7.5);
        }
        // "ordner" holds only "Profile" and "a.wkx", so any temporary file left beside them would
        // raise the count above 2.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner.str()), {}), 2) << "no file left beside";
    }
}

TEST_F(KExport, UnterbautenDerPositionen)
{
    CWintergarten wg;
    auto s = Anhaengen(wg, "1. Grundmodell");
    auto f1 = s->Fassaden.Add();
    wkxtest::Element(*f1, 4, 2, 2);
    // An element with position 0 takes no Unterbau section, so three sections follow from four
    // elements.
    wkxtest::Element(*f1, 0, 2, 2); // no position: no number used
    wkxtest::Element(*f1, 5, 2, 2.5);
    auto f2 = s->Fassaden.Add();
    auto fuenfeck = wkxtest::Element(*f2, 6, 2, 2);
    fuenfeck->Polypunkte.Add(0.5, 0, 2.4);
    Positionswerte::Zeilen z;
    // A price of 1234.567 is written with two decimals as "1234,57".
    z[4] = {"Tür", 900, 2100, 1234.567, true};
    // A negative price is written as "0,00", and the width keeps its fraction as "1000,5".
    z[5] = {"Fenster", 1000.5, 1200, -5, true};
    z[6] = {"Fest", 800, 600, 0, true};
    // Uses Text directly with rows it builds, since a non-finite value can only be put into the
    // rows here.
    const Datei d = lesen(K::Text(wg, z, ""));
    EXPECT_EQ(d.wert("Allgemein", "AnzahlUnterbauten"), "3");
    EXPECT_FALSE(d.hat("Unterbau4"));
    const std::vector<std::pair<std::string, std::string>> erste = {
        {"Bezeichnung", "Tür"}, {"Breite", "900"}, {"Hoehe", "2100"}, {"Sonderform", "0"}, {"Preis", "1234,57"}};
    // The section must hold exactly these five keys, in this order, with nothing more.
    EXPECT_EQ(d["Unterbau1"], erste);
    EXPECT_EQ(d.wert("Unterbau2", "Breite"), "1000,5");
    EXPECT_EQ(d.wert("Unterbau2", "Sonderform"), "1"); // heights differ
    EXPECT_EQ(d.wert("Unterbau2", "Preis"), "0,00"); // a negative price
    EXPECT_EQ(d.wert("Unterbau3", "Sonderform"), "1"); // five points
    EXPECT_EQ(d.wert("Unterbau3", "Preis"), "0,00");
    // A value from the database that is no number stops the text, naming section and key.
    z[5].AussenmassRahmenhoehe = std::numeric_limits<double>::infinity();
    // Text throws a TalvError, while Schreiben reports the same problem as an error text without
    // writing.
    try {
        K::Text(wg, z, "");
        ADD_FAILURE() << "an infinite height was written";
    } catch (const TalvError& f) {
        EXPECT_NE(f.description.find("[Unterbau2] Hoehe"), std::string::npos) << f.description;
    }

    // No position at all: the count is 0 and no section is written.
    CWintergarten ohne;
    Anhaengen(ohne, "1. Grundmodell");
    const Datei o = exportiert(ohne);
    // Without any position the count is still written, as 0.
    EXPECT_EQ(o.wert("Allgemein", "AnzahlUnterbauten"), "0");
    EXPECT_FALSE(o.hat("Unterbau1"));
}

TEST_F(KExport, BestehendeDateiBehaeltIhreUebrigenZeilen)
{
    auto wg = wkxtest::ZweiSegmente();
    // The old file uses bare LF, a comment line, a lower-case "allgemein", a blank line, a foreign
    // section and an extra key in "Segment1".
    testsupport::writeFile(pfad("a.wkx"), "; Kommentar\n[allgemein]\nInhalt=alt\nEigen=bleibt\n\n[Fremd]\nx=1\n"
                                          "[Segment1]\nModell=alt\nZusatz=ja\n");
    const auto e = K::Schreiben(pfad("a.wkx"), *wg, {holz68(), wkxtest::ZweiSegmentePositionen()});
    ASSERT_EQ(e.Fehler, "");
    const std::string bytes = testsupport::readFile(pfad("a.wkx"));
    const Datei d = lesen(bytes);
    // The 14 bytes are "; Kommentar" (11), CR LF (2) and "[" (1): the comment stays first and its
    // line now ends in CR LF.
    EXPECT_EQ(bytes.substr(0, 14), "; Kommentar\r\n[");
    // Since lesen compares names exactly, this shows that the export found the lower-case section
    // and kept its spelling while replacing "Inhalt".
    EXPECT_EQ(d.wert("allgemein", "Inhalt"), "Exportdatei WinterGarten-Konstruktions-Export");
    EXPECT_EQ(d.wert("allgemein", "Eigen"), "bleibt");
    EXPECT_EQ(d.wert("Fremd", "x"), "1");
    EXPECT_EQ(d.wert("Segment1", "Modell"), "1. Grundmodell");
    EXPECT_EQ(d.wert("Segment1", "Zusatz"), "ja");
    // "Fremd" keeps its place right after the first section, so the sections keep their old order.
    EXPECT_EQ(d.sektionen[1].first, "Fremd");
}

TEST_F(KExport, AbgelehntOhneSegmenteKetteOderEinstellungsdatei)
{
    // Written with LF, so the file is read back as bytes before it is compared.
    testsupport::writeFile(pfad("alt.wkx"), "[Allgemein]\nInhalt=alt\n");
    const std::string alt = testsupport::readFile(pfad("alt.wkx"));

    CWintergarten leer;
    // An empty model with empty sources is refused before the path is used, so no file is created.
    auto e = K::Schreiben(pfad("neu.wkx"), leer, {});
    EXPECT_NE(e.Fehler.find("keine Segmente"), std::string::npos) << e.Fehler;
    EXPECT_FALSE(std::filesystem::exists(pfad("neu.wkx")));

    // A ring of neighbours is refused at once.
    auto ring = wkxtest::ZweiSegmente();
    // The right end now points back to the left end, so following the neighbours never reaches an
    // end.
    ring->RechtsAussen.lock()->Rechtsdaneben = ring->LinksAussen;
    // Allows one second of computing time; a walk that kept circling the ring would exceed it.
    const testsupport::Rechenzeit uhr(std::chrono::seconds(1));
    e = K::Schreiben(pfad("alt.wkx"), *ring, {});
    EXPECT_TRUE(uhr.innerhalb(std::chrono::seconds(1)));
    EXPECT_NE(e.Fehler.find("Kette"), std::string::npos) << e.Fehler;
    // So is a segment the chain does not reach.
    auto luecke = wkxtest::ZweiSegmente();
    // Cutting the link from the left end leaves the second segment out of the chain.
    luecke->LinksAussen.lock()->Rechtsdaneben.reset();
    EXPECT_NE(K::Schreiben(pfad("alt.wkx"), *luecke, {}).Fehler, "");
    // A part beyond any length stops the export before the file is touched.
    auto riesig = wkxtest::ZweiSegmente();
    Teil(riesig->LinksAussen.lock()->Einzelteile, Teilart::Traufe, 1e300);
    // The length stops the export even with valid profiles and positions, and "alt.wkx" keeps the
    // bytes it had.
    EXPECT_NE(K::Schreiben(pfad("alt.wkx"), *riesig, {holz68(), wkxtest::ZweiSegmentePositionen()}).Fehler, "");
    EXPECT_EQ(testsupport::readFile(pfad("alt.wkx")), alt);

    // Six bytes that are no settings file, two of them zero; the refusal must leave all six in
    // place.
    testsupport::writeFile(pfad("bild.wkx"), std::string("\x89PNG\0\0", 6));
    e = K::Schreiben(pfad("bild.wkx"), *wkxtest::ZweiSegmente(), {holz68(), wkxtest::ZweiSegmentePositionen()});
    EXPECT_NE(e.Fehler.find("keine lesbare Einstellungsdatei"), std::string::npos) << e.Fehler;
    EXPECT_EQ(testsupport::readFile(pfad("bild.wkx")).size(), 6u);
}

TEST_F(KExport, SchreibgeschuetzterOrdnerBehaeltDieAlteDatei)
{
    const auto unter = ordner / "nur lesen";
    testsupport::writeFile(unter / "a.wkx", "[Allgemein]\nInhalt=alt\n");
    // Read and enter but no write: the old file can be read, but no file can be made beside it.
    std::filesystem::permissions(unter, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The program's call needs the global conservatory and the program's profile folder set up by
    // this helper.
    programmWintergarten();
    // The call runs inside alsGewoehnlicherBenutzer, with the locked folder named.
    testsupport::alsGewoehnlicherBenutzer({unter}, [&] {
        EXPECT_FALSE(Serialisierung::KonstruktionsExportSpeichern((unter / "a.wkx").string()));
    });
    // Write access is given back so the file can be read below and the temporary folder can be
    // removed.
    std::filesystem::permissions(unter, std::filesystem::perms::owner_all);
    EXPECT_EQ(testsupport::readFile(unter / "a.wkx"), "[Allgemein]\nInhalt=alt\n");
    // A single error message must name both the file and the missing permission.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].art, Meldung::Art::Fehler);
    EXPECT_NE(meldungen[0].text.find("\"a.wkx\""), std::string::npos) << meldungen[0].text;
    EXPECT_NE(meldungen[0].text.find("Berechtigung"), std::string::npos) << meldungen[0].text;
}

// A folder no file can be made in is named for what it is, never the old file's read: one that
// is not there, one that can be read but not entered (with no file to read in it).
TEST_F(KExport, EinOrdnerOhneSchreibrechtNenntSeinenGrund)
{
    namespace fs = std::filesystem;
    // Readable but without the right to enter, so the export can neither read an old file in it
    // nor make a new one.
    const auto verschlossen = ordner / "verschlossen";
    fs::create_directories(verschlossen);
    fs::permissions(verschlossen, fs::perms::owner_read);
    programmWintergarten();
    const struct {
        fs::path datei;
        const char* grund;
    } faelle[] = {{ordner / "fehlt" / "a.wkx", "Der Ordner existiert nicht."},
                  {verschlossen / "a.wkx", "Es fehlt die Berechtigung, dort zu schreiben."}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei.string());
        // Each case must add exactly one message of its own.
        meldungen.clear();
        testsupport::alsGewoehnlicherBenutzer({verschlossen}, [&] {
            EXPECT_FALSE(Serialisierung::KonstruktionsExportSpeichern(fall.datei.string()));
        });
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].text.find(fall.grund), std::string::npos) << meldungen[0].text;
    }
    fs::permissions(verschlossen, fs::perms::owner_all);
    // Neither case may leave a file behind in the locked folder.
    EXPECT_TRUE(fs::is_empty(verschlossen));
}

TEST_F(KExport, ZeichenDerCodeseiteUndZeilenumbrueche)
{
    auto wg = wkxtest::ZweiSegmente();
    // CR LF and LF are each expected to become one space, and "ő" has no byte in the code page, so
    // it is written as "?".
    wg->Profil_Riegel = "Alu\r\nPlus\nő";
    const auto e = K::Schreiben(pfad("a.wkx"), *wg, {holz68(), wkxtest::ZweiSegmentePositionen()});
    ASSERT_EQ(e.Fehler, "");
    // The result records that a character was replaced, which the program's call turns into a
    // warning.
    EXPECT_TRUE(e.hinweise.ZeichenErsetzt);
    const std::string bytes = testsupport::readFile(pfad("a.wkx"));
    EXPECT_NE(bytes.find("Bezeichnung=St\xFCtze 100x100\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Bezeichnung=Alu Plus ?\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Bezeichnung=Fenster 1-flg. Dreh-Kipp\r\n"), std::string::npos);
    // The two string literals are split so the hex escape before "e" ends where it should.
    EXPECT_NE(bytes.find("Hinweis=Alle Ma\xDF" "e in mm, bis auf Glasflaeche und Fussbodenflaeche in m\xB2;"),
              std::string::npos);

    // "€" has a byte in the code page, so no character is replaced and it is written as a single
    // byte.
    wg->Profil_Riegel = "Holz €";
    const auto euro = K::Schreiben(pfad("a.wkx"), *wg, {holz68(), wkxtest::ZweiSegmentePositionen()});
    EXPECT_FALSE(euro.hinweise.ZeichenErsetzt);
    EXPECT_NE(testsupport::readFile(pfad("a.wkx")).find("[Profil_Riegel]\r\nBezeichnung=Holz \x80\r\n"),
              std::string::npos);
}

// The program's call: a refusal says "Fehler beim Speichern." with the reason and leaves the old
// file and the marking alone; a written file with replaced characters is followed by one warning.
TEST_F(KExport, ProgrammMeldetFehlerBeimSpeichernOderWarntEinmal)
{
    auto wg = programmWintergarten();
    // This name would need a replaced character, but the export fails first, so no warning may
    // follow the error.
    wg->Profil_Sparren = "Sparren ő";
    wg->Profilsystem = "Stahl 90"; // not listed
    testsupport::writeFile(pfad("a.wkx"), "[Allgemein]\nInhalt=alt\n");
    // Kept so the test can check that neither the refusal nor the successful write changes which
    // segment is marked.
    const auto markiert = wg->MarkiertesSegment.lock();
    EXPECT_FALSE(Serialisierung::KonstruktionsExportSpeichern(pfad("a.wkx")));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].art, Meldung::Art::Fehler);
    // rfind from position 0 tests that the text begins with this prefix.
    EXPECT_EQ(meldungen[0].text.rfind("Fehler beim Speichern.\n", 0), 0u) << meldungen[0].text;
    for (const char* teil : {"\"a.wkx\"", "\"Stahl 90\""})
        EXPECT_NE(meldungen[0].text.find(teil), std::string::npos) << meldungen[0].text;
    EXPECT_EQ(testsupport::readFile(pfad("a.wkx")), "[Allgemein]\nInhalt=alt\n");
    EXPECT_EQ(wg->MarkiertesSegment.lock(), markiert);

    // Written in the furnishing mode, which keeps its own marking.
    wg->Profilsystem = "Holz 68";
    meldungen.clear();
    // The mode is set only around the call and reset before any assertion, so a failed assertion
    // cannot leave it on for later tests.
    Szene().EinrichtungsModus = true;
    const bool geschrieben = Serialisierung::KonstruktionsExportSpeichern(pfad("a.wkx"));
    Szene().EinrichtungsModus = false;
    ASSERT_TRUE(geschrieben);
    // Exactly one warning is expected, and it names the replacement character "?".
    ASSERT_EQ(meldungen.size(), 1u) << meldungen.front().text;
    EXPECT_EQ(meldungen[0].art, Meldung::Art::Warnung);
    EXPECT_NE(meldungen[0].text.find("\"?\""), std::string::npos) << meldungen[0].text;
    EXPECT_NE(testsupport::readFile(pfad("a.wkx")).find("Bezeichnung=Sparren ?\r\n"), std::string::npos);
    EXPECT_EQ(wg->MarkiertesSegment.lock(), markiert);
}

// The program's call on a built conservatory whose offer holds a window position.
TEST_F(KExport, ProgrammExportiertPositionenDesAngebots)
{
    namespace T = TALVDeklarationen;
    // Declared before the restoring object, so they are destroyed after it, and the scene pointers
    // are cleared while both still exist.
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    // Whatever ends the test gives back the program's values before the player goes.
    struct Zurueck {
        std::string pfad = T::ProgrammPfad, db = T::PfadAuftragsdaten;
        std::shared_ptr<platform::db::Connection> con = T::ConAuftragsdaten;
        std::int32_t angebot = T::IDAngebot;
        ~Zurueck()
        {
            T::Wintergarten.reset();
            T::ProgrammPfad = pfad, T::PfadAuftragsdaten = db, T::ConAuftragsdaten = con, T::IDAngebot = angebot;
            Szene().Preview1 = nullptr;
            Szene().O2cConst = nullptr;
        }
    } zurueck;
    const Programmaufbau programm({Positionsbearbeitung::Aktuell(), &player, &konstruktor, nullptr});
    // The cross-sections are set in metres before the conservatory is built.
    auto& wg = CWintergarten::NeuesModell();
    wg.DachSparren_b = 0.06, wg.DachSparren_h = 0.16, wg.RandSparren_b = 0.08, wg.RandSparren_h = 0.16;
    wg.DachRiegel_b = 0.12, wg.DachRiegel_h = 0.06, wg.Wandanschluss_b = wg.Wandanschluss_h = 0.12;
    wg.Traufe_b = 0.12, wg.Traufe_h = 0.2, wg.Stuetzen_b = wg.Stuetzen_d = 0.12;
    wg.NeuerWintergarten();
    // Adds "Modell 2" on the right, so the chain has two segments and the right one becomes the
    // right end.
    wg.SegmentHinzufuegen("rechts", "Modell 2");
    ASSERT_EQ(wg.Segmente.Count(), 2);
    wg.Profilsystem = "Holz 68", wg.Profil_Sparren = "Sparren 60x140";

    const auto& elemente = wg.Segmente.Item(1)->Fassaden.Item(1)->Fassadenelemente;
    ASSERT_GE(elemente.Count(), 1);
    // Position 3 matches the single row written into the offer's table below.
    elemente.Item(1)->ID_Position = 3;
    const auto vorher = teilstand(wg);

    // The profile data from the source tree, copied where ProgrammPfad leads.
    std::filesystem::copy(testsupport::sourcePath("data/Profile"), ordner / "Profile");
    T::ProgrammPfad = ordner.str();
    T::PfadAuftragsdaten = pfad("Auftragsdaten.mdb");
    T::ConAuftragsdaten = platform::db::Connection::open(T::PfadAuftragsdaten, platform::db::OpenMode::Create);
    T::ConAuftragsdaten->execute("CREATE TABLE An7Positionen (ID INTEGER PRIMARY KEY, BezeichnungPrint TEXT, "
                                 "AussenmassRahmenBreite REAL, AussenmassRahmenhoehe REAL, GPinklZubehoer REAL)");
    T::ConAuftragsdaten->execute("INSERT INTO An7Positionen VALUES (3, 'Drehkippfenster', 1180, 1350, 612.4)");
    T::IDAngebot = 7;

    // Unlike the direct calls, the program's call reads positions, the offer and profiles from the
    // globals set above.
    const bool ok = Serialisierung::KonstruktionsExportSpeichern(pfad("Export1.wkx"));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(meldungen.empty()) << meldungen[0].text;
    const Datei d = lesen(testsupport::readFile(pfad("Export1.wkx")));
    EXPECT_EQ(d.wert("Allgemein", "AnzahlUnterbauten"), "1");
    EXPECT_EQ(d.wert("Unterbau1", "Bezeichnung"), "Drehkippfenster");
    EXPECT_EQ(d.wert("Unterbau1", "Breite"), "1180");
    // The stored 612.4 is written with two decimals.
    EXPECT_EQ(d.wert("Unterbau1", "Preis"), "612,40");
    // This price per metre comes from the copied profile data, not from the model.
    EXPECT_EQ(d.wert("Profil_Sparren", "PreisProM"), "41");
    EXPECT_EQ(d.wert("Segment2", "Modell"), "Modell 2");
    const auto teilliste = teile(d);
    ASSERT_GE(teilliste.size(), 4u);
    // The floor closes the parts list; its area is not fixed here, only its kind and count.
    EXPECT_EQ(teilliste.back().substr(0, 12), "Fussboden 1 ");
    // Exporting through the program's call also leaves the model's parts as they were.
    EXPECT_EQ(teilstand(wg), vorher);
    // The last segment of the chain is marked and fills the panel.
    EXPECT_EQ(wg.MarkiertesSegment.lock(), wg.RechtsAussen.lock());
}

} // namespace
