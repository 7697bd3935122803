// The hipped quarter dodecagon "Modell 8 halb": four eaves corners on a circle of radius Tiefe
// about the wall point, at 0, 30, 60 and 90 degrees from the wall, three equal facets between them
// and three planes rising to the wall point. The overhang corners lie on the circle of radius
// Tiefe + Dachueberstand at the same angles. The corners come from the turn of single precision,
// as the placement of the chain works in it too.
#include "segments/Walmecke.h"

#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"

namespace {

namespace W = WalmKonstruktion;
using BalkenRollen::Rolle;
using BalkenRollen::Seite;
using Walmecke::P;

void pruefen(const CSegment& s)
{
    W::MassePruefen({{"Tiefe", s.Tiefe, W::Regel::Positiv},
                     {"Wandhöhe", s.Wandhoehe, W::Regel::Endlich},
                     {"Fronthöhe", s.Fronthoehe, W::Regel::Endlich},
                     {"Dachüberstand", s.Dachueberstand, W::Regel::NichtNegativ}});
    Walmecke::FeldmassePruefen(s);
}

SegmentPunkt gedreht(double winkel, const SegmentPunkt& p, double z)
{
    SegmentPunkt g{0, 0, z};
    O2cGenFuncs::DrehePunkt2D(winkel, p.X, p.Y, g.X, g.Y);
    return g;
}

void punkte(CSegment& s)
{
    const double t = s.Tiefe, wh = s.Wandhoehe, fh = s.Fronthoehe;
    const SegmentPunkt p2{-t, 0, 0};
    const auto p3 = gedreht(30, p2, 0), p4 = gedreht(60, p2, 0);
    W::Punkte(s, {{0, 0, 0}, p2, p3, p4, {0, -t, 0}, {0, 0, wh}, {-t, 0, fh}, {p3.X, p3.Y, fh}, {p4.X, p4.Y, fh},
                  {0, -t, fh}});
    s.DN = W::Neigung(s, 10, 6);
    const double o = s.Dachueberstand;
    auto& u10 = W::Ueberstand(s, 10);
    u10.Y = P(s, 10).Y - o, u10.Z = P(s, 10).Z - W::Absenkung(s.DN, o);
    auto& u7 = W::Ueberstand(s, 7);
    u7.X = P(s, 7).X - o, u7.Z = u10.Z;
    W::Ueberstand(s, 8) = gedreht(30, u7, u10.Z);
    W::Ueberstand(s, 9) = gedreht(60, u7, u10.Z);
    W::Rinnenpunkte(s, {7, 8, 9, 10});
    W::Anschluesse(s, {0, 0, 0}, 90, {0, 0, 0}, 0);
    const auto &u8 = W::Ueberstand(s, 8), &u9 = W::Ueberstand(s, 9);
    const double kante = MathModule::Abstand2D(u8.X, u8.Y, u9.X, u9.Y);
    s.TeilungsbezugsmassBreiteLinks = s.TeilungsbezugsmassBreite = s.TeilungsbezugsmassBreiteRechts = kante;
    s.TeilungsbezugsmassTiefeLinks = s.TeilungsbezugsmassTiefe = s.TeilungsbezugsmassTiefeRechts = t;
}

// Both posts under the hips, turned with the segment by the angles of their corners, then both
// covers; the covers keep the post width, as the facets meet at a flat angle.
void eckstuetzen(CSegment& s, const std::string& wo)
{
    const double basis = wo == SegmentModelle::Rechts ? s.wz : s.wz - 90;
    std::vector<BalkenRollen::Auftrag> posten;
    for (const std::int32_t kopf : {8, 9}) {
        auto post = W::Stuetze(s, Rolle::Eckstuetze, P(s, kopf - 5), P(s, kopf), Seite::Mitte, basis + 30 * (kopf - 7));
        post.familie = BalkenRollen::Familie::WalmRund;
        posten.push_back(post);
    }
    BalkenRollen::ErzeugenBalkenZuerst(s.Einzelteile, *s.TALV, posten, s.MitZwischenStuetzen != 0);
}

} // namespace

void Konstruiere_Modell8halb(CSegment& s, const std::string& wo)
{
    pruefen(s);
    punkte(s);
    s.DrehVerschieb(wo);
    // Every plane's transoms take their pitch from the middle of its eaves.
    Walmecke::DreiEbenen(s, wo, {{{7, 8, 8, 7, 8, false, false}, {9, 8, 8, 8, 9, true, false}, {9, 10, 9, 9, 10, false, false}}},
                         [&] { eckstuetzen(s, wo); });
}
