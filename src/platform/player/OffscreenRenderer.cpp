#include "platform/player/OffscreenRenderer.h"

#include "platform/player/GlRenderer.h"
#include "platform/player/O2CPlayer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <QDeadlineTimer>
#include <QThread>

#include <memory>

namespace o2c {

namespace {

// The context, surface and renderer of the offscreen pictures, made on first use and kept, so a
// series of pictures (the offer print saves several) compiles the shaders and uploads the scene
// once. Freed before the application object goes.
struct OffscreenKit {
    QOpenGLContext context;
    QOffscreenSurface surface;
    GlRenderer renderer;
    bool ok = false;
};

OffscreenKit*& kitPointer()
{
    static OffscreenKit* kit = nullptr;
    return kit;
}

bool kitFailed = false;

void freeKit()
{
    OffscreenKit*& kit = kitPointer();
    if (!kit) return;
    if (kit->ok && kit->context.makeCurrent(&kit->surface)) {
        kit->renderer.release();
        kit->context.doneCurrent();
    }
    delete kit;
    kit = nullptr;
}

OffscreenKit* kit()
{
    OffscreenKit*& k = kitPointer();
    if (k || kitFailed) return k;
    auto fresh = std::make_unique<OffscreenKit>();
    QSurfaceFormat fmt;
    fmt.setVersion(3, 3);
    fmt.setProfile(QSurfaceFormat::CoreProfile);
    fmt.setDepthBufferSize(24);
    fresh->context.setFormat(fmt);
    bool ok = fresh->context.create();
    if (ok) {
        fresh->surface.setFormat(fresh->context.format());
        fresh->surface.create();
        auto v = fresh->context.format().version();
        ok = fresh->surface.isValid() && (v.first > 3 || (v.first == 3 && v.second >= 3)) &&
             fresh->context.makeCurrent(&fresh->surface) && fresh->renderer.initialize();
        fresh->context.doneCurrent();
    }
    if (!ok) {
        kitFailed = true; // a platform without OpenGL stays without
        return nullptr;
    }
    fresh->ok = true;
    k = fresh.release();
    qAddPostRoutine(freeKit);
    return k;
}

// Makes the kit's context current for the life of the object and puts back the one before.
class CurrentScope {
public:
    explicit CurrentScope(OffscreenKit& kit)
    {
        previous_ = QOpenGLContext::currentContext();
        previousSurface_ = previous_ ? previous_->surface() : nullptr;
        ok_ = kit.context.makeCurrent(&kit.surface);
        kit_ = &kit;
    }
    ~CurrentScope()
    {
        kit_->context.doneCurrent();
        if (previous_ && previousSurface_) previous_->makeCurrent(previousSurface_);
    }
    bool ok() const { return ok_; }

private:
    OffscreenKit* kit_;
    QOpenGLContext* previous_ = nullptr;
    QSurface* previousSurface_ = nullptr;
    bool ok_ = false;
};

// The kit, made if need be; none off the application's GUI thread (OpenGL needs it) or on a
// platform without OpenGL.
OffscreenKit* kitImGuiThread()
{
    auto* app = QGuiApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return nullptr;
    return kit();
}

// Runs arbeit with the kit's context current; false where it cannot be made current. With
// warten, on a thread of its own that takes the context along and gives it back, while this
// thread calls warten every few milliseconds: a large scene's picture takes a good part of a
// second, and the window's thread answers meanwhile.
template <class Arbeit>
bool mitKontext(OffscreenKit& kit, const Warten& warten, Arbeit arbeit)
{
    if (!warten || !QOpenGLContext::supportsThreadedOpenGL()) {
        CurrentScope scope(kit);
        if (scope.ok()) arbeit();
        return scope.ok();
    }
    QThread* heimat = QThread::currentThread();
    bool ok = false;
    std::unique_ptr<QThread> faden(QThread::create([&] {
        ok = kit.context.makeCurrent(&kit.surface);
        if (ok) arbeit();
        kit.context.doneCurrent();
        kit.context.moveToThread(heimat);
    }));
    kit.context.moveToThread(faden.get());
    faden->start();
    while (!faden->wait(QDeadlineTimer(5))) warten();
    return ok;
}

} // namespace

bool offscreenBereiten(const O2CPlayer* szene, const Warten& warten)
{
    OffscreenKit* k = kitImGuiThread();
    if (!k) return false;
    if (!szene) return true;
    return mitKontext(*k, warten, [&] { k->renderer.prepare(*szene); });
}

QImage renderOffscreen(const O2CPlayer& player, bool shadows, int width, int height, const Warten& warten)
{
    OffscreenKit* k = width > 0 && height > 0 ? kitImGuiThread() : nullptr;
    if (!k) return QImage();
    QImage result;
    mitKontext(*k, warten, [&] {
        QOpenGLFramebufferObjectFormat fmt;
        fmt.setAttachment(QOpenGLFramebufferObject::Depth);
        QOpenGLFramebufferObject fbo(width, height, fmt);
        if (!fbo.isValid()) return;
        RenderOptions options;
        options.shadows = shadows;
        options.shadowMapSize = 4096;
        options.antialiasing = Antialiasing::Multisample;
        k->renderer.render(player, width, height, fbo.handle(), options);
        result = fbo.toImage().convertToFormat(QImage::Format_RGB32);
        k->renderer.evictUnused(1); // keep only what this scene uses
    });
    return result;
}

} // namespace o2c
