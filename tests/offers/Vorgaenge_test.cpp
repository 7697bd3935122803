// The offer store: a new offer's tables, copies that keep every position and accessory ID, and
// deletion of exactly one offer's data.
#include "AngebotsTestumgebung.h"

#include "core/Angebotstabellen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "offers/Tabellenmeldung.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "platform/common/TalvError.h"
#include "support/AnderesProgramm.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

namespace angebotstest {
namespace {

using platform::db::Value;
namespace F = FeDiFunktionen;

class Vorgaenge : public AngebotsTest {
protected:
    void TearDown() override
    {
        T::Wintergarten.reset();
        AngebotsTest::TearDown();
    }

    // An offer with positions posIds, one accessory per position (and one with ID 250), a
    // glazing-bar table for accessory 1 and for 250, and a division and contour row per position.
    std::int32_t angebotMitPositionen(const std::vector<int>& posIds,
                                      F::Angebotsnummer nummer = F::Angebotsnummer::Gezogen)
    {
        F::NeuerVorgang(nummer);
        const std::int32_t id = T::IDAngebot;
        auto& con = auftrag();
        for (int p : posIds) {
            con.execute("INSERT INTO " + Angebotstabellen::Positionen() + " (ID, BezeichnungZ1, VorgangsID) VALUES (?, ?, ?)",
                        {Value(p), Value("Typ " + std::to_string(p)), Value(id)});
            con.execute("INSERT INTO " + Angebotstabellen::Zubehoer() + " (IDfenster, VorgangsID) VALUES (?, ?)",
                        {Value(std::to_string(p)), Value(id)});
            for (const char* t : {"G_Feldaufteilungen", "G_Konturen"})
                con.execute(std::string("INSERT INTO ") + t + " (Bezeichnung) VALUES (?)",
                            {Value(Angebotstabellen::Positionsname(id, p))});
        }
        con.execute("INSERT INTO " + Angebotstabellen::Zubehoer() + " (ID, IDfenster) VALUES (250, '1')");
        for (int z : {1, 250}) {
            con.execute("SELECT * INTO " + Angebotstabellen::Sprossenbild(z) + " FROM vorlagesprossenbilder WHERE 0 = 1");
            con.execute("INSERT INTO " + Angebotstabellen::Sprossenbild(z) + " (X1) VALUES (?)", {Value(double(z))});
        }
        return id;
    }
    std::int64_t zeilen(const std::string& tabelle, const std::string& bezeichnung)
    {
        return zahl("SELECT count(*) FROM " + tabelle + " WHERE Bezeichnung = ?", {Value(bezeichnung)});
    }
};

TEST_F(Vorgaenge, NeuesAngebotHatSeineTabellenMitDenSpaltenDerVorlagen)
{
    CWintergarten::NeuesModell();
    F::NeuerVorgang();
    ASSERT_GT(T::IDAngebot, 0);
    EXPECT_EQ(T::Wintergarten->ID_Angebot, T::IDAngebot);
    EXPECT_EQ(zahl("SELECT count(*) FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)}), 1);
    const std::string p = Angebotstabellen::Praefix();
    EXPECT_EQ(auftrag().columnNames(p + "Positionen"), auftrag().columnNames("vorlagepositionen"));
    EXPECT_EQ(auftrag().columnNames(p + "Zubehoer"), auftrag().columnNames("vorlagezubehoer"));
    EXPECT_EQ(zahl("SELECT count(*) FROM " + p + "Positionen"), 0);

    // Only the missing table is made again; an existing one keeps its rows.
    auftrag().execute("INSERT INTO " + p + "Positionen (BezeichnungZ1) VALUES ('bleibt')");
    auftrag().execute("DROP TABLE " + p + "Zubehoer");
    F::PositionstabellenAnlegen();
    EXPECT_TRUE(hatTabelle(p + "Zubehoer"));
    EXPECT_EQ(zahl("SELECT count(*) FROM " + p + "Positionen"), 1);
}

// A new offer on a disk that fills up as it is made is whole or not made: its header row and its
// tables go in together. Each run leaves the database room for a few more pages (a fresh copy
// each, compacted so that no free page is left), so that the disk is full before the header, between
// the header and the tables, or not at all; a refused offer leaves the database and the current
// offer as they were and says in German that the disk is full. Before, the header stayed without
// its positions table and became the current offer, and every window set into it was refused.
TEST_F(Vorgaenge, NeuesAngebotAufVollemDatentraegerIstGanzOderNicht)
{
    CWintergarten::NeuesModell();
    F::NeuerVorgang();
    const std::int32_t arbeit = T::IDAngebot;
    const std::string original = T::PfadAuftragsdaten;
    int abgewiesen = 0, angelegt = 0;
    for (int platz = 0; platz <= 8; ++platz) {
        SCOPED_TRACE(platz);
        T::PfadAuftragsdaten = (dir / ("Voll" + std::to_string(platz) + ".mdb")).string();
        std::filesystem::copy_file(original, T::PfadAuftragsdaten);
        auftrag().execute("VACUUM");
        const auto seiten = zahl("PRAGMA page_count");
        auftrag().execute("PRAGMA max_page_count = " + std::to_string(seiten + platz));
        const auto tabellen = auftrag().tableNames();
        const auto angebote = zahl("SELECT count(*) FROM Angebote");
        T::IDAngebot = T::Wintergarten->ID_Angebot = arbeit;
        try {
            F::NeuerVorgang();
            ++angelegt;
            EXPECT_NE(T::IDAngebot, arbeit);
            EXPECT_TRUE(hatTabelle(Angebotstabellen::Positionen())) << "the new offer has its positions table";
            EXPECT_TRUE(hatTabelle(Angebotstabellen::Zubehoer()));
            EXPECT_TRUE(T::OhneAngebotGrund.empty());
        } catch (const TalvError& e) {
            ++abgewiesen;
            EXPECT_EQ(e.number, TalvErrorNr::DatenbankVoll) << e.description;
            EXPECT_EQ(e.description.rfind("Auf dem Datenträger ist kein Platz mehr für die Datenbank 'Voll", 0), 0u)
                << e.description;
            EXPECT_EQ(Fehlertext(e, "Neu"), e.description);
            for (const std::string& intern : {std::string("SQL"), std::string("INSERT"), std::string("CREATE"),
                                             std::string("full"), dir.str()})
                EXPECT_EQ(e.description.find(intern), std::string::npos) << intern << "\n" << e.description;
            EXPECT_EQ(T::OhneAngebotGrund, e.description);
            EXPECT_EQ(T::IDAngebot, arbeit);
            EXPECT_EQ(T::Wintergarten->ID_Angebot, arbeit);
            EXPECT_EQ(auftrag().tableNames(), tabellen);
            EXPECT_EQ(zahl("SELECT count(*) FROM Angebote"), angebote);
        }
    }
    EXPECT_GT(abgewiesen, 0);
    EXPECT_GT(angelegt, 0);
}

// A template stores only its offer's id: two order databases made alike (two program folders of
// one installation) hand out different ids to their new offers and copies, from a range far above
// the small ids databases counted before and below the largest a template holds.
TEST_F(Vorgaenge, ZweiDatenbankenGebenVerschiedeneAngebotsIds)
{
    const std::string erste = T::PfadAuftragsdaten, zweite = (dir / "Zweite.mdb").string();
    std::filesystem::copy_file(erste, zweite);
    std::set<std::int32_t> ids;
    for (const auto& pfad : {erste, zweite}) {
        T::PfadAuftragsdaten = pfad;
        F::NeuerVorgang();
        const std::int32_t neu = T::IDAngebot;
        const std::int32_t kopie = F::VorgangKopieren();
        for (const std::int32_t id : {neu, kopie}) {
            EXPECT_GE(id, 10'000'000);
            EXPECT_LE(id, 2'000'000'000);
            EXPECT_TRUE(hatTabelle(Angebotstabellen::Praefix(id) + "Positionen"));
            ids.insert(id);
        }
    }
    EXPECT_EQ(ids.size(), 4u);
}

TEST_F(Vorgaenge, KopieBehaeltZeilenUndIdsUnterDemNeuenNamen)
{
    const std::int32_t alt = angebotMitPositionen({3, 7});
    auftrag().execute("UPDATE Angebote SET KundenName = 'Berger', Kommission = '', Angebotsnummer = 'X9' WHERE ID = ?",
                      {Value(alt)});
    // Position 9 existed and was removed: its ID is never handed out again in the copy.
    auftrag().execute("INSERT INTO " + Angebotstabellen::Positionen() + " (ID) VALUES (9)");
    auftrag().execute("DELETE FROM " + Angebotstabellen::Positionen() + " WHERE ID = 9");

    const std::int32_t neu = F::VorgangKopieren();
    ASSERT_GT(neu, 0);
    ASSERT_NE(neu, alt);
    EXPECT_EQ(T::IDAngebot, alt);
    const std::string pn = Angebotstabellen::Praefix(neu);
    EXPECT_EQ(auftrag().queryValue("SELECT group_concat(ID) FROM (SELECT ID FROM " + pn + "Positionen ORDER BY ID)").toText(), "3,7");
    EXPECT_EQ(zahl("SELECT count(*) FROM " + pn + "Zubehoer WHERE VorgangsID = ?", {Value(neu)}), 3);
    EXPECT_EQ(zahl("SELECT count(*) FROM " + pn + "Zubehoer WHERE ID = 250"), 1);
    for (int z : {1, 250}) {
        const std::string t = Angebotstabellen::SprossenbildPraefix(neu) + std::to_string(z);
        ASSERT_TRUE(hatTabelle(t)) << t;
        EXPECT_EQ(auftrag().queryValue("SELECT X1 FROM " + t).toDouble(), double(z));
    }
    for (const char* t : {"G_Feldaufteilungen", "G_Konturen"})
        for (int p : {3, 7}) {
            EXPECT_EQ(zeilen(t, Angebotstabellen::Positionsname(neu, p)), 1) << t << p;
            EXPECT_EQ(zeilen(t, Angebotstabellen::Positionsname(alt, p)), 1) << t << p;
        }
    const auto kopf = auftrag().query("SELECT KundenName, Kommission, Angebotsnummer, Angebotsdatum FROM Angebote WHERE ID = ?",
                                      {Value(neu)});
    EXPECT_EQ(kopf.value(0).toText(), "Berger");
    EXPECT_TRUE(kopf.value(1).isNull());
    EXPECT_EQ(kopf.value(2).toText(), "A1");
    EXPECT_EQ(kopf.value(3).toText().size(), 10u);

    auftrag().execute("INSERT INTO " + pn + "Positionen (BezeichnungZ1) VALUES ('neu')");
    EXPECT_EQ(auftrag().lastInsertId(), 10);
}

TEST_F(Vorgaenge, OhneAngebotWirdNichtsKopiertOderGeloescht)
{
    const auto tabellen = auftrag().tableNames();
    EXPECT_EQ(F::VorgangKopieren(), 0);
    F::VorgangsdatenLoeschen(0);
    EXPECT_EQ(auftrag().tableNames(), tabellen);
    EXPECT_EQ(zahl("SELECT count(*) FROM Angebote"), 0);
}

TEST_F(Vorgaenge, KopieOhnePositionstabelleMachtNichtsUndMeldetDenFehler)
{
    const std::int32_t alt = angebotMitPositionen({1});
    auftrag().execute("DROP TABLE " + Angebotstabellen::Positionen());
    const auto tabellen = auftrag().tableNames();
    EXPECT_THROW(F::VorgangKopieren(alt), TalvError);
    EXPECT_EQ(auftrag().tableNames(), tabellen);
    EXPECT_EQ(zahl("SELECT count(*) FROM Angebote"), 1);
}

// A copy checks the whole offer once the database is held for it, after any wait: another program
// that deletes the header row while the copy waits for the database leaves an offer that is not
// whole, and the copy is refused with nothing written. Checked before the wait, the copy was made
// with a new empty header.
TEST_F(Vorgaenge, KopiePrueftDasAngebotNachDemWartenAufDieDatenbank)
{
    const std::int32_t alt = angebotMitPositionen({1});
    const auto tabellen = auftrag().tableNames();
    // The copy waits for as long as the other program holds on; only a hang ends the test.
    auftrag().setBusyTimeout(600'000);
    platform::db::Connection anderes(T::PfadAuftragsdaten);
    anderes.setBusyTimeout(0);
    anderes.execute("BEGIN IMMEDIATE");
    anderes.execute("DELETE FROM Angebote WHERE ID = ?", {Value(alt)});

    testsupport::WartenBemerken warten;
    std::string fehler = "kein Fehler";
    std::thread kopie([&] {
        try {
            F::VorgangKopieren(alt);
        } catch (const TalvError& e) {
            fehler = e.description;
        }
    });
    const bool gewartet = warten.abwarten();
    anderes.execute("COMMIT");
    kopie.join();

    ASSERT_TRUE(gewartet) << "the copy never waited for the other program";
    EXPECT_NE(fehler.find("die Kopfdaten (Angebotsnummer, Datum und Preise)"), std::string::npos) << fehler;
    EXPECT_EQ(auftrag().tableNames(), tabellen);
    EXPECT_EQ(zahl("SELECT count(*) FROM Angebote"), 0);
}

// Offer 1 and offer 12 share the first characters of every name; deleting offer 1 leaves 12 whole.
// Counted ids, as an older release's database holds them.
TEST_F(Vorgaenge, LoeschenEntferntGenauDieDatenDesAngebots)
{
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 12; ++i) ids.push_back(angebotMitPositionen({1, 2}, F::Angebotsnummer::Gezaehlt));
    ASSERT_EQ(ids.front(), 1);
    ASSERT_EQ(ids.back(), 12);
    for (const char* bild : {"Angebote1_1.bmp", "Angebote1.bmp", "Angebote12_1.bmp", "Angebote10.bmp"})
        std::ofstream(T::PicPositionenPfad + bild) << "x";

    F::VorgangsdatenLoeschen(1);

    for (const auto& t : auftrag().tableNames()) EXPECT_FALSE(Angebotstabellen::IstTabelleDesAngebots(t, 1)) << t;
    EXPECT_EQ(zahl("SELECT count(*) FROM Angebote WHERE ID = 1"), 0);
    // Which template the offer belonged to goes with it; the others' stays.
    EXPECT_EQ(zahl("SELECT count(*) FROM Vorlagenkennungen WHERE IDVorgang = 1"), 0);
    EXPECT_EQ(zahl("SELECT count(*) FROM Vorlagenkennungen WHERE IDVorgang = 12"), 1);
    for (const char* t : {"G_Feldaufteilungen", "G_Konturen"}) {
        EXPECT_EQ(zeilen(t, "Angebote1_1") + zeilen(t, "Angebote1_2"), 0) << t;
        EXPECT_EQ(zeilen(t, "Angebote12_1") + zeilen(t, "Angebote12_2"), 2) << t;
    }
    for (const char* t : {"An12Positionen", "An12Zubehoer", "Sprossenbild_An12_1", "Sprossenbild_An12_250",
                          "An10Positionen", "Sprossenbild_An10_1"})
        EXPECT_TRUE(hatTabelle(t)) << t;
    EXPECT_FALSE(std::filesystem::exists(T::PicPositionenPfad + "Angebote1_1.bmp"));
    EXPECT_FALSE(std::filesystem::exists(T::PicPositionenPfad + "Angebote1.bmp"));
    EXPECT_TRUE(std::filesystem::exists(T::PicPositionenPfad + "Angebote12_1.bmp"));
    EXPECT_TRUE(std::filesystem::exists(T::PicPositionenPfad + "Angebote10.bmp"));
}

// A delete that may be called off (its template taken away meanwhile) asks once the order
// database is held for the change, after any wait for another program: no other program writes
// between the answer and the deletion. Called off, the offer stays whole with its pictures.
TEST_F(Vorgaenge, LoeschenWennFragtImGehaltenenAuftragUndLaesstAbgesagtAllesStehen)
{
    const std::int32_t id = angebotMitPositionen({1});
    std::ofstream(T::PicPositionenPfad + "Angebote" + std::to_string(id) + "_1.bmp") << "x";
    platform::db::Connection anderes(T::PfadAuftragsdaten);
    anderes.setBusyTimeout(0);
    for (const bool weiter : {false, true}) {
        SCOPED_TRACE(weiter);
        bool gefragt = false, andereSchreibenKoennen = true;
        EXPECT_EQ(F::VorgangsdatenLoeschenWenn(id, [&] {
                      gefragt = true;
                      andereSchreibenKoennen = TryStep::run([&] { anderes.writing([] {}); });
                      return weiter;
                  }),
                  weiter);
        EXPECT_TRUE(gefragt);
        EXPECT_FALSE(andereSchreibenKoennen);
        EXPECT_EQ(zahl("SELECT count(*) FROM Angebote WHERE ID = ?", {Value(id)}), weiter ? 0 : 1);
        EXPECT_EQ(hatTabelle("An" + std::to_string(id) + "Positionen"), !weiter);
        EXPECT_EQ(std::filesystem::exists(T::PicPositionenPfad + "Angebote" + std::to_string(id) + "_1.bmp"), !weiter);
    }
}

TEST_F(Vorgaenge, NamenGehoerenNurDemAngebotMitGenauDiesemPraefix)
{
    struct Fall {
        const char* name;
        std::int32_t id;
        bool gehoert;
    } faelle[] = {
        {"An1Positionen", 1, true},    {"an1zubehoer", 1, true},         {"An12Positionen", 1, false},
        {"An1", 1, true},              {"Sprossenbild_An1_7", 1, true},  {"Sprossenbild_An12_7", 1, false},
        {"SprossenbildXAn1_7", 1, false}, {"An12Positionen", 12, true}, {"G_Feldaufteilungen", 1, false},
    };
    for (const auto& f : faelle) EXPECT_EQ(Angebotstabellen::IstTabelleDesAngebots(f.name, f.id), f.gehoert) << f.name;
}

TEST_F(Vorgaenge, SprossenbildtabelleKommtAusDemMusterUndWirdErneuert)
{
    F::NeuerVorgang();
    const std::string t = F::SprossenbildTabelleAnlegen(1, 7);
    EXPECT_EQ(t, Angebotstabellen::Sprossenbild(7));
    const auto muster = unterbau().query("SELECT count(*) FROM SB_Kreuz").value(0).toInt();
    ASSERT_GT(muster, 0);
    EXPECT_EQ(zahl("SELECT count(*) FROM " + t), muster);
    F::SprossenbildTabelleAnlegen(1, 7);
    EXPECT_EQ(zahl("SELECT count(*) FROM " + t), muster);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Vorgaenge, KopieNachSpaltenpositionVerweigertAndereSpalten)
{
    F::NeuerVorgang();
    unterbau().execute("CREATE TABLE SB_Schief (ID INTEGER PRIMARY KEY AUTOINCREMENT, Status INTEGER, X1 REAL)");
    unterbau().execute("INSERT INTO SB_Schief (Status, X1) VALUES (0, 50)");
    unterbau().execute("INSERT INTO G_Sprossenbilder (ID, Bezeichnung, Tabelle) VALUES (9, 'Schief', 'SB_Schief')");
    const std::string t = F::SprossenbildTabelleAnlegen(9, 3);
    ASSERT_TRUE(hatTabelle(t));
    EXPECT_EQ(zahl("SELECT count(*) FROM " + t), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("SB_Schief"), std::string::npos);
}

// Rows copied by column position between the shipped databases need the same columns.
TEST_F(Vorgaenge, AusgelieferteTabellenpaareHabenGleicheSpalten)
{
    auto& u = unterbau();
    auto& a = auftrag();
    std::vector<std::pair<std::string, std::string>> paare{{"G_Feldaufteilungen", "G_Feldaufteilungen"},
                                                           {"G_Konturen", "G_Konturen"}};
    auto muster = u.query("SELECT Tabelle FROM G_Sprossenbilder");
    for (; !muster.eof(); muster.moveNext()) paare.emplace_back(muster.value(0).toText(), "vorlagesprossenbilder");
    for (const auto& [quelle, ziel] : paare) {
        ASSERT_TRUE(u.hasTable(quelle)) << quelle;
        EXPECT_TRUE(Tabellenmeldung::GleicheSpalten(u.columnNames(quelle), a.columnNames(ziel))) << quelle << " / " << ziel;
    }
}

// Opening a template: the working offer goes, a copy of the template's offer takes its place and
// the template's own offer stays; a template without offer, or whose offer is gone, gets a new one.
// An offer of the id the template stores that is not the template's (one worked on, or another
// template's: the file came from another program folder) is not taken either, and is left as it
// is; one that records no template (an older release's) is taken by its id, as ever.
TEST_F(Vorgaenge, VorlagenangebotWirdKopiertUndErsetztDasArbeitsangebot)
{
    CWintergarten::NeuesModell();
    // The order database in a folder of the program folder: the message names it from there.
    const std::filesystem::path datenbank(T::PfadAuftragsdaten);
    T::ProgrammPfad = datenbank.parent_path().parent_path().string() + "/";
    const std::string vomProgrammordner = (datenbank.parent_path().filename() / datenbank.filename()).string();
    const std::string kennung = "Kennung der Vorlage";
    const std::int32_t vorlage = angebotMitPositionen({4});
    F::VorlagenkennungSetzen(vorlage, kennung);
    const std::int32_t weg = angebotMitPositionen({4});
    F::VorlagenkennungSetzen(weg, kennung);
    auftrag().execute("DROP TABLE " + Angebotstabellen::Praefix(weg) + "Positionen");
    const std::int32_t bearbeitet = angebotMitPositionen({4});
    const std::int32_t andereVorlage = angebotMitPositionen({4});
    F::VorlagenkennungSetzen(andereVorlage, "Kennung einer anderen Vorlage");
    const std::int32_t altesRelease = angebotMitPositionen({4});
    auftrag().execute("DELETE FROM Vorlagenkennungen WHERE IDVorgang = ?", {Value(altesRelease)});
    struct Fall {
        const char* was;
        std::int32_t idVorlage;
        bool kopie;
        std::size_t meldungen;
    } faelle[] = {{"eigenes", vorlage, true, 0},
                  {"keines", 0, false, 0},
                  {"fehlt", weg, false, 1},
                  {"bearbeitetes", bearbeitet, false, 1},
                  {"einer anderen Vorlage", andereVorlage, false, 1},
                  {"eines alten Programms", altesRelease, true, 0}};
    // An element holding window 4 of the template's offer, as the template file gives it.
    const auto fassade = T::Wintergarten->Segmente.Add()->Fassaden.Add();
    const auto element = fassade->Fassadenelemente.Add();
    element->Fassade = fassade.get();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        element->ID_Position = 4, element->Typ = 2, element->AnzFelder = 3;
        element->KostenBauteile = std::make_shared<ColEinzelteil>();
        F::NeuerVorgang();
        const std::int32_t arbeit = T::IDAngebot;
        meldungen.clear();
        F::VorlagenangebotUebernehmen(f.idVorlage, kennung);
        // Without a copy of its offer, no element names a window: the new offer's own positions
        // get those numbers.
        EXPECT_EQ(element->ID_Position, f.kopie ? 4 : 0);
        EXPECT_EQ(element->Typ, f.kopie ? 2 : 0);
        EXPECT_EQ(element->AnzFelder, f.kopie ? 3 : 0);
        EXPECT_EQ(element->KostenBauteile != nullptr, f.kopie);
        ASSERT_EQ(meldungen.size(), f.meldungen);
        if (f.meldungen) {
            EXPECT_EQ(meldungen[0], "Die Daten für die Unterbauten dieses Wintergartens sind in der Datenbank: '" +
                                        vomProgrammordner +
                                        "' nicht vorhanden. Der Wintergarten wird ohne Unterbauten geladen.");
        }
        EXPECT_NE(T::IDAngebot, arbeit);
        EXPECT_EQ(T::Wintergarten->ID_Angebot, T::IDAngebot);
        EXPECT_EQ(zahl("SELECT count(*) FROM Angebote WHERE ID = ?", {Value(arbeit)}), 0);
        EXPECT_FALSE(hatTabelle(Angebotstabellen::Praefix(arbeit) + "Positionen"));
        EXPECT_TRUE(hatTabelle(Angebotstabellen::Positionen()));
        EXPECT_EQ(zeilen("G_Feldaufteilungen", Angebotstabellen::Positionsname(4)), f.kopie ? 1 : 0);
        EXPECT_EQ(zeilen("G_Feldaufteilungen", Angebotstabellen::Positionsname(f.idVorlage, 4)), f.idVorlage ? 1 : 0)
            << "the stored offer stays as it was";
    }
}

// A template's offer that could not be read or copied because another program holds the order
// database is no missing offer: the step raises the database's own error and changes nothing, so
// the open can be tried again, and no new empty offer stands in for the stored one.
TEST_F(Vorgaenge, VorlagenangebotInEinerBelegtenDatenbankAendertNichts)
{
    CWintergarten::NeuesModell();
    // The order database in a folder of the program folder: the message names it from there.
    const std::filesystem::path datenbank(T::PfadAuftragsdaten);
    T::ProgrammPfad = datenbank.parent_path().parent_path().string() + "/";
    const std::string vomProgrammordner = (datenbank.parent_path().filename() / datenbank.filename()).string();
    const std::string kennung = "Kennung der Vorlage";
    const std::int32_t vorlage = angebotMitPositionen({4});
    F::VorlagenkennungSetzen(vorlage, kennung);
    const auto element = T::Wintergarten->Segmente.Add()->Fassaden.Add()->Fassadenelemente.Add();
    auftrag().setBusyTimeout(0);
    for (const char* art : {"EXCLUSIVE", "IMMEDIATE"}) { // nothing read; read but not written
        SCOPED_TRACE(art);
        F::NeuerVorgang();
        const std::int32_t arbeit = T::IDAngebot;
        const auto tabellen = auftrag().tableNames();
        const auto angebote = zahl("SELECT count(*) FROM Angebote");
        element->ID_Position = 4;
        meldungen.clear();
        {
            testsupport::AnderesProgrammHaelt haelt(T::PfadAuftragsdaten, art);
            try {
                F::VorlagenangebotUebernehmen(vorlage, kennung);
                ADD_FAILURE() << "taken over while the database is held";
            } catch (const TalvError& e) {
                EXPECT_TRUE(DatenbankBelegt(e)) << e.number << ": " << e.description;
            }
        }
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
        EXPECT_EQ(T::IDAngebot, arbeit);
        EXPECT_EQ(T::Wintergarten->ID_Angebot, arbeit);
        EXPECT_EQ(element->ID_Position, 4);
        EXPECT_EQ(auftrag().tableNames(), tabellen);
        EXPECT_EQ(zahl("SELECT count(*) FROM Angebote"), angebote);
        EXPECT_TRUE(F::GehoertZurVorlage(vorlage, kennung));
    }
}

TEST_F(Vorgaenge, OhneAuftragsdatenbankGibtEsKeinAngebot)
{
    CWintergarten::NeuesModell();
    T::Wintergarten->ID_Angebot = T::IDAngebot = 5;
    T::PfadAuftragsdaten.clear();
    F::NeuerVorgang();
    EXPECT_EQ(T::IDAngebot, 0);
    EXPECT_EQ(T::Wintergarten->ID_Angebot, 0);
    F::VorgangsdatenLoeschen(5);
    EXPECT_TRUE(meldungen.empty());
}

} // namespace
} // namespace angebotstest
