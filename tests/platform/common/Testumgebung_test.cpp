// The test programs' own start (tests/support/TestMain.h) keeps what Qt writes for itself in the
// program's configuration folder, which goes when the program ends.
#include "support/TestSupport.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Qt fixes the folder of its own settings (its file dialogs' QtProject.conf) at their first use, for
// the whole run. Fixed by a test that had pointed XDG_CONFIG_HOME at a folder of its own, it was
// that folder, which later dialogs made anew after the test removed it: it stayed behind in /tmp.
TEST(Testumgebung, QtsOwnSettingsStayInTheProgramsConfigurationFolder)
{
    const char* programm = std::getenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(programm);
    const testsupport::TempDir eigener;
    ::setenv("XDG_CONFIG_HOME", (eigener / "config").c_str(), 1); // the next test has the program's again
    const QString datei = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    EXPECT_TRUE(datei.startsWith(QString::fromUtf8(programm) + "/")) << datei.toStdString();
}
