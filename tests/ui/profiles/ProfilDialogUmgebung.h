#pragma once
// A program folder of its own for the profile dialogs: the demo profile systems copied (the
// dialogs write into them), the settings file, a small texture table with pictures whose file
// names differ from the table in case, one that is missing, and the hint pictures of the built
// program folder when there is one. Messages are recorded.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "support/TestSupport.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace profiltest {

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

inline void bildSchreiben(const fs::path& datei, QColor farbe)
{
    fs::create_directories(datei.parent_path());
    QImage b(16, 16, QImage::Format_RGB32);
    b.fill(farbe);
    b.save(QString::fromStdString(datei.string()), "BMP");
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
        const fs::path graphics = testsupport::sourcePath("build/runtime/Graphics");
        if (fs::exists(graphics)) fs::copy(graphics, programm / "Graphics", fs::copy_options::recursive);
        T::ProgrammPfad = programm.str();
        T::IniDatei = programm.str() + "Standards/talvenor.ini";
        T::TexturPfad = programm.str() + "Texturen/";

        // Three conservatory textures (the floor offers a fourth) and two masonry textures.
        T::WintergartenTexturen = {};
        T::MauerwerkTexturen = {};
        T::WintergartenTexturen[1] = {"Kiefer", "Kiefer"};
        T::WintergartenTexturen[2] = {"Eiche", "eiche"};
        T::WintergartenTexturen[3] = {"Weiß", "Weiss"}; // no picture
        T::WintergartenTexturen[4] = {"Fliesen", "Fliesen"};
        T::AnzahlTexturen = 3;
        T::AnzahlTexturenFB = 4;
        T::MauerwerkTexturen[1] = {"Klinker", "Klinker"};
        T::MauerwerkTexturen[2] = {"Putz", "Putz"};
        T::AnzahlMauerwerkTexturen = 2;
        bildSchreiben(programm / "Texturen/KIEFER.bmp", Qt::darkYellow);
        bildSchreiben(programm / "Texturen/Eiche.BMP", Qt::darkRed);
        bildSchreiben(programm / "Texturen/fliesen.Bmp", Qt::gray);
        bildSchreiben(programm / "Texturen/mauerwerk/klinker.bmp", Qt::red);
        bildSchreiben(programm / "Texturen/mauerwerk/Putz.BMP", Qt::lightGray);

        wg.Profilsystem = "Holz 68";
        wg.Szenenwerte.Material_Rahmen = "Eiche";
        wg.Szenenwerte.Material_Fussboden = "Fliesen";
        wg.Material_Wand = "Klinker";
        wg.Material_Balkon = "Putz";
        wg.GlasTransparenzDach = wg.GlasTransparenzUnten = 0.5;
        wg.MauerTexturSkalierung = wg.BalkonTexturSkalierung = 4;
        wg.Rinnenbreite = wg.Rinnenhoehe = 0.1;
        wg.Szenenwerte.FallrohrDurchmesser = 0.08;
        wg.MitRinne = true;

        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
    }

    void TearDown() override
    {
        Meldung::SetzeHandler(alterHandler);
        T::WintergartenTexturen = {};
        T::MauerwerkTexturen = {};
        T::AnzahlTexturen = T::AnzahlTexturenFB = T::AnzahlMauerwerkTexturen = 0;
    }

    bool mitHinweisbildern() const { return fs::exists(programm / "Graphics/unten_neu_t_b.bmp"); }
};

} // namespace profiltest
