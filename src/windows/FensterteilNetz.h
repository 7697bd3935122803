#pragma once
// How an area-built part of a window unit becomes a placed player object: its faces are emitted
// into one mesh with one material (flags set per face group), drawn into the front views,
// captured for the export, created under the next generated name, recorded in the facade
// element and turned and moved into it. The builders differ only in the values of Bauart.
//
// The unit's local frame: X along the unit from 0 to Lochbreite, Y the depth (0 in the middle of
// the outer frame, + outside), Z the height. Local X = Lochbreite / 2 stands on the element's
// reference point; +X points along the element's direction + 180.
#include "geometry/ColPunkt.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CFassadenelement;
class O2CPlayer;
class O2cAreaConstructor;

namespace FensterteilNetz {

// Where the parts of one build go: the mesh constructor, the player and the marked element.
struct Ziel {
    O2cAreaConstructor& konstruktor;
    O2CPlayer& player;
    CFassadenelement& element;
};

enum class Flaechenart { NachAnzahl, ImmerViereck, ImmerPolygon };
// Which front views a face group is drawn into.
enum class Zeichnen2D { Nicht, BeideBilder, NurFeldaufteilung };

// Faces emitted with one texture file (full path, "" for none) and one flags setting.
struct Gruppe {
    std::vector<ColPunkt> flaechen;
    std::string textur;
    Zeichnen2D zeichnen = Zeichnen2D::Nicht;
};

struct Bauart {
    float neueFlaecheWert = 0;          // first value of NewArea (the sash frame's 0.001)
    Flaechenart art = Flaechenart::NachAnzahl;
    std::int32_t viereckFlags = 15;      // flags of an ImmerViereck face
    std::int32_t flagsOhneTextur = 17;   // material flags of a group without texture
    std::int32_t farbe = 0xFFFFFF;       // material colour, red + 256·green + 65536·blue
    bool materialUeberPlayer = false;    // the created object's material written back with 1.01
    bool rahmenReihenfolge = false;      // shown and material set before it is recorded and placed
    std::optional<double> glasebene;     // moved along its own depth axis after the placement
};

// The placement point of the unit in the element (plan metres).
struct Einbauort {
    double px = 0, py = 0, drehung = 0; // drehung = the element's wz + 180
};
Einbauort Ort(const CFassadenelement& element, double lochbreite);

// Emits the groups into a new mesh and creates it under the next generated name; returns the
// player's id (0 or -1: nothing was created). The counter grows also when the creation fails.
std::int32_t Erzeugen(const Ziel& ziel, const Einbauort& ort, const Bauart& bauart, const std::vector<Gruppe>& gruppen);

// Records, shows and places a created object; an id of 0 or below does nothing.
void Einsetzen(const Ziel& ziel, const Einbauort& ort, const Bauart& bauart, std::int32_t id);

// A texture file of a part, or "" when it names no existing file (empty, or only a folder).
std::string VorhandeneTextur(const std::string& datei);

// The vertex of a 2D outline point (x across, h up) at depth y, with its texture coordinates.
void Ecke(ColPunkt& flaeche, double x, double y, double h, double u, double v);

// The faces of a ring between a closed outline and its closed inner ring (point i of the inner
// ring belongs to point i of the outline), tiefe deep about depth 0: the outside half (front
// ring, outer side, inner side; drawn into both front views) and the inside half (back ring,
// outer side, inner side). Neighbouring ring faces meet on the line from an outer to its inner
// corner, so every corner is mitred. Only the edges both rings have are built. The outer frame
// and the sash frames differ in the inner side's running direction and the back ring's order.
struct Ringart {
    bool innenseiteGedreht = false;    // outside half's inner side runs from its front edge
    bool rueckringRueckwaerts = false; // back ring from the last edge to the first
};
std::vector<Gruppe> RingFlaechen(const ColPunkt& aussen, const ColPunkt& innen, double tiefe,
                                 const std::string& texturAussen, const std::string& texturInnen, const Ringart& art);

// ---- parts loaded from object files (hinges, handle, add-on objects) ----

// True when the path names no file: empty, or only a folder (a catalogue row without a file name).
bool NenntKeineDatei(const std::string& pfad);

// Loads an object file as a part of the unit: selected, recorded in the element, turned and moved
// onto the unit's placement point and shown; returns its id. A file the player will not load
// gives 0: nothing is selected, recorded or moved, and the player's reason is shown, once a pass.
std::int32_t ObjektEinsetzen(const Ziel& ziel, const Einbauort& ort, const std::string& datei);

} // namespace FensterteilNetz
