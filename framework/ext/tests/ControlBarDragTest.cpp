// Docking, floating and sizing control bars with the mouse, driven by real
// input (SendInput) on the real windows.
#include "ControlBars.h"
#include "DockContext.h"
#include "InputScript.h"
#include "FailingGetMessage.h"
#include "TestApp.h"
#include "resources/ExtTestResource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The screen's pixels in a rectangle, as the desktop shows them.
class ScreenPixels {
public:
    explicit ScreenPixels(const CRect& rect) : m_rect(rect), m_bits((size_t)rect.Width() * rect.Height())
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = rect.Width();
        info.bmiHeader.biHeight = -rect.Height();   // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        HDC hScreen = ::GetDC(NULL);
        HDC hMem = ::CreateCompatibleDC(hScreen);
        HBITMAP hbm = ::CreateDIBSection(hScreen, &info, DIB_RGB_COLORS, &pBits, NULL, 0);
        HGDIOBJ hOld = ::SelectObject(hMem, hbm);
        ::BitBlt(hMem, 0, 0, rect.Width(), rect.Height(), hScreen, rect.left, rect.top, SRCCOPY);
        ::GdiFlush();
        memcpy(m_bits.data(), pBits, m_bits.size() * sizeof(DWORD));
        ::SelectObject(hMem, hOld);
        ::DeleteObject(hbm);
        ::DeleteDC(hMem);
        ::ReleaseDC(NULL, hScreen);
    }
    DWORD At(CPoint pt) const
    {
        return m_bits[(size_t)(pt.y - m_rect.top) * m_rect.Width() + (pt.x - m_rect.left)] & 0xFFFFFF;
    }
    int CountDifferences(const ScreenPixels& other) const
    {
        int n = 0;
        for (size_t i = 0; i < m_bits.size(); ++i)
            n += (m_bits[i] & 0xFFFFFF) != (other.m_bits[i] & 0xFFFFFF);
        return n;
    }

private:
    CRect m_rect;
    std::vector<DWORD> m_bits;
};

// What the drag tests stand on: injected moves land on the very pixel.
TEST(InputScript, SendInputMovesTheCursorToThePixel)
{
    int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    const CPoint points[] = {CPoint(0, 0), CPoint(1, 1), CPoint(333, 777), CPoint(cx / 2, cy / 2),
                             CPoint(cx - 1, cy - 1)};
    for (CPoint pt : points) {
        CPoint got(-1, -1);
        ASSERT_TRUE(InputScript().MoveTo(pt).Then([&] { ::GetCursorPos(&got); }).Run());
        EXPECT_EQ(pt, got);
    }
}

class CDragFrame : public CFrameWnd {
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
};

const UINT kIndicators[] = {ID_SEPARATOR};

// A frame with a toolbar that may dock to every side, docked at the top:
// one row of three buttons and a separator, 85 x 26.
class ControlBarDragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new CDragFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Drag"), WS_OVERLAPPEDWINDOW, CRect(50, 50, 650, 450)));
        ASSERT_TRUE(bar().Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, AFX_IDW_TOOLBAR));
        ASSERT_TRUE(bar().LoadToolBar(IDR_TEST_BAR));
        bar().SetWindowText(_T("Test Bar"));
        ASSERT_TRUE(m_pFrame->m_wndStatusBar.Create(m_pFrame));
        ASSERT_TRUE(m_pFrame->m_wndStatusBar.SetIndicators(kIndicators, 1));
        DockAtTopAndShow(m_pFrame, &bar());
        // Keys go to the active window of the foreground thread.
        m_pFrame->SetForegroundWindow();
        m_pFrame->SetFocus();
        PumpWaitingMessages();
        ASSERT_TRUE(context() != NULL);
    }
    void TearDown() override { DestroyTestFrame(m_pFrame); }

    CToolBar& bar() { return m_pFrame->m_wndToolBar; }
    CDockContext* context() { return bar().m_pDockContext; }
    CDockBar* Side(UINT nID) { return dynamic_cast<CDockBar*>(m_pFrame->GetControlBar(nID)); }
    CRect ScreenRect(CWnd* pWnd)
    {
        CRect r;
        pWnd->GetWindowRect(&r);
        return r;
    }
    CRect BarRect() { return ScreenRect(&bar()); }
    CRect BarRectInFrame()
    {
        CRect r = BarRect();
        m_pFrame->ScreenToClient(&r);
        return r;
    }
    // On the bar's left border, where no button is.
    CPoint GrabPoint() { return CPoint(BarRect().left + 2, BarRect().CenterPoint().y); }
    CPoint ClientCenter()
    {
        CRect client;
        m_pFrame->GetClientRect(&client);
        CPoint pt = client.CenterPoint();
        m_pFrame->ClientToScreen(&pt);
        return pt;
    }
    CFrameWnd* FloatingFrame() { return bar().IsFloating() ? bar().GetDockingFrame() : NULL; }
    // In the floating frame's caption, clear of its close box.
    CPoint CaptionPoint()
    {
        CFrameWnd* pMini = FloatingFrame();
        CPoint top(0, 0);
        pMini->ClientToScreen(&top);
        CPoint pt(ScreenRect(pMini).left + 20, top.y - 6);
        EXPECT_EQ(HTCAPTION, (int)pMini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
        return pt;
    }
    void FloatAt(CPoint pt)
    {
        m_pFrame->FloatControlBar(&bar(), pt);
        PumpWaitingMessages();
        ASSERT_TRUE(bar().IsFloating());
    }
    std::vector<void*> SideList(UINT nID)
    {
        CDockBar* pSide = Side(nID);
        return std::vector<void*>(pSide->m_arrBars.GetData(), pSide->m_arrBars.GetData() + pSide->m_arrBars.GetSize());
    }

    CDragFrame* m_pFrame = NULL;
};

TEST_F(ControlBarDragTest, DraggedOffItsSideItFloatsUnderTheMouse)
{
    CPoint grab = GrabPoint();
    CSize held = grab - BarRect().TopLeft();
    CPoint drop = ClientCenter();
    CRect shown;
    ASSERT_TRUE(InputScript()
                    .MoveTo(grab)
                    .Press()
                    .MoveTo(grab + CSize(10, 10))
                    .MoveTo(drop)
                    .Then([&] {
                        EXPECT_TRUE(context()->m_bDragging);
                        EXPECT_EQ(0u, context()->m_dwOverDockStyle);
                        EXPECT_TRUE(context()->m_bShown);
                        EXPECT_EQ(context()->m_rectFrameDrag, context()->m_rectLast);
                        shown = context()->m_rectLast;
                    })
                    .Release()
                    .Run());
    ASSERT_TRUE(bar().IsFloating());
    // The outline showed the frame as it came, the bar where it was held.
    EXPECT_EQ(shown, ScreenRect(FloatingFrame()));
    EXPECT_EQ(drop - held, BarRect().TopLeft());
    EXPECT_EQ(CSize(85, 26), BarRect().Size());
    EXPECT_TRUE(FloatingFrame()->IsWindowVisible());
    // The top side keeps its place for a double-click back.
    EXPECT_EQ((std::vector<void*>{NULL, (void*)(UINT_PTR)AFX_IDW_TOOLBAR, NULL}), SideList(AFX_IDW_DOCKBAR_TOP));
    EXPECT_FALSE(context()->m_bShown);
    EXPECT_EQ(NULL, ::GetCapture());
}

TEST_F(ControlBarDragTest, CaptionDroppedOnTheLeftSideDocksItUpright)
{
    FloatAt(CPoint(300, 200));
    HWND hMini = FloatingFrame()->m_hWnd;
    CPoint caption = CaptionPoint();
    // An empty side is a line along the frame's client edge.
    CRect left = ScreenRect(Side(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(0, left.Width());
    CPoint drop(left.left, left.CenterPoint().y);
    ASSERT_TRUE(InputScript()
                    .MoveTo(caption)
                    .Press()
                    .MoveTo(caption + CSize(-20, 0))
                    .MoveTo(drop)
                    .Then([&] {
                        EXPECT_EQ((DWORD)CBRS_ALIGN_LEFT, context()->m_dwOverDockStyle);
                        EXPECT_EQ(context()->m_rectDragVert, context()->m_rectLast);
                        EXPECT_EQ(CSize(31, 92), context()->m_rectLast.Size());
                    })
                    .Release()
                    .Run());
    EXPECT_FALSE(bar().IsFloating());
    EXPECT_EQ(Side(AFX_IDW_DOCKBAR_LEFT), bar().m_pDockBar);
    EXPECT_EQ((DWORD)CBRS_ALIGN_LEFT, bar().GetBarStyle() & CBRS_ALIGN_ANY);
    EXPECT_EQ(CRect(0, 0, 31, 92), BarRectInFrame());
    EXPECT_FALSE(::IsWindow(hMini));
    // Docked by hand, it has no other place to go back to.
    EXPECT_EQ((std::vector<void*>{NULL}), SideList(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_LEFT, context()->m_uMRUDockID);
}

TEST_F(ControlBarDragTest, CtrlHeldNeverDocks)
{
    FloatAt(CPoint(300, 200));
    CPoint caption = CaptionPoint();
    CSize held = caption - ScreenRect(FloatingFrame()).TopLeft();
    CRect left = ScreenRect(Side(AFX_IDW_DOCKBAR_LEFT));
    CPoint drop(left.left, left.CenterPoint().y);
    // Ctrl goes down once the caption is pressed: the press activates the
    // floating frame, and Wine then takes the modifier keys from the X
    // server, where injected keys are not down.
    ASSERT_TRUE(InputScript()
                    .MoveTo(caption)
                    .Press()
                    .KeyDown(VK_CONTROL)
                    .MoveTo(drop)
                    .Then([&] {
                        EXPECT_TRUE(context()->m_bForceFrame);
                        EXPECT_EQ(0u, context()->m_dwOverDockStyle);
                    })
                    // Let go of Ctrl over the side and it would dock; hold
                    // it again and it would not.
                    .KeyUp(VK_CONTROL)
                    .Then([&] { EXPECT_EQ((DWORD)CBRS_ALIGN_LEFT, context()->m_dwOverDockStyle); })
                    .KeyDown(VK_CONTROL)
                    .Then([&] { EXPECT_EQ(0u, context()->m_dwOverDockStyle); })
                    .Release()
                    .KeyUp(VK_CONTROL)
                    .Run());
    ASSERT_TRUE(bar().IsFloating());
    EXPECT_EQ(drop - held, ScreenRect(FloatingFrame()).TopLeft());
    EXPECT_EQ(0, ScreenRect(Side(AFX_IDW_DOCKBAR_LEFT)).Width());
}

// A second bar in a row of its own under the first is dropped with its
// outline's top-left at a point of the frame's client area: into the row
// under that point, before the first bar there that lies further along, or
// into a new row where the point is.
struct RowCase {
    const char* name;
    CPoint at;
    CPoint first, second;   // where the bars end, in the frame's client area
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.name;
}

class ControlBarRowsTest : public ControlBarDragTest, public ::testing::WithParamInterface<RowCase> {
protected:
    void SetUp() override
    {
        ControlBarDragTest::SetUp();
        ASSERT_TRUE(m_second.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC,
                                    AFX_IDW_TOOLBAR + 1));
        ASSERT_TRUE(m_second.LoadToolBar(IDR_TEST_BAR));
        m_second.EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(&m_second, AFX_IDW_DOCKBAR_TOP);
        PumpWaitingMessages();
    }
    CRect InFrame(CWnd* pWnd)
    {
        CRect r = ScreenRect(pWnd);
        m_pFrame->ScreenToClient(&r);
        return r;
    }
    CToolBar m_second;
};

TEST_P(ControlBarRowsTest, DroppedOnItsSideItGoesWhereTheOutlineIs)
{
    const RowCase& c = GetParam();
    ASSERT_EQ(CPoint(0, 26), InFrame(&m_second).TopLeft());
    CRect second = ScreenRect(&m_second);
    CPoint grab(second.left + 2, second.CenterPoint().y);
    CPoint origin(0, 0);
    m_pFrame->ClientToScreen(&origin);
    CPoint drop = origin + CSize(c.at) + (grab - second.TopLeft());
    ASSERT_TRUE(InputScript()
                    .MoveTo(grab)
                    .Press()
                    .MoveTo(drop)
                    .Then([&] {
                        EXPECT_EQ((DWORD)CBRS_ALIGN_TOP, m_second.m_pDockContext->m_dwOverDockStyle);
                        EXPECT_EQ(origin + CSize(c.at), m_second.m_pDockContext->m_rectLast.TopLeft());
                    })
                    .Release()
                    .Run());
    EXPECT_EQ(Side(AFX_IDW_DOCKBAR_TOP), m_second.m_pDockBar);
    EXPECT_EQ(c.first, InFrame(&bar()).TopLeft());
    EXPECT_EQ(c.second, InFrame(&m_second).TopLeft());
}

INSTANTIATE_TEST_SUITE_P(Places, ControlBarRowsTest,
                         ::testing::Values(RowCase{"AboveTheFirstRow", CPoint(0, -20), CPoint(0, 26), CPoint(0, 0)},
                                           RowCase{"AfterTheFirstBar", CPoint(95, 5), CPoint(0, 0), CPoint(85, 0)},
                                           RowCase{"BeforeTheFirstBar", CPoint(-5, 5), CPoint(85, 0), CPoint(0, 0)},
                                           RowCase{"BelowTheRows", CPoint(30, 45), CPoint(0, 0), CPoint(0, 26)}),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// Escape and the right button end a drag with everything as it was, the
// screen under the outline included.
struct CancelCase {
    const char* name;
    bool bEscape;
};

void PrintTo(const CancelCase& c, std::ostream* os)
{
    *os << c.name;
}

class ControlBarDragCancelTest : public ControlBarDragTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ControlBarDragCancelTest, LeavesBarAndScreenAsTheyWere)
{
    CRect before = BarRect();
    std::vector<void*> topBefore = SideList(AFX_IDW_DOCKBAR_TOP);
    CRect watched = ScreenRect(m_pFrame);
    CPoint grab = GrabPoint();
    std::unique_ptr<ScreenPixels> pBefore, pDuring;
    CRect shown;
    InputScript script;
    script.MoveTo(grab)
        .Then([&] { pBefore.reset(new ScreenPixels(watched)); })
        .Press()
        .MoveTo(ClientCenter())
        .Then([&] {
            shown = context()->m_rectLast;
            pDuring.reset(new ScreenPixels(watched));
        });
    if (GetParam().bEscape)
        script.Key(VK_ESCAPE);
    else
        script.RightPress().RightRelease();
    ASSERT_TRUE(script.Release().Run());
    ScreenPixels after(watched);

    EXPECT_FALSE(bar().IsFloating());
    EXPECT_EQ(before, BarRect());
    EXPECT_EQ(topBefore, SideList(AFX_IDW_DOCKBAR_TOP));
    EXPECT_FALSE(context()->m_bShown);
    EXPECT_EQ(NULL, ::GetCapture());
    // The outline inverted the pixels it covered, and only those.
    ASSERT_TRUE(pBefore && pDuring);
    ASSERT_TRUE(watched.PtInRect(shown.TopLeft()) && watched.PtInRect(shown.CenterPoint()));
    EXPECT_EQ(~pBefore->At(shown.TopLeft()) & 0xFFFFFF, pDuring->At(shown.TopLeft()));
    EXPECT_EQ(pBefore->At(shown.CenterPoint()), pDuring->At(shown.CenterPoint()));
    EXPECT_EQ(0, pBefore->CountDifferences(after));
}

INSTANTIATE_TEST_SUITE_P(Ways, ControlBarDragCancelTest,
                         ::testing::Values(CancelCase{"Escape", true}, CancelCase{"RightButton", false}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// Less than the system's drag threshold is a click; the threshold itself
// starts a drag.
TEST_F(ControlBarDragTest, MoveBelowTheDragThresholdChangesNothing)
{
    int cx = ::GetSystemMetrics(SM_CXDRAG), cy = ::GetSystemMetrics(SM_CYDRAG);
    struct {
        CSize moved;
        bool bDrags;
    } cases[] = {
        {CSize(cx - 1, cy - 1), false},
        {CSize(-(cx - 1), 0), false},
        {CSize(cx, 0), true},
        {CSize(0, cy), true},
    };
    CRect before = BarRect();
    std::vector<void*> topBefore = SideList(AFX_IDW_DOCKBAR_TOP);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "moved " << c.moved.cx << "," << c.moved.cy);
        CPoint grab = GrabPoint() + CSize(0, -4);
        ASSERT_TRUE(InputScript()
                        .MoveTo(grab)
                        .Press()
                        .MoveTo(grab + c.moved)
                        .Then([&] {
                            EXPECT_EQ(c.bDrags, context()->m_bDragging != FALSE);
                            EXPECT_EQ(c.bDrags, context()->m_bShown != FALSE);
                        })
                        .Release()
                        .Run());
        // Dropped where it was, it stays where it was.
        EXPECT_FALSE(bar().IsFloating());
        EXPECT_EQ(before, BarRect());
        EXPECT_EQ(topBefore, SideList(AFX_IDW_DOCKBAR_TOP));
    }
}

TEST_F(ControlBarDragTest, DoubleClickTogglesBetweenItsSideAndItsFloatingPlace)
{
    CRect docked = BarRect();
    CPoint grab = GrabPoint();
    ASSERT_TRUE(InputScript().MoveTo(grab).DoubleClick().Run());
    ASSERT_TRUE(bar().IsFloating());
    // Floated the first time, its contents stay where they were.
    EXPECT_EQ(docked.TopLeft(), BarRect().TopLeft());
    CRect floated = ScreenRect(FloatingFrame());

    ASSERT_TRUE(InputScript().MoveTo(CaptionPoint()).DoubleClick().Run());
    ASSERT_FALSE(bar().IsFloating());
    EXPECT_EQ(Side(AFX_IDW_DOCKBAR_TOP), bar().m_pDockBar);
    EXPECT_EQ(docked, BarRect());

    ASSERT_TRUE(InputScript().MoveTo(grab).DoubleClick().Run());
    ASSERT_TRUE(bar().IsFloating());
    EXPECT_EQ(floated, ScreenRect(FloatingFrame()));

    // Moved by its caption, it comes back to the new place.
    CPoint caption = CaptionPoint();
    ASSERT_TRUE(InputScript().MoveTo(caption).Press().MoveTo(caption + CSize(60, 40)).Release().Run());
    CRect moved = ScreenRect(FloatingFrame());
    EXPECT_EQ(floated.TopLeft() + CSize(60, 40), moved.TopLeft());
    ASSERT_TRUE(InputScript().MoveTo(CaptionPoint()).DoubleClick().Run());
    EXPECT_EQ(docked, BarRect());
    ASSERT_TRUE(InputScript().MoveTo(grab).DoubleClick().Run());
    ASSERT_TRUE(bar().IsFloating());
    EXPECT_EQ(moved, ScreenRect(FloatingFrame()));
}

// The bar's borders and the gaps between its buttons are its empty area;
// a button keeps its click.
TEST_F(ControlBarDragTest, PressOnAButtonDoesNotDrag)
{
    CRect button;
    bar().GetItemRect(0, &button);
    EXPECT_EQ(0, bar().ItemFromPoint(button.CenterPoint()));
    EXPECT_EQ(-1, bar().ItemFromPoint(CPoint(-2, 5)));      // the left border
    bar().ClientToScreen(&button);
    CPoint on = button.CenterPoint();
    ASSERT_TRUE(InputScript().MoveTo(on).Press().MoveTo(on + CSize(0, 60)).Then([&] {
        EXPECT_FALSE(context()->m_bDragging);
    }).Release().Run());
    EXPECT_FALSE(bar().IsFloating());
}

// Mouse messages posted rather than sent by the system drag too: the loop
// takes the positions from them, not from the cursor.
TEST_F(ControlBarDragTest, PostedMouseMessagesDragToo)
{
    ::SetCursorPos(5, 1000);
    CPoint grab = GrabPoint();
    CSize held = grab - BarRect().TopLeft();
    CPoint drop = ClientCenter() + CSize(-50, 30);
    CPoint grabInBar = grab, dropInBar = drop;
    bar().ScreenToClient(&grabInBar);
    bar().ScreenToClient(&dropInBar);
    bar().PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grabInBar.x, grabInBar.y));
    bar().PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(dropInBar.x, dropInBar.y));
    bar().PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(dropInBar.x, dropInBar.y));
    ASSERT_TRUE(InputScript().Then([] {}).Run());
    ASSERT_TRUE(bar().IsFloating());
    EXPECT_EQ(drop - held, BarRect().TopLeft());
}

// A floating frame sized by its border: the bar is laid out in rows for
// the length asked, remembers it, and the frame fits the rows.
struct ResizeCase {
    const char* name;
    int nHitTest;
    CSize moved;
    CSize during;       // the frame's client area while the border is held
    CSize client;       // and afterwards
    UINT nMRUWidth;
    bool bCancel;
};

void PrintTo(const ResizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ControlBarResizeTest : public ControlBarDragTest, public ::testing::WithParamInterface<ResizeCase> {};

CPoint BorderPoint(const CRect& frame, int nHitTest)
{
    switch (nHitTest) {
    case HTLEFT:
        return CPoint(frame.left + 1, frame.CenterPoint().y);
    case HTRIGHT:
        return CPoint(frame.right - 2, frame.CenterPoint().y);
    case HTTOP:
        return CPoint(frame.CenterPoint().x, frame.top + 1);
    default:
        return CPoint(frame.CenterPoint().x, frame.bottom - 2);
    }
}

TEST_P(ControlBarResizeTest, RowsFollowTheBorderAndTheFrameSnapsToThem)
{
    const ResizeCase& c = GetParam();
    FloatAt(CPoint(300, 200));
    CFrameWnd* pMini = FloatingFrame();
    EXPECT_TRUE(pMini->GetStyle() & WS_THICKFRAME);
    CRect start = ScreenRect(pMini);
    CPoint border = BorderPoint(start, c.nHitTest);
    ASSERT_EQ(c.nHitTest, (int)pMini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(border.x, border.y)));
    InputScript script;
    script.MoveTo(border).Press().MoveTo(border + c.moved).Then([&] {
        // The frame follows while the border moves.
        CRect client;
        pMini->GetClientRect(&client);
        EXPECT_EQ(c.during, client.Size());
    });
    if (c.bCancel)
        script.Key(VK_ESCAPE);
    ASSERT_TRUE(script.Release().Run());

    CRect client, frame = ScreenRect(pMini);
    pMini->GetClientRect(&client);
    EXPECT_EQ(c.client, client.Size());
    EXPECT_EQ(c.client, BarRect().Size());
    EXPECT_EQ(c.nMRUWidth, bar().m_nMRUWidth);
    // The borders across from the dragged one stay.
    CPoint fixed(c.nHitTest == HTLEFT ? start.right : start.left, c.nHitTest == HTTOP ? start.bottom : start.top);
    EXPECT_EQ(fixed, CPoint(c.nHitTest == HTLEFT ? frame.right : frame.left,
                            c.nHitTest == HTTOP ? frame.bottom : frame.top));
    // Two rows: the separator ends the first.
    if (c.client.cy == 48) {
        EXPECT_TRUE(bar().GetButtonStyle(1) & TBBS_WRAPPED);
        EXPECT_FALSE(bar().GetButtonStyle(2) & TBBS_WRAPPED);
    }
}

// One row is 85 x 26; 54 wide the separator ends a first row of one button,
// the other two make the second (46 inside the borders).
INSTANTIATE_TEST_SUITE_P(Borders, ControlBarResizeTest,
                         ::testing::Values(ResizeCase{"RightInwards", HTRIGHT, CSize(-30, 0), CSize(54, 48),
                                                      CSize(54, 48), 55, false},
                                           ResizeCase{"LeftInwards", HTLEFT, CSize(30, 0), CSize(54, 48),
                                                      CSize(54, 48), 55, false},
                                           ResizeCase{"BottomDown", HTBOTTOM, CSize(0, 30), CSize(54, 48),
                                                      CSize(54, 48), 54, false},
                                           ResizeCase{"TopUp", HTTOP, CSize(0, -30), CSize(54, 48), CSize(54, 48),
                                                      54, false},
                                           // Too little for a second row: one row, as wide as it is.
                                           ResizeCase{"TopUpByLess", HTTOP, CSize(0, -10), CSize(85, 26),
                                                      CSize(85, 26), 85, false},
                                           ResizeCase{"EscapeCancels", HTRIGHT, CSize(-30, 0), CSize(54, 48),
                                                      CSize(85, 26), AFX_MRU_UNSET, true}),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

TEST_F(ControlBarDragTest, FixedSizeBarFloatsWithoutASizingBorder)
{
    bar().SetBarStyle((bar().GetBarStyle() & ~CBRS_SIZE_DYNAMIC) | CBRS_SIZE_FIXED);
    FloatAt(CPoint(300, 200));
    CFrameWnd* pMini = FloatingFrame();
    EXPECT_FALSE(pMini->GetStyle() & WS_THICKFRAME);
    CRect start = ScreenRect(pMini);
    CPoint edge(start.right - 1, start.CenterPoint().y);
    int nHit = (int)pMini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y));
    EXPECT_NE(HTRIGHT, nHit);
    ASSERT_TRUE(InputScript().MoveTo(edge).Press().MoveTo(edge + CSize(-30, 0)).Release().Run());
    EXPECT_EQ(start, ScreenRect(pMini));
    EXPECT_EQ(CSize(85, 26), BarRect().Size());
}

TEST_F(ControlBarDragTest, WidthSetByTheBorderSurvivesSavedState)
{
    FloatAt(CPoint(300, 200));
    CFrameWnd* pMini = FloatingFrame();
    CPoint border = BorderPoint(ScreenRect(pMini), HTRIGHT);
    ASSERT_TRUE(InputScript().MoveTo(border).Press().MoveTo(border + CSize(-30, 0)).Release().Run());
    ASSERT_EQ(55u, bar().m_nMRUWidth);
    CRect sized = ScreenRect(pMini);

    CString ini = TestFolder(_T("dragstate")) + _T("\\bars.ini");
    CWinApp* pApp = AfxGetApp();
    LPCTSTR oldProfile = pApp->m_pszProfileName;
    pApp->m_pszProfileName = ini;
    m_pFrame->SaveBarState(_T("Drag Bars"));
    // Docked and forgotten: only the file knows the width now.
    m_pFrame->DockControlBar(&bar(), AFX_IDW_DOCKBAR_TOP);
    bar().m_nMRUWidth = AFX_MRU_UNSET;
    PumpWaitingMessages();
    ASSERT_FALSE(bar().IsFloating());
    CDockState state;
    state.LoadState(_T("Drag Bars"));
    m_pFrame->LoadBarState(_T("Drag Bars"));
    PumpWaitingMessages();
    pApp->m_pszProfileName = oldProfile;

    const CControlBarInfo* pInfo = NULL;
    for (int i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        const CControlBarInfo* p = (const CControlBarInfo*)state.m_arrBarInfo[i];
        if (p->m_nBarID == AFX_IDW_TOOLBAR)
            pInfo = p;
    }
    ASSERT_TRUE(pInfo != NULL);
    EXPECT_EQ(55u, pInfo->m_nMRUWidth);
    EXPECT_TRUE(pInfo->m_bFloating);
    ASSERT_TRUE(bar().IsFloating());
    EXPECT_EQ(55u, bar().m_nMRUWidth);
    EXPECT_EQ(sized, ScreenRect(FloatingFrame()));
    EXPECT_EQ(CSize(54, 48), BarRect().Size());
}

}

namespace {

// The drag's own loop stops when GetMessage fails and gives a quit back to
// the outer loop; the bar stays where it was. A timer takes the mouse away
// after a few seconds, should the loop run on.
struct TrackStopCase {
    const char* name;
    bool bFail;
};

void PrintTo(const TrackStopCase& c, std::ostream* os)
{
    *os << c.name;
}

bool g_bTrackSafetyFired = false;

void CALLBACK EndTracking(HWND, UINT, UINT_PTR, DWORD)
{
    g_bTrackSafetyFired = true;
    ::ReleaseCapture();
}

class ControlBarTrackEndTest : public ControlBarDragTest, public ::testing::WithParamInterface<TrackStopCase> {};

TEST_P(ControlBarTrackEndTest, StopsAndLeavesTheQuitToTheOuterLoop)
{
    const int kQuitCode = 11;
    CRect before = BarRect();
    g_bTrackSafetyFired = false;
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 3000, EndTracking);
    if (GetParam().bFail)
        FailNextGetMessage();
    else
        ::PostQuitMessage(kQuitCode);
    context()->StartDrag(GrabPoint());
    ::KillTimer(NULL, nTimer);
    int nQuit = TakePendingQuit();
    FailNextGetMessage(0);

    EXPECT_FALSE(g_bTrackSafetyFired);
    EXPECT_EQ(GetParam().bFail ? -1 : kQuitCode, nQuit);
    EXPECT_FALSE(bar().IsFloating());
    EXPECT_EQ(before, BarRect());
    EXPECT_FALSE(context()->m_bShown);
    EXPECT_EQ(NULL, ::GetCapture());
}

INSTANTIATE_TEST_SUITE_P(Ways, ControlBarTrackEndTest,
                         ::testing::Values(TrackStopCase{"GetMessageFails", true}, TrackStopCase{"QuitPosted", false}),
                         [](const ::testing::TestParamInfo<TrackStopCase>& info) { return std::string(info.param.name); });

}
