#pragma once
// Camera fitting to named views: the box around every part of every segment decides the view
// reference point, the eye point and the view angle of the front, back, left, right, top and the
// two oblique front views; any other name gives a perspective overview.
#include "platform/player/PlayerScene.h"
#include "scene/SzenenZustand.h"

#include <string>

class O2CPlayer;

namespace Funktionen {

// A box in metres, empty at the start (minima +10000, maxima -10000); each axis widens on its own.
struct Ausdehnung {
    double Xmin = 10000, Xmax = -10000;
    double Ymin = 10000, Ymax = -10000;
    double Zmin = 10000, Zmax = -10000;

    void Aufnehmen(double x, double y, double z);
    // True while nothing has been taken in.
    bool Leer() const { return Xmin > Xmax || Ymin > Ymax || Zmin > Zmax; }
};

// The box over the end points x1 … z2 of all parts of all segments, every kind included. With no
// parts at all it is the box of the conservatory's default size (Breite × Laenge × Hoehe of the
// current conservatory, 3 × 3 × 2.5 m for each size that is not set), standing on the ground with
// its front edge on the X axis and centred on the Y axis, so an empty scene is still seen from
// nearby. The box of the parts is kept and found again while no segment's part list has changed
// (ColEinzelteil::Stand): every window built fits it anew.
Ausdehnung TeileBox(const SzenenZustand& szene);

// The camera for view name ansicht (compared exactly): the box, the aspect (width / height) of
// the main view and the stored parallel flag.
KameraWerte KameraFuerAnsicht(const std::string& ansicht, const Ausdehnung& box, float aspekt, bool parallel);

// The overview ("Alles", any name that is not a named view) as the player looks now: the view
// reference point is the box's centre and the eye stays on the present line of sight, moved so
// that every corner of the box lies within the view (perspective, the overview's view angle) with
// a small margin. Without a side to look from (eye on the reference point, or looking more than
// 80° up or down, as the top view does) the fixed overview of KameraFuerAnsicht.
KameraWerte UebersichtEinpassen(const Ausdehnung& box, const o2c::Camera& jetzt, float aspekt);

// Stores the width and depth of TeileBox plus 1 m in the current conservatory's Auswertbreite and
// Auswertlaenge (nowhere while there is none); the box.
Ausdehnung AuswertmasseSetzen();

// Width / height of a view of breite × hoehe pixels, single precision; a view without height or
// width counts as square.
float Seitenverhaeltnis(int breite, int hoehe);

// Fits the camera of player to the view: AuswertmasseSetzen, then sets the camera in one call.
// The overview also takes in the dimension lines shown. The camera fits the main view's
// proportions, or aspekt (width / height) where given (a picture of other proportions).
void KameraEinpassen(O2CPlayer& player, const std::string& ansicht);
void KameraEinpassen(O2CPlayer& player, const std::string& ansicht, float aspekt);

} // namespace Funktionen
