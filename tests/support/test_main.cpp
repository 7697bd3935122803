// Entry of the unit test programs: a QGuiApplication on the offscreen platform, so code that
// draws text into images (QPainter) works with no display.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    bool nurAuflisten = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) nurAuflisten = true;
    ::testing::InitGoogleTest(&argc, argv);
    if (nurAuflisten) return RUN_ALL_TESTS();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
