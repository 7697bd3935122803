// The glass-plane parts of a leaf on a headless player: the sash frame and the glass plane it
// hands on, the glass pane and the glazing bars. The element stands at (5, 2) with wz 0 and the
// units are 1 m across, so a unit point (x, y, z) stands at the world point (5.5 − x, 2 − y, z).
#include "FensterDatenbanken.h"
#include "FensterSzene.h"
#include "FensterTestumgebung.h"

#include "core/FunktionenUebersetzung.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fenstertest;
namespace T = TALVDeklarationen;

namespace {

using Umriss = std::vector<std::pair<double, double>>;

std::shared_ptr<ColPunkt> umriss(const Umriss& punkte)
{
    auto p = std::make_shared<ColPunkt>();
    for (const auto& [x, y] : punkte) p->Add(x, y, 0);
    return p;
}

Umriss punkte(const ColPunkt& liste)
{
    Umriss u;
    for (const auto& p : liste) u.emplace_back(p->X, p->Y);
    return u;
}

const Umriss SashAussen = {{0.1, 0.1}, {0.1, 1.1}, {0.9, 1.1}, {0.9, 0.1}};
const Umriss SashGlas = {{0.16, 0.16}, {0.16, 1.04}, {0.84, 1.04}, {0.84, 0.16}};

class FluegelGlas : public ::testing::Test, protected FensterSzene {
protected:
    // A unit 1 m across with one leaf; the outer frame 0.07 deep.
    CFeld& blatt(CFenster& f)
    {
        f.Lochbreite = 1;
        f.Aussenprofil.Tiefe = 0.07;
        return *f.Felder.Item(1);
    }
    CFeld& sashBlatt(CFenster& f)
    {
        CFeld& feld = blatt(f);
        feld.AussenPoly = umriss(SashAussen);
        feld.GlasPoly = umriss(SashGlas);
        feld.FluegelRahmenTiefe = 0.06;
        feld.FluegelRahmenOeffnungsrichtung = "INNEN";
        feld.FluegelRahmenTexturAussen.Datei = "/tex/fa.bmp";
        feld.FluegelRahmenTexturInnen.Datei = "/tex/fi.bmp";
        return feld;
    }
    // Where the object puts its local point (x, y, z).
    o2c::Vec3 welt(std::int32_t id, double x, double y, double z)
    {
        const auto* objekt = player.object(id);
        EXPECT_NE(objekt, nullptr);
        return objekt ? objekt->transform.point({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)})
                      : o2c::Vec3{};
    }
};

std::size_t ecken(const O2cArea::Face& f) { return f.corners.size(); }

// ---- sash frame ---------------------------------------------------------------------------------

TEST_F(FluegelGlas, FluegelrahmenRechteckVierundzwanzigVierecke)
{
    CFenster& f = rechteckFenster(1.0, 1.2);
    CFeld& feld = sashBlatt(f);
    f.Fluegel_Darstellen(feld, 0.01, ziel());

    ASSERT_EQ(netze.size(), 1u);
    const auto& fl = netze[0].flaechen;
    ASSERT_EQ(fl.size(), 24u);
    for (std::size_t i = 0; i < fl.size(); ++i) {
        EXPECT_EQ(ecken(fl[i]), 4u) << i;
        EXPECT_EQ(fl[i].texture, i < 12 ? "/tex/fa.bmp" : "/tex/fi.bmp") << i;
        EXPECT_EQ(fl[i].material.flags, 17) << i;
    }
    // Front ring of the first edge at +T/2, from the outer edge to the glass corners.
    erwarteEcke(fl[0].corners[0], 0.1, 0.03, 0.1, 0, 0, "A1");
    erwarteEcke(fl[0].corners[1], 0.1, 0.03, 1.1, 1.0, 0, "A2");
    erwarteEcke(fl[0].corners[2], 0.16, 0.03, 1.04, 0.94, -0.06, "G2");
    // The glass side runs from its front edge; the back ring from the last edge to the first.
    erwarteEcke(fl[8].corners[0], 0.16, 0.03, 0.16, 0, 0.06, "Glasseite");
    erwarteEcke(fl[12].corners[0], 0.84, -0.03, 0.16, 0.06, -0.06, "Rueckring G4");
    EXPECT_EQ(bildfeld.Linien.size(), 12u * 4); // the outside half, into both front views
    EXPECT_EQ(sprossen.Linien.size(), 12u * 4);
    EXPECT_EQ(punkte(*feld.AussenPoly), SashAussen); // closed for the build, opened again
    EXPECT_EQ(punkte(*feld.GlasPoly), SashGlas);

    // Recorded, placed, and moved to the glass plane -P/2 + T/2 - F = -0.035 + 0.03 - 0.01.
    EXPECT_NEAR(feld.YGlasebene, -0.015, 1e-12);
    ASSERT_EQ(element.O2Cids.size(), 1u);
    EXPECT_EQ(element.O2Cids[0], feld.ID_Fluegelrahmen);
    const auto w = welt(feld.ID_Fluegelrahmen, 0, 0, 0.4);
    EXPECT_NEAR(w.x, 5.5, 1e-6);
    EXPECT_NEAR(w.y, 2 + 0.015, 1e-6);
    EXPECT_NEAR(w.z, 0.4, 1e-6);
}

TEST_F(FluegelGlas, GlasebeneNachOeffnungsrichtungUndSchluessel)
{
    struct Fall {
        std::int32_t schluessel;
        const char* richtung;
        double y; // P = 0.07, T = 0.06, F = 0.01: ±(0.035 - 0.03 + 0.01)
    } faelle[] = {{0, "AUSSEN", 0.015},     {0, "INNEN", -0.015},     {0, "", -0.015}, {0, "aussen", -0.015},
                  {20000, "AUSSEN", -0.015}, {20000, "INNEN", 0.015}, {10000, "AUSSEN", 0.015}};
    for (const Fall& fall : faelle) {
        CFenster& f = rechteckFenster(1.0, 1.2);
        f.Visualisierungsschluessel = fall.schluessel;
        CFeld& feld = sashBlatt(f);
        feld.FluegelRahmenOeffnungsrichtung = fall.richtung;
        f.Fluegel_Darstellen(feld, 0.01, ziel());
        EXPECT_NEAR(feld.YGlasebene, fall.y, 1e-12) << fall.schluessel << " " << fall.richtung;
    }
}

// A glass outline one corner short closes its last ring faces on its first point (triangles) and
// keeps that point; one two corners short gets only the ring faces both outlines have, instead of
// reading past its end.
TEST_F(FluegelGlas, KuerzererGlasumrissBautNurGemeinsameRingflaechen)
{
    struct Fall {
        Umriss glas;
        std::size_t ringflaechen; // front ring faces of the outside half
        Umriss danach;
    } faelle[] = {
        {{{0.16, 0.16}, {0.16, 1.04}, {0.84, 1.04}}, 4, {{0.16, 0.16}, {0.16, 1.04}, {0.84, 1.04}, {0.16, 0.16}}},
        {{{0.16, 0.16}, {0.16, 1.04}}, 3, {{0.16, 0.16}, {0.16, 1.04}, {0.16, 0.16}}},
    };
    for (const Fall& fall : faelle) {
        netze.clear();
        CFenster& f = rechteckFenster(1.0, 1.2);
        CFeld& feld = sashBlatt(f);
        feld.GlasPoly = umriss(fall.glas);
        f.Fluegel_Darstellen(feld, 0.01, ziel());
        EXPECT_TRUE(meldungen.empty());
        ASSERT_EQ(netze.size(), 1u);
        const auto& fl = netze[0].flaechen;
        const std::size_t glasseiten = fall.glas.size(); // closed ring: one side per point
        ASSERT_EQ(fl.size(), 2 * (fall.ringflaechen + 4 + glasseiten)) << fall.glas.size();
        if (fall.ringflaechen == 4) {
            EXPECT_EQ(ecken(fl[3]), 3u); // the last front ring face closes on G1
            EXPECT_EQ(ecken(fl[fall.ringflaechen + 4 + glasseiten]), 3u); // the first back ring face
        }
        EXPECT_EQ(punkte(*feld.GlasPoly), fall.danach);
        EXPECT_EQ(punkte(*feld.AussenPoly), SashAussen);
    }
}

// No sash in an empty position or without both outlines; a refused creation leaves the glass
// plane at 0; a half without texture gets flags 0.
TEST_F(FluegelGlas, FluegelrahmenOhneObjektOderOhneTextur)
{
    CFenster& leer = rechteckFenster(1.0, 1.2);
    leer.BezeichnungZ1 = Funktionen::Uebersetze("Leerposition");
    sashBlatt(leer);
    leer.Fluegel_Darstellen(*leer.Felder.Item(1), 0.01, ziel());
    CFenster& ohne = rechteckFenster(1.0, 1.2);
    sashBlatt(ohne).AussenPoly = nullptr;
    ohne.Fluegel_Darstellen(*ohne.Felder.Item(1), 0.01, ziel());
    EXPECT_TRUE(netze.empty());
    EXPECT_EQ(T::DynHolzCounter, 100);

    SzenenDienste::SetzeErzeuger([](O2cArea&, const std::string&, std::int32_t) { return 0; });
    CFenster& f = rechteckFenster(1.0, 1.2);
    CFeld& feld = sashBlatt(f);
    f.Fluegel_Darstellen(feld, 0.01, ziel());
    EXPECT_EQ(feld.ID_Fluegelrahmen, 0);
    EXPECT_EQ(feld.YGlasebene, 0);
    EXPECT_TRUE(element.O2Cids.empty());
    EXPECT_EQ(T::DynHolzCounter, 101);

    SzenenDienste::SetzeErzeuger([this](O2cArea& netz, const std::string& name, std::int32_t art) {
        netze.push_back({name, netz.faces()});
        return netz.CreateObject(name, art);
    });
    feld.FluegelRahmenTexturInnen.Datei = "";
    f.Fluegel_Darstellen(feld, 0.01, ziel());
    ASSERT_EQ(netze.size(), 1u);
    EXPECT_EQ(netze[0].flaechen[0].material.flags, 17);
    EXPECT_EQ(netze[0].flaechen[12].material.flags, 0);
    EXPECT_EQ(netze[0].flaechen[12].texture, "");
}

// ---- glass pane ---------------------------------------------------------------------------------

TEST_F(FluegelGlas, GlasscheibeFlaechenUndMaterial)
{
    T::TexturPfad = "/texturen/";
    CWintergarten::NeuesModell().TexturDateinameFassade = "Putz.BMP";
    struct Fall {
        double transparenz;
        const char* textur;
        std::vector<std::string> texturen; // of the faces, front first
        std::int32_t flags;
        bool glas;
        float durchsicht;
    } faelle[] = {
        {0, "/tex/glas.bmp", {"/tex/glas.bmp", "/texturen/Putz.BMP"}, 17, false, 1.0f},
        {0, "", {"", "/texturen/Putz.BMP"}, 16, false, 1.0f},
        {0.6, "/tex/glas.bmp", {"/tex/glas.bmp"}, 17, true, 0.6f},
        {0.999, "", {""}, 16, true, 0.999f},
        {1, "", {}, 0, false, 0},
    };
    for (const Fall& fall : faelle) {
        netze.clear();
        element.O2Cids.clear();
        CFenster& f = rechteckFenster(1.0, 1.2);
        CFeld& feld = blatt(f);
        f.GlasPoly = umriss({{0.10, 0.20}, {0.10, 1.70}, {1.10, 1.70}, {1.10, 0.20}});
        feld.GlasTransparenz = fall.transparenz;
        feld.GlasTextur = fall.textur;
        feld.GlasBrechung = 1.5;
        feld.ID = 77;
        f.Glas_Darstellen(feld, ziel());
        if (fall.texturen.empty()) {
            EXPECT_TRUE(netze.empty());
            EXPECT_EQ(feld.ID, 77);
            EXPECT_TRUE(element.O2Cids.empty());
            continue;
        }
        ASSERT_EQ(netze.size(), 1u) << fall.transparenz;
        const auto& fl = netze[0].flaechen;
        ASSERT_EQ(fl.size(), fall.texturen.size()) << fall.transparenz;
        for (std::size_t i = 0; i < fl.size(); ++i) {
            EXPECT_EQ(fl[i].texture, fall.texturen[i]);
            EXPECT_EQ(fl[i].material.flags, fall.flags);
            EXPECT_EQ(fl[i].material.glass, fall.glas);
            EXPECT_FLOAT_EQ(fl[i].material.transparency, fall.durchsicht);
            ASSERT_EQ(ecken(fl[i]), 4u);
            // u across from the box's left, v downward from its bottom; the back 1 cm inside.
            erwarteEcke(fl[i].corners[0], 0.10, i == 0 ? 0 : -0.01, 0.20, 0, 0, "links unten");
            erwarteEcke(fl[i].corners[2], 1.10, i == 0 ? 0 : -0.01, 1.70, 1.0, -1.5, "rechts oben");
        }
        EXPECT_EQ(feld.ID, element.O2Cids.at(0));
        const auto* objekt = player.object(feld.ID);
        ASSERT_NE(objekt, nullptr);
        EXPECT_FLOAT_EQ(objekt->materials.back()->values.extra, 1.01f); // whatever the refraction
    }
}

// One field: the unit's glass outline, whatever the field has; more: the field's glass outline,
// else its inner outline, else its outline. Every point stays, also a repeated last one.
TEST_F(FluegelGlas, ScheibenumrissNachFeldanzahl)
{
    const Umriss einheit = {{0.05, 0.05}, {0.05, 1.15}, {0.95, 1.15}, {0.95, 0.05}, {0.05, 0.05}};
    const Umriss glas = {{0.2, 0.2}, {0.2, 0.9}, {0.8, 0.2}};
    const Umriss innen = {{0.1, 0.1}, {0.1, 1.0}, {0.9, 1.0}, {0.9, 0.1}};
    struct Fall {
        int felder;
        bool mitGlas, mitInnen;
        Umriss erwartet;
    } faelle[] = {
        {1, true, true, einheit}, {2, true, true, glas}, {2, false, true, innen}, {2, false, false, SashAussen},
    };
    for (const Fall& fall : faelle) {
        netze.clear();
        CFenster& f = rechteckFenster(1.0, 1.2);
        CFeld& feld = blatt(f);
        for (int i = 1; i < fall.felder; ++i) f.Felder.Add("9", "");
        f.GlasPoly = umriss(einheit);
        feld.Poly = umriss(SashAussen);
        feld.GlasPoly = fall.mitGlas ? umriss(glas) : std::make_shared<ColPunkt>();
        if (fall.mitInnen) feld.InnenPoly = umriss(innen);
        f.Glas_Darstellen(feld, ziel());
        ASSERT_EQ(netze.size(), 1u);
        Umriss flaeche;
        for (const auto& e : netze[0].flaechen[0].corners) flaeche.emplace_back(e.px, e.pz);
        ASSERT_EQ(flaeche.size(), fall.erwartet.size()) << fall.felder << fall.mitGlas << fall.mitInnen;
        for (std::size_t i = 0; i < flaeche.size(); ++i) {
            EXPECT_NEAR(flaeche[i].first, fall.erwartet[i].first, 1e-6);
            EXPECT_NEAR(flaeche[i].second, fall.erwartet[i].second, 1e-6);
        }
    }
}

// The pane sits in the leaf's glass plane and only its front goes to the export; no pane while
// the furniture panel is open.
TEST_F(FluegelGlas, GlasscheibeInDerGlasebeneUndNurDieVorderseiteImExport)
{
    CFenster& f = rechteckFenster(1.0, 1.2);
    CFeld& feld = blatt(f);
    f.GlasPoly = umriss(SashGlas);
    feld.YGlasebene = 0.02;
    Szene().ExportAufzeichnen = true;
    f.Glas_Darstellen(feld, ziel());
    ASSERT_EQ(netze.size(), 1u);
    ASSERT_EQ(netze[0].flaechen.size(), 2u);
    EXPECT_EQ(Szene().ExportPunktIndex, 3 * 4);
    const auto w = welt(feld.ID, 0.5, 0, 0.6);
    EXPECT_NEAR(w.x, 5.0, 1e-6);
    EXPECT_NEAR(w.y, 2 - 0.02, 1e-6);

    Szene().EinrichtungsModus = true;
    f.Glas_Darstellen(feld, ziel());
    EXPECT_EQ(netze.size(), 1u);
}

// ---- glazing bars -------------------------------------------------------------------------------

struct Stab {
    double x1, y1, x2, y2;
    bool abs = false, verlaengern = false;
    std::int32_t x2Von = 0;
};

CSprosse& stabAnfuegen(CFeld& feld, const Stab& s)
{
    auto bar = sprosseAnfuegen(feld, s.x1, s.y1, s.x2, s.y2, 0.02);
    bar->X1istAbs = bar->X2istAbs = bar->Y1istAbs = bar->Y2istAbs = s.abs ? 1 : 0;
    bar->Verlaengern = s.verlaengern;
    bar->X2UebernehmenVon = s.x2Von;
    bar->Tiefe = 0.03;
    return *bar;
}

// The corners A, B, C, D of a bar from its outer cap (D, C, B, A at +T/2).
std::array<std::pair<double, double>, 4> abcd(const O2cArea::Face& deckel)
{
    std::array<std::pair<double, double>, 4> r;
    for (std::size_t i = 0; i < 4; ++i) r[3 - i] = {deckel.corners[i].px, deckel.corners[i].pz};
    return r;
}

// The glass box (0.10, 0.20) to (1.10, 1.70); a slanted top falls at 45° from (0.1, 1.7) to
// (1.1, 0.7). Bars 0.02 wide (h = 0.01).
TEST_F(FluegelGlas, SprossenLageLaengeUndEnden)
{
    const Umriss rechteck = {{0.10, 0.20}, {0.10, 1.70}, {1.10, 1.70}, {1.10, 0.20}};
    const Umriss schraeg = {{0.10, 0.20}, {0.10, 1.70}, {1.10, 0.70}, {1.10, 0.20}};
    using Ecken = std::array<std::pair<double, double>, 4>;
    struct Fall {
        const char* name;
        Umriss glas;
        Stab stab;
        double laenge;
        Ecken ecken; // A, B, C, D
    } faelle[] = {
        {"senkrecht 50 %", rechteck, {50, 0, 50, 100}, 1.5, {{{0.59, 0.2}, {0.59, 1.7}, {0.61, 1.7}, {0.61, 0.2}}}},
        {"absolut 0.3 m", rechteck, {0.3, 0, 0.3, 1.5, true}, 1.5, {{{0.39, 0.2}, {0.39, 1.7}, {0.41, 1.7}, {0.41, 0.2}}}},
        {"waagrecht verlaengert", rechteck, {20, 50, 80, 50, false, true}, 1.0,
         {{{0.1, 0.96}, {1.1, 0.96}, {1.1, 0.94}, {0.1, 0.94}}}},
        {"45° oben", schraeg, {50, 0, 50, 50, false, true}, 1.0,
         {{{0.59, 0.2}, {0.59, 1.21}, {0.61, 1.19}, {0.61, 0.2}}}},
        {"zweites Ende uebernommen", rechteck, {20, 50, 60, 50, false, true, 7}, 0.6,
         {{{0.1, 0.96}, {0.7, 0.96}, {0.7, 0.94}, {0.1, 0.94}}}},
        {"am Umriss entlang", rechteck, {0, 0, 0, 100, false, true}, 1.5,
         {{{0.09, 0.2}, {0.09, 1.7}, {0.11, 1.7}, {0.11, 0.2}}}},
    };
    for (const Fall& fall : faelle) {
        netze.clear();
        CFenster& f = rechteckFenster(1.0, 1.2);
        CFeld& feld = blatt(f);
        feld.GlasPoly = umriss(fall.glas);
        CSprosse& s = stabAnfuegen(feld, fall.stab);
        f.Sprossen_Darstellen(feld, ziel());
        EXPECT_TRUE(meldungen.empty()) << fall.name;
        EXPECT_NEAR(s.SprossenlaengeEinzeln, fall.laenge, 1e-6) << fall.name; // cuts in single precision
        ASSERT_EQ(netze.size(), 1u) << fall.name;
        ASSERT_EQ(netze[0].flaechen.size(), 6u) << fall.name;
        const auto ist = abcd(netze[0].flaechen[0]);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(ist[i].first, fall.ecken[i].first, 1e-6) << fall.name << " " << "ABCD"[i];
            EXPECT_NEAR(ist[i].second, fall.ecken[i].second, 1e-6) << fall.name << " " << "ABCD"[i];
        }
    }
}

// A lengthened bar whose line does not cross the outline twice has square ends, also after a
// bar with slanted ends; so has a bar that is not lengthened.
TEST_F(FluegelGlas, SprossenOhneZweiSchnitteHabenRechteEnden)
{
    CFenster& f = rechteckFenster(1.0, 1.2);
    CFeld& feld = blatt(f);
    feld.GlasPoly = umriss({{0.10, 0.20}, {0.10, 1.70}, {1.10, 0.70}, {1.10, 0.20}});
    stabAnfuegen(feld, {50, 0, 50, 50, false, true});   // slanted top
    stabAnfuegen(feld, {150, 10, 150, 90, false, true}); // beside the outline: no cut
    stabAnfuegen(feld, {20, 10, 20, 90});
    f.Sprossen_Darstellen(feld, ziel());
    ASSERT_EQ(netze.size(), 1u);
    ASSERT_EQ(netze[0].flaechen.size(), 18u);
    for (std::size_t stab : {1u, 2u}) {
        const auto e = abcd(netze[0].flaechen[6 * stab]);
        EXPECT_NEAR(e[0].second, e[3].second, 1e-9) << stab; // A and D level
        EXPECT_NEAR(e[1].second, e[2].second, 1e-9) << stab; // B and C level
    }
    EXPECT_NEAR(feld.Sprossen.Item(2)->SprossenlaengeEinzeln, 1.2, 1e-9);
}

// Three bars: one object in the leaf's glass plane, 18 quads, three lengths; the inner halves are
// drawn into the front views. A texture file that does not exist gives that half none (flags 0).
TEST_F(FluegelGlas, DreiSprossenEinObjekt)
{
    testsupport::TempDir dir;
    const std::string innen = (dir.path() / "innen.bmp").string();
    testsupport::writeFile(dir.path() / "innen.bmp", "BM");
    CFenster& f = rechteckFenster(1.0, 1.2);
    CFeld& feld = blatt(f);
    feld.GlasPoly = umriss(SashGlas);
    feld.YGlasebene = -0.015;
    for (double x : {25.0, 50.0, 75.0}) {
        CSprosse& s = stabAnfuegen(feld, {x, 0, x, 100});
        s.TexturAussen.Datei = (dir.path() / "fehlt.bmp").string();
        s.TexturInnen.Datei = innen;
    }
    f.Sprossen_Darstellen(feld, ziel());

    ASSERT_EQ(netze.size(), 1u);
    ASSERT_EQ(element.O2Cids.size(), 1u);
    EXPECT_EQ(element.O2Cids[0], feld.ID_Sprossen);
    const auto& fl = netze[0].flaechen;
    ASSERT_EQ(fl.size(), 18u);
    for (std::size_t i = 0; i < fl.size(); ++i) {
        const bool aussenhaelfte = i % 6 < 3;
        EXPECT_EQ(ecken(fl[i]), 4u);
        EXPECT_EQ(fl[i].texture, aussenhaelfte ? "" : innen) << i;
        EXPECT_EQ(fl[i].material.flags, aussenhaelfte ? 0 : 17) << i;
    }
    for (const auto& s : feld.Sprossen) EXPECT_NEAR(s->SprossenlaengeEinzeln, 0.88, 1e-9);
    EXPECT_EQ(bildfeld.Linien.size(), 9u * 4);
    EXPECT_EQ(sprossen.Linien.size(), 9u * 4);
    const auto w = welt(feld.ID_Sprossen, 0, 0, 0);
    EXPECT_NEAR(w.y, 2 + 0.015, 1e-6);
    EXPECT_FLOAT_EQ(player.object(feld.ID_Sprossen)->materials.back()->values.extra, 1.01f);
}

// The demo pattern with one lengthened bar: the upright bar, given from 20 % to 80 %, runs over
// the whole height; the crossing bar stays between the box's sides.
TEST_F(FluegelGlas, DemomusterMitEinerVerlaengertenSprosse)
{
    testsupport::TempDir dir;
    demoDatenbankBauen(dir.path() / "talv-unterbau.mdb", "talv-unterbau");
    platform::db::Connection unterbau((dir.path() / "talv-unterbau.mdb").string());
    CFenster& f = rechteckFenster(1.0, 1.2);
    CFeld& feld = blatt(f);
    feld.GlasPoly = umriss(SashGlas); // the box 0.68 wide and 0.88 high
    auto rs = unterbau.query("SELECT X1, Y1, X2, Y2, Verlaengern FROM SB_SenkrechtQuer WHERE Status <> 1 ORDER BY ID");
    for (; !rs.eof(); rs.moveNext())
        stabAnfuegen(feld, {rs.value(0).toDouble(), rs.value(1).toDouble(), rs.value(2).toDouble(), rs.value(3).toDouble(),
                            false, rs.value(4).toInt() == 1});
    f.Sprossen_Darstellen(feld, ziel());
    ASSERT_EQ(feld.Sprossen.Count(), 2);
    EXPECT_NEAR(feld.Sprossen.Item(1)->SprossenlaengeEinzeln, 0.88, 1e-6);
    EXPECT_NEAR(feld.Sprossen.Item(2)->SprossenlaengeEinzeln, 0.68, 1e-6);
    ASSERT_EQ(netze.size(), 1u);
    EXPECT_EQ(netze[0].flaechen.size(), 12u);
}

// Zero sizes (a sash and a pane shrunk to a point, a bar of no length, width or depth) build
// without a message and without a broken vertex; a bar coordinate that is no number is reported
// once and leaves the bars out, the rest is built.
TEST_F(FluegelGlas, NullmasseUndUngueltigeZahl)
{
    CFenster& f = rechteckFenster(1.0, 1.2);
    f.Aussenprofil.Breite = 0.06;
    CFeld& feld = sashBlatt(f);
    const Umriss punkt = {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}};
    feld.AussenPoly = umriss(punkt);
    feld.GlasPoly = umriss(punkt);
    feld.FluegelRahmenTiefe = 0;
    f.Felder.Add("9", "")->HatChilds = true; // the leaf's own (empty) glass outline counts
    CSprosse& null = stabAnfuegen(feld, {50, 50, 50, 50, false, true});
    null.Breite = 0, null.Tiefe = 0;
    bauen(f);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(element.O2Cids.size(), 4u); // frame, sash, pane, bars
    EXPECT_EQ(null.SprossenlaengeEinzeln, 0);
    for (const auto& n : netze)
        for (const auto& fl : n.flaechen)
            for (const auto& e : fl.corners)
                EXPECT_TRUE(std::isfinite(e.px) && std::isfinite(e.py) && std::isfinite(e.pz) && std::isfinite(e.u) &&
                            std::isfinite(e.v));

    stabAnfuegen(feld, {std::numeric_limits<double>::quiet_NaN(), 0, 50, 100});
    element.O2Cids.clear();
    bauen(f);
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(element.O2Cids.size(), 3u); // frame, sash, pane

    // A sash corner that is no number: reported, left out, and its outlines leave open.
    feld.AussenPoly = umriss(SashAussen);
    feld.GlasPoly = umriss(SashGlas);
    feld.AussenPoly->Item(2)->X = std::numeric_limits<double>::infinity();
    element.O2Cids.clear();
    bauen(f);
    EXPECT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(element.O2Cids.size(), 2u); // frame, pane
    EXPECT_EQ(feld.AussenPoly->Count(), 4);
    EXPECT_EQ(punkte(*feld.GlasPoly), SashGlas);
}

// ---- through the pass ---------------------------------------------------------------------------

// The sash comes first and hands its glass plane to the pane and the bars of its leaf; the bars'
// lengths are there for the totals.
TEST_F(FluegelGlas, DerFluegelGibtGlasUndSprossenSeineEbene)
{
    CFenster& f = rechteckFenster(1.0, 1.2);
    f.Aussenprofil.Breite = 0.06;
    f.Falztiefe = 0.01;
    f.Ueberschlag = 0.5; // reaches the sash only through its outline
    CFeld& feld = sashBlatt(f);
    f.Felder.Add("9", "")->HatChilds = true; // a second field: the leaf's own glass outline
    stabAnfuegen(feld, {50, 0, 50, 100});
    bauen(f);

    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(netze.size(), 4u); // frame, sash, pane, bars
    EXPECT_EQ(element.O2Cids, (std::vector<std::int32_t>{f.Aussenprofil.ID, feld.ID_Fluegelrahmen, feld.ID, feld.ID_Sprossen}));
    EXPECT_NEAR(feld.YGlasebene, -0.015, 1e-12);
    for (std::int32_t id : {feld.ID_Fluegelrahmen, feld.ID, feld.ID_Sprossen})
        EXPECT_NEAR(welt(id, 0, 0, 0).y, 2 + 0.015, 1e-6) << id;
    EXPECT_NEAR(feld.Sprossen.Item(1)->SprossenlaengeEinzeln, 0.88, 1e-9);
    EXPECT_NEAR(netze[2].flaechen[0].corners[0].px, 0.16, 1e-6); // the pane fills the sash's glass outline
}

} // namespace
