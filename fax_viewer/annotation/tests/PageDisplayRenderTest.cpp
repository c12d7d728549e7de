/*
 * Checks that rendering turns run-coded source lines into the right display rows. A Rig joins a
 * fake line source, a page display and a recording filter: the display reads lines from the
 * source, scales their black runs and passes each finished row to the filter, whose records the
 * tests compare. A render rectangle has to be set first; RenderBand then works down to the row it
 * is given and returns TRUE once the rectangle is done, or FALSE if rows remain or input is
 * waiting. The last tests cover that input probe and the conversion of render rectangles on turned
 * pages.
 */
#include "DisplayFakes.h"
#include "PageDisplay.h"
#include "PageImage.h"
#include "RenderFakes.h"
#include "ZoomLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// A page display over a fake source of `rows`, with a recording display
// filter, ready to render the whole image.
struct Rig {
    // Each source line stands for vert document rows, so the page is made that much taller. The
    // default capacity of width + 2 holds the worst plain line: at width 5, pixels 0, 2 and 4 make
    // three runs, whose 6 positions and entry 0 come to 7.
    Rig(std::vector<std::vector<int>> rows, int width, CZoomRatio zoom, bool gray, int vert = 1,
        int capacity = 0)
        : page(CSize(width, int(rows.size()) * vert)), display(&page, NULL)
    {
        display.SetZoom(zoom.m_nNum, zoom.m_nDen);
        display.SetAntiAlias(gray);
        source = new FakeLineSource(std::move(rows), width, vert);
        sink = new RecordingDisplayFilter(gray, capacity > 0 ? capacity : width + 2);
        display.SetSource(source);
        display.SetDisplayFilter(sink);
    }
    // The bottom is taken from GetRenderRect, not from the client rectangle, because RenderBand
    // counts in the unturned rows of the render rectangle.
    BOOL RenderAll()
    {
        display.SetRenderRect(display.GetClientImageRect());
        return display.RenderBand(display.GetRenderRect().bottom);
    }

    // The page has to stay declared before the display, which is given its address: members are
    // built in this order and destroyed in reverse. The two pointers are kept for inspection, and
    // the rig itself never deletes them.
    FakePage page;
    CPageDisplay display;
    FakeLineSource* source;
    RecordingDisplayFilter* sink;
};

// Builds a line as the source delivers it: a leading 0, start and end of each black run, then the
// width. Runs({3, 4}, 8) gives 0, 3, 4, 8, where black is [3,4).
std::vector<int> Runs(std::initializer_list<int> blackPairs, int width)
{
    std::vector<int> entries{0};
    for (int v : blackPairs)
        entries.push_back(v);
    entries.push_back(width);
    return entries;
}

struct RunCase {
    const char* name;
    CZoomRatio zoom;
    std::vector<int> source;     // entries of one line
    std::vector<int> expected;   // written positions, entry 0 untouched (0)
};

// Black runs of one line at a zoom, plain.
TEST(PageDisplayRender, ScalesBlackRunsOfOneLine)
{
    // At 1/2, [0,2) becomes [0,1) and [3,4) becomes [1,2); they touch and are written as the one
    // run [0,2). At 1/3, the single pixel [0,1) still gets a whole pixel, and [6,9) becomes [2,3).
    const RunCase cases[] = {
        {"1/2 [3,4)", {1, 2}, Runs({3, 4}, 8), {0, 1, 2}},
        {"1/2 merges [0,2) and [3,4)", {1, 2}, Runs({0, 2, 3, 4}, 8), {0, 0, 2}},
        {"3/2 [10,20)", {3, 2}, Runs({10, 20}, 40), {0, 15, 30}},
        {"2/1 [10,20)", {2, 1}, Runs({10, 20}, 40), {0, 20, 40}},
        {"empty pair ignored", {2, 1}, {0, 5, 5, 10, 20, 40}, {0, 20, 40}},
        {"1/3 by multiplication", {1, 3}, Runs({0, 1, 6, 9}, 12), {0, 0, 1, 2, 3}},
        {"white line", {1, 1}, {0, 40}, {0}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Four equal lines are used because a reduction needs several of them for one display row;
        // a page of a single line would have no rows at all at 1/2.
        Rig rig(std::vector<std::vector<int>>(4, c.source), c.source.back(), c.zoom, false);
        EXPECT_TRUE(rig.RenderAll());
        ASSERT_FALSE(rig.sink->lines.empty());
        EXPECT_EQ(c.expected, rig.sink->lines[0].pos);
    }
}

TEST(PageDisplayRender, WhiteLinesStillAdvanceTheRows)
{
    Rig rig({{0, 40}, {0, 40}, {0, 40}}, 40, {2, 1}, false);
    EXPECT_TRUE(rig.RenderAll());
    ASSERT_EQ(3u, rig.sink->lines.size());
    for (int i = 0; i < 3; ++i) {
        // A line without black is still handed to the filter, with entry 0 alone, so that the rows
        // stay in step: at 2/1 the three lines begin at rows 0, 2 and 4.
        EXPECT_EQ(2 * i, rig.sink->lines[size_t(i)].line);
        EXPECT_EQ(2, rig.sink->lines[size_t(i)].vertFactor);
        EXPECT_EQ(1u, rig.sink->lines[size_t(i)].pos.size());
    }
}

TEST(PageDisplayRender, StandardResolutionLinesCoverTwoRows)
{
    // With two document rows to a line the page is 4 rows tall, so the second line begins at row 2
    // even though the zoom is 1/1.
    Rig rig({Runs({1, 2}, 8), Runs({3, 4}, 8)}, 8, {1, 1}, false, 2);
    EXPECT_TRUE(rig.RenderAll());
    ASSERT_EQ(2u, rig.sink->lines.size());
    EXPECT_EQ(0, rig.sink->lines[0].line);
    EXPECT_EQ(2, rig.sink->lines[0].vertFactor);
    EXPECT_EQ(2, rig.sink->lines[1].line);
}

// 300 x 200 lines cover one and a half document rows each: the page is
// 1.5 times as tall as it has lines, and so is its rendering.
TEST(PageDisplayRender, LinesOfAWholeNumberRatioAndOfATrueRatio)
{
    std::vector<std::vector<int>> rows(4, Runs({0, 8}, 8));
    Rig rig(rows, 8, {1, 1}, false, 1);
    // The page grows from 4 to 6 rows after the rig has set everything up, so zoom, source and
    // filter are given again before the resolution. rig.sink has to follow the new filter, since
    // the checks read their lines from it.
    rig.page.size = CSize(8, 6);
    rig.display.SetZoom(1, 1);
    rig.display.SetSource(rig.source);
    rig.display.SetDisplayFilter(rig.sink = new RecordingDisplayFilter(false, 10));
    rig.display.SetSourceResolution(CSize(300, 200));
    EXPECT_TRUE(rig.RenderAll());
    std::vector<std::pair<int, int>> rowsCovered;
    for (const WrittenLine& l : rig.sink->lines)
        rowsCovered.push_back({l.line, l.vertFactor});
    // The line borders lie at 0, 1.5, 3, 4.5 and 6 and are truncated to 0, 1, 3, 4 and 6, which
    // gives heights of 1, 2, 1 and 2. The sum stays exactly 6, where rounding each height on its
    // own would drift.
    const std::vector<std::pair<int, int>> expected{{0, 1}, {1, 2}, {3, 1}, {4, 2}};
    EXPECT_EQ(expected, rowsCovered);
}

// Page heights in square pixels: the fax resolutions at their whole factor,
// other ratios as they are.
TEST(PageDisplayRender, LineCountsBecomeDocumentRows)
{
    // The true ratio 204/98 would give 2385 rows, but the whole factor 2 is used. For 204 x 391,
    // 2240 * 204 / 391 is 1168.69, cut to 1168. A product too large for an int stops at INT_MAX.
    EXPECT_EQ(2292, CPageDisplay::LinesToDocRows(1146, CSize(204, 98)));     // standard: doubled
    EXPECT_EQ(1100, CPageDisplay::LinesToDocRows(1100, CSize(204, 196)));    // fine: as they are
    EXPECT_EQ(4400, CPageDisplay::LinesToDocRows(1100, CSize(400, 100)));
    EXPECT_EQ(1168, CPageDisplay::LinesToDocRows(2240, CSize(204, 391)));    // superfine: 0.52
    EXPECT_EQ(3300, CPageDisplay::LinesToDocRows(2200, CSize(300, 200)));    // 1.5, not 1
    EXPECT_EQ(2200, CPageDisplay::LinesToDocRows(2200, CSize(200, 200)));
    EXPECT_EQ(2200, CPageDisplay::LinesToDocRows(2200, CSize(0, 200)));      // unusable: unscaled
    EXPECT_EQ(INT_MAX, CPageDisplay::LinesToDocRows(INT_MAX, CSize(400, 100)));
}

TEST(PageDisplayRender, GreyLevelsOfTwoByTwoCells)
{
    // Four 2 x 2 cells with 1, 2, 3 and 4 black pixels.
    std::vector<std::vector<int>> rows{{0, 0, 1, 2, 8}, {0, 4, 5, 6, 8}};
    Rig rig(rows, 8, {1, 2}, true);
    EXPECT_TRUE(rig.RenderAll());
    ASSERT_EQ(1u, rig.sink->lines.size());
    const WrittenLine& l = rig.sink->lines[0];
    EXPECT_EQ(0, l.line);
    std::vector<std::vector<int>> image = rig.sink->Paint(4, 1);
    // The level is the count of black pixels, held to 3: the full cell with 4 gets the same level
    // as the one with 3.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 3}), image[0]);
}

// Whole pages against the pixel-by-pixel reduction and enlargement of the
// imaging tests, which knows nothing of runs, shifts or edge tables.
TEST(PageDisplayRender, WholePagesMatchThePixelReference)
{
    const PageKind kinds[] = {PageKind::Text, PageKind::Dense, PageKind::Random, PageKind::LeftBorder};
    const CZoomRatio zooms[] = {{1, 1}, {2, 1}, {3, 2}, {1, 2}, {1, 3}, {1, 4}, {1, 8}, {1, 16}};
    for (PageKind kind : kinds) {
        // 203 and 97 are not multiples of 2, 3, 4, 8 or 16, so each reduction here leaves part of
        // a cell over at the right and bottom edges.
        PageImage page = MakePage(kind, 203, 97, 7);
        std::vector<std::vector<int>> rows;
        for (const auto& row : page.rows)
            rows.push_back(RowToEntries(row));
        for (const CZoomRatio& z : zooms) {
            for (bool gray : {false, true}) {
                // Grey comes from counting several source pixels in one cell, so it is compared
                // only where the zoom reduces.
                if (gray && z.m_nNum >= z.m_nDen)
                    continue;
                SCOPED_TRACE(testing::Message() << PageKindName(kind) << " " << z.m_nNum << "/" << z.m_nDen
                                                << (gray ? " grey" : " plain"));
                Rig rig(rows, page.width, z, gray);
                EXPECT_TRUE(rig.RenderAll());
                int w = rig.display.GetWidth(), h = rig.display.GetHeight();
                EXPECT_TRUE(ZoomReference(page, z.m_nNum, z.m_nDen, gray) == rig.sink->Paint(w, h));
            }
        }
    }
}

// Rendering in pieces of any size writes exactly the lines of one pass.
TEST(PageDisplayRender, ResumingInPiecesWritesWhatOnePassWrites)
{
    PageImage page = MakePage(PageKind::Random, 120, 61, 3);
    std::vector<std::vector<int>> rows;
    for (const auto& row : page.rows)
        rows.push_back(RowToEntries(row));
    const CZoomRatio zooms[] = {{1, 1}, {3, 2}, {1, 2}, {1, 3}};
    for (const CZoomRatio& z : zooms) {
        for (bool gray : {false, true}) {
            Rig whole(rows, page.width, z, gray);
            whole.RenderAll();
            for (int step : {1, 2, 5, 13}) {
                SCOPED_TRACE(testing::Message() << z.m_nNum << "/" << z.m_nDen << " step " << step);
                Rig pieces(rows, page.width, z, gray);
                pieces.display.SetRenderRect(pieces.display.GetClientImageRect());
                // The bottom is noted before the loop and limits each step. The render rectangle
                // is set only once, as its top moves down with the work and marks where the next
                // call goes on.
                int until = 0, calls = 0, bottom = pieces.display.GetRenderRect().bottom;
                while (!pieces.display.RenderBand(until = std::min(until + step, bottom)))
                    ASSERT_LT(++calls, 1000);
                EXPECT_TRUE(whole.sink->lines == pieces.sink->lines);
                EXPECT_EQ(whole.sink->lines.size(), pieces.sink->lines.size());
                EXPECT_EQ(whole.source->reads, pieces.source->reads);   // no line read twice
            }
        }
    }
}

TEST(PageDisplayRender, AFailedSeekEndsTheRendering)
{
    Rig rig({Runs({1, 2}, 8)}, 8, {1, 1}, false);
    rig.source->failSeek = true;
    rig.display.SetRenderRect(rig.display.GetClientImageRect());
    // A failed seek counts as finished: TRUE comes back and the rectangle is emptied, so a caller
    // that loops until TRUE stops instead of trying the same seek again.
    EXPECT_TRUE(rig.display.RenderBand(100));
    EXPECT_TRUE(rig.display.GetRenderRect().IsRectEmpty());
    EXPECT_TRUE(rig.sink->lines.empty());
}

TEST(PageDisplayRender, RunsBeyondTheCapacityAreDropped)
{
    // The capacity of 4 includes entry 0. The first run brings the line to 3 entries and a second
    // would need 5, so runs are dropped as whole pairs and no start is left without its end.
    Rig rig({Runs({0, 1, 2, 3, 4, 5, 6, 7}, 10)}, 10, {1, 1}, false, 1, 4);
    rig.RenderAll();
    ASSERT_EQ(1u, rig.sink->lines.size());
    EXPECT_EQ((std::vector<int>{0, 0, 1}), rig.sink->lines[0].pos);
}

// A hand-set clock and a probe that reports waiting input each time, so that the elapsed time
// alone decides the answer.
DWORD g_now = 0;
DWORD FakeTick() { return g_now; }
BOOL AlwaysPending() { return TRUE; }

TEST(PageDisplayRender, LooksForInputAtMostEvery125Milliseconds)
{
    CPageDisplay::SetInputProbe(FakeTick, AlwaysPending);
    FakePage page;
    CPageDisplay d(&page, NULL);
    g_now = 1000;
    EXPECT_FALSE(d.IsInputPending());   // the first look starts the clock
    g_now = 1125;
    // Exactly 125 ms is still too soon; more than that has to pass. The look at 1126 restarts the
    // interval, so 1200 is 74 ms later and refused, and 1252 is 126 ms later and accepted.
    EXPECT_FALSE(d.IsInputPending());
    g_now = 1126;
    EXPECT_TRUE(d.IsInputPending());
    g_now = 1200;
    EXPECT_FALSE(d.IsInputPending());
    g_now = 1252;
    EXPECT_TRUE(d.IsInputPending());
    g_now = 5;                           // the tick count wrapped
    // Unsigned subtraction turns 5 - 1252 into a very large interval, so a wrapped count leads to
    // a look and not to a long silence.
    EXPECT_TRUE(d.IsInputPending());
    // The probe is static and shared by all displays, so it is taken out again before other tests
    // render.
    CPageDisplay::SetInputProbe(NULL, NULL);
}

// With input waiting, rendering stops after the first line that makes a
// display row once the interval has passed, and goes on from there.
DWORD AdvancingTick() { return g_now += 50; }

TEST(PageDisplayRender, StopsForWaitingInputAndGoesOn)
{
    CPageDisplay::SetInputProbe(AdvancingTick, AlwaysPending);
    g_now = 0;
    Rig rig(std::vector<std::vector<int>>(20, Runs({1, 2}, 8)), 8, {1, 1}, false);
    rig.display.SetRenderRect(rig.display.GetClientImageRect());
    // Looks at 50 (start), 100, 150: within 125 ms; at 200 input is seen.
    EXPECT_FALSE(rig.display.RenderBand(20));
    EXPECT_EQ(4u, rig.sink->lines.size());
    EXPECT_EQ(4, rig.display.GetRenderRect().top);
    // The last look was at 200. The looks at 250 and 300 are within the interval and the one at
    // 350 is past it, so three more lines are written, 7 in all, and the source has been read just
    // as often.
    EXPECT_FALSE(rig.display.RenderBand(20));
    EXPECT_EQ(7u, rig.sink->lines.size());
    EXPECT_EQ(4, rig.sink->lines[4].line);
    EXPECT_EQ(7, rig.source->reads);
    CPageDisplay::SetInputProbe(NULL, NULL);
}

struct RectCase {
    CRect client;
};

// The render rectangle and its client rectangle convert back and forth in
// every rotation.
TEST(PageDisplayRender, RenderRectangleRoundTripsInEveryRotation)
{
    FakePage page(CSize(40, 30));
    // With the origin at (5, 5) the upright image covers 5 to 45 by 5 to 35, and the turned one
    // the reverse. The rectangles include a single pixel at either end and some that reach over an
    // edge, where only the part on the image may come back.
    const CRect rects[] = {{10, 20, 30, 25}, {5, 5, 6, 6}, {0, 0, 45, 45}, {34, 34, 35, 35}, {7, 30, 9, 60}};
    for (int r = 0; r < 4; ++r) {
        CPageDisplay d(&page, NULL);
        d.SetRotation(r);
        d.UpdateClientOrigin(CPoint(8192 - 5, 8192 - 5), CRect(0, 0, 200, 200));
        for (const CRect& rect : rects) {
            SCOPED_TRACE(testing::Message() << "rotation " << r << " rect " << rect.left << "," << rect.top);
            ASSERT_TRUE(d.SetRenderRect(rect));
            CRect expected = rect & d.GetClientImageRect();
            EXPECT_EQ(expected, d.GetRenderClientRect());
        }
    }
    CPageDisplay d(&page, NULL);
    EXPECT_FALSE(d.SetRenderRect(CRect(100, 100, 200, 200)));
}

// The render rectangle is held in unturned rows, the order in which the source delivers lines. At
// rotation 1, column x shows row 29 - x, so columns 0 to 9 need rows 29 down to 20, each in its
// full width of 40.
TEST(PageDisplayRender, RenderRectangleOfATurnedPage)
{
    FakePage page(CSize(40, 30));
    CPageDisplay d(&page, NULL);
    d.SetRotation(1);   // image 30 x 40
    ASSERT_TRUE(d.SetRenderRect(CRect(0, 0, 10, 40)));
    // The image's left 10 columns are the last 10 unrotated rows.
    EXPECT_EQ(CRect(0, 20, 40, 30), d.GetRenderRect());
}

}  // namespace
