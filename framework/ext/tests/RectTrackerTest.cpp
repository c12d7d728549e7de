/*
 * Checks a rectangle tracker's geometry as plain numbers (handle places, handle mask, handle size,
 * hit testing) and its drawing by counting black pixels in a bitmap held in memory. The drawing
 * tests paint on a Canvas and look at the pixels where the handles, border or line should be.
 * Rectangles leave out their right and bottom edges, so 20 to 60 covers pixels 20 to 59.
 */
#include "RectTracker.h"
#include "TestApp.h"

#include <gtest/gtest.h>

namespace {

// A white 32-bit DIB section to draw on; pixels read back as 0xRRGGBB.
class Canvas {
public:
    Canvas(int w, int h) : m_w(w), m_h(h)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        // A negative height stores the top row first, so pixel (x, y) is at y * width + x. At 32
        // bits a pixel there is no padding between rows.
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        // m_bits points into memory that belongs to the bitmap and is good only until the bitmap
        // is deleted.
        m_hBitmap = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&m_bits, NULL, 0);
        m_dc.CreateCompatibleDC(NULL);
        m_hOld = ::SelectObject(m_dc.m_hDC, m_hBitmap);
        for (int i = 0; i < w * h; ++i)
            m_bits[i] = 0xFFFFFF;
    }
    // A bitmap must leave its DC before it can be deleted. This body runs before the member m_dc
    // is destroyed, so the DC is still there to select into.
    ~Canvas()
    {
        ::SelectObject(m_dc.m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
    }
    bool Black(int x, int y) const
    {
        ::GdiFlush();
        // GDI may hold drawing back in a batch, hence the flush before the memory is read. The top
        // byte is no part of the colour and is masked off.
        return (m_bits[y * m_w + x] & 0xFFFFFF) == 0;
    }
    int BlackIn(const CRect& r) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += Black(x, y);
        return n;
    }
    CDC m_dc;

private:
    int m_w, m_h;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    DWORD* m_bits = NULL;
};

// For size 6, the left edge 20 less 5 gives 15 to 21, and the right edge 60 less 1 gives 59 to 65.
// Side handles are centred: the middle of 20 and 60 is 40, less 3 gives 37 to 43.
TEST(RectTracker, HandleRectanglesOutsideTheRectangle)
{
    CRectTracker tracker(CRect(20, 20, 60, 50), CRectTracker::hatchedBorder | CRectTracker::resizeOutside);
    tracker.m_nHandleSize = 6;
    // Outside handles stand 5 pixels out and overlap the edge by one.
    struct { int hit; CRect expected; } cases[] = {
        {CRectTracker::hitTopLeft, CRect(15, 15, 21, 21)},     {CRectTracker::hitTopRight, CRect(59, 15, 65, 21)},
        {CRectTracker::hitBottomRight, CRect(59, 49, 65, 55)}, {CRectTracker::hitBottomLeft, CRect(15, 49, 21, 55)},
        {CRectTracker::hitTop, CRect(37, 15, 43, 21)},         {CRectTracker::hitRight, CRect(59, 32, 65, 38)},
        {CRectTracker::hitBottom, CRect(37, 49, 43, 55)},      {CRectTracker::hitLeft, CRect(15, 32, 21, 38)},
    };
    for (const auto& c : cases) {
        CRect r;
        tracker.GetHandleRect(c.hit, &r);
        EXPECT_EQ(c.expected, r) << "handle " << c.hit;
    }
    CRect outer;
    tracker.GetTrueRect(&outer);
    EXPECT_EQ(CRect(15, 15, 65, 55), outer);
}

// Bits 0 to 3 of the mask are the corners, 4 and 6 the top and bottom, 5 and 7 the left and right.
// A side needs more than 4 pixels beyond three handle widths: 22 - 18 is just 4, so a width of 22
// takes 0x50 from 0xFF and leaves 0xAF.
TEST(RectTracker, SideHandlesOnlyWhereThereIsRoom)
{
    struct { CRect rect; UINT mask; } cases[] = {
        {CRect(0, 0, 40, 30), 0xFF},   // 40 - 18 and 30 - 18 both over 4
        {CRect(0, 0, 22, 30), 0xAF},   // too narrow for top and bottom handles
        {CRect(0, 0, 40, 22), 0x5F},   // too low for left and right handles
        {CRect(0, 0, 22, 22), 0x0F},
        {CRect(40, 30, 0, 0), 0xFF},   // inverted sides count by their size
    };
    for (const auto& c : cases) {
        CRectTracker tracker(c.rect, CRectTracker::resizeOutside);
        tracker.m_nHandleSize = 6;
        EXPECT_EQ(c.mask, tracker.GetHandleMask()) << c.rect.Width() << "x" << c.rect.Height();
    }
}

TEST(RectTracker, InsideHandlesShrinkToFitSmallRectangles)
{
    CRectTracker tracker(CRect(0, 0, 9, 40), CRectTracker::resizeInside);
    tracker.m_nHandleSize = 6;
    // Two handles must fit side by side, and 9 / 2 is 4 in whole numbers. Outside handles take no
    // room from the rectangle, so they keep the full 6.
    EXPECT_EQ(4, tracker.GetHandleSize());
    tracker.m_nStyle = CRectTracker::resizeOutside;
    EXPECT_EQ(6, tracker.GetHandleSize());
}

TEST(RectTracker, HitTestFindsHandlesBorderAndMiddle)
{
    CRectTracker tracker(CRect(20, 20, 60, 50), CRectTracker::hatchedBorder | CRectTracker::resizeOutside);
    tracker.m_nHandleSize = 6;
    // (64, 54) is the last pixel of the bottom right handle, while x = 14 and x = 65 lie just
    // outside the true rectangle. (30, 17) is in the border band between the corner handle and the
    // top one.
    struct { CPoint point; int hit; } cases[] = {
        {CPoint(15, 15), CRectTracker::hitTopLeft}, {CPoint(64, 54), CRectTracker::hitBottomRight},
        {CPoint(40, 16), CRectTracker::hitTop},     {CPoint(16, 35), CRectTracker::hitLeft},
        {CPoint(30, 17), CRectTracker::hitMiddle},  // the hatched border moves the whole
        {CPoint(40, 35), CRectTracker::hitMiddle},  {CPoint(14, 30), CRectTracker::hitNothing},
        {CPoint(65, 30), CRectTracker::hitNothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.hit, tracker.HitTest(c.point)) << c.point.x << "," << c.point.y;

    // Without a border only the rectangle is the middle.
    CRectTracker plain(CRect(20, 20, 60, 50), CRectTracker::resizeOutside);
    plain.m_nHandleSize = 6;
    EXPECT_EQ(CRectTracker::hitNothing, plain.HitTest(CPoint(30, 17)));
    EXPECT_EQ(CRectTracker::hitMiddle, plain.HitTest(CPoint(30, 20)));
}

TEST(RectTracker, DrawsSolidHandlesAndAHatchedBorderOnly)
{
    Canvas canvas(80, 70);
    // A mapping the tracker must not use: it draws in device pixels.
    ::SetViewportOrgEx(canvas.m_dc.m_hDC, 7, 3, NULL);
    CRectTracker tracker(CRect(20, 20, 60, 50), CRectTracker::hatchedBorder | CRectTracker::resizeOutside);
    tracker.m_nHandleSize = 6;
    tracker.Draw(&canvas.m_dc);

    // The index serves as the hit code. Each handle must be solid, 6 x 6 = 36 pixels, at its
    // reported place in spite of the shifted origin.
    for (int i = 0; i < 8; ++i) {
        CRect handle;
        tracker.GetHandleRect(i, &handle);
        EXPECT_EQ(36, canvas.BlackIn(handle)) << "handle " << i;
    }
    // The handles overlap the rectangle's edge by one pixel (4 corners of
    // 1 pixel, 4 sides of 6); nothing else inside, nothing outside the
    // true rectangle.
    EXPECT_EQ(28, canvas.BlackIn(CRect(20, 20, 60, 50)));
    EXPECT_EQ(0, canvas.BlackIn(CRect(21, 21, 59, 49)));
    EXPECT_EQ(0, canvas.BlackIn(CRect(0, 0, 80, 15)) + canvas.BlackIn(CRect(0, 55, 80, 70)) +
                     canvas.BlackIn(CRect(0, 0, 15, 70)) + canvas.BlackIn(CRect(65, 0, 80, 70)));
    // The border between handles is hatched: diagonal lines, one pixel in four.
    CRect strip(15, 22, 20, 31);
    // The strip lies in the left border, between the corner handle that ends at y = 21 and the
    // side handle that starts at 32. It holds 5 x 9 = 45 pixels, so one in four is about 11; the
    // bounds allow for where the pattern happens to start.
    int black = canvas.BlackIn(strip);
    EXPECT_GT(black, 5);
    EXPECT_LT(black, 20);
    // The lines run from upper right to lower left, so each pixel matches the one a step left and
    // down. The loops end a row early and start a column late to keep that neighbour inside the
    // strip.
    for (int y = strip.top; y < strip.bottom - 1; ++y)
        for (int x = strip.left + 1; x < strip.right; ++x)
            EXPECT_EQ(canvas.Black(x, y), canvas.Black(x - 1, y + 1)) << x << "," << y;
}

TEST(RectTracker, SolidLineRunsOnePixelOutside)
{
    Canvas canvas(40, 40);
    CRectTracker tracker(CRect(10, 10, 30, 30), CRectTracker::solidLine);
    tracker.Draw(&canvas.m_dc);
    // The line is the outline of a square 22 pixels wide, from 9 to 30. With each corner counted
    // once, a side has 21 pixels, 84 in all.
    EXPECT_EQ(21 * 4, canvas.BlackIn(CRect(9, 9, 31, 31)));
    EXPECT_TRUE(canvas.Black(9, 9));
    EXPECT_TRUE(canvas.Black(30, 30));
    EXPECT_FALSE(canvas.Black(10, 10));
}

}
