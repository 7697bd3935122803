// The beam mesh (faces, texture coordinates, filter, names), the glass pane, and what happens
// when a build fails.
#include "SzenenTestumgebung.h"

#include "geometry/O2cGenFuncsGeometrie.h"
#include "scene/ColEinzelteil.h"
#include "scene/FunktionenMarkierung.h"

#include <limits>

namespace {

// A bare vector, used only for the cross product below.
struct Vek {
    double x, y, z;
};

// Takes the cross product (P2 - P1) × (P3 - P1) of a face's first three points, with items counted
// from 1. The direction follows the face's winding, and that is what the face test checks.
Vek normale(const ColPunkt& f)
{
    const auto a = f.Item(1), b = f.Item(2), c = f.Item(3);
    const Vek u{b->X - a->X, b->Y - a->Y, b->Z - a->Z}, v{c->X - a->X, c->Y - a->Y, c->Z - a->Z};
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

CEinzelteil::Ecken ecken(CEinzelteil& t)
{
    // Both angles come from the unextended ends, read before Eckpunkte writes extensions back.
    return t.Eckpunkte(O2cGenFuncs::WinkelZ(t.x1, t.y1, t.z1, t.x2, t.y2, t.z2), O2cGenFuncs::WinkelXY(t.x1, t.y1, t.x2, t.y2));
}

using BalkenNetz = SzenenTest;
using Glasscheibe = SzenenTest;
using Baufehler = SzenenTest;

// For the default box each face normal lies on one axis and points into the body. For example, the
// bottom face at z = -0.1 must have a normal along +Z.
TEST_F(BalkenNetz, FlaechenZeigenInDenKoerper)
{
    CEinzelteil t = balken();
    const auto f = t.Flaechen(ecken(t), 1, 2);
    ASSERT_EQ(f.size(), 6u);
    // bottom, top, start, end, right, left: the normal's sign on its axis
    const int achse[6] = {2, 2, 0, 0, 1, 1};
    const double vorzeichen[6] = {1, -1, 1, -1, 1, -1};
    for (int i = 0; i < 6; ++i) {
        const Vek n = normale(f[i]);
        const double k[3] = {n.x, n.y, n.z};
        EXPECT_GT(k[achse[i]] * vorzeichen[i], 0) << "Flaeche " << i + 1;
        for (int a = 0; a < 3; ++a) {
            if (a == achse[i]) continue;
            EXPECT_NEAR(k[a], 0, 1e-9) << "Flaeche " << i + 1;
        }
    }
}

TEST_F(BalkenNetz, Texturkoordinaten)
{
    CEinzelteil t = balken();
    t.HoeheRechts = 0.3;
    // Every length is scaled by s = 2: width 0.1 → 0.2, start height 0.2 → 0.4, HoeheRechts 0.3 →
    // 0.6. The long faces run u up to s·l0 = 4, taken from l0 and not from the corners.
    const double s = 2, l0 = 2, b = 0.2, h = 0.4, hr = 0.6; // scaled by s
    const double soll[6][4][2] = {
        {{0, b}, {s * l0, b}, {s * l0, 0}, {0, 0}},
        {{0, 0}, {0, b}, {s * l0, b}, {s * l0, 0}},
        {{0, 0}, {0, b}, {h, b}, {h, 0}},
        {{0, b}, {h, b}, {h, 0}, {0, 0}},
        {{0, 0}, {0, hr}, {s * l0, h}, {s * l0, 0}},
        {{0, 0}, {s * l0, 0}, {s * l0, h}, {0, hr}},
    };
    const auto f = t.Flaechen(ecken(t), s, l0);
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(f[i].Count(), 4) << "Flaeche " << i + 1;
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(f[i].Item(k + 1)->U, soll[i][k][0], 1e-12) << "Flaeche " << i + 1 << " Ecke " << k + 1;
            EXPECT_NEAR(f[i].Item(k + 1)->V, soll[i][k][1], 1e-12) << "Flaeche " << i + 1 << " Ecke " << k + 1;
        }
    }
}

TEST_F(BalkenNetz, WandOhneEndhoeheVerliertDieEndflaecheUndHatDreieckeAnDenSeiten)
{
    CEinzelteil t = balken();
    // With Hoehe 0 the end face shrinks to 2 points and each side face to a triangle.
    t.Hoehe = 0; // codes 1, square cuts
    t.HoeheRechts = 0.3;
    const auto f = t.Flaechen(ecken(t), 1, 2);
    const int anzahl[6] = {4, 4, 4, 2, 3, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f[i].Count(), anzahl[i]) << "Flaeche " << i + 1;

    t.JetztDarstellen(konstruktor, player);
    ASSERT_GE(t.ID, 1);
    // 3 quads and 2 triangles: 6 + 2 triangles
    EXPECT_EQ(objekt(t.ID).mesh->triangleCount(), 8u);
}

TEST_F(BalkenNetz, DarstellenErzeugtBenanntesSichtbaresObjekt)
{
    CEinzelteil t = balken();
    t.VerlaengerungAnfang = 0.1f;
    // The 0.1 start extension reaches the mesh (xmin = -0.1), but u stays within the unextended
    // length, 2.
    t.JetztDarstellen(konstruktor, player);
    ASSERT_GE(t.ID, 1);
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, 101);
    EXPECT_EQ(objekt(t.ID).name, "101");
    EXPECT_TRUE(player.ObjectVisible(t.ID));
    EXPECT_EQ(player.CurrentObject(), t.ID);
    EXPECT_FLOAT_EQ(materialExtra(player.GetMaterialCount() - 1), 1.01f);
    EXPECT_FLOAT_EQ(t.TexturSkalFaktor, 1.0f); // 0 meant 1
    // Six quads give 12 triangles.
    EXPECT_EQ(objekt(t.ID).mesh->triangleCount(), 12u);
    // no texture: flags 0; the long faces end at u = L0 of the unextended axis
    float umax = 0, xmin = 1;
    for (const auto& p : objekt(t.ID).mesh->primitives) {
        EXPECT_EQ(objekt(t.ID).materials[std::size_t(p.material)]->values.flags, 0);
        for (const auto& v : p.vertices) {
            umax = std::max(umax, v.u);
            xmin = std::min(xmin, v.px);
        }
    }
    EXPECT_FLOAT_EQ(umax, 2.0f);
    EXPECT_NEAR(xmin, -0.1, 1e-6);
    EXPECT_TRUE(objekt(t.ID).textures.empty()); // the faces carry the texture ""

    CEinzelteil zweiter = balken();
    // A texture path and file are set, even though the file does not exist, and the first
    // material's flags change from 0 to 17. The name still follows the counter: "102".
    zweiter.TexturPfad = "/tmp/talv_fehlt/";
    zweiter.TexturDatei = "holz.bmp";
    zweiter.JetztDarstellen(konstruktor, player);
    EXPECT_EQ(objekt(zweiter.ID).name, "102");
    EXPECT_EQ(objekt(zweiter.ID).materials.front()->values.flags, 17);
}

TEST_F(BalkenNetz, OhneLaengeOderBreiteEntstehtNichtsAberDerZaehlerSteigt)
{
    // The three cases are zero length, zero width, and zero height at both ends.
    for (auto aendern : {+[](CEinzelteil& t) { t.x2 = 0; }, +[](CEinzelteil& t) { t.Breite = 0; },
                         +[](CEinzelteil& t) { t.Hoehe = t.HoeheRechts = 0; }}) {
        CEinzelteil t = balken();
        aendern(t);
        const std::int32_t vorher = TALVDeklarationen::DynHolzCounter;
        t.JetztDarstellen(konstruktor, player);
        EXPECT_EQ(t.ID, 0);
        // Even a build that creates nothing uses up a counter number.
        EXPECT_EQ(TALVDeklarationen::DynHolzCounter, vorher + 1);
    }
    EXPECT_TRUE(player.ObjectIds().empty());
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(BalkenNetz, ExporterfassungBekommtSechsFlaechenInMillimetern)
{
    Funktionen::ExportStarten();
    CEinzelteil t = balken();
    t.JetztDarstellen(konstruktor, player);
    // Recording is stopped right after the build, so nothing later adds to the capture.
    Szene().ExportAufzeichnen = false;
    ASSERT_EQ(Szene().ExportRingAnzahl, 6);
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(Szene().ExportRingGroessen(r), 4);
    // first point of the bottom face is P1 = (0, -0.05, -0.1)
    EXPECT_NEAR(Szene().ExportPunkte(1), 0, 1e-3);
    EXPECT_NEAR(Szene().ExportPunkte(2), -50, 1e-3);
    EXPECT_NEAR(Szene().ExportPunkte(3), -100, 1e-3);
}

TEST_F(BalkenNetz, DarstellungLoeschenVersteckt)
{
    CEinzelteil t = balken();
    t.JetztDarstellen(konstruktor, player);
    t.DarstellungLoeschen(player);
    // A second delete must do no harm. The object is kept and only hidden.
    t.DarstellungLoeschen(player);
    EXPECT_TRUE(player.ObjectExists(t.ID));
    EXPECT_FALSE(player.ObjectVisible(t.ID));

    // no object (0, or -1 after a refusal): the current object stays as it was
    for (std::int32_t id : {0, -1}) {
        // A part with ID 0 or -1 has no object, so deleting it leaves the player's current object
        // untouched.
        CEinzelteil ohne;
        ohne.ID = id;
        ohne.DarstellungLoeschen(player);
        EXPECT_EQ(player.CurrentObject(), t.ID);
    }
}

TEST_F(BalkenNetz, GetLaenge)
{
    CEinzelteil glas;
    EXPECT_EQ(glas.GetLaenge(), 0.0f);
    CEinzelteil kosten;
    // The length is the distance between the ends, so z2 = -1.25 gives 1.25 and never a negative
    // value.
    kosten.z2 = -1.25; // a window unit's cost entry
    EXPECT_FLOAT_EQ(kosten.GetLaenge(), 1.25f);
}

// ---- glass -------------------------------------------------------------------------------

TEST_F(Glasscheibe, EinheitsquadratIn2mHoehe)
{
    CEinzelteil g;
    g.Transparenz = 0.5f;
    // For this square the vertices are lifted to z = 2.002, and the texture coordinates come out
    // as u = 2x and v = -2y, for example (1, 1) → (2, -2).
    g.Jetzt_Glas_Darstellen(konstruktor, player, punkte({{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}}));
    EXPECT_FLOAT_EQ(g.glasflaeche, 1.0f);
    ASSERT_GE(g.ID, 1);
    EXPECT_EQ(objekt(g.ID).name, "101");
    const auto& v = objekt(g.ID).mesh->primitives.at(0).vertices;
    ASSERT_EQ(v.size(), 4u);
    const float uv[4][2] = {{0, 0}, {2, 0}, {2, -2}, {0, -2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].pz, 2.002f);
        EXPECT_FLOAT_EQ(v[i].u, uv[i][0]);
        EXPECT_FLOAT_EQ(v[i].v, uv[i][1]);
    }
    EXPECT_FLOAT_EQ(materialExtra(player.GetMaterialCount() - 1), 1.01f);
}

// The area and the capture are the same whether the pane is shown or not; only the mesh (and
// with it the counter) is skipped.
TEST_F(Glasscheibe, FlaecheAuchOhneNetz)
{
    struct Fall {
        const char* name;
        float transparenz;
        bool einrichtung;
        bool netz;
    } faelle[] = {{"sichtbar", 0.3f, false, true}, {"Transparenz 1", 1.0f, false, false}, {"Einrichtungsmodus", 0.3f, true, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The mode is set before ExportStarten, so each case starts from a fresh capture.
        Szene().EinrichtungsModus = f.einrichtung;
        Funktionen::ExportStarten();
        const std::int32_t zaehler = TALVDeklarationen::DynHolzCounter;
        CEinzelteil g;
        g.Transparenz = f.transparenz;
        g.Jetzt_Glas_Darstellen(konstruktor, player, punkte({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
        Szene().ExportAufzeichnen = false;
        EXPECT_FLOAT_EQ(g.glasflaeche, 1.0f);
        EXPECT_EQ(Szene().ExportRingAnzahl, 1);
        EXPECT_EQ(g.ID >= 1, f.netz);
        EXPECT_EQ(TALVDeklarationen::DynHolzCounter, zaehler + (f.netz ? 1 : 0));
    }
}

TEST_F(Glasscheibe, WiederholterAnfangspunktFaelltWeg)
{
    CEinzelteil g;
    g.Transparenz = 0.5f;
    // The fifth point lies 0.00005 from the first, counts as a repeat, and is dropped from the
    // mesh. The caller's contour keeps all 5 points.
    const ColPunkt kontur = punkte({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.00005, 0, 0}});
    g.Jetzt_Glas_Darstellen(konstruktor, player, kontur);
    EXPECT_EQ(objekt(g.ID).mesh->primitives.at(0).vertices.size(), 4u);
    EXPECT_EQ(kontur.Count(), 5);
}

// An empty contour still makes its one (empty) polygon and tries the creation; nothing is reported.
TEST_F(Glasscheibe, LeereKontur)
{
    CEinzelteil g;
    g.Transparenz = 0.5f;
    g.Jetzt_Glas_Darstellen(konstruktor, player, ColPunkt{});
    EXPECT_EQ(g.glasflaeche, 0.0f);
    // Even with no points, creation is tried and uses a counter number (101).
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, 101);
    EXPECT_TRUE(meldungen.empty());

    erzeugungVerweigern();
    CEinzelteil h;
    h.Transparenz = 0.5f;
    h.Jetzt_Glas_Darstellen(konstruktor, player, ColPunkt{});
    // After a refusal the ID is -1, unlike the 0 of a build that never reached creation.
    EXPECT_EQ(h.ID, -1);
    EXPECT_TRUE(meldungen.empty()); // a refusal is silent
}

TEST_F(Glasscheibe, ErzeugeGlasGibtNullUndDieScheibeHatIhreId)
{
    ColEinzelteil liste;
    // ErzeugeGlas returns 0 and appends one part. The triangle (0,0), (2,0), (2,1) has area 1.
    EXPECT_EQ(liste.ErzeugeGlas("", "", 0.4, konstruktor, player, "Glas", punkte({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}})), 0);
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_GE(liste.Item(1)->ID, 1);
    EXPECT_EQ(liste.Item(1)->Art, "Glas");
    EXPECT_FLOAT_EQ(liste.Item(1)->glasflaeche, 1.0f);
    EXPECT_FLOAT_EQ(liste.Item(1)->Transparenz, 0.4f);
}

// ---- failures: reported once, no object, the rebuild goes on ---------------------------

TEST_F(Baufehler, VerweigerteErzeugungRuftDenPlayerNichtMehr)
{
    // The marker is created before refusals start, so it is the last thing the player accepted.
    const std::int32_t markierung = Funktionen::MarkierungDynamisch2(player, punkte({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), 0, 0);
    ASSERT_GE(markierung, 1);
    const float markierungExtra = materialExtra(player.GetMaterialCount() - 1);
    erzeugungVerweigern();

    CEinzelteil t = balken();
    t.JetztDarstellen(konstruktor, player);
    CEinzelteil g;
    g.Transparenz = 0.5f;
    g.Jetzt_Glas_Darstellen(konstruktor, player, punkte({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    CEinzelteil zweiter = balken();
    zweiter.JetztDarstellen(konstruktor, player);

    EXPECT_EQ(t.ID, -1);
    EXPECT_EQ(g.ID, -1);
    // The current object and the last material still belong to the marker, which shows the refused
    // beam and pane never reached the player.
    EXPECT_EQ(player.CurrentObject(), markierung);
    EXPECT_FLOAT_EQ(materialExtra(player.GetMaterialCount() - 1), markierungExtra);
    EXPECT_EQ(meldungen, std::vector<std::string>{"Fehler|Fehler 4711"}); // once for both beams
}

TEST_F(Baufehler, FehlschlagWirdEinmalGemeldetUndDerNaechsteTeilEntsteht)
{
    // Every creation now throws. The error number, text and source appear in the message, along
    // with the method that caught it.
    SzenenDienste::SetzeErzeuger([](O2cArea&, const std::string&, std::int32_t) -> std::int32_t {
        throw TalvError(5, "Netz kaputt", "o2cAreas");
    });
    CEinzelteil a = balken(), b = balken();
    a.JetztDarstellen(konstruktor, player);
    b.JetztDarstellen(konstruktor, player);
    EXPECT_EQ(a.ID, 0);
    // The message appears once: b fails too but adds nothing.
    EXPECT_EQ(meldungen, std::vector<std::string>{"|Error Nr. 5 : Netz kaputt from: o2cAreas in: JetztDarstellen()"});

    // Clearing the creator restores normal creation, and the next beam gets an object.
    SzenenDienste::SetzeErzeuger({});
    CEinzelteil c = balken();
    c.JetztDarstellen(konstruktor, player);
    EXPECT_GE(c.ID, 1);
}

TEST_F(Baufehler, ZaehlerUeberlaeuftNicht)
{
    // One more number would overflow. The build fails with error 6 instead, and the next build
    // starts the counter again and names its object "1".
    TALVDeklarationen::DynHolzCounter = std::numeric_limits<std::int32_t>::max();
    CEinzelteil a = balken();
    a.JetztDarstellen(konstruktor, player);
    EXPECT_EQ(a.ID, 0);
    EXPECT_TRUE(player.ObjectIds().empty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Error Nr. 6"), std::string::npos);

    CEinzelteil b = balken();
    b.JetztDarstellen(konstruktor, player);
    ASSERT_GE(b.ID, 1);
    EXPECT_EQ(objekt(b.ID).name, "1");
}

TEST_F(Baufehler, GleitkommafehlerErzeugtKeinObjekt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1e39 lies beyond float range, and NaN spreads through every coordinate. Each value runs in
    // its own pass with cleared messages, so each must give exactly one message of its own.
    for (double x2 : {1e39, nan}) {
        SzenenDienste::NeuerDurchlauf();
        meldungen.clear();
        CEinzelteil t = balken();
        t.x2 = x2;
        t.JetztDarstellen(konstruktor, player);
        EXPECT_EQ(t.ID, 0) << x2;
        ASSERT_EQ(meldungen.size(), 1u) << x2;
        EXPECT_NE(meldungen[0].find("in: JetztDarstellen()"), std::string::npos);
    }
    CEinzelteil g;
    g.Transparenz = 0.5f;
    // A NaN point in a glass contour also ends with ID 0 and no object.
    g.Jetzt_Glas_Darstellen(konstruktor, player, punkte({{0, 0, 0}, {nan, 0, 0}, {1, 1, 0}}));
    EXPECT_EQ(g.ID, 0);
    EXPECT_TRUE(player.ObjectIds().empty());
}

} // namespace
