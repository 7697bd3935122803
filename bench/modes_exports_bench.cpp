// The point-picking modes on a large conservatory: 20 segments of 50 points each (1,000 points;
// each segment's first point lies on the previous one's last, so 981 node spheres).
// Goals: KnotenMarkieren within 20 ms, Reset of the spheres within 2 ms, a click among the
// spheres (the view's ray cast and the pick) within 1 ms.
// The sphere object file comes from the program folder of this build (build folder/runtime).
#include "BenchSzene.h"
#include "core/TALVDeklarationen.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/Knotenwahl.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

namespace {

constexpr int Segmente = 20, PunkteJeSegment = 50;

fs::path programmordner() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "runtime"; }

// The conservatory of the benchmark: its segments hold their points only.
struct Knotenaufbau : Szenenaufbau {
    CWintergarten modell;
    Knotenwahl k;

    Knotenaufbau()
    {
        T::ObjektPfad = (programmordner() / "Objekte").string() + "/";
        for (int s = 0; s < Segmente; ++s) {
            const auto segment = modell.Segmente.Add();
            for (int p = 0; p < PunkteJeSegment; ++p) {
                const int n = s * (PunkteJeSegment - 1) + p; // the first point repeats the last one before
                segment->AddPunkt(0.2 * (n % 40), -0.3 * (n / 40), 0.1 * (n % 7));
            }
        }
        player.SetViewSize(800, 600);
    }
    bool bereit() const { return fs::exists(T::ObjektPfad + Knotenwahl::KugelBlau); }
};

void BM_KnotenMarkieren(benchmark::State& state)
{
    Knotenaufbau a;
    if (!a.bereit()) return state.SkipWithError("keine Kugeldatei im Programmordner");
    for (auto _ : state) {
        a.k.KnotenMarkieren(a.modell, a.player);
        state.PauseTiming();
        a.k.KnotenEntmarkieren(a.player);
        state.ResumeTiming();
    }
    a.k.KnotenMarkieren(a.modell, a.player);
    state.counters["Kugeln"] = double(a.k.KnotenKugeln.size());
}

void BM_Reset(benchmark::State& state)
{
    Knotenaufbau a;
    if (!a.bereit()) return state.SkipWithError("keine Kugeldatei im Programmordner");
    a.k.KnotenMarkieren(a.modell, a.player);
    a.k.modus = Knotenwahl::Modus::Balkonplatte;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < a.k.KnotenKugeln.size(); i += 100) a.k.Klick(a.k.KnotenKugeln[i].ID, a.player);
        state.ResumeTiming();
        a.k.Reset(a.player);
    }
}

// The click as the view delivers it: the ray cast through the middle of the view, then the pick
// of the sphere that the list holds last.
void BM_KlickUnterKugeln(benchmark::State& state)
{
    Knotenaufbau a;
    if (!a.bereit()) return state.SkipWithError("keine Kugeldatei im Programmordner");
    a.k.KnotenMarkieren(a.modell, a.player);
    a.k.modus = Knotenwahl::Modus::Balkonplatte;
    const std::int32_t letzte = a.k.KnotenKugeln.back().ID;
    a.player.SetCamera(3.9f, -4.5f, 0.3f, 3.9f, -20, 8, 0.6f, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.player.PickObject(400, 300));
        a.k.Klick(letzte, a.player);
        state.PauseTiming();
        a.k.KnotenKugeln.back().Markiert = false;
        a.k.AusgewaehlteKnoten.assign(1, Knotenpunkt{});
        a.k.ZaehlerBalkonplatte = 0;
        state.ResumeTiming();
    }
}

BENCHMARK(BM_KnotenMarkieren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KlickUnterKugeln)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
