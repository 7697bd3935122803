#include "segments/BalkenRollen.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CWintergarten.h"
#include "model/SzenenObjekt.h"
#include "platform/common/TalvError.h"
#include "scene/ColEinzelteil.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace BalkenRollen {
namespace {

using Mass = double (*)(const CWintergarten&, float dn);
using Datei = const std::string CWintergarten::*;

// Where a part lies across its width: on the bar's own side, on the mirrored side (the side
// covers, which lie beside the bar), centred, or on a side fixed by the role.
enum class Lage { Innen, Aussen, Mitte, Fest0, Fest2 };
// Which pitch a part takes: none, turned about its axis by minus it, or as slope of its faces.
enum class Neigung { Keine, Drehung, SchraegeOben, SchraegeBeide };

struct Zeile {
    bool abdeckung;
    Mass breite, hoehe;
    std::int32_t ausrichtung;
    Lage lage;
    std::int32_t anschnittAnfang, anschnittEnde;
    Datei textur;
    Neigung neigung = Neigung::Keine;
    bool stehend = false; // posts turn about the vertical
};

struct Rollenbeschreibung {
    Rolle rolle;
    const char* art;
    std::vector<Zeile> zeilen;
};

// A family's own rows of a role, in place of the role's common rows.
struct Variante {
    Rolle rolle;
    Familie familie;
    Rollenbeschreibung beschreibung;
};

constexpr Datei Dach = &CWintergarten::TexturDateinameDach;
constexpr Datei DachAussen = &CWintergarten::TexturDateinameDachAussen;
constexpr Datei Rahmen = &CWintergarten::TexturDateinameRahmen;
constexpr Datei RahmenAussen = &CWintergarten::TexturDateinameRahmenAussen;

#define MASS(ausdruck) [](const CWintergarten& w, float dn) -> double { (void)w; (void)dn; return ausdruck; }

// The common rafter section, full or half width (bar, then its one cover).
#define SPARREN(teiler, lage)                                                                                     \
    {false, MASS(w.DachSparren_b / teiler), MASS(w.DachSparren_h - w.Aussen_Sparren), 2, lage, 0, 1, Dach},      \
    {true, MASS(w.DachSparren_b / teiler), MASS(w.Aussen_Sparren), 0, lage, 0, 1, DachAussen}

// An edge rafter: bar, top cover, side cover of the eaves cover's thickness, corner strip, together
// the whole section (width b, height h, top cover deckel thick).
#define DREI_LEISTEN(b, h, deckel)                                                                               \
    {false, MASS(b - w.Aussen_Traufe), MASS(h - deckel), 2, Lage::Innen, 0, 1, Dach},                            \
    {true, MASS(b - w.Aussen_Traufe), MASS(deckel), 0, Lage::Innen, 0, 1, DachAussen},                           \
    {true, MASS(w.Aussen_Traufe), MASS(h - deckel), 2, Lage::Aussen, 0, 1, DachAussen},                          \
    {true, MASS(w.Aussen_Traufe), MASS(deckel), 0, Lage::Aussen, 0, 1, DachAussen}

// The cover of the wall connection keeps its thickness across the sloped faces.
double wandanschlussAbdeckung(const CWintergarten& w, float dn)
{
    return w.Aussen_Wandanschluss / std::cos(dn / 180.0 * Zahlen::PI_PROGRAMM);
}

const Rollenbeschreibung Tabelle[] = {
    {Rolle::Halbsparren, "Sparren", {SPARREN(2, Lage::Innen)}},
    {Rolle::Teilungssparren, "Sparren", {SPARREN(1, Lage::Mitte)}},
    {Rolle::Gratsparren, "Gratsparren", {SPARREN(1, Lage::Mitte)}},
    {Rolle::Kehlsparren, "Kehlsparren", {SPARREN(1, Lage::Mitte)}},
    {Rolle::Kehle,
     "Kehlsparren",
     {{false, MASS(w.KehlSparren_b), MASS(w.KehlSparren_h - w.Aussen_Kehlsparren), 2, Lage::Mitte, 0, 1, Dach},
      {true, MASS(w.KehlSparren_b), MASS(w.Aussen_Kehlsparren), 0, Lage::Mitte, 0, 1, DachAussen}}},
    {Rolle::Randsparren, "Randsparren", {DREI_LEISTEN(w.RandSparren_b, w.RandSparren_h, w.Aussen_Randsparren)}},
    {Rolle::Aussensparren, "Sparren", {DREI_LEISTEN(w.DachSparren_b, w.DachSparren_h, w.Aussen_Sparren)}},
    // The transom lies flat in the roof: its width is the section's height and the reverse.
    {Rolle::Dachriegel,
     "Dachriegel",
     {{false, MASS(w.DachRiegel_h), MASS(w.DachRiegel_b - w.Aussen_DachRiegel), 2, Lage::Mitte, 0, 0, Dach, Neigung::Drehung},
      {true, MASS(w.DachRiegel_h), MASS(w.Aussen_DachRiegel), 0, Lage::Mitte, 0, 0, DachAussen, Neigung::Drehung}}},
    {Rolle::Knickriegel,
     "Dachriegel",
     {{false, MASS(w.DachRiegel_h), MASS(w.DachRiegel_b - w.Aussen_DachRiegel), 2, Lage::Fest0, 0, 0, Dach, Neigung::Drehung},
      {true, MASS(w.DachRiegel_h), MASS(w.Aussen_DachRiegel), 0, Lage::Fest0, 0, 0, DachAussen, Neigung::Drehung}}},
    {Rolle::Wandanschluss,
     "Wandanschluss",
     {{false, MASS(w.Wandanschluss_b), MASS(w.Wandanschluss_h - w.Aussen_Wandanschluss), 2, Lage::Fest0, 1, 1, Dach,
       Neigung::SchraegeOben},
      {true, MASS(w.Wandanschluss_b), &wandanschlussAbdeckung, 0, Lage::Fest0, 1, 1, DachAussen, Neigung::SchraegeBeide}}},
    // The eaves cover stands in front of the beam on its full height.
    {Rolle::Traufe,
     "Traufe",
     {{false, MASS(w.Traufe_b - w.Aussen_Traufe), MASS(w.Traufe_h), 2, Lage::Fest2, 1, 1, Rahmen},
      {true, MASS(w.Aussen_Traufe), MASS(w.Traufe_h), 2, Lage::Fest0, 1, 1, RahmenAussen}}},
    {Rolle::Halbstuetze,
     "Stuetze",
     {{false, MASS(w.Stuetzen_b / 2), MASS(w.Stuetzen_d - w.Aussen_Stuetzen), 2, Lage::Innen, 0, 0, Rahmen, Neigung::Keine, true},
      {true, MASS(w.Stuetzen_b / 2), MASS(w.Aussen_Stuetzen), 0, Lage::Innen, 0, 0, RahmenAussen, Neigung::Keine, true}}},
    // Post, face cover, side cover, corner strip: together the whole post section.
    {Rolle::Endstuetze,
     "Stuetze",
     {{false, MASS(w.Stuetzen_b - w.Aussen_Stuetzen), MASS(w.Stuetzen_d - w.Aussen_Stuetzen), 2, Lage::Innen, 0, 0, Rahmen,
       Neigung::Keine, true},
      {true, MASS(w.Stuetzen_b - w.Aussen_Stuetzen), MASS(w.Aussen_Stuetzen), 0, Lage::Innen, 0, 0, RahmenAussen,
       Neigung::Keine, true},
      {true, MASS(w.Aussen_Stuetzen), MASS(w.Stuetzen_d - w.Aussen_Stuetzen), 2, Lage::Aussen, 0, 0, RahmenAussen,
       Neigung::Keine, true},
      {true, MASS(w.Aussen_Stuetzen), MASS(w.Aussen_Stuetzen), 0, Lage::Aussen, 0, 0, RahmenAussen, Neigung::Keine, true}}},
    {Rolle::Stuetze,
     "Stuetze",
     {{false, MASS(w.Stuetzen_b), MASS(w.Stuetzen_d - w.Aussen_Stuetzen), 2, Lage::Innen, 0, 0, Rahmen, Neigung::Keine, true},
      {true, MASS(w.Stuetzen_b), MASS(w.Aussen_Stuetzen), 0, Lage::Innen, 0, 0, RahmenAussen, Neigung::Keine, true}}},
    // The slightly wider cover hides the joints of the two fronts meeting on the post.
    {Rolle::Eckstuetze,
     "Stuetze",
     {{false, MASS(w.Stuetzen_b), MASS(w.Stuetzen_d - w.Aussen_Stuetzen), 2, Lage::Mitte, 0, 0, Rahmen, Neigung::Keine, true},
      {true, MASS(w.Stuetzen_b + 0.0005), MASS(w.Aussen_Stuetzen), 0, Lage::Mitte, 0, 0, RahmenAussen, Neigung::Keine,
       true}}},
    // Only a cover: it lies flat, level and square-faced where the wall connection's cover of the
    // other wall ends at the house corner.
    {Rolle::Wandeckleiste,
     "Wandanschluss",
     {{true, MASS(w.Wandanschluss_b), MASS(w.Aussen_Wandanschluss), 0, Lage::Fest0, 1, 1, DachAussen}}},
};

// The hipped pieces' transom, cut plumb at both ends or square at its start.
#define WALMRIEGEL(anfang)                                                                                      \
    {{false, MASS(w.DachRiegel_h), MASS(w.DachRiegel_b - w.Aussen_DachRiegel), 2, Lage::Mitte, anfang, 1, Dach,  \
      Neigung::Drehung},                                                                                        \
     {true, MASS(w.DachRiegel_h), MASS(w.Aussen_DachRiegel), 0, Lage::Mitte, anfang, 1, DachAussen, Neigung::Drehung}}

const Variante Varianten[] = {
    {Rolle::Gratsparren, Familie::Walm,
     {Rolle::Gratsparren,
      "Gratsparren",
      {{false, MASS(w.GratSparren_b), MASS(w.GratSparren_h - w.Aussen_Gratsparren), 2, Lage::Mitte, 0, 1, Dach},
       {true, MASS(w.GratSparren_b), MASS(w.Aussen_Gratsparren), 0, Lage::Mitte, 0, 1, DachAussen}}}},
    {Rolle::Dachriegel, Familie::Walm, {Rolle::Dachriegel, "Dachriegel", WALMRIEGEL(1)}},
    {Rolle::Dachriegel, Familie::WalmSchraeg, {Rolle::Dachriegel, "Dachriegel", WALMRIEGEL(0)}},
    {Rolle::Wandanschluss, Familie::Walm,
     {Rolle::Wandanschluss,
      "Wandanschluss",
      {{false, MASS(w.Wandanschluss_b), MASS(w.Wandanschluss_h - w.Aussen_Wandanschluss), 2, Lage::Innen, 0, 1, Dach},
       {true, MASS(w.Wandanschluss_b), MASS(w.Aussen_Wandanschluss), 0, Lage::Innen, 0, 1, DachAussen}}}},
    {Rolle::Eckstuetze, Familie::WalmRund,
     {Rolle::Eckstuetze,
      "Stuetze",
      {{false, MASS(w.Stuetzen_b), MASS(w.Stuetzen_d - w.Aussen_Stuetzen), 2, Lage::Mitte, 0, 0, Rahmen, Neigung::Keine, true},
       {true, MASS(w.Stuetzen_b), MASS(w.Aussen_Stuetzen), 0, Lage::Mitte, 0, 0, RahmenAussen, Neigung::Keine, true}}}},
};

#undef WALMRIEGEL

#undef SPARREN
#undef DREI_LEISTEN
#undef MASS

// The slanted hipped end and the rounded piece share every row of the hipped family but their own.
bool gehoertZu(Familie gesucht, Familie familie)
{
    return gesucht == familie ||
           (gesucht == Familie::Walm && (familie == Familie::WalmSchraeg || familie == Familie::WalmRund));
}

const Rollenbeschreibung& beschreibung(Rolle rolle, Familie familie)
{
    for (const auto& v : Varianten)
        if (v.rolle == rolle && v.familie == familie) return v.beschreibung;
    for (const auto& v : Varianten)
        if (v.rolle == rolle && gehoertZu(v.familie, familie)) return v.beschreibung;
    for (const auto& b : Tabelle)
        if (b.rolle == rolle) return b;
    throw TalvError(TalvErrorNr::Allgemein, "Unbekannte Balkenrolle", "BalkenRollen");
}

// The width code of a part: the right side of a segment is side 0, the left side 2.
std::int32_t reLi(Lage lage, Seite seite)
{
    const std::int32_t innen = seite == Seite::Links ? 2 : seite == Seite::Rechts ? 0 : 1;
    switch (lage) {
    case Lage::Innen: return innen;
    case Lage::Aussen: return 2 - innen;
    case Lage::Mitte: return 1;
    case Lage::Fest0: return 0;
    case Lage::Fest2: return 2;
    }
    return 1;
}

Teil teil(const CWintergarten& wg, const Auftrag& a, const char* art, const Zeile& z)
{
    Teil t;
    t.Art = z.abdeckung ? Teilart::Abdeckung(art) : std::string(art);
    t.Breite = z.breite(wg, a.DN);
    t.Hoehe = z.hoehe(wg, a.DN);
    // A vertical bar faces by the angle like a post, whatever its role.
    const Achse& x = a.achse;
    const bool senkrecht = x.x1 == x.x2 && x.y1 == x.y2 && x.z1 != x.z2;
    t.WinkelZbeiSenkr = z.stehend || senkrecht ? a.WinkelZbeiSenkr : 0;
    t.Ausrichtung = z.ausrichtung;
    t.ReLi = reLi(z.lage, a.seite);
    if (a.gespiegelt && z.lage != Lage::Innen && z.lage != Lage::Aussen) t.ReLi = 2 - t.ReLi;
    // The hipped families carry their transom cuts in their own rows.
    const bool beidseitig =
        a.rolle == Rolle::Dachriegel && (a.familie == Familie::Bauteil || a.familie == Familie::Endstueck);
    t.AnschnittAnfang = beidseitig ? 1 : z.anschnittAnfang;
    t.AnschnittEnde = beidseitig ? 1 : z.anschnittEnde;
    t.TexturDatei = wg.*z.textur;
    if (z.neigung == Neigung::Drehung) t.DrehungUmLaengsachse = a.familie == Familie::Endstueck ? a.DN : -a.DN;
    if (z.neigung == Neigung::SchraegeOben || z.neigung == Neigung::SchraegeBeide) t.SchraegeOben = a.DN;
    if (z.neigung == Neigung::SchraegeBeide) t.SchraegeUnten = a.DN;
    t.AnschnittswinkelAnfang = a.EigenerAnschnittsWinkelAnfang;
    t.AnschnittswinkelEnde = a.EigenerAnschnittsWinkelEnde;
    t.VerlaengerungAnfang = a.VerlaengerungAnfang;
    t.VerlaengerungEnde = a.VerlaengerungEnde;
    return t;
}

} // namespace

std::vector<Teil> Teile(const CWintergarten& wg, const Auftrag& auftrag)
{
    const auto& b = beschreibung(auftrag.rolle, auftrag.familie);
    std::vector<Teil> teile;
    for (const auto& z : b.zeilen) teile.push_back(teil(wg, auftrag, b.art, z));
    if (auftrag.abdeckungenRueckwaerts) std::reverse(teile.begin() + 1, teile.end());
    return teile;
}

namespace {

// The one call of the part builder for a bar or a cover on the request's axis.
void erzeugeTeil(ColEinzelteil& teile, const Auftrag& auftrag, const Teil& t)
{
    O2CPlayer& player = SzenenObjekt::Hauptansicht("BalkenRollen.Erzeugen");
    O2cAreaConstructor* konstruktor = Szene().O2cConst;
    if (!konstruktor)
        throw TalvError(91, Funktionen::Uebersetze("Kein 3D-Konstruktor vorhanden."), "BalkenRollen.Erzeugen");
    const Achse& x = auftrag.achse;
    teile.Erzeugen(x.x1, x.y1, x.z1, x.x2, x.y2, x.z2, t.Breite, t.Hoehe, t.WinkelZbeiSenkr, t.Ausrichtung,
                   t.Ausrichtung, t.ReLi, t.ReLi, t.AnschnittAnfang, t.AnschnittEnde, t.TexturDatei,
                   TALVDeklarationen::TexturPfad, 1.0, *konstruktor, player, t.Art, t.DrehungUmLaengsachse, 0,
                   t.VerlaengerungAnfang, t.VerlaengerungEnde, t.SchraegeOben, t.SchraegeUnten,
                   t.AnschnittswinkelAnfang, t.AnschnittswinkelEnde);
}

} // namespace

void Erzeugen(ColEinzelteil& teile, const CWintergarten& wg, const Auftrag& auftrag, bool schalter)
{
    if (!schalter) return;
    auto folge = Teile(wg, auftrag);
    if (auftrag.abdeckungZuerst) std::rotate(folge.begin(), folge.begin() + 1, folge.end());
    for (const Teil& t : folge) erzeugeTeil(teile, auftrag, t);
}

void ErzeugenBalkenZuerst(ColEinzelteil& teile, const CWintergarten& wg, const std::vector<Auftrag>& gruppe,
                          bool schalter)
{
    if (!schalter) return;
    std::vector<std::vector<Teil>> folgen;
    for (const Auftrag& a : gruppe) folgen.push_back(Teile(wg, a));
    for (std::size_t i = 0; i < gruppe.size(); ++i) erzeugeTeil(teile, gruppe[i], folgen[i].front());
    for (std::size_t i = 0; i < gruppe.size(); ++i)
        for (std::size_t k = 1; k < folgen[i].size(); ++k) erzeugeTeil(teile, gruppe[i], folgen[i][k]);
}

} // namespace BalkenRollen
