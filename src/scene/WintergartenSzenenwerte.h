#pragma once
// The settings of the conservatory that the scene builders read (and the two extents that the
// camera fitting writes back). The conservatory model holds one record of this type as its own
// member, and the scene state points at the record of the current model, so every value has
// one place: the model. The scene never includes the model.
#include "geometry/ColPunkt.h"

#include <cstdint>
#include <string>

struct WintergartenSzenenwerte {
    // --- texture names (column 0 of the texture table) ---------------------------------------
    std::string Material_DachHolz, Material_Fassade, Material_Rahmen;
    std::string Material_DachHolzAussen, Material_FassadeAussen, Material_RahmenAussen;
    std::string Material_Fussboden, Material_Rinne;
    std::string GlastexturDach; // may be empty

    // --- gutter and downpipe ---------------------------------------------------------------------
    ColPunkt Rinnenquerschnitt;              // X across, Y up, metres
    double RinnenVerschiebungNachUnten = 0;  // how far the free gutter moves down after its build
    double FallrohrDurchmesser = 0;          // metres

    // --- size (also the default box of an empty camera fit) -----------------------------------
    double Breite = 0, Laenge = 0, Hoehe = 0;

    // --- dimension chains per view (0 off, any other value on) -------------------------------
    std::int32_t MasseVonVorne = 1;
    std::int32_t MasseVonOben = 1;
    std::int32_t MasseVonLinks = 0;
    std::int32_t MasseVonRechts = 1;

    // --- written by the camera fitting: the fitted box's width and depth plus 1 m -------------
    double Auswertbreite = 0;
    double Auswertlaenge = 0;

    // --- stored camera set 1: reference point, eye point, view angle tangent, parallel --------
    float Px = 0, Py = 0, Pz = 0, EyeX = 0, EyeY = 0, EyeZ = 0, tanw = 0;
    bool par = false;
};
