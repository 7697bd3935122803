// The furnishing commands on a headless player: insertion, the box, turning, tilting,
// stretching, deleting, picking and dragging.
#include "EinrichtungTestumgebung.h"

#include "scene/Objektbefehle.h"

namespace {

struct Befehle : EinrichtungTest {
    std::int32_t box = 0;
    int kameraGespeichert = 0, kameraGeladen = 0;
    Objektbefehle befehle{player, objekte, box, tmp.str() + "Objekte/BoundingBox.aco",
                          {[this] { ++kameraGespeichert; }, [this] { ++kameraGeladen; }}};

    std::int32_t einfuegen(const std::string& name)
    {
        EXPECT_EQ(befehle.Einfuegen(datei(name), katalog(), name, "Moebel"), "");
        return objekte.Item(objekte.Count())->ID;
    }
    // The size of the box object along its own axes.
    std::array<float, 3> boxmass() const
    {
        auto& p = const_cast<O2CPlayer&>(player);
        const auto alt = p.CurrentObject();
        p.CurrentObject(box);
        std::array<float, 3> m{p.ObjectGetExtendX(true), p.ObjectGetExtendY(true), p.ObjectGetExtendZ(true)};
        p.CurrentObject(alt);
        return m;
    }
};

} // namespace

TEST_F(Befehle, InsertingStandsTheObjectOnTheGroundWithItsCatalogueRecordAndItsBox)
{
    const auto id = einfuegen("tisch.aco");
    ASSERT_GT(id, 0);
    const CObjData& o = *objekte.ItemByID(id);
    EXPECT_EQ(o.name, "Tisch");
    EXPECT_EQ(o.Kategorie, "Moebel");
    EXPECT_EQ(o.Dateiname, datei("tisch.aco"));
    EXPECT_NEAR(o.Z, 0.375, 1e-6);
    EXPECT_NEAR(o.dx, 1.6, 1e-6);
    EXPECT_NEAR(o.dy, 0.9, 1e-6);
    EXPECT_NEAR(o.dz, 0.75, 1e-6);
    EXPECT_EQ(player.GetObjectFlags(id), 33);
    EXPECT_GT(box, 0);
    EXPECT_EQ(player.CurrentObject(), id);
    EXPECT_NEAR(boxmass()[0], 1.02 * 1.6, 1e-4);
    EXPECT_GE(kameraGeladen, 1);

    // A file the view cannot load gets no record with a dead id; the message names it.
    testsupport::writeFile(moebel() / "kaputt.aco", "glTF");
    const auto meldung = befehle.Einfuegen(datei("kaputt.aco"), katalog(), "kaputt.aco", "Moebel");
    EXPECT_NE(meldung.find("kaputt.aco"), std::string::npos);
    EXPECT_EQ(objekte.Count(), 1);

    // A catalogue entry whose price or mounting height is out of bounds inserts nothing.
    const auto objekteVorher = player.objects().size();
    testsupport::writeFile(katalog(), "[teppich.aco]\nName=Teppich\nPreis=-5\n");
    const auto grenze = befehle.Einfuegen(datei("teppich.aco"), katalog(), "teppich.aco", "Moebel");
    EXPECT_NE(grenze.find("Preis=-5"), std::string::npos) << grenze;
    EXPECT_NE(grenze.find("nicht eingefügt"), std::string::npos) << grenze;
    EXPECT_EQ(objekte.Count(), 1);
    EXPECT_EQ(player.objects().size(), objekteVorher);
}

TEST_F(Befehle, WidthPlusThenMinusKeepsTheUnequalStepsDepthAndHeightComeBack)
{
    const auto id = einfuegen("tisch.aco");
    using R = Objektbefehle::Richtung;
    for (R r : {R::Breite, R::Tiefe, R::Hoehe}) {
        ASSERT_TRUE(befehle.Groesser(r));
        ASSERT_TRUE(befehle.Kleiner(r));
    }
    EXPECT_NEAR(objekte.GetdY(id), 0.9 * 1.1 / 1.05, 1e-6); // about 1.0476 of the start
    EXPECT_NEAR(objekte.GetdX(id), 1.6, 1e-6);
    EXPECT_NEAR(objekte.GetdZ(id), 0.75, 1e-6);
    player.CurrentObject(id);
    EXPECT_NEAR(player.ObjectGetExtendY(true), 0.9 * 1.1 / 1.05, 1e-5);
    EXPECT_NEAR(boxmass()[1], 1.02 * 0.9 * 1.1 / 1.05, 1e-4); // the box follows
}

TEST_F(Befehle, FourTurnsAdd180AndATiltReappliesPoseAndSizes)
{
    const auto id = einfuegen("tisch.aco");
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(befehle.Drehen(45));
    EXPECT_EQ(objekte.GetWZ(id), 180);
    auto* o = objekte.ItemByID(id);
    o->X = 1, o->Y = 2;
    befehle.Groesser(Objektbefehle::Richtung::Hoehe);
    ASSERT_TRUE(befehle.Kippen(90));
    EXPECT_EQ(o->wy, 90);
    player.CurrentObject(id);
    EXPECT_NEAR(player.ObjectGetExtendX(true), 1.6, 1e-5);
    EXPECT_NEAR(player.ObjectGetExtendZ(true), 0.825, 1e-5);
    EXPECT_NEAR(player.GetObjectX(id), 1, 1e-5);
    EXPECT_NEAR(player.GetObjectY(id), 2, 1e-5);
    EXPECT_EQ(player.CurrentObject(), id);
    EXPECT_GT(box, 0);

    // A flat rug keeps a finite scale along the axis it has no extent in.
    const auto rug = einfuegen("teppich.aco");
    ASSERT_TRUE(befehle.Kippen(30));
    player.CurrentObject(rug);
    EXPECT_TRUE(std::isfinite(player.ObjectGetExtendX(true)));
    EXPECT_TRUE(std::isfinite(player.ObjectGetExtendZ(true)));
    EXPECT_NEAR(player.ObjectGetExtendY(true), 1.4, 1e-5);
}

TEST_F(Befehle, DeletingLeavesNoCurrentObjectAndCommandsOnNoFurnitureDoNothing)
{
    const auto id = einfuegen("tisch.aco");
    ASSERT_TRUE(befehle.Loeschen());
    EXPECT_EQ(objekte.Count(), 0);
    EXPECT_FALSE(player.ObjectExists(id));
    EXPECT_EQ(player.CurrentObject(), 0);
    EXPECT_EQ(box, 0);
    EXPECT_FALSE(befehle.Drehen(45));

    // A roof part is current: nothing changes, the box stays.
    const auto tisch = einfuegen("tisch.aco");
    const auto dach = player.AddObject(datei("tisch.aco"));
    player.CurrentObject(dach);
    const auto boxVorher = box;
    using R = Objektbefehle::Richtung;
    EXPECT_FALSE(befehle.Drehen(45) || befehle.Kippen(45) || befehle.Groesser(R::Breite) || befehle.Kleiner(R::Hoehe) ||
                 befehle.Loeschen());
    EXPECT_EQ(box, boxVorher);
    EXPECT_TRUE(player.ObjectExists(dach));
    EXPECT_EQ(objekte.GetWZ(tisch), 0);
}

TEST_F(Befehle, TheModeFlagsEveryObjectAndBoxesTheFirstLeavingItUnflagsThem)
{
    befehle.ModusBeginnen();
    EXPECT_EQ(box, 0); // no furniture, no box
    const auto a = einfuegen("tisch.aco");
    const auto b = einfuegen("Kuebel.O2C");
    player.SetObjectFlags(a, 0);
    befehle.ModusBeenden();
    EXPECT_EQ(box, 0);
    EXPECT_EQ(player.GetObjectFlags(b), 0);
    befehle.ModusBeginnen();
    EXPECT_EQ(player.GetObjectFlags(a), 33);
    EXPECT_EQ(player.GetObjectFlags(b), 33);
    EXPECT_GT(box, 0);
    EXPECT_EQ(player.CurrentObject(), a);
}

TEST_F(Befehle, AClickSelectsFurnitureAndADragDropsItStoresItsPlaceAndRedrawsTheBox)
{
    const auto tisch = einfuegen("tisch.aco");
    const auto kuebel = einfuegen("Kuebel.O2C");
    befehle.Angeklickt(tisch);
    EXPECT_EQ(player.CurrentObject(), tisch);
    const auto dach = player.AddObject(datei("tisch.aco"));
    befehle.Angeklickt(dach);
    EXPECT_EQ(player.CurrentObject(), tisch);

    EXPECT_FALSE(befehle.Verschoben(tisch, 0, true)); // a drag that begins stores nothing
    EXPECT_EQ(box, 0);
    // Dragged up and aside: the table falls back to the ground, the planter (no AufErdeFallen) stays.
    player.CurrentObject(tisch);
    player.ObjectTranslate2(1, 2, 3);
    EXPECT_TRUE(befehle.Verschoben(tisch, 1, true)); // the stored position changed
    const CObjData& t = *objekte.ItemByID(tisch);
    EXPECT_NEAR(t.X, 1, 1e-5);
    EXPECT_NEAR(t.Y, 2, 1e-5);
    EXPECT_NEAR(t.Z, 0.375, 1e-5);
    EXPECT_GT(box, 0);
    float bx, by, bz;
    player.GetObjectPosition(box, bx, by, bz);
    EXPECT_NEAR(bx, 1, 1e-5);

    player.CurrentObject(kuebel);
    player.ObjectTranslate2(0, 0, 2);
    befehle.Verschoben(kuebel, 0, false);
    befehle.Verschoben(kuebel, 1, false);
    EXPECT_EQ(box, 0); // outside the mode no box
    EXPECT_NEAR(objekte.Getz(kuebel), player.GetObjectZ(kuebel), 1e-6);
    EXPECT_GT(objekte.Getz(kuebel), 2);
    EXPECT_FALSE(befehle.Verschoben(kuebel, 7, true)); // other codes: nothing
    EXPECT_EQ(box, 0);
    EXPECT_FALSE(befehle.Verschoben(dach, 1, false)); // a drag of no furniture stores nothing
}
