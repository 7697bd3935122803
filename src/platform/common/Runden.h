#pragma once
// Rounding to a whole number with halves to even, as the program's whole-number conversions do
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2). Shared by the number helpers and the database values.
#include <cmath>

namespace platform {

inline double rundeHalbZuGerade(double wert)
{
    const double unten = std::floor(wert);
    const double rest = wert - unten;
    if (rest > 0.5) return unten + 1.0;
    if (rest < 0.5) return unten;
    return std::fmod(unten, 2.0) == 0.0 ? unten : unten + 1.0;
}

} // namespace platform
