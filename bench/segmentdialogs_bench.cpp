// What the segment dialogs do at a click, headless: a basic lean-to "1. Grundmodell" with 3 × 3
// roof fields whose front facade has 6 elements, each with a wall base. Goals: element "+" and
// "−" of the facade functions under 1 ms each; a wall apply (the old wall out, the new one in,
// the defaults written) under 0.3 ms.
#include "BenchSzene.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/FassadenFunktionen.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"
#include "segments/SegmentRegistrierung.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

struct FassadenAufbau : Szenenaufbau {
    std::shared_ptr<CFassade> fassade;
    std::filesystem::path ini = std::filesystem::temp_directory_path() / "segmentdialogs_bench.ini";

    FassadenAufbau()
    {
        FassadenUmgebung::Setzen(nullptr);
        TALVDeklarationen::IniDatei = ini.string();
        wg = &modellwintergarten();
        wg->Material_Wand = "Klinker rot";
        wg->SegmentHinzufuegen("links", "1. Grundmodell");
        if (wg->Segmente.Count() != 1) return;
        const auto segment = wg->Segmente.Item(1);
        segment->TeilungBreite = segment->TeilungTiefe = 3;
        wg->Aktualisieren();
        for (const auto& f : segment->Fassaden)
            if (!fassade || f->Fassadenelemente.Count() > fassade->Fassadenelemente.Count()) fassade = f;
        if (!fassade) return;
        while (fassade->Fassadenelemente.Count() < 6) FassadenFunktionen::ElementHinzufuegen(*fassade);
        for (const auto& e : fassade->Fassadenelemente) FassadenFunktionen::MauerEinbauen(*e, {"300", "240", "300"});
    }
    ~FassadenAufbau()
    {
        std::filesystem::remove(ini);
        TALVDeklarationen::IniDatei.clear();
    }
    bool bereit() const { return fassade && fassade->Fassadenelemente.Count() == 6; }
};

void BM_ElementPlus(benchmark::State& state)
{
    FassadenAufbau aufbau;
    if (!aufbau.bereit()) {
        state.SkipWithError("Fassade nicht gebaut");
        return;
    }
    for (auto _ : state) {
        FassadenFunktionen::ElementHinzufuegen(*aufbau.fassade);
        state.PauseTiming();
        FassadenFunktionen::ElementEntfernen(*aufbau.fassade, nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ElementPlus)->Unit(benchmark::kMicrosecond);

void BM_ElementMinus(benchmark::State& state)
{
    FassadenAufbau aufbau;
    if (!aufbau.bereit()) {
        state.SkipWithError("Fassade nicht gebaut");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        FassadenFunktionen::ElementHinzufuegen(*aufbau.fassade);
        state.ResumeTiming();
        FassadenFunktionen::ElementEntfernen(*aufbau.fassade, nullptr);
    }
}
BENCHMARK(BM_ElementMinus)->Unit(benchmark::kMicrosecond);

// Arg 0: the wall rebuilt with the values it has, the boxes "Feldinnenmaß" toggled (the file
// keeps its defaults); 1: a new thickness each time, so the defaults are written to disk.
void BM_MauerAnwenden(benchmark::State& state)
{
    FassadenAufbau aufbau;
    if (!aufbau.bereit()) {
        state.SkipWithError("Fassade nicht gebaut");
        return;
    }
    auto& element = *aufbau.fassade->Fassadenelemente.Item(3);
    const bool neueWerte = state.range(0) != 0;
    bool umschalten = false;
    for (auto _ : state) {
        umschalten = !umschalten;
        FassadenFunktionen::MauerEinbauen(
            element, {"300", neueWerte && umschalten ? "175" : "240", "300", umschalten || neueWerte, true});
    }
}
BENCHMARK(BM_MauerAnwenden)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
