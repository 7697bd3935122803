// The export files of the 3D view: endings, names, and files replaced only when the new one is
// whole. Pictures need OpenGL; where the headless view renders none, the failure path is tested.
#include "../segments/WintergartenInSzene.h"
#include "KopflosesProgramm.h"

#include "core/TALVDeklarationen.h"
#include "model/SegmentModelle.h"
#include "programm/Exportdateien.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

namespace {

TEST(Exportdateien, TheStemIsTheNameWithoutFolderAndEnding)
{
    EXPECT_EQ(Exportdateien::Stamm("/a/b/Mein Garten.aco"), "Mein Garten");
    EXPECT_EQ(Exportdateien::Stamm("/a/b/Haus"), "Haus");
}

class ExportdateienSzene : public ::testing::Test, protected KopflosesProgramm {
protected:
    testsupport::TempDir ordner;
    void SetUp() override
    {
        Einrichten();
        segmenttest::neuerWintergarten(player);
    }
    void TearDown() override
    {
        T::Wintergarten.reset();
        SegmentModelle::Zuruecksetzen();
    }
    // Only the target is left in the folder: no temporary file stays behind.
    void nurDasZiel(const fs::path& ziel)
    {
        for (const auto& e : fs::directory_iterator(ordner.path()))
            EXPECT_EQ(e.path(), ziel) << "left behind: " << e.path();
    }
};

TEST_F(ExportdateienSzene, TheSceneReplacesAnOldFileAndCarriesItsName)
{
    const fs::path ziel = ordner / "Garten.aco";
    {
        std::ofstream alt(ziel);
        alt << "alt";
    }
    ASSERT_EQ(Exportdateien::SzeneSpeichern(player, ziel.string(), "Garten"), "");
    std::ifstream in(ziel, std::ios::binary);
    std::string kopf(4, '\0');
    in.read(kopf.data(), 4);
    EXPECT_EQ(kopf, "glTF");
    nurDasZiel(ziel);
    // The file reads back as a scene.
    O2CPlayer zurueck;
    EXPECT_TRUE(zurueck.LoadScene(ziel.string())) << zurueck.LetzterFehler();
}

// A link planted at the export's name is replaced, never written through; a private file stays
// private, a write-protected one is refused with its reason.
TEST_F(ExportdateienSzene, TheSceneReplacesALinkKeepsTheModeAndRefusesAWriteProtectedFile)
{
    const fs::path ziel = ordner / "Garten.aco";
    {
        const testsupport::Linkfalle falle({ziel});
        ASSERT_EQ(Exportdateien::SzeneSpeichern(player, ziel.string(), "Garten"), "");
        EXPECT_TRUE(falle.unberuehrt());
        EXPECT_FALSE(fs::is_symlink(ziel));
    }
    fs::permissions(ziel, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(Exportdateien::SzeneSpeichern(player, ziel.string(), "Garten"), "");
    EXPECT_EQ(testsupport::rechte(ziel), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(ziel, fs::perms::owner_read);
    const std::string vorher = testsupport::readFile(ziel);
    EXPECT_NE(Exportdateien::SzeneSpeichern(player, ziel.string(), "Anders").find("schreibgeschützt"), std::string::npos);
    EXPECT_EQ(testsupport::readFile(ziel), vorher);
    nurDasZiel(ziel);
}

TEST_F(ExportdateienSzene, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    const fs::path ziel = ordner / "fehlt" / "Garten.aco";
    EXPECT_NE(Exportdateien::SzeneSpeichern(player, ziel.string(), "Garten"), "");
    EXPECT_FALSE(fs::exists(ziel));

    const fs::path bild = ordner / "Bild.bmp";
    {
        std::ofstream alt(bild);
        alt << "alt";
    }
    EXPECT_NE(Exportdateien::BildSpeichern(player, false, 0, 100, bild.string()), ""); // no size
    EXPECT_EQ(fs::file_size(bild), 3u);
    nurDasZiel(bild);
}

} // namespace
