/*
 * Records face outlines into a shared store while recording is on. ExportStarten zeroes the point
 * and ring counters and turns recording on. Each PolygonFuerExportSammeln call then hands its
 * rings to RingAnhaengen, which appends scaled points and then the ring's size. While recording is
 * off, both overloads return at once.
 */
#include "scene/ExportErfassung.h"

#include "geometry/O2cGenFuncsGeometrie.h"

namespace Funktionen {

namespace {

// One ring: every point scaled to millimetres, turned, shifted and appended; then its size.
void RingAnhaengen(const ColPunkt& ring, double drehung, double dx, double dy, double dz)
{
    for (const auto& p : ring) {
        double x = 1000.0 * p->X;
        double y = 1000.0 * p->Y;
        const double z = 1000.0 * p->Z + dz;
        if (drehung != 0) O2cGenFuncs::DrehePunkt2D(drehung, x, y, x, y);
        // With the index at 0, the first point fills slots 1, 2 and 3 and leaves the index at 3,
        // so point k ends at slot 3k.
        ExportPunkte.Setze(ExportPunktIndex + 1, x + dx);
        ExportPunkte.Setze(ExportPunktIndex + 2, y + dy);
        ExportPunkte.Setze(ExportPunktIndex + 3, z);
        ExportPunktIndex += 3;
    }
    ExportRingGroessen.Setze(ExportRingAnzahl + 1, ring.Count());
    ExportRingAnzahl += 1;
}

} // namespace

void PolygonFuerExportSammeln(const std::vector<ColPunkt>& ringe, double drehung, double dx, double dy, double dz)
{
    if (!ExportAufzeichnen) return;
    for (const ColPunkt& ring : ringe) RingAnhaengen(ring, drehung, dx, dy, dz);
}

void PolygonFuerExportSammeln(const ColPunkt& ring, double drehung, double dx, double dy, double dz)
{
    if (!ExportAufzeichnen) return;
    RingAnhaengen(ring, drehung, dx, dy, dz);
}

void ExportStarten()
{
    ExportPunktIndex = 0;
    ExportRingAnzahl = 0;
    ExportAufzeichnen = true;
}

} // namespace Funktionen
