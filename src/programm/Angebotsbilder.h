#pragma once
// The view pictures of an offer print: each switched-on view rendered into its file in the
// print's folder (Angebotsausgabe::Druckordner, private to the process). The fitted views are
// drawn on white in parallel projection with only their own dimension lines, the two perspective
// views in central projection without any, the user's own view as set up (background, dimension
// lines, camera). Shadows, when switched on, only for the perspective views and the user's view.
// The main view is put back afterwards however it ends.
//
// Every picture of a view is removed first and rendered under a temporary name that replaces
// it only when complete, so a stale picture never prints.
//
// The rendering is a piece of long work of the model's environment: its progress goes view by
// view, and the window answers between the steps of a view and while a view's meshes go to the
// graphics card and its picture is drawn, which happens on the drawing thread where the platform
// allows (a progress window shows once the work lasts half a second). Each picture is drawn from
// a copy of the scene taken as its camera is fitted, at the view's proportions of the print's
// start: what the window does meanwhile (paints, timers, a resize, its activation) changes no
// picture.
#include "calculation/Angebotseinstellungen.h"

#include <string>

class CWintergarten;
class ModellUmgebung;
class O2CPlayer;

namespace Angebotsbilder {

// The picture height for a width: the view's aspect ratio, rounded half to even.
int Bildhoehe(int breite, int ansichtBreite, int ansichtHoehe);

// The size in pixels of the view the pictures take their proportions from.
struct Ansichtsgroesse {
    int breite = 0, hoehe = 0;
};

// Renders the switched-on views at the proportions of ansicht, the main view as the print began
// (a window resized while the work answers changes no picture); false and the reason in German
// when a picture fails (the pictures before it stay, the failed one and those after it are not
// written), false with no reason when the user ended the work (its progress window's Abbrechen).
// The view is put back as the user set it up, but with the red marking shown, also where the user
// had switched it off.
bool Rendern(CWintergarten& wg, O2CPlayer& player, ModellUmgebung& umgebung,
             const Angebotseinstellungen::Werte& werte, Ansichtsgroesse ansicht, std::string& fehler);
// The same at the proportions of player's view now.
bool Rendern(CWintergarten& wg, O2CPlayer& player, ModellUmgebung& umgebung,
             const Angebotseinstellungen::Werte& werte, std::string& fehler);

} // namespace Angebotsbilder
