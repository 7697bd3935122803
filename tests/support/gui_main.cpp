// Entry of the display test programs: a QApplication on the real (Xvfb) display.
#include "support/TestMain.h"

#include "platform/common/Programmzustand.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

namespace {

// Qt's QVERIFY, QCOMPARE and QTRY_ macros report to QTest, which Google Test does not read: a
// failure there returns from the test, which Google Test then counts as passed. QTest keeps the
// failure until the program ends; the test in which it first appears is named, and the program
// fails.
class QtestFehler : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        if (!erster_.empty() || !QTest::currentTestFailed()) return;
        erster_ = std::string(info.test_suite_name()) + "." + info.name();
        std::fprintf(stderr, "QTest-Fehler in %s: ein QVERIFY, QCOMPARE oder QTRY_ schlug fehl, was Google Test nicht "
                             "sieht; statt dessen ASSERT_TRUE(QTest::qWaitFor(...)) verwenden.\n",
                     erster_.c_str());
    }
    bool gefunden() const { return !erster_.empty(); }

private:
    std::string erster_;
};

} // namespace

int main(int argc, char** argv)
{
    if (testsupport::initTests(argc, argv)) return RUN_ALL_TESTS();
    auto* qtest = new QtestFehler; // the listeners own it
    ::testing::UnitTest::GetInstance()->listeners().Append(qtest);
    const auto konfiguration = testsupport::eigenerKonfigurationsordner();
    QApplication app(argc, argv);
    int ergebnis = RUN_ALL_TESTS();
    if (qtest->gefunden()) ergebnis = 1;
    // Windows the program state still holds (the hidden dialogs, say) go while the application
    // exists: freed after it, they corrupt the heap at the end.
    ProgrammzustandZuruecksetzen();
    return ergebnis;
}
