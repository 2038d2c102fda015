/*
 * Checks a three-int table: indices 1 to 3 work, 0 and 4 throw RangeError, reset zeroes the
 * entries.
 */
#include <gtest/gtest.h>

#include "engine/shell/fixed_table.h"

using namespace pdc;

TEST(FixedTable, IsOneBasedAndRangeChecked) {
    FixedTable<int, 3> t;
    t[1] = 10;
    t[3] = 30;
    EXPECT_EQ(t[1], 10);
    EXPECT_EQ(t[2], 0);
    EXPECT_EQ(t[3], 30);
    EXPECT_THROW(t[0], RangeError);
    EXPECT_THROW(t[4], RangeError);
    t.reset();
    EXPECT_EQ(t[3], 0);
}
