// Marking the current segment with a red outline and filling the segment panel.
#include "model/CWintergarten.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/Zahlen.h"
#include "geometry/MathModule.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentParameter.h"
#include "model/SzenenObjekt.h"
#include "platform/common/FlaggeSolange.h"
#include "scene/FunktionenMarkierung.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

bool beginntMit(const std::string& text, const char* anfang) { return text.rfind(anfang, 0) == 0; }

// A free facade is outlined through its picked nodes, wherever they stand now.
void umrissFreieFassade(const CSegment& segment, ColPunkt& umriss)
{
    const auto fassade = segment.Fassaden.Item(1);
    const auto knoten = static_cast<std::int32_t>(fassade->Knoten.size()) / CFassade::KnotenEintraege;
    for (std::int32_t n = 1; n <= knoten; ++n) {
        const SegmentZeiger s = fassade->KnotenSegment(n);
        if (!s)
            throw TalvError(ColPunktFehler::IndexAusserhalb,
                            "Knoten " + std::to_string(n) + " steht auf einem entfernten Segment", "MarkiereSegment");
        const auto& p = s->Punkt(fassade->KnotenPunktIndex(n));
        umriss.Add(p.X, p.Y, p.Z);
    }
}

// A member standing upright: its first two points lie within 0.2 of each other in plan.
bool senkrechtesBauteil(const CSegment& segment)
{
    return std::fabs(segment.getPunktX(1) - segment.getPunktX(2)) < 0.2 &&
           std::fabs(segment.getPunktY(1) - segment.getPunktY(2)) < 0.2;
}

// A free part: its own points (not its clones), raised or shifted so that the outline shows
// beside the member; a member of two points gets a band 0.5 wide centred on it.
void umrissFreiesBauteil(const CSegment& segment, ColPunkt& umriss)
{
    const std::string& name = segment.Bezeichnung;
    const std::int32_t m = segment.getPunktCount() - segment.KlonPunkte.Count();
    const bool nurLinie = name.find("tuetze") != std::string::npos || name.find("Dachriegel") != std::string::npos ||
                          name.find("Wandanschluss") != std::string::npos;
    bool band = m <= 2;
    for (std::int32_t i = 1; i <= m; ++i) {
        const auto& p = segment.Punkt(i);
        if (name == "FreiesBauteil_Fussboden" || name == "FreiesBauteil_Glas")
            umriss.Add(p.X, p.Y, p.Z + 0.01);
        else if (name == "FreiesBauteil_Regenrinne")
            umriss.Add(p.X, p.Y, segment.getPunktZ(1));
        else if (senkrechtesBauteil(segment))
            umriss.Add(p.X - 0.25, p.Y, p.Z);
        else
            umriss.Add(p.X, p.Y, p.Z - 0.25);
        if (i == 2 && nurLinie) {
            band = true;
            break;
        }
    }
    if (!band) return;
    const auto q1 = umriss.Item(1);
    const auto q2 = umriss.Item(2);
    if (senkrechtesBauteil(segment)) {
        umriss.Add(q2->X + 0.5, q2->Y, q2->Z);
        umriss.Add(q1->X + 0.5, q1->Y, q1->Z);
    } else {
        umriss.Add(q2->X, q2->Y, q2->Z + 0.5);
        umriss.Add(q1->X, q1->Y, q1->Z + 0.5);
    }
}

// An end closure: a band as wide as the edge rafter from the eaves point to the wall point.
void umrissAbschluss(const CSegment& segment, double breite, std::int32_t traufe, std::int32_t wand, ColPunkt& umriss)
{
    const auto& p8 = segment.Punkt(traufe);
    const auto& p5 = segment.Punkt(wand);
    double ax, ay, bx, by, cx, cy, dx, dy;
    MathModule::PolarPunkt2D(p8.X, p8.Y, segment.wz, breite / 2, ax, ay);
    MathModule::PolarPunkt2D(ax, ay, segment.wz - 180, breite, bx, by);
    MathModule::PolarPunkt2D(p5.X, p5.Y, segment.wz - 180, breite / 2, cx, cy);
    MathModule::PolarPunkt2D(cx, cy, segment.wz, breite, dx, dy);
    umriss.Add(ax, ay, p8.Z + 0.1);
    umriss.Add(bx, by, p8.Z + 0.1);
    umriss.Add(cx, cy, p5.Z + 0.1);
    umriss.Add(dx, dy, p5.Z + 0.1);
}

// The ring the models store right after the floor ring, a little above it.
void umrissModell(const CSegment& segment, ColPunkt& umriss)
{
    const std::int32_t n = segment.AnzFussbodenPunkte;
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto& p = segment.Punkt(n + i);
        umriss.Add(p.X, p.Y, p.Z + 0.02);
    }
}

ColPunkt markierungsUmriss(const CSegment& segment, double randSparrenBreite)
{
    ColPunkt umriss;
    const std::string& name = segment.Bezeichnung;
    if (beginntMit(name, "FreieFassade"))
        umrissFreieFassade(segment, umriss);
    else if (beginntMit(name, "FreiesBauteil"))
        umrissFreiesBauteil(segment, umriss);
    else if (beginntMit(name, "Abschluss"))
        umrissAbschluss(segment, randSparrenBreite, 8, 5, umriss);
    else if (beginntMit(name, "Solarknickabschluss"))
        umrissAbschluss(segment, randSparrenBreite, 14, 9, umriss);
    else
        umrissModell(segment, umriss);
    return umriss;
}

// The roof pitch of one side in degrees, two decimals, a negative pitch shown as 0.
std::string dachneigung(const CSegment& segment, double tiefe)
{
    if (tiefe == 0)
        throw TalvError(11, "Division durch Null: Tiefe 0 im Segment \"" + segment.Bezeichnung + "\"",
                        "MarkiereSegment");
    float dn = float(std::atan((segment.Wandhoehe - segment.Fronthoehe) / tiefe) * 180 / Zahlen::PI_PROGRAMM);
    return Stringoperationen::FormatZweiNachkomma(dn);
}

// The panel's rows, as its table lists them, in the order they are filled: the pitches first,
// then the boxes by number.
std::vector<const SegmentParameter::Zeile*> fuellreihenfolge()
{
    using SegmentParameter::Art;
    std::vector<const SegmentParameter::Zeile*> zeilen;
    for (const auto& z : SegmentParameter::Zeilen())
        if (z.art != Art::Schalter) zeilen.push_back(&z);
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto* a, const auto* b) {
        const bool na = a->art == Art::Neigung, nb = b->art == Art::Neigung;
        return na != nb ? na : a->nummer < b->nummer;
    });
    return zeilen;
}

// Each pitch first, then every box in its row's format; the switch of the glass joint last. A
// row the segment's model does not use (greyed) stays empty: the member behind it is a value
// the model does not build with (a hipped end's width follows its depths), often one copied from
// the segment it was added beside. The kink boxes show whenever their frame does.
void boxenSchreiben(ModellUmgebung& panel, const CSegment& s)
{
    static const auto reihenfolge = fuellreihenfolge();
    const SegmentParameter::PanelZustand zustand = SegmentParameter::ZustandFuerModell(s.Bezeichnung);
    for (const auto* z : reihenfolge) {
        if (z->ort != SegmentParameter::Ort::Knick && !zustand.Aktiv(z->nummer))
            panel.PanelText(z->nummer, "");
        else if (z->art != SegmentParameter::Art::Neigung)
            panel.PanelText(z->nummer, SegmentParameter::Fuelltext(*z, s));
        else
            panel.PanelText(z->nummer, dachneigung(s, s.*(z->neigungstiefe)));
    }
}

void modellnameSchreiben(ModellUmgebung& panel, const std::string& name)
{
    panel.PanelLabel10(Funktionen::Uebersetze(beginntMit(name, "FreiesBauteil") ? name.substr(std::min<std::size_t>(14, name.size())) : name));
}

void panelFuellen(ModellUmgebung& panel, const CSegment& s)
{
    // While the panel is being filled its change handlers must not write back; whatever ends
    // the filling (also a failure) lets them react again.
    const platform::FlaggeSolange sperre(panel.noreact);
    modellnameSchreiben(panel, s.Bezeichnung);
    panel.SegmentControlsAktivieren(s.Bezeichnung);
    boxenSchreiben(panel, s);
    const auto* glasstoss = SegmentParameter::ZeileVon(SegmentParameter::Glasstoss);
    panel.PanelCheck1(s.*(glasstoss->anzahl));
}

// Marks the marked segment's neighbour on one side, the other chain end when there is none (the
// marking wraps round), the first segment when nothing is marked.
void markierungBewegen(CWintergarten& wg, SegmentRef CSegment::*nachbar, const SegmentRef& anderesEnde)
{
    if (wg.Segmente.Count() == 0) return;
    ModellUmgebung::Aktuell().MarkierungVersteckt = false;
    SegmentZeiger ziel = wg.Segmente.Item(1);
    if (const auto markiert = SegmentHandle::Sperren(wg.MarkiertesSegment)) {
        ziel = SegmentHandle::Sperren((*markiert).*nachbar);
        if (!ziel) ziel = SegmentHandle::Sperren(anderesEnde);
    }
    wg.MarkiereSegment(ziel);
}

} // namespace

void CWintergarten::MarkiereSegment(const SegmentZeiger& segment)
{
    if (!segment) return;
    ModellUmgebung& umgebung = ModellUmgebung::Aktuell();
    try {
        if (!umgebung.MarkiertesFassadenelement.expired()) umgebung.MarkiereFassadenelement(0, 0);
        LoescheMarkierung();
        MarkiertesSegment = segment;
        const ColPunkt umriss = markierungsUmriss(*segment, RandSparren_b);
        if (O2CPlayer* player = Szene().Preview1) ID_Markierung = Funktionen::MarkierungDynamisch2(*player, umriss, 0, 0);
        panelFuellen(umgebung, *segment);
        umgebung.MarkierungVersteckt = false;
    } catch (const std::exception&) {
        umgebung.Nachricht(Funktionen::Uebersetze("Fehler in MarkiereSegment"));
    }
}

void CWintergarten::LoescheMarkierung()
{
    // The outline is deleted, not only hidden: every marking builds a new one, so hidden outlines
    // would pile up in the view. That of a segment removed meanwhile goes all the same.
    SzenenObjekt::Loeschen(Szene().Preview1, ID_Markierung);
}

void CWintergarten::MarkierungNachRechts() { markierungBewegen(*this, &CSegment::Rechtsdaneben, LinksAussen); }

void CWintergarten::MarkierungNachLinks() { markierungBewegen(*this, &CSegment::Linksdaneben, RechtsAussen); }
