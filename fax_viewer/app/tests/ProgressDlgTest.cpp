// The progress dialog under Wine: its owner disabled while it is up, Cancel
// by a real click and by Escape, a quit asked for during its pump reaching
// the outer message loop, and the bars' numbers and pixels.
#include "ProgressDlg.h"
#include "TestViewerApp.h"
#include "resources/AppResources.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// A top-level window to own the dialogs, as the main frame or a caller
// program's window would.
class OwnerWindow
{
public:
    OwnerWindow()
    {
        m_hWnd = ::CreateWindowEx(0, _T("STATIC"), _T("Owner"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 500, 400,
                                  nullptr, nullptr, ::GetModuleHandle(nullptr), nullptr);
    }
    ~OwnerWindow() { ::DestroyWindow(m_hWnd); }
    HWND m_hWnd;
};

// Cancel pressed while the operation polls: only CheckCancel pumps.
bool PollUntilCancelled(CProgressDlg& dlg, DWORD dwTimeoutMs = 3000)
{
    DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < dwTimeoutMs)
    {
        if (dlg.CheckCancel(TRUE))
            return true;
        ::Sleep(10);
    }
    return false;
}

COLORREF PixelOf(CWnd& wnd, int x, int y)
{
    wnd.UpdateWindow();
    HDC hdc = ::GetDC(wnd.m_hWnd);
    COLORREF cr = ::GetPixel(hdc, x, y);
    ::ReleaseDC(wnd.m_hWnd, hdc);
    return cr;
}

void HoldForScreenshot()
{
    // FAX_APP_HOLD_MS=3000 keeps the dialog up long enough to take a picture of it.
    const char* hold = getenv("FAX_APP_HOLD_MS");
    if (hold != nullptr)
    {
        DWORD dwUntil = ::GetTickCount() + (DWORD)atoi(hold);
        PumpUntil([&] { return (LONG)(::GetTickCount() - dwUntil) >= 0; }, 60000);
    }
}

TEST(ProgressDlgTest, OpensWithTheFirstUpdateAndDisablesItsOwnerMeanwhile)
{
    OwnerWindow owner;
    CWnd ownerWnd;
    ownerWnd.Attach(owner.m_hWnd);
    {
        CProgressDlg dlg(IDD_PROGRESS_MERGE, &ownerWnd);
        EXPECT_EQ(nullptr, dlg.m_hWnd);
        EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
        ASSERT_TRUE(dlg.SetStatusText(_T("Merging page 1")));
        ASSERT_NE(nullptr, dlg.m_hWnd);
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_FALSE(::IsWindowEnabled(owner.m_hWnd));
        EXPECT_TRUE(dlg.IsWindowEnabled());
        EXPECT_EQ(owner.m_hWnd, ::GetWindow(dlg.m_hWnd, GW_OWNER));
        CString text;
        dlg.GetDlgItemText(IDC_PROGRESS_STATUS, text);
        EXPECT_EQ(CString("Merging page 1"), text);
        HoldForScreenshot();
    }
    // The destructor gave the owner back.
    EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));

    // Without a parent the main window owns it; in scan mode the caller's window.
    OwnerWindow caller;
    TestApp().m_pMainWnd = &ownerWnd;
    {
        CProgressDlg dlg(IDD_PROGRESS_OCR);
        dlg.Reset(10);
        EXPECT_FALSE(::IsWindowEnabled(owner.m_hWnd));
        dlg.DestroyWindow();
        EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
        EXPECT_EQ(nullptr, dlg.m_hWnd);
    }
    {
        CProgressDlg dlg(IDD_PROGRESS_CONVERT, &ownerWnd, caller.m_hWnd);
        dlg.Reset(10);
        EXPECT_FALSE(::IsWindowEnabled(caller.m_hWnd));
        EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
        CString text;
        dlg.GetDlgItemText(IDC_PROGRESS_STATUS, text);
        EXPECT_EQ(CString("Converting Page..."), text);
    }
    EXPECT_TRUE(::IsWindowEnabled(caller.m_hWnd));
    TestApp().m_pMainWnd = nullptr;
    ownerWnd.Detach();
}

TEST(ProgressDlgTest, ARealClickOnCancelIsSeenByTheCancelCheck)
{
    OwnerWindow owner;
    CProgressDlg dlg(IDD_PROGRESS_CLEANUP, nullptr, owner.m_hWnd);
    dlg.Reset(100);
    ASSERT_TRUE(PumpUntil([&] { return dlg.IsWindowVisible() != FALSE; }));
    EXPECT_FALSE(dlg.CheckCancel(TRUE));
    ClickAt(CentreOf(::GetDlgItem(dlg.m_hWnd, IDCANCEL)));
    ASSERT_TRUE(PollUntilCancelled(dlg));
    // Cancel only marks the operation: the dialog stays until the operation ends it.
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(::IsWindowEnabled(owner.m_hWnd));
    EXPECT_TRUE(dlg.CheckCancel(FALSE));
    dlg.DestroyWindow();
    EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
}

TEST(ProgressDlgTest, EscapeCancelsToo)
{
    OwnerWindow owner;
    CProgressDlg dlg(IDD_PROGRESS_DESKEW, nullptr, owner.m_hWnd);
    dlg.Reset(100);
    ASSERT_TRUE(PumpUntil([&] { return dlg.IsWindowVisible() != FALSE; }));
    ::SetForegroundWindow(dlg.m_hWnd);
    ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDCANCEL));
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == dlg.m_hWnd; }));
    EXPECT_FALSE(dlg.CheckCancel(TRUE));
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PollUntilCancelled(dlg));
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
}

// An operation started from a message, whose progress pump meets a quit
// that another handler posts meanwhile.
const UINT WM_START_OPERATION = WM_APP + 1;
const UINT WM_ASK_TO_QUIT = WM_APP + 2;
const UINT_PTR kGiveUpTimer = 77;

struct OperationResult
{
    bool bRan = false;
    bool bCancelled = false;
    int nChecks = 0;
    bool bOwnerEnabledAfter = false;
};
OperationResult g_operation;

LRESULT CALLBACK OperationWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_START_OPERATION)
    {
        g_operation.bRan = true;
        {
            CProgressDlg dlg(IDD_PROGRESS_OCR, nullptr, hWnd);
            dlg.Reset(1000);
            ::PostMessage(hWnd, WM_ASK_TO_QUIT, 0, 0);
            for (int i = 0; i < 1000; ++i)
            {
                dlg.SetPartPos(i);
                ++g_operation.nChecks;
                if (dlg.CheckCancel(TRUE))
                {
                    g_operation.bCancelled = true;
                    break;
                }
                ::Sleep(2);
            }
        }
        g_operation.bOwnerEnabledAfter = ::IsWindowEnabled(hWnd) != FALSE;
        return 0;
    }
    if (message == WM_ASK_TO_QUIT)
    {
        ::PostQuitMessage(42);
        return 0;
    }
    if (message == WM_TIMER && wParam == kGiveUpTimer)
    {
        ::PostQuitMessage(-1);  // the quit was lost
        return 0;
    }
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

TEST(ProgressDlgTest, AQuitDuringThePumpReachesTheOuterLoop)
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = OperationWndProc;
    wc.hInstance = ::GetModuleHandle(nullptr);
    wc.lpszClassName = _T("ProgressQuitTest");
    ::RegisterClass(&wc);
    HWND hWnd = ::CreateWindowEx(0, wc.lpszClassName, _T("Operation"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60,
                                 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, hWnd);
    ::SetTimer(hWnd, kGiveUpTimer, 5000, nullptr);
    ::PostMessage(hWnd, WM_START_OPERATION, 0, 0);

    MSG msg = {};
    while (::GetMessage(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessage(&msg);
    ::KillTimer(hWnd, kGiveUpTimer);
    ::DestroyWindow(hWnd);

    EXPECT_EQ((UINT)WM_QUIT, msg.message);
    EXPECT_EQ(42, (int)msg.wParam);
    EXPECT_TRUE(g_operation.bRan);
    EXPECT_TRUE(g_operation.bCancelled);
    EXPECT_LT(g_operation.nChecks, 1000);
    EXPECT_TRUE(g_operation.bOwnerEnabledAfter);
}

TEST(ProgressDlgTest, BarsShowTheFinishedPartsAndTheCurrentOne)
{
    OwnerWindow owner;
    CProgressDlg dlg(IDD_PROGRESS_MERGE, nullptr, owner.m_hWnd);
    dlg.Reset(300);
    for (int i = 0; i < 3; ++i)
        dlg.NextPart(100);
    dlg.SetPartPos(40);
    EXPECT_EQ(0, dlg.m_wndTotal.GetMin());
    EXPECT_EQ(300, dlg.m_wndTotal.GetMax());
    EXPECT_EQ(240, dlg.m_wndTotal.GetPos());
    EXPECT_EQ(40, dlg.m_wndPart.GetPos());
    EXPECT_EQ(100, dlg.m_wndPart.GetMax());
    EXPECT_EQ(CString("80%"), dlg.m_wndTotal.GetText());

    dlg.SetPartPos(500);
    EXPECT_EQ(100, dlg.GetPartPos());
    EXPECT_EQ(100, dlg.m_wndPart.GetPos());
    EXPECT_EQ(CString("100%"), dlg.m_wndPart.GetText());
    EXPECT_EQ(CString("100%"), dlg.m_wndTotal.GetText());

    // Pixels: framed in the window-frame colour, purple up to the position, white after.
    dlg.SetPartPos(50);
    CRect rc;
    dlg.m_wndPart.GetClientRect(&rc);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWFRAME), PixelOf(dlg.m_wndPart, 0, 0));
    EXPECT_EQ(RGB(96, 0, 96), PixelOf(dlg.m_wndPart, 2, 2));
    EXPECT_EQ(RGB(255, 255, 255), PixelOf(dlg.m_wndPart, rc.right - 3, 2));
    HoldForScreenshot();

    // An empty range: no text and nothing filled.
    dlg.Reset(0);
    EXPECT_EQ(CString(""), dlg.m_wndTotal.GetText());
    EXPECT_EQ(RGB(255, 255, 255), PixelOf(dlg.m_wndTotal, 2, 2));
}

TEST(ProgressDlgTest, SettersOfMissingControlsOnlyStoreTheirValues)
{
    OwnerWindow owner;
    CProgressDlg dlg(IDD_PROGRESS_PRINT, nullptr, owner.m_hWnd);
    EXPECT_TRUE(dlg.SetStatusText(_T("Printing page 2")));
    EXPECT_FALSE(dlg.SetDetailText(_T("no such line")));
    EXPECT_EQ(nullptr, dlg.m_wndPart.m_hWnd);
    dlg.SetPartRange(10);
    dlg.SetPartPos(5);
    EXPECT_EQ(10, dlg.GetPartRange());
    EXPECT_EQ(5, dlg.GetPartPos());

    // A template that cannot be had: no window, values still kept, owner untouched.
    CProgressDlg missing(9999, nullptr, owner.m_hWnd);
    EXPECT_FALSE(missing.SetStatusText(_T("x")));
    missing.Reset(50);
    missing.NextPart(20);
    missing.NextPart(20);
    EXPECT_EQ(20, missing.GetCounts().GetTotalPos());
    EXPECT_EQ(nullptr, missing.m_hWnd);
}
}
