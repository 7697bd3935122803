#include "segments/FreieFassadeLayout.h"

#include "core/Zahlen.h"
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "geometry/Rechengenauigkeit.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "segments/Fassadenlayout.h"

#include <cmath>
#include <string>
#include <vector>

namespace FreieFassadeLayout {
namespace {

using Fassadenlayout::Verweigern;
using Rechengenauigkeit::Sng;

constexpr const char* Quelle = "CSegment.FreieFassadeAbmessungenAktualisieren";
constexpr double Toleranz = 0.00001;

bool nah(double a, double b) { return std::abs(a - b) < Toleranz; }
bool uebereinander(const CPunkt& a, const CPunkt& b) { return nah(a.X, b.X) && nah(a.Y, b.Y); }
bool auseinander(const CPunkt& a, const CPunkt& b)
{
    return std::abs(a.X - b.X) > Toleranz || std::abs(a.Y - b.Y) > Toleranz;
}
void kopieAnhaengen(ColPunkt& k, const CPunkt& p) { k.Add(p.X, p.Y, p.Z); }

std::int32_t knotenAnzahl(const CFassade& f)
{
    return Zahlen::CLng(static_cast<double>(f.Knoten.size()) / CFassade::KnotenEintraege);
}

// The nodes' current points, every reference checked before anything is built. A node on the
// ground stays there; every other one comes down under the edge rafter like a sloped top.
ColPunkt konturAusKnoten(const CFassade& f, double absenkung)
{
    // Count, record shape and segments: the facade's own check, the same one the construction
    // and the template reader use; an empty node list spans no surface either.
    if (const std::string fehler = f.KnotenPruefen(); !fehler.empty())
        throw TalvError(TalvErrorNr::Allgemein, fehler, Quelle);
    const auto n = knotenAnzahl(f);
    if (n == 0) throw TalvError(TalvErrorNr::Allgemein, CFassade::KnotenAnzahlPruefen(0), Quelle);
    ColPunkt k;
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto segment = f.KnotenSegment(i);
        if (!segment)
            Verweigern("Ein Knoten der freien Fassade liegt auf einem gelöschten Segment: Knoten ",
                       std::to_string(i) + ".", Quelle);
        const auto index = f.KnotenPunktIndex(i);
        if (index < 1 || index > segment->getPunktCount())
            Verweigern("Ein Knoten der freien Fassade verweist auf einen Punkt, den sein Segment nicht hat: Knoten ",
                       std::to_string(i) + ", Punkt " + std::to_string(index) + ".", Quelle);
        const auto& p = segment->Punkt(index);
        k.Add(p.X, p.Y, p.Z == 0 ? 0 : p.Z - absenkung + 0.01);
    }
    return k;
}

// The top chain must end above P1: a triangle of three nodes closes down to P1 (or, with its
// third node above P1, becomes a rectangle from P2's end), any other chain gets P1 once more.
void konturSchliessen(ColPunkt& k)
{
    if (k.Count() == 3) {
        const auto P1 = k.Item(1), P2 = k.Item(2), P3 = k.Item(3);
        if (uebereinander(*P3, *P1)) {
            kopieAnhaengen(k, *P3);
            P3->X = P2->X;
            P3->Y = P2->Y;
            P3->Z = P2->Z;
        } else {
            kopieAnhaengen(k, *P1);
        }
    }
    if (auseinander(*k.Item(1), *k.Item(k.Count()))) kopieAnhaengen(k, *k.Item(1));
}

// A level base stands between posts: half a post comes off each end, and a top point above
// that end goes with it. A sloped base has no posts.
void endenKuerzen(ColPunkt& k, double theta, const CSegment& eigenes, const CFassade& f, double stuetzenBreite)
{
    auto& P1 = *k.Item(1);
    auto& P2 = *k.Item(2);
    if (!nah(P1.Z, P2.Z)) return;
    const auto verschiebe = [theta](CPunkt& p, double r) { MathModule::PolarPunkt2D(p.X, p.Y, theta, r, p.X, p.Y); };
    const double h = stuetzenBreite / 2;
    const auto anzahl = eigenes.Fassaden.Count();
    const bool zwischen = eigenes.MitZwischenStuetzen != 0;
    if (f.Index == anzahl || (f.Index < anzahl && zwischen)) {
        auto& letzter = *k.Item(k.Count());
        if (uebereinander(letzter, P1)) verschiebe(letzter, h);
        verschiebe(P1, h);
    }
    if (f.Index == 1 || (f.Index > 1 && zwischen)) {
        auto& P3 = *k.Item(3);
        if (uebereinander(P3, P2)) verschiebe(P3, -h);
        verschiebe(P2, -h);
    }
}

// The elements side by side from P2 towards P1, their bases following the base's slope.
std::vector<Fassadenlayout::ElementGeometrie> elementeAuslegen(const CFassade& f, const ColPunkt& k, double breite)
{
    const auto& P1 = *k.Item(1);
    const auto& P2 = *k.Item(2);
    const auto& P3 = *k.Item(3);
    const auto& P4 = *k.Item(4);
    ElementRahmen rahmen;
    rahmen.Kontur = &k;
    rahmen.X2 = Sng(P2.X);
    rahmen.Y2 = Sng(P2.Y);
    rahmen.dX = Sng(P1.X) - rahmen.X2;
    rahmen.dY = Sng(P1.Y) - rahmen.Y2;
    rahmen.L = std::sqrt(double(rahmen.dX) * rahmen.dX + double(rahmen.dY) * rahmen.dY);
    if (breite == 0 || rahmen.L == 0) Verweigern("Die freie Fassade hat keine Breite.", "", Quelle);
    // With both top points above the base ends the top runs straight from P3 to P4.
    const bool rechteck = k.Count() == 4 && uebereinander(P3, P2) && uebereinander(P4, P1);
    const double dZT = P4.Z - P3.Z;
    double ZT = P3.Z;
    const double wz = O2cGenFuncs::WinkelXY(P1.X, P1.Y, P2.X, P2.Y);
    const auto basisHoehe = [&](double cx, double cy) {
        return P2.Z + (P1.Z - P2.Z) * std::sqrt(cx * cx + cy * cy) / breite;
    };
    rahmen.Xe = rahmen.X2;
    rahmen.Ye = rahmen.Y2;

    std::vector<Fassadenlayout::ElementGeometrie> ergebnis;
    for (const auto& e : f.Fassadenelemente) {
        auto& r = rahmen;
        r.b = e->breite_relativ;
        Fassadenlayout::ElementGeometrie g;
        g.Element = e;
        g.Breite = r.b * breite;
        g.X = r.Xe + r.dX * r.b / 2;
        r.Xe += r.dX * r.b;
        r.CX += r.dX * r.b;
        g.Y = r.Ye + r.dY * r.b / 2;
        r.Ye += r.dY * r.b;
        r.CY += r.dY * r.b;
        r.Xs = r.Xe - r.dX * r.b;
        r.Ys = r.Ye - r.dY * r.b;
        auto& poly = g.Polypunkte;
        poly.Add(r.Xe, r.Ye, basisHoehe(r.CX, r.CY));
        poly.Add(r.Xs, r.Ys, basisHoehe(r.CX - r.dX * r.b, r.CY - r.dY * r.b));
        if (rechteck) {
            ZT += r.b * dZT;
            poly.Add(r.Xs, r.Ys, ZT - r.b * dZT);
            poly.Add(r.Xe, r.Ye, ZT);
        } else {
            ElementUmrissAnhaengen(r, poly);
        }
        g.wz = wz;
        Fassadenlayout::HoehenAusUmriss(g, true);
        ergebnis.push_back(std::move(g));
    }
    return ergebnis;
}

} // namespace

void Anwenden(CSegment& segment, CFassade& Fassade)
{
    const auto& wg = Fassadenlayout::WintergartenVon(segment, Quelle);
    auto& eigenes = Fassadenlayout::EigenesSegment(Fassade, segment);

    // Contour and elements are computed completely before anything of the facade is written.
    auto kontur = konturAusKnoten(Fassade, wg.RandSparren_h - wg.Aussen_Randsparren);
    const auto& P1 = *kontur.Item(1);
    const auto& P2 = *kontur.Item(2);
    const double theta = O2cGenFuncs::WinkelXY(P1.X, P1.Y, P2.X, P2.Y);
    konturSchliessen(kontur);
    endenKuerzen(kontur, theta, eigenes, Fassade, wg.Stuetzen_b);
    const double breite = MathModule::Abstand2D(P2.X, P2.Y, P1.X, P1.Y);
    const auto elemente = elementeAuslegen(Fassade, kontur, breite);

    Fassade.KonturPunkte = kontur;
    Fassade.Breite = breite;
    Fassadenlayout::ElementeSchreiben(Fassade, elemente, nah(P1.Z, P2.Z));
}

void ElementUmrissAnhaengen(const ElementRahmen& rahmen, ColPunkt& Polypunkte)
{
    if (!rahmen.Kontur || rahmen.Kontur->Count() < 4)
        Verweigern("Die Kontur der freien Fassade hat weniger als vier Punkte.", "", Quelle);
    const auto& k = *rahmen.Kontur;
    const auto N = k.Count();
    // Plan distance from P2 as a share of the base; the chain's ends sit at 0 and 1 exactly.
    std::vector<double> anteil(static_cast<std::size_t>(N) + 1, 0.0);
    for (std::int32_t i = 3; i < N; ++i) {
        const auto& p = *k.Item(i);
        anteil[i] = std::sqrt((p.X - rahmen.X2) * (p.X - rahmen.X2) + (p.Y - rahmen.Y2) * (p.Y - rahmen.Y2)) / rahmen.L;
    }
    anteil[N] = 1;
    const double b = rahmen.b;
    const double s = std::sqrt((rahmen.CX - rahmen.dX * b) * (rahmen.CX - rahmen.dX * b) +
                               (rahmen.CY - rahmen.dY * b) * (rahmen.CY - rahmen.dY * b)) / rahmen.L;
    const double e = std::sqrt(rahmen.CX * rahmen.CX + rahmen.CY * rahmen.CY) / rahmen.L;
    // A near edge just short of P3 counts as past it, so that a P3 standing above P2 (its share
    // a little above 0 in single precision) does not turn into a vertex of the first element.
    const double toleranz = N >= 5 ? Toleranz : 0;
    const auto vor = [&](double t, std::int32_t i, bool nahesKante) {
        return i == 3 && nahesKante ? t + toleranz < anteil[3] : t < anteil[i];
    };
    const auto hoehe = [&](double t, bool nahesKante) {
        std::int32_t bis = N;
        for (std::int32_t i = 3; i < N; ++i)
            if (vor(t, i, nahesKante)) {
                bis = i;
                break;
            }
        const auto& a = *k.Item(bis - 1);
        const auto& z = *k.Item(bis);
        const double nenner = anteil[bis] - anteil[bis - 1];
        if (nenner == 0)
            Verweigern("Zwei Punkte der Kontur der freien Fassade liegen gleich weit von ihrem Anfang: Punkte ",
                       std::to_string(bis - 1) + " und " + std::to_string(bis) + ".", Quelle);
        return a.Z + (z.Z - a.Z) / nenner * (t - anteil[bis - 1]);
    };

    Polypunkte.Add(rahmen.Xs, rahmen.Ys, hoehe(s, true));
    for (std::int32_t i = 3; i < N; ++i) {
        const auto& p = *k.Item(i);
        if (vor(s, i, true) && e > anteil[i]) Polypunkte.Add(p.X, p.Y, p.Z);
    }
    Polypunkte.Add(rahmen.Xe, rahmen.Ye, hoehe(e, false));
}

} // namespace FreieFassadeLayout
