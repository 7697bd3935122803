// The online segment generator on a headless player: one model built, its facades divided and
// its line written (goal under 5 ms), the scene saved as a 3D object file (goal under 40 ms),
// and a sample of the catalogue built and saved, from which the whole catalogue of 6468 models
// is estimated (goal under 6 minutes).
#include "BenchSzene.h"
#include "templates/OnlineGenerator.h"
#include "templates/Serialisierung.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace OnlineGenerator;

struct Aufbau : Szenenaufbau {
    fs::path ordner = fs::temp_directory_path() / "talv_onlinegenerator_bench";
    Aufbau()
    {
        fs::create_directories(ordner);
        wg = &modellwintergarten();
        wg->NeuerWintergarten();
    }
    ~Aufbau()
    {
        std::error_code ec;
        fs::remove_all(ordner, ec);
    }
};

struct Beispiel {
    const char *modell, *seite, *tiefe;
};
// A small model, the widest lean-to, a hipped model, a corner model and a model with its end
// closure, each at a deep size.
constexpr Beispiel Beispiele[] = {{"1. Grundmodell 1000", "links", "1000"}, {"1. Grundmodell 3000", "links", "6000"},
                                  {"Modell 3", "rechts", "6000"},           {"Modell 5", "links", "6000"},
                                  {"Modell 2a", "rechts", "6000"}};

void BM_ModellBauen(benchmark::State& state)
{
    Aufbau a;
    const Beispiel& b = Beispiele[state.range(0)];
    std::string fehler;
    for (auto _ : state) {
        const auto zeile = ModellBauen(b.modell, b.seite, "30", "2500", b.tiefe, &fehler);
        if (zeile.empty()) state.SkipWithError(fehler.c_str());
        benchmark::DoNotOptimize(zeile);
    }
    state.SetLabel(std::string(b.modell) + " " + b.seite + " " + b.tiefe);
    state.counters["Objekte"] = static_cast<double>(a.player.objects().size());
}
BENCHMARK(BM_ModellBauen)->DenseRange(0, std::size(Beispiele) - 1)->Unit(benchmark::kMillisecond);

void BM_SzeneSpeichern(benchmark::State& state)
{
    Aufbau a;
    const Beispiel& b = Beispiele[state.range(0)];
    ModellBauen(b.modell, b.seite, "30", "2500", b.tiefe);
    const auto datei = (a.ordner / "modell.aco").string();
    for (auto _ : state)
        if (const auto fehler = Serialisierung::VorschauSpeichern(datei, a.player); !fehler.empty())
            state.SkipWithError(fehler.c_str());
    state.SetLabel(std::string(b.modell) + " " + b.seite + " " + b.tiefe);
    state.counters["Bytes"] = static_cast<double>(fs::file_size(datei));
}
BENCHMARK(BM_SzeneSpeichern)->DenseRange(0, std::size(Beispiele) - 1)->Unit(benchmark::kMillisecond);

// Every model of both lists at three depths, two pitches and one front height, built and saved
// as a run does; the time per model times 6468 estimates the whole catalogue.
void BM_KatalogSchaetzung(benchmark::State& state)
{
    Aufbau a;
    Auswahl auswahl;
    for (const auto& m : LinkeModelle()) auswahl.Links.push_back(m.Beschriftung);
    for (const auto& m : RechteModelle()) auswahl.Rechts.push_back(m.Beschriftung);
    auswahl.Neigungen = {"10", "30"};
    auswahl.Hoehen = {"2500"};
    auswahl.Tiefen = {"1000", "3500", "6000"};
    auswahl.Ordner = a.ordner.string();
    Rueckmeldung still;
    std::int32_t modelle = 0;
    double sekunden = 0;
    for (auto _ : state) {
        const auto anfang = std::chrono::steady_clock::now();
        modelle = Lauf(auswahl, still);
        sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    }
    const std::int32_t katalog = static_cast<std::int32_t>((LinkeModelle().size() + RechteModelle().size()) *
                                                           Dachneigungen().size() * Fronthoehen().size() * Tiefen().size());
    state.counters["Modelle"] = modelle;
    state.counters["ms_je_Modell"] = sekunden * 1000 / modelle;
    state.counters["Katalog"] = katalog;
    state.counters["Katalog_min"] = sekunden / modelle * katalog / 60;
}
BENCHMARK(BM_KatalogSchaetzung)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
