// Balcony plates: the slab over the picked outline with its edge moved out or in, shown and
// hidden; plates that cannot be drawn draw nothing and never crash.
#include "ModellSzenenTest.h"

#include <algorithm>

namespace {

// One balcony plate 0.2 thick at height 2.5, and a material table holding two rows named Klinker,
// so the texture lookup has to choose between them.
class Balkonplatte : public ModellSzenenTest {
protected:
    void SetUp() override
    {
        ModellSzenenTest::SetUp();
        // The texture path and table are namespace-level declarations, so SetUp writes them again
        // for every test.
        TALVDeklarationen::TexturPfad = "/tmp/talv_texturen/";
        TALVDeklarationen::MauerwerkTexturen[1] = {"Klinker", "klinker_alt"};
        TALVDeklarationen::MauerwerkTexturen[2] = {"Klinker", "klinker"};
        TALVDeklarationen::AnzahlMauerwerkTexturen = 2;
        wg->Material_Balkon = "Klinker";
        wg->BalkonTexturSkalierung = 1;
        platte = wg->Balkone.Add();
        platte->Hoehe = 2.5;
        platte->Dicke = 0.2;
    }

    void umriss(std::initializer_list<std::array<double, 2>> punkte)
    {
        // Each outline point takes the plate's height as its Z.
        for (const auto& p : punkte) platte->Poly.Add(p[0], p[1], platte->Hoehe);
    }
    // The plan box of the underside of the plate's object.
    std::array<float, 4> untersicht()
    {
        // The box starts at ±1e9 so the first corner sets it; face 0 is the underside, so every
        // corner is checked at height 2.5.
        std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& v : flaechen.at(platte->ID)[0].corners) {
            EXPECT_FLOAT_EQ(v.pz, 2.5f);
            box = {std::min(box[0], v.px), std::min(box[1], v.py), std::max(box[2], v.px), std::max(box[3], v.py)};
        }
        return box;
    }

    std::shared_ptr<CBalkonplatte> platte;
};

} // namespace

TEST_F(Balkonplatte, IsBuiltOverTheWidenedOutlineAndHidden)
{
    umriss({{{0, 0}}, {{4, 0}}, {{4, 3}}, {{0, 3}}});
    // Moving the edge out by 0.05 turns the 4 x 3 outline into the box -0.05..4.05 by -0.05..3.05.
    platte->dU = 0.05;
    platte->Show(&player);

    ASSERT_GT(platte->ID, 0);
    EXPECT_TRUE(player.ObjectVisible(platte->ID));
    EXPECT_EQ(player.ObjectName(platte->ID), "101");
    const auto& f = flaechen.at(platte->ID);
    ASSERT_EQ(f.size(), 2u + 4u); // underside, top, one side per edge
    EXPECT_EQ(f[0].texture, "/tmp/talv_texturen/Mauerwerk/klinker.BMP"); // the later row wins
    const auto box = untersicht();
    EXPECT_NEAR(box[0], -0.05, 1e-5);
    EXPECT_NEAR(box[1], -0.05, 1e-5);
    EXPECT_NEAR(box[2], 4.05, 1e-5);
    EXPECT_NEAR(box[3], 3.05, 1e-5);
    // Face 1 is the top at 2.5 + 0.2 = 2.7.
    for (const auto& v : f[1].corners) EXPECT_FLOAT_EQ(v.pz, 2.7f);

    const std::int32_t id = platte->ID;
    // Hide deletes the object from the scene, but the plate keeps its ID.
    platte->Hide();
    EXPECT_FALSE(player.ObjectExists(id));
    EXPECT_EQ(platte->ID, id);
}

TEST_F(Balkonplatte, EitherPickingOrderGivesTheSamePlate)
{
    // A positive dU widens the box by dU on every side and a negative one shrinks it, and both
    // picking orders must give the same box.
    for (double dU : {0.05, -0.05}) {
        std::array<std::array<float, 4>, 2> boxen{};
        for (int richtung = 0; richtung < 2; ++richtung) {
            SCOPED_TRACE(std::to_string(dU) + (richtung ? " clockwise" : " counter-clockwise"));
            // Clears the outline so umriss does not append to the previous run's points.
            platte->Poly = ColPunkt{};
            if (richtung == 0) umriss({{{0, 0}}, {{4, 0}}, {{4, 3}}, {{0, 3}}});
            else umriss({{{0, 0}}, {{0, 3}}, {{4, 3}}, {{4, 0}}});
            platte->dU = dU;
            platte->Show(&player);
            boxen[std::size_t(richtung)] = untersicht();
        }
        EXPECT_NEAR(boxen[0][0], -dU, 1e-5);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(boxen[0][i], boxen[1][i], 1e-5);
    }
}

TEST_F(Balkonplatte, WhatCannotBeDrawnDrawsNothingQuietly)
{
    struct Fall {
        const char* name;
        int punkte;
        const char* material;
        std::int32_t zaehler; // DynHolzCounter afterwards
    };
    // The first three cases stop before the counter is raised, leaving it at 100; an unknown
    // material raises it to 101 and still draws nothing and reports nothing.
    const Fall faelle[] = {
        {"two points", 2, "Klinker", 100},
        {"no material", 4, "?", 100},
        {"empty material", 4, "", 100},
        {"a material not in the table", 4, "Marmor", 101},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TALVDeklarationen::DynHolzCounter = 100;
        platte->Poly = ColPunkt{};
        for (int i = 0; i < fall.punkte; ++i) platte->Poly.Add(i % 2, i / 2, 0);
        wg->Material_Balkon = fall.material;
        platte->Show(&player);
        EXPECT_EQ(platte->ID, 0);
        EXPECT_EQ(TALVDeklarationen::DynHolzCounter, fall.zaehler);
    }
    EXPECT_TRUE(player.ObjectIds().empty());
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Balkonplatte, AnOutlineOnARemovedSegmentIsABrokenReferenceNotACrash)
{
    umriss({{{0, 0}}, {{4, 0}}, {{4, 3}}});
    for (const auto& p : platte->Poly) {
        // Every outline point is tagged with a handle to the segment, so removing the segment
        // breaks the reference.
        p->Tag = SegmentHandle::AlsTag(segment("1. Grundmodell"));
        p->Tag2 = 1;
    }
    EXPECT_NO_THROW(platte->PruefeSegmente());
    wg->Segmente.Entfernen(2); // the collection held the only reference

    // The check now throws, yet Show turns the failure into a single message and builds no object.
    EXPECT_THROW(platte->PruefeSegmente(), TalvError);
    platte->Show(&player);
    EXPECT_EQ(platte->ID, 0);
    EXPECT_TRUE(player.ObjectIds().empty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Darstellung der Balkonplatte so nicht möglich."), std::string::npos);
}

TEST_F(Balkonplatte, ARefusedObjectIsReportedOnceAndItsIdKeptAsZero)
{
    umriss({{{0, 0}}, {{4, 0}}, {{4, 3}}});
    // A stale ID of 5 must be reset to 0 when creation is refused, and two Show calls give only
    // one message.
    platte->ID = 5;
    erzeugungVerweigern();
    platte->Show(&player);
    platte->Show(&player);
    EXPECT_EQ(platte->ID, 0);
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(Balkonplatte, HideLeavesAnObjectOfAnotherSceneAlone)
{
    umriss({{{0, 0}}, {{4, 0}}, {{4, 3}}});
    platte->Show(&player);
    // Hide must leave the new scene's object alone even though the plate still holds its old ID.
    player.ClearScene();
    const std::int32_t fremd = player.addSceneObject(std::make_unique<o2c::SceneObject>());
    platte->Hide();
    EXPECT_TRUE(player.ObjectExists(fremd));
}
