#pragma once
// Shared start of the test programs: GoogleTest is set up, and when CTest only lists the tests
// no application object (and so no display) is needed.
#include <gtest/gtest.h>

#include <cstring>

namespace testsupport {

// Initialises GoogleTest; true when the program was started only to list its tests.
inline bool initTests(int& argc, char** argv)
{
    bool nurAuflisten = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) nurAuflisten = true;
    ::testing::InitGoogleTest(&argc, argv);
    return nurAuflisten;
}

} // namespace testsupport
