// Entry point of Talvenor.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Talvenor");
    QMainWindow w;
    w.setWindowTitle("Talvenor");
    w.resize(1280, 800);
    w.show();
    return app.exec();
}
