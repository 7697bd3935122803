// Marking and floor polygons, the textured rectangle and the tube.
#include "SzenenTestumgebung.h"

#include "scene/ColEinzelteil.h"
#include "scene/FunktionenMarkierung.h"
#include "scene/O2cGenFuncsFlaechen.h"

namespace {

// Fixture for the surface tests: bodenTexturen fills the floor texture table, and farbeVon and
// ecken read the colour of an object's first material and the vertices of its first primitive.
class Flaechen : public SzenenTest {
protected:
    // Rows 1 to 8 get distinct kinds, but rows 3 and 7 both carry the kind "Fliese" that the floor
    // material names. A lookup that keeps the last matching row therefore yields fliese7, which is
    // what BodenNimmtDieLetztePassendeZeile expects.
    void bodenTexturen()
    {
        TALVDeklarationen::TexturPfad = "/tmp/talv_texturen/";
        TALVDeklarationen::AnzahlTexturenFB = 8;
        for (int i = 1; i <= 8; ++i) TALVDeklarationen::WintergartenTexturen[i] = {"T" + std::to_string(i), "t" + std::to_string(i)};
        TALVDeklarationen::WintergartenTexturen[3] = {"Fliese", "fliese3"};
        TALVDeklarationen::WintergartenTexturen[7] = {"Fliese", "fliese7"};
        wintergarten.Material_Fussboden = "Fliese";
    }
    std::int32_t farbeVon(std::int32_t id) const { return objekt(id).materials.front()->values.color; }
    // Uses at(0), so an object without primitives makes the test throw rather than read out of
    // range.
    const std::vector<o2c::Vertex>& ecken(std::int32_t id) const { return objekt(id).mesh->primitives.at(0).vertices; }
};

const std::int32_t Blau = 0xFF0000; // RGB(0, 0, 255)

TEST_F(Flaechen, MarkierungFarbeUndVerschiebung)
{
    const ColPunkt umriss = punkte({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // A colour argument of 0 comes back as 0x0000FF on the material. The same outline with offset
    // 0.02 is lifted to Z 0.02 instead of 0.
    const std::int32_t rot = Funktionen::MarkierungDynamisch2(player, umriss, 0, 0);
    const std::int32_t blau = Funktionen::MarkierungDynamisch2(player, umriss, Blau, 0.02);
    ASSERT_GE(rot, 1);
    ASSERT_GE(blau, 1);
    EXPECT_EQ(farbeVon(rot), 0x0000FF);
    EXPECT_EQ(farbeVon(blau), Blau);
    EXPECT_EQ(objekt(rot).materials.front()->values.flags, 16);
    EXPECT_FLOAT_EQ(player.GetObjectZ(rot), 0);
    EXPECT_FLOAT_EQ(player.GetObjectZ(blau), 0.02f);
    // Each call takes the next value of a running counter as the object name, so the two marks are
    // named "101" and "102".
    EXPECT_EQ(objekt(rot).name, "101");
    EXPECT_EQ(objekt(blau).name, "102");
    EXPECT_TRUE(objekt(rot).textures.empty());
}

TEST_F(Flaechen, DoppeltePunkteFallenWegDerUmrissBleibt)
{
    // Six points: one repeated corner and a closing point equal to the first. The mesh keeps the
    // four distinct corners, and the caller's ColPunkt still holds all six.
    const ColPunkt umriss = punkte({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
    const std::int32_t id = Funktionen::MarkierungDynamisch2(player, umriss, 0, 0);
    EXPECT_EQ(ecken(id).size(), 4u);
    EXPECT_EQ(umriss.Count(), 6);
}

TEST_F(Flaechen, BodenNimmtDieLetztePassendeZeileUndDoppelteKoordinaten)
{
    bodenTexturen();
    // Export recording runs only around ErzeugeFussboden. It is switched off before the checks,
    // and it records one ring of three points for the triangle.
    Funktionen::ExportStarten();
    ColEinzelteil l;
    // Triangle 1.5 by 2.0: the third corner (1.5, 2.0) gets u = 3 and v = 4, twice its
    // coordinates.
    l.ErzeugeFussboden(player, punkte({{0, 0, 0}, {1.5, 0, 0}, {1.5, 2.0, 0}}));
    Szene().ExportAufzeichnen = false;
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Item(1)->Art, "Fussboden");
    const std::int32_t id = l.Item(1)->ID;
    ASSERT_GE(id, 1);
    // The texture path is TexturPfad plus the file name of the last "Fliese" row, with ".BMP"
    // appended.
    EXPECT_EQ(objekt(id).textures.at(0)->name, "/tmp/talv_texturen/fliese7.BMP");
    EXPECT_FLOAT_EQ(ecken(id)[2].u, 3.0f);
    EXPECT_FLOAT_EQ(ecken(id)[2].v, 4.0f);
    EXPECT_EQ(objekt(id).materials.front()->values.flags, 17);
    EXPECT_EQ(Szene().ExportRingAnzahl, 1);
    EXPECT_EQ(Szene().ExportRingGroessen(1), 3);
}

TEST_F(Flaechen, BodenOhneTexturMachtNichtsUndZaehlt)
{
    bodenTexturen();
    // "?" matches no row, so no floor is built. The counter still advances, and no object reaches
    // the player.
    wintergarten.Material_Fussboden = "?";
    EXPECT_EQ(Funktionen::FussbodenDynamisch(player, punkte({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})), 0);
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, 101);
    EXPECT_TRUE(player.ObjectIds().empty());
    // a count beyond the table searches only the rows there are
    TALVDeklarationen::AnzahlTexturenFB = 100000;
    EXPECT_EQ(Funktionen::FussbodenDynamisch(player, punkte({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})), 0);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Flaechen, VerweigerteMarkierungUndBodenRufenDenPlayerNicht)
{
    bodenTexturen();
    const std::int32_t vorher = Funktionen::MarkierungDynamisch2(player, punkte({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), 0, 0);
    // After a refusal, both functions return 0. The earlier mark stays current and keeps its Z,
    // and nothing is reported.
    erzeugungVerweigern();
    EXPECT_EQ(Funktionen::MarkierungDynamisch2(player, punkte({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), 0, 0.5), 0);
    EXPECT_EQ(Funktionen::FussbodenDynamisch(player, punkte({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})), 0);
    EXPECT_EQ(player.CurrentObject(), vorher);
    EXPECT_FLOAT_EQ(player.GetObjectZ(vorher), 0);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Flaechen, FehlerImBodenWirdGemeldet)
{
    bodenTexturen();
    // The creator throws. FussbodenDynamisch catches the error, returns 0, and reports it in the
    // form "|Error Nr. <nr> : <text> from: <source> in: FussbodenDynamisch()".
    SzenenDienste::SetzeErzeuger([](O2cArea&, const std::string&, std::int32_t) -> std::int32_t {
        throw TalvError(7, "kein Speicher", "o2cAreas");
    });
    EXPECT_EQ(Funktionen::FussbodenDynamisch(player, punkte({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})), 0);
    EXPECT_EQ(meldungen, std::vector<std::string>{"|Error Nr. 7 : kein Speicher from: o2cAreas in: FussbodenDynamisch()"});
}

// The scene builds only with the constructor the start-up handed over; it makes none of its own.
TEST_F(Flaechen, OhneKonstruktorWirdNichtsGebautUndGemeldet)
{
    bodenTexturen();
    // Without a constructor, nothing is built and exactly one message with error 91 is reported.
    Szene().O2cConst = nullptr;
    EXPECT_EQ(Funktionen::MarkierungDynamisch2(player, punkte({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), 0, 0), 0);
    EXPECT_TRUE(player.ObjectIds().empty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Error Nr. 91 : Objektvariable nicht festgelegt"), std::string::npos) << meldungen[0];
}

// ---- rectangle and tube ------------------------------------------------------------------

TEST_F(Flaechen, TexturRechteck)
{
    // Each case passes the same position (1, 2, 3), size 0.44 by 0.2 and thickness 0.01. Every
    // vertex lies at pz -0.005, half the thickness below the origin. tauschen swaps u and v: the
    // 0.44 extent moves from u to v.
    konstruktor.SetPlayer(player);
    struct Fall {
        bool tauschen;
        float uv[4][2];
    } faelle[] = {
        {false, {{0.44f, 0}, {0, 0}, {0, 0.2f}, {0.44f, 0.2f}}},
        {true, {{0, 0.44f}, {0, 0}, {0.2f, 0}, {0.2f, 0.44f}}},
    };
    for (const Fall& f : faelle) {
        const std::int32_t id = O2cGenFuncs::ErzeugeTexturRechteck(player, konstruktor, 1, 2, 3, 0.44, 0.2, 0.01, 0, 0,
                                                                   0, "", 1, 1, 0, 0, f.tauschen);
        ASSERT_GE(id, 1);
        const auto& v = ecken(id);
        ASSERT_EQ(v.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(v[i].pz, -0.005f);
            EXPECT_FLOAT_EQ(v[i].u, f.uv[i][0]) << i;
            EXPECT_FLOAT_EQ(v[i].v, f.uv[i][1]) << i;
        }
        EXPECT_FLOAT_EQ(player.GetObjectX(id), 1);
        EXPECT_EQ(objekt(id).materials.front()->values.flags, 19);
    }
    // The generated parts are named "Subobj" plus the running counter, in creation order.
    EXPECT_EQ(objekt(player.ObjectIds()[0]).name, "Subobj101");
    EXPECT_EQ(objekt(player.ObjectIds()[1]).name, "Subobj102");
}

TEST_F(Flaechen, Rohr)
{
    konstruktor.SetPlayer(player);
    // A tube of length 2 centred on the origin runs from x -1 to x 1, and its first vertex sits at
    // y -0.01. The mesh has 16 triangles, and the material colour is 0.
    const std::int32_t id = O2cGenFuncs::ErzeugeRohr(player, konstruktor, 0, 0, 0, 2, 0.01, 0, 0, 0);
    ASSERT_GE(id, 1);
    EXPECT_EQ(objekt(id).mesh->triangleCount(), 16u);
    const auto& v = ecken(id);
    EXPECT_FLOAT_EQ(v[0].px, -1);
    EXPECT_FLOAT_EQ(v[0].py, -0.01f);
    EXPECT_NEAR(v[0].pz, 0, 1e-9);
    EXPECT_FLOAT_EQ(v[2].px, 1);
    EXPECT_EQ(objekt(id).materials.front()->values.color, 0);
    EXPECT_EQ(objekt(id).name, "Subobj101");

    // When creation is refused, ErzeugeRohr returns 0 and the tube stays the current object.
    erzeugungVerweigern();
    EXPECT_EQ(O2cGenFuncs::ErzeugeRohr(player, konstruktor, 5, 0, 0, 2, 0.01, 0, 0, 0), 0);
    EXPECT_EQ(player.CurrentObject(), id);
}

} // namespace
