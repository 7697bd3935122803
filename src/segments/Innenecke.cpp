// The inner house corner "Innenecke": two house walls meet at a right angle and the piece fills
// the angle between them with an L of two lean-to wings, the left wing along the left wall and the
// right wing along the right wall. Each roof falls from Wandhoehe at its wall to Fronthoehe at its
// front; the two roofs meet in a valley from the house corner down to the re-entrant corner of the
// L, where the valley rafter lies and the rafters and transoms of both wings end.
// Own frame: origin at the house corner on the floor, the left wall along −Y, the right wall along
// +X, the piece in the quarter X ≥ 0, Y ≤ 0; points 7 … 12 lie above points 1 … 6.
#include "segments/Innenecke.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Zahlen.h"
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "model/SegmentParameter.h"
#include "platform/common/TalvError.h"
#include "segments/BalkenRollen.h"
#include "segments/LeantoRahmen.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

namespace R = LeantoRahmen;
using BalkenRollen::Rolle;
using BalkenRollen::Seite;

constexpr const char* Quelle = "Innenecke";
constexpr std::int32_t AnzahlPunkte = 12;

[[noreturn]] void ablehnen(const std::string& text)
{
    throw TalvError(TalvErrorNr::Allgemein, text, Quelle);
}

// The wing depths divide the overhangs into each other and every dimension runs into the points:
// a depth of 0 or less, or a value that is no number, is refused before anything changes.
void massePruefen(const CSegment& s)
{
    const std::pair<const char*, double> masse[] = {
        {"BreiteHintenLinks", s.BreiteHintenLinks}, {"BreiteHintenRechts", s.BreiteHintenRechts},
        {"TiefeLinks", s.TiefeLinks},               {"TiefeRechts", s.TiefeRechts},
        {"Wandhoehe", s.Wandhoehe},                 {"Fronthoehe", s.Fronthoehe},
        {"DachueberstandLi", s.DachueberstandLi},   {"DachueberstandRe", s.DachueberstandRe}};
    for (const auto& [name, wert] : masse)
        if (!std::isfinite(wert)) ablehnen(Funktionen::Uebersetze("Ein Maß der Innenecke ist keine gültige Zahl:") + " " + name);
    for (const auto& [name, wert] : {std::pair{"links", s.TiefeLinks}, std::pair{"rechts", s.TiefeRechts}})
        if (!(wert > 0))
            ablehnen(Funktionen::Uebersetze(std::string("Die Tiefe ") + name + " der Innenecke muss größer als 0 sein."));
}

// The running fractions of the division bars of both wings, worked out before anything changes.
struct Teilungen {
    std::vector<double> breiteLinks, breiteRechts, tiefeLinks, tiefeRechts;
};

std::vector<double> anteile(const ColZahl& feldmasse, std::int32_t anzahl, double bezugsmass)
{
    auto a = R::Teilungsanteile(feldmasse, anzahl, bezugsmass);
    for (const double g : a)
        if (!std::isfinite(g)) ablehnen(Funktionen::Uebersetze("Ein Feldmaß der Innenecke ist keine gültige Zahl."));
    return a;
}

// Each wall is divided in chain order; the reference measures are the ones the model writes.
Teilungen teilungen(const CSegment& s)
{
    return {anteile(s.BreitenteilungenLinks, s.TeilungBreiteLinks, s.BreiteHintenLinks),
            anteile(s.BreitenteilungenRechts, s.TeilungBreiteRechts, s.BreiteHintenRechts),
            anteile(s.TiefenteilungenLinks, s.TeilungTiefeLinks, s.TiefeLinks),
            anteile(s.TiefenteilungenRechts, s.TeilungTiefeRechts, s.TiefeRechts)};
}

void punkteSchreiben(CSegment& s)
{
    const double bhl = s.BreiteHintenLinks, bhr = s.BreiteHintenRechts, tl = s.TiefeLinks, tr = s.TiefeRechts;
    const double wh = s.Wandhoehe, fh = s.Fronthoehe;
    const SegmentPunkt punkte[AnzahlPunkte] = {{0, 0, 0},   {0, -bhl, 0},  {tl, -bhl, 0},  {tl, -tr, 0},
                                               {bhr, -tr, 0}, {bhr, 0, 0},  {0, 0, wh},     {0, -bhl, wh},
                                               {tl, -bhl, fh}, {tl, -tr, fh}, {bhr, -tr, fh}, {bhr, 0, wh}};
    for (std::size_t i = 0; i < AnzahlPunkte; ++i) s.SegmentPunkte[i + 1] = punkte[i];
    R::UeberstandKopieren(s, AnzahlPunkte);
}

// The pitch of a wing from its eaves point up to its wall point (single precision).
float neigung(const CSegment& s, std::int32_t traufe, std::int32_t wand)
{
    const auto &t = s.Punkt(traufe), &w = s.Punkt(wand);
    return static_cast<float>(O2cGenFuncs::WinkelZ(t.X, t.Y, t.Z, w.X, w.Y, w.Z));
}

// A positive right overhang decides and the left one follows from it, else a positive left one
// decides a zero right one: overhangs in proportion to the wing depths keep the foot of the
// valley on the valley line and both eaves at one height. A negative value leaves both as entered.
// The proportional values are kept in the segment.
void ueberstaendeAngleichen(CSegment& s)
{
    const double tl = std::abs(s.Punkt(3).X - s.Punkt(2).X), tr = std::abs(s.Punkt(5).Y - s.Punkt(6).Y);
    double li = s.DachueberstandLi, re = s.DachueberstandRe;
    if (re > 0 && li > 0) li = 0;
    if (re == 0 && li > 0) re = li / (tl / tr);
    if (li == 0 && re > 0) li = tl * re / tr;
    if (!std::isfinite(li) || !std::isfinite(re))
        ablehnen(Funktionen::Uebersetze("Die Dachüberstände der Innenecke sind zu groß für ihre Tiefen."));
    // The overhang that follows must still be one the segment panel takes; a refused one leaves
    // the overhangs as entered.
    const double liVorher = s.DachueberstandLi, reVorher = s.DachueberstandRe;
    s.DachueberstandLi = li, s.DachueberstandRe = re;
    if (const auto fehler = SegmentParameter::UeberstandFehler(s, liVorher, reVorher); !fehler.empty()) {
        s.DachueberstandLi = liVorher, s.DachueberstandRe = reVorher;
        ablehnen(fehler);
    }
}

// Only the three eaves points of the fronts move; the wing ends get no overhang. The right eaves
// take the left eaves' height, so both gutters run level into the corner.
void ueberstandSetzen(CSegment& s, float alphaL)
{
    auto& u9 = s.UeberstandPunkte[9];
    auto& u11 = s.UeberstandPunkte[11];
    const double li = s.DachueberstandLi;
    u9.X = s.Punkt(9).X + li;
    u9.Z = s.Punkt(9).Z - std::tan(static_cast<double>(alphaL) / 180.0 * Zahlen::PI_PROGRAMM) * li;
    u11.Y = s.Punkt(11).Y - s.DachueberstandRe;
    u11.Z = u9.Z;
    s.UeberstandPunkte[10] = {u9.X, u11.Y, u11.Z};
}

// Gutter along the left eaves, the re-entrant corner and the right eaves; the left connection
// turns the chain onto the left wall.
void mitgliederSetzen(CSegment& s)
{
    s.anzRpunkte = 3;
    for (std::int32_t i = 1; i <= 3; ++i) s.RinnenPunkte[static_cast<std::size_t>(i)] = R::Ueberstand(s, 8 + i);
    s.AnzFussbodenPunkte = 6;
    s.AnschlussRX = s.Punkt(6).X, s.AnschlussRY = s.Punkt(6).Y, s.AnschlussRWz = 0;
    s.AnschlussLX = s.Punkt(2).X, s.AnschlussLY = s.Punkt(2).Y, s.AnschlussLWz = -90;
    s.AnschlussRVorhanden = s.AnschlussLVorhanden = true;
    s.TeilungsbezugsmassBreiteLinks = s.BreiteHintenLinks;
    s.TeilungsbezugsmassBreiteRechts = s.BreiteHintenRechts;
    s.TeilungsbezugsmassTiefeLinks = s.TiefeLinks;
    s.TeilungsbezugsmassTiefeRechts = s.TiefeRechts;
}

bool endlich(const SegmentPunkt& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

void punkteEndlichPruefen(const CSegment& s)
{
    for (std::int32_t i = 1; i <= AnzahlPunkte; ++i)
        if (!endlich(s.Punkt(i)) || !endlich(R::Ueberstand(s, i)))
            ablehnen(Funktionen::Uebersetze("Die Maße der Innenecke ergeben keine gültigen Punkte."));
}

// p + d × f.
SegmentPunkt verschoben(const SegmentPunkt& p, const SegmentPunkt& d, double f)
{
    return {p.X + d.X * f, p.Y + d.Y * f, p.Z + d.Z * f};
}

SegmentPunkt differenz(const SegmentPunkt& a, const SegmentPunkt& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }

// Where the line a–b crosses the valley in plan, at the height of a–b; nothing when the two do not
// cross (parallel lines, or a line of no length in plan).
std::optional<SegmentPunkt> aufKehle(const CSegment& s, const SegmentPunkt& a, const SegmentPunkt& b)
{
    const auto &k1 = R::Ueberstand(s, 7), &k2 = R::Ueberstand(s, 10);
    SegmentPunkt p;
    bool parallel = false;
    const bool gefunden = MathModule::SchnittpunktGeraden3D(a.X, a.Y, a.Z, b.X, b.Y, b.Z, k1.X, k1.Y, k1.Z, k2.X, k2.Y,
                                                            k2.Z, p.X, p.Y, p.Z, parallel);
    if (!gefunden || parallel || !endlich(p)) return std::nullopt;
    return p;
}

// What tells the two wings apart in their division bars, on the placed points.
struct Fluegel {
    const std::vector<double>& sparren; // fractions of the wall, in chain order
    const std::vector<double>& riegel;  // fractions of the depth, from the eaves
    SegmentPunkt wand, traufe;          // wall and eaves point of a rafter at fraction 0 …
    SegmentPunkt entlang;               // … shifted along the wall by this at fraction 1
    double traufeVersatz;               // the eaves point lies at fraction + this
    SegmentPunkt aussen, tiefe;         // outer end of the wall line, and the way to the eaves
    float drehungDN;                    // the transoms turn by minus this
};

Fluegel linkerFluegel(const CSegment& s, const Teilungen& t, float alphaL)
{
    const auto &u7 = R::Ueberstand(s, 7), &u8 = R::Ueberstand(s, 8);
    return {t.breiteLinks, t.tiefeLinks, u8, R::Ueberstand(s, 9), differenz(u7, u8), 0,
            s.Punkt(8), differenz(s.Punkt(9), s.Punkt(8)), alphaL};
}

Fluegel rechterFluegel(const CSegment& s, const Teilungen& t)
{
    const auto &u7 = R::Ueberstand(s, 7), &u12 = R::Ueberstand(s, 12);
    return {t.breiteRechts, t.tiefeRechts, u7, R::Ueberstand(s, 11), differenz(u12, u7), -1,
            s.Punkt(12), differenz(s.Punkt(11), s.Punkt(12)), -s.DN};
}

// A rafter that meets the valley above its foot ends there; the others run to the eaves.
void sparren(CSegment& s, const Fluegel& f)
{
    const double fuss = R::Ueberstand(s, 10).Z;
    for (const double g : f.sparren) {
        const auto wand = verschoben(f.wand, f.entlang, g);
        auto traufe = verschoben(f.traufe, f.entlang, g + f.traufeVersatz);
        if (const auto k = aufKehle(s, wand, traufe); k && k->Z > fuss) traufe = *k;
        R::Balken(s, R::Auftrag(s, Rolle::Teilungssparren, traufe, wand));
    }
}

// Each transom runs from the valley to the wing's outer end, parallel to its wall, on the wing's
// outline without overhang; one that never reaches the valley is left out.
void riegel(CSegment& s, const Fluegel& f)
{
    for (const double g : f.riegel) {
        const auto aussen = verschoben(f.aussen, f.tiefe, 1 - g);
        const auto ecke = verschoben(s.Punkt(7), f.tiefe, 1 - g);
        const auto kehle = aufKehle(s, aussen, ecke);
        if (!kehle) continue;
        auto auftrag = R::Auftrag(s, Rolle::Dachriegel, *kehle, aussen);
        auftrag.familie = BalkenRollen::Familie::Bauteil; // plumb at both ends
        auftrag.DN = f.drehungDN;
        R::Balken(s, auftrag);
    }
}

void randsparren(CSegment& s)
{
    R::Balken(s, R::Auftrag(s, Rolle::Halbsparren, R::Ueberstand(s, 9), R::Ueberstand(s, 8), Seite::Links),
              s.MitRandsparrenLinks != 0);
    R::Balken(s, R::Auftrag(s, Rolle::Halbsparren, R::Ueberstand(s, 11), R::Ueberstand(s, 12), Seite::Rechts),
              s.MitRandsparrenRechts != 0);
    R::Balken(s, R::Auftrag(s, Rolle::Kehle, R::Ueberstand(s, 10), R::Ueberstand(s, 7)), s.MitGratsparren != 0);
}

// Both eaves beams first, then both covers.
void traufen(CSegment& s)
{
    std::vector<BalkenRollen::Auftrag> gruppe;
    for (const auto& [a, b] : {std::pair{11, 10}, std::pair{10, 9}})
        gruppe.push_back(R::Auftrag(s, Rolle::Traufe, s.Punkt(a), s.Punkt(b)));
    BalkenRollen::ErzeugenBalkenZuerst(s.Einzelteile, *s.TALV, gruppe, s.MitTraufe != 0);
}

// A post from point unten up to point oben, its width laid across the line from point von to oben.
void stuetze(CSegment& s, Rolle rolle, Seite seite, std::int32_t unten, std::int32_t oben, std::int32_t von,
             bool schalter)
{
    auto auftrag = R::Auftrag(s, rolle, s.Punkt(unten), s.Punkt(oben), seite);
    const auto &o = s.Punkt(oben), &v = s.Punkt(von);
    auftrag.WinkelZbeiSenkr = O2cGenFuncs::WinkelXY(o.X, o.Y, v.X, v.Y) + 90;
    R::Balken(s, auftrag, schalter);
}

// The corner post stands under the foot of the valley, the half posts at the outer front corners.
void stuetzen(CSegment& s)
{
    stuetze(s, Rolle::Eckstuetze, Seite::Mitte, 4, 10, 7, s.MitZwischenStuetzen != 0);
    stuetze(s, Rolle::Halbstuetze, Seite::Links, 3, 9, 8, s.EndstuetzeL);
    stuetze(s, Rolle::Halbstuetze, Seite::Rechts, 5, 11, 12, s.EndstuetzeR);
}

// Each wall plate slopes with its own wing.
void wandanschluesse(CSegment& s, float alphaL)
{
    R::Balken(s, R::Auftrag(s, Rolle::Wandanschluss, s.Punkt(12), s.Punkt(7)), s.MitWandanschluss != 0);
    auto links = R::Auftrag(s, Rolle::Wandanschluss, s.Punkt(7), s.Punkt(8));
    links.DN = alphaL;
    R::Balken(s, links, s.MitWandanschluss != 0);
}

} // namespace

void Konstruiere_Innenecke(CSegment& s, const std::string& wo)
{
    massePruefen(s);
    const Teilungen t = teilungen(s);
    punkteSchreiben(s);
    s.DN = neigung(s, 11, 12);
    const float alphaL = neigung(s, 9, 8);
    ueberstaendeAngleichen(s);
    ueberstandSetzen(s, alphaL);
    mitgliederSetzen(s);
    punkteEndlichPruefen(s);
    s.DrehVerschieb(wo);

    randsparren(s);
    sparren(s, linkerFluegel(s, t, alphaL));
    sparren(s, rechterFluegel(s, t));
    riegel(s, rechterFluegel(s, t));
    riegel(s, linkerFluegel(s, t, alphaL));
    traufen(s);
    stuetzen(s);
    // The two panes share the valley edge.
    R::Dachglas(s, {7, 10, 11, 12});
    R::Dachglas(s, {7, 8, 9, 10});
    R::Fussboden(s);
    wandanschluesse(s, alphaL);
    // The front of the left wing, then the front of the right wing.
    R::FassadenAnlegen(s, {{4, 3, 9, 10, 0, 0}, {5, 4, 10, 11, 0, 0}});
}
