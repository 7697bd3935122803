// The skewed lean-to "Modell 2": full depth Tiefe on the joined side (the segment's origin),
// TiefeDerSchraege shallower on the far side, the front running at a slant between them. The
// eaves stay level along the slant and the roof is the plane through the joined wall-top point and
// both eaves corners, so the far wall-top point sits lower and the wall connection slopes. One
// glass pane covers the whole roof; there are no roof fields. The two members mirror each other
// in X; the point numbers keep their meaning in both.
#include "segments/Modell2.h"

#include "core/FunktionenUebersetzung.h"
#include "geometry/MathModule.h"
#include "platform/common/TalvError.h"
#include "segments/LeantoRahmen.h"

#include <utility>

namespace {

namespace R = LeantoRahmen;
using BalkenRollen::Rolle;
using BalkenRollen::Seite;

constexpr const char* Quelle = "Modell2";

// Everything that tells the two members apart.
struct Glied {
    bool links;
    double vorzeichen() const { return links ? -1 : 1; }
    // The joined side is the segment's right-hand end in the left member, its left-hand end in the right one.
    Seite verbunden() const { return links ? Seite::Rechts : Seite::Links; }
    Seite fern() const { return links ? Seite::Links : Seite::Rechts; }
};

// The pitch is taken from the joined eaves corner 8 up to the joined wall-top point 5; the overhang
// moves both eaves corners 7 and 8.
R::Punktrollen rollen(const Glied& g)
{
    R::Punktrollen r;
    r.TraufeLinks = 8, r.TraufeRechts = 7, r.WandLinks = 5, r.WandRechts = 6;
    r.BodenLinks = 4, r.BodenRechts = 3;
    r.Fassade = g.links ? std::array<std::int32_t, 6>{4, 3, 7, 8, 0, 0} : std::array<std::int32_t, 6>{3, 4, 8, 7, 0, 0};
    return r;
}

// The height of the far wall-top point divides by the depth: a depth of 0 is refused before
// anything of the segment changes.
void tiefePruefen(const CSegment& s)
{
    if (s.Tiefe != 0) return;
    throw TalvError(TalvErrorNr::Allgemein,
                    Funktionen::Uebersetze("Die Tiefe eines schrägen Anbaus („Modell 2“) darf nicht 0 sein."), Quelle);
}

void punkteSchreiben(CSegment& s, const Glied& g)
{
    const double b = g.vorzeichen() * s.Breite, t = s.Tiefe, k = s.Tiefe - s.TiefeDerSchraege;
    const double wh = s.Wandhoehe, fh = s.Fronthoehe;
    const double fern = fh + k * (wh - fh) / t;
    const SegmentPunkt punkte[8] = {{0, 0, 0},  {b, 0, 0},     {b, -k, 0},  {0, -t, 0},
                                    {0, 0, wh}, {b, 0, fern}, {b, -k, fh}, {0, -t, fh}};
    for (std::size_t i = 0; i < 8; ++i) s.SegmentPunkte[i + 1] = punkte[i];
    s.anzSegmentPunkte = 8;
}

void mitgliederSetzen(CSegment& s, const Glied& g)
{
    R::Grundwerte(s, 4);
    if (g.links) std::swap(s.RinnenPunkte[1], s.RinnenPunkte[2]); // the gutter runs from the left-hand end
    else s.AnschlussLX = 0, s.AnschlussRX = s.Breite;
}

void randsparren(CSegment& s, const Glied& g)
{
    const bool verbunden = g.links ? s.MitRandsparrenRechts != 0 : s.MitRandsparrenLinks != 0;
    const bool fern = g.links ? s.MitRandsparrenLinks != 0 : s.MitRandsparrenRechts != 0;
    R::Balken(s, R::Auftrag(s, Rolle::Halbsparren, R::Ueberstand(s, 8), R::Ueberstand(s, 5), g.verbunden()), verbunden);
    R::Balken(s, R::Auftrag(s, Rolle::Halbsparren, R::Ueberstand(s, 7), R::Ueberstand(s, 6), g.fern()), fern);
}

// Bay sizes count from the segment's left-hand end, which is point 8's end in the right member; an
// even division starts from the far side in both.
void sparren(CSegment& s, const Glied& g)
{
    const bool vonRechts = !g.links && s.Breitenteilungen.Count() > 0;
    for (double f : R::Teilungsanteile(s.Breitenteilungen, s.TeilungBreite, s.TeilungsbezugsmassBreite)) {
        if (vonRechts) f = 1 - f;
        const auto traufe = R::Zwischen(R::Ueberstand(s, 7), R::Ueberstand(s, 8), f);
        const auto wand = R::Zwischen(R::Ueberstand(s, 6), R::Ueberstand(s, 5), f);
        R::Balken(s, R::Auftrag(s, Rolle::Teilungssparren, traufe, wand));
    }
}

// Each transom runs parallel to the wall from the joined side line at distance d from the wall,
// to the slanted eaves where d exceeds the far side's depth, otherwise to the far side line.
SegmentPunkt riegelEnde(const CSegment& s, double d)
{
    const auto &p6 = s.Punkt(6), &p7 = s.Punkt(7), &p8 = s.Punkt(8);
    const double fern = MathModule::Abstand2D(p6.X, p6.Y, p7.X, p7.Y);
    if (d <= fern || s.TiefeDerSchraege == 0) return R::Zwischen(p6, p7, d / fern);
    const double a = (s.Tiefe - d) / s.TiefeDerSchraege;
    return {p8.X + (p7.X - p8.X) * a, p8.Y + (p7.Y - p8.Y) * a, s.Fronthoehe};
}

void dachriegel(CSegment& s, const Glied& g)
{
    s.DN = R::Dachneigung(s, rollen(g));
    const auto &p5 = s.Punkt(5), &p8 = s.Punkt(8);
    for (const double f : R::Teilungsanteile(s.Tiefenteilungen, s.TeilungTiefe, s.TeilungsbezugsmassTiefe)) {
        const auto a = R::Zwischen(p8, p5, f);
        const auto b = riegelEnde(s, MathModule::Abstand2D(p5.X, p5.Y, a.X, a.Y));
        auto auftrag = R::Auftrag(s, Rolle::Dachriegel, b, a);
        auftrag.familie = BalkenRollen::Familie::Bauteil; // cut at both ends, as the closures' transoms
        auftrag.DN = g.links ? -s.DN : s.DN;               // runs from the far side, not from the right
        R::Balken(s, auftrag);
    }
}

void wandUndTraufe(CSegment& s, const Glied& g)
{
    auto wand = R::Auftrag(s, Rolle::Wandanschluss, s.Punkt(5), s.Punkt(6));
    wand.gespiegelt = !g.links;
    if (!g.links) wand.DN = -s.DN;
    R::Balken(s, wand, s.MitWandanschluss != 0);
    auto traufe = R::Auftrag(s, Rolle::Traufe, s.Punkt(8), s.Punkt(7));
    traufe.gespiegelt = !g.links;
    R::Balken(s, traufe, s.MitTraufe != 0);
}

// The far front corner's post hangs on MitZwischenStuetzen; of the end posts only the joined side's counts.
void stuetzen(CSegment& s, const Glied& g)
{
    R::Balken(s, R::Auftrag(s, Rolle::Halbstuetze, s.Punkt(3), s.Punkt(7), g.fern()), s.MitZwischenStuetzen != 0);
    const bool verbunden = g.links ? s.EndstuetzeR : s.EndstuetzeL;
    R::Balken(s, R::Auftrag(s, Rolle::Halbstuetze, s.Punkt(4), s.Punkt(8), g.verbunden()), verbunden);
}

} // namespace

void Konstruiere_Modell2(CSegment& s, const std::string& wo, SegmentModelle::Seite seite)
{
    const Glied g{seite != SegmentModelle::Seite::Rechts};
    const auto r = rollen(g);
    tiefePruefen(s);
    R::TeilungenPruefen(s);
    punkteSchreiben(s, g);
    R::Vorbereiten(s, 8, r);
    mitgliederSetzen(s, g);
    s.DrehVerschieb(wo);
    randsparren(s, g);
    sparren(s, g);
    dachriegel(s, g);
    wandUndTraufe(s, g);
    stuetzen(s, g);
    // One pane over the whole roof including the overhang, wound the same way in both members.
    R::Dachglas(s, {5, g.links ? 6 : 8, 7, g.links ? 8 : 6});
    R::FussbodenUndFassade(s, r);
}
