// Contour offsetting, the repair of turned edges, the cut of a line with a contour and the
// turning angle of a contour (MathModule).
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"

#include "core/Meldung.h"
#include "platform/common/TalvError.h"
#include "platform/common/Vec3.h"
#include "platform/common/TryStep.h"

#include <algorithm>
#include <cmath>

using O2cGenFuncs::WinkelXY;

namespace MathModule {

namespace {

// An edge in plan: its end points keep z at 0.
struct Kante {
    Vec3 a;
    Vec3 b;
};

Vec3 xy(const CPunkt& p)
{
    return {p.X, p.Y, 0};
}

// The plan cut of two lines at z = 0. Where the intersection writes no point, the point passed in
// stays: the caller decides what that is. A failed intersection is shown to the user ("MP-Error:
// 232425") and counts as no cut; the offsetting goes on with the point it held.
Vec3 schneide(const Kante& k1, const Kante& k2, Vec3 bisher, bool* getroffen = nullptr)
{
    double sz = 0;
    bool parallel = false;
    bool ergebnis = false;
    TryStep::run(
        [&] {
            ergebnis = SchnittpunktGeraden3D(k1.a.x, k1.a.y, 0, k1.b.x, k1.b.y, 0, k2.a.x, k2.a.y, 0, k2.b.x,
                                             k2.b.y, 0, bisher.x, bisher.y, sz, parallel);
        },
        [](const TalvError& e) { Meldung::Zeigen(e.description, "", Meldung::Art::Fehler); });
    if (getroffen)
        *getroffen = ergebnis;
    return bisher;
}

// The edge moved by abstand to the right of its running direction.
Kante verschiebe(const Kante& k, double abstand)
{
    const double richtung = WinkelXY(k.a.x, k.a.y, k.b.x, k.b.y) - 90;
    Kante neu;
    PolarPunkt2D(k.a.x, k.a.y, richtung, abstand, neu.a.x, neu.a.y);
    PolarPunkt2D(k.b.x, k.b.y, richtung, abstand, neu.b.x, neu.b.y);
    return neu;
}

void kopiereXYZU(ColPunkt& ziel, const CPunkt& p)
{
    ziel.Add(p.X, p.Y, p.Z)->U = p.U;
}

ColPunkt kopieXYZU(const ColPunkt& quelle)
{
    ColPunkt kopie;
    for (const auto& p : quelle)
        kopiereXYZU(kopie, *p);
    return kopie;
}

void setzeXY(CPunkt& p, Vec3 q)
{
    p.X = q.x;
    p.Y = q.y;
}

// Opens a contour. A single point is no closed ring: it stays, where opening would empty the
// caller's contour.
void oeffneKontur(ColPunkt& kontur)
{
    if (kontur.Count() > 1)
        PolygonOeffnen(kontur);
}

// Repairs turned edges until none is left, at most 100 rounds.
void bereinigeWiederholt(ColPunkt& kontur, ColPunkt& versatz)
{
    for (int runde = 0; runde < 100; ++runde) {
        if (KonturBereinigen(kontur, versatz))
            return;
    }
}

} // namespace

ColPunkt PolygonVersetzen(ColPunkt& kontur, double abstand, bool punkteBehalten)
{
    if (kontur.Count() == 0)
        return {};
    const CPunkt& erster = *kontur.Item(1);
    const CPunkt& letzter = *kontur.Item(kontur.Count());
    const bool angehaengt = letzter.X != erster.X || letzter.Y != erster.Y;
    if (angehaengt)
        kopiereXYZU(kontur, erster);

    const int n = kontur.Count();
    std::vector<Kante> kanten;
    for (int i = 1; i < n; ++i) {
        const CPunkt& p = *kontur.Item(i);
        const Kante kante{xy(p), xy(*kontur.Item(i + 1))};
        kanten.push_back(p.U == 0 ? verschiebe(kante, abstand) : kante);
    }

    // Result point i is the corner between the edges that meet at contour point i; point 1 is
    // known only at the end (last edge with first edge).
    ColPunkt ergebnis;
    const auto platzhalter = ergebnis.Add(0, 0, 0);
    Vec3 ecke = kanten.empty() ? Vec3{} : kanten.back().a;
    for (std::size_t k = 0; k + 1 < kanten.size(); ++k) {
        ecke = schneide(kanten[k], kanten[k + 1], ecke);
        ergebnis.Add(ecke.x, ecke.y, 0);
    }
    if (!kanten.empty())
        ecke = schneide(kanten.back(), kanten.front(), ecke);
    ergebnis.Add(ecke.x, ecke.y, 0);
    setzeXY(*platzhalter, ecke);

    const int gemeinsam = std::min(ergebnis.Count(), kontur.Count());
    for (int i = 1; i <= gemeinsam; ++i)
        ergebnis.Item(i)->U = kontur.Item(i)->U;

    bereinigeWiederholt(kontur, ergebnis);
    if (!punkteBehalten)
        DoppeltePunkteEntfernen(ergebnis);
    PolygonSchliessen(ergebnis);
    PolygonSchliessen(kontur);
    if (punkteBehalten && ergebnis.Count() < kontur.Count())
        kopiereXYZU(ergebnis, *ergebnis.Item(1));

    if (angehaengt) {
        ergebnis.Remove(ergebnis.Count());
        kontur.Remove(kontur.Count());
    }
    return ergebnis;
}

void PolygonVersetzen(ColPunkt& kontur, ColPunkt& ergebnis, double abstand, bool punkteBehalten)
{
    if (kontur.Count() > 0)
        ergebnis = PolygonVersetzen(kontur, abstand, punkteBehalten);
}

void KonturVersetzen2D(ColPunkt& kontur, double abstand1, double abstand2)
{
    PolygonSchliessen(kontur);
    ColPunkt t = kopieXYZU(kontur);
    const int n = t.Count();
    for (int i = 1; i < n; ++i) {
        CPunkt& start = *t.Item(i);
        CPunkt& ende = *t.Item(i + 1);
        if (!(start.U > 0))
            continue;
        const Kante bewegt = verschiebe({xy(start), xy(ende)}, start.U == 1 ? abstand1 : abstand2);
        Vec3 c1 = bewegt.a;
        Vec3 c2 = bewegt.b;
        GeradeAnKonturSchneiden(c1.x, c1.y, c2.x, c2.y, t, c1.x, c1.y, c2.x, c2.y);
        const bool c1Naeher = Abstand2D(start.X, start.Y, c1.x, c1.y) < Abstand2D(start.X, start.Y, c2.x, c2.y);
        setzeXY(start, c1Naeher ? c1 : c2);
        setzeXY(ende, c1Naeher ? c2 : c1);
        if (i == 1)
            setzeXY(*t.Item(n), xy(start));
        if (i + 1 == n)
            setzeXY(*t.Item(1), xy(ende));
    }
    bereinigeWiederholt(kontur, t);
    kontur = std::move(t);
    DoppeltePunkteEntfernen(kontur);
    oeffneKontur(kontur);
}

namespace {

// The run of offset edges that turned against their contour edges, 1-based edge numbers.
struct GedrehterLauf {
    int erste = 0;  // first turned edge, 0 when none turned
    int letzte = 0; // last edge of the run
    int gute = 0;   // last good edge before the run, 0 when none came before it
};

bool kanteGedreht(const CPunkt& k1, const CPunkt& k2, const CPunkt& v1, const CPunkt& v2)
{
    const double d = std::abs(WinkelXY(k1.X, k1.Y, k2.X, k2.Y) - WinkelXY(v1.X, v1.Y, v2.X, v2.Y));
    return d > 1 && d < 359;
}

// Offset edges of 0.01 or less are passed over; they belong to a run they lie inside of.
GedrehterLauf sucheGedrehtenLauf(const ColPunkt& kontur, const ColPunkt& versatz)
{
    GedrehterLauf lauf;
    const int kanten = std::min(kontur.Count(), versatz.Count()) - 1;
    for (int i = 1; i <= kanten; ++i) {
        const CPunkt& v1 = *versatz.Item(i);
        const CPunkt& v2 = *versatz.Item(i + 1);
        if (Abstand2D(v1.X, v1.Y, v2.X, v2.Y) <= 0.01)
            continue;
        if (kanteGedreht(*kontur.Item(i), *kontur.Item(i + 1), v1, v2)) {
            if (lauf.erste == 0)
                lauf.erste = i;
            lauf.letzte = i;
        } else if (lauf.erste != 0) {
            lauf.letzte = i - 1;
            break;
        } else {
            lauf.gute = i;
        }
    }
    return lauf;
}

// Collapses the run onto the cut of the good edge before it with the edge after it.
ColPunkt fasseLaufZusammen(const ColPunkt& v, GedrehterLauf lauf)
{
    const int n = v.Count();
    const int gute = lauf.gute == 0 ? n - 1 : lauf.gute;
    const int naechste = lauf.letzte == n - 1 ? 1 : lauf.letzte + 1;
    const Kante davor{xy(*v.Item(gute)), xy(*v.Item(lauf.erste))};
    const Kante danach{xy(*v.Item(naechste)), xy(*v.Item(naechste + 1))};
    const Vec3 s = schneide(davor, danach, Vec3{});

    ColPunkt neu;
    for (int j = 1; j <= n; ++j) {
        const CPunkt& p = *v.Item(j);
        const bool ersetzt = j >= lauf.erste && j <= lauf.letzte + 1;
        neu.Add(ersetzt ? s.x : p.X, ersetzt ? s.y : p.Y, p.Z)->U = p.U;
    }
    CPunkt& nErster = *neu.Item(1);
    CPunkt& nLetzter = *neu.Item(n);
    if (lauf.erste == 1)
        nLetzter.X = nErster.X, nLetzter.Y = nErster.Y, nLetzter.Z = nErster.Z;
    if (lauf.letzte + 1 >= n)
        nErster.X = nLetzter.X, nErster.Y = nLetzter.Y, nErster.Z = nLetzter.Z;
    nLetzter.U = v.Item(1)->U;
    return neu;
}

} // namespace

bool KonturBereinigen(ColPunkt& kontur, ColPunkt& versatz)
{
    PolygonSchliessen(kontur);
    PolygonSchliessen(versatz);
    if (versatz.Count() > 0 && versatz.Count() < kontur.Count())
        kopiereXYZU(versatz, *versatz.Item(1));

    const GedrehterLauf lauf = sucheGedrehtenLauf(kontur, versatz);
    if (lauf.erste != 0)
        versatz = fasseLaufZusammen(versatz, lauf);

    oeffneKontur(versatz);
    oeffneKontur(kontur);
    return lauf.erste == 0;
}

namespace {

// Tested coordinate of a cut: X, or Y along an edge that runs (nearly) parallel to Y.
struct Pruefwerte {
    double anfang;
    double ende;
    double schnitt;
};

Pruefwerte pruefwerte(const CPunkt& l1, const CPunkt& l2, Vec3 s)
{
    if (std::abs(l1.X - l2.X) < 0.01)
        return {l1.Y, l2.Y, s.y};
    return {l1.X, l2.X, s.x};
}

// A cut computed within this of an edge's end (metres, a hundredth of a millimetre) counts as
// lying on that end: a line through a corner of the contour meets it there, whatever the
// single-precision rounding of the crossing says.
constexpr double Eckentoleranz = 1e-5;

// Between the edge's start (included) and its end (excluded), in either order.
bool abAnfang(const Pruefwerte& w)
{
    const double e = Eckentoleranz;
    return (w.anfang - e <= w.schnitt && w.schnitt < w.ende - e) || (w.ende + e < w.schnitt && w.schnitt <= w.anfang + e);
}

// Between the edge's start (excluded) and its end (included), in either order.
bool bisEnde(const Pruefwerte& w)
{
    const double e = Eckentoleranz;
    return (w.anfang + e < w.schnitt && w.schnitt <= w.ende + e) || (w.ende - e <= w.schnitt && w.schnitt < w.anfang - e);
}

bool naheEinerEcke(const ColPunkt& l, Vec3 s)
{
    for (const auto& p : l) {
        if (std::abs(p->X - s.x) < 0.01 && std::abs(p->Y - s.y) < 0.01)
            return true;
    }
    return false;
}

// Brings a module angle to 0 … 180 measured from the line's undirected direction.
double gegenLinie(double winkel, double linie)
{
    if (winkel < 0)
        winkel += 360;
    if (winkel > 180)
        winkel -= 180;
    winkel -= linie;
    if (winkel < 0)
        winkel += 180;
    return winkel;
}

} // namespace

KonturSchnitt GeradeAnKonturSchneiden(double x1, double y1, double x2, double y2, const ColPunkt& kontur,
                                      double& c1x, double& c1y, double& c2x, double& c2y, double winkel1,
                                      double winkel2)
{
    KonturSchnitt ergebnis{0, winkel1, winkel2};
    ColPunkt l;
    for (const auto& p : kontur)
        l.Add(p->X, p->Y, p->Z);
    PolygonSchliessen(l);
    if (std::abs(x1 - x2) < 0.01 && std::abs(y1 - y2) < 0.01)
        return ergebnis;

    const Kante linie{{x1, y1, 0}, {x2, y2, 0}};
    Vec3 a = linie.a;
    Vec3 b = linie.b;
    int gefunden = 0;
    const double wl = WinkelXY(x1, y1, x2, y2);
    for (int i = 1; i < l.Count() && gefunden < 2; ++i) {
        const CPunkt& l1 = *l.Item(i);
        const CPunkt& l2 = *l.Item(i + 1);
        bool getroffen = false;
        const Vec3 s = schneide({xy(l1), xy(l2)}, linie, Vec3{}, &getroffen);
        const double we = WinkelXY(l1.X, l1.Y, l2.X, l2.Y);
        if (WinkelGleich(we, wl, 0.01) || WinkelGleich(we, wl + 180, 0.01) || !getroffen)
            continue;
        const Pruefwerte w = pruefwerte(l1, l2, s);
        if (gefunden == 0 && abAnfang(w)) {
            a = s;
            ergebnis.Schnittwinkel1 = we;
            gefunden = 1;
        } else if (gefunden == 1 && bisEnde(w)) {
            b = s;
            ergebnis.Schnittwinkel2 = we;
            gefunden = 2;
        }
    }
    // A single cut at a corner only touches the contour: keep the line as given.
    if (gefunden == 1 && naheEinerEcke(l, a)) {
        a = linie.a;
        b = linie.b;
    }

    double wA = WinkelXY(a.x, a.y, b.x, b.y);
    const bool gleichsinnig = WinkelGleich(wA, wl, 1);
    if (!gleichsinnig) {
        Tausche(a, b);
        Tausche(ergebnis.Schnittwinkel1, ergebnis.Schnittwinkel2);
    }
    if (wA < 0)
        wA += 360;
    if (wA > 180)
        wA -= 180;
    ergebnis.Schnittwinkel1 = gegenLinie(ergebnis.Schnittwinkel1, wA);
    ergebnis.Schnittwinkel2 = gegenLinie(ergebnis.Schnittwinkel2, wA);
    c1x = a.x;
    c1y = a.y;
    c2x = b.x;
    c2y = b.y;
    ergebnis.Schnitte = gefunden;
    return ergebnis;
}

double UmlaufwinkelXZ(ColPunkt& kontur)
{
    if (kontur.Count() < 2)
        throw TalvError(ColPunktFehler::IndexAusserhalb, "Index außerhalb des gültigen Bereichs",
                        "MathModule.UmlaufwinkelXZ");
    PolygonSchliessen(kontur);
    const int n = kontur.Count();
    const auto richtung = [&](int i, int j) {
        const CPunkt& p = *kontur.Item(i);
        const CPunkt& q = *kontur.Item(j);
        return WinkelXY(p.X, p.Z, q.X, q.Z);
    };
    double vorher = richtung(n - 1, 1);
    double summe = 0;
    for (int i = 1; i < n; ++i) {
        const double jetzt = richtung(i, i + 1);
        double t = vorher - jetzt;
        if (t > 180)
            t -= 360;
        if (t < -180)
            t += 360;
        summe += t;
        vorher = jetzt;
    }
    PolygonOeffnen(kontur);
    return summe;
}

} // namespace MathModule
