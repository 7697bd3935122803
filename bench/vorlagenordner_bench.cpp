// The walk below the templates folder that the start's clean-up makes (which offers do the
// templates name?), over folders of 100 and 1000 copies of the demo template, ten to a subfolder:
// each folder listed, each entry's kind told (through a link where it is one), each template
// opened and its header read. The first run of a process is the one a start makes; the later
// ones show what the operating system's caches leave of it.
//   build/bench/vorlagenordner_bench --benchmark_repetitions=3
#include "core/TALVDeklarationen.h"
#include "templates/Angebotszuordnung.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A program folder whose "Vorlagen" holds anzahl copies of the demo template.
fs::path programmordner(int anzahl)
{
    const fs::path ordner = fs::temp_directory_path() / ("talv_vorlagenordner_bench_" + std::to_string(anzahl));
    const fs::path vorlagen = ordner / "Vorlagen";
    if (fs::exists(vorlagen / "Ordner0" / "Kopie0.wiv")) return ordner;
    const fs::path demo = fs::path(TALV_PROGRAMMORDNER) / "Vorlagen" / "Musterangebot.wiv";
    for (int i = 0; i < anzahl; ++i) {
        const fs::path unter = vorlagen / ("Ordner" + std::to_string(i / 10));
        fs::create_directories(unter);
        fs::copy_file(demo, unter / ("Kopie" + std::to_string(i) + ".wiv"), fs::copy_options::overwrite_existing);
    }
    return ordner;
}

void BM_VonVorlagenGenannte(benchmark::State& state)
{
    TALVDeklarationen::ProgrammPfad = programmordner(static_cast<int>(state.range(0))).string() + "/";
    std::size_t genannt = 0;
    for (auto _ : state) {
        const auto ids = Angebotszuordnung::VonVorlagenGenannte();
        if (!ids) state.SkipWithError("the templates folder was not read whole");
        genannt = ids ? ids->size() : 0;
        benchmark::DoNotOptimize(genannt);
    }
    state.counters["Angebote"] = static_cast<double>(genannt);
}
BENCHMARK(BM_VonVorlagenGenannte)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
