// Entry of the display test programs: a QApplication on the real (Xvfb) display.
#include "support/TestMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (testsupport::initTests(argc, argv)) return RUN_ALL_TESTS();
    testsupport::TempDir konfiguration;
    testsupport::eigenerKonfigurationsordner(konfiguration);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
