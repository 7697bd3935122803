#include "platform/player/OffscreenRenderer.h"

#include "platform/player/GlRenderer.h"
#include "platform/player/O2CPlayer.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <QThread>

namespace o2c {

namespace {

// Makes a context current for the life of the object and puts back the one that was current.
class ContextScope {
public:
    ContextScope()
    {
        previous_ = QOpenGLContext::currentContext();
        previousSurface_ = previous_ ? previous_->surface() : nullptr;
        QSurfaceFormat fmt;
        fmt.setVersion(3, 3);
        fmt.setProfile(QSurfaceFormat::CoreProfile);
        fmt.setDepthBufferSize(24);
        context_.setFormat(fmt);
        if (!context_.create()) return;
        surface_.setFormat(context_.format());
        surface_.create();
        if (!surface_.isValid() || !context_.makeCurrent(&surface_)) return;
        auto v = context_.format().version();
        ok_ = v.first > 3 || (v.first == 3 && v.second >= 3);
    }
    ~ContextScope()
    {
        context_.doneCurrent();
        if (previous_ && previousSurface_) previous_->makeCurrent(previousSurface_);
    }
    bool ok() const { return ok_; }

private:
    QOpenGLContext* previous_ = nullptr;
    QSurface* previousSurface_ = nullptr;
    QOpenGLContext context_;
    QOffscreenSurface surface_;
    bool ok_ = false;
};

} // namespace

QImage renderOffscreen(const O2CPlayer& player, bool shadows, int width, int height)
{
    // OpenGL needs the application's GUI thread and a platform that offers it.
    auto* app = QGuiApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || width <= 0 || height <= 0) return QImage();
    ContextScope scope;
    if (!scope.ok()) return QImage();
    QImage result;
    {
        QOpenGLFramebufferObjectFormat fmt;
        fmt.setAttachment(QOpenGLFramebufferObject::Depth);
        fmt.setSamples(4);
        QOpenGLFramebufferObject fbo(width, height, fmt);
        if (!fbo.isValid()) return QImage();
        GlRenderer renderer;
        if (!renderer.initialize()) return QImage();
        RenderOptions options;
        options.shadows = shadows;
        options.shadowMapSize = 4096;
        renderer.render(player, width, height, fbo.handle(), options);
        result = fbo.toImage();
        renderer.release();
    }
    return result.convertToFormat(QImage::Format_RGB32);
}

} // namespace o2c
