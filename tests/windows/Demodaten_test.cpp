// The demo window databases made from data/sql: every offered type has the columns the catalogue
// and the builder read, names rows that exist, and divides into fields that all have a sash kind;
// glazing-bar patterns fit the order database's template; accessories name colours and patterns
// that exist.
#include "FensterDatenbanken.h"
#include "FensterTestumgebung.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Inilesen.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "windows/CFluegelRahmenProfil.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using platform::db::Connection;
using platform::db::Value;
using namespace fenstertest;

namespace {

// The three demo databases are built once for the whole suite into one temporary folder, held by
// the static dir_. TearDownTestSuite deletes it, and the tests only read the files.
class Demodaten : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new testsupport::TempDir();
        for (const char* db : {"talv-unterbau", "Auftragsdaten", "Zubehoer"}) bauen(db);
    }
    static void TearDownTestSuite()
    {
        FeDiFunktionen::VerbindungsCacheLeeren();
        delete dir_;
    }
    // Called after each test, and once more at the suite's end before the folder is deleted.
    void TearDown() override { FeDiFunktionen::VerbindungsCacheLeeren(); }

    static void bauen(const std::string& name) { demoDatenbankBauen(pfad(name), name); }
    // For example, Zubehoer gives <folder>/Zubehoer.mdb; every test of the suite opens these same
    // files.
    static std::string pfad(const std::string& name) { return (dir_->path() / (name + ".mdb")).string(); }

    // Type tables of the profile systems whose Status is not 1; the later tests walk all types
    // through this list.
    static std::vector<std::string> typtabellen(Connection& unterbau)
    {
        std::vector<std::string> t;
        auto rs = unterbau.query("SELECT Fenstertypentabelle FROM G_Profilsysteme WHERE Status <> 1");
        for (; !rs.eof(); rs.moveNext()) t.push_back(rs.value(0).toText());
        return t;
    }

    static testsupport::TempDir* dir_;
};
testsupport::TempDir* Demodaten::dir_ = nullptr;

// True when at least one row of tabelle has spalte equal to wert. Table and column go into the SQL
// text, and only the value is bound.
bool hat(Connection& con, const std::string& tabelle, const std::string& spalte, const Value& wert)
{
    return con.queryValue("SELECT count(*) FROM " + tabelle + " WHERE " + spalte + " = ?", {wert}).toInt() > 0;
}

} // namespace

// Every type table must have all listed columns. Every type row must name existing division, sash
// division, contour and goods group rows and have positive start sizes. The flags demand an empty
// position, a type with key 20000, a contour with points and a row of Status 1.
TEST_F(Demodaten, JederTypHatDieSpaltenUndNenntVorhandeneZeilen)
{
    Connection unterbau(pfad("talv-unterbau"));
    const char* spalten[] = {"ID", "Artikelnummer", "BezeichnungZ1", "BezeichnungZ2", "BezeichnungZ3", "BezeichnungZ4",
                             "BezeichnungZ5", "BezeichnungPrint", "KonturID", "FeldaufteilungID", "FluegelaufteilungID",
                             "Preistabelle", "AufschlagProzent", "Bitmap", "ME", "Ueberschlag", "Falztiefe",
                             "IDProfilPfosten", "IDProfilRiegel", "IDProfilAussenrahmen", "IDProfilFluegelrahmen",
                             "MinBreite", "MinHoehe", "MaxBreite", "MaxHoehe", "BreiteTABELLEoFIXoVARIABEL",
                             "HoeheTABELLEoFIXoVARIABEL", "sONDERFORMEN", "ZPalways", "Visualisierungsschluessel",
                             "IDWarengruppe", "Status", "InitBreite", "InitHoehe"};
    const auto tabellen = typtabellen(unterbau);
    // Exactly two type tables are active in the demo data.
    ASSERT_EQ(tabellen.size(), 2u);
    int typen = 0;
    bool leerposition = false, nachAussen = false, kontur = false, zurueckgezogen = false;
    for (const std::string& t : tabellen) {
        for (const char* s : spalten) EXPECT_TRUE(unterbau.column(t, s)) << t << "." << s;
        auto rs = unterbau.query("SELECT * FROM " + t);
        // The loop also counts the types, which must reach at least 12 across both tables.
        for (; !rs.eof(); rs.moveNext(), ++typen) {
            const std::string name = t + "/" + rs.value("BezeichnungZ1").toText();
            EXPECT_TRUE(hat(unterbau, "G_Feldaufteilungen", "ID", rs.value("FeldaufteilungID"))) << name;
            EXPECT_TRUE(hat(unterbau, "G_Fluegelaufteilungen", "ID", rs.value("FluegelaufteilungID"))) << name;
            EXPECT_TRUE(hat(unterbau, "G_Konturen", "ID", rs.value("KonturID"))) << name;
            EXPECT_TRUE(hat(unterbau, "G_Warengruppen", "ID", rs.value("IDWarengruppe"))) << name;
            EXPECT_GT(rs.value("InitBreite").toInt(), 0) << name;
            EXPECT_GT(rs.value("InitHoehe").toInt(), 0) << name;
            leerposition |= rs.value("BezeichnungZ1").toText() == "Leerposition";
            nachAussen |= rs.value("Visualisierungsschluessel").toInt() == 20000;
            kontur |= unterbau.queryValue("SELECT anzpunkte FROM G_Konturen WHERE ID = ?", {rs.value("KonturID")}).toInt() > 0;
            zurueckgezogen |= rs.value("Status").toInt() == 1;
        }
    }
    EXPECT_GE(typen, 12);
    // Every sash frame profile a type names is in Data/RahmenProfileInnen.ini.
    const std::string altDatenPfad = TALVDeklarationen::DatenPfad;
    TALVDeklarationen::DatenPfad = testsupport::sourcePath("data/Data").string() + "/";
    for (const std::string& t : tabellen) {
        auto rs = unterbau.query("SELECT DISTINCT IDProfilFluegelrahmen FROM " + t);
        for (; !rs.eof(); rs.moveNext()) {
            CFluegelRahmenProfil profil;
            profil.Index = rs.value(0).toText();
            // A sash profile with no entry does not give a positive width or depth.
            EXPECT_GT(profil.GetData("Breite", true).toDouble(), 0) << t << " Profil " << profil.Index;
            EXPECT_GT(profil.GetData("Tiefe", true).toDouble(), 0) << t << " Profil " << profil.Index;
        }
    }
    TALVDeklarationen::DatenPfad = altDatenPfad;
    EXPECT_TRUE(leerposition && nachAussen && kontur && zurueckgezogen);
}

// Each type's division, copied into the order database as a position's row is, divides a unit of
// the type's start size, and every leaf has a sash kind that G_Fluegelarten knows.
TEST_F(Demodaten, JederTypTeiltSichUndJedesBlattHatEineFluegelart)
{
    Connection unterbau(pfad("talv-unterbau"));
    Connection auftrag(pfad("Auftragsdaten"));
    const auto spalten = auftrag.columnNames("G_Feldaufteilungen");
    ASSERT_EQ(spalten, unterbau.columnNames("G_Feldaufteilungen")); // rows are copied by position
    ASSERT_EQ(auftrag.columnNames("G_Konturen"), unterbau.columnNames("G_Konturen"));
    int position = 0;
    for (const std::string& t : typtabellen(unterbau)) {
        auto typ = unterbau.query("SELECT * FROM " + t);
        for (; !typ.eof(); typ.moveNext()) {
            // One name per type, Angebote1_1, Angebote1_2 and so on, so each division is copied
            // under its own name.
            const std::string name = "Angebote1_" + std::to_string(++position);
            feldaufteilungKopieren(unterbau, auftrag, typ.value("FeldaufteilungID"), name);

            const std::string was = t + "/" + typ.value("BezeichnungZ1").toText();
            // Start sizes are stored in millimetres and the window takes metres, e.g. 1230 becomes
            // 1.23.
            CFenster& f = rechteckFenster(typ.value("InitBreite").toDouble() / 1000, typ.value("InitHoehe").toDouble() / 1000);
            ASSERT_NO_THROW(FeDiFunktionen::FeldInBreiteTeilen(f, "", pfad("Auftragsdaten"), name)) << was;
            EXPECT_GE(f.GetAnzFelder(), 1) << was;
            for (const auto& feld : f.Felder) {
                // Only leaves carry a sash kind; fields divided further are skipped.
                if (feld->HatChilds) continue;
                // The leaf's sash kind is read from column Fluegel plus its place, e.g. Ort 1
                // reads Fluegel1 of the type's sash division.
                const Value art = FeDiFunktionen::GetDBWert(pfad("talv-unterbau"), "G_Fluegelaufteilungen", "ID",
                                                            typ.value("FluegelaufteilungID").toText(),
                                                            "Fluegel" + feld->Ort);
                EXPECT_TRUE(hat(unterbau, "G_Fluegelarten", "ID", art)) << was << " Feld " << feld->Ort;
            }
        }
    }
}

// Each glazing-bar pattern names a table that must have exactly the template's columns and as many
// active rows as its AnzahlSprossensetzen. The demo holds four patterns.
TEST_F(Demodaten, SprossenbilderPassenZurVorlageDerAuftragsdatenbank)
{
    Connection unterbau(pfad("talv-unterbau"));
    Connection auftrag(pfad("Auftragsdaten"));
    const auto vorlage = auftrag.columnNames("vorlagesprossenbilder");
    auto rs = unterbau.query("SELECT * FROM G_Sprossenbilder");
    int muster = 0;
    for (; !rs.eof(); rs.moveNext(), ++muster) {
        const std::string t = rs.value("Tabelle").toText();
        EXPECT_EQ(unterbau.columnNames(t), vorlage) << t;
        const auto staebe = unterbau.queryValue("SELECT count(*) FROM " + t + " WHERE Status <> 1").toInt();
        EXPECT_EQ(staebe, rs.value("AnzahlSprossensetzen").toInt()) << t;
    }
    EXPECT_EQ(muster, 4);
    // One pattern runs one of its bars to the pane's outline and leaves the other as given.
    EXPECT_EQ(unterbau.queryValue("SELECT count(DISTINCT Verlaengern) FROM SB_SenkrechtQuer WHERE Status <> 1").toInt(), 2);
    // Take-over links point to rows of the same table.
    EXPECT_EQ(unterbau.queryValue("SELECT count(*) FROM SB_ZweiMalDrei s WHERE s.y1UebernehmenVon > 0 AND NOT EXISTS "
                                  "(SELECT 1 FROM SB_ZweiMalDrei o WHERE o.ID = s.y1UebernehmenVon)")
                  .toInt(),
              0);
}

// Both manufacturers need at least one active accessory for each listed visualisation key.
TEST_F(Demodaten, ZubehoerNenntVorhandeneFarbenUndMuster)
{
    Connection zubehoer(pfad("Zubehoer"));
    Connection unterbau(pfad("talv-unterbau"));
    const std::string texturen = (testsupport::sourcePath("data/Standards") / "Texturen.ini").string();
    for (const char* hersteller : {"NORDHOLZ", "ALVERO"}) {
        for (int schluessel : {150, 160, 170, 200, 201, 202, 203, 204, 205, 206, 220, 600, 601, 602, 603, 701})
            EXPECT_TRUE(zubehoer.queryValue("SELECT count(*) FROM G_Zubehoer WHERE Herstellerkennung = ? AND "
                                            "Visualisierungsschluessel = ? AND Status <> 1",
                                            {Value(hersteller), Value(schluessel)})
                            .toInt() > 0)
                << hersteller << " " << schluessel;
    }
    auto rs = zubehoer.query("SELECT * FROM G_Zubehoer");
    for (; !rs.eof(); rs.moveNext()) {
        const std::string was = rs.value("Herstellerkennung").toText() + "/" + rs.value("BezeichnungZ1").toText();
        for (const char* farbe : {"FarbeInnen", "FarbeAussen"}) {
            const Value id = rs.value(farbe);
            // Colour ID 0 means no colour and is skipped. Any other must find a file name in
            // G_Farben under the colour's own manufacturer.
            if (id.toInt() == 0) continue;
            const Value datei = FeDiFunktionen::GetDBWert(pfad("Zubehoer"), "G_Farben", "ID", id.toText(), "Dateiname",
                                                          rs.value(std::string(farbe) + "Herstellerkennung").toText());
            EXPECT_FALSE(datei.toText().empty()) << was << " " << farbe;
        }
        const auto schluessel = rs.value("Visualisierungsschluessel").toInt();
        // Accessories with key 200 or 220 must name an existing glazing-bar pattern in StdLage.
        if (schluessel == 200 || schluessel == 220) {
            EXPECT_TRUE(hat(unterbau, "G_Sprossenbilder", "Bezeichnung", rs.value("StdLage"))) << was;
        }
    }
    // Colour textures are textures the program draws (the table of Standards/Texturen.ini).
    auto farben = zubehoer.query("SELECT Dateiname FROM G_Farben");
    // The number of textures listed in Texturen.ini; entries 1 to that number are searched.
    const int anzahl = static_cast<int>(Stringoperationen::TextZuZahl(Inilesen::IniLesen(texturen, "Wintergarten-Texturen", "AnzahlFB")));
    for (; !farben.eof(); farben.moveNext()) {
        const std::string datei = farben.value(0).toText();
        // Files ending in .aco are left out of the texture check.
        if (datei.ends_with(".aco")) continue;
        bool bekannt = false;
        for (int i = 1; i <= anzahl && !bekannt; ++i)
            bekannt = Inilesen::IniLesen(texturen, "Wintergarten-Texturen", std::to_string(i) + "Datei") + ".BMP" == datei;
        EXPECT_TRUE(bekannt) << datei;
    }
    // A colour list names colours of G_Farben.
    for (const char* liste : {"FL_Rahmen", "FL_Glas", "FL_Rollladen", "FL_Griffe", "FL_Stoffe"}) {
        // Every colour list row must find a file name for its ID and manufacturer.
        auto l = zubehoer.query(std::string("SELECT FarbID, Herstellerkennung FROM ") + liste);
        for (; !l.eof(); l.moveNext())
            EXPECT_FALSE(FeDiFunktionen::GetDBWert(pfad("Zubehoer"), "G_Farben", "ID", l.value(0).toText(), "Dateiname",
                                                   l.value(1).toText())
                             .toText()
                             .empty())
                << liste << " " << l.value(0).toText();
    }
}

// A type of the catalogue brings a roller shutter as its standard package: box, guide rails on
// both sides, sill and top widening, each row valid today and naming an accessory and colours
// that exist.
TEST_F(Demodaten, EinTypBringtRollladenSchienenBankUndVerbreiterungMit)
{
    Connection unterbau(pfad("talv-unterbau"));
    Connection zubehoer(pfad("Zubehoer"));
    std::vector<std::string> pakete;
    for (const std::string& t : typtabellen(unterbau)) {
        // Only active types with a non-blank ZPalways name a package table.
        auto rs = unterbau.query("SELECT ZPalways FROM " + t + " WHERE Status <> 1 AND trim(ZPalways) <> ''");
        for (; !rs.eof(); rs.moveNext()) pakete.push_back(rs.value(0).toText());
    }
    bool vollstaendig = false;
    for (const std::string& paket : pakete) {
        ASSERT_TRUE(unterbau.column(paket, "ZubehoerID")) << paket;
        std::vector<std::string> teile;
        // Rows count only while today's date lies between DatumVon and DatumBis, compared as date
        // text.
        auto rs = unterbau.query("SELECT * FROM " + paket +
                                 " WHERE DatumVon <= date('now') AND DatumBis >= date('now') AND Status <> 1");
        for (; !rs.eof(); rs.moveNext()) {
            const std::string hersteller = rs.value("Herstellerkennung").toText();
            auto z = zubehoer.query("SELECT Visualisierungsschluessel, StdLage, M1UebernehmenVon FROM G_Zubehoer WHERE ID = ? AND "
                                    "Herstellerkennung = ? AND Status <> 1",
                                    {rs.value("ZubehoerID"), Value(hersteller)});
            ASSERT_FALSE(z.eof()) << paket << " " << rs.value("ZubehoerID").toText();
            // A part is its accessory's key followed by its Lage, e.g. 206 and LINKS give
            // 206LINKS.
            teile.push_back(z.value(0).toText() + rs.value("Lage").toText());
            // Shutter box, guide rails, sill and widening are built from their measures: the
            // package's own, or, where it leaves M1 empty, the one the accessory takes over from
            // the window.
            const int schluessel = z.value(0).toInt();
            if (schluessel == 203 || schluessel == 205 || schluessel == 206 || schluessel == 600) {
                if (rs.value("M1").toText().empty())
                    EXPECT_FALSE(z.value(2).toText().empty()) << paket << " " << teile.back();
                else
                    EXPECT_GT(rs.value("M1").toDouble(), 0) << paket << " " << teile.back();
            }
            // A colour of 0 means none. The others must exist in G_Farben under their own
            // manufacturer.
            for (const char* farbe : {"Innenfarbe", "Aussenfarbe"}) {
                if (rs.value(farbe).toInt() == 0) continue;
                EXPECT_FALSE(FeDiFunktionen::GetDBWert(pfad("Zubehoer"), "G_Farben", "ID", rs.value(farbe).toText(),
                                                       "Dateiname", rs.value(std::string(farbe) + "Herstellerkennung").toText())
                                 .toText()
                                 .empty())
                    << paket << " " << teile.back() << " " << farbe;
            }
        }
        // Sorting makes the order of the package rows irrelevant. A package counts only when its
        // parts are exactly these five, so one with more or fewer does not.
        std::sort(teile.begin(), teile.end());
        vollstaendig |= teile == std::vector<std::string>{"203", "205", "206LINKS", "206RECHTS", "600"};
    }
    // At least one package in the catalogue must be complete.
    EXPECT_TRUE(vollstaendig);
}
