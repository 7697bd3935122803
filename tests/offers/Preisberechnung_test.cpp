// Pricing a window position from its price table with the shape and contour surcharges, its
// manual price, quantity and accessories; the offer's totals; pricing an accessory from its
// price components; and what broken tables and a read-only order database leave behind.
#include "AngebotsTestumgebung.h"

#include "core/Angebotstabellen.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "offers/Zubehoerbearbeitung.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace angebotstest {
namespace {

using platform::db::Value;
using Spalten = std::map<std::string, Value>;
namespace A = Angebotstabellen;

namespace F = FeDiFunktionen;

class PreisOberflaeche : public PositionsOberflaeche {
public:
    std::vector<std::string> preise;
    void FensterpreisAnzeigen(double ohne, double mit) override { preise.push_back(F::Fensterpreistext(ohne, mit)); }
};

class Preisberechnung : public AngebotsTest {
public:

protected:
    std::shared_ptr<PreisOberflaeche> oberflaeche = std::make_shared<PreisOberflaeche>();
    Positionsbearbeitung& pb = Positionsbearbeitung::Aktuell();

    void SetUp() override
    {
        AngebotsTest::SetUp();
        zubehoerdatenbankEinrichten();
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        pb.OberflaecheSetzen(oberflaeche);
        pb.GridPositionen.SetRows(1);
        pb.GridZubehoer.SetRows(1);
        F::NeuerVorgang();
        // The raw price is 1000 for every size up to 3000 x 3000 mm, 800 in the small column.
        unterbau().execute("CREATE TABLE PT_Tausend (ID INTEGER PRIMARY KEY, Hoehe INTEGER, \"500\" REAL, \"3000\" REAL, Status INTEGER)");
        unterbau().execute("INSERT INTO PT_Tausend (Hoehe, \"500\", \"3000\", Status) VALUES (3000, 800, 1000, 0)");
        unterbau().execute("CREATE TABLE PT_OhneZeilen (ID INTEGER PRIMARY KEY, Hoehe INTEGER, \"3000\" REAL, Status INTEGER)");
        unterbau().execute("CREATE TABLE PT_Luecke (ID INTEGER PRIMARY KEY, Hoehe INTEGER, \"3000\" REAL, Status INTEGER)");
        unterbau().execute("INSERT INTO PT_Luecke (Hoehe, \"3000\", Status) VALUES (3000, NULL, 0)");
        // Accessory table prices: 30 at 100 x 100, 40 at 200 x 100.
        auto z = FeDiFunktionen::Verbindung(T::PfadZubehoer);
        z->execute("CREATE TABLE PTZ_Test (ID INTEGER PRIMARY KEY, Hoehe INTEGER, \"100\" REAL, \"200\" REAL)");
        z->execute("INSERT INTO PTZ_Test (Hoehe, \"100\", \"200\") VALUES (100, 30, 40)");
    }
    void TearDown() override
    {
        T::ConAuftragsdaten.reset();
        T::Wintergarten.reset();
        pb.OberflaecheSetzen(nullptr);
        pb.GridPositionen.SetRows(1);
        pb.GridZubehoer.SetRows(1);
        AngebotsTest::TearDown();
    }

    static void einfuegen(platform::db::Connection& con, const std::string& tabelle, std::int32_t id, Spalten spalten)
    {
        spalten["ID"] = Value(id);
        std::string namen, fragen;
        std::vector<Value> werte;
        for (const auto& [n, w] : spalten) {
            namen += (werte.empty() ? "" : ", ") + n;
            fragen += werte.empty() ? "?" : ", ?";
            werte.push_back(w);
        }
        con.execute("INSERT INTO " + tabelle + " (" + namen + ") VALUES (" + fragen + ")", werte);
    }
    // A 1000 x 1000 window of the table PT_Tausend, with its row in the positions list.
    void position(std::int32_t id, Spalten spalten = {})
    {
        Spalten basis{{"Aussenmassrahmenbreite", Value(1000.0)}, {"Aussenmassrahmenhoehe", Value(1000.0)},
                      {"Stammdatenbankname", Value("talv-unterbau.mdb")}, {"Preistabelle", Value("PT_Tausend")},
                      {"Positionsnummer", Value("0" + std::to_string(id))}, {"BezeichnungZ1", Value("Festverglasung")}};
        for (auto& [n, w] : spalten) basis[n] = w;
        einfuegen(auftrag(), A::Positionen(), id, basis);
        pb.GridPositionen.AddItem(std::to_string(id));
    }
    void zubehoer(std::int32_t id, Spalten spalten)
    {
        einfuegen(auftrag(), A::Zubehoer(), id, spalten);
        pb.GridZubehoer.AddItem(std::to_string(id));
    }
    Value wert(const std::string& tabelle, std::int32_t id, const std::string& spalte)
    {
        return auftrag().queryValue("SELECT " + spalte + " FROM " + tabelle + " WHERE ID = ?", {Value(id)});
    }
    double pos(std::int32_t id, const std::string& spalte) { return wert(A::Positionen(), id, spalte).toDouble(); }
    double zub(std::int32_t id, const std::string& spalte) { return wert(A::Zubehoer(), id, spalte).toDouble(); }
    std::string zelle(const Gitter& g, std::int32_t id, const char* spalte) { return g.Text(g.ZeileMit("ID", id), spalte); }
    // From here on every write of a row of the offer's positions, accessories and heads is counted
    // in the table Geschrieben.
    void schreibprotokoll()
    {
        auftrag().execute("CREATE TABLE Geschrieben (Tabelle TEXT)");
        for (const std::string& t : {A::Positionen(), A::Zubehoer(), std::string("Angebote")})
            auftrag().execute("CREATE TRIGGER Protokoll" + t + " AFTER UPDATE ON " + t +
                              " BEGIN INSERT INTO Geschrieben VALUES ('" + t + "'); END");
    }
    std::int64_t geschrieben() { return zahl("SELECT COUNT(*) FROM Geschrieben"); }

    enum class Form { Rechteck, Schraeg, Fuenfeck, Ohne };
    // The facade element holding the position; a slanted empty element is the marked one.
    void element(std::int32_t idPosition, Form form)
    {
        if (!T::Wintergarten) CWintergarten::NeuesModell();
        const auto fassade = T::Wintergarten->Segmente.Add()->Fassaden.Add();
        const auto markiert = fassade->Fassadenelemente.Add();
        markiert->schraeg = true;
        markiert->Fassade = fassade.get();
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = markiert;
        if (form == Form::Ohne) return;
        const auto e = fassade->Fassadenelemente.Add();
        e->Fassade = fassade.get();
        e->ID_Position = idPosition;
        e->schraeg = form == Form::Schraeg;
        for (int i = 0; i < (form == Form::Fuenfeck ? 5 : 4); ++i) e->Polypunkte.Add(i, i % 2, 0);
    }

};

TEST_F(Preisberechnung, AufschlaegeFolgenDerFormDesElementsDasDiePositionHaelt)
{
    struct Fall {
        Form form;
        double aufschlag, konturProz, konturAbs, autoEP;
    } faelle[] = {
        {Form::Rechteck, 10, 0, 0, 1000}, {Form::Schraeg, 10, 0, 0, 1100}, {Form::Fuenfeck, 10, 0, 0, 1100},
        {Form::Rechteck, 0, 5, 20, 1070}, {Form::Schraeg, 10, 5, 20, 1175},
        // Only the marked element is slanted, and it holds no window.
        {Form::Ohne, 10, 0, 0, 1000},
    };
    std::int32_t id = 0;
    for (const auto& f : faelle) {
        ++id;
        element(id, f.form);
        position(id, {{"AufschlagProzent", Value(f.aufschlag)}, {"KonturAufschlagProz", Value(f.konturProz)},
                      {"KonturAufschlagAbs", Value(f.konturAbs)}});
        F::PositionspreisBerechnen(id);
        EXPECT_NEAR(pos(id, "Rasterpreis"), 1000, 1e-9) << id;
        EXPECT_NEAR(pos(id, "AutoEP"), f.autoEP, 1e-9) << id;
        EXPECT_NEAR(pos(id, "GP"), f.autoEP, 1e-9) << id;
        EXPECT_EQ(*pb.GridPositionen.Zahl(pb.GridPositionen.ZeileMit("ID", id), "AutoEP"), pos(id, "AutoEP"));
    }
    EXPECT_EQ(zelle(pb.GridPositionen, 5, "AutoEP"), "1.175,00");
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Preisberechnung, PreisMengeUndEinkaufKommenAusDerZeileDerPosition)
{
    const Value keiner = Value::null();
    struct Fall {
        Spalten spalten;
        double ep, einkauf, gp;
    } faelle[] = {
        {{{"EinkaufsRabattProzent", Value(30.0)}, {"EPmanuell", Value(900.0)}}, 900, 700, 900},
        {{{"EPmanuell", Value(0.0)}}, 0, 1000, 0},
        {{{"EPmanuell", Value(-1.0)}, {"Anzahl", Value(2.5)}}, 1000, 1000, 2000},
        {{{"EPmanuell", keiner}, {"Anzahl", Value(3.5)}}, 1000, 1000, 4000},
        {{{"Anzahl", Value(0.0)}}, 1000, 1000, 0},
        // An empty opening asks no price table and costs only what is typed in.
        {{{"BezeichnungZ1", Value(Funktionen::Leerposition())}, {"Preistabelle", Value("PT_Fehlt")}}, 0, 0, 0},
        {{{"BezeichnungZ1", Value(Funktionen::Leerposition())}, {"EPmanuell", Value(250.0)}}, 250, 0, 250},
    };
    std::int32_t id = 0;
    for (const auto& f : faelle) {
        position(++id, f.spalten);
        // What the list shows is never read back.
        const int zeile = pb.GridPositionen.ZeileMit("ID", id);
        pb.GridPositionen.SetTextMatrix(zeile, pb.GridPositionen.Spalte("Anzahl"), "7");
        pb.GridPositionen.SetTextMatrix(zeile, pb.GridPositionen.Spalte("EPmanuell"), "1,00");
        F::PositionspreisBerechnen(id);
        EXPECT_NEAR(pos(id, "PreisDerEinzelposition"), f.ep, 1e-9) << id;
        EXPECT_NEAR(pos(id, "Einkaufspreis"), f.einkauf, 1e-9) << id;
        EXPECT_NEAR(pos(id, "GP"), f.gp, 1e-9) << id;
        EXPECT_NEAR(pos(id, "GPinklZubehoer"), f.gp, 1e-9) << id;
    }
    EXPECT_EQ(zelle(pb.GridPositionen, 1, "DB"), "200,00");
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Preisberechnung, ZubehoerZaehltInDiePositionUndInDasAngebot)
{
    position(1, {{"Anzahl", Value(2.0)}, {"EPmanuell", Value(500.0)}, {"EinkaufsRabattProzent", Value(50.0)}});
    position(2);
    auto zeile = [](const char* fenster, double anzahl, double preis, const char* bestellen) {
        return Spalten{{"IDfenster", Value(fenster)}, {"Anzahl", Value(anzahl)}, {"PreisDerEinzelUnterposition", Value(preis)},
                       {"Einkaufspreis", Value(preis / 2)}, {"Bestellen", Value(bestellen)}};
    };
    zubehoer(1, zeile("1", 3, 10, "nein"));
    zubehoer(2, zeile("1", 2.5, 4, "ja"));  // counts as 2
    zubehoer(3, zeile("1", 1, 100, "Ja"));  // not ordered: "ja" only
    zubehoer(4, zeile("2", 1, 1000, "ja")); // another position's
    zubehoer(5, zeile("12", 1, 1000, "ja"));
    F::PositionspreisBerechnen(1);
    EXPECT_NEAR(pos(1, "GP"), 1000, 1e-9);
    EXPECT_NEAR(pos(1, "GPinklZubehoer"), 1000 + 2 * (30 + 8 + 100), 1e-9);
    EXPECT_NEAR(pos(1, "EinkaufspreisGP"), 1000, 1e-9);
    EXPECT_NEAR(pos(1, "EinkaufsGPinklZubehoer"), 1000 + 2 * 4, 1e-9);
    EXPECT_EQ(zelle(pb.GridPositionen, 1, "GP"), "1.000,00");
    EXPECT_EQ(zelle(pb.GridPositionen, 1, "GPinklZubehoer"), "1.276,00");
    ASSERT_FALSE(oberflaeche->preise.empty());
    EXPECT_EQ(oberflaeche->preise.back(), "Fensterpreis ohne Zubehör: 1.000,00 €;   mit Zubehör: 1.276,00 €");

    // The offer counts every accessory in its purchase total, ordered or not.
    F::PositionspreisBerechnen(2);
    auftrag().execute("UPDATE " + A::Zubehoer() + " SET Anzahl = 3 WHERE ID = 3");
    F::GesamtpreiseAktualisieren();
    EXPECT_NEAR(pos(1, "GPinklZubehoer"), 1000 + 2 * (30 + 8 + 300), 1e-9);
    EXPECT_NEAR(pos(2, "GPinklZubehoer"), 2000, 1e-9);
    EXPECT_EQ(zelle(pb.GridPositionen, 1, "GPinklZubehoer"), "1.676,00");
    const auto kopf = [&](const char* spalte) {
        return auftrag().queryValue(std::string("SELECT ") + spalte + " FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)}).toDouble();
    };
    EXPECT_NEAR(kopf("GP"), 1676 + 2000, 1e-9);
    EXPECT_NEAR(kopf("Einkaufspreis"), 2 * 500 + 2 * (15 + 4 + 150) + 1000 + 500, 1e-9);
    EXPECT_TRUE(meldungen.empty());
}

// A pricing that finds every price as stored (a window built again, an offer being opened and
// its windows built) writes nothing, and leaves the offer's totals as stored; one that changes a
// price ends with the offer's totals.
TEST_F(Preisberechnung, UnveraendertePreiseSchreibenNichts)
{
    position(1);
    zubehoer(1, {{"IDfenster", Value("1")}, {"Anzahl", Value(1.0)}, {"PreisFix", Value(20.0)}});
    F::ZubehoerpreisBerechnen(1);
    F::PositionspreisBerechnen(1);
    const auto gesamt = [&] {
        return auftrag().queryValue("SELECT GP FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)}).toDouble();
    };
    ASSERT_NEAR(gesamt(), 1020, 1e-9);
    schreibprotokoll();
    F::ZubehoerpreiseBerechnen({1});
    F::PositionspreisBerechnen(1);
    EXPECT_EQ(geschrieben(), 0);

    // An offer stored with a total its positions do not give keeps it through such a pricing.
    auftrag().execute("UPDATE Angebote SET GP = 999 WHERE ID = ?", {Value(T::IDAngebot)});
    auftrag().execute("DELETE FROM Geschrieben");
    F::ZubehoerpreisBerechnen(1);
    EXPECT_EQ(geschrieben(), 0);
    EXPECT_EQ(gesamt(), 999);

    // A changed price: the row, its position's total and the offer's.
    auftrag().execute("UPDATE " + A::Zubehoer() + " SET PreisFix = 30 WHERE ID = 1");
    F::ZubehoerpreisBerechnen(1);
    EXPECT_NEAR(zub(1, "GP"), 30, 1e-9);
    EXPECT_NEAR(pos(1, "GPinklZubehoer"), 1030, 1e-9);
    EXPECT_NEAR(gesamt(), 1030, 1e-9);
    EXPECT_TRUE(meldungen.empty());
}

// The same where the amounts the prices are reckoned from have fractions of a cent (a price per
// running metre or square metre, surcharges and discounts in per cent, quantities times unit
// prices, the offer's sums): what is stored is to the cent, and a pricing that reckons the same
// amounts again finds them as stored and writes nothing.
TEST_F(Preisberechnung, BruchteileEinesCentsWerdenNichtNeuGeschrieben)
{
    position(1, {{"Anzahl", Value(3.0)}, {"KonturAufschlagProz", Value(3.3333)}, {"EinkaufsRabattProzent", Value(12.5)}});
    // 26.939 € the metre on 2 m: 53.878 €, stored as 53.88; bought at 44.72, seven of them 313.04
    // (313.03999999999996 as reckoned).
    zubehoer(1, {{"IDfenster", Value("1")}, {"Anzahl", Value(7.0)}, {"LfdmPreisM1", Value(26.939)}, {"M1", Value(2000.0)},
                 {"EinkaufsRabattProzent", Value(17.0)}});
    zubehoer(2, {{"IDfenster", Value("1")}, {"Anzahl", Value(1.0)}, {"QmPreisM1M2", Value(41.37)}, {"M1", Value(1234.0)},
                 {"M2", Value(987.0)}});
    F::ZubehoerpreiseBerechnen({1, 2});
    F::PositionspreisBerechnen(1);
    ASSERT_EQ(zub(1, "PreisDerEinzelUnterposition"), 53.88);
    ASSERT_EQ(pos(1, "AutoEP"), 1033.33);
    schreibprotokoll();
    F::ZubehoerpreiseBerechnen({1, 2});
    F::PositionspreisBerechnen(1);
    F::GesamtpreiseAktualisieren();
    EXPECT_EQ(geschrieben(), 0);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Preisberechnung, LeeresAngebotHatDieSummeNull)
{
    auftrag().execute("UPDATE Angebote SET GP = 5, Einkaufspreis = 5");
    F::GesamtpreiseAktualisieren();
    EXPECT_EQ(zahl("SELECT GP FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)}), 0);
    EXPECT_EQ(zahl("SELECT Einkaufspreis FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)}), 0);
}

TEST_F(Preisberechnung, GroesseJenseitsDerTabelleKostetNullMitMeldung)
{
    position(1, {{"Aussenmassrahmenbreite", Value(3500.5)}, {"Aussenmassrahmenhoehe", Value(double(1234.6f))},
                 {"KonturAufschlagAbs", Value(20.0)}});
    F::PositionspreisBerechnen(1);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Der Preis für die Position: '01' konnte nicht ermittelt werden. In der Preistabelle: "
                            "'PT_Tausend' wurde kein Wert für Breite=3501/Höhe=1235 gefunden werden. Der Einzelpreis "
                            "dieser Position wird auf Null gesetzt.");
    EXPECT_EQ(pos(1, "Rasterpreis"), 0);
    EXPECT_EQ(pos(1, "AutoEP"), 20);
}

TEST_F(Preisberechnung, KaputtePreistabelleMeldetUndAendertNichts)
{
    struct Fall {
        const char* tabelle;
        const char* stammdatenbank;
        std::string meldung;
    } faelle[] = {
        {"PT_Fehlt", "talv-unterbau.mdb",
         "Die Tabelle 'PT_Fehlt' ist in der Datenbank '" + T::DatenPfad + "talv-unterbau.mdb' nicht enthalten oder im falschen Format."},
        {"PT_Tausend", "anderer.mdb",
         "Die Tabelle 'PT_Tausend' ist in der Datenbank '" + T::DatenPfad + "anderer.mdb' nicht enthalten oder im falschen Format."},
        {"PT_OhneZeilen", "talv-unterbau.mdb",
         "Die Preistabelle 'PT_OhneZeilen' enthält für die Position '0" + std::string("3") + "' keinen Preis. Die Preise wurden nicht geändert."},
        {"PT_Luecke", "talv-unterbau.mdb",
         "Die Preistabelle 'PT_Luecke' enthält für die Position '04' keinen Preis. Die Preise wurden nicht geändert."},
    };
    std::int32_t id = 0;
    for (const auto& f : faelle) {
        meldungen.clear();
        position(++id, {{"Preistabelle", Value(f.tabelle)}, {"Stammdatenbankname", Value(f.stammdatenbank)}, {"AutoEP", Value(7.0)}});
        F::PositionspreisBerechnen(id);
        ASSERT_EQ(meldungen.size(), 1u) << f.tabelle;
        EXPECT_EQ(meldungen[0], f.meldung);
        EXPECT_EQ(pos(id, "AutoEP"), 7) << f.tabelle;
        EXPECT_TRUE(wert(A::Positionen(), id, "Rasterpreis").isNull()) << f.tabelle;
        EXPECT_EQ(zelle(pb.GridPositionen, id, "AutoEP"), "") << f.tabelle;
    }
}

TEST_F(Preisberechnung, SchreibgeschuetzteAuftragsdatenbankAendertNichts)
{
    position(1);
    zubehoer(1, {{"IDfenster", Value("1")}, {"PreisFix", Value(20.0)}, {"Anzahl", Value(1.0)}});
    T::ConAuftragsdaten = platform::db::Connection::open(T::PfadAuftragsdaten, platform::db::OpenMode::ReadOnly);
    for (const auto& rechnen : {+[] { F::PositionspreisBerechnen(1); }, +[] { F::ZubehoerpreisBerechnen(1); },
                                +[] { F::GesamtpreiseAktualisieren(); }}) {
        meldungen.clear();
        rechnen();
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0], "Die Auftragsdatenbank '" + T::PfadAuftragsdaten +
                                    "' ist schreibgeschützt. Die Preise wurden nicht geändert.");
    }
    T::ConAuftragsdaten.reset();
    EXPECT_TRUE(wert(A::Positionen(), 1, "AutoEP").isNull());
    EXPECT_TRUE(wert(A::Zubehoer(), 1, "GP").isNull());
    EXPECT_EQ(zelle(pb.GridPositionen, 1, "AutoEP"), "");
}

TEST_F(Preisberechnung, ZubehoerpreisAusSeinenBestandteilen)
{
    position(1);
    auftrag().execute("UPDATE " + A::Positionen() + " SET Rasterpreis = 800 WHERE ID = 1");
    const auto tabelle = [](double m2, const char* art, double aufschlag = 0) {
        return Spalten{{"Preistabelle", Value("PTZ_Test")}, {"PreisSchluesselFeldX", Value("Einbaumass1")},
                       {"PreisSchluesselFeldY", Value("Einbaumass2")}, {"Einbaumass1", Value(100.0)},
                       {"Einbaumass2", Value(100.0)}, {"IstProLfdmM", Value(2)}, {"M2", Value(m2)},
                       {"Preistabellenzugriffsart", Value(art)}, {"AufschlagProzAufPreistabelle", Value(aufschlag)}};
    };
    auto mit = [](Spalten s, const char* spalte, Value w) { s[spalte] = w; return s; };
    struct Fall {
        Spalten spalten;
        double autoEP, gp;
    } faelle[] = {
        {{{"PreisFix", Value(20.0)}, {"LfdmPreisM1", Value(15.0)}, {"M1", Value(1200.0)}}, 38, 38},
        {{{"QmPreisM1M2", Value(50.0)}, {"M1", Value(1000.0)}, {"M2", Value(2000.0)}}, 100, 100},
        {{{"AufschlagProzAufRasterpreis", Value(10.0)}}, 80, 80},
        {tabelle(1500, ""), 45, 45},
        {tabelle(1500, "", 20), 54, 54},
        {{{"PreisFix", Value(12.0)}, {"MinPreis", Value(25.0)}}, 25, 25},
        {{{"PreisFix", Value(30.0)}, {"MinPreis", Value(25.0)}}, 30, 30},
        {{{"PreisFix", Value(30.0)}, {"MinPreis", Value(0.0)}}, 30, 30},
        // Glazing bars: the price per metre is for all bars of the pattern together.
        {{{"Visualisierungsschluessel", Value(200)}, {"LfdmPreisM1", Value(12.0)}, {"M1", Value(2000.0)}, {"Anzahl", Value(4.0)}}, 6, 24},
        {{{"Visualisierungsschluessel", Value(205)}, {"LfdmPreisM1", Value(12.0)}, {"M1", Value(2000.0)}, {"Anzahl", Value(4.0)}}, 24, 96},
        // Exact keys in any letter case; a trailing blank is not the exact mode.
        {mit(tabelle(1000, "exakt"), "Einbaumass1", Value(150.0)), 0, 0},
        {mit(tabelle(1000, "EXAKT "), "Einbaumass1", Value(150.0)), 40, 40},
        {mit(tabelle(1000, ""), "PreisSchluesselFeldX", Value("GibtsNicht")), 30, 30},
        {{{"PreisFix", Value(10.0)}, {"Anzahl", Value(2.5)}}, 10, 20},
        {{{"PreisFix", Value(10.0)}, {"Anzahl", Value(3.5)}}, 10, 40},
        {{{"PreisFix", Value(10.0)}, {"Anzahl", Value(0.0)}}, 10, 0},
        {{{"PreisFix", Value(10.0)}, {"EPmanuell", Value(0.0)}, {"EinkaufsRabattProzent", Value(20.0)}}, 10, 0},
    };
    std::int32_t id = 0;
    for (const auto& f : faelle) {
        Spalten s = f.spalten;
        s["IDfenster"] = Value("1");
        if (!s.count("Anzahl")) s["Anzahl"] = Value(1.0);
        zubehoer(++id, s);
        F::ZubehoerpreisBerechnen(id);
        EXPECT_NEAR(*pb.GridZubehoer.Zahl(pb.GridZubehoer.ZeileMit("ID", id), "AutoEP"), f.autoEP, 1e-9) << id;
        EXPECT_NEAR(zub(id, "GP"), f.gp, 1e-9) << id;
    }
    EXPECT_EQ(zelle(pb.GridZubehoer, 1, "AutoEP"), "38,00");
    EXPECT_EQ(zelle(pb.GridZubehoer, 9, "GP"), "24,00");
    EXPECT_EQ(zub(id, "PreisDerEinzelUnterposition"), 0);
    EXPECT_EQ(zub(id, "Einkaufspreis"), 8);
    EXPECT_EQ(zelle(pb.GridZubehoer, id, "DB"), "-8,00");
    ASSERT_EQ(meldungen.size(), 1u); // the exact key 150
    EXPECT_EQ(meldungen[0], "Der Preis für die Zubehörposition: '' konnte nicht ermittelt werden. In der Preistabelle: "
                            "'PTZ_Test' wurde kein Wert für x=150/y=100 gefunden werden. Der Einzelpreis dieser Position "
                            "wird auf Null gesetzt.");
}

// Prices are stored to the cent, whatever noise the sizes they are reckoned from carry: an outside
// sill at 38 € the running metre on a width widened from single precision (1299.9999523 mm) costs
// 49.40, not 49.3999982; a shutter's table price per running metre on 1234.5678 mm costs 37.04; its
// purchase price at 12,5 % off rounds its half cent up; and the window with both carries the sum of
// what its rows say (before: "976,720003461906 € × 1,00" on the calculation).
TEST_F(Preisberechnung, PreiseWerdenAufDenCentGespeichert)
{
    position(1, {{"EPmanuell", Value(927.32)}, {"Anzahl", Value(1.0)}});
    zubehoer(1, {{"IDfenster", Value("1")}, {"Anzahl", Value(1.0)}, {"LfdmPreisM1", Value(38.0)},
                 {"M1", Value(static_cast<double>(1.3f) * 1000)}, {"EinkaufsRabattProzent", Value(12.5)}});
    zubehoer(2, {{"IDfenster", Value("1")}, {"Anzahl", Value(3.0)}, {"Preistabelle", Value("PTZ_Test")},
                 {"PreisSchluesselFeldX", Value("Einbaumass1")}, {"PreisSchluesselFeldY", Value("Einbaumass2")},
                 {"Einbaumass1", Value(100.0)}, {"Einbaumass2", Value(100.0)}, {"IstProLfdmM", Value(1)},
                 {"M1", Value(1234.5678)}});
    F::ZubehoerpreiseBerechnen({1, 2});
    F::PositionspreisBerechnen(1);
    F::GesamtpreiseAktualisieren();
    // Every digit of the stored number, with a point.
    const auto text = [](double x) {
        std::string t = Zahlen::ZahlAlsText(x);
        std::replace(t.begin(), t.end(), ',', '.');
        return t;
    };
    EXPECT_EQ(text(zub(1, "PreisDerEinzelUnterposition")), "49.4");
    EXPECT_EQ(text(zub(1, "Einkaufspreis")), "43.23");
    EXPECT_EQ(text(zub(2, "PreisDerEinzelUnterposition")), "37.04");
    EXPECT_EQ(text(zub(2, "GP")), "111.12");
    EXPECT_EQ(text(pos(1, "GPinklZubehoer")), "1087.84");
    EXPECT_EQ(text(auftrag().queryValue("SELECT GP FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)}).toDouble()), "1087.84");
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Preisberechnung, ZubehoerMitKaputterPreistabelleBleibtWieEsWar)
{
    auto z = FeDiFunktionen::Verbindung(T::PfadZubehoer);
    z->execute("CREATE TABLE PTZ_Leer (ID INTEGER PRIMARY KEY, Hoehe INTEGER, \"100\" REAL)");
    std::int32_t id = 0;
    for (const char* tabelle : {"PTZ_Fehlt", "PTZ_Leer"}) {
        meldungen.clear();
        zubehoer(++id, {{"IDfenster", Value("1")}, {"PreisFix", Value(5.0)}, {"Preistabelle", Value(tabelle)},
                        {"UnterPositionsnummer", Value("01")}, {"GP", Value(3.0)}});
        F::ZubehoerpreisBerechnen(id);
        EXPECT_EQ(meldungen.size(), 1u) << tabelle;
        EXPECT_EQ(zub(id, "GP"), 3) << tabelle;
        EXPECT_EQ(zelle(pb.GridZubehoer, id, "AutoEP"), "") << tabelle;
    }
    EXPECT_EQ(meldungen[0], "Die Preistabelle 'PTZ_Leer' enthält für die Position '01' keinen Preis. Die Preise wurden nicht geändert.");
}

// The offer priced as the program prices it after its rows changed as a whole (the lists filled
// anew and the windows rebuilt): per window its accessory list in one write, then the window,
// then the offer's totals. A row that cannot be priced is reported and keeps its prices.
TEST_F(Preisberechnung, GanzesAngebotUndEineZubehoeraenderungWieDieListen)
{
    position(1, {{"Anzahl", Value(2.0)}});
    position(2, {{"Preistabelle", Value("PT_Fehlt")}, {"AutoEP", Value(7.0)}});
    zubehoer(1, {{"IDfenster", Value("1")}, {"PreisFix", Value(20.0)}, {"Anzahl", Value(3.0)}});
    zubehoer(2, {{"IDfenster", Value("2")}, {"AufschlagProzAufRasterpreis", Value(10.0)}, {"Anzahl", Value(1.0)}});
    for (std::int32_t fenster : {1, 2}) {
        pb.ListeFuellenZubehoer(fenster, false);
        F::PositionspreisBerechnen(fenster);
    }
    F::GesamtpreiseAktualisieren();
    EXPECT_EQ(meldungen.size(), 1u); // the missing table of position 2
    EXPECT_NEAR(zub(1, "GP"), 60, 1e-9);
    EXPECT_NEAR(pos(1, "GPinklZubehoer"), 2 * 1000 + 2 * 60, 1e-9);
    EXPECT_EQ(pos(2, "AutoEP"), 7);
    EXPECT_EQ(zub(2, "GP"), 0); // the window had no raw price yet
    EXPECT_NEAR(zahl("SELECT GP FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)}), 2120, 1e-9);

    // One accessory's quantity typed into its list: it, its window and the offer follow.
    pb.GridPositionen.SetRow(pb.GridPositionen.ZeileMit("ID", 1));
    pb.ListeFuellenZubehoer(1, false);
    Gitter& g = pb.GridZubehoer;
    g.SetRow(g.ZeileMit("ID", 1));
    g.SetCol(g.Spalte("Anzahl"));
    g.SetTextMatrix(g.Row(), g.Col(), "4");
    Zubehoerbearbeitung::AenderungenGridZubehoerInDB();
    EXPECT_EQ(zelle(pb.GridZubehoer, 1, "GP"), "80,00");
    EXPECT_EQ(zelle(pb.GridPositionen, 1, "GPinklZubehoer"), "2.160,00");
    EXPECT_NEAR(zahl("SELECT GP FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)}), 2160, 1e-9);
}

TEST_F(Preisberechnung, DemoZubehoerHatSeinenPreis)
{
    // Each demo accessory of the price components, on a 1000 x 1000 window (raw price 1000).
    position(1);
    F::PositionspreisBerechnen(1);
    auto z = FeDiFunktionen::Verbindung(T::PfadZubehoer);
    const char* spalten[] = {"PreisFix", "LfdmPreisM1", "QmPreisM1M2", "IstProLfdmM", "Preistabelle", "Preistabellenzugriffsart",
                             "PreisSchluesselFeldX", "PreisSchluesselFeldY", "AufschlagProzAufRasterpreis",
                             "AufschlagProzAufPreistabelle", "MinPreis", "M1", "M2", "M3", "Visualisierungsschluessel"};
    const std::map<int, double> erwartet{{301, 45},  {302, 28},  {303, 35},  {304, 120},
                                         {305, 160}, {306, 149.5}, {307, 15},  {308, 0}};
    for (const auto& [gid, preis] : erwartet) {
        auto rs = z->query("SELECT * FROM G_Zubehoer WHERE ID = ?", {Value(gid)});
        ASSERT_FALSE(rs.eof()) << gid;
        Spalten s{{"IDfenster", Value("1")}, {"Anzahl", Value(1.0)}};
        for (const char* sp : spalten) s[sp] = rs.value(sp);
        zubehoer(gid, s);
        F::ZubehoerpreisBerechnen(gid);
        EXPECT_NEAR(zub(gid, "PreisDerEinzelUnterposition"), preis, 1e-9) << gid;
    }
    EXPECT_TRUE(meldungen.empty());
}

// A catalogue value that cannot be a price, quantity or discount stops the pricing: the message
// names the value, its table, row and column, and the row keeps the prices it had.
TEST_F(Preisberechnung, UnbrauchbarerKatalogwertWirdGemeldetUndAendertNichts)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        Value zelle;     // the price cell of the window's own table; Null: the table PT_Tausend
        Spalten spalten; // of the position row
        const char* wert;
        const char* spalte; // of the position row; the cell's column is "3000"
        const char* grund;
    } faelle[] = {
        {Value(inf), {}, "inf", "", "ist keine endliche Zahl"},
        {Value(-inf), {}, "-inf", "", "ist keine endliche Zahl"},
        {Value(-5.0), {}, "-5", "", "darf nicht negativ sein"},
        {Value(1e12), {}, "1e+12", "", "ist zu groß"},
        {Value::null(), {{"Anzahl", Value(-3.0)}}, "-3", "Anzahl", "darf nicht negativ sein"},
        {Value::null(), {{"Anzahl", Value(inf)}}, "inf", "Anzahl", "ist keine endliche Zahl"},
        {Value::null(), {{"Anzahl", Value(1e9)}}, "1e+09", "Anzahl", "ist zu groß"},
        {Value::null(), {{"EinkaufsRabattProzent", Value(150.0)}}, "150", "EinkaufsRabattProzent", "ist zu groß"},
        {Value::null(), {{"EinkaufsRabattProzent", Value(inf)}}, "inf", "EinkaufsRabattProzent", "ist keine endliche Zahl"},
    };
    std::int32_t id = 0;
    for (const auto& f : faelle) {
        Spalten s = f.spalten;
        s["AutoEP"] = Value(7.0);
        std::string stelle = A::Positionen() + "', Zeile '" + std::to_string(id + 1) + "', Spalte '" + f.spalte;
        if (!f.zelle.isNull()) {
            const std::string tabelle = "PT_Fall" + std::to_string(id + 1);
            unterbau().execute("CREATE TABLE " + tabelle + " (ID INTEGER PRIMARY KEY, Hoehe INTEGER, \"3000\" REAL, Status INTEGER)");
            unterbau().execute("INSERT INTO " + tabelle + " (Hoehe, \"3000\", Status) VALUES (3000, ?, 0)", {f.zelle});
            s["Preistabelle"] = Value(tabelle);
            stelle = tabelle + "', Zeile '3000', Spalte '3000";
        }
        position(++id, s);
        meldungen.clear();
        F::PositionspreisBerechnen(id);
        ASSERT_EQ(meldungen.size(), 1u) << stelle;
        EXPECT_EQ(meldungen[0], std::string("Der Wert '") + f.wert + "' in der Tabelle '" + stelle + "' " + f.grund +
                                    ". Die Preise wurden nicht geändert.");
        EXPECT_EQ(pos(id, "AutoEP"), 7) << stelle;
        EXPECT_TRUE(wert(A::Positionen(), id, "GP").isNull()) << stelle;
    }
    // Surcharges that take the price below 0.
    position(++id, {{"KonturAufschlagAbs", Value(-1005.0)}, {"AutoEP", Value(7.0)}});
    meldungen.clear();
    F::PositionspreisBerechnen(id);
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Die Aufschläge der Position '010' ergeben den negativen Preis -5,00. "
                                                   "Die Preise wurden nicht geändert."}));
    EXPECT_EQ(pos(id, "AutoEP"), 7);
    // An accessory's quantity likewise, and the offer's totals do not count it.
    zubehoer(1, {{"IDfenster", Value("1")}, {"PreisFix", Value(20.0)}, {"Anzahl", Value(-3.0)}});
    meldungen.clear();
    F::ZubehoerpreisBerechnen(1);
    F::GesamtpreiseAktualisieren();
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_NE(meldungen[0].find("'-3' in der Tabelle '" + A::Zubehoer() + "', Zeile '1', Spalte 'Anzahl' darf nicht negativ sein"),
              std::string::npos) << meldungen[0];
    EXPECT_TRUE(wert(A::Zubehoer(), 1, "GP").isNull());
    EXPECT_TRUE(wert("Angebote", T::IDAngebot, "GP").isNull());
}

// The note that a size lies beyond the price table, or that an accessory priced by its measure
// has none, is said once: pricing again (as every rebuild does) repeats it only after an
// insertion or an explicit pricing of the offer.
TEST_F(Preisberechnung, NullpreisHinweisEinmalJePosition)
{
    position(1, {{"Aussenmassrahmenbreite", Value(3880.00011242606)}});
    zubehoer(1, {{"IDfenster", Value("1")}, {"QmPreisM1M2", Value(110.0)}, {"M1", Value(1200.0)}, {"M2", Value(0.0)},
                 {"Anzahl", Value(1.0)}, {"UnterPositionsnummer", Value("01.1")}});
    for (int mal = 0; mal < 2; ++mal) {
        F::PositionspreisBerechnen(1);
        F::ZubehoerpreisBerechnen(1);
    }
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_NE(meldungen[0].find("kein Wert für Breite=3880/Höhe=1000 gefunden"), std::string::npos) << meldungen[0];
    EXPECT_EQ(meldungen[1], "Die Zubehörposition '01.1' wird nach Fläche berechnet, aber ihr Maß M2 ist leer oder 0. "
                            "Dieser Teil ihres Preises ist 0,00.");
    F::PreismeldungenFreigeben();
    F::PositionspreisBerechnen(1);
    EXPECT_EQ(meldungen.size(), 3u);
}

} // namespace
} // namespace angebotstest
