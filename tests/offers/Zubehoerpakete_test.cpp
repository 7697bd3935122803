// Accessory packages inserted into the current window position: which rows are valid today, what
// each row copies, accessories that are not in the catalogue, the offer's chosen package and
// package tables that cannot be read.
#include "EinfuegenTestumgebung.h"

#include "offers/FeDiFunktionenZubehoermasse.h"
#include "offers/FeDiFunktionenZubehoerpakete.h"
#include "offers/FeDiFunktionenZubehoerpositionen.h"
#include "offers/Zubehoerbearbeitung.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <cstdio>

using namespace angebotstest;

namespace {

// A day relative to today, as ISO text ("2026-03-16") or German text ("16.03.2026").
std::string tag(int tage, bool deutsch = false)
{
    using namespace std::chrono;
    const auto jetzt = system_clock::to_time_t(system_clock::now() + days(tage));
    std::tm t{};
    localtime_r(&jetzt, &t);
    char text[40]; // room for three numbers of any size: no date is cut off
    if (deutsch) std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    else std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

struct Paketzeile {
    Value ZubehoerID = 6;
    Value Herstellerkennung = "NORDHOLZ";
    Value DatumVon = "2000-01-01";
    Value DatumBis = "2999-12-31";
    Value Status = 0;
    Value Anzahl = 1;
    Value Lage = "";
    Value Innenfarbe = Value::null();
    Value InnenfarbeHerstellerkennung = "";
    Value M1 = 1000; // a measure, so that accessories priced by the metre cost something
    Value M2 = 0;
    Value manuEP = "-1";
    Value Feld = Value::null();
};

class Zubehoerpakete : public EinfuegenTest {
protected:
    void SetUp() override
    {
        EinfuegenTest::SetUp();
        einfuegen("Festverglasung"); // a position without a standard package
        fenster = element->ID_Position;
        ASSERT_GT(fenster, 0) << alleNachrichten();
        // The manual price column of the sub-positions, where the offer's template lacks it.
        if (!auftrag().column(zubehoerTabelle(), "EPmanuell"))
            auftrag().execute("ALTER TABLE " + zubehoerTabelle() + " ADD COLUMN EPmanuell REAL");
    }

    void paket(const std::string& name, const std::vector<Paketzeile>& zeilen)
    {
        unterbau().execute("SELECT * INTO " + name + " FROM ZP_Schema WHERE 0 = 1");
        for (const auto& z : zeilen)
            unterbau().execute("INSERT INTO " + name +
                                   " (ZubehoerID, Herstellerkennung, DatumVon, DatumBis, Status, Anzahl, Lage, Innenfarbe, "
                                   "InnenfarbeHerstellerkennung, M1, M2, M3, manuEP, Feld) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?)",
                               {z.ZubehoerID, z.Herstellerkennung, z.DatumVon, z.DatumBis, z.Status, z.Anzahl, z.Lage,
                                z.Innenfarbe, z.InnenfarbeHerstellerkennung, z.M1, z.M2, z.manuEP, z.Feld});
    }
    // The window's sub-positions in the order they were added: accessory ID and one column.
    std::vector<std::string> unterpositionen(const std::string& spalte = "IDinTabelle")
    {
        std::vector<std::string> werte;
        auto rs = auftrag().query("SELECT " + spalte + " FROM " + zubehoerTabelle() + " WHERE IDfenster = ? ORDER BY ID",
                                  {Value(std::to_string(fenster))});
        for (; !rs.eof(); rs.moveNext()) werte.push_back(rs.value(0).toText());
        return werte;
    }

    std::int32_t fenster = 0;
};

using Texte = std::vector<std::string>;

TEST_F(Zubehoerpakete, DreiVonFuenfZeilenInTabellenfolge)
{
    Paketzeile gueltig, zurueckgezogen, abgelaufen, abHeute, bisHeute;
    gueltig.ZubehoerID = 6;
    zurueckgezogen.ZubehoerID = 10, zurueckgezogen.Status = 1;
    abgelaufen.ZubehoerID = 40, abgelaufen.DatumBis = tag(-1);
    abHeute.ZubehoerID = 4, abHeute.DatumVon = tag(0);
    bisHeute.ZubehoerID = 10, bisHeute.DatumVon = "01.01.2000", bisHeute.DatumBis = tag(0, true);
    paket("ZP_Test", {gueltig, zurueckgezogen, abgelaufen, abHeute, bisHeute});
    FeDiFunktionen::ZubehoerpaketEinfuegen("ZP_Test");
    EXPECT_EQ(unterpositionen(), (Texte{"6", "4", "10"}));
    EXPECT_TRUE(ui->nachrichten.empty() && meldungen.empty()) << alleNachrichten();
    // The accessory list shows the window's sub-positions; the flag is down again.
    EXPECT_EQ(pb.GridZubehoer.Rows(), 4);
    EXPECT_FALSE(T::ZubehoerpaketWirdEingefuegt);
}

TEST_F(Zubehoerpakete, GueltigNurVonBisEinschliesslichUndNichtZurueckgezogen)
{
    struct Fall {
        Value von, bis, status;
        bool eingefuegt;
    };
    const Fall faelle[] = {
        {tag(1), "2999-12-31", 0, false},        {"2000-01-01", tag(-1), 0, false},
        {tag(0), tag(0), 0, true},               {tag(0, true), tag(0, true), 0, true},
        {"2000-01-01", "2999-12-31", 1, false},  {"2000-01-01", "2999-12-31", Value::null(), false},
        {Value::null(), "2999-12-31", 0, false}, {"bald", "2999-12-31", 0, false},
    };
    int n = 0;
    for (const auto& f : faelle) {
        Paketzeile z;
        z.DatumVon = f.von, z.DatumBis = f.bis, z.Status = f.status;
        const std::string name = "ZP_Fall" + std::to_string(++n);
        paket(name, {z});
        const auto vorher = unterpositionen().size();
        FeDiFunktionen::ZubehoerpaketEinfuegen(name);
        EXPECT_EQ(unterpositionen().size() - vorher, f.eingefuegt ? 1u : 0u)
            << f.von.toText() << " … " << f.bis.toText() << " Status " << f.status.toText();
    }
}

TEST_F(Zubehoerpakete, ZeileGibtIhreWerteDerUnterpositionMit)
{
    Paketzeile sprossen, griff;
    sprossen.ZubehoerID = 4, sprossen.Herstellerkennung = "nordholz", sprossen.Anzahl = 2;
    sprossen.Innenfarbe = 30, sprossen.InnenfarbeHerstellerkennung = "alvero";
    sprossen.M1 = 1300, sprossen.M2 = Value::null(), sprossen.manuEP = "125,50";
    griff.ZubehoerID = 6;
    paket("ZP_Werte", {sprossen, griff});
    FeDiFunktionen::ZubehoerpaketEinfuegen("ZP_Werte");
    ASSERT_EQ(unterpositionen(), (Texte{"4", "6"})) << alleNachrichten();
    EXPECT_EQ(unterpositionen("Anzahl"), (Texte{"2", "1"}));
    EXPECT_EQ(unterpositionen("Lage")[0], "Kreuz"); // an empty place keeps the accessory's own
    EXPECT_EQ(unterpositionen("FarbeInnen")[0], "30");
    EXPECT_EQ(unterpositionen("FarbeInnenHerstellerkennung")[0], "ALVERO");
    EXPECT_EQ(unterpositionen("M1")[0], "1300");
    EXPECT_EQ(unterpositionen("M2")[0], "0"); // a field without a value
    EXPECT_EQ(unterpositionen("M3")[0], "0");
    EXPECT_EQ(unterpositionen("EPmanuell"), (Texte{"125.5", ""})); // "-1": no manual price
}

TEST_F(Zubehoerpakete, FehlendesZubehoerWirdUebersprungenUndGemeldet)
{
    Paketzeile griff, fehlt, fremd, bank;
    griff.ZubehoerID = 6, griff.Anzahl = 2;
    fehlt.ZubehoerID = 999, fehlt.Anzahl = 7;
    fremd.ZubehoerID = 6, fremd.Herstellerkennung = "UNBEKANNT", fremd.Anzahl = 9;
    bank.ZubehoerID = 10, bank.Anzahl = 3;
    paket("ZP_Luecken", {griff, fehlt, fremd, bank});
    FeDiFunktionen::ZubehoerpaketEinfuegen("ZP_Luecken");
    EXPECT_EQ(unterpositionen(), (Texte{"6", "10"}));
    EXPECT_EQ(unterpositionen("Anzahl"), (Texte{"2", "3"})); // nothing written into a neighbour
    ASSERT_EQ(ui->nachrichten.size(), 1u) << alleNachrichten();
    EXPECT_NE(ui->nachrichten[0].find("ZP_Luecken"), std::string::npos);
    EXPECT_NE(ui->nachrichten[0].find("999 (NORDHOLZ)"), std::string::npos);
    EXPECT_NE(ui->nachrichten[0].find("6 (UNBEKANNT)"), std::string::npos);
}

// A number of a valid row that cannot be taken refuses the whole package before anything is
// inserted, naming the value, its table and column.
TEST_F(Zubehoerpakete, UnbrauchbareZahlVerweigertDasPaket)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        const char* feld;
        Value wert;
        const char* text;
        const char* grund;
    } faelle[] = {
        {"Anzahl", Value(-3.0), "-3", "darf nicht negativ sein"}, {"Anzahl", Value(inf), "inf", "ist keine endliche Zahl"},
        {"Anzahl", Value(1e9), "1e+09", "ist zu groß"},           {"ZubehoerID", Value(1e12), "1000000000000", "ist zu groß"},
        {"M1", Value(-inf), "-inf", "ist keine endliche Zahl"},   {"manuEP", Value("unendlich"), "unendlich", "ist keine Zahl"},
    };
    int n = 0;
    for (const auto& f : faelle) {
        Paketzeile gut, schlecht;
        const std::string feld = f.feld;
        (feld == "Anzahl" ? schlecht.Anzahl : feld == "ZubehoerID" ? schlecht.ZubehoerID : feld == "M1" ? schlecht.M1 : schlecht.manuEP) = f.wert;
        const std::string name = "ZP_Schlecht" + std::to_string(++n);
        paket(name, {gut, schlecht});
        ui->nachrichten.clear(), meldungen.clear();
        FeDiFunktionen::ZubehoerpaketEinfuegen(name);
        EXPECT_TRUE(unterpositionen().empty()) << feld;
        ASSERT_EQ(ui->nachrichten.size(), 1u) << alleNachrichten();
        for (const std::string& teil : {"'" + std::string(f.text) + "' in der Tabelle '" + name + "'", "Spalte '" + feld + "' " + f.grund,
                                       std::string("Das Zubehörpaket wurde nicht eingefügt.")})
            EXPECT_NE(ui->nachrichten[0].find(teil), std::string::npos) << ui->nachrichten[0];
    }
}

// A row without a status or with a date that is no date is left out, and said once.
TEST_F(Zubehoerpakete, UnvollstaendigeZeileWirdGemeldet)
{
    Paketzeile gut, ohneStatus, ohneDatum;
    ohneStatus.Status = Value::null(), ohneStatus.ZubehoerID = 10;
    ohneDatum.DatumBis = "bald", ohneDatum.ZubehoerID = 4;
    paket("ZP_Unvollstaendig", {gut, ohneStatus, ohneDatum});
    FeDiFunktionen::ZubehoerpaketEinfuegen("ZP_Unvollstaendig");
    EXPECT_EQ(unterpositionen(), (Texte{"6"}));
    ASSERT_EQ(ui->nachrichten.size(), 1u) << alleNachrichten();
    EXPECT_NE(ui->nachrichten[0].find("'ZP_Unvollstaendig' sind unvollständig"), std::string::npos) << ui->nachrichten[0];
    EXPECT_NE(ui->nachrichten[0].find(": „Status“ ist leer"), std::string::npos) << ui->nachrichten[0];
    EXPECT_NE(ui->nachrichten[0].find(": „DatumBis“ „bald“ ist kein Datum"), std::string::npos) << ui->nachrichten[0];
}

TEST_F(Zubehoerpakete, AngebotspaketAusDerEinstellungsdatei)
{
    struct Fall {
        std::string ini;
        const char* argument;
        std::size_t unterpositionen;
        const char* meldung; // "" for none
    };
    const Fall faelle[] = {
        {"", "", 0, ""},                                             // no choice for this offer
        {"[ZP_Angebote0Nordholz Fensterbau]\nNordholz IV 68=Fensterpaket\n", "", 0, ""}, // another offer's
        {ftAbschnitt() + "Nordholz IV 68=Fensterpaket\n", " ", 3, ""},
        {ftAbschnitt() + "Nordholz IV 68=Türpaket\n", "", 2, ""},
        {ftAbschnitt() + "Nordholz IV 68=Gibt es nicht\n", "", 0, "nicht enthalten"},
    };
    for (const auto& f : faelle) {
        auftrag().execute("DELETE FROM " + zubehoerTabelle());
        ui->nachrichten.clear(), meldungen.clear();
        ftIni(f.ini);
        FeDiFunktionen::ZubehoerpaketEinfuegen(f.argument);
        EXPECT_EQ(unterpositionen().size(), f.unterpositionen) << f.ini;
        if (*f.meldung) EXPECT_NE(alleNachrichten().find(f.meldung), std::string::npos) << alleNachrichten();
        else EXPECT_EQ(alleNachrichten(), "") << f.ini;
    }
}

TEST_F(Zubehoerpakete, UnlesbaresPaketWirdGemeldetUndAendertNichts)
{
    unterbau().execute("CREATE TABLE ZP_Ohne_Datum (ID INTEGER PRIMARY KEY, ZubehoerID INTEGER, Herstellerkennung TEXT, Status INTEGER)");
    unterbau().execute("INSERT INTO ZP_Ohne_Datum (ZubehoerID, Herstellerkennung, Status) VALUES (6, 'NORDHOLZ', 0)");
    paket("ZP_Gut", {Paketzeile{}});
    struct Fall {
        const char* tabelle;
        bool schreibgeschuetzt;
        const char* meldung;
    };
    const Fall faelle[] = {{"ZP_Fehlt", false, "'ZP_Fehlt' ist in der Datenbank"},
                           {"ZP_Ohne_Datum", false, "'ZP_Ohne_Datum' ist in der Datenbank"},
                           {"ZP_Gut", true, "schreibgeschützt"}};
    for (const auto& f : faelle) {
        ui->nachrichten.clear(), meldungen.clear();
        if (f.schreibgeschuetzt) {
            FeDiFunktionen::VerbindungsCacheLeeren();
            std::filesystem::permissions(T::PfadAuftragsdaten, std::filesystem::perms::owner_read,
                                         std::filesystem::perm_options::replace);
        }
        FeDiFunktionen::ZubehoerpaketEinfuegen(f.tabelle);
        EXPECT_TRUE(unterpositionen().empty()) << f.tabelle;
        EXPECT_NE(alleNachrichten().find(f.meldung), std::string::npos) << alleNachrichten();
    }
}

TEST_F(Zubehoerpakete, GespeichertesStandardzubehoerKommtMitDemTypWieder)
{
    // The window's accessories become its type's standard, kept in the type's own table.
    ASSERT_TRUE(FeDiFunktionen::ZubehoerNachIDHinzufuegen(100, "NORDHOLZ"));
    ASSERT_TRUE(FeDiFunktionen::ZubehoerNachIDHinzufuegen(6, "NORDHOLZ"));
    pb.ListeFuellenZubehoer(fenster, false);
    Zubehoerbearbeitung::StandardzubehoerSpeichern();
    const std::string typ = positionswert(fenster, "IDinTabelle").toText();
    EXPECT_EQ(unterbau().queryValue("SELECT ZPalways FROM T_Nordholz_IV68 WHERE ID = " + typ).toText(),
              "ZP_AUTO_T_Nordholz_IV68_" + typ);
    // A new window of the type brings them again.
    einfuegen("Festverglasung");
    fenster = element->ID_Position;
    EXPECT_EQ(unterpositionen(), (Texte{"100", "6"})) << alleNachrichten();
}

// An insect screen taken from its field's width and height less 10 mm, on no field in the
// catalogue, its bounds 500 mm and above: its insertion meets the lower bound twice (-10 becomes
// 500). A package that puts it on the window's field takes both measures over from there at
// once, so the user is told only of a bound that stops a measure as the row then stands: one on
// the field, the insertion's where the package's field is none of the window's, none where the
// package gives the measure. Inserted by hand, with no package, each bound it meets is told.
TEST_F(Zubehoerpakete, JedeKlemmungWirdEinmalGesagt)
{
    const std::string feld = AktuellesFenster().GetOrtErstesFeldOhneChilds();
    const double breite = *Zubehoermasse::Feldmass(AktuellesFenster(), Zubehoermasse::Quelle::Feldbreite, feld);
    const double hoehe = *Zubehoermasse::Feldmass(AktuellesFenster(), Zubehoermasse::Quelle::Feldhoehe, feld);
    struct Fall {
        const char* was;
        Value paketfeld, paketM1;
        double m1Max;
        double m1, m2;
        int meldungenM1, meldungenM2;
        bool vonHand = false; // inserted by hand from the catalogue, with no package
    };
    const Fall faelle[] = {
        {"auf dem Feld frei", Value(feld), Value(""), 6000, breite - 10, hoehe - 10, 0, 0},
        {"auf dem Feld an der oberen Grenze", Value(feld), Value(""), breite - 100, breite - 100, hoehe - 10, 1, 0},
        {"auf keinem Feld des Fensters", Value::null(), Value(""), 6000, 500, 500, 1, 1},
        {"Länge aus dem Paket", Value(feld), Value(1111), 1000, 1111, hoehe - 10, 0, 0},
        {"von Hand eingefügt", Value::null(), Value(""), 6000, 500, 500, 1, 1, true},
    };
    auto zubehoer = FeDiFunktionen::Verbindung(T::PfadZubehoer);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        zubehoer->execute("DELETE FROM G_Zubehoer WHERE ID = 900");
        zubehoer->execute("INSERT INTO G_Zubehoer SELECT * FROM G_Zubehoer WHERE ID = 61 AND Herstellerkennung = 'ALVERO'");
        zubehoer->execute("UPDATE G_Zubehoer SET ID = 900, Herstellerkennung = 'NORDHOLZ', StdFeld = '', M1 = 0, M2 = 0, "
                          "M1Min = 500, M2Min = 500, M1Max = ?, M2Max = 6000 WHERE ID = 61 AND Herstellerkennung = 'ALVERO' "
                          "AND rowid = (SELECT MAX(rowid) FROM G_Zubehoer)",
                          {Value(f.m1Max)});
        unterbau().execute("DROP TABLE IF EXISTS ZP_Klemmen");
        Paketzeile schutz;
        schutz.ZubehoerID = 900, schutz.Feld = f.paketfeld, schutz.M1 = f.paketM1, schutz.M2 = "";
        paket("ZP_Klemmen", {schutz});
        auftrag().execute("DELETE FROM " + zubehoerTabelle());
        meldungen.clear(), ui->nachrichten.clear();
        if (f.vonHand) {
            auto katalogzeile = zubehoer->query("SELECT * FROM G_Zubehoer WHERE ID = 900 AND Herstellerkennung = 'NORDHOLZ'");
            Positionsbearbeitung::Aktuell().ZubehoerHinzufuegen(katalogzeile, false, "NORDHOLZ");
        } else {
            FeDiFunktionen::ZubehoerpaketEinfuegen("ZP_Klemmen");
        }
        ASSERT_EQ(unterpositionen(), (Texte{"900"})) << alleNachrichten();
        EXPECT_EQ(unterpositionen("M1"), (Texte{Value(f.m1).toText()}));
        EXPECT_EQ(unterpositionen("M2"), (Texte{Value(f.m2).toText()}));
        const auto gesagt = [&](int n) {
            const std::string text = "Der übernommene Wert für M" + std::to_string(n) + " wurde an die Min/Max-Grenzen angepasst.";
            return std::count(meldungen.begin(), meldungen.end(), text) +
                   std::count(ui->nachrichten.begin(), ui->nachrichten.end(), text);
        };
        EXPECT_EQ(gesagt(1), f.meldungenM1) << alleNachrichten();
        EXPECT_EQ(gesagt(2), f.meldungenM2) << alleNachrichten();
    }
}

// A sill's length typed into the accessory list (the sill follows the frame's width plus 60 mm;
// 1200 mm is typed against it) and saved as the type's standard accessory: a new window of the
// type in an element as wide or wider brings the sill at 1200 mm, priced at its 38 €/m.
TEST_F(Zubehoerpakete, EineGetippteLaengeKommtMitDemStandardzubehoerWieder)
{
    ASSERT_TRUE(FeDiFunktionen::ZubehoerNachIDHinzufuegen(10, "NORDHOLZ"));
    const std::int32_t bank = pb.LetzteZubehoerID;
    pb.ListeFuellenZubehoer(fenster, false);
    auto& liste = pb.GridZubehoer;
    const int zeile = liste.ZeileMit("ID", bank);
    ASSERT_GT(zeile, 0);
    liste.SetRow(zeile);
    liste.SetCol(liste.Spalte("M1"));
    liste.SetTextMatrix(zeile, liste.Spalte("M1"), "1200");
    Zubehoerbearbeitung::AenderungenGridZubehoerInDB();
    ASSERT_EQ(unterpositionen("M1"), (Texte{"1200"})) << alleNachrichten();
    Zubehoerbearbeitung::StandardzubehoerSpeichern();
    for (const double breite : {1.25, 1.55}) {
        SCOPED_TRACE(breite);
        element->Breite = breite;
        element->Polypunkte.Item(1)->X = breite;
        element->Polypunkte.Item(4)->X = breite;
        einfuegen("Festverglasung");
        fenster = element->ID_Position;
        EXPECT_EQ(positionswert(fenster, "Aussenmassrahmenbreite").toDouble(), breite * 1000);
        EXPECT_EQ(unterpositionen("IDinTabelle"), (Texte{"10"})) << alleNachrichten();
        EXPECT_EQ(unterpositionen("M1"), (Texte{"1200"}));
        EXPECT_EQ(unterpositionen("GP"), (Texte{"45.6"}));
    }
}

} // namespace
