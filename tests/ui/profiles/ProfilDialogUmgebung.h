/*
 * Sets up a throwaway program folder for the profile dialog tests and points the global paths and
 * texture tables in TALVDeklarationen at it, so the dialogs read and write only copies. SetUp
 * copies the demo profiles, the settings file and the Graphics folder, fills the texture tables by
 * hand and writes a one-colour picture for most entries. It then gives the shared CWintergarten
 * materials and sizes that name those entries. texturtabellenLaden writes the same global tables
 * from a built program folder's ini files, so whichever runs last decides what the dialog sees.
 */
#pragma once
// A program folder of its own for the profile dialogs: the demo profile systems copied (the
// dialogs write into them), the settings file, a small texture table with pictures whose file
// names differ from the table in case, one that is missing, and the hint pictures of the built
// program folder when there is one. Messages are recorded.
#include "core/Inilesen.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "support/TestSupport.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace profiltest {

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

// Writes a 16×16 picture of one colour in BMP format whatever the extension says, creating the
// folders first.
inline void bildSchreiben(const fs::path& datei, QColor farbe)
{
    fs::create_directories(datei.parent_path());
    QImage b(16, 16, QImage::Format_RGB32);
    b.fill(farbe);
    b.save(QString::fromStdString(datei.string()), "BMP");
}

// The texture tables of a built program folder, read as the start-up reads them.
inline void texturtabellenLaden(const fs::path& programmOrdner)
{
    const std::string wg = (programmOrdner / "Standards/Texturen.ini").string();
    const std::string wand = (programmOrdner / "Standards/WandTexturen.ini").string();
    // atoi gives 0 for a missing or non-numeric entry, so a table without the key leaves its count
    // at 0 and the loops below read nothing.
    auto zahl = [](const std::string& datei, const char* sektion, const char* schluessel) {
        return std::atoi(Inilesen::IniLesen(datei, sektion, schluessel).c_str());
    };
    // Only AnzahlTexturenFB bounds the read below, so entries beyond AnzahlTexturen are loaded
    // too.
    T::AnzahlTexturen = zahl(wg, "Wintergarten-Texturen", "Anzahl");
    T::AnzahlTexturenFB = zahl(wg, "Wintergarten-Texturen", "AnzahlFB");
    T::AnzahlMauerwerkTexturen = zahl(wand, "Mauerwerk-Texturen", "Anzahl");
    // Entries start at index 1; the upper bound stops the loop at 300 however large a count the
    // ini names.
    for (int i = 1; i <= T::AnzahlTexturenFB && i < 301; ++i)
        T::WintergartenTexturen[i] = {Inilesen::IniLesen(wg, "Wintergarten-Texturen", std::to_string(i) + "Name"),
                                      Inilesen::IniLesen(wg, "Wintergarten-Texturen", std::to_string(i) + "Datei")};
    for (int i = 1; i <= T::AnzahlMauerwerkTexturen && i < 101; ++i)
        T::MauerwerkTexturen[i] = {Inilesen::IniLesen(wand, "Mauerwerk-Texturen", std::to_string(i) + "Name"),
                                   Inilesen::IniLesen(wand, "Mauerwerk-Texturen", std::to_string(i) + "Datei")};
    // Ends in a slash, as SetUp's path does, because file names are joined to it without a
    // separator.
    T::TexturPfad = (programmOrdner / "Texturen").string() + "/";
}

struct ProfilDialogUmgebung : ::testing::Test {
    testsupport::TempDir programm;
    std::vector<std::string> meldungen;
    Meldung::Handler alterHandler;
    CWintergarten wg;

    void SetUp() override
    {
        fs::copy(testsupport::sourcePath("data/Profile"), programm / "Profile", fs::copy_options::recursive);
        fs::create_directories(programm / "Standards");
        fs::copy_file(testsupport::sourcePath("data/Standards/talvenor.ini"), programm / "Standards/talvenor.ini");
        const fs::path graphics = testsupport::programmOrdner("Graphics");
        ASSERT_TRUE(fs::exists(graphics)) << "kein Programmordner in " << graphics;
        fs::copy(graphics, programm / "Graphics", fs::copy_options::recursive);
        // str() is joined to relative paths directly, so it already ends in a separator.
        T::ProgrammPfad = programm.str();
        T::IniDatei = programm.str() + "Standards/talvenor.ini";
        T::TexturPfad = programm.str() + "Texturen/";

        // Three conservatory textures (the floor offers a fourth) and two masonry textures.
        T::WintergartenTexturen = {};
        // The tables are global, so they are cleared first to keep entries from an earlier test
        // out of this one.
        T::MauerwerkTexturen = {};
        T::WintergartenTexturen[1] = {"Kiefer", "Kiefer"};
        T::WintergartenTexturen[2] = {"Eiche", "eiche"};
        T::WintergartenTexturen[3] = {"Weiß", "Weiss"}; // no picture
        T::WintergartenTexturen[4] = {"Fliesen", "Fliesen"};
        // With 3 and 4, entry 4 lies beyond the general count but inside the floor count.
        T::AnzahlTexturen = 3;
        T::AnzahlTexturenFB = 4;
        T::MauerwerkTexturen[1] = {"Klinker", "Klinker"};
        T::MauerwerkTexturen[2] = {"Putz", "Putz"};
        T::AnzahlMauerwerkTexturen = 2;
        // Names differ from the table in case of name and extension (Kiefer → KIEFER.bmp,
        // fliesen.Bmp), and masonry sits in a lower-case subfolder.
        bildSchreiben(programm / "Texturen/KIEFER.bmp", Qt::darkYellow);
        bildSchreiben(programm / "Texturen/Eiche.BMP", Qt::darkRed);
        bildSchreiben(programm / "Texturen/fliesen.Bmp", Qt::gray);
        bildSchreiben(programm / "Texturen/mauerwerk/klinker.bmp", Qt::red);
        bildSchreiben(programm / "Texturen/mauerwerk/Putz.BMP", Qt::lightGray);

        wg.Profilsystem = "Holz 68";
        // Eiche, Fliesen, Klinker and Putz all have pictures, so these materials give visible
        // previews.
        wg.Szenenwerte.Material_Rahmen = "Eiche";
        wg.Szenenwerte.Material_Fussboden = "Fliesen";
        wg.Material_Wand = "Klinker";
        wg.Material_Balkon = "Putz";
        wg.GlasTransparenzDach = wg.GlasTransparenzUnten = 0.5;
        wg.MauerTexturSkalierung = wg.BalkonTexturSkalierung = 4;
        wg.Rinnenbreite = wg.Rinnenhoehe = 0.1;
        wg.Szenenwerte.FallrohrDurchmesser = 0.08;
        wg.MitRinne = true;

        // The previous handler is kept for TearDown; only the message text is recorded, the other
        // two arguments are dropped.
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
    }

    void TearDown() override
    {
        Meldung::SetzeHandler(alterHandler);
    }

    // True only when the copied Graphics folder brought the hint pictures along.
    bool mitHinweisbildern() const { return fs::exists(programm / "Graphics/unten_neu_t_b.bmp"); }
};

} // namespace profiltest
