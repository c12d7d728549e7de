/*
 * Checks the arithmetic behind showing and printing pages: placing pages in rows, fitting long
 * scroll ranges into small ones, stepping the zoom, and mapping fax rows onto printer sheets. The
 * functions are called as static members with plain numbers, so no window or printer is needed.
 * Layout results feed the scroll tests in one case, where a clamped extent goes on into the scale
 * calculation. Many cases sit on a limit or one step beyond it, and the expected values there fix
 * the rounding and clamping rules.
 */
#include "PrintFit.h"
#include "ViewLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

TEST(ViewLayout, PagesFlowInRowsLikeWords)
{
    std::vector<CPoint> pos;
    std::vector<CSize> three(3, CSize(100, 50));
    // Each page starts one gap after the previous one ends: 16, then 16 + 100 + 16 = 132, then
    // 248. The third page ends at 348, and the gap after it makes the row 364 wide, which fits in
    // 400.
    CSize extent = CViewLayout::FlowPages(three, 400, CSize(16, 16), pos);
    ASSERT_EQ(3u, pos.size());
    EXPECT_EQ(16, pos[0].x);
    EXPECT_EQ(132, pos[1].x);
    EXPECT_EQ(248, pos[2].x);
    EXPECT_EQ(CSize(364, 16 + 50 + 16), extent);

    // The third page itself would end at 348, inside 350, yet it wraps: the closing gap counts,
    // and 364 is too wide. The extent is then as wide as the longest row, two pages and three
    // gaps, or 248.
    extent = CViewLayout::FlowPages(three, 350, CSize(16, 16), pos);
    EXPECT_EQ(16, pos[2].x);
    EXPECT_EQ(16 + 50 + 16, pos[2].y);
    EXPECT_EQ(CSize(248, 16 + 50 + 16 + 50 + 16), extent);

    // A page wider than the window has a row of its own.
    extent = CViewLayout::FlowPages({CSize(1000, 10), CSize(1000, 20)}, 300, CSize(16, 16), pos);
    EXPECT_EQ(16, pos[1].x);
    // The second row starts below the first page's own height: 16 + 10 + 16 = 42.
    EXPECT_EQ(42, pos[1].y);

    // No pages means no extent at all, not an extent made of the outer gaps.
    EXPECT_EQ(CSize(0, 0), CViewLayout::FlowPages({}, 300, CSize(16, 16), pos));
}

// A window 100 wide puts each page in its own row. The second top is 1073741855 and the third
// would be 2147483694, just past INT_MAX, so both that position and the total height are held at
// INT_MAX instead of wrapping to negative values.
TEST(ViewLayout, HugeLayoutsAreHeldToThirtyTwoBits)
{
    std::vector<CPoint> pos;
    std::vector<CSize> tall(3, CSize(100, INT_MAX / 2));
    CSize extent = CViewLayout::FlowPages(tall, 100, CSize(16, 16), pos);
    EXPECT_EQ(INT_MAX, extent.cy);
    EXPECT_EQ(INT_MAX, pos[2].y);
    int range;
    int scale = CViewLayout::ScrollScale(extent.cy, 500, range);
    EXPECT_LE(range, 16383);
    // Dividing the excess by the scale may drop a remainder, but less than one scroll unit of it,
    // so one unit more than the range must cover the whole excess. The product is formed in 64
    // bits because it can pass INT_MAX itself.
    EXPECT_GE(int64_t(range + 1) * scale, int64_t(INT_MAX) - 500);
}

// The scale doubles until the range fits in 16383. An excess of 40000 would already fit with a
// scale of 3, but the result is 4: 20000 is still too large and 10000 is not. An excess of zero or
// less passes through with scale 1, so a negative range tells how much room is left over.
TEST(ViewLayout, ScrollScaleKeepsRangesWithin16383Units)
{
    struct Case {
        int excess, scale, range;
    } cases[] = {{16383, 1, 16383}, {16384, 2, 8192}, {40000, 4, 10000}, {0, 1, 0}, {-50, 1, -50}};
    for (const Case& c : cases) {
        int range;
        EXPECT_EQ(c.scale, CViewLayout::ScrollScale(c.excess + 700, 700, range)) << c.excess;
        EXPECT_EQ(c.range, range) << c.excess;
    }
}

// A line step is 8 pixels expressed in scroll units and at least one unit: at scale 4 it is 2, and
// at scale 16 it is held at 1 where the division would give 0. The page steps 80 and 96 are whole
// multiples of the line step, and a window of 10 pixels still moves by one line.
TEST(ViewLayout, LineAndPageSteps)
{
    EXPECT_EQ(CSize(8, 8), CViewLayout::LineSize(CSize(1, 1)));
    EXPECT_EQ(CSize(1, 2), CViewLayout::LineSize(CSize(16, 4)));
    EXPECT_EQ(CSize(80, 96), CViewLayout::PageSize(CSize(400, 300), CSize(1, 1)));
    EXPECT_EQ(CSize(8, 8), CViewLayout::PageSize(CSize(10, 10), CSize(1, 1)));
    EXPECT_EQ(CSize(1, 1), CViewLayout::PageSize(CSize(10, 10), CSize(16, 16)));
}

TEST(ViewLayout, ZoomLimitsAndSteps)
{
    EXPECT_TRUE(CZoomRatio(2000, 1000) == CViewLayout::ClampZoom(CZoomRatio(250, 100)));
    EXPECT_TRUE(CZoomRatio(1, 100) == CViewLayout::ClampZoom(CZoomRatio(1, 1000)));
    // A ratio of 0/1 lies below the lower limit but is left alone, not raised to 1/100. Numerator
    // and denominator are compared one by one because equality of ratios would also accept 0 over
    // another denominator.
    CZoomRatio unset = CViewLayout::ClampZoom(CZoomRatio(0, 1));
    EXPECT_EQ(0, unset.m_nNum);
    EXPECT_EQ(1, unset.m_nDen);

    // A zoom between two steps goes to the nearest step on either side: 150/100 goes up to
    // 2000/1000 and down to 1000/1000. The steps end at 625/10000 although ClampZoom permits
    // 1/100, so a zoom of 1/100 can step in but not out.
    struct Case {
        CZoomRatio z;
        BOOL in;
        CZoomRatio up;
        BOOL out;
        CZoomRatio down;
    } cases[] = {
        {{150, 100}, TRUE, {2000, 1000}, TRUE, {1000, 1000}},
        {{2000, 1000}, FALSE, {}, TRUE, {1000, 1000}},
        {{625, 10000}, TRUE, {125, 1000}, FALSE, {}},
        {{1, 1}, TRUE, {2000, 1000}, TRUE, {500, 1000}},
        {{1, 100}, TRUE, {625, 10000}, FALSE, {}},
    };
    for (const Case& c : cases) {
        CZoomRatio next;
        EXPECT_EQ(c.in, CViewLayout::ZoomIn(c.z, next)) << c.z.m_nNum << "/" << c.z.m_nDen;
        // The expected ratio is compared just when a step exists; the table leaves it at its
        // default otherwise.
        if (c.in) {
            EXPECT_TRUE(c.up == next);
        }
        EXPECT_EQ(c.out, CViewLayout::ZoomOut(c.z, next)) << c.z.m_nNum << "/" << c.z.m_nDen;
        if (c.out) {
            EXPECT_TRUE(c.down == next);
        }
    }
}

// Pages with the same top form a row. Going forward yields the first page of the next row (0 and 2
// both give 3), while going back yields the last page of the row before (5 gives 4). The result is
// -1 when there is no such row or the index is negative.
TEST(ViewLayout, RowsByPageTops)
{
    std::vector<int> tops{16, 16, 16, 300, 300, 600};
    EXPECT_EQ(3, CViewLayout::NextRowPage(tops, 0));
    EXPECT_EQ(3, CViewLayout::NextRowPage(tops, 2));
    EXPECT_EQ(5, CViewLayout::NextRowPage(tops, 4));
    EXPECT_EQ(-1, CViewLayout::NextRowPage(tops, 5));
    EXPECT_EQ(2, CViewLayout::PrevRowPage(tops, 3));
    EXPECT_EQ(4, CViewLayout::PrevRowPage(tops, 5));
    EXPECT_EQ(-1, CViewLayout::PrevRowPage(tops, 1));
    EXPECT_EQ(-1, CViewLayout::NextRowPage(tops, -1));
}

TEST(ViewLayout, ScrollArithmeticNeverOverflows)
{
    EXPECT_EQ(3, CViewLayout::ScrollUnitRoundedUp(5, 2));
    EXPECT_EQ(2, CViewLayout::ScrollUnitRoundedUp(4, 2));
    // Rounding up by adding the divisor less one would overflow here; the exact answer is
    // 1073741824.
    EXPECT_EQ(INT_MAX / 2 + 1, CViewLayout::ScrollUnitRoundedUp(INT_MAX, 2));
    EXPECT_EQ(16383, CViewLayout::ClampScrollPixels(int64_t(20000) * 4));
    EXPECT_EQ(-16384, CViewLayout::ClampScrollPixels(-int64_t(INT_MAX) * 8));
    // The position plus the movement is beyond 32 bits in both calls, and the result must still
    // land on the proper end of the range, 100 or 0.
    EXPECT_EQ(100, CViewLayout::ClampScrollPos(50, INT_MAX, 100));
    EXPECT_EQ(0, CViewLayout::ClampScrollPos(50, INT_MIN, 100));
}

TEST(PrintFit, WidthFitHeightFitAndSheets)
{
    // 1728 x 2156 on a 300-dpi sheet of 2400 x 3150 printable dots.
    CPrintFit f = CPrintFit::Compute(1728, 2156, 300, 300, 2400, 3150);
    EXPECT_FALSE(f.heightFit);
    // Fax rows and columns differ in density, 204 to 196, so a width of 1728 columns equals 1728 *
    // 196 / 204 = 1660 rows on paper. Mapping that window to a square viewport keeps the shape,
    // and 3150 dots then hold 3150 * 1660 / 2400 = 2178.75 rows, rounded to 2179.
    EXPECT_EQ(CSize(1728, 1660), f.window);
    EXPECT_EQ(CSize(2400, 2400), f.viewport);
    EXPECT_EQ(2179, f.rowsPerSheet);

    // Printable height of 2100 rows: 56 rows too long, shrunk onto one
    // sheet and centred across it.
    int dy = 2100 * 2400 / 1660;
    // Integer division makes dy 3036, which turns back into 2099.9 rows and rounds to the intended
    // 2100.
    f = CPrintFit::Compute(1728, 2156, 300, 300, 2400, dy);
    EXPECT_EQ(2100, f.rowsPerSheet);
    EXPECT_TRUE(f.heightFit);
    // Now the height decides: 2156 rows are as long as 2244 columns are wide. The sheet's 2400
    // dots hold 1774 columns at that scale, so the origin is (1728 - 1774) / 2 = -23.
    EXPECT_EQ(CSize(MulDiv(2156, 204, 196), 2156), f.window);
    EXPECT_EQ(CSize(dy, dy), f.viewport);
    EXPECT_EQ((1728 - MulDiv(2400, f.window.cx, f.viewport.cx)) / 2, f.x0);
    // The sheet holds more columns than the page: a negative origin moves
    // the page right, to the middle.
    EXPECT_LT(f.x0, 0);

    // Boundaries of the shrink: 1 .. 73 rows too long.
    struct Case {
        int over;
        BOOL height;
    } cases[] = {{-1, FALSE}, {0, FALSE}, {1, TRUE}, {73, TRUE}, {74, FALSE}};
    for (const Case& c : cases) {
        // 2179 is the number of rows per sheet found above. Up to 2252 rows are shrunk onto one
        // sheet; from 2253 on the page keeps its width fit and runs over to another sheet.
        int h = 2179 + c.over;
        f = CPrintFit::Compute(1728, h, 300, 300, 2400, 3150);
        EXPECT_EQ(c.height, f.heightFit) << c.over;
    }

    // Degenerate metrics still give a mapping.
    f = CPrintFit::Compute(0, 0, 0, 0, 0, 0);
    EXPECT_GE(f.window.cx, 1);
    EXPECT_GE(f.viewport.cy, 1);
}

// The next top is accepted when it lies beyond the current one. One that stays put or goes back
// gives -1, since a print loop that did not advance would repeat the same sheet without end.
TEST(PrintFit, ASheetOfLessThanOneRowEndsThePrint)
{
    EXPECT_EQ(1000, CPrintFit::NextSheetTop(0, 1000));
    EXPECT_EQ(-1, CPrintFit::NextSheetTop(1000, 1000));
    EXPECT_EQ(-1, CPrintFit::NextSheetTop(1000, 999));
}

// Page numbers count from 0 and both ends of the range are included. With the third argument TRUE
// the range is narrowed to selected pages, which may leave none, and an end far beyond the
// document, such as 65534, is cut to the pages that exist.
TEST(PrintPlan, PagesTitleAndMessages)
{
    std::vector<BOOL> selected{FALSE, TRUE, FALSE, TRUE, FALSE, FALSE};
    EXPECT_EQ((std::vector<int>{1, 3}), CPrintPlan::ChoosePages(0, 5, TRUE, selected));
    EXPECT_EQ((std::vector<int>{2, 3, 4}), CPrintPlan::ChoosePages(2, 4, FALSE, selected));
    EXPECT_TRUE(CPrintPlan::ChoosePages(4, 5, TRUE, selected).empty());
    EXPECT_TRUE(CPrintPlan::ChoosePages(0, 65534, FALSE, selected).size() == 6);

    CString title("A forty character long title of a fax...");
    ASSERT_EQ(40, title.GetLength());
    // The job name keeps the first 31 characters of the 40.
    EXPECT_EQ(CString("A forty character long title of"), CPrintPlan::JobName(title));

    // The same code can need another message depending on the flag: -1 gives 61702 with TRUE and
    // 61705 with FALSE. A result of 0 means that there is nothing to tell the user.
    EXPECT_EQ(61702u, CPrintPlan::MessageFor(-1, TRUE));
    EXPECT_EQ(61702u, CPrintPlan::MessageFor(0, TRUE));
    EXPECT_EQ(0u, CPrintPlan::MessageFor(-2, TRUE));
    EXPECT_EQ(0u, CPrintPlan::MessageFor(-3, TRUE));
    EXPECT_EQ(0u, CPrintPlan::MessageFor(5, TRUE));
    EXPECT_EQ(61706u, CPrintPlan::MessageFor(-5, FALSE));
    EXPECT_EQ(61730u, CPrintPlan::MessageFor(-4, FALSE));
    EXPECT_EQ(61705u, CPrintPlan::MessageFor(-1, FALSE));
    EXPECT_EQ(0u, CPrintPlan::MessageFor(-3, FALSE));
    EXPECT_EQ(0u, CPrintPlan::MessageFor(1, FALSE));
}
