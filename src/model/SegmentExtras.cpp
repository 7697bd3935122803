/*
 * Does the segment functions dialog's work on a CSegment without a window. A fixed table of
 * display switches ties each check box to a bool or int member through member pointers, and Lesen
 * and Setzen go through that table. FeldVor and FeldZurueck walk the roof fields. FeldMarkieren
 * keeps at most one blue outline in the preview and stores its id in ModellUmgebung, so the next
 * call can delete it.
 */
#include "model/SegmentExtras.h"

#include "model/CSegment.h"
#include "model/ModellUmgebung.h"
#include "platform/player/O2CPlayer.h"
#include "scene/FunktionenMarkierung.h"
#include "scene/SzenenZustand.h"

namespace SegmentExtras {

namespace {

constexpr std::int32_t Blau = 255 * 65536; // red + 256·green + 65536·blue
constexpr double Anhebung = 0.02;          // above the glass, so the outline is not hidden in it

} // namespace

const std::array<Schalter, 11> Schalterliste{{
    {"Check2", "Segment-Endstütze links", &CSegment::EndstuetzeL, nullptr},
    {"ChkZwischenstuetzen", "Zwischenstützen", nullptr, &CSegment::MitZwischenStuetzen},
    {"Check3", "Segment-Endstütze rechts", &CSegment::EndstuetzeR, nullptr},
    {"ChkRandsparrenLinks", "Randsparren links", nullptr, &CSegment::MitRandsparrenLinks},
    {"ChkGratsparren", "Grat-/Kehlsparren", nullptr, &CSegment::MitGratsparren},
    {"ChkRandsparrenRechts", "Randsparren rechts", nullptr, &CSegment::MitRandsparrenRechts},
    {"chkTraufe", "Traufe darstellen", nullptr, &CSegment::MitTraufe},
    {"ChkWandanschluss", "Wandanschluss darstellen", nullptr, &CSegment::MitWandanschluss},
    {"ChkFussboden", "Fußboden darstellen", nullptr, &CSegment::MitFussboden},
    {"chkRegenrinne", "Regenrinne darstellen", nullptr, &CSegment::MitRegenrinne},
    {"ChkGlas", "Glasfläche darstellen", nullptr, &CSegment::MitGlas},
}};

std::int32_t Lesen(const CSegment& s, const Schalter& schalter)
{
    // For an end-post switch the bool decides; otherwise any non-zero int reads as on.
    if (schalter.ende) return s.*(schalter.ende) ? 1 : 0;
    return s.*(schalter.mit) != 0 ? 1 : 0;
}

bool Setzen(CSegment& s, const Schalter& schalter, std::int32_t wert)
{
    const std::int32_t neu = wert != 0 ? 1 : 0;
    // A stored 2 reads as on but is not 1, so Setzen(s, sw, 1) still writes 1 and rebuilds: the
    // int is brought back to 0 or 1.
    if (Lesen(s, schalter) == neu && (schalter.ende || s.*(schalter.mit) == neu)) return false;
    if (schalter.ende) s.*(schalter.ende) = neu == 1;
    else s.*(schalter.mit) = neu;
    s.Aktualisieren();
    return true;
}

std::int32_t FeldVor(std::int32_t aktuell, std::int32_t anzahl)
{
    if (anzahl < 1) return 0;
    // With three fields, 3 wraps to 1, and 0 or any number outside 1..3 gives 1.
    return aktuell >= 1 && aktuell < anzahl ? aktuell + 1 : 1;
}

std::int32_t FeldZurueck(std::int32_t aktuell, std::int32_t anzahl)
{
    if (anzahl < 1) return 0;
    // With three fields, 1 wraps to 3, and 0 or any number outside 1..3 gives 3.
    return aktuell > 1 && aktuell <= anzahl ? aktuell - 1 : anzahl;
}

std::int32_t Klappenart(const CSegment& s, std::int32_t feld)
{
    if (feld < 1 || feld > s.Lueftungsklappen.Count()) return 0;
    const double art = s.Lueftungsklappen.Item(feld);
    // The stored double is truncated: 2.7 yields 2, while 0.5 or 7 yield 0.
    return art >= 1 && art <= 6 ? static_cast<std::int32_t>(art) : 0;
}

void KlappenlisteErgaenzen(CSegment& s)
{
    while (s.Lueftungsklappen.Count() < s.DachFeldPolys.Count()) s.Lueftungsklappen.Add(0);
}

std::int32_t FeldMarkieren(const CSegment& s, std::int32_t feld)
{
    auto& umgebung = ModellUmgebung::Aktuell();
    O2CPlayer* player = Szene().Preview1;
    // A replaced outline is deleted, not hidden: choosing field after field would otherwise pile
    // up hidden objects in the view.
    if (umgebung.ID_Dachfeldmarkierung != 0 && player) {
        player->CurrentObject(umgebung.ID_Dachfeldmarkierung);
        player->ObjectDelete();
    }
    // The id is cleared even when no player is there to delete the old outline.
    umgebung.ID_Dachfeldmarkierung = 0;
    if (feld >= 1 && feld <= s.DachFeldPolys.Count() && player)
        umgebung.ID_Dachfeldmarkierung = Funktionen::MarkierungDynamisch2(*player, s.DachFeldPolys.Item(feld), Blau, Anhebung);
    return umgebung.ID_Dachfeldmarkierung;
}

} // namespace SegmentExtras
