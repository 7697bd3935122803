// The free corner "FreieEcke": a triangular lean-to piece that fills the turn of the chain at the
// house wall. Two legs of length Tiefe leave the wall point at the angle Tellerwinkel; the roof
// falls from the apex above the wall point to the eaves chord between the leg ends. The rafters
// fan out from the apex; there is no wall connection and no roof field, one pane glazes the roof.
#include "segments/FreieEcke.h"

#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "segments/LeantoRahmen.h"

namespace {

namespace R = LeantoRahmen;
using BalkenRollen::Rolle;
using BalkenRollen::Seite;

// The apex is the wall-top point of both ends; the facade stands under the eaves chord.
R::Punktrollen rollen()
{
    R::Punktrollen r;
    r.TraufeLinks = 5, r.TraufeRechts = 6, r.WandLinks = 4, r.WandRechts = 4;
    r.BodenLinks = 2, r.BodenRechts = 3;
    r.Fassade = {3, 2, 5, 6, 0, 0};
    return r;
}

void punkte(CSegment& s)
{
    s.SegmentPunkte[1] = {0, 0, 0};
    s.SegmentPunkte[3] = {0, -s.Tiefe, 0};
    double x = 0, y = 0;
    O2cGenFuncs::DrehePunkt2D(-s.Tellerwinkel, s.SegmentPunkte[3].X, s.SegmentPunkte[3].Y, x, y);
    s.SegmentPunkte[2] = {x, y, 0};
    s.SegmentPunkte[4] = {0, 0, s.Wandhoehe};
    s.SegmentPunkte[5] = {x, y, s.Fronthoehe};
    s.SegmentPunkte[6] = {0, -s.Tiefe, s.Fronthoehe};
}

// O5 is O6 turned onto the left leg: each eaves corner moves out along its own leg.
void ueberstand(CSegment& s)
{
    const auto& o6 = s.UeberstandPunkte[6];
    auto& o5 = s.UeberstandPunkte[5];
    O2cGenFuncs::DrehePunkt2D(-s.Tellerwinkel, o6.X, o6.Y, o5.X, o5.Y);
    o5.Z = o6.Z;
}

void mitglieder(CSegment& s)
{
    s.AnschlussLWz = 180 - s.Tellerwinkel;
    const auto& o5 = s.UeberstandPunkte[5];
    const auto& p3 = s.Punkt(3);
    s.TeilungsbezugsmassBreite = MathModule::Abstand2D(o5.X, o5.Y, p3.X, p3.Y);
    s.TeilungsbezugsmassTiefe = s.Tiefe;
}

SegmentPunkt mitte(const SegmentPunkt& a, const SegmentPunkt& b)
{
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2, (a.Z + b.Z) / 2};
}

// The pitch across the eaves chord, from its midpoint up to the apex.
float querneigung(const CSegment& s)
{
    const auto m = mitte(s.Punkt(5), s.Punkt(6));
    const auto& p4 = s.Punkt(4);
    return static_cast<float>(O2cGenFuncs::WinkelZ(m.X, m.Y, m.Z, p4.X, p4.Y, p4.Z));
}

void randsparren(CSegment& s, const Eckdreieck::Form& form)
{
    const auto& o4 = R::Ueberstand(s, 4);
    auto rechts = R::Auftrag(s, Rolle::Halbsparren, R::Ueberstand(s, 6), o4, Seite::Rechts);
    auto links = R::Auftrag(s, Rolle::Halbsparren, R::Ueberstand(s, 5), o4, Seite::Links);
    rechts.abdeckungZuerst = links.abdeckungZuerst = form.rechtwinklig;
    R::Balken(s, rechts, s.MitRandsparrenRechts != 0);
    R::Balken(s, links, s.MitRandsparrenLinks != 0);
}

// The rafters fan out from the apex; bay sizes are measured along the eaves chord from the left.
void sparren(CSegment& s, const Eckdreieck::Form& form)
{
    const auto &o4 = R::Ueberstand(s, 4), &o5 = R::Ueberstand(s, 5), &o6 = R::Ueberstand(s, 6);
    for (const double f : R::Teilungsanteile(s.Breitenteilungen, s.TeilungBreite, s.TeilungsbezugsmassBreite)) {
        auto e = R::Zwischen(o5, o6, f);
        if (form.rechtwinklig) e.Z = o5.Z;
        R::Balken(s, R::Auftrag(s, Rolle::Teilungssparren, e, o4));
    }
}

// Level transoms from the right leg to the left one, cut at both ends; the corner triangle's run
// the other way, along the roof plane on both legs, with square ends.
void dachriegel(CSegment& s, const Eckdreieck::Form& form)
{
    if (form.rechtwinklig) s.DN = querneigung(s);
    const auto &p4 = s.Punkt(4), &p5 = s.Punkt(5), &p6 = s.Punkt(6);
    for (const double f : R::Teilungsanteile(s.Tiefenteilungen, s.TeilungTiefe, s.TeilungsbezugsmassTiefe)) {
        s.DN = querneigung(s);
        const auto a = R::Zwischen(p5, p4, f);
        auto b = R::Zwischen(p6, p4, f);
        if (form.rechtwinklig) {
            auto auftrag = R::Auftrag(s, Rolle::Dachriegel, a, b);
            auftrag.DN = -s.DN;
            R::Balken(s, auftrag);
            continue;
        }
        b.Z = a.Z;
        auto auftrag = R::Auftrag(s, Rolle::Dachriegel, b, a);
        auftrag.familie = BalkenRollen::Familie::Bauteil;
        R::Balken(s, auftrag);
    }
    if (form.rechtwinklig) s.DN = R::Dachneigung(s, rollen());
}

// The end posts face along their legs: from the legs' plan directions for a free angle, from the
// placement's turn for the right angle.
double pfostenwinkel(const CSegment& s, std::int32_t traufe, const Eckdreieck::Form& form)
{
    if (form.rechtwinklig) return traufe == 5 ? s.wz2 - 90 : s.wz2;
    const auto &e = s.Punkt(traufe), &p4 = s.Punkt(4);
    return O2cGenFuncs::WinkelXY(e.X, e.Y, p4.X, p4.Y) + 90;
}

void traufeUndStuetzen(CSegment& s, const Eckdreieck::Form& form)
{
    R::Balken(s, R::Auftrag(s, Rolle::Traufe, s.Punkt(6), s.Punkt(5)), s.MitTraufe != 0);
    auto links = R::Auftrag(s, Rolle::Halbstuetze, s.Punkt(2), s.Punkt(5), Seite::Links);
    links.WinkelZbeiSenkr = pfostenwinkel(s, 5, form);
    R::Balken(s, links, s.EndstuetzeL);
    auto rechts = R::Auftrag(s, Rolle::Halbstuetze, s.Punkt(3), s.Punkt(6), Seite::Rechts);
    rechts.WinkelZbeiSenkr = pfostenwinkel(s, 6, form);
    R::Balken(s, rechts, s.EndstuetzeR);
}

} // namespace

void Eckdreieck::Bauen(CSegment& s, const std::string& wo, const Form& form)
{
    const auto r = rollen();
    R::TeilungenPruefen(s);
    form.punkte(s);
    R::Vorbereiten(s, 6, r);
    form.ueberstand(s);
    s.RinnenPunkte[1] = R::Ueberstand(s, 5);
    R::Grundwerte(s, 3);
    s.AnschlussLX = 0;
    form.mitglieder(s);
    s.DrehVerschieb(wo);
    randsparren(s, form);
    sparren(s, form);
    dachriegel(s, form);
    traufeUndStuetzen(s, form);
    if (form.rechtwinklig) R::Dachglas(s, {5, 6, 4});
    else R::Dachglas(s, {4, 5, 6});
    R::FussbodenUndFassade(s, r);
}

void Konstruiere_FreieEcke(CSegment& s, const std::string& wo)
{
    static const Eckdreieck::Form form{&punkte, &ueberstand, &mitglieder, false};
    Eckdreieck::Bauen(s, wo, form);
}
