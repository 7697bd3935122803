// The yardstick of the start-up benchmark: a bare Qt OpenGL window (OpenGL 3.3 core, as the 3D
// view asks for, as large as the program's window) that clears itself, prints the time since the program was loaded once its first
// frame is shown, and ends.
#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTimer>

#include <cstdio>

namespace {

const QElapsedTimer geladen = [] {
    QElapsedTimer t;
    t.start();
    return t;
}();

class Fenster : public QOpenGLWidget, protected QOpenGLFunctions {
protected:
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override
    {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Fenster fenster;
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    fenster.setFormat(format);
    QObject::connect(&fenster, &QOpenGLWidget::frameSwapped, &fenster, [] {
        static bool gemeldet = false;
        if (gemeldet) return;
        gemeldet = true;
        std::printf("Leeres OpenGL-Fenster: erstes Bild nach %.1f ms\n", double(geladen.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    // As large as the program's main window, which takes the screen's free area.
    if (QScreen* bildschirm = fenster.screen()) fenster.setGeometry(bildschirm->availableGeometry());
    fenster.showMaximized();
    return app.exec();
}
