// Shift+F1 help mode on a real frame: the messages that a person's click,
// key or menu choice would bring are posted before the mode starts, so the
// mode's own loop reads them and no test waits.
#include "TestApp.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const UINT kFrameHelpId = 300;
const UINT kCommandId = 32900;
const DWORD kPaneContext = HID_BASE_COMMAND + 4711;

// A child that names its own help context, as a bar names its buttons'.
class CAnsweringPane : public CWnd
{
protected:
    LRESULT OnHelpHitTest(WPARAM, LPARAM) { return kPaneContext; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAnsweringPane, CWnd)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

class CHelpFrame : public CFrameWnd
{
public:
    int commandsRun = 0;

protected:
    void OnTheCommand() { ++commandsRun; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpFrame, CFrameWnd)
    ON_COMMAND(kCommandId, OnTheCommand)
END_MESSAGE_MAP()

class HelpModeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestApp().Reset();
        frame = new CHelpFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Help", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
        frame->m_nIDHelp = kFrameHelpId;
        ASSERT_TRUE(answering.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), frame, 101));
        ASSERT_TRUE(plain.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(200, 10, 300, 60), frame, 102));
        PumpPending();
    }
    void TearDown() override
    {
        if (::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();     // the frame deletes itself
        PumpPending();
        TestApp().Reset();
    }
    // Posts what the person would do, then enters the mode through its command.
    void RunHelpMode(UINT message, WPARAM wParam, LPARAM lParam)
    {
        frame->PostMessage(message, wParam, lParam);
        frame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    }
    CHelpFrame* frame = nullptr;
    CAnsweringPane answering;
    CWnd plain;
};
}

TEST_F(HelpModeTest, AClickExplainsWhatLiesUnderIt)
{
    struct Case { const char* name; POINT client; DWORD context; } cases[] = {
        { "a window that names its context", { 50, 30 }, kPaneContext },
        { "a window that does not", { 250, 30 }, HID_BASE_RESOURCE + kFrameHelpId },
        { "the frame's own client area", { 150, 200 }, HID_BASE_RESOURCE + kFrameHelpId },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestApp().helps.clear();
        RunHelpMode(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.client.x, c.client.y));
        ASSERT_EQ(1u, TestApp().helps.size());
        EXPECT_EQ((UINT)HELP_CONTEXT, TestApp().helps[0].command);
        EXPECT_EQ((DWORD_PTR)c.context, TestApp().helps[0].data);
        EXPECT_FALSE(TestApp().m_bHelpMode);
        EXPECT_EQ(nullptr, ::GetCapture());
    }
}

TEST_F(HelpModeTest, EscapeOrARightClickLeavesWithoutHelp)
{
    struct Case { const char* name; UINT message; WPARAM wParam; } cases[] = {
        { "escape", WM_KEYDOWN, VK_ESCAPE },
        { "right click", WM_RBUTTONDOWN, MK_RBUTTON },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RunHelpMode(c.message, c.wParam, MAKELPARAM(50, 30));
        EXPECT_TRUE(TestApp().helps.empty());
        EXPECT_FALSE(TestApp().m_bHelpMode);
        EXPECT_EQ(nullptr, ::GetCapture());
    }
}

TEST_F(HelpModeTest, AMenuCommandIsExplainedNotRun)
{
    RunHelpMode(WM_COMMAND, kCommandId, 0);
    ASSERT_EQ(1u, TestApp().helps.size());
    EXPECT_EQ((DWORD_PTR)(HID_BASE_COMMAND + kCommandId), TestApp().helps[0].data);
    EXPECT_EQ(0, frame->commandsRun);
    EXPECT_FALSE(TestApp().m_bHelpMode);

    frame->SendMessage(WM_COMMAND, kCommandId);     // out of the mode it runs again
    EXPECT_EQ(1, frame->commandsRun);
    EXPECT_EQ(1u, TestApp().helps.size());
}
