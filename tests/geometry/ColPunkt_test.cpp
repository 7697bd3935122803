/*
 * Tests for the point list ColPunkt and its point type CPunkt. They cover setpoint's dropping of a
 * point that lies near one already held, Add and Remove, and 1-based Item lookup by index or by
 * case-insensitive key. They also check the error raised on a bad index or key. Lists hold shared
 * point objects, so a change made through one list shows in every list or copy holding that point.
 */
#include "geometry/ColPunkt.h"

#include "GeoTestHilfe.h"
#include "platform/common/TalvError.h"

#include <gtest/gtest.h>

#include <string>

using geotest::liste;

TEST(CPunkt, StartsEmptyAndSumsItsCoordinates)
{
    CPunkt p;
    EXPECT_EQ(p.X + p.Y + p.Z + p.U + p.V, 0);
    EXPECT_FALSE(p.Tag.has_value());
    EXPECT_FALSE(p.Tag2.has_value());
    p.X = 1, p.Y = 2, p.Z = 3;
    EXPECT_EQ(p.MeineSumme(), 6);
}

// Each case gives the second point, the ohnekorrektur flag and how many points the list should
// then hold.
struct SetpointFall {
    const char* name;
    double x, y, z;
    bool ohnekorrektur;
    int erwarteteAnzahl;
};

class ColPunktSetpoint : public testing::TestWithParam<SetpointFall> {};

// The list holds (0, 0, 0); a new point counts as the same only when all three differences are
// strictly below 0.0001.
TEST_P(ColPunktSetpoint, DropsOnlyPointsWithinTheToleranceOnAllAxes)
{
    const SetpointFall& f = GetParam();
    ColPunkt l;
    l.setpoint(0, 0, 0, 0, 0, 0, false);
    // In "genauGrenze" X differs by exactly 0.0001, which is not below the tolerance, so the point
    // is kept. In "gleichOhneKorrektur" an identical point is kept because the flag is set.
    l.setpoint(1, f.x, f.y, f.z, 0.25, 0.75, f.ohnekorrektur);
    ASSERT_EQ(l.Count(), f.erwarteteAnzahl);
    // Item(2) is the new point only when it was kept; indices start at 1.
    if (f.erwarteteAnzahl == 2) {
        EXPECT_EQ(l.Item(2)->X, f.x);
        EXPECT_EQ(l.Item(2)->U, 0.25);
        EXPECT_EQ(l.Item(2)->V, 0.75);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ColPunkt, ColPunktSetpoint,
    testing::Values(SetpointFall{"nah", 0.00009, -0.00009, 0.00005, false, 1},
                    SetpointFall{"genauGrenze", 0.0001, 0, 0, false, 2},
                    SetpointFall{"nurZWeit", 0, 0, 0.0002, false, 2},
                    SetpointFall{"gleichOhneKorrektur", 0, 0, 0, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColPunkt, SetpointComparesWithEveryPointNotOnlyTheLast)
{
    ColPunkt l;
    l.setpoint(0, 5, 5, 0, 0, 0, false); // into an empty list always
    l.setpoint(0, 1, 0, 0, 0, 0, false);
    l.setpoint(0, 2, 0, 0, 0, 0, false);
    // X differs from the first point by only 0.00001, so this point is dropped even though the
    // last point is (2, 0, 0).
    l.setpoint(0, 5.00001, 5, 0, 0, 0, false); // back at the first corner
    EXPECT_EQ(l.Count(), 3);
}

TEST(ColPunkt, AddNeverDropsAndReturnsTheStoredPoint)
{
    ColPunkt l;
    l.Add(1, 2, 3);
    auto p = l.Add(1, 2, 3);
    p->U = 7;
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Item(2)->U, 7);
    // Add hands back the very object held in the list, not a copy.
    EXPECT_EQ(l.Item(2).get(), p.get());
}

TEST(ColPunkt, RemoveMovesLaterPointsForward)
{
    ColPunkt l = liste({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    l.Remove(1);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Item(1)->X, 2);
    EXPECT_EQ(l.Item(2)->X, 3);
}

TEST(ColPunkt, BadIndexOrKeyRaisesAndChangesNothing)
{
    ColPunkt l = liste({{1, 0, 0}, {2, 0, 0}});
    // Valid indices run from 1 to Count, so 0, 3 and -1 all fall outside this two-point list.
    for (int index : {0, 3, -1}) {
        try {
            l.Item(index);
            ADD_FAILURE() << "Item(" << index << ")";
        } catch (const TalvError& e) {
            EXPECT_EQ(e.number, ColPunktFehler::IndexAusserhalb);
        }
        EXPECT_THROW(l.Remove(index), TalvError);
    }
    EXPECT_THROW(l.Item("fehlt"), TalvError);
    EXPECT_THROW(l.Remove("fehlt"), TalvError);
    EXPECT_EQ(l.Count(), 2);
}

TEST(ColPunkt, KeysAreUniqueWithoutRegardToCase)
{
    ColPunkt l;
    l.Add(1, 0, 0, "Ecke");
    EXPECT_THROW(l.Add(2, 0, 0, "ECKE"), TalvError);
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Item("ecke")->X, 1);
    l.Add(3, 0, 0);
    l.Remove("Ecke");
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Item(1)->X, 3);
}

TEST(ColPunkt, ListsShareThePointsTheyHold)
{
    ColPunkt a = liste({{1, 0, 0}});
    ColPunkt b;
    b.AddPunkt(a.Item(1));
    // The copy holds the same point objects, so it also sees the change made through b.
    ColPunkt kopie = a;
    b.Item(1)->Z = 9;
    EXPECT_EQ(a.Item(1)->Z, 9);
    EXPECT_EQ(kopie.Item(1)->Z, 9);

    double summe = 0;
    for (const auto& p : liste({{1, 0, 0}, {2, 0, 0}, {4, 0, 0}}))
        summe = summe * 10 + p->X;
    EXPECT_EQ(summe, 124); // in list order
}
