// The furniture records: filled from the catalogue, found by id, shown after a rebuild and given
// the conservatory's materials.
#include "EinrichtungTestumgebung.h"

#include <cmath>

namespace {

// The world box of an object.
o2c::Box weltbox(const O2CPlayer& p, std::int32_t id)
{
    const auto* o = p.object(id);
    o2c::Box b;
    for (double x : {o->localBounds.min.x, o->localBounds.max.x})
        for (double y : {o->localBounds.min.y, o->localBounds.max.y})
            for (double z : {o->localBounds.min.z, o->localBounds.max.z}) b.add(o->transform.point({x, y, z}));
    return b;
}

} // namespace

TEST_F(EinrichtungTest, FillingFromTheCatalogueReadsEachKeyOnItsOwnAndAlwaysGivesThePermissions)
{
    testsupport::writeFile(katalog(), "[a.aco]\nName=Sessel\nAufErdeFallen=Falsch\nArtikelNr=S-7\nFarbe=rot\n"
                                      "Ausfuehrung=Rattan\nPreis=249,50\nSystem=Lounge\nEinbauhoeheFix=0.4\n"
                                      "TexturAutoTausch=Rinne\n[b.aco]\nPreis=teuer\nEinbauhoeheFix=hoch\nName=B\n"
                                      "AufErdeFallen=1\n[leer.aco]\n");
    CObjData a;
    a.Dateiname = "C:\\alt\\a.aco";
    a.ID = 7;
    a.FuelleAusIni(katalog(), "a.aco");
    EXPECT_EQ(a.name, "Sessel");
    EXPECT_FALSE(a.AufErdeFallen);
    EXPECT_EQ(a.ArtikelNr, "S-7");
    EXPECT_EQ(a.Farbe, "rot");
    EXPECT_EQ(a.Ausfuehrung, "Rattan");
    EXPECT_DOUBLE_EQ(a.Preis, 249.5);
    EXPECT_EQ(a.System, "Lounge");
    EXPECT_DOUBLE_EQ(a.EinbauhoeheFix, 0.4);
    EXPECT_EQ(a.TexturAutoTausch, "Rinne");
    EXPECT_EQ(a.Dateiname, "C:\\alt\\a.aco"); // file, id and category are the caller's
    EXPECT_EQ(a.ID, 7);
    EXPECT_EQ(a.DateinameOhnePfad(), "a.aco");

    // Prices that are no number give 0, and the keys after them and the permissions still count.
    CObjData b;
    b.FuelleAusIni(katalog(), "b.aco");
    EXPECT_EQ(b.Preis, 0);
    EXPECT_EQ(b.EinbauhoeheFix, 0);
    EXPECT_TRUE(b.AufErdeFallen);
    EXPECT_EQ(b.name, "B");
    for (const char* sektion : {"b.aco", "leer.aco", "fehlt.aco"}) {
        CObjData o;
        o.FuelleAusIni(katalog(), sektion);
        EXPECT_TRUE(o.Selektierbar && o.Skalierbar && o.Drehbar && o.Loeschbar) << sektion;
    }
    CObjData leer;
    leer.FuelleAusIni(katalog(), "leer.aco");
    EXPECT_EQ(leer.name, "?");
    EXPECT_EQ(leer.TexturAutoTausch, "?");
    EXPECT_FALSE(leer.AufErdeFallen);
}

// A catalogue number outside its bounds reads as 0 and is named, with file, section and key, in
// the one message of the entry; a number inside them, and a text that is no number, say nothing.
TEST_F(EinrichtungTest, CatalogueNumbersOutsideTheirBoundsReadAsZeroWithOneMessage)
{
    const struct {
        const char* werte;
        double preis, hoehe;
        std::vector<std::string> genannt; // the keys the message names; none: no message
    } faelle[] = {
        {"Preis=-5\nEinbauhoeheFix=1,8\n", 0, 1.8, {"Preis=-5"}},
        {"Preis=12\nEinbauhoeheFix=1e300\n", 12, 0, {"EinbauhoeheFix=1e300"}},
        {"Preis=-0,01\nEinbauhoeheFix=-1\n", 0, 0, {"Preis=-0,01", "EinbauhoeheFix=-1"}},
        {"Preis=3000000000\nEinbauhoeheFix=100,5\n", 0, 0, {"Preis=3000000000", "EinbauhoeheFix=100,5"}},
        {"Preis=2147483647\nEinbauhoeheFix=100\n", 2147483647, 100, {}},
        {"Preis=0\nEinbauhoeheFix=0\n", 0, 0, {}},
        {"Preis=teuer\nEinbauhoeheFix=hoch\n", 0, 0, {}},
    };
    for (const auto& f : faelle) {
        testsupport::writeFile(katalog(), std::string("[a.aco]\nName=A\n") + f.werte);
        CObjData o;
        const auto meldung = o.FuelleAusIni(katalog(), "a.aco");
        EXPECT_EQ(o.Preis, f.preis) << f.werte;
        EXPECT_EQ(o.EinbauhoeheFix, f.hoehe) << f.werte;
        EXPECT_EQ(o.name, "A");
        EXPECT_TRUE(o.Selektierbar);
        if (f.genannt.empty()) {
            EXPECT_EQ(meldung, "") << f.werte;
            continue;
        }
        EXPECT_NE(meldung.find(katalog()), std::string::npos) << meldung;
        EXPECT_NE(meldung.find("[a.aco]"), std::string::npos) << meldung;
        for (const auto& g : f.genannt) EXPECT_NE(meldung.find(g), std::string::npos) << meldung;
    }
}

TEST_F(EinrichtungTest, ByIdMembersActOnTheFirstRecordWithThatIdAndFallBackWithoutOne)
{
    auto& a = objekte.Add("a.aco", -1);
    auto& b = objekte.Add("b.aco", -1);
    auto& c = objekte.Add("c.aco", 0);
    a.Selektierbar = a.Drehbar = a.AufErdeFallen = true;
    a.X = 1, a.Y = 2, a.Z = 3;
    objekte.SetWZ(-1, 45), objekte.SetWY(-1, 10), objekte.SetWX(-1, 5);
    objekte.SetdX(-1, 1.5), objekte.SetdY(-1, 2.5), objekte.SetdZ(-1, 3.5);
    EXPECT_EQ(b.wz, 0);
    EXPECT_EQ(b.dx, 0);
    EXPECT_TRUE(objekte.isSelektierbar(-1) && objekte.isDrehbar(-1) && objekte.SollAufErdeFallen(-1));
    EXPECT_FALSE(objekte.isSkalierbar(-1) || objekte.isLoeschbar(-1));
    EXPECT_EQ(objekte.GetWZ(-1) + objekte.GetWY(-1) + objekte.GetWX(-1), 60);
    EXPECT_EQ(objekte.GetdX(-1) + objekte.GetdY(-1) + objekte.GetdZ(-1), 7.5);
    EXPECT_EQ(objekte.GetX(-1) + objekte.Gety(-1) + objekte.Getz(-1), 6);
    EXPECT_EQ(objekte.ItemByID(0), &c); // a record from a template load until it is shown

    // An id nobody has: fallbacks, and setters change nothing.
    EXPECT_FALSE(objekte.isSelektierbar(9) || objekte.SollAufErdeFallen(9));
    EXPECT_EQ(objekte.GetdZ(9) + objekte.GetWZ(9) + objekte.GetX(9), 0);
    objekte.SetWZ(9, 30);
    EXPECT_EQ(objekte.ItemByID(9), nullptr);

    EXPECT_EQ(objekte.Item(2), &b);
    EXPECT_EQ(objekte.Item(0), nullptr);
    EXPECT_EQ(objekte.Item(4), nullptr);
    objekte.DeleteData(-1);
    ASSERT_EQ(objekte.Count(), 2);
    EXPECT_EQ(objekte.Item(1)->Dateiname, "b.aco");
    objekte.DeleteData(42);
    objekte.Remove(5);
    EXPECT_EQ(objekte.Count(), 2);
    objekte.Remove(1);
    EXPECT_EQ(objekte.Item(1)->Dateiname, "c.aco");
}

TEST_F(EinrichtungTest, ShowingPlacesTurnsAndSizesEveryRecordAndFlagsOnlyInTheMode)
{
    auto& t = objekte.Add("C:\\Alt\\Moebel\\TISCH.aco", 0); // file found without regard to case
    t.Kategorie = "moebel";
    t.X = 2, t.Y = 1, t.Z = 0.5;
    t.dx = 1.6, t.dy = 0.9, t.dz = 0.75;
    t.wz = 90, t.wx = 90;
    auto& fehlt = objekte.Add("weg.aco", 0);
    fehlt.Kategorie = "Moebel";
    fehlt.dx = 2;
    auto& gerade = objekte.Add("tisch.aco", 0);
    gerade.Kategorie = "Moebel";
    gerade.dx = 3, gerade.dy = 2, gerade.dz = 1;

    for (bool modus : {false, true}) {
        player.ClearScene();
        Szene().EinrichtungsModus = modus;
        objekte.Anzeigen(&player);
        ASSERT_GT(t.ID, 0);
        EXPECT_EQ(fehlt.ID, -1); // refused: the record stays, nothing is scaled or flagged
        EXPECT_EQ(objekte.Count(), 3);
        EXPECT_EQ(player.GetObjectFlags(t.ID), modus ? 33 : 0);
        EXPECT_EQ(player.GetObjectFlags(gerade.ID), modus ? 33 : 0);
    }
    const auto g = weltbox(player, gerade.ID);
    EXPECT_NEAR(g.max.x - g.min.x, 3, 1e-4);
    EXPECT_NEAR(g.max.y - g.min.y, 2, 1e-4);
    EXPECT_NEAR(g.max.z - g.min.z, 1, 1e-4);
    // Turned about Z, then about its own X: its length stands along Y, its height along X.
    const auto b = weltbox(player, t.ID);
    EXPECT_NEAR(b.max.x - b.min.x, 0.75, 1e-4);
    EXPECT_NEAR(b.max.y - b.min.y, 1.6, 1e-4);
    EXPECT_NEAR(b.max.z - b.min.z, 0.9, 1e-4);
    EXPECT_NEAR(player.GetObjectX(t.ID), 2, 1e-5);
    EXPECT_NEAR(player.GetObjectZ(t.ID), 0.5, 1e-5);
}

TEST_F(EinrichtungTest, MarkedObjectsTakeTheConservatorysMaterialsSlotBySlot)
{
    werte.Material_DachHolz = "Eiche";
    werte.Material_DachHolzAussen = "Kiefer";
    werte.Material_Rinne = "Kiefer";
    werte.Material_Rahmen = "Unbekannt";
    werte.Material_RahmenAussen = "Kiefer";
    struct Fall {
        const char* art;
        const char* glas;
        const char* bilder[3];
    } faelle[] = {
        // last match of the table wins; the glass slot only with a roof glass
        {"DachInnen+Glas+Aussen", "", {"eiche2.BMP", "slot1.bmp", "kiefer.BMP"}},
        {"DachInnen+Glas+Aussen", "Glas", {"eiche2.BMP", "glas.BMP", "kiefer.BMP"}},
        {"DachInnen+Aussen", "", {"eiche2.BMP", "kiefer.BMP", "slot2.bmp"}},
        {"Rinne", "", {"kiefer.BMP", "slot1.bmp", "slot2.bmp"}},
        {"rinne", "", {"slot0.bmp", "slot1.bmp", "slot2.bmp"}},
        {"?", "", {"slot0.bmp", "slot1.bmp", "slot2.bmp"}},
        // a material the table lacks leaves its slot, not the picture of the slot before
        {"RahmenInnen+Aussen", "", {"slot0.bmp", "kiefer.BMP", "slot2.bmp"}},
    };
    for (const auto& f : faelle) {
        objekte.Leeren();
        player.ClearScene();
        werte.GlastexturDach = f.glas;
        auto& k = objekte.Add("Kuebel.o2c", 0);
        k.Kategorie = "Moebel";
        k.dx = k.dy = k.dz = 1;
        k.TexturAutoTausch = f.art;
        objekte.Anzeigen(&player);
        ASSERT_GT(k.ID, 0);
        player.CurrentObject(123);
        objekte.TexturenAktualisieren(&player);
        EXPECT_EQ(player.CurrentObject(), 123);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(textur(k.ID, i), f.bilder[i]) << f.art << " slot " << i;
    }
}
