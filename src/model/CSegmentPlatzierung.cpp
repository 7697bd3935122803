// Placing a computed segment on the chain: turning and shifting its stores and connections onto
// the conservatory's building point of its side, then moving that building point outwards.
#include "model/CSegment.h"
#include "model/CWintergarten.h"

#include "core/TALVDeklarationen.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "platform/common/TalvError.h"

#include <cmath>
#include <exception>

namespace {

void pruefeAnzahl(std::int32_t anzahl, const char* speicher)
{
    if (anzahl < 0 || anzahl > CSegment::MaxPunkte)
        throw TalvError(TalvErrorNr::Allgemein, std::string("Ungültige Punktzahl im Speicher ") + speicher,
                        CSegment::QuelleDrehVerschieb);
}

template <typename Fn>
void fuerAllePunkte(CSegment& s, Fn&& fn)
{
    for (auto [speicher, anzahl] : {std::pair{&s.SegmentPunkte, s.anzSegmentPunkte},
                                    std::pair{&s.UeberstandPunkte, s.anzUeberstandPunkte},
                                    std::pair{&s.RinnenPunkte, s.anzRpunkte}})
        for (std::int32_t i = 1; i <= anzahl; ++i) {
            auto& p = (*speicher)[static_cast<std::size_t>(i)];
            fn(p.X, p.Y);
        }
    fn(s.AnschlussLX, s.AnschlussLY);
    fn(s.AnschlussRX, s.AnschlussRY);
}

bool endlich(const CSegment& s)
{
    for (const double v : {s.wz, s.wz2, s.UrsprungsX, s.UrsprungsY, s.UrsprungsWZ, s.AnschlussLX, s.AnschlussLY,
                           s.AnschlussLWz, s.AnschlussRX, s.AnschlussRY, s.AnschlussRWz})
        if (!std::isfinite(v)) return false;
    return true;
}

} // namespace

// Templates up to "3.05" stored the direction of each segment; later ones store the extra angle
// and derive the direction from the chain. Only a version read from such a template keeps the
// stored directions. A conservatory without a version (its builder never learnt the program's
// version) is a new one: were it taken for an old template, every added segment would keep its
// direction 0 and ignore the turns of the chain, such as a free corner's.
bool CWintergarten::RichtungenGespeichert() const
{
    static const std::string LetzteVersionMitRichtung = "3.05";
    return !FileVersion.empty() && FileVersion <= LetzteVersionMitRichtung;
}

void CSegment::DrehVerschieb(const std::string& wo)
{
    // A failed placement leaves the segment somewhere off the chain: the model must not go on
    // building parts on it, so the failure goes up to the construction, which reports it once.
    try {
        platzieren(wo);
    } catch (const TalvError& e) {
        throw TalvError(e.number, e.description, QuelleDrehVerschieb);
    } catch (const std::exception& e) {
        throw TalvError(TalvErrorNr::Allgemein, e.what(), QuelleDrehVerschieb);
    }
}

void CSegment::platzieren(const std::string& wo)
{
    if (!TALV) throw TalvError(TalvErrorNr::Allgemein, "Segment ohne Wintergarten", QuelleDrehVerschieb);
    pruefeAnzahl(anzSegmentPunkte, "SegmentPunkte");
    pruefeAnzahl(anzUeberstandPunkte, "UeberstandPunkte");
    pruefeAnzahl(anzRpunkte, "RinnenPunkte");
    CWintergarten& a = *TALV;
    const bool links = wo == "links";
    if (a.FileVersion.empty()) a.FileVersion = TALVDeklarationen::ProgrammVersion;
    links ? richtungLinks(a) : richtungRechts(a);
    drehen();
    if (TALVDeklarationen::ErstesSegmentNeuAufbauen) {
        a.BauPunktLx = a.BauPunktRx = UrsprungsX;
        a.BauPunktLy = a.BauPunktRy = UrsprungsY;
    }
    verschieben(links ? a.BauPunktLx - AnschlussRX : a.BauPunktRx - AnschlussLX,
                links ? a.BauPunktLy - AnschlussRY : a.BauPunktRy - AnschlussLY);
    UrsprungsX = links ? a.BauPunktLx : a.BauPunktRx;
    UrsprungsY = links ? a.BauPunktLy : a.BauPunktRy;
    if (!endlich(*this)) throw TalvError(TalvErrorNr::Ueberlauf, "Ungültige Lage des Segments", QuelleDrehVerschieb);
    if (links) bauPunktLinks(a);
    else if (wo == "rechts") bauPunktRechts(a);
}

void CSegment::richtungLinks(CWintergarten& a)
{
    if (TALVDeklarationen::ErstesSegmentNeuAufbauen) {
        a.BauPunktLw = UrsprungsWZ;
        a.BauPunktRw = UrsprungsWZ + 180 - Zusatzwinkel;
    }
    UrsprungsWZ = a.BauPunktLw;
    if (!a.RichtungenGespeichert()) wz = a.BauPunktLw - 180 - Zusatzwinkel;
    else Zusatzwinkel = a.BauPunktLw - 180 - wz;
    wz2 = wz - AnschlussRWz;
    // The inner connection moves before the turn, so the whole segment lies further out.
    AnschlussRY += VersatzNachVorne;
}

void CSegment::richtungRechts(CWintergarten& a)
{
    if (TALVDeklarationen::ErstesSegmentNeuAufbauen) {
        a.BauPunktRw = UrsprungsWZ;
        a.BauPunktLw = UrsprungsWZ + 180 + Zusatzwinkel;
    }
    UrsprungsWZ = a.BauPunktRw;
    if (!a.RichtungenGespeichert()) wz = a.BauPunktRw + Zusatzwinkel;
    else Zusatzwinkel = wz - a.BauPunktRw;
    wz2 = wz + 180 - AnschlussLWz;
    AnschlussLY += VersatzNachVorne;
}

void CSegment::drehen()
{
    const double winkel = wz2;
    fuerAllePunkte(*this, [winkel](double& x, double& y) { O2cGenFuncs::DrehePunkt2D(winkel, x, y, x, y); });
    AnschlussLWz += wz2;
    AnschlussRWz += wz2;
}

void CSegment::verschieben(double dx, double dy)
{
    fuerAllePunkte(*this, [dx, dy](double& x, double& y) {
        x += dx;
        y += dy;
    });
}

void CSegment::bauPunktLinks(CWintergarten& a)
{
    if (!AnschlussLVorhanden) {
        a.BauPunktLVorhanden = false; // a closed end: nothing attaches here any more
        return;
    }
    a.BauPunktLx = AnschlussLX, a.BauPunktLy = AnschlussLY, a.BauPunktLw = AnschlussLWz;
    a.BauPunktLVorhanden = true;
    if (a.Segmente.Count() == 1) a.BauPunktRw = AnschlussRWz;
}

void CSegment::bauPunktRechts(CWintergarten& a)
{
    if (!AnschlussRVorhanden) {
        a.BauPunktRVorhanden = false;
        return;
    }
    a.BauPunktRx = AnschlussRX, a.BauPunktRy = AnschlussRY, a.BauPunktRw = AnschlussRWz;
    a.BauPunktRVorhanden = true;
    if (a.Segmente.Count() == 1) a.BauPunktLw = AnschlussLWz;
}

void CWintergarten::LetztenKlonPunktAnwendenAufSegment(CSegment& Segment)
{
    if (Segment.KlonPunkte.Count() == 0) return;
    Segment.KlonPunktAnwenden(Segment.KlonPunkte.Count());
}
