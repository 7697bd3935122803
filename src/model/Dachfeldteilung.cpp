#include "model/Dachfeldteilung.h"

#include "core/Zahlen.h"
#include "model/CSegment.h"
#include "model/SegmentParameter.h"
#include "platform/common/TalvError.h"

#include <array>
#include <cmath>
#include <limits>

namespace Dachfeldteilung {

namespace {

constexpr const char* Quelle = "Dachfeldteilung.Setzen";

} // namespace

std::optional<Glieder> GliederVon(Richtung r, const std::string& wo)
{
    // The division rows of the segment panel name the members of each side and direction.
    for (const auto& z : SegmentParameter::Zeilen())
        if (z.art == SegmentParameter::Art::Anzahl && z.teilungBreite == (r == Richtung::Breite) && wo == z.teilungWo)
            return Glieder{z.teilungen, z.anzahl, z.bezugsmass};
    return std::nullopt;
}

std::vector<double> Startgroessen(const CSegment& s, Richtung r, const std::string& wo, double gesamt)
{
    const auto g = GliederVon(r, wo);
    if (!g) return {};
    const std::int32_t n = s.*(g->anzahl);
    if (n < 2 || !(gesamt > 0)) return {};
    const ColZahl& gespeichert = s.*(g->groessen);
    // A list of another count belongs to an earlier division; it says nothing about this one.
    if (gespeichert.Count() == n) return {gespeichert.begin(), gespeichert.end()};
    return std::vector<double>(static_cast<std::size_t>(n), gesamt * 1000 / n);
}

std::int32_t Anzeige(double mm) { return Zahlen::CLng(mm); }

std::optional<std::int32_t> EingabeLesen(std::string_view text)
{
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t wert = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        wert = wert * 10 + (c - '0');
    }
    if (wert > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(wert);
}

Ergebnis Setzen(const std::vector<double>& groessen, std::int32_t k, std::int32_t r, std::int32_t wert, double gesamt)
{
    const auto n = static_cast<std::int32_t>(groessen.size());
    if (k < 1 || k > n || r < 1 || r > n || k == r)
        throw TalvError(TalvErrorNr::Allgemein, "Feldnummer außerhalb der Teilung", Quelle);
    double uebrige = 0; // every field but k and r
    for (std::int32_t i = 1; i <= n; ++i)
        if (i != k && i != r) uebrige += groessen[static_cast<std::size_t>(i - 1)];
    const double frei = gesamt * 1000 - uebrige;

    Ergebnis e{Ausgang::Gesetzt, groessen, wert};
    // The rest is judged as it is shown, in whole millimetres: a typed size that leaves -0.4 mm
    // leaves "0". A shortfall is taken off the typed size once; what is left then is under half
    // a millimetre either way.
    const double fehlt = std::nearbyint(frei - wert);
    if (fehlt < 0) {
        const double verringert = wert + fehlt;
        if (verringert < 0) return {Ausgang::Unmoeglich, groessen, wert};
        e.ausgang = Ausgang::Korrigiert;
        e.wert = static_cast<std::int32_t>(verringert);
    }
    e.groessen[static_cast<std::size_t>(k - 1)] = e.wert;
    e.groessen[static_cast<std::size_t>(r - 1)] = frei - e.wert;
    return e;
}

void Schreiben(CSegment& s, Richtung r, const std::string& wo, const std::vector<double>& groessen)
{
    const auto g = GliederVon(r, wo);
    if (!g) return;
    ColZahl neu;
    for (const double v : groessen) neu.Add(v);
    s.*(g->groessen) = std::move(neu);
}

} // namespace Dachfeldteilung
