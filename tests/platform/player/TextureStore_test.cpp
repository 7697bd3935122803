// The store of texture pictures gives a picture back once no object holds it any more: rebuilding
// dimension lines again and again (each with a number picture under a new name) must not let memory grow,
// while pictures still in use, slots and files reused by name stay as they were.
#include "PlayerTestSupport.h"

#include "platform/player/TextureStore.h"
#include "support/TestSupport.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using o2c::TextureStore::usage;


struct TextureStoreFixture : ::testing::Test {
    O2CPlayer player;
    O2cAreaConstructor k;
    int counter = 0;

    void SetUp() override
    {
        k.SetPlayer(player);
        // Pictures kept for reuse are counted by the tests that reuse them, not here.
        o2c::TextureStore::setUnusedMadeBudget(0);
        o2c::TextureStore::releaseUnused(true); // what earlier tests left behind
    }

    // A four-digit number as a dimension line draws it.
    std::shared_ptr<O2cTextTexture> numberText()
    {
        auto t = k.NewTextTexture();
        t->SetText(std::to_string(1000 + counter));
        t->GetFont().setPointSize(140);
        t->SetTextMode(2);
        return t;
    }
    // The bytes one number picture takes as the store keeps it.
    std::size_t numberPictureBytes() { return std::size_t(numberText()->RenderCropped(0, 1024, 1024, ">x")->image.sizeInBytes()); }
    const std::size_t NumberPicture = numberPictureBytes();

    // A number picture under a new name, as a dimension line makes it.
    std::string numberPicture()
    {
        auto t = numberText();
        std::string name = ">dynamic\\MassZahl" + std::to_string(++counter) + ".bmp";
        EXPECT_EQ(t->RenderToTexture(0, 1024, 1024, name), 1);
        return name;
    }

    // A plate showing the picture (the number plate's quad).
    std::int32_t plate(const std::string& texture)
    {
        auto area = k.NewMeshBuilder(0, 0);
        auto mat = k.NewMaterial();
        mat->SetFlags(19);
        const float corners[4][5] = {{0.22f, -0.1f, 0, 0.44f, 0}, {-0.22f, -0.1f, 0, 0, 0},
                                     {-0.22f, 0.1f, 0, 0, 0.2f}, {0.22f, 0.1f, 0, 0.44f, 0.2f}};
        for (std::int16_t i = 0; i < 4; ++i)
            area->SetVertex(i, corners[i][0], corners[i][1], corners[i][2], corners[i][3], corners[i][4]);
        area->AddPolygon(-1, 0, *mat, texture);
        std::int32_t id = 0;
        area->CreateObject("Subobj" + std::to_string(counter), 0, id);
        return id;
    }

    void deleteObject(std::int32_t id)
    {
        player.CurrentObject(id);
        player.ObjectDelete();
    }
};

} // namespace

TEST_F(TextureStoreFixture, RebuildingNumberPlatesKeepsTheStoreBounded)
{
    const auto before = usage();
    for (int rebuild = 0; rebuild < 10; ++rebuild) {
        // One rebuild: eight lines drawn; half deleted one by one, the rest go with the scene.
        std::vector<std::int32_t> ids;
        for (int line = 0; line < 8; ++line) ids.push_back(plate(numberPicture()));
        for (std::int32_t id : ids) ASSERT_FALSE(player.object(id)->textures[0]->image.isNull());
        EXPECT_LE(usage().bytes, before.bytes + 8 * NumberPicture + 4096);
        for (int i = 0; i < 4; ++i) deleteObject(ids[std::size_t(i)]);
        EXPECT_LE(usage().bytes, before.bytes + 4 * NumberPicture + 4096) << "deleted plates give their pictures back";
        player.ClearScene();
        EXPECT_EQ(usage().pictures, before.pictures) << "rebuild " << rebuild;
    }
    EXPECT_LE(usage().bytes, before.bytes);
}

TEST_F(TextureStoreFixture, PicturesInUseStayAndUntakenOnesWaitForTheirObject)
{
    const std::string shared = numberPicture();
    std::int32_t a = plate(shared);
    std::int32_t b = plate(shared);
    deleteObject(a);
    // The other plate still shows it, also when hidden, and a new object finds it by name.
    player.CurrentObject(b);
    player.ObjectShow(false);
    std::int32_t c = plate(shared);
    EXPECT_EQ(player.object(c)->textures[0], player.object(b)->textures[0]);
    EXPECT_FALSE(player.object(c)->textures[0]->image.isNull());

    // A picture made but not yet used survives other objects going, not the scene being emptied.
    const std::string waiting = numberPicture();
    deleteObject(c);
    EXPECT_FALSE(o2c::TextureStore::get(waiting)->image.isNull());
    const std::string unused = numberPicture();
    player.ClearScene();
    EXPECT_TRUE(o2c::TextureStore::get(unused)->image.isNull());
    EXPECT_TRUE(o2c::TextureStore::get(shared)->image.isNull()) << "its last plate went with the scene";
}

TEST_F(TextureStoreFixture, FilePicturesAreReusedByNameAndReplaceTextureStillWorks)
{
    testsupport::TempDir dir;
    const std::string red = playertest::writeColourPicture((dir / "rot.bmp").string(), 0x0000FF);
    const std::string green = playertest::writeColourPicture((dir / "gruen.bmp").string(), 0x00FF00);
    std::int32_t a = playertest::addBox(k, {.texture = red});
    const std::uint64_t serial = player.object(a)->textures[0]->serial;
    player.ClearScene();
    // Read once: a rebuild of the scene takes the same picture (and its upload) again.
    std::int32_t b = playertest::addBox(k, {.texture = red});
    EXPECT_EQ(player.object(b)->textures[0]->serial, serial);

    // Replacing a slot gives the object the new picture; the old one stays for the other box.
    std::int32_t c = playertest::addBox(k, {.texture = red});
    player.CurrentObject(b);
    ASSERT_TRUE(player.ReplaceTexture(0, green));
    EXPECT_EQ(player.object(b)->textures[0]->image.pixelColor(0, 0), QColor(0, 255, 0));
    EXPECT_EQ(player.object(c)->textures[0]->image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(player.object(c)->textures.size(), 1u);
}

// Replacing a texture with the same unchanged file again (every window build does it for its
// add-on objects) hands out the picture already read; a file changed on disk is read anew.
TEST_F(TextureStoreFixture, ReplacingWithAnUnchangedFileReusesItsPictureAChangedOneIsReadAgain)
{
    testsupport::TempDir dir;
    const std::string datei = playertest::writeColourPicture((dir / "farbe.bmp").string(), 0x0000FF);
    const auto erst = o2c::TextureStore::load(datei);
    ASSERT_TRUE(erst);
    EXPECT_EQ(o2c::TextureStore::load(datei), erst);
    // Another colour at another size: the file's size and time differ.
    QImage anders(4, 3, QImage::Format_RGB32);
    anders.fill(QColor(0, 255, 0));
    ASSERT_TRUE(anders.save(QString::fromStdString(datei), "BMP"));
    const auto neu = o2c::TextureStore::load(datei);
    ASSERT_TRUE(neu);
    EXPECT_NE(neu, erst);
    EXPECT_EQ(neu->image.pixelColor(0, 0), QColor(0, 255, 0));
    EXPECT_EQ(erst->image.pixelColor(0, 0), QColor(255, 0, 0));
}

// A background the user chose is that file, "\\" and letter case as they are, also beside a file
// the program's case-blind names would take for it; and the picture read for it never answers for
// such a name later.
TEST_F(TextureStoreFixture, AChosenFileIsReadAsNamedAndKeptApartFromTheNamesOfStoredData)
{
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Bilder");
    const std::string gewaehlt = playertest::writeColourPicture((dir / "Bilder\\wand.bmp").string(), 0x00FF00);
    const std::string nachbar = playertest::writeColourPicture((dir / "Bilder" / "wand.bmp").string(), 0x0000FF);
    const QColor gruen(0, 255, 0), rot(255, 0, 0);

    const auto bild = o2c::TextureStore::load(gewaehlt, platform::Namensherkunft::Gewaehlt);
    ASSERT_TRUE(bild);
    EXPECT_EQ(bild->image.pixelColor(0, 0), gruen);
    EXPECT_EQ(o2c::TextureStore::get(nachbar)->image.pixelColor(0, 0), rot) << "a stored name finds its own file";
    EXPECT_EQ(o2c::TextureStore::load(gewaehlt)->image.pixelColor(0, 0), rot) << "stored data reads \\ as a folder";

    // The player keeps the origin with the background, so the view put back shows the same picture.
    player.BackPictureURL(gewaehlt, platform::Namensherkunft::Gewaehlt);
    EXPECT_EQ(player.backPicture()->image.pixelColor(0, 0), gruen);
    EXPECT_EQ(player.BackPictureHerkunft(), platform::Namensherkunft::Gewaehlt);
    player.BackPictureURL(player.BackPictureURL(), player.BackPictureHerkunft());
    EXPECT_EQ(player.backPicture()->image.pixelColor(0, 0), gruen);
}

// A pipe or device under a texture's name gives no picture, at once: before, a pipe kept the
// program waiting in open() for good.
TEST_F(TextureStoreFixture, PipesAndDevicesGiveNoPictureAtOnce)
{
    testsupport::Fifo pipe("Holz.bmp");
    testsupport::TempDir dir;
    std::filesystem::create_symlink("/dev/zero", dir / "Null.bmp");
    const std::string dateien[] = {pipe.path().string(), (dir / "Null.bmp").string()};
    for (const auto& datei : dateien) {
        std::shared_ptr<const o2c::Texture> bild = std::make_shared<o2c::Texture>();
        EXPECT_TRUE(testsupport::endetRechtzeitig([&] { bild = o2c::TextureStore::load(datei); }, {pipe.path()})) << datei;
        EXPECT_FALSE(bild) << datei;
    }
}

TEST_F(TextureStoreFixture, ClosedPlayerGivesItsPicturesBack)
{
    const auto before = usage();
    {
        O2CPlayer other;
        k.SetPlayer(other);
        plate(numberPicture());
        k.SetPlayer(player);
        EXPECT_GE(usage().bytes, before.bytes + NumberPicture);
    }
    EXPECT_EQ(usage().pictures, before.pictures);
}

// Dimension lines of equal length share one picture, kept small and, within its budget, kept
// over an emptied scene so that the next rebuild draws no number again.
TEST_F(TextureStoreFixture, EqualNumbersShareOnePictureKeptForTheNextRebuild)
{
    o2c::TextureStore::setUnusedMadeBudget(o2c::TextureStore::DefaultUnusedMadeBudget);
    auto serialOf = [&](const std::string& text, const std::string& name) {
        auto t = numberText();
        t->SetText(text);
        EXPECT_EQ(t->RenderToTexture(0, 1024, 1024, name), 1);
        return player.object(plate(name))->textures[0]->serial;
    };
    const auto first = serialOf("1200", ">a");
    EXPECT_EQ(serialOf("1200", ">b"), first);
    EXPECT_NE(serialOf("1250", ">c"), first);
    EXPECT_LT(o2c::TextureStore::get(">a")->image.sizeInBytes(), 1024 * 1024 * 4 / 8);

    player.ClearScene();
    EXPECT_TRUE(o2c::TextureStore::get(">a")->image.isNull()) << "the names go with the scene";
    EXPECT_EQ(serialOf("1200", ">d"), first) << "the picture stays for the next rebuild";

    o2c::TextureStore::setUnusedMadeBudget(0);
    player.ClearScene();
    EXPECT_NE(serialOf("1200", ">e"), first) << "beyond the budget it is drawn anew";
}
