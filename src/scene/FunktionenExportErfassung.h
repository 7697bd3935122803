#pragma once
// Capture of face outlines for the polygon export. While Szene().ExportAufzeichnen is on, every
// builder of a flat face hands its outline to PolygonFuerExportSammeln, which appends it as one
// ring of points in millimetres, in model coordinates, to the store in the scene state
// (SzenenZustand.h). While it is off a call costs one test.
//
// Index rules of the store (1-based, as the export reads them): point k of the capture occupies
// ExportPunkte(3k-2), (3k-1), (3k) as x, y, z; ExportPunktIndex is the last written slot (3 x the
// number of points); ring r has ExportRingGroessen(r) points; ExportRingAnzahl counts the rings.
// Slot 0 is never written. The stores grow as needed, so a large model is captured whole.
#include "geometry/ColPunkt.h"

#include <cstdint>
#include <vector>

namespace Funktionen {

// A 1-based growable array: reading an unwritten slot gives 0, writing any slot >= 1 grows it.
template <typename T>
class ExportFeld {
public:
    T operator()(std::int64_t index) const {
        return index >= 1 && index < static_cast<std::int64_t>(werte_.size()) ? werte_[index] : T{};
    }
    void Setze(std::int64_t index, T wert) {
        if (index < 1) return;
        if (index >= static_cast<std::int64_t>(werte_.size())) werte_.resize(index + 1, T{});
        werte_[index] = wert;
    }
    // Number of slots allocated so far (including slot 0); for tests and the export's sizing.
    std::int64_t Kapazitaet() const { return static_cast<std::int64_t>(werte_.size()); }
    void Leeren() { werte_.clear(); }

private:
    std::vector<T> werte_;
};

// Appends every ring (in order) to the store when the capture is on: each point is scaled from
// metres to millimetres, turned about the origin by drehung degrees (plan x/y only), then shifted
// by (dx, dy, dz) millimetres. No closing point is added; an empty ring is recorded with size 0.
void PolygonFuerExportSammeln(const std::vector<ColPunkt>& ringe, double drehung, double dx, double dy,
                              double dz);
// The same for a single ring.
void PolygonFuerExportSammeln(const ColPunkt& ring, double drehung, double dx, double dy, double dz);

// Starts a new capture: empties the store's counters and switches the capture on (the export
// command calls it before its rebuild and sets Szene().ExportAufzeichnen back to false afterwards).
void ExportStarten();

} // namespace Funktionen
