// Facades: the node record of a free facade, boundary posts, the additional eaves beam.
#include "model/CFassade.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "geometry/MathModule.h"
#include "geometry/Rechengenauigkeit.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/SzenenObjekt.h"
#include "scene/SzenenDienste.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t EintragPunkt = 2, EintragSegment = 4;
// A facade narrower than this has not been laid out and gets no posts.
constexpr double KleinsteBreite = 0.00001;

// The post or cover just appended to the segment's parts: a build that made no object (reported
// once by the part) leaves no part behind, so no later layout finds a part it cannot delete.
std::int32_t gebauteId(ColEinzelteil& teile, std::int32_t id)
{
    if (id > 0) return id;
    if (teile.Count() > 0) teile.Remove(teile.Count());
    return 0;
}

} // namespace

const KnotenWert& CFassade::knotenEintrag(std::int32_t n, std::int32_t eintrag) const
{
    const auto pos = static_cast<std::int64_t>(n - 1) * KnotenEintraege + eintrag; // 1-based
    if (n < 1 || pos > static_cast<std::int64_t>(Knoten.size()))
        throw TalvError(ColPunktFehler::IndexAusserhalb, "Knoten " + std::to_string(n) + " fehlt", "CFassade.Knoten");
    return Knoten[static_cast<std::size_t>(pos - 1)];
}

std::int32_t CFassade::KnotenPunktIndex(std::int32_t n) const
{
    const auto& wert = knotenEintrag(n, EintragPunkt);
    if (const auto* i = std::get_if<std::int32_t>(&wert)) return *i;
    throw TalvError(TalvErrorNr::Typunvertraeglich, "Knoten " + std::to_string(n) + " ohne Punktnummer", "CFassade.Knoten");
}

SegmentZeiger CFassade::KnotenSegment(std::int32_t n) const
{
    const auto& wert = knotenEintrag(n, EintragSegment);
    if (const auto* s = std::get_if<SegmentRef>(&wert)) return s->lock();
    throw TalvError(TalvErrorNr::Typunvertraeglich, "Knoten " + std::to_string(n) + " ohne Segment", "CFassade.Knoten");
}

std::string CFassade::KnotenAnzahlPruefen(std::int64_t anzahl)
{
    if (anzahl < MinKnoten) return Funktionen::Uebersetze("Eine freie Fassade braucht mindestens 3 Punkte.");
    if (anzahl > MaxKnoten) return Funktionen::Uebersetze("Eine freie Fassade kann höchstens 9 Punkte haben.");
    return {};
}

double CFassade::KnotenZahl(const KnotenWert& wert)
{
    if (const auto* i = std::get_if<std::int32_t>(&wert)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&wert)) return *d;
    if (const auto* b = std::get_if<bool>(&wert)) return *b ? -1.0 : 0.0;
    return 0.0;
}

std::string CFassade::KnotenPruefen() const
{
    if (Knoten.empty()) return {};
    if (Knoten.size() % KnotenEintraege != 0)
        return Funktionen::Uebersetze("Die Punktliste der freien Fassade ist unvollständig.");
    const auto anzahl = static_cast<std::int32_t>(Knoten.size() / KnotenEintraege);
    if (auto fehler = KnotenAnzahlPruefen(anzahl); !fehler.empty()) return fehler;
    for (std::int32_t n = 1; n <= anzahl; ++n) {
        const bool mitPunkt = std::holds_alternative<std::int32_t>(knotenEintrag(n, EintragPunkt));
        const auto* segment = std::get_if<SegmentRef>(&knotenEintrag(n, EintragSegment));
        if (!mitPunkt || !segment || segment->expired())
            return Funktionen::Uebersetze("Ein Punkt der freien Fassade liegt auf keinem vorhandenen Segment.");
    }
    return {};
}

const CWintergarten& CFassade::WintergartenVon(const CFassade* fassade)
{
    if (fassade)
        if (const auto segment = fassade->Segment.lock(); segment && segment->TALV) return *segment->TALV;
    if (TALVDeklarationen::Wintergarten) return *TALVDeklarationen::Wintergarten;
    throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Kein Wintergarten vorhanden."), "CFassade");
}

void CFassade::Fassadenelementbegrenzungen_einsetzen(O2CPlayer*)
{
    static const std::string quelle = "CFassade.Fassadenelementbegrenzungen_einsetzen";
    if (Breite < KleinsteBreite) return;
    const auto segment = Segment.lock();
    if (!segment) throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Die Fassade gehört zu keinem Segment."), quelle);
    const CWintergarten& wg = WintergartenVon(this);
    // The posts go into the main view whatever player the caller passes.
    O2CPlayer& player = SzenenObjekt::Hauptansicht(quelle);
    O2cAreaConstructor& konstruktor = SzenenDienste::Konstruktor();
    // A run without the deletion before it would leave the earlier posts without their ids.
    FassadenelementBegrenzungenLoeschen(&player);
    const double z0 = KonturPunkte.Item(1)->Z;
    const std::int32_t letzte = std::min<std::int32_t>(Fassadenelemente.Count() - 1, MaxBegrenzungen - 1);
    for (std::int32_t i = 1; i <= letzte; ++i) {
        const CFassadenelement& e = *Fassadenelemente.Item(i);
        // An element of no width has no slope to cut by; its joint gets no post.
        if (e.Breite <= 0) continue;
        double px = 0, py = 0;
        MathModule::PolarPunkt2D(e.X, e.Y, e.wz + 180, e.Breite / 2, px, py);
        // The post is cut square below the element's sloped top, so it ends half its width's
        // drop below the top's right end.
        const double winkel = Rechengenauigkeit::Bogenmass(
            Rechengenauigkeit::Gradmass(std::atan(std::abs(e.hoehe_rechts - e.hoehe_links) / e.Breite)));
        const double z1 = e.hoehe_rechts - wg.Stuetzen_b / 2 * std::tan(winkel);
        const auto teil = [&](double hoehe, std::int32_t ausrichtung, const std::string& textur, const std::string& art) {
            const std::int32_t id = segment->Einzelteile.Erzeugen(
                px, py, z0, px, py, z1, wg.Stuetzen_b, hoehe, e.wz, ausrichtung, ausrichtung, 1, 1, 0, 0, textur,
                TALVDeklarationen::TexturPfad, 1.0, konstruktor, player, art, 0, 0, 0, 0, 0, 0, 0, 0);
            return gebauteId(segment->Einzelteile, id);
        };
        BegrenzungsStuetzenIDs[std::size_t(i)] =
            teil(wg.Stuetzen_d - wg.Aussen_Stuetzen, 2, wg.TexturDateinameRahmen, Teilart::Stuetze);
        BegrenzungsAbdeckungsIDs[std::size_t(i)] =
            teil(wg.Aussen_Stuetzen, 0, wg.TexturDateinameRahmenAussen, Teilart::Abdeckung(Teilart::Stuetze));
    }
}

void CFassade::FassadenelementBegrenzungenLoeschen(O2CPlayer* preview)
{
    static const std::string quelle = "CFassade.FassadenelementBegrenzungenLoeschen";
    const auto segment = Segment.lock();
    // Every slot, not only those of the current element count: elements removed since the last
    // layout leave their posts in the higher slots.
    for (std::size_t i = 1; i < MaxBegrenzungen; ++i) {
        for (auto* tabelle : {&BegrenzungsStuetzenIDs, &BegrenzungsAbdeckungsIDs}) {
            std::int32_t& id = (*tabelle)[i];
            if (id <= 0) continue;
            if (segment) segment->Einzelteile.RemoveById(id);
            SzenenObjekt::Loeschen(preview, id);
        }
    }
}

void CFassade::IdsVergessen()
{
    BegrenzungsStuetzenIDs.fill(0);
    BegrenzungsAbdeckungsIDs.fill(0);
    TraufID = 0;
    TraufID2 = 0;
    for (const auto& element : Fassadenelemente) element->IdsVergessen();
}
