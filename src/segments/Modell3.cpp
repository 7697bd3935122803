// The hipped end piece "Modell 3" on a rectangle Breite along the wall and Tiefe deep, and the
// steps it shares with the slanted "Modell 3a". The front plane carries the transoms, level and
// parallel to the wall from the joined edge to the hip; with the glass joint each is continued
// across the hipped end, square to the outer side, at the height of the eaves.
#include "segments/Modell3.h"

#include "geometry/O2cGenFuncsGeometrie.h"

#include <cmath>

namespace {

namespace W = WalmKonstruktion;
using BalkenRollen::Rolle;

const SegmentPunkt& P(const CSegment& s, std::int32_t i) { return s.Punkt(i); }
const SegmentPunkt& U(const CSegment& s, std::int32_t i) { return LeantoRahmen::Ueberstand(s, i); }

void pruefen(const CSegment& s, const Walmende::Form& form)
{
    W::MassePruefen({{"Breite", s.Breite, W::Regel::Positiv},
                     {"Tiefe", s.Tiefe, W::Regel::Positiv},
                     {"Wandhöhe", s.Wandhoehe, W::Regel::Endlich},
                     {"Fronthöhe", s.Fronthoehe, W::Regel::Endlich},
                     {"Dachüberstand", s.Dachueberstand, W::Regel::NichtNegativ}});
    W::FeldmassePruefen(s.Tiefenteilungen, "Tiefe");
    form.pruefen(s);
}

// Steps 1 to 6 in the piece's own frame.
void punkte(CSegment& s, const W::Seite& g, const Walmende::Form& form)
{
    const double b = g.x() * s.Breite, t = s.Tiefe, k = form.aussentiefe(s), wh = s.Wandhoehe, fh = s.Fronthoehe;
    W::Punkte(s, {{0, 0, 0}, {b, 0, 0}, {b, -k, 0}, {0, -t, 0}, {0, 0, wh}, {b, 0, fh}, {b, -k, fh}, {0, -t, fh}});
    s.DN = W::Neigung(s, 8, 5);
    const double o = s.Dachueberstand;
    auto& u8 = W::Ueberstand(s, 8);
    u8.Y -= o;
    u8.Z -= W::Absenkung(s.DN, o);
    form.ueberstandsecke(s);
    const auto& u7 = U(s, 7);
    W::Ueberstand(s, 6) = {u7.X, P(s, 6).Y, u7.Z};
    // The gutter runs from the end with the smaller X to the larger one.
    if (g.links) W::Rinnenpunkte(s, {6, 7, 8});
    else W::Rinnenpunkte(s, {8, 7, 6});
    // The right member turns each angle a of the left one into 180 − a and exchanges the sides.
    if (g.links) W::Anschluesse(s, {0, 0, 0}, 90, {0, 0, 0}, 0);
    else W::Anschluesse(s, {0, 0, 0}, g.winkel(0), {0, 0, 0}, g.winkel(90));
    s.TeilungsbezugsmassTiefe = s.Tiefe;
}

void dachkanten(CSegment& s, const W::Seite& g)
{
    const bool randsparren = (g.links ? s.MitRandsparrenRechts : s.MitRandsparrenLinks) != 0;
    W::Balken(s, W::Auftrag(s, Rolle::Halbsparren, U(s, 8), U(s, 5), g.verbunden()), randsparren);
    W::Balken(s, W::Auftrag(s, Rolle::Gratsparren, U(s, 7), U(s, 5)), s.MitGratsparren != 0);
}

void wandUndTraufen(CSegment& s, const W::Seite& g)
{
    W::Balken(s, W::Auftrag(s, Rolle::Wandanschluss, U(s, 6), U(s, 5), g.aussen()), s.MitWandanschluss != 0);
    auto vorne = W::Auftrag(s, Rolle::Traufe, P(s, 8), P(s, 7));
    auto aussen = W::Auftrag(s, Rolle::Traufe, P(s, 7), P(s, 6));
    vorne.gespiegelt = aussen.gespiegelt = !g.links;
    W::Traufen(s, {vorne, aussen});
}

// The corner post stands square to the hip, the outer end post along the outer side; the end post
// of the joined side turns with the segment.
void stuetzen(CSegment& s, const W::Seite& g)
{
    const auto &p5 = P(s, 5), &p6 = P(s, 6), &p7 = P(s, 7);
    const double ecke = O2cGenFuncs::WinkelXY(p7.X, p7.Y, p5.X, p5.Y) + 90;
    W::Balken(s, W::Stuetze(s, Rolle::Eckstuetze, P(s, 3), p7, BalkenRollen::Seite::Mitte, ecke),
              s.MitZwischenStuetzen != 0);
    W::Balken(s, W::Stuetze(s, Rolle::Halbstuetze, P(s, 4), P(s, 8), g.verbunden(), s.wz),
              g.links ? s.EndstuetzeR : s.EndstuetzeL);
    const double aussen = O2cGenFuncs::WinkelXY(p7.X, p7.Y, p6.X, p6.Y) - (g.links ? 0 : 180);
    W::Balken(s, W::Stuetze(s, Rolle::Stuetze, P(s, 2), p6, g.aussen(), aussen), g.links ? s.EndstuetzeL : s.EndstuetzeR);
}

// The straight end: the overhang corner on the hip line, so the outer side overhangs by the share
// Breite / Tiefe of the front's overhang.
double tiefe(const CSegment& s) { return s.Tiefe; }
void keinePruefung(const CSegment&) {}

void ecke(CSegment& s)
{
    const auto &p5 = P(s, 5), &p7 = P(s, 7), &p8 = P(s, 8);
    const double tief = std::fabs(p7.Y - p5.Y);
    W::TeilerPruefen(tief, "die Tiefe des Walms");
    const double o = s.Dachueberstand;
    const double richtung = p7.X < p8.X ? -1 : 1;
    auto& u7 = W::Ueberstand(s, 7);
    u7 = {p7.X + richtung * std::fabs(p7.X - p8.X) * o / tief, p7.Y - o, p7.Z - W::Absenkung(s.DN, o)};
}

// Transom i from the hip point H at depth fraction t to the joined edge's point Q, level; with the
// glass joint a bar from the overhang edge F up to H, not turned (DN is 0 while it is made).
void riegel(CSegment& s, const W::Seite& g)
{
    const auto &p5 = P(s, 5), &p6 = P(s, 6), &p7 = P(s, 7), &p8 = P(s, 8);
    const auto &u6 = U(s, 6), &u7 = U(s, 7);
    for (const double t : W::Teilung(s.Tiefenteilungen, s.TeilungTiefe, s.TeilungsbezugsmassTiefe)) {
        const auto q = LeantoRahmen::Zwischen(p8, p5, t);
        const SegmentPunkt h{p7.X + t * (p5.X - p7.X), p7.Y + t * (p5.Y - p7.Y), q.Z};
        s.DN = W::Neigung(s, 8, 5);
        W::Balken(s, W::Riegel(s, h, q, g.links ? s.DN : -s.DN));
        if (s.Glasstoss == 0) continue;
        const SegmentPunkt f{u7.X + t * (u6.X - u7.X), p7.Y + t * (p6.Y - p7.Y), u7.Z + t * (u6.Z - u7.Z)};
        s.DN = 0;
        W::Balken(s, W::Riegel(s, f, h, s.DN));
    }
    s.DN = W::Neigung(s, 8, 5);
}

const Walmende::Form Gerade{&tiefe, &keinePruefung, &ecke, &riegel};

} // namespace

namespace Walmende {

void Konstruieren(CSegment& s, const std::string& wo, const WalmKonstruktion::Seite& seite, const Form& form)
{
    pruefen(s, form);
    punkte(s, seite, form);
    s.DrehVerschieb(wo);
    dachkanten(s, seite);
    form.dachriegel(s, seite);
    wandUndTraufen(s, seite);
    stuetzen(s, seite);
    W::Glas(s, {{6, 7, 5}, {7, 8, 5}});
    // Seen from the garden: the outer side and the front, from the piece's left end to its right end.
    if (seite.links) W::FussbodenUndFassaden(s, wo, {{3, 2, 6, 7, 0, 0}, {4, 3, 7, 8, 0, 0}});
    else W::FussbodenUndFassaden(s, wo, {{3, 4, 8, 7, 0, 0}, {2, 3, 7, 6, 0, 0}});
}

} // namespace Walmende

void Konstruiere_Modell3_links(CSegment& s, const std::string& wo) { Walmende::Konstruieren(s, wo, {true}, Gerade); }
void Konstruiere_Modell3_rechts(CSegment& s, const std::string& wo) { Walmende::Konstruieren(s, wo, {false}, Gerade); }
