// The slanted end piece "Modell 7": Breite wide along the wall, BreiteVorne along the eaves, the
// joint to the chain square to the wall and the free side slanted between the two. The roof falls
// from the wall to the eaves as in a lean-to. The inner rafters fan out between the slanted side
// and the joint; the transoms run level from the slanted side to the joint. Two facades: the
// slanted side and the front. Both ends of the chain are one procedure with the side as a record.
#include "core/FunktionenUebersetzung.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "segments/Konstruktionsrahmen.h"

namespace {

namespace R = LeantoRahmen;
namespace K = Konstruktionsrahmen;
using BalkenRollen::Rolle;

// 1 … 4 the floor (joint at the wall, slanted side at the wall, its front corner, joint at the
// front), 5 … 8 the same corners at roof height.
void punkteSchreiben(CSegment& s, const K::Seite& g)
{
    const double b = g.vorzeichen() * s.Breite, bv = g.vorzeichen() * s.BreiteVorne, t = s.Tiefe;
    const double wh = s.Wandhoehe, fh = s.Fronthoehe;
    const SegmentPunkt punkte[8] = {{0, 0, 0},  {b, 0, 0},  {bv, -t, 0},  {0, -t, 0},
                                    {0, 0, wh}, {b, 0, wh}, {bv, -t, fh}, {0, -t, fh}};
    for (std::size_t i = 0; i < 8; ++i) s.SegmentPunkte[i + 1] = punkte[i];
}

// The pitch runs up the joint from eaves 8 to wall 5. Both eaves corners move out by the overhang
// and down the roof; the slanted corner moves along its side prolonged, so that the overhang's
// eaves stay parallel to the wall.
void ueberstand(CSegment& s, const K::Seite&)
{
    R::Punktrollen r;
    r.TraufeLinks = 8, r.TraufeRechts = 7, r.WandLinks = 5, r.WandRechts = 6;
    R::Ueberstaende(s, 8, r);
    const auto &p6 = s.Punkt(6), &p7 = s.Punkt(7);
    const double anteil = (p6.Y - s.UeberstandPunkte[7].Y) / (p6.Y - p7.Y); // the depth is above 0
    s.UeberstandPunkte[7].X = p6.X + (p7.X - p6.X) * anteil;
}

void randsparren(CSegment& s, const K::Seite& g)
{
    R::Balken(s, K::Auftrag(s, g, Rolle::Halbsparren, R::Ueberstand(s, 8), R::Ueberstand(s, 5), g.verbunden()),
              g.amVerbundenenEnde(s.MitRandsparrenLinks, s.MitRandsparrenRechts) != 0);
    R::Balken(s, K::Auftrag(s, g, Rolle::Randsparren, R::Ueberstand(s, 7), R::Ueberstand(s, 6), g.aussen()),
              g.amAussenende(s.MitRandsparrenLinks, s.MitRandsparrenRechts) != 0);
}

// One fraction on the overhang's eaves and on the wall: 0 the slanted side, 1 the joint.
void sparren(CSegment& s, const K::Seite& g, const std::vector<double>& anteile)
{
    K::Teilungssparren(s, g, anteile, 7, 8, 6, 5);
}

// Level transoms from the slanted side to the joint, laid off from the eaves.
void dachriegel(CSegment& s, const K::Seite& g, const std::vector<double>& anteile)
{
    for (const double f : anteile) {
        const auto joint = R::Zwischen(s.Punkt(8), s.Punkt(5), f);
        const auto seite = R::Zwischen(s.Punkt(7), s.Punkt(6), f);
        R::Balken(s, K::Auftrag(s, g, Rolle::Dachriegel, seite, joint));
    }
}

void wandUndTraufe(CSegment& s, const K::Seite& g)
{
    R::Balken(s, K::Auftrag(s, g, Rolle::Wandanschluss, s.Punkt(5), s.Punkt(6)), s.MitWandanschluss != 0);
    R::Balken(s, K::Auftrag(s, g, Rolle::Traufe, s.Punkt(8), s.Punkt(7)), s.MitTraufe != 0);
}

// The front corner post and the wall post face the slanted side; the half post on the joint
// follows the segment. The post of the chain's left-hand end is made first.
void stuetzen(CSegment& s, const K::Seite& g)
{
    const auto &p6 = s.Punkt(6), &p7 = s.Punkt(7);
    const double w = O2cGenFuncs::WinkelXY(p7.X, p7.Y, p6.X, p6.Y);
    auto ecke = K::Auftrag(s, g, Rolle::Endstuetze, s.Punkt(3), p7, g.aussen());
    ecke.WinkelZbeiSenkr = w + 90;
    R::Balken(s, ecke, s.MitZwischenStuetzen != 0);

    auto wand = K::Auftrag(s, g, Rolle::Stuetze, s.Punkt(2), K::Wandstuetzenkopf(s, p6), g.aussen());
    wand.WinkelZbeiSenkr = g.links ? w : w - 180;
    const auto halb = K::Auftrag(s, g, Rolle::Halbstuetze, s.Punkt(4), s.Punkt(8), g.verbunden());
    const bool wandSchalter = g.amAussenende(s.EndstuetzeL, s.EndstuetzeR);
    const bool halbSchalter = g.amVerbundenenEnde(s.EndstuetzeL, s.EndstuetzeR);
    if (g.links) {
        R::Balken(s, wand, wandSchalter);
        R::Balken(s, halb, halbSchalter);
    } else {
        R::Balken(s, halb, halbSchalter);
        R::Balken(s, wand, wandSchalter);
    }
}

} // namespace

void Konstruiere_Modell7(CSegment& s, const std::string& wo, SegmentModelle::Seite seite)
{
    // Bay sizes count from the chain's left-hand end: the slanted side on the left, the joint on
    // the right. The slanted side's facade comes first on the left, the front's on the right.
    K::Bauen(s, wo, seite,
             {R::Zaehlrichtung::VomAnfang, R::Zaehlrichtung::VomEnde, &punkteSchreiben, &ueberstand, 7, 8, 4, &randsparren,
              &sparren, &dachriegel, &wandUndTraufe, &stuetzen, {6, 7, 8, 5}, {{3, 2, 6, 7, 0, 0}, {4, 3, 7, 8, 0, 0}}});
}
