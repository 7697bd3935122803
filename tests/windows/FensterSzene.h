#pragma once
// The stage of the window 3D pass's tests: a headless player with its mesh constructor, and a
// facade element at (5, 2) with wz 0 and an empty list of cost parts. Every mesh created is
// recorded (name and faces), every message shown, and the two front views draw into recordings.
// The program-wide state the pass touches is set back afterwards.
#include "core/FeDiFunktionenDatensaetze.h"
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

#include <memory>
#include <string>
#include <vector>

namespace fenstertest {

struct FensterSzene {
    struct Netz {
        std::string name;
        std::vector<O2cArea::Face> flaechen;
    };

    FensterSzene()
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
    ~FensterSzene()
    {
        SzenenDienste::SetzeErzeuger(alterErzeuger);
        Meldung::SetzeHandler(alterHandler);
        FeDiFunktionen::Vorschaubilder() = {};
        ZubehoerZeilen::Setzen(nullptr);
        TALVDeklarationen::Wintergarten.reset();
        SzenenZustandZuruecksetzen();
    }
    FensterSzene(const FensterSzene&) = delete;
    FensterSzene& operator=(const FensterSzene&) = delete;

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

using Netz = FensterSzene::Netz;

inline void erwarteEcke(const o2c::Vertex& v, double x, double y, double z, double u, double w, const std::string& was)
{
    EXPECT_NEAR(v.px, x, 1e-6) << was;
    EXPECT_NEAR(v.py, y, 1e-6) << was;
    EXPECT_NEAR(v.pz, z, 1e-6) << was;
    EXPECT_NEAR(v.u, u, 1e-6) << was;
    EXPECT_NEAR(v.v, w, 1e-6) << was;
}

} // namespace fenstertest
