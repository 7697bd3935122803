#include "platform/common/PathResolver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::TempDir;

TEST(PathResolver, FindsNamesWhateverTheirCase)
{
    TempDir dir;
    testsupport::writeFile(dir / "Standards/talvenor.ini", "[a]\n");
    testsupport::writeFile(dir / "Data/Zubehoer.mdb", "");
    const std::string root = dir.path().string();

    struct Case { std::string asked, expected; };
    const Case cases[] = {
        {root + "/Standards/talvenor.ini", root + "/Standards/talvenor.ini"},
        {root + "/standards/TALVENOR.INI", root + "/Standards/talvenor.ini"},
        {root + "\\standards\\talvenor.ini", root + "/Standards/talvenor.ini"},
        {root + "/data/zubehoer.mdb", root + "/Data/Zubehoer.mdb"},
        // a missing file keeps its own name below the folder that was found
        {root + "/standards/neu.ini", root + "/Standards/neu.ini"},
        {root + "/Fehlt/standards/x.ini", root + "/Fehlt/standards/x.ini"},
        {root + "/STANDARDS/", root + "/Standards/"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::resolvePath(c.asked), c.expected) << c.asked;
}
