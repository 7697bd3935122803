/*
 * Records face outlines into the export store of the scene state while Szene().ExportAufzeichnen
 * is on. ExportStarten zeroes the counters and turns recording on. Each PolygonFuerExportSammeln
 * call passes its rings to RingAnhaengen. That function writes each point as three slots after
 * ExportPunktIndex, then the ring's point count at the next ring slot.
 */
#include "scene/FunktionenExportErfassung.h"

#include "geometry/O2cGenFuncsGeometrie.h"
#include "scene/SzenenZustand.h"

namespace Funktionen {

namespace {

// One ring: every point scaled to millimetres, turned, shifted and appended; then its size.
void RingAnhaengen(const ColPunkt& ring, double drehung, double dx, double dy, double dz)
{
    SzenenZustand& s = Szene();
    for (const auto& p : ring) {
        double x = 1000.0 * p->X;
        double y = 1000.0 * p->Y;
        const double z = 1000.0 * p->Z + dz;
        // The turn acts on the millimetre x and y before dx and dy are added, so the shift itself
        // is not turned; z only receives dz.
        if (drehung != 0) O2cGenFuncs::DrehePunkt2D(drehung, x, y, x, y);
        s.ExportPunkte.Setze(s.ExportPunktIndex + 1, x + dx);
        s.ExportPunkte.Setze(s.ExportPunktIndex + 2, y + dy);
        s.ExportPunkte.Setze(s.ExportPunktIndex + 3, z);
        s.ExportPunktIndex += 3;
    }
    s.ExportRingGroessen.Setze(s.ExportRingAnzahl + 1, ring.Count());
    s.ExportRingAnzahl += 1;
}

} // namespace

void PolygonFuerExportSammeln(const std::vector<ColPunkt>& ringe, double drehung, double dx, double dy, double dz)
{
    if (!Szene().ExportAufzeichnen) return;
    for (const ColPunkt& ring : ringe) RingAnhaengen(ring, drehung, dx, dy, dz);
}

void PolygonFuerExportSammeln(const ColPunkt& ring, double drehung, double dx, double dy, double dz)
{
    if (!Szene().ExportAufzeichnen) return;
    RingAnhaengen(ring, drehung, dx, dy, dz);
}

void ExportStarten()
{
    SzenenZustand& s = Szene();
    // Only the counters are reset; earlier values stay in the stores until the new capture
    // overwrites them.
    s.ExportPunktIndex = 0;
    s.ExportRingAnzahl = 0;
    s.ExportAufzeichnen = true;
}

} // namespace Funktionen
