#pragma once
// A headless player, the mesh constructor and a conservatory's values of its own bound in a fresh
// scene state, a recording message handler and a known object counter, for the tests of the part
// builders.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "geometry/ColPunkt.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/CEinzelteil.h"
#include "scene/FunktionenExportErfassung.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

class SzenenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SzenenZustandZuruecksetzen();
        Szene().Preview1 = &player;
        Szene().O2cConst = &konstruktor;
        Szene().Wintergarten = &wintergarten;
        TALVDeklarationen::DynHolzCounter = 100;
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string& titel, Meldung::Art) { meldungen.push_back(titel + "|" + text); });
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alterHandler);
        SzenenZustandZuruecksetzen();
    }

    // The level test beam: (0, 0, 0) to (2, 0, 0), 0.1 wide, 0.2 high, every code 1, square cuts.
    static CEinzelteil balken()
    {
        CEinzelteil t;
        t.x2 = 2;
        t.Breite = 0.1;
        t.Hoehe = t.HoeheRechts = 0.2;
        t.AusrichtungAnfang = t.AusrichtungEnde = t.ReLiAusrichtungAnfang = t.ReLiAusrichtungEnde = 1;
        t.Transparenz = 1;
        return t;
    }

    static ColPunkt punkte(std::initializer_list<std::array<double, 3>> liste)
    {
        ColPunkt p;
        for (const auto& a : liste) p.Add(a[0], a[1], a[2]);
        return p;
    }

    // Makes every creation fail with a refusal (id -1), leaving the scene unchanged.
    static void erzeugungVerweigern()
    {
        SzenenDienste::SetzeErzeuger([](O2cArea&, const std::string&, std::int32_t) { return -1; });
    }

    // The extra value of the scene's material i, in creation order (1.01 after a part builder
    // wrote it back).
    float materialExtra(std::int32_t i) const
    {
        std::int32_t n = 0;
        for (const auto& [id, obj] : player.objects())
            for (const auto& m : obj->materials)
                if (n++ == i) return m->values.extra;
        return 0;
    }
    const o2c::SceneObject& objekt(std::int32_t id) const { return *player.object(id); }

    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    WintergartenSzenenwerte wintergarten; // what the scene reads of "the model"
    std::vector<std::string> meldungen;
    Meldung::Handler alterHandler;
};
