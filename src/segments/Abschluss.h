#pragma once
// The end closures of the chain: a piece of no width in the plane where the outer segment ends,
// with an edge rafter along the free roof edge, a post at the eaves corner, a post at the house
// wall and one end facade. The straight closure and the kinked one share everything but their
// profile; the side they close decides the gates and the mirrored codes.
#include "model/CSegment.h"

#include <array>
#include <cstdint>
#include <string>

namespace Abschluss {

enum class Seite { Links, Rechts };

// Connections of a lean-to of no width at the local origin, both present, so that the placement
// leaves the building point where the closure stands; no gutter and no floor points.
void Grundwerte(CSegment& s);

// One straight piece of the edge rafter from a to b, bar with its three covers, when the rafter
// switch of the side is on; the own cut angles join pieces on a kink line. richtung is the plan
// direction of the whole rafter line, which a piece standing vertical faces by.
void Randsparren(CSegment& s, Seite seite, const SegmentPunkt& a, const SegmentPunkt& b, double winkelAnfang = 0,
                 double winkelEnde = 0, double richtung = 0);

// The post at the eaves corner from boden up to traufe, turned by the segment's wz, and the post at
// the house wall from wandFuss up to wandKopf less the rise of the pitch DN over one post width,
// turned by alpha; each gated by the end post switch of its own end.
void Pfosten(CSegment& s, Seite seite, const SegmentPunkt& boden, const SegmentPunkt& traufe,
             const SegmentPunkt& wandFuss, const SegmentPunkt& wandKopf, double alpha);

// The top of the wall post: below wandKopf by tan(DN) times the post width.
SegmentPunkt WandpfostenKopf(const CSegment& s, const SegmentPunkt& wandKopf);

} // namespace Abschluss

// "Abschluss links" / "Abschluss rechts" (Abschluss.cpp).
void Konstruiere_Abschluss(CSegment& s, const std::string& wo, Abschluss::Seite seite);
// "Solarknickabschluss links" / "Solarknickabschluss rechts" (SolarknickAbschluss.cpp).
void Konstruiere_SolarknickAbschluss(CSegment& s, const std::string& wo, Abschluss::Seite seite);
