#pragma once
// A headless player with its mesh constructor and a facade element at (5, 2), wz 0, for the
// window 3D pass: every created mesh is kept with its name and faces, messages are collected,
// and both front views record what is drawn into them.
#include "core/FeDiFunktionen.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/ColEinzelteil.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"
#include "windows/BildflaecheAufzeichnung.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"
#include "windows/FensterteilNetz.h"
#include "windows/ZubehoerZeilen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenstertest {

struct Netz {
    std::string name;
    std::vector<O2cArea::Face> flaechen;
};

class FensterSzene : public ::testing::Test {
protected:
    void SetUp() override
    {
        SzenenZustandZuruecksetzen();
        SzenenDienste::NeuerDurchlauf();
        TALVDeklarationen::DynHolzCounter = 100;
        konstruktor.SetPlayer(player);
        element.X = 5, element.Y = 2, element.wz = 0;
        element.KostenBauteile = std::make_shared<ColEinzelteil>();
        alterErzeuger = SzenenDienste::SetzeErzeuger([this](O2cArea& netz, const std::string& name, std::int32_t art) {
            netze.push_back({name, netz.faces()});
            return netz.CreateObject(name, art);
        });
        alterHandler = Meldung::SetzeHandler([this](const std::string& text, const std::string&, Meldung::Art) {
            meldungen.push_back(text);
        });
        bildfeld.Groesse(7000, 7000);
        sprossen.Groesse(7000, 7000);
        FeDiFunktionen::Vorschaubilder() = {&bildfeld, &sprossen};
    }
    void TearDown() override
    {
        SzenenDienste::SetzeErzeuger(alterErzeuger);
        Meldung::SetzeHandler(alterHandler);
        FeDiFunktionen::Vorschaubilder() = {};
        ZubehoerZeilen::Setzen(nullptr);
        TALVDeklarationen::Wintergarten.reset();
        SzenenZustandZuruecksetzen();
    }

    void bauen(CFenster& f) { f.Aktualisieren(player, &konstruktor, element); }
    // Where a single part builder puts its object.
    FensterteilNetz::Ziel ziel() { return {konstruktor, player, element}; }

    std::vector<std::string> kosten() const
    {
        std::vector<std::string> k;
        for (const auto& t : *element.KostenBauteile) k.push_back(t->Art);
        return k;
    }

    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    CFassadenelement element;
    std::vector<Netz> netze;
    std::vector<std::string> meldungen;
    BildflaecheAufzeichnung bildfeld, sprossen;
    SzenenDienste::Erzeuger alterErzeuger;
    Meldung::Handler alterHandler;
};

inline void erwarteEcke(const o2c::Vertex& v, double x, double y, double z, double u, double w, const std::string& was)
{
    EXPECT_NEAR(v.px, x, 1e-6) << was;
    EXPECT_NEAR(v.py, y, 1e-6) << was;
    EXPECT_NEAR(v.pz, z, 1e-6) << was;
    EXPECT_NEAR(v.u, u, 1e-6) << was;
    EXPECT_NEAR(v.v, w, 1e-6) << was;
}

} // namespace fenstertest
