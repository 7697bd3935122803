/*
 * Checks that a database Value converts between empty, null, number, boolean, text and blob as the
 * table of cases expects, then checks integer rounding, conversions that must throw TalvError, and
 * equality across kinds.
 */
#include "platform/common/TalvError.h"
#include "platform/db/Value.h"

#include <gtest/gtest.h>

using platform::db::Value;

TEST(Value, ConvertsBetweenKinds)
{
    const struct {
        Value v;
        const char* text;
        double number;
        bool truth;
    } cases[] = {
        {Value(), "", 0, false},
        {Value::null(), "", 0, false},
        {Value(7), "7", 7, true},
        {Value(-1), "-1", -1, true}, // the old databases' true
        {Value(2.5), "2.5", 2.5, true},
        {Value(0.1), "0.1", 0.1, true},
        {Value(true), "1", 1, true},
        {Value("2,5"), "2,5", 2.5, true},
        {Value(" 3.25 "), " 3.25 ", 3.25, true},
        {Value("0"), "0", 0, false},
        {Value("Wahr"), "Wahr", 0, true},
        {Value("false"), "false", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.toText(), c.text);
        EXPECT_EQ(c.v.toBool(), c.truth) << c.text;
        if (!c.v.isText() || c.number != 0 || std::string(c.text) == "0") {
            EXPECT_EQ(c.v.toDouble(), c.number) << c.text;
        }
    }
    EXPECT_EQ(Value(2.5).toInt(), 2);
    // The expected results round ties to even: 2.5 gives 2, 3.5 gives 4, and "-2,5" gives -2.
    EXPECT_EQ(Value(3.5).toInt(), 4);
    EXPECT_EQ(Value("-2,5").toInt(), -2);
    // 1e300 lies far outside the int range, so toInt must throw.
    EXPECT_THROW(Value(1e300).toInt(), TalvError);
    for (const char* bad : {"abc", "1,2,3", "1.5x", "--1"}) {
        EXPECT_THROW(Value(bad).toDouble(), TalvError) << bad;
        EXPECT_THROW(Value(bad).toBool(), TalvError) << bad;
    }
    // Numbers compare by value across int and double, but the number 1 does not equal the text
    // "1", and an empty Value does not equal null.
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_FALSE(Value(1) == Value("1"));
    EXPECT_FALSE(Value() == Value::null());
    EXPECT_EQ(Value::blob(std::string("\0\1", 2)).toText(), std::string("\0\1", 2));
}
