#pragma once
// Shared start of the test programs: GoogleTest is set up, and when CTest only lists the tests
// no application object (and so no display) is needed.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

// The registry and settings a test program writes go to a configuration folder of its own (the
// given one), so test programs running side by side do not meet there and the user's own stay
// untouched. A test that needs another folder sets XDG_CONFIG_HOME itself.
inline void eigenerKonfigurationsordner(const TempDir& ordner)
{
    ::setenv("XDG_CONFIG_HOME", ordner.path().c_str(), 1);
}

} // namespace testsupport
