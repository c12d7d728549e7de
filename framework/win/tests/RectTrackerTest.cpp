// The tracker's geometry and what it draws, read back from a memory DC.
#include "TestApp.h"

#include <gtest/gtest.h>

namespace
{
// Checks where a rectangle tracker places its handles, which of them it offers and what it paints.
// The geometry tests set the handle size themselves, so the expected numbers follow from the
// rectangle alone. The drawing tests paint on a small black and white bitmap and read single
// pixels back, with no window involved.
struct HandleCase
{
    int handle;
    CRect expected;
};

// A 1-bit 40 x 40 white canvas.
class MonoCanvas
{
public:
    MonoCanvas()
    {
        // A bitmap created without bits has undefined contents, hence the white fill once it is
        // selected.
        bitmap.CreateBitmap(40, 40, 1, 1, nullptr);
        dc.CreateCompatibleDC(nullptr);
        old = dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, 40, 40, WHITENESS);
    }
    // Puts the first bitmap back so that ours is no longer selected in a DC when it is deleted.
    ~MonoCanvas() { dc.SelectObject(old); }
    bool Black(int x, int y) { return dc.GetPixel(x, y) == RGB(0, 0, 0); }
    CBitmap bitmap;
    CDC dc;
    CBitmap* old;
};
}

TEST(RectTracker, HandlesSitOutsideTheRectangleWhenAskedTo)
{
    CRectTracker tracker(CRect(10, 10, 30, 30), CRectTracker::hatchedBorder | CRectTracker::resizeOutside);
    tracker.m_nHandleSize = 5;
    CRect trueRect;
    tracker.GetTrueRect(&trueRect);
    // The border grows by the handle size less one: 10 - 4 = 6 and 30 + 4 = 34, so handles overlap
    // the rectangle by one pixel.
    EXPECT_EQ(CRect(6, 6, 34, 34), trueRect);
    EXPECT_EQ(0xFFu, tracker.GetHandleMask());

    // Middle handles are centred on the true rectangle in whole numbers: 6 + (28 - 5) / 2 = 17.
    const HandleCase cases[] = {
        { CRectTracker::hitTopLeft, CRect(6, 6, 11, 11) },
        { CRectTracker::hitTopRight, CRect(29, 6, 34, 11) },
        { CRectTracker::hitBottomRight, CRect(29, 29, 34, 34) },
        { CRectTracker::hitBottomLeft, CRect(6, 29, 11, 34) },
        { CRectTracker::hitTop, CRect(17, 6, 22, 11) },
        { CRectTracker::hitRight, CRect(29, 17, 34, 22) },
        { CRectTracker::hitBottom, CRect(17, 29, 22, 34) },
        { CRectTracker::hitLeft, CRect(6, 17, 11, 22) },
    };
    for (const HandleCase& c : cases)
    {
        CRect rect;
        tracker.GetHandleRect(c.handle, &rect);
        EXPECT_EQ(c.expected, rect) << c.handle;
        EXPECT_EQ(c.handle, tracker.HitTest(rect.TopLeft())) << c.handle;
    }
    EXPECT_EQ(CRectTracker::hitMiddle, tracker.HitTest(CPoint(20, 20)));
    EXPECT_EQ(CRectTracker::hitNothing, tracker.HitTest(CPoint(2, 2)));
}

TEST(RectTracker, SmallRectanglesHaveOnlyCornerHandles)
{
    CRectTracker tracker(CRect(0, 0, 12, 40), CRectTracker::resizeOutside);
    tracker.m_nHandleSize = 5;
    // The low four bits are the corners and 0xA0 is right and left: 40 pixels of height have room
    // for those, 12 of width have none for the others.
    EXPECT_EQ(0x0Fu | 0xA0u, tracker.GetHandleMask());  // no room for top and bottom middles
    // Inside handles shrink to leave half the rectangle.
    CRectTracker inside(CRect(0, 0, 6, 6), CRectTracker::resizeInside);
    inside.m_nHandleSize = 5;
    // Half of 6 is 3, less than the 5 asked for.
    EXPECT_EQ(3, inside.GetHandleSize());
}

TEST(RectTracker, AnInvertedRectangleSwapsItsHandles)
{
    // Left is greater than right, so left and right change places while top and bottom stay.
    CRectTracker tracker(CRect(30, 10, 10, 30), CRectTracker::resizeOutside);
    EXPECT_EQ(CRectTracker::hitTopRight, tracker.NormalizeHit(CRectTracker::hitTopLeft));
    EXPECT_EQ(CRectTracker::hitLeft, tracker.NormalizeHit(CRectTracker::hitRight));
    // Now both directions are inverted, and a corner turns into the opposite one.
    tracker.m_rect = CRect(30, 30, 10, 10);
    EXPECT_EQ(CRectTracker::hitBottomRight, tracker.NormalizeHit(CRectTracker::hitTopLeft));
    EXPECT_EQ(CRectTracker::hitMiddle, tracker.NormalizeHit(CRectTracker::hitMiddle));
}

TEST(RectTracker, DrawPaintsHandlesAndAHatchedBorderAndLeavesTheInside)
{
    MonoCanvas canvas;
    CRectTracker tracker(CRect(10, 10, 30, 30), CRectTracker::hatchedBorder | CRectTracker::resizeOutside);
    tracker.m_nHandleSize = 5;
    // The tracker draws in device units even under the caller's mapping.
    canvas.dc.SetViewportOrg(7, 7);
    tracker.Draw(&canvas.dc);
    EXPECT_EQ(CPoint(7, 7), canvas.dc.GetViewportOrg());
    // Back to the bitmap's own coordinates, or every pixel read below would be 7 off.
    canvas.dc.SetViewportOrg(0, 0);

    EXPECT_TRUE(canvas.Black(6, 6));
    EXPECT_TRUE(canvas.Black(10, 10));
    // The last handle covers 29 to 33, so 33 is its final pixel and 34 is already outside.
    EXPECT_TRUE(canvas.Black(33, 33));
    EXPECT_FALSE(canvas.Black(34, 34));
    EXPECT_FALSE(canvas.Black(5, 5));
    int blackInBorder = 0, whiteInBorder = 0;
    // Keeps to the strip above the rectangle, between the corner handles, where a hatch must show
    // both colours.
    for (int x = 12; x < 28; ++x)
        for (int y = 6; y < 10; ++y)
            (canvas.Black(x, y) ? blackInBorder : whiteInBorder)++;
    EXPECT_GT(blackInBorder, 0);
    EXPECT_GT(whiteInBorder, 0);
    // Handles reach in as far as 10 and start again at 29, so 11 to 28 must be untouched.
    for (int x = 11; x < 29; ++x)
        for (int y = 11; y < 29; ++y)
            ASSERT_FALSE(canvas.Black(x, y)) << x << "," << y;
}

TEST(RectTracker, TheTrackerRectangleErasesItselfWhenDrawnTwice)
{
    MonoCanvas canvas;
    CRectTracker tracker(CRect(5, 5, 25, 25), CRectTracker::solidLine);
    CRect rect(5, 5, 25, 25);
    tracker.DrawTrackerRect(&rect, nullptr, &canvas.dc, nullptr);
    EXPECT_TRUE(canvas.Black(5, 5));
    EXPECT_FALSE(canvas.Black(15, 15));
    // The same outline drawn again takes itself away, leaving the canvas white.
    tracker.DrawTrackerRect(&rect, nullptr, &canvas.dc, nullptr);
    EXPECT_FALSE(canvas.Black(5, 5));
}

TEST(RectTracker, TrackerCursorsAlwaysLoad)
{
    for (UINT id : { AFX_IDC_TRACKNWSE, AFX_IDC_TRACKNESW, AFX_IDC_TRACKNS, AFX_IDC_TRACKWE, AFX_IDC_TRACK4WAY, AFX_IDC_NODROPCRSR })
        EXPECT_NE(nullptr, TestApp().LoadCursor(id)) << id;
}
