#include "platform/player/OffscreenRenderer.h"

#include "platform/player/GlRenderer.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/SceneSnapshot.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>

namespace o2c {

namespace {

// Makes a context current for the life of the object and puts back the one before (the work of
// a platform that draws with OpenGL on one thread only runs on the calling thread).
class CurrentScope {
public:
    CurrentScope(QOpenGLContext& context, QSurface& surface) : context_(context)
    {
        previous_ = QOpenGLContext::currentContext();
        previousSurface_ = previous_ ? previous_->surface() : nullptr;
        ok_ = context_.makeCurrent(&surface);
    }
    ~CurrentScope()
    {
        context_.doneCurrent();
        if (previous_ && previousSurface_) previous_->makeCurrent(previousSurface_);
    }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;
    bool ok() const { return ok_; }

private:
    QOpenGLContext& context_;
    QOpenGLContext* previous_ = nullptr;
    QSurface* previousSurface_ = nullptr;
    bool ok_ = false;
};

// The context, surface and renderer of the offscreen pictures and the thread that draws with
// them, made on first use and kept, so a series of pictures (the offer print saves several)
// compiles the shaders and uploads the scene once. Freed before the application object goes.
class Bildzeichner {
public:
    // Made on the GUI thread (the surface must be); false where OpenGL 3.3 is not to be had.
    bool erzeugen(const Warten& warten);
    // Runs arbeit with the context current, on the drawing thread where there is one, calling
    // warten on this thread meanwhile; an exception of arbeit comes out here. False where the
    // context cannot be made current.
    bool ausfuehren(const std::function<void()>& arbeit, const Warten& warten);
    // Hands arbeit to the drawing thread and goes on (where there is none, runs it at once).
    void abgeben(std::function<void()> arbeit);
    // Frees the OpenGL objects and ends the drawing thread.
    void beenden();
    // Ends the drawing thread once the work under way is done, dropping the rest, without
    // touching the context again: the process is ending without the program's own end (its
    // display gone), and what the context draws with goes with the exit handlers.
    void anhalten();
    GlRenderer& zeichenwerk() { return zeichenwerk_; }

private:
    struct Auftrag {
        std::function<void()> arbeit;
        bool fertig = false;
        std::exception_ptr fehler;
    };
    // The drawing thread: takes the context current for good, then does the work handed over.
    void laufen();

    QOpenGLContext context_;
    QOffscreenSurface surface_;
    GlRenderer zeichenwerk_;
    bool bereit_ = false;              // the renderer is initialised in the context
    std::unique_ptr<QThread> faden_;   // none where the platform draws on one thread only
    QThread* heimat_ = nullptr;        // the thread the kit was made on, which frees it
    std::mutex sperre_;
    std::condition_variable neu_, erledigt_;
    std::deque<std::shared_ptr<Auftrag>> auftraege_;
    bool ende_ = false;
    bool verlassen_ = false; // ended by anhalten: the context is left as it is
};

bool Bildzeichner::erzeugen(const Warten& warten)
{
    QSurfaceFormat fmt;
    fmt.setVersion(3, 3);
    fmt.setProfile(QSurfaceFormat::CoreProfile);
    fmt.setDepthBufferSize(24);
    context_.setFormat(fmt);
    if (!context_.create()) return false;
    surface_.setFormat(context_.format());
    surface_.create();
    const auto v = context_.format().version();
    if (!surface_.isValid() || v.first < 3 || (v.first == 3 && v.second < 3)) return false;
    if (QOpenGLContext::supportsThreadedOpenGL()) {
        heimat_ = QThread::currentThread();
        faden_.reset(QThread::create([this] { laufen(); }));
        faden_->setObjectName(QStringLiteral("Bildzeichner"));
        context_.moveToThread(faden_.get());
        faden_->start();
    }
    ausfuehren([this] { bereit_ = zeichenwerk_.initialize(); }, warten);
    return bereit_;
}

void Bildzeichner::laufen()
{
    const bool aktuell = context_.makeCurrent(&surface_);
    std::unique_lock<std::mutex> lock(sperre_);
    for (;;) {
        neu_.wait(lock, [this] { return ende_ || !auftraege_.empty(); });
        if (auftraege_.empty()) break;
        const std::shared_ptr<Auftrag> a = auftraege_.front();
        auftraege_.pop_front();
        lock.unlock();
        try {
            if (aktuell) a->arbeit();
        } catch (...) {
            a->fehler = std::current_exception();
        }
        lock.lock();
        a->fertig = true;
        erledigt_.notify_all();
    }
    const bool verlassen = verlassen_;
    lock.unlock();
    if (verlassen) return;
    context_.doneCurrent();
    // Back to the thread that frees it.
    context_.moveToThread(heimat_);
}

bool Bildzeichner::ausfuehren(const std::function<void()>& arbeit, const Warten& warten)
{
    if (!faden_) {
        CurrentScope scope(context_, surface_);
        if (scope.ok()) arbeit();
        return scope.ok();
    }
    const auto auftrag = std::make_shared<Auftrag>(Auftrag{arbeit, false, nullptr});
    std::unique_lock<std::mutex> lock(sperre_);
    auftraege_.push_back(auftrag);
    neu_.notify_one();
    const auto fertig = [&auftrag] { return auftrag->fertig; };
    // The calling thread answers every few milliseconds until the work is done; where answering
    // fails, the work is waited for before the failure goes on (it may point into this frame).
    try {
        while (!erledigt_.wait_for(lock, std::chrono::milliseconds(5), fertig)) {
            if (!warten) continue;
            lock.unlock();
            warten();
            lock.lock();
        }
    } catch (...) {
        if (!lock.owns_lock()) lock.lock();
        erledigt_.wait(lock, fertig);
        throw;
    }
    lock.unlock();
    if (auftrag->fehler) std::rethrow_exception(auftrag->fehler);
    return true;
}

void Bildzeichner::abgeben(std::function<void()> arbeit)
{
    if (!faden_) {
        ausfuehren(arbeit, {});
        return;
    }
    const std::lock_guard<std::mutex> g(sperre_);
    auftraege_.push_back(std::make_shared<Auftrag>(Auftrag{std::move(arbeit), false, nullptr}));
    neu_.notify_one();
}

void Bildzeichner::beenden()
{
    if (bereit_) ausfuehren([this] { zeichenwerk_.release(); }, {});
    bereit_ = false;
    if (!faden_) return;
    {
        const std::lock_guard<std::mutex> g(sperre_);
        ende_ = true;
    }
    neu_.notify_one();
    faden_->wait();
    faden_.reset();
}

void Bildzeichner::anhalten()
{
    // (Ended from the drawing thread itself, by a failed call into the display, nothing is waited for.)
    if (!faden_ || QThread::currentThread() == faden_.get()) return;
    {
        const std::lock_guard<std::mutex> g(sperre_);
        ende_ = true;
        verlassen_ = true;
        auftraege_.clear();
    }
    neu_.notify_one();
    faden_->wait();
}

Bildzeichner*& kitPointer()
{
    static Bildzeichner* kit = nullptr;
    return kit;
}

bool kitFailed = false;

// The process ends by exit without the program's own end, which frees the kit first: Qt ends it
// so when its display goes away, from the window's thread, while the drawing thread may be drawing
// a print's picture. The drawing thread stops before the exit handlers registered before this one
// (Mesa's, Qt's per-thread storage) take what it draws with: it crashed in them.
void kitAnhalten()
{
    if (Bildzeichner* k = kitPointer()) k->anhalten();
}

void freeKit()
{
    Bildzeichner*& kit = kitPointer();
    if (!kit) return;
    kit->beenden();
    delete kit;
    kit = nullptr;
}

// The kit, made if need be (with warten answering while its shaders are compiled); none off the
// application's GUI thread (OpenGL needs it there) or on a platform without OpenGL.
Bildzeichner* kit(const Warten& warten)
{
    auto* app = QGuiApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return nullptr;
    Bildzeichner*& k = kitPointer();
    if (k || kitFailed) return k;
    auto fresh = std::make_unique<Bildzeichner>();
    // A picture asked for while this one answers waits behind the set-up on the drawing thread.
    k = fresh.get();
    bool ok = false;
    try {
        ok = fresh->erzeugen(warten);
    } catch (...) {
        // Answering failed while the shaders were compiled: the thread ends before the kit goes,
        // and the next picture tries again.
        k = nullptr;
        fresh->beenden();
        throw;
    }
    if (!ok) {
        k = nullptr;
        fresh->beenden();
        kitFailed = true; // a platform without OpenGL stays without
        return nullptr;
    }
    fresh.release();
    qAddPostRoutine(freeKit);
    static const bool angemeldet = std::atexit(kitAnhalten) == 0;
    (void)angemeldet;
    return k;
}

// A picture of width × height of the scene drawn by draw(renderer, width, height, fbo, options).
template <class Zeichnen>
QImage bild(bool shadows, int width, int height, const Warten& warten, Zeichnen zeichnen)
{
    QImage result;
    mitOffscreenKontext(
        [&](GlRenderer& renderer) {
            QOpenGLFramebufferObjectFormat fmt;
            fmt.setAttachment(QOpenGLFramebufferObject::Depth);
            QOpenGLFramebufferObject fbo(width, height, fmt);
            if (!fbo.isValid()) return;
            RenderOptions options;
            options.shadows = shadows;
            options.shadowMapSize = 4096;
            options.antialiasing = Antialiasing::Multisample;
            zeichnen(renderer, fbo.handle(), options);
            result = fbo.toImage().convertToFormat(QImage::Format_RGB32);
            renderer.evictUnused(1); // keep only what this scene uses
        },
        warten);
    return result;
}

} // namespace

bool mitOffscreenKontext(const std::function<void(GlRenderer&)>& arbeit, const Warten& warten)
{
    Bildzeichner* k = kit(warten);
    return k && k->ausfuehren([&] { arbeit(k->zeichenwerk()); }, warten);
}

bool offscreenKontextAnlegen(const Warten& warten) { return kit(warten) != nullptr; }

void offscreenVorwaermen(const std::shared_ptr<const SceneSnapshot>& scene)
{
    Bildzeichner* k = kit({});
    if (!k || !scene) return;
    // A picture of a few pixels is enough: the driver compiles its drawing code by what is drawn
    // (and how: multisampled, as the pictures are), not by the picture's size.
    k->abgeben([k, scene] {
        QOpenGLFramebufferObject fbo(16, 12, QOpenGLFramebufferObject::Depth);
        if (!fbo.isValid()) return;
        RenderOptions options;
        options.antialiasing = Antialiasing::Multisample;
        k->zeichenwerk().render(*scene, 16, 12, fbo.handle(), options);
        k->zeichenwerk().evictUnused(1);
    });
}

QImage renderOffscreen(const std::shared_ptr<const SceneSnapshot>& scene, bool shadows, int width, int height,
                       const Warten& warten)
{
    if (!scene || width <= 0 || height <= 0) return QImage();
    return bild(shadows, width, height, warten, [&](GlRenderer& r, unsigned fbo, const RenderOptions& options) {
        r.render(*scene, width, height, fbo, options);
    });
}

QImage renderOffscreen(const O2CPlayer& player, bool shadows, int width, int height, const Warten& warten)
{
    if (width <= 0 || height <= 0) return QImage();
    // Where this thread answers meanwhile, the player may change: the picture is the copy's.
    if (warten) return renderOffscreen(SceneSnapshot::copyOf(player), shadows, width, height, warten);
    // Otherwise nothing touches the player until the picture is done.
    return bild(shadows, width, height, warten, [&](GlRenderer& r, unsigned fbo, const RenderOptions& options) {
        r.render(player, width, height, fbo, options);
    });
}

} // namespace o2c
