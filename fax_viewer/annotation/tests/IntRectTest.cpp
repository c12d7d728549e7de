/*
 * Checks the CIntRect helpers on literal coordinates: a table of pairs for the overlap test, then
 * calls that change their first argument in place, chained on one rectangle in the last test, so
 * their order matters there.
 */
#include "IntRect.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct OverlapCase {
    CRect a, b;
    bool overlaps;
};

TEST(IntRect, OverlapsCountsTouchingEdges)
{
    // The INT_MIN to INT_MAX case has a width that does not fit an int, so only comparing edges,
    // not widths, is free of overflow.
    const OverlapCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, true},     // right edge touches left edge
        {{0, 0, 10, 10}, {0, 10, 10, 20}, true},     // bottom touches top
        {{0, 0, 10, 10}, {11, 0, 20, 10}, false},
        {{0, 0, 10, 10}, {0, 11, 10, 20}, false},
        {{0, 0, 10, 10}, {-20, -20, -1, -1}, false},
        {{0, 0, 10, 10}, {-20, -20, 0, 0}, true},    // corner to corner
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},         // inside
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {5, 5, 6, 6}, true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.left << "," << c.b.top << "," << c.b.right << "," << c.b.bottom);
        EXPECT_EQ(c.overlaps, bool(CIntRect::Overlaps(c.a, c.b)));
        EXPECT_EQ(c.overlaps, bool(CIntRect::Overlaps(c.b, c.a)));
    }
}

TEST(IntRect, IntersectKeepsTheCommonPartAndSaysWhetherItIsEmpty)
{
    CRect r(0, 0, 10, 10);
    EXPECT_TRUE(CIntRect::Intersect(r, CRect(5, -5, 20, 7)));
    EXPECT_EQ(CRect(5, 0, 10, 7), r);
    CRect touching(0, 0, 10, 10);
    // The common part runs from x = max(0, 10) to min(10, 20), a width of 0: empty, although
    // Overlaps counts this same pair as true.
    EXPECT_FALSE(CIntRect::Intersect(touching, CRect(10, 0, 20, 10)));
    EXPECT_EQ(CRect(10, 0, 10, 10), touching);   // left as computed, not zeroed
}

TEST(IntRect, NormalizeInflateOffset)
{
    CRect r(10, 20, 0, 5);
    CIntRect::Normalize(r);
    EXPECT_EQ(CRect(0, 5, 10, 20), r);
    // Each side moves outward, so the width grows by 4 and the height by 6.
    CIntRect::Inflate(r, 2, 3);
    EXPECT_EQ(CRect(-2, 2, 12, 23), r);
    CIntRect::Offset(r, CPoint(1, -1));
    EXPECT_EQ(CRect(-1, 1, 13, 22), r);
    CIntRect::Offset(r, CSize(-1, 1));
    EXPECT_EQ(CRect(-2, 2, 12, 23), r);
    EXPECT_TRUE(CIntRect::IsEmpty(CRect(5, 0, 5, 10)));
    EXPECT_TRUE(CIntRect::IsEmpty(CRect(0, 5, 10, 5)));
    EXPECT_FALSE(CIntRect::IsEmpty(CRect(0, 0, 1, 1)));
}

}  // namespace
