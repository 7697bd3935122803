#pragma once
// The defaults a new conservatory starts with, from section "Wintergarten" of the main settings
// file, held to the bounds a template keeps: a conservatory started from them can be saved and
// opened again.
#include <string>
#include <vector>

class CWintergarten;

namespace Standardwerte {

// Funktionen::WintergartenStandardsLaden with the cross-section and texture boxes' bounds
// (Vorlagenwerte::WintergartenGlieder, matched to a key without case): a number outside them is
// refused like one that does not convert, and the faulty keys are returned.
std::vector<std::string> Laden(CWintergarten& wg, const std::string& iniDatei);

} // namespace Standardwerte
