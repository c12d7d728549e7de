// Command routing through a real frame, view and document made by a
// single-document template from the test program's resources.
#include "TestApp.h"
#include "TestResource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks the way a command travels from the frame through view and document to the application,
// and what menus, status line, title and help show along the way. The fixture has a template open
// a new document, which creates the frame and view; tests then send the frame the messages Windows
// would send. Handlers write a word into the application's log, returned here by reference, so its
// contents tell who ran and in what order. The log is shared by all tests, so the fixture resets
// the application before and after each.
std::vector<std::string>& Log()
{
    return TestApp().log;
}

class CRoutingDoc : public CDocument
{
    // The template is given only the runtime class and creates the object itself, so the class
    // must be able to be made without arguments.
    DECLARE_DYNCREATE(CRoutingDoc)
protected:
    void OnDocCommand() { Log().push_back("doc"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CRoutingDoc, CDocument)

BEGIN_MESSAGE_MAP(CRoutingDoc, CDocument)
    ON_COMMAND(ID_CMD_DOC, OnDocCommand)
END_MESSAGE_MAP()

class CRoutingView : public CView
{
    DECLARE_DYNCREATE(CRoutingView)
public:
    void OnDraw(CDC*) override {}
    int initialUpdates = 0;
    void OnInitialUpdate() override { ++initialUpdates; CView::OnInitialUpdate(); }
protected:
    void OnViewCommand() { Log().push_back("view"); }
    // Sets three things at once, enabled, checked and text, each of which the menu test reads back
    // from the real menu.
    void OnUpdateViewCommand(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(1);
        pCmdUI->SetText("View (checked)");
    }
    // The update handler below keeps the command disabled, so this text in the log would mean that
    // the frame ran it regardless.
    void OnDisabledCommand() { Log().push_back("disabled ran"); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    // One handler serves the whole range and is told which id came, so 32781 logs "range 32781".
    void OnRange(UINT nID) { Log().push_back("range " + std::to_string(nID)); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CRoutingView, CView)

BEGIN_MESSAGE_MAP(CRoutingView, CView)
    ON_COMMAND(ID_CMD_VIEW, OnViewCommand)
    ON_UPDATE_COMMAND_UI(ID_CMD_VIEW, OnUpdateViewCommand)
    ON_COMMAND(ID_CMD_DISABLED, OnDisabledCommand)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabled)
    ON_COMMAND_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, OnRange)
END_MESSAGE_MAP()

class CRoutingFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CRoutingFrame)
protected:
    void OnFrameCommand() { Log().push_back("frame"); }
    // Handles an id the view handles too; it shows up in the log only if the frame is asked before
    // the view.
    void OnViewCommandInFrame() { Log().push_back("frame got the view's command"); }
    // This id is the first item of the "Sub" popup, and disabling it greys the popup's own entry
    // in the menu above.
    void OnUpdateSub(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CRoutingFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CRoutingFrame, CFrameWnd)
    ON_COMMAND(ID_CMD_FRAME, OnFrameCommand)
    ON_COMMAND(ID_CMD_VIEW, OnViewCommandInFrame)
    ON_UPDATE_COMMAND_UI(ID_CMD_SUB, OnUpdateSub)
END_MESSAGE_MAP()

class RoutingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestApp().Reset();
        // Never handed to the application, so the fixture owns the template and deletes it.
        templ = new CSingleDocTemplate(IDR_ROUTING, RUNTIME_CLASS(CRoutingDoc), RUNTIME_CLASS(CRoutingFrame),
                                       RUNTIME_CLASS(CRoutingView));
        // Must be set before the document is opened, since opening it shows the frame.
        TestApp().m_nCmdShow = SW_SHOWNORMAL;
        // Without a path the template starts a new, untitled document.
        doc = templ->OpenDocumentFile(nullptr);
        ASSERT_NE(nullptr, doc);
        POSITION pos = doc->GetFirstViewPosition();
        // The cast holds because the template was given this view class and the document has just
        // the one view.
        view = static_cast<CRoutingView*>(doc->GetNextView(pos));
        frame = view->GetParentFrame();
        ASSERT_NE(nullptr, frame);
    }
    void TearDown() override
    {
        // The closing test clears the pointer, and a failed set-up leaves it null; either way
        // there is nothing to destroy.
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        TestApp().m_pMainWnd = nullptr;
        PumpPending();  // and the quit message the main window left
        // Comes after the frame has gone, and its document with it, as the document refers to its
        // template.
        delete templ;
        TestApp().Reset();
    }
    UINT MenuState(UINT nID) { return ::GetMenuState(::GetSubMenu(::GetMenu(frame->m_hWnd), 0), nID, MF_BYCOMMAND); }
    // A popup entry has no command id of its own to look up, so it can only be found by position.
    UINT MenuStateAt(UINT nPos) { return ::GetMenuState(::GetSubMenu(::GetMenu(frame->m_hWnd), 0), nPos, MF_BYPOSITION); }
    // Sends what Windows sends just before a popup opens. The update handlers run in answer to it,
    // so menu states read earlier are still those of the resource.
    void InitPopup()
    {
        HMENU popup = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
        frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup, MAKELPARAM(0, FALSE));
    }

    CSingleDocTemplate* templ = nullptr;
    // Document, view and frame belong to the framework and end with the frame's window; these are
    // borrowed pointers.
    CDocument* doc = nullptr;
    CRoutingView* view = nullptr;
    CFrameWnd* frame = nullptr;
};
}

TEST_F(RoutingTest, TheTemplateMakesFrameViewAndDocumentFromTheResources)
{
    EXPECT_EQ(frame, TestApp().m_pMainWnd);
    EXPECT_EQ(view, frame->GetActiveView());
    EXPECT_EQ(doc, frame->GetActiveDocument());
    EXPECT_EQ(1, view->initialUpdates);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_NE(nullptr, ::GetMenu(frame->m_hWnd));
    EXPECT_NE(nullptr, frame->m_hAccelTable);
    CString title;
    frame->GetWindowText(title);
    EXPECT_STREQ("Routing Test - Untitled", (LPCTSTR)title);
    // The frame's layout finds the window that fills its remaining space by this id.
    EXPECT_EQ(AFX_IDW_PANE_FIRST, view->GetDlgCtrlID());
    // The view's client area is the frame's: its border lies outside.
    CRect client, viewClient;
    frame->GetClientRect(&client);
    view->GetClientRect(&viewClient);
    EXPECT_EQ(client.Width(), viewClient.Width());
    EXPECT_EQ(client.Height(), viewClient.Height());
}

TEST_F(RoutingTest, CommandsGoToViewThenDocumentThenFrameThenApplication)
{
    struct Case { UINT id; std::vector<std::string> expected; } cases[] = {
        { ID_CMD_VIEW, { "view" } },    // the frame's handler for it never runs
        { ID_CMD_DOC, { "doc" } },
        { ID_CMD_FRAME, { "frame" } },
        { ID_CMD_APP, { "app" } },
        { ID_CMD_NONE, {} },
        { 32781, { "range 32781" } },
    };
    for (const Case& c : cases)
    {
        // Each case starts from an empty log; SendMessage returns only when the handler has run,
        // so the log is complete when compared.
        Log().clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(c.expected, Log()) << c.id;
    }
}

TEST_F(RoutingTest, ADisabledCommandDoesNotRunFromMenuOrAccelerator)
{
    // The high word tells the source of the command: 0 for a menu, 1 for an accelerator. Both must
    // ask the update handler first.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_DISABLED, 0), 0);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_DISABLED, 1), 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(RoutingTest, MenuItemsShowTheStateTheirUpdateHandlersGive)
{
    InitPopup();
    EXPECT_EQ(0u, MenuState(ID_CMD_VIEW) & MF_GRAYED);
    EXPECT_NE(0u, MenuState(ID_CMD_VIEW) & MF_CHECKED);
    char text[64] = "";
    ::GetMenuString(::GetSubMenu(::GetMenu(frame->m_hWnd), 0), ID_CMD_VIEW, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ("View (checked)", text);
    EXPECT_EQ(0u, MenuState(ID_CMD_DOC) & MF_GRAYED);       // has a handler
    EXPECT_NE(0u, MenuState(ID_CMD_NONE) & MF_GRAYED);      // has none
    EXPECT_NE(0u, MenuState(ID_CMD_DISABLED) & MF_GRAYED);  // its handler says so
    EXPECT_NE(0u, MenuStateAt(9) & MF_GRAYED);     // "Sub": its first item's handler disables the popup
    EXPECT_EQ(0u, MenuStateAt(10) & MF_GRAYED);    // a popup is never disabled for lack of a handler
}

TEST_F(RoutingTest, TheStatusLineShowsTheTrackedCommandsPrompt)
{
    CStatic status;
    CRect rect(0, 0, 200, 20);
    // A plain static control passes for the status bar, because the frame looks for its message
    // line by this id.
    ASSERT_TRUE(status.Create("", WS_CHILD | WS_VISIBLE, rect, frame, AFX_IDW_STATUS_BAR));
    HMENU popup = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);

    // The selection alone only notes the command; the prompt appears with the idle message that
    // follows.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_CMD_VIEW, MF_HILITE), (LPARAM)popup);
    frame->SendMessage(WM_ENTERIDLE, MSGF_MENU, 0);
    CString text;
    status.GetWindowText(text);
    EXPECT_STREQ("Runs in the view", (LPCTSTR)text);    // the first line of the command's string

    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_CMD_FRAME, MF_HILITE), (LPARAM)popup);
    frame->SendMessage(WM_ENTERIDLE, MSGF_MENU, 0);
    status.GetWindowText(text);
    EXPECT_STREQ("Runs in the frame", (LPCTSTR)text);

    // Help while an item is tracked asks for that command's help.
    frame->SendMessage(WM_COMMAND, ID_HELP, 0);
    ASSERT_EQ(1u, TestApp().helps.size());
    EXPECT_EQ((DWORD_PTR)(HID_BASE_COMMAND + ID_CMD_FRAME), TestApp().helps[0].data);

    // Flags of 0xFFFF with no menu mean that the menu has closed. The idle text returns at once,
    // with no idle message needed.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    status.GetWindowText(text);
    EXPECT_STREQ("Ready", (LPCTSTR)text);
    EXPECT_EQ((UINT)AFX_IDS_IDLEMESSAGE, frame->m_nIDLastMessage);

    frame->SendMessage(WM_COMMAND, ID_HELP, 0);
    ASSERT_EQ(2u, TestApp().helps.size());
    // With no command tracked, help falls back to the frame's own resource id.
    EXPECT_EQ((DWORD_PTR)(HID_BASE_RESOURCE + IDR_ROUTING), TestApp().helps[1].data);
    EXPECT_EQ((UINT)HELP_CONTEXT, TestApp().helps[1].command);
    status.DestroyWindow();
}

TEST_F(RoutingTest, IdleUpdatesReachTheFramesWindowsAndTheTitleFollowsTheDocument)
{
    doc->SetTitle("Renamed");
    // The new title reaches the caption during idle processing, so without this call the old one
    // could still be there.
    TestApp().OnIdle(0);
    CString title;
    frame->GetWindowText(title);
    EXPECT_STREQ("Routing Test - Renamed", (LPCTSTR)title);
}

TEST_F(RoutingTest, MessageBoxesGoThroughTheApplication)
{
    TestApp().answer = IDNO;
    // No help id is passed, so the id of the prompt serves as one; the call with 77 below shows
    // that a given id is used instead.
    EXPECT_EQ(IDNO, AfxMessageBox(IDS_PROMPT_TEST, MB_YESNO));
    ASSERT_EQ(1u, TestApp().boxes.size());
    EXPECT_EQ("Prompt with an id", TestApp().boxes[0].text);
    EXPECT_EQ((UINT)MB_YESNO, TestApp().boxes[0].type);
    EXPECT_EQ((UINT)IDS_PROMPT_TEST, TestApp().boxes[0].promptId);    // its own help id
    EXPECT_EQ(IDNO, AfxMessageBox("Plain text", MB_YESNO, 77));
    EXPECT_EQ(77u, TestApp().boxes[1].promptId);
}

TEST_F(RoutingTest, ClosingTheMainFrameEndsItsDocumentAndPostsQuit)
{
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(frame->m_hWnd));
    // Keeps TearDown from destroying the frame a second time.
    frame = nullptr;
    EXPECT_EQ(nullptr, TestApp().m_pMainWnd);
    MSG msg;
    // Also takes the quit out of the queue, where it could end a later test's message loop.
    EXPECT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(nullptr, templ->GetFirstDocPosition());
}
