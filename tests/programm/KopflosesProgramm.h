#pragma once
// The program as the main window builds it (Programmaufbau), around a headless main view instead
// of the window's. For the tests that need the program's own wiring; call Einrichten in SetUp.
#include "offers/Positionsbearbeitung.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "programm/Programmaufbau.h"

#include <memory>

struct KopflosesProgramm {
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    std::unique_ptr<Programmaufbau> programm;

    void Einrichten(Positionsbearbeitung& positionen = Positionsbearbeitung::Aktuell())
    {
        programm = std::make_unique<Programmaufbau>(Programmaufbau::Teile{positionen, &player, &konstruktor, nullptr});
    }
};
