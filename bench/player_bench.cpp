// The 3D player's hot paths: drawing a frame of a conservatory-sized scene (300 objects with glass)
// at 1280 × 800, picking with the mouse, and rendering pictures with and without shadows.
// Drawing needs OpenGL: run under xvfb-run (Mesa's software renderer).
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

constexpr double Pi = 3.14159265358979323846;

// A closed cylinder standing on the ground, sides × 4 triangles.
void addPost(O2cAreaConstructor& k, const O2cMaterial& m, double x, double y, double r, double h, int sides)
{
    auto area = k.NewMeshBuilder(0, 0);
    for (int i = 0; i < sides; ++i) {
        double a0 = 2 * Pi * i / sides, a1 = 2 * Pi * (i + 1) / sides;
        float c0 = float(r * std::cos(a0)), s0 = float(r * std::sin(a0));
        float c1 = float(r * std::cos(a1)), s1 = float(r * std::sin(a1));
        area->SetVertex(0, c0, s0, 0, float(i) / sides, 0);
        area->SetVertex(1, c1, s1, 0, float(i + 1) / sides, 0);
        area->SetVertex(2, c1, s1, float(h), float(i + 1) / sides, 1);
        area->SetVertex(3, c0, s0, float(h), float(i) / sides, 1);
        area->AddQuad(15, m, "");
        area->SetVertex(0, 0, 0, float(h), 0, 0);
        area->SetVertex(1, c0, s0, float(h), 0, 0);
        area->SetVertex(2, c1, s1, float(h), 0, 0);
        area->AddTriangle(15, m, "");
        area->SetVertex(0, 0, 0, 0, 0, 0);
        area->SetVertex(1, c1, s1, 0, 0, 0);
        area->SetVertex(2, c0, s0, 0, 0, 0);
        area->AddTriangle(15, m, "");
    }
    O2CPlayer* p = k.Player();
    std::int32_t id = area->CreateObject("Pfosten", 1);
    p->CurrentObject(id);
    p->ObjectTranslate(float(x), float(y), 0);
    p->SetObjectFlags(id, 1);
}

void addPane(O2cAreaConstructor& k, const O2cMaterial& m, double x, double y, double w, double h)
{
    auto area = k.NewMeshBuilder(0, 0);
    area->SetVertex(0, float(x), float(y), 0.2f, 0, 0);
    area->SetVertex(1, float(x + w), float(y), 0.2f, 1, 0);
    area->SetVertex(2, float(x + w), float(y), float(h), 1, 1);
    area->SetVertex(3, float(x), float(y), float(h), 0, 1);
    area->AddPolygon(-1, 0, m, "");
    std::int32_t id = area->CreateObject("Glas", 1);
    k.Player()->SetObjectFlags(id, 1);
}

// 300 objects: 270 posts and beams of a conservatory grid, 30 glass panes; trianglesWanted in total.
std::unique_ptr<O2CPlayer> makeScene(int trianglesWanted)
{
    auto player = std::make_unique<O2CPlayer>();
    O2cAreaConstructor k;
    k.SetPlayer(*player);
    auto wood = k.NewMaterial();
    wood->SetColor(0xD0E0F0);
    wood->SetFactor1(0.5f);
    wood->SetFactor2(0.5f);
    wood->SetFlags(0);
    auto glass = k.NewMaterial();
    glass->SetColor(0xFFFFFF);
    glass->SetFlags(16);
    glass->SetSwitch(true);
    glass->SetTransparency(0.5f);
    int sides = std::max(3, trianglesWanted / 270 / 4);
    for (int i = 0; i < 270; ++i)
        addPost(k, *wood, (i % 18) * 0.5 - 4.5, (i / 18) * 0.4 - 3, 0.05, 2.5, sides);
    for (int i = 0; i < 30; ++i) addPane(k, *glass, (i % 10) * 0.9 - 4.5, -3.3 + (i / 10) * 3.0, 0.85, 2.3);
    // A floor plate under everything.
    auto area = k.NewMeshBuilder(0, 0);
    area->SetVertex(0, -6, -5, 0, 0, 0);
    area->SetVertex(1, 6, -5, 0, 1, 0);
    area->SetVertex(2, 6, 5, 0, 1, 1);
    area->SetVertex(3, -6, 5, 0, 0, 1);
    area->AddQuad(15, *wood, "");
    area->CreateObject("Boden", 1);
    player->SetCamera(0, 0, 1, -6, -11, 6, 0.55f, false);
    player->SetViewSize(1280, 800);
    return player;
}

// An OpenGL context and a 1280 × 800 framebuffer, as the view has.
struct GlTarget {
    QOpenGLContext context;
    QOffscreenSurface surface;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    o2c::GlRenderer renderer;
    bool ok = false;

    GlTarget(int w, int h)
    {
        QSurfaceFormat fmt;
        fmt.setVersion(3, 3);
        fmt.setProfile(QSurfaceFormat::CoreProfile);
        context.setFormat(fmt);
        if (!context.create()) return;
        surface.setFormat(context.format());
        surface.create();
        if (!context.makeCurrent(&surface)) return;
        QOpenGLFramebufferObjectFormat f;
        f.setAttachment(QOpenGLFramebufferObject::Depth);
        f.setSamples(0);
        fbo = std::make_unique<QOpenGLFramebufferObject>(w, h, f);
        ok = fbo->isValid() && renderer.initialize();
    }
    ~GlTarget()
    {
        if (context.makeCurrent(&surface)) renderer.release();
        fbo.reset();
        context.doneCurrent();
    }
};

void BM_FrameDraw(benchmark::State& state)
{
    auto player = makeScene(int(state.range(0)));
    GlTarget target(1280, 800);
    if (!target.ok) {
        state.SkipWithError("kein OpenGL (xvfb-run verwenden)");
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
            state.SkipWithError("kein OpenGL (xvfb-run verwenden)");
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
