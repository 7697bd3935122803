// The maintenance of the type catalogue from the positions tab: copying, deleting and moving
// types, copying and deleting series, on the demo catalogue, with the window's answers given by
// a recording stand-in.
#include "AngebotsTestumgebung.h"

#include "model/CSegment.h"
#include "model/SegmentModelle.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "segments/WintergartenInSzene.h"
#include "windows/BildflaecheAufzeichnung.h"

#include <algorithm>
#include <functional>
#include <fstream>
#include <iterator>

namespace angebotstest {
namespace {

using platform::db::Value;

// The window's side: answers given beforehand, everything asked and shown recorded.
class Testoberflaeche : public PositionsOberflaeche {
public:
    // Type number in the form typWaehlen sets: 1-based position in p.Katalog.Typen, with 0 meaning
    // no type is chosen, which waehlen restores.
    int typ = 0;
    // Series name the commands read as the combo text; the protection cases set it directly
    // without choosing the series in the catalogue.
    std::string reihe;
    // Answers handed out front first, one per Eingabe call; once they run out, Eingabe returns "",
    // which the tests treat as leaving the prompt.
    std::vector<std::string> eingabeAntworten;
    // Returned by every Frage; false lets a delete reach its question and then change nothing.
    bool frageAntwort = true;
    // Returned by ProfilreiheFragen; "" means no series was picked, and the copy command then does
    // nothing, not even the focus step.
    std::string reihenAntwort;

    // Every message, question and prompt shown, kept in call order so tests can compare the whole
    // sequence.
    std::vector<std::string> nachrichten, fragen, eingaben;
    std::vector<std::string> reihenAngeboten;
    std::string reihenVorgabe;
    std::vector<std::string> angezeigteReihen;
    // fokus counts TypenlisteFokus calls; most commands give exactly one per run, so tests compare
    // it with the number of runs.
    int fokus = 0, reihenFragen = 0;

    int GewaehlterTyp() const override { return typ; }
    std::string ComboProfilreihenText() const override { return reihe; }
    void TypenlisteFokus() override { ++fokus; }
    void Nachricht(const std::string& text) override { nachrichten.push_back(text); }
    // Records the question first, so it is counted even when the fixed answer is no.
    bool Frage(const std::string& text) override
    {
        fragen.push_back(text);
        return frageAntwort;
    }
    // Title, prompt and default are joined with '|' into one entry, e.g. "Name für neuen
    // Fenstertyp|Geben Sie eine Bezeichnung ein|Dreh-Kipp links", so a test can match a whole
    // prompt in one comparison.
    std::string Eingabe(const std::string& titel, const std::string& aufforderung, const std::string& vorgabe) override
    {
        eingaben.push_back(titel + "|" + aufforderung + "|" + vorgabe);
        if (eingabeAntworten.empty()) return {};
        // The front is copied before it is erased, because erase would leave a reference to it
        // dangling.
        const std::string a = eingabeAntworten.front();
        eingabeAntworten.erase(eingabeAntworten.begin());
        return a;
    }
    // Keeps the offered list and the default for the tests to check, then hands back the prepared
    // answer unchanged.
    std::string ProfilreiheFragen(const std::vector<std::string>& reihen, const std::string& vorgabe) override
    {
        ++reihenFragen;
        reihenAngeboten = reihen;
        reihenVorgabe = vorgabe;
        return reihenAntwort;
    }
    // Each series the window was told to show, in order; the series tests check which one was
    // shown last.
    void ProfilreiheAnzeigen(const std::string& name) override { angezeigteReihen.push_back(name); }

    // The editor: what it was shown, the sample standing meanwhile, and the answers it gives
    // (none left: "Abbrechen").
    struct Probe {
        // Snapshot taken as the editor opens: segment count, then name, depth, wall height and
        // front height of the last segment.
        std::int32_t segmente = 0;
        std::string letztes;
        double tiefe = 0, wandhoehe = 0, fronthoehe = 0;
        // True when the most recent Ansicht3DZeigen call hid the view; before any such call it
        // stays false.
        bool ansichtVersteckt = false;
    };
    // Both hold {Preistabelle, Aufschlag, Bezeichnung}: the answers to give, and what the editor
    // showed on each opening.
    std::vector<std::array<std::string, 3>> editorAntworten, editorGezeigt;
    std::vector<Probe> proben;
    std::vector<bool> ansicht;
    // What the user does in the editor before answering (sash assignments, say); and the
    // picture box with its saving the editor hands in.
    std::function<void(Fenstertypeingabe&)> imEditor;
    std::shared_ptr<Bildflaeche> typbild;
    std::function<bool(const std::string&)> typbildSpeichern;
    std::vector<std::string> felder, fluegelarten;
    // Records the opening, snapshots the conservatory, runs imEditor, then returns false
    // ("Abbrechen") if no answer is left, or writes the next answer into e and returns true (OK).
    bool FensterBearbeiten(Fenstertypeingabe& e) override
    {
        // Recorded before the answer is written, so after a refused OK the next entry shows what
        // was typed in the previous round.
        editorGezeigt.push_back({e.Preistabelle, e.Aufschlag, e.Bezeichnung});
        felder = e.Felder, fluegelarten = e.Fluegelarten;
        // T::Wintergarten is dereferenced unchecked, so the editor may only open while a
        // conservatory is set, as the Bearbeitungsmuster fixture ensures.
        const auto& wg = *T::Wintergarten;
        // The item at index Count() is the one the tests expect to be the sample's last segment,
        // "Abschluss rechts".
        const auto s = wg.Segmente.Item(wg.Segmente.Count());
        proben.push_back({wg.Segmente.Count(), s->Bezeichnung, s->Tiefe, s->Wandhoehe, s->Fronthoehe,
                          !ansicht.empty() && !ansicht.back()});
        // Runs while the editor is open and before the answer, so assignments land in the database
        // first; it may clear itself to run only once.
        if (imEditor) imEditor(e);
        if (editorAntworten.empty()) return false;
        const auto a = editorAntworten.front();
        // The comma operator makes both lines plain sequential assignments; the picture box and
        // its save function come with every OK.
        e.Preistabelle = a[0], e.Aufschlag = a[1], e.Bezeichnung = a[2];
        e.Typbild = typbild, e.TypbildSpeichern = typbildSpeichern;
        editorAntworten.erase(editorAntworten.begin());
        return true;
    }
    // Each call is appended, so a test can check hide-then-show as {false, true}.
    void Ansicht3DZeigen(bool sichtbar) override { ansicht.push_back(sichtbar); }
};

// Every test begins with the demo catalogue, the series "Nordholz IV 68" chosen, no type chosen
// and the recording window attached.
class Katalogpflege : public AngebotsTest {
protected:
    // The same object is handed to p, so answers set on o are what p's commands receive.
    std::shared_ptr<Testoberflaeche> o = std::make_shared<Testoberflaeche>();
    Positionsbearbeitung p;

    void SetUp() override
    {
        AngebotsTest::SetUp();
        // TypenIDs starts with one entry at index 0; the copy test reads it with the 1-based type
        // number.
        T::TypenIDs = {0};
        // Starting at 41 makes the first series copy take number 42, hence table T_AUTO_42 in the
        // series tests.
        T::DynHolzCounter = 41;
        p.OberflaecheSetzen(o);
        // A package table that two demo types share, as the shipped catalogues do.
        unterbau().execute("CREATE TABLE ZP_Fenster (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDZubehoer INTEGER, Anzahl REAL)");
        unterbau().execute("INSERT INTO ZP_Fenster (IDZubehoer, Anzahl) VALUES (1, 1), (2, 1), (3, 2)");
        // Types 3 and 4 both name the package; deleting or copying one must leave the other's
        // reference intact.
        unterbau().execute("UPDATE T_Nordholz_IV68 SET ZPalways = 'ZP_Fenster' WHERE ID IN (3, 4)");
        // Writes a small file for each picture either type table names, so every named picture
        // exists under T::PicPfad.
        for (const char* t : {"T_Nordholz_IV68", "T_Alvero_AS70"})
            for (auto rs = unterbau().query(std::string("SELECT Bitmap FROM ") + t); !rs.eof(); rs.moveNext())
                std::ofstream(T::PicPfad + rs.value(0).toText()) << "x";
        // Manufacturers are filled before a series is chosen; choosing fills p.Katalog.Typen,
        // which typen() and typWaehlen read.
        p.Katalog.HerstellerFuellen();
        waehlen("Nordholz IV 68");
    }

    // Keeps the catalogue's choice and the window's combo text in step, and clears the type choice
    // as a fresh selection would.
    void waehlen(const std::string& reihe)
    {
        p.Katalog.ProfilreiheWaehlen(reihe);
        o->reihe = reihe;
        o->typ = 0;
    }
    // Finds the type by BezeichnungZ1; a missing name fails the test through ASSERT, which also
    // returns from this helper.
    void typWaehlen(const std::string& name)
    {
        const auto& t = p.Katalog.Typen;
        const auto it = std::find_if(t.begin(), t.end(), [&](const auto& typ) { return typ.BezeichnungZ1 == name; });
        ASSERT_NE(it, t.end()) << name;
        // The iterator distance is 0-based, so +1 gives the window's 1-based type number.
        o->typ = int(it - t.begin()) + 1;
    }
    std::vector<std::string> typen() const
    {
        std::vector<std::string> n;
        for (const auto& t : p.Katalog.Typen) n.push_back(t.BezeichnungZ1);
        return n;
    }
    // First column of the first result row as an integer; also used to read IDs such as max(ID).
    std::int64_t anzahl(const std::string& sql, const std::vector<Value>& werte = {})
    {
        return unterbau().queryValue(sql, werte).toInt();
    }
    std::string text(const std::string& sql, const std::vector<Value>& werte = {})
    {
        return unterbau().queryValue(sql, werte).toText();
    }
    bool tabelle(const std::string& name) { return unterbau().hasTable(name); }
    // Everything of the catalogue a command may change, as one text to compare.
    std::string stand()
    {
        std::string s;
        for (const auto& t : unterbau().tableNames()) {
            s += t + ":";
            // The name is quoted so tables whose names need quoting are read too.
            for (auto rs = unterbau().query("SELECT * FROM \"" + t + "\""); !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldCount(); ++i) s += rs.value(i).toText() + ",";
            s += "\n";
        }
        return s;
    }
};

// --- the type commands ---------------------------------------------------------------------------

TEST_F(Katalogpflege, OhneGewaehltenTypGebenDieTypbefehleNurDenFokusZurueck)
{
    // Answers are prepared so that any command that asked anything could go on and change the
    // catalogue; the test expects none to ask.
    o->eingabeAntworten = {"Neu"};
    o->reihenAntwort = "Alvero AS 70";
    const std::string vorher = stand();
    // Pointers to member functions: copy type, delete type, copy type into another series.
    const std::vector<void (Positionsbearbeitung::*)()> befehle = {
        &Positionsbearbeitung::Command42Click, &Positionsbearbeitung::Command43Click, &Positionsbearbeitung::Command44Click};
    // First round: series chosen, type 0.
    for (auto befehl : befehle) (p.*befehl)();
    waehlen("Alvero AS 70");
    // Second round: type 1 on an empty list, which must also count as no type.
    p.Katalog.Typen.clear(); // an empty list never has a chosen type
    o->typ = 1;
    for (auto befehl : befehle) (p.*befehl)();
    // Three commands in two rounds give six focus calls and nothing else.
    EXPECT_EQ(o->fokus, 6);
    EXPECT_TRUE(o->eingaben.empty() && o->fragen.empty() && o->nachrichten.empty());
    EXPECT_EQ(o->reihenFragen, 0);
    EXPECT_EQ(stand(), vorher);
}

TEST_F(Katalogpflege, KopierenLegtDenTypUnterNeuemNamenMitEigenemPaketAn)
{
    struct Fall {
        std::string typ, zpalways;
        bool paket;
    };
    // Only a package naming a real table is copied; " " and "" are kept as they are, and no table
    // is made.
    const Fall faelle[] = {{"Dreh-Kipp links", "ZP_Fenster", true}, {"Festverglasung", " ", false}, {"Kippoberlicht", "", false}};
    // NULL reads back as "" through text(), so this case expects "" for both source and copy.
    unterbau().execute("UPDATE T_Nordholz_IV68 SET ZPalways = NULL WHERE BezeichnungZ1 = 'Kippoberlicht'");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typ);
        typWaehlen(f.typ);
        // Source ID read through the 1-based type number before the copy reorders the list.
        const std::int64_t quelle = T::TypenIDs[std::size_t(o->typ)];
        // The table count rises by one only when a package table was copied.
        const std::size_t tabellen = unterbau().tableNames().size();
        o->eingaben.clear();
        o->eingabeAntworten = {f.typ + " (Kopie)"};
        const int fokus = o->fokus;
        p.Command42Click();
        // The name prompt defaults to the source type's name.
        EXPECT_EQ(o->eingaben, std::vector<std::string>{"Name für neuen Fenstertyp|Geben Sie eine Bezeichnung ein|" + f.typ});
        // The copy is taken to be the row with the highest ID.
        const std::int64_t neu = anzahl("SELECT max(ID) FROM T_Nordholz_IV68");
        EXPECT_EQ(text("SELECT BezeichnungZ1 || '|' || BezeichnungPrint FROM T_Nordholz_IV68 WHERE ID = ?", {neu}),
                  f.typ + " (Kopie)|" + f.typ + " (Kopie)");
        EXPECT_EQ(text("SELECT Artikelnummer || FeldaufteilungID || Preistabelle FROM T_Nordholz_IV68 WHERE ID = ?", {neu}),
                  text("SELECT Artikelnummer || FeldaufteilungID || Preistabelle FROM T_Nordholz_IV68 WHERE ID = ?", {quelle}));
        // Own package name: "ZP_AUTO_" + type table + "_" + new ID, e.g. ID 15 gives
        // ZP_AUTO_T_Nordholz_IV68_15.
        const std::string paket = "ZP_AUTO_T_Nordholz_IV68_" + std::to_string(neu);
        EXPECT_EQ(text("SELECT ZPalways FROM T_Nordholz_IV68 WHERE ID = ?", {neu}), f.paket ? paket : f.zpalways);
        EXPECT_EQ(tabelle(paket), f.paket);
        if (f.paket) {
            EXPECT_EQ(anzahl("SELECT count(*) FROM " + paket), 3);
        }
        EXPECT_EQ(unterbau().tableNames().size(), tabellen + (f.paket ? 1 : 0));
        // The list shows the copy in its place by name; the source keeps its package.
        const auto n = typen();
        // The refilled list stays sorted by name, with the copy in its place.
        EXPECT_TRUE(std::is_sorted(n.begin(), n.end()));
        EXPECT_EQ(std::count(n.begin(), n.end(), f.typ + " (Kopie)"), 1);
        EXPECT_EQ(text("SELECT ZPalways FROM T_Nordholz_IV68 WHERE ID = ?", {quelle}), f.zpalways);
        EXPECT_EQ(o->fokus, fokus + 1);
    }
    EXPECT_TRUE(o->nachrichten.empty());

    // Leaving the name question with "Zurück" ends the command without the focus step.
    typWaehlen("Festverglasung");
    const std::string vorher = stand();
    // The name answers are used up here, so Eingabe returns "".
    const int fokus = o->fokus;
    p.Command42Click();
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(o->fokus, fokus);
}

TEST_F(Katalogpflege, LoeschenNimmtNurDasEigenePaketMitUndSchuetztDieVorlagen)
{
    // The protection reads the first eight letters exactly.
    struct Schutz {
        std::string reihe;
        bool geschuetzt;
    };
    for (const auto& f : {Schutz{"Vorlagen", true}, Schutz{"Vorlagen Holz 68", true}, Schutz{"vorlagen Holz", false},
                          Schutz{"Meine Vorlagen", false}, Schutz{"Vorlage", false}}) {
        SCOPED_TRACE(f.reihe);
        o->reihe = f.reihe;
        typWaehlen("Dreh-Kipp rechts");
        o->nachrichten.clear(), o->fragen.clear();
        // Answering no lets unprotected cases reach the question while the type survives; the
        // count stays one either way.
        o->frageAntwort = false;
        p.Command43Click();
        EXPECT_EQ(o->nachrichten, f.geschuetzt ? std::vector<std::string>{"Die Vorlagen dürfen nicht gelöscht werden."}
                                               : std::vector<std::string>{});
        EXPECT_EQ(o->fragen.size(), f.geschuetzt ? 0u : 1u);
        EXPECT_EQ(anzahl("SELECT count(*) FROM T_Nordholz_IV68 WHERE BezeichnungZ1 = 'Dreh-Kipp rechts'"), 1);
    }
    o->reihe = "Nordholz IV 68";
    o->frageAntwort = true;

    // A copy owns its package copy, which goes with it; the shared package stays with the type
    // that named it.
    typWaehlen("Dreh-Kipp links");
    o->eingabeAntworten = {"Kopie"};
    p.Command42Click();
    const std::int64_t kopie = anzahl("SELECT ID FROM T_Nordholz_IV68 WHERE BezeichnungZ1 = 'Kopie'");
    const std::string eigenes = "ZP_AUTO_T_Nordholz_IV68_" + std::to_string(kopie);
    ASSERT_TRUE(tabelle(eigenes));
    typWaehlen("Kopie");
    p.Command43Click();
    EXPECT_EQ(o->fragen.back(), "Wollen Sie den Fenstertyp wirklich löschen?");
    EXPECT_EQ(anzahl("SELECT count(*) FROM T_Nordholz_IV68 WHERE ID = ?", {kopie}), 0);
    EXPECT_FALSE(tabelle(eigenes));
    const auto n = typen();
    EXPECT_EQ(std::count(n.begin(), n.end(), "Kopie"), 0);

    // Type 4 also named ZP_Fenster; deleting it keeps the table, which type 3 still names.
    typWaehlen("Dreh-Kipp rechts");
    p.Command43Click();
    EXPECT_EQ(anzahl("SELECT count(*) FROM T_Nordholz_IV68 WHERE ID = 4"), 0);
    EXPECT_TRUE(tabelle("ZP_Fenster"));
    EXPECT_EQ(text("SELECT ZPalways FROM T_Nordholz_IV68 WHERE ID = 3"), "ZP_Fenster");
    EXPECT_TRUE(o->nachrichten.empty());
}

TEST_F(Katalogpflege, KopierenInEineAndereReihe)
{
    typWaehlen("Dreh-Kipp links");
    o->reihenAntwort = "Alvero AS 70";
    p.Command44Click();
    // The series question defaults to the current series and offers every series in the catalogue.
    EXPECT_EQ(o->reihenVorgabe, "Nordholz IV 68");
    EXPECT_EQ(o->reihenAngeboten, p.Katalog.Profilreihen);
    const std::int64_t neu = anzahl("SELECT max(ID) FROM T_Alvero_AS70");
    // The copy keeps the source's name and article number.
    EXPECT_EQ(text("SELECT BezeichnungZ1 || '|' || Artikelnummer FROM T_Alvero_AS70 WHERE ID = ?", {neu}), "Dreh-Kipp links|NH-003");
    const std::string paket = "ZP_AUTO_T_Alvero_AS70_" + std::to_string(neu);
    EXPECT_EQ(text("SELECT ZPalways FROM T_Alvero_AS70 WHERE ID = ?", {neu}), paket);
    EXPECT_EQ(anzahl("SELECT count(*) FROM " + paket), 3);
    // The list still shows the chosen series.
    EXPECT_EQ(typen().size(), 14u);
    // One focus step for the one successful copy.
    EXPECT_EQ(o->fokus, 1);

    // Into its own series: a second type of the same name.
    o->reihenAntwort = "Nordholz IV 68";
    p.Command44Click();
    // A copy into the source's own series is a second type of the same name; names need not be
    // unique.
    EXPECT_EQ(anzahl("SELECT count(*) FROM T_Nordholz_IV68 WHERE BezeichnungZ1 = 'Dreh-Kipp links'"), 2);

    // No answer: nothing, not even the focus.
    o->reihenAntwort.clear();
    const std::string vorher = stand();
    p.Command44Click();
    EXPECT_EQ(stand(), vorher);
    // Still two from the earlier copies: an empty answer skips the focus step.
    EXPECT_EQ(o->fokus, 2);
    EXPECT_TRUE(o->nachrichten.empty());
}

TEST_F(Katalogpflege, KopierenInEineReiheAndererSpaltenWirdAbgelehnt)
{
    // A type table with only three columns, which the copy command must refuse.
    unterbau().execute("CREATE TABLE T_Anders (ID INTEGER PRIMARY KEY AUTOINCREMENT, BezeichnungZ1 TEXT, Status INTEGER)");
    unterbau().execute("INSERT INTO G_Profilsysteme (Systembezeichnung, Fenstertypentabelle, Status) VALUES ('Anders 1', 'T_Anders', 0)");
    typWaehlen("Dreh-Kipp links");
    o->reihenAntwort = "Anders 1";
    const std::string vorher = stand();
    p.Command44Click();
    EXPECT_EQ(stand(), vorher);
    // The refusal may come through the shared message log or the window, but there must be exactly
    // one in total.
    EXPECT_EQ(meldungen.size() + o->nachrichten.size(), 1u);
}

// --- the series commands -------------------------------------------------------------------------

TEST_F(Katalogpflege, EineKopierteReiheIstGelistetUndIhrePaketeTragenDieNeueNummer)
{
    // Type 17 with a package in the source: with n = 42 its copy's package is ZP_AUTO_T_AUTO_42_17.
    unterbau().execute("INSERT INTO T_Nordholz_IV68 (ID, BezeichnungZ1, ZPalways, Status) VALUES (17, 'Typ 17', 'ZP_Fenster', 0)");
    unterbau().execute("UPDATE T_Nordholz_IV68 SET Bitmap = 'NH_Typ01.bmp' WHERE ID = 17");
    // The count includes type 17, so it covers every row of the source.
    const std::int64_t zeilen = anzahl("SELECT count(*) FROM T_Nordholz_IV68");
    // An apostrophe in the name, which has to survive the SQL that stores it.
    o->eingabeAntworten = {"O'Neil 70"};
    p.Command45Click();
    EXPECT_EQ(o->eingaben, std::vector<std::string>{"Profilreihe kopieren|Name der neuen Profilreihe?|Nordholz IV 68"});
    // The counter moves from 41 to 42, which names the new table T_AUTO_42.
    EXPECT_EQ(T::DynHolzCounter, 42);
    EXPECT_EQ(text("SELECT MaterialKlassenTabelle || '|' || Fenstertypentabelle || '|' || Status FROM G_Profilsysteme "
                   "WHERE Systembezeichnung = ?",
                   {Value("O'Neil 70")}),
              "MK_MaterialklassenFREI|T_AUTO_42|0");
    // Every type, the withdrawn one too, with its ID; each package copied once under its new name.
    EXPECT_EQ(anzahl("SELECT count(*) FROM T_AUTO_42"), zeilen);
    EXPECT_EQ(anzahl("SELECT count(*) FROM T_AUTO_42 WHERE Status = 1"), 1);
    EXPECT_EQ(text("SELECT ZPalways FROM T_AUTO_42 WHERE ID = 17"), "ZP_AUTO_T_AUTO_42_17");
    EXPECT_EQ(anzahl("SELECT count(*) FROM ZP_AUTO_T_AUTO_42_17"), 3);
    // Types 3 and 4 share ZP_Fenster in the source, yet each gets its own package copy.
    for (const char* t : {"ZP_AUTO_T_AUTO_42_3", "ZP_AUTO_T_AUTO_42_4"}) EXPECT_TRUE(tabelle(t)) << t;
    // A blank package name is copied as it stands.
    EXPECT_EQ(text("SELECT ZPalways FROM T_AUTO_42 WHERE ID = 2"), " ");
    // The source row keeps its package.
    EXPECT_EQ(text("SELECT ZPalways FROM T_Nordholz_IV68 WHERE ID = 17"), "ZP_Fenster");
    // The lists anew, with the first series chosen and shown.
    EXPECT_EQ(p.Katalog.Profilreihen, (std::vector<std::string>{"Alvero AS 70", "Nordholz IV 68", "O'Neil 70"}));
    EXPECT_EQ(T::AktuelleTypentabelle, "T_Alvero_AS70");
    EXPECT_EQ(o->angezeigteReihen, std::vector<std::string>{"Alvero AS 70"});
    EXPECT_EQ(o->fokus, 1);
    EXPECT_TRUE(o->nachrichten.empty());

    // The new series is one like any other: its types can be copied into it.
    waehlen("Nordholz IV 68");
    typWaehlen("Festverglasung");
    o->reihenAntwort = "O'Neil 70";
    p.Command44Click();
    // Festverglasung now appears twice in T_AUTO_42: the series copy plus this type copy.
    EXPECT_EQ(anzahl("SELECT count(*) FROM T_AUTO_42 WHERE BezeichnungZ1 = 'Festverglasung'"), 2);
}

TEST_F(Katalogpflege, DieNaechsteReihennummerIstFreiUndDerNameEindeutig)
{
    // belegt is SQL that takes the number 42 before the copy runs, and n is the number the copy
    // must then use.
    struct Fall {
        std::string belegt; // SQL that takes a name, or ""
        std::int32_t n;
    };
    const Fall faelle[] = {
        {"", 42},
        {"CREATE TABLE T_AUTO_42 (ID INTEGER)", 43},
        {"CREATE TABLE t_auto_42 (ID INTEGER)", 43},
        {"CREATE TABLE ZP_AUTO_T_AUTO_42_3 (ID INTEGER)", 43},
        {"INSERT INTO G_Profilsysteme (Systembezeichnung, Fenstertypentabelle, Status) VALUES ('Alt', 'T_AUTO_42', 1)", 43},
        // Only the exact name counts: 420 and 4_2 leave 42 free.
        {"CREATE TABLE T_AUTO_420 (ID INTEGER)", 42},
        {"CREATE TABLE ZP_AUTO_T_AUTO_420_3 (ID INTEGER)", 42},
    };
    // What the copies made, taken away again before the next case.
    const auto aufraeumen = [&] {
        for (const auto& t : unterbau().tableNames())
            if (t.rfind("T_AUTO_", 0) == 0 || t.rfind("t_auto_", 0) == 0 || t.rfind("ZP_AUTO_", 0) == 0)
                unterbau().execute("DROP TABLE \"" + t + "\"");
        unterbau().execute("DELETE FROM G_Profilsysteme WHERE ID > 2");
        T::DynHolzCounter = 41;
        // Refills the series list from the database so the next case starts from the demo series.
        p.Katalog.ProfilreihenFuellen(T::PfadStammdatenbank);
        waehlen("Nordholz IV 68");
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.belegt);
        aufraeumen();
        if (!f.belegt.empty()) unterbau().execute(f.belegt);
        // A name already taken gets " (2)", hence the lookup by 'Nordholz IV 68 (2)'.
        o->eingabeAntworten = {"Nordholz IV 68"};
        p.Command45Click();
        EXPECT_EQ(T::DynHolzCounter, f.n);
        EXPECT_EQ(text("SELECT Fenstertypentabelle FROM G_Profilsysteme WHERE Systembezeichnung = 'Nordholz IV 68 (2)'"),
                  "T_AUTO_" + std::to_string(f.n));
    }
    // Two copies in a row; a name given already, in any letter case, gets a number in brackets.
    aufraeumen();
    // The first answer differs only in letter case, so it also gets " (2)"; the second is stored
    // trimmed as "Neu".
    o->eingabeAntworten = {"nordholz iv 68", "  Neu  "};
    p.Command45Click();
    // The series is chosen again between the copies because each copy chooses the first series.
    waehlen("Nordholz IV 68");
    p.Command45Click();
    // Two copies take 42 and 43.
    EXPECT_EQ(T::DynHolzCounter, 43);
    EXPECT_EQ(text("SELECT Fenstertypentabelle FROM G_Profilsysteme WHERE Systembezeichnung = 'nordholz iv 68 (2)'"), "T_AUTO_42");
    EXPECT_EQ(text("SELECT Fenstertypentabelle FROM G_Profilsysteme WHERE Systembezeichnung = 'Neu'"), "T_AUTO_43");
    EXPECT_TRUE(o->nachrichten.empty());
}

TEST_F(Katalogpflege, EineReiheMitFehlendemPaketWirdNichtKopiert)
{
    // Type 5 names a package table that does not exist; the whole series copy must stop before
    // anything is written.
    unterbau().execute("UPDATE T_Nordholz_IV68 SET ZPalways = 'ZP_Fehlt' WHERE ID = 5");
    const std::string vorher = stand();
    o->eingabeAntworten = {"Neu"};
    p.Command45Click();
    EXPECT_EQ(stand(), vorher);
    // The counter stays at 41, so no number is used up by the refused copy.
    EXPECT_EQ(T::DynHolzCounter, 41);
    ASSERT_EQ(meldungen.size(), 1u);
    // The message names the missing package table.
    EXPECT_NE(meldungen[0].find("ZP_Fehlt"), std::string::npos) << meldungen[0];
    // Even the refused copy gives the focus step.
    EXPECT_EQ(o->fokus, 1);
}

TEST_F(Katalogpflege, ReiheLoeschen)
{
    // The last-series test comes before the protection test.
    struct Fall {
        std::vector<std::string> reihen;
        std::string reihe, meldung;
        bool frage;
    };
    const Fall faelle[] = {
        {{"Vorlagen Holz"}, "Vorlagen Holz", "Die letzte Profilreihe darf nicht gelöscht werden.", false},
        {{"Nordholz IV 68"}, "Nordholz IV 68", "Die letzte Profilreihe darf nicht gelöscht werden.", false},
        {{"Nordholz IV 68", "Vorlagen Holz"}, "Vorlagen Holz", "Die Vorlagen dürfen nicht gelöscht werden.", false},
        {{"Alvero AS 70", "Nordholz IV 68"}, "Nordholz IV 68", "", true},
    };
    // No: the one case that reaches the question deletes nothing.
    o->frageAntwort = false;
    const std::string vorher = stand();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.reihe);
        // The list is set directly, not read from the database, so only the checks change.
        p.Katalog.Profilreihen = f.reihen;
        o->reihe = f.reihe;
        o->nachrichten.clear(), o->fragen.clear();
        p.Command46Click();
        EXPECT_EQ(o->nachrichten, f.meldung.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.meldung});
        EXPECT_EQ(o->fragen, f.frage ? std::vector<std::string>{"Wollen Sie die Profilreihe wirklich löschen?"}
                                     : std::vector<std::string>{});
    }
    // One focus step per case.
    EXPECT_EQ(o->fokus, 4);
    EXPECT_EQ(stand(), vorher);

    // Yes: a copy goes with its table and its own package copies; the original keeps its shared
    // package.
    p.Katalog.ProfilreihenFuellen(T::PfadStammdatenbank);
    o->frageAntwort = true;
    o->eingabeAntworten = {"Kopie"};
    // The copy is T_AUTO_42, with its own copies of packages 3 and 4.
    p.Command45Click();
    waehlen("Kopie");
    p.Command46Click();
    EXPECT_EQ(anzahl("SELECT count(*) FROM G_Profilsysteme WHERE Systembezeichnung = 'Kopie'"), 0);
    for (const char* t : {"T_AUTO_42", "ZP_AUTO_T_AUTO_42_3", "ZP_AUTO_T_AUTO_42_4"}) EXPECT_FALSE(tabelle(t)) << t;
    EXPECT_TRUE(tabelle("ZP_Fenster"));
    EXPECT_EQ(p.Katalog.Profilreihen, (std::vector<std::string>{"Alvero AS 70", "Nordholz IV 68"}));
    // After the delete, the first remaining series is shown.
    EXPECT_EQ(o->angezeigteReihen.back(), "Alvero AS 70");

    // A type table that another series names too stays with that series.
    unterbau().execute("INSERT INTO G_Profilsysteme (Systembezeichnung, Fenstertypentabelle, Status) VALUES ('Zweitname', 'T_Alvero_AS70', 0)");
    p.Katalog.ProfilreihenFuellen(T::PfadStammdatenbank);
    waehlen("Zweitname");
    p.Command46Click();
    EXPECT_EQ(anzahl("SELECT count(*) FROM G_Profilsysteme WHERE Systembezeichnung = 'Zweitname'"), 0);
    EXPECT_TRUE(tabelle("T_Alvero_AS70"));
    EXPECT_EQ(anzahl("SELECT count(*) FROM G_Profilsysteme WHERE Systembezeichnung = 'Alvero AS 70'"), 1);
    EXPECT_TRUE(o->nachrichten.empty());
}

// --- a catalogue that cannot be written -----------------------------------------------------------

TEST_F(Katalogpflege, EinSchreibgeschuetzterKatalogBleibtUnveraendert)
{
    // The catalogue database file, made read-only for the owner so every write through the
    // commands fails.
    const std::string datei = T::PfadUnterbau;
    const auto lesen = [&] {
        std::ifstream f(datei, std::ios::binary);
        // Whole file read as bytes, to prove after the commands that not a byte changed.
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    // The connection cache is cleared before the permission change and again before the file is
    // read back.
    FeDiFunktionen::VerbindungsCacheLeeren();
    std::filesystem::permissions(datei, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    const std::string vorher = lesen();
    const std::vector<void (Positionsbearbeitung::*)()> befehle = {
        &Positionsbearbeitung::Command42Click, &Positionsbearbeitung::Command43Click, &Positionsbearbeitung::Command44Click,
        &Positionsbearbeitung::Command45Click, &Positionsbearbeitung::Command46Click};
    for (auto befehl : befehle) {
        // Each command gets a chosen type and answers, so only the read-only check can stop it.
        typWaehlen("Dreh-Kipp links");
        o->eingabeAntworten = {"Neu"};
        o->reihenAntwort = "Alvero AS 70";
        o->nachrichten.clear();
        (p.*befehl)();
        ASSERT_EQ(o->nachrichten.size(), 1u);
        // Each command ends with exactly one message containing "schreibgeschützt".
        EXPECT_NE(o->nachrichten[0].find("schreibgeschützt"), std::string::npos) << o->nachrichten[0];
    }
    EXPECT_TRUE(o->fragen.empty()); // nobody is asked for a change that cannot be made
    // No series number was used up.
    EXPECT_EQ(T::DynHolzCounter, 41);
    FeDiFunktionen::VerbindungsCacheLeeren();
    EXPECT_TRUE(lesen() == vorher);
    // Full owner rights again for the later tests.
    std::filesystem::permissions(datei, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
}

// --- the edit sample ------------------------------------------------------------------------------

// A new conservatory ("1. Grundmodell") in a headless player bound as the main view.
class Bearbeitungsmuster : public Katalogpflege {
protected:
    // Headless player and constructor that hold the conservatory for the test's lifetime.
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    CWintergarten* wg = nullptr;

    void SetUp() override
    {
        Katalogpflege::SetUp();
        // Scene state and model environment are reset before a fresh conservatory is built into
        // the player.
        SzenenZustandZuruecksetzen();
        ModellUmgebung::Setzen(nullptr);
        wg = &segmenttest::neuerWintergartenInSzene(player, konstruktor);
        // The sample window is inserted as a position of a working offer with its accessories.
        zubehoerdatenbankEinrichten();
        FeDiFunktionen::NeuerVorgang();
        typWaehlen("Dreh-Kipp links");
        // Messages from setting up are cleared so tests see only their own.
        meldungen.clear();
    }
    void TearDown() override
    {
        // Undoes the setup in reverse, including the flag that says the sample window was built.
        T::Wintergarten.reset();
        ModellUmgebung::Setzen(nullptr);
        SegmentModelle::Zuruecksetzen();
        SzenenZustandZuruecksetzen();
        T::FensterAufgebaut = false;
        Katalogpflege::TearDown();
    }
    // Raw pointers, so comparing two lists checks that the very same segments remain.
    std::vector<CSegment*> segmente() const
    {
        std::vector<CSegment*> s;
        for (const auto& x : wg->Segmente) s.push_back(x.get());
        return s;
    }
};

TEST_F(Bearbeitungsmuster, DasMusterStehtNurWaehrendDesEditorsUndHatDieGroesseDesTyps)
{
    struct Fall {
        std::int32_t breite, hoehe;
        double tiefe, wandhoehe;
    };
    // Type size against the sample's expected depth and wall height: 2400 wide gives depth 2.4,
    // 2500 high gives wall height 2.5, the others 2 and 2.
    const Fall faelle[] = {{900, 1300, 2, 2}, {2000, 1800, 2, 2}, {2400, 1800, 2.4, 2}, {1000, 2500, 2, 2.5}};
    const auto vorher = segmente();
    ASSERT_EQ(vorher.size(), 1u);
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.breite) + "x" + std::to_string(f.hoehe));
        // Type 3's initial size is changed before each run.
        unterbau().execute("UPDATE T_Nordholz_IV68 SET InitBreite = ?, InitHoehe = ? WHERE ID = 3", {f.breite, f.hoehe});
        o->proben.clear(), o->ansicht.clear();
        const int fokus = o->fokus;
        p.Command41Click();
        // The editor is shown exactly when the sample window was built.
        ASSERT_EQ(o->proben.size(), T::FensterAufgebaut ? 1u : 0u);
        if (!o->proben.empty()) {
            const auto& probe = o->proben[0];
            // While the editor is open the sample adds one segment, ending in "Abschluss rechts",
            // with the 3D view hidden.
            EXPECT_EQ(probe.segmente, 2);
            EXPECT_EQ(probe.letztes, "Abschluss rechts");
            EXPECT_DOUBLE_EQ(probe.tiefe, f.tiefe);
            EXPECT_DOUBLE_EQ(probe.wandhoehe, f.wandhoehe);
            EXPECT_DOUBLE_EQ(probe.fronthoehe, f.wandhoehe);
            EXPECT_TRUE(probe.ansichtVersteckt);
        }
        // Afterwards the same segments remain, so the sample is gone.
        EXPECT_EQ(segmente(), vorher);
        // The view is hidden for the editor and shown again after it.
        EXPECT_EQ(o->ansicht, (std::vector<bool>{false, true}));
        EXPECT_EQ(o->fokus, fokus + 1);
    }
    EXPECT_TRUE(wg->BauPunktRVorhanden);
    // The segment selection marker stays hidden.
    EXPECT_EQ(wg->ID_Markierung, 0); // the segment selection marker is hidden
}

TEST_F(Bearbeitungsmuster, EinGeschlossenesRechtesEndeBehaeltSeinenAbschluss)
{
    // The user's own segment on the right, and nothing may be added beyond it.
    wg->SegmentHinzufuegen("rechts", "Abschluss rechts");
    wg->BauPunktRVorhanden = false;
    const auto vorher = segmente();
    ASSERT_EQ(vorher.size(), 2u);
    meldungen.clear();
    p.Command41Click();
    EXPECT_EQ(segmente(), vorher);
    // RechtsAussen still points at the user's segment.
    EXPECT_EQ(wg->RechtsAussen.lock().get(), vorher[1]);
    EXPECT_TRUE(o->editorGezeigt.empty());
    // No editor, one message; the view is still hidden and shown again, and focus is given.
    EXPECT_EQ(meldungen, std::vector<std::string>{"Rechts nicht mehr möglich"});
    EXPECT_EQ(o->ansicht, (std::vector<bool>{false, true}));
    EXPECT_EQ(o->fokus, 1);
}

TEST_F(Bearbeitungsmuster, OkSchreibtPreistabelleAufschlagUndNamen)
{
    // The first answer's surcharge 2000 is refused; the second, "12,5" with a decimal comma, is
    // taken as 12.5.
    o->editorAntworten = {{"Nordholz Türen", "2000", "DK neu"}, {"Nordholz Türen", "12,5", "DK neu"}};
    p.Command41Click();
    ASSERT_TRUE(T::FensterAufgebaut) << "the sample window was not built";
    ASSERT_EQ(o->editorGezeigt.size(), 2u);
    // The first opening shows the type's stored price table, surcharge and name.
    EXPECT_EQ(o->editorGezeigt[0], (std::array<std::string, 3>{"Nordholz Fenster", "0", "Dreh-Kipp links"}));
    // An invalid surcharge keeps the editor open with what the user typed.
    EXPECT_EQ(o->nachrichten, std::vector<std::string>{"Ungültiger Wert"});
    EXPECT_EQ(o->editorGezeigt[1], (std::array<std::string, 3>{"Nordholz Türen", "2000", "DK neu"}));
    // The chosen price table is stored as its table name, P_Preise2, and the name goes into both
    // name columns.
    EXPECT_EQ(text("SELECT Preistabelle || '|' || BezeichnungZ1 || '|' || BezeichnungPrint FROM T_Nordholz_IV68 WHERE ID = 3"),
              "P_Preise2|DK neu|DK neu");
    EXPECT_DOUBLE_EQ(unterbau().queryValue("SELECT AufschlagProzent FROM T_Nordholz_IV68 WHERE ID = 3").toDouble(), 12.5);
    const auto n = typen();
    EXPECT_EQ(std::count(n.begin(), n.end(), "DK neu"), 1);
    // After OK the sample is gone again.
    EXPECT_EQ(segmente().size(), 1u);

    // "Abbrechen" writes nothing.
    const std::string vorher = stand();
    typWaehlen("DK neu");
    p.Command41Click();
    EXPECT_EQ(stand(), vorher);
}

TEST_F(Bearbeitungsmuster, AufschlagUndBezeichnungWerdenGeprueft)
{
    struct Fall {
        std::string aufschlag, bezeichnung;
        bool angenommen;
        double gespeichert;
    };
    // Accepted: surcharges -100 to 1000 (empty as 0) and decimal comma; refused: out-of-range,
    // non-numeric, exponent form and blank names.
    const Fall faelle[] = {
        {"-100", "DK", true, -100}, {"0", "DK", true, 0},       {"1000", "DK", true, 1000},   {"", "DK", true, 0},
        {"12,5", "O'Neil", true, 12.5}, {"-100.5", "DK", false, 0}, {"1000.5", "DK", false, 0}, {"-101", "DK", false, 0},
        {"abc", "DK", false, 0},    {"12a", "DK", false, 0},    {"1e9", "DK", false, 0},      {"5", "", false, 0},
        {"5", "   ", false, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE("'" + f.aufschlag + "' '" + f.bezeichnung + "'");
        // Type 3 is reset and the list refilled each round, so typWaehlen finds it under its old
        // name.
        unterbau().execute("UPDATE T_Nordholz_IV68 SET AufschlagProzent = 7, BezeichnungZ1 = 'Dreh-Kipp links' WHERE ID = 3");
        p.Katalog.TypenFuellen();
        typWaehlen("Dreh-Kipp links");
        o->nachrichten.clear(), o->editorGezeigt.clear();
        // One answer, so a refused OK opens the editor a second time, which then ends with
        // "Abbrechen".
        o->editorAntworten = {{"Nordholz Fenster", f.aufschlag, f.bezeichnung}}; // then "Abbrechen"
        p.Command41Click();
        ASSERT_TRUE(T::FensterAufgebaut);
        const double aufschlag = unterbau().queryValue("SELECT AufschlagProzent FROM T_Nordholz_IV68 WHERE ID = 3").toDouble();
        if (f.angenommen) {
            EXPECT_TRUE(o->nachrichten.empty()) << o->nachrichten.front();
            EXPECT_DOUBLE_EQ(aufschlag, f.gespeichert);
            EXPECT_EQ(text("SELECT BezeichnungZ1 || '|' || BezeichnungPrint FROM T_Nordholz_IV68 WHERE ID = 3"),
                      f.bezeichnung + "|" + f.bezeichnung);
        } else {
            // The editor stays open with what was typed; nothing is written.
            ASSERT_EQ(o->nachrichten.size(), 1u);
            // A bad surcharge and a blank name give different messages.
            EXPECT_EQ(o->nachrichten[0], f.bezeichnung == "DK" ? "Ungültiger Wert" : "Bitte geben Sie eine Bezeichnung ein.");
            ASSERT_EQ(o->editorGezeigt.size(), 2u);
            // The second opening shows the surcharge exactly as typed.
            EXPECT_EQ(o->editorGezeigt[1][1], f.aufschlag);
            EXPECT_DOUBLE_EQ(aufschlag, 7);
            EXPECT_EQ(text("SELECT BezeichnungZ1 FROM T_Nordholz_IV68 WHERE ID = 3"), "Dreh-Kipp links");
        }
    }
}

TEST_F(Bearbeitungsmuster, DreiZuweisungenDannAbbrechen)
{
    // Type 5 with two fields, pointing at layout 4.
    typWaehlen("Zweiflügelig Dreh-Kipp");
    const auto teilung = [&] { return anzahl("SELECT FluegelaufteilungID FROM T_Nordholz_IV68 WHERE ID = 5"); };
    ASSERT_EQ(teilung(), 4);
    // Highest layout ID before editing; new layout rows lie above it.
    const std::int64_t letzte = anzahl("SELECT max(ID) FROM G_Fluegelaufteilungen");
    std::vector<std::string> gezeigt;
    o->imEditor = [&](Fenstertypeingabe& e) {
        gezeigt.push_back(e.FluegelartVon("1") + "/" + e.FluegelartVon("2"));
        for (const auto& [feld, art] : std::vector<std::pair<std::string, std::string>>{
                 {"1", "Festverglasung"}, {"2", "Dreh links"}, {"1", "Dreh rechts"}}) {
            EXPECT_TRUE(e.Zuweisen(feld, art));
            gezeigt.push_back(e.FluegelartVon("1") + "/" + e.FluegelartVon("2"));
        }
        // Each assignment made a new layout row, and the type points at the last one while the
        // editor is open.
        EXPECT_EQ(teilung(), letzte + 3);
    };
    p.Command41Click();
    ASSERT_TRUE(T::FensterAufgebaut);
    EXPECT_EQ(o->felder, (std::vector<std::string>{"1", "2"}));
    ASSERT_GE(o->fluegelarten.size(), 5u);
    EXPECT_EQ(o->fluegelarten[0], "Festverglasung");
    // Each row copies the one before with one more field changed; the type's own stays as it was.
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"Dreh-Kipp links/Dreh-Kipp rechts", "Festverglasung/Dreh-Kipp rechts",
                                                 "Festverglasung/Dreh links", "Dreh rechts/Dreh links"}));
    std::string zeilen;
    for (auto rs = unterbau().query("SELECT Fluegel1, Fluegel2 FROM G_Fluegelaufteilungen WHERE ID >= ? ORDER BY ID", {Value(letzte)});
         !rs.eof(); rs.moveNext())
        zeilen += rs.value(0).toText() + "," + rs.value(1).toText() + " ";
    // The first row, the old maximum itself, is cut off at the first space; each remaining row
    // differs from the one before in one field.
    EXPECT_EQ(zeilen.substr(zeilen.find(' ') + 1), "1,5 1,2 3,2 ");
    // Layout 4 itself is untouched.
    EXPECT_EQ(text("SELECT Fluegel1 || ',' || Fluegel2 FROM G_Fluegelaufteilungen WHERE ID = 4"), "4,5");
    // "Abbrechen" (the stand-in has no answer) points the type back.
    EXPECT_EQ(teilung(), 4);
    EXPECT_TRUE(o->nachrichten.empty());
}

TEST_F(Bearbeitungsmuster, ZuweisungOhneFeldspalteOderTypAendertNichts)
{
    o->imEditor = [&](Fenstertypeingabe& e) {
        // Clears itself, so only the first opening assigns.
        o->imEditor = nullptr; // once
        EXPECT_FALSE(e.Zuweisen("9", "Festverglasung"));
        EXPECT_FALSE(e.Zuweisen("", "Festverglasung"));
        // After the type is deleted, assignments and OKs are refused with the same message.
        unterbau().execute("DELETE FROM T_Nordholz_IV68 WHERE ID = 3");
        EXPECT_FALSE(e.Zuweisen("1", "Festverglasung"));
    };
    o->editorAntworten = {{"Nordholz Fenster", "5", "DK"}, {"Nordholz Fenster", "5", "DK"}};
    p.Command41Click();
    EXPECT_EQ(o->nachrichten, (std::vector<std::string>{"Das Feld '9' kann keinen Flügel erhalten.",
                                                        "Das Feld '' kann keinen Flügel erhalten.",
                                                        "Der Fenstertyp ist nicht mehr vorhanden.",
                                                        "Der Fenstertyp ist nicht mehr vorhanden.",
                                                        "Der Fenstertyp ist nicht mehr vorhanden."}));
    // The OK on the gone type writes nothing either and keeps the editor open; the third round
    // ends with "Abbrechen".
    EXPECT_EQ(o->editorGezeigt.size(), 3u);
    EXPECT_EQ(anzahl("SELECT count(*) FROM T_Nordholz_IV68 WHERE BezeichnungZ1 = 'DK'"), 0);
}

TEST_F(Bearbeitungsmuster, OkSpeichertDasTypbildUnterDerNaechstenFreienNummer)
{
    // Pictures saved under the counter's next numbers before a crash are not overwritten.
    const std::int32_t n = T::DynHolzCounter;
    const auto bild = [&](std::int32_t k) { return "AutoPic" + std::to_string(k) + ".bmp"; };
    // Files for the next 300 counter numbers already exist and must not be overwritten.
    for (std::int32_t k = n + 1; k <= n + 300; ++k) std::ofstream(T::PicPfad + bild(k)) << "anderer Typ";
    std::vector<std::string> geschrieben;
    auto box = std::make_shared<BildflaecheAufzeichnung>();
    o->typbild = box;
    // The save function requires an unused path, records it and writes the number of drawn lines.
    o->typbildSpeichern = [&](const std::string& pfad) {
        EXPECT_FALSE(std::filesystem::exists(pfad)) << pfad;
        geschrieben.push_back(pfad);
        std::ofstream(pfad) << box->Linien.size();
        return true;
    };
    o->editorAntworten = {{"Nordholz Fenster", "0", "DK neu"}};
    p.Command41Click();
    ASSERT_TRUE(T::FensterAufgebaut);
    ASSERT_EQ(geschrieben.size(), 1u);
    const std::string datei = text("SELECT Bitmap FROM T_Nordholz_IV68 WHERE ID = 3");
    EXPECT_EQ(geschrieben[0], T::PicPfad + datei);
    // "AutoPic" has seven letters, so substr(7) gives the number and stoi stops at ".bmp":
    // "AutoPic342.bmp" gives 342, above n + 300 when n is 41.
    EXPECT_GT(std::stoi(datei.substr(7)), n + 300);
    // The counter is advanced at least to the number used.
    EXPECT_GE(T::DynHolzCounter, std::stoi(datei.substr(7)));
    EXPECT_GT(box->Linien.size(), 4u); // the sample was drawn into the type picture
    EXPECT_TRUE(box->Texte.empty());   // without field labels
    std::ifstream alt(T::PicPfad + bild(n + 1));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(alt), {}), "anderer Typ");

    // A picture that cannot be written leaves the type and the counter as they were.
    o->typbildSpeichern = [](const std::string&) { return false; };
    typWaehlen("DK neu");
    o->editorAntworten = {{"Nordholz Fenster", "0", "DK neu 2"}};
    o->nachrichten.clear();
    p.Command41Click();
    EXPECT_EQ(text("SELECT Bitmap || '|' || BezeichnungZ1 FROM T_Nordholz_IV68 WHERE ID = 3"), datei + "|DK neu");
    ASSERT_EQ(o->nachrichten.size(), 1u);
    EXPECT_NE(o->nachrichten[0].find("kann nicht geschrieben werden"), std::string::npos) << o->nachrichten[0];
}

TEST_F(Bearbeitungsmuster, EinSchreibgeschuetzterKatalogNimmtWederZuweisungNochOk)
{
    const std::string datei = T::PfadUnterbau;
    FeDiFunktionen::VerbindungsCacheLeeren();
    // Read-only while the editor is open: both the assignment and the OK must be refused.
    std::filesystem::permissions(datei, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    const std::string vorher = stand();
    o->imEditor = [&](Fenstertypeingabe& e) {
        o->imEditor = nullptr;
        EXPECT_FALSE(e.Zuweisen("1", "Festverglasung"));
    };
    o->editorAntworten = {{"Nordholz Fenster", "5", "O'Neil"}};
    p.Command41Click();
    ASSERT_TRUE(T::FensterAufgebaut);
    // One message for the refused assignment, one for the refused OK.
    ASSERT_EQ(o->nachrichten.size(), 2u);
    for (const auto& n : o->nachrichten) EXPECT_NE(n.find("schreibgeschützt"), std::string::npos) << n;
    // The refused OK opens the editor again, and that opening ends with "Abbrechen".
    EXPECT_EQ(o->editorGezeigt.size(), 2u); // the refused OK keeps the editor open
    EXPECT_EQ(stand(), vorher);
    FeDiFunktionen::VerbindungsCacheLeeren();
    std::filesystem::permissions(datei, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
}

} // namespace
} // namespace angebotstest
