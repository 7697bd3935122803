/*
 * Fixture for the picture tests. SetUp checks that the textures exist, resets the scene state and
 * connects this player and constructor to the scene. It then collects every message, loads the
 * segment functions and fills the texture table with one floor entry. Last, it makes a new
 * conservatory with fixed bar sections and wood, outer and glass textures. TearDown gives back the
 * earlier message handler and clears the same global state. A test first builds its segments on
 * `wg` and then calls `bild` for each view.
 */
#pragma once
// A conservatory drawn with OpenGL under Xvfb with the program's generated textures, for the
// picture tests of the lean-to models; pictures go to <name>.png for a look.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"
#include "segments/SegmentRegistrierung.h"
#include "support/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>


// The trailing slash lets file names be appended directly, as in the existence check and in
// `TexturPfad`.
inline std::string texturOrdner()
{
    return testsupport::programmOrdner("Texturen").string() + "/";
}

struct LeantoBild : ::testing::Test {
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    // The handler in place before SetUp, put back first in TearDown so later tests do not write
    // into this fixture's `meldungen`.
    Meldung::Handler alt;
    std::vector<std::string> meldungen;
    CWintergarten* wg = nullptr;

    void SetUp() override
    {
        // Fails fast with the folder in the message, before any global state is changed.
        ASSERT_TRUE(std::filesystem::exists(texturOrdner() + "Douglasie.BMP")) << "keine Texturen in " << texturOrdner();
        SzenenZustandZuruecksetzen();
        ModellUmgebung::Setzen(nullptr);
        konstruktor.SetPlayer(player);
        Szene().Preview1 = &player;
        Szene().O2cConst = &konstruktor;
        alt = Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
        SegmentModelle::Zuruecksetzen();
        SegmentfunktionenRegistrieren();
        TALVDeklarationen::TexturPfad = texturOrdner();
        TALVDeklarationen::AnzahlTexturenFB = 1;
        TALVDeklarationen::AnzahlTexturen = 1;
        // Floor table entry 1 matches the counts of 1 set just above and the floor material named
        // below.
        TALVDeklarationen::WintergartenTexturen[1] = {"FliesenTerrakotta", "FliesenTerrakotta"};
        wg = &CWintergarten::NeuesModell();
        wg->Szenenwerte.Material_Fussboden = "FliesenTerrakotta";
        wg->BauPunktLw = 180;
        wg->DachSparren_b = 0.06, wg->DachSparren_h = 0.16, wg->Aussen_Sparren = 0.02;
        wg->RandSparren_b = 0.08, wg->RandSparren_h = 0.16, wg->Aussen_Randsparren = 0.02;
        wg->DachRiegel_b = 0.12, wg->DachRiegel_h = 0.06, wg->Aussen_DachRiegel = 0.02;
        wg->Wandanschluss_b = 0.12, wg->Wandanschluss_h = 0.12, wg->Aussen_Wandanschluss = 0.02;
        wg->Traufe_b = 0.12, wg->Traufe_h = 0.2, wg->Aussen_Traufe = 0.02;
        wg->Stuetzen_b = 0.12, wg->Stuetzen_d = 0.12, wg->Aussen_Stuetzen = 0.02;
        wg->TexturDateinameDach = wg->TexturDateinameRahmen = "Douglasie.BMP";
        wg->TexturDateinameDachAussen = wg->TexturDateinameRahmenAussen = "RAL7016.BMP";
        wg->TexturDateinameGlasDach = "GlasBlau.BMP";
        wg->GlasTransparenzDach = 0.45;
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alt);
        TALVDeklarationen::Wintergarten.reset();
        TALVDeklarationen::WintergartenTexturen = {};
        TALVDeklarationen::AnzahlTexturenFB = TALVDeklarationen::AnzahlTexturen = 0;
        SegmentModelle::Zuruecksetzen();
        SzenenZustandZuruecksetzen();
    }

    // Camera at (px,py,pz) looking toward (ex,ey,ez). If saving fails, the failure is recorded but
    // the test goes on, and the BMP load then yields a null image for the caller to check.
    QImage bild(const std::string& name, double px, double py, double pz, double ex, double ey, double ez)
    {
        player.BackColor(0xF0E0C0);
        player.SetCamera(px, py, pz, ex, ey, ez, 0.6f, false);
        const std::string bmp = testsupport::ablagePfad(name + ".bmp").string();
        EXPECT_TRUE(player.SaveImage(2, true, 1000, 640, bmp)) << player.LetzterFehler();
        QImage b(QString::fromStdString(bmp));
        b.save(testsupport::ablage(name + ".png"));
        return b;
    }
};
