// The XML polygon export's merge and text over a large capture: 100,000 captured points as quads
// of a grid, so that most points and edges are shared, as in a rebuilt conservatory.
#include "scene/FunktionenExportErfassung.h"
#include "scene/SzenenZustand.h"
#include "templates/PolygonExport.h"

#include <benchmark/benchmark.h>

namespace {

// n quads of a grid of 1 cm cells: four captured points each.
void gitterErfassen(int quads)
{
    Funktionen::ExportStarten();
    const int breite = 250;
    for (int q = 0; q < quads; ++q) {
        const double x = 0.01 * (q % breite), y = 0.01 * (q / breite);
        ColPunkt ring;
        ring.Add(x, y, 0);
        ring.Add(x + 0.01, y, 0);
        ring.Add(x + 0.01, y + 0.01, 0);
        ring.Add(x, y + 0.01, 0);
        Funktionen::PolygonFuerExportSammeln(ring, 0, 0, 0, 0);
    }
    Szene().ExportAufzeichnen = false;
}

void BM_ZusammenfuehrenUndText(benchmark::State& state)
{
    gitterErfassen(25000); // 100,000 points
    for (auto _ : state) {
        std::string fehler;
        const auto p = PolygonExport::Zusammenfuehren(Szene(), fehler);
        const std::string text = PolygonExport::XmlText(*p);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["Punkte"] = double(Szene().ExportPunktIndex / 3);
}
BENCHMARK(BM_ZusammenfuehrenUndText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
