// The grid model behind the positions and accessory lists: rows added from tab-separated text,
// removal keeping the current row on its data, numbers kept beside their texts.
#include "offers/Gitter.h"

#include <gtest/gtest.h>

namespace {

TEST(Gitter, ZeilenHinzufuegenUndEntfernenHaeltDieAktuelleZeileAufIhrenDaten)
{
    Gitter g(3);
    g.AddItem("7\tA\tx");
    g.AddItem("8\tB");
    g.AddItem("9\tC\ty\tzuviel");
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    EXPECT_EQ(g.TextMatrix(3, 2), "y");
    g.SetRow(3);
    g.RemoveItem(1);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.TextMatrix(g.Row(), 0), "9");
    g.RemoveItem(0); // the header row stays
    g.RemoveItem(5);
    EXPECT_EQ(g.Rows(), 3);
    g.RemoveItem(2);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.ZeileMitText(0, "8"), 1);
    EXPECT_EQ(g.ZeileMitText(0, "9"), 0);
}

TEST(Gitter, ZahlBleibtNebenDemTextBisDerTextAlleinGesetztWird)
{
    Gitter g(2);
    g.SetRows(2);
    g.SetZahl(1, 1, 1234.5, "1.234,50");
    EXPECT_EQ(g.TextMatrix(1, 1), "1.234,50");
    EXPECT_DOUBLE_EQ(g.Zahl(1, 1).value(), 1234.5);
    g.SetTextMatrix(1, 1, "abc");
    EXPECT_FALSE(g.Zahl(1, 1).has_value());
    EXPECT_FALSE(g.Zahl(9, 9).has_value());
    EXPECT_EQ(g.TextMatrix(-1, 0), "");
}

} // namespace
