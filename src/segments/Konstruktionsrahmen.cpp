/*
 * Builds an end piece of the chain from an Endstueck record. Measures and division fractions are
 * checked first, so a refusal leaves the segment unchanged. The model then writes points and
 * overhang in the piece's own frame, the gutter and connections are set, and the segment is placed
 * at wo. Only after that does the model add its bars in a fixed order. For the right-hand end,
 * side-dependent data is mirrored: gutter order, connections, bar flags, pitch sign and facade
 * tuples.
 */
#include "segments/Konstruktionsrahmen.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Zahlen.h"
#include "model/CWintergarten.h"
#include "platform/common/TalvError.h"

#include <algorithm>
#include <cmath>

namespace Konstruktionsrahmen {
namespace {

constexpr const char* Quelle = "Konstruktionsrahmen";

// Every refusal is a general TalvError with translated text and this file as source; it never
// returns.
[[noreturn]] void ablehnen(const std::string& text)
{
    throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze(text), Quelle);
}

} // namespace

// Any value other than Rechts is treated as the left-hand end.
Seite SeiteVon(SegmentModelle::Seite seite) { return Seite{seite != SegmentModelle::Seite::Rechts}; }

void MassePruefen(const CSegment& s, std::initializer_list<std::pair<const char*, double>> tiefen)
{
    // Infinite and NaN values are refused.
    for (const double v :
         {s.Breite, s.Tiefe, s.Wandhoehe, s.Fronthoehe, s.TiefeDerSchraege, s.BreiteDerSchraege, s.BreiteDerSchraegeLinks,
          s.BreiteDerSchraegeRechts, s.BreiteMitte, s.BreiteVorne, s.TiefeVorne, s.BreiteHintenLinks,
          s.BreiteHintenRechts, s.TiefeLinks, s.TiefeRechts, s.Dachueberstand, s.DachueberstandLi, s.DachueberstandRe})
        if (!std::isfinite(v)) ablehnen("Ein Maß des Segments ist keine gültige Zahl.");
    // Written as !(tiefe > 0) so that a NaN depth is refused as well as 0 or a negative one.
    for (const auto& [name, tiefe] : tiefen)
        if (!(tiefe > 0)) ablehnen(std::string("Die Tiefe („") + name + "“) muss größer als 0 sein.");
}

// Only the rafter fractions take the piece's count direction; the transom fractions use
// Teilungsanteile's default.
Teilungen TeilungenBerechnen(const CSegment& s, LeantoRahmen::Zaehlrichtung breite)
{
    return {LeantoRahmen::Teilungsanteile(s.Breitenteilungen, s.TeilungBreite, s.Breite, breite),
            LeantoRahmen::Teilungsanteile(s.Tiefenteilungen, s.TeilungTiefe, s.Tiefe)};
}

void Endwerte(CSegment& s, const Seite& seite, std::int32_t aussenTraufe, std::int32_t verbundeneTraufe,
              std::int32_t anzFussbodenPunkte)
{
    // On the right-hand end the joint comes first, so the gutter always runs from left to right
    // along the chain.
    const auto [erster, zweiter] = seite.vonLinks(aussenTraufe, verbundeneTraufe);
    s.anzRpunkte = 2;
    s.RinnenPunkte[1] = LeantoRahmen::Ueberstand(s, erster);
    s.RinnenPunkte[2] = LeantoRahmen::Ueberstand(s, zweiter);
    LeantoRahmen::Grundwerte(s, anzFussbodenPunkte);
    // Grundwerte puts the left connection at −Breite; the right-hand piece lies at positive X, so
    // its connections become 0 and Breite instead.
    if (!seite.links) s.AnschlussLX = 0, s.AnschlussRX = s.Breite;
}

BalkenRollen::Auftrag Auftrag(const CSegment& s, const Seite& seite, BalkenRollen::Rolle rolle, const SegmentPunkt& a,
                              const SegmentPunkt& b, BalkenRollen::Seite lage)
{
    auto auftrag = LeantoRahmen::Auftrag(s, rolle, a, b, lage);
    auftrag.familie = BalkenRollen::Familie::Endstueck;
    // On the right the bar is flagged mirrored and carries the negated pitch, while s.DN itself is
    // unchanged.
    auftrag.gespiegelt = !seite.links;
    auftrag.DN = seite.links ? s.DN : -s.DN;
    return auftrag;
}

void Abschliessen(CSegment& s, const Seite& seite, std::initializer_list<std::int32_t> glas,
                  const std::vector<std::array<std::int32_t, 6>>& fassaden)
{
    LeantoRahmen::Dachglas(s, glas);
    LeantoRahmen::Fussboden(s);
    // Works on a copy so the model's list stays in left-hand order. For example, left tuples {A,
    // B} become {B′, A′}, each with corners 0/1 and 2/3 swapped.
    auto tupel = fassaden;
    if (!seite.links) {
        std::reverse(tupel.begin(), tupel.end());
        for (auto& p : tupel) std::swap(p[0], p[1]), std::swap(p[2], p[3]);
    }
    LeantoRahmen::FassadenAnlegen(s, tupel);
}

void Teilungssparren(CSegment& s, const Seite& seite, const std::vector<double>& anteile, std::int32_t e0,
                     std::int32_t e1, std::int32_t w0, std::int32_t w1)
{
    using LeantoRahmen::Ueberstand;
    for (const double f : anteile) {
        // Both edges use the same fraction, so a rafter at f = 0.5 joins the midpoints of the
        // eaves edge and the wall edge.
        const auto traufe = LeantoRahmen::Zwischen(Ueberstand(s, e0), Ueberstand(s, e1), f);
        const auto wand = LeantoRahmen::Zwischen(Ueberstand(s, w0), Ueberstand(s, w1), f);
        LeantoRahmen::Balken(s, Auftrag(s, seite, BalkenRollen::Rolle::Teilungssparren, traufe, wand));
    }
}

SegmentPunkt Wandstuetzenkopf(const CSegment& s, const SegmentPunkt& oben)
{
    if (!s.TALV) ablehnen("Segment ohne Wintergarten");
    // The drop is tan(DN) × Stuetzen_b with DN in degrees. For DN 10 and Stuetzen_b 0.1, the head
    // sits about 0.0176 lower.
    const double t = std::tan(static_cast<double>(s.DN) / 180.0 * Zahlen::PI_PROGRAMM);
    return {oben.X, oben.Y, oben.Z - t * s.TALV->Stuetzen_b};
}

void Bauen(CSegment& s, const std::string& wo, SegmentModelle::Seite seite, const Endstueck& modell)
{
    // MassePruefen and TeilungenBerechnen run before any write, which is why they come first.
    const auto g = SeiteVon(seite);
    MassePruefen(s, {{"Tiefe", s.Tiefe}});
    const auto teilungen = TeilungenBerechnen(s, g.links ? modell.teilungLinks : modell.teilungRechts);
    modell.punkte(s, g);
    modell.ueberstand(s, g);
    Endwerte(s, g, modell.aussenTraufe, modell.verbundeneTraufe, modell.anzFussbodenPunkte);
    // Points and overhang are written in the piece's own frame before placement; every bar step
    // after this works on the placed points.
    s.DrehVerschieb(wo);
    modell.randsparren(s, g);
    modell.sparren(s, g, teilungen.breite);
    modell.dachriegel(s, g, teilungen.tiefe);
    modell.wandUndTraufe(s, g);
    modell.stuetzen(s, g);
    Abschliessen(s, g, modell.glas, modell.fassaden);
}

} // namespace Konstruktionsrahmen
