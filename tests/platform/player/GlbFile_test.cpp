// Object files: written and read back equal, and bad files refused without touching the scene.
#include "PlayerTestSupport.h"

#include "platform/player/BmpFile.h"
#include "platform/player/GlbFile.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <tiny_gltf.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>

using playertest::addBox;
using playertest::BoxShape;

namespace {

struct GlbFixture : ::testing::Test {
    testsupport::TempDir dir;
    O2CPlayer player;
    O2cAreaConstructor k;
    void SetUp() override { k.SetPlayer(player); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

void expectSameObject(const o2c::SceneObject& a, const o2c::SceneObject& b)
{
    EXPECT_EQ(a.name, b.name);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a.transform.m[c][r], b.transform.m[c][r], 1e-12);
    ASSERT_EQ(a.materials.size(), b.materials.size());
    for (std::size_t i = 0; i < a.materials.size(); ++i) EXPECT_EQ(a.materials[i]->values, b.materials[i]->values);
    ASSERT_EQ(a.textures.size(), b.textures.size());
    for (std::size_t i = 0; i < a.textures.size(); ++i) {
        EXPECT_EQ(a.textures[i]->image.convertToFormat(QImage::Format_RGBA8888),
                  b.textures[i]->image.convertToFormat(QImage::Format_RGBA8888));
    }
    ASSERT_EQ(a.mesh->primitives.size(), b.mesh->primitives.size());
    for (std::size_t i = 0; i < a.mesh->primitives.size(); ++i) {
        const auto& pa = a.mesh->primitives[i];
        const auto& pb = b.mesh->primitives[i];
        EXPECT_EQ(pa.material, pb.material);
        EXPECT_EQ(pa.textureSlot, pb.textureSlot);
        EXPECT_EQ(pa.vertices, pb.vertices);
        EXPECT_EQ(pa.indices, pb.indices);
        EXPECT_EQ(pa.edges, pb.edges);
    }
}

} // namespace

TEST_F(GlbFixture, SceneWrittenAndReadBackIsEqual)
{
    std::string wood = playertest::writeColourPicture(path("holz.bmp"), 0x3366CC);
    std::string glass = playertest::writeColourPicture(path("glas.bmp"), 0xEEDDCC);
    // Two texture slots and two materials in one object: the builder changes the flags between
    // face groups.
    auto area = k.NewMeshBuilder(0, 0);
    auto mat = k.NewMaterial();
    mat->SetColor(0xFFFFFF);
    mat->SetFlags(17);
    const float quad[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    for (int i = 0; i < 4; ++i) area->SetVertex(std::int16_t(i), quad[i][0], quad[i][1], quad[i][2], quad[i][0], quad[i][2]);
    area->AddQuad(15, *mat, glass);
    mat->SetFlags(16);
    mat->SetTransparency(0.4f);
    mat->SetSwitch(true);
    for (int i = 0; i < 4; ++i) area->SetVertex(std::int16_t(i), quad[i][0], 0.1f, quad[i][2], 0, 0);
    area->AddQuad(15, *mat, wood);
    std::int32_t a = area->CreateObject("17", 1);
    std::int32_t b = addBox(k, playertest::boxAt({0, 0, 0}, {2, 1, 0.5}, 0x00FF00));
    player.CurrentObject(b);
    player.ObjectRotate(0, 0, 1, 33);
    player.ObjectTranslate2(4, 5, 6);
    player.ObjectScale(1, 2, 1);
    std::int32_t hidden = addBox(k, {});
    player.CurrentObject(hidden);
    player.ObjectShow(false);
    player.SetCamera(1, 2, 3, 4, 5, 6, 0.5f, true);

    ASSERT_TRUE(player.SaveScene(path("szene.aco"), "szene.aco", ""));
    O2CPlayer other;
    ASSERT_TRUE(other.LoadScene(path("szene.aco"))) << other.LetzterFehler();
    ASSERT_EQ(other.ObjectIds().size(), 2u) << "hidden objects are not written";
    auto ids = other.ObjectIds();
    expectSameObject(*player.object(a), *other.object(ids[0]));
    expectSameObject(*player.object(b), *other.object(ids[1]));
    EXPECT_EQ(other.camera(), player.camera());
    EXPECT_EQ(other.CurrentObject(), ids[1]) << "the last object loaded is current";
    EXPECT_EQ(other.GetMaterialCount(), 3);
}

// glTF counts v from the picture's top row, as the player does: coordinates are written as they
// are, and the embedded picture keeps its top row first.
TEST_F(GlbFixture, TextureCoordinatesAreWrittenAsGltfCountsThem)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    for (int x = 0; x < 4; ++x) picture.setPixelColor(x, 0, QColor(255, 0, 0)); // top row red
    const std::string file = path("oben_rot.png");
    ASSERT_TRUE(picture.save(QString::fromStdString(file)));
    auto area = k.NewMeshBuilder(0, 0);
    auto mat = k.NewMaterial();
    mat->SetFlags(17);
    const float corners[4][5] = {{0, 0, 0, 0.25f, 0.125f}, {1, 0, 0, 1, 0.125f}, {1, 0, 1, 1, 0.875f}, {0, 0, 1, 0.25f, 0.875f}};
    for (std::int16_t i = 0; i < 4; ++i)
        area->SetVertex(i, corners[i][0], corners[i][1], corners[i][2], corners[i][3], corners[i][4]);
    area->AddQuad(15, *mat, file);
    std::int32_t id = area->CreateObject("Quad", 1);

    const std::string bytes = o2c::glbBytes({player.object(id)}, nullptr, "q");
    tinygltf::Model model;
    tinygltf::TinyGLTF gltf;
    std::string err, warn;
    ASSERT_TRUE(gltf.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                          unsigned(bytes.size()))) << err;
    const auto& prim = model.meshes.at(0).primitives.at(0);
    const auto& acc = model.accessors.at(std::size_t(prim.attributes.at("TEXCOORD_0")));
    const auto& view = model.bufferViews.at(std::size_t(acc.bufferView));
    const auto* uv = reinterpret_cast<const float*>(model.buffers.at(0).data.data() + view.byteOffset + acc.byteOffset);
    const auto& ours = player.object(id)->mesh->primitives.at(0).vertices;
    ASSERT_EQ(acc.count, ours.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(uv[2 * i], ours[i].u);
        EXPECT_EQ(uv[2 * i + 1], ours[i].v) << "v is not turned";
    }
    const auto& img = model.images.at(0);
    ASSERT_EQ(img.width, 4);
    EXPECT_EQ(img.image.at(0), 255) << "the first row in the file is the top row (red)";
    EXPECT_EQ(img.image.at(2), 0);
}

TEST_F(GlbFixture, AddObjectMakesOneObjectOfTheWholeFile)
{
    addBox(k, playertest::boxAt({0, 0, 0}, {1, 1, 1}));
    std::int32_t b = addBox(k, playertest::boxAt({0, 0, 0}, {1, 1, 1}));
    player.CurrentObject(b);
    player.ObjectTranslate(3, 0, 0);
    ASSERT_TRUE(player.SaveScene(path("zwei.aco"), "zwei.aco", ""));
    O2CPlayer other;
    std::int32_t id = other.AddObject(path("zwei.aco"));
    ASSERT_GE(id, 1);
    other.CurrentObject(id);
    EXPECT_NEAR(other.ObjectGetExtendX(false), 4, 1e-6);
    EXPECT_EQ(other.GetMaterialCount(), 2);
    // The same file again comes from the cache but is an object of its own.
    std::int32_t again = other.AddObject(path("ZWEI.aco")); // names compare without case
    ASSERT_GE(again, 1);
    other.SetMaterial(2, 0x0000FF, 0, 0.5f, 0.5f, 0, 1, 0, 1);
    std::int32_t c1, c2, fl;
    float f1, f2, f3, t;
    other.GetMaterial(0, c1, c2, f1, f2, f3, t, fl);
    EXPECT_NE(c1, 0x0000FF) << "materials are not shared between copies";
}

TEST_F(GlbFixture, SaveSceneRefusesAnExistingFile)
{
    addBox(k, {});
    ASSERT_TRUE(player.SaveScene(path("a.aco"), "a.aco", ""));
    std::string before = testsupport::readFile(path("a.aco"));
    player.CurrentObject(1);
    player.ObjectScale(3, 3, 3);
    EXPECT_FALSE(player.SaveScene(path("a.aco"), "a.aco", ""));
    EXPECT_EQ(testsupport::readFile(path("a.aco")), before);
}

// Object files and bitmaps are written as every other file: a link planted at the name is
// replaced, never written through, and a private file stays private.
TEST_F(GlbFixture, ObjectFilesAndBitmapsReplaceALinkAndKeepTheMode)
{
    const int id = addBox(k, {});
    QImage bild(4, 3, QImage::Format_RGB888);
    bild.fill(Qt::red);
    const std::function<bool(const std::string&)> schreiben[] = {
        [&](const std::string& f) { return o2c::writeGlb(f, {player.object(id)}, nullptr, "a").ok; },
        [&](const std::string& f) { return !o2c::writeBmp(bild, f); },
    };
    for (const auto& weg : schreiben) {
        const auto ziel = dir / "ziel";
        {
            const testsupport::Linkfalle falle({ziel});
            ASSERT_TRUE(weg(ziel.string()));
            EXPECT_TRUE(falle.unberuehrt());
            EXPECT_FALSE(std::filesystem::is_symlink(ziel));
        }
        std::filesystem::permissions(ziel, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        ASSERT_TRUE(weg(ziel.string()));
        EXPECT_EQ(testsupport::rechte(ziel), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        std::filesystem::remove(ziel);
    }
    ASSERT_FALSE(o2c::writeBmp(bild, path("b.bmp")));
    EXPECT_EQ(QImage(QString::fromStdString(path("b.bmp"))).convertToFormat(QImage::Format_RGB888), bild);
    EXPECT_TRUE(o2c::writeBmp(QImage(), path("leer.bmp")));
    EXPECT_FALSE(std::filesystem::exists(path("leer.bmp")));
}

TEST_F(GlbFixture, EmptySceneFileGivesOneEmptyCurrentObject)
{
    O2CPlayer empty;
    empty.addSceneObject(std::make_unique<o2c::SceneObject>());
    ASSERT_TRUE(empty.SaveScene(path("dummy.aco"), "dummy.aco", ""));
    addBox(k, {});
    ASSERT_TRUE(player.LoadScene(path("dummy.aco")));
    ASSERT_EQ(player.ObjectIds().size(), 1u);
    EXPECT_EQ(player.CurrentObject(), player.ObjectIds()[0]);
    EXPECT_GT(player.CurrentObject(), 1) << "ids go on counting";
    player.ObjectShow(false);
    EXPECT_EQ(player.GetMaterialCount(), 0);
}

// Cut short, random, foreign: refused with a message; the scene stays as it was.
TEST_F(GlbFixture, BrokenFilesAreRefusedAndChangeNothing)
{
    std::string good = playertest::writeBoxFile(path("gut.aco"), {.texture = playertest::writeColourPicture(path("t.bmp"), 0x808080)});
    std::string bytes = testsupport::readFile(good);
    ASSERT_GT(bytes.size(), 200u);

    std::vector<std::string> bad;
    for (std::size_t cut : {std::size_t(0), std::size_t(4), std::size_t(12), std::size_t(20), bytes.size() / 3,
                            bytes.size() / 2, bytes.size() - 1})
        bad.push_back(bytes.substr(0, cut));
    std::mt19937 rng(4711);
    for (int i = 0; i < 20; ++i) {
        std::string r(std::size_t(rng() % 4000), '\0');
        for (char& c : r) c = char(rng());
        if (i % 2) r.replace(0, std::min<std::size_t>(4, r.size()), "glTF"); // looks like GLB at first
        bad.push_back(r);
    }
    // Bytes flipped inside a valid file (the JSON and the binary part).
    for (int i = 0; i < 40; ++i) {
        std::string r = bytes;
        for (int j = 0; j < 8; ++j) r[12 + rng() % (r.size() - 12)] = char(rng());
        bad.push_back(r);
    }
    bad.push_back("solid ascii\nfacet normal 0 0 1\n"); // some other 3D format

    std::int32_t keep = player.AddObject(good);
    ASSERT_GE(keep, 1);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        std::string f = path("kaputt" + std::to_string(i) + ".aco");
        testsupport::writeFile(f, bad[i]);
        std::int32_t id = player.AddObject(f);
        bool loaded = player.LoadScene(f);
        if (i < 27 || i == bad.size() - 1) { // cut or random files never read as valid
            EXPECT_LE(id, 0) << "file " << i;
            EXPECT_FALSE(loaded) << "file " << i;
            EXPECT_FALSE(player.LetzterFehler().empty());
        }
        if (!loaded) {
            ASSERT_TRUE(player.ObjectExists(keep)) << "a refused LoadScene keeps the old scene (file " << i << ")";
        } else {
            keep = player.AddObject(good); // a flipped byte in padding may leave a valid file
        }
        if (id > 0) {
            player.CurrentObject(id);
            player.ObjectDelete();
        }
    }
}

// A pipe or a device under an object file's name is refused at once, saying what it is: before,
// a pipe kept the program in open() for good and /dev/zero (whose size reads 0) was read until
// memory ran out.
TEST_F(GlbFixture, PipesAndDevicesAreRefusedAtOnce)
{
    testsupport::Fifo pipe("Pipe.aco");
    std::filesystem::create_symlink("/dev/zero", dir / "Null.aco");
    const std::pair<std::string, std::string> faelle[] = {{pipe.path().string(), "benannte Pipe (FIFO)"},
                                                          {path("Null.aco"), "Gerätedatei"}};
    for (const auto& [datei, art] : faelle) {
        std::int32_t id = 1;
        bool geladen = true;
        std::string fehlerBeimLaden;
        EXPECT_TRUE(testsupport::endetRechtzeitig(
            [&] {
                id = player.AddObject(datei);
                geladen = player.LoadScene(datei);
                fehlerBeimLaden = player.LetzterFehler();
            },
            {pipe.path()}))
            << datei;
        EXPECT_LE(id, 0) << datei;
        EXPECT_FALSE(geladen) << datei;
        EXPECT_NE(fehlerBeimLaden.find(art), std::string::npos) << fehlerBeimLaden;
    }
}

namespace {

// A GLB file of the given JSON and binary chunk, both padded as the format wants.
std::string glbOf(std::string json, std::string bin)
{
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin += '\0';
    auto word = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    std::string out = "glTF" + word(2) + word(0) + word(std::uint32_t(json.size())) + "JSON" + json;
    if (!bin.empty()) out += word(std::uint32_t(bin.size())) + "BIN" + std::string(1, '\0') + bin;
    std::uint32_t total = std::uint32_t(out.size());
    std::memcpy(out.data() + 8, &total, 4);
    return out;
}

// One triangle (positions and indices) in 44 bytes; extra names what the cases add.
std::string triangleJson(const std::string& nodes, const std::string& extra = "", const std::string& views = "",
                         int indexCount = 3)
{
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":)" + nodes +
           R"(,"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],)"
           R"("buffers":[{"byteLength":44}],"bufferViews":[{"buffer":0,"byteLength":36},)"
           R"({"buffer":0,"byteOffset":36,"byteLength":6})" + views + "],"
           R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},)"
           R"({"bufferView":1,"componentType":5123,"count":)" + std::to_string(indexCount) + R"(,"type":"SCALAR"}])" +
           extra + "}";
}

std::string triangleBin()
{
    const float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::uint16_t i[4] = {0, 1, 2, 0};
    std::string bin(reinterpret_cast<const char*>(p), sizeof p);
    return bin + std::string(reinterpret_cast<const char*>(i), sizeof i);
}

// The process's peak resident memory in kB; with neu, set to what it holds now first.
long spitzenSpeicher(bool neu = false)
{
    if (neu) testsupport::writeFile("/proc/self/clear_refs", "5");
    const std::string status = testsupport::readFile("/proc/self/status");
    const auto at = status.find("VmHWM:");
    return at == std::string::npos ? -1 : std::stol(status.substr(at + 6));
}

} // namespace

// A file is held in memory once while it is read: tinygltf copied the binary chunk into a buffer of
// its own, so a file at the bound (512 MB) took 1 GB. Measured as the rise of the process's peak
// while a file of 16 MB is read.
TEST_F(GlbFixture, AFileIsHeldInMemoryOnceWhileItIsRead)
{
    constexpr long groesse = 16L << 20;
    const std::string file = path("gross.aco");
    {
        std::string bin = triangleBin();
        bin.resize(std::size_t(groesse), '\0');
        const std::string json = std::regex_replace(triangleJson(R"([{"mesh":0}])"), std::regex("\"byteLength\":44"),
                                                    "\"byteLength\":" + std::to_string(groesse));
        testsupport::writeFile(file, glbOf(json, bin));
    }
    const long vorher = spitzenSpeicher(true);
    o2c::GlbScene scene;
    const auto r = o2c::readGlb(file, true, scene);
    const long anstieg = spitzenSpeicher() - vorher;
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_GT(anstieg, groesse / 1024 * 9 / 10) << "kB";
    EXPECT_LT(anstieg, groesse / 1024 * 3 / 2) << "kB";
}

// Files made to break the reader: views and accessors reaching past their data, a node tree
// that doubles at each level. Each is refused with the program's message, quickly, and a sound
// file of the same make is read.
TEST_F(GlbFixture, FilesClaimingMoreThanTheyHoldAreRefused)
{
    const std::string bin = triangleBin();
    const std::string image = R"(,"images":[{"bufferView":2,"mimeType":"image/png"}],)"
                              R"("textures":[{"source":0}],"materials":[{"pbrMetallicRoughness":{"baseColorTexture":{"index":0}}}])";
    std::string doubling = "[";
    for (int n = 0; n < 40; ++n)
        doubling += (n ? "," : "") + (n < 39 ? R"({"mesh":0,"children":[)" + std::to_string(n + 1) + "," +
                                                   std::to_string(n + 1) + "]}"
                                             : std::string(R"({"mesh":0})"));
    doubling += "]";

    struct Fall {
        const char* was;
        std::string bytes;
        bool gut;
    };
    const Fall faelle[] = {
        {"sound triangle", glbOf(triangleJson(R"([{"mesh":0}])"), bin), true},
        {"sound tree", glbOf(triangleJson(R"([{"mesh":0,"children":[1]},{"mesh":0}])"), bin), true},
        {"image view of 200 MB", glbOf(triangleJson(R"([{"mesh":0}])", image, R"(,{"buffer":0,"byteLength":200000000})"), bin), false},
        {"image view 64 bytes past the end",
         glbOf(triangleJson(R"([{"mesh":0}])", image, R"(,{"buffer":0,"byteOffset":36,"byteLength":72})"), bin), false},
        {"view offset past its buffer", glbOf(triangleJson(R"([{"mesh":0}])", "", R"(,{"buffer":0,"byteOffset":4000,"byteLength":1})"), bin), false},
        {"accessor past its view", glbOf(triangleJson(R"([{"mesh":0}])", "", "", 4000), bin), false},
        {"accessor offset that wraps around",
         glbOf(std::regex_replace(triangleJson(R"([{"mesh":0}])"), std::regex("\"count\":3,"),
                                  "\"byteOffset\":18446744073709551600,\"count\":3,"), bin), false},
        {"buffer longer than the binary chunk",
         glbOf(std::regex_replace(triangleJson(R"([{"mesh":0}])"), std::regex("\"byteLength\":44"), "\"byteLength\":4400"), bin), false},
        {"node listed twice as child", glbOf(triangleJson(R"([{"mesh":0,"children":[1,1]},{"mesh":0}])"), bin), false},
        {"node with two parents", glbOf(triangleJson(R"([{"children":[1,2]},{"children":[2]},{"mesh":0}])"), bin), false},
        {"node its own child", glbOf(triangleJson(R"([{"mesh":0,"children":[0]}])"), bin), false},
        {"ring of nodes no root reaches", glbOf(triangleJson(R"([{"mesh":0},{"children":[2]},{"children":[1]}])"), bin), false},
        {"40 nodes each naming the next twice", glbOf(triangleJson(doubling), bin), false},
    };
    for (const auto& f : faelle) {
        const std::string file = path(std::string(f.was) + ".aco"); // AddObject keeps files by name
        testsupport::writeFile(file, f.bytes);
        const testsupport::Rechenzeit uhr(std::chrono::seconds(2));
        o2c::GlbScene scene;
        const auto r = o2c::readGlb(file, true, scene);
        EXPECT_TRUE(uhr.innerhalb(std::chrono::seconds(2))) << f.was;
        EXPECT_EQ(r.ok, f.gut) << f.was << ": " << r.error;
        if (!f.gut) {
            EXPECT_EQ(r.error, "Die Datei \"" + file + "\" ist keine gültige 3D-Objektdatei.") << f.was;
        }
        std::int32_t id = player.AddObject(file);
        EXPECT_EQ(id > 0, f.gut) << f.was;
    }
    ASSERT_LT(faelle[12].bytes.size(), 2000u) << "the doubling tree is a small file";
}

// A number plate shows its picture kept cropped; the file holds the cropped picture with the
// coordinates scaled to it, so the plate read back shows the same letters at the same places.
TEST_F(GlbFixture, CroppedTextPictureReadsBackShowingTheSameLetters)
{
    auto text = k.NewTextTexture();
    text->SetText("1250");
    text->GetFont().setPointSize(140);
    text->SetTextMode(2);
    ASSERT_EQ(text->RenderToTexture(0, 1024, 1024, ">dynamic\\Zahl.bmp"), 1);
    auto area = k.NewMeshBuilder(0, 0);
    auto mat = k.NewMaterial();
    mat->SetFlags(19);
    const float corners[4][5] = {{0.22f, 0, 0, 0.44f, 0}, {-0.22f, 0, 0, 0, 0}, {-0.22f, 0, 0.2f, 0, 0.2f}, {0.22f, 0, 0.2f, 0.44f, 0.2f}};
    for (std::int16_t i = 0; i < 4; ++i)
        area->SetVertex(i, corners[i][0], corners[i][1], corners[i][2], corners[i][3], corners[i][4]);
    area->AddPolygon(-1, 0, *mat, ">dynamic\\Zahl.bmp");
    const std::int32_t id = area->CreateObject("Schild", 0);
    ASSERT_TRUE(player.object(id)->textures.at(0)->cropped());
    ASSERT_TRUE(player.SaveScene(path("schild.aco"), "schild.aco", ""));
    O2CPlayer other;
    ASSERT_TRUE(other.LoadScene(path("schild.aco"))) << other.LetzterFehler();

    const auto& vorher = *player.object(id);
    const auto& nachher = *other.object(other.ObjectIds().front());
    const auto& a = vorher.mesh->primitives.at(0).vertices;
    const auto& b = nachher.mesh->primitives.at(0).vertices;
    ASSERT_EQ(a.size(), b.size());
    // Across the plate, between its first corner and the others.
    int tinte = 0;
    for (std::size_t k2 = 1; k2 < a.size(); ++k2)
        for (double s = 0; s <= 1.0; s += 0.02) {
            const auto at = [&](const o2c::SceneObject& o, const std::vector<o2c::Vertex>& v) {
                return o.textures.at(0)->colourAt(v[0].u + s * (v[k2].u - v[0].u), v[0].v + s * (v[k2].v - v[0].v));
            };
            const QColor ca = at(vorher, a), cb = at(nachher, b);
            EXPECT_EQ(ca.alpha() > 128, cb.alpha() > 128) << "corner " << k2 << " at " << s;
            tinte += ca.alpha() > 128;
        }
    EXPECT_GT(tinte, 5) << "the samples cross letters";
}

// Saving scene after scene encodes each picture once: the bytes are those of a write without
// the cache, a picture used again is not encoded again, and the cache keeps to its budget but
// never drops what the last write used.
TEST_F(GlbFixture, PngCacheGivesTheSameBytesAndKeepsToItsBudget)
{
    auto area = k.NewMeshBuilder(0, 0);
    auto mat = k.NewMaterial();
    const float quad[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    for (int i = 0; i < 4; ++i) area->SetVertex(std::int16_t(i), quad[i][0], quad[i][1], quad[i][2], quad[i][0], quad[i][2]);
    area->AddQuad(15, *mat, playertest::writeColourPicture(path("holz.bmp"), 0x3366CC));
    area->CreateObject("1", 1);
    std::vector<const o2c::SceneObject*> objekte;
    for (auto id : player.ObjectIds()) objekte.push_back(player.object(id));

    o2c::PngCache cache;
    const auto ohne = o2c::glbBytes(objekte, nullptr, "s");
    EXPECT_EQ(o2c::glbBytes(objekte, nullptr, "s", &cache), ohne);
    ASSERT_EQ(cache.entries.size(), 1u);
    const char* kodiert = cache.entries.begin()->second.png.constData();
    EXPECT_EQ(o2c::glbBytes(objekte, nullptr, "s", &cache), ohne);
    EXPECT_EQ(cache.entries.begin()->second.png.constData(), kodiert) << "encoded again";
    EXPECT_EQ(cache.entries.begin()->second.lastWrite, cache.writes);

    // Over the budget the pictures used longest ago go first; the last write's stay.
    const auto gross = QByteArray(int(o2c::PngCache::Budget / 2), 'x');
    // Serials no picture has: the counter never gets this far.
    const std::uint64_t alt = std::uint64_t(1) << 62, mittel = alt + 1, letzt = alt + 2;
    for (std::uint64_t serial : {alt, mittel, letzt}) {
        cache.entries[serial] = {gross, serial == letzt ? cache.writes + 1 : serial == mittel ? 1 : 0};
        cache.bytes += std::size_t(gross.size());
    }
    cache.trim();
    EXPECT_LE(cache.bytes, o2c::PngCache::Budget);
    EXPECT_EQ(cache.entries.count(letzt), 1u);
    EXPECT_EQ(cache.entries.count(alt), 0u);
    std::size_t summe = 0;
    for (const auto& [serial, e] : cache.entries) summe += std::size_t(e.png.size());
    EXPECT_EQ(summe, cache.bytes);
}
