// The capture of face outlines for the polygon export: millimetres, turn before shift, the
// index rules of the store, the off-switch, and a capture larger than the old fixed store.
#include "scene/FunktionenExportErfassung.h"
#include "scene/SzenenZustand.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

using namespace Funktionen;

namespace {

// Builds one ring from points given in metres, in the given order.
ColPunkt ring(std::initializer_list<std::array<double, 3>> punkte)
{
    ColPunkt r;
    for (const auto& p : punkte) r.Add(p[0], p[1], p[2]);
    return r;
}

// The store is flat and counts from 1, with three slots per point. Point k therefore fills slots
// 3k-2 to 3k, so point 2 is slots 4, 5 and 6.
std::array<double, 3> punkt(std::int64_t k) { return {Szene().ExportPunkte(3 * k - 2), Szene().ExportPunkte(3 * k - 1), Szene().ExportPunkte(3 * k)}; }

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resets the shared scene state, then starts a capture. The first call in
        // SwitchedOffChangesNothing records, so recording is on after this step.
        SzenenZustandZuruecksetzen();
        ExportStarten();
    }
    void TearDown() override { SzenenZustandZuruecksetzen(); }
};

} // namespace

TEST_F(ExportTest, ScalesTurnsThenShiftsEachPoint)
{
    struct Fall {
        std::array<double, 3> m;
        double drehung, dx, dy, dz;
        std::array<double, 3> mm;
    };
    // Second case: (1,0,0) turned by 90° gives (0,1,0), which is (0,1000,0) in mm, and the shift
    // of 100 then gives (100,1000,0). The shift is added in mm after scaling. Third case: turning
    // by 180° gives (-500,0,2000), and adding (10,20,30) gives (-490,20,2030).
    const Fall faelle[] = {
        {{1, 2, 3}, 0, 0, 0, 0, {1000, 2000, 3000}},
        {{1, 0, 0}, 90, 100, 0, 0, {100, 1000, 0}},        // turned first, then shifted
        {{0.5, 0, 2}, 180, 10, 20, 30, {-490, 20, 2030}},  // z is shifted, never turned
        {{1, 1, 0}, -90, 0, 0, 0, {1000, -1000, 0}},
    };
    for (const Fall& f : faelle) {
        // Each case starts a new capture, so its single point lands in point 1 and the index is 3.
        ExportStarten();
        PolygonFuerExportSammeln(ring({f.m}), f.drehung, f.dx, f.dy, f.dz);
        const auto p = punkt(1);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], f.mm[i], 1e-3) << "case turned " << f.drehung << " axis " << i;
        // ExportPunktIndex counts the slots written, three for each point.
        EXPECT_EQ(Szene().ExportPunktIndex, 3);
    }
}

TEST_F(ExportTest, RingsFollowEachOtherWithTheirSizes)
{
    const std::vector<ColPunkt> ringe{ring({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                                      ring({{5, 5, 5}, {6, 5, 5}, {6, 6, 5}})};
    // Seven points in two rings take 21 slots. Each ring's size is kept by its number, counting
    // from 1.
    PolygonFuerExportSammeln(ringe, 0, 0, 0, 0);
    EXPECT_EQ(Szene().ExportRingAnzahl, 2);
    EXPECT_EQ(Szene().ExportRingGroessen(1), 4);
    EXPECT_EQ(Szene().ExportRingGroessen(2), 3);
    EXPECT_EQ(Szene().ExportPunktIndex, 21);
    EXPECT_EQ(punkt(4), (std::array<double, 3>{0, 1000, 0})); // no closing point after ring 1
    EXPECT_EQ(punkt(5), (std::array<double, 3>{5000, 5000, 5000}));
    EXPECT_EQ(Szene().ExportPunkte(0), 0); // slot 0 is never written

    // A later call appends behind what is there.
    PolygonFuerExportSammeln(ring({{7, 0, 0}}), 0, 0, 0, 0);
    EXPECT_EQ(Szene().ExportRingAnzahl, 3);
    EXPECT_EQ(punkt(8)[0], 7000);
}

TEST_F(ExportTest, EmptyCollectionAddsNothingEmptyRingHasSizeZero)
{
    // An empty collection adds no ring and no point.
    PolygonFuerExportSammeln(std::vector<ColPunkt>{}, 0, 0, 0, 0);
    EXPECT_EQ(Szene().ExportRingAnzahl, 0);
    EXPECT_EQ(Szene().ExportPunktIndex, 0);

    // An empty ring still counts as a ring, with size 0.
    PolygonFuerExportSammeln(std::vector<ColPunkt>{ColPunkt{}}, 0, 0, 0, 0);
    EXPECT_EQ(Szene().ExportRingAnzahl, 1);
    EXPECT_EQ(Szene().ExportRingGroessen(1), 0);
    EXPECT_EQ(Szene().ExportPunktIndex, 0);
}

TEST_F(ExportTest, SwitchedOffChangesNothing)
{
    PolygonFuerExportSammeln(ring({{1, 2, 3}}), 0, 0, 0, 0);
    // After this, no call adds points or rings, not even the empty ring.
    Szene().ExportAufzeichnen = false;
    PolygonFuerExportSammeln(ring({{9, 9, 9}, {8, 8, 8}}), 45, 1, 2, 3);
    PolygonFuerExportSammeln(std::vector<ColPunkt>{ColPunkt{}}, 0, 0, 0, 0);
    EXPECT_EQ(Szene().ExportRingAnzahl, 1);
    EXPECT_EQ(Szene().ExportPunktIndex, 3);
    EXPECT_EQ(punkt(1), (std::array<double, 3>{1000, 2000, 3000}));
    EXPECT_EQ(Szene().ExportPunkte(4), 0);
}

TEST_F(ExportTest, CapturesMoreThanTheOldFixedStoreWithoutLoss)
{
    // 40,000 points in 20,000 rings: beyond 33,333 points the old store stopped with an error.
    std::vector<ColPunkt> ringe;
    // Each ring holds 2 points, so the capture has 40,000 points in 120,000 slots. The last point
    // is r = 19999, y = 1, which is (19999000, 1000, 0) in mm.
    for (int r = 0; r < 20000; ++r) ringe.push_back(ring({{double(r), 0, 0}, {double(r), 1, 0}}));
    PolygonFuerExportSammeln(ringe, 0, 0, 0, 0);
    EXPECT_EQ(Szene().ExportPunktIndex, 120000);
    EXPECT_EQ(Szene().ExportRingAnzahl, 20000);
    EXPECT_EQ(Szene().ExportRingGroessen(20000), 2);
    EXPECT_EQ(punkt(40000), (std::array<double, 3>{19999000, 1000, 0}));
}

TEST_F(ExportTest, NewCaptureStartsAtTheFirstSlot)
{
    PolygonFuerExportSammeln(ring({{1, 1, 1}, {2, 2, 2}}), 0, 0, 0, 0);
    // Starting again resets the index and the ring count, so the new point overwrites slot 1.
    ExportStarten();
    PolygonFuerExportSammeln(ring({{3, 3, 3}}), 0, 0, 0, 0);
    EXPECT_EQ(Szene().ExportPunktIndex, 3);
    EXPECT_EQ(Szene().ExportRingAnzahl, 1);
    EXPECT_EQ(Szene().ExportRingGroessen(1), 1);
    EXPECT_EQ(punkt(1)[0], 3000);
}
