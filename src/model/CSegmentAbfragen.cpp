// Queries on a segment: vents, floor area, main eaves height, free elements, and the facade to
// mark next when one walks the chain.
#include "model/CSegment.h"
#include "model/CWintergarten.h"

#include "geometry/MathModule.h"

#include <algorithm>
#include <unordered_set>

// The calculation counts the vents a segment holds without building them.
std::int32_t CSegment::AnzahlLueftungsklappen() const
{
    std::int32_t n = 0;
    for (const double art : Lueftungsklappen)
        if (art > 0) ++n;
    return n;
}

float CSegment::GetFussbodenFlaeche() const
{
    // Floor points beyond the store do not exist: the outline ends with the store.
    const auto n = std::min(AnzFussbodenPunkte, anzSegmentPunkte);
    ColPunkt boden;
    for (std::int32_t i = 1; i <= n; ++i) boden.Add(getPunktX(i), getPunktY(i), 0);
    return MathModule::PolygonFlaecheXY(boden);
}

float CSegment::GetHauptTraufhoehe() const
{
    // An end closure has no eaves of its own: it shows its neighbour's, the right one first.
    const CSegment* gewaehlt = this;
    if (Bezeichnung.rfind("Abschluss", 0) == 0) {
        if (const auto r = Rechtsdaneben.lock())
            gewaehlt = r.get();
        else if (const auto l = Linksdaneben.lock())
            gewaehlt = l.get();
    }
    float h = 10000;
    // Every facade counts, not only the first or the last; a facade of fewer than four outline
    // points (a free facade of three nodes) counts with the top corners it has.
    for (const auto& fassade : gewaehlt->Fassaden) {
        const auto& kontur = fassade->KonturPunkte;
        for (const int i : {3, 4})
            if (i <= kontur.Count()) h = std::min(h, static_cast<float>(kontur.Item(i)->Z));
    }
    return h;
}

bool CSegment::IstFreieFassade() const
{
    if (Knoten.Count() > 0) return true;
    return Fassaden.Count() > 0 && !Fassaden.Item(1)->Knoten.empty();
}

std::shared_ptr<CFassade> CSegment::GetErsteFassade(bool ZurNotNachRechts) const
{
    if (Fassaden.Count() > 0) return Fassaden.Item(1);
    return naechsteFassade(ZurNotNachRechts);
}

std::shared_ptr<CFassade> CSegment::GetLetzteFassade(bool ZurNotNachRechts) const
{
    if (Fassaden.Count() > 0) return Fassaden.Item(Fassaden.Count());
    return naechsteFassade(ZurNotNachRechts);
}

std::shared_ptr<CFassade> CSegment::naechsteFassade(bool nachRechts) const
{
    // To the right the first facade of the next segment with facades, to the left its last one,
    // wrapping round at the chain's ends. Each segment is visited once, so a chain without any
    // facade, or neighbours linked into a ring, ends the walk with none.
    std::unordered_set<const CSegment*> besucht{this};
    const CSegment* aktuell = this;
    while (true) {
        auto naechstes = (nachRechts ? aktuell->Rechtsdaneben : aktuell->Linksdaneben).lock();
        if (!naechstes && aktuell->TALV)
            naechstes = (nachRechts ? aktuell->TALV->LinksAussen : aktuell->TALV->RechtsAussen).lock();
        if (!naechstes || !besucht.insert(naechstes.get()).second) return nullptr;
        const auto& f = naechstes->Fassaden;
        if (f.Count() > 0) return f.Item(nachRechts ? 1 : f.Count());
        aktuell = naechstes.get();
    }
}
