#pragma once
// The hipped corner pieces whose roof planes all rise to one high point on the wall above the
// joined corner: the rectangle "Modell 4 halb", the rectangle with a cut corner "Modell 5 halb"
// and the quarter dodecagon "Modell 8 halb". One procedure serves both sides: the side only places
// the piece, links its facades and (quarter dodecagon) turns its corner posts. What the three
// share beyond the hipped frame lives here: the overhang pair kept on the hip, the rafters fanning
// out from the high point, the level transoms of a plane, and the whole bar sequence of the
// three-plane pieces.
#include "model/CSegment.h"
#include "segments/WalmKonstruktion.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace Walmecke {

// Main point i and overhang point i of the piece.
inline const SegmentPunkt& P(const CSegment& s, std::int32_t i) { return s.Punkt(i); }
inline const SegmentPunkt& U(const CSegment& s, std::int32_t i) { return LeantoRahmen::Ueberstand(s, i); }

// The depths, heights and overhang pair of the rectangles and every division set, checked before
// anything changes. An overhang may be negative (the eaves move in), but not past the high point.
void RechteckPruefen(const CSegment& s);
// Bay sizes of all six division sets.
void FeldmassePruefen(const CSegment& s);

// Ties the side overhang to the front overhang so that the overhang corner stays on the hip:
// a positive front overhang wins and the side one follows as laenge × Re / tiefe; the side one
// counts only while the front one is exactly 0. laenge and tiefe are the plan runs of the side
// and of the front plane. Both members are written back (kept only when the build completes).
void UeberstaendeAusgleichen(CSegment& s, double laenge, double tiefe);

// The rafters of one plane: from each division point of the overhang eaves ua → ub up to the
// overhang point hoch, each followed by its cover.
void Sparren(CSegment& s, const ColZahl& feldmasse, std::int32_t anzahl, double bezugsmass, std::int32_t ua,
             std::int32_t ub, std::int32_t hoch);

// The transoms of one plane, on the main points: level, from the line von → hoch to the line
// nach → hoch at the same fraction, both ends at the height of the end on hoehe → hoch. Before
// each the pitch DN is measured from the middle of neigungA–neigungB up to hoch; the transom turns
// by DN, or by −DN when it runs the other way across its plane. neigungDanach sets that pitch once
// more after the loop, also when it made no transom.
struct Riegelebene {
    std::int32_t von, nach, hoehe;
    std::int32_t neigungA, neigungB;
    bool gegenlaeufig = false;
    bool neigungDanach = false;
};
void Riegel(CSegment& s, const ColZahl& feldmasse, std::int32_t anzahl, double bezugsmass, std::int32_t hoch,
            const Riegelebene& ebene);

// The pitch from the middle of main points a and b up to main point hoch, single precision.
float Neigung(const CSegment& s, std::int32_t a, std::int32_t b, std::int32_t hoch);

// The three-plane pieces (ten points, high point 6, eaves corners 7 … 10), after placement: edge
// rafters, hips, the rafters and transoms of the left, middle and right plane, the eaves, the
// corner posts (the model's own), the end posts, glass, floor and the three facades.
void DreiEbenen(CSegment& s, const std::string& wo, const std::array<Riegelebene, 3>& riegel,
                const std::function<void()>& eckstuetzen);

} // namespace Walmecke

void Konstruiere_Modell4halb(CSegment& s, const std::string& wo);
void Konstruiere_Modell5halb(CSegment& s, const std::string& wo);
void Konstruiere_Modell8halb(CSegment& s, const std::string& wo);
