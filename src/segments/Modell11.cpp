// The outer house corner "Modell 11": an L round a corner of the house. The front wall runs
// BreiteHintenRechts from the right connection to the house corner, the side wall turns off there
// by 90 degrees and runs BreiteHintenLinks to the left connection; the right leg lies TiefeRechts
// deep in front of the front wall, the left leg TiefeLinks deep beside the side wall. Each leg's
// roof falls from the wall to its eaves with its own pitch; the two planes meet in the hip from the
// outer eaves corner up to the top of the house corner. The overhangs of the two eaves are tied so
// that both eaves lie at one height. The left connection carries the angle 90, so the chain turns
// round the corner here.
#include "segments/Modell11.h"

#include "core/FunktionenUebersetzung.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "model/CWintergarten.h"
#include "platform/common/TalvError.h"
#include "segments/WalmKonstruktion.h"

namespace {

namespace W = WalmKonstruktion;
using BalkenRollen::Rolle;
using BalkenRollen::Seite;

const SegmentPunkt& P(const CSegment& s, std::int32_t i) { return s.Punkt(i); }
const SegmentPunkt& U(const CSegment& s, std::int32_t i) { return LeantoRahmen::Ueberstand(s, i); }

void pruefen(const CSegment& s)
{
    W::MassePruefen({{"Breite hinten rechts", s.BreiteHintenRechts, W::Regel::Positiv},
                     {"Breite hinten links", s.BreiteHintenLinks, W::Regel::Positiv},
                     {"Tiefe rechts", s.TiefeRechts, W::Regel::Positiv},
                     {"Tiefe links", s.TiefeLinks, W::Regel::Positiv},
                     {"Wandhöhe", s.Wandhoehe, W::Regel::Endlich},
                     {"Fronthöhe", s.Fronthoehe, W::Regel::Endlich},
                     {"Dachüberstand rechts", s.DachueberstandRe, W::Regel::Endlich},
                     {"Dachüberstand links", s.DachueberstandLi, W::Regel::Endlich}});
    W::FeldmassePruefen(s.BreitenteilungenLinks, "Breite links");
    W::FeldmassePruefen(s.BreitenteilungenRechts, "Breite rechts");
    W::FeldmassePruefen(s.TiefenteilungenLinks, "Tiefe links");
    W::FeldmassePruefen(s.TiefenteilungenRechts, "Tiefe rechts");
}

// tan of a pitch, refused where it is a divisor and the roof is flat.
double steigung(float dn, const char* dach)
{
    const double t = W::Absenkung(dn, 1);
    W::TeilerPruefen(t, dach);
    return t;
}

// Both eaves lie at one height. One overhang given fixes the other by the drop of its own plane;
// with both given the front governs. A negative overhang moves its eaves inwards, but never back
// to the wall, where the hip and the roof plane would collapse.
void ueberstaende(CSegment& s)
{
    const auto &p10 = P(s, 10), &p12 = P(s, 12);
    double &re = s.DachueberstandRe, &li = s.DachueberstandLi;
    if (re > 0 && li > 0) li = 0;
    if (re == 0 && li > 0) {
        const double z = p10.Z - W::Absenkung(s.DNli, li);
        re = (p10.Z - z) / steigung(s.DNre, "die Neigung des Dachs rechts");
    }
    if (li == 0 && re > 0) {
        const double z = p12.Z - W::Absenkung(s.DNre, re);
        li = (p12.Z - z) / steigung(s.DNli, "die Neigung des Dachs links");
    }
    W::MassePruefen({{"Dachüberstand rechts", re, W::Regel::Endlich},
                     {"Dachüberstand links", li, W::Regel::Endlich}});
    W::MassePruefen({{"Tiefe rechts mit Dachüberstand", s.TiefeRechts + re, W::Regel::Positiv},
                     {"Tiefe links mit Dachüberstand", s.TiefeLinks + li, W::Regel::Positiv}});
    auto& u12 = W::Ueberstand(s, 12);
    u12.Y = p12.Y - re;
    u12.Z = p12.Z - W::Absenkung(s.DNre, re);
    auto& u10 = W::Ueberstand(s, 10);
    u10.X = p10.X - li;
    u10.Z = u12.Z;
    W::Ueberstand(s, 11) = {u10.X, u12.Y, u12.Z};
}

// Steps 1 to 6 in the piece's own frame: the floor outline round the house corner, the same at
// roof height, pitches, overhangs, gutter, connections and the reference measures. The rafter
// fields of a leg are measured against the other leg's depth, its depth fields against its own.
void punkte(CSegment& s)
{
    const double bhr = s.BreiteHintenRechts, bhl = s.BreiteHintenLinks, tr = s.TiefeRechts;
    const double aussen = -(s.TiefeLinks + bhr), wh = s.Wandhoehe, fh = s.Fronthoehe;
    W::Punkte(s, {{0, 0, 0}, {-bhr, 0, 0}, {-bhr, bhl, 0}, {aussen, bhl, 0}, {aussen, -tr, 0}, {0, -tr, 0},
                  {0, 0, wh}, {-bhr, 0, wh}, {-bhr, bhl, wh}, {aussen, bhl, fh}, {aussen, -tr, fh}, {0, -tr, fh}});
    s.DNre = W::Neigung(s, 12, 7);
    s.DNli = W::Neigung(s, 10, 9);
    ueberstaende(s);
    W::Rinnenpunkte(s, {10, 11, 12});
    W::Anschluesse(s, {-bhr, bhl, 0}, 90, {0, 0, 0}, 0);
    s.TeilungsbezugsmassBreiteLinks = s.TiefeRechts;
    s.TeilungsbezugsmassBreiteRechts = s.TiefeLinks;
    s.TeilungsbezugsmassTiefeLinks = s.TiefeLinks;
    s.TeilungsbezugsmassTiefeRechts = s.TiefeRechts;
}

void dachkanten(CSegment& s)
{
    W::Balken(s, W::Auftrag(s, Rolle::Halbsparren, U(s, 12), U(s, 7), Seite::Rechts), s.MitRandsparrenRechts != 0);
    W::Balken(s, W::Auftrag(s, Rolle::Gratsparren, U(s, 11), U(s, 8)), s.MitGratsparren != 0);
    W::Balken(s, W::Auftrag(s, Rolle::Halbsparren, U(s, 10), U(s, 9), Seite::Links), s.MitRandsparrenLinks != 0);
}

// The rafters of one leg, by overhang point numbers: its eaves from the outer corner (t = 0) to its
// connection (t = 1), the edge at the other connection they stand square to, the edge whose plan
// length is the leg's depth, and the wall the full rafters end on.
struct Schenkel {
    std::int32_t ecke, anschluss;
    std::int32_t kanteTraufe, kanteWand;
    std::int32_t tiefeTraufe, tiefeWand;
    std::int32_t wand;
    const ColZahl& feldmasse;
    std::int32_t anzahl;
    double bezugsmass;
};

// A rafter from the eaves point e square to the other leg's edge runs up to the hip, or, when the
// hip lies beyond the leg's depth, up to its wall at the height of the wall top (a full rafter).
void sparren(CSegment& s, const Schenkel& k, double t)
{
    const auto &u8 = U(s, 8), &u11 = U(s, 11);
    const auto e = LeantoRahmen::Zwischen(U(s, k.ecke), U(s, k.anschluss), t);
    const auto f = W::Lot(e, U(s, k.kanteTraufe), U(s, k.kanteWand));
    auto h = W::Schnitt(f, e, u11, u8, e);
    h.Z = u11.Z + W::Abstand(u11, h) * (u8.Z - u11.Z) / W::Abstand(u11, u8);
    const double tiefe = W::Abstand(U(s, k.tiefeTraufe), U(s, k.tiefeWand));
    const double bisGrat = W::Abstand(e, h);
    if (bisGrat > tiefe) {
        // The rafter stands square to the wall, so it meets it after the leg's depth.
        const double f2 = tiefe / bisGrat;
        h = W::Schnitt(h, e, u8, U(s, k.wand), {e.X + (h.X - e.X) * f2, e.Y + (h.Y - e.Y) * f2, 0});
        h.Z = u8.Z;
    }
    W::Balken(s, W::Auftrag(s, Rolle::Teilungssparren, e, h));
}

// Both legs count their rafters down from their connection; even fields count up from the corner.
void sparrenloops(CSegment& s)
{
    W::TeilerPruefen(W::Abstand(U(s, 11), U(s, 8)), "der Grat im Grundriss");
    const Schenkel links{11, 10, 12, 7, 10, 9, 9, s.BreitenteilungenLinks, s.TeilungBreiteLinks,
                         s.TeilungsbezugsmassBreiteLinks};
    const Schenkel rechts{12, 11, 10, 9, 12, 7, 7, s.BreitenteilungenRechts, s.TeilungBreiteRechts,
                          s.TeilungsbezugsmassBreiteRechts};
    for (const Schenkel* k : {&links, &rechts})
        for (const double t : W::Teilung(k->feldmasse, k->anzahl, k->bezugsmass, W::Zaehlung::Abwaerts))
            sparren(s, *k, t);
}

// Level transoms of each leg from its edge at the connection to the hip, turned into the leg's own
// plane; the fields count from the eaves.
void dachriegel(CSegment& s)
{
    const auto &p7 = P(s, 7), &p8 = P(s, 8), &p9 = P(s, 9), &p10 = P(s, 10), &p11 = P(s, 11), &p12 = P(s, 12);
    s.DN = W::Neigung(s, 10, 9);
    for (const double t : W::Teilung(s.TiefenteilungenLinks, s.TeilungTiefeLinks, s.TeilungsbezugsmassTiefeLinks)) {
        const auto a = LeantoRahmen::Zwischen(p10, p9, t), b = LeantoRahmen::Zwischen(p11, p8, t);
        W::Balken(s, W::Riegel(s, {b.X, b.Y, a.Z}, a, -s.DN));
    }
    s.DN = W::Neigung(s, 12, 7);
    for (const double t : W::Teilung(s.TiefenteilungenRechts, s.TeilungTiefeRechts, s.TeilungsbezugsmassTiefeRechts)) {
        const auto a = LeantoRahmen::Zwischen(p12, p7, t), b = LeantoRahmen::Zwischen(p11, p8, t);
        W::Balken(s, W::Riegel(s, {a.X, a.Y, b.Z}, b, -s.DN));
    }
}

// The corner post stands square to the hip, each end post square to the edge at its connection.
void traufenUndStuetzen(CSegment& s)
{
    const auto &p7 = P(s, 7), &p8 = P(s, 8), &p9 = P(s, 9), &p10 = P(s, 10), &p11 = P(s, 11), &p12 = P(s, 12);
    W::Traufen(s, {W::Auftrag(s, Rolle::Traufe, p12, p11), W::Auftrag(s, Rolle::Traufe, p11, p10)});
    const auto winkel = [](const SegmentPunkt& a, const SegmentPunkt& b) {
        return O2cGenFuncs::WinkelXY(a.X, a.Y, b.X, b.Y) + 90;
    };
    W::Balken(s, W::Stuetze(s, Rolle::Eckstuetze, P(s, 5), p11, Seite::Mitte, winkel(p11, p8)),
              s.MitZwischenStuetzen != 0);
    W::Balken(s, W::Stuetze(s, Rolle::Halbstuetze, P(s, 4), p10, Seite::Links, winkel(p10, p9)), s.EndstuetzeL);
    W::Balken(s, W::Stuetze(s, Rolle::Halbstuetze, P(s, 6), p12, Seite::Rechts, winkel(p12, p7)), s.EndstuetzeR);
}

// The wall connections lie on the walls as a lean-to's does (the lean-to family's rows): the upper
// faces sloped by the pitch of the roof that rests on that wall, plumb cuts at both ends. The
// front wall's cover ends at the house corner; a strip on the side wall's line carries it on
// there over the wall connection's width, at the height of the front roof. Leaves the front pitch in DN.
void wandanschluesse(CSegment& s)
{
    if (s.MitWandanschluss == 0) return;
    const auto &p7 = P(s, 7), &p8 = P(s, 8), &p9 = P(s, 9);
    const auto wand = [&s](const SegmentPunkt& a, const SegmentPunkt& b) {
        auto auftrag = W::Auftrag(s, Rolle::Wandanschluss, a, b);
        auftrag.familie = BalkenRollen::Familie::Rahmen;
        W::Balken(s, auftrag);
    };
    s.DN = W::Neigung(s, 12, 7);
    wand(p7, p8);
    s.DN = W::Neigung(s, 10, 9);
    wand(p8, p9);
    s.DN = W::Neigung(s, 12, 7);
    const double breite = s.TALV->Wandanschluss_b;
    const double senkung = W::Absenkung(s.DN, breite);
    auto leiste = W::Auftrag(s, Rolle::Wandeckleiste, {p8.X, p8.Y, p8.Z - senkung}, {p9.X, p9.Y, p9.Z - senkung});
    leiste.VerlaengerungAnfang = static_cast<float>(breite);
    leiste.VerlaengerungEnde = -static_cast<float>(W::Abstand(p8, p9));
    W::Balken(s, leiste);
}

} // namespace

void Konstruiere_Modell11(CSegment& s, const std::string& wo)
{
    if (!s.TALV)
        throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Segment ohne Wintergarten"), "Modell11");
    pruefen(s);
    punkte(s);
    s.DrehVerschieb(wo);
    dachkanten(s);
    sparrenloops(s);
    dachriegel(s);
    traufenUndStuetzen(s);
    wandanschluesse(s);
    W::Glas(s, {{9, 10, 11, 8}, {8, 11, 12, 7}});
    // Seen from the garden: the side of the left leg, then the front of the right leg.
    W::FussbodenUndFassaden(s, wo, {{5, 4, 10, 11, 0, 0}, {6, 5, 11, 12, 0, 0}});
}
