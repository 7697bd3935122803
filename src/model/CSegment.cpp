// The segment's point store, its place in the collection, clone points and construction.
#include "model/CSegment.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Zahlen.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"

#include <string>

namespace {
constexpr long IndexAusserhalb = ColPunktFehler::IndexAusserhalb;
} // namespace

std::int32_t CSegment::AddPunkt(double x, double y, double z)
{
    if (anzSegmentPunkte >= MaxPunkte)
        throw TalvError(IndexAusserhalb, "Mehr als " + std::to_string(MaxPunkte) + " Segmentpunkte", "CSegment.AddPunkt");
    SegmentPunkte[static_cast<std::size_t>(++anzSegmentPunkte)] = {x, y, z};
    return 0;
}

const SegmentPunkt& CSegment::punkt(const Punktspeicher& speicher, std::int32_t anzahl, double index,
                                    const char* quelle) const
{
    // A point index beyond the current count names a point of an earlier construction (or of a
    // removed clone): that is a broken reference, not a value to read.
    const auto i = Zahlen::CLng(index);
    if (i < 1 || i > anzahl)
        throw TalvError(IndexAusserhalb,
                        "Punkt " + std::to_string(i) + " fehlt im Segment \"" + Bezeichnung + "\" (" +
                            std::to_string(anzahl) + " Punkte)",
                        quelle);
    return speicher[static_cast<std::size_t>(i)];
}

const SegmentPunkt& CSegment::Punkt(double index) const
{
    return punkt(SegmentPunkte, anzSegmentPunkte, index, "CSegment.getPunkt");
}
const SegmentPunkt& CSegment::RPunkt(double index) const
{
    return punkt(RinnenPunkte, anzRpunkte, index, "CSegment.getRPunkt");
}

double CSegment::getPunktX(double index) const { return Punkt(index).X; }
double CSegment::getPunktY(double index) const { return Punkt(index).Y; }
double CSegment::getPunktZ(double index) const { return Punkt(index).Z; }
double CSegment::getRPunktX(double index) const { return RPunkt(index).X; }
double CSegment::getRPunktY(double index) const { return RPunkt(index).Y; }
double CSegment::getRPunktZ(double index) const { return RPunkt(index).Z; }

std::int32_t CSegment::GetIndex() const { return TALV ? TALV->Segmente.PositionVon(this) : 0; }

void CSegment::KlonPunktAnwenden(std::int32_t i)
{
    const auto klon = KlonPunkte.Item(i);
    const auto& basis = Punkt(klon->U);
    AddPunkt(basis.X + klon->X, basis.Y + klon->Y, basis.Z + klon->Z);
}

void CSegment::KlonPunkteAnwenden()
{
    // A clone may copy an earlier clone: each one is appended before the next is read.
    const auto n = KlonPunkte.Count();
    for (std::int32_t i = 1; i <= n; ++i) KlonPunktAnwenden(i);
}

namespace {

// The message names the operation that failed: the placement reports itself, every other
// failure of a construction is the construction's.
// The step that failed, and on a second line what went wrong (a refused division, a broken
// point reference), so that the user can mend the value.
std::string fehlermeldung(const TalvError* fehler)
{
    const bool platzierung = fehler && fehler->source == CSegment::QuelleDrehVerschieb;
    std::string text = Funktionen::Uebersetze(platzierung ? "Fehler in DrehVerschieb" : "Fehler in TALV-Konstruieren");
    if (fehler && !fehler->description.empty()) text += "\n" + fehler->description;
    return text;
}

} // namespace

void CSegment::modellAusfuehren(const std::string& wo)
{
    // The free facade is the model's own procedure; every other model comes from the table.
    if (Bezeichnung == "FreieFassade") {
        Konstruiere_FreieFassade(wo);
        return;
    }
    if (const auto modell = SegmentModelle::Suchen(Bezeichnung, wo)) modell(*this);
}

bool CSegment::Konstruieren(const std::string& wo, const std::string& zusatz)
{
    const auto melden = [&](const TalvError* e) {
        ModellUmgebung::Aktuell().Nachricht(fehlermeldung(e) + (zusatz.empty() ? "" : "\n" + zusatz));
    };
    try {
        DachFeldPolys.Leeren();
        modellAusfuehren(wo);
        KlonPunkteAnwenden();
        return true;
    } catch (const TalvError& e) {
        // What the model built before the failure stays; the clone points are not applied.
        melden(&e);
    } catch (...) {
        melden(nullptr);
    }
    return false;
}
