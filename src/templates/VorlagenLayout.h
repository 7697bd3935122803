#pragma once
// The fixed runs of fields of a template file, in file order, described once for the writer and
// the reader (V is Vorlagenformat::Schreiber or Leser; the model is const when writing). Lists,
// counts and segment references differ between the two directions and stay with them.
//
// Older releases wrote shorter forms of the same layout. A Familienlayout says which runs a
// family of versions holds; the writer always writes the newest (the default), the reader reads
// what the file's family holds and fills the rest itself (fixed values and copies).
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"

#include <cstddef>

namespace Vorlagenlayout {

// The outer cover-strip thicknesses (7.1 to 7.11) and the gutter shift (7.15) a family stores.
enum class Aussenleisten {
    Alle,             // 7.1 to 7.11 and 7.15
    OhneSparrenarten, // not 7.7 to 7.9 (edge, hip and valley rafters)
    Keine,            // none of 7.1 to 7.11, no 7.15
};

// Where a segment's origin (S.30 to S.32) comes from.
enum class Ursprung {
    Gelesen, // stored
    Fest,    // not stored; 0, 0 and 180
    Neu,     // not stored; a new segment's 0, 0, 0
};

// What a family of template versions holds of the newest layout. Every switch is true and every
// choice the first one in the newest family.
struct Familienlayout {
    // --- conservatory -------------------------------------------------------------------------
    bool Kundenkopf = true;   // group 2
    bool Profile = true;      // group 3
    bool Bemassung = true;    // 4.1 to 4.4
    bool Perspektive = true;  // 4.5
    bool Angebot = true;      // 4.6; a template without it has no offer
    bool Balkone = true;      // 6.9, 9.16 and group 11
    // 5.7 to 5.12, 8.3 and 9.7 to 9.12. The short form copies the frame, sash and post sizes
    // from the bar and transom sizes and every rafter size from the roof rafter's, and stores
    // one unused double before 9.1.
    bool AlleQuerschnitte = true;
    Aussenleisten Leisten = Aussenleisten::Alle;
    // --- segments -------------------------------------------------------------------------------
    bool SegmentGlas = true;     // S.1, S.2
    bool Segmentwinkel = true;   // S.17, S.18 (plate and extra angle)
    bool Knicke = true;          // S.26 to S.29 (kinked roof)
    Ursprung Ursprungslage = Ursprung::Gelesen;
    bool Teilungslisten = true;  // the lists of S.36 to S.54 and the flaps S.55, S.56
    bool Ueberstaende = true;    // S.61 to S.63
    bool Schalter = true;        // S.68 to S.76; without them all nine are 1
    bool MitGlas = true;         // S.69; without it 1
    double WinkelZusatz = 0;     // added to the stored S.78
    bool Knoten = true;          // F.6, F.7, S.81 to S.84, and every reference but the neighbours
    // --- facades and elements -------------------------------------------------------------------
    bool ZusatzTraufeRiegel = true; // F.4; without it False
    bool Elementreste = true;       // E.14, E.21 (without it := E.20) and E.24
};

// Group 2: customer and offer header; the offer number comes before the date.
template <class V, class W>
void Kundenkopf(V& v, W& wg)
{
    v.text(wg.Kun_Firma), v.text(wg.Kun_Name), v.text(wg.Kun_Vorname), v.text(wg.Kun_Strasse);
    v.text(wg.Kun_Ort), v.text(wg.Kun_Land), v.text(wg.Kun_Anrede), v.text(wg.Kun_Nr);
    v.text(wg.Angebotsnummer), v.text(wg.Angebotsdatum);
}

// Group 3: the profile system, then the profile names in alphabetical order of their suffix.
template <class V, class W>
void Profile(V& v, W& wg)
{
    v.text(wg.Profilsystem);
    v.text(wg.Profil_DachRiegel), v.text(wg.Profil_Fensterrahmen), v.text(wg.Profil_Fluegelrahmen);
    v.text(wg.Profil_Gratsparren), v.text(wg.Profil_Kehlsparren), v.text(wg.Profil_Pfosten);
    v.text(wg.Profil_Randsparren), v.text(wg.Profil_Riegel), v.text(wg.Profil_Schwelle);
    v.text(wg.Profil_Sparren), v.text(wg.Profil_Sprosse), v.text(wg.Profil_Stuetze);
    v.text(wg.Profil_Traufe), v.text(wg.Profil_Wandanschluss);
}

// Items 4.1 to 4.4: the dimension-line switches of the views from the left, above, right, front.
template <class V, class W>
void Bemassung(V& v, W& wg)
{
    auto& s = wg.Szenenwerte;
    v.ganz(s.MasseVonLinks), v.ganz(s.MasseVonOben), v.ganz(s.MasseVonRechts), v.ganz(s.MasseVonVorne);
}

// Groups 5 to 10: cross-sections, materials, outer strips and gutter, switches, further
// cross-sections with glass and texture factors, glass textures.
template <class V, class W>
void Bauteilwerte(V& v, W& wg, const Familienlayout& f = {})
{
    v.dbl(wg.Wandanschluss_b), v.dbl(wg.Wandanschluss_h), v.dbl(wg.DachRiegel_b), v.dbl(wg.DachRiegel_h);
    v.dbl(wg.Stuetzen_b), v.dbl(wg.Stuetzen_d);
    if (f.AlleQuerschnitte) {
        v.dbl(wg.Fassaden_Rahmen_b), v.dbl(wg.Fassaden_Rahmen_d);
        v.dbl(wg.Fassaden_Fluegelrahmen_b), v.dbl(wg.Fassaden_Fluegelrahmen_d);
        v.dbl(wg.Fassaden_Pfosten_b), v.dbl(wg.Fassaden_Pfosten_h);
    }
    v.dbl(wg.Fassaden_Riegel_b), v.dbl(wg.Fassaden_Riegel_h), v.dbl(wg.Fassaden_Sprossen_b), v.dbl(wg.Fassaden_Sprossen_h);

    auto& sz = wg.Szenenwerte;
    v.text(sz.Material_DachHolz), v.text(sz.Material_Fassade), v.text(sz.Material_Rahmen);
    v.text(sz.Material_DachHolzAussen), v.text(sz.Material_FassadeAussen), v.text(sz.Material_RahmenAussen);
    v.text(sz.Material_Fussboden), v.text(wg.Material_Wand);
    if (f.Balkone) v.text(wg.Material_Balkon);
    v.text(sz.Material_Rinne);

    if (f.Leisten != Aussenleisten::Keine) {
        v.dbl(wg.Aussen_DachRiegel), v.dbl(wg.Aussen_Wandanschluss), v.dbl(wg.Aussen_Stuetzen);
        v.dbl(wg.Aussen_Riegel), v.dbl(wg.Aussen_Schwelle), v.dbl(wg.Aussen_Sparren);
        if (f.Leisten == Aussenleisten::Alle)
            v.dbl(wg.Aussen_Randsparren), v.dbl(wg.Aussen_Gratsparren), v.dbl(wg.Aussen_Kehlsparren);
        v.dbl(wg.Aussen_Sprosse), v.dbl(wg.Aussen_Traufe);
    }
    v.dbl(wg.Rinnenbreite), v.dbl(wg.Rinnenhoehe), v.dbl(sz.FallrohrDurchmesser);
    if (f.Leisten != Aussenleisten::Keine) v.dbl(sz.RinnenVerschiebungNachUnten);

    v.wahr(wg.MitFallrohrL), v.wahr(wg.MitFallrohrR);
    if (f.AlleQuerschnitte) v.wahr(wg.SymboleVersteckt);
    v.wahr(wg.MitRinne);

    if constexpr (V::liest)
        if (!f.AlleQuerschnitte) v.dbl(); // stored by the old releases, used by nothing
    v.dbl(wg.Traufe_b), v.dbl(wg.Traufe_h), v.dbl(wg.Schwellen_b), v.dbl(wg.Schwellen_h);
    v.dbl(wg.DachSparren_b), v.dbl(wg.DachSparren_h);
    if (f.AlleQuerschnitte) {
        v.dbl(wg.RandSparren_b), v.dbl(wg.RandSparren_h), v.dbl(wg.GratSparren_b), v.dbl(wg.GratSparren_h);
        v.dbl(wg.KehlSparren_b), v.dbl(wg.KehlSparren_h);
    }
    v.dbl(wg.GlasTransparenzDach), v.dbl(wg.GlasTransparenzUnten), v.dbl(wg.MauerTexturSkalierung);
    if (f.Balkone) v.dbl(wg.BalkonTexturSkalierung);

    v.text(sz.GlastexturDach), v.text(wg.GlasTexturUnten);
}

// S.1, S.2: the segment's own glass.
template <class V, class S>
void SegmentGlas(V& v, S& s)
{
    v.text(s.AbweichendeGlasTextur), v.dbl(s.AbweichendeGlasTransparenz);
}

// S.3 to S.32: connections, model name, widths, placement.
template <class V, class S>
void SegmentMasse(V& v, S& s, const Familienlayout& f = {})
{
    v.wahr(s.AnschlussLVorhanden), v.dbl(s.AnschlussLWz), v.dbl(s.AnschlussLX), v.dbl(s.AnschlussLY);
    v.wahr(s.AnschlussRVorhanden), v.dbl(s.AnschlussRWz), v.dbl(s.AnschlussRX), v.dbl(s.AnschlussRY);
    v.text(s.Bezeichnung);
    v.dbl(s.Breite), v.dbl(s.BreiteDerSchraege), v.dbl(s.BreiteDerSchraegeRechts), v.dbl(s.BreiteDerSchraegeLinks);
    v.dbl(s.BreiteMitte);
    if (f.Segmentwinkel) v.dbl(s.Tellerwinkel), v.dbl(s.Zusatzwinkel);
    v.dbl(s.BreiteVorne), v.dbl(s.BreiteHintenLinks), v.dbl(s.BreiteHintenRechts), v.dbl(s.Fronthoehe);
    v.wahr(s.VKbuendig);
    v.dbl(s.VersatzNachVorne), v.dbl(s.VersatzNachVorneVonLinksAus);
    if (f.Knicke)
        v.dbl(s.TiefeKnickVorne), v.dbl(s.TiefeKnickHinten), v.dbl(s.HoeheKnickVorne), v.dbl(s.HoeheKnickHinten);
    if (f.Ursprungslage == Ursprung::Gelesen) v.dbl(s.UrsprungsX), v.dbl(s.UrsprungsY), v.dbl(s.UrsprungsWZ);
}

// S.57 to S.78: depths, overhangs, wall height, end posts, the nine 32-bit switches (MitGratsparren
// before MitZwischenStuetzen), side and angle.
template <class V, class S>
void SegmentTiefen(V& v, S& s, const Familienlayout& f = {})
{
    v.dbl(s.Tiefe), v.dbl(s.TiefeDerSchraege), v.dbl(s.TiefeRechts), v.dbl(s.TiefeLinks);
    if (f.Ueberstaende) v.dbl(s.Dachueberstand), v.dbl(s.DachueberstandLi), v.dbl(s.DachueberstandRe);
    v.dbl(s.TiefeVorne), v.dbl(s.Wandhoehe);
    v.wahr(s.EndstuetzeL), v.wahr(s.EndstuetzeR);
    if (f.Schalter) {
        v.ganz(s.MitTraufe);
        if (f.MitGlas) v.ganz(s.MitGlas);
        v.ganz(s.MitRegenrinne), v.ganz(s.MitWandanschluss);
        v.ganz(s.MitRandsparrenLinks), v.ganz(s.MitRandsparrenRechts), v.ganz(s.MitFussboden);
        v.ganz(s.MitGratsparren), v.ganz(s.MitZwischenStuetzen);
    }
    v.text(s.wo), v.dbl(s.wz);
}

// E.5 to E.24: everything of a facade element after its player id (E.4).
template <class V, class E>
void ElementWerte(V& v, E& e, const Familienlayout& f = {})
{
    v.ganz(e.Typ);
    v.dbl(e.wx), v.dbl(e.wx2), v.dbl(e.wz), v.dbl(e.X), v.dbl(e.Y), v.dbl(e.Z);
    v.dbl(e.hoehe_links), v.dbl(e.hoehe_rechts);
    if (f.Elementreste) v.dbl(e.Niveau);
    v.wahr(e.schraeg), v.wahr(e.doppelschraeg);
    v.ganz(e.Bezugshoehenpunkt);
    v.wahr(e.MitMauer), v.sgl(e.MauerDicke), v.sgl(e.MauerHoeheLinks);
    if (f.Elementreste) v.sgl(e.MauerHoeheRechts);
    v.wahr(e.MauerLinksinnen), v.wahr(e.MauerRechtsinnen);
    if (f.Elementreste) v.ganz(e.ID_Position);
}

// O.3 to O.11: position, size, rotation (sizes before rotations, rotations X, Y, Z).
template <class V, class O>
void ObjektWerte(V& v, O& o)
{
    v.dbl(o.X), v.dbl(o.Y), v.dbl(o.Z), v.dbl(o.dx), v.dbl(o.dy), v.dbl(o.dz), v.dbl(o.wx), v.dbl(o.wy), v.dbl(o.wz);
}

// 14.1 to 14.11: the building points (angle before the coordinates) and the saved eye point.
template <class V, class W>
void BaupunkteUndAuge(V& v, W& wg)
{
    v.wahr(wg.BauPunktLVorhanden), v.dbl(wg.BauPunktLw), v.dbl(wg.BauPunktLx), v.dbl(wg.BauPunktLy);
    v.wahr(wg.BauPunktRVorhanden), v.dbl(wg.BauPunktRw), v.dbl(wg.BauPunktRx), v.dbl(wg.BauPunktRy);
    auto& k = wg.Szenenwerte;
    v.kamera(k.EyeX), v.kamera(k.EyeY), v.kamera(k.EyeZ);
}

// Record sizes in bytes that bound the counts before a list is read (a segment record without
// lists, facades and points: 3 texts, 37 doubles, 5 truth values, 29 whole numbers).
inline constexpr std::size_t GroesseB = 3 * 8 + 4, GroesseBP = 8, GroesseS = 3 * 4 + 37 * 8 + 5 * 2 + 29 * 4;
inline constexpr std::size_t GroesseF = 4 + 8 + 2 * 2 + 4, GroesseE = 134, GroesseN = 38, GroesseC = 32,
                             GroesseP = 8, GroesseO = 2 * 4 + 9 * 8, GroesseZahl = 8, GroesseKlappe = 4;

// The same sizes in the form of a family.
constexpr std::size_t GroesseSVon(const Familienlayout& f)
{
    std::size_t n = GroesseS;
    if (!f.SegmentGlas) n -= 4 + 8;
    if (!f.Segmentwinkel) n -= 2 * 8;
    if (!f.Knicke) n -= 4 * 8;
    if (f.Ursprungslage != Ursprung::Gelesen) n -= 3 * 8;
    if (!f.Teilungslisten) n -= 6 * 4 + 4; // six list counts and the flap count
    if (!f.Ueberstaende) n -= 3 * 8;
    if (!f.Schalter) n -= 9 * 4;
    else if (!f.MitGlas) n -= 4;
    if (!f.Knoten) n -= 2 * 4; // the counts of clone and node points
    return n;
}
constexpr std::size_t GroesseFVon(const Familienlayout& f)
{
    return GroesseF - (f.ZusatzTraufeRiegel ? 0 : 2) - (f.Knoten ? 0 : 4);
}
constexpr std::size_t GroesseEVon(const Familienlayout& f) { return GroesseE - (f.Elementreste ? 0 : 8 + 4 + 4); }

} // namespace Vorlagenlayout
