/*
 * Picks model points in the 3D player to build a free facade, a free part or a balcony plate, and
 * clones one point by a typed offset. KnotenMarkieren puts a blue sphere on each distinct point
 * position and records it in KnotenKugeln. Klick maps a clicked object id to an unmarked sphere,
 * checks the free-facade rules, turns the sphere red and appends it to AusgewaehlteKnoten, while
 * the mode's counter counts up. The Fertig methods turn the picks into a segment or a plate and
 * report failures as an Ergebnis carrying the index of the offending box. Both lists hold one
 * empty Knotenpunkt (PunktIndex 0) as their empty state.
 */
#include "model/Knotenwahl.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CBalkonplatte.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/DialogKamera.h"
#include "model/Eingabefeld.h"
#include "model/ModellUmgebung.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "platform/player/O2CLIB.h"
#include "platform/player/O2CPlayer.h"

#include <algorithm>
#include <cmath>

namespace {

// Per-axis tolerance for treating positions as equal and for the facade plane and span tests.
constexpr double Toleranz = 0.00001;
// Object flags set on the picking spheres and on the clone preview sphere respectively.
constexpr std::int32_t KugelFlags = 15, KlonkugelFlags = 33;

std::string tr(const char* text) { return Funktionen::Uebersetze(text); }

// The refusal of a "Fertig" with too few picks: it names the count, so the user knows to click on.
Knotenwahl::Ergebnis zuWenigePunkte(const std::string& anzahl, const char* wofuer)
{
    // The count is shown as given. For a kind whose punkte is ">2", the message reads ">2",
    // although MindestPunkte demands 3.
    return Knotenwahl::Ergebnis::Fehler(tr("Es müssen mindestens ") + anzahl + " " + tr("Punkte") + " " + tr(wofuer) +
                                        " " + tr("markiert sein."));
}

// Horizontal distance only; Z is ignored.
double planAbstand(const Knotenpunkt& a, const Knotenpunkt& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

// Distance in plan of n from the line through p1 and p2, in single precision as the rule has it.
float abstandVonGerade(const Knotenpunkt& p1, const Knotenpunkt& p2, const Knotenpunkt& n)
{
    const float dx = float(p2.X - p1.X), dy = float(p2.Y - p1.Y);
    const float nx = float(n.X - p1.X), ny = float(n.Y - p1.Y);
    const float laenge2 = dx * dx + dy * dy;
    // Projects n onto the line's direction and measures what is left over. For example, p1 (0,0),
    // p2 (2,0) and n (1,0.5) give t = 0.5 and a distance of 0.5. If p1 and p2 coincide in plan, t
    // stays 0.
    const float t = laenge2 > 0 ? (nx * dx + ny * dy) / laenge2 : 0.0f;
    const float ax = nx - t * dx, ay = ny - t * dy;
    return std::sqrt(ax * ax + ay * ay);
}

bool gleicherOrt(const Knotenpunkt& k, double x, double y, double z)
{
    // Strictly less than Toleranz on every axis.
    return std::fabs(k.X - x) < Toleranz && std::fabs(k.Y - y) < Toleranz && std::fabs(k.Z - z) < Toleranz;
}

std::int32_t kugelEinfuegen(O2CPlayer& player, const char* datei, double x, double y, double z)
{
    double dx = 0, dy = 0, dz = 0;
    // dx, dy and dz receive outputs nobody reads. Callers treat a returned id below 1 as a failed
    // insertion.
    return O2CLIB::ObjektEinfuegen(player, TALVDeklarationen::ObjektPfad + datei, x, y, z, 0, 0, 0, 0, 0, 0, dx, dy, dz);
}

void objektLoeschen(O2CPlayer& player, std::int32_t id)
{
    // Ids of 0 and below mean no object, so the placeholder and a cleared preview are skipped.
    if (id <= 0 || !player.ObjectExists(id)) return;
    player.CurrentObject(id);
    player.ObjectDelete();
}

// The three values of the plate's boxes in metres; a text that is no number or lies outside its
// box's range names the box and its range.
Knotenwahl::Ergebnis plattenWerte(const std::array<std::string, 3>& texte, std::array<double, 3>& werte)
{
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const Eingabefeld& feld = Knotenwahl::Plattenfeld(i);
        const auto v = feld.Lesen(texte[i]);
        // Stops at the first bad box and returns its index (0 to 2) with the box's message.
        if (!v) return Knotenwahl::Ergebnis::Fehler(feld.Meldung(), std::int32_t(i));
        // Boxes take millimetres: 250 typed for the height becomes 0.25.
        werte[i] = *v / 1000;
    }
    return {};
}

// The three clone offsets in millimetres, tested in the order dX, dY, dZ.
Knotenwahl::Ergebnis klonWerte(const std::array<std::string, 3>& texte, std::array<double, 3>& werte)
{
    // Each offset is bounded by plus or minus KlonGrenze millimetres. The values stay in
    // millimetres and are divided by 1000 where they are applied.
    static const std::array<Eingabefeld, 3> felder = {
        Eingabefeld{"Abstand dX", -Knotenwahl::KlonGrenze, Knotenwahl::KlonGrenze, " mm"},
        Eingabefeld{"Abstand dY", -Knotenwahl::KlonGrenze, Knotenwahl::KlonGrenze, " mm"},
        Eingabefeld{"Abstand dZ", -Knotenwahl::KlonGrenze, Knotenwahl::KlonGrenze, " mm"},
    };
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const auto v = felder[i].Lesen(texte[i]);
        if (!v) return Knotenwahl::Ergebnis::Fehler(felder[i].Meldung(), std::int32_t(i));
        werte[i] = *v;
    }
    return {};
}

// The new segment marked: the segment itself on the tab "Segmente", else its first element.
void neuesSegmentMarkieren(CWintergarten& wg, const SegmentZeiger& S)
{
    auto& umgebung = ModellUmgebung::Aktuell();
    TryStep::run([&] {
        // The other branch marks by the new segment's position, Count() after the add. A failure
        // in either branch is absorbed by TryStep.
        if (umgebung.SegmenteTabAktiv()) wg.MarkiereSegment(S);
        else umgebung.MarkiereFassadenelement(30, wg.Segmente.Count());
    });
}

} // namespace

const Eingabefeld& Knotenwahl::Plattenfeld(std::size_t i)
{
    using S = Modellgrenzen::Satz;
    // Built once from the Balkonplatte bounds for Hoehe, Dicke and dU.
    static const std::array<Eingabefeld, 3> felder = [] {
        std::array<Eingabefeld, 3> f = {
            Eingabefeld::Von("Höhe der Unterkante der Balkonplatte", S::Balkonplatte, "Hoehe", 1000, " mm"),
            Eingabefeld::Von("Dicke der Balkonplatte", S::Balkonplatte, "Dicke", 1000, " mm"),
            Eingabefeld::Von("Umriß vergrößern(+) / verkleinern(-)", S::Balkonplatte, "dU", 1000, " mm"),
        };
        // A plate typed in has a thickness; the model's bounds, which the template reader asks,
        // keep taking what older templates hold.
        f[1].unten = 0;
        // Only the thickness box changes: its lower bound becomes an open 0, so a typed 0 is
        // refused while any positive thickness within the upper bound passes.
        f[1].untenOffen = true;
        return f;
    }();
    // at throws for an index above 2.
    return felder.at(i);
}

// --- counters ------------------------------------------------------------------------------------

std::int32_t* Knotenwahl::zaehler()
{
    // Each picking mode has its own counter. Standard has none and gets nullptr.
    switch (modus) {
    case Modus::FreieFassade: return &ZaehlerFreieFassade;
    case Modus::FreieBauteile: return &ZaehlerFreieBauteile;
    case Modus::Balkonplatte: return &ZaehlerBalkonplatte;
    case Modus::Standard: break;
    }
    return nullptr;
}

std::int32_t Knotenwahl::Zaehler() const
{
    // zaehler only reads modus and hands out a pointer, so the cast lets this const getter reuse
    // it. Standard mode reads as 0.
    const std::int32_t* z = const_cast<Knotenwahl*>(this)->zaehler();
    return z ? *z : 0;
}

std::int32_t Knotenwahl::AnzahlGewaehlt() const
{
    // The lone placeholder counts as no pick. After Reset, for example, this returns 0.
    if (AusgewaehlteKnoten.size() == 1 && AusgewaehlteKnoten[0].PunktIndex == 0) return 0;
    return std::int32_t(AusgewaehlteKnoten.size());
}

// --- spheres and picking ---------------------------------------------------------------------------

void Knotenwahl::KnotenMarkieren(const CWintergarten& wg, O2CPlayer& player)
{
    // All counters restart because the spheres, and with them any picks, are rebuilt.
    ZaehlerFreieFassade = ZaehlerBalkonplatte = ZaehlerFreieBauteile = 0;
    std::vector<Knotenpunkt> kugeln;
    bool punkte = false;
    for (std::int32_t s = 1; s <= wg.Segmente.Count(); ++s) {
        const SegmentZeiger segment = wg.Segmente.Item(s);
        for (std::int32_t p = 1; p <= segment->getPunktCount(); ++p) {
            // Set for any point, even one whose sphere fails. Only a model without points keeps
            // the old KnotenKugeln.
            punkte = true;
            const SegmentPunkt& punkt = segment->Punkt(p);
            const double x = punkt.X, y = punkt.Y, z = punkt.Z;
            // A position shared by several segments gets one sphere, recorded with the first
            // segment and point that reached it.
            if (std::any_of(kugeln.begin(), kugeln.end(), [&](const Knotenpunkt& k) { return gleicherOrt(k, x, y, z); }))
                continue;
            const std::int32_t id = kugelEinfuegen(player, KugelBlau, x, y, z);
            if (id < 1) continue; // no sphere file: the point cannot be picked
            player.SetObjectFlags(id, KugelFlags);
            kugeln.push_back(Knotenpunkt{id, p, s, segment, false, x, y, z});
        }
    }
    if (!punkte) return;
    // Keeps the one-placeholder state when every sphere insertion failed.
    if (kugeln.empty()) kugeln.resize(1);
    KnotenKugeln = std::move(kugeln);
}

void Knotenwahl::KnotenEntmarkieren(O2CPlayer& player)
{
    // Each delete is guarded on its own, so one failure does not stop the rest.
    for (const Knotenpunkt& k : KnotenKugeln) TryStep::run([&] { objektLoeschen(player, k.ID); });
    KnotenKugeln.assign(1, Knotenpunkt{});
    AusgewaehlteKnoten.assign(1, Knotenpunkt{});
    // Along with both lists, any started clone is dropped.
    KlonAktiv = false;
}

void Knotenwahl::Reset(O2CPlayer& player)
{
    for (Knotenpunkt& k : KnotenKugeln) {
        // The placeholder has no sphere to recolour.
        if (k.PunktIndex == 0) continue;
        k.Markiert = false;
        TryStep::run([&] { KugelFaerben(player, k.ID, Blau); });
    }
    if (std::int32_t* z = zaehler()) *z = 0;
    AusgewaehlteKnoten.assign(1, Knotenpunkt{});
}

std::string Knotenwahl::Klick(std::int32_t id, O2CPlayer& player)
{
    if (id <= 0) return {};
    // A click on the preview sphere is noted in every mode. KlonVerschoben reports positions only
    // after this.
    if (id == ID_Klonpunkt) ManuelleKlonpunktVerschiebung = true;
    if (modus == Modus::Standard) return {};
    const std::int32_t c = Zaehler();
    // The counter is tested before the sphere lookup, so once the limit is reached every click is
    // refused with this text.
    if (modus == Modus::FreieFassade && c >= MaxFassadenpunkte) return tr("Maximal 9 Punkte möglich");
    // Unknown ids and spheres already marked give -1 and are ignored without a message.
    const std::int32_t i = FreieKugel(KnotenKugeln, id);
    if (i < 0) return {};
    if (modus == Modus::FreieFassade) {
        // Rules return untranslated text, which is translated here.
        const std::string verstoss = FreieFassadeRegel(AusgewaehlteKnoten, c, KnotenKugeln[std::size_t(i)]);
        if (!verstoss.empty()) return tr(verstoss.c_str());
    }
    waehlen(std::size_t(i), player);
    return {};
}

void Knotenwahl::waehlen(std::size_t i, O2CPlayer& player)
{
    // Recolouring may fail in the player; the pick is recorded anyway.
    TryStep::run([&] { KugelFaerben(player, KnotenKugeln[i].ID, Rot); });
    KnotenKugeln[i].Markiert = true;
    std::int32_t* z = zaehler();
    // With a counter of 0, the resize keeps size 1 and the placeholder is overwritten. With a
    // counter of 2, the list grows to 3 and the sphere goes to index 2.
    const std::int32_t c = z ? *z : AnzahlGewaehlt();
    AusgewaehlteKnoten.resize(std::size_t(c) + 1);
    AusgewaehlteKnoten[std::size_t(c)] = KnotenKugeln[i];
    if (z) *z = c + 1;
}

std::string Knotenwahl::FreieFassadeRegel(const std::vector<Knotenpunkt>& gewaehlt, std::int32_t c, const Knotenpunkt& n)
{
    // If the count is ahead of the list, there is nothing to test against and the point is
    // allowed.
    if (c >= 1 && std::int32_t(gewaehlt.size()) < c) return {};
    // The last allowed point must lie straight above or below the first, within Toleranz in X and
    // Y. For example, with a first point at (1,2,0), (1,2,3) passes and (1.1,2,3) is refused.
    if (c == MaxFassadenpunkte - 1) {
        const Knotenpunkt& p1 = gewaehlt[0];
        if (std::fabs(n.X - p1.X) > Toleranz || std::fabs(n.Y - p1.Y) > Toleranz)
            return "Wenn der letzte Punkt nicht senkrecht über dem ersten Punkt liegt, sind maximal 8 Punkte möglich";
    }
    // The first two points only set the base line and are not checked.
    if (c < 2) return {};
    const Knotenpunkt& p1 = gewaehlt[0];
    const Knotenpunkt& p2 = gewaehlt[1];
    // Compared in single precision: a point lower than the lower of the first two is refused.
    if (float(n.Z) < float(std::min(p1.Z, p2.Z)))
        return "Alle weiteren Punkte müssen höher liegen als die ersten beiden Punkte";
    // The point must lie in the vertical plane through p1 and p2.
    if (abstandVonGerade(p1, p2, n) > float(Toleranz))
        return "Alle weiteren Punkte müssen in einer senkrechten Ebene mit den ersten beiden Punkten liegen";
    const double w = planAbstand(p1, p2);
    // Keeps the point within the base width. For example, with a width of 4, a point 4.5 from p1
    // is outside.
    if (planAbstand(n, p2) > w + Toleranz || planAbstand(n, p1) > w + Toleranz)
        return "Punkt 1 und Punkt 2 bestimmen die Breite der neuen Fassade. Alle weiteren Punkte müssen innerhalb "
               "dieser Begrenzungen liegen.";
    // From the fourth pick on, each point must be no closer to p2 than the previous pick, so the
    // outline runs one way round.
    if (c >= 3 && planAbstand(n, p2) < planAbstand(gewaehlt[std::size_t(c - 1)], p2))
        return "Die Punkte bitte in der richtigen Reihenfolge anklicken (Uhrzeigersinn oder Gegenrichtung).";
    return {};
}

void Knotenwahl::KugelFaerben(O2CPlayer& player, std::int32_t id, std::int32_t rgb)
{
    player.CurrentObject(id);
    std::int32_t farbe = 0, zweite = 0, flags = 0;
    float f1 = 0, f2 = 0, f3 = 0, transparenz = 0;
    // Works on the object's last material. If that cannot be read, the sphere keeps its colour.
    if (!player.GetMaterial(player.GetMaterialCount() - 1, farbe, zweite, f1, f2, f3, transparenz, flags)) return;
    // Both colours become rgb; the other read values are written back unchanged.
    player.SetMaterial(player.GetMaterialCount() - 1, rgb, rgb, f1, f2, f3, transparenz, flags, 1.01f);
    player.ObjectShow(false);
    player.ObjectShow(true);
}

std::int32_t Knotenwahl::FreieKugel(const std::vector<Knotenpunkt>& kugeln, std::int32_t id)
{
    for (std::size_t i = 0; i < kugeln.size(); ++i)
        if (kugeln[i].ID == id && !kugeln[i].Markiert) return std::int32_t(i);
    return -1;
}

std::int32_t Knotenwahl::MindestPunkte(const std::string& punkte)
{
    // Only the last character is read, so counts are single digits. "3" gives 3, ">2" gives 3 and
    // ">1" gives 2. An empty text or a non-digit gives 0, which lets any count pass.
    if (punkte.empty() || punkte.back() < '0' || punkte.back() > '9') return 0;
    const std::int32_t zahl = punkte.back() - '0';
    // "more than n" asks for n + 1: a floor needs an outline, a gutter a path.
    return punkte.front() == '>' ? zahl + 1 : zahl;
}

std::string Knotenwahl::GlasTextur(std::int32_t eintrag)
{
    const auto& texturen = TALVDeklarationen::WintergartenTexturen;
    // Entries are 1-based list positions. 0, or a position beyond the table, means no glass.
    if (eintrag <= 0 || std::size_t(eintrag) > texturen.size()) return {};
    // The row's second column plus ".bmp" forms the texture name.
    return texturen[std::size_t(eintrag - 1)][1] + ".bmp";
}

// --- "Fertig" ---------------------------------------------------------------------------------------

Knotenwahl::Ergebnis Knotenwahl::freiesSegment(CWintergarten& wg, const std::string& was, const std::string& glas,
                                               double transparenz, const std::function<bool(CSegment&)>& ausstatten)
{
    try {
        // A false return without an exception gives a failed Ergebnis with no text and index -1.
        if (!wg.FreiesSegmentHinzufuegen(was, glas, transparenz, ausstatten)) return {false, {}, -1};
    } catch (const TalvError& e) {
        // TalvError carries its text in description; other exceptions give what().
        return Ergebnis::Fehler(e.description);
    } catch (const std::exception& e) {
        return Ergebnis::Fehler(e.what());
    }
    // The new segment is taken to be the last in the list.
    neuesSegmentMarkieren(wg, wg.Segmente.Item(wg.Segmente.Count()));
    return {};
}

Knotenwahl::Ergebnis Knotenwahl::FreieFassadeFertig(CWintergarten& wg)
{
    if (AnzahlGewaehlt() < 3) return zuWenigePunkte("3", "für die freie Fassade");
    return freiesSegment(wg, "FreieFassade", "", 0, [this](CSegment& S) {
        // The added segment must already hold a facade; the picks are appended to its first one.
        if (S.Fassaden.Count() == 0)
            throw TalvError(TalvErrorNr::Allgemein, tr("Die freie Fassade hat keine Fassade."), "FreieFassadeFertig");
        CFassade& F = *S.Fassaden.Item(1);
        for (const Knotenpunkt& k : AusgewaehlteKnoten) {
            // Each pick becomes a row of KnotenEintraege values in a flat list, with the marked
            // flag set to true.
            const KnotenWert werte[CFassade::KnotenEintraege] = {k.ID, k.PunktIndex, k.SegmentIndex, k.Segment,
                                                                 true, k.X, k.Y, k.Z};
            F.Knoten.insert(F.Knoten.end(), std::begin(werte), std::end(werte));
        }
        // Dimensions are derived only after all points are in.
        S.FreieFassadeAbmessungenAktualisieren(F);
        return true;
    });
}

Knotenwahl::Ergebnis Knotenwahl::FreiesBauteilFertig(CWintergarten& wg, O2CPlayer& player, const std::string& kennung,
                                                     const std::string& punkte, std::int32_t glasEintrag,
                                                     const std::string& transparenz)
{
    // Measured against MindestPunkte, so ">2" needs three picks.
    if (AnzahlGewaehlt() < MindestPunkte(punkte))
        return zuWenigePunkte(punkte, "für diese Bauteilart");
    std::string glas;
    double durchsicht = 0;
    if (glasEintrag > 0) {
        glas = GlasTextur(glasEintrag);
        // Transparency is read only when a glass is chosen. Otherwise it stays 0 and the text is
        // ignored; an error here names box 0.
        static const Eingabefeld feld{"Transparenz", 0.01, 1, ""};
        const auto v = feld.Lesen(transparenz);
        if (!v) return Ergebnis::Fehler(feld.Meldung(), 0);
        durchsicht = *v;
    }
    Ergebnis e = freiesSegment(wg, kennung, glas, durchsicht, [this](CSegment& S) {
        for (const Knotenpunkt& k : AusgewaehlteKnoten) {
            // Nodes start at the origin and keep their source segment in Tag and the point index
            // in V.
            const auto knoten = S.Knoten.Add(0, 0, 0);
            knoten->Tag = k.Segment;
            knoten->V = k.PunktIndex;
        }
        // The construction reports its own failure.
        return S.Aktualisieren();
    });
    // Of the Fertig methods, only this one resets the picks itself, and only on success.
    if (e.ok) Reset(player);
    return e;
}

Knotenwahl::Ergebnis Knotenwahl::BalkonplatteFertig(CWintergarten& wg, const std::array<std::string, 3>& texte)
{
    if (AnzahlGewaehlt() < 3) return zuWenigePunkte("3", "für die Balkonplatte");
    std::array<double, 3> werte{};
    if (Ergebnis e = plattenWerte(texte, werte); !e.ok) return e;
    ColPunkt umriss;
    for (const Knotenpunkt& k : AusgewaehlteKnoten) {
        // Each outline point takes the pick's plan position at the typed height, not the pick's
        // own Z.
        const auto p = umriss.Add(k.X, k.Y, werte[0]);
        p->Tag = k.Segment;
        p->Tag2 = k.PunktIndex;
        // Tag, Tag2 and V keep the source segment, the point index and the segment index.
        p->V = k.SegmentIndex;
    }
    // Checked before the plate is added, so a refused outline changes nothing. Index 2 points at
    // the dU box.
    if (!CBalkonplatte::UmrissMoeglich(umriss, werte[2]))
        return Ergebnis::Fehler(tr("Darstellung der Balkonplatte so nicht möglich."), 2);
    // A new plate is appended, while the update and text methods only ever use the first plate.
    const auto platte = wg.Balkone.Add();
    platte->Hoehe = werte[0], platte->Dicke = werte[1], platte->dU = werte[2];
    platte->Poly = umriss;
    ModellUmgebung::Aktuell().Geaendert();
    // The model is flagged as changed even if rebuilding the plates fails.
    TryStep::run([&] { wg.BalkoneAktualisieren(); });
    return {};
}

Knotenwahl::Ergebnis Knotenwahl::BalkonplatteAktualisieren(CWintergarten& wg, const std::array<std::string, 3>& texte)
{
    // With no plate there is nothing to update, and this counts as success.
    if (wg.Balkone.Count() == 0) return {};
    std::array<double, 3> werte{};
    if (Ergebnis e = plattenWerte(texte, werte); !e.ok) return e;
    const auto platte = wg.Balkone.Item(1);
    if (!CBalkonplatte::UmrissMoeglich(platte->Poly, werte[2]))
        return Ergebnis::Fehler(tr("Darstellung der Balkonplatte so nicht möglich."), 2);
    platte->Hoehe = werte[0], platte->Dicke = werte[1], platte->dU = werte[2];
    // The outline follows the new height; its plan positions stay as picked.
    for (const auto& p : platte->Poly) p->Z = platte->Hoehe;
    ModellUmgebung::Aktuell().Geaendert();
    TryStep::run([&] { wg.BalkoneAktualisieren(); });
    return {};
}

void Knotenwahl::BalkonplattenLoeschen(CWintergarten& wg)
{
    if (wg.Balkone.Count() == 0) return;
    // Runs backwards so Remove does not shift the indexes still to visit.
    for (std::int32_t i = wg.Balkone.Count(); i >= 1; --i) {
        // Hiding may fail; the plate is removed anyway.
        TryStep::run([&] { wg.Balkone.Item(i)->Hide(); });
        wg.Balkone.Remove(i);
    }
    ModellUmgebung::Aktuell().Geaendert();
}

std::array<std::string, 3> Knotenwahl::BalkonplattenTexte(const CWintergarten& wg)
{
    if (wg.Balkone.Count() == 0) return {};
    const auto platte = wg.Balkone.Item(1);
    // Whole tenths of a millimetre: the metres' binary rest must not show as digits.
    const auto mm = [](double m) { return Zahlen::ZahlAlsText(std::round(m * 10000) / 10); };
    // For example, a height of 0.2500000001 m gives round(2500.000001) / 10 = 250.
    return {mm(platte->Hoehe), mm(platte->Dicke), mm(platte->dU)};
}

// --- cloning -------------------------------------------------------------------------------------------

Knotenwahl::Ergebnis Knotenwahl::KlonStarten()
{
    // Cloning needs exactly one real pick; the placeholder alone is refused.
    if (AusgewaehlteKnoten.size() != 1 || AusgewaehlteKnoten[0].PunktIndex == 0)
        return Ergebnis::Fehler(tr("Es muss genau ein Punkt markiert sein."));
    const Knotenpunkt& k = AusgewaehlteKnoten[0];
    // lock() gives null once the segment is gone, and then the stored index is 0.
    const SegmentZeiger segment = k.Segment.lock();
    // Only indexes are kept, so klonBasis looks the base point up afresh each time.
    SegmentIndex_zuKlonen = segment ? segment->GetIndex() : 0;
    PunktIndex_zuKlonen = k.PunktIndex;
    KlonAktiv = true;
    return {};
}

bool Knotenwahl::klonBasis(const CWintergarten& wg, double& x, double& y, double& z) const
{
    // False when the lookup throws. Callers then leave the preview and the texts as they are.
    return TryStep::run([&] {
        const SegmentZeiger segment = wg.Segmente.Item(SegmentIndex_zuKlonen);
        x = segment->getPunktX(PunktIndex_zuKlonen);
        y = segment->getPunktY(PunktIndex_zuKlonen);
        z = segment->getPunktZ(PunktIndex_zuKlonen);
    });
}

void Knotenwahl::vorschauLoeschen(O2CPlayer& player)
{
    TryStep::run([&] { objektLoeschen(player, ID_Klonpunkt); });
    ID_Klonpunkt = 0;
}

Knotenwahl::Ergebnis Knotenwahl::KlonVorschau(CWintergarten& wg, O2CPlayer& player, const std::array<std::string, 3>& texte)
{
    const DialogKamera kamera(&wg);
    std::array<double, 3> d{};
    // Offsets are checked before anything is deleted, so a bad box keeps the old preview.
    if (Ergebnis e = klonWerte(texte, d); !e.ok) return e;
    double x = 0, y = 0, z = 0;
    // Without a base point, the old preview stays and success is returned.
    if (!klonBasis(wg, x, y, z)) return {};
    vorschauLoeschen(player);
    TryStep::run([&] {
        // Millimetre offsets are added to the base point divided by 1000: a dX of 500 moves the
        // preview 0.5 along X.
        const std::int32_t id = kugelEinfuegen(player, KugelGruen, x + d[0] / 1000, y + d[1] / 1000, z + d[2] / 1000);
        // On failure, ID_Klonpunkt stays 0 as vorschauLoeschen left it.
        if (id < 1) return;
        ID_Klonpunkt = id;
        player.SetObjectFlags(id, KlonkugelFlags);
    });
    return {};
}

Knotenwahl::Ergebnis Knotenwahl::KlonOK(CWintergarten& wg, O2CPlayer& player, const std::array<std::string, 3>& texte)
{
    std::array<double, 3> d{};
    if (Ergebnis e = klonWerte(texte, d); !e.ok) return e;
    const DialogKamera kamera(&wg);
    SegmentZeiger segment;
    try {
        segment = wg.Segmente.Item(SegmentIndex_zuKlonen);
        // The clone stores only the offset and, in U, the source point index.
        const auto klon = segment->KlonPunkte.Add(d[0] / 1000, d[1] / 1000, d[2] / 1000);
        klon->U = PunktIndex_zuKlonen;
        try {
            wg.LetztenKlonPunktAnwendenAufSegment(*segment);
        } catch (...) {
            // A point the store cannot take is not kept either.
            segment->KlonPunkte.Remove(segment->KlonPunkte.Count());
            throw;
        }
    } catch (const TalvError& e) {
        return Ergebnis::Fehler(e.description);
    }
    ModellUmgebung::Aktuell().Geaendert();
    // After a kept clone the spheres are rebuilt from the model, so the new point gets its own
    // sphere once the preview is gone.
    KnotenEntmarkieren(player);
    vorschauLoeschen(player);
    KnotenMarkieren(wg, player);
    KlonAktiv = false;
    return {};
}

void Knotenwahl::KlonAbbrechen(O2CPlayer& player)
{
    KlonAktiv = false;
    // An ID of 0 means there is no preview to delete.
    if (ID_Klonpunkt != 0) vorschauLoeschen(player);
}

std::array<std::optional<std::string>, 3> Knotenwahl::KlonVerschoben(std::int32_t id, const CWintergarten& wg,
                                                                     const O2CPlayer& player) const
{
    std::array<std::optional<std::string>, 3> texte;
    // Only the clicked preview sphere reports offsets; in every other case all three entries stay
    // empty.
    if (id <= 0 || !ManuelleKlonpunktVerschiebung || id != ID_Klonpunkt || !player.ObjectExists(id)) return texte;
    double basis[3] = {};
    if (!klonBasis(wg, basis[0], basis[1], basis[2])) return texte;
    // The player gives single-precision positions, and each axis's offset from the base point goes
    // through Zahlen::Millimeter.
    const float lage[3] = {player.GetObjectX(id), player.GetObjectY(id), player.GetObjectZ(id)};
    for (std::size_t a = 0; a < 3; ++a)
        TryStep::run([&] { texte[a] = std::to_string(Zahlen::Millimeter(double(lage[a]) - basis[a])); });
    return texte;
}
