// What a frame of the scene shows, as the player tells it (pictureContent): a change undone, by
// whatever way (a camera set back, objects deleted and built again as they were, in another
// order, a texture read from another file with the same pixels), shows what it showed before; a
// change of anything a frame draws shows something else.
#include "PlayerTestSupport.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using playertest::addBox;
using playertest::boxAt;
using playertest::BoxShape;

namespace {

// One fixture object runs every case of a test in a loop, so aufbauen must first clear the scene,
// background and mode left by the previous case.
struct Bildinhalt : ::testing::Test {
    testsupport::TempDir dir;
    O2CPlayer player;
    O2cAreaConstructor k;
    // rot and rotNochmal are two files with the same pixels (0x0000FF), and gruen has other
    // pixels; the texture cases depend on this.
    std::string rot, rotNochmal, gruen;
    // These hold the object ids that addBox returns, and kiste is set again when a case rebuilds
    // the plain box.
    std::int32_t kiste = 0, bemalt = 0;
    // The shape is kept constant so that a rebuilt box matches the first one exactly.
    const BoxShape kisteForm = boxAt({0, 0, 0}, {1, 2, 0.5}, 0x336699);
    BoxShape bemaltForm;

    // The scene of each case: two boxes, one with a picture, and a camera.
    void aufbauen()
    {
        player.ClearScene();
        player.BackPictureURL("");
        player.BackColor(O2CPlayer::StandardHintergrundfarbe);
        player.DisplayMode(3);
        k.SetPlayer(player);
        rot = playertest::writeColourPicture((dir / "rot.bmp").string(), 0x0000FF);
        rotNochmal = playertest::writeColourPicture((dir / "rot2.bmp").string(), 0x0000FF);
        gruen = playertest::writeColourPicture((dir / "gruen.bmp").string(), 0x00FF00);
        bemaltForm = boxAt({2, 0, 0}, {3, 1, 1});
        bemaltForm.texture = rot;
        kiste = addBox(k, kisteForm);
        bemalt = addBox(k, bemaltForm);
        // The rebuild case at the end of that lambda repeats this no-op so the new box carries the
        // same material as here.
        materialAendern([](std::int32_t&, float&) {}); // its extra value as a change writes it
        player.SetCamera(0, 0, 0, -6, -9, 5, 0.41f, false);
    }
    // Changes the colour or transparency of the plain box's material.
    void materialAendern(const std::function<void(std::int32_t& farbe, float& durchlass)>& aendern)
    {
        player.CurrentObject(kiste);
        std::int32_t farbe, zweite, flags;
        float f1, f2, f3, durchlass;
        // This uses the last material of the current object, the plain box selected just above.
        const std::int32_t m = player.GetMaterialCount() - 1;
        // An ASSERT in this helper returns only from materialAendern, not from the whole test.
        ASSERT_TRUE(player.GetMaterial(m, farbe, zweite, f1, f2, f3, durchlass, flags));
        aendern(farbe, durchlass);
        // Every value read is written back unchanged except the two the callback may alter, with
        // 1.01f as the extra last argument.
        player.SetMaterial(m, farbe, zweite, f1, f2, f3, durchlass, flags, 1.01f);
    }
    void loeschen(std::int32_t id)
    {
        player.CurrentObject(id);
        player.ObjectDelete();
    }
};

struct Fall {
    const char* name;
    std::function<void(Bildinhalt&)> aendern;
};

} // namespace

TEST_F(Bildinhalt, EineRueckgaengigGemachteAenderungZeigtDasselbe)
{
    const std::vector<Fall> faelle = {
        {"camera set and set back",
         [](Bildinhalt& t) {
             float px, py, pz, ex, ey, ez, w;
             bool par;
             // The current camera is saved so that it can be restored exactly after a different
             // one has been set.
             t.player.GetCamera(px, py, pz, ex, ey, ez, w, par);
             t.player.SetCamera(1, 2, 3, 10, 10, 10, 0.2f, true);
             t.player.SetCamera(px, py, pz, ex, ey, ez, w, par);
         }},
        {"background colour and picture set and taken back",
         [](Bildinhalt& t) {
             t.player.BackColor(0x000000);
             t.player.BackPictureURL(t.gruen);
             t.player.BackPictureURL("");
             t.player.BackColor(0xFFFFFF);
         }},
        {"an object hidden and shown", [](Bildinhalt& t) {
             t.player.CurrentObject(t.kiste);
             t.player.ObjectHide();
             t.player.ObjectShow(true);
         }},
        {"both objects deleted and built again the other way round",
         [](Bildinhalt& t) {
             t.loeschen(t.kiste);
             t.loeschen(t.bemalt);
             // The painted box is added first and the plain box second, which reverses the order
             // of aufbauen; the content must not depend on this order.
             addBox(t.k, t.bemaltForm);
             // kiste takes the new id so that materialAendern on the next line reaches the rebuilt
             // box.
             t.kiste = addBox(t.k, t.kisteForm);
             t.materialAendern([](std::int32_t&, float&) {});
         }},
        {"the picture read from another file with the same pixels",
         [](Bildinhalt& t) {
             t.loeschen(t.bemalt);
             BoxShape gleich = t.bemaltForm;
             // Only the file differs, not the pixels, so the content must not depend on where a
             // texture was read from.
             gleich.texture = t.rotNochmal;
             addBox(t.k, gleich);
         }},
        {"a hidden object added", [](Bildinhalt& t) {
             // An object that is added but hidden draws nothing, so the content must stay the
             // same.
             t.player.CurrentObject(addBox(t.k, boxAt({5, 5, 5}, {6, 6, 6})));
             t.player.ObjectHide();
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        aufbauen();
        const std::uint64_t vorher = player.pictureContent();
        // The change serial shows that each case did register a change, so an equal content is not
        // just the result of doing nothing.
        const std::uint64_t serie = player.changeSerial();
        fall.aendern(*this);
        EXPECT_NE(player.changeSerial(), serie) << "the player counts the change";
        EXPECT_EQ(player.pictureContent(), vorher);
    }
}

TEST_F(Bildinhalt, JedeAenderungDesGezeichnetenZeigtEtwasAnderes)
{
    const std::vector<Fall> faelle = {
        {"an object moved", [](Bildinhalt& t) {
             t.player.CurrentObject(t.kiste);
             // Even a move of 0.001 must give a different content.
             t.player.ObjectTranslate(0, 0, 0.001f);
         }},
        {"an object hidden", [](Bildinhalt& t) {
             t.player.CurrentObject(t.kiste);
             t.player.ObjectHide();
         }},
        {"a material's colour", [](Bildinhalt& t) { t.materialAendern([](std::int32_t& farbe, float&) { ++farbe; }); }},
        {"a material's transparency", [](Bildinhalt& t) { t.materialAendern([](std::int32_t&, float& durch) { durch = 0.5f; }); }},
        {"a texture of other pixels", [](Bildinhalt& t) {
             t.player.CurrentObject(t.bemalt);
             ASSERT_TRUE(t.player.ReplaceTexture(0, t.gruen));
         }},
        {"an object of another shape in its place", [](Bildinhalt& t) {
             t.loeschen(t.kiste);
             // This box differs from kisteForm only in its upper z, 0.6 instead of 0.5.
             addBox(t.k, boxAt({0, 0, 0}, {1, 2, 0.6}, 0x336699));
         }},
        {"an object added", [](Bildinhalt& t) { addBox(t.k, boxAt({5, 5, 5}, {6, 6, 6})); }},
        {"the same object twice", [](Bildinhalt& t) { addBox(t.k, t.kisteForm); }},
        {"the camera", [](Bildinhalt& t) { t.player.SetCamera(0, 0, 0, -6, -9, 5, 0.41f, true); }},
        {"the view angle alone (a zoom)", [](Bildinhalt& t) { t.player.SetCamera(0, 0, 0, -6, -9, 5, 0.3f, false); }},
        {"the background colour", [](Bildinhalt& t) { t.player.BackColor(0xFFFFFE); }},
        {"a background picture", [](Bildinhalt& t) { t.player.BackPictureURL(t.gruen); }},
        {"the display mode", [](Bildinhalt& t) { t.player.DisplayMode(0); }},
        {"light and shadow", [](Bildinhalt& t) { t.player.StartRaytrace(); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        aufbauen();
        const std::uint64_t vorher = player.pictureContent();
        fall.aendern(*this);
        // Each case is compared with the freshly built scene, not with the scene after the
        // previous case.
        EXPECT_NE(player.pictureContent(), vorher);
    }
}
