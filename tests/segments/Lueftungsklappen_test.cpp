// Roof ventilation flaps on a roof of 3 × 3 fields: what each flap kind leaves in the part list
// and in the view, where the flap objects lie, which textures they take, and that a change of a
// field leaves exactly its new content.
#include "KlappenTestumgebung.h"

#include "scene/SzenenDienste.h"
#include "segments/LeantoRahmen.h"

#include <algorithm>

namespace {

struct Fall {
    std::int32_t art;
    bool mitGlas;
    bool symboleVersteckt;
    int klappenteile; // parts "Lueftungsklappe5"
    int glasteile;    // parts "GlasLueftungsklappe5"
    double gespeichert;
    std::int32_t anzahl;
};

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << "Art " << f.art << (f.mitGlas ? " mit Glas" : " ohne Glas") << (f.symboleVersteckt ? ", Symbole aus" : "");
}

class KlappenArten : public KlappenTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(KlappenArten, LeaveTheirPartsInTheListAndTheirObjectsInTheView)
{
    const Fall& f = GetParam();
    seg->MitGlas = f.mitGlas ? 1 : 0;
    wg->SymboleVersteckt = f.symboleVersteckt;
    seg->LueftungsklappeEinbauen(5, f.art);

    const auto a = arten();
    EXPECT_EQ(std::count(a.begin(), a.end(), "Lueftungsklappe5"), f.klappenteile);
    EXPECT_EQ(std::count(a.begin(), a.end(), "GlasLueftungsklappe5"), f.glasteile);
    EXPECT_EQ(int(a.size()), f.klappenteile + f.glasteile) << "nothing else is made";
    // Every part has its own visible object, and the view holds nothing more.
    for (const auto& t : seg->Einzelteile) {
        ASSERT_GE(t->ID, 1) << t->Art;
        EXPECT_TRUE(player.ObjectVisible(t->ID)) << t->Art;
    }
    EXPECT_EQ(int(player.ObjectIds().size()), f.klappenteile + f.glasteile);
    EXPECT_EQ(seg->Lueftungsklappen.Item(5), f.gespeichert);
    EXPECT_EQ(seg->AnzahlLueftungsklappen(), f.anzahl);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

INSTANTIATE_TEST_SUITE_P(
    SechsArten, KlappenArten,
    ::testing::Values(Fall{0, true, false, 0, 1, 0, 0},   // the field glass
                      Fall{0, false, false, 0, 0, 0, 0},  // nothing without glass
                      Fall{-3, true, false, 0, 1, 0, 0},  // any kind below 1 is kind 0
                      Fall{1, true, false, 10, 0, 1, 1},  // eight frame bars and the two symbol lines
                      Fall{1, true, true, 8, 0, 1, 1},    // symbols hidden
                      Fall{2, true, false, 1, 0, 2, 1},   // closed flap
                      Fall{3, true, false, 1, 0, 3, 1},   // half open
                      Fall{4, true, false, 1, 0, 4, 1},   // open
                      Fall{5, true, false, 1, 1, 5, 1},   // roller ventilator under the field glass
                      Fall{5, false, false, 1, 0, 5, 1},
                      Fall{6, true, false, 1, 0, 6, 1},   // plate
                      Fall{9, true, false, 0, 0, 9, 1})); // stored, nothing built

// The flap frame, row by row: from, to (0 = the middle of the lower edge), section, texture,
// height code, lateral code, turn about the axis (in pitches).
TEST_F(KlappenTest, TheFlapFrameIsEightBarsAndTheOpeningSymbol)
{
    seg->LueftungsklappeEinbauen(5, 1);
    struct Zeile {
        int von, bis;
        double breite, hoehe;
        const char* textur;
        std::int32_t ausrichtung, reli;
        int drehung;
    };
    const Zeile zeilen[10] = {{1, 2, 0.1, 0.03, "Kiefer.BMP", 2, 2, 1},   {3, 2, 0.1, 0.03, "Kiefer.BMP", 2, 0, 0},
                              {3, 4, 0.1, 0.03, "Kiefer.BMP", 2, 2, -1},  {4, 1, 0.1, 0.03, "Kiefer.BMP", 2, 2, 0},
                              {1, 2, 0.1, 0.03, "Eiche.BMP", 0, 2, 1},    {3, 2, 0.1, 0.03, "Eiche.BMP", 0, 0, 0},
                              {3, 4, 0.1, 0.03, "Eiche.BMP", 0, 2, -1},   {4, 1, 0.1, 0.03, "Eiche.BMP", 0, 2, 0},
                              {0, 1, 0.01, 0.01, "schwarz.bmp", 0, 2, 0}, {0, 2, 0.01, 0.01, "schwarz.bmp", 0, 0, 0}};
    ASSERT_EQ(seg->Einzelteile.Count(), 10);
    const o2c::Vec3 mitte = (ecke(5, 3) + ecke(5, 4)) * 0.5;
    for (int i = 0; i < 10; ++i) {
        const Zeile& z = zeilen[i];
        const auto t = seg->Einzelteile.Item(i + 1);
        SCOPED_TRACE("Zeile " + std::to_string(i + 1));
        // The beam build lengthens nothing here (no extensions, square ends): the axis is as given.
        const o2c::Vec3 von = z.von ? ecke(5, z.von) : mitte, bis = ecke(5, z.bis);
        EXPECT_NEAR(t->x1, von.x, 1e-9);
        EXPECT_NEAR(t->y1, von.y, 1e-9);
        EXPECT_NEAR(t->z1, von.z, 1e-9);
        EXPECT_NEAR(t->x2, bis.x, 1e-9);
        EXPECT_NEAR(t->y2, bis.y, 1e-9);
        EXPECT_NEAR(t->z2, bis.z, 1e-9);
        EXPECT_EQ(t->Breite, z.breite);
        EXPECT_EQ(t->Hoehe, z.hoehe);
        EXPECT_EQ(t->TexturDatei, z.textur);
        EXPECT_EQ(t->TexturPfad, TALVDeklarationen::TexturPfad);
        EXPECT_EQ(t->AusrichtungAnfang, z.ausrichtung);
        EXPECT_EQ(t->AusrichtungEnde, z.ausrichtung);
        EXPECT_EQ(t->ReLiAusrichtungAnfang, z.reli);
        EXPECT_EQ(t->ReLiAusrichtungEnde, z.reli);
        EXPECT_EQ(t->DrehungUmLaengsachse, float(z.drehung) * seg->DN);
        EXPECT_EQ(t->AnschnittAnfang, 0);
        EXPECT_EQ(t->AnschnittEnde, 0);
        EXPECT_EQ(t->Transparenz, 1.0f);
    }
}

TEST_F(KlappenTest, TheFieldGlassIsTheRoofGlassOverTheFieldOutline)
{
    seg->LueftungsklappeEinbauen(7, 0);
    ASSERT_EQ(seg->Einzelteile.Count(), 1);
    const auto glas = seg->Einzelteile.Item(1);
    EXPECT_EQ(glas->Art, "GlasLueftungsklappe7");
    EXPECT_EQ(glas->TexturDatei, "Klarglas.BMP");
    EXPECT_FLOAT_EQ(glas->Transparenz, 0.5f);
    // The field is 1 m wide and sloped over 1 m of plan depth.
    EXPECT_NEAR(glas->glasflaeche, std::hypot(1.0, (Wandhoehe - Fronthoehe) / Tiefe), 1e-4);
}

// A flap object's frame covers its field: the corners of its 1 × 1 m frame, at the height the
// program's lift brings onto the roof, fall on the field's corners, also on a turned segment.
TEST_F(KlappenTest, FlapObjectsCoverTheirFieldOnATurnedSegment)
{
    dachfelder(30);
    struct Objekt {
        std::int32_t art;
        double rahmenMitte; // the frame's mid plane in the object's own frame
    };
    for (const Objekt o : {Objekt{2, 0}, Objekt{3, -0.1}, Objekt{4, -0.19}, Objekt{6, 0}}) {
        SCOPED_TRACE("Art " + std::to_string(o.art));
        seg->LueftungsklappeEinbauen(5, o.art);
        const auto* obj = player.object(seg->Einzelteile.Item(seg->Einzelteile.Count())->ID);
        ASSERT_NE(obj, nullptr);
        // Own X up the slope, own Y along the upper edge towards the field's left.
        const o2c::Vec3 eigene[5] = {{}, {0.5, 0.5, o.rahmenMitte}, {0.5, -0.5, o.rahmenMitte},
                                     {-0.5, -0.5, o.rahmenMitte}, {-0.5, 0.5, o.rahmenMitte}};
        for (int i = 1; i <= 4; ++i) {
            const o2c::Vec3 w = obj->transform.point(eigene[i]), soll = ecke(5, i);
            EXPECT_NEAR(w.x, soll.x, 1e-4) << "Ecke " << i;
            EXPECT_NEAR(w.y, soll.y, 1e-4) << "Ecke " << i;
            EXPECT_NEAR(w.z, soll.z, 1e-4) << "Ecke " << i;
        }
    }
}

// The roller ventilator hangs under the field's upper edge: its flat top meets the roof plane
// 3 cm below that edge, across the whole field width.
TEST_F(KlappenTest, TheRollerVentilatorHangsUnderTheUpperEdge)
{
    dachfelder(30);
    seg->LueftungsklappeEinbauen(5, 5);
    const auto* obj = player.object(seg->Einzelteile.Item(1)->ID);
    ASSERT_NE(obj, nullptr);
    const o2c::Vec3 abwaerts = (ecke(5, 4) - ecke(5, 1)).normalized();
    for (const auto& [y, ecke1] : {std::pair{0.5, 1}, {-0.5, 2}}) {
        const o2c::Vec3 w = obj->transform.point({0.15, y, 0.04}), soll = ecke(5, ecke1) + abwaerts * 0.03;
        EXPECT_NEAR(w.x, soll.x, 1e-4);
        EXPECT_NEAR(w.y, soll.y, 1e-4);
        EXPECT_NEAR(w.z, soll.z, 1e-4);
    }
    EXPECT_EQ(textur(obj->id, 0), "") << "the ventilator keeps its own textures";
}

TEST_F(KlappenTest, FlapObjectsTakeTheRoofsWoodAndGlass)
{
    struct Soll {
        std::int32_t art;
        const char *innen, *glas, *aussen;
    };
    for (const Soll s : {Soll{2, "Kiefer.BMP", "Klarglas.BMP", "Eiche.BMP"}, Soll{3, "Kiefer.BMP", "Klarglas.BMP", "Eiche.BMP"},
                         Soll{4, "Kiefer.BMP", "Klarglas.BMP", "Eiche.BMP"}, Soll{6, "Kiefer.BMP", "", "Eiche.BMP"}}) {
        seg->LueftungsklappeEinbauen(5, s.art);
        const std::int32_t id = seg->Einzelteile.Item(1)->ID;
        EXPECT_EQ(textur(id, 0), s.innen) << s.art;
        EXPECT_EQ(textur(id, 1), s.glas) << s.art;
        EXPECT_EQ(textur(id, 2), s.aussen) << s.art;
    }
    // Without a roof glass material the flap keeps its own glass.
    wg->Szenenwerte.GlastexturDach.clear();
    seg->LueftungsklappeEinbauen(5, 2);
    EXPECT_EQ(textur(seg->Einzelteile.Item(1)->ID, 1), "");
    EXPECT_EQ(textur(seg->Einzelteile.Item(1)->ID, 2), "Eiche.BMP");
}

// Each material is looked up on its own: a name the texture table does not know leaves the
// object's own texture in that slot, not the file of the lookup before.
TEST_F(KlappenTest, AMaterialMissingFromTheTableKeepsTheObjectsOwnTexture)
{
    wg->Szenenwerte.GlastexturDach = "Milchglas";
    wg->Szenenwerte.Material_DachHolzAussen = "Teak";
    seg->LueftungsklappeEinbauen(5, 3);
    const std::int32_t id = seg->Einzelteile.Item(1)->ID;
    EXPECT_EQ(textur(id, 0), "Kiefer.BMP");
    EXPECT_EQ(textur(id, 1), "");
    EXPECT_EQ(textur(id, 2), "");
    EXPECT_FALSE(player.object(id)->textures[2]->image.isNull());
}

// A change of a field removes the records of its earlier content and deletes their objects, so
// the calculation and the export see only what is shown.
TEST_F(KlappenTest, ChangingAFieldTwiceLeavesExactlyOneContent)
{
    seg->LueftungsklappeEinbauen(4, 1);
    seg->LueftungsklappeEinbauen(5, 2);
    const std::int32_t geschlossen = seg->Einzelteile.Item(seg->Einzelteile.Count())->ID;
    seg->LueftungsklappeEinbauen(5, 4);
    seg->LueftungsklappeEinbauen(5, 1);
    auto a = arten();
    EXPECT_EQ(std::count(a.begin(), a.end(), "Lueftungsklappe5"), 10);
    EXPECT_EQ(std::count(a.begin(), a.end(), "Lueftungsklappe4"), 10) << "the neighbour keeps its frame";
    EXPECT_EQ(a.size(), 20u);
    EXPECT_FALSE(player.ObjectExists(geschlossen));
    EXPECT_EQ(player.ObjectIds().size(), 20u);

    // The ventilator's pane goes with the ventilator: one glass afterwards, not two.
    seg->LueftungsklappeEinbauen(5, 5);
    seg->LueftungsklappeEinbauen(5, 0);
    a = arten();
    EXPECT_EQ(std::count(a.begin(), a.end(), "GlasLueftungsklappe5"), 1);
    EXPECT_EQ(std::count(a.begin(), a.end(), "Lueftungsklappe5"), 0);
    EXPECT_EQ(a.size(), 11u);
    EXPECT_EQ(player.ObjectIds().size(), 11u);
    EXPECT_EQ(seg->AnzahlLueftungsklappen(), 1);
}

// Kind texts are compared whole: field 1's change leaves field 12's parts alone.
TEST_F(KlappenTest, OnlyTheFieldsOwnPartsGo)
{
    for (const char* art : {"Lueftungsklappe12", "GlasLueftungsklappe12", "Glas"}) seg->Einzelteile.Add()->Art = art;
    seg->LueftungsklappeEinbauen(1, 2);
    seg->LueftungsklappeEinbauen(1, 0);
    EXPECT_EQ(arten(), (std::vector<std::string>{"Lueftungsklappe12", "GlasLueftungsklappe12", "Glas", "GlasLueftungsklappe1"}));
}

// A build's flap step clears what every field held before in one pass (also the parts of a
// field beyond the roof's fields) and builds each field with its stored kind; other parts stay.
TEST_F(KlappenTest, TheBuildsFlapStepClearsAllFieldsAndBuildsEach)
{
    seg->LueftungsklappeEinbauen(4, 1);
    seg->LueftungsklappeEinbauen(5, 0);
    const std::int32_t altesGlas = seg->Einzelteile.Item(seg->Einzelteile.Count())->ID;
    for (const char* art : {"Lueftungsklappe12", "Glas"}) seg->Einzelteile.Add()->Art = art;
    seg->MitGlas = 0;
    for (std::int32_t i = 1; i <= seg->Lueftungsklappen.Count(); ++i) seg->Lueftungsklappen.Item(i) = i == 2 ? 2 : 0;

    LeantoRahmen::KlappenEinbauen(*seg);
    EXPECT_EQ(arten(), (std::vector<std::string>{"Glas", "Lueftungsklappe2"}));
    EXPECT_FALSE(player.ObjectExists(altesGlas));
    EXPECT_EQ(player.ObjectIds().size(), 1u);
    EXPECT_EQ(seg->AnzahlLueftungsklappen(), 1);
}

TEST_F(KlappenTest, FieldNumberZeroDoesNothing)
{
    seg->LueftungsklappeEinbauen(5, 2);
    seg->LueftungsklappeEinbauen(0, 1);
    EXPECT_EQ(arten(), std::vector<std::string>{"Lueftungsklappe5"});
    EXPECT_EQ(player.ObjectIds().size(), 1u);
    EXPECT_EQ(seg->AnzahlLueftungsklappen(), 1);
}

// A field number beyond the fields stores nothing; with kind 0 and no glass nothing reads the
// outline, so nothing fails either.
TEST_F(KlappenTest, AFieldNumberBeyondTheFieldsStoresNothing)
{
    seg->MitGlas = 0;
    seg->LueftungsklappeEinbauen(10, 0);
    seg->LueftungsklappeEinbauen(12, 9);
    EXPECT_EQ(seg->AnzahlLueftungsklappen(), 0);
    EXPECT_TRUE(seg->Einzelteile.Count() == 0);
}

TEST_F(KlappenTest, CountsTheFieldsWithAFlap)
{
    seg->Lueftungsklappen.Leeren();
    EXPECT_EQ(seg->AnzahlLueftungsklappen(), 0);
    for (const double art : {0.0, 2.0, 0.0, 5.0, 1.0}) seg->Lueftungsklappen.Add(art);
    EXPECT_EQ(seg->AnzahlLueftungsklappen(), 3);
}

// A flap object file that does not load leaves a part without object, is reported once, and no
// move or texture reaches the object the view held as current before.
TEST_F(KlappenTest, AMissingObjectFileIsReportedOnceAndMovesNothingElse)
{
    seg->LueftungsklappeEinbauen(4, 6);
    const std::int32_t platte = seg->Einzelteile.Item(1)->ID;
    const o2c::Mat4 vorher = player.object(platte)->transform;
    const std::string texturVorher = textur(platte, 0);

    testsupport::TempDir leer;
    TALVDeklarationen::AppPfad = leer.str();
    player.CurrentObject(platte);
    seg->LueftungsklappeEinbauen(5, 3);
    seg->LueftungsklappeEinbauen(6, 3);

    ASSERT_EQ(seg->Einzelteile.Count(), 3);
    EXPECT_EQ(seg->Einzelteile.Item(2)->ID, -1);
    EXPECT_EQ(seg->Einzelteile.Item(2)->Art, "Lueftungsklappe5");
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(player.object(platte)->transform.m[r][c], vorher.m[r][c]);
    EXPECT_EQ(textur(platte, 0), texturVorher);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Dachlüftungsklappe_halboffen.aco"), std::string::npos) << meldungen[0];
    EXPECT_EQ(seg->AnzahlLueftungsklappen(), 3);

    // The part without object goes with the next change of its field.
    TALVDeklarationen::AppPfad = programm->str();
    seg->LueftungsklappeEinbauen(5, 0);
    EXPECT_EQ(arten(), (std::vector<std::string>{"Lueftungsklappe4", "Lueftungsklappe6", "GlasLueftungsklappe5"}));
}

TEST_F(KlappenTest, NoViewIsAnErrorBeforeAnythingIsMade)
{
    Szene().Preview1 = nullptr;
    EXPECT_THROW(seg->LueftungsklappeEinbauen(5, 2), TalvError);
    EXPECT_EQ(seg->Einzelteile.Count(), 0);
    EXPECT_EQ(seg->Lueftungsklappen.Item(5), 0);
}

} // namespace
