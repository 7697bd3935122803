// The glass-plane parts of a sash that are not its frame or glass, on a headless player: the
// opening symbols from the sash kinds' table, the hinges and the handle loaded from object files
// and set on the sash's outline, and the add-on objects set inside, outside or beside the unit.
// The element stands at (5, 2) with wz 0 and every unit is 1 m across, so a unit point (x, y, z)
// is the world point (5.5 − x, 2 − y, z).
#include "FensterDatenbanken.h"
#include "FensterSzene.h"
#include "FensterTestumgebung.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "platform/db/Connection.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "platform/player/PlayerTestSupport.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"
#include "support/TestSupport.h"
#include "windows/BildflaecheAufzeichnung.h"
#include "windows/FensterteilNetz.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

using namespace fenstertest;
namespace T = TALVDeklarationen;
namespace fs = std::filesystem;
using platform::db::Value;

namespace {

using Umriss = std::vector<std::pair<double, double>>;
using Lage = std::array<double, 3>;

std::shared_ptr<ColPunkt> umriss(const Umriss& punkte)
{
    auto p = std::make_shared<ColPunkt>();
    for (const auto& [x, y] : punkte) p->Add(x, y, 0);
    return p;
}

const Umriss Rechteck12 = {{0, 0}, {0, 1.2}, {1, 1.2}, {1, 0}};

bool gleich(const o2c::Mat4& a, const o2c::Mat4& b)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (a.m[c][r] != b.m[c][r]) return false;
    return true;
}

class Beschlaege : public ::testing::Test, protected FensterSzene {
protected:
    void SetUp() override
    {
        fs::create_directories(dir.path() / "Objekte");
        T::ObjektPfad = (dir.path() / "Objekte").string() + "/";
        playertest::writeBoxFile(objekt("scharnier.aco"), playertest::boxAt({-0.03, -0.005, -0.04}, {0.03, 0.005, 0.04}));
        playertest::writeBoxFile(objekt("Griff.aco"), playertest::boxAt({-0.02, -0.1, -0.15}, {0.02, 0, 0.04}));
        playertest::writeBoxFile(objekt("Vorhang.aco"), playertest::boxAt({-0.5, -0.03, 0}, {0.5, 0.03, 2}));
    }
    void TearDown() override
    {
        FeDiFunktionen::VerbindungsCacheLeeren();
    }

    // A new current unit 1 m across with a frame 0.07 deep; the element's list emptied.
    CFenster& neueEinheit(std::int32_t visualisierungsschluessel)
    {
        element.O2Cids.clear();
        CFenster& f = NeuesAktuellesFenster();
        f.Lochbreite = 1;
        f.Aussenprofil.Tiefe = 0.07;
        f.Visualisierungsschluessel = visualisierungsschluessel;
        return f;
    }

    std::string objekt(const std::string& name) const { return (dir.path() / "Objekte" / name).string(); }

    // A point of the object's own frame in the unit's frame.
    Lage lokal(std::int32_t id, const o2c::Vec3& eigen = {0, 0, 0}) const
    {
        const auto w = player.object(id)->transform.point(eigen);
        return {5.5 - w.x, 2 - w.y, w.z};
    }
    // An axis of the object's own frame in the unit's frame.
    Lage achse(std::int32_t id, const o2c::Vec3& eigen) const
    {
        const auto w = player.object(id)->transform.direction(eigen);
        return {-w.x, -w.y, w.z};
    }
    void erwarteLage(std::int32_t id, const Lage& soll, const std::string& was) const
    {
        const Lage ist = lokal(id);
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(ist[a], soll[a], 1e-5) << was << " Achse " << a;
    }
    // Turned half about the vertical: its own +Y points to the unit's −Y.
    bool gewendet(std::int32_t id) const { return achse(id, {0, 1, 0})[1] < -0.99; }
    // Laid along the top or bottom edge: its own Z runs across the unit.
    bool quer(std::int32_t id) const { return std::abs(achse(id, {0, 0, 1})[0]) > 0.99; }

    testsupport::TempDir dir;
};

// ---- opening symbols --------------------------------------------------------------------------

// A substructure database whose G_Fluegelarten holds two lines' columns, any type in any column.
class Symbole : public Beschlaege {
protected:
    void SetUp() override
    {
        Beschlaege::SetUp();
        datenbank = (dir.path() / "unterbau.mdb").string();
        platform::db::Connection db(datenbank, platform::db::OpenMode::Create);
        db.execute("CREATE TABLE G_Fluegelarten (ID INTEGER PRIMARY KEY, AnzLinien, L1X1, L1Y1, L1X2, L1Y2, L1v1, "
                   "L1v2, L2X1, L2Y1, L2X2, L2Y2, L2v1, L2v2)");
        const char* zeilen[] = {
            "(1, 1, 0, 50, 100, 50, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL)",
            "(2, 1, 20, 50, 80, 50, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL)",
            "(3, 1, 20, 50, 80, 50, NULL, '0', NULL, NULL, NULL, NULL, NULL, NULL)",
            "(4, 1, 0, 0, 50, 100, 0, 1, NULL, NULL, NULL, NULL, NULL, NULL)",
            "(5, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "(6, 3, 0, 50, 100, 50, 0, 0, 50, 0, 50, 100, 0, 0)",      // a third line it has no columns for
            "(7, 2, 0, 50, 100, 50, 0, 0, 'abc', 0, 50, 100, 0, 0)",   // a text where a number belongs
            "(8, 2, 1e300, 50, 100, 50, 0, 0, 50, 0, 50, 100, 0, 0)",  // an end out of all measure
            "(9, 'Null', 0, 50, 100, 50, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL)",
        };
        for (const char* z : zeilen) db.execute(std::string("INSERT INTO G_Fluegelarten VALUES ") + z);
    }

    // The unit and its sash field with the glass box x 0.1 … 1.1, h 0.2 … 1.7 (or the outline
    // given), its glass plane at −0.02.
    CFeld& sash(std::int32_t art, const Umriss& glas = {{1.1, 1.7}, {1.1, 0.2}, {0.1, 0.2}, {0.1, 1.7}})
    {
        CFenster& f = NeuesAktuellesFenster();
        f.Lochbreite = 1;
        f.Stammdatenbankname = datenbank;
        feld = std::make_shared<CFeld>();
        feld->GlasPoly = umriss(glas);
        feld->Fluegelart = art;
        feld->YGlasebene = -0.02;
        return *feld;
    }
    void bauen() { AktuellesFenster().Symbole_Darstellen(*feld, ziel()); }

    std::string datenbank;
    std::shared_ptr<CFeld> feld;
};

struct Strich {
    double x1, h1, x2, h2;
};

// The line down the middle of a band: halfway between its left and its right corners.
Strich mitte(const O2cArea::Face& f)
{
    const auto& c = f.corners;
    if (c.size() != 4) return {NAN, NAN, NAN, NAN};
    return {(c[0].px + c[3].px) / 2, (c[0].pz + c[3].pz) / 2, (c[1].px + c[2].px) / 2, (c[1].pz + c[2].pz) / 2};
}

TEST_F(Symbole, BandUmDieLinieVorUndHinterDerGlasebene)
{
    CFeld& f = sash(1);
    bauen();

    ASSERT_EQ(netze.size(), 1u);
    ASSERT_EQ(netze[0].flaechen.size(), 2u);
    const double ecken[4][2] = {{0.1, 0.955}, {1.1, 0.955}, {1.1, 0.945}, {0.1, 0.945}};
    for (std::size_t s = 0; s < 2; ++s) {
        const auto& face = netze[0].flaechen[s];
        ASSERT_EQ(face.corners.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(face.corners[i].px, ecken[i][0], 1e-6) << s << " " << i;
            EXPECT_NEAR(face.corners[i].py, s == 0 ? -0.001 : 0.001, 1e-9) << s << " " << i;
            EXPECT_NEAR(face.corners[i].pz, ecken[i][1], 1e-6) << s << " " << i;
        }
        EXPECT_EQ(face.material.color, 0);
        EXPECT_EQ(face.material.flags, 17);
        EXPECT_EQ(face.texture, "");
    }
    // Recorded, placed and moved to the glass plane; the glass outline now begins at its lower
    // left corner; the line is drawn into the field division view only.
    ASSERT_EQ(element.O2Cids, std::vector<std::int32_t>{f.ID});
    EXPECT_EQ(T::DynHolzCounter, 101);
    erwarteLage(f.ID, {0, -0.02, 0}, "Symbol");
    EXPECT_NEAR(f.GlasPoly->Item(1)->X, 0.1, 1e-12);
    EXPECT_NEAR(f.GlasPoly->Item(1)->Y, 0.2, 1e-12);
    EXPECT_FALSE(bildfeld.Linien.empty());
    EXPECT_TRUE(sprossen.Linien.empty());
    EXPECT_TRUE(meldungen.empty());
}

// An end flag "0" (number or text) keeps the end where the percentages put it; any other value,
// also none, moves it to the glass outline, a sloping edge included.
TEST_F(Symbole, EndenBleibenOderLaufenBisZumGlasumriss)
{
    const Umriss trapez = {{0, 0}, {0, 1}, {1, 1.5}, {1, 0}};
    struct Fall {
        const char* name;
        std::int32_t art;
        Umriss glas;
        Strich soll;
    } faelle[] = {
        {"beide Enden zum Umriss", 2, {{0.1, 0.2}, {0.1, 1.7}, {1.1, 1.7}, {1.1, 0.2}}, {0.1, 0.95, 1.1, 0.95}},
        {"ohne Wert zum Umriss, Text 0 bleibt", 3, {{0.1, 0.2}, {0.1, 1.7}, {1.1, 1.7}, {1.1, 0.2}}, {0.1, 0.95, 0.9, 0.95}},
        {"schraege Oberkante", 4, trapez, {0, 0, 0.4, 1.2}},
    };
    for (const Fall& fall : faelle) {
        netze.clear();
        sash(fall.art, fall.glas);
        bauen();
        ASSERT_EQ(netze.size(), 1u) << fall.name;
        ASSERT_EQ(netze[0].flaechen.size(), 2u) << fall.name;
        const Strich s = mitte(netze[0].flaechen[0]);
        EXPECT_NEAR(s.x1, fall.soll.x1, 1e-5) << fall.name;
        EXPECT_NEAR(s.h1, fall.soll.h1, 1e-5) << fall.name;
        EXPECT_NEAR(s.x2, fall.soll.x2, 1e-5) << fall.name;
        EXPECT_NEAR(s.h2, fall.soll.h2, 1e-5) << fall.name;
    }
    EXPECT_TRUE(meldungen.empty());
}

// Hidden symbols and a glass outline without points build nothing; a kind without lines or
// without a row still gets its (empty) object.
TEST_F(Symbole, VersteckteLeereUndFehlendeSymbole)
{
    struct Fall {
        const char* name;
        std::int32_t art;
        bool versteckt;
        Umriss glas;
        bool objekt;
    } faelle[] = {
        {"versteckt", 1, true, {{1.1, 1.7}, {1.1, 0.2}, {0.1, 0.2}, {0.1, 1.7}}, false},
        {"Glas ohne Punkte", 1, false, {}, false},
        {"keine Linien", 5, false, {{1.1, 1.7}, {1.1, 0.2}, {0.1, 0.2}, {0.1, 1.7}}, true},
        {"keine Zeile", 99, false, {{1.1, 1.7}, {1.1, 0.2}, {0.1, 0.2}, {0.1, 1.7}}, true},
        {"Anzahl Null als Text", 9, false, {{1.1, 1.7}, {1.1, 0.2}, {0.1, 0.2}, {0.1, 1.7}}, true},
    };
    for (const Fall& fall : faelle) {
        T::DynHolzCounter = 100;
        element.O2Cids.clear();
        netze.clear();
        CWintergarten::NeuesModell().SymboleVersteckt = fall.versteckt;
        CFeld& f = sash(fall.art, fall.glas);
        f.ID = 55;
        bauen();
        EXPECT_EQ(T::DynHolzCounter, fall.objekt ? 101 : 100) << fall.name;
        EXPECT_EQ(element.O2Cids.size(), fall.objekt ? 1u : 0u) << fall.name;
        EXPECT_EQ(f.ID != 55, fall.objekt) << fall.name;
        if (fall.objekt) { EXPECT_TRUE(netze.at(0).flaechen.empty()) << fall.name; }
        if (fall.versteckt) { EXPECT_EQ(f.GlasPoly->Item(1)->X, 1.1); } // not even turned
    }
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// A kind naming more lines than the table has columns, a text where a number belongs, an end
// out of all measure: one German message each, the lines before it (or, for the end, the
// other lines) built, nothing not finite.
TEST_F(Symbole, UnlesbareLinienEineMeldungDerRestGebaut)
{
    struct Fall {
        std::int32_t art;
        std::size_t baender;
        const char* inMeldung;
    } faelle[] = {{6, 2, "Flügelart 6"}, {7, 1, "Flügelart 7"}, {8, 1, "außerhalb des Zahlenbereichs"}};
    for (const Fall& fall : faelle) {
        netze.clear();
        meldungen.clear();
        SzenenDienste::NeuerDurchlauf();
        sash(fall.art);
        bauen();
        ASSERT_EQ(meldungen.size(), 1u) << fall.art << ": " << meldungen.back();
        EXPECT_NE(meldungen[0].find(fall.inMeldung), std::string::npos) << meldungen[0];
        ASSERT_EQ(netze.size(), 1u) << fall.art;
        EXPECT_EQ(netze[0].flaechen.size(), 2 * fall.baender) << fall.art;
        for (const auto& face : netze[0].flaechen)
            for (const auto& c : face.corners) EXPECT_TRUE(std::isfinite(c.px) && std::isfinite(c.pz)) << fall.art;
    }
}

// Every sash kind of the demo database draws its lines inside its glass, two bands a line.
TEST_F(Symbole, DemoFluegelartenZeichnenIhreLinienImGlas)
{
    const fs::path demo = dir.path() / "talv-unterbau.mdb";
    demoDatenbankBauen(demo, "talv-unterbau");
    platform::db::Connection db(demo.string());
    auto arten = db.query("SELECT ID, AnzLinien FROM G_Fluegelarten ORDER BY ID");
    int anzahl = 0;
    for (; !arten.eof(); arten.moveNext(), ++anzahl) {
        netze.clear();
        sash(static_cast<std::int32_t>(arten.value(0).toInt()));
        AktuellesFenster().Stammdatenbankname = demo.string();
        bauen();
        ASSERT_EQ(netze.size(), 1u);
        EXPECT_EQ(netze[0].flaechen.size(), 2 * static_cast<std::size_t>(arten.value(1).toInt())) << arten.value(0).toText();
        for (const auto& face : netze[0].flaechen) {
            const Strich s = mitte(face);
            for (double x : {s.x1, s.x2}) EXPECT_TRUE(x > 0.1 - 1e-6 && x < 1.1 + 1e-6) << arten.value(0).toText();
            for (double h : {s.h1, s.h2}) EXPECT_TRUE(h > 0.2 - 1e-6 && h < 1.7 + 1e-6) << arten.value(0).toText();
        }
    }
    EXPECT_EQ(anzahl, 9);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// ---- hinges ------------------------------------------------------------------------------------

struct Scharnierfall {
    const char* name;
    Umriss aussen;
    const char* seite;
    const char* richtung;
    std::int32_t schluessel;
    std::vector<Lage> soll;
    bool gewendet, quer;
};

// Each hinge 5 mm beyond the hinge edge and 100 mm from one end of it, in depth 5 mm beyond the
// outer frame's face (T = 0.07) on the side the sash opens to.
TEST_F(Beschlaege, ScharniereAnDerScharnierkante)
{
    const Umriss schraeg = {{0, 0}, {0, 1.5}, {1, 1.0}, {1, 0}};
    const Umriss dreieck = {{0, 0}, {0, 1}, {1, 0}};
    const Scharnierfall faelle[] = {
        {"innen rechts", Rechteck12, "RECHTS", "INNEN", 0, {{1.005, -0.04, 0.1}, {1.005, -0.04, 1.1}}, true, false},
        {"aussen rechts", Rechteck12, "RECHTS", "AUSSEN", 0, {{1.005, 0.04, 0.1}, {1.005, 0.04, 1.1}}, false, false},
        {"klein geschrieben", Rechteck12, "rechts", "innen", 0, {{1.005, -0.04, 0.1}, {1.005, -0.04, 1.1}}, true, false},
        {"schraeg links", schraeg, "LINKS", "INNEN", 0, {{-0.005, -0.04, 0.1}, {-0.005, -0.04, 1.4}}, true, false},
        {"Dreieck rechts", dreieck, "RECHTS", "INNEN", 0, {}, false, false},
        {"oben", Rechteck12, "OBEN", "AUSSEN", 0, {{0.1, 0.04, 1.205}, {0.9, 0.04, 1.205}}, false, true},
        {"unten innen", Rechteck12, "UNTEN", "INNEN", 0, {{0.1, -0.04, -0.005}, {0.9, -0.04, -0.005}}, true, true},
        {"andere Richtung", Rechteck12, "RECHTS", "SCHIEBEN", 0, {{1.005, 0, 0.1}, {1.005, 0, 1.1}}, false, false},
        {"getauscht innen", Rechteck12, "RECHTS", "INNEN", 20000, {{1.005, 0.04, 0.1}, {1.005, 0.04, 1.1}}, false, false},
        {"getauscht aussen", Rechteck12, "RECHTS", "AUSSEN", 20000, {{1.005, -0.04, 0.1}, {1.005, -0.04, 1.1}}, false, false},
        {"keine Seite", Rechteck12, "", "INNEN", 0, {}, false, false},
    };
    for (const Scharnierfall& fall : faelle) {
        CFenster& f = neueEinheit(fall.schluessel);
        CFeld feld;
        feld.AussenPoly = umriss(fall.aussen);
        feld.Scharnierposition = fall.seite;
        feld.FluegelRahmenOeffnungsrichtung = fall.richtung;
        f.Scharniere_Darstellen(feld, ziel());
        ASSERT_EQ(element.O2Cids.size(), fall.soll.size()) << fall.name;
        for (std::size_t i = 0; i < fall.soll.size(); ++i) {
            const std::int32_t id = element.O2Cids[i];
            erwarteLage(id, fall.soll[i], std::string(fall.name) + " " + std::to_string(i + 1));
            EXPECT_EQ(gewendet(id), fall.gewendet) << fall.name;
            EXPECT_EQ(quer(id), fall.quer) << fall.name;
        }
    }
    EXPECT_TRUE(meldungen.empty());
}

// ---- handle -------------------------------------------------------------------------------------

struct Grifffall {
    const char* name;
    Umriss aussen;
    const char* seite;
    const char* richtung;
    std::int32_t schluessel;
    double glasebene;
    Lage soll;
    bool gewendet, quer;
};

// B = 0.07 in from the handle side, at the middle of that side's own height; an inward-opening
// sash (T = 0.078) carries it on its inner face; key 10000 sets it otherwise and turns it.
TEST_F(Beschlaege, GriffAufDerGriffseite)
{
    const Umriss r15 = {{0, 0}, {1, 0}, {1, 1.5}, {0, 1.5}};
    const Umriss schief = {{0, 0}, {1, 0}, {1, 1.5}, {0, 1.2}};
    const Grifffall faelle[] = {
        {"rechts", r15, "RECHTS", "AUSSEN", 0, -0.03, {0.965, 0, 0.75}, false, false},
        {"links schief", schief, "LINKS", "AUSSEN", 0, -0.03, {0.035, 0, 0.6}, false, false},
        {"oben", r15, "OBEN", "AUSSEN", 0, -0.03, {0.5, 0, 1.465}, false, true},
        {"unten klein", r15, "unten", "AUSSEN", 0, -0.03, {0.5, 0, 0.035}, false, true},
        {"andere Seite", r15, " ", "AUSSEN", 0, -0.03, {0.5, 0, 0.75}, false, false},
        {"innen", r15, "RECHTS", "INNEN", 0, -0.03, {0.965, 0.049, 0.75}, false, false},
        {"innen ohne Fluegel", r15, "RECHTS", "innen", 0, 0, {0.965, 0.079, 0.75}, false, false},
        {"10000 innen", r15, "RECHTS", "INNEN", 10000, -0.03, {0.965, -0.118, 0.75}, true, false},
        {"10000 aussen", r15, "RECHTS", "AUSSEN", 10000, -0.03, {0.965, 0, 0.75}, true, false},
    };
    for (const Grifffall& fall : faelle) {
        CFenster& f = neueEinheit(fall.schluessel);
        CFeld feld;
        feld.AussenPoly = umriss(fall.aussen);
        feld.Griffposition = fall.seite;
        feld.Griffobjekt = objekt("Griff.aco");
        feld.FluegelRahmenBreite = 0.07, feld.FluegelRahmenTiefe = 0.078, feld.YGlasebene = fall.glasebene;
        feld.FluegelRahmenOeffnungsrichtung = fall.richtung;
        f.Griff_Darstellen(feld, ziel());
        ASSERT_EQ(element.O2Cids.size(), 1u) << fall.name;
        erwarteLage(element.O2Cids[0], fall.soll, fall.name);
        EXPECT_EQ(gewendet(element.O2Cids[0]), fall.gewendet) << fall.name;
        EXPECT_EQ(quer(element.O2Cids[0]), fall.quer) << fall.name;
    }
    EXPECT_TRUE(meldungen.empty());
}

// A fitting whose file will not load is neither selected, recorded nor moved, and the player's
// reason is shown once however many fittings fail the same way; a path that names only the
// object folder (a colour without a file) is no handle at all.
TEST_F(Beschlaege, BeschlagOhneLadbareDateiBleibtWeg)
{
    fs::remove(objekt("scharnier.aco"));
    const std::int32_t anderes = player.AddObject(objekt("Vorhang.aco"));
    player.CurrentObject(anderes);
    const auto vorher = player.object(anderes)->transform;
    CFenster& f = neueEinheit(0);
    for (const std::string& griff : {objekt("Fehlt.aco"), objekt("Fehlt.aco"), T::ObjektPfad}) {
        CFeld feld;
        feld.AussenPoly = umriss(Rechteck12);
        feld.Scharnierposition = "RECHTS", feld.Griffposition = "RECHTS", feld.Griffobjekt = griff;
        feld.FluegelRahmenOeffnungsrichtung = "INNEN";
        f.Scharniere_Darstellen(feld, ziel());
        f.Griff_Darstellen(feld, ziel());
    }
    EXPECT_TRUE(element.O2Cids.empty());
    EXPECT_EQ(player.CurrentObject(), anderes);
    EXPECT_TRUE(gleich(player.object(anderes)->transform, vorher));
    ASSERT_EQ(meldungen.size(), 2u); // the hinge file once, the handle file once
    EXPECT_NE(meldungen[0].find("scharnier.aco konnte nicht geladen werden"), std::string::npos) << meldungen[0];
    EXPECT_NE(meldungen[1].find("Fehlt.aco"), std::string::npos) << meldungen[1];
    EXPECT_NE(meldungen[1].find("nicht gefunden"), std::string::npos) << meldungen[1]; // the player's reason
}

// ---- add-on objects ----------------------------------------------------------------------------

struct Zusatzfall {
    const char* name;
    const char* schluessel;
    const char* lage;
    std::int32_t visualisierung;
    const char* feld;
    std::array<double, 3> m, einbau;
    Lage soll;
    bool gewendet;
};

class Zusatzobjekte : public Beschlaege {
protected:
    // The unit 1 m × 1.2 m; field "1" with the inner outline x 0.1 … 0.9, its glass plane at
    // −0.02; the root has no inner outline.
    CFenster& einheit()
    {
        CFenster& f = rechteckFenster(1.0, 1.2);
        f.Lochbreite = 1;
        auto eins = f.Felder.Add("1", "");
        eins->InnenPoly = umriss({{0.1, 0.1}, {0.1, 1.1}, {0.9, 1.1}, {0.9, 0.1}});
        eins->YGlasebene = -0.02;
        return f;
    }
    CZusatzobjekt& zusatz(CFenster& f, const std::string& datei, const std::string& schluessel)
    {
        auto z = f.Zusatzobjekte.Add("");
        z->Objektname = datei;
        z->Schluessel = schluessel;
        z->Feld = "1";
        return *z;
    }
};

// The object "Vorhang" is 1 × 0.06 × 2 m, centred across and in depth, standing on its origin.
TEST_F(Zusatzobjekte, InnenAussenUndNebenDerEinheit)
{
    const Zusatzfall faelle[] = {
        {"aussen rechts", "702", "RECHTS", 0, "1", {0, 0, 0}, {50, 0, 0}, {0.15, 0.01, 0}, false},
        {"innen rechts", "701", "RECHTS", 0, "1", {0, 0, 0}, {50, 0, 0}, {0.85, -0.05, 0}, true},
        {"aussen links", "702", "LINKS", 0, "1", {0, 0, 0}, {50, 0, 0}, {0.85, 0.01, 0}, false},
        {"innen links", "701", "LINKS", 0, "1", {0, 0, 0}, {50, 0, 0}, {0.15, -0.05, 0}, true},
        {"ohne Lage", "702", "", 0, "1", {0, 0, 0}, {50, 0, 0}, {0.5, 0.01, 0}, false},
        {"klein geschrieben", "701", "rechts", 0, "1", {0, 0, 0}, {50, 0, 0}, {0.85, -0.05, 0}, true},
        {"unbekanntes Feld", "702", "RECHTS", 0, "9", {0, 0, 0}, {50, 0, 0}, {0.05, 0.03, 0}, false},
        {"getauscht 701", "701", "RECHTS", 20000, "1", {0, 0, 0}, {50, 0, 0}, {0.15, 0.01, 0}, false},
        {"getauscht 702", "702", "RECHTS", 20000, "1", {0, 0, 0}, {50, 0, 0}, {0.85, -0.05, 0}, true},
        {"auf Mass", "702", "", 0, "1", {500, 120, 1000}, {0, 10, 300}, {0.5, 0.05, 0.3}, false},
        {"neben rechts", "712", "RECHTS", 0, "1", {0, 0, 0}, {100, 20, 0}, {1.6, 0, 1}, false},
        {"neben links", "712", "LINKS", 0, "1", {0, 0, 0}, {100, 20, 0}, {-0.6, 0, 1}, false},
        {"neben getauscht", "712", "RECHTS", 20000, "1", {0, 0, 0}, {100, 20, 0}, {1.6, 0, 1}, false},
        {"neben ohne Lage", "712", "", 0, "1", {0, 0, 0}, {100, 20, 0}, {0, 0, 1}, false},
        {"neben auf Mass", "712", "RECHTS", 0, "1", {500, 0, 1000}, {0, 0, 0}, {1.25, -0.02, 0.5}, false},
        {"anderer Schluessel", "799", "RECHTS", 0, "1", {500, 0, 0}, {50, 0, 250}, {0, -0.02, 0.25}, false},
    };
    for (const Zusatzfall& fall : faelle) {
        element.O2Cids.clear();
        CFenster& f = einheit();
        f.Visualisierungsschluessel = fall.visualisierung;
        CZusatzobjekt& z = zusatz(f, objekt("Vorhang.aco"), fall.schluessel);
        z.Lage = fall.lage, z.Feld = fall.feld;
        z.M1 = fall.m[0], z.M2 = fall.m[1], z.M3 = fall.m[2];
        z.Einbaumass1 = fall.einbau[0], z.Einbaumass2 = fall.einbau[1], z.Einbaumass3 = fall.einbau[2];
        f.Zusatzobjekt_Darstellen(1, ziel());
        ASSERT_EQ(element.O2Cids, std::vector<std::int32_t>{z.IDo2c}) << fall.name;
        erwarteLage(z.IDo2c, fall.soll, fall.name);
        EXPECT_EQ(gewendet(z.IDo2c), fall.gewendet) << fall.name;
        // Sized to its measures; an axis without one keeps its own size.
        player.CurrentObject(z.IDo2c);
        const bool skaliert = std::string(fall.schluessel) != "799";
        EXPECT_NEAR(player.ObjectGetExtendX(true), skaliert && fall.m[0] ? fall.m[0] / 1000 : 1.0, 1e-5) << fall.name;
        EXPECT_NEAR(player.ObjectGetExtendY(true), skaliert && fall.m[1] ? fall.m[1] / 1000 : 0.06, 1e-5) << fall.name;
        EXPECT_NEAR(player.ObjectGetExtendZ(true), skaliert && fall.m[2] ? fall.m[2] / 1000 : 2.0, 1e-5) << fall.name;
    }
    EXPECT_TRUE(meldungen.empty());
}

// A missing file: the message and nothing else. A truncated or foreign file: the player's
// reason, IDo2c 0, nothing selected, recorded or moved. A path naming only the object folder:
// nothing, quietly. A flat object sized along its flat axis keeps factor 1. A key that is no
// number: one message, the object only set into the unit.
TEST_F(Zusatzobjekte, UnbrauchbareDateienUndWerte)
{
    const fs::path vorhang = objekt("Vorhang.aco");
    std::ifstream ganz(vorhang, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(ganz)), std::istreambuf_iterator<char>());
    testsupport::writeFile(objekt("Kurz.aco"), bytes.substr(0, bytes.size() / 2));
    testsupport::writeFile(objekt("Fremd.aco"), "Dies ist keine Objektdatei.");
    playertest::writeBoxFile(objekt("Flach.aco"), playertest::boxAt({-0.5, 0, 0}, {0.5, 0, 1}));
    const std::int32_t anderes = player.AddObject(vorhang.string());
    player.CurrentObject(anderes);
    const auto vorher = player.object(anderes)->transform;

    struct Fall {
        const char* name;
        std::string datei;
        const char* schluessel;
        const char* meldung; // "" none
        bool geladen;
    } faelle[] = {
        {"fehlt", objekt("Fehlt.aco"), "702", "konnte nicht gefunden werden.", false},
        {"abgeschnitten", objekt("Kurz.aco"), "702", "Kurz.aco konnte nicht geladen werden", false},
        {"fremd", objekt("Fremd.aco"), "702", "Fremd.aco konnte nicht geladen werden", false},
        {"nur Ordner", T::ObjektPfad, "702", "", false},
        {"flach", objekt("Flach.aco"), "702", "", true},
        {"Schluessel keine Zahl", vorhang.string(), "7x", "keine Zahl", true},
    };
    for (const Fall& fall : faelle) {
        element.O2Cids.clear();
        meldungen.clear();
        CFenster& f = einheit();
        CZusatzobjekt& z = zusatz(f, fall.datei, fall.schluessel);
        z.M1 = 800, z.M2 = 50, z.M3 = 1000, z.Einbaumass2 = 10, z.Einbaumass3 = 200;
        z.IDo2c = 77;
        f.Zusatzobjekt_Darstellen(1, ziel());
        EXPECT_EQ(meldungen.size(), std::string(fall.meldung).empty() ? 0u : 1u) << fall.name;
        if (!meldungen.empty()) { EXPECT_NE(meldungen[0].find(fall.meldung), std::string::npos) << meldungen[0]; }
        if (fall.geladen) {
            ASSERT_EQ(element.O2Cids, std::vector<std::int32_t>{z.IDo2c}) << fall.name;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) EXPECT_TRUE(std::isfinite(player.object(z.IDo2c)->transform.m[r][c])) << fall.name;
            continue;
        }
        EXPECT_TRUE(element.O2Cids.empty()) << fall.name;
        EXPECT_EQ(z.IDo2c, fall.datei.ends_with("Fehlt.aco") || fall.datei == T::ObjektPfad ? 77 : 0) << fall.name;
        EXPECT_EQ(player.CurrentObject(), anderes) << fall.name;
        EXPECT_TRUE(gleich(player.object(anderes)->transform, vorher)) << fall.name;
    }
    // The flat object: its flat depth kept (factor 1), set 10 mm off the glass plane.
    element.O2Cids.clear();
    CFenster& f = einheit();
    CZusatzobjekt& z = zusatz(f, objekt("Flach.aco"), "702");
    z.M2 = 50, z.Einbaumass2 = 10;
    f.Zusatzobjekt_Darstellen(1, ziel());
    erwarteLage(z.IDo2c, {0.5, -0.01, 0}, "flach");
    // The key that is no number: set into the unit and onto the glass plane and its height only.
    element.O2Cids.clear();
    CFenster& g = einheit();
    CZusatzobjekt& k = zusatz(g, vorhang.string(), "7x");
    k.M1 = 800, k.Einbaumass1 = 50, k.Einbaumass3 = 200;
    g.Zusatzobjekt_Darstellen(1, ziel());
    erwarteLage(k.IDo2c, {0, -0.02, 0.2}, "7x");
}

// ---- in the rendering pass ----------------------------------------------------------------------

// Symbols, hinges and handle follow each opening sash, but not in an empty position nor on a
// fixed pane; the add-on objects come after all fields, in an empty position as well.
TEST_F(Symbole, ImDurchlaufNachDemFluegelUndZusatzobjekteZuletzt)
{
    struct Fall {
        const char* name;
        std::string bezeichnung;
        const char* richtung;
        std::size_t geladen; // hinges, handle, add-on
        bool symbol;
    } faelle[] = {
        {"Fluegel", "Fenster", "INNEN", 4, true},
        {"leere Richtung", "Fenster", "", 4, true},
        {"fest", "Fenster", "keine", 1, false},
        {"Leerposition", Funktionen::Uebersetze("Leerposition"), "INNEN", 1, false},
    };
    for (const Fall& fall : faelle) {
        element.O2Cids.clear();
        netze.clear();
        CFenster& f = rechteckFenster(1.0, 1.2);
        f.Lochbreite = 1;
        f.BezeichnungZ1 = fall.bezeichnung;
        f.Stammdatenbankname = datenbank;
        f.Aussenprofil.Breite = 0.06, f.Aussenprofil.Tiefe = 0.07;
        CFeld& wurzel = *f.Felder.Item(1);
        wurzel.FluegelRahmenOeffnungsrichtung = fall.richtung;
        wurzel.AussenPoly = umriss({{0.05, 0.05}, {0.05, 1.15}, {0.95, 1.15}, {0.95, 0.05}});
        wurzel.GlasPoly = umriss({{0.1, 0.1}, {0.1, 1.1}, {0.9, 1.1}, {0.9, 0.1}});
        wurzel.InnenPoly = wurzel.GlasPoly;
        wurzel.Fluegelart = 1;
        wurzel.Scharnierposition = "LINKS", wurzel.Griffposition = "RECHTS";
        wurzel.Griffobjekt = objekt("Griff.aco");
        wurzel.FluegelRahmenBreite = 0.06, wurzel.FluegelRahmenTiefe = 0.078;
        auto z = f.Zusatzobjekte.Add("");
        z->Objektname = objekt("Vorhang.aco"), z->Schluessel = "702";
        f.Aktualisieren(player, &konstruktor, element);

        std::vector<std::int32_t> geladen; // objects from files: named by the file, not by the counter
        for (std::int32_t id : element.O2Cids)
            if (player.ObjectName(id).find_first_not_of("0123456789") != std::string::npos) geladen.push_back(id);
        ASSERT_EQ(geladen.size(), fall.geladen) << fall.name;
        EXPECT_EQ(geladen.back(), z->IDo2c) << fall.name;
        EXPECT_EQ(element.O2Cids.back(), z->IDo2c) << fall.name;
        if (fall.geladen == 4) {
            EXPECT_NEAR(lokal(geladen[0])[0], 0.045, 1e-5) << fall.name; // hinges on the left edge
            EXPECT_NEAR(lokal(geladen[2])[0], 0.92, 1e-5) << fall.name;  // handle on the right
        }
        bool schwarz = false;
        for (const auto& n : netze) schwarz |= n.flaechen.size() == 2 && n.flaechen[0].material.color == 0;
        EXPECT_EQ(schwarz, fall.symbol) << fall.name;
    }
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// The demo catalogue's add-ons name the object files the window parts set inside, outside and
// beside a unit.
TEST(DemoZusatzobjekte, VorhangRollladenUndFensterDaneben)
{
    testsupport::TempDir dir;
    demoDatenbankBauen(dir.path() / "Zubehoer.mdb", "Zubehoer");
    platform::db::Connection db((dir.path() / "Zubehoer.mdb").string());
    for (const char* hersteller : {"NORDHOLZ", "ALVERO"}) {
        for (const auto& [schluessel, datei] : {std::pair<int, const char*>{701, "Gardine2.aco"},
                                               {702, "Rolladen.aco"},
                                               {712, "Fenster100x100.aco"}})
            EXPECT_EQ(db.queryValue("SELECT Objektname FROM G_Zubehoer WHERE Herstellerkennung = ? AND "
                                    "Visualisierungsschluessel = ? AND Status <> 1",
                                    {Value(hersteller), Value(schluessel)})
                          .toText(),
                      datei)
                << hersteller << " " << schluessel;
    }
}

} // namespace
