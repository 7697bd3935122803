#pragma once
// The bar sections the lean-to model tests share, on top of those of FassadenTest.
#include "model/CWintergarten.h"

inline void LeantoQuerschnitte(CWintergarten& wg)
{
    wg.DachSparren_b = 0.06, wg.Aussen_Sparren = 0.02;
    wg.DachRiegel_b = 0.1, wg.DachRiegel_h = 0.05, wg.Aussen_DachRiegel = 0.01;
    wg.Wandanschluss_b = 0.1, wg.Wandanschluss_h = 0.08, wg.Aussen_Wandanschluss = 0.004;
    wg.Traufe_b = 0.14, wg.Aussen_Traufe = 0.02;
    wg.Aussen_Stuetzen = 0.02;
}
