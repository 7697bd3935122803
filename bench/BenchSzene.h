#pragma once
// What the benchmarks share: the GUI application the text pictures of the dimension lines need
// (QT_QPA_PLATFORM=offscreen will do), a scene on its own player bound as the main view and
// undone at the end, and a new conservatory of the program's models with bar sections of
// realistic size and no dimension lines.
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"
#include "segments/SegmentRegistrierung.h"

#include <QGuiApplication>

inline void guiAnwendung()
{
    if (QGuiApplication::instance()) return;
    static int argc = 1;
    static char name[] = "talvenor_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication anwendung(argc, argv);
}

struct Szenenaufbau {
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    CWintergarten* wg = nullptr;

    Szenenaufbau()
    {
        guiAnwendung();
        SzenenZustandZuruecksetzen();
        ModellUmgebung::Setzen(nullptr);
        konstruktor.SetPlayer(player);
        Szene().Preview1 = &player;
        Szene().O2cConst = &konstruktor;
    }
    ~Szenenaufbau()
    {
        TALVDeklarationen::Wintergarten.reset();
        SegmentModelle::Zuruecksetzen();
        SzenenZustandZuruecksetzen();
    }
    Szenenaufbau(const Szenenaufbau&) = delete;
    Szenenaufbau& operator=(const Szenenaufbau&) = delete;
};

inline CWintergarten& modellwintergarten()
{
    SegmentModelle::Zuruecksetzen();
    SegmentfunktionenRegistrieren();
    CWintergarten& wg = CWintergarten::NeuesModell();
    wg.Szenenwerte.MasseVonVorne = wg.Szenenwerte.MasseVonOben = wg.Szenenwerte.MasseVonRechts = 0;
    wg.Szenenwerte.MasseVonLinks = 0;
    wg.BauPunktLw = 180;
    wg.DachSparren_b = 0.06, wg.DachSparren_h = 0.16, wg.Aussen_Sparren = 0.02;
    wg.RandSparren_b = 0.08, wg.RandSparren_h = 0.16, wg.Aussen_Randsparren = 0.02;
    wg.KehlSparren_b = 0.1, wg.KehlSparren_h = 0.18, wg.Aussen_Kehlsparren = 0.02;
    wg.DachRiegel_b = 0.12, wg.DachRiegel_h = 0.06, wg.Aussen_DachRiegel = 0.02;
    wg.Wandanschluss_b = wg.Wandanschluss_h = 0.12, wg.Aussen_Wandanschluss = 0.02;
    wg.Traufe_b = 0.12, wg.Traufe_h = 0.2, wg.Aussen_Traufe = 0.02;
    wg.Stuetzen_b = wg.Stuetzen_d = 0.12, wg.Aussen_Stuetzen = 0.02;
    return wg;
}
