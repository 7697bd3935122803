// The free part: one bar with its cover strips, a glass pane, a floor, a gutter or a downpipe,
// standing on points picked on other segments. The nodes name those points, never copy them, so
// every construction reads them anew and the part follows its segments.
#include "core/Funktionen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/SegmentModelle.h"
#include "model/SzenenObjekt.h"
#include "platform/common/TalvError.h"
#include "scene/SzenenDienste.h"

#include <cmath>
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

// Texture of a bar and of its cover strips.
struct Texturen {
    const std::string& balken;
    const std::string& abdeckung;
};
Texturen dach(const CWintergarten& a) { return {a.TexturDateinameDach, a.TexturDateinameDachAussen}; }
Texturen rahmen(const CWintergarten& a) { return {a.TexturDateinameRahmen, a.TexturDateinameRahmenAussen}; }

// One bar or cover strip from P1 to P2; its codes are the same at both ends but the cut.
struct Leiste {
    const std::string& art;
    double breite = 0, hoehe = 0;
    std::int32_t ausrichtung = 0, reli = 0, anschnittAnfang = 0, anschnittEnde = 0;
    const std::string& textur;
    double winkelZbeiSenkr = 0;
    float drehung = 0, schraegeOben = 0, schraegeUnten = 0;
};

void leisteBauen(const Bau& b, const Leiste& l)
{
    const SegmentPunkt& p1 = b.s.SegmentPunkte[1];
    const SegmentPunkt& p2 = b.s.SegmentPunkte[2];
    b.s.Einzelteile.Erzeugen(p1.X, p1.Y, p1.Z, p2.X, p2.Y, p2.Z, l.breite, l.hoehe, l.winkelZbeiSenkr, l.ausrichtung,
                             l.ausrichtung, l.reli, l.reli, l.anschnittAnfang, l.anschnittEnde, l.textur,
                             TALVDeklarationen::TexturPfad, 1.0, b.konstruktor, b.player, l.art, l.drehung, 0, 0, 0,
                             l.schraegeOben, l.schraegeUnten, 0, 0);
}

// A bar hanging below its axis with its cover strip on top, both on one lateral code: the
// rafters, the roof transom and the plain post.
struct MitAbdeckung {
    const std::string& art;
    double breite, hoehe, dicke;
    std::int32_t reli, anschnittAnfang, anschnittEnde;
    Texturen texturen;
    double winkelZbeiSenkr = 0;
    float drehung = 0;
};

void mitAbdeckungBauen(const Bau& b, const MitAbdeckung& m)
{
    const std::string abdeckung = Teilart::Abdeckung(m.art);
    leisteBauen(b, {m.art, m.breite, m.hoehe - m.dicke, CEinzelteil::AchseOben, m.reli, m.anschnittAnfang,
                    m.anschnittEnde, m.texturen.balken, m.winkelZbeiSenkr, m.drehung});
    leisteBauen(b, {abdeckung, m.breite, m.dicke, CEinzelteil::AchseUnten, m.reli, m.anschnittAnfang, m.anschnittEnde,
                    m.texturen.abdeckung, m.winkelZbeiSenkr, m.drehung});
}

// A clad bar at the end of a roof (edge rafter) or of a front (end post): the bar with a cover on
// its face, a side cover on the open side and a corner strip fill the whole section. The bar lies
// on the inner side of the axis, the side cover on the outer one; the sides swap with the end.
struct Verkleidet {
    const std::string& art;
    double breite, hoehe;                 // the whole section
    double seitendicke, deckdicke;        // side cover across the width, face cover across the height
    std::int32_t anschnittAnfang, anschnittEnde;
    Texturen texturen;
    double winkelZbeiSenkr = 0;
};

void verkleidetBauen(const Bau& b, const Verkleidet& v, SegmentModelle::Seite ende)
{
    const std::int32_t innen = ende == SegmentModelle::Seite::Rechts ? CEinzelteil::GanzLinks : CEinzelteil::GanzRechts;
    const std::int32_t aussen = 2 - innen;
    const std::string abdeckung = Teilart::Abdeckung(v.art);
    const double breit = v.breite - v.seitendicke, hoch = v.hoehe - v.deckdicke;
    const auto leiste = [&](const std::string& art, double breite, double hoehe, std::int32_t ausrichtung,
                            std::int32_t reli, const std::string& textur) {
        leisteBauen(b, {art, breite, hoehe, ausrichtung, reli, v.anschnittAnfang, v.anschnittEnde, textur,
                        v.winkelZbeiSenkr});
    };
    leiste(v.art, breit, hoch, CEinzelteil::AchseOben, innen, v.texturen.balken);
    leiste(abdeckung, breit, v.deckdicke, CEinzelteil::AchseUnten, innen, v.texturen.abdeckung);
    leiste(abdeckung, v.seitendicke, hoch, CEinzelteil::AchseOben, aussen, v.texturen.abdeckung);
    leiste(abdeckung, v.seitendicke, v.deckdicke, CEinzelteil::AchseUnten, aussen, v.texturen.abdeckung);
}

// --- the kinds -------------------------------------------------------------------------------------

void randsparren(const Bau& b, SegmentModelle::Seite ende)
{
    const auto& a = b.a;
    verkleidetBauen(b,
                    Verkleidet{Teilart::Randsparren, a.RandSparren_b, a.RandSparren_h, a.Aussen_Traufe,
                               a.Aussen_Randsparren, 0, 1, dach(a)},
                    ende);
}

// Rafter, hip and valley rafter share the common rafter's section.
void sparren(const Bau& b, const std::string& art)
{
    const auto& a = b.a;
    mitAbdeckungBauen(b, MitAbdeckung{art, a.DachSparren_b, a.DachSparren_h, a.Aussen_Sparren, 1, 0, 1, dach(a)});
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
    const auto& a = b.a;
    b.s.DN = neigungZumDrittenPunkt(b.s);
    // The transom lies across the rafters: its width is the section's height and it is tilted
    // back by the pitch.
    mitAbdeckungBauen(b, MitAbdeckung{Teilart::Dachriegel, a.DachRiegel_h, a.DachRiegel_b, a.Aussen_DachRiegel, 1, 1,
                                      1, dach(a), 0, -b.s.DN});
}

void wandanschluss(const Bau& b)
{
    const auto& a = b.a;
    const float dn = b.s.DN = neigungZumDrittenPunkt(b.s);
    const std::string abdeckung = Teilart::Abdeckung(Teilart::Wandanschluss);
    // The cover follows the pitch: cut plumb, it is thicker by 1 / cos of the pitch.
    const double cosDN = std::cos(static_cast<double>(dn / 180.0f) * Zahlen::PI_PROGRAMM);
    leisteBauen(b, {Teilart::Wandanschluss, a.Wandanschluss_b, a.Wandanschluss_h - a.Aussen_Wandanschluss,
                    CEinzelteil::AchseOben, CEinzelteil::GanzLinks, 1, 1, a.TexturDateinameDach, 0, 0, dn});
    leisteBauen(b, {abdeckung, a.Wandanschluss_b, a.Aussen_Wandanschluss / cosDN, CEinzelteil::AchseUnten,
                    CEinzelteil::GanzLinks, 1, 1, a.TexturDateinameDachAussen, 0, 0, dn, dn});
}

void traufe(const Bau& b)
{
    const auto& a = b.a;
    const std::string abdeckung = Teilart::Abdeckung(Teilart::Traufe);
    // The eaves hang below the axis with the cover strip beside it, left of the axis: outside
    // when picked along the eaves as the lean-to runs it.
    leisteBauen(b, {Teilart::Traufe, a.Traufe_b - a.Aussen_Traufe, a.Traufe_h, CEinzelteil::AchseOben,
                    CEinzelteil::GanzRechts, 1, 1, a.TexturDateinameRahmen});
    leisteBauen(b, {abdeckung, a.Aussen_Traufe, a.Traufe_h, CEinzelteil::AchseOben, CEinzelteil::GanzLinks, 1, 1,
                    a.TexturDateinameRahmenAussen});
}

// A post turns its section to face the third point: the plan direction from the third to the
// second point plus a quarter turn (not wrapped).
double pfostenDrehung(CSegment& s)
{
    const SegmentPunkt& p2 = s.SegmentPunkte[2];
    const SegmentPunkt& p3 = s.SegmentPunkte[3];
    s.wz = O2cGenFuncs::WinkelXY(p2.X, p2.Y, p3.X, p3.Y) + 90;
    return s.wz;
}

void endstuetze(const Bau& b, SegmentModelle::Seite ende)
{
    const auto& a = b.a;
    const double wz = pfostenDrehung(b.s);
    verkleidetBauen(b,
                    Verkleidet{Teilart::Stuetze, a.Stuetzen_b, a.Stuetzen_d, a.Aussen_Stuetzen, a.Aussen_Stuetzen, 0,
                               0, rahmen(a), wz},
                    ende);
}

void stuetze(const Bau& b)
{
    const auto& a = b.a;
    const double wz = pfostenDrehung(b.s);
    mitAbdeckungBauen(
        b, MitAbdeckung{Teilart::Stuetze, a.Stuetzen_b, a.Stuetzen_d, a.Aussen_Stuetzen, 1, 0, 0, rahmen(a), wz});
}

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
    b.s.Einzelteile.ErzeugeGlas(textur, TALVDeklarationen::TexturPfad, transparenz, b.konstruktor, b.player,
                                Teilart::Glas, allePunkte(b.s));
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

constexpr std::int32_t MindestKnotenUnbekannt = 2; // the pitch reads P1 and P2 whatever the kind

const Bauteilart Arten[] = {
    {"RandsparrenRechts", 2, [](const Bau& b) { randsparren(b, SegmentModelle::Seite::Rechts); }},
    {"RandsparrenLinks", 2, [](const Bau& b) { randsparren(b, SegmentModelle::Seite::Links); }},
    {"Sparren", 2, [](const Bau& b) { sparren(b, Teilart::Sparren); }},
    {"Gratsparren", 2, [](const Bau& b) { sparren(b, Teilart::Gratsparren); }},
    {"Kehlsparren", 2, [](const Bau& b) { sparren(b, Teilart::Kehlsparren); }},
    {"Dachriegel", 3, &dachriegel},
    {"Wandanschluss", 3, &wandanschluss},
    {"Traufe", 2, &traufe},
    {"EndstuetzeRechts", 3, [](const Bau& b) { endstuetze(b, SegmentModelle::Seite::Rechts); }},
    {"EndstuetzeLinks", 3, [](const Bau& b) { endstuetze(b, SegmentModelle::Seite::Links); }},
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
