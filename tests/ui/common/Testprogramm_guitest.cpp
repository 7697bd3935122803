// A display test program fails when one of its tests fails an assertion of Qt's own (QVERIFY,
// QCOMPARE, a QTRY_ wait), which reports to QTest and not to Google Test.
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr const char* Ausloesen = "TALV_QTEST_FEHLER_AUSLOESEN";

// The program run again with only that test, as the child of this one; its exit code and output.
std::pair<int, std::string> alleinGestartet(const char* test, bool ausloesen)
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // The child runs its one test whole, wherever this program runs as one of several shards.
    for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE", "GTEST_OUTPUT"})
        umgebung.remove(QString::fromLatin1(name));
    if (ausloesen) umgebung.insert(QString::fromLatin1(Ausloesen), QStringLiteral("1"));
    QProcess kind;
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromLatin1(test)});
    // A bound against a hang only.
    if (!kind.waitForFinished(testsupport::Wartefrist)) {
        kind.kill();
        kind.waitForFinished();
        return {-1, "hängt"};
    }
    const std::string ausgabe = kind.readAll().toStdString();
    return {kind.exitStatus() == QProcess::NormalExit ? kind.exitCode() : -1, ausgabe};
}

} // namespace

// Fails QTest's way only in the child that the test below starts.
TEST(Testprogramm, QtestFehlerImKind)
{
    if (std::getenv(Ausloesen)) QTRY_VERIFY_WITH_TIMEOUT(false, 10);
}

TEST(Testprogramm, EinQtestFehlerLaesstDasProgrammScheitern)
{
    const auto [code, ausgabe] = alleinGestartet("Testprogramm.QtestFehlerImKind", true);
    EXPECT_EQ(code, 1) << ausgabe;
    EXPECT_NE(ausgabe.find("QTest-Fehler in Testprogramm.QtestFehlerImKind"), std::string::npos) << ausgabe;
    // Google Test alone counts the test as passed.
    EXPECT_NE(ausgabe.find("[  PASSED  ] 1 test"), std::string::npos) << ausgabe;
    const auto [ohne, ausgabeOhne] = alleinGestartet("Testprogramm.QtestFehlerImKind", false);
    EXPECT_EQ(ohne, 0) << ausgabeOhne;
}
