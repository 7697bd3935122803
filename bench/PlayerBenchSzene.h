/*
 * Builds a fixed player scene and an offscreen OpenGL target for benchmarks. makeScene fills a new
 * player through a local area constructor: 270 posts whose side count follows the requested
 * triangle total, 30 flat panes, and a floor. It sets a camera and a 1280 × 800 view. GlTarget
 * makes a 3.3 core context current on an offscreen surface, with a depth-only framebuffer; ok
 * tells whether all of that and the renderer's setup succeeded.
 */
#pragma once
// The player benchmark's scene, shared with the benchmarks that draw more on top of it: 300
// objects of a conservatory grid (270 posts and beams, 30 glass panes) on a floor plate, and an
// OpenGL context with a framebuffer of the view's size.
#include "platform/player/GlRenderer.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <cmath>
#include <memory>

namespace playerbench {

inline constexpr double Pi = 3.14159265358979323846;

// A closed cylinder standing on the ground, sides × 4 triangles.
inline void addPost(O2cAreaConstructor& k, const O2cMaterial& m, double x, double y, double r, double h, int sides)
{
    auto area = k.NewMeshBuilder(0, 0);
    // Each side adds one wall quad (two triangles) plus one triangle in each cap: 4 triangles per
    // side. SetVertex takes an index, x, y, z, then u, v, and the wall's u runs from 0 to 1 around
    // the post.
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
        // Listed c1 before c0, the reverse of the top cap, so the two caps wind in opposite
        // directions.
        area->SetVertex(1, c1, s1, 0, 0, 0);
        area->SetVertex(2, c0, s0, 0, 0, 0);
        area->AddTriangle(15, m, "");
    }
    O2CPlayer* p = k.Player();
    std::int32_t id = area->CreateObject("Pfosten", 1);
    // The post is built around the origin; ObjectTranslate moves the object that was made current
    // just before.
    p->CurrentObject(id);
    p->ObjectTranslate(float(x), float(y), 0);
    p->SetObjectFlags(id, 1);
}

inline void addPane(O2cAreaConstructor& k, const O2cMaterial& m, double x, double y, double w, double h)
{
    auto area = k.NewMeshBuilder(0, 0);
    // Placed directly in world coordinates: an upright pane in the x-z plane at y, running from z
    // 0.2 up to h.
    area->SetVertex(0, float(x), float(y), 0.2f, 0, 0);
    area->SetVertex(1, float(x + w), float(y), 0.2f, 1, 0);
    area->SetVertex(2, float(x + w), float(y), float(h), 1, 1);
    area->SetVertex(3, float(x), float(y), float(h), 0, 1);
    area->AddPolygon(-1, 0, m, "");
    std::int32_t id = area->CreateObject("Glas", 1);
    k.Player()->SetObjectFlags(id, 1);
}

// 300 objects: 270 posts and beams of a conservatory grid, 30 glass panes; trianglesWanted in total.
inline std::unique_ptr<O2CPlayer> makeScene(int trianglesWanted)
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
    // Spreads trianglesWanted over the 270 posts at 4 triangles per side. For example, 100000 /
    // 270 = 370, and 370 / 4 = 92 sides, which gives 99360 triangles; there are never fewer than 3
    // sides.
    int sides = std::max(3, trianglesWanted / 270 / 4);
    for (int i = 0; i < 270; ++i)
        addPost(k, *wood, (i % 18) * 0.5 - 4.5, (i / 18) * 0.4 - 3, 0.05, 2.5, sides);
    // Three rows of 10 panes at y -3.3, -0.3 and 2.7, spaced 0.9 apart and 0.85 wide.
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
        // Any early return leaves ok false.
        if (!context.create()) return;
        // The surface takes the format the context actually got, which can differ from the one
        // requested.
        surface.setFormat(context.format());
        surface.create();
        if (!context.makeCurrent(&surface)) return;
        QOpenGLFramebufferObjectFormat f;
        f.setAttachment(QOpenGLFramebufferObject::Depth);
        f.setSamples(0);
        fbo = std::make_unique<QOpenGLFramebufferObject>(w, h, f);
        // ok is true only when the framebuffer is valid and the renderer initialised with the
        // context current.
        ok = fbo->isValid() && renderer.initialize();
    }
    ~GlTarget()
    {
        // The renderer is released only when the context can be made current; the framebuffer is
        // reset before doneCurrent, so it is deleted while the context is still current.
        if (context.makeCurrent(&surface)) renderer.release();
        fbo.reset();
        context.doneCurrent();
    }
};

} // namespace playerbench
