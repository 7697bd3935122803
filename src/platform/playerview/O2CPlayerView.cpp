#include "platform/playerview/O2CPlayerView.h"

#include "platform/player/GlRenderer.h"
#include "platform/player/O2CPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <cmath>

O2CPlayerView::O2CPlayerView(O2CPlayer& player, QWidget* parent)
    : QOpenGLWidget(parent), player_(player), renderer_(std::make_unique<o2c::GlRenderer>())
{
    QSurfaceFormat fmt;
    fmt.setVersion(3, 3);
    fmt.setProfile(QSurfaceFormat::CoreProfile);
    fmt.setDepthBufferSize(24);
    setFormat(fmt);
    setMouseTracking(false);
    setMinimumSize(64, 48);
    // The framebuffer keeps its frame between paints, so a paint with nothing new shows it again.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    QPointer<O2CPlayerView> self(this);
    player_.addChangeListener([self] {
        if (self) self->update();
    });
}

O2CPlayerView::~O2CPlayerView()
{
    if (glReady_) {
        makeCurrent();
        renderer_->release();
        doneCurrent();
    }
}

void O2CPlayerView::initializeGL()
{
    std::string error;
    glReady_ = renderer_->initialize(&error);
    frameValid_ = false; // a new context: its framebuffer holds nothing yet
    if (!glReady_) qWarning("3D-Ansicht: OpenGL 3.3 nicht verfügbar: %s", error.c_str());
}

void O2CPlayerView::resizeGL(int w, int h)
{
    player_.SetViewSize(w, h);
    frameValid_ = false; // the framebuffer of the new size is empty
}

bool O2CPlayerView::drawsNewFrame()
{
    if (!frameValid_ || forceFrame_) return true;
    if (player_.changeSerial() == drawnSerial_) return false;
    // A scene being rebuilt, or a dialog in front: the last frame stays until both are over.
    QWidget* modal = blockingModal();
    if (modal) waitFor(modal);
    return player_.RedrawEnabled() && !modal;
}

QWidget* O2CPlayerView::blockingModal() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != window() && !modal->isAncestorOf(this) ? modal : nullptr;
}

void O2CPlayerView::waitFor(QWidget* modal)
{
    if (waitedFor_ == modal) return;
    if (waitedFor_) waitedFor_->removeEventFilter(this);
    waitedFor_ = modal;
    modal->installEventFilter(this);
    // Gone without being hidden first: the same as hidden.
    connect(modal, &QObject::destroyed, this, &O2CPlayerView::drawWhenModalGone, Qt::QueuedConnection);
}

bool O2CPlayerView::eventFilter(QObject* watched, QEvent* event)
{
    // Once the dialog has closed, the application knows which dialog (if any) is in front now.
    if (watched == waitedFor_ && event->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, &O2CPlayerView::drawWhenModalGone, Qt::QueuedConnection);
    return QOpenGLWidget::eventFilter(watched, event);
}

void O2CPlayerView::drawWhenModalGone()
{
    if (waitedFor_) {
        waitedFor_->removeEventFilter(this);
        disconnect(waitedFor_, &QObject::destroyed, this, nullptr);
        waitedFor_ = nullptr;
    }
    // Another dialog in front now: its close is waited for in turn.
    if (QWidget* modal = blockingModal()) {
        waitFor(modal);
        return;
    }
    if (player_.changeSerial() != drawnSerial_) update();
}

void O2CPlayerView::paintGL()
{
    if (!glReady_ || !drawsNewFrame()) return;
    QElapsedTimer t;
    t.start();
    const qreal dpr = devicePixelRatioF();
    o2c::RenderOptions options;
    // Light and shadow come with multisampled edges; ordinary frames use the faster post pass.
    options.shadows = player_.RaytraceActive();
    options.antialiasing = options.shadows ? o2c::Antialiasing::Multisample : o2c::Antialiasing::PostPass;
    renderer_->render(player_, int(std::lround(width() * dpr)), int(std::lround(height() * dpr)),
                      defaultFramebufferObject(), options);
    lastFrameMs_ = double(t.nsecsElapsed()) / 1e6;
    drawnSerial_ = player_.changeSerial();
    frameValid_ = true;
    ++frameCount_;
}

bool O2CPlayerView::frameIsCurrent() const
{
    return frameValid_ && drawnSerial_ == player_.changeSerial() && !waitedFor_;
}

std::size_t O2CPlayerView::lastTriangles() const { return renderer_->lastTriangles(); }

std::size_t O2CPlayerView::gpuTextureCount() const { return renderer_->textureCount(); }

QImage O2CPlayerView::grabView()
{
    // Asked for the picture of now: drawn even where a paint would keep the last frame.
    forceFrame_ = true;
    QImage picture = grabFramebuffer();
    forceFrame_ = false;
    return picture;
}

void O2CPlayerView::mousePressEvent(QMouseEvent* e)
{
    pressPos_ = lastPos_ = e->position().toPoint();
    moved_ = false;
    pressedId_ = 0;
    bool panButton = e->button() == Qt::MiddleButton || e->button() == Qt::RightButton ||
                     (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier));
    if (panButton) {
        mode_ = Mode::Pan;
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    pressedId_ = player_.MousePress(pressPos_.x(), pressPos_.y());
    mode_ = (pressedId_ > 0 && (player_.GetObjectFlags(pressedId_) & 32)) ? Mode::PendingDrag : Mode::Orbit;
}

void O2CPlayerView::mouseMoveEvent(QMouseEvent* e)
{
    QPoint pos = e->position().toPoint();
    QPoint d = pos - lastPos_;
    if ((pos - pressPos_).manhattanLength() > 3) moved_ = true;
    switch (mode_) {
    case Mode::Orbit:
        player_.OrbitCamera(-d.x() * 0.4, d.y() * 0.4);
        break;
    case Mode::Pan:
        player_.PanCamera(d.x(), d.y());
        break;
    case Mode::PendingDrag:
        if (!moved_) break;
        mode_ = player_.BeginDrag(pressedId_, pressPos_.x(), pressPos_.y()) ? Mode::Drag : Mode::Orbit;
        [[fallthrough]];
    case Mode::Drag:
        if (mode_ == Mode::Drag) player_.DragTo(pos.x(), pos.y(), e->modifiers() & Qt::ShiftModifier);
        break;
    case Mode::None:
        break;
    }
    lastPos_ = pos;
}

void O2CPlayerView::mouseReleaseEvent(QMouseEvent* e)
{
    if (mode_ == Mode::Drag) player_.EndDrag();
    else if (!moved_ && pressedId_ == 0 && e->button() == Qt::LeftButton) player_.ClickOther(pressPos_.x(), pressPos_.y());
    mode_ = Mode::None;
}

void O2CPlayerView::wheelEvent(QWheelEvent* e)
{
    double steps = e->angleDelta().y() / 120.0;
    player_.ZoomCamera(std::pow(0.88, steps));
}
