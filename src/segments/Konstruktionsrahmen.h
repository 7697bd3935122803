#pragma once
// What the end pieces add to the lean-to frame (LeantoRahmen): the side record of a mirrored
// piece, the check of its measures, the gutter and connections of an end piece, and the bar
// request of the end and corner family. A piece writes its points in its own frame (the joint to
// the chain at the origin, the piece at negative X on the left-hand end of the chain and at
// positive X on the right-hand end), then runs the lean-to frame's steps with these.
#include "model/CSegment.h"
#include "model/SegmentModelle.h"
#include "segments/BalkenRollen.h"
#include "segments/LeantoRahmen.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Konstruktionsrahmen {

// Which end of the chain a piece closes. Point numbers keep their meaning on both ends; the
// right-hand piece is the left-hand one mirrored in X.
struct Seite {
    bool links = true;

    double vorzeichen() const { return links ? -1 : 1; }
    // The piece's free end and the end joined to the chain, as sides of the segment.
    BalkenRollen::Seite aussen() const { return links ? BalkenRollen::Seite::Links : BalkenRollen::Seite::Rechts; }
    BalkenRollen::Seite verbunden() const { return links ? BalkenRollen::Seite::Rechts : BalkenRollen::Seite::Links; }
    // Of a pair of side switches (…Links, …Rechts): the one of the free end, the one of the joint.
    template <class T>
    T amAussenende(T linkesEnde, T rechtesEnde) const { return links ? linkesEnde : rechtesEnde; }
    template <class T>
    T amVerbundenenEnde(T linkesEnde, T rechtesEnde) const { return links ? rechtesEnde : linkesEnde; }
    // The free end's point comes first along the chain on the left-hand end, second on the right.
    std::pair<std::int32_t, std::int32_t> vonLinks(std::int32_t aussenPunkt, std::int32_t verbundenPunkt) const
    {
        return links ? std::pair{aussenPunkt, verbundenPunkt} : std::pair{verbundenPunkt, aussenPunkt};
    }
};

Seite SeiteVon(SegmentModelle::Seite seite);

// A piece needs a depth above 0 and finite measures: otherwise it raises one German TalvError
// before anything of the segment changes. tiefen names the depths the piece divides by.
void MassePruefen(const CSegment& s, std::initializer_list<std::pair<const char*, double>> tiefen);

// The division fractions of rafters (across Breite) and transoms (across Tiefe), computed before
// anything changes so that a list that cannot be divided leaves the segment as it was.
struct Teilungen {
    std::vector<double> breite, tiefe;
};
Teilungen TeilungenBerechnen(const CSegment& s, LeantoRahmen::Zaehlrichtung breite);

// Steps 5 to 8 of an end piece: the gutter on the two overhang eaves points from left to right,
// the floor count, both connections (the joint at the origin, the other at the piece's far end)
// and the division reference measures.
void Endwerte(CSegment& s, const Seite& seite, std::int32_t aussenTraufe, std::int32_t verbundeneTraufe,
              std::int32_t anzFussbodenPunkte);

// A bar of the end and corner family: transoms cut plumb at both ends, transoms and wall plate
// taking the pitch with the sign of the side, the roles fixed to one side mirrored on the right.
BalkenRollen::Auftrag Auftrag(const CSegment& s, const Seite& seite, BalkenRollen::Rolle rolle, const SegmentPunkt& a,
                              const SegmentPunkt& b, BalkenRollen::Seite lage = BalkenRollen::Seite::Mitte);

// Steps 11 to 14: the roof glass on the overhang points, the floor, the facades when missing and
// their layout. fassaden are the point tuples of the left-hand piece, from left to right; the
// right-hand piece mirrors them: the facades in reverse order, each with its corners swapped, so
// that on both ends they run from left to right.
void Abschliessen(CSegment& s, const Seite& seite, std::initializer_list<std::int32_t> glas,
                  const std::vector<std::array<std::int32_t, 6>>& fassaden);

// The inner rafters at the fractions f from the overhang's eaves e0 towards e1 and from its wall
// top w0 towards w1 (the same fraction on both edges, so that they fan out where the edges differ).
void Teilungssparren(CSegment& s, const Seite& seite, const std::vector<double>& anteile, std::int32_t e0,
                     std::int32_t e1, std::int32_t w0, std::int32_t w1);

// The top of a post standing against the wall, lowered by tan(DN) × Stuetzen_b under the roof.
SegmentPunkt Wandstuetzenkopf(const CSegment& s, const SegmentPunkt& oben);

// What an end piece gives the frame: its own steps and numbers. Bauen runs the frame's steps in
// order around them.
struct Endstueck {
    using Schritt = void (*)(CSegment& s, const Seite& seite);
    using Teilung = void (*)(CSegment& s, const Seite& seite, const std::vector<double>& anteile);
    // Where listed rafter bay sizes are counted from, on the left-hand and the right-hand end.
    LeantoRahmen::Zaehlrichtung teilungLinks, teilungRechts;
    Schritt punkte, ueberstand; // steps 1 to 4 in the piece's own frame
    std::int32_t aussenTraufe, verbundeneTraufe, anzFussbodenPunkte; // steps 5 to 8
    // Step 10 on the placed points, in this order.
    Schritt randsparren;
    Teilung sparren, dachriegel;
    Schritt wandUndTraufe, stuetzen;
    std::initializer_list<std::int32_t> glas;          // step 11
    std::vector<std::array<std::int32_t, 6>> fassaden; // steps 13 and 14, of the left-hand piece
};
void Bauen(CSegment& s, const std::string& wo, SegmentModelle::Seite seite, const Endstueck& modell);

} // namespace Konstruktionsrahmen

// The slanted end piece "Modell 7" (Modell7.cpp).
void Konstruiere_Modell7(CSegment& s, const std::string& wo, SegmentModelle::Seite seite);
// The bevelled end piece "Modell 2a" (Modell2a.cpp).
void Konstruiere_Modell2a(CSegment& s, const std::string& wo, SegmentModelle::Seite seite);
// The bevelled end piece with free widths "Modell 2a vari." (Modell2a.cpp).
void Konstruiere_Modell2avariabel(CSegment& s, const std::string& wo, SegmentModelle::Seite seite);
