// The demo furniture: the catalogue files of the program data name exactly the generated files,
// and every file loads, is centred, has its real size, keeps to its triangle budget, carries the
// texture slots its catalogue entry replaces, shades round parts smoothly and frames itself.
#include "Einrichtungsbau.h"

#include "platform/ini/IniFile.h"
#include "platform/player/GlbFile.h"
#include "platform/player/O2CPlayer.h"
#include "support/TestSupport.h"

#include <cmath>
#include <map>
#include <set>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct Einrichtungsdateien : ::testing::Test {
    static inline testsupport::TempDir* dir = nullptr;
    static void SetUpTestSuite()
    {
        dir = new testsupport::TempDir;
        std::string fehler;
        ASSERT_TRUE(objekte::schreibeEinrichtung(dir->path().string(), fehler)) << fehler;
    }
    static void TearDownTestSuite() { delete dir; }

    static std::string datei(const objekte::Einrichtungsobjekt& o)
    {
        return (dir->path() / o.kategorie / o.datei).string();
    }
    static std::string katalog(const std::string& kategorie)
    {
        return testsupport::sourcePath("data/Objekte/Einrichtung/" + kategorie + "/objektdaten.ini").string();
    }
    static const std::map<std::string, std::size_t>& slotsJeArt()
    {
        static const std::map<std::string, std::size_t> m{{"Rinne", 1},
                                                          {"DachInnen+Glas+Aussen", 3},
                                                          {"DachInnen+Aussen", 2},
                                                          {"RahmenInnen+Aussen", 2},
                                                          {"UnterbautenInnen+Aussen", 2}};
        return m;
    }
};

} // namespace

// The main settings name the six categories; each category's catalogue has a section with every
// key for each generated file of the category, and no other section.
TEST_F(Einrichtungsdateien, CatalogueSectionsAndFilesAgree)
{
    const auto ini = platform::ini::readFile(testsupport::sourcePath("data/Standards/talvenor.ini").string());
    ASSERT_EQ(ini.value("Objekt-Kategorien", "Anzahl").value_or(""), "6");
    std::set<std::string> kategorien;
    for (int n = 1; n <= 6; ++n)
        kategorien.insert(ini.value("Objekt-Kategorien", "Verzeichnis" + std::to_string(n)).value_or("?"));
    std::map<std::string, std::set<std::string>> erzeugt;
    for (const auto& o : objekte::alleEinrichtungsobjekte()) erzeugt[o.kategorie].insert(o.datei);
    std::set<std::string> tabellenKategorien;
    for (const auto& [k, d] : erzeugt) tabellenKategorien.insert(k);
    EXPECT_EQ(tabellenKategorien, kategorien);

    const char* schluessel[] = {"Name", "AufErdeFallen", "ArtikelNr", "Farbe", "Ausfuehrung",
                                "Preis", "System", "EinbauhoeheFix", "TexturAutoTausch"};
    for (const auto& k : kategorien) {
        SCOPED_TRACE(k);
        EXPECT_GE(erzeugt[k].size(), 3u);
        const auto c = platform::ini::readFile(katalog(k));
        std::set<std::string> abschnitte;
        for (const auto& s : c.sections()) {
            abschnitte.insert(s.name);
            for (const char* key : schluessel) EXPECT_TRUE(c.value(s.name, key).has_value()) << s.name << " " << key;
            const std::string fallen = c.value(s.name, "AufErdeFallen").value_or("");
            EXPECT_TRUE(fallen == "1" || fallen == "0") << s.name;
        }
        EXPECT_EQ(abschnitte, erzeugt[k]);
    }
    // Hanging lights stay where they are put; the palm is the object of the other file kind.
    EXPECT_EQ(platform::ini::readValue(katalog("Beleuchtung"), "Pendelleuchte.aco", "AufErdeFallen"), "0");
    EXPECT_EQ(platform::ini::readValue(katalog("Beleuchtung"), "Wandleuchte.aco", "AufErdeFallen"), "0");
    EXPECT_TRUE(erzeugt["Pflanzen"].count("Palme im Kuebel.o2c"));
}

// Every file loads; its box is centred on the origin and has the table's size; it keeps to its
// category's triangle budget; its pictures are embedded; it stores a camera that looks at the
// object from outside it.
TEST_F(Einrichtungsdateien, EveryFileLoadsCentredAtItsSizeWithinItsBudget)
{
    for (const auto& o : objekte::alleEinrichtungsobjekte()) {
        SCOPED_TRACE(o.datei);
        O2CPlayer player;
        const std::int32_t id = player.AddObject(datei(o));
        ASSERT_GE(id, 1) << player.LetzterFehler();
        const auto& obj = *player.objects().at(id);
        const o2c::Box box = obj.localBounds;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(box.centre()[i], 0.0, 1e-4) << "Achse " << i;
            EXPECT_NEAR(box.size()[i], o.groesse[i], 1e-4) << "Achse " << i;
        }
        EXPECT_LE(obj.mesh->triangleCount(), objekte::dreieckGrenze(o.kategorie));
        for (const auto& t : obj.textures) EXPECT_FALSE(t->image.isNull()) << t->name;

        o2c::GlbScene szene;
        ASSERT_TRUE(o2c::readGlb(datei(o), false, szene).ok);
        ASSERT_TRUE(szene.camera.has_value());
        const o2c::Vec3 auge{szene.camera->eyeX, szene.camera->eyeY, szene.camera->eyeZ};
        const o2c::Vec3 ziel{szene.camera->px, szene.camera->py, szene.camera->pz};
        EXPECT_LT(ziel.length(), 1e-3);
        EXPECT_GT(auge.length(), o.groesse.length() / 2);
    }
}

// The pieces whose catalogue entry replaces textures have exactly the slots of their kind, in
// the table as in the catalogue; the others keep their own pictures.
TEST_F(Einrichtungsdateien, ReplacedTexturesHaveTheirSlots)
{
    for (const auto& o : objekte::alleEinrichtungsobjekte()) {
        SCOPED_TRACE(o.datei);
        const std::string art =
            platform::ini::readValue(katalog(o.kategorie), o.datei, "TexturAutoTausch").value_or("");
        O2CPlayer player;
        const std::int32_t id = player.AddObject(datei(o));
        ASSERT_GE(id, 1);
        const auto& textures = player.objects().at(id)->textures;
        if (art.empty()) {
            EXPECT_EQ(o.tauschSlots, 0);
            continue;
        }
        ASSERT_TRUE(slotsJeArt().count(art)) << art;
        EXPECT_EQ(textures.size(), slotsJeArt().at(art));
        EXPECT_EQ(std::size_t(o.tauschSlots), slotsJeArt().at(art));
    }
    std::set<std::string> arten;
    for (const auto& k : {"Pflanzen", "Gelaender", "Sonstiges"})
        for (const auto& s : platform::ini::readFile(katalog(k)).sections())
            for (const auto& [key, value] : s.entries)
                if (key == "TexturAutoTausch" && !value.empty()) arten.insert(value);
    EXPECT_EQ(arten.size(), slotsJeArt().size()) << "jede Art kommt vor";
}

// Round parts are shaded smoothly: on the vase's wall the corners at one place share one normal,
// which differs from the normals of the faces around it.
TEST_F(Einrichtungsdateien, RoundPartsHaveSmoothNormals)
{
    const auto& liste = objekte::alleEinrichtungsobjekte();
    const auto vase = std::find_if(liste.begin(), liste.end(), [](const auto& o) { return o.datei == "Vase.aco"; });
    ASSERT_NE(vase, liste.end());
    O2CPlayer player;
    const std::int32_t id = player.AddObject(datei(*vase));
    ASSERT_GE(id, 1);
    std::map<std::tuple<float, float, float>, std::set<std::tuple<int, int, int>>> normalenJeOrt;
    for (const auto& p : player.objects().at(id)->mesh->primitives)
        for (const auto& v : p.vertices)
            normalenJeOrt[{v.px, v.py, v.pz}].insert(
                {int(std::lround(v.nx * 1000)), int(std::lround(v.ny * 1000)), int(std::lround(v.nz * 1000))});
    std::size_t geteilt = 0;
    for (const auto& [ort, normalen] : normalenJeOrt)
        if (normalen.size() == 1) ++geteilt;
    EXPECT_GT(geteilt, normalenJeOrt.size() / 2);
}
