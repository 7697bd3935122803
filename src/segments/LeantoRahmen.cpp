/*
 * Provides the shared steps of a lean-to frame. Main points become overhang points with lowered
 * eaves, then the gutter, connections and division reference measures are set. Rafters, transoms,
 * wall plate, eaves and posts are built as bar requests handed to BalkenRollen::Erzeugen. The
 * steps end with roof glass, floor and facades. Division fractions come from Teilungsanteile,
 * which mixes listed bay sizes with equal shares of the rest. Absichern wraps a build so a failing
 * one deletes what it made and restores the segment's earlier part list; Registrieren wraps each
 * registered model in it.
 */
#include "segments/LeantoRahmen.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "model/SzenenObjekt.h"
#include "platform/common/TalvError.h"
#include "segments/BalkenRollen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace LeantoRahmen {
namespace {

constexpr const char* Quelle = "LeantoRahmen";

CWintergarten& wintergarten(const CSegment& s)
{
    // A segment with no wintergarten is refused instead of dereferenced.
    if (!s.TALV)
        throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Segment ohne Wintergarten"), Quelle);
    return *s.TALV;
}

// Deletes the objects of a list that is thrown away; ids already gone are skipped.
void teileVerwerfen(ColEinzelteil& teile)
{
    // Each discarded part's object is removed from the scene's Preview1 player by its ID.
    auto* player = Szene().Preview1;
    for (const auto& teil : teile) {
        std::int32_t id = teil->ID;
        SzenenObjekt::Loeschen(player, id);
    }
}

void teilungPruefen(std::int32_t teilung, const char* was)
{
    // A division of 0 or below is refused with its value in the message.
    if (teilung >= 1) return;
    throw TalvError(TalvErrorNr::Allgemein,
                    Funktionen::Uebersetze(std::string("Die Teilung der ") + was + " muss mindestens 1 sein") + " (" +
                        std::to_string(teilung) + ").",
                    Quelle);
}

// A point that overflowed never reaches a part or the view.
void endlichPruefen(std::initializer_list<double> werte)
{
    // Catches both NaN and infinities.
    for (const double v : werte)
        if (!std::isfinite(v))
            throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Ein Bauteil liegt außerhalb jedes Maßes."),
                            Quelle);
}

BalkenRollen::Achse achse(const SegmentPunkt& a, const SegmentPunkt& b) { return {a.X, a.Y, a.Z, b.X, b.Y, b.Z}; }

void balken(CSegment& s, BalkenRollen::Rolle rolle, const SegmentPunkt& a, const SegmentPunkt& b,
            BalkenRollen::Seite seite = BalkenRollen::Seite::Mitte, bool schalter = true)
{
    Balken(s, Auftrag(s, rolle, a, b, seite), schalter);
}

} // namespace

void Fussboden(CSegment& s)
{
    ColPunkt umriss;
    // The outline always takes points 1 to AnzFussbodenPunkte, but the floor is only made when
    // MitFussboden is set.
    for (std::int32_t i = 1; i <= s.AnzFussbodenPunkte; ++i) umriss.Add(s.getPunktX(i), s.getPunktY(i), s.getPunktZ(i));
    if (s.MitFussboden != 0) s.Einzelteile.ErzeugeFussboden(SzenenObjekt::Hauptansicht(Quelle), umriss);
}

// The facade with one element over its whole width, made on the first build only.
void FassadeAnlegen(CSegment& s, const std::array<std::int32_t, 6>& p) { FassadenAnlegen(s, {p}); }

void FassadenAnlegen(CSegment& s, const std::vector<Fassadentupel>& tupel, const std::function<void(CFassade&)>& neu)
{
    // New facades are only added up to the tuple count; existing ones, even surplus ones, are
    // kept. Each new facade gets a single element with relative width 1, an empty polygon and
    // links back to facade and segment; neu is only called for these new ones.
    while (s.Fassaden.Count() < static_cast<std::int32_t>(tupel.size())) {
        const auto fassade = s.Fassaden.Add();
        fassade->Segment = s.weak_from_this();
        const auto element = fassade->Fassadenelemente.Add();
        element->indx = 1;
        element->Polypunkte = ColPunkt{};
        element->Fassade = fassade.get();
        element->Breite = fassade->Breite;
        element->breite_relativ = 1;
        if (neu) neu(*fassade);
    }
    // On every build, facade k + 1 (1-based) takes its dimensions from tuple k.
    for (std::size_t k = 0; k < tupel.size(); ++k) {
        const auto& p = tupel[k];
        s.FassadenAbmessungenAktualisieren(*s.Fassaden.Item(static_cast<std::int32_t>(k) + 1), p[0], p[1], p[2], p[3],
                                           p[4], p[5]);
    }
}

BalkenRollen::Auftrag Auftrag(const CSegment& s, BalkenRollen::Rolle rolle, const SegmentPunkt& a,
                              const SegmentPunkt& b, BalkenRollen::Seite seite)
{
    BalkenRollen::Auftrag auftrag;
    auftrag.rolle = rolle;
    auftrag.achse = achse(a, b);
    auftrag.seite = seite;
    // wz and DN are copied at call time, so the bar gets whatever pitch the segment holds at that
    // moment.
    auftrag.WinkelZbeiSenkr = s.wz;
    auftrag.DN = s.DN;
    return auftrag;
}

void Balken(CSegment& s, const BalkenRollen::Auftrag& auftrag, bool schalter)
{
    const auto& a = auftrag.achse;
    // The axis is checked before creation, so no part is made for overflowed points.
    endlichPruefen({a.x1, a.y1, a.z1, a.x2, a.y2, a.z2});
    BalkenRollen::Erzeugen(s.Einzelteile, wintergarten(s), auftrag, schalter);
}

void Dachglas(CSegment& s, std::initializer_list<std::int32_t> ueberstandPunkte)
{
    // With MitGlas at 0, nothing is done, not even the constructor check.
    if (s.MitGlas == 0) return;
    O2CPlayer& player = SzenenObjekt::Hauptansicht(Quelle);
    O2cAreaConstructor* konstruktor = Szene().O2cConst;
    if (!konstruktor) throw TalvError(91, Funktionen::Uebersetze("Kein 3D-Konstruktor vorhanden."), Quelle);
    ColPunkt umriss;
    // The outline follows the given order of overhang points; an index out of range throws in
    // Ueberstand.
    for (const std::int32_t i : ueberstandPunkte) {
        const auto& p = Ueberstand(s, i);
        endlichPruefen({p.X, p.Y, p.Z});
        umriss.Add(p.X, p.Y, p.Z);
    }
    const CWintergarten& wg = wintergarten(s);
    s.Einzelteile.ErzeugeGlas(wg.TexturDateinameGlasDach, TALVDeklarationen::TexturPfad, wg.GlasTransparenzDach,
                              *konstruktor, player, "Glas", umriss);
}

void Absichern(CSegment& s, const std::function<void()>& bauen)
{
    // The current parts are moved aside so the build starts on an empty list. On failure, only the
    // new parts are deleted, the old list is restored and the exception is rethrown. On success
    // the new parts are appended after the old ones: 3 old plus 5 new give 8, old first.
    ColEinzelteil vorher = std::exchange(s.Einzelteile, ColEinzelteil{});
    try {
        bauen();
    } catch (...) {
        teileVerwerfen(s.Einzelteile);
        s.Einzelteile = std::move(vorher);
        throw;
    }
    for (const auto& teil : s.Einzelteile) vorher.AddTeil(teil);
    s.Einzelteile = std::move(vorher);
}

void Registrieren(std::initializer_list<std::string> namen, SegmentModelle::Seite seite,
                  SegmentModelle::Modellfunktion modell)
{
    // modell is captured by value, so the registered function outlives the caller's argument.
    SegmentModelle::Registrieren(namen, seite, [modell](CSegment& s, const std::string& wo) {
        Absichern(s, [&] { modell(s, wo); });
    });
}

void TeilungenPruefen(const CSegment& s)
{
    teilungPruefen(s.TeilungBreite, "Breite");
    teilungPruefen(s.TeilungTiefe, "Tiefe");
}

std::vector<double> Teilungsanteile(const ColZahl& feldmasse, std::int32_t anzahl, double bezugsmass,
                                    Zaehlrichtung richtung)
{
    std::vector<double> anteile;
    // Fewer than two bays have no inner dividers; anzahl − 1 fractions are returned otherwise.
    if (anzahl < 2) return anteile;
    // Far more bays than any box allows: a damaged count is refused, not laid out bar by bar.
    constexpr std::int32_t hoechstens = 10000;
    if (anzahl > hoechstens)
        throw TalvError(TalvErrorNr::Allgemein,
                        Funktionen::Uebersetze("Eine Teilung in so viele Felder ist ungültig:") + " " + std::to_string(anzahl) + ".",
                        Quelle);
    const std::int32_t eintraege = feldmasse.Count();
    // With listed sizes, a length of 0 would be a division by zero; equal division does not use
    // the length.
    if (eintraege > 0 && bezugsmass == 0)
        throw TalvError(TalvErrorNr::Allgemein,
                        Funktionen::Uebersetze("Feldmaße bei einer Länge von 0 können nicht aufgeteilt werden."), Quelle);
    // What the listed bays leave of the length, shared by the bays the list does not reach.
    double rest = bezugsmass * 1000;
    for (std::int32_t i = 1; i <= eintraege && i < anzahl; ++i) rest -= feldmasse.Item(i);
    // Example: length 5, sizes {1000, 1500}, anzahl 4. The rest is 2500, fehlend is 2 and gleich
    // is 1250. The fractions are then 0.2, 0.5 and 0.75.
    const std::int32_t fehlend = anzahl - std::min(eintraege, anzahl - 1);
    const double gleich = std::max(rest, 0.0) / fehlend;
    double f = 0;
    for (std::int32_t i = 2; i <= anzahl; ++i) {
        if (eintraege == 0) f = static_cast<double>(i - 1) / anzahl;
        else f += (i - 1 <= eintraege ? feldmasse.Item(i - 1) : gleich) / (bezugsmass * 1000);
        if (f > 1) f = 1;
        // VomEnde mirrors only listed divisions, since equal ones are symmetric: the example above
        // becomes 0.8, 0.5, 0.25.
        anteile.push_back(eintraege > 0 && richtung == Zaehlrichtung::VomEnde ? 1 - f : f);
    }
    return anteile;
}

const SegmentPunkt& Ueberstand(const CSegment& s, std::int32_t i)
{
    // Overhang points are 1-based and bounded by anzUeberstandPunkte.
    if (i < 1 || i > s.anzUeberstandPunkte)
        throw TalvError(ColPunktFehler::IndexAusserhalb, "Überstandpunkt " + std::to_string(i) + " fehlt", Quelle);
    return s.UeberstandPunkte[static_cast<std::size_t>(i)];
}

SegmentPunkt Zwischen(const SegmentPunkt& a, const SegmentPunkt& b, double f)
{
    // f = 0 gives a and f = 1 gives b; values outside 0 to 1 extrapolate.
    return {a.X + (b.X - a.X) * f, a.Y + (b.Y - a.Y) * f, a.Z + (b.Z - a.Z) * f};
}

float Dachneigung(const CSegment& s, const Punktrollen& r)
{
    // The pitch is read on the left edge, from the eaves to the wall top.
    const auto& t = s.Punkt(r.TraufeLinks);
    const auto& w = s.Punkt(r.WandLinks);
    return static_cast<float>(O2cGenFuncs::WinkelZ(t.X, t.Y, t.Z, w.X, w.Y, w.Z));
}

void UeberstandKopieren(CSegment& s, std::int32_t n)
{
    // Both counts are set to n, and overhang points 1 to n start as copies of the main points.
    s.anzSegmentPunkte = n;
    s.anzUeberstandPunkte = n;
    for (std::int32_t i = 1; i <= n; ++i) s.UeberstandPunkte[static_cast<std::size_t>(i)] = s.Punkt(i);
}

void Ueberstaende(CSegment& s, std::int32_t n, const Punktrollen& r)
{
    UeberstandKopieren(s, n);
    // DN is taken from the main points, which the loop below does not move.
    s.DN = Dachneigung(s, r);
    const double du = s.Dachueberstand;
    const double t = std::tan(static_cast<double>(s.DN) / 180.0 * Zahlen::PI_PROGRAMM);
    // Only the two eaves points move: out by Dachueberstand in −Y and down by tan(DN) ×
    // Dachueberstand, staying in the roof plane. For DN 15 and 0.5, that is Y −0.5 and Z −0.134.
    for (const std::int32_t i : {r.TraufeLinks, r.TraufeRechts}) {
        auto& p = s.UeberstandPunkte[static_cast<std::size_t>(i)];
        p.Y -= du;
        p.Z -= t * du;
    }
}

void Vorbereiten(CSegment& s, std::int32_t n, const Punktrollen& r)
{
    Ueberstaende(s, n, r);
    s.anzRpunkte = 2;
    // The gutter runs on the lowered eaves points, left first.
    s.RinnenPunkte[1] = Ueberstand(s, r.TraufeLinks);
    s.RinnenPunkte[2] = Ueberstand(s, r.TraufeRechts);
}

void Grundwerte(CSegment& s, std::int32_t anzFussbodenPunkte)
{
    s.AnzFussbodenPunkte = anzFussbodenPunkte;
    // The right connection is at the origin with angle 0, the left one at −Breite with angle 180.
    s.AnschlussRX = 0, s.AnschlussRY = 0, s.AnschlussRWz = 0;
    s.AnschlussRVorhanden = true;
    s.AnschlussLX = -s.Breite, s.AnschlussLY = 0, s.AnschlussLWz = 180;
    s.AnschlussLVorhanden = true;
    s.TeilungsbezugsmassBreite = s.Breite;
    s.TeilungsbezugsmassTiefe = s.Tiefe;
}

void Randsparren(CSegment& s, const Punktrollen& r)
{
    using BalkenRollen::Seite;
    // The edge rafters lie on overhang points, right first, each only if its switch is set.
    balken(s, BalkenRollen::Rolle::Halbsparren, Ueberstand(s, r.TraufeRechts), Ueberstand(s, r.WandRechts),
           Seite::Rechts, s.MitRandsparrenRechts != 0);
    balken(s, BalkenRollen::Rolle::Halbsparren, Ueberstand(s, r.TraufeLinks), Ueberstand(s, r.WandLinks), Seite::Links,
           s.MitRandsparrenLinks != 0);
}

void Sparren(CSegment& s, const Punktrollen& r, const SparrenFolge& nach)
{
    // Reads TeilungsbezugsmassBreite, so Grundwerte must have run before. nach gets the 1-based
    // rafter number, wall point before eaves point.
    const auto anteile = Teilungsanteile(s.Breitenteilungen, s.TeilungBreite, s.TeilungsbezugsmassBreite);
    for (std::size_t k = 0; k < anteile.size(); ++k) {
        const double f = anteile[k];
        const auto traufe = Zwischen(Ueberstand(s, r.TraufeLinks), Ueberstand(s, r.TraufeRechts), f);
        const auto wand = Zwischen(Ueberstand(s, r.WandLinks), Ueberstand(s, r.WandRechts), f);
        balken(s, BalkenRollen::Rolle::Teilungssparren, traufe, wand);
        if (nach) nach(static_cast<std::int32_t>(k) + 1, wand, traufe);
    }
}

void Dachriegel(CSegment& s, const Punktrollen& r, const RiegelFolge& nach)
{
    const auto anteile = Teilungsanteile(s.Tiefenteilungen, s.TeilungTiefe, s.TeilungsbezugsmassTiefe);
    for (std::size_t k = 0; k < anteile.size(); ++k) {
        // DN is recomputed before each transom so its request carries the current pitch. Transoms
        // lie on the main points, right to left, and nach numbers them from 2.
        s.DN = Dachneigung(s, r);
        const double f = anteile[k];
        const auto rechts = Zwischen(s.Punkt(r.TraufeRechts), s.Punkt(r.WandRechts), f);
        const auto links = Zwischen(s.Punkt(r.TraufeLinks), s.Punkt(r.WandLinks), f);
        balken(s, BalkenRollen::Rolle::Dachriegel, rechts, links);
        if (nach) nach(static_cast<std::int32_t>(k) + 2, rechts, links);
    }
}

void Abschliessen(CSegment& s, const Punktrollen& r, const std::function<void()>& nachStuetzen)
{
    using BalkenRollen::Rolle;
    using BalkenRollen::Seite;
    balken(s, Rolle::Wandanschluss, s.Punkt(r.WandRechts), s.Punkt(r.WandLinks), Seite::Mitte, s.MitWandanschluss != 0);
    balken(s, Rolle::Traufe, s.Punkt(r.TraufeRechts), s.Punkt(r.TraufeLinks), Seite::Mitte, s.MitTraufe != 0);
    // End posts run from floor to eaves points, switched by EndstuetzeL and EndstuetzeR.
    // nachStuetzen runs before the floor and facade.
    balken(s, Rolle::Halbstuetze, s.Punkt(r.BodenLinks), s.Punkt(r.TraufeLinks), Seite::Links, s.EndstuetzeL);
    balken(s, Rolle::Halbstuetze, s.Punkt(r.BodenRechts), s.Punkt(r.TraufeRechts), Seite::Rechts, s.EndstuetzeR);
    if (nachStuetzen) nachStuetzen();
    FussbodenUndFassade(s, r);
}

void FussbodenUndFassade(CSegment& s, const Punktrollen& r)
{
    Fussboden(s);
    FassadeAnlegen(s, r.Fassade);
}

void KlappenlisteAnpassen(CSegment& s, std::int32_t felder)
{
    // TempLueftungsklappen becomes felder zeros. Lueftungsklappen keeps its existing leading
    // entries and is padded with 0, or shortened by removing the entry at index Count(), until it
    // holds felder.
    s.TempLueftungsklappen.Leeren();
    for (std::int32_t i = 0; i < felder; ++i) s.TempLueftungsklappen.Add(0);
    while (s.Lueftungsklappen.Count() < felder) s.Lueftungsklappen.Add(0);
    while (s.Lueftungsklappen.Count() > felder) s.Lueftungsklappen.Remove(s.Lueftungsklappen.Count());
}

} // namespace LeantoRahmen
