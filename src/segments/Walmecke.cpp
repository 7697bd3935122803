/*
 * Shared steps of the hipped corner pieces, built around high point 6 above the joined corner. A
 * model first checks its members with RechteckPruefen or FeldmassePruefen, ties its overhangs with
 * UeberstaendeAusgleichen, and writes its points. It then calls DreiEbenen, which runs the full
 * bar sequence. Sparren and Riegel emit the rafters and transoms of one plane from its division
 * fractions. Riegel also leaves the segment's pitch DN set to a plane's pitch, because each bar
 * request reads DN from the segment.
 */
#include "segments/Walmecke.h"

#include "geometry/O2cGenFuncsGeometrie.h"

namespace Walmecke {
namespace {

namespace W = WalmKonstruktion;
using BalkenRollen::Rolle;
using BalkenRollen::Seite;


// An end post of the three-plane pieces, square to the line from its eaves corner to the high point.
void endstuetze(CSegment& s, std::int32_t fuss, std::int32_t kopf, Seite seite, bool schalter)
{
    // The post is turned 90° from the plan direction running from its eaves corner k to high point
    // 6.
    const auto &k = P(s, kopf), &h = P(s, 6);
    W::Balken(s, W::Stuetze(s, Rolle::Halbstuetze, P(s, fuss), k, seite, O2cGenFuncs::WinkelXY(k.X, k.Y, h.X, h.Y) + 90),
              schalter);
}

} // namespace

void RechteckPruefen(const CSegment& s)
{
    // The last entry refuses an inward overhang that reaches past the depth. For example,
    // TiefeRechts 3 with DachueberstandRe −3.2 sums to −0.2 and fails.
    W::MassePruefen({{"Tiefe links", s.TiefeLinks, W::Regel::Positiv},
                     {"Tiefe rechts", s.TiefeRechts, W::Regel::Positiv},
                     {"Wandhöhe", s.Wandhoehe, W::Regel::Endlich},
                     {"Fronthöhe", s.Fronthoehe, W::Regel::Endlich},
                     {"Dachüberstand links", s.DachueberstandLi, W::Regel::Endlich},
                     {"Dachüberstand rechts", s.DachueberstandRe, W::Regel::Endlich},
                     {"Tiefe rechts mit Dachüberstand", s.TiefeRechts + s.DachueberstandRe, W::Regel::Positiv}});
    FeldmassePruefen(s);
}

void FeldmassePruefen(const CSegment& s)
{
    W::FeldmassePruefen(s.BreitenteilungenLinks, "Breite links");
    W::FeldmassePruefen(s.Breitenteilungen, "Breite");
    W::FeldmassePruefen(s.BreitenteilungenRechts, "Breite rechts");
    W::FeldmassePruefen(s.TiefenteilungenLinks, "Tiefe links");
    W::FeldmassePruefen(s.Tiefenteilungen, "Tiefe");
    W::FeldmassePruefen(s.TiefenteilungenRechts, "Tiefe rechts");
}

void UeberstaendeAusgleichen(CSegment& s, double laenge, double tiefe)
{
    double& li = s.DachueberstandLi;
    double& re = s.DachueberstandRe;
    // A positive front overhang wins: the side overhang is cleared here, and the third rule then
    // derives it again.
    if (re > 0 && li > 0) li = 0;
    if (re == 0 && li > 0) {
        W::TeilerPruefen(laenge, "die Länge der Seite");
        W::TeilerPruefen(tiefe, "die Tiefe der Front");
        // Example: laenge 4, tiefe 2 and li 0.3 give re = 0.3 / (4 / 2) = 0.15.
        re = li / (laenge / tiefe);
    }
    if (li == 0 && re > 0) {
        W::TeilerPruefen(tiefe, "die Tiefe der Front");
        // Example: laenge 4, tiefe 2 and re 0.2 give li = 4 × 0.2 / 2 = 0.4. When both overhangs
        // are 0, no rule applies.
        li = laenge * re / tiefe;
    }
}

void Sparren(CSegment& s, const ColZahl& feldmasse, std::int32_t anzahl, double bezugsmass, std::int32_t ua,
             std::int32_t ub, std::int32_t hoch)
{
    for (const double t : W::Teilung(feldmasse, anzahl, bezugsmass)) {
        // The division point at fraction t along the overhang eaves; each rafter runs from it to
        // overhang point hoch.
        const auto e = LeantoRahmen::Zwischen(U(s, ua), U(s, ub), t);
        W::Balken(s, W::Auftrag(s, Rolle::Teilungssparren, e, U(s, hoch)));
    }
}

float Neigung(const CSegment& s, std::int32_t a, std::int32_t b, std::int32_t hoch)
{
    const auto &pa = P(s, a), &pb = P(s, b), &h = P(s, hoch);
    return static_cast<float>(
        O2cGenFuncs::WinkelZ((pa.X + pb.X) / 2, (pa.Y + pb.Y) / 2, (pa.Z + pb.Z) / 2, h.X, h.Y, h.Z));
}

void Riegel(CSegment& s, const ColZahl& feldmasse, std::int32_t anzahl, double bezugsmass, std::int32_t hoch,
            const Riegelebene& e)
{
    const auto& h = P(s, hoch);
    for (const double t : W::Teilung(feldmasse, anzahl, bezugsmass)) {
        auto a = LeantoRahmen::Zwischen(P(s, e.von), h, t);
        auto b = LeantoRahmen::Zwischen(P(s, e.nach), h, t);
        // Both ends take the height of the point at the same fraction on hoehe → hoch, which keeps
        // the transom level.
        a.Z = b.Z = LeantoRahmen::Zwischen(P(s, e.hoehe), h, t).Z;
        // Set before each bar because the request reads the segment's DN; after the loop DN holds
        // this plane's pitch.
        s.DN = Neigung(s, e.neigungA, e.neigungB, hoch);
        W::Balken(s, W::Riegel(s, a, b, e.gegenlaeufig ? -s.DN : s.DN));
    }
    if (e.neigungDanach) s.DN = Neigung(s, e.neigungA, e.neigungB, hoch);
}

void DreiEbenen(CSegment& s, const std::string& wo, const std::array<Riegelebene, 3>& riegel,
                const std::function<void()>& eckstuetzen)
{
    // Edge rafters from eaves corners 10 and 7 up to 6, each emitted only while its switch is on.
    W::Balken(s, W::Auftrag(s, Rolle::Halbsparren, U(s, 10), U(s, 6), Seite::Rechts), s.MitRandsparrenRechts != 0);
    W::Balken(s, W::Auftrag(s, Rolle::Halbsparren, U(s, 7), U(s, 6), Seite::Links), s.MitRandsparrenLinks != 0);
    for (const std::int32_t grat : {8, 9})
        W::Balken(s, W::Auftrag(s, Rolle::Gratsparren, U(s, grat), U(s, 6)), s.MitGratsparren != 0);
    // The left, middle and right planes run along overhang eaves 7→8, 8→9 and 9→10 respectively.
    Sparren(s, s.BreitenteilungenLinks, s.TeilungBreiteLinks, s.TeilungsbezugsmassBreiteLinks, 7, 8, 6);
    Sparren(s, s.Breitenteilungen, s.TeilungBreite, s.TeilungsbezugsmassBreite, 8, 9, 6);
    Sparren(s, s.BreitenteilungenRechts, s.TeilungBreiteRechts, s.TeilungsbezugsmassBreiteRechts, 9, 10, 6);
    Riegel(s, s.TiefenteilungenLinks, s.TeilungTiefeLinks, s.TeilungsbezugsmassTiefeLinks, 6, riegel[0]);
    Riegel(s, s.Tiefenteilungen, s.TeilungTiefe, s.TeilungsbezugsmassTiefe, 6, riegel[1]);
    Riegel(s, s.TiefenteilungenRechts, s.TeilungTiefeRechts, s.TeilungsbezugsmassTiefeRechts, 6, riegel[2]);
    // Eaves on the main points from 10 back to 7, in the order Traufen emits them.
    W::Traufen(s, {W::Auftrag(s, Rolle::Traufe, P(s, 10), P(s, 9)), W::Auftrag(s, Rolle::Traufe, P(s, 9), P(s, 8)),
                   W::Auftrag(s, Rolle::Traufe, P(s, 8), P(s, 7))});
    // The model's own corner posts come between the eaves and the end posts.
    eckstuetzen();
    endstuetze(s, 2, 7, Seite::Links, s.EndstuetzeL);
    endstuetze(s, 5, 10, Seite::Rechts, s.EndstuetzeR);
    // Three triangular panes on overhang points, each sharing the high point 6.
    W::Glas(s, {{6, 7, 8}, {6, 8, 9}, {6, 9, 10}});
    // Seen from the garden: the side on the wall, the middle facet, the side straight out from the wall point.
    W::FussbodenUndFassaden(s, wo, {{3, 2, 7, 8, 0, 0}, {4, 3, 8, 9, 0, 0}, {5, 4, 9, 10, 0, 0}});
}

} // namespace Walmecke
