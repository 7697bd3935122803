// The view pictures of an offer print on a conservatory in a headless view: the picture size,
// and the view as the user set it up afterwards, whether the pictures render or not.
#include "../offers/EinfuegenTestumgebung.h"
#include "../segments/WintergartenInSzene.h"
#include "KopflosesProgramm.h"

#include "calculation/Angebotsausgabe.h"
#include "model/Markierungsschalter.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "programm/Angebotsbilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace angebotstest;

namespace {

TEST(Angebotsbildgroesse, FollowsTheViewRoundingHalvesToEven)
{
    struct Fall {
        int breite, ansichtBreite, ansichtHoehe, hoehe;
    };
    for (const Fall& f : {Fall{800, 7695, 6135, 638}, Fall{3, 2, 1, 2}, Fall{5, 2, 1, 2}, Fall{2048, 1000, 500, 1024},
                          Fall{800, 0, 600, 800}}) {
        EXPECT_EQ(Angebotsbilder::Bildhoehe(f.breite, f.ansichtBreite, f.ansichtHoehe), f.hoehe) << f.ansichtBreite;
    }
}

class AngebotsbilderTest : public EinfuegenTest, protected KopflosesProgramm {
protected:
    testsupport::TempDir ordner;
    std::string altPfad;

    void SetUp() override
    {
        EinfuegenTest::SetUp();
        altPfad = T::ProgrammPfad;
        T::ProgrammPfad = ordner.str();
        Einrichten(pb);
        segmenttest::neuerWintergarten(player);
    }
    void TearDown() override
    {
        T::ProgrammPfad = altPfad;
        T::Wintergarten.reset();
        SegmentModelle::Zuruecksetzen();
        EinfuegenTest::TearDown();
    }
};

TEST_F(AngebotsbilderTest, TheViewIsPutBackAfterThePictures)
{
    CWintergarten& wg = *T::Wintergarten;
    ModellUmgebung& umgebung = ModellUmgebung::Aktuell();
    player.BackColor(0x336699);
    player.BackPictureURL("Hintergrundbilder/Garten.jpg");
    wg.Szenenwerte.par = false;
    // a stale picture of an earlier print in the print's own folder
    ASSERT_STREQ(Angebotsausgabe::Bilder[1].schalter, "BildVorne");
    const std::filesystem::path vornePfad = Angebotsausgabe::Bildpfad(Angebotsausgabe::Bilder[1]);
    testsupport::writeFile(vornePfad, "alt");

    Angebotseinstellungen::Werte werte;
    for (const char* s : {"BildVorne", "BildOben", "BildVorneLinks", "BildSzene", "Bildschatten"}) werte.Setzen(s, "1");
    std::string fehler;
    const bool ok = Angebotsbilder::Rendern(wg, player, umgebung, werte, fehler);

    EXPECT_EQ(ok, fehler.empty()) << fehler;
    EXPECT_EQ(player.BackColor(), 0x336699);
    EXPECT_EQ(player.BackPictureURL(), "Hintergrundbilder/Garten.jpg");
    EXPECT_FALSE(wg.Szenenwerte.par);
    EXPECT_FALSE(Markierungsschalter::Aus(umgebung));
    const bool vorne = std::filesystem::exists(vornePfad);
    EXPECT_EQ(vorne, ok);
    if (vorne) { EXPECT_NE(testsupport::readFile(vornePfad), "alt"); }
    EXPECT_FALSE(std::filesystem::exists(ordner / "temp")) << "nothing of a print in the program folder";
    for (const auto& b : Angebotsausgabe::Bilder)
        EXPECT_FALSE(std::filesystem::exists(Angebotsausgabe::Bildpfad(b) + ".neu.bmp")) << b.datei;
}

// A picture that cannot be written says why, in the player's words (a full disk, a folder at its
// name), not by its file's name alone.
TEST_F(AngebotsbilderTest, APictureThatCannotBeWrittenSaysWhy)
{
    ASSERT_STREQ(Angebotsausgabe::Bilder[1].schalter, "BildVorne");
    // A folder at the picture's name, which the print does not take away.
    std::filesystem::create_directories(std::filesystem::path(Angebotsausgabe::Bildpfad(Angebotsausgabe::Bilder[1])) / "belegt");
    Angebotseinstellungen::Werte werte;
    werte.Setzen("BildVorne", "1");
    std::string fehler;
    EXPECT_FALSE(Angebotsbilder::Rendern(*T::Wintergarten, player, ModellUmgebung::Aktuell(), werte, fehler));
    ASSERT_FALSE(player.LetzterFehler().empty());
    EXPECT_EQ(fehler, "Das Bild \"Ansicht von vorne\" konnte nicht erstellt werden: " + player.LetzterFehler());
}

// The red marking is shown after the pictures, also where the user had switched it off before.
TEST_F(AngebotsbilderTest, TheMarkingIsShownAfterThePicturesAlsoWhereItWasSwitchedOff)
{
    CWintergarten& wg = *T::Wintergarten;
    ModellUmgebung& umgebung = ModellUmgebung::Aktuell();
    Angebotseinstellungen::Werte werte;
    werte.Setzen("BildVorne", "1");
    for (const bool ausgeschaltet : {false, true}) {
        SCOPED_TRACE(ausgeschaltet ? "switched off before" : "shown before");
        wg.MarkiereSegment(wg.Segmente.Item(1));
        if (ausgeschaltet) Markierungsschalter::MarkierungAnAus(wg, umgebung, player);
        ASSERT_EQ(Markierungsschalter::Aus(umgebung), ausgeschaltet);
        std::string fehler;
        Angebotsbilder::Rendern(wg, player, umgebung, werte, fehler);
        EXPECT_FALSE(Markierungsschalter::Aus(umgebung));
        ASSERT_NE(wg.ID_Markierung, 0);
        EXPECT_TRUE(player.ObjectExists(wg.ID_Markierung));
    }
}

// Links planted in the print's folder, at each picture's name and at the name the
// picture once went through first (".neu.bmp"), never make the print write elsewhere: the file
// they point at stays as it was, and every picture made is a plain file.
TEST_F(AngebotsbilderTest, PlantedLinksInTheTempFolderAreNeverWrittenThrough)
{
    std::vector<std::filesystem::path> fallen;
    for (const auto& b : Angebotsausgabe::Bilder) {
        fallen.emplace_back(Angebotsausgabe::Bildpfad(b));
        fallen.emplace_back(Angebotsausgabe::Bildpfad(b) + ".neu.bmp");
    }
    const testsupport::Linkfalle falle(fallen);
    Angebotseinstellungen::Werte werte;
    for (const char* s : {"BildVorne", "BildOben", "BildLinks", "BildRechts", "BildVorneLinks", "BildVorneRechts", "BildSzene"})
        werte.Setzen(s, "1");
    std::string fehler;
    const bool ok = Angebotsbilder::Rendern(*T::Wintergarten, player, ModellUmgebung::Aktuell(), werte, fehler);
    EXPECT_TRUE(falle.unberuehrt());
    for (const auto& b : Angebotsausgabe::Bilder) {
        const auto status = std::filesystem::symlink_status(Angebotsausgabe::Bildpfad(b));
        EXPECT_EQ(std::filesystem::is_regular_file(status), ok) << b.datei;
    }
}

// A user who works in parallel projection keeps it after the pictures.
TEST_F(AngebotsbilderTest, ParallelProjectionStaysOn)
{
    CWintergarten& wg = *T::Wintergarten;
    wg.Szenenwerte.par = true;
    wg.BlickwinkelLaden(); // the view shows it
    Angebotseinstellungen::Werte werte;
    for (const char* s : {"BildVorne", "BildVorneLinks", "BildSzene"}) werte.Setzen(s, "1");
    std::string fehler;
    Angebotsbilder::Rendern(wg, player, ModellUmgebung::Aktuell(), werte, fehler);
    EXPECT_TRUE(wg.Szenenwerte.par);
    float px, py, pz, ex, ey, ez, tanw;
    bool par = false;
    player.GetCamera(px, py, pz, ex, ey, ez, tanw, par);
    EXPECT_TRUE(par);
}

} // namespace
