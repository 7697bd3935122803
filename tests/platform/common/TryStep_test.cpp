#include "platform/common/TryStep.h"

#include <gtest/gtest.h>

TEST(TryStep, ReportsEachKindOfFailureOnceAndGoesOn)
{
    std::vector<TalvError> seen;
    auto rep = [&](const TalvError& e) { seen.push_back(e); };
    EXPECT_TRUE(TryStep::run([] {}, rep));
    EXPECT_FALSE(TryStep::run([] { throw TalvError(53, "Datei fehlt", "Test"); }, rep));
    EXPECT_FALSE(TryStep::run([] { throw std::runtime_error("kaputt"); }, rep));
    EXPECT_FALSE(TryStep::run([] { throw 42; }, rep));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].number, 53);
    EXPECT_EQ(seen[0].source, "Test");
    EXPECT_EQ(seen[1].description, "kaputt");
}
