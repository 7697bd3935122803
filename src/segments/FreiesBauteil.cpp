// The free part: one bar with its cover strips, a glass pane, a floor, a gutter or a downpipe,
// standing on points picked on other segments. The nodes name those points, never copy them, so
// every construction reads them anew and the part follows its segments.
#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/SzenenObjekt.h"
#include "platform/common/TalvError.h"
#include "scene/SzenenDienste.h"
#include "segments/BalkenRollen.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string Quelle = "CSegment.Konstruiere_FreiesBauteil";

// What a free part is built with: its segment, the conservatory's sections and textures, the view.
struct Bau {
    CSegment& s;
    const CWintergarten& a;
    O2CPlayer& player;
    O2cAreaConstructor& konstruktor;
};

// The bar of a bar kind, laid on P1 to P2 by the one bar-and-cover emitter in the free parts
// family; the pitch it tilts or slopes by is the segment's.
void balken(const Bau& b, BalkenRollen::Rolle rolle, BalkenRollen::Seite seite = BalkenRollen::Seite::Mitte,
            double winkelZbeiSenkr = 0)
{
    const SegmentPunkt& p1 = b.s.SegmentPunkte[1];
    const SegmentPunkt& p2 = b.s.SegmentPunkte[2];
    BalkenRollen::Auftrag auftrag;
    auftrag.rolle = rolle;
    auftrag.achse = {p1.X, p1.Y, p1.Z, p2.X, p2.Y, p2.Z};
    auftrag.seite = seite;
    auftrag.familie = BalkenRollen::Familie::Bauteil;
    auftrag.WinkelZbeiSenkr = winkelZbeiSenkr;
    auftrag.DN = b.s.DN;
    BalkenRollen::Erzeugen(b.s.Einzelteile, b.a, auftrag);
}

// The roof pitch from the second to the third point, the same whether the third lies above or
// below the second.
float neigungZumDrittenPunkt(const CSegment& s)
{
    const SegmentPunkt& p2 = s.SegmentPunkte[2];
    const SegmentPunkt& p3 = s.SegmentPunkte[3];
    float dn = static_cast<float>(O2cGenFuncs::WinkelZ(p2.X, p2.Y, p2.Z, p3.X, p3.Y, p3.Z));
    if (dn > 180) dn -= 360;
    return std::abs(dn);
}

void dachriegel(const Bau& b)
{
    b.s.DN = neigungZumDrittenPunkt(b.s);
    balken(b, BalkenRollen::Rolle::Dachriegel);
}

void wandanschluss(const Bau& b)
{
    b.s.DN = neigungZumDrittenPunkt(b.s);
    balken(b, BalkenRollen::Rolle::Wandanschluss);
}

// The eaves cover lies left of the axis: outside when picked along the eaves as the lean-to runs it.
void traufe(const Bau& b) { balken(b, BalkenRollen::Rolle::Traufe); }

// A post turns its section to face the third point: the plan direction from the third to the
// second point plus a quarter turn (not wrapped).
double pfostenDrehung(CSegment& s)
{
    const SegmentPunkt& p2 = s.SegmentPunkte[2];
    const SegmentPunkt& p3 = s.SegmentPunkte[3];
    s.wz = O2cGenFuncs::WinkelXY(p2.X, p2.Y, p3.X, p3.Y) + 90;
    return s.wz;
}

void endstuetze(const Bau& b, BalkenRollen::Seite ende)
{
    balken(b, BalkenRollen::Rolle::Endstuetze, ende, pfostenDrehung(b.s));
}

// The plain post: the emitter's post of full width, centred on its axis.
void stuetze(const Bau& b) { balken(b, BalkenRollen::Rolle::Stuetze, BalkenRollen::Seite::Mitte, pfostenDrehung(b.s)); }

// Glass, floor, gutter and downpipe run over all points in picking order.
ColPunkt allePunkte(const CSegment& s)
{
    ColPunkt liste;
    for (std::int32_t i = 1; i <= s.anzSegmentPunkte; ++i) {
        const SegmentPunkt& p = s.SegmentPunkte[static_cast<std::size_t>(i)];
        liste.Add(p.X, p.Y, p.Z);
    }
    return liste;
}

void glas(const Bau& b)
{
    // The glass chosen when the part was added wins over the conservatory's roof glass.
    const bool eigenes = !b.s.AbweichendeGlasTextur.empty();
    const std::string& textur = eigenes ? b.s.AbweichendeGlasTextur : b.a.TexturDateinameGlasDach;
    const double transparenz = eigenes ? b.s.AbweichendeGlasTransparenz : b.a.GlasTransparenzDach;
    // A name without stem (".bmp", what the choice "<kein>" stores) is plain glass, not a file.
    const std::string datei = std::filesystem::path(textur).filename().string();
    const bool ohneTextur = datei.empty() || datei.rfind('.') == 0;
    b.s.Einzelteile.ErzeugeGlas(ohneTextur ? std::string() : textur,
                                ohneTextur ? std::string() : TALVDeklarationen::TexturPfad, transparenz, b.konstruktor,
                                b.player, Teilart::Glas, allePunkte(b.s));
}

void fussboden(const Bau& b) { b.s.Einzelteile.ErzeugeFussboden(b.player, allePunkte(b.s)); }

void regenrinne(const Bau& b)
{
    ColPunkt pfad = allePunkte(b.s);
    b.s.Einzelteile.ErzeugeRegenrinneFrei(b.player, pfad);
}

void fallrohr(const Bau& b)
{
    ColPunkt pfad = allePunkte(b.s);
    b.s.Einzelteile.ErzeugeFallrohrFrei(b.player, pfad);
}

struct Bauteilart {
    std::string_view name;
    // The fewest nodes the kind is whole with: a bar needs its two ends, a tilted bar or a post
    // the third point that sets its pitch or turn, a pane or floor an outline, a path two points.
    std::int32_t mindestKnoten;
    void (*bauen)(const Bau&);
};

using BalkenRollen::Rolle;
using BalkenRollen::Seite;

constexpr std::int32_t MindestKnotenUnbekannt = 2; // the pitch reads P1 and P2 whatever the kind

const Bauteilart Arten[] = {
    {"RandsparrenRechts", 2, [](const Bau& b) { balken(b, Rolle::Randsparren, Seite::Rechts); }},
    {"RandsparrenLinks", 2, [](const Bau& b) { balken(b, Rolle::Randsparren, Seite::Links); }},
    // Rafter, hip and valley rafter share the common rafter's section.
    {"Sparren", 2, [](const Bau& b) { balken(b, Rolle::Teilungssparren); }},
    {"Gratsparren", 2, [](const Bau& b) { balken(b, Rolle::Gratsparren); }},
    {"Kehlsparren", 2, [](const Bau& b) { balken(b, Rolle::Kehlsparren); }},
    {"Dachriegel", 3, &dachriegel},
    {"Wandanschluss", 3, &wandanschluss},
    {"Traufe", 2, &traufe},
    {"EndstuetzeRechts", 3, [](const Bau& b) { endstuetze(b, Seite::Rechts); }},
    {"EndstuetzeLinks", 3, [](const Bau& b) { endstuetze(b, Seite::Links); }},
    {"Stuetze", 3, &stuetze},
    {"Glas", 3, &glas},
    {"Fussboden", 3, &fussboden},
    {"Regenrinne", 2, &regenrinne},
    {"Fallrohr", 2, &fallrohr},
};

// The kind of this name (compared exactly); nullptr for a name that builds nothing.
const Bauteilart* artVon(const std::string& name)
{
    for (const auto& art : Arten)
        if (art.name == name) return &art;
    return nullptr;
}

[[noreturn]] void fehler(const std::string& text) { throw TalvError(TalvErrorNr::Allgemein, text, Quelle); }

// The current coordinates of every node, read before anything of the segment changes: a node on
// a removed segment or on a point its segment no longer has would build the part from stale
// points, so it stops the construction instead.
std::vector<SegmentPunkt> knotenLesen(const CSegment& s, const std::string& art, std::int32_t mindestens)
{
    const std::int32_t n = s.Knoten.Count();
    if (n < mindestens)
        fehler(Funktionen::Uebersetze("Das freie Bauteil hat zu wenige Punkte.") + " (" + art + ": " +
               std::to_string(n) + " / " + std::to_string(mindestens) + ")");
    if (n > CSegment::MaxPunkte) fehler(Funktionen::Uebersetze("Das freie Bauteil hat zu viele Punkte."));
    std::vector<SegmentPunkt> punkte;
    punkte.reserve(static_cast<std::size_t>(n));
    for (const auto& knoten : s.Knoten) {
        const auto segment = SegmentHandle::AusTag(knoten->Tag);
        if (!segment)
            fehler(Funktionen::Uebersetze("Ein Punkt des freien Bauteils liegt auf keinem vorhandenen Segment."));
        punkte.push_back(segment->Punkt(knoten->V)); // a point beyond the segment's count raises
    }
    return punkte;
}

// Points, pitch, floor count and connections; the free part takes the right building point as
// both its connections and moves nothing, so the chain goes on where it ended.
void punkteUndAnschluesseSchreiben(CSegment& s, const std::vector<SegmentPunkt>& punkte, bool fussboden)
{
    const CWintergarten& a = *s.TALV;
    const auto n = static_cast<std::int32_t>(punkte.size());
    for (std::size_t i = 1; i <= punkte.size(); ++i) s.SegmentPunkte[i] = punkte[i - 1];
    s.anzSegmentPunkte = n;
    const SegmentPunkt& p1 = s.SegmentPunkte[1];
    const SegmentPunkt& p2 = s.SegmentPunkte[2];
    s.DN = static_cast<float>(O2cGenFuncs::WinkelZ(p1.X, p1.Y, p1.Z, p2.X, p2.Y, p2.Z));
    s.AnzFussbodenPunkte = fussboden ? n : 0;
    s.AnschlussRX = a.BauPunktRx;
    s.AnschlussRY = a.BauPunktRy;
    s.AnschlussRWz = a.BauPunktRw;
    s.AnschlussRVorhanden = true;
    s.AnschlussLX = a.BauPunktRx;
    s.AnschlussLY = a.BauPunktRy;
    s.AnschlussLWz = a.BauPunktRw + 180;
    s.AnschlussLVorhanden = true;
}

} // namespace

void CSegment::Konstruiere_FreiesBauteil(const std::string& /*wo*/, const std::string& BauteilBezeichnung)
{
    if (!TALV) fehler(Funktionen::Uebersetze("Das Segment gehört zu keinem Wintergarten."));
    const Bauteilart* art = artVon(BauteilBezeichnung);
    const auto punkte = knotenLesen(*this, BauteilBezeichnung, art ? art->mindestKnoten : MindestKnotenUnbekannt);
    // The view and the constructor are asked for before anything changes, so a build without
    // them leaves the segment as it was.
    O2CPlayer* player = art ? &SzenenObjekt::Hauptansicht(Quelle) : nullptr;
    O2cAreaConstructor* konstruktor = art ? &SzenenDienste::Konstruktor() : nullptr;
    punkteUndAnschluesseSchreiben(*this, punkte, BauteilBezeichnung == Teilart::Fussboden);
    if (art) art->bauen(Bau{*this, *TALV, *player, *konstruktor});
}
