#pragma once
// Dimension lines: black bars with end ticks and a number plate stating the length in
// millimetres, drawn as ordinary objects of the main 3D view next to the conservatory. There are
// four sets, one per view direction (front, top, left, right), each with two chains of partial
// dimensions and two overall dimensions over the characteristic coordinates of the conservatory.
#include "scene/FunktionenKameraEinpassen.h"
#include "scene/SzenenZustand.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class O2CPlayer;

namespace Funktionen {

// The ids of the dimension objects drawn are kept in the scene state (Szene().BemassungsObjekte
// and AnzahlBemassungsObjekte).

enum class Bemassungsansicht { Oben, Vorne, Links, Rechts };

// One dimension line to draw, from point 1 to point 2, with the routine of its view.
struct Masslinie {
    Bemassungsansicht ansicht;
    float x1, y1, z1, x2, y2, z2;
    // The number it states, in whole millimetres; none: its length's (Zahlen::Masszahl).
    std::optional<std::int32_t> Zahl{};
    // How far its number plate stands from the middle of the line, towards point 2 (metres): a
    // chain's plates move aside along it where one would run into its neighbour's.
    double Textversatz = 0;
};

// What the dimensioning collects: the extent of the conservatory (floor and glass parts left
// out) and the three coordinate lists, sorted ascending, without duplicates and thinned.
struct BemassungsWerte {
    Ausdehnung box;
    std::vector<double> X, Y, Z;
};

// Collects from the segments of the scene state: every eaves, the first three rafters of a kinked
// roof ("Solarknick"), each segment's extent along an axis where it is at least 0.3 m, and the
// floor corners.
BemassungsWerte BemassungsWerteSammeln(const SzenenZustand& szene);

// The lines of the enabled views, in drawing order (top, front, left, right; within a view the
// first chain, its overall line, the second chain, its overall line), each with its number,
// computed from the values in double precision: every part of a chain and every overall line,
// across the plan as up a wall, states its own length alone, a half to the even millimetre
// (Zahlen::Masszahl): two segments of 1234,5 mm side by side read 1234 | 1234 over 2469, a wall of
// 3001 under eaves of 2000,5 reads 2000 | 1000 over 3001. The segment panel and the calculation
// show and price the same lengths by Zahlen::Millimeter, a half away from zero (1235). Nothing
// when no part gave the conservatory an extent.
std::vector<Masslinie> Masslinien(const BemassungsWerte& werte, bool vorne, bool oben, bool links, bool rechts);

// zeigen false: only BemassungLoeschen, whatever the view flags say. zeigen true: draws the
// enabled views into the main view without removing earlier dimension objects. zwischendurch,
// where given, runs between two lines (or two objects removed): the long work that draws the
// lines of a large conservatory (a print's views) lets its window answer there.
void BemassungAktualisieren(bool zeigen, bool vorne, bool oben, bool links, bool rechts,
                            const std::function<void()>& zwischendurch = {});

// One dimension line from (x1, y1, z1) to (x2, y2, z2) for its view, drawn into player through the
// program's mesh constructor (which must be bound to player); its ids are appended to
// Szene().BemassungsObjekte. Nothing is drawn when the length rounds to less than 1 mm.
void MasslinieZeichnen(O2CPlayer& player, const Masslinie& linie);

// Hides every dimension object in the main view, clears the entries and sets the count to 0;
// zwischendurch as above.
void BemassungLoeschen(const std::function<void()>& zwischendurch = {});

} // namespace Funktionen
