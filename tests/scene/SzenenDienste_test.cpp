// The program's mesh constructor belongs to the scene: made at start-up, handed to the scene
// state, freed at the end without touching a constructor a test installed itself.
#include "platform/common/TalvError.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"

#include <gtest/gtest.h>

TEST(SzenenDienste, TheProgramsConstructorLivesFromStartToEndAndLeavesAnotherAlone)
{
    SzenenZustandZuruecksetzen();
    EXPECT_THROW(SzenenDienste::Konstruktor(), TalvError);

    SzenenDienste::KonstruktorAnlegen();
    ASSERT_NE(Szene().O2cConst, nullptr);
    EXPECT_EQ(&SzenenDienste::Konstruktor(), Szene().O2cConst);
    SzenenDienste::KonstruktorFreigeben();
    EXPECT_EQ(Szene().O2cConst, nullptr); // nothing points at the freed one
    EXPECT_THROW(SzenenDienste::Konstruktor(), TalvError);

    O2cAreaConstructor eigener;
    Szene().O2cConst = &eigener;
    SzenenDienste::KonstruktorFreigeben();
    EXPECT_EQ(Szene().O2cConst, &eigener);
    SzenenZustandZuruecksetzen();
}
