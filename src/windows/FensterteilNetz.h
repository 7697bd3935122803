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
#include "windows/Farbtextur.h"

#include <array>
#include <cstdint>
#include <initializer_list>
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
    std::optional<std::int32_t> flags = std::nullopt; // set: these flags whatever the texture (the opaque pane's back)
    bool exportieren = true;           // handed to the export capture
};

struct Bauart {
    float neueFlaecheWert = 0;          // first value of NewArea (the sash frame's 0.001)
    Flaechenart art = Flaechenart::NachAnzahl;
    std::int32_t viereckFlags = 15;      // flags of an ImmerViereck face
    std::int32_t flagsOhneTextur = 17;   // material flags of a group without texture
    double transparenz = 0;              // a glass pane's: not 0 makes the material see-through
    std::int32_t farbe = 0xFFFFFF;       // material colour, red + 256·green + 65536·blue
    bool materialUeberPlayer = false;    // the created object's material written back with 1.01
    bool rahmenReihenfolge = false;      // shown and material set before it is recorded and placed
    std::optional<double> glasebene;     // moved along its own depth axis after the placement
};

// Parts of four-cornered faces only (shutter box and guides, widenings, sill).
inline constexpr Bauart Vierecke = [] {
    Bauart b;
    b.art = Flaechenart::ImmerViereck;
    return b;
}();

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

// Erzeugen and Einsetzen at the unit's placement point in the element; returns the player's id,
// or 0 without creating anything when no group holds a face.
std::int32_t Bauen(const Ziel& ziel, double lochbreite, const Bauart& bauart, const std::vector<Gruppe>& gruppen);

// A texture file of a part, or "" when it names no existing file (empty, or only a folder).
std::string VorhandeneTextur(const std::string& datei);

// The vertex of a 2D outline point (x across, h up) at depth y, with its texture coordinates.
void Ecke(ColPunkt& flaeche, double x, double y, double h, double u, double v);

// A face of corners (x, y, z, u, v), each added as by Ecke (u and v exchanged when uvGetauscht),
// appended to the group unless it shrank below three corners (a part of size 0).
void FlaecheAnfuegen(Gruppe& gruppe, std::initializer_list<std::array<double, 5>> ecken, bool uvGetauscht = false);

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
// An outline and its inner ring closed for the ring faces, and opened again however the build
// ends. An inner ring that comes out shorter than the closed outline gets its first point once
// more, so that its last ring faces close on it (and it keeps that point when opened again).
class GeschlosseneRinge {
public:
    GeschlosseneRinge(ColPunkt& aussen, ColPunkt& innen);
    ~GeschlosseneRinge();
    GeschlosseneRinge(const GeschlosseneRinge&) = delete;
    GeschlosseneRinge& operator=(const GeschlosseneRinge&) = delete;

private:
    ColPunkt& aussen_;
    ColPunkt& innen_;
};
std::vector<Gruppe> RingFlaechen(const ColPunkt& aussen, const ColPunkt& innen, double tiefe,
                                 const std::string& texturAussen, const std::string& texturInnen, const Ringart& art);

// The bounding box of a unit's outline (X along the unit, Y up). An outline of fewer than two
// points has none: the parts that stand on the box (shutter box, guides, widenings, sill) are
// then left out rather than built about the search's start values far off the unit.
struct Umrissbox {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};
std::optional<Umrissbox> UmrissBox(const ColPunkt& umriss);

// A box in front of and behind the frame's middle plane, split by it into two halves of five
// faces each: the outside half (front face at yAussen, bottom, top and both ends reaching to the
// middle plane; drawn into both front views) and the inside half (back face at yInnen, the
// rest alike). The shutter box and the frame widenings are such boxes. Texture lengths: u runs
// with the unit's X (xL · sx to xR · sx) on the front, back, bottom and top, over stirnU on the
// ends; v spans a fixed 0.2 m up the faces and reaches (-rahmenTiefe / 2 - 0.05) at the middle
// plane. Faces that shrink below three corners (a size of 0) are left out.
struct Kiste {
    double xL = 0, xR = 0, zU = 0, zO = 0;
    double yAussen = 0, yInnen = 0;
    double stirnU = 0;
    double rahmenTiefe = 0;
    bool uvGetauscht = false; // the side strips: their textures run upright
};
std::vector<Gruppe> KistenFlaechen(const Kiste& kiste, const Farbtextur& aussen, const Farbtextur& innen);
// ---- parts loaded from object files (hinges, handle, add-on objects) ----

// True when the path names no file: empty, or only a folder (a catalogue row without a file name).
bool NenntKeineDatei(const std::string& pfad);

// Loads an object file as a part of the unit: selected, recorded in the element, turned and moved
// onto the unit's placement point and shown; returns its id. A file the player will not load
// gives 0: nothing is selected, recorded or moved, and the player's reason is shown, once a pass.
std::int32_t ObjektEinsetzen(const Ziel& ziel, const Einbauort& ort, const std::string& datei);

} // namespace FensterteilNetz
