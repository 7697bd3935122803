// Entry of the display test programs: a QApplication on the real (Xvfb) display.
// Listing the tests needs no display, so CTest can discover them anywhere.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    bool nurAuflisten = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) nurAuflisten = true;
    ::testing::InitGoogleTest(&argc, argv);
    if (nurAuflisten) return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
