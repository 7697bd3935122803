// The bevelled end pieces. "Modell 2a": the lean-to rectangle of Breite by Tiefe with its outer
// front corner cut off by a bevel, from TiefeDerSchraege back from the front on the outer side to
// BreiteDerSchraege in from the outer side on the front; inner rafters and transoms end on the
// bevel where they reach it; two facades (bevel, front), the outer side stays open.
// "Modell 2a vari.": the widths free, Breite at the wall, BreiteMitte at the start of the bevel
// TiefeVorne in front of the eaves, BreiteVorne at the eaves; its inner rafters fan out between
// eaves and wall; three facades (outer side, bevel, front). Both pieces share their points, the
// overhang of the bevel corner, the transoms, wall plate and eaves. One roof plane from the wall
// to the eaves. Both ends of the chain are one procedure with the side as a record.
#include "core/FunktionenUebersetzung.h"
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

// The plan of a bevelled piece: at the wall Breite wide, mitte wide at the start of the bevel
// tiefeVorne in front of the eaves, vorne wide at the eaves.
struct Grundriss {
    double mitte, vorne, tiefeVorne;
};
Grundriss grundriss2a(const CSegment& s) { return {s.Breite, s.Breite - s.BreiteDerSchraege, s.TiefeDerSchraege}; }
Grundriss grundrissVariabel(const CSegment& s) { return {s.BreiteMitte, s.BreiteVorne, s.TiefeVorne}; }

// 1 … 5 the floor (joint at the wall, outer end at the wall, start of the bevel, end of the
// bevel, joint at the front), 6 … 10 the same corners in the roof plane.
void punkte(CSegment& s, const K::Seite& g, const Grundriss& m)
{
    const double v = g.vorzeichen(), b = v * s.Breite, t = s.Tiefe, k = s.Tiefe - m.tiefeVorne;
    const double bm = v * m.mitte, bv = v * m.vorne, wh = s.Wandhoehe, fh = s.Fronthoehe;
    const double z3 = (wh - fh) / t * m.tiefeVorne + fh;
    const SegmentPunkt punkte[10] = {{0, 0, 0},  {b, 0, 0},  {bm, -k, 0},  {bv, -t, 0},  {0, -t, 0},
                                     {0, 0, wh}, {b, 0, wh}, {bm, -k, z3}, {bv, -t, fh}, {0, -t, fh}};
    for (std::size_t i = 0; i < 10; ++i) s.SegmentPunkte[i + 1] = punkte[i];
}
void punkte2a(CSegment& s, const K::Seite& g) { punkte(s, g, grundriss2a(s)); }
void punkteVariabel(CSegment& s, const K::Seite& g) { punkte(s, g, grundrissVariabel(s)); }

// The overhang moves the eaves corners 10 and 9 out and down the roof; the bevel corner 9 moves on
// towards the joint by the bevel's run over the overhang. A bevel of no depth, or no overhang,
// leaves its X where it is.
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

// a / b, or 0 where the stretch b has no length (the bar then ends at the corner).
double verhaeltnis(double a, double b) { return b == 0 ? 0 : a / b; }

// The half rafter on the joint, then the rafter along the outer side as the piece makes it.
void halbsparren(CSegment& s, const K::Seite& g)
{
    R::Balken(s, K::Auftrag(s, g, Rolle::Halbsparren, R::Ueberstand(s, 10), R::Ueberstand(s, 6), g.verbunden()),
              g.amVerbundenenEnde(s.MitRandsparrenLinks, s.MitRandsparrenRechts) != 0);
}
void aussensparren(CSegment& s, const K::Seite& g, Rolle rolle)
{
    R::Balken(s, K::Auftrag(s, g, rolle, R::Ueberstand(s, 8), R::Ueberstand(s, 7), g.aussen()),
              g.amAussenende(s.MitRandsparrenLinks, s.MitRandsparrenRechts) != 0);
}
// The edge rafter along the bevel, switched by MitGratsparren.
BalkenRollen::Auftrag gratsparren(const CSegment& s, const K::Seite& g)
{
    return K::Auftrag(s, g, Rolle::Randsparren, R::Ueberstand(s, 9), R::Ueberstand(s, 8), g.aussen());
}

void randsparren2a(CSegment& s, const K::Seite& g)
{
    halbsparren(s, g);
    aussensparren(s, g, Rolle::Halbsparren);
    auto grat = gratsparren(s, g);
    grat.abdeckungenRueckwaerts = true; // its strips from the outermost inwards
    R::Balken(s, grat, s.MitGratsparren != 0);
}

void randsparrenVariabel(CSegment& s, const K::Seite& g)
{
    halbsparren(s, g);
    aussensparren(s, g, Rolle::Aussensparren);
    R::Balken(s, gratsparren(s, g), s.MitGratsparren != 0);
}

// Each inner rafter stands on the wall at the fraction f from the joint and ends on the eaves
// where the straight front reaches that far, otherwise on the bevel.
void sparren2a(CSegment& s, const K::Seite& g, const std::vector<double>& anteile)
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

// The same fraction on the overhang's eaves (0 the bevel corner) and on the wall (0 the outer end).
void sparrenVariabel(CSegment& s, const K::Seite& g, const std::vector<double>& anteile)
{
    K::Teilungssparren(s, g, anteile, 9, 10, 7, 6);
}

// Level transoms parallel to the wall, laid off from the eaves on the joint; each ends on the
// outer side where it lies no further from the wall than the start of the bevel (seite, its
// distance from the wall), otherwise on the bevel.
void dachriegel(CSegment& s, const K::Seite& g, const std::vector<double>& anteile, double seite, double tiefeVorne)
{
    const auto &p6 = s.Punkt(6), &p7 = s.Punkt(7), &p8 = s.Punkt(8), &p9 = s.Punkt(9), &p10 = s.Punkt(10);
    for (const double f : anteile) {
        const auto rechts = R::Zwischen(p10, p6, f);
        const double abstand = MathModule::Abstand2D(p6.X, p6.Y, rechts.X, rechts.Y);
        SegmentPunkt links{0, 0, rechts.Z};
        if (abstand > seite && tiefeVorne != 0) {
            const double a = (s.Tiefe - abstand) / tiefeVorne;
            links.X = p9.X + (p8.X - p9.X) * a, links.Y = p9.Y + (p8.Y - p9.Y) * a;
        } else {
            const double a = verhaeltnis(seite - abstand, seite);
            links.X = p8.X + (p7.X - p8.X) * a, links.Y = p8.Y + (p7.Y - p8.Y) * a;
        }
        R::Balken(s, K::Auftrag(s, g, Rolle::Dachriegel, links, rechts));
    }
}

// The outer side of "Modell 2a" is square to the wall: its length is its distance from the wall.
void dachriegel2a(CSegment& s, const K::Seite& g, const std::vector<double>& anteile)
{
    const auto &p7 = s.Punkt(7), &p8 = s.Punkt(8);
    dachriegel(s, g, anteile, MathModule::Abstand2D(p7.X, p7.Y, p8.X, p8.Y), s.TiefeDerSchraege);
}

void dachriegelVariabel(CSegment& s, const K::Seite& g, const std::vector<double>& anteile)
{
    const auto &p6 = s.Punkt(6), &p7 = s.Punkt(7), &p8 = s.Punkt(8);
    double fx = 0, fy = 0, abstand = 0;
    O2cGenFuncs::LotAufGerade(p8.X, p8.Y, p7.X, p7.Y, p6.X, p6.Y, fx, fy, abstand);
    dachriegel(s, g, anteile, abstand, s.TiefeVorne);
}

void wandUndTraufe(CSegment& s, const K::Seite& g)
{
    R::Balken(s, K::Auftrag(s, g, Rolle::Wandanschluss, s.Punkt(6), s.Punkt(7)), s.MitWandanschluss != 0);
    R::Balken(s, K::Auftrag(s, g, Rolle::Traufe, s.Punkt(10), s.Punkt(9)), s.MitTraufe != 0);
}

// A post at a corner of the outline facing along the edge from point von to point nach.
BalkenRollen::Auftrag eckstuetze(const CSegment& s, const K::Seite& g, std::int32_t fuss, std::int32_t von,
                                 std::int32_t nach)
{
    const auto &a = s.Punkt(von), &b = s.Punkt(nach);
    auto ecke = K::Auftrag(s, g, Rolle::Endstuetze, s.Punkt(fuss), s.Punkt(fuss + 5), g.aussen());
    ecke.WinkelZbeiSenkr = O2cGenFuncs::WinkelXY(b.X, b.Y, a.X, a.Y) + 90;
    return ecke;
}

BalkenRollen::Auftrag halbstuetzeAmStoss(const CSegment& s, const K::Seite& g)
{
    return K::Auftrag(s, g, Rolle::Halbstuetze, s.Punkt(5), s.Punkt(10), g.verbunden());
}

// The half post at the start of the bevel, the post at its end facing along it, the half post at
// the joint's front corner.
void stuetzen2a(CSegment& s, const K::Seite& g)
{
    R::Balken(s, K::Auftrag(s, g, Rolle::Halbstuetze, s.Punkt(3), s.Punkt(8), g.aussen()),
              g.amAussenende(s.EndstuetzeL, s.EndstuetzeR));
    R::Balken(s, eckstuetze(s, g, 4, 8, 9), s.MitZwischenStuetzen != 0);
    R::Balken(s, halbstuetzeAmStoss(s, g), g.amVerbundenenEnde(s.EndstuetzeL, s.EndstuetzeR));
}

// Posts at both ends of the bevel, the half post at the joint, the wall post at the outer end
// facing along the outer side.
void stuetzenVariabel(CSegment& s, const K::Seite& g)
{
    R::Balken(s, eckstuetze(s, g, 3, 7, 8), s.MitZwischenStuetzen != 0);
    R::Balken(s, eckstuetze(s, g, 4, 8, 9), s.MitZwischenStuetzen != 0);
    R::Balken(s, halbstuetzeAmStoss(s, g), g.amVerbundenenEnde(s.EndstuetzeL, s.EndstuetzeR));
    const auto &p7 = s.Punkt(7), &p8 = s.Punkt(8);
    const double w = O2cGenFuncs::WinkelXY(p8.X, p8.Y, p7.X, p7.Y);
    auto wand = K::Auftrag(s, g, Rolle::Stuetze, s.Punkt(2), K::Wandstuetzenkopf(s, p7), g.aussen());
    wand.WinkelZbeiSenkr = g.links ? w : w - 180;
    R::Balken(s, wand, g.amAussenende(s.EndstuetzeL, s.EndstuetzeR));
}

} // namespace

void Konstruiere_Modell2a(CSegment& s, const std::string& wo, SegmentModelle::Seite seite)
{
    // Bay sizes count from the outer end on both ends of the chain. The bevel's facade comes first
    // on the left, the front's on the right.
    K::Bauen(s, wo, seite,
             {R::Zaehlrichtung::VomEnde, R::Zaehlrichtung::VomEnde, &punkte2a, &ueberstand, 9, 10, 5, &randsparren2a,
              &sparren2a, &dachriegel2a, &wandUndTraufe, &stuetzen2a, {6, 7, 8, 9, 10},
              {{4, 3, 8, 9, 0, 0}, {5, 4, 9, 10, 0, 0}}});
}

void Konstruiere_Modell2avariabel(CSegment& s, const std::string& wo, SegmentModelle::Seite seite)
{
    // Bay sizes count from the chain's left-hand end: the outer end on the left, the joint on the
    // right. The facades run outer side, bevel, front on the left and the other way on the right.
    K::Bauen(s, wo, seite,
             {R::Zaehlrichtung::VomAnfang, R::Zaehlrichtung::VomEnde, &punkteVariabel, &ueberstand, 9, 10, 5,
              &randsparrenVariabel, &sparrenVariabel, &dachriegelVariabel, &wandUndTraufe, &stuetzenVariabel,
              {6, 7, 8, 9, 10}, {{3, 2, 7, 8, 0, 0}, {4, 3, 8, 9, 0, 0}, {5, 4, 9, 10, 0, 0}}});
}
