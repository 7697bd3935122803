#include "platform/common/TalvError.h"

#include <gtest/gtest.h>

TEST(TalvError, FehlertextNamesNumberDescriptionSourceAndProcedure)
{
    EXPECT_EQ(Fehlertext(TalvError(3000, "Datenbank gesperrt", "FeDi"), "Speichern"),
              "Error Nr. 3000 : Datenbank gesperrt from: FeDi in: Speichern()");
    // an error without a source keeps the text's shape
    EXPECT_EQ(Fehlertext(TalvError(-5, "", ""), ""), "Error Nr. -5 :  from:  in: ()");
}

// A database in one of the user's situations is told by its own German text alone; any other
// error keeps the program's form with number, source and procedure.
TEST(TalvError, DieLageDerDatenbankWirdOhneNummerUndFunktionGesagt)
{
    for (const std::int64_t nummer : {TalvErrorNr::DatenbankBelegt, TalvErrorNr::DatenbankSchreibgeschuetzt,
                                      TalvErrorNr::DatenbankVoll, TalvErrorNr::DatenbankBeschaedigt,
                                      TalvErrorNr::DatenbankDatentraeger}) {
        const TalvError e(nummer, "Die Datenbank 'x.mdb' …", "platform::db");
        EXPECT_EQ(Fehlertext(e, "Neu"), e.description) << nummer;
        EXPECT_TRUE(LageDerDatenbank(e)) << nummer;
        EXPECT_TRUE(Datenbankfehler(e)) << nummer;
    }
    const TalvError anderer(TalvErrorNr::Datenbank, "Datenbankfehler in 'x.mdb': no such table: t", "platform::db");
    EXPECT_EQ(Fehlertext(anderer, "Neu"), "Error Nr. 3000 : Datenbankfehler in 'x.mdb': no such table: t from: platform::db in: Neu()");
    EXPECT_FALSE(LageDerDatenbank(anderer));
    EXPECT_TRUE(Datenbankfehler(anderer));
}
