#include "Framework.h"

#include <gtest/gtest.h>

// Beside RECT, in the global namespace, so that the test's messages find it.
static void PrintTo(const RECT& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

struct RectCase {
    RECT a, b;
    RECT intersection; BOOL intersects;
    RECT unionRect; BOOL unionNotEmpty;
    RECT difference; BOOL differenceNotEmpty;
};

bool Same(const RECT& x, const RECT& y)
{
    return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
}

// Results written out by hand from the platform's rules: an empty result is
// (0,0,0,0), a union skips an empty rectangle, and a difference cuts only
// when the second rectangle spans a whole side of the first. The win32 tree
// checks the table itself against the platform's own functions.
const RectCase kCases[] = {
    // overlapping corners
    {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, TRUE, {0, 0, 15, 15}, TRUE, {0, 0, 10, 10}, TRUE},
    // touching edges do not intersect
    {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, FALSE, {0, 0, 20, 10}, TRUE, {0, 0, 10, 10}, TRUE},
    // an empty second rectangle
    {{0, 0, 10, 10}, {0, 0, 0, 0}, {0, 0, 0, 0}, FALSE, {0, 0, 10, 10}, TRUE, {0, 0, 10, 10}, TRUE},
    // a band over the whole top
    {{0, 0, 10, 10}, {-5, -5, 20, 5}, {0, 0, 10, 5}, TRUE, {-5, -5, 20, 10}, TRUE, {0, 5, 10, 10}, TRUE},
    // a band over the whole bottom
    {{0, 0, 10, 10}, {0, 5, 10, 20}, {0, 5, 10, 10}, TRUE, {0, 0, 10, 20}, TRUE, {0, 0, 10, 5}, TRUE},
    // a band over the whole left side
    {{0, 0, 10, 10}, {-5, 0, 3, 10}, {0, 0, 3, 10}, TRUE, {-5, 0, 10, 10}, TRUE, {3, 0, 10, 10}, TRUE},
    // a small rectangle inside
    {{0, 0, 10, 10}, {2, 2, 3, 3}, {2, 2, 3, 3}, TRUE, {0, 0, 10, 10}, TRUE, {0, 0, 10, 10}, TRUE},
    // covered whole
    {{0, 0, 10, 10}, {-1, -1, 11, 11}, {0, 0, 10, 10}, TRUE, {-1, -1, 11, 11}, TRUE, {0, 0, 0, 0}, FALSE},
    // an empty first rectangle
    {{5, 5, 5, 10}, {0, 0, 10, 10}, {0, 0, 0, 0}, FALSE, {0, 0, 10, 10}, TRUE, {0, 0, 0, 0}, FALSE},
    // both empty
    {{3, 3, 3, 3}, {7, 7, 2, 2}, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}, FALSE},
};

class RectOperations : public testing::TestWithParam<RectCase> {};

TEST_P(RectOperations, FollowThePlatformsRules)
{
    const RectCase& c = GetParam();
    CRect r;
    EXPECT_EQ(c.intersects, r.IntersectRect(&c.a, &c.b));
    EXPECT_PRED2(Same, c.intersection, r);
    EXPECT_EQ(c.unionNotEmpty, r.UnionRect(&c.a, &c.b));
    EXPECT_PRED2(Same, c.unionRect, r);
    EXPECT_EQ(c.differenceNotEmpty, r.SubtractRect(&c.a, &c.b));
    EXPECT_PRED2(Same, c.difference, r);
    EXPECT_PRED2(Same, c.intersection, CRect(c.a) & c.b);
    EXPECT_PRED2(Same, c.unionRect, CRect(c.a) | c.b);
}

#ifdef _WIN32
TEST_P(RectOperations, TableAgreesWithThePlatform)
{
    const RectCase& c = GetParam();
    RECT r;
    EXPECT_EQ(c.intersects, ::IntersectRect(&r, &c.a, &c.b) != 0);
    EXPECT_PRED2(Same, c.intersection, r);
    EXPECT_EQ(c.unionNotEmpty, ::UnionRect(&r, &c.a, &c.b) != 0);
    EXPECT_PRED2(Same, c.unionRect, r);
    EXPECT_EQ(c.differenceNotEmpty, ::SubtractRect(&r, &c.a, &c.b) != 0);
    EXPECT_PRED2(Same, c.difference, r);
}
#endif

INSTANTIATE_TEST_SUITE_P(Cases, RectOperations, testing::ValuesIn(kCases));

TEST(Rect, NormalizeSwapsReversedSides)
{
    CRect r(10, 20, 0, 5);
    r.NormalizeRect();
    EXPECT_EQ(CRect(0, 5, 10, 20), r);
    EXPECT_EQ(10, r.Width());
    EXPECT_EQ(15, r.Height());
    EXPECT_EQ(CSize(10, 15), r.Size());
}

TEST(Rect, PointsOnTheRightAndBottomEdgesAreOutside)
{
    CRect r(0, 0, 4, 3);
    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(r.PtInRect(CPoint(3, 2)));
    EXPECT_FALSE(r.PtInRect(CPoint(4, 2)));
    EXPECT_FALSE(r.PtInRect(CPoint(3, 3)));
}

TEST(Rect, OffsetInflateAndPointArithmetic)
{
    CRect r(1, 2, 3, 4);
    r.OffsetRect(10, 20);
    EXPECT_EQ(CRect(11, 22, 13, 24), r);
    r.InflateRect(1, 2);
    EXPECT_EQ(CRect(10, 20, 14, 26), r);
    r.DeflateRect(CSize(1, 2));
    EXPECT_EQ(CRect(11, 22, 13, 24), r);
    EXPECT_EQ(CRect(12, 24, 14, 26), r + CPoint(1, 2));
    EXPECT_EQ(CPoint(11, 22), r.TopLeft());
    EXPECT_EQ(CPoint(13, 24), r.BottomRight());
    EXPECT_EQ(CPoint(4, 6), CPoint(1, 2) + CSize(3, 4));
    EXPECT_EQ(CSize(-2, -2), CSize(1, 2) - CSize(3, 4));
}

}  // namespace
