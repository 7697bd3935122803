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
#include <QOpenGLWidget>
#include <QPoint>

#include <memory>

class O2CPlayer;

namespace o2c {
class GlRenderer;
}

class O2CPlayerView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit O2CPlayerView(O2CPlayer& player, QWidget* parent = nullptr);
    ~O2CPlayerView() override;

    O2CPlayer& player() { return player_; }
    // The view as a picture, drawn as on screen (for tests and screenshots).
    QImage grabView();
    // Time of the last drawn frame in milliseconds, and its triangle count.
    double lastFrameMs() const { return lastFrameMs_; }
    std::size_t lastTriangles() const;
    // Pictures the view holds on the graphics card.
    std::size_t gpuTextureCount() const;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    enum class Mode { None, Orbit, Pan, PendingDrag, Drag };

    O2CPlayer& player_;
    std::unique_ptr<o2c::GlRenderer> renderer_;
    bool glReady_ = false;
    Mode mode_ = Mode::None;
    QPoint pressPos_, lastPos_;
    std::int32_t pressedId_ = 0;
    bool moved_ = false;
    double lastFrameMs_ = 0;
};
