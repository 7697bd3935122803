// A flag held for a scope gets its previous value back however the scope ends, also when the
// guards nest.
#include "platform/common/FlaggeSolange.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(FlaggeSolange, GivesBackThePreviousValue)
{
    for (const bool vorher : {false, true}) {
        for (const bool wert : {false, true}) {
            bool flagge = vorher;
            {
                const platform::FlaggeSolange aussen(flagge, wert);
                EXPECT_EQ(flagge, wert);
                {
                    const platform::FlaggeSolange innen(flagge, !wert);
                    EXPECT_EQ(flagge, !wert);
                }
                EXPECT_EQ(flagge, wert) << "the inner guard leaves the outer one's value";
            }
            EXPECT_EQ(flagge, vorher);
        }
    }
    bool flagge = false;
    EXPECT_THROW(
        {
            const platform::FlaggeSolange solange(flagge);
            EXPECT_TRUE(flagge);
            throw std::runtime_error("Abbruch");
        },
        std::runtime_error);
    EXPECT_FALSE(flagge);
}
