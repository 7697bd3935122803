// The 3D player's hot paths: drawing a frame of a conservatory-sized scene (300 objects with glass)
// at 1280 × 800, picking with the mouse, and rendering pictures with and without shadows.
// Drawing needs OpenGL: bench/run gives it a virtual X server (Mesa's software renderer).
#include "PlayerBenchSzene.h"
#include "platform/player/GlRenderer.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

using playerbench::GlTarget;
using playerbench::makeScene;

void BM_FrameDraw(benchmark::State& state)
{
    auto player = makeScene(int(state.range(0)));
    GlTarget target(1280, 800);
    if (!target.ok) {
        state.SkipWithError("kein OpenGL (mit bench/run starten)");
        return;
    }
    o2c::RenderOptions options;
    options.antialiasing = o2c::Antialiasing::PostPass; // as the view draws
    auto* gl = target.context.functions();
    for (auto _ : state) {
        target.renderer.render(*player, 1280, 800, target.fbo->handle(), options);
        gl->glFinish();
        player->OrbitCamera(0.5, 0); // a new view each frame, as while turning with the mouse
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["Dreiecke"] = double(target.renderer.lastTriangles());
    state.counters["Objekte"] = double(player->ObjectIds().size());
}
BENCHMARK(BM_FrameDraw)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_PickClick(benchmark::State& state)
{
    auto player = makeScene(20000);
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> x(0, 1280), y(0, 800);
    int hits = 0;
    for (auto _ : state) {
        std::int32_t id = player->PickObject(x(rng), y(rng));
        hits += id > 0;
        benchmark::DoNotOptimize(id);
    }
    state.counters["Treffer"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_PickClick)->Unit(benchmark::kMicrosecond);

void BM_SaveImage(benchmark::State& state)
{
    auto player = makeScene(20000);
    QTemporaryDir dir;
    std::string file = dir.filePath("Bild.bmp").toStdString();
    bool shadows = state.range(0) != 0;
    for (auto _ : state)
        if (!player->SaveImage(2, shadows, 1600, 1200, file)) {
            state.SkipWithError("kein OpenGL (mit bench/run starten)");
            return;
        }
}
BENCHMARK(BM_SaveImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
