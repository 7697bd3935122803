#include "platform/playerview/O2CPlayerView.h"

#include "platform/player/GlRenderer.h"
#include "platform/player/O2CPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QPointer>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <cmath>

O2CPlayerView::O2CPlayerView(O2CPlayer& player, QWidget* parent)
    : QWidget(parent), player_(player), renderer_(std::make_unique<o2c::GlRenderer>())
{
    setMouseTracking(false);
    setMinimumSize(64, 48);
    // The frame covers the whole view: nothing to clear beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPointer<O2CPlayerView> self(this);
    player_.addChangeListener([self] {
        if (self) self->update();
    });
}

O2CPlayerView::~O2CPlayerView()
{
    if (glReady_ && context_->makeCurrent(surface_.get())) {
        renderer_->release();
        fbo_.reset();
        context_->doneCurrent();
    }
}

bool O2CPlayerView::glBereit()
{
    if (glReady_ || glFailed_) return glReady_;
    QSurfaceFormat fmt;
    fmt.setVersion(3, 3);
    fmt.setProfile(QSurfaceFormat::CoreProfile);
    fmt.setDepthBufferSize(24);
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(fmt);
    surface_ = std::make_unique<QOffscreenSurface>(screen());
    std::string error = "kein OpenGL-Kontext";
    if (context_->create()) {
        surface_->setFormat(context_->format());
        surface_->create();
        const auto v = context_->format().version();
        if (v.first < 3 || (v.first == 3 && v.second < 3)) error = "die Version ist zu alt";
        else if (surface_->isValid() && context_->makeCurrent(surface_.get())) glReady_ = renderer_->initialize(&error);
    }
    glFailed_ = !glReady_;
    if (glFailed_) qWarning("3D-Ansicht: OpenGL 3.3 nicht verfügbar: %s", error.c_str());
    return glReady_;
}

void O2CPlayerView::resizeEvent(QResizeEvent*)
{
    player_.SetViewSize(width(), height());
    frameValid_ = false; // the frame of the old size is no frame of this one
}

bool O2CPlayerView::drawsNewFrame(std::optional<std::uint64_t>& content)
{
    if (frameValid_ && player_.changeSerial() == drawnSerial_) return false;
    // While the player holds its redraw back, the scene it holds is not the user's (one being
    // rebuilt, a print's views): the last frame stays, stretched over a view resized meanwhile,
    // and the frame of the new size follows once the redraw is on again.
    if (!player_.RedrawEnabled()) return false;
    if (!frameValid_) return true;
    // A dialog in front: the last frame stays until it is gone.
    QWidget* modal = blockingModal();
    if (modal) {
        waitFor(modal);
        return false;
    }
    // Changed and changed back (the views of a print rendered, the user's put back): the frame
    // held shows it already.
    content = player_.pictureContent();
    if (*content == drawnContent_) {
        drawnSerial_ = player_.changeSerial();
        return false;
    }
    return true;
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
    return QWidget::eventFilter(watched, event);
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

void O2CPlayerView::drawFrame(std::optional<std::uint64_t> content)
{
    if (!glBereit() || !context_->makeCurrent(surface_.get())) return;
    QElapsedTimer t;
    t.start();
    const qreal dpr = devicePixelRatioF();
    const QSize pixels(std::max(1, int(std::lround(width() * dpr))), std::max(1, int(std::lround(height() * dpr))));
    if (!fbo_ || fbo_->size() != pixels) {
        fbo_.reset();
        QOpenGLFramebufferObjectFormat fmt;
        fmt.setAttachment(QOpenGLFramebufferObject::Depth);
        fbo_ = std::make_unique<QOpenGLFramebufferObject>(pixels, fmt);
    }
    o2c::RenderOptions options;
    // Light and shadow come with multisampled edges; ordinary frames use the faster post pass.
    options.shadows = player_.RaytraceActive();
    options.antialiasing = options.shadows ? o2c::Antialiasing::Multisample : o2c::Antialiasing::PostPass;
    renderer_->render(player_, pixels.width(), pixels.height(), fbo_->handle(), options);
    frame_ = fbo_->toImage();
    frame_.convertTo(QImage::Format_RGB32);
    frame_.setDevicePixelRatio(dpr);
    context_->doneCurrent();
    lastFrameMs_ = double(t.nsecsElapsed()) / 1e6;
    drawnSerial_ = player_.changeSerial();
    drawnContent_ = content ? *content : player_.pictureContent();
    frameValid_ = true;
    ++frameCount_;
}

void O2CPlayerView::paintEvent(QPaintEvent*)
{
    const std::uint64_t before = frameCount_;
    std::optional<std::uint64_t> content;
    if (drawsNewFrame(content)) drawFrame(content);
    QPainter painter(this);
    if (frame_.isNull()) painter.fillRect(rect(), Qt::black);
    else painter.drawImage(rect(), frame_);
    painter.end();
    if (frameCount_ != before) emit frameSwapped();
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
    drawFrame();
    update();
    return frame_;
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
