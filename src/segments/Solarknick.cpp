// The kinked-roof lean-to "Solarknick" on the lean-to frame. Sixteen points: the floor ring with a
// point on each side under each kink line, then the same ring at roof height. Only the rear plane
// is divided into roof fields; rafters and edge rafters are made of three pieces meeting on the
// kink lines in a mitre, and a transom lies on each kink line.
#include "segments/Solarknick.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "model/CWintergarten.h"
#include "model/SzenenObjekt.h"
#include "platform/common/TalvError.h"
#include "segments/BalkenRollen.h"
#include "segments/Dachfelder.h"
#include "segments/Knickprofil.h"
#include "segments/LeantoRahmen.h"
#include "scene/SzenenDienste.h"

#include <functional>
#include <optional>

namespace {

using BalkenRollen::Rolle;
using BalkenRollen::Seite;
namespace R = LeantoRahmen;

constexpr const char* Quelle = "Solarknick";

// The front plane's ends take the frame's eaves roles, so the frame's overhang lowers points 13
// and 14 by the front pitch and its gutter runs along them.
const R::Punktrollen Vorbereitung{13, 14, 12, 15, 5, 6, {6, 5, 13, 14, 0, 0}};
// Wall connection, eaves, end posts and facade.
const R::Punktrollen Abschluss{13, 14, 10, 9, 5, 6, {6, 5, 13, 14, 0, 0}};

float hintereNeigung(const CSegment& s)
{
    const auto &a = s.Punkt(11), &b = s.Punkt(10);
    return static_cast<float>(O2cGenFuncs::WinkelZ(a.X, a.Y, a.Z, b.X, b.Y, b.Z));
}

CWintergarten& wintergarten(const CSegment& s)
{
    if (!s.TALV) throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Segment ohne Wintergarten"), Quelle);
    return *s.TALV;
}

struct Stab {
    Rolle rolle;
    SegmentPunkt von, bis;
    Seite seite = Seite::Mitte;
    double schnittAnfang = 0, schnittEnde = 0;
    float dn = 0;
    std::optional<double> richtung{}; // plan direction of a piece that may stand vertical
};

void bauen(CSegment& s, const Stab& st, bool schalter = true)
{
    BalkenRollen::Auftrag a;
    a.rolle = st.rolle;
    a.achse = {st.von.X, st.von.Y, st.von.Z, st.bis.X, st.bis.Y, st.bis.Z};
    a.seite = st.seite;
    a.WinkelZbeiSenkr = st.richtung.value_or(s.wz);
    a.DN = st.dn;
    a.EigenerAnschnittsWinkelAnfang = st.schnittAnfang;
    a.EigenerAnschnittsWinkelEnde = st.schnittEnde;
    BalkenRollen::Erzeugen(s.Einzelteile, wintergarten(s), a, schalter);
}

// One rafter line in three pieces: rear (kink to wall, the only piece cut at the wall), middle,
// front (eaves on the overhang line to the front kink); the pieces meet with the kink's cut angle.
struct Sparrenlinie {
    SegmentPunkt wand, knickHinten, knickVorne, traufe;
};

void sparrenlinie(CSegment& s, const Sparrenlinie& l, Rolle rolle, Seite seite, const Knickprofil::Neigungen& p,
                  bool schalter, const std::function<void()>& nachHinten = {})
{
    bauen(s, {rolle, l.knickHinten, l.wand, seite, p.knickHinten, 0}, schalter);
    if (nachHinten) nachHinten();
    // With both kink lines at one depth the middle piece stands vertical; it faces along the
    // rafter line, as its neighbours do, so the mitres close.
    const double richtung = O2cGenFuncs::WinkelXY(l.traufe.X, l.traufe.Y, l.wand.X, l.wand.Y);
    bauen(s, {rolle, l.knickVorne, l.knickHinten, seite, p.knickVorne, p.knickHinten, 0, richtung}, schalter);
    bauen(s, {rolle, l.traufe, l.knickVorne, seite, 0, p.knickVorne}, schalter);
}

void randsparren(CSegment& s, const Knickprofil::Neigungen& p)
{
    sparrenlinie(s, {s.Punkt(9), s.Punkt(16), s.Punkt(15), R::Ueberstand(s, 14)}, Rolle::Halbsparren, Seite::Rechts, p,
                 s.MitRandsparrenRechts != 0);
    sparrenlinie(s, {s.Punkt(10), s.Punkt(11), s.Punkt(12), R::Ueberstand(s, 13)}, Rolle::Halbsparren, Seite::Links, p,
                 s.MitRandsparrenLinks != 0);
}

void sparren(CSegment& s, Dachfelder& felder, const Knickprofil::Neigungen& p)
{
    const auto anteile = R::Teilungsanteile(s.Breitenteilungen, s.TeilungBreite, s.TeilungsbezugsmassBreite);
    for (std::size_t k = 0; k < anteile.size(); ++k) {
        const double f = anteile[k];
        const Sparrenlinie l{R::Zwischen(s.Punkt(10), s.Punkt(9), f), R::Zwischen(s.Punkt(11), s.Punkt(16), f),
                             R::Zwischen(s.Punkt(12), s.Punkt(15), f),
                             R::Zwischen(R::Ueberstand(s, 13), R::Ueberstand(s, 14), f)};
        sparrenlinie(s, l, Rolle::Teilungssparren, Seite::Mitte, p, true,
                     [&] { felder.Sparren(static_cast<std::int32_t>(k) + 1, l.wand, l.knickHinten); });
    }
    // Each kink transom is tilted like the plane on its garden side.
    bauen(s, {Rolle::Knickriegel, s.Punkt(16), s.Punkt(11), Seite::Mitte, 0, 0, static_cast<float>(p.mitte)});
    bauen(s, {Rolle::Knickriegel, s.Punkt(15), s.Punkt(12), Seite::Mitte, 0, 0, static_cast<float>(p.vorne)});
    s.DN = hintereNeigung(s);
}

// The roof transoms of the rear plane run from left to right, so the turn by plus the pitch
// tilts them as the frame's transoms are tilted.
void dachriegel(CSegment& s, Dachfelder& felder)
{
    const auto anteile = R::Teilungsanteile(s.Tiefenteilungen, s.TeilungTiefe, s.TeilungsbezugsmassTiefe);
    for (std::size_t k = 0; k < anteile.size(); ++k) {
        s.DN = hintereNeigung(s);
        const auto links = R::Zwischen(s.Punkt(11), s.Punkt(10), anteile[k]);
        const auto rechts = R::Zwischen(s.Punkt(16), s.Punkt(9), anteile[k]);
        bauen(s, {Rolle::Dachriegel, links, rechts, Seite::Mitte, 0, 0, -s.DN});
        felder.Riegel(static_cast<std::int32_t>(k) + 2, rechts, links);
    }
}

void scheibe(CSegment& s, std::initializer_list<SegmentPunkt> umriss)
{
    const CWintergarten& wg = wintergarten(s);
    ColPunkt punkte;
    for (const auto& p : umriss) punkte.Add(p.X, p.Y, p.Z);
    s.Einzelteile.ErzeugeGlas(wg.TexturDateinameGlasDach, TALVDeklarationen::TexturPfad, wg.GlasTransparenzDach,
                              SzenenDienste::Konstruktor(), SzenenObjekt::Hauptansicht(Quelle), "Glas", punkte);
}

// The rear plane's glass comes from its roof fields (field glass or flap); a pane over the whole
// plane would lie twice in the same place and be priced twice.
void glas(CSegment& s)
{
    if (s.MitGlas == 0) return;
    if (s.DachFeldPolys.Count() == 0) scheibe(s, {s.Punkt(9), s.Punkt(10), s.Punkt(11), s.Punkt(16)});
    scheibe(s, {s.Punkt(16), s.Punkt(11), s.Punkt(12), s.Punkt(15)});
    scheibe(s, {R::Ueberstand(s, 15), R::Ueberstand(s, 12), R::Ueberstand(s, 13), R::Ueberstand(s, 14)});
}

} // namespace

void Konstruiere_Solarknick(CSegment& s, const std::string& wo)
{
    R::TeilungenPruefen(s);
    Knickprofil::PunkteSchreiben(s, s.Breite);
    R::Vorbereiten(s, 16, Vorbereitung);
    R::Grundwerte(s, 8);
    s.TeilungsbezugsmassTiefe = s.Tiefe - s.TiefeKnickHinten;
    const auto profil = Knickprofil::Berechnen(s);
    s.DrehVerschieb(wo);
    randsparren(s, profil);
    Dachfelder felder(s, s.Punkt(10), s.Punkt(9), s.Punkt(16), s.Punkt(11));
    sparren(s, felder, profil);
    dachriegel(s, felder);
    s.DN = hintereNeigung(s);
    felder.InnereEcken();
    R::Abschliessen(s, Abschluss, [&] { glas(s); });
    R::KlappenEinbauen(s);
}
