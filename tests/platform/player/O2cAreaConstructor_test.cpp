// The mesh constructor: faces become one object with correct triangles, materials and texture
// slots; text textures are drawn.
#include "PlayerTestSupport.h"

#include "platform/player/TextureStore.h"
#include "platform/player/Triangulation.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

double triangleArea(const std::vector<o2c::Vec3>& p, const std::array<std::uint32_t, 3>& t)
{
    return (p[t[1]] - p[t[0]]).cross(p[t[2]] - p[t[0]]).length() / 2;
}

double polygonArea(const std::vector<o2c::Vec3>& p) { return o2c::newellNormal(p).length() / 2; }

} // namespace

TEST(Triangulation, CoversNonConvexOutlinesExactly)
{
    struct Case {
        const char* name;
        std::vector<o2c::Vec3> points;
        std::size_t triangles;
    };
    const std::vector<Case> cases = {
        {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 2},
        {"L shape, clockwise", {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}}, 4},
        {"U shape upright in XZ", {{0, 0, 0}, {3, 0, 0}, {3, 0, 2}, {2, 0, 2}, {2, 0, 1}, {1, 0, 1}, {1, 0, 2}, {0, 0, 2}}, 6},
        {"gable with repeated corner", {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 0, 2}, {2, 0, 3}, {0, 0, 2}, {0, 0, 0}}, 3},
        {"arrow", {{0, 0, 0}, {2, 1, 0}, {0, 2, 0}, {0.5, 1, 0}}, 2},
    };
    for (const auto& c : cases) {
        auto tris = o2c::triangulate(c.points);
        EXPECT_EQ(tris.size(), c.triangles) << c.name;
        double sum = 0;
        o2c::Vec3 n = o2c::newellNormal(c.points);
        for (const auto& t : tris) {
            sum += triangleArea(c.points, t);
            // Every triangle keeps the outline's winding.
            o2c::Vec3 tn = (c.points[t[1]] - c.points[t[0]]).cross(c.points[t[2]] - c.points[t[0]]);
            EXPECT_GT(tn.dot(n), 0) << c.name;
        }
        EXPECT_NEAR(sum, polygonArea(c.points), 1e-9) << c.name;
    }
    EXPECT_TRUE(o2c::triangulate({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}).empty()) << "collinear";
    EXPECT_TRUE(o2c::triangulate({}).empty());
    // A crossing outline must still end (and give something).
    EXPECT_LE(o2c::triangulate({{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}).size(), 2u);
}

TEST(AreaConstructor, FacesKeepTheMaterialValuesOfTheMomentTheyWereAdded)
{
    O2CPlayer player;
    O2cAreaConstructor k;
    bool flag = false;
    k.SetPlayer(player, flag);
    EXPECT_TRUE(flag);
    auto area = k.NewArea(0, 0);
    auto mat = k.NewMaterial();
    mat->SetFactor1(0.5f); mat->SetFactor2(0.5f); mat->SetFactor3(0.5f);
    mat->SetTransparent(false);
    bool on = true;
    mat->GetTransparent(on);
    EXPECT_FALSE(on);
    mat->SetTransparency(1.0f);
    mat->SetColor(0xFFFFFF);
    mat->SetFlags(17);
    for (int face = 0; face < 2; ++face) {
        area->SetVertex(0, 0, 0, float(face), 0, 0);
        area->SetVertex(1, 1, 0, float(face), 1, 0);
        area->SetVertex(2, 1, 1, float(face), 1, 1);
        area->AddTriangle(15, *mat, face == 0 ? "/tex/aussen.bmp" : "/tex/innen.bmp");
    }
    mat->SetFlags(0); // a face group without texture
    area->SetVertex(0, 0, 0, 5, 0, 0);
    area->SetVertex(1, 1, 0, 5, 0, 0);
    area->SetVertex(2, 1, 1, 5, 0, 0);
    area->SetVertex(3, 0, 1, 5, 0, 0);
    area->SetVertex(4, -0.5, 0.5, 5, 0, 0);
    area->AddPolygon(-1, 0, *mat, "");
    std::int32_t id = 0;
    EXPECT_GE(area->CreateObject("42", 1, id), 1);
    ASSERT_EQ(id, 1);
    const auto* obj = player.object(id);
    EXPECT_EQ(obj->name, "42");
    ASSERT_EQ(obj->materials.size(), 2u);
    EXPECT_EQ(obj->materials[0]->values.flags, 17);
    EXPECT_EQ(obj->materials[1]->values.flags, 0);
    ASSERT_EQ(obj->textures.size(), 2u) << "texture files become slots in order of first use";
    EXPECT_EQ(obj->textures[0]->name, "/tex/aussen.bmp");
    EXPECT_EQ(obj->textures[1]->name, "/tex/innen.bmp");
    EXPECT_EQ(obj->mesh->triangleCount(), 2u + 3u);
    EXPECT_EQ(player.SceneMaterialCount(), 2);
    EXPECT_EQ(area->FaceCount(), 0u) << "the builder is empty after creation";
}

TEST(AreaConstructor, UnboundConstructorAndEmptyAreas)
{
    O2cAreaConstructor k;
    auto area = k.NewMeshBuilder(0, 0);
    std::int32_t id = 5;
    EXPECT_EQ(area->CreateObject("1", 1, id), -1);
    EXPECT_EQ(id, -1);

    O2CPlayer player;
    k.SetPlayer(player);
    auto empty = k.NewMeshBuilder(0, 0);
    EXPECT_GE(empty->CreateObject("2", 1, id), 1) << "an empty mesh is still an object";
    player.CurrentObject(id);
    EXPECT_EQ(player.ObjectGetExtendX(true), 0.0f);
    // Out-of-range corner indices are ignored; a face counts only the corners set for it: a
    // polygon or quad of two corners gives no face, a quad of three a triangle — never a corner
    // of the face before or the origin.
    auto area2 = k.NewMeshBuilder(0, 0);
    auto mat = k.NewMaterial();
    area2->SetVertex(-3, 1, 1, 1, 0, 0);
    area2->SetVertex(0, 5, 5, 5, 0, 0);
    area2->SetVertex(1, 6, 5, 5, 0, 0);
    area2->AddPolygon(-1, 0, *mat, "");
    const float quad[4][2] = {{5, 5}, {6, 5}, {6, 6}, {5, 6}};
    for (int i = 0; i < 4; ++i) area2->SetVertex(std::int16_t(i), quad[i][0], 5, quad[i][1], 0, 0);
    area2->AddQuad(15, *mat, "");
    area2->SetVertex(0, 5, 5, 5, 0, 0);
    area2->SetVertex(1, 6, 5, 5, 0, 0);
    area2->AddQuad(0, *mat, "");
    area2->SetVertex(0, 5, 5, 5, 0, 0);
    area2->SetVertex(1, 6, 5, 5, 0, 0);
    area2->SetVertex(2, 6, 5, 6, 0, 0);
    area2->AddQuad(15, *mat, "");
    std::int32_t id2 = area2->CreateObject("3", 1);
    EXPECT_EQ(player.object(id2)->mesh->triangleCount(), 2u + 1u);
    EXPECT_NEAR(player.object(id2)->localBounds.min.x, 5, 1e-6) << "no corner at the origin";
}

TEST(AreaConstructor, LaterObjectsGoToTheNewlyBoundPlayer)
{
    O2CPlayer a, b;
    O2cAreaConstructor k;
    k.SetPlayer(a);
    auto area = k.NewMeshBuilder(0, 0);
    k.SetPlayer(b);
    playertest::addBox(k, {});
    area->CreateObject("x", 1);
    EXPECT_EQ(a.ObjectIds().size(), 0u);
    EXPECT_EQ(b.ObjectIds().size(), 2u);
}

TEST(TextTexture, DrawsTheNumberIntoANamedPicture)
{
    O2cAreaConstructor k;
    auto t = k.NewTextTexture();
    t->SetText("2500");
    t->SetTextSwitch1(true);
    t->SetTextSwitch2(false);
    t->SetTextColor(0x181818);
    t->SetColor(0);
    t->GetFont().setPointSize(140);
    t->SetTextMode(2);
    std::int32_t result = 0;
    t->RenderToTexture(0, 1024, 1024, ">dynamic\\MassZahl7.bmp", result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(t->GetText(), "2500");
    auto tex = o2c::TextureStore::get(">DYNAMIC/masszahl7.bmp");
    ASSERT_TRUE(tex);
    ASSERT_FALSE(tex->image.isNull());
    // The letters lie in the band at the top left (texture coordinates from 0, 0); the background
    // is transparent (mode 2).
    int letters = 0, elsewhere = 0;
    // Read through texture coordinates: the picture is kept cropped to the corner its letters fill.
    auto at = [&](int x, int y) { return tex->colourAt((x + 0.5) / 1024, (y + 0.5) / 1024); };
    for (int y = 0; y < 1024; y += 2)
        for (int x = 0; x < 1024; x += 2) {
            bool ink = at(x, y).alpha() > 128;
            if (!ink) continue;
            if (x < 4 * 0.11 * 1024 && y < 0.2 * 1024) ++letters;
            else ++elsewhere;
        }
    EXPECT_GT(letters, 500);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(at(900, 900).alpha(), 0);

    // Upright, not turned over: the bar of a "7" lies at the top of the letter.
    t->SetText("7");
    const QImage seven = t->Render(0, 256, 256);
    std::vector<int> inkPerRow;
    for (int y = 0; y < seven.height(); ++y) {
        int n = 0;
        for (int x = 0; x < seven.width(); ++x) n += seven.pixelColor(x, y).alpha() > 128;
        if (n > 0 || !inkPerRow.empty()) inkPerRow.push_back(n);
    }
    while (!inkPerRow.empty() && inkPerRow.back() == 0) inkPerRow.pop_back();
    ASSERT_GT(inkPerRow.size(), 40u);
    const std::size_t quarter = inkPerRow.size() / 4;
    const int top = std::accumulate(inkPerRow.begin(), inkPerRow.begin() + std::ptrdiff_t(quarter), 0);
    const int bottom = std::accumulate(inkPerRow.end() - std::ptrdiff_t(quarter), inkPerRow.end(), 0);
    EXPECT_GT(top, 2 * bottom);

    EXPECT_EQ(t->RenderToTexture(0, 0, 10, ">x"), 0) << "a picture of no size is not made";
}

// Objects of equal faces share one mesh (and so one upload); the materials stay their own, and
// other corners give a mesh of their own.
TEST(AreaConstructor, EqualFacesShareOneMesh)
{
    O2CPlayer player;
    O2cAreaConstructor k;
    k.SetPlayer(player);
    auto mesh = [&](std::int32_t id) { return player.object(id)->mesh; };
    const std::int32_t a = playertest::addBox(k, {.color = 0xFF});
    const std::int32_t b = playertest::addBox(k, {.color = 0xFF00});
    EXPECT_EQ(mesh(a), mesh(b));
    EXPECT_NE(player.object(a)->materials[0], player.object(b)->materials[0]);
    EXPECT_NE(mesh(playertest::addBox(k, {.max = {2, 1, 1}})), mesh(a));

    // The mesh outlives one of its objects; once all are gone a new one is built.
    const std::uint64_t serial = mesh(a)->serial;
    player.CurrentObject(a);
    player.ObjectDelete();
    EXPECT_EQ(mesh(playertest::addBox(k, {}))->serial, serial);
    player.ClearScene();
    EXPECT_NE(mesh(playertest::addBox(k, {}))->serial, serial);
}
