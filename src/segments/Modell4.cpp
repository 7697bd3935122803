// The hipped rectangle "Modell 4 halb": TiefeLinks along the wall, TiefeRechts deep, the roof
// falling from the high point above the joined corner to eaves along the outer side and the front,
// the hip from the high point over the outer front corner. The side plane (members ending in Links
// or Li) and the front plane (Rechts, Re) each have their own division; the front overhang drives
// the side one, so the overhang corner stays on the hip.
#include "segments/Walmecke.h"

#include "geometry/O2cGenFuncsGeometrie.h"

#include <cmath>

namespace {

namespace W = WalmKonstruktion;
using BalkenRollen::Rolle;
using BalkenRollen::Seite;
using Walmecke::P;
using Walmecke::U;

// Steps 1 to 6 in the piece's own frame; the overhang uses the front plane's pitch.
void punkte(CSegment& s)
{
    const double tl = s.TiefeLinks, tr = s.TiefeRechts, wh = s.Wandhoehe, fh = s.Fronthoehe;
    W::Punkte(s, {{0, 0, 0}, {-tl, 0, 0}, {-tl, -tr, 0}, {0, -tr, 0}, {0, 0, wh}, {-tl, 0, fh}, {-tl, -tr, fh}, {0, -tr, fh}});
    s.DN = W::Neigung(s, 8, 5);
    const auto &p5 = P(s, 5), &p7 = P(s, 7), &p8 = P(s, 8);
    const double laenge = std::fabs(p7.X - p8.X), tiefe = std::fabs(p7.Y - p5.Y);
    Walmecke::UeberstaendeAusgleichen(s, laenge, tiefe);
    W::TeilerPruefen(tiefe, "die Tiefe der Front");
    const double re = s.DachueberstandRe, absenkung = W::Absenkung(s.DN, re);
    auto& u8 = W::Ueberstand(s, 8);
    u8.Y = p8.Y - re, u8.Z = p8.Z - absenkung;
    auto& u7 = W::Ueberstand(s, 7);
    u7 = {p7.X - laenge * re / tiefe, p7.Y - re, p7.Z - absenkung};
    auto& u6 = W::Ueberstand(s, 6);
    u6.X = u7.X, u6.Z = u7.Z;
    W::Rinnenpunkte(s, {6, 7, 8});
    W::Anschluesse(s, {0, 0, 0}, 90, {0, 0, 0}, 0);
    // Each plane's rafters divide its eaves, its transoms its horizontal run.
    s.TeilungsbezugsmassBreiteLinks = tr, s.TeilungsbezugsmassBreiteRechts = tl;
    s.TeilungsbezugsmassTiefeLinks = tl, s.TeilungsbezugsmassTiefeRechts = tr;
}

double winkel(const CSegment& s, std::int32_t kopf)
{
    const auto &k = P(s, kopf), &h = P(s, 5);
    return O2cGenFuncs::WinkelXY(k.X, k.Y, h.X, h.Y) + 90;
}

void balken(CSegment& s)
{
    W::Balken(s, W::Auftrag(s, Rolle::Halbsparren, U(s, 6), U(s, 5), Seite::Links), s.MitRandsparrenLinks != 0);
    W::Balken(s, W::Auftrag(s, Rolle::Halbsparren, U(s, 8), U(s, 5), Seite::Rechts), s.MitRandsparrenRechts != 0);
    W::Balken(s, W::Auftrag(s, Rolle::Gratsparren, U(s, 7), U(s, 5)), s.MitGratsparren != 0);
    Walmecke::Sparren(s, s.BreitenteilungenLinks, s.TeilungBreiteLinks, s.TeilungsbezugsmassBreiteLinks, 6, 7, 5);
    Walmecke::Sparren(s, s.BreitenteilungenRechts, s.TeilungBreiteRechts, s.TeilungsbezugsmassBreiteRechts, 7, 8, 5);
    // The front transoms run from the hip to the joined edge, the side ones from the hip to the wall.
    Walmecke::Riegel(s, s.TiefenteilungenRechts, s.TeilungTiefeRechts, s.TeilungsbezugsmassTiefeRechts, 5,
                     {7, 8, 8, 8, 8, false, true});
    Walmecke::Riegel(s, s.TiefenteilungenLinks, s.TeilungTiefeLinks, s.TeilungsbezugsmassTiefeLinks, 5,
                     {7, 6, 6, 6, 6, true, true});
    W::Traufen(s, {W::Auftrag(s, Rolle::Traufe, P(s, 8), P(s, 7)), W::Auftrag(s, Rolle::Traufe, P(s, 7), P(s, 6))});
    W::Balken(s, W::Stuetze(s, Rolle::Eckstuetze, P(s, 3), P(s, 7), Seite::Mitte, winkel(s, 7)), s.MitZwischenStuetzen != 0);
    W::Balken(s, W::Stuetze(s, Rolle::Halbstuetze, P(s, 2), P(s, 6), Seite::Links, winkel(s, 6)), s.EndstuetzeL);
    W::Balken(s, W::Stuetze(s, Rolle::Halbstuetze, P(s, 4), P(s, 8), Seite::Rechts, winkel(s, 8)), s.EndstuetzeR);
}

} // namespace

void Konstruiere_Modell4halb(CSegment& s, const std::string& wo)
{
    Walmecke::RechteckPruefen(s);
    punkte(s);
    s.DrehVerschieb(wo);
    balken(s);
    W::Glas(s, {{6, 7, 5}, {7, 8, 5}});
    // Seen from the garden: the outer side, then the front.
    W::FussbodenUndFassaden(s, wo, {{3, 2, 6, 7, 0, 0}, {4, 3, 7, 8, 0, 0}});
}
