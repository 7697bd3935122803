// Placing a computed segment on the chain: turning and shifting its stores and connections onto
// the conservatory's building point of its side, then moving that building point outwards.
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/SegmentParameter.h"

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

// An angle the placement derives, brought into one turn: an angle within one turn stays as it
// is, so a chain that never turned further keeps its stored values; a larger one keeps its
// remainder, so that sums along the chain never outgrow the stored range.
double eineDrehung(double winkel)
{
    if (std::fabs(winkel) < 360) return winkel;
    return std::fmod(winkel, 360) + 0.0; // + 0.0: a whole turn gives 0, never -0
}

// "" when the placed segment holds what the model may keep: its stored numbers within their
// range, every point at a finite place within it; else the reason.
std::string lagefehler(CSegment& s)
{
    if (auto f = SegmentParameter::WeitereWertefehler(s); !f.empty()) return f;
    if (!std::isfinite(s.wz2)) return SegmentParameter::NichtEndlich("wz2", s.wz2);
    bool imBereich = true;
    fuerAllePunkte(s, [&imBereich](double& x, double& y) {
        for (const double v : {x, y})
            if (!(std::fabs(v) <= SegmentParameter::Hoechstbetrag)) imBereich = false;
    });
    return imBereich ? std::string() : std::string("Ungültige Lage des Segments");
}

} // namespace

CSegment::Baustand::Baustand(const CSegment& s)
    : segment_{s.SegmentPunkte, s.UeberstandPunkte, s.RinnenPunkte, s.anzSegmentPunkte, s.anzUeberstandPunkte,
               s.anzRpunkte, s.AnzFussbodenPunkte, s.DN, s.DNli, s.DNre, s.AnschlussLX, s.AnschlussLY,
               s.AnschlussLWz, s.AnschlussRX, s.AnschlussRY, s.AnschlussRWz, s.AnschlussLVorhanden,
               s.AnschlussRVorhanden, s.wz, s.wz2, s.Zusatzwinkel, s.UrsprungsX, s.UrsprungsY, s.UrsprungsWZ,
               {s.TeilungsbezugsmassBreite, s.TeilungsbezugsmassTiefe, s.TeilungsbezugsmassBreiteLinks,
                s.TeilungsbezugsmassTiefeLinks, s.TeilungsbezugsmassBreiteRechts, s.TeilungsbezugsmassTiefeRechts},
               s.DachueberstandLi, s.DachueberstandRe}
{
    if (const CWintergarten* a = s.TALV) {
        wg_ = {a->BauPunktLx, a->BauPunktLy, a->BauPunktLw, a->BauPunktRx, a->BauPunktRy, a->BauPunktRw,
               a->BauPunktLVorhanden, a->BauPunktRVorhanden, a->FileVersion};
        mitWintergarten_ = true;
    }
}

void CSegment::Baustand::Zurueck(CSegment& s) const
{
    const Segmentwerte& w = segment_;
    s.SegmentPunkte = w.punkte, s.UeberstandPunkte = w.ueberstand, s.RinnenPunkte = w.rinne;
    s.anzSegmentPunkte = w.anzPunkte, s.anzUeberstandPunkte = w.anzUeberstand, s.anzRpunkte = w.anzRinne;
    s.AnzFussbodenPunkte = w.anzFussboden;
    s.DN = w.DN, s.DNli = w.DNli, s.DNre = w.DNre;
    s.AnschlussLX = w.LX, s.AnschlussLY = w.LY, s.AnschlussLWz = w.LWz;
    s.AnschlussRX = w.RX, s.AnschlussRY = w.RY, s.AnschlussRWz = w.RWz;
    s.AnschlussLVorhanden = w.LVorhanden, s.AnschlussRVorhanden = w.RVorhanden;
    s.wz = w.wz, s.wz2 = w.wz2, s.Zusatzwinkel = w.Zusatzwinkel;
    s.UrsprungsX = w.UrsprungsX, s.UrsprungsY = w.UrsprungsY, s.UrsprungsWZ = w.UrsprungsWZ;
    s.TeilungsbezugsmassBreite = w.bezug[0], s.TeilungsbezugsmassTiefe = w.bezug[1];
    s.TeilungsbezugsmassBreiteLinks = w.bezug[2], s.TeilungsbezugsmassTiefeLinks = w.bezug[3];
    s.TeilungsbezugsmassBreiteRechts = w.bezug[4], s.TeilungsbezugsmassTiefeRechts = w.bezug[5];
    s.DachueberstandLi = w.DachueberstandLi, s.DachueberstandRe = w.DachueberstandRe;
    CWintergarten* a = s.TALV;
    if (!mitWintergarten_ || !a) return;
    a->BauPunktLx = wg_.Lx, a->BauPunktLy = wg_.Ly, a->BauPunktLw = wg_.Lw;
    a->BauPunktRx = wg_.Rx, a->BauPunktRy = wg_.Ry, a->BauPunktRw = wg_.Rw;
    a->BauPunktLVorhanden = wg_.LVorhanden, a->BauPunktRVorhanden = wg_.RVorhanden;
    a->FileVersion = wg_.FileVersion;
}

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
    const Baustand vorher(*this);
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
    // A chain placed beyond any size (an origin or offset at the edge of its range) is refused
    // as a whole: the segment keeps what it held, and so does the building point.
    if (const auto fehler = lagefehler(*this); !fehler.empty()) {
        vorher.Zurueck(*this);
        throw TalvError(TalvErrorNr::Ueberlauf, fehler, QuelleDrehVerschieb);
    }
    if (links) bauPunktLinks(a);
    else if (wo == "rechts") bauPunktRechts(a);
}

void CSegment::richtungLinks(CWintergarten& a)
{
    if (TALVDeklarationen::ErstesSegmentNeuAufbauen) {
        a.BauPunktLw = eineDrehung(UrsprungsWZ);
        a.BauPunktRw = eineDrehung(UrsprungsWZ + 180 - Zusatzwinkel);
    }
    UrsprungsWZ = eineDrehung(a.BauPunktLw);
    if (!a.RichtungenGespeichert()) wz = eineDrehung(a.BauPunktLw - 180 - Zusatzwinkel);
    else Zusatzwinkel = eineDrehung(a.BauPunktLw - 180 - wz);
    wz2 = eineDrehung(wz - AnschlussRWz);
    // The inner connection moves before the turn, so the whole segment lies further out.
    AnschlussRY += VersatzNachVorne;
}

void CSegment::richtungRechts(CWintergarten& a)
{
    if (TALVDeklarationen::ErstesSegmentNeuAufbauen) {
        a.BauPunktRw = eineDrehung(UrsprungsWZ);
        a.BauPunktLw = eineDrehung(UrsprungsWZ + 180 + Zusatzwinkel);
    }
    UrsprungsWZ = eineDrehung(a.BauPunktRw);
    if (!a.RichtungenGespeichert()) wz = eineDrehung(a.BauPunktRw + Zusatzwinkel);
    else Zusatzwinkel = eineDrehung(wz - a.BauPunktRw);
    wz2 = eineDrehung(wz + 180 - AnschlussLWz);
    AnschlussLY += VersatzNachVorne;
}

void CSegment::drehen()
{
    const double winkel = wz2;
    fuerAllePunkte(*this, [winkel](double& x, double& y) { O2cGenFuncs::DrehePunkt2D(winkel, x, y, x, y); });
    AnschlussLWz = eineDrehung(AnschlussLWz + wz2);
    AnschlussRWz = eineDrehung(AnschlussRWz + wz2);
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
