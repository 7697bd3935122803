/*
 * Writes the sixteen points of the kinked roof profile into a segment and derives the pitches of
 * its three planes and the two kink cut angles from four points, each pitch a WinkelZ between
 * neighbouring points.
 */
#include "segments/Knickprofil.h"

#include "geometry/O2cGenFuncsGeometrie.h"

namespace Knickprofil {
namespace {

double winkelZ(const SegmentPunkt& a, const SegmentPunkt& b) { return O2cGenFuncs::WinkelZ(a.X, a.Y, a.Z, b.X, b.Y, b.Z); }

} // namespace

void PunkteSchreiben(CSegment& s, double breite)
{
    // kv and kh are kink depths measured from the front: with Tiefe 4 and TiefeKnickVorne 1, kv is
    // −3, one metre behind the front line at Y = −4, while the wall stays at Y = 0.
    const double b = breite, t = s.Tiefe, kv = s.TiefeKnickVorne - t, kh = s.TiefeKnickHinten - t;
    const double wh = s.Wandhoehe, hh = s.HoeheKnickHinten, hv = s.HoeheKnickVorne, fh = s.Fronthoehe;
    const SegmentPunkt punkte[16] = {{0, 0, 0},   {-b, 0, 0},   {-b, kh, 0},  {-b, kv, 0},  {-b, -t, 0},  {0, -t, 0},
                                     {0, kv, 0},  {0, kh, 0},   {0, 0, wh},   {-b, 0, wh},  {-b, kh, hh}, {-b, kv, hv},
                                     {-b, -t, fh}, {0, -t, fh}, {0, kv, hv},  {0, kh, hh}};
    // SegmentPunkte is 1-based, so array entry i lands at point i + 1 and index 0 is not touched.
    for (std::size_t i = 0; i < 16; ++i) s.SegmentPunkte[i + 1] = punkte[i];
    s.anzSegmentPunkte = 16;
}

Neigungen Berechnen(const SegmentPunkt& traufe, const SegmentPunkt& knickVorne, const SegmentPunkt& knickHinten,
                    const SegmentPunkt& wand)
{
    Neigungen n;
    n.vorne = winkelZ(traufe, knickVorne);
    n.mitte = winkelZ(knickVorne, knickHinten);
    n.hinten = winkelZ(knickHinten, wand);
    // Each cut angle is half the pitch difference of the planes meeting on that kink: a front
    // pitch of 30 and a middle pitch of 20 give 5.
    n.knickVorne = (n.vorne - n.mitte) / 2;
    n.knickHinten = (n.mitte - n.hinten) / 2;
    return n;
}

// On the X = 0 edge, point 14 is the front eaves, 15 the front kink, 16 the rear kink and 9 the
// wall top.
Neigungen Berechnen(const CSegment& s) { return Berechnen(s.Punkt(14), s.Punkt(15), s.Punkt(16), s.Punkt(9)); }

} // namespace Knickprofil
