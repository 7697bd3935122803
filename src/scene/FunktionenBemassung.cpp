#include "scene/FunktionenBemassung.h"

#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "geometry/Kettentexte.h"
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "platform/common/Vec3.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/ColEinzelteil.h"
#include "scene/O2cGenFuncsFlaechen.h"
#include "scene/SzenenDienste.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Funktionen {

namespace {

constexpr double Ausduennabstand = 0.002;  // values closer than 2 mm give one chain point
constexpr double MindestSegmentmass = 0.3; // a segment narrower than this adds no extent values
constexpr double Abstand1 = 0.3;           // chains stand this far off the conservatory
constexpr double Abstand2 = 0.6;           // overall lines this far
constexpr double Ueberstand = 0.15;        // the bar is this much longer than the line; tick length
constexpr double Rohrradius = 0.01;
constexpr double Schildabstand = 0.1;      // the plate sits this far off the bar
constexpr double ZeichenBreite = 0.11;     // plate width per character
constexpr double SchildHoehe = 0.2;
constexpr double SchildDicke = 0.01;
constexpr int Texturgroesse = 1024;
constexpr int Schriftgroesse = 140;
constexpr std::int32_t Textfarbe = 24 + 256 * 24 + 65536 * 24;

// ---- collecting -------------------------------------------------------------------------------

void koordinatenAnhaengen(const CEinzelteil& t, BemassungsWerte& w)
{
    w.X.insert(w.X.end(), {t.x1, t.x2});
    w.Y.insert(w.Y.end(), {t.y1, t.y2});
    w.Z.insert(w.Z.end(), {t.z1, t.z2});
}

void ausdehnungAnhaengen(double min, double max, std::vector<double>& liste)
{
    if (std::abs(max - min) >= MindestSegmentmass && min < 10000 && max > -10000) liste.insert(liste.end(), {min, max});
}

// One segment: its parts widen the extents and give the eaves and kinked-roof values, then its
// own extent and floor corners enter the lists.
void segmentSammeln(const SegmentSicht& segment, BemassungsWerte& w)
{
    if (!segment.Einzelteile || segment.Einzelteile->Count() < 1) return;
    Ausdehnung eigene;
    int i = 0;
    for (const auto& teil : *segment.Einzelteile) {
        ++i;
        const std::string& art = teil->Art;
        if (art != Teilart::Fussboden && art.compare(0, 4, Teilart::Glas) != 0) {
            for (Ausdehnung* box : {&w.box, &eigene}) {
                box->Aufnehmen(teil->x1, teil->y1, teil->z1);
                box->Aufnehmen(teil->x2, teil->y2, teil->z2);
            }
        }
        const bool knickSparren = art == Teilart::Sparren && segment.Bezeichnung == "Solarknick" && i <= 3;
        if (art == Teilart::Traufe || knickSparren) koordinatenAnhaengen(*teil, w);
    }
    ausdehnungAnhaengen(eigene.Xmin, eigene.Xmax, w.X);
    ausdehnungAnhaengen(eigene.Ymin, eigene.Ymax, w.Y);
    ausdehnungAnhaengen(eigene.Zmin, eigene.Zmax, w.Z);
    for (std::int32_t k = 1; k <= segment.AnzFussbodenPunkte(); ++k) {
        w.X.push_back(segment.getPunktX(k));
        w.Y.push_back(segment.getPunktY(k));
        w.Z.push_back(segment.getPunktZ(k));
    }
}

// ---- planning the lines -------------------------------------------------------------------------

// A line with the number of its length, taken from the points in double precision (a
// single-precision end decides nothing).
void linie(std::vector<Masslinie>& l, Bemassungsansicht a, const Vec3& p, const Vec3& q)
{
    const std::int32_t zahl = Zahlen::Masszahl(MathModule::Abstand3D(p[0], p[1], p[2], q[0], q[1], q[2]));
    l.push_back({a, float(p[0]), float(p[1]), float(p[2]), float(q[0]), float(q[1]), float(q[2]), zahl});
}

// The width a plate takes along its bar for a number.
double plattenbreite(std::int32_t zahl) { return ZeichenBreite * double(std::to_string(zahl).size()); }

// How far the plate of each part of a chain along werte (ascending) moves from its part's middle,
// upwards along the list: where two plates would run into each other, with less than a
// character's width between them ("402150" for 402 | 150), they move aside along the chain, as a
// dimensioning program places a text that has no room between its ticks.
std::vector<double> plattenVersatz(const std::vector<double>& werte, const std::vector<std::int32_t>& zahlen)
{
    std::vector<Kettentexte::Textplatz> plaetze;
    for (std::size_t k = 1; k < werte.size(); ++k)
        plaetze.push_back({(werte[k - 1] + werte[k]) / 2 - werte.front(), plattenbreite(zahlen[k - 1]) + ZeichenBreite,
                           werte[k] - werte[k - 1]});
    // In the open view there are no edges: every plate is shown.
    const double unendlich = std::numeric_limits<double>::infinity();
    const auto lagen = Kettentexte::Lagen(plaetze, -unendlich, unendlich);
    std::vector<double> versatz;
    for (std::size_t i = 0; i < plaetze.size(); ++i) versatz.push_back(lagen[i].value_or(plaetze[i].mitte) - plaetze[i].mitte);
    return versatz;
}

// A chain along one list: from the smallest value up (aufsteigend) or from the largest down.
// punktBei places the value in space. Each part states its own length alone (Zahlen::Masszahl),
// across the plan as up a wall: eaves at 2000,5 read 2000, two segments of 1234,5 mm 1234 | 1234,
// whether or not the parts add up to the overall line beside them.
template <class F>
void kette(std::vector<Masslinie>& l, Bemassungsansicht a, const std::vector<double>& werte, bool aufsteigend, F punktBei)
{
    const std::size_t n = werte.size();
    std::vector<std::int32_t> zahlen; // of the parts upwards along the list
    for (std::size_t k = 1; k < n; ++k) zahlen.push_back(Zahlen::Masszahl(werte[k] - werte[k - 1]));
    const std::vector<double> versatz = plattenVersatz(werte, zahlen);
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t k = aufsteigend ? i : n - i; // the part from werte[k - 1] to werte[k]
        if (aufsteigend)
            linie(l, a, punktBei(werte[k - 1]), punktBei(werte[k]));
        else
            linie(l, a, punktBei(werte[k]), punktBei(werte[k - 1]));
        l.back().Textversatz = aufsteigend ? versatz[k - 1] : -versatz[k - 1];
    }
}

// The overall line from p to q beside the chain along werte, drawn where the chain has more than
// one part; it states its own length by the chain's rule (2469 over 1234 | 1234, 3001 over a
// wall's 1000 | 2000).
void gesamtlinie(std::vector<Masslinie>& l, Bemassungsansicht a, const Vec3& p, const Vec3& q,
                 const std::vector<double>& werte)
{
    if (werte.size() > 2) linie(l, a, p, q);
}

void obenPlanen(std::vector<Masslinie>& l, const BemassungsWerte& w)
{
    const Ausdehnung& b = w.box;
    const auto a = Bemassungsansicht::Oben;
    kette(l, a, w.X, true, [&](double x) { return Vec3{x, b.Ymin - Abstand1, 0}; });
    gesamtlinie(l, a, {b.Xmin, b.Ymin - Abstand2, 0}, {b.Xmax, b.Ymin - Abstand2, 0}, w.X);
    kette(l, a, w.Y, false, [&](double y) { return Vec3{b.Xmin - Abstand1, y, 0}; });
    gesamtlinie(l, a, {b.Xmin - Abstand2, b.Ymax, 0}, {b.Xmin - Abstand2, b.Ymin, 0}, w.Y);
}

void vornePlanen(std::vector<Masslinie>& l, const BemassungsWerte& w)
{
    const Ausdehnung& b = w.box;
    const auto a = Bemassungsansicht::Vorne;
    kette(l, a, w.X, true, [&](double x) { return Vec3{x, b.Ymax, b.Zmax + Abstand1}; });
    gesamtlinie(l, a, {b.Xmin, b.Ymax, b.Zmax + Abstand2}, {b.Xmax, b.Ymax, b.Zmax + Abstand2}, w.X);
    kette(l, a, w.Z, false, [&](double z) { return Vec3{b.Xmin - Abstand1, b.Ymax, z}; });
    gesamtlinie(l, a, {b.Xmin - Abstand2, b.Ymax, b.Zmax}, {b.Xmin - Abstand2, b.Ymax, b.Zmin}, w.Z);
}

// The left and the right view differ only in the side (x) they stand on.
void seitePlanen(std::vector<Masslinie>& l, const BemassungsWerte& w, Bemassungsansicht a, double x)
{
    const Ausdehnung& b = w.box;
    kette(l, a, w.Z, false, [&](double z) { return Vec3{x, b.Ymax + Abstand1, z}; });
    gesamtlinie(l, a, {x, b.Ymax + Abstand2, b.Zmax}, {x, b.Ymax + Abstand2, b.Zmin}, w.Z);
    kette(l, a, w.Y, false, [&](double y) { return Vec3{x, y, b.Zmin - Abstand1}; });
    gesamtlinie(l, a, {x, b.Ymax, b.Zmin - Abstand2}, {x, b.Ymin, b.Zmin - Abstand2}, w.Y);
}

// ---- drawing one line ---------------------------------------------------------------------------

// How the ticks, the label point and the plate of a view are turned (degrees).
struct Ausrichtung {
    double tickY, tickZ;
    double labelWinkel;
    double schildX, schildY, schildZ;
};

Ausrichtung ausrichtung(Bemassungsansicht ansicht, double w, double e)
{
    switch (ansicht) {
    case Bemassungsansicht::Oben:
        return {e, w + 90, w - 90, 180, 0, w + 180};
    case Bemassungsansicht::Vorne:
        return {e + 90, w + 90, e - 90, e - 90, e, e};
    case Bemassungsansicht::Links:
        return {e + 90, e, e + 90, e - 90, 90, 0};
    case Bemassungsansicht::Rechts:
        break;
    }
    return {e + 90, e, e + 90, e - 90, 270, 0};
}

void merken(std::int32_t id)
{
    std::vector<std::int32_t>& objekte = Szene().BemassungsObjekte;
    std::int32_t& anzahl = Szene().AnzahlBemassungsObjekte;
    if (anzahl < 0) anzahl = 0;
    const auto i = static_cast<std::size_t>(anzahl);
    if (objekte.size() <= i) objekte.resize(i + 1, 0);
    objekte[i] = id;
    ++anzahl;
}

// Deletes the objects an earlier removal hid, if they are still in the main view (ids are never
// reused within a view; an emptied scene has lost them already). The current object stays.
void verborgeneEntfernen(SzenenZustand& szene, const std::function<void()>& zwischendurch)
{
    O2CPlayer* player = szene.Preview1;
    if (player && player == szene.BemassungsObjekteIn && !szene.VerborgeneBemassungsObjekte.empty()) {
        const std::int32_t aktuell = player->CurrentObject();
        for (std::int32_t id : szene.VerborgeneBemassungsObjekte)
            if (player->ObjectExists(id) && !player->ObjectVisible(id)) {
                if (zwischendurch) zwischendurch();
                player->CurrentObject(id);
                player->ObjectDelete();
            }
        player->CurrentObject(aktuell);
    }
    szene.VerborgeneBemassungsObjekte.clear();
}

// The picture of the number, kept under a name made from the counter; returns the name.
std::string zahlTextur(O2cAreaConstructor& konstruktor, std::int32_t zahl, std::string& text)
{
    auto textur = konstruktor.NewTextTexture();
    textur->SetText(std::to_string(zahl));
    textur->SetTextSwitch1(true);
    textur->SetTextSwitch2(false);
    textur->SetTextColor(Textfarbe);
    textur->SetColor(0);
    textur->GetFont().setPointSize(Schriftgroesse);
    textur->SetTextMode(2);
    const std::string name =
        ">dynamic\\MassZahl" + SzenenDienste::Name(TALVDeklarationen::DynHolzCounter) + ".bmp";
    textur->RenderToTexture(0, Texturgroesse, Texturgroesse, name);
    text = textur->GetText();
    return name;
}

// The label point: the midpoint moved 0.1 m off the bar within the view's plane.
Vec3 beschriftungsPunkt(Bemassungsansicht ansicht, const Vec3& m, double winkel)
{
    Vec3 p = m;
    // The plane of the view: (x, y) from above, (x, z) from the front, (y, z) from the sides.
    const bool seite = ansicht == Bemassungsansicht::Links || ansicht == Bemassungsansicht::Rechts;
    const int a = seite ? 1 : 0;
    const int b = ansicht == Bemassungsansicht::Oben ? 1 : 2;
    MathModule::PolarPunkt2D(m[a], m[b], winkel, Schildabstand, p[a], p[b]);
    return p;
}

} // namespace

BemassungsWerte BemassungsWerteSammeln(const SzenenZustand& szene)
{
    BemassungsWerte w;
    for (const SegmentSicht& segment : szene.SegmentListe()) segmentSammeln(segment, w);
    for (std::vector<double>* liste : {&w.X, &w.Z, &w.Y}) MathModule::SortiereEindeutig(*liste);
    for (int durchgang = 0; durchgang < 2; ++durchgang)
        for (std::vector<double>* liste : {&w.X, &w.Z, &w.Y}) MathModule::WerteAusduennen(*liste, Ausduennabstand);
    return w;
}

std::vector<Masslinie> Masslinien(const BemassungsWerte& w, bool vorne, bool oben, bool links, bool rechts)
{
    std::vector<Masslinie> l;
    if (w.box.Leer()) return l; // no extent: lines would stand 10 km away
    if (oben) obenPlanen(l, w);
    if (vorne) vornePlanen(l, w);
    if (links) seitePlanen(l, w, Bemassungsansicht::Links, w.box.Xmin);
    if (rechts) seitePlanen(l, w, Bemassungsansicht::Rechts, w.box.Xmax);
    return l;
}

void MasslinieZeichnen(O2CPlayer& player, const Masslinie& l)
{
    const double w = O2cGenFuncs::WinkelXY(l.x1, l.y1, l.x2, l.y2);
    const double e = O2cGenFuncs::WinkelZ(l.x1, l.y1, l.z1, l.x2, l.y2, l.z2);
    const double laenge = MathModule::Abstand3D(l.x1, l.y1, l.z1, l.x2, l.y2, l.z2);
    const std::int32_t zahl = l.Zahl ? *l.Zahl : Zahlen::Masszahl(laenge);
    if (zahl < 1) return;

    O2cAreaConstructor& k = SzenenDienste::Konstruktor();
    const Vec3 m{(double(l.x1) + l.x2) / 2, (double(l.y1) + l.y2) / 2, (double(l.z1) + l.z2) / 2};
    const Ausrichtung a = ausrichtung(l.ansicht, w, e);
    merken(O2cGenFuncs::ErzeugeRohr(player, k, m[0], m[1], m[2], laenge + Ueberstand, Rohrradius, 0, e, w));
    merken(O2cGenFuncs::ErzeugeRohr(player, k, l.x1, l.y1, l.z1, Ueberstand, Rohrradius, 0, a.tickY, a.tickZ));
    merken(O2cGenFuncs::ErzeugeRohr(player, k, l.x2, l.y2, l.z2, Ueberstand, Rohrradius, 0, a.tickY, a.tickZ));

    std::string text;
    const std::string textur = zahlTextur(k, zahl, text);
    const Vec3 richtung = (Vec3{l.x2, l.y2, l.z2} - Vec3{l.x1, l.y1, l.z1}).normalized();
    const Vec3 p = beschriftungsPunkt(l.ansicht, m, a.labelWinkel) + richtung * l.Textversatz;
    merken(O2cGenFuncs::ErzeugeTexturRechteck(player, k, p[0], p[1], p[2], ZeichenBreite * double(text.size()),
                                              SchildHoehe, SchildDicke, a.schildX, a.schildY, a.schildZ, textur, 1,
                                              1, 0, 0, false));
}

void BemassungAktualisieren(bool zeigen, bool vorne, bool oben, bool links, bool rechts,
                            const std::function<void()>& zwischendurch)
{
    if (!zeigen) {
        BemassungLoeschen(zwischendurch);
        return;
    }
    O2CPlayer* player = Szene().Preview1;
    if (!player) return;
    const BemassungsWerte werte = BemassungsWerteSammeln(Szene());
    for (const Masslinie& l : Masslinien(werte, vorne, oben, links, rechts)) {
        if (zwischendurch) zwischendurch();
        MasslinieZeichnen(*player, l);
    }
}

void BemassungLoeschen(const std::function<void()>& zwischendurch)
{
    SzenenZustand& szene = Szene();
    verborgeneEntfernen(szene, zwischendurch);
    std::vector<std::int32_t>& objekte = szene.BemassungsObjekte;
    const auto anzahl = std::min<std::size_t>(std::max(szene.AnzahlBemassungsObjekte, 0), objekte.size());
    for (std::size_t i = 0; i < anzahl; ++i) {
        if (szene.Preview1 && objekte[i] >= 1) {
            szene.Preview1->CurrentObject(objekte[i]);
            szene.Preview1->ObjectShow(false);
            szene.VerborgeneBemassungsObjekte.push_back(objekte[i]);
        }
        objekte[i] = 0;
    }
    szene.BemassungsObjekteIn = szene.Preview1;
    szene.AnzahlBemassungsObjekte = 0;
}

} // namespace Funktionen
