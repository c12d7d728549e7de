// The popup list under Wine with real keys and clicks, against plain
// windows of the test's own that record what reaches them.
#include "KVPopupList.h"
#include "TestViewerApp.h"

#include <gtest/gtest.h>

#include <vector>

// Defined in PickersGuiTest.cpp. The declaration stands outside the unnamed namespace because
// inside it would name a different function, local to this file.
void SaveWindowImage(HWND hWnd, const char* name);

namespace
{
struct Received
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Outlives the single tests; MakeRecordingWindow empties a window's slot whenever it creates that
// window.
std::vector<Received> g_received[2];    // 0: the frame, 1: the other window

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Reads 0 until MakeRecordingWindow stores the index, which happens only after the window has
    // been created.
    int which = (int)::GetWindowLongPtr(hWnd, GWLP_USERDATA);
    if (message == WM_COMMAND || message == WM_LBUTTONDOWN)
        g_received[which].push_back({ message, wParam, lParam });
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

HWND MakeRecordingWindow(int which, int x, int y)
{
    // The class stays registered for the whole process, while each test makes new windows, so it
    // is registered on the first call only.
    static bool registered = false;
    if (!registered)
    {
        WNDCLASS wc = {};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = ::GetModuleHandle(nullptr);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = "PopupTestWindow";
        ::RegisterClass(&wc);
        registered = true;
    }
    HWND hWnd = ::CreateWindow("PopupTestWindow", "", WS_POPUP | WS_VISIBLE, x, y, 300, 300, nullptr, nullptr,
                               ::GetModuleHandle(nullptr), nullptr);
    ::SetWindowLongPtr(hWnd, GWLP_USERDATA, which);
    g_received[which].clear();
    return hWnd;
}

const UINT kPick = 4242;

// The windows are made by the member initialisers, before the popup is constructed. The popup
// opens over the frame, which covers 0 to 300 both ways; the other window starts at x = 600, clear
// of both, so a click there is outside the popup.
struct PopupFixture : ::testing::Test
{
    HWND hFrame = MakeRecordingWindow(0, 0, 0);
    HWND hOther = MakeRecordingWindow(1, 600, 100);
    CKVPopupList popup;

    void Open(UINT command, int entries)
    {
        CWnd* pFrame = CWnd::FromHandle(hFrame);
        ASSERT_TRUE(popup.Create(pFrame, CRect(100, 100, 250, 250), command, FALSE, POPUP_KIND_LIST, pFrame));
        for (int i = 0; i < entries; i++)
            popup.m_pList->AddString(i == 0 ? "one" : i == 1 ? "two" : "three");
        popup.ShowWindow(SW_SHOW);
        // The tests send real keys and clicks, so each needs the list to have the focus and the
        // popup the mouse capture. With the capture, the popup also gets presses made outside it,
        // which is how it can close on them.
        PumpUntil([&] { return ::GetFocus() == popup.m_pList->m_hWnd; }, 2000);
        ASSERT_EQ(popup.m_pList->m_hWnd, ::GetFocus());
        ASSERT_EQ(popup.m_hWnd, ::GetCapture());
    }
    bool Closed()
    {
        return PumpUntil([&] { return popup.m_hWnd == nullptr || !::IsWindow(popup.m_hWnd); }, 2000);
    }
    void TearDown() override
    {
        ::DestroyWindow(hFrame);
        ::DestroyWindow(hOther);
    }
};

TEST_F(PopupFixture, EnterPicksTheEntryTheArrowsChose)
{
    Open(kPick, 3);
    EXPECT_EQ(POPUP_KIND_LIST, popup.GetKind());
    // The list opens with nothing selected, so two presses end on index 1, the entry "two".
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    PumpUntil([] { return !g_received[0].empty(); }, 2000);
    ASSERT_EQ(1u, g_received[0].size());
    EXPECT_EQ((UINT)WM_COMMAND, g_received[0][0].message);
    EXPECT_EQ(kPick, g_received[0][0].wParam);
    EXPECT_EQ(1, popup.m_pList->GetCurSel());
    EXPECT_TRUE(::IsWindow(popup.m_hWnd));      // the receiver destroys it
    // The recording frame only notes the command and leaves the popup open, so the test takes the
    // receiver's part and destroys it.
    popup.DestroyWindow();
}

TEST_F(PopupFixture, EscapeClosesWithoutACommand)
{
    Open(kPick, 3);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(g_received[0].empty());
}

TEST_F(PopupFixture, AClickBelowTheEntriesPicksTheSelectionThatWas)
{
    Open(kPick, 2);
    CRect window;
    popup.GetWindowRect(&window);
    // The popup is 150 pixels tall and two entries do not reach its lower end. The command is sent
    // even though nothing is selected, so a receiver must be ready for a selection of -1.
    ClickAt(CPoint(window.CenterPoint().x, window.bottom - 10));
    PumpUntil([] { return !g_received[0].empty(); }, 2000);
    ASSERT_EQ(1u, g_received[0].size());
    EXPECT_EQ(-1, popup.m_pList->GetCurSel());
    popup.DestroyWindow();
}

TEST_F(PopupFixture, ACommandOfZeroOnlyCloses)
{
    Open(0, 3);
    // Space picks as Enter does, but with a command of 0 there is nothing to send and the popup
    // destroys itself, whereas after a real command it stays for the receiver.
    PressKey(VK_SPACE);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(g_received[0].empty());
}

TEST_F(PopupFixture, AClickOnTheBorderOnlyCloses)
{
    Open(kPick, 3);
    CRect window;
    popup.GetWindowRect(&window);
    // The leftmost column of the window is its border, outside the list. Such a press is neither a
    // pick nor passed on to a window below.
    ClickAt(CPoint(window.left, window.CenterPoint().y));
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(g_received[0].empty());
    EXPECT_TRUE(g_received[1].empty());
}

TEST_F(PopupFixture, AClickOnAnotherWindowClosesAndReachesIt)
{
    Open(kPick, 3);
    // The other window has its corner at (600, 100) and no border, so this screen point is (50,
    // 70) in its client area. The press has to arrive there exactly once although the popup held
    // the capture.
    ClickAt(CPoint(650, 170));
    EXPECT_TRUE(Closed());
    PumpUntil([] { return !g_received[1].empty(); }, 1000);
    int presses = 0;
    for (const Received& r : g_received[1])
        if (r.message == WM_LBUTTONDOWN)
        {
            presses++;
            EXPECT_EQ(50, (short)LOWORD(r.lParam));
            EXPECT_EQ(70, (short)HIWORD(r.lParam));
        }
    EXPECT_EQ(1, presses);
    EXPECT_TRUE(g_received[0].empty());
}

TEST_F(PopupFixture, AColourPopupPicksByClick)
{
    CWnd* pFrame = CWnd::FromHandle(hFrame);
    ASSERT_TRUE(popup.Create(pFrame, CRect(100, 100, 260, 400), kPick, FALSE, POPUP_KIND_COLOR, pFrame));
    ASSERT_NE(nullptr, popup.m_pColorList);
    popup.m_pColorList->Fill(7);
    // Red is selected beforehand, so finding Green afterwards proves that the click changed the
    // selection.
    popup.m_pColorList->SelectColor(RGB(255, 0, 0), FALSE);
    popup.ShowWindow(SW_SHOW);
    PumpUntil([&] { return ::GetCapture() == popup.m_hWnd; }, 2000);
    // Paints the list at once instead of waiting for a paint message, so the saved image shows its
    // entries.
    popup.m_pColorList->UpdateWindow();
    SaveWindowImage(popup.m_hWnd, "colour_popup");
    CRect item;
    popup.m_pColorList->GetItemRect(3, &item);
    CPoint pt = item.CenterPoint();
    popup.ClientToScreen(&pt);
    ClickAt(pt);
    PumpUntil([] { return !g_received[0].empty(); }, 2000);
    ASSERT_EQ(1u, g_received[0].size());
    int index = -1;
    COLORREF clr = 0;
    EXPECT_TRUE(popup.m_pColorList->GetSelectedColor(&index, &clr));
    EXPECT_EQ(3, index);
    EXPECT_EQ(RGB(0, 128, 0), clr);
    popup.DestroyWindow();
}
}
