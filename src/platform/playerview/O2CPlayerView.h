#pragma once
// The window onto a player: draws its scene with OpenGL (smoothed edges) and turns the mouse
// into the player's events and navigation, as in common 3D programs:
// - left button on a clickable object: ObjectClicked; dragging a draggable object moves it in
//   the horizontal plane (with Shift: up and down) and raises ObjectMoved 0 at the start and 1
//   at the end;
// - left button elsewhere: turn the view about the reference point; released without moving,
//   ObjectClicked with the object under the mouse (0 for none);
// - middle or right button (or left with Ctrl): move the view;
// - wheel: come nearer or go farther.
// The scene is drawn only when it has something new to show: after a change of the player that
// changes the picture (not one that was undone before the view came round to it), a new size or
// a new context. Any other paint (the window exposed again when a progress window
// or dialog goes, the view moved) shows the frame already drawn, so an edit that changes the
// scene many times is drawn once, when the event loop comes round. While the player holds its
// redraw back, the view keeps its last picture instead of drawing a scene that is half rebuilt
// (or a print's own), also when it is resized meanwhile (stretched); the frame follows once the
// redraw is on again. While a modal dialog of another window is open, it keeps its picture too
// but for a new size; the frame follows once the dialog is gone.
// The scene is drawn with a context of the view's own into an offscreen framebuffer and the frame
// kept as a picture, which the view paints as any widget paints: the window it sits in stays a
// window of plain widgets, so a paint elsewhere in it (a blinking text cursor, a progress bar, a
// tooltip) costs no OpenGL work, and the frame shows behind a dialog as it was.
#include <QImage>
#include <QPointer>
#include <QPoint>
#include <QWidget>

#include <cstdint>

#include <memory>
#include <optional>

class O2CPlayer;

namespace o2c {
class GlRenderer;
}

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

class O2CPlayerView : public QWidget {
    Q_OBJECT
public:
    explicit O2CPlayerView(O2CPlayer& player, QWidget* parent = nullptr);
    ~O2CPlayerView() override;

    O2CPlayer& player() { return player_; }
    // The view as a picture, drawn as on screen (for tests and screenshots).
    QImage grabView();
    // Time of the last drawn frame in milliseconds, and its triangle count.
    double lastFrameMs() const { return lastFrameMs_; }
    // Frames the view has drawn since it was made (a paint that shows the kept frame is none).
    std::uint64_t frameCount() const { return frameCount_; }
    // The frame held shows the scene as it is now: no frame is due.
    bool frameIsCurrent() const;
    std::size_t lastTriangles() const;
    // Pictures the view holds on the graphics card.
    std::size_t gpuTextureCount() const;

signals:
    // A paint has shown a newly drawn frame.
    void frameSwapped();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    enum class Mode { None, Orbit, Pan, PendingDrag, Drag };

    // The context, its surface and the renderer, made at the first frame; false where OpenGL 3.3
    // is not to be had (then the view stays empty, and says so once).
    bool glBereit();
    // Draws the scene into the offscreen framebuffer and keeps it as the frame; content is what it
    // shows (O2CPlayer::pictureContent) where the caller has it already.
    void drawFrame(std::optional<std::uint64_t> content = std::nullopt);

    // Whether this paint draws the scene anew; false keeps the frame the view holds. Sets content
    // where it had to find out what the scene shows.
    bool drawsNewFrame(std::optional<std::uint64_t>& content);
    // The modal dialog of another window in front of this view; null where none is.
    QWidget* blockingModal() const;
    // The frame held back behind a modal dialog follows once no modal dialog is open: the view
    // waits for the dialog's close (its hiding or its end), nothing wakes it meanwhile.
    void waitFor(QWidget* modal);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void drawWhenModalGone();

    O2CPlayer& player_;
    std::unique_ptr<o2c::GlRenderer> renderer_;
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    QImage frame_;                   // the frame drawn last, as the view shows it
    bool glReady_ = false;
    bool glFailed_ = false;
    Mode mode_ = Mode::None;
    QPoint pressPos_, lastPos_;
    std::int32_t pressedId_ = 0;
    bool moved_ = false;
    double lastFrameMs_ = 0;
    std::uint64_t frameCount_ = 0;
    std::uint64_t drawnSerial_ = 0;  // the player's change serial of the frame held
    std::uint64_t drawnContent_ = 0; // what the frame held shows (O2CPlayer::pictureContent)
    bool frameValid_ = false;        // frame_ shows the scene at the view's current size
    QPointer<QWidget> waitedFor_;    // the modal dialog whose close a held-back frame waits for
};
