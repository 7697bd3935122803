#pragma once
// A new conservatory ("1. Grundmodell", built and marked) in the program without its window around
// a headless main view, for the tests of the view commands and of the menu's check marks. Messages are recorded.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "platform/player/O2CPlayer.h"
#include "offers/Positionsbearbeitung.h"
#include "platform/player/O2cAreaConstructor.h"
#include "programm/Programmaufbau.h"
#include "scene/SzenenZustand.h"
#include "segments/WintergartenInSzene.h"
#include "ui/main/HauptfensterBefehle.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class HauptMenueSzene : public ::testing::Test {
protected:
    void SetUp() override
    {
        SzenenZustandZuruecksetzen();
        programm = std::make_unique<Programmaufbau>(
            Programmaufbau::Teile{Positionsbearbeitung::Aktuell(), &player, &konstruktor, nullptr});
        alt = Meldung::SetzeHandler([this](const std::string& t, const std::string& titel, Meldung::Art) {
            meldungen.push_back(titel + "|" + t);
        });
        wg = &segmenttest::neuerWintergarten(player);
        meldungen.clear(); // a build without texture files may say so; the tests look at their own
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alt);
        TALVDeklarationen::Wintergarten.reset();
        ModellUmgebung::Setzen(nullptr);
        SegmentModelle::Zuruecksetzen();
        SzenenZustandZuruecksetzen();
    }

public:
    struct Kamera {
        std::array<float, 7> werte{};
        bool par = false;
    };
    Kamera kamera() const
    {
        Kamera k;
        auto& w = k.werte;
        player.GetCamera(w[0], w[1], w[2], w[3], w[4], w[5], w[6], k.par);
        return k;
    }

protected:
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    std::unique_ptr<Programmaufbau> programm;
    CWintergarten* wg = nullptr;
    std::vector<std::string> meldungen;
    Meldung::Handler alt;
};

// The main window's commands with its own ones (files, frames, dialogs) doing nothing: the tests
// run the others.
struct Befehle : HauptfensterBefehle {
    void Neu() override {}
    void Oeffnen() override {}
    void Speichern() override {}
    void SpeichernUnter() override {}
    void Beenden() override {}
    void OnlineGenerator() override {}
    void Einrichtungsmodus() override {}
    void EinrichtungsobjekteImportieren() override {}
    void SegmentHinzufuegen() override {}
    void FreieFassadeEinfuegen() override {}
    void FreieBauteileEinfuegen() override {}
    void BalkonplatteEinfuegen() override {}
    void BalkonplatteLoeschen() override {}
};
