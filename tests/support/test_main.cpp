// Entry of the unit test programs: a QGuiApplication on the offscreen platform, so code that
// draws text into images (QPainter) works with no display.
#include "support/TestMain.h"

#include <QGuiApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (testsupport::initTests(argc, argv)) return RUN_ALL_TESTS();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const auto konfiguration = testsupport::eigenerKonfigurationsordner();
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
