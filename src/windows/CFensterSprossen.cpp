// The glazing bars of a leaf: straight bars in its glass plane, laid out in the box of its glass
// outline, one object for all of them. A bar to be lengthened runs to the glass outline and is
// cut along the edges it meets there; an end it took over from another bar keeps its place when
// the lengthening would pull it away from the bar's other end. Each bar is split in depth at the
// glass plane into an outer and an inner half.
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "geometry/Rechengenauigkeit.h"
#include "scene/SzenenDienste.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"
#include "windows/FensterteilNetz.h"

#include <cmath>

namespace {

using FensterteilNetz::Ecke;

struct Achse {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double e1 = 0, e2 = 0; // how far each end's long edges reach past the axis end, along the bar
};

const ColPunkt& glasumriss(const CFeld& feld)
{
    static const ColPunkt keiner;
    if (feld.GlasPoly && feld.GlasPoly->Count() > 0) return *feld.GlasPoly;
    return feld.InnenPoly ? *feld.InnenPoly : keiner;
}

// An end cut along an edge that crosses the bar at the angle g (90: square).
double schraege(double h, double g) { return h * std::tan((g - 90) / 180 * Rechengenauigkeit::Pi); }

void verlaengern(const CSprosse& s, const ColPunkt& umriss, Achse& a)
{
    const auto schnitt = MathModule::GeradeAnKonturSchneiden(a.x1, a.y1, a.x2, a.y2, umriss, a.x1, a.y1, a.x2, a.y2);
    // A line that does not cross the outline twice has no edge to be cut along: square ends.
    const double g1 = schnitt.Schnitte == 2 ? schnitt.Schnittwinkel1 : 90;
    const double g2 = schnitt.Schnitte == 2 ? schnitt.Schnittwinkel2 : 90;
    a.e1 = schraege(s.Breite / 2, g1);
    a.e2 = -schraege(s.Breite / 2, g2);
}

// A taken-over coordinate goes back to its own value where the lengthening moved it away from the
// bar's other end; that end is then cut square.
void uebernommeneEnden(const CSprosse& s, const Achse& eigen, Achse& a)
{
    const auto naeher = [](double eigen, double anderes, double jetzt) {
        return std::abs(std::abs(eigen) - std::abs(anderes)) < std::abs(std::abs(jetzt) - std::abs(anderes));
    };
    if (s.X1UebernehmenVon > 0 && naeher(eigen.x1, a.x2, a.x1)) a.x1 = eigen.x1, a.e1 = 0;
    if (s.X2UebernehmenVon > 0 && naeher(eigen.x2, a.x1, a.x2)) a.x2 = eigen.x2, a.e2 = 0;
    if (s.Y1UebernehmenVon > 0 && naeher(eigen.y1, a.y2, a.y1)) a.y1 = eigen.y1, a.e1 = 0;
    if (s.Y2UebernehmenVon > 0 && naeher(eigen.y2, a.y1, a.y2)) a.y2 = eigen.y2, a.e2 = 0;
}

struct Ecken {
    CPunkt A, B, C, D; // A, B on the left of the axis from end 1 to end 2; A, D at end 1
};

Ecken ecken(const Achse& a, double h)
{
    const double w = O2cGenFuncs::WinkelXY(a.x1, a.y1, a.x2, a.y2);
    const auto punkt = [&](double x, double y, double quer, double laengs) {
        double qx = 0, qy = 0, px = 0, py = 0;
        MathModule::PolarPunkt2D(x, y, w + quer, h, qx, qy);
        MathModule::PolarPunkt2D(qx, qy, w, laengs, px, py);
        CPunkt p;
        p.X = px, p.Y = py;
        SzenenDienste::PruefeZahl(px, "CFenster.Sprossen_Darstellen");
        SzenenDienste::PruefeZahl(py, "CFenster.Sprossen_Darstellen");
        return p;
    };
    return {punkt(a.x1, a.y1, 90, -a.e1), punkt(a.x2, a.y2, 90, a.e2), punkt(a.x2, a.y2, -90, -a.e2),
            punkt(a.x1, a.y1, -90, a.e1)};
}

// A cap at depth y: u the height, v across.
ColPunkt deckel(std::initializer_list<const CPunkt*> punkte, double y)
{
    ColPunkt f;
    for (const CPunkt* p : punkte) Ecke(f, p->X, y, p->Y, p->Y / 1000 * 1000, p->X / 1000 * 1000);
    return f;
}

// A side along p-q from depth y0 to y1: u the height, v the depth.
ColPunkt seite(const CPunkt& p, const CPunkt& q, double y0, double y1)
{
    ColPunkt f;
    Ecke(f, p.X, y0, p.Y, p.Y / 1000 * 1000, y0 / 1000 * 1000);
    Ecke(f, q.X, y0, q.Y, q.Y / 1000 * 1000, y0 / 1000 * 1000);
    Ecke(f, q.X, y1, q.Y, q.Y / 1000 * 1000, y1 / 1000 * 1000);
    Ecke(f, p.X, y1, p.Y, p.Y / 1000 * 1000, y1 / 1000 * 1000);
    return f;
}

// The outer half (cap, side D-C, side A-B) and the inner half, whose faces are drawn into the
// front views; no end faces, nothing at the glass plane itself.
void stabFlaechen(const Ecken& e, const CSprosse& s, std::vector<FensterteilNetz::Gruppe>& gruppen)
{
    const double k = s.Tiefe / 2;
    FensterteilNetz::Gruppe aussen{{}, FensterteilNetz::VorhandeneTextur(s.TexturAussen.Datei), FensterteilNetz::Zeichnen2D::Nicht};
    aussen.flaechen = {deckel({&e.D, &e.C, &e.B, &e.A}, k), seite(e.D, e.C, 0, k), seite(e.A, e.B, k, 0)};
    FensterteilNetz::Gruppe innen{{}, FensterteilNetz::VorhandeneTextur(s.TexturInnen.Datei), FensterteilNetz::Zeichnen2D::BeideBilder};
    innen.flaechen = {deckel({&e.A, &e.B, &e.C, &e.D}, -k), seite(e.D, e.C, -k, 0), seite(e.A, e.B, 0, -k)};
    gruppen.push_back(std::move(aussen));
    gruppen.push_back(std::move(innen));
}

} // namespace

void CFenster::Sprossen_Darstellen(CFeld& feld, const FensterteilNetz::Ziel& ziel)
{
    const auto ort = FensterteilNetz::Ort(ziel.element, Lochbreite);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!FeDiFunktionen::SprossenBox(feld, minX, maxX, minY, maxY)) {
        // No outline to lay the bars out in: none is built, none has a length.
        for (const auto& s : feld.Sprossen) s->SprossenlaengeEinzeln = 0;
        return;
    }
    const double W = maxX - minX, H = maxY - minY;
    std::vector<FensterteilNetz::Gruppe> gruppen;
    const int anzahl = feld.Sprossen.Count();
    for (int i = 1; i <= anzahl; ++i) {
        CSprosse& s = *feld.Sprossen.Item(i);
        using FeDiFunktionen::SprossenKoordinate;
        const Achse eigen{SprossenKoordinate(minX, W, s.x1, s.X1istAbs != 0), SprossenKoordinate(minY, H, s.y1, s.Y1istAbs != 0),
                          SprossenKoordinate(minX, W, s.x2, s.X2istAbs != 0), SprossenKoordinate(minY, H, s.y2, s.Y2istAbs != 0)};
        Achse a = eigen;
        if (s.Verlaengern) verlaengern(s, glasumriss(feld), a);
        uebernommeneEnden(s, eigen, a);
        const double laenge = MathModule::Abstand2D(a.x1, a.y1, a.x2, a.y2);
        SzenenDienste::PruefeZahl(laenge, "CFenster.Sprossen_Darstellen");
        s.SprossenlaengeEinzeln = laenge;
        stabFlaechen(ecken(a, s.Breite / 2), s, gruppen);
    }
    FensterteilNetz::Bauart bauart;
    bauart.art = FensterteilNetz::Flaechenart::ImmerViereck;
    bauart.flagsOhneTextur = 0;
    bauart.materialUeberPlayer = true;
    bauart.glasebene = feld.YGlasebene;
    feld.ID_Sprossen = FensterteilNetz::Erzeugen(ziel, ort, bauart, gruppen);
    FensterteilNetz::Einsetzen(ziel, ort, bauart, feld.ID_Sprossen);
}
