// The accessory rows of a window position applied to the unit being built: which key gives what,
// how "Feld" chooses fields, colours from the demo accessory database, glazing bars from tables
// made of the demo patterns, and rows with values that do not fit.
#include "FensterDatenbanken.h"
#include "FensterTestumgebung.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CWintergarten.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "windows/Blendrahmenseite.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace T = TALVDeklarationen;
using platform::db::Connection;
using platform::db::Value;
using namespace fenstertest;

namespace {

const Value kNull = Value::null();

class Zubehoer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new testsupport::TempDir();
        for (const char* db : {"talv-unterbau", "Auftragsdaten", "Zubehoer"}) demoDatenbankBauen(pfad(db), db);
        // A colour whose file name would leave the object folder.
        Connection(pfad("Zubehoer")).execute("INSERT INTO G_Farben (ID, Herstellerkennung, Dateiname, TexScaleX, TexScaleY) "
                                             "VALUES (99, 'NORDHOLZ', '../Griff.aco', 1, 1)");
    }
    static void TearDownTestSuite() { delete dir_; }

    void SetUp() override
    {
        altWintergarten_ = T::Wintergarten;
        T::PfadAuftragsdaten = pfad("Auftragsdaten");
        T::PfadZubehoer = pfad("Zubehoer");
        T::TexturPfadFeDi = "/fedi/";
        T::ObjektPfad = "/obj/";
        T::TexturPfad = "/wg/";
        T::Vorgangsart = "Angebote";
        T::IDAngebot = 12;
        auto wg = std::make_shared<CWintergarten>();
        wg->TexturDateinameFassade = "Innen.bmp";
        wg->TexturDateinameFassadeAussen = "Aussen.bmp";
        wg->Fassaden_Sprossen_b = 0.02;
        wg->Fassaden_Sprossen_h = 0.03;
        T::Wintergarten = wg;
        altHandler_ = Meldung::SetzeHandler([this](const std::string& text, const std::string&, Meldung::Art) {
            meldungen.push_back(text);
        });
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
        con->execute("PRAGMA synchronous = OFF"); // a test file: no waiting for the disk per case
        neu();
    }

    // A new offer accessory table without rows and no glazing-bar tables; no messages yet.
    void neu()
    {
        meldungen.clear();
        for (const std::string& t : con->tableNames())
            if (t.starts_with("Sprossenbild_") || t == "An12Zubehoer") con->execute("DROP TABLE " + t);
        con->execute("CREATE TABLE An12Zubehoer (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDfenster TEXT(20), "
                     "Visualisierungsschluessel INTEGER, Feld TEXT(20) DEFAULT '', FarbeAussen INTEGER DEFAULT 0, "
                     "FarbeInnen INTEGER DEFAULT 0, FarbeAussenHerstellerkennung TEXT(20) DEFAULT '', "
                     "FarbeInnenHerstellerkennung TEXT(20) DEFAULT '', M1 REAL DEFAULT 0, M2 REAL DEFAULT 0, "
                     "M3 REAL DEFAULT 0, Lage TEXT(50) DEFAULT '', Einbaumass1 REAL DEFAULT 0, "
                     "Einbaumass2 REAL DEFAULT 0, Einbaumass3 REAL DEFAULT 0, Objektname TEXT(100))");
    }

    void TearDown() override
    {
        Meldung::SetzeHandler(altHandler_);
        T::Wintergarten = altWintergarten_;
        con.reset();
        FeDiFunktionen::VerbindungsCacheLeeren();
    }

    static std::string pfad(const std::string& name) { return (dir_->path() / (name + ".mdb")).string(); }

    // An accessory row of position 7; returns its ID.
    std::int32_t zeile(const Spalten& spalten, const std::string& fenster = "7")
    {
        std::string namen = "IDfenster", fragen = "?";
        std::vector<Value> werte{Value(fenster)};
        for (const auto& [name, wert] : spalten) {
            namen += ", " + name;
            fragen += ", ?";
            werte.push_back(wert);
        }
        con->execute("INSERT INTO An12Zubehoer (" + namen + ") VALUES (" + fragen + ")", werte);
        return static_cast<std::int32_t>(con->lastInsertId());
    }

    // The glazing-bar table of an accessory row, made from the order database's template.
    std::string sprossentabelle(std::int32_t zubehoerId)
    {
        const std::string name = "Sprossenbild_An12_" + std::to_string(zubehoerId);
        con->execute("CREATE TABLE " + name + " AS SELECT * FROM vorlagesprossenbilder WHERE 0 = 1");
        return name;
    }
    // ... filled with a pattern of the demo window-type database, row by row.
    void musterUebernehmen(std::int32_t zubehoerId, const std::string& muster)
    {
        const std::string name = sprossentabelle(zubehoerId);
        Connection unterbau(pfad("talv-unterbau"));
        auto rs = unterbau.query("SELECT * FROM " + muster + " ORDER BY ID");
        for (; !rs.eof(); rs.moveNext()) {
            std::vector<Value> werte;
            std::string fragen;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                werte.push_back(rs.value(i));
                fragen += i ? ", ?" : "?";
            }
            con->execute("INSERT INTO " + name + " VALUES (" + fragen + ")", werte);
        }
    }
    // ... or with rows given here.
    void sprossenZeilen(std::int32_t zubehoerId, const std::vector<Spalten>& zeilen)
    {
        const std::string name = sprossentabelle(zubehoerId);
        for (const Spalten& z : zeilen) {
            std::string namen, fragen;
            std::vector<Value> werte;
            for (const auto& [n, w] : z) {
                namen += (namen.empty() ? "" : ", ") + n;
                fragen += fragen.empty() ? "?" : ", ?";
                werte.push_back(w);
            }
            con->execute("INSERT INTO " + name + " (" + namen + ") VALUES (" + fragen + ")", werte);
        }
    }

    // The walk over position 7's rows, as the builder hands them over.
    void anwenden(CFenster& f)
    {
        auto rs = con->query("SELECT * FROM An12Zubehoer WHERE IDfenster = ?", {Value("7")});
        FeDiFunktionen::FensterZubehoerAufbauen(f, rs, 7);
        EXPECT_TRUE(rs.eof());
    }

    // A new case: the two-leaf unit below with these rows applied.
    CFenster& mitZeilen(const std::vector<Spalten>& zeilen)
    {
        neu();
        CFenster& f = zweiFluegel();
        for (const Spalten& z : zeilen) zeile(z);
        anwenden(f);
        return f;
    }

    // The unit 1.2 m by 1.4 m in two width parts: fields "", "1", "2", each with the default glass
    // the sash step gives.
    static CFenster& zweiFluegel()
    {
        CFenster& f = rechteckFenster(1.2, 1.4);
        breiteTeilen(f, {{"AnzTeilungBreite", Value(2)},
                         {"TeilungBreiteFeld1Proz", Value(50.0)}, {"TeilungBreiteFeld1Abs", Value()},
                         {"TeilungBreiteFeld2Proz", Value()}, {"TeilungBreiteFeld2Abs", Value()},
                         {"AnzTeilungHoehe1", Value()}, {"AnzTeilungHoehe2", Value()}});
        for (const auto& feld : f.Felder) {
            feld->GlasTextur = "/wg/Glas.bmp";
            feld->GlasTransparenz = 0.9;
        }
        return f;
    }

    std::shared_ptr<Connection> con;
    std::vector<std::string> meldungen;

private:
    static testsupport::TempDir* dir_;
    std::shared_ptr<CWintergarten> altWintergarten_;
    Meldung::Handler altHandler_;
};
testsupport::TempDir* Zubehoer::dir_ = nullptr;

// What the walk gave the unit, in a few words.
std::string wirkung(const CFenster& f)
{
    std::vector<std::string> w;
    auto dazu = [&](const std::string& was) {
        if (std::find(w.begin(), w.end(), was) == w.end()) w.push_back(was);
    };
    for (const auto& feld : f.Felder) {
        if (feld->GlasTextur != "/wg/Glas.bmp") dazu("Glas");
        if (!feld->Griffobjekt.empty()) dazu("Griff");
        if (feld->Sprossen.Count() > 0) dazu("Sprossen");
    }
    if (f.RollladenVisualisierungsschluessel != 0) dazu("Rollladen " + std::to_string(int(f.RollladenVisualisierungsschluessel)));
    // A side counts once its row set it: a place along the side or a length to build.
    for (const char* s : {"o", "u", "l", "r"}) {
        const Blendrahmenseite& seite = *BlendrahmenseiteVon(s);
        if (!(f.*seite.lage).empty() || f.*seite.m1 > 0) dazu(std::string("Blendrahmen ") + s);
    }
    for (const auto& fu : f.Rollladenfuehrungen) dazu("Führung " + fu->Lage);
    if (f.Fensterbankbreite != 0) dazu("Fensterbank");
    for (const auto& z : f.Zusatzobjekte) dazu("Zusatzobjekt " + z->Schluessel);
    std::string text;
    for (const auto& x : w) text += (text.empty() ? "" : ", ") + x;
    return text;
}

// A row with every column a block reads filled.
Spalten volleZeile(const Value& schluessel)
{
    return {{"Visualisierungsschluessel", schluessel}, {"Feld", Value("2")},
            {"FarbeAussen", Value(20)}, {"FarbeAussenHerstellerkennung", Value("NORDHOLZ")},
            {"FarbeInnen", Value(30)}, {"FarbeInnenHerstellerkennung", Value("NORDHOLZ")},
            {"M1", Value(1200.0)}, {"M2", Value(300.0)}, {"M3", Value(250.0)}, {"Lage", Value("LINKS")},
            {"Einbaumass1", Value(10.0)}, {"Einbaumass2", Value(20.0)}, {"Einbaumass3", Value(30.0)},
            {"Objektname", Value("Gardine2.aco")}};
}

} // namespace

// The thirteen key tests: each key gives its one thing, every other key (and none) nothing.
TEST_F(Zubehoer, JederSchluesselGibtSeinTeil)
{
    const struct {
        Value schluessel;
        const char* erwartet;
    } faelle[] = {
        {Value(150), "Glas"}, {Value(160), "Glas"}, {Value(170), "Glas"},
        {Value(202), "Rollladen 202"}, {Value(203), "Rollladen 203"}, {Value(204), "Rollladen 204"},
        {Value(600), "Blendrahmen o"}, {Value(601), "Blendrahmen u"}, {Value(602), "Blendrahmen l"},
        {Value(603), "Blendrahmen r"},
        {Value(206), "Führung LINKS"}, {Value(205), "Fensterbank"}, {Value(201), "Griff"},
        {Value(7), "Zusatzobjekt 7"}, {Value(75), "Zusatzobjekt 75"}, {Value(701), "Zusatzobjekt 701"},
        {Value(7000), "Zusatzobjekt 7000"}, {Value("701"), "Zusatzobjekt 701"}, {Value(701.0), "Zusatzobjekt 701"},
        {Value(200), "Sprossen"}, {Value(220), "Sprossen"},
        {Value(17), ""}, {Value(870), ""}, {kNull, ""}, {Value(0), ""}, {Value(207), ""}, {Value(604), ""},
        {Value(-7), ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.schluessel.isNull() ? "Null" : fall.schluessel.toText());
        neu();
        CFenster& f = zweiFluegel();
        musterUebernehmen(zeile(volleZeile(fall.schluessel)), "SB_Kreuz");
        anwenden(f);
        EXPECT_EQ(wirkung(f), fall.erwartet);
        EXPECT_TRUE(meldungen.empty());
    }
}

// Glass colours and the opaque filling: an empty "Feld" is every field (the parent too), an
// address one field, Null or an unknown address none; the later row decides.
TEST_F(Zubehoer, GlasfarbenWaehlenFelderUndDieSpaetereZeileGilt)
{
    using Z = std::vector<Spalten>;
    auto glas = [](int schluessel, const Value& feld, int farbe) {
        return Spalten{{"Visualisierungsschluessel", Value(schluessel)}, {"Feld", feld}, {"FarbeAussen", Value(farbe)}};
    };
    const std::string grau = "/fedi/GlasGrau.BMP|1|1|0.5", bronze = "/fedi/GlasBronze.BMP|1|1|0.01",
                      std = "/wg/Glas.bmp|||0.9", fuellung = "/wg/Aussen.bmp|-10000|-10000|0";
    const struct {
        const char* was;
        Z zeilen;
        std::vector<std::string> erwartet; // fields "", "1", "2"
    } faelle[] = {
        {"keine Zeilen", {}, {std, std, std}},
        {"leer: alle", {glas(150, Value(""), 10)}, {grau, grau, grau}},
        {"leer, dann Feld 2", {glas(150, Value(""), 10), glas(160, Value("2"), 11)}, {grau, grau, bronze}},
        {"Feld 2, dann leer", {glas(160, Value("2"), 11), glas(150, Value(""), 10)}, {grau, grau, grau}},
        {"unbekanntes Feld", {glas(150, Value("9"), 10)}, {std, std, std}},
        {"Null", {glas(150, kNull, 10)}, {std, std, std}},
        {"Füllung", {glas(170, Value("1"), 10)}, {std, fuellung, std}},
        {"Füllung über Glas", {glas(150, Value(""), 10), glas(170, Value(""), 0)}, {fuellung, fuellung, fuellung}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const CFenster& f = mitZeilen(fall.zeilen);
        ASSERT_EQ(f.Felder.Count(), 3);
        for (int i = 1; i <= 3; ++i) {
            const auto feld = f.Felder.Item(i);
            std::ostringstream ist;
            ist << feld->GlasTextur << "|" << feld->GlasTexturScaleX << "|" << feld->GlasTexturScaleY << "|"
                << feld->GlasTransparenz;
            EXPECT_EQ(ist.str(), fall.erwartet[static_cast<std::size_t>(i - 1)]) << "Feld '" << feld->Ort << "'";
        }
    }
}

// Colours are found by ID and the manufacturer code in capitals (an empty code by the ID alone);
// a colour that is not there gives empty texture names and scales, never the bare folder, and a
// code is a bound value, not SQL.
TEST_F(Zubehoer, FarbenNachIdUndHerstellerkennung)
{
    const struct {
        int farbe;
        const char* kennung;
        const char* textur;
        const char* skala;
    } faelle[] = {
        {10, "", "/fedi/GlasGrau.BMP", "1"},
        {3, "nordholz", "/fedi/Eiche.BMP", "0,5"},
        {3, "ALVERO", "", ""},
        {10, "NORDHOLZ", "", ""},
        {77, "", "", ""},
        {1, "X' OR '1'='1", "", ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.farbe) + " " + fall.kennung);
        neu();
        CFenster& f = zweiFluegel();
        zeile({{"Visualisierungsschluessel", Value(150)}, {"Feld", Value("1")}, {"FarbeAussen", Value(fall.farbe)},
               {"FarbeAussenHerstellerkennung", Value(fall.kennung)}});
        anwenden(f);
        const auto feld = f.FeldByOrt("1");
        EXPECT_EQ(feld->GlasTextur, fall.textur);
        EXPECT_EQ(feld->GlasTexturScaleX, fall.skala);
        EXPECT_EQ(feld->GlasTexturScaleY, fall.skala);
        EXPECT_EQ(feld->GlasTransparenz, 0.5);
        EXPECT_TRUE(meldungen.empty());
    }
}

TEST_F(Zubehoer, RollladenAusDerLetztenZeile)
{
    CFenster& f = zweiFluegel();
    Spalten erste = volleZeile(Value(202));
    zeile(erste);
    zeile({{"Visualisierungsschluessel", Value(203)}, {"FarbeAussen", Value(20)},
           {"FarbeAussenHerstellerkennung", Value("nordholz")}, {"FarbeInnen", Value(21)},
           {"FarbeInnenHerstellerkennung", Value("NORDHOLZ")}, {"M1", Value(1200.0)}, {"M2", Value(300.0)},
           {"M3", Value(250.0)}, {"Lage", Value("links")}});
    anwenden(f);
    EXPECT_EQ(f.RollladenVisualisierungsschluessel, 203);
    EXPECT_EQ(f.Rollladenbreite, 1200);
    EXPECT_EQ(f.Rollladentiefe, 250); // "M2" plays no part
    EXPECT_EQ(f.Rollladenlage, "links");
    EXPECT_EQ(f.RollladenTexturAussen.Datei, "/fedi/AluEloxiert.BMP");
    EXPECT_EQ(f.RollladenTexturAussen.ScaleX, 1);
    EXPECT_EQ(f.RollladenTexturAussen.ScaleY, 4);
    EXPECT_EQ(f.RollladenTexturInnen.Datei, "/fedi/WeissLackiert.BMP");
    EXPECT_EQ(f.RollladenTexturInnen.ScaleY, 4);

    // A shutter of width 0 and colours that are not there: every member set, textures empty.
    neu();
    CFenster& g = zweiFluegel();
    zeile({{"Visualisierungsschluessel", Value(204)}, {"FarbeAussen", Value(77)}, {"FarbeInnen", Value(78)},
           {"M3", Value(120.0)}});
    anwenden(g);
    EXPECT_EQ(g.RollladenVisualisierungsschluessel, 204);
    EXPECT_EQ(g.Rollladenbreite, 0);
    EXPECT_EQ(g.Rollladentiefe, 120);
    EXPECT_EQ(g.RollladenTexturAussen.Datei, "");
    EXPECT_EQ(g.RollladenTexturInnen.Datei, "");
    EXPECT_EQ(g.RollladenTexturAussen.ScaleX, 0);
}

// One family for the four sides: the key chooses the side, the later row of a side sets all
// seven members, and a width of 0 is set all the same.
TEST_F(Zubehoer, BlendrahmenverbreiterungJeSeite)
{
    struct Seite {
        int schluessel;
        double CFenster::*m1;
        double CFenster::*m2;
        double CFenster::*m3;
        std::string CFenster::*lage;
        double CFenster::*e1;
        double CFenster::*e2;
        double CFenster::*e3;
    };
    const Seite seiten[] = {
        {600, &CFenster::BlendrahmenM1o, &CFenster::BlendrahmenM2o, &CFenster::BlendrahmenM3o, &CFenster::BlendrahmenLageo,
         &CFenster::BlendrahmenEinbaumass1o, &CFenster::BlendrahmenEinbaumass2o, &CFenster::BlendrahmenEinbaumass3o},
        {601, &CFenster::BlendrahmenM1u, &CFenster::BlendrahmenM2u, &CFenster::BlendrahmenM3u, &CFenster::BlendrahmenLageu,
         &CFenster::BlendrahmenEinbaumass1u, &CFenster::BlendrahmenEinbaumass2u, &CFenster::BlendrahmenEinbaumass3u},
        {602, &CFenster::BlendrahmenM1l, &CFenster::BlendrahmenM2l, &CFenster::BlendrahmenM3l, &CFenster::BlendrahmenLagel,
         &CFenster::BlendrahmenEinbaumass1l, &CFenster::BlendrahmenEinbaumass2l, &CFenster::BlendrahmenEinbaumass3l},
        {603, &CFenster::BlendrahmenM1r, &CFenster::BlendrahmenM2r, &CFenster::BlendrahmenM3r, &CFenster::BlendrahmenLager,
         &CFenster::BlendrahmenEinbaumass1r, &CFenster::BlendrahmenEinbaumass2r, &CFenster::BlendrahmenEinbaumass3r},
    };
    for (const Seite& s : seiten) {
        SCOPED_TRACE(s.schluessel);
        neu();
        CFenster& f = zweiFluegel();
        zeile({{"Visualisierungsschluessel", Value(s.schluessel)}, {"M1", Value(40.0)}, {"M2", Value(60.0)},
               {"M3", Value(5.0)}, {"Lage", Value("OBEN")}, {"Einbaumass1", Value(1.0)}, {"Einbaumass2", Value(2.0)},
               {"Einbaumass3", Value(3.0)}});
        zeile({{"Visualisierungsschluessel", Value(s.schluessel)}, {"M1", Value(0.0)}, {"M2", Value(70.0)},
               {"M3", Value(8.0)}, {"Lage", Value("unten")}, {"Einbaumass1", Value(4.0)}, {"Einbaumass2", Value(5.0)},
               {"Einbaumass3", Value(6.0)}});
        anwenden(f);
        EXPECT_EQ(f.*s.m1, 0);
        EXPECT_EQ(f.*s.m2, 70);
        EXPECT_EQ(f.*s.m3, 8);
        EXPECT_EQ(f.*s.lage, "unten");
        EXPECT_EQ(f.*s.e1, 4);
        EXPECT_EQ(f.*s.e2, 5);
        EXPECT_EQ(f.*s.e3, 6);
        EXPECT_EQ(wirkung(f), std::string("Blendrahmen ") + "oulr"[s.schluessel - 600]); // no other side
    }
}

TEST_F(Zubehoer, FuehrungenFensterbankUndZusatzobjekte)
{
    CFenster& f = zweiFluegel();
    zeile({{"Visualisierungsschluessel", Value(206)}, {"FarbeAussen", Value(20)},
           {"FarbeAussenHerstellerkennung", Value("NORDHOLZ")}, {"M1", Value(1300.0)}, {"M2", Value(40.0)},
           {"M3", Value(60.0)}, {"Lage", Value("LINKS")}, {"Einbaumass1", Value(15.0)}});
    zeile({{"Visualisierungsschluessel", Value(206)}, {"FarbeAussen", Value(20)},
           {"FarbeAussenHerstellerkennung", Value("ALVERO")}, {"M1", Value(1250.0)}, {"Lage", Value("RECHTS")}});
    zeile({{"Visualisierungsschluessel", Value(206)}, {"FarbeAussen", Value(3)},
           {"FarbeAussenHerstellerkennung", Value("ALVERO")}, {"M1", Value(900.0)}, {"Lage", Value("RECHTS")}});
    zeile({{"Visualisierungsschluessel", Value(205)}, {"FarbeAussen", Value(4)},
           {"FarbeAussenHerstellerkennung", Value("NORDHOLZ")}, {"M1", Value(1300.0)}, {"M2", Value(180.0)}});
    zeile({{"Visualisierungsschluessel", Value(205)}, {"FarbeAussen", Value(3)},
           {"FarbeAussenHerstellerkennung", Value("NORDHOLZ")}, {"M1", Value(1100.0)}, {"M2", Value(150.0)}});
    zeile({{"Visualisierungsschluessel", Value(701)}, {"Feld", kNull}, {"FarbeAussen", Value(40)},
           {"M1", Value(250.0)}, {"M2", Value(50.0)}, {"M3", Value(1200.0)}, {"Lage", Value("INNEN")},
           {"Einbaumass3", Value(7.0)}, {"Objektname", Value("Gardine2.aco")}});
    zeile({{"Visualisierungsschluessel", Value(75)}, {"Feld", Value("2")}, {"FarbeAussen", Value(77)},
           {"Objektname", kNull}});
    anwenden(f);

    // Guides: one per row, in row order, their length the row's whatever the window's height.
    ASSERT_EQ(f.Rollladenfuehrungen.Count(), 3);
    const auto links = f.Rollladenfuehrungen.Item(1);
    EXPECT_EQ(links->Lage, "LINKS");
    EXPECT_EQ(links->Laenge, 1300);
    EXPECT_EQ(links->Breite, 40);
    EXPECT_EQ(links->Tiefe, 60);
    EXPECT_EQ(links->Einbaumass1, 15);
    EXPECT_EQ(links->Textur.Datei, "/fedi/AluEloxiert.BMP");
    EXPECT_EQ(links->Textur.ScaleY, 4);
    EXPECT_EQ(f.Rollladenfuehrungen.Item(2)->Laenge, 1250);
    EXPECT_EQ(f.Rollladenfuehrungen.Item(2)->Lage, "RECHTS");
    EXPECT_EQ(f.Rollladenfuehrungen.Item(3)->Textur.Datei, ""); // colour 3 has no ALVERO row
    EXPECT_EQ(f.Rollladenfuehrungen.Item(3)->Textur.ScaleX, 0);

    // Sill: the later row.
    EXPECT_EQ(f.Fensterbankbreite, 1100);
    EXPECT_EQ(f.Fensterbanktiefe, 150);
    EXPECT_EQ(f.FensterbankTextur.Datei, "/fedi/Eiche.BMP");
    EXPECT_EQ(f.FensterbankTextur.ScaleX, 0.5);

    // Add-on objects: one per row; Null "Feld" and "Objektname" give empty texts.
    ASSERT_EQ(f.Zusatzobjekte.Count(), 2);
    const auto gardine = f.Zusatzobjekte.Item(1);
    EXPECT_EQ(gardine->Schluessel, "701");
    EXPECT_EQ(gardine->Feld, "");
    EXPECT_EQ(gardine->Lage, "INNEN");
    EXPECT_EQ(gardine->Objektname, "/obj/Gardine2.aco");
    EXPECT_EQ(gardine->Textur.Datei, "/fedi/WeissLackiert.BMP");
    EXPECT_EQ(gardine->Textur.ScaleX, 1);
    EXPECT_EQ(gardine->M1, 250);
    EXPECT_EQ(gardine->M3, 1200);
    EXPECT_EQ(gardine->Einbaumass3, 7);
    EXPECT_EQ(gardine->IDo2c, 0);
    const auto zweites = f.Zusatzobjekte.Item(2);
    EXPECT_EQ(zweites->Schluessel, "75");
    EXPECT_EQ(zweites->Feld, "2");
    EXPECT_EQ(zweites->Objektname, "");
    EXPECT_EQ(zweites->Textur.Datei, "");
    EXPECT_TRUE(meldungen.empty());
}

// Handles: "Feld" names one field; empty text is only the field with the empty address, Null and
// an unknown address none; the later row for a field wins.
TEST_F(Zubehoer, GriffAufDemGenanntenFeld)
{
    auto griff = [](const Value& feld, int farbe) {
        return Spalten{{"Visualisierungsschluessel", Value(201)}, {"Feld", feld}, {"FarbeInnen", Value(farbe)},
                       {"FarbeInnenHerstellerkennung", Value("nordholz")}};
    };
    const std::string r = "/obj/Griff r.aco", l = "/obj/Griff l.aco";
    const struct {
        const char* was;
        std::vector<Spalten> zeilen;
        std::vector<std::string> erwartet; // fields "", "1", "2"
    } faelle[] = {
        {"Feld 2", {griff(Value("2"), 30)}, {"", "", r}},
        {"leer: nur die Wurzel", {griff(Value(""), 30)}, {r, "", ""}},
        {"Null", {griff(kNull, 30)}, {"", "", ""}},
        {"unbekannt", {griff(Value("9"), 30)}, {"", "", ""}},
        {"zweimal Feld 1", {griff(Value("1"), 30), griff(Value("1"), 31)}, {"", l, ""}},
        {"Farbe fehlt", {griff(Value("1"), 77)}, {"", "", ""}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const CFenster& f = mitZeilen(fall.zeilen);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(f.Felder.Item(i)->Griffobjekt, fall.erwartet[static_cast<std::size_t>(i - 1)]) << i;
        EXPECT_TRUE(meldungen.empty());
    }
}

namespace {
struct Stab {
    double x1, y1, x2, y2;
    bool verlaengern;
    int abs[4]; // X1, Y1, X2, Y2
};

void erwarteStaebe(const ColSprossen& ist, const std::vector<Stab>& soll)
{
    ASSERT_EQ(ist.Count(), static_cast<int>(soll.size()));
    for (int i = 1; i <= ist.Count(); ++i) {
        const auto s = ist.Item(i);
        const Stab& e = soll[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(s->x1, e.x1) << "Stab " << i;
        EXPECT_EQ(s->y1, e.y1) << "Stab " << i;
        EXPECT_EQ(s->x2, e.x2) << "Stab " << i;
        EXPECT_EQ(s->y2, e.y2) << "Stab " << i;
        EXPECT_EQ(s->Verlaengern, e.verlaengern) << "Stab " << i;
        EXPECT_EQ((std::vector<int>{s->X1istAbs, s->Y1istAbs, s->X2istAbs, s->Y2istAbs}),
                  (std::vector<int>(e.abs, e.abs + 4)))
            << "Stab " << i;
    }
}

Spalten stabZeile(int id, const Value& status, int verlaengern, double x1, double y1, double x2, double y2,
                  int vonX1 = 0, int vonX2 = 0, int vonY1 = 0, int vonY2 = 0, int absX1 = 0, int absY2 = 0)
{
    return {{"ID", Value(id)}, {"Status", status}, {"Verlaengern", Value(verlaengern)}, {"X1", Value(x1)},
            {"Y1", Value(y1)}, {"X2", Value(x2)}, {"Y2", Value(y2)}, {"X1UebernehmenVon", Value(vonX1)},
            {"X2UebernehmenVon", Value(vonX2)}, {"y1UebernehmenVon", Value(vonY1)}, {"y2UebernehmenVon", Value(vonY2)},
            {"X1IstAbs", Value(absX1)}, {"y1IstAbs", Value(0)}, {"X2IstAbs", Value(0)}, {"y2IstAbs", Value(absY2)}};
}
} // namespace

// Bars from the demo patterns: keys 200 and 220 alike, on the named field only (a parent field
// too), each with the accessory's ID, the table's name and the conservatory's section and
// textures; two accessories on one field in row order.
TEST_F(Zubehoer, SprossenAusDenMustern)
{
    CFenster& f = rechteckFenster(1.2, 1.4);
    breiteTeilen(f, beispielZeile()); // "", 1 (with 11 and 12), 2
    const auto kreuz = zeile({{"Visualisierungsschluessel", Value(200)}, {"Feld", Value("2")}});
    musterUebernehmen(kreuz, "SB_Kreuz");
    const auto drei = zeile({{"Visualisierungsschluessel", Value(220)}, {"Feld", Value("2")}});
    musterUebernehmen(drei, "SB_DreiSenkrecht");
    const auto elternfeld = zeile({{"Visualisierungsschluessel", Value(200)}, {"Feld", Value("1")}});
    musterUebernehmen(elternfeld, "SB_ZweiMalDrei");
    for (const Value& feld : {Value(""), Value("9"), kNull}) // no field, and the table is not opened
        zeile({{"Visualisierungsschluessel", Value(200)}, {"Feld", feld}});
    anwenden(f);

    erwarteStaebe(f.FeldByOrt("2")->Sprossen, {{50, 0, 50, 100, true, {}}, {0, 50, 100, 50, true, {}},
                                               {25, 0, 25, 100, true, {}}, {50, 0, 50, 100, true, {}},
                                               {75, 0, 75, 100, true, {}}});
    const auto& zwei = f.FeldByOrt("2")->Sprossen;
    for (int i = 1; i <= zwei.Count(); ++i) {
        const auto s = zwei.Item(i);
        EXPECT_EQ(s->GehoertZuZubID, i <= 2 ? kreuz : drei) << i;
        EXPECT_EQ(s->tabelle, "Sprossenbild_An12_" + std::to_string(i <= 2 ? kreuz : drei)) << i;
        EXPECT_EQ(s->Breite, 0.02);
        EXPECT_EQ(s->Tiefe, 0.03);
        EXPECT_EQ(s->TexturAussen.Datei, "/wg/Aussen.bmp");
        EXPECT_EQ(s->TexturInnen.Datei, "/wg/Innen.bmp");
        EXPECT_EQ(s->SprossenlaengeEinzeln, 0);
    }
    // The third row has take-over links to row 1 (its own values are the same); row 4 is no bar.
    erwarteStaebe(f.FeldByOrt("1")->Sprossen,
                  {{33.3, 0, 33.3, 100, true, {}}, {66.7, 0, 66.7, 100, true, {}}, {0, 50, 100, 50, true, {}}});
    for (const char* ort : {"", "11", "12"}) EXPECT_EQ(f.FeldByOrt(ort)->Sprossen.Count(), 0) << ort;
    EXPECT_TRUE(meldungen.empty());
}

// Which rows are bars, how take-over links read, "Verlaengern", and the exchanged textures of a
// unit of key 20000.
TEST_F(Zubehoer, SprossenStatusUebernahmenUndVerlaengern)
{
    CFenster& f = zweiFluegel();
    f.Visualisierungsschluessel = 20000;
    const auto id = zeile({{"Visualisierungsschluessel", Value(200)}, {"Feld", Value("1")}});
    sprossenZeilen(id, {
        stabZeile(1, Value(0), 1, 10, 20, 30, 40),
        stabZeile(2, Value(1), 1, 77, 78, 79, 80),          // Status 1: no bar, but linked to
        stabZeile(3, kNull, 1, 1, 2, 3, 4),                 // no Status: no bar
        stabZeile(4, Value(0), 0, 11, 12, 13, 14, 2, 9, 0, 5, 1, 1), // X1 from row 2, X2 from a row not there, Y2 from row 5
        stabZeile(5, Value(2), -1, 15, 16, 17, 55, 0, 0, 0, 1), // Y2 from row 1; row 4 takes 55, not 40
    });
    anwenden(f);
    const auto& staebe = f.FeldByOrt("1")->Sprossen;
    erwarteStaebe(staebe, {{10, 20, 30, 40, true, {0, 0, 0, 0}},
                           {77, 12, 0, 55, false, {1, 0, 0, 1}},
                           {15, 16, 17, 40, false, {0, 0, 0, 0}}});
    ASSERT_EQ(staebe.Count(), 3);
    // Each bar is named by its own row, the rows that make no bar skipped.
    EXPECT_EQ(staebe.Item(1)->ID, 1);
    EXPECT_EQ(staebe.Item(2)->ID, 4);
    EXPECT_EQ(staebe.Item(3)->ID, 5);
    EXPECT_EQ(staebe.Item(2)->X1UebernehmenVon, 2);
    EXPECT_EQ(staebe.Item(2)->X2UebernehmenVon, 9);
    EXPECT_EQ(staebe.Item(2)->Y2UebernehmenVon, 5);
    EXPECT_EQ(staebe.Item(1)->TexturInnen.Datei, "/wg/Aussen.bmp");
    EXPECT_EQ(staebe.Item(1)->TexturAussen.Datei, "/wg/Innen.bmp");
    EXPECT_TRUE(meldungen.empty());
}

// Values that do not fit: the row (or the accessory's bars) is passed over, the unit keeps what
// it had, the other rows still apply, and one message names what was passed over.
TEST_F(Zubehoer, UnpassendeWerteUebergehenDenBlockMitEinerMeldung)
{
    const Spalten fensterbank{{"Visualisierungsschluessel", Value(205)}, {"FarbeAussen", Value(4)},
                              {"M1", Value(1300.0)}, {"M2", Value(180.0)}};
    auto mit = [](Spalten s, const std::string& spalte, const Value& wert) {
        for (auto& [n, w] : s)
            if (n == spalte) w = wert;
        return s;
    };
    const struct {
        const char* was;
        Spalten zeile;
        std::optional<std::vector<Spalten>> staebe; // a bar table; nullopt: none
        const char* inDerMeldung;
    } faelle[] = {
        {"Rollladen ohne M1", mit(volleZeile(Value(202)), "M1", kNull), std::nullopt, "„M1“ ist leer"},
        {"Verbreiterung mit Text", mit(volleZeile(Value(602)), "Einbaumass2", Value("abc")), std::nullopt,
         "„Einbaumass2“ ist keine Zahl („abc“)"},
        {"Führung mit Text als Farbe", mit(volleZeile(Value(206)), "FarbeAussen", Value("weiß")), std::nullopt,
         "„FarbeAussen“ ist keine Zahl"},
        {"Glas ohne Farbe", mit(mit(volleZeile(Value(150)), "FarbeAussen", kNull), "Feld", Value("")), std::nullopt,
         "„FarbeAussen“ ist leer"},
        {"Schlüssel ist Text", volleZeile(Value("abc")), std::nullopt, "„Visualisierungsschluessel“ ist keine Zahl"},
        {"Objekt außerhalb", mit(volleZeile(Value(701)), "Objektname", Value("../../etc/passwd")), std::nullopt,
         "„../../etc/passwd“"},
        {"Objekt im Unterordner", mit(volleZeile(Value(701)), "Objektname", Value("Möbel\\Gardine2.aco")), std::nullopt,
         "ist kein einfacher Name"},
        {"Griffdatei außerhalb", mit(volleZeile(Value(201)), "FarbeInnen", Value(99)), std::nullopt, "„../Griff.aco“"},
        {"Sprossentabelle fehlt", volleZeile(Value(200)), std::nullopt, "die Tabelle fehlt"},
        {"Sprosse mit Text", volleZeile(Value(220)),
         std::vector<Spalten>{stabZeile(1, Value(0), 1, 10, 20, 30, 40),
                              mit(stabZeile(2, Value(0), 1, 10, 20, 30, 40), "X1", Value("links"))},
         "„X1“ ist keine Zahl"},
        {"Sprosse ohne Verlaengern", volleZeile(Value(200)),
         std::vector<Spalten>{mit(stabZeile(1, Value(0), 1, 10, 20, 30, 40), "Verlaengern", kNull)},
         "„Verlaengern“ ist leer"},
        {"Übernahme aus Text", volleZeile(Value(200)),
         std::vector<Spalten>{stabZeile(1, Value(0), 1, 10, 20, 30, 40, 2), mit(stabZeile(2, Value(1), 1, 0, 0, 0, 0), "X1", Value("x"))},
         "„X1“ ist keine Zahl"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        neu();
        CFenster& f = zweiFluegel();
        zeile(fensterbank);
        const auto id = zeile(fall.zeile);
        if (fall.staebe) sprossenZeilen(id, *fall.staebe);
        zeile(mit(fensterbank, "M1", Value(1400.0)));
        ASSERT_NO_THROW(anwenden(f));
        EXPECT_EQ(wirkung(f), "Fensterbank");
        EXPECT_EQ(f.Fensterbankbreite, 1400);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].find("Position 7"), std::string::npos) << meldungen[0];
        EXPECT_NE(meldungen[0].find(fall.inDerMeldung), std::string::npos) << meldungen[0];
    }
}

// An accessory table without a column the walk reads is refused before any row changes the unit.
TEST_F(Zubehoer, TabelleOhneSpalteWirdAbgelehnt)
{
    CFenster& f = zweiFluegel();
    zeile(volleZeile(Value(205)));
    con->execute("ALTER TABLE An12Zubehoer DROP COLUMN Objektname");
    auto rs = con->query("SELECT * FROM An12Zubehoer WHERE IDfenster = ?", {Value("7")});
    try {
        FeDiFunktionen::FensterZubehoerAufbauen(f, rs, 7);
        FAIL() << "keine Ablehnung";
    } catch (const TalvError& e) {
        EXPECT_NE(e.description.find("„Objektname“"), std::string::npos) << e.description;
    }
    EXPECT_EQ(wirkung(f), "");
}

// Several rows passed over in one walk: still one message, naming each.
TEST_F(Zubehoer, MehrereUebergangeneZeilenEineMeldung)
{
    CFenster& f = zweiFluegel();
    Spalten rollladen = volleZeile(Value(203));
    rollladen[6].second = Value("breit"); // M1
    zeile(rollladen);
    const auto sprossen = zeile(volleZeile(Value(200))); // its bar table is missing
    zeile(volleZeile(Value(600)));
    anwenden(f);
    EXPECT_EQ(wirkung(f), "Blendrahmen o");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("„M1“ ist keine Zahl („breit“)"), std::string::npos) << meldungen[0];
    EXPECT_NE(meldungen[0].find("Sprossenbild_An12_" + std::to_string(sprossen)), std::string::npos) << meldungen[0];
}

// The demo catalogue of one manufacturer on a two-leaf unit, as the positions code copies its
// rows: every accessory finds its colour, pattern and object, and nothing is passed over.
TEST_F(Zubehoer, DemoZubehoerAufEinemZweiFluegler)
{
    CFenster& f = zweiFluegel();
    Connection zubehoer(pfad("Zubehoer"));
    Connection unterbau(pfad("talv-unterbau"));
    auto katalog = zubehoer.query("SELECT * FROM G_Zubehoer WHERE Herstellerkennung = 'NORDHOLZ' ORDER BY ID");
    for (; !katalog.eof(); katalog.moveNext()) {
        Spalten s;
        for (const char* spalte : {"Visualisierungsschluessel", "FarbeAussen", "FarbeInnen", "FarbeAussenHerstellerkennung",
                                   "FarbeInnenHerstellerkennung", "M1", "M2", "M3", "Einbaumass1", "Einbaumass2",
                                   "Einbaumass3", "Objektname"})
            s.emplace_back(spalte, katalog.value(spalte));
        const std::string stdFeld = katalog.value("StdFeld").toText();
        s.emplace_back("Feld", Value(stdFeld.empty() ? "" : "1")); // "1st", "1stf": the first leaf
        const Value lage = katalog.value("StdLage");
        const auto schluessel = katalog.value("Visualisierungsschluessel").toInt();
        s.emplace_back("Lage", schluessel == 200 || schluessel == 220 ? Value("") : lage);
        const auto id = zeile(s);
        if (schluessel == 200 || schluessel == 220)
            musterUebernehmen(id, unterbau.queryValue("SELECT Tabelle FROM G_Sprossenbilder WHERE Bezeichnung = ?", {lage})
                                      .toText());
    }
    anwenden(f);
    EXPECT_TRUE(meldungen.empty()) << (meldungen.empty() ? "" : meldungen[0]);
    EXPECT_EQ(wirkung(f), "Glas, Griff, Sprossen, Rollladen 204, Blendrahmen o, Blendrahmen u, Blendrahmen l, "
                          "Blendrahmen r, Führung LINKS, Führung RECHTS, Fensterbank, Zusatzobjekt 701, "
                          "Zusatzobjekt 702, Zusatzobjekt 712");
    const auto eins = f.FeldByOrt("1");
    EXPECT_EQ(eins->GlasTextur, "/wg/Aussen.bmp"); // the filling comes after the glass colours
    EXPECT_EQ(f.FeldByOrt("2")->GlasTextur, "/fedi/GlasGrau.BMP");
    EXPECT_EQ(eins->Griffobjekt, "/obj/Griff r.aco");
    EXPECT_EQ(eins->Sprossen.Count(), 5); // cross, then three vertical bars
    EXPECT_EQ(f.RollladenTexturAussen.Datei, "/fedi/WeissLackiert.BMP");
    EXPECT_EQ(f.FensterbankTextur.Datei, "/fedi/AluEloxiert.BMP");
    EXPECT_EQ(f.Zusatzobjekte.Item(1)->Objektname, "/obj/Gardine2.aco");
}
