#include "segments/Fassadenlayout.h"

#include "core/FunktionenUebersetzung.h"
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "geometry/Rechengenauigkeit.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "platform/common/TalvError.h"
#include "scene/SzenenZustand.h"

#include <cmath>

namespace Fassadenlayout {
namespace {

constexpr const char* Quelle = "CSegment.FassadenAbmessungenAktualisieren";

using Rechengenauigkeit::Sng;

struct Eckpunkte {
    std::int32_t p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0;
    // Only a complete tuple names an outline; the callers outside the models pass zeros.
    bool umrissNeu() const { return p1 > 0 && p2 > 0 && p3 > 0 && p4 > 0; }
};

// The outline from the segment's current points. Every point is read before the facade is
// touched, so a broken index refuses the layout with the facade unchanged.
ColPunkt umrissAusPunkten(const CSegment& segment, const CWintergarten& wg, const Eckpunkte& e)
{
    if ((e.p5 > 0) != (e.p6 > 0))
        Verweigern("Die beiden weiteren oberen Punkte einer Fassade gibt es nur zusammen.", "", Quelle);
    const auto& P1 = segment.Punkt(e.p1);
    const auto& P2 = segment.Punkt(e.p2);
    const auto& P3 = segment.Punkt(e.p3);
    const auto& P4 = segment.Punkt(e.p4);
    // A sloped top lies under the edge rafter; a level one under the eaves beam or, where the
    // rafters are deeper, under the rafters' inner share, whichever reaches lower.
    const double randsparren = wg.RandSparren_h - wg.Aussen_Randsparren;
    const bool schraeg = std::abs(P3.Z - P4.Z) >= 0.01;
    const double d = schraeg ? randsparren : O2cGenFuncs::MaxWert(wg.Traufe_h, wg.DachSparren_h - wg.Aussen_Sparren);

    ColPunkt k;
    k.Add(P1.X, P1.Y, P1.Z);
    k.Add(P2.X, P2.Y, P2.Z);
    k.Add(P3.X, P3.Y, P3.Z - d + 0.01);
    k.Add(P4.X, P4.Y, P4.Z - d + 0.01);
    if (e.p5 > 0) {
        const auto& P5 = segment.Punkt(e.p5);
        const auto& P6 = segment.Punkt(e.p6);
        k.Add(P5.X, P5.Y, P5.Z - randsparren + 0.01);
        k.Add(P6.X, P6.Y, P6.Z - randsparren + 0.01);
    }
    return k;
}

// Half a post comes off each end that stands at an end post or, between two facades of one
// segment, at an intermediate post.
void stuetzenAbziehen(ColPunkt& k, const CSegment& segment, const CFassade& f, double stuetzenBreite)
{
    auto& K1 = *k.Item(1);
    auto& K2 = *k.Item(2);
    const double theta = O2cGenFuncs::WinkelXY(K1.X, K1.Y, K2.X, K2.Y);
    const auto verschiebe = [theta](CPunkt& p, double r) { MathModule::PolarPunkt2D(p.X, p.Y, theta, r, p.X, p.Y); };
    const auto anzahl = segment.Fassaden.Count();
    const bool zwischen = segment.MitZwischenStuetzen != 0;
    const double h = stuetzenBreite / 2;
    if ((f.Index == anzahl && segment.EndstuetzeR) || (f.Index < anzahl && zwischen)) {
        verschiebe(*k.Item(k.Count()), h);
        verschiebe(K1, h);
    }
    if ((f.Index == 1 && segment.EndstuetzeL) || (f.Index > 1 && zwischen)) {
        verschiebe(*k.Item(3), -h);
        verschiebe(K2, -h);
    }
}

// The top height at fraction f of the base under a six-point outline: K3 … K6 at the fractions
// 0, r4, r5 and 1.
double sechspunktHoehe(const ColPunkt& k, double r4, double r5, double f)
{
    const double z3 = k.Item(3)->Z, z4 = k.Item(4)->Z, z5 = k.Item(5)->Z, z6 = k.Item(6)->Z;
    const auto geteilt = [](double zaehler, double nenner) {
        // Two top points at one distance from K2 leave the height between them undefined.
        if (nenner == 0) Verweigern("Zwei obere Punkte der Fassade stehen übereinander.", "", Quelle);
        return zaehler / nenner;
    };
    if (f >= r4 && f >= r5) return z5 + geteilt((z6 - z5) * (f - r5), 1 - r5);
    if (f >= r4) return z4 + geteilt((z5 - z4) * (f - r4), r5 - r4);
    return z3 + geteilt((z4 - z3) * f, r4);
}

// The elements side by side from K2 towards K1, each by its share of the base.
std::vector<ElementGeometrie> elementeAuslegen(const CFassade& f, const ColPunkt& k, double breite)
{
    const auto n = k.Count();
    if (n != 4 && n != 6)
        Verweigern("Der Umriss der Fassade hat weder vier noch sechs Punkte: ", std::to_string(n) + ".", Quelle);
    const auto& K1 = *k.Item(1);
    const auto& K2 = *k.Item(2);
    const auto& K3 = *k.Item(3);
    const auto& K4 = *k.Item(4);
    const float x0 = Sng(K2.X), y0 = Sng(K2.Y), dx = Sng(K1.X - K2.X), dy = Sng(K1.Y - K2.Y);
    const double L = std::sqrt(double(dx) * dx + double(dy) * dy);
    if (n == 6 && L == 0) Verweigern("Die Fassade hat keine Breite.", "", Quelle);
    const double r4 = n == 6 ? MathModule::Abstand2D(K2.X, K2.Y, K4.X, K4.Y) / L : 0;
    const double r5 = n == 6 ? MathModule::Abstand2D(K2.X, K2.Y, k.Item(5)->X, k.Item(5)->Y) / L : 0;
    const double dZ = K4.Z - K3.Z;
    const double wz = O2cGenFuncs::WinkelXY(K1.X, K1.Y, K2.X, K2.Y);
    double x = x0, y = y0, z = K3.Z, sx = 0, sy = 0;

    std::vector<ElementGeometrie> ergebnis;
    for (const auto& e : f.Fassadenelemente) {
        const double w = e->breite_relativ;
        ElementGeometrie g;
        g.Element = e;
        g.Breite = w * breite;
        g.X = x + dx * w / 2;
        x += dx * w;
        sx += dx * w;
        g.Y = y + dy * w / 2;
        y += dy * w;
        sy += dy * w;
        const double xs = x - dx * w, ys = y - dy * w;
        auto& poly = g.Polypunkte;
        poly.Add(x, y, K1.Z);
        poly.Add(xs, ys, K1.Z);
        if (n == 4) {
            z += w * dZ;
            poly.Add(xs, ys, z - w * dZ);
            poly.Add(x, y, z);
        } else {
            const double fs = std::sqrt((sx - dx * w) * (sx - dx * w) + (sy - dy * w) * (sy - dy * w)) / L;
            const double fe = std::sqrt(sx * sx + sy * sy) / L;
            poly.Add(xs, ys, sechspunktHoehe(k, r4, r5, fs));
            for (const auto& [i, r] : {std::pair{4, r4}, std::pair{5, r5}}) {
                const auto& Ki = *k.Item(i);
                if (fs < r && fe > r) poly.Add(Ki.X, Ki.Y, Ki.Z);
            }
            poly.Add(x, y, sechspunktHoehe(k, r4, r5, fe));
        }
        g.wz = wz;
        HoehenAusUmriss(g, false);
        ergebnis.push_back(std::move(g));
    }
    return ergebnis;
}

} // namespace

void Anwenden(CSegment& segment, CFassade& Fassade, std::int32_t p1, std::int32_t p2, std::int32_t p3,
              std::int32_t p4, std::int32_t p5, std::int32_t p6)
{
    auto& eigenes = EigenesSegment(Fassade, segment);
    if (!Fassade.Knoten.empty()) {
        eigenes.FreieFassadeAbmessungenAktualisieren(Fassade);
        return;
    }
    const auto& wg = WintergartenVon(segment, Quelle);
    const Eckpunkte ecken{p1, p2, p3, p4, p5, p6};

    // Everything is computed on a new outline (or read from the stored one) before it is written.
    ColPunkt kontur = Fassade.KonturPunkte;
    if (ecken.umrissNeu()) {
        kontur = umrissAusPunkten(segment, wg, ecken);
        // The deduction belongs to the rebuilt outline only: the stored one already carries it.
        stuetzenAbziehen(kontur, eigenes, Fassade, wg.Stuetzen_b);
    } else if (kontur.Count() < 4) {
        Verweigern("Die Fassade hat noch keinen Umriss.", "", Quelle);
    }
    const auto& K1 = *kontur.Item(1);
    const auto& K2 = *kontur.Item(2);
    const double breite = MathModule::Abstand2D(K1.X, K1.Y, K2.X, K2.Y);
    const auto elemente = elementeAuslegen(Fassade, kontur, breite);

    Fassade.KonturPunkte = kontur;
    Fassade.Breite = breite;
    ElementeSchreiben(Fassade, elemente, true);
}

void HoehenAusUmriss(ElementGeometrie& g, bool hoeheAusMaxZ)
{
    const auto& poly = g.Polypunkte;
    g.hoehe_links = poly.Item(3)->Z;
    g.hoehe_rechts = poly.Item(poly.Count())->Z;
    g.Hoehe = O2cGenFuncs::MinWert(g.hoehe_links, g.hoehe_rechts);
    if (hoeheAusMaxZ && g.Hoehe == 0) g.Hoehe = MathModule::GetMaxZ(poly);
}

void ElementeSchreiben(CFassade& Fassade, const std::vector<ElementGeometrie>& elemente, bool mitBegrenzungen)
{
    for (const auto& g : elemente) {
        auto& e = *g.Element;
        e.Polypunkte = g.Polypunkte;
        e.Breite = g.Breite;
        e.X = g.X;
        e.Y = g.Y;
        e.hoehe_links = g.hoehe_links;
        e.hoehe_rechts = g.hoehe_rechts;
        e.Hoehe = g.Hoehe;
        // Once sloped, an element stays flagged: only its window settings clear it.
        if (std::abs(g.hoehe_links - g.hoehe_rechts) > 0.00001) e.schraeg = true;
        e.wz = g.wz;
        if (e.ID_Position != 0) FensterNeuAufbauen(g.Element);
        if (e.MitMauer) {
            // The wall keeps its settings and follows the element's new base.
            e.MauerAusbauen();
            e.MauerEinbauen(e.MauerDicke, e.MauerHoeheLinks, e.MauerHoeheRechts, e.MauerLinksinnen, e.MauerRechtsinnen);
        }
    }
    auto* preview = Szene().Preview1;
    Fassade.FassadenelementBegrenzungenLoeschen(preview);
    if (mitBegrenzungen) Fassade.Fassadenelementbegrenzungen_einsetzen(preview);
}

void FensterNeuAufbauen(const std::shared_ptr<CFassadenelement>& element)
{
    auto& umgebung = ModellUmgebung::Aktuell();
    const auto markiert = umgebung.MarkiertesFassadenelement;
    const auto zeile = umgebung.PositionenZeile();
    const auto zurueck = [&] {
        umgebung.MarkiertesFassadenelement = markiert;
        umgebung.PositionenZeileSetzen(zeile);
    };
    const auto id = std::to_string(element->ID_Position);
    const auto zeilen = umgebung.PositionenZeilen();
    bool gewaehlt = false;
    try {
        // Every row of the position is built; the grid holds a position once, but a stale
        // duplicate must not leave the element with an older window.
        for (std::int32_t r = 1; r < zeilen; ++r) {
            if (umgebung.PositionenId(r) != id) continue;
            gewaehlt = true;
            umgebung.MarkiertesFassadenelement = element;
            umgebung.PositionenZeileSetzen(r);
            umgebung.GridPositionenSelchange();
        }
    } catch (...) {
        if (gewaehlt) zurueck();
        throw;
    }
    if (gewaehlt) zurueck();
}

const CWintergarten& WintergartenVon(const CSegment& segment, const std::string& quelle)
{
    if (!segment.TALV) Verweigern("Das Segment gehört zu keinem Wintergarten: ", segment.Bezeichnung, quelle);
    return *segment.TALV;
}

CSegment& EigenesSegment(CFassade& Fassade, CSegment& segment)
{
    const auto eigenes = Fassade.Segment.lock();
    return eigenes ? *eigenes : segment;
}

void Verweigern(const std::string& text, const std::string& zusatz, const std::string& quelle)
{
    throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze(text) + zusatz, quelle);
}

} // namespace Fassadenlayout
