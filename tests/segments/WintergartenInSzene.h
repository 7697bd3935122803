#pragma once
// A new conservatory ("1. Grundmodell", built and marked) in a headless player bound as the main
// view, with the members' cross-sections its models need. For the tests of whatever works on a
// whole conservatory.
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"
#include "segments/SegmentRegistrierung.h"

namespace segmenttest {

// The conservatory alone, in a program already wired around the view player (the program's own
// composition, or neuerWintergartenInSzene below).
inline CWintergarten& neuerWintergarten(O2CPlayer& player)
{
    player.SetViewSize(800, 600);
    auto& wg = CWintergarten::NeuesModell();
    wg.DachSparren_b = 0.06, wg.DachSparren_h = 0.16;
    wg.RandSparren_b = 0.08, wg.RandSparren_h = 0.16;
    wg.DachRiegel_b = 0.12, wg.DachRiegel_h = 0.06;
    wg.Wandanschluss_b = wg.Wandanschluss_h = 0.12;
    wg.Traufe_b = 0.12, wg.Traufe_h = 0.2;
    wg.Stuetzen_b = wg.Stuetzen_d = 0.12;
    wg.NeuerWintergarten();
    return wg;
}

// The segment models and the scene bound to the view by hand, for the layers below the program.
inline CWintergarten& neuerWintergartenInSzene(O2CPlayer& player, O2cAreaConstructor& konstruktor)
{
    konstruktor.SetPlayer(player);
    Szene().Preview1 = &player;
    Szene().O2cConst = &konstruktor;
    SegmentModelle::Zuruecksetzen();
    SegmentfunktionenRegistrieren();
    return neuerWintergarten(player);
}

} // namespace segmenttest
