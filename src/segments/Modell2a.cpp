// The bevelled end piece "Modell 2a": the lean-to rectangle of Breite by Tiefe with its outer
// front corner cut off by a bevel, from TiefeDerSchraege back from the front on the outer side to
// BreiteDerSchraege in from the outer side on the front. One roof plane from the wall to the
// eaves. Inner rafters and transoms end on the bevel where they reach it. Two facades: the bevel
// and the straight front; the outer side between the wall and the bevel stays open. Both ends of
// the chain are one procedure with the side as a record.
#include "core/Funktionen.h"
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "segments/Konstruktionsrahmen.h"

#include <cmath>

namespace {

namespace R = LeantoRahmen;
namespace K = Konstruktionsrahmen;
using BalkenRollen::Rolle;

// Rafters that end on the bevel stop short of the edge rafter lying along it.
constexpr float BevelKuerzung = -0.04F;

// 1 … 5 the floor (joint at the wall, outer end at the wall, start of the bevel, end of the
// bevel, joint at the front), 6 … 10 the same corners in the roof plane.
void punkteSchreiben(CSegment& s, const K::Seite& g)
{
    const double v = g.vorzeichen(), b = v * s.Breite, t = s.Tiefe, k = s.Tiefe - s.TiefeDerSchraege;
    const double e = v * (s.Breite - s.BreiteDerSchraege), wh = s.Wandhoehe, fh = s.Fronthoehe;
    const double z3 = (wh - fh) / t * s.TiefeDerSchraege + fh;
    const SegmentPunkt punkte[10] = {{0, 0, 0},  {b, 0, 0},  {b, -k, 0},  {e, -t, 0},  {0, -t, 0},
                                     {0, 0, wh}, {b, 0, wh}, {b, -k, z3}, {e, -t, fh}, {0, -t, fh}};
    for (std::size_t i = 0; i < 10; ++i) s.SegmentPunkte[i + 1] = punkte[i];
}

// The overhang moves the eaves corners 10 and 9 out and down the roof; the bevel corner 9 moves on
// along the bevel prolonged. A bevel of no depth, or no overhang, leaves its X where it is.
void ueberstand(CSegment& s, const K::Seite& g)
{
    R::Punktrollen r;
    r.TraufeLinks = 10, r.TraufeRechts = 9, r.WandLinks = 6, r.WandRechts = 7;
    R::Ueberstaende(s, 10, r);
    const auto &p8 = s.Punkt(8), &p9 = s.Punkt(9);
    const double tiefe = std::abs(p8.Y - p9.Y);
    if (s.Dachueberstand != 0 && tiefe != 0)
        s.UeberstandPunkte[9].X -= g.vorzeichen() * std::abs(p9.X - p8.X) * s.Dachueberstand / tiefe;
}

void randsparren(CSegment& s, const K::Seite& g)
{
    R::Balken(s, K::Auftrag(s, g, Rolle::Halbsparren, R::Ueberstand(s, 10), R::Ueberstand(s, 6), g.verbunden()),
              g.amVerbundenenEnde(s.MitRandsparrenLinks, s.MitRandsparrenRechts) != 0);
    R::Balken(s, K::Auftrag(s, g, Rolle::Halbsparren, R::Ueberstand(s, 8), R::Ueberstand(s, 7), g.aussen()),
              g.amAussenende(s.MitRandsparrenLinks, s.MitRandsparrenRechts) != 0);
    // The edge rafter along the bevel, its strips from the outermost inwards.
    auto grat = K::Auftrag(s, g, Rolle::Randsparren, R::Ueberstand(s, 9), R::Ueberstand(s, 8), g.aussen());
    grat.abdeckungenRueckwaerts = true;
    R::Balken(s, grat, s.MitGratsparren != 0);
}

// a / b, or 0 where the stretch b has no length (the bar then ends at the corner).
double verhaeltnis(double a, double b) { return b == 0 ? 0 : a / b; }

// Each inner rafter stands on the wall at the fraction f from the joint and ends on the eaves
// where the straight front reaches that far, otherwise on the bevel.
void sparren(CSegment& s, const K::Seite& g, const std::vector<double>& anteile)
{
    const auto &u6 = R::Ueberstand(s, 6), &u7 = R::Ueberstand(s, 7), &u8 = R::Ueberstand(s, 8);
    const auto &u9 = R::Ueberstand(s, 9), &u10 = R::Ueberstand(s, 10);
    const auto &p6 = s.Punkt(6), &p9 = s.Punkt(9), &p10 = s.Punkt(10);
    const double front = MathModule::Abstand2D(p9.X, p9.Y, p10.X, p10.Y);
    for (const double f : anteile) {
        const SegmentPunkt wand{u6.X + (u7.X - u6.X) * f, u6.Y + (u7.Y - u6.Y) * f, u6.Z};
        const double abstand = MathModule::Abstand2D(p6.X, p6.Y, wand.X, wand.Y);
        if (abstand > front && s.BreiteDerSchraege != 0) {
            auto auftrag = K::Auftrag(s, g, Rolle::Teilungssparren,
                                      R::Zwischen(u8, u9, (s.Breite - abstand) / s.BreiteDerSchraege), wand);
            auftrag.VerlaengerungAnfang = BevelKuerzung;
            R::Balken(s, auftrag);
        } else {
            const double r = verhaeltnis(abstand, front);
            const SegmentPunkt traufe{u10.X + (u9.X - u10.X) * r, u10.Y + (u9.Y - u10.Y) * r, u10.Z};
            R::Balken(s, K::Auftrag(s, g, Rolle::Teilungssparren, traufe, wand));
        }
    }
}

// Level transoms parallel to the wall, laid off from the eaves on the joint; each ends on the
// outer side where it reaches that far back, otherwise on the bevel.
void dachriegel(CSegment& s, const K::Seite& g, const std::vector<double>& anteile)
{
    const auto &p6 = s.Punkt(6), &p7 = s.Punkt(7), &p8 = s.Punkt(8), &p9 = s.Punkt(9), &p10 = s.Punkt(10);
    const double seite = MathModule::Abstand2D(p7.X, p7.Y, p8.X, p8.Y);
    for (const double f : anteile) {
        const auto rechts = R::Zwischen(p10, p6, f);
        const double abstand = MathModule::Abstand2D(p6.X, p6.Y, rechts.X, rechts.Y);
        SegmentPunkt links{0, 0, rechts.Z};
        if (abstand > seite && s.TiefeDerSchraege != 0) {
            const double a = (s.Tiefe - abstand) / s.TiefeDerSchraege;
            links.X = p9.X + (p8.X - p9.X) * a, links.Y = p9.Y + (p8.Y - p9.Y) * a;
        } else {
            const double a = verhaeltnis(seite - abstand, seite);
            links.X = p8.X + (p7.X - p8.X) * a, links.Y = p8.Y + (p7.Y - p8.Y) * a;
        }
        R::Balken(s, K::Auftrag(s, g, Rolle::Dachriegel, links, rechts));
    }
}

void wandUndTraufe(CSegment& s, const K::Seite& g)
{
    R::Balken(s, K::Auftrag(s, g, Rolle::Wandanschluss, s.Punkt(6), s.Punkt(7)), s.MitWandanschluss != 0);
    R::Balken(s, K::Auftrag(s, g, Rolle::Traufe, s.Punkt(10), s.Punkt(9)), s.MitTraufe != 0);
}

// The half post at the start of the bevel, the post at its end facing along it, the half post at
// the joint's front corner.
void stuetzen(CSegment& s, const K::Seite& g)
{
    R::Balken(s, K::Auftrag(s, g, Rolle::Halbstuetze, s.Punkt(3), s.Punkt(8), g.aussen()),
              g.amAussenende(s.EndstuetzeL, s.EndstuetzeR));
    const auto &p8 = s.Punkt(8), &p9 = s.Punkt(9);
    auto ecke = K::Auftrag(s, g, Rolle::Endstuetze, s.Punkt(4), p9, g.aussen());
    ecke.WinkelZbeiSenkr = O2cGenFuncs::WinkelXY(p9.X, p9.Y, p8.X, p8.Y) + 90;
    R::Balken(s, ecke, s.MitZwischenStuetzen != 0);
    R::Balken(s, K::Auftrag(s, g, Rolle::Halbstuetze, s.Punkt(5), s.Punkt(10), g.verbunden()),
              g.amVerbundenenEnde(s.EndstuetzeL, s.EndstuetzeR));
}

} // namespace

void Konstruiere_Modell2a(CSegment& s, const std::string& wo, SegmentModelle::Seite seite)
{
    // Bay sizes count from the outer end on both ends of the chain. The bevel's facade comes first
    // on the left, the front's on the right.
    K::Bauen(s, wo, seite,
             {R::Zaehlrichtung::VomEnde, R::Zaehlrichtung::VomEnde, &punkteSchreiben, &ueberstand, 9, 10, 5, &randsparren,
              &sparren, &dachriegel, &wandUndTraufe, &stuetzen, {6, 7, 8, 9, 10}, {{4, 3, 8, 9, 0, 0}, {5, 4, 9, 10, 0, 0}}});
}
