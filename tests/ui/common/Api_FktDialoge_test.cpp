/*
 * Checks the number key filter with both boxes null: a minus key passes unchanged, while key 13 is
 * cleared to zero.
 */
#include "ui/common/Api_FktDialoge.h"

#include <gtest/gtest.h>

TEST(Api_Fkt, KeyFilterWithNoBoxActsOnAnEmptyText)
{
    std::int16_t taste = '-';
    Api_Fkt::ZahlenEingabeFiltern(taste, nullptr, nullptr, true);
    EXPECT_EQ(taste, '-');
    taste = 13;
    Api_Fkt::ZahlenEingabeFiltern(taste, nullptr, nullptr, false);
    EXPECT_EQ(taste, 0);
}
