#pragma once
// What the scene builders read of the conservatory model and of the main window, gathered in
// one small record so that scene code never includes the model or a window. The program fills
// it at start (the main view, the mesh constructor, a view of the segments) and keeps the
// values up to date when the model changes; tests fill their own.
#include "geometry/CPunkt.h"
#include "geometry/ColPunkt.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class O2CPlayer;
class O2cAreaConstructor;
class ColEinzelteil;

// One segment as the camera fitting and the dimension lines see it.
struct SegmentSicht {
    ColEinzelteil* Einzelteile = nullptr; // the segment's part list (not owned)
    std::string Bezeichnung;              // the segment's model name, e.g. "Solarknick"
    std::vector<CPunkt> FussbodenPunkte;  // the floor corners: the first points of its store

    std::int32_t AnzFussbodenPunkte() const { return static_cast<std::int32_t>(FussbodenPunkte.size()); }
    // 1-based, as the segment's own point store; 0 for an index outside the floor corners.
    double getPunktX(std::int32_t i) const { return gueltig(i) ? FussbodenPunkte[i - 1].X : 0.0; }
    double getPunktY(std::int32_t i) const { return gueltig(i) ? FussbodenPunkte[i - 1].Y : 0.0; }
    double getPunktZ(std::int32_t i) const { return gueltig(i) ? FussbodenPunkte[i - 1].Z : 0.0; }

private:
    bool gueltig(std::int32_t i) const { return i >= 1 && i <= AnzFussbodenPunkte(); }
};

// The eight camera values: reference point, eye point, tangent of the view angle, parallel.
struct KameraWerte {
    double Px = 0, Py = 0, Pz = 0;
    double EyeX = 0, EyeY = 0, EyeZ = 0;
    double tanw = 0;
    bool par = false;
};

struct SzenenKontext {
    // --- main window -----------------------------------------------------------------------
    O2CPlayer* Preview1 = nullptr;             // the main 3D view
    O2cAreaConstructor* O2cConst = nullptr;    // the one mesh constructor of the program
    bool EinrichtungsModus = false;            // furniture panel visible (furnishing mode on)

    // --- conservatory: current texture names (column 0 of the texture table) ----------------
    std::string Material_Rinne;
    std::string Material_DachHolz;
    std::string Material_DachHolzAussen;
    std::string Material_Rahmen;
    std::string Material_RahmenAussen;
    std::string Material_Fassade;
    std::string Material_FassadeAussen;
    std::string Material_Fussboden;
    std::string GlastexturDach; // may be empty

    // --- conservatory: gutter and downpipe ----------------------------------------------------
    ColPunkt Rinnenquerschnitt;              // X across, Y up, metres
    double RinnenVerschiebungNachUnten = 0;  // how far the free gutter moves down after its build
    double FallrohrDurchmesser = 0;          // metres

    // --- conservatory: size (the default box of an empty camera fit) -----------------------
    double Breite = 0;
    double Laenge = 0;
    double Hoehe = 0;

    // --- conservatory: dimension chains per view (0 off, any other value on) ----------------
    std::int32_t MasseVonVorne = 1;
    std::int32_t MasseVonOben = 1;
    std::int32_t MasseVonLinks = 0;
    std::int32_t MasseVonRechts = 1;

    // --- conservatory: values the camera fitting writes back ----------------------------------
    double Auswertbreite = 0;
    double Auswertlaenge = 0;
    // Called after the camera fitting wrote Auswertbreite and Auswertlaenge (may be empty).
    std::function<void(double breite, double laenge)> AuswertmasseGesetzt;

    // --- conservatory: the first stored camera set -------------------------------------------
    KameraWerte Kamera;

    // --- conservatory: segments, in collection order (empty function: no segments) ----------
    std::function<std::vector<SegmentSicht>()> Segmente;
    std::vector<SegmentSicht> SegmentListe() const { return Segmente ? Segmente() : std::vector<SegmentSicht>{}; }

    // --- conservatory: whole rebuild (may be empty; used by dialogs that change a setting) --
    std::function<void()> WintergartenAktualisieren;
};

// The program's one scene context.
inline SzenenKontext& Szene()
{
    static SzenenKontext kontext;
    return kontext;
}
