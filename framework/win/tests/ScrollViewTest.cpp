// A scroll view in a real frame: bars, page and line steps, limits, and
// the positions the view reports and draws at.
#include "TestApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Drives a scroll view inside a real frame through the messages its bars would send, and compares
// positions, bar settings and drawing origin with worked-out values. The view is created without a
// document and passes each scroll step on to the base class after logging it. Every test sets the
// scroll sizes first, because limits and steps follow from them and from the client size the
// fixture measured before any bar appeared. The last test adds a bar to the frame to check how the
// remaining space is shared out.
class CTestScrollView : public CScrollView
{
    DECLARE_DYNCREATE(CTestScrollView)
public:
    void OnDraw(CDC*) override {}
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll) override
    {
        requests.push_back(sizeScroll);
        return CScrollView::OnScrollBy(sizeScroll, bDoScroll);
    }
    std::vector<CSize> requests;
};

IMPLEMENT_DYNCREATE(CTestScrollView, CScrollView)

class ScrollViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Scrolling", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
        // The view class is all the context needs here; no document is attached.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestScrollView);
        view = static_cast<CTestScrollView*>(frame->CreateView(&context));
        ASSERT_NE(nullptr, view);
        frame->RecalcLayout();
        // Taken after layout and before any scroll sizes are set, so this is the client area
        // without bars.
        view->GetClientRect(&client);
    }
    void TearDown() override
    {
        frame->DestroyWindow();
    }
    void Scroll(UINT message, UINT code, UINT pos = 0)
    {
        // A zero last argument marks a window's own scroll bar, not a separate control. The
        // position travels in 16 bits.
        view->SendMessage(message, MAKEWPARAM(code, pos), 0);
    }

    CFrameWnd* frame = nullptr;
    CTestScrollView* view = nullptr;
    CRect client;
};
}

TEST_F(ScrollViewTest, ALargeTotalShowsBothBarsWithThePageAsTheVisiblePart)
{
    view->SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 80), CSize(10, 8));
    EXPECT_NE(0u, view->GetStyle() & WS_HSCROLL);
    EXPECT_NE(0u, view->GetStyle() & WS_VSCROLL);

    CSize size, sizeSb;
    EXPECT_TRUE(view->GetTrueClientSize(size, sizeSb));
    EXPECT_EQ(client.Width(), size.cx);     // the client as it was without bars
    EXPECT_EQ(client.Height(), size.cy);
    EXPECT_EQ(::GetSystemMetrics(SM_CXVSCROLL), sizeSb.cx);
    EXPECT_EQ(::GetSystemMetrics(SM_CYHSCROLL), sizeSb.cy);

    SCROLLINFO info = {};
    ASSERT_TRUE(view->GetScrollInfo(SB_HORZ, &info));
    EXPECT_EQ(0, info.nMin);
    // The maximum is inclusive: 1000 units run from 0 to 999, and the furthest position is
    // therefore 1000 less the page.
    EXPECT_EQ(999, info.nMax);
    EXPECT_EQ((UINT)(size.cx - sizeSb.cx), info.nPage);
    EXPECT_EQ(1000 - (int)info.nPage, view->GetScrollLimit(SB_HORZ));
    // The page is exactly what the view shows.
    CRect now;
    view->GetClientRect(&now);
    EXPECT_EQ((int)info.nPage, now.Width());
    ASSERT_TRUE(view->GetScrollInfo(SB_VERT, &info));
    EXPECT_EQ((int)info.nPage, now.Height());
}

TEST_F(ScrollViewTest, LineAndPageStepsAndTheEnds)
{
    view->SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 80), CSize(10, 8));
    int yLimit = view->GetScrollLimit(SB_VERT);
    // Each step starts where the one before ended: 8 for a line, 88 after a page of 80, 80 after a
    // line back. The window is only 300 high, so the limit is above 500 and position 300 is within
    // reach.
    struct Step { UINT code; UINT pos; int expectedY; } steps[] = {
        { SB_LINEDOWN, 0, 8 },
        { SB_PAGEDOWN, 0, 88 },
        { SB_LINEUP, 0, 80 },
        { SB_THUMBTRACK, 300, 300 },
        { SB_BOTTOM, 0, yLimit },
        { SB_LINEDOWN, 0, yLimit },     // no further than the end
        { SB_PAGEUP, 0, yLimit - 80 },
        { SB_TOP, 0, 0 },
        { SB_LINEUP, 0, 0 },
    };
    for (const Step& s : steps)
    {
        Scroll(WM_VSCROLL, s.code, s.pos);
        EXPECT_EQ(CPoint(0, s.expectedY), view->GetScrollPosition()) << s.code;
    }
    ASSERT_FALSE(view->requests.empty());
    EXPECT_EQ(CSize(0, 8), view->requests[0]);  // in device units, through the overridable step

    // Across, the page is 100; the vertical position is already back at 0.
    Scroll(WM_HSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(CPoint(100, 0), view->GetScrollPosition());
    EXPECT_EQ(CSize(100, 0), view->requests.back());
}

TEST_F(ScrollViewTest, ScrollToPositionClipsToTheRangeAndMovesTheDrawingOrigin)
{
    view->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    view->ScrollToPosition(CPoint(50, 60));
    EXPECT_EQ(CPoint(50, 60), view->GetScrollPosition());
    {
        CClientDC dc(view);
        view->OnPrepareDC(&dc);
        // The origin moves the opposite way, which brings document point (50, 60) to the client's
        // top left corner.
        EXPECT_EQ(CPoint(-50, -60), dc.GetViewportOrg());
    }
    view->ScrollToPosition(CPoint(5000, -3));
    // Each direction is clipped by itself: 5000 comes down to the limit and -3 up to 0.
    EXPECT_EQ(CPoint(view->GetScrollLimit(SB_HORZ), 0), view->GetScrollPosition());
}

TEST_F(ScrollViewTest, DefaultPageIsATenthOfTheTotalAndTheLineATenthOfThePage)
{
    // With no page or line given, 2000 across makes a page of 200 and a line of 20; 1500 down
    // makes 150 and 15.
    view->SetScrollSizes(MM_TEXT, CSize(2000, 1500));
    int mode;
    SIZE total, page, line;
    view->GetDeviceScrollSizes(mode, total, page, line);
    EXPECT_EQ(MM_TEXT, mode);
    EXPECT_EQ(200, page.cx);
    EXPECT_EQ(150, page.cy);
    EXPECT_EQ(20, line.cx);
    EXPECT_EQ(15, line.cy);
}

TEST_F(ScrollViewTest, ASmallTotalNeedsNoBarsAndScrollsBackHome)
{
    view->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    // Scrolls away first, so that shrinking the total has a position to bring back.
    view->ScrollToPosition(CPoint(30, 40));
    view->SetScrollSizes(MM_TEXT, CSize(10, 10));
    EXPECT_EQ(0u, view->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(CPoint(0, 0), view->GetScrollPosition());
    // With everything visible there is nowhere to move, which a false result reports.
    EXPECT_FALSE(view->OnScrollBy(CSize(0, 10), TRUE));
}

TEST_F(ScrollViewTest, OnlyTheBarThatIsNeededAppears)
{
    // Wider than the client, lower than it even after the horizontal bar.
    view->SetScrollSizes(MM_TEXT, CSize(client.Width() * 3, client.Height() / 2));
    EXPECT_NE(0u, view->GetStyle() & WS_HSCROLL);
    EXPECT_EQ(0u, view->GetStyle() & WS_VSCROLL);
}

TEST_F(ScrollViewTest, LogicalUnitsOfOtherMapModesRoundTrip)
{
    view->SetScrollSizes(MM_LOENGLISH, CSize(2000, 2000));
    view->ScrollToPosition(CPoint(100, -100));  // y grows upwards in MM_LOENGLISH
    // Positions are kept in whole device pixels, so turning hundredths of an inch into pixels and
    // back may be off by one.
    CPoint pos = view->GetScrollPosition();
    EXPECT_NEAR(100, pos.x, 1);
    EXPECT_NEAR(-100, pos.y, 1);
    // Device coordinates grow downwards whatever the map mode, so logical -100 is a positive
    // distance here.
    EXPECT_GT(view->GetDeviceScrollPosition().y, 0);
}

namespace
{
// A bar that takes a strip at the bottom of its parent, as status bars do.
class CBottomBar : public CWnd
{
public:
    int height = 20;
protected:
    // The frame passes the space still free from child to child; a bar takes its strip and leaves
    // the rest for whoever comes next.
    LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        AFX_SIZEPARENTPARAMS* layout = (AFX_SIZEPARENTPARAMS*)lParam;
        // Worked out before the free space is reduced; the other way round the bar would sit 20
        // pixels too high.
        CRect rect(layout->rect.left, layout->rect.bottom - height, layout->rect.right, layout->rect.bottom);
        layout->rect.bottom -= height;
        AfxRepositionWindow(layout, m_hWnd, &rect);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBottomBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()
}

TEST_F(ScrollViewTest, LayoutGivesTheViewWhatTheBarsLeave)
{
    CBottomBar bar;
    // The size given here does not matter, as the next layout replaces it.
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_STATUS_BAR));
    frame->RecalcLayout();
    CRect frameClient, barRect, viewRect;
    frame->GetClientRect(&frameClient);
    bar.GetWindowRect(&barRect);
    frame->ScreenToClient(&barRect);
    EXPECT_EQ(CRect(0, frameClient.bottom - 20, frameClient.right, frameClient.bottom), barRect);
    view->GetWindowRect(&viewRect);
    frame->ScreenToClient(&viewRect);
    // With a frame client 260 high the bar starts at 240 and the view's window ends at 241, one
    // border pixel further.
    EXPECT_EQ(frameClient.bottom - 20 + 1, viewRect.bottom);   // the view's border lies outside
    bar.DestroyWindow();
}
