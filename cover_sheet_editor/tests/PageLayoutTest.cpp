#include "PageLayout.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    const char* name;
    int viewMode, pageHeight, W, H;
    int zoom, displayWidth, displayHeight;
    RECT window;
    int hMax, vMax;
    bool vDisabled;
};

// Scroll bars 17 x 17; the client area starts 30 pixels down (below the bar).
const LayoutCase kLayouts[] = {
    // Full size: every dot a pixel (the height through the whole-thousandths ratio, 1247); both bars scroll what does not fit, plus the other bar.
    {"LetterFullSize", 229, 2156, 1000, 700, 1000, 1728, 2154, {0, 30, 1000, 730}, 1728 - 1000 + 17, 2154 - 700 + 17, false},
    // A client wider than the page: only the vertical bar, and the page window takes its width.
    {"LetterFullSizeWide", 229, 2156, 2000, 700, 1000, 1728, 2154, {0, 30, 1745, 730}, 0, 2154 - 700, false},
    // Fit to window keeps the proportions: the height decides here.
    {"LetterFitWindow", 230, 2156, 1000, 700, 324, 561, 700, {0, 30, 561, 730}, 0, 0, false},
    {"A4FitWindow", 230, 2292, 1000, 700, 304, 527, 700, {0, 30, 527, 730}, 0, 0, false},
    {"LegalFitWindow", 230, 2744, 1000, 700, 254, 440, 700, {0, 30, 440, 730}, 0, 0, false},
    // Fit to sides: the width decides, the rest scrolls.
    {"LetterFitSides", 231, 2156, 1000, 700, 568, 983, 1225, {0, 30, 1000, 730}, 0, 1225 - 700, false},
    // A page that fits in height needs no bar at all.
    {"LetterFitSidesShort", 231, 2156, 500, 900, 289, 500, 623, {0, 30, 500, 653}, 0, 0, false},
};

class LayoutTable : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, ZoomDisplayWindowAndRanges)
{
    const LayoutCase& c = GetParam();
    PageLayout l = ComputePageLayout(c.viewMode, c.pageHeight, 30, c.W, c.H, 17, 17);
    EXPECT_EQ(c.zoom, l.zoom);
    EXPECT_EQ(c.displayWidth, l.displayWidth);
    EXPECT_EQ(c.displayHeight, l.displayHeight);
    EXPECT_EQ(c.window.left, l.window.left);
    EXPECT_EQ(c.window.top, l.window.top);
    EXPECT_EQ(c.window.right, l.window.right);
    EXPECT_EQ(c.window.bottom, l.window.bottom);
    EXPECT_EQ(c.hMax, l.horizontal.max);
    EXPECT_EQ(c.vMax, l.vertical.max);
    EXPECT_EQ(c.vDisabled, l.vertical.disabled);
}

INSTANTIATE_TEST_SUITE_P(Modes, LayoutTable, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(PageLayout, FitToSidesExactFitShowsADisabledBar)
{
    // After the bar's width is taken off, the page is exactly as high as the client.
    int W = 1000, Wv = 17;
    int ratio = 2156 * 1000 / 1728;
    int H = (W - Wv) * ratio / 1000;
    PageLayout l = ComputePageLayout(231, 2156, 0, W, H, Wv, 17);
    EXPECT_EQ(1, l.vertical.max);
    EXPECT_TRUE(l.vertical.disabled);
    EXPECT_EQ(H, l.window.bottom);
}

TEST(PageLayout, AZeroClientAreaNeverGivesAZeroPage)
{
    for (int mode : {229, 230, 231}) {
        PageLayout l = ComputePageLayout(mode, 2156, 0, 0, 0, 17, 17);
        EXPECT_GE(l.displayWidth, 1) << mode;
        EXPECT_GE(l.displayHeight, 1) << mode;
        EXPECT_GE(l.window.right - l.window.left, 1) << mode;
        // The dot conversion divides by the display width.
        CoverSheetDoc doc = {};
        doc.pageWidth = 1728;
        doc.displayWidth = l.displayWidth;
        POINT p = {5, 5};
        DisplayToDots(&p, 1, &doc);
        DotsToDisplay(&p, 1, &doc);
    }
}

TEST(PageLayout, ClampToPageShiftsLeftAndUp)
{
    RECT r = {1600, 2100, 1900, 2300};
    ClampToPage(&r, 1728, 2156);
    EXPECT_EQ(1428, r.left);
    EXPECT_EQ(1728, r.right);
    EXPECT_EQ(1956, r.top);
    EXPECT_EQ(2156, r.bottom);
    RECT inside = {10, 10, 310, 210};
    ClampToPage(&inside, 1728, 2156);
    EXPECT_EQ(10, inside.left);
    EXPECT_EQ(10, inside.top);
}

TEST(PageLayout, HandlesSitAroundTheSelection)
{
    RECT s = {100, 200, 300, 260};
    RECT h[HANDLE_COUNT];
    HandleRects(&s, h);
    const RECT expected[HANDLE_COUNT] = {
        {93, 227, 99, 233}, {301, 227, 307, 233}, {197, 193, 203, 199}, {197, 261, 203, 267},
        {93, 193, 99, 199}, {301, 261, 307, 267}, {93, 261, 99, 267},   {301, 193, 307, 199}};
    for (int i = 0; i < HANDLE_COUNT; ++i) {
        EXPECT_EQ(expected[i].left, h[i].left) << i;
        EXPECT_EQ(expected[i].top, h[i].top) << i;
        EXPECT_EQ(6, h[i].right - h[i].left) << i;
        EXPECT_EQ(6, h[i].bottom - h[i].top) << i;
    }
}

TEST(PageLayout, KeyboardMoveStopsAtThePageEdges)
{
    struct Step {
        RECT start;
        int key;
        RECT end;
    } steps[] = {
        {{0, 5, 10, 15}, ARROW_LEFT, {0, 5, 10, 15}},
        {{1, 5, 11, 15}, ARROW_LEFT, {0, 5, 10, 15}},
        {{5, 0, 15, 10}, ARROW_UP, {5, 0, 15, 10}},
        {{1700, 5, 1726, 15}, ARROW_RIGHT, {1701, 5, 1727, 15}},
        {{1700, 5, 1727, 15}, ARROW_RIGHT, {1700, 5, 1727, 15}},
        {{5, 2100, 15, 2155}, ARROW_DOWN, {5, 2100, 15, 2155}},
    };
    for (const Step& s : steps) {
        RECT r = s.start;
        KeyboardMoveStep(&r, s.key, 1728, 2156);
        EXPECT_EQ(s.end.left, r.left);
        EXPECT_EQ(s.end.top, r.top);
        EXPECT_EQ(s.end.right, r.right);
        EXPECT_EQ(s.end.bottom, r.bottom);
    }
}

TEST(PageLayout, ShiftLeftShrinksOneDotPerKeyDownToFourPixels)
{
    RECT r = {100, 100, 110, 120};
    int presses = 0;
    while (KeyboardResizeStep(&r, ARROW_LEFT, 1728, 2156, r.right - r.left, r.bottom - r.top))
        ++presses;
    EXPECT_EQ(6, presses);
    EXPECT_EQ(104, r.right);
}

TEST(PageLayout, AMoveIsHeldOnThePage)
{
    EXPECT_EQ(0, TrackMoveOffset(50, -500, 100, 1728));
    EXPECT_EQ(1628, TrackMoveOffset(50, 5000, 100, 1728));
    EXPECT_EQ(60, TrackMoveOffset(50, 10, 100, 1728));
}

TEST(PageLayout, AHandleDragKeepsFourPixelsFromTheOppositeEdge)
{
    RECT f = {100, 100, 200, 200};
    TrackHandleEdges(&f, 1, POINT{103, 150}, 500, 500);   // right edge onto the left one: refused
    EXPECT_EQ(200, f.right);
    TrackHandleEdges(&f, 1, POINT{105, 150}, 500, 500);
    EXPECT_EQ(105, f.right);
    TrackHandleEdges(&f, 4, POINT{-3, 50}, 500, 500);     // left of the client: the left edge stays
    EXPECT_EQ(100, f.left);
    EXPECT_EQ(50, f.top);
}

TEST(PageLayout, TheObjectDrawnOnTopIsHit)
{
    CoverSheetDoc doc = {};
    doc.boxCount = 2;
    doc.boxes[0].displayRect = RECT{0, 0, 100, 100};
    doc.boxes[1].displayRect = RECT{50, 50, 150, 150};
    doc.textCount = 1;
    doc.texts[0].displayRect = RECT{60, 60, 70, 70};
    doc.bitmapCount = 1;
    doc.bitmaps[0].displayRect = RECT{0, 0, 200, 200};
    doc.bitmaps[0].loaded = 1;
    int index = -1;
    EXPECT_EQ(OBJECT_TEXT, HitTestObjects(&doc, POINT{65, 65}, &index));
    EXPECT_EQ(0, index);
    EXPECT_EQ(OBJECT_BOX, HitTestObjects(&doc, POINT{75, 75}, &index));
    EXPECT_EQ(1, index);   // the later box is drawn over the earlier one
    EXPECT_EQ(OBJECT_BOX, HitTestObjects(&doc, POINT{20, 20}, &index));
    EXPECT_EQ(0, index);   // a box is drawn over the bitmap
    EXPECT_EQ(OBJECT_BITMAP, HitTestObjects(&doc, POINT{180, 180}, &index));
    doc.bitmaps[0].loaded = 0;
    EXPECT_EQ(OBJECT_NONE, HitTestObjects(&doc, POINT{180, 180}, &index));
}

TEST(PageLayout, StatusTexts)
{
    RECT r = {100, 200, 400, 245};
    char text[64];
    FormatPositionStatus(&r, text, sizeof text);
    EXPECT_STREQ(" (x,y):(100,200)", text);
    FormatSizeStatus(&r, text, sizeof text);
    EXPECT_STREQ(" (dx,dy):(300,45)", text);
}

} // namespace
