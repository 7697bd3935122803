// Entry of the unit test programs of folders that do without Qt Gui: a QCoreApplication, so the
// program loads no graphics libraries.
#include "support/TestMain.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    if (testsupport::initTests(argc, argv)) return RUN_ALL_TESTS();
    const auto konfiguration = testsupport::eigenerKonfigurationsordner();
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
