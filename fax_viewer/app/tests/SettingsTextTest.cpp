// Number lists and colours as the settings file holds them.
#include "SettingsText.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{
struct ListCase
{
    const char* text;
    int count;
    int fallback;
    std::vector<int> expected;
};

class ParseIntListTest : public testing::TestWithParam<ListCase>
{
};

TEST_P(ParseIntListTest, ReadsEntriesAndKeepsDefaults)
{
    const ListCase& c = GetParam();
    std::vector<int> values(c.count, 12345);
    ParseIntList(c.text, values.data(), c.count, c.fallback);
    EXPECT_EQ(c.expected, values) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIntListTest,
    testing::Values(
        ListCase{ "", 4, -1, { -1, -1, -1, -1 } },
        ListCase{ "10,20", 4, -1, { 10, 20, -1, -1 } },
        // Minus signs separate: a window left of the screen comes back right of its edge.
        ListCase{ "-4,-4,800,600", 4, -1, { 4, 4, 800, 600 } },
        ListCase{ "  7 ; x8y 9,", 3, 0, { 7, 8, 9 } },
        ListCase{ "1,2,3,4,5", 3, 0, { 1, 2, 3 } },
        ListCase{ "25,0", 2, 0, { 25, 0 } },
        ListCase{ "abc", 2, 200, { 200, 200 } },
        ListCase{ "2147483647,2147483648", 2, 0, { INT_MAX, INT_MAX } },
        // Twenty digits overflow 64 bits: the value stops at INT_MAX.
        ListCase{ "99999999999999999999,5", 2, 0, { INT_MAX, 5 } },
        // Digits past the twentieth belong to the same number, not to the next entry.
        ListCase{ "0000000000000000000012345,6", 2, 0, { 0, 6 } },
        ListCase{ "0000000000000000001234,6", 2, 0, { 12, 6 } }));

TEST(SettingsTextTest, ColoursAreRedGreenBlueCutToEightBits)
{
    EXPECT_EQ(RGB(0, 0, 255), ParseColor("0,0,255", RGB(255, 255, 0)));
    EXPECT_EQ(RGB(231, 232, 3), ParseColor("999,1000,-3", 0));
    // Missing components come from the default, each its own.
    EXPECT_EQ(RGB(10, 255, 0), ParseColor("10", RGB(255, 255, 0)));
    EXPECT_EQ(RGB(255, 255, 0), ParseColor("", RGB(255, 255, 0)));
    EXPECT_EQ(CString("255,255,0"), FormatColor(RGB(255, 255, 0)));
    EXPECT_EQ(CString("1,2,3"), FormatColor(RGB(1, 2, 3)));
}

TEST(SettingsTextTest, ListsAreWrittenAsDecimalWithCommas)
{
    int rect[4] = { -1, -1, 800, 600 };
    EXPECT_EQ(CString("-1,-1,800,600"), FormatIntList(rect, 4));
    int zoom[2] = { 1000, 1000 };
    EXPECT_EQ(CString("1000,1000"), FormatIntList(zoom, 2));
}
}
