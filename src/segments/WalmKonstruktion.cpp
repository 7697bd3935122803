/*
 * Implements the steps of the hipped frame that every hipped model calls in order. Registrieren
 * wraps a model so that a build either completes or is undone: a Sicherung snapshot is taken
 * first, the model runs inside LeantoRahmen::Absichern, and the overhang pair is checked
 * afterwards. The checking helpers stop a build before anything changes by raising a translated
 * TalvError through fehler. The point helpers fill the 1-based point tables. The bar helpers stamp
 * the Walm family onto LeantoRahmen requests. FussbodenUndFassaden hands verknuepfen to the facade
 * builder so each new facade is linked as it is added.
 */
#include "segments/WalmKonstruktion.h"

#include "core/FunktionenUebersetzung.h"
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "geometry/Rechengenauigkeit.h"
#include "model/CFassade.h"
#include "model/CWintergarten.h"
#include "model/SegmentParameter.h"
#include "platform/common/TalvError.h"

#include <cmath>
#include <string>

namespace WalmKonstruktion {
namespace {

// Source name carried by every TalvError this file raises.
constexpr const char* Quelle = "WalmKonstruktion";
// No piece of a conservatory comes near a kilometre; beyond it single precision loses the millimetre.
constexpr double GroessteLaenge = 1000;

// Translates the German text before raising; being noreturn, a call ends its branch.
[[noreturn]] void fehler(const std::string& text)
{
    throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze(text), Quelle);
}

// What a build writes into the segment and the chain besides its parts, kept until it completes;
// the facades it added go again.
class Sicherung {
public:
    // Records the facade count at construction so that only facades added later are removed again.
    explicit Sicherung(CSegment& s) : s_(s), stand_(s), fassaden_(s.Fassaden.Count()) {}
    // Removes the last facade (1-based index Count) until the recorded count is reached, then
    // restores the snapshot. For example, 3 facades at the start plus 2 added means facade 5 and
    // then facade 4 are removed.
    void Zurueckholen()
    {
        while (s_.Fassaden.Count() > fassaden_) s_.Fassaden.Remove(s_.Fassaden.Count());
        stand_.Zurueck(s_);
    }

private:
    CSegment& s_;
    CSegment::Baustand stand_;
    std::int32_t fassaden_;
};

// The facade of the chain neighbour that a new outer facade joins: the neighbour's first facade
// on the left side, its last on the right side; none without a neighbour or facades. The chain
// ends already name the new segment while it is built, so the neighbour is taken from the chain.
std::shared_ptr<CFassade> nachbarfassade(const CSegment& s, bool links)
{
    // A left piece joins the segment held as its right neighbour, and a right piece joins its left
    // one. A chain end that names the segment itself counts as no neighbour.
    const auto nachbar = (links ? s.Rechtsdaneben : s.Linksdaneben).lock();
    if (!nachbar || nachbar.get() == &s || nachbar->Fassaden.Count() == 0) return nullptr;
    return nachbar->Fassaden.Item(links ? 1 : nachbar->Fassaden.Count());
}

// Called once for each facade the builder adds, with its 1-based Index; anzahl is the count of
// facade tuples.
void verknuepfen(CSegment& s, CFassade& f, bool links, std::int32_t anzahl)
{
    // Takes the shared pointer from the collection, since only a reference to f is given.
    const auto neu = s.Fassaden.Item(f.Index);
    if (f.Index > 1) {
        const auto vorige = s.Fassaden.Item(f.Index - 1);
        neu->Linksdaneben = vorige;
        vorige->Rechtsdaneben = neu;
    }
    // The inner end facade (first on the left side, last on the right) keeps no link past the
    // piece. For example, on the left side with anzahl 3, facade 1 has no left link, 2 and 3 link
    // back to their predecessors, and 3 joins the neighbour's first facade.
    if (links && f.Index == 1) neu->Linksdaneben.reset();
    if (!links && f.Index == anzahl) neu->Rechtsdaneben.reset();
    const bool aussen = links ? f.Index == anzahl : f.Index == 1;
    if (!aussen) return;
    if (const auto nachbar = nachbarfassade(s, links)) {
        // Each comma expression sets the link in both directions.
        if (links) neu->Rechtsdaneben = nachbar, nachbar->Linksdaneben = neu;
        else neu->Linksdaneben = nachbar, nachbar->Rechtsdaneben = neu;
    }
}

} // namespace

void Registrieren(std::initializer_list<std::string> namen, SegmentModelle::Seite seite,
                  SegmentModelle::Modellfunktion modell)
{
    SegmentModelle::Registrieren(namen, seite, [modell](CSegment& s, const std::string& wo) {
        // Snapshot before the model writes anything, so a failure can return to this state.
        Sicherung sicherung(s);
        try {
            LeantoRahmen::Absichern(s, [&] {
                // Overhangs are read before the model runs because a model may rewrite them; the
                // check compares against these inputs.
                const double li = s.DachueberstandLi, re = s.DachueberstandRe;
                modell(s, wo);
                if (const auto fehler = SegmentParameter::UeberstandFehler(s, li, re); !fehler.empty())
                    throw TalvError(TalvErrorNr::Allgemein, fehler, Quelle);
            });
        } catch (...) {
            sicherung.Zurueckholen();
            throw;
        }
    });
}

void MassePruefen(std::initializer_list<Mass> masse)
{
    // The first failing check raises, so later values are not examined. The Endlich rule gets only
    // the finiteness and size checks.
    for (const Mass& m : masse) {
        const std::string name = std::string("„") + m.name + "“";
        if (!std::isfinite(m.wert)) fehler("Das Maß " + name + " ist keine Zahl.");
        // The limit is 1000 m in either sign; for example, a value of −1200 fails here.
        if (std::fabs(m.wert) > GroessteLaenge) fehler("Das Maß " + name + " ist zu groß.");
        if (m.regel == Regel::Positiv && m.wert <= 0) fehler("Das Maß " + name + " muss größer als 0 sein.");
        if (m.regel == Regel::NichtNegativ && m.wert < 0) fehler("Das Maß " + name + " darf nicht negativ sein.");
    }
}

void FeldmassePruefen(const ColZahl& feldmasse, const char* name)
{
    // Bay sizes are in millimetres, so the limit is 1000 × 1000 = 1 000 000. A NaN fails the
    // isfinite test.
    for (std::int32_t i = 1; i <= feldmasse.Count(); ++i) {
        const double v = feldmasse.Item(i);
        if (!std::isfinite(v) || v < 0 || v > GroessteLaenge * 1000)
            fehler(std::string("Ein Feldmaß der Teilung „") + name + "“ ist ungültig.");
    }
}

void TeilerPruefen(double teiler, const char* was)
{
    // The negated comparison also refuses NaN, for which every comparison is false.
    if (!(std::fabs(teiler) > 1e-9)) fehler(std::string("Die Geometrie ist entartet: ") + was + " ist 0.");
}

void Punkte(CSegment& s, std::initializer_list<SegmentPunkt> punkte)
{
    std::int32_t i = 0;
    // Points are stored from index 1; after the loop i is the point count.
    for (const SegmentPunkt& p : punkte) s.SegmentPunkte[static_cast<std::size_t>(++i)] = p;
    s.anzSegmentPunkte = i;
    s.anzUeberstandPunkte = i;
    // The overhang table starts as a copy of each point as s.Punkt reads it; later steps move the
    // eaves points.
    for (std::int32_t k = 1; k <= i; ++k) s.UeberstandPunkte[static_cast<std::size_t>(k)] = s.Punkt(k);
}

float Neigung(const CSegment& s, std::int32_t von, std::int32_t nach)
{
    const auto& a = s.Punkt(von);
    const auto& b = s.Punkt(nach);
    return static_cast<float>(O2cGenFuncs::WinkelZ(a.X, a.Y, a.Z, b.X, b.Y, b.Z));
}

// Degrees are converted to radians. For example, dn 30° and ueberstand 0.2 give tan 30° × 0.2 ≈
// 0.115.
double Absenkung(float dn, double ueberstand)
{
    return std::tan(static_cast<double>(dn) / 180.0 * Rechengenauigkeit::Pi) * ueberstand;
}

SegmentPunkt& Ueberstand(CSegment& s, std::int32_t i)
{
    LeantoRahmen::Ueberstand(s, i); // checks the index
    return s.UeberstandPunkte[static_cast<std::size_t>(i)];
}

void Rinnenpunkte(CSegment& s, std::initializer_list<std::int32_t> ueberstandPunkte)
{
    std::int32_t k = 0;
    // k counts from 1 in the order given; each index is checked by Ueberstand before it is copied.
    for (const std::int32_t i : ueberstandPunkte) s.RinnenPunkte[static_cast<std::size_t>(++k)] = Ueberstand(s, i);
    s.anzRpunkte = k;
}

void Anschluesse(CSegment& s, SegmentPunkt links, double linksWz, SegmentPunkt rechts, double rechtsWz)
{
    // Integer division: 10 points give 5 floor points, and 7 give 3.
    s.AnzFussbodenPunkte = s.anzSegmentPunkte / 2;
    s.AnschlussRX = rechts.X, s.AnschlussRY = rechts.Y, s.AnschlussRWz = rechtsWz;
    s.AnschlussLX = links.X, s.AnschlussLY = links.Y, s.AnschlussLWz = linksWz;
    s.AnschlussRVorhanden = s.AnschlussLVorhanden = true;
}

double Abstand(const SegmentPunkt& a, const SegmentPunkt& b) { return MathModule::Abstand2D(a.X, a.Y, b.X, b.Y); }

SegmentPunkt Lot(const SegmentPunkt& p, const SegmentPunkt& a, const SegmentPunkt& b)
{
    SegmentPunkt f;
    double d = 0;
    // Only the foot point is returned; the distance d written by the call is dropped.
    O2cGenFuncs::LotAufGerade(p.X, p.Y, a.X, a.Y, b.X, b.Y, f.X, f.Y, d);
    return f;
}

SegmentPunkt Schnitt(const SegmentPunkt& a1, const SegmentPunkt& a2, const SegmentPunkt& b1, const SegmentPunkt& b2,
                     SegmentPunkt vorgabe)
{
    double z = 0;
    bool parallel = false;
    // All Z values are passed as 0. The call writes X and Y into the copy vorgabe, and its Z stays
    // as the caller gave it.
    MathModule::SchnittpunktGeraden3D(a1.X, a1.Y, 0, a2.X, a2.Y, 0, b1.X, b1.Y, 0, b2.X, b2.Y, 0, vorgabe.X, vorgabe.Y,
                                      z, parallel);
    return vorgabe;
}

BalkenRollen::Auftrag Auftrag(const CSegment& s, BalkenRollen::Rolle rolle, const SegmentPunkt& a,
                              const SegmentPunkt& b, BalkenRollen::Seite seite)
{
    // The lean-to request supplies the angle, pitch and geometry; only the family is replaced.
    auto auftrag = LeantoRahmen::Auftrag(s, rolle, a, b, seite);
    auftrag.familie = BalkenRollen::Familie::Walm;
    return auftrag;
}

BalkenRollen::Auftrag Riegel(const CSegment& s, const SegmentPunkt& a, const SegmentPunkt& b, float drehung,
                             BalkenRollen::Familie familie)
{
    // Built as a roof transom on the middle side; the family is then set from the parameter, so
    // the default Walm overwrite does not stick.
    auto auftrag = Auftrag(s, BalkenRollen::Rolle::Dachriegel, a, b);
    auftrag.familie = familie;
    auftrag.DN = -drehung; // the emitter turns a transom by minus the pitch it is given
    return auftrag;
}

BalkenRollen::Auftrag Stuetze(const CSegment& s, BalkenRollen::Rolle rolle, const SegmentPunkt& fuss,
                              const SegmentPunkt& kopf, BalkenRollen::Seite seite, double winkel)
{
    auto auftrag = Auftrag(s, rolle, fuss, kopf, seite);
    auftrag.WinkelZbeiSenkr = winkel;
    return auftrag;
}

void Balken(CSegment& s, const BalkenRollen::Auftrag& auftrag, bool schalter)
{
    LeantoRahmen::Balken(s, auftrag, schalter);
}

void Traufen(CSegment& s, const std::vector<BalkenRollen::Auftrag>& traufen)
{
    // Checked before any beam is made, since the emitter needs the conservatory.
    if (!s.TALV) fehler("Segment ohne Wintergarten");
    BalkenRollen::ErzeugenBalkenZuerst(s.Einzelteile, *s.TALV, traufen, s.MitTraufe != 0);
}

std::vector<double> Teilung(const ColZahl& feldmasse, std::int32_t anzahl, double bezugsmass, Zaehlung zaehlung)
{
    // An Abwaerts fraction t becomes 1 − t, but only when bay sizes are given, so an even division
    // keeps counting up. For example, 0.25 and 0.6 become 0.75 and 0.4.
    auto anteile = LeantoRahmen::Teilungsanteile(feldmasse, anzahl, bezugsmass);
    if (zaehlung == Zaehlung::Abwaerts && feldmasse.Count() > 0)
        for (double& t : anteile) t = 1 - t;
    return anteile;
}

void Glas(CSegment& s, std::initializer_list<std::initializer_list<std::int32_t>> ebenen)
{
    // One Dachglas call per plane, in the order listed.
    for (const auto& ebene : ebenen) LeantoRahmen::Dachglas(s, ebene);
}

void FussbodenUndFassaden(CSegment& s, const std::string& wo, const std::vector<LeantoRahmen::Fassadentupel>& tupel)
{
    // The floor is laid before the facades. Only a wo exactly equal to SegmentModelle::Links
    // selects left-side linking.
    LeantoRahmen::Fussboden(s);
    const bool links = wo == SegmentModelle::Links;
    const auto anzahl = static_cast<std::int32_t>(tupel.size());
    LeantoRahmen::FassadenAnlegen(s, tupel, [&](CFassade& f) { verknuepfen(s, f, links, anzahl); });
}

} // namespace WalmKonstruktion
