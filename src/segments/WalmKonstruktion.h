#pragma once
// The frame every hipped piece follows (the hipped ends, the hipped corners, the outer house
// corner): its points in the segment's own frame (house wall along X, garden at −Y, the joined
// wall corner at the origin), the overhang copy with the eaves points moved out and lowered, the
// pitch, the gutter along the moved eaves, the connections, one placement on the chain, then the
// bars through BalkenRollen (family Walm), the division loops, one roof pane a plane, the floor
// and the facades with their links to the chain. A model writes its point table and calls the
// steps in order; what it computes on its own (overhang corners, transom ends) stays in its file.
// The lean-to frame lends the guarded build, the division fractions, the floor and the facades.
// Lengths metres, angles degrees; the pitch is single precision as the roof's results depend on it.
#include "model/CSegment.h"
#include "model/SegmentModelle.h"
#include "segments/BalkenRollen.h"
#include "segments/LeantoRahmen.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace WalmKonstruktion {

// Registers a hipped model. A build either completes or leaves the segment and the chain as they
// were: no part, member, point, building point or new facade of a failed build stays, and the
// error goes on to the construction, which reports it once.
void Registrieren(std::initializer_list<std::string> namen, SegmentModelle::Seite seite,
                  SegmentModelle::Modellfunktion modell);

// The members a model reads, checked before anything changes; each failed check raises a German
// TalvError naming the member. Lengths must be finite and within the size of a building;
// Positiv also refuses 0 and negative values, NichtNegativ negative ones.
enum class Regel { Endlich, Positiv, NichtNegativ };
struct Mass {
    const char* name;
    double wert;
    Regel regel;
};
void MassePruefen(std::initializer_list<Mass> masse);
// Bay sizes (millimetres) of a division set: finite and not negative.
void FeldmassePruefen(const ColZahl& feldmasse, const char* name);
// Raises a German TalvError when a divisor of the geometry is (nearly) 0.
void TeilerPruefen(double teiler, const char* was);

// The side of a mirrored model (the hipped ends): the left member extends towards −X, the right
// one is its mirror towards +X with the sides a role fixes exchanged.
struct Seite {
    bool links = true;
    double x() const { return links ? -1.0 : 1.0; }
    // The joined side of the piece and its outer side, as the bar emitter names them.
    BalkenRollen::Seite verbunden() const { return links ? BalkenRollen::Seite::Rechts : BalkenRollen::Seite::Links; }
    BalkenRollen::Seite aussen() const { return links ? BalkenRollen::Seite::Links : BalkenRollen::Seite::Rechts; }
    // A connection angle of the left member as the right member has it.
    double winkel(double a) const { return links ? a : 180 - a; }
};

// Steps 1 and 2: main points 1 … n, both counts n, the overhang copy of every point.
void Punkte(CSegment& s, std::initializer_list<SegmentPunkt> punkte);
// Step 3: the elevation from main point von up to main point nach, single precision.
float Neigung(const CSegment& s, std::int32_t von, std::int32_t nach);
// Step 4: how far an eaves point moved out by ueberstand drops in the plane of pitch dn.
double Absenkung(float dn, double ueberstand);
// A point of the overhang copy, writable (1 … its count).
SegmentPunkt& Ueberstand(CSegment& s, std::int32_t i);
// Step 5: the gutter points, copies of the given overhang points in that order.
void Rinnenpunkte(CSegment& s, std::initializer_list<std::int32_t> ueberstandPunkte);
// Step 6: floor count (half the points) and both connections with their angles, both open.
void Anschluesse(CSegment& s, SegmentPunkt links, double linksWz, SegmentPunkt rechts, double rechtsWz);

// A bar request of the hipped family between two points with the segment's angle and pitch.
BalkenRollen::Auftrag Auftrag(const CSegment& s, BalkenRollen::Rolle rolle, const SegmentPunkt& a,
                              const SegmentPunkt& b, BalkenRollen::Seite seite = BalkenRollen::Seite::Mitte);
// A transom whose section is turned about its axis by drehung (positive: as the pitch turns the
// left member's transoms, which run from the hip to the joined side).
BalkenRollen::Auftrag Riegel(const CSegment& s, const SegmentPunkt& a, const SegmentPunkt& b, float drehung,
                             BalkenRollen::Familie familie = BalkenRollen::Familie::Walm);
// A post with its angle about the vertical.
BalkenRollen::Auftrag Stuetze(const CSegment& s, BalkenRollen::Rolle rolle, const SegmentPunkt& fuss,
                              const SegmentPunkt& kopf, BalkenRollen::Seite seite, double winkel);
// Makes bar and covers when schalter is on.
void Balken(CSegment& s, const BalkenRollen::Auftrag& auftrag, bool schalter = true);
// The eaves beams of the piece in their order, then their covers in the same order.
void Traufen(CSegment& s, const std::vector<BalkenRollen::Auftrag>& traufen);

// Step 9: the division fractions of one set. Aufwaerts adds the bays from 0 and stops at 1;
// Abwaerts starts from 1, subtracts them and stops at 0 (an even division counts up in both).
enum class Zaehlung { Aufwaerts, Abwaerts };
std::vector<double> Teilung(const ColZahl& feldmasse, std::int32_t anzahl, double bezugsmass,
                            Zaehlung zaehlung = Zaehlung::Aufwaerts);

// Where the line a1–a2 crosses the line b1–b2 in plan (Z taken as 0). vorgabe stands where the
// lines do not cross or one shrinks to a point, so a model gives the point its regular case means.
SegmentPunkt Schnitt(const SegmentPunkt& a1, const SegmentPunkt& a2, const SegmentPunkt& b1, const SegmentPunkt& b2,
                     SegmentPunkt vorgabe);

// Step 10: one pane "Glas" a roof plane on the given overhang points, when MitGlas is on.
void Glas(CSegment& s, std::initializer_list<std::initializer_list<std::int32_t>> ebenen);

// Steps 11 to 14: the floor, the facades the segment lacks (each linked to the one before it and
// the outer one to the chain neighbour's facade on its side), then the layout of every facade.
// wo decides the side of the links: exactly "links" is the left side.
void FussbodenUndFassaden(CSegment& s, const std::string& wo, const std::vector<LeantoRahmen::Fassadentupel>& tupel);

} // namespace WalmKonstruktion
