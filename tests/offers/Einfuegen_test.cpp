// Inserting a window type into the marked facade element: the position row, its division and
// contour rows, the numbers, the packages, replacing a window, and bad input that changes nothing.
#include "EinfuegenTestumgebung.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "offers/Feldaufteilungsbearbeitung.h"
#include "offers/Positionswerte.h"
#include "windows/CFeld.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"
#include "geometry/MathModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace angebotstest;

namespace {

using Einfuegen = EinfuegenTest;

TEST_F(Einfuegen, TypWirdPositionDesElementsMitSeinenZeilen)
{
    einfuegen("Dreh-Kipp links");
    const std::int32_t id = element->ID_Position;
    ASSERT_GT(id, 0) << alleNachrichten();
    // The element's size, whatever the type's limits (450 … 1300 wide, 500 … 2300 high).
    EXPECT_DOUBLE_EQ(positionswert(id, "Aussenmassrahmenbreite").toDouble(), 1250);
    EXPECT_DOUBLE_EQ(positionswert(id, "Aussenmassrahmenhoehe").toDouble(), 2400);
    EXPECT_EQ(positionswert(id, "Positionsnummer").toText(), "01");
    EXPECT_EQ(positionswert(id, "Kundenpositionsnummer").toText(), "01");
    EXPECT_EQ(positionswert(id, "IDinTabelle").toInt(), 3);
    EXPECT_EQ(positionswert(id, "Anzahl").toInt(), 1);
    EXPECT_EQ(positionswert(id, "Bestellen").toText(), "ja");
    EXPECT_EQ(positionswert(id, "Stammdatenbankname").toText(), "talv-unterbau.mdb");
    EXPECT_EQ(positionswert(id, "Tabellenname").toText(), "T_Nordholz_IV68");
    EXPECT_EQ(positionswert(id, "Hersteller").toText(), "Nordholz Fensterbau");
    EXPECT_EQ(positionswert(id, "Profilsystem").toText(), "Nordholz IV 68");
    EXPECT_EQ(positionswert(id, "ProfilsystemID").toInt(), 1);
    EXPECT_EQ(positionswert(id, "Materialklassentabelle").toText(), "MK_Nordholz_IV68");
    EXPECT_EQ(positionswert(id, "BezeichnungPrint").toText(), "Dreh-Kipp-Fenster, Anschlag links");
    EXPECT_EQ(positionswert(id, "FluegelaufteilungID").toInt(), 2);
    EXPECT_EQ(positionswert(id, "ZPalways").toText(), "ZP_Nordholz_Fenster");
    EXPECT_DOUBLE_EQ(positionswert(id, "EinkaufsRabattProzent").toDouble(), 32);
    EXPECT_EQ(positionswert(id, "VorgangsID").toInt(), T::IDAngebot);

    // One division and one contour row under the position's name, copies of the type's rows.
    for (const char* tabelle : {"G_Feldaufteilungen", "G_Konturen"}) {
        ASSERT_EQ(zeilenMitNamen(tabelle, id), 1) << tabelle;
        auto kopie = auftrag().query(std::string("SELECT * FROM ") + tabelle + " WHERE Bezeichnung = ?",
                                     {Value(Angebotstabellen::Positionsname(id))});
        auto typ = unterbau().query(std::string("SELECT * FROM ") + tabelle + " WHERE ID = 1");
        for (int i = 2; i < typ.fieldCount(); ++i) EXPECT_EQ(kopie.value(i), typ.value(i)) << tabelle << " " << typ.fieldName(i);
    }
    EXPECT_NE(unterbau().queryValue("SELECT Bezeichnung FROM G_Feldaufteilungen WHERE ID = 1").toText(),
              Angebotstabellen::Positionsname(id));
    // The grid lists it as its current row; the type's standard package gave three accessories.
    EXPECT_EQ(pb.GridPositionen.Zahl(pb.GridPositionen.Row(), "ID"), id);
    EXPECT_EQ(anzahlZubehoer(id), 3);
    EXPECT_FALSE(pb.PositionWirdHinzugefuegt);
    EXPECT_TRUE(ui->nachrichten.empty() && meldungen.empty()) << alleNachrichten();
}

TEST_F(Einfuegen, NummerFolgtAufDieHoechsteMitZweiStellen)
{
    struct Fall {
        std::vector<const char*> vorhanden;
        const char* erwartet;
    };
    const Fall faelle[] = {{{}, "01"}, {{"01", "09"}, "10"}, {{"99"}, "100"}, {{"100", "7", "12"}, "101"}};
    for (const auto& f : faelle) {
        auftrag().execute("DELETE FROM " + positionen());
        for (const char* n : f.vorhanden)
            auftrag().execute("INSERT INTO " + positionen() + " (Positionsnummer) VALUES (?)", {Value(n)});
        element->ID_Position = 0;
        einfuegen("Festverglasung");
        ASSERT_GT(element->ID_Position, 0) << alleNachrichten();
        EXPECT_EQ(positionswert(element->ID_Position, "Positionsnummer").toText(), f.erwartet);
        EXPECT_EQ(positionswert(element->ID_Position, "Kundenpositionsnummer").toText(), f.erwartet);
    }
}

TEST_F(Einfuegen, ZweiterTypErsetztDasFensterDesElements)
{
    einfuegen("Dreh-Kipp links");
    const std::int32_t alt = element->ID_Position;
    ASSERT_EQ(anzahlZubehoer(alt), 3);
    einfuegen("Terrassentür");
    const std::int32_t neu = element->ID_Position;
    ASSERT_GT(neu, alt) << alleNachrichten();
    EXPECT_EQ(anzahlPositionen(), 1);
    EXPECT_EQ(anzahlZubehoer(alt), 0);
    EXPECT_EQ(anzahlZubehoer(neu), 2); // the door package
    EXPECT_EQ(positionswert(neu, "Positionsnummer").toText(), "02");
    EXPECT_EQ(pb.GridPositionen.ZeileMit("ID", alt), 0);
    EXPECT_GT(pb.GridPositionen.ZeileMit("ID", neu), 0);
}

// The demo catalogue's window sized to order is built and priced like its sibling of equal parts,
// and each of its three widths may be set: a width chosen for the first part goes into the
// position's division and the window is built anew with it.
TEST_F(Einfuegen, DemotypNachMassWirdGebautBepreistUndGeteilt)
{
    einfuegen("Dreiteilig");
    const double preisGleich = positionswert(element->ID_Position, "PreisDerEinzelposition").toDouble();
    einfuegen("Dreiteilig nach Maß");
    const std::int32_t id = element->ID_Position;
    ASSERT_GT(id, 0) << alleNachrichten();
    EXPECT_GT(preisGleich, 0);
    EXPECT_EQ(positionswert(id, "PreisDerEinzelposition").toDouble(), preisGleich);
    ASSERT_TRUE(T::FensterAufgebaut);
    auto breite = [](std::int32_t feld) {
        double minX, maxX, minY, maxY;
        MathModule::GetMinMaxXY(*AktuellesFenster().Felder.Item(feld)->Poly, minX, maxX, minY, maxY);
        return maxX - minX;
    };
    ASSERT_EQ(AktuellesFenster().Felder.Count(), 4); // the whole and its three parts
    EXPECT_NEAR(breite(2), 1.25 / 3, 1e-6);

    Feldaufteilungsbearbeitung arbeit;
    arbeit.Aktivieren(id);
    for (const char* ort : {"1", "2", "3"}) {
        arbeit.Weiter();
        ASSERT_EQ(arbeit.Label2, ort);
        EXPECT_TRUE(arbeit.Breite.sichtbar && arbeit.Breite.aktiviert) << ort;
        EXPECT_EQ(arbeit.Breite.art, Feldaufteilungsbearbeitung::Art::Restwert) << ort;
    }
    arbeit.Aktivieren(id);
    arbeit.Weiter();
    arbeit.Breite.art = Feldaufteilungsbearbeitung::Art::Relativ;
    arbeit.Breite.prozent = "50";
    ASSERT_TRUE(arbeit.Uebernehmen(FeDiFunktionen::Teilungsachse::Breite)) << alleNachrichten();
    EXPECT_EQ(zahl("SELECT TeilungBreiteFeld1Proz FROM G_Feldaufteilungen WHERE Bezeichnung = ?",
                   {Value(Angebotstabellen::Positionsname(id))}),
              50);
    EXPECT_NEAR(breite(2), 1.25 / 2, 1e-6);
    EXPECT_TRUE(ui->nachrichten.empty() && meldungen.empty()) << alleNachrichten();
}

// An offer copy may hand out the ID of a position removed before the copy; that position's rows
// still carry the name, and the window must read the new type's rows.
TEST_F(Einfuegen, AlteZeilenMitDemNeuenNamenWeichen)
{
    const std::string name = Angebotstabellen::Positionsname(1);
    auftrag().execute("INSERT INTO G_Feldaufteilungen (Bezeichnung, AnzTeilungBreite) VALUES (?, 7)", {Value(name)});
    auftrag().execute("INSERT INTO G_Konturen (Bezeichnung, anzpunkte) VALUES (?, 5)", {Value(name)});
    einfuegen("Festverglasung Giebel");
    ASSERT_EQ(element->ID_Position, 1) << alleNachrichten();
    EXPECT_EQ(zeilenMitNamen("G_Feldaufteilungen", 1), 1);
    EXPECT_EQ(zeilenMitNamen("G_Konturen", 1), 1);
    EXPECT_EQ(zahl("SELECT anzpunkte FROM G_Konturen WHERE Bezeichnung = ?", {Value(name)}), 1);
}

TEST_F(Einfuegen, AngebotspaketNurFuerEchteFenster)
{
    struct Fall {
        const char* typ;
        std::int64_t zubehoer; // the type's own package and the offer's door package
    };
    const Fall faelle[] = {{"Leerposition", 0}, {"Festverglasung", 2}, {"Dreh-Kipp links", 5}};
    for (const auto& f : faelle) {
        ftIni(ftAbschnitt() + "Nordholz IV 68=Türpaket\n");
        einfuegen(f.typ);
        ASSERT_GT(element->ID_Position, 0) << f.typ << ": " << alleNachrichten();
        EXPECT_EQ(anzahlZubehoer(element->ID_Position), f.zubehoer) << f.typ;
    }
}

// A caller whose type record stands on no row inserts nothing and is told so.
TEST_F(Einfuegen, TypsatzOhneZeileFuegtNichtsEin)
{
    auto leer = unterbau().query("SELECT * FROM T_Nordholz_IV68 WHERE ID = 0");
    EXPECT_EQ(pb.PositionEintragen(leer), 0);
    EXPECT_EQ(element->ID_Position, 0);
    EXPECT_EQ(anzahlPositionen(), 0);
    EXPECT_NE(alleNachrichten().find("Fenstertyp"), std::string::npos) << alleNachrichten();
}

TEST_F(Einfuegen, OhneTypenlisteOderSegmenteGeschiehtNichts)
{
    einfuegen("Dreh-Kipp links");
    const std::int32_t alt = element->ID_Position;
    const std::function<void()> faelle[] = {[&] { pb.Katalog.Typen.clear(); },
                                            [&] { CWintergarten::NeuesModell(); }};
    for (const auto& fall : faelle) {
        fall();
        ui->nachrichten.clear();
        pb.ListViewTypenDblClick();
        EXPECT_EQ(element->ID_Position, alt);
        EXPECT_EQ(anzahlPositionen(), 1);
        EXPECT_TRUE(ui->nachrichten.empty()) << alleNachrichten();
    }
}

// With no offer open (the order database could make none at the start or at "Neu"), a window is
// refused with what to do: mend the database, then "Datei" → "Neu" or a new start. Where the new
// offer was refused for a reason the program knows (here a disk with no room left), the refusal
// names that reason, not another program or write protection.
TEST_F(Einfuegen, OhneAngebotSagtDieAblehnungWieEsEinesGibt)
{
    for (const bool voll : {false, true}) {
        SCOPED_TRACE(voll ? "voller Datenträger" : "kein Grund bekannt");
        T::IDAngebot = 0;
        if (voll) {
            auftrag().execute("VACUUM");
            auftrag().execute("PRAGMA max_page_count = " + std::to_string(zahl("PRAGMA page_count")));
            EXPECT_THROW(FeDiFunktionen::NeuerVorgang(), TalvError);
            ASSERT_EQ(T::IDAngebot, 0);
        }
        ui->nachrichten.clear();
        einfuegen("Dreh-Kipp links");
        EXPECT_EQ(element->ID_Position, 0);
        const std::string gesagt = alleNachrichten();
        std::vector<std::string> teile = {"Es ist kein Angebot geöffnet", "„Datei“ → „Neu“", "starten Sie Talvenor erneut"};
        teile.push_back(voll ? "Auf dem Datenträger ist kein Platz mehr" : "anderes Programm");
        for (const auto& teil : teile) EXPECT_NE(gesagt.find(teil), std::string::npos) << teil << "\n" << gesagt;
        if (voll) {
            for (const char* falsch : {"anderes Programm", "schreibgeschützt"})
                EXPECT_EQ(gesagt.find(falsch), std::string::npos) << falsch << "\n" << gesagt;
        }
    }
}

// A goods group the table lacks gives no purchase discount: the window is inserted, and that is said once.
TEST_F(Einfuegen, FehlendeWarengruppeWirdGesagt)
{
    unterbau().execute("UPDATE T_Nordholz_IV68 SET IDWarengruppe = 999 WHERE ID = 5");
    einfuegen("Zweiflügelig Dreh-Kipp");
    const std::int32_t id = element->ID_Position;
    ASSERT_GT(id, 0) << alleNachrichten();
    EXPECT_EQ(ui->nachrichten, (std::vector<std::string>{
                                   "Die Warengruppe '999' des Fenstertyps 'Zweiflügelig Dreh-Kipp' fehlt in der Tabelle "
                                   "'G_Warengruppen'. Der Einkaufspreis ist gleich dem Verkaufspreis."}))
        << alleNachrichten();
    EXPECT_EQ(positionswert(id, "Einkaufspreis").toDouble(), positionswert(id, "PreisDerEinzelposition").toDouble());
}

// A price cell the window's price table cannot give (here -5 in the cell of 1250 x 2500) is told
// once per insertion, however often a rebuild prices the window; the window stays in the offer
// without a price of its own, which the calculation can tell.
TEST_F(Einfuegen, VerweigerterPreisWirdEinmalGesagtUndDiePositionBleibtOhnePreis)
{
    unterbau().execute("UPDATE P_Preise1 SET \"1250\" = -5 WHERE Hoehe = 2500");
    const auto verweigert = [&] {
        const auto& n = ui->nachrichten;
        return std::count_if(n.begin(), n.end(), [](const std::string& t) {
            return t.find("Der Wert '-5' in der Tabelle 'P_Preise1', Zeile '2500', Spalte '1250' darf nicht negativ sein.") !=
                   std::string::npos;
        });
    };
    einfuegen("Dreh-Kipp links");
    const std::int32_t id = element->ID_Position;
    ASSERT_GT(id, 0) << alleNachrichten();
    EXPECT_EQ(verweigert(), 1) << alleNachrichten();
    EXPECT_TRUE(positionswert(id, "PreisDerEinzelposition").isNull());
    EXPECT_TRUE(positionswert(id, "Rasterpreis").isNull());
    const auto zeilen = Positionswerte::PositionenLesen(auftrag(), positionen(), {id});
    ASSERT_EQ(zeilen.count(id), 1u);
    EXPECT_FALSE(zeilen.at(id).PreisVorhanden);

    // A rebuild prices it again without a word; after the next insertion lets the notes go, it
    // is told once more.
    FeDiFunktionen::PositionspreisBerechnen(id);
    EXPECT_EQ(verweigert(), 1);
    FeDiFunktionen::PreismeldungenFreigeben();
    FeDiFunktionen::PositionspreisBerechnen(id);
    EXPECT_EQ(verweigert(), 2) << alleNachrichten();
}

// Each refusal is told and leaves the element's window, its rows and the grid as they were.
struct Schlecht {
    const char* name;
    void (*vorbereiten)(EinfuegenTest& t);
    const char* meldung;
};

class SchlechteEingabe : public EinfuegenTest, public ::testing::WithParamInterface<Schlecht> {
public:
    void unterbauAendern(const std::string& sql) { unterbau().execute(sql); }
    void auftragAendern(const std::string& sql) { auftrag().execute(sql); }
    void keinTyp() { ui->platz = 0; }
};

void typAendern(EinfuegenTest& t, const char* sql) { static_cast<SchlechteEingabe&>(t).unterbauAendern(sql); }

const Schlecht kSchlecht[] = {
    {"NichtsMarkiert", [](EinfuegenTest&) { ModellUmgebung::Aktuell().MarkiertesFassadenelement.reset(); }, "markieren"},
    {"KeinTypGewaehlt", [](EinfuegenTest& t) { static_cast<SchlechteEingabe&>(t).keinTyp(); }, "Fenstertyp"},
    {"LeereFeldaufteilung",
     [](EinfuegenTest& t) { typAendern(t, "UPDATE T_Nordholz_IV68 SET FeldaufteilungID = NULL WHERE ID = 5"); },
     "keine Feldaufteilung"},
    {"FehlendeFeldaufteilung",
     [](EinfuegenTest& t) { typAendern(t, "UPDATE T_Nordholz_IV68 SET FeldaufteilungID = 999 WHERE ID = 5"); }, "fehlt"},
    {"FehlendeKontur", [](EinfuegenTest& t) { typAendern(t, "UPDATE T_Nordholz_IV68 SET KonturID = 999 WHERE ID = 5"); },
     "Kontur"},
    // Fails within the transaction, after the old window's rows went: they come back.
    {"PaketMitUnlesbaremPreis",
     [](EinfuegenTest& t) { typAendern(t, "UPDATE ZP_Nordholz_Fenster SET manuEP = 'zwölf' WHERE ZubehoerID = 6"); },
     "konnte nicht eingefügt werden"},
    {"FehlendeTypentabelle", [](EinfuegenTest&) { T::AktuelleTypentabelle = "T_Fehlt"; }, "T_Fehlt"},
    // Every value the window builder reads is checked before anything is written.
    {"MassOhneZahl", [](EinfuegenTest& t) { typAendern(t, "UPDATE T_Nordholz_IV68 SET MinBreite = 'breit' WHERE ID = 5"); },
     "Der Wert 'breit' in der Tabelle 'T_Nordholz_IV68', Zeile '5', Spalte 'MinBreite' ist keine Zahl."},
    {"TeilungUeber32Bit",
     [](EinfuegenTest& t) { typAendern(t, "UPDATE T_Nordholz_IV68 SET FluegelaufteilungID = 1e12 WHERE ID = 5"); },
     "Spalte 'FluegelaufteilungID' ist zu groß"},
    {"BauspalteFehltImAngebot",
     [](EinfuegenTest& t) { static_cast<SchlechteEingabe&>(t).auftragAendern("ALTER TABLE " + t.positionenName() + " DROP COLUMN MaxHoehe"); },
     "Die Spalte 'MaxHoehe' fehlt"},
    {"AufschlagUnendlich", [](EinfuegenTest& t) { typAendern(t, "UPDATE T_Nordholz_IV68 SET AufschlagProzent = 1e999 WHERE ID = 5"); },
     "Spalte 'AufschlagProzent' ist keine endliche Zahl"},
    {"RabattUeber100",
     [](EinfuegenTest& t) {
         typAendern(t, "UPDATE G_Warengruppen SET EinkaufsRabattProzent = 150 WHERE ID = (SELECT IDWarengruppe FROM T_Nordholz_IV68 WHERE ID = 5)");
     },
     "Spalte 'EinkaufsRabattProzent' ist zu groß. Das Fenster wird nicht eingefügt."},
    {"SchreibgeschuetzteAuftragsdatenbank",
     [](EinfuegenTest&) {
         FeDiFunktionen::VerbindungsCacheLeeren();
         std::filesystem::permissions(T::PfadAuftragsdaten, std::filesystem::perms::owner_read,
                                      std::filesystem::perm_options::replace);
     },
     "schreibgeschützt"},
};

TEST_P(SchlechteEingabe, WirdGemeldetUndAendertNichts)
{
    einfuegen("Dreh-Kipp links");
    const std::int32_t alt = element->ID_Position;
    ASSERT_GT(alt, 0) << alleNachrichten();
    const std::int64_t zubehoer = anzahlZubehoer(alt);
    const std::int64_t teilungen = zahl("SELECT COUNT(*) FROM G_Feldaufteilungen");
    const int zeilen = pb.GridPositionen.Rows();
    ui->nachrichten.clear(), meldungen.clear();
    waehlen("Zweiflügelig Dreh-Kipp");
    GetParam().vorbereiten(*this);
    pb.ListViewTypenDblClick();
    EXPECT_NE(alleNachrichten().find(GetParam().meldung), std::string::npos) << alleNachrichten();
    EXPECT_EQ(element->ID_Position, alt);
    EXPECT_EQ(anzahlPositionen(), 1);
    EXPECT_EQ(positionswert(alt, "IDinTabelle").toInt(), 3);
    EXPECT_EQ(anzahlZubehoer(alt), zubehoer);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM G_Feldaufteilungen"), teilungen);
    EXPECT_EQ(pb.GridPositionen.Rows(), zeilen);
}

INSTANTIATE_TEST_SUITE_P(Einfuegen, SchlechteEingabe, ::testing::ValuesIn(kSchlecht),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
