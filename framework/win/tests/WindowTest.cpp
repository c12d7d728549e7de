// A window's life with its object: creation, the handlers of its map, the
// relations it reports, and its end.
#include "TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes down its handlers in the order they run. It deletes itself at the end, so it must be made
// with new and not be touched after its window has gone.
class CLifeWnd : public CWnd
{
public:
    std::vector<std::string> events;
    // Points to a flag outside the object, which can still be read once the object is deleted.
    bool* ended = nullptr;
    BOOL refuseClose = TRUE;

protected:
    BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        // The object is attached before the window's first message.
        events.push_back(FromHandlePermanent(m_hWnd) == this ? "nccreate attached" : "nccreate detached");
        return CWnd::OnNcCreate(lpcs);
    }
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        events.push_back("create");
        return CWnd::OnCreate(lpcs);
    }
    void OnEnable(BOOL bEnable) { events.push_back(bEnable ? "enable" : "disable"); }
    void OnSysCommand(UINT nID, LPARAM lParam)
    {
        // The system uses the low four bits of the command for itself, so they are masked off
        // before the comparison.
        if ((nID & 0xFFF0) == SC_CLOSE && refuseClose)
        {
            events.push_back("close refused");
            return;
        }
        CWnd::OnSysCommand(nID, lParam);
    }
    void OnTimer(UINT_PTR nIDEvent)
    {
        events.push_back("timer " + std::to_string(nIDEvent));
        // A timer repeats until it is killed; with a period of 1 ms further entries would spoil
        // the exact list the test expects.
        KillTimer(nIDEvent);
    }
    void OnDestroy()
    {
        events.push_back("destroy");
        CWnd::OnDestroy();
    }
    void PostNcDestroy() override
    {
        if (ended != nullptr)
            *ended = true;
        delete this;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLifeWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_ENABLE()
    ON_WM_SYSCOMMAND()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

class CRefusingWnd : public CWnd
{
protected:
    // Returning -1 from WM_CREATE makes the system destroy the window and the creation fail.
    int OnCreate(LPCREATESTRUCT) { return -1; }
    // Only sets the flag and does not delete, because the tests keep these objects on the stack.
    void PostNcDestroy() override { *ended = true; }
    DECLARE_MESSAGE_MAP()
public:
    bool* ended = nullptr;
};

BEGIN_MESSAGE_MAP(CRefusingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()
}

TEST(Window, HandlersOfTheMapRunFromTheFirstMessageToTheLast)
{
    bool ended = false;
    CLifeWnd* wnd = new CLifeWnd;
    wnd->ended = &ended;
    ASSERT_TRUE(wnd->CreateEx(0, AfxRegisterWndClass(0), "Life", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    HWND hWnd = wnd->m_hWnd;
    EXPECT_EQ(wnd, CWnd::FromHandle(hWnd));

    wnd->EnableWindow(FALSE);
    wnd->EnableWindow(TRUE);
    // Sent and not posted, so the refusal is already recorded when the next line runs.
    wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(::IsWindow(hWnd));
    EXPECT_TRUE(wnd->ModifyStyle(WS_MAXIMIZEBOX, 0));
    EXPECT_EQ(0u, wnd->GetStyle() & WS_MAXIMIZEBOX);
    // The result tells whether the style changed: the first call took the bit away, so this one
    // finds nothing to do.
    EXPECT_FALSE(wnd->ModifyStyle(WS_MAXIMIZEBOX, 0));     // nothing to change
    wnd->SetTimer(7, 1);
    // The timer's message arrives only through the queue, so it has to be pumped for.
    ASSERT_TRUE(PumpUntil([&] { return wnd->events.back() == "timer 7"; }));

    // The whole list is compared, so a missing, extra or misplaced handler call fails the test.
    EXPECT_EQ((std::vector<std::string>{ "nccreate attached", "create", "disable", "enable", "close refused", "timer 7" }),
              wnd->events);
    wnd->refuseClose = FALSE;
    // The default turns the command into WM_CLOSE, which destroys the window and with it the
    // object. After this line only the saved handle and the outside flag may be used, not wnd.
    wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);   // the default closes and destroys it
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_TRUE(ended);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST(Window, AWindowThatRefusesToBeCreatedTellsItsObject)
{
    bool ended = false;
    CRefusingWnd wnd;
    wnd.ended = &ended;
    EXPECT_FALSE(wnd.CreateEx(0, AfxRegisterWndClass(0), "No", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    // The handle was attached during the creation, and the failure must take it away again.
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_TRUE(ended);

    // A class that does not exist: the window never was, the object hears of it.
    ended = false;
    // A fresh object, so that nothing left from the first failure can set the flag.
    CRefusingWnd other;
    other.ended = &ended;
    EXPECT_FALSE(other.CreateEx(0, "NoSuchClassAnywhere", "No", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_TRUE(ended);
}

TEST(Window, RelationsAreReportedThroughObjects)
{
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Relations", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CWnd inner;
    // The windows form a chain: the frame holds inner with id 10, which holds deepest with id 11.
    ASSERT_TRUE(inner.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame, 10));
    CStatic deepest;
    ASSERT_TRUE(deepest.Create("x", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &inner, 11));

    EXPECT_EQ(frame, deepest.GetParentFrame());
    EXPECT_EQ(frame, deepest.GetTopLevelParent());
    EXPECT_EQ(frame, deepest.GetTopLevelFrame());
    EXPECT_EQ(&inner, deepest.GetParent());
    // Without an owner of its own a window reports its parent; after SetOwner below the two
    // differ.
    EXPECT_EQ(&inner, deepest.GetOwner());
    deepest.SetOwner(frame);
    EXPECT_EQ(frame, deepest.GetOwner());
    // Id 11 is no direct child of the frame, so the search has to go down through inner.
    EXPECT_EQ(&deepest, frame->GetDescendantWindow(11, TRUE));
    EXPECT_EQ(&inner, frame->GetDlgItem(10));
    EXPECT_EQ(nullptr, frame->GetDescendantWindow(12));
    CWnd* none = nullptr;
    EXPECT_EQ(nullptr, none->GetSafeHwnd());
    // Destroying the frame takes its children along; inner and deepest live on the stack, so their
    // objects remain to be checked.
    frame->DestroyWindow();
    EXPECT_EQ(nullptr, deepest.m_hWnd);     // children's objects are detached with their windows
    EXPECT_EQ(nullptr, inner.m_hWnd);
}
