// The part list: its generators and the gathering operations of the price and export lists.
#include "SzenenTestumgebung.h"

#include "scene/ColEinzelteil.h"
#include "support/TestSupport.h"

#include <cmath>
#include <filesystem>

namespace {

using Teileliste = SzenenTest;

// Builds one part with a count of 1 that runs from (x1,y1,z1) to (x2,y2,z2). AddVielleicht
// compares these end points. The AddKumulativ cases put their length in z2 alone, so the distance
// between the ends equals that length.
ColEinzelteil::Zeiger teil(const std::string& art, double x1, double y1, double z1, double x2, double y2, double z2)
{
    auto t = std::make_shared<CEinzelteil>();
    t->Art = art;
    t->x1 = x1, t->y1 = y1, t->z1 = z1, t->x2 = x2, t->y2 = y2, t->z2 = z2;
    t->Anzahl = 1;
    return t;
}

// Keeps the list order, so the sequence checks below test the order as well as the contents.
std::vector<std::string> arten(const ColEinzelteil& l)
{
    std::vector<std::string> a;
    for (const auto& t : l) a.push_back(t->Art);
    return a;
}

// Calls Erzeugen with one fixed set of arguments, so only the kind and the 26th argument change
// between tests. It returns the id of the new part, which is also stored in the part's ID.
std::int32_t erzeugeBalken(ColEinzelteil& l, O2cAreaConstructor& k, O2CPlayer& p, const std::string& art, float arg26)
{
    return l.Erzeugen(0, 0, 0, 2, 0, 0, 0.1, 2.0, 0, 1, 1, 1, 1, 0, 0, "", "", 1.0, k, p, art, 0, 1, 0, 0, arg26, 0, 0, 0);
}

TEST_F(Teileliste, ErzeugenMauerTraegtDieStarthoeheImSchraegenArgument)
{
    ColEinzelteil l;
    // For "Mauer" the 26th argument becomes the right-hand height (2.4 here) and the slope stays
    // 0.
    const std::int32_t id = erzeugeBalken(l, konstruktor, player, "Mauer", 2.4f);
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(id, l.Item(1)->ID);
    EXPECT_GE(id, 1);
    EXPECT_DOUBLE_EQ(l.Item(1)->Hoehe, 2.0);
    // The value is narrowed to float first, because 2.4f widened to double is not exactly 2.4.
    EXPECT_FLOAT_EQ(float(l.Item(1)->HoeheRechts), 2.4f);
    EXPECT_EQ(l.Item(1)->SchraegeDerOberenFlaeche, 0.0f);

    // For "Sparren" the same argument becomes the slope of the upper face instead, and HoeheRechts
    // takes the height of 2.0.
    erzeugeBalken(l, konstruktor, player, "Sparren", 10);
    EXPECT_DOUBLE_EQ(l.Item(2)->HoeheRechts, 2.0);
    EXPECT_FLOAT_EQ(l.Item(2)->SchraegeDerOberenFlaeche, 10.0f);
}

TEST_F(Teileliste, AddVielleicht)
{
    // Gleich repeats the existing ends, Versetzt shifts all six coordinates, NurZ2 moves only the
    // end z, and Umgekehrt swaps start and end.
    enum Lage { Gleich, Versetzt, NurZ2, Umgekehrt };
    struct Fall {
        const char* name;
        std::string vorhanden, neu;
        Lage lage;
        double versatz; // added to every coordinate (Versetzt) or to z2 alone (NurZ2)
        bool angehaengt;
        std::string artDanach; // kind of the part in the list afterwards
    } faelle[] = {
        {"Sparren innerhalb 9 mm", "Stuetze", "Sparren", Versetzt, 0.009, false, "Stuetze"},
        {"eine Koordinate 0 gegen 0.01", "Sparren", "Sparren", NurZ2, 0.01, true, "Sparren"},
        {"eine Koordinate knapp unter 0.01", "Sparren", "Gratsparren", NurZ2, 0.0099, false, "Sparren"},
        {"Randsparren macht den Sparren zum Randsparren", "Sparren", "Randsparren", Gleich, 0, false, "Randsparren"},
        {"Sparren laesst den Randsparren", "Randsparren", "Sparren", Gleich, 0, false, "Randsparren"},
        {"umgekehrter Sparren", "Sparren", "Sparren", Umgekehrt, 0, true, "Sparren"},
        {"Traufe wird immer angehaengt", "Traufe", "Traufe", Gleich, 0, true, "Traufe"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ColEinzelteil l;
        ASSERT_TRUE(l.AddVielleicht(teil(f.vorhanden, 1, 2, 0, 4, 5, 0)));
        // Only Versetzt shifts every coordinate. NurZ2 applies versatz to z2 alone, so the 0.01
        // case compares an end z of 0.01 with 0.
        const double d = f.lage == Versetzt ? f.versatz : 0;
        // The table expects the swapped copy to be appended, so a part with the same two ends in
        // the opposite direction counts as a different part.
        auto neu = f.lage == Umgekehrt ? teil(f.neu, 4, 5, 0, 1, 2, 0)
                                       : teil(f.neu, 1 + d, 2 + d, d, 4 + d, 5 + d, f.lage == NurZ2 ? f.versatz : d);
        // The return value tells whether the part was appended. A refused part can still change
        // the existing entry: a new Randsparren turns a Sparren into a Randsparren, but a new
        // Sparren never turns a Randsparren back.
        EXPECT_EQ(l.AddVielleicht(neu), f.angehaengt);
        EXPECT_EQ(l.Count(), f.angehaengt ? 2 : 1);
        EXPECT_EQ(l.Item(1)->Art, f.artDanach);
    }
}

TEST_F(Teileliste, AddKumulativ)
{
    struct Fall {
        const char* name;
        std::string art;
        double laenge;
        bool ohneAbdeckungen;
        bool angehaengt;
    };
    // one list, cases in order
    const Fall faelle[] = {
        {"Lueftungsklappe 3 nie", "Lueftungsklappe3", 1, false, false},
        {"ihr Glas schon", "GlasLueftungsklappe3", 1, false, true},
        {"Sparren 3.000", "Sparren", 3.000, true, true},
        {"Sparren 3.005 zaehlt mit", "Sparren", 3.005, true, false},
        {"Sparren 3.020 eigener Eintrag", "Sparren", 3.020, true, true},
        {"Abdeckung ohne Abdeckungen nicht", "SparrenAbdeckung", 3, true, false},
        {"Fussboden ohne Abdeckungen nicht", "Fussboden", 0, true, false},
        {"Abdeckung mit Abdeckungen", "SparrenAbdeckung", 3, false, true},
        {"zweite Abdeckung zaehlt mit", "SparrenAbdeckung", 3, false, false},
        {"Fussboden mit Abdeckungen", "Fussboden", 0, false, true},
        {"gleiche Laenge, andere Art", "Traufe", 3.000, false, true},
    };
    // All cases share this one list, so each outcome depends on the cases before it. For example,
    // 3.005 merges into the 3.000 Sparren, while 3.020 gets its own entry.
    ColEinzelteil l;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // With ohneAbdeckungen set, SparrenAbdeckung and Fussboden are refused. Without it they
        // are added, and a second equal Abdeckung only raises the count.
        EXPECT_EQ(l.AddKumulativ(teil(f.art, 0, 0, 0, 0, 0, f.laenge), f.ohneAbdeckungen), f.angehaengt);
    }
    EXPECT_EQ(arten(l), (std::vector<std::string>{"GlasLueftungsklappe3", "Sparren", "Sparren", "SparrenAbdeckung",
                                                  "Fussboden", "Traufe"}));
    // The merges show up as counts: the 3.000 Sparren and the first SparrenAbdeckung each reach 2,
    // and the 3.020 Sparren stays at 1.
    EXPECT_EQ(l.Item(2)->Anzahl, 2);
    EXPECT_EQ(l.Item(3)->Anzahl, 1);
    EXPECT_EQ(l.Item(4)->Anzahl, 2);
}

TEST_F(Teileliste, Sortiere)
{
    ColEinzelteil l;
    // The two "Glas" parts sit at positions 2 and 4, so the test can later check whether equal
    // kinds keep their order.
    for (const char* a : {"Traufe", "Glas", "Sparren", "Glas", "sparren", "Stuetze"}) l.Add()->Art = a;
    const auto glas1 = l.Item(2), glas2 = l.Item(4);
    // The parts are sorted by kind with uppercase letters before lowercase, which puts "sparren"
    // last. The expectations after this show that equal kinds keep their earlier order.
    l.Sortiere();
    EXPECT_EQ(arten(l), (std::vector<std::string>{"Glas", "Glas", "Sparren", "Stuetze", "Traufe", "sparren"}));
    EXPECT_EQ(l.Item(1), glas1);
    EXPECT_EQ(l.Item(2), glas2);

    ColEinzelteil eins;
    eins.Add()->Art = "Traufe";
    // A one-part list must come through the sort unchanged.
    eins.Sortiere();
    EXPECT_EQ(arten(eins), std::vector<std::string>{"Traufe"});
}

TEST_F(Teileliste, RemoveByIdUndZugriff)
{
    ColEinzelteil l;
    // Two parts share id 7. RemoveById(7) must drop both, while an id that no part has leaves the
    // list as it is.
    for (std::int32_t id : {7, 3, 7}) l.Add()->ID = id;
    l.RemoveById(9);
    EXPECT_EQ(l.Count(), 3);
    l.RemoveById(7);
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Item(1)->ID, 3);
    // Positions count from 1, so 0 and any position past Count() throw TalvError.
    EXPECT_THROW(l.Item(2), TalvError);
    EXPECT_THROW(l.Item(0), TalvError);
    l.Add("a");
    // A key may be used only once, and after the key is removed, a lookup by that key throws.
    EXPECT_THROW(l.Add("a"), TalvError);
    l.Remove("a");
    EXPECT_THROW(l.Item("a"), TalvError);
}

TEST_F(Teileliste, AlleLoeschenVerstecktUndLeert)
{
    ColEinzelteil l;
    erzeugeBalken(l, konstruktor, player, "Sparren", 0);
    erzeugeBalken(l, konstruktor, player, "Traufe", 0);
    // The ids are taken before the call, because the list is empty afterwards.
    const auto ids = player.ObjectIds();
    // The list is emptied, but the player keeps every object and only hides it.
    l.AlleLoeschen(player);
    EXPECT_EQ(l.Count(), 0);
    for (std::int32_t id : ids) {
        EXPECT_TRUE(player.ObjectExists(id));
        EXPECT_FALSE(player.ObjectVisible(id));
    }
}

TEST_F(Teileliste, FallrohrkreisHat34PunkteIn11GradSchritten)
{
    // The argument 0.1 gives a radius of 0.05. The circle has 34 points in 11° steps from angle 0,
    // so the last point sits at 363°, just past the first.
    const ColPunkt k = ColEinzelteil::FallrohrQuerschnitt(0.1);
    ASSERT_EQ(k.Count(), 34);
    for (int i = 1; i <= 34; ++i) {
        // Each angle is computed with this exact constant, so the 1e-12 tolerance only holds if
        // the code uses the same value.
        const double a = 11.0 * (i - 1) * 3.14159275180032 / 180;
        EXPECT_NEAR(k.Item(i)->X, 0.05 * std::cos(a), 1e-12);
        EXPECT_NEAR(k.Item(i)->Y, 0.05 * std::sin(a), 1e-12);
    }
}

TEST_F(Teileliste, FreieRinneUndFallrohr)
{
    // The texture table is global, so it is reset at the end of the test.
    TALVDeklarationen::TexturPfad = "/tmp/talv_texturen/";
    TALVDeklarationen::AnzahlTexturen = 3;
    TALVDeklarationen::WintergartenTexturen[1] = {"Zink", "zink1"};
    TALVDeklarationen::WintergartenTexturen[2] = {"Kupfer", "kupfer"};
    TALVDeklarationen::WintergartenTexturen[3] = {"Zink", "zink2"};
    wintergarten.Material_Rinne = "Zink";
    wintergarten.Rinnenquerschnitt = punkte({{-0.05, 0.05, 0}, {-0.05, 0, 0}, {0.05, 0, 0}, {0.05, 0.05, 0}});
    wintergarten.RinnenVerschiebungNachUnten = 0.1;
    wintergarten.FallrohrDurchmesser = 0.08;
    konstruktor.SetPlayer(player);

    ColEinzelteil l;
    ColPunkt pfad = punkte({{0, 0, 2}, {3, 0, 2}});
    l.ErzeugeRegenrinneFrei(player, pfad);
    ColPunkt rohr = punkte({{3, 0, 2}, {3, 0, 0}});
    l.ErzeugeFallrohrFrei(player, rohr);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Item(1)->Art, "Regenrinne");
    EXPECT_EQ(l.Item(2)->Art, "Fallrohr");
    const auto& rinne = objekt(l.Item(1)->ID);
    // The gutter sits RinnenVerschiebungNachUnten (0.1) below its path at z 2, while the downpipe
    // stays at z 0.
    EXPECT_NEAR(player.GetObjectZ(l.Item(1)->ID), -0.1, 1e-6); // moved down
    ASSERT_FALSE(rinne.textures.empty());
    // Two rows are named "Zink". The picture comes from the later row, and its path is TexturPfad
    // plus the picture name plus ".BMP".
    EXPECT_EQ(rinne.textures[0]->name, "/tmp/talv_texturen/zink2.BMP"); // the last matching row
    EXPECT_NEAR(player.GetObjectZ(l.Item(2)->ID), 0, 1e-9);
    EXPECT_TRUE(meldungen.empty());

    TALVDeklarationen::WintergartenTexturen = {};
    TALVDeklarationen::AnzahlTexturen = 0;
}

TEST_F(Teileliste, VerweigerteRinneMeldetUndBehaeltDasTeil)
{
    wintergarten.Rinnenquerschnitt = punkte({{-0.05, 0, 0}, {0.05, 0, 0}});
    wintergarten.FallrohrDurchmesser = 0.08;
    // With creation refused, each call still appends its part with ID 0. Each call reports one
    // error message, and the current object is left at 0.
    erzeugungVerweigern();
    ColEinzelteil l;
    ColPunkt pfad = punkte({{0, 0, 2}, {3, 0, 2}});
    l.ErzeugeRegenrinneFrei(player, pfad);
    ColPunkt rohr = punkte({{3, 0, 2}, {3, 0, 0}});
    l.ErzeugeFallrohrFrei(player, rohr);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Item(1)->ID, 0);
    EXPECT_EQ(l.Item(1)->Art, "Regenrinne");
    EXPECT_EQ(l.Item(2)->Art, "Fallrohr");
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Fehler|Fehler in RegenrinneFrei", "Fehler|Fehler in FallrohrFrei"}));
    EXPECT_EQ(player.CurrentObject(), 0);
}

// The new object becomes the main view's current object; a file that does not load leaves a part
// with -1, and -1 is then current, so the caller's following move touches no earlier part.
TEST_F(Teileliste, ErzeugeDurchObjekt)
{
    testsupport::TempDir ordner;
    std::filesystem::create_directories(ordner / "Objekte");
    ColEinzelteil l;
    const std::int32_t balkenId = erzeugeBalken(l, konstruktor, player, "Sparren", 0);
    // Saves the scene that holds the beam made above as Klappe.aco, in the Objekte folder under
    // AppPfad, which is where the call below finds it by file name.
    ASSERT_TRUE(player.SaveScene((ordner / "Objekte" / "Klappe.aco").string(), "Klappe", ""));
    TALVDeklarationen::AppPfad = ordner.str();

    // sx, sy and sz are passed by reference and can be rewritten by the call. All six angle-like
    // arguments share w.
    double x = 5, y = 0, z = 1, w = 0, sx = 0, sy = 0, sz = 0;
    l.ErzeugeDurchObjekt("Klappe.aco", "Lueftungsklappe2", x, y, z, w, w, w, w, w, w, sx, sy, sz);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_GE(l.Item(2)->ID, 1);
    EXPECT_EQ(player.CurrentObject(), l.Item(2)->ID);
    EXPECT_EQ(l.Item(2)->Art, "Lueftungsklappe2");
    EXPECT_NEAR(sx, 2, 1e-5); // a size of 0 comes back as the natural size

    l.ErzeugeDurchObjekt("Fehlt.aco", "Lueftungsklappe3", x, y, z, w, w, w, w, w, w, sx, sy, sz);
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Item(3)->ID, -1);
    EXPECT_EQ(l.Item(3)->Art, "Lueftungsklappe3");
    EXPECT_EQ(player.CurrentObject(), -1);
    // The current object is -1, so this move reaches neither the beam nor the hatch: both keep
    // their x of 0 and 5.
    player.ObjectTranslate(1, 0, 0);
    EXPECT_FLOAT_EQ(player.GetObjectX(balkenId), 0);
    EXPECT_FLOAT_EQ(player.GetObjectX(l.Item(2)->ID), 5);
    // AppPfad is global, so the test clears it here.
    TALVDeklarationen::AppPfad.clear();
}

TEST(Teilart, Vokabular)
{
    // These helpers build the same kind strings that the AddKumulativ cases spell out by hand.
    EXPECT_EQ(Teilart::Abdeckung(Teilart::Sparren), "SparrenAbdeckung");
    EXPECT_EQ(Teilart::Lueftungsklappe(3), "Lueftungsklappe3");
    EXPECT_EQ(Teilart::GlasLueftungsklappe(12), "GlasLueftungsklappe12");
}

} // namespace
