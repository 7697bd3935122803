// The parts round a window unit's outline on a headless player: the shutter box with its
// textures by key, the guide rails, the frame widenings on each side and the outer sill. Their
// measures are millimetres on an outline in metres; they are captured placed in the element; an
// outline without a box, sizes of 0 and non-finite sizes build nothing broken.
#include "FensterTestumgebung.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassadenelement.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/ColEinzelteil.h"
#include "scene/FunktionenExportErfassung.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"
#include "windows/BildflaecheAufzeichnung.h"
#include "windows/Blendrahmenseite.h"
#include "windows/FensterteilNetz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace fenstertest;
namespace T = TALVDeklarationen;

namespace {

struct Ausdehnung {
    double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30, minZ = 1e30, maxZ = -1e30;
};

class FensterAnbauten : public ::testing::Test {
protected:
    void SetUp() override
    {
        SzenenZustandZuruecksetzen();
        SzenenDienste::NeuerDurchlauf();
        konstruktor.SetPlayer(player);
        element.X = 5, element.Y = 2, element.wz = 0;
        element.KostenBauteile = std::make_shared<ColEinzelteil>();
        alterErzeuger = SzenenDienste::SetzeErzeuger([this](O2cArea& netz, const std::string& name, std::int32_t art) {
            netze.push_back(netz.faces());
            return netz.CreateObject(name, art);
        });
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
        bild.Groesse(2000, 2000);
        FeDiFunktionen::Vorschaubilder() = {&bild, &bild};
    }
    void TearDown() override
    {
        SzenenDienste::SetzeErzeuger(alterErzeuger);
        Meldung::SetzeHandler(alterHandler);
        FeDiFunktionen::Vorschaubilder() = {};
        SzenenZustandZuruecksetzen();
    }

    // A unit 10 m wide and 20 m high (the outline box 0-10 × 0-20), frame depth 0.07, without
    // fields, so that the pass builds the outer frame and the parts a case adds.
    CFenster& grosseEinheit()
    {
        netze.clear();
        CFenster& f = NeuesAktuellesFenster();
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {0, 20}, {10, 20}, {10, 0}})
            f.Poly->Add(x, y, 0);
        f.Lochbreite = 10;
        f.Aussenprofil.Tiefe = 0.07;
        return f;
    }
    FensterteilNetz::Ziel ziel() { return {konstruktor, player, element}; }

    static Ausdehnung ausdehnung(const std::vector<O2cArea::Face>& flaechen)
    {
        Ausdehnung a;
        for (const auto& fl : flaechen)
            for (const auto& c : fl.corners) {
                a.minX = std::min<double>(a.minX, c.px), a.maxX = std::max<double>(a.maxX, c.px);
                a.minY = std::min<double>(a.minY, c.py), a.maxY = std::max<double>(a.maxY, c.py);
                a.minZ = std::min<double>(a.minZ, c.pz), a.maxZ = std::max<double>(a.maxZ, c.pz);
            }
        return a;
    }

    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    CFassadenelement element;
    std::vector<std::vector<O2cArea::Face>> netze;
    std::vector<std::string> meldungen;
    BildflaecheAufzeichnung bild;
    SzenenDienste::Erzeuger alterErzeuger;
    Meldung::Handler alterHandler;
};

void erwarteEcke(const o2c::Vertex& v, std::array<double, 5> soll, const std::string& was)
{
    EXPECT_NEAR(v.px, soll[0], 1e-5) << was;
    EXPECT_NEAR(v.py, soll[1], 1e-5) << was;
    EXPECT_NEAR(v.pz, soll[2], 1e-5) << was;
    EXPECT_NEAR(v.u, soll[3], 1e-5) << was;
    EXPECT_NEAR(v.v, soll[4], 1e-5) << was;
}

// The box stands 0.2 m high on the outline's top, 0.05 m proud of the frame's outside face and
// D deep; 4000 mm wide on a 10 m unit it runs from 3 to 7 m, or flush with either end.
TEST_F(FensterAnbauten, RollladenkastenLageUndTexturenNachSchluessel)
{
    struct Fall {
        double schluessel;
        std::string lage;
        double xL;
        std::string aussen, innen;
        double sxAussen; // u of the front's first corner is xL × the outer half's scale
    } faelle[] = {
        {203, "", 3, "/t/rahmen-a.bmp", "/t/rahmen-i.bmp", 2},
        {204, "links", 0, "/t/roll-a.bmp", "/t/roll-i.bmp", 3},
        {202, "RECHTS", 6, "/t/roll-i.bmp", "/t/roll-i.bmp", 4},
        {205, "Mitte", 3, "", "", 0},
    };
    for (const Fall& fall : faelle) {
        CFenster& f = grosseEinheit();
        f.Aussenprofil.TexturAussen.Datei = "/t/rahmen-a.bmp", f.Aussenprofil.TexturInnen.Datei = "/t/rahmen-i.bmp";
        f.Aussenprofil.TexturAussen.ScaleX = 2, f.Aussenprofil.TexturAussen.ScaleY = 2;
        f.RollladenTexturAussen.Datei = "/t/roll-a.bmp", f.RollladenTexturInnen.Datei = "/t/roll-i.bmp";
        f.RollladenTexturAussen.ScaleX = 3, f.RollladenTexturAussen.ScaleY = 3;
        f.RollladenTexturInnen.ScaleX = 4, f.RollladenTexturInnen.ScaleY = 4;
        f.RollladenVisualisierungsschluessel = fall.schluessel;
        f.Rollladenbreite = 4000, f.Rollladentiefe = 1000, f.Rollladenlage = fall.lage;
        element.O2Cids.clear();
        f.Rollladen_Darstellen(ziel());
        const std::string was = std::to_string(fall.schluessel) + " " + fall.lage;
        ASSERT_EQ(netze.size(), 1u) << was;
        const auto& fl = netze[0];
        ASSERT_EQ(fl.size(), 10u) << was;
        for (std::size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(fl[i].corners.size(), 4u) << was;
            EXPECT_EQ(fl[i].texture, i < 5 ? fall.aussen : fall.innen) << was << " Fläche " << i;
        }
        const double s = fall.sxAussen;
        erwarteEcke(fl[0].corners[0], {fall.xL, 0.085, 20, fall.xL * s, 0}, was + " vorn 1");
        erwarteEcke(fl[0].corners[2], {fall.xL + 4, 0.085, 20.2, (fall.xL + 4) * s, 0.2 * s}, was + " vorn 3");
        erwarteEcke(fl[1].corners[2], {fall.xL + 4, 0, 20, (fall.xL + 4) * s, -0.085 * s}, was + " unten 3");
        erwarteEcke(fl[3].corners[1], {fall.xL, 0, 20.2, 1 * s, 0}, was + " links 2");
        const Ausdehnung a = ausdehnung(fl);
        EXPECT_NEAR(a.minY, 0.085 - 1, 1e-5) << was; // the back face
        EXPECT_EQ(element.O2Cids.size(), 1u) << was;
    }
    EXPECT_EQ(bild.Linien.size(), 4u * 2 * 5 * 4); // the outer half's five faces in both views
}

// Guides hang from the outline's top by their length on the frame's outside face, E inside the
// chosen end; they are built after the mullions and before the transoms and drawn nowhere.
TEST_F(FensterAnbauten, FuehrungsschienenLinksUndRechts)
{
    netze.clear();
    CFenster& f = dreiMalDreiMitSprossen(); // 1.8 × 1.5, two mullions, six transoms
    f.Aussenprofil.Tiefe = 0.068;
    for (const auto& p : f.Pfosten) p->MasseSetzen(0.08, 0.075);
    for (const auto& r : f.Riegel) r->MasseSetzen(0.06, 0.055);
    for (const char* lage : {"links", "RECHTS"}) {
        auto g = f.Rollladenfuehrungen.Add("");
        g->Lage = lage, g->Laenge = 1300, g->Breite = 40, g->Tiefe = 60, g->Einbaumass1 = 20;
        g->Textur.Datei = "/t/schiene.bmp", g->Textur.ScaleX = 2, g->Textur.ScaleY = 1;
    }
    f.Aktualisieren(player, &konstruktor, element);
    for (const std::string& m : meldungen) EXPECT_EQ(m.find("RollladenFuehrung"), std::string::npos) << m;
    ASSERT_GE(netze.size(), 1u + 2 + 2 + 6); // frame, mullions, guides, transoms, then the fields' parts
    for (std::size_t n : {1u, 2u, 5u}) EXPECT_EQ(netze[n].size(), 6u) << n; // mullions, a transom
    const double xl[] = {0.02, 1.74};
    for (int i = 0; i < 2; ++i) {
        const auto& fl = netze[3 + i];
        ASSERT_EQ(fl.size(), 5u);
        for (const auto& face : fl) EXPECT_EQ(face.texture, "/t/schiene.bmp");
        erwarteEcke(fl[0].corners[0], {xl[i], 0.094, 0.2, 0, 0}, "vorn unten");
        erwarteEcke(fl[0].corners[2], {xl[i] + 0.04, 0.094, 1.5, 2.6, 0.04}, "vorn oben");
        erwarteEcke(fl[1].corners[2], {xl[i] + 0.04, 0.034, 0.2, 0.1, 0.1}, "unten hinten");
    }
}

// A widening of L 4000 and D 1000 mm on the box 0-10 × 0-20 m: its side moves it out beyond the
// edge, the alignment sets one coordinate whatever the side, the fitting measures shift it, and
// the side strips run upright with u and v exchanged.
TEST_F(FensterAnbauten, BlendrahmenverbreiterungJeSeiteUndAusrichtung)
{
    struct Fall {
        std::string wo, lage;
        double e1, e3;
        Ausdehnung soll; // x and z only
        bool getauscht;
    } faelle[] = {
        {"o", "", 0, 0, {3, 7, 0, 0, 20, 21}, false},
        {"o", "LINKS", 0, 0, {0, 4, 0, 0, 20, 21}, false},
        {"o", "RECHTS", 0, 0, {6, 10, 0, 0, 20, 21}, false},
        {"u", "links", 0, 0, {0, 4, 0, 0, -1, 0}, false},
        {"u", "LINKS ", 0, 0, {3, 7, 0, 0, -1, 0}, false},
        {"l", "OBEN", 0, 0, {-1, 0, 0, 0, 16, 20}, true},
        {"o", "OBEN", 0, 0, {3, 7, 0, 0, 17.5, 18.5}, false},
        {"r", "", 2000, -1000, {12, 13, 0, 0, 7, 11}, true},
    };
    for (const Fall& fall : faelle) {
        CFenster& f = grosseEinheit();
        f.Aussenprofil.TexturAussen.Datei = "/t/a.bmp", f.Aussenprofil.TexturInnen.Datei = "/t/i.bmp";
        f.Aussenprofil.TexturAussen.ScaleX = 1, f.Aussenprofil.TexturAussen.ScaleY = 1;
        const Blendrahmenseite& s = *BlendrahmenseiteVon(fall.wo);
        f.*s.m1 = 4000, f.*s.m2 = 1000, f.*s.m3 = 500, f.*s.lage = fall.lage;
        f.*s.einbaumass1 = fall.e1, f.*s.einbaumass3 = fall.e3;
        f.Blendrahmenverbreiterung_Darstellen(ziel(), fall.wo);
        const std::string was = fall.wo + " '" + fall.lage + "'";
        ASSERT_EQ(netze.size(), 1u) << was;
        ASSERT_EQ(netze[0].size(), 10u) << was;
        const Ausdehnung a = ausdehnung(netze[0]);
        EXPECT_NEAR(a.minX, fall.soll.minX, 1e-5) << was;
        EXPECT_NEAR(a.maxX, fall.soll.maxX, 1e-5) << was;
        EXPECT_NEAR(a.minZ, fall.soll.minZ, 1e-5) << was;
        EXPECT_NEAR(a.maxZ, fall.soll.maxZ, 1e-5) << was;
        EXPECT_NEAR(a.minY, -0.035, 1e-6) << was; // as deep as the outer frame
        EXPECT_NEAR(a.maxY, 0.035, 1e-6) << was;
        // Front face's first corner (xL, t, zB) with (u, v) = (xL × 1, 0); a left end's second
        // corner has u = M3 = 0.5.
        const auto& vorn = netze[0][0].corners[0];
        const auto& ende = netze[0][3].corners[1];
        const double xL = fall.soll.minX;
        EXPECT_NEAR(fall.getauscht ? vorn.v : vorn.u, xL, 1e-5) << was;
        EXPECT_NEAR(fall.getauscht ? vorn.u : vorn.v, 0, 1e-6) << was;
        EXPECT_NEAR(fall.getauscht ? ende.v : ende.u, 0.5, 1e-6) << was;
    }
}

// All four sides in the pass's order "l", "r", "o", "u"; a side without length is left out.
TEST_F(FensterAnbauten, VerbreiterungenInDerReihenfolgeDesDurchlaufs)
{
    CFenster& f = grosseEinheit();
    for (const auto* s : {&BlendrahmenseiteO, &BlendrahmenseiteL, &BlendrahmenseiteR})
        f.*s->m1 = 4000, f.*s->m2 = 1000;
    f.Blendrahmenverbreiterung_Darstellen(ziel(), "O"); // no side: nothing
    f.Aktualisieren(player, &konstruktor, element);
    ASSERT_EQ(netze.size(), 4u);
    EXPECT_NEAR(ausdehnung(netze[1]).maxX, 0, 1e-6);  // left
    EXPECT_NEAR(ausdehnung(netze[2]).minX, 10, 1e-6); // right
    EXPECT_NEAR(ausdehnung(netze[3]).minZ, 20, 1e-6); // top
}

// The sill below the outline: a rear face 0.02 m high at depth 0.01, a top 1000 mm long falling
// at 20 degrees, a front 0.03 m high; u runs from 0 to SX whatever the width.
TEST_F(FensterAnbauten, AussenbankMitGefaelle)
{
    struct Fall {
        double breite, xL, xR;
    } faelle[] = {{4000, 3, 7}, {8000, 1, 9}};
    for (const Fall& fall : faelle) {
        CFenster& f = grosseEinheit();
        f.Fensterbankbreite = fall.breite, f.Fensterbanktiefe = 1000;
        f.FensterbankTextur.Datei = "/t/bank.bmp", f.FensterbankTextur.ScaleX = 2, f.FensterbankTextur.ScaleY = 10;
        bild.Linien.clear();
        f.Aussenbank_Darstellen(ziel());
        ASSERT_EQ(netze.size(), 1u);
        const auto& fl = netze[0];
        ASSERT_EQ(fl.size(), 3u);
        const double yF = 0.949693, zF = -0.362020;
        erwarteEcke(fl[0].corners[1], {fall.xL, 0.01, -0.02, 0, 0.2}, "hinten 2");
        erwarteEcke(fl[0].corners[3], {fall.xR, 0.01, 0, 2, 0}, "hinten 4");
        erwarteEcke(fl[1].corners[0], {fall.xL, yF, zF, 0, 0}, "oben 1");
        erwarteEcke(fl[1].corners[2], {fall.xR, 0.01, -0.02, 2, 1}, "oben 3");
        erwarteEcke(fl[2].corners[2], {fall.xR, yF, zF - 0.03, 2, 0}, "vorn 3");
        for (const auto& face : fl) EXPECT_EQ(face.texture, "/t/bank.bmp");
        EXPECT_EQ(bild.Linien.size(), 2u * 3 * 4); // all three faces in both views
    }
}

// Each part is captured for the export where it stands in the element, in millimetres: with wz 0,
// point (5, 2) and Lochbreite 10 the local (x, y, z) lands at (10000 − 1000x, 2000 − 1000y, 1000z).
TEST_F(FensterAnbauten, ExportErfasstDieTeileAmEinbauort)
{
    struct Fall {
        const char* name;
        std::function<void(CFenster&, const FensterteilNetz::Ziel&)> bauen;
        std::array<double, 3> ersterPunkt; // local, of the part's first face
    } faelle[] = {
        {"Kasten", [](CFenster& f, const FensterteilNetz::Ziel& z) {
             f.Rollladenbreite = 4000, f.Rollladentiefe = 1000;
             f.Rollladen_Darstellen(z);
         }, {3, 0.085, 20}},
        {"Schiene", [](CFenster& f, const FensterteilNetz::Ziel& z) {
             CRolladenFuehrung g;
             g.Lage = "LINKS", g.Laenge = 1000, g.Breite = 40, g.Tiefe = 60;
             f.RollladenFuehrung_Darstellen(g, z);
         }, {0, 0.095, 19}},
        {"Verbreiterung", [](CFenster& f, const FensterteilNetz::Ziel& z) {
             f.BlendrahmenM1u = 4000, f.BlendrahmenM2u = 1000;
             f.Blendrahmenverbreiterung_Darstellen(z, "u");
         }, {3, 0.035, -1}},
        {"Bank", [](CFenster& f, const FensterteilNetz::Ziel& z) {
             f.Fensterbankbreite = 4000, f.Fensterbanktiefe = 1000;
             f.Aussenbank_Darstellen(z);
         }, {3, 0.01, 0}},
    };
    for (const Fall& fall : faelle) {
        CFenster& f = grosseEinheit();
        Funktionen::ExportStarten();
        fall.bauen(f, ziel());
        const auto& s = Szene();
        ASSERT_GE(s.ExportPunktIndex, 3 * 3) << fall.name;
        const auto& p = fall.ersterPunkt;
        // The turn by 180 degrees uses the program's value of pi: a few thousandths of a millimetre.
        EXPECT_NEAR(s.ExportPunkte(1), 10000 - 1000 * p[0], 0.01) << fall.name;
        EXPECT_NEAR(s.ExportPunkte(2), 2000 - 1000 * p[1], 0.01) << fall.name;
        EXPECT_NEAR(s.ExportPunkte(3), 1000 * p[2], 0.01) << fall.name;
        Szene().ExportAufzeichnen = false;
    }
}

// Bad sizes and outlines: an outline of fewer than two points has no box, so nothing is built
// (never at ±10000); sizes of 0 build what is left of the faces; a size that is no finite number
// is reported once and its part left out; an empty position gets none of the parts.
TEST_F(FensterAnbauten, UmrissOhneBoxNullUndUnendlicheMasse)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Fall {
        const char* name;
        int punkte; // outline points kept (4: the whole rectangle)
        double breite, tiefe;
        bool leer;
        std::size_t teile, meldungen;
    } faelle[] = {
        {"kein Punkt", 0, 4000, 1000, false, 0, 0},
        {"ein Punkt", 1, 4000, 1000, false, 0, 0},
        {"Leerposition", 4, 4000, 1000, true, 0, 0},
        {"Tiefe 0", 4, 4000, 0, false, 7, 0},
        {"Breite 0", 4, 0, 1000, false, 1, 0}, // only the guide, which has no condition
        // One message for each kind of part, none built.
        {"unendlich", 4, inf, 1000, false, 0, 4},
        {"keine Zahl", 4, 4000, nan, false, 0, 4},
    };
    for (const Fall& fall : faelle) {
        netze.clear();
        meldungen.clear();
        element.O2Cids.clear();
        SzenenDienste::NeuerDurchlauf();
        CFenster& f = grosseEinheit();
        while (f.Poly->Count() > fall.punkte) f.Poly->Remove(f.Poly->Count());
        if (fall.leer) f.BezeichnungZ1 = Funktionen::Uebersetze("Leerposition");
        f.Rollladenbreite = fall.breite, f.Rollladentiefe = fall.tiefe;
        auto g = f.Rollladenfuehrungen.Add("");
        g->Lage = "RECHTS", g->Laenge = 1000, g->Breite = fall.breite, g->Tiefe = fall.tiefe;
        for (const auto* s : {&BlendrahmenseiteL, &BlendrahmenseiteR, &BlendrahmenseiteO, &BlendrahmenseiteU})
            f.*s->m1 = fall.breite, f.*s->m2 = fall.tiefe;
        f.Fensterbankbreite = fall.breite, f.Fensterbanktiefe = fall.tiefe;
        f.Aktualisieren(player, &konstruktor, element);

        const std::size_t rahmen = fall.punkte > 1 && !fall.leer ? 1 : 0;
        EXPECT_EQ(netze.size(), rahmen + fall.teile) << fall.name;
        EXPECT_EQ(meldungen.size(), fall.meldungen) << fall.name;
        for (const auto& netz : netze)
            for (const auto& face : netz) {
                EXPECT_GE(face.corners.size(), 3u) << fall.name;
                for (const auto& c : face.corners) {
                    EXPECT_TRUE(std::isfinite(c.px) && std::isfinite(c.py) && std::isfinite(c.pz)) << fall.name;
                    EXPECT_TRUE(std::isfinite(c.u) && std::isfinite(c.v)) << fall.name;
                    EXPECT_LT(std::abs(c.px) + std::abs(c.pz), 1000) << fall.name;
                }
            }
    }
}

} // namespace
