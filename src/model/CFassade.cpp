// Facades: the node record of a free facade, boundary posts, the additional eaves beam.
#include "model/CFassade.h"

#include "model/NochNichtUmgesetzt.h"

const KnotenWert& CFassade::knotenEintrag(std::int32_t n, std::int32_t eintrag) const
{
    const auto pos = static_cast<std::int64_t>(n - 1) * KnotenEintraege + eintrag; // 1-based
    if (n < 1 || pos > static_cast<std::int64_t>(Knoten.size()))
        throw TalvError(ColPunktFehler::IndexAusserhalb, "Knoten " + std::to_string(n) + " fehlt", "CFassade.Knoten");
    return Knoten[static_cast<std::size_t>(pos - 1)];
}

std::int32_t CFassade::KnotenPunktIndex(std::int32_t n) const
{
    const auto& wert = knotenEintrag(n, 2);
    if (const auto* i = std::get_if<std::int32_t>(&wert)) return *i;
    throw TalvError(TalvErrorNr::Typunvertraeglich, "Knoten " + std::to_string(n) + " ohne Punktnummer", "CFassade.Knoten");
}

SegmentZeiger CFassade::KnotenSegment(std::int32_t n) const
{
    const auto& wert = knotenEintrag(n, 4);
    if (const auto* s = std::get_if<SegmentRef>(&wert)) return s->lock();
    throw TalvError(TalvErrorNr::Typunvertraeglich, "Knoten " + std::to_string(n) + " ohne Segment", "CFassade.Knoten");
}

void CFassade::Fassadenelementbegrenzungen_einsetzen(O2CPlayer*)
{
    NochNichtUmgesetzt("CFassade.Fassadenelementbegrenzungen_einsetzen");
}

void CFassade::FassadenelementBegrenzungenLoeschen(O2CPlayer*)
{
    NochNichtUmgesetzt("CFassade.FassadenelementBegrenzungenLoeschen");
}

void CFassade::TraufeAusbauen() { NochNichtUmgesetzt("CFassade.TraufeAusbauen"); }
