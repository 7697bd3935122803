#pragma once
#include "core/Zahlen.h"
// The number rules the geometry results depend on: the program's value of pi, used in every
// conversion between degrees and radians so that conversions back and forth agree, and the
// rounding of named intermediate values to single precision.
namespace Rechengenauigkeit {

// Larger than pi in the eighth significant digit; every angle conversion of the program uses it.
inline constexpr double Pi = Zahlen::PI_PROGRAMM; // the program's one value of pi

inline double Bogenmass(double grad) { return grad * Pi / 180.0; }
inline double Gradmass(double bogen) { return bogen * 180.0 / Pi; }

// Rounds to single precision (nearest, halves to even), as a single-precision variable would hold it.
inline float Sng(double wert) { return static_cast<float>(wert); }

} // namespace Rechengenauigkeit
