// Entry of the display test programs: a QApplication on the real (Xvfb) display.
#include "support/TestMain.h"

#include "platform/common/Programmzustand.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (testsupport::initTests(argc, argv)) return RUN_ALL_TESTS();
    testsupport::TempDir konfiguration;
    testsupport::eigenerKonfigurationsordner(konfiguration);
    QApplication app(argc, argv);
    const int ergebnis = RUN_ALL_TESTS();
    // Windows the program state still holds (the hidden dialogs, say) go while the application
    // exists: freed after it, they corrupt the heap at the end.
    ProgrammzustandZuruecksetzen();
    return ergebnis;
}
