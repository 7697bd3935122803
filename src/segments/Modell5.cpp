// The hipped rectangle with a cut corner "Modell 5 halb": the rectangle TiefeLinks along the wall by
// TiefeRechts deep with its outer corner cut by a bevel that starts BreiteDerSchraegeLinks before
// it on the outer side and BreiteDerSchraegeRechts before it on the front. Three planes rise from
// the outer side, the bevel and the front to the high point above the joined corner; the eaves
// corners of the overhang lie on the rays from the wall point, so each plane keeps its pitch.
#include "segments/Walmecke.h"

#include "geometry/O2cGenFuncsGeometrie.h"

#include <cmath>

namespace {

namespace W = WalmKonstruktion;
using BalkenRollen::Rolle;
using BalkenRollen::Seite;
using Walmecke::P;

// A bevel reaching past the corner would fold the floor.
void pruefen(const CSegment& s)
{
    Walmecke::RechteckPruefen(s);
    W::MassePruefen({{"Breite der Schräge links", s.BreiteDerSchraegeLinks, W::Regel::NichtNegativ},
                     {"Breite der Schräge rechts", s.BreiteDerSchraegeRechts, W::Regel::NichtNegativ},
                     {"Tiefe rechts ohne Schräge", s.TiefeRechts - s.BreiteDerSchraegeLinks, W::Regel::NichtNegativ},
                     {"Tiefe links ohne Schräge", s.TiefeLinks - s.BreiteDerSchraegeRechts, W::Regel::NichtNegativ}});
}

void punkte(CSegment& s)
{
    const double tl = s.TiefeLinks, tr = s.TiefeRechts, bsl = s.BreiteDerSchraegeLinks, bsr = s.BreiteDerSchraegeRechts;
    const double wh = s.Wandhoehe, fh = s.Fronthoehe;
    W::Punkte(s, {{0, 0, 0}, {-tl, 0, 0}, {-tl, -(tr - bsl), 0}, {-(tl - bsr), -tr, 0}, {0, -tr, 0}, {0, 0, wh},
                  {-tl, 0, fh}, {-tl, -(tr - bsl), fh}, {-(tl - bsr), -tr, fh}, {0, -tr, fh}});
    s.DN = W::Neigung(s, 10, 6);
    const auto &p6 = P(s, 6), &p7 = P(s, 7), &p8 = P(s, 8), &p9 = P(s, 9), &p10 = P(s, 10);
    const double laenge = std::fabs(p7.X - p6.X), tiefe = std::fabs(p6.Y - p10.Y);
    Walmecke::UeberstaendeAusgleichen(s, laenge, tiefe);
    W::TeilerPruefen(tiefe, "die Tiefe der Front");
    const double re = s.DachueberstandRe, strahl = (tr + re) / tr;
    auto& u10 = W::Ueberstand(s, 10);
    u10.Y = p10.Y - re, u10.Z = p10.Z - W::Absenkung(s.DN, re);
    auto &u7 = W::Ueberstand(s, 7), &u8 = W::Ueberstand(s, 8), &u9 = W::Ueberstand(s, 9);
    u7.X = p7.X - laenge * re / tiefe;
    u7.Z = u8.Z = u9.Z = u10.Z;
    u8.X = u7.X;
    u9.Y = u10.Y;
    // The moved front and outer eaves cut the hips' plan lines from the wall point; where a line
    // shrinks to a point (a bevel as deep as its side) the corner stays on its ray.
    u9.X = W::Schnitt({u10.X, u10.Y, 0}, {p9.X, u9.Y, 0}, p6, p9, {p9.X * strahl, 0, 0}).X;
    u8.Y = W::Schnitt({u7.X, u7.Y, 0}, {u8.X, p8.Y, 0}, p6, p8, {0, p8.Y * strahl, 0}).Y;
    W::Rinnenpunkte(s, {7, 8, 9, 10});
    W::Anschluesse(s, {0, 0, 0}, 90, {0, 0, 0}, 0);
    s.TeilungsbezugsmassBreiteLinks = tr - bsl;
    s.TeilungsbezugsmassBreiteRechts = tl - bsr;
    s.TeilungsbezugsmassBreite = std::sqrt(bsr * bsr + bsl * bsl);
    s.TeilungsbezugsmassTiefeLinks = tl, s.TeilungsbezugsmassTiefeRechts = tr, s.TeilungsbezugsmassTiefe = tl;
}

// The posts under the ends of the bevel, square to their hips: the first with its cover, then
// the second's cover before its post.
void eckstuetzen(CSegment& s)
{
    const auto& h = P(s, 6);
    for (const std::int32_t kopf : {8, 9}) {
        const auto& k = P(s, kopf);
        auto post = W::Stuetze(s, Rolle::Eckstuetze, P(s, kopf - 5), k, Seite::Mitte,
                               O2cGenFuncs::WinkelXY(k.X, k.Y, h.X, h.Y) + 90);
        post.abdeckungZuerst = kopf == 9;
        W::Balken(s, post, s.MitZwischenStuetzen != 0);
    }
}

} // namespace

void Konstruiere_Modell5halb(CSegment& s, const std::string& wo)
{
    pruefen(s);
    punkte(s);
    s.DrehVerschieb(wo);
    // The outer side's and the front's transoms take their pitch from their wall ends' eaves
    // corners and keep it after the loop; the bevel's from the middle of its eaves.
    Walmecke::DreiEbenen(s, wo, {{{7, 8, 8, 7, 7, false, true}, {9, 8, 8, 8, 9, true, false}, {9, 10, 9, 10, 10, false, true}}},
                         [&] { eckstuetzen(s); });
}
