#pragma once
// A conservatory with known member sizes and textures, a carrier segment whose main points are
// written by hand, and free parts whose nodes name points of it. The free parts are built through
// the model table, as the program builds them.
#include "../model/ModellSzenenTest.h"

#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/SegmentModelle.h"
#include "segments/SegmentRegistrierung.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace freiesBauteilTest {

// Member sizes, all different, so that a value taken from the wrong member shows.
constexpr double RandSparrenB = 0.12, RandSparrenH = 0.2, AussenTraufe = 0.015, AussenRandsparren = 0.025;
constexpr double SparrenB = 0.06, SparrenH = 0.16, AussenSparren = 0.02;
constexpr double RiegelB = 0.09, RiegelH = 0.05, AussenRiegel = 0.01;
constexpr double WandB = 0.08, WandH = 0.11, AussenWand = 0.012;
constexpr double TraufeB = 0.14, TraufeH = 0.13;
constexpr double StuetzenB = 0.1, StuetzenD = 0.11, AussenStuetzen = 0.013;

// The carrier's main points, conservatory coordinates: a bay 2 m wide and 3 m deep.
//  1 (0, 0, 0)    2 (0, 0, 2.5)   3 (2, 0, 0)    4 (2, 0, 2.5)   5 (2, −1, 0)   6 (0, −1, 0)
//  7 (0, −3, 2)   8 (2, −3, 2)    9 (0, 0, 3)   10 (2, 0, 3)    11 (1, −1.5, 0) 12 (2, −3, 0)
inline const std::vector<std::array<double, 3>> TraegerPunkte = {
    {0, 0, 0},  {0, 0, 2.5},  {2, 0, 0}, {2, 0, 2.5}, {2, -1, 0},   {0, -1, 0},
    {0, -3, 2}, {2, -3, 2},   {0, 0, 3}, {2, 0, 3},   {1, -1.5, 0}, {2, -3, 0},
};

} // namespace freiesBauteilTest

class FreiesBauteilTest : public ModellSzenenTest {
protected:
    void SetUp() override
    {
        ModellSzenenTest::SetUp();
        SegmentModelle::Zuruecksetzen();
        SegmentfunktionenRegistrieren();
        using namespace freiesBauteilTest;
        wg->RandSparren_b = RandSparrenB, wg->RandSparren_h = RandSparrenH;
        wg->Aussen_Traufe = AussenTraufe, wg->Aussen_Randsparren = AussenRandsparren;
        wg->DachSparren_b = SparrenB, wg->DachSparren_h = SparrenH, wg->Aussen_Sparren = AussenSparren;
        // Hip and valley rafters of their own size: a free one takes the common rafter's.
        wg->GratSparren_b = 0.3, wg->GratSparren_h = 0.4, wg->Aussen_Gratsparren = 0.05;
        wg->KehlSparren_b = 0.35, wg->KehlSparren_h = 0.45, wg->Aussen_Kehlsparren = 0.06;
        wg->DachRiegel_b = RiegelB, wg->DachRiegel_h = RiegelH, wg->Aussen_DachRiegel = AussenRiegel;
        wg->Wandanschluss_b = WandB, wg->Wandanschluss_h = WandH, wg->Aussen_Wandanschluss = AussenWand;
        wg->Traufe_b = TraufeB, wg->Traufe_h = TraufeH;
        wg->Stuetzen_b = StuetzenB, wg->Stuetzen_d = StuetzenD, wg->Aussen_Stuetzen = AussenStuetzen;
        wg->TexturDateinameDach = "dach.bmp", wg->TexturDateinameDachAussen = "dachaussen.bmp";
        wg->TexturDateinameRahmen = "rahmen.bmp", wg->TexturDateinameRahmenAussen = "rahmenaussen.bmp";
        wg->TexturDateinameGlasDach = "glasdach.bmp", wg->GlasTransparenzDach = 0.6;
        wg->Szenenwerte.Rinnenquerschnitt = punkte({{-0.05, 0.05, 0}, {-0.05, 0, 0}, {0.05, 0, 0}, {0.05, 0.05, 0}});
        wg->Szenenwerte.FallrohrDurchmesser = 0.08;
        wg->BauPunktRx = 2, wg->BauPunktRy = -1, wg->BauPunktRw = 30;
        // The program binds its mesh constructor to the main view once at start.
        konstruktor.SetPlayer(player);
        // A floor needs its material in the texture table.
        TALVDeklarationen::AnzahlTexturenFB = 1;
        TALVDeklarationen::WintergartenTexturen[1] = {"Fliese", "fliese"};
        wg->Szenenwerte.Material_Fussboden = "Fliese";

        traeger = segment("Traeger");
        for (const auto& p : TraegerPunkte) punkt(traeger->SegmentPunkte, traeger->anzSegmentPunkte, p[0], p[1], p[2]);
    }

    void TearDown() override
    {
        TALVDeklarationen::WintergartenTexturen = {};
        TALVDeklarationen::AnzahlTexturenFB = 0;
        ModellSzenenTest::TearDown();
    }

    // A free part of the kind with one node a carrier point, in this order (not yet built).
    SegmentZeiger freiesBauteil(const std::string& art, std::initializer_list<std::int32_t> knoten,
                                const SegmentZeiger& auf = nullptr)
    {
        auto s = segment("FreiesBauteil_" + art);
        s->wo = "rechts";
        for (const std::int32_t k : knoten) knotenAnfuegen(*s, auf ? auf : traeger, k);
        return s;
    }
    static void knotenAnfuegen(CSegment& s, const SegmentZeiger& besitzer, double punkt)
    {
        // The main window stores 0 as the node's own coordinates.
        const auto k = s.Knoten.Add(0, 0, 0);
        k->Tag = SegmentHandle::AlsTag(besitzer);
        k->V = punkt;
    }

    static double grad(double gegenkathete, double ankathete)
    {
        return std::atan(gegenkathete / ankathete) * 180 / 3.14159275180032;
    }

    SegmentZeiger traeger;
};
