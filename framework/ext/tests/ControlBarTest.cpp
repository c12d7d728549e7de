/*
 * Drives a real frame window with a toolbar and a status bar and checks what the controls and the
 * INI file or registry then hold. The fixture builds the frame, docks the bar at the top and
 * destroys the frame after each test, so no test depends on bar positions left by another. Inputs
 * are mostly messages sent straight to the control, followed by a pump of the queue where layout
 * or commands may still be pending. Most expected sizes come from a button of 23 by 22 pixels, a
 * separator of 8, and borders of 8 across and 4 down.
 */
#include "ControlBars.h"
#include "InputScript.h"
#include "TestApp.h"
#include "resources/ExtTestResource.h"

#include <gtest/gtest.h>

#include <shlwapi.h>

#include <string>
#include <vector>

namespace {

// The handlers leave traces a test can read: a counter for the command, and button states for the
// two update handlers. The first button has a command handler but no update handler, which one of
// the tests relies on.
class CBarFrame : public CFrameWnd {
public:
    int m_nOne = 0;
    // Read at each update of the second button, so changing it shows on the bar only after the
    // next WM_IDLEUPDATECMDUI.
    BOOL m_bTwoEnabled = FALSE;
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;

    void OnOne() { ++m_nOne; }
    void OnUpdateTwo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bTwoEnabled); }
    void OnUpdateThree(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_COMMAND(ID_BAR_ONE, OnOne)
    ON_UPDATE_COMMAND_UI(ID_BAR_TWO, OnUpdateTwo)
    ON_UPDATE_COMMAND_UI(ID_BAR_THREE, OnUpdateThree)
END_MESSAGE_MAP()

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};

// A frame with a dockable toolbar from the test resources and a status
// bar, laid out once.
class ControlBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Lives on the heap and is handed to DestroyTestFrame in TearDown. A failed assertion
        // below ends SetUp and skips the test body, but TearDown still runs with this pointer.
        m_pFrame = new CBarFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Bars"), WS_OVERLAPPEDWINDOW, CRect(50, 50, 650, 450)));
        CToolBar& bar = m_pFrame->m_wndToolBar;
        ASSERT_TRUE(bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY |
                                             CBRS_SIZE_DYNAMIC, AFX_IDW_TOOLBAR));
        ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_BAR));
        bar.SetWindowText(_T("Test Bar"));
        ASSERT_TRUE(m_pFrame->m_wndStatusBar.Create(m_pFrame));
        ASSERT_TRUE(m_pFrame->m_wndStatusBar.SetIndicators(kIndicators, 3));
        // Docking comes last, so the layout already finds the buttons loaded and the status bar in
        // place.
        DockAtTopAndShow(m_pFrame, &bar);
    }
    void TearDown() override { DestroyTestFrame(m_pFrame); }
    // GetWindowRect answers in screen coordinates. Converting to the frame's client area makes the
    // results independent of where the frame stands on the screen.
    CRect BarRectInFrame()
    {
        CRect r;
        m_pFrame->m_wndToolBar.GetWindowRect(&r);
        m_pFrame->ScreenToClient(&r);
        return r;
    }
    // Gives NULL when the frame has no bar with this id or the bar is not a CDockBar. The tests
    // use the result unchecked, so pass the id of a docking side.
    CDockBar* Side(UINT nID) { return dynamic_cast<CDockBar*>(m_pFrame->GetControlBar(nID)); }
    CToolBar& bar() { return m_pFrame->m_wndToolBar; }
    CBarFrame* m_pFrame = NULL;
};

TEST_F(ControlBarTest, ToolBarFromItsResource)
{
    CToolBar& bar = m_pFrame->m_wndToolBar;
    // The separator counts as a button here and takes index 1, with 0 as its id, so the second
    // command sits at index 2 and the third at 3.
    EXPECT_EQ(4, (int)bar.SendMessage(TB_BUTTONCOUNT));
    UINT ids[4] = {bar.GetItemID(0), bar.GetItemID(1), bar.GetItemID(2), bar.GetItemID(3)};
    EXPECT_EQ((UINT)ID_BAR_ONE, ids[0]);
    EXPECT_EQ(0u, ids[1]);
    EXPECT_EQ((UINT)ID_BAR_THREE, ids[3]);
    EXPECT_EQ(2, bar.CommandToIndex(ID_BAR_TWO));
    EXPECT_EQ(CSize(23, 22), bar.GetButtonSize());
    EXPECT_EQ(CSize(16, 15), bar.GetImageSize());
    // The low byte holds the button's kind. State bits such as TBBS_DISABLED lie higher up and are
    // masked away.
    EXPECT_EQ((UINT)TBBS_SEPARATOR, bar.GetButtonStyle(1) & 0xFF);
    // Three buttons and a separator in a row, with the borders.
    EXPECT_EQ(CSize(3 * 23 + 8 + 8, 22 + 4), bar.CalcFixedLayout(FALSE, TRUE));
    // Upright, the separator takes a full row like a button: 23 + 8 = 31 across and 4 * 22 + 4 =
    // 92 down. The same size comes back when the bar is docked at the left.
    EXPECT_EQ(CSize(23 + 8, 4 * 22 + 4), bar.CalcFixedLayout(FALSE, FALSE));
}

TEST_F(ControlBarTest, DockedAtTheTopAboveTheViewAndTheStatusBarAtTheBottom)
{
    CRect client;
    m_pFrame->GetClientRect(&client);
    CRect bar = BarRectInFrame();
    EXPECT_EQ(0, bar.top);
    // One row of buttons and the borders: 22 + 4 = 26 high and 3 * 23 + 8 + 8 = 85 wide.
    EXPECT_EQ(26, bar.Height());
    EXPECT_EQ(85, bar.Width());
    CRect status;
    m_pFrame->m_wndStatusBar.GetWindowRect(&status);
    m_pFrame->ScreenToClient(&status);
    EXPECT_EQ(client.bottom, status.bottom);
    EXPECT_EQ(client.Width(), status.Width());
    CRect top;
    // The side spans the whole client width although the bar in it takes 85 pixels; its height is
    // that of its single row.
    Side(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&top);
    EXPECT_EQ(26, top.Height());
    EXPECT_EQ(client.Width(), top.Width());
    EXPECT_FALSE(m_pFrame->m_wndToolBar.IsFloating());
}

TEST_F(ControlBarTest, FloatedRedockedAndStateSavedAndRestoredIdentically)
{
    CToolBar& bar = m_pFrame->m_wndToolBar;
    // The point is the top left corner of the floating frame in screen coordinates, as the check
    // of miniRect shows.
    m_pFrame->FloatControlBar(&bar, CPoint(300, 200));
    PumpWaitingMessages();
    ASSERT_TRUE(bar.IsFloating());
    CFrameWnd* pMini = bar.GetDockingFrame();
    // A floating bar has a small frame of its own as its docking frame, so getting the main frame
    // here would mean it never left.
    ASSERT_TRUE(pMini != NULL && pMini != m_pFrame);
    EXPECT_TRUE(pMini->IsWindowVisible());
    CString caption;
    pMini->GetWindowText(caption);
    EXPECT_STREQ("Test Bar", caption);
    CRect miniRect;
    pMini->GetWindowRect(&miniRect);
    EXPECT_EQ(CPoint(300, 200), miniRect.TopLeft());
    // The top side keeps the bar's place and takes no room.
    CDockBar* pTop = Side(AFX_IDW_DOCKBAR_TOP);
    CRect top;
    pTop->GetWindowRect(&top);
    EXPECT_EQ(0, top.Height());
    // A NULL before and after the bar marks its row, which makes three entries for one bar.
    ASSERT_EQ(3, pTop->m_arrBars.GetSize());
    // While the bar floats, its slot holds its id cast to a pointer and not a window. Code that
    // walks this array must tell the two apart before it dereferences an entry.
    EXPECT_EQ((void*)(UINT_PTR)AFX_IDW_TOOLBAR, pTop->m_arrBars[1]);

    // Back, to the left side this time: one button per row.
    m_pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    PumpWaitingMessages();
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(CSize(31, 92), BarRectInFrame().Size());
    EXPECT_EQ(0, BarRectInFrame().left);

    // Saved to the INI file, changed, restored: the same places again.
    CString ini = TestFolder(_T("barstate")) + _T("\\bars.ini");
    CWinApp* pApp = AfxGetApp();
    LPCTSTR oldProfile = pApp->m_pszProfileName;
    // The application now points into the buffer of ini, so that string must stay alive and
    // unchanged until the old name is put back.
    pApp->m_pszProfileName = ini;
    m_pFrame->SaveBarState(_T("Test Bars"));
    // Taken before the bar is moved, so the comparison at the end is with the docked place that
    // was saved.
    CRect saved = BarRectInFrame();
    m_pFrame->FloatControlBar(&bar, CPoint(100, 100));
    // Floated and hidden, so that loading has to bring back both the place and the visibility.
    m_pFrame->ShowControlBar(&bar, FALSE, FALSE);
    PumpWaitingMessages();
    EXPECT_FALSE(bar.IsVisible());
    m_pFrame->LoadBarState(_T("Test Bars"));
    PumpWaitingMessages();
    // Put back ahead of the checks, while ini still exists.
    pApp->m_pszProfileName = oldProfile;

    EXPECT_FALSE(bar.IsFloating());
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(saved, BarRectInFrame());
    EXPECT_EQ(Side(AFX_IDW_DOCKBAR_LEFT), bar.m_pDockBar);
    // What is in the file, as the system's own profile reader sees it.
    TCHAR text[64];
    ::GetPrivateProfileString(_T("Test Bars-Summary"), _T("Bars"), _T(""), text, 64, ini);
    EXPECT_STREQ("6", text);    // four sides, the toolbar, the status bar
}

TEST_F(ControlBarTest, RegistryStateCleanedBeforeItIsApplied)
{
    CWinApp* pApp = AfxGetApp();
    // The old pointer is kept so that it can be put back once the test's own key string is freed.
    LPCTSTR oldKey = pApp->m_pszRegistryKey;
    pApp->SetRegistryKey(_T("Luma Framework Tests"));
    CToolBar& bar = m_pFrame->m_wndToolBar;
    m_pFrame->FloatControlBar(&bar, CPoint(120, 130));
    m_pFrame->SaveBarState(_T("Bar State"));

    // A place holder in a side the bar never was in, and a bar listed
    // twice: the program cleans the record and saves it again.
    CDockState state;
    // Works on a copy of the record in memory. The live bars stay as they are until LoadBarState
    // below reads the edited version.
    state.LoadState(_T("Bar State"));
    CControlBarInfo* pBottom = NULL;
    CControlBarInfo* pToolBarInfo = NULL;
    // The array holds untyped pointers, hence the cast. The records still belong to state, so the
    // two pointers found here are good for as long as state keeps them.
    for (int i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        CControlBarInfo* pInfo = (CControlBarInfo*)state.m_arrBarInfo[i];
        if (pInfo->m_nBarID == AFX_IDW_DOCKBAR_BOTTOM)
            pBottom = pInfo;
        if (pInfo->m_nBarID == AFX_IDW_TOOLBAR)
            pToolBarInfo = pInfo;
    }
    ASSERT_TRUE(pBottom != NULL && pToolBarInfo != NULL);
    EXPECT_TRUE(pToolBarInfo->m_bFloating);
    EXPECT_EQ(CPoint(120, 130), pToolBarInfo->m_pointPos);
    // The floating bar's record still names the side it was last docked at.
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_TOP, pToolBarInfo->m_uMRUDockID);
    // Dock it at the bottom instead, on the second row.
    pToolBarInfo->m_bFloating = FALSE;
    pBottom->m_arrBarID.RemoveAll();
    // Zeros separate the rows in the saved list. The bar's id between two of them gives it a row
    // to itself.
    UINT_PTR ids[] = {0, AFX_IDW_TOOLBAR, 0};
    for (UINT_PTR id : ids)
        pBottom->m_arrBarID.Add((void*)id);
    // Overwrites the section that was loaded, so LoadBarState sees the edited sides and not those
    // the frame saved.
    state.SaveState(_T("Bar State"));
    m_pFrame->LoadBarState(_T("Bar State"));
    PumpWaitingMessages();

    ::SHDeleteKey(HKEY_CURRENT_USER, _T("Software\\Luma Framework Tests"));
    // Freed before the pointer is overwritten, as no other pointer to this string is kept in the
    // test.
    free((void*)pApp->m_pszRegistryKey);
    pApp->m_pszRegistryKey = oldKey;

    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(Side(AFX_IDW_DOCKBAR_BOTTOM), bar.m_pDockBar);
    CRect client, status;
    m_pFrame->GetClientRect(&client);
    m_pFrame->m_wndStatusBar.GetWindowRect(&status);
    m_pFrame->ScreenToClient(&status);
    EXPECT_EQ(status.top, BarRectInFrame().bottom);   // just above the status bar
}

TEST_F(ControlBarTest, ButtonsRouteCommandsAndFollowUpdateHandlers)
{
    CToolBar& bar = m_pFrame->m_wndToolBar;
    CRect button;
    // The rectangle is in the toolbar's client coordinates, which is also what the mouse messages
    // carry, so no conversion is needed. Down and up at the same point make a click.
    bar.GetItemRect(0, &button);
    LPARAM at = MAKELPARAM(button.CenterPoint().x, button.CenterPoint().y);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bar.SendMessage(WM_LBUTTONUP, 0, at);
    PumpWaitingMessages();
    EXPECT_EQ(1, m_pFrame->m_nOne);

    // Sent directly instead of waiting for the idle loop. TRUE asks for items without any handler
    // to be disabled.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(bar.GetButtonStyle(2) & TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButtonStyle(3) & TBBS_CHECKED);
    // This button has no update handler but does have a command handler, and that is enough to
    // keep it enabled.
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_DISABLED);

    // A floating bar is updated through its frame's top side.
    m_pFrame->FloatControlBar(&bar, CPoint(400, 300));
    // Changed after the bar has floated, so the button can become enabled only if the message to
    // the top side reaches the bar in its other frame.
    m_pFrame->m_bTwoEnabled = TRUE;
    m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(bar.GetButtonStyle(2) & TBBS_DISABLED);
}

TEST_F(ControlBarTest, ToolTipTextAndFlyByPromptFromTheCommandString)
{
    NMTTDISPINFO info = {};
    // Builds by hand the request a tooltip control sends: the control's window as sender and the
    // command id as idFrom. It goes to the docking side, the toolbar's parent, where such a
    // notification would arrive.
    info.hdr.hwndFrom = (HWND)bar().SendMessage(TB_GETTOOLTIPS);
    info.hdr.idFrom = ID_BAR_TWO;
    info.hdr.code = TTN_NEEDTEXT;
    Side(AFX_IDW_DOCKBAR_TOP)->SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
    // A command string holds the prompt, then a newline, then the tip. The tip is the part wanted
    // here; the prompt is what the status bar shows below.
    EXPECT_STREQ("Second", info.lpszText);

    CRect button;
    bar().GetItemRect(3, &button);
    // The message alone stands for the mouse, so the real cursor stays where it is.
    bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(button.CenterPoint().x, button.CenterPoint().y));
    EXPECT_EQ((UINT)ID_BAR_THREE, bar().m_nFlyByID);
    EXPECT_STREQ("The third button", m_pFrame->m_wndStatusBar.GetPaneText(0));

    // Without the fly-by style nothing is prompted.
    bar().SetBarStyle(bar().GetBarStyle() & ~(CBRS_FLYBY | CBRS_TOOLTIPS));
    // Changing the style already clears the remembered id, before the mouse moves again.
    EXPECT_EQ(0u, bar().m_nFlyByID);
    // The control's own tooltip style has to follow the bar's CBRS_TOOLTIPS bit.
    EXPECT_FALSE(bar().GetStyle() & TBSTYLE_TOOLTIPS);
    bar().GetItemRect(0, &button);
    bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(button.CenterPoint().x, button.CenterPoint().y));
    EXPECT_EQ(0u, bar().m_nFlyByID);
}

TEST_F(ControlBarTest, StatusBarPanesAsTheControlShowsThem)
{
    CStatusBar& status = m_pFrame->m_wndStatusBar;
    // With a count of 0 and no array the message just returns the number of parts.
    EXPECT_EQ(3, (int)status.SendMessage(SB_GETPARTS, 0, 0));
    EXPECT_EQ(1, status.CommandToIndex(ID_INDICATOR_CAPS));
    EXPECT_EQ(-1, status.CommandToIndex(12345));
    UINT nID, nStyle;
    int cx;
    status.GetPaneInfo(0, nID, nStyle, cx);
    EXPECT_EQ((UINT)(SBPS_STRETCH | SBPS_NOBORDERS), nStyle);
    // The lock-key panes are as wide as their texts; the first takes the rest.
    int edges[3];
    // Fills in the right edge of each part in client coordinates; -1 means that the part runs to
    // the end of the bar.
    status.SendMessage(SB_GETPARTS, 3, (LPARAM)edges);
    CRect client;
    status.GetClientRect(&client);
    status.GetPaneInfo(1, nID, nStyle, cx);
    int capWidth = cx;
    status.GetPaneInfo(2, nID, nStyle, cx);
    // Each lock-key pane takes its text width and 6 more. With a client width of 600 and texts of
    // 30 and 32, the first pane would end at 600 - 36 - 38 = 526.
    EXPECT_EQ(client.Width() - (capWidth + 6) - (cx + 6), edges[0]);
    EXPECT_EQ(-1, edges[2]);

    EXPECT_TRUE(status.SetPaneText(0, _T("Reading page 2")));
    TCHAR text[64] = {};
    status.SendMessage(SB_GETTEXT, 0, (LPARAM)text);
    EXPECT_STREQ("Reading page 2", text);
    // The window text is that of the first pane, and "Reading page 2" has 14 characters.
    EXPECT_EQ(14, (int)status.SendMessage(WM_GETTEXTLENGTH));
    // The frame's message text lands in the first pane and replaces what was set there directly.
    m_pFrame->SetMessageText(_T("Ready now"));
    EXPECT_STREQ("Ready now", status.GetPaneText(0));

    // A disabled pane shows no text.
    status.SetPaneStyle(1, status.GetPaneStyle(1) | SBPS_DISABLED);
    status.SendMessage(SB_GETTEXT, 1, (LPARAM)text);
    EXPECT_STREQ("", text);
    // The bar keeps the pane's text while the control is given an empty one, so enabling the pane
    // can show it again.
    EXPECT_STREQ("CAP", status.GetPaneText(1));
}

}

namespace {

TEST_F(ControlBarTest, FloatingBarWrapsAtItsRememberedWidth)
{
    CToolBar& bar = m_pFrame->m_wndToolBar;
    // The unset value makes the next call lay the bar out in one row instead of wrapping it.
    EXPECT_EQ((UINT)AFX_MRU_UNSET, bar.m_nMRUWidth);
    // Never floated: one row.
    EXPECT_EQ(CSize(85, 26), bar.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH));
    // Two buttons and the separator fit in 60 less the borders; the third
    // goes to a second row.
    bar.m_nMRUWidth = 62;
    EXPECT_EQ(CSize(54 + 8, 2 * 22 + 4), bar.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH));
    // The wrap mark sits on the last button of the first row, not on the one that starts the
    // second.
    EXPECT_TRUE(bar.GetButtonStyle(2) & TBBS_WRAPPED);
    m_pFrame->FloatControlBar(&bar, CPoint(200, 200));
    CRect client;
    bar.GetDockingFrame()->GetClientRect(&client);
    // The floating frame's client area is exactly the wrapped bar: 54 + 8 = 62 wide and 2 * 22 + 4
    // = 48 high.
    EXPECT_EQ(CSize(62, 48), client.Size());
    // A committed length becomes the remembered width.
    bar.CalcDynamicLayout(200, LM_HORZ | LM_COMMIT);
    EXPECT_EQ(200u, bar.m_nMRUWidth);
}

// Clipboard blocks travel in shared memory files.
TEST(SharedFileClipboard, BlockHandedToTheClipboardAndReadBack)
{
    // The clipboard takes movable memory, hence GMEM_MOVEABLE.
    CSharedFile out(GMEM_MOVEABLE | GMEM_DDESHARE, 4096);
    out.Write("annotation", 10);
    // Detaching takes the block away from the file object, whose destructor would otherwise free
    // memory that is about to go to the clipboard.
    HGLOBAL hBlock = out.Detach();
    UINT format = ::RegisterClipboardFormat(_T("Luma Test Block"));
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    // From a successful call on, the system owns the block and the test must not free it.
    ASSERT_TRUE(::SetClipboardData(format, hBlock) != NULL);
    ::CloseClipboard();

    ASSERT_TRUE(::OpenClipboard(NULL));
    HGLOBAL hGot = ::GetClipboardData(format);
    ASSERT_TRUE(hGot != NULL);
    CSharedFile in;
    // FALSE forbids growing the block, which belongs to the clipboard.
    in.SetHandle(hGot, FALSE);
    char text[16] = {};
    // Asks for more than was written because the block may be larger than its contents. The checks
    // therefore accept 10 or more bytes and compare the first 10.
    UINT n = in.Read(text, sizeof text);
    in.Detach();   // the clipboard's block stays the clipboard's
    ::CloseClipboard();
    EXPECT_LE(10u, n);
    EXPECT_EQ(std::string("annotation"), std::string(text, 10));
}


// Asks the control and not the CStatusBar, whose GetPaneText returns the text even of a disabled
// pane. The pane's text must fit the buffer of 64 characters.
CString PaneShown(CStatusBar& status, int nPane)
{
    TCHAR text[64] = {};
    status.SendMessage(SB_GETTEXT, nPane, (LPARAM)text);
    return text;
}

// The lock keys' panes follow the keyboard: a real press of each key turns
// its pane's text on or off at the next idle update, a second press puts
// it back.
TEST_F(ControlBarTest, LockKeyPanesFollowTheKeys)
{
    // Pane numbers are indexes into this array, which the check of the command target below uses
    // to find the id.
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    CStatusBar& status = m_pFrame->m_wndStatusBar;
    ASSERT_TRUE(status.SetIndicators(indicators, 4));
    // SendInput feeds the foreground window, so without this the key presses would go to another
    // program.
    m_pFrame->SetForegroundWindow();
    m_pFrame->SetFocus();
    PumpWaitingMessages();
    struct Case {
        int nPane;
        WORD vk;
        const char* text;
    };
    const Case cases[] = {{1, VK_CAPITAL, "CAP"}, {2, VK_NUMLOCK, "NUM"}, {3, VK_SCROLL, "SCRL"}};
    for (const Case& c : cases) {
        // The low bit of the key state is the toggle; the high bit would say whether the key is
        // down.
        BOOL bWasOn = (::GetKeyState(c.vk) & 1) != 0;
        // The opposite state comes first and the original second. A lock that was on goes off and
        // then on again, which leaves the keyboard as it was found.
        for (BOOL bOn : {(BOOL)!bWasOn, bWasOn}) {
            ASSERT_TRUE(InputScript().Key(c.vk).Run());
            ASSERT_EQ(bOn, (::GetKeyState(c.vk) & 1) != 0) << c.text << ": the key toggled";
            status.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            EXPECT_STREQ(bOn ? c.text : "", PaneShown(status, c.nPane)) << c.text;
            EXPECT_EQ(!bOn, (status.GetPaneStyle(c.nPane) & SBPS_DISABLED) != 0) << c.text;
            // It is the frame that answers, for any item with the id.
            struct CRecordingCmdUI : CCmdUI {
                void Enable(BOOL bEnable) override { enabled.push_back(bEnable); }
                std::vector<BOOL> enabled;
            } item;
            item.m_nID = indicators[c.nPane];
            EXPECT_TRUE(m_pFrame->OnCmdMsg(item.m_nID, CN_UPDATE_COMMAND_UI, &item, NULL));
            EXPECT_EQ(std::vector<BOOL>{bOn}, item.enabled) << c.text;
        }
    }
}

}
