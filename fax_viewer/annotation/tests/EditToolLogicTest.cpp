// The edit tools' arithmetic and decisions: clamping, the drag threshold,
// automatic-scroll bounds and steps, the tool chosen for a press, where
// dragged pages go, the paste group corner, the text box and the submenu.
#include "EditToolLogic.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using L = CEditToolLogic;

TEST(EditToolLogicTest, ClipToAreaClampsToTheLastColumnAndRowAndLeavesAnEmptyIntersectionAlone)
{
    // The area holds the whole image, so the image is the limit. Its right and bottom are
    // exclusive, which makes 299 and 249 the last column and row: (5000, -7) is held at (299, 50).
    const CRect area(0, 0, 1000, 800), image(100, 50, 300, 250);
    struct { CPoint in, out; } cases[] = {
        {{150, 60}, {150, 60}},  {{99, 40}, {100, 50}},  {{300, 250}, {299, 249}},
        {{5000, -7}, {299, 50}}, {{-1, 900}, {100, 249}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, L::ClipToArea(c.in, area, image)) << c.in.x << "," << c.in.y;
    // With an image this large the area is the limit instead: 1500 comes back to 999 and -3 to 0.
    const CRect unlimited(0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
    EXPECT_EQ(CPoint(999, 0), L::ClipToArea(CPoint(1500, -3), area, unlimited));
    // These two rectangles don't meet, so there is nothing to clamp to and even a negative point
    // comes back unchanged.
    EXPECT_EQ(CPoint(-5, 7), L::ClipToArea(CPoint(-5, 7), area, CRect(2000, 0, 3000, 10)));
}

TEST(EditToolLogicTest, DraggedFromTwoPixelsInEitherDirection)
{
    // The threshold applies to each axis alone: one pixel across and one up is not a drag, though
    // they add up to two.
    EXPECT_FALSE(L::IsDraggedBy(CPoint(10, 10), CPoint(11, 9)));
    EXPECT_TRUE(L::IsDraggedBy(CPoint(10, 10), CPoint(12, 10)));
    EXPECT_TRUE(L::IsDraggedBy(CPoint(10, 10), CPoint(10, 8)));
    // The distance is 2^32 - 1. Taken in 32 bits it would wrap to -1 and look like no movement.
    EXPECT_TRUE(L::IsDraggedBy(CPoint(INT_MIN, 0), CPoint(INT_MAX, 0)));
}

TEST(EditToolLogicTest, ScrollBoundsOfTheUnlimitedDefaultDoNotOverflow)
{
    L::Bounds b = L::ScrollBounds(CRect(0, 0, 0x7FFFFFFF, 0x7FFFFFFF), CSize(20, 20), CSize(600, 400), CSize(1, 1));
    // The bounds let the view go 20 beyond the area on either side: 0 - 20 on the left, and on the
    // right the area's end plus 20 less the 600 of the client. That sum passes INT_MAX before 600
    // comes off, hence the 64-bit arithmetic.
    EXPECT_EQ(-20, b.left);
    EXPECT_EQ(int64_t(0x7FFFFFFF) + 20 - 600, b.right);
    // Held beyond the right edge: 16 pixels per tick, then stopped at the bound.
    EXPECT_EQ(116, L::ScrollAxis(700, 0, 600, 100, 1, b.left, b.right));
    // Three short of the bound, the step of 16 is cut to 3.
    EXPECT_EQ(int(b.right), L::ScrollAxis(700, 0, 600, int(b.right) - 3, 1, b.left, b.right));
    // This bound limits nothing, so the result itself has to be held within an int.
    EXPECT_EQ(INT_MAX, L::ScrollAxis(700, 0, 600, INT_MAX, 1, b.left, INT64_MAX)) << "no wrap past INT_MAX";
    L::Bounds page = L::ScrollBounds(CRect(100, 100, 900, 900), CSize(20, 20), CSize(600, 400), CSize(1, 1));
    EXPECT_EQ(320, page.right);
    // Position 600 is the exclusive right edge and already counts as outside. 310 + 16 would be
    // 326, so the bound of 320 holds it.
    EXPECT_EQ(320, L::ScrollAxis(600, 0, 600, 310, 1, page.left, page.right));
    EXPECT_EQ(330, L::ScrollAxis(600, 0, 600, 330, 1, page.left, page.right)) << "never backwards";
    // The first column also counts as held at the edge: 96 - 16 = 80, which is just the left
    // bound, 100 - 20.
    EXPECT_EQ(80, L::ScrollAxis(0, 0, 600, 96, 1, page.left, page.right));
    EXPECT_EQ(96, L::ScrollAxis(300, 0, 600, 96, 1, page.left, page.right)) << "inside: no scroll";
    EXPECT_EQ(140, L::ScrollAxis(650, 0, 600, 100, 40, 0, 1000)) << "a larger scroll unit wins";
}

TEST(EditToolLogicTest, ToolChoiceTable)
{
    // The rows fix an order of precedence. A press off any page selects pages; thumbnails, or a
    // spot on the page but off its image, move them, even over an object's handle. Next a drawing
    // tool wins over an object under the pointer, but only while annotations are shown. Any other
    // id, such as 12345, acts on what was hit: nothing gives object selection, an object gives a
    // move, and a handle gives a resize only if that object is already selected.
    struct {
        BOOL onPage, thumbs, onImage, shown;
        UINT tool;
        int hit;
        BOOL sel, handle;
        L::ToolKind kind;
    } cases[] = {
        {FALSE, FALSE, FALSE, TRUE, 32795, -1, FALSE, FALSE, L::toolPageSelect},
        {TRUE, TRUE, TRUE, TRUE, 32795, 0, TRUE, TRUE, L::toolPageMove},
        {TRUE, FALSE, FALSE, TRUE, 32790, -1, FALSE, FALSE, L::toolPageMove},
        {TRUE, FALSE, TRUE, TRUE, 32792, 0, TRUE, TRUE, L::toolLine},
        {TRUE, FALSE, TRUE, TRUE, 32793, -1, FALSE, FALSE, L::toolArrow},
        {TRUE, FALSE, TRUE, TRUE, 32794, -1, FALSE, FALSE, L::toolFreehand},
        {TRUE, FALSE, TRUE, TRUE, 32799, -1, FALSE, FALSE, L::toolRectangle},
        {TRUE, FALSE, TRUE, TRUE, 32800, -1, FALSE, FALSE, L::toolRoundRect},
        {TRUE, FALSE, TRUE, TRUE, 32801, -1, FALSE, FALSE, L::toolEllipse},
        {TRUE, FALSE, TRUE, TRUE, 32802, -1, FALSE, FALSE, L::toolPolygon},
        {TRUE, FALSE, TRUE, TRUE, 32803, -1, FALSE, FALSE, L::toolText},
        {TRUE, FALSE, TRUE, TRUE, 10973, -1, FALSE, FALSE, L::toolHighlight},
        {TRUE, FALSE, TRUE, FALSE, 32795, -1, FALSE, FALSE, L::toolObjectSelect},
        {TRUE, FALSE, TRUE, TRUE, 32790, -1, FALSE, FALSE, L::toolObjectSelect},
        {TRUE, FALSE, TRUE, TRUE, 32790, 2, FALSE, TRUE, L::toolMove},
        {TRUE, FALSE, TRUE, TRUE, 32790, 2, TRUE, FALSE, L::toolMove},
        {TRUE, FALSE, TRUE, TRUE, 12345, 2, TRUE, TRUE, L::toolResize},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kind, L::ChooseTool(c.onPage, c.thumbs, c.onImage, c.shown, c.tool, c.hit, c.sel, c.handle))
            << c.tool << " hit " << c.hit;
}

TEST(EditToolLogicTest, InsertIndexInThumbnailRows)
{
    // Two rows of three: tops 20 and 220, lefts 20, 120, 220; gap 20, margin 4.
    std::vector<CPoint> pos = {{20, 20}, {120, 20}, {220, 20}, {20, 220}, {120, 220}, {220, 220}};
    // Within a row the page's left edge decides: 119 goes before the page at 120, 121 after it.
    // Beyond the last page of a row the index is that of the next row's first, 3. Rows part at
    // about 220 - 20 + 4 = 204, so y 203 is still the first row and 205 the second. The last row
    // has no lower end, and a point past everything appends at 6.
    struct { CPoint p; int index; } cases[] = {
        {{20, 20}, 0},   {{119, 25}, 1}, {{121, 25}, 2}, {{400, 30}, 3},
        {{20, 203}, 0},  {{20, 205}, 3}, {{130, 400}, 5}, {{900, 900}, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.index, L::FindInsertIndex(pos, 20, 4, c.p)) << c.p.x << "," << c.p.y;
    EXPECT_EQ(0, L::FindInsertIndex({}, 20, 4, CPoint(5, 5)));
}

TEST(EditToolLogicTest, GroupCornerIsTheCornerShownTopLeftOnTheSourceDisplay)
{
    // The union is (10, 20, 80, 60), and its corner (10, 20) belongs to neither rectangle alone.
    // Each further turn takes the next corner: bottom left, bottom right, top right.
    std::vector<CRect> b = {CRect(10, 40, 50, 60), CRect(30, 20, 80, 50)};
    EXPECT_EQ(CPoint(10, 20), L::GroupCorner(b, 0));
    EXPECT_EQ(CPoint(10, 60), L::GroupCorner(b, 1));
    EXPECT_EQ(CPoint(80, 60), L::GroupCorner(b, 2));
    EXPECT_EQ(CPoint(80, 20), L::GroupCorner(b, 3));
    // 7 & 3 is 3, so this matches the line above.
    EXPECT_EQ(CPoint(80, 20), L::GroupCorner(b, 7)) << "only the turn's two bits count";
}

TEST(EditToolLogicTest, TextBoxIsAtLeast200AlongAnd100AcrossTheText)
{
    CRect box;
    ASSERT_TRUE(L::TextMinimumBox(CRect(50, 60, 50, 60), 0, box));
    EXPECT_EQ(CRect(50, 60, 250, 160), box);
    // With one turn the box starts from the drag's bottom-left corner, (50, 61).
    ASSERT_TRUE(L::TextMinimumBox(CRect(50, 60, 51, 61), 1, box));
    EXPECT_EQ(CPoint(50, 61), box.TopLeft());
    EXPECT_EQ(CSize(200, 100), box.Size());
    // The 250 along the text is long enough and is kept, while the 40 across grows to 100. From
    // the bottom-right corner (250, 40) that reaches (500, 140).
    ASSERT_TRUE(L::TextMinimumBox(CRect(0, 0, 250, 40), 2, box));
    EXPECT_EQ(CRect(250, 40, 500, 140), box);
    // Both sides are large enough, so no replacement box is called for.
    EXPECT_FALSE(L::TextMinimumBox(CRect(0, 0, 300, 150), 0, box));
    EXPECT_TRUE(L::TextMinimumBox(CRect(0, 0, 300, 150), 3, box)) << "150 along is too short";
}

TEST(EditToolLogicTest, ContextSubmenuTable)
{
    // With the first flag set, the second alone gives 2, the third alone 3, and both or neither 0.
    // The last two rows have it clear and give 1 or -1.
    EXPECT_EQ(2, L::ContextSubmenu(TRUE, TRUE, FALSE, TRUE));
    EXPECT_EQ(3, L::ContextSubmenu(TRUE, FALSE, TRUE, FALSE));
    EXPECT_EQ(0, L::ContextSubmenu(TRUE, TRUE, TRUE, FALSE));
    EXPECT_EQ(0, L::ContextSubmenu(TRUE, FALSE, FALSE, FALSE));
    EXPECT_EQ(1, L::ContextSubmenu(FALSE, FALSE, FALSE, TRUE));
    EXPECT_EQ(-1, L::ContextSubmenu(FALSE, TRUE, TRUE, FALSE));
}

} // namespace
