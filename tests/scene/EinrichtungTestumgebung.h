#pragma once
// A small catalogue for the furniture tests: a program folder of its own with the box object,
// a category "Moebel" with a table (1.60 × 0.90 × 0.75 m about its centre), a flat rug, a
// re-texturable planter of three texture slots and their catalogue file, a headless player and a
// texture table of three materials.
#include "core/TALVDeklarationen.h"
#include "platform/common/Programmzustand.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "platform/player/PlayerTestSupport.h"
#include "scene/ColObjData.h"
#include "scene/SzenenZustand.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

class EinrichtungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgrammzustandZuruecksetzen();
        TALVDeklarationen::ObjektPfad = tmp.str() + "Objekte/";
        TALVDeklarationen::TexturPfad = tmp.str() + "Texturen/";
        std::filesystem::create_directories(moebel());
        std::filesystem::create_directories(tmp / "Texturen");
        playertest::writeBoxFile(TALVDeklarationen::ObjektPfad + "BoundingBox.aco");
        playertest::writeBoxFile(datei("tisch.aco"), playertest::boxAt({-0.8, -0.45, -0.375}, {0.8, 0.45, 0.375}));
        playertest::writeBoxFile(datei("teppich.aco"), playertest::boxAt({-1, -0.7, 0}, {1, 0.7, 0}));
        kuebelSchreiben(datei("Kuebel.O2C"));
        testsupport::writeFile(moebel() / "objektdaten.ini",
                               "[tisch.aco]\nName=Tisch\nAufErdeFallen=1\nPreis=abc\nEinbauhoeheFix=x\n"
                               "[teppich.aco]\nName=Teppich\n"
                               "[Kuebel.O2C]\nName=Kübel\nTexturAutoTausch=DachInnen+Glas+Aussen\n");
        auto& t = TALVDeklarationen::WintergartenTexturen;
        const char* namen[][2] = {{"Eiche", "eiche"}, {"Glas", "glas"}, {"Kiefer", "kiefer"}, {"Eiche", "eiche2"}};
        for (int i = 0; i < 4; ++i) {
            t[std::size_t(i + 1)] = {namen[i][0], namen[i][1]};
            playertest::writeColourPicture(TALVDeklarationen::TexturPfad + namen[i][1] + ".BMP", 0x102030 * (i + 1));
        }
        TALVDeklarationen::AnzahlTexturen = 4;
        Szene().Wintergarten = &werte;
    }
    void TearDown() override { ProgrammzustandZuruecksetzen(); }

    std::filesystem::path moebel() const { return tmp / "Objekte/Einrichtung/Moebel"; }
    std::string datei(const std::string& name) const { return (moebel() / name).string(); }
    std::string katalog() const { return (moebel() / "objektdaten.ini").string(); }

    // One mesh of three quads, each with its own picture: texture slots 0, 1, 2.
    void kuebelSchreiben(const std::string& file) const
    {
        O2CPlayer p;
        O2cAreaConstructor k;
        k.SetPlayer(p);
        auto area = k.NewMeshBuilder(0, 0);
        auto mat = k.NewMaterial();
        mat->SetFlags(17);
        for (int s = 0; s < 3; ++s) {
            const float x = float(s) * 0.2f - 0.3f;
            area->SetVertex(0, x, -0.2f, -0.2f, 0, 0);
            area->SetVertex(1, x + 0.2f, -0.2f, -0.2f, 1, 0);
            area->SetVertex(2, x + 0.2f, 0.2f, 0.2f, 1, 1);
            area->SetVertex(3, x, 0.2f, 0.2f, 0, 1);
            const auto bild = (tmp / ("slot" + std::to_string(s) + ".bmp")).string();
            playertest::writeColourPicture(bild, 0x404040 * (s + 1));
            area->AddQuad(15, *mat, bild);
        }
        std::int32_t id = 0;
        area->CreateObject("Kuebel", 1, id);
        p.SaveScene(file, "Kuebel", "");
    }

    // The file name of the picture in texture slot i of object id ("" when none).
    std::string textur(std::int32_t id, std::size_t i) const
    {
        const auto* o = player.object(id);
        if (!o || i >= o->textures.size() || !o->textures[i]) return {};
        return std::filesystem::path(o->textures[i]->name).filename().string();
    }

    testsupport::TempDir tmp;
    O2CPlayer player;
    WintergartenSzenenwerte werte;
    ColObjData objekte;
};
