// The segment dialogs' work on one basic lean-to "1. Grundmodell" with 3 × 3 roof fields in a
// headless player: choosing a roof field (its blue outline replaces the earlier one; goal under
// 0.1 ms), a display switch (the segment rebuilt; goal under 3 ms) and a field-size "OK" (sizes
// set, written and the segment rebuilt; goal under 3 ms).
#include "BenchSzene.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/Dachfeldteilung.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentExtras.h"
#include "model/SegmentModelle.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"
#include "segments/SegmentRegistrierung.h"
#include "core/TALVDeklarationen.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

struct Aufbau : Szenenaufbau {
    CSegment* seg = nullptr;

    Aufbau()
    {
        wg = &modellwintergarten();
        wg->SegmentHinzufuegen("links", "1. Grundmodell");
        if (wg->Segmente.Count() != 1) return;
        seg = wg->Segmente.Item(1).get();
        seg->Breite = seg->Tiefe = 3;
        seg->TeilungBreite = seg->TeilungTiefe = 3;
        wg->LoescheMarkierung();
        seg->Aktualisieren();
    }
    bool bereit(benchmark::State& state) const
    {
        if (seg && seg->DachFeldPolys.Count() == 9) return true;
        state.SkipWithError("Segment nicht gebaut");
        return false;
    }
};

void BM_DachfeldWaehlen(benchmark::State& state)
{
    Aufbau a;
    if (!a.bereit(state)) return;
    if (SegmentExtras::FeldMarkieren(*a.seg, 1) < 1) {
        state.SkipWithError("kein Umriss gebaut");
        return;
    }
    std::int32_t feld = 1;
    for (auto _ : state) {
        feld = SegmentExtras::FeldVor(feld, 9);
        benchmark::DoNotOptimize(SegmentExtras::FeldMarkieren(*a.seg, feld));
    }
}
BENCHMARK(BM_DachfeldWaehlen)->Unit(benchmark::kMicrosecond);

void BM_Anzeigeschalter(benchmark::State& state)
{
    Aufbau a;
    if (!a.bereit(state)) return;
    const auto& glas = SegmentExtras::Schalterliste.back(); // "Glasfläche darstellen"
    std::int32_t wert = 0;
    for (auto _ : state) {
        if (!SegmentExtras::Setzen(*a.seg, glas, wert)) {
            state.SkipWithError("nichts umgeschaltet");
            return;
        }
        wert = 1 - wert;
    }
    state.counters["Teile"] = static_cast<double>(a.seg->Einzelteile.Count());
}
BENCHMARK(BM_Anzeigeschalter)->Unit(benchmark::kMillisecond);

void BM_FeldgroesseOK(benchmark::State& state)
{
    Aufbau a;
    if (!a.bereit(state)) return;
    using Dachfeldteilung::Richtung;
    auto groessen = Dachfeldteilung::Startgroessen(*a.seg, Richtung::Breite, "mitte", 3.0);
    std::int32_t wert = 1200;
    for (auto _ : state) {
        const auto e = Dachfeldteilung::Setzen(groessen, 1, 3, wert, 3.0);
        groessen = e.groessen;
        Dachfeldteilung::Schreiben(*a.seg, Richtung::Breite, "mitte", groessen);
        a.seg->Aktualisieren();
        wert = wert == 1200 ? 900 : 1200;
    }
}
BENCHMARK(BM_FeldgroesseOK)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
