#include "platform/common/TalvError.h"

#include <gtest/gtest.h>

TEST(TalvError, FehlertextNamesNumberDescriptionSourceAndProcedure)
{
    EXPECT_EQ(Fehlertext(TalvError(3000, "Datenbank gesperrt", "FeDi"), "Speichern"),
              "Error Nr. 3000 : Datenbank gesperrt from: FeDi in: Speichern()");
    // an error without a source keeps the text's shape
    EXPECT_EQ(Fehlertext(TalvError(-5, "", ""), ""), "Error Nr. -5 :  from:  in: ()");
}
