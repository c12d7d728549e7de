/*
 * Checks comparison, truncation and scaling of zoom ratios kept as a numerator and a denominator.
 * Tables of cases drive the comparison and scaling tests, with values chosen so that 32-bit
 * products would overflow or rounding would give another result. Zero numerators and denominators
 * are included, as these must give a defined result and not a division by zero.
 */
#include "ZoomRatio.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ZoomRatio, DefaultIsOneToOne)
{
    CZoomRatio zoom;
    EXPECT_EQ(1, zoom.m_nNum);
    EXPECT_EQ(1, zoom.m_nDen);
    EXPECT_EQ(1, zoom.ToInt());
}

struct Comparison {
    CZoomRatio a, b;
    bool less, greater, equal;
};

TEST(ZoomRatio, ComparesByCrossProducts)
{
    const Comparison cases[] = {
        {{1, 2}, {2, 4}, false, false, true},
        {{1, 2}, {1, 3}, false, true, false},
        {{125, 1000}, {1, 4}, true, false, false},
        {{2000, 1000}, {3, 2}, false, true, false},
        // Products beyond 2^31: 70000/100000 against 65536/65537 (0.7 < 0.99998).
        {{70000, 100000}, {65536, 65537}, true, false, false},
        // 3000000000 would wrap negative in 32 bits: 60000/1 > 50000/1.
        {{60000, 1}, {50000, 1}, false, true, false},
        {{100000, 100000}, {50000, 50000}, false, false, true},
    };
    for (const Comparison& c : cases) {
        // Adds the two ratios to a failure message, as the loop would otherwise not show which
        // case failed.
        SCOPED_TRACE(testing::Message() << c.a.m_nNum << "/" << c.a.m_nDen << " vs "
                                        << c.b.m_nNum << "/" << c.b.m_nDen);
        EXPECT_EQ(c.less, bool(c.a < c.b));
        EXPECT_EQ(c.greater, bool(c.a > c.b));
        EXPECT_EQ(c.equal, bool(c.a == c.b));
        EXPECT_EQ(!c.equal, bool(c.a != c.b));
    }
}

// Truncation goes toward zero, so -3/2 gives -1 and not -2. A zero denominator gives 0.
TEST(ZoomRatio, ToIntTruncates)
{
    EXPECT_EQ(0, CZoomRatio(999, 1000).ToInt());
    EXPECT_EQ(2, CZoomRatio(2000, 1000).ToInt());
    EXPECT_EQ(-1, CZoomRatio(-3, 2).ToInt());
    EXPECT_EQ(0, CZoomRatio(5, 0).ToInt());
}

// Both results start from value; unscaled is not the way back from scaled. For 7 at 3/2, scaling
// gives 21 / 2 = 10 and unscaling gives 14 / 3 = 4.
struct Scaling {
    int value;
    CZoomRatio zoom;
    int scaled, unscaled;
};

TEST(ZoomRatio, ScaleAndUnscaleTruncateTowardZero)
{
    const Scaling cases[] = {
        {1728, {1, 3}, 576, 5184},
        {576, {1, 3}, 192, 1728},
        {5, {1, 3}, 1, 15},
        {1, {1, 3}, 0, 3},
        {-5, {1, 2}, -2, -10},
        {7, {3, 2}, 10, 4},
        {-7, {3, 2}, -10, -4},
        // 100000 x 100000 exceeds 2^31: the 64-bit product gives the exact result.
        {100000, {100000, 200000}, 50000, 200000},
        {2000000000, {2, 1}, INT_MAX, 1000000000},
        {-2000000000, {2, 1}, INT_MIN, -1000000000},
        // The view's 0/1: scaling gives 0, the inverse gives the value back.
        {1234, {0, 1}, 0, 1234},
    };
    for (const Scaling& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.zoom.m_nNum << "/" << c.zoom.m_nDen);
        // Results too large for an int are held at the limits: 2000000000 at 2/1 gives INT_MAX,
        // and its negative gives INT_MIN.
        EXPECT_EQ(c.scaled, ScaleInt(c.value, c.zoom));
        EXPECT_EQ(c.unscaled, UnscaleInt(c.value, c.zoom));
    }
}

TEST(ZoomRatio, MulDivTruncDiffersFromRoundingMulDiv)
{
    EXPECT_EQ(3, MulDivTrunc(7, 1, 2));
    EXPECT_EQ(4, MulDiv(7, 1, 2));
    EXPECT_EQ(-3, MulDivTrunc(-7, 1, 2));
    // A zero divisor returns the value itself, where the Windows MulDiv would return -1.
    EXPECT_EQ(9, MulDivTrunc(9, 5, 0));
}

TEST(ZoomRatio, PointsAndSizesScaleBothMembers)
{
    CZoomRatio zoom(1, 4);
    // Negative coordinates truncate toward zero as well: -9 / 4 gives -2.
    EXPECT_EQ(CPoint(432, -2), ScalePoint(CPoint(1728, -9), zoom));
    EXPECT_EQ(CSize(432, 550), ScaleSize(CSize(1728, 2200), zoom));
    EXPECT_EQ(CPoint(400, -36), UnscalePoint(CPoint(100, -9), zoom));
}

}  // namespace
