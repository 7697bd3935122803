#pragma once
// The sweep of a flat cross-section along a path of points: one mesh object whose pieces meet in
// mitres at the inner path points, a path that ends where it starts closes into a seamless ring,
// and the two ends may be closed by caps. The gutter and the downpipe of the free parts use it.
#include "geometry/ColPunkt.h"

#include <cstdint>
#include <string>
#include <vector>

class O2cAreaConstructor;

namespace O2cGenFuncs {

// Builds the swept object through konstruktor (which must already be bound to the player the
// object belongs in) and returns its id, or 0 when the player refused it.
//  querschnitt: the section in its own plane, X to the right of the direction of travel, Y up;
//               an open polyline (the last point is not joined back to the first).
//  pfad:        the path in model space; a path whose last point equals its first is closed.
//               The trimming options remove its first / last point in place.
//  texturDatei: texture of every face, or "".
//  skalierungLaengs / skalierungQuer: path length to u, section arc length to v.
//  startDeckel / endDeckel: close the start / end with a cap face.
//  erstesStueckWeglassen / letztesStueckWeglassen: the first / last piece only shapes the mitre
//               of its neighbour and gets no faces.
//  materialSchalter1: false adds 16 to the material flags; materialSchalter2: true gives factors
//               1.0 and base flags 5, false factors 0.5 and base flags 1.
// The object is named "Subobj" followed by the raised DynHolzCounter. Throws TalvError, with
// nothing created and the path unchanged, for a path or a section of fewer than two points;
// an intersection or a coordinate beyond single precision and the counter's overflow are passed
// on likewise (no object is created).
std::int32_t ErzeugeProfilEntlangPfad(O2cAreaConstructor& konstruktor, const ColPunkt& querschnitt, ColPunkt& pfad,
                                      const std::string& texturDatei, double skalierungLaengs,
                                      double skalierungQuer, bool startDeckel, bool endDeckel,
                                      bool erstesStueckWeglassen, bool letztesStueckWeglassen,
                                      bool materialSchalter1, bool materialSchalter2);

// The faces of the sweep, as they are handed to the mesh builder (for the builder and its tests).
namespace Profilsweep {

struct Flaeche {
    std::vector<CPunkt> ecken; // position and texture coordinates, in SetVertex order
    bool deckel = false;     // a cap (added as quad with four corners, else as polygon)
};

struct Optionen {
    double skalierungLaengs = 1;
    double skalierungQuer = 1;
    bool startDeckel = false;
    bool endDeckel = false;
    bool erstesStueckWeglassen = false;
    bool letztesStueckWeglassen = false;
};

// The side faces piece by piece, then the start cap, then the end cap. Trims pfad as the builder
// does. Throws TalvError for a path or a section of fewer than two points (pfad unchanged).
std::vector<Flaeche> Flaechen(const ColPunkt& querschnitt, ColPunkt& pfad, const Optionen& optionen);

} // namespace Profilsweep

} // namespace O2cGenFuncs
