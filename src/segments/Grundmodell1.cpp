// The basic lean-to "1. Grundmodell": one roof plane over a rectangle Breite wide along the wall
// and Tiefe deep, falling from Wandhoehe at the wall to Fronthoehe at the eaves, one facade along
// the front. Its rafters and transoms divide the roof into fields (rows from the wall, columns
// from the left end), each of which gets its glass or its ventilation flap.
#include "segments/Dachfelder.h"
#include "segments/LeantoRahmen.h"

namespace {

const LeantoRahmen::Punktrollen Rollen{};

void punkteSchreiben(CSegment& s)
{
    const double b = s.Breite, t = s.Tiefe, wh = s.Wandhoehe, fh = s.Fronthoehe;
    const SegmentPunkt punkte[8] = {{0, 0, 0},   {-b, 0, 0},   {-b, -t, 0},  {0, -t, 0},
                                    {0, 0, wh},  {-b, 0, wh},  {-b, -t, fh}, {0, -t, fh}};
    for (std::size_t i = 0; i < 8; ++i) s.SegmentPunkte[i + 1] = punkte[i];
    s.anzSegmentPunkte = 8;
}

} // namespace

void Konstruiere_Grundmodell1(CSegment& s, const std::string& wo)
{
    namespace R = LeantoRahmen;
    R::TeilungenPruefen(s);
    punkteSchreiben(s);
    R::Vorbereiten(s, 8, Rollen);
    R::Grundwerte(s, 4);
    s.DrehVerschieb(wo);
    R::Randsparren(s, Rollen);
    Dachfelder felder(s, s.Punkt(6), s.Punkt(5), s.Punkt(8), s.Punkt(7));
    R::Sparren(s, Rollen, [&](std::int32_t k, const SegmentPunkt& w, const SegmentPunkt& e) { felder.Sparren(k, w, e); });
    R::Dachriegel(s, Rollen, [&](std::int32_t i, const SegmentPunkt& r, const SegmentPunkt& l) { felder.Riegel(i, r, l); });
    s.DN = R::Dachneigung(s, Rollen);
    felder.InnereEcken();
    R::Abschliessen(s, Rollen);
    R::KlappenEinbauen(s);
}
