#include "WinTypes.h"

#include <gtest/gtest.h>

#include <climits>

struct MulDivCase { int number, numerator, denominator, expected; };

class MulDivTest : public testing::TestWithParam<MulDivCase> {};

// The platform rounds half away from zero and answers -1 on a zero
// denominator or an overflow; pages scaled natively must match Windows.
TEST_P(MulDivTest, MatchesThePlatform)
{
    const MulDivCase& c = GetParam();
    EXPECT_EQ(c.expected, MulDiv(c.number, c.numerator, c.denominator));
}

INSTANTIATE_TEST_SUITE_P(Cases, MulDivTest, testing::Values(
    MulDivCase{10, 1, 4, 3},          // 2.5 rounds up
    MulDivCase{-10, 1, 4, -3},        // -2.5 rounds away from zero
    MulDivCase{10, -1, 4, -3},
    MulDivCase{9, 1, 4, 2},           // 2.25 rounds down
    MulDivCase{1728, 196, 98, 3456},
    MulDivCase{INT_MAX, 2, 2, INT_MAX},   // the product needs 64 bits
    MulDivCase{7, 3, 0, -1},
    MulDivCase{INT_MAX, INT_MAX, 1, -1}));

TEST(WinTypes, ColourMacrosPackRedLow)
{
    COLORREF c = RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(0x563412u, (DWORD)c);
    EXPECT_EQ(0x12, GetRValue(c));
    EXPECT_EQ(0x34, GetGValue(c));
    EXPECT_EQ(0x56, GetBValue(c));
    EXPECT_EQ(0x00020001, MAKELONG(1, 2));
    EXPECT_EQ(0xFFFF, LOWORD(0x1234FFFF));
    EXPECT_EQ(0x1234, HIWORD(0x1234FFFF));
}

TEST(WinTypes, PtInRectExcludesRightAndBottom)
{
    RECT r = {0, 0, 10, 5};
    EXPECT_TRUE(PtInRect(&r, POINT{0, 0}));
    EXPECT_TRUE(PtInRect(&r, POINT{9, 4}));
    EXPECT_FALSE(PtInRect(&r, POINT{10, 4}));
    EXPECT_FALSE(PtInRect(&r, POINT{9, 5}));
}
