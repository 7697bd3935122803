// "Abschluss links" and "Abschluss rechts": the end wall under one roof plane, the same shape
// whatever the segment's width. The right closure mirrors the left one: the covers lie on the
// other side of the bars, the posts swap their switches and the facade runs the other way round.
#include "segments/Abschluss.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Zahlen.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "model/CWintergarten.h"
#include "platform/common/TalvError.h"
#include "segments/BalkenRollen.h"
#include "segments/LeantoRahmen.h"

#include <cmath>

namespace Abschluss {
namespace {

BalkenRollen::Seite balkenseite(Seite seite)
{
    return seite == Seite::Links ? BalkenRollen::Seite::Links : BalkenRollen::Seite::Rechts;
}

void balken(CSegment& s, BalkenRollen::Auftrag auftrag, Seite seite, const SegmentPunkt& a, const SegmentPunkt& b,
            bool schalter)
{
    if (!s.TALV)
        throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Segment ohne Wintergarten"), "Abschluss");
    auftrag.achse = {a.X, a.Y, a.Z, b.X, b.Y, b.Z};
    auftrag.seite = balkenseite(seite);
    BalkenRollen::Erzeugen(s.Einzelteile, *s.TALV, auftrag, schalter);
}

} // namespace

void Grundwerte(CSegment& s)
{
    s.AnschlussRX = 0, s.AnschlussRY = 0, s.AnschlussRWz = 0;
    s.AnschlussRVorhanden = true;
    s.AnschlussLX = 0, s.AnschlussLY = 0, s.AnschlussLWz = 180;
    s.AnschlussLVorhanden = true;
    s.anzRpunkte = 0;
    s.AnzFussbodenPunkte = 0;
}

void Randsparren(CSegment& s, Seite seite, const SegmentPunkt& a, const SegmentPunkt& b, double winkelAnfang,
                 double winkelEnde, double richtung)
{
    BalkenRollen::Auftrag auftrag;
    auftrag.rolle = BalkenRollen::Rolle::Randsparren;
    auftrag.WinkelZbeiSenkr = richtung;
    auftrag.EigenerAnschnittsWinkelAnfang = winkelAnfang;
    auftrag.EigenerAnschnittsWinkelEnde = winkelEnde;
    const auto schalter = seite == Seite::Links ? s.MitRandsparrenLinks : s.MitRandsparrenRechts;
    balken(s, auftrag, seite, a, b, schalter != 0);
}

SegmentPunkt WandpfostenKopf(const CSegment& s, const SegmentPunkt& wandKopf)
{
    const double t = std::tan(static_cast<double>(s.DN) / 180.0 * Zahlen::PI_PROGRAMM);
    return {wandKopf.X, wandKopf.Y, wandKopf.Z - t * s.TALV->Stuetzen_b};
}

void Pfosten(CSegment& s, Seite seite, const SegmentPunkt& boden, const SegmentPunkt& traufe,
             const SegmentPunkt& wandFuss, const SegmentPunkt& wandKopf, double alpha)
{
    const bool links = seite == Seite::Links;
    BalkenRollen::Auftrag front;
    front.rolle = BalkenRollen::Rolle::Endstuetze;
    front.WinkelZbeiSenkr = s.wz;
    balken(s, front, seite, boden, traufe, links ? s.EndstuetzeR : s.EndstuetzeL);
    BalkenRollen::Auftrag wand;
    wand.rolle = BalkenRollen::Rolle::Stuetze;
    wand.WinkelZbeiSenkr = alpha;
    balken(s, wand, seite, wandFuss, WandpfostenKopf(s, wandKopf), links ? s.EndstuetzeL : s.EndstuetzeR);
}

} // namespace Abschluss

namespace {

// Eaves 7/8, wall top 6/5: the pitch runs from P7 up to P6 as in the frame.
LeantoRahmen::Punktrollen rollen(Abschluss::Seite seite)
{
    LeantoRahmen::Punktrollen r;
    if (seite == Abschluss::Seite::Rechts) r.Fassade = {1, 4, 8, 5, 0, 0};
    else r.Fassade = {3, 2, 6, 7, 0, 0};
    return r;
}

void punkteSchreiben(CSegment& s)
{
    const double t = s.Tiefe, wh = s.Wandhoehe, fh = s.Fronthoehe;
    const SegmentPunkt punkte[8] = {{0, 0, 0},  {0, 0, 0},  {0, -t, 0},  {0, -t, 0},
                                    {0, 0, wh}, {0, 0, wh}, {0, -t, fh}, {0, -t, fh}};
    for (std::size_t i = 0; i < 8; ++i) s.SegmentPunkte[i + 1] = punkte[i];
}

} // namespace

void Konstruiere_Abschluss(CSegment& s, const std::string& wo, Abschluss::Seite seite)
{
    const auto r = rollen(seite);
    punkteSchreiben(s);
    LeantoRahmen::Ueberstaende(s, 8, r);
    Abschluss::Grundwerte(s);
    s.DrehVerschieb(wo);
    s.DN = LeantoRahmen::Dachneigung(s, r);
    Abschluss::Randsparren(s, seite, LeantoRahmen::Ueberstand(s, 8), LeantoRahmen::Ueberstand(s, 5));
    const auto& p5 = s.Punkt(5);
    const auto& p8 = s.Punkt(8);
    // Left: from the house wall towards the eaves; right: the reverse.
    double alpha = O2cGenFuncs::WinkelXY(p8.X, p8.Y, p5.X, p5.Y);
    if (seite == Abschluss::Seite::Rechts) alpha -= 180;
    Abschluss::Pfosten(s, seite, s.Punkt(4), p8, s.Punkt(2), p5, alpha);
    LeantoRahmen::FassadeAnlegen(s, r.Fassade);
}
