// Mullions and transoms: one bar routine. A bar runs along the edge its two fields share,
// shortened at each end by what it meets there (the outer frame, or half the crossing bar) and
// cut parallel to the outline edge its axis crosses. A transom is a mullion with the fields'
// roles turned: its own end-cut rule, a stricter edge test, its texture axes exchanged and every
// face running the other way round.
#include "geometry/Rechengenauigkeit.h"
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "platform/common/TalvError.h"
#include "windows/CFenster.h"
#include "windows/FensterteilNetz.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace {

using FensterteilNetz::Ecke;

double bogen(double grad) { return grad / 180 * Rechengenauigkeit::Pi; }

// A bar size held as text ("0.08", or "0,08" from an older file), read the same in every locale.
double zahlAusText(const std::string& text, const char* was)
{
    std::string t = text;
    for (char& c : t)
        if (c == ',') c = '.';
    const auto anfang = t.find_first_not_of(' ');
    double wert = 0;
    const char* von = t.data() + (anfang == std::string::npos ? t.size() : anfang);
    const auto [ende, fehler] = std::from_chars(von, t.data() + t.size(), wert);
    if (fehler != std::errc{} || t.find_first_not_of(' ', static_cast<std::size_t>(ende - t.data())) != std::string::npos)
        throw TalvError(13, std::string("Die Pfostenangabe „") + was + "“ ist keine Zahl: „" + text + "“.",
                        "CFenster.Pfosten_Darstellen");
    return wert;
}
double zahl(double wert, const char*) { return wert; }
double zahl(const std::string& wert, const char* was) { return zahlAusText(wert, was); }

// The parent's next sibling address: "12" -> "13", "219" -> "2110".
std::string naechsterNachbar(const std::string& eltern)
{
    const char letzte = eltern.empty() ? '\0' : eltern.back();
    if (letzte < '0' || letzte > '9')
        throw TalvError(13, "Die Feldadresse „" + eltern + "“ endet nicht mit einer Ziffer.", "CFenster.Pfosten_Darstellen");
    return eltern.substr(0, eltern.size() - 1) + std::to_string(letzte - '0' + 1);
}

struct Schnitte {
    double a = 0, b = 0;
};

// Mullion: what its first (left) field's address says about its two ends.
Schnitte pfostenSchnitte(const CFenster& f, const std::string& ort, double F, const std::function<double()>& Q)
{
    if (ort.size() == 1) return {F, F};
    const std::string eltern = ort.substr(0, ort.size() - 1);
    if (eltern.back() == '1') return {F, Q() / 2};
    if (f.Feldexistiert(naechsterNachbar(eltern))) return {Q() / 2, Q() / 2};
    return {Q() / 2, F};
}

// Transom: its first (upper) field's address.
Schnitte riegelSchnitte(const CFenster& f, const std::string& ort, double F, const std::function<double()>& Q)
{
    if (ort.size() == 1) return {F, F};
    const std::string eltern = ort.substr(0, ort.size() - 1);
    const bool nachbar = f.Feldexistiert(naechsterNachbar(eltern));
    return {eltern.back() == '1' ? F : Q() / 2, nachbar ? Q() / 2 : F};
}

struct Stabart {
    bool riegel;
    double toleranzDritte; // third comparison of the common-edge test
};
constexpr Stabart Pfostenart{false, 0.01};
constexpr Stabart Riegelart{true, 0.00001};

struct Achse {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double a1 = 90, a2 = 90;
};

// Closes the two outlines for the edge search and opens them again however it ends.
struct Geschlossen {
    ColPunkt& a;
    ColPunkt& b;
    Geschlossen(ColPunkt& p, ColPunkt& q) : a(p), b(q)
    {
        MathModule::PolygonSchliessen(a);
        MathModule::PolygonSchliessen(b);
    }
    ~Geschlossen()
    {
        MathModule::PolygonOeffnen(a);
        MathModule::PolygonOeffnen(b);
    }
};

// The last edge of the first field that the second field runs along the other way.
Achse gemeinsameKante(const CFenster& f, CFeld& erstes, CFeld& zweites, const Stabart& art)
{
    Achse achse;
    const Geschlossen zu(*erstes.Poly, *zweites.Poly);
    const ColPunkt &p = *erstes.Poly, &q = *zweites.Poly;
    const int n = p.Count(), m = q.Count();
    for (int i = 1; i < n; ++i)
        for (int k = 1; k < m; ++k) {
            const CPunkt &pi = *p.Item(i), &pn = *p.Item(i + 1), &qk = *q.Item(k), &qn = *q.Item(k + 1);
            if (std::abs(pi.X - qn.X) < 0.00001 && std::abs(pi.Y - qn.Y) < 0.00001 &&
                std::abs(pn.X - qk.X) < art.toleranzDritte && std::abs(pn.Y - qk.Y) < 0.00001) {
                achse.x1 = pi.X, achse.y1 = pi.Y, achse.x2 = pn.X, achse.y2 = pn.Y;
                // An end the line does not cut in the outline is taken as square.
                double c1x = 0, c1y = 0, c2x = 0, c2y = 0;
                const auto schnitt =
                    MathModule::GeradeAnKonturSchneiden(pi.X, pi.Y, pn.X, pn.Y, *f.Poly, c1x, c1y, c2x, c2y, 90, 90);
                achse.a1 = schnitt.Schnittwinkel1;
                achse.a2 = schnitt.Schnittwinkel2;
            }
        }
    return achse;
}

// The faces of the bar's outer half: front, side through C4 and C3, side through C1 and C2. The
// inner half mirrors them in depth and runs each the other way; a transom's faces all run the
// other way round. Texture u, v: a mullion (Z, X) on the front and (Z, depth) on the sides, a
// transom (X, Z) and (X, depth).
std::vector<FensterteilNetz::Gruppe> stabFlaechen(const CPunkt C[4], double k, const Stabart& art,
                                                   const std::string& aussen, const std::string& innen)
{
    struct Punkt {
        int c;
        double tiefe; // in half depths: 1 = +k
    };
    const std::vector<std::vector<Punkt>> aussenhaelfte = {
        {{3, 1}, {2, 1}, {1, 1}, {0, 1}},
        {{3, 0}, {2, 0}, {2, 1}, {3, 1}},
        {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
    };
    auto flaeche = [&](const std::vector<Punkt>& punkte, double seite, bool rueckwaerts, bool front) {
        ColPunkt f;
        for (std::size_t j = 0; j < punkte.size(); ++j) {
            const Punkt& pt = punkte[rueckwaerts ? punkte.size() - 1 - j : j];
            const double x = C[pt.c].X, z = C[pt.c].Y, y = seite * pt.tiefe * k;
            const double quer = front ? (art.riegel ? z : x) : y;
            Ecke(f, x, y, z, (art.riegel ? x : z) / 1000 * 1000, quer / 1000 * 1000);
        }
        return f;
    };
    FensterteilNetz::Gruppe a{{}, aussen, FensterteilNetz::Zeichnen2D::BeideBilder};
    FensterteilNetz::Gruppe i{{}, innen, FensterteilNetz::Zeichnen2D::Nicht};
    for (std::size_t n = 0; n < aussenhaelfte.size(); ++n) {
        a.flaechen.push_back(flaeche(aussenhaelfte[n], 1, art.riegel, n == 0));
        i.flaechen.push_back(flaeche(aussenhaelfte[n], -1, !art.riegel, n == 0));
    }
    return {std::move(a), std::move(i)};
}

// The first end lies left of the second when the axis from the second to the first points left.
bool x1LinksVonX2(double a0) { return a0 > 90 && a0 < 270; }

template <typename Stab>
void stabDarstellen(CFenster& f, Stab& stab, const Stabart& art, const FensterteilNetz::Ziel& ziel)
{
    const auto ort = FensterteilNetz::Ort(ziel.element, f.Lochbreite);
    const auto erstes = f.FeldByOrt(stab.GetFeldLinks());
    if (!erstes) return;
    const double F = f.Aussenprofil.Breite;
    const auto Q = [&] {
        if (art.riegel) {
            if (f.Pfosten.Count() < 1) throw TalvError(9, "Der Riegel braucht einen Pfosten.", "CFenster.Riegel_Darstellen");
            return zahl(f.Pfosten.Item(1)->Breite, "Breite");
        }
        if (f.Riegel.Count() < 1) throw TalvError(9, "Der Pfosten braucht einen Riegel.", "CFenster.Pfosten_Darstellen");
        return f.Riegel.Item(1)->Breite;
    };
    const Schnitte cut = art.riegel ? riegelSchnitte(f, erstes->Ort, F, Q) : pfostenSchnitte(f, erstes->Ort, F, Q);
    const auto zweites = f.FeldByOrt(stab.GetFeldRechts());
    if (!zweites) throw TalvError(9, "Das Feld „" + stab.GetFeldRechts() + "“ fehlt.", "CFenster.Pfosten_Darstellen");
    Achse achse = gemeinsameKante(f, *erstes, *zweites, art);
    if (MathModule::Abstand2D(achse.x1, achse.y1, achse.x2, achse.y2) < 0.00001) return;

    const double a0 = O2cGenFuncs::WinkelXY(achse.x1, achse.y1, achse.x2, achse.y2);
    // Cut A belongs to the end towards the parent's first sibling: a mullion's upper end (its
    // axis points exactly 90 degrees from the lower to the upper end), a transom's left end (the
    // crossing angle says nothing about which end is which; a rectangle's would put the frame's
    // cut against the mullion).
    const bool ersteA = art.riegel ? x1LinksVonX2(a0) : a0 == 90;
    const double c1 = ersteA ? cut.a : cut.b, c2 = ersteA ? cut.b : cut.a;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    MathModule::PolarPunkt2D(achse.x1, achse.y1, a0, c1 / std::cos(bogen(std::abs(achse.a1 - 90))), x1, y1);
    MathModule::PolarPunkt2D(achse.x2, achse.y2, a0 - 180, c2 / std::cos(bogen(std::abs(achse.a2 - 90))), x2, y2);

    const double t = zahl(stab.Tiefe, "Tiefe"), b = zahl(stab.Breite, "Breite");
    const double w = b / 2, k = t / 2;
    const double mA = w * std::tan(bogen(achse.a1 - 90)), mB = w * std::tan(bogen(achse.a2 - 90));
    const double a = bogen(O2cGenFuncs::WinkelXY(x1, y1, x2, y2));
    const double rx = std::cos(a), ry = std::sin(a), sx = std::cos(a + bogen(90)), sy = std::sin(a + bogen(90));
    CPunkt C[4];
    C[0].X = x1 - w * sx + mA * rx, C[0].Y = y1 - w * sy + mA * ry;
    C[1].X = x2 - w * sx + mB * rx, C[1].Y = y2 - w * sy + mB * ry;
    C[2].X = x2 + w * sx - mB * rx, C[2].Y = y2 + w * sy - mB * ry;
    C[3].X = x1 + w * sx - mA * rx, C[3].Y = y1 + w * sy - mA * ry;

    FensterteilNetz::Bauart bauart;
    bauart.art = FensterteilNetz::Flaechenart::ImmerViereck;
    bauart.viereckFlags = art.riegel ? 0 : 15;
    bauart.materialUeberPlayer = !art.riegel;
    const auto gruppen = stabFlaechen(C, k, art, FensterteilNetz::VorhandeneTextur(stab.TexturAussen.Datei),
                                      FensterteilNetz::VorhandeneTextur(stab.TexturInnen.Datei));
    stab.ID = FensterteilNetz::Erzeugen(ziel, ort, bauart, gruppen);
    if (stab.ID == 0 || stab.ID == -1) return;
    FensterteilNetz::Einsetzen(ziel, ort, bauart, stab.ID);
    stab.x1 = x1, stab.y1 = y1, stab.x2 = x2, stab.y2 = y2;
}

} // namespace

void CFenster::Pfosten_Darstellen(CPfosten& pfosten, const FensterteilNetz::Ziel& ziel)
{
    stabDarstellen(*this, pfosten, Pfostenart, ziel);
}

void CFenster::Riegel_Darstellen(CRiegel& riegel, const FensterteilNetz::Ziel& ziel)
{
    stabDarstellen(*this, riegel, Riegelart, ziel);
}
