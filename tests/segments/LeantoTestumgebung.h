#pragma once
// The bar sections the lean-to model tests share, on top of those of FassadenTest.
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "scene/CEinzelteil.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

inline void LeantoQuerschnitte(CWintergarten& wg)
{
    wg.DachSparren_b = 0.06, wg.Aussen_Sparren = 0.02;
    wg.DachRiegel_b = 0.1, wg.DachRiegel_h = 0.05, wg.Aussen_DachRiegel = 0.01;
    wg.Wandanschluss_b = 0.1, wg.Wandanschluss_h = 0.08, wg.Aussen_Wandanschluss = 0.004;
    wg.Traufe_b = 0.14, wg.Aussen_Traufe = 0.02;
    wg.Aussen_Stuetzen = 0.02;
}

// The parts of one kind in the order they were made.
inline std::vector<std::shared_ptr<CEinzelteil>> TeileDerArt(const CSegment& s, const std::string& art)
{
    std::vector<std::shared_ptr<CEinzelteil>> v;
    for (const auto& t : s.Einzelteile)
        if (t->Art == art) v.push_back(t);
    return v;
}

inline std::array<double, 3> HauptPunkt(const CSegment& s, std::int32_t i)
{
    return {s.getPunktX(i), s.getPunktY(i), s.getPunktZ(i)};
}
