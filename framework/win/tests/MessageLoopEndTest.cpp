// How the library's message loops end: on a quit and when the system fails
// to give a message (GetMessage answers -1). The outermost loop, the
// thread's pump, ends its thread; a loop inside another (a modal dialog's,
// the frame's help mode) stops and gives a quit back to the outer loop.
// Each loop here has a timer that ends it after a few seconds should it run
// on, so that a failing test ends.
#include "FailingGetMessage.h"
#include "TestApp.h"
#include "TestResource.h"

#include <gtest/gtest.h>

namespace
{
const UINT kSafetyMs = 3000;
const int kQuitCode = 7;

// How a nested loop is stopped: GetMessage failing once, or a quit posted
// before the loop reads its first message.
struct StopCase
{
    const char* name;
    bool bFail;
};

void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

void Stop(const StopCase& c)
{
    if (c.bFail)
        FailNextGetMessage();
    else
        ::PostQuitMessage(kQuitCode);
}

class CFailingThread : public CWinThread
{
    DECLARE_DYNCREATE(CFailingThread)
public:
    BOOL InitInstance() override
    {
        FailNextGetMessage();
        return TRUE;
    }
};

IMPLEMENT_DYNCREATE(CFailingThread, CWinThread)

TEST(MessageLoopEnd, ThreadPumpEndsItsThreadWhenGetMessageFails)
{
    CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CFailingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, thread);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    DWORD dwWait = ::WaitForSingleObject(thread->m_hThread, kSafetyMs);
    if (dwWait != WAIT_OBJECT_0)
    {
        thread->PostThreadMessage(WM_QUIT, 0, 0);
        ::WaitForSingleObject(thread->m_hThread, 5000);
    }
    EXPECT_EQ(WAIT_OBJECT_0, dwWait) << "the pump ran on after the failure";
    DWORD dwCode = 0;
    ::GetExitCodeThread(thread->m_hThread, &dwCode);
    EXPECT_EQ((DWORD)-1, dwCode);
    delete thread;
}

// A modal dialog stopped from its own initialisation.
class CStoppedDlg : public CDialog
{
public:
    explicit CStoppedDlg(const StopCase& stop) : CDialog(IDD_LISTS), m_stop(stop) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetTimer(1, kSafetyMs, nullptr);
        Stop(m_stop);
        return TRUE;
    }
    bool m_bSafetyFired = false;

protected:
    void OnTimer(UINT_PTR)
    {
        m_bSafetyFired = true;
        EndDialog(IDCANCEL);
    }
    StopCase m_stop;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStoppedDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class NestedLoopEndTest : public testing::TestWithParam<StopCase>
{
protected:
    void SetUp() override { TestApp().Reset(); }
    void TearDown() override
    {
        TakePendingQuit();
        FailNextGetMessage(0);
        TestApp().Reset();
    }
    // What the outer loop finds afterwards: the quit's code, or -1.
    int ExpectedQuit() const { return GetParam().bFail ? -1 : kQuitCode; }
};

TEST_P(NestedLoopEndTest, ModalDialogStopsAndLeavesTheQuitToTheOuterLoop)
{
    CStoppedDlg dlg(GetParam());
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_FALSE(dlg.m_bSafetyFired);
    EXPECT_EQ(0, PendingGetMessageFailures());
    EXPECT_EQ(ExpectedQuit(), TakePendingQuit());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

bool g_bHelpSafetyFired = false;

void CALLBACK EndHelpMode(HWND, UINT, UINT_PTR, DWORD)
{
    g_bHelpSafetyFired = true;
    AfxGetApp()->m_bHelpMode = FALSE;
}

TEST_P(NestedLoopEndTest, HelpModeStopsAndLeavesTheQuitToTheOuterLoop)
{
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Help", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    PumpPending();
    g_bHelpSafetyFired = false;
    UINT_PTR nTimer = ::SetTimer(nullptr, 0, kSafetyMs, EndHelpMode);
    Stop(GetParam());
    frame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    ::KillTimer(nullptr, nTimer);
    EXPECT_FALSE(g_bHelpSafetyFired);
    EXPECT_EQ(0, PendingGetMessageFailures());
    EXPECT_FALSE(AfxGetApp()->m_bHelpMode);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(TestApp().helps.empty()) << "nothing was chosen";
    EXPECT_EQ(ExpectedQuit(), TakePendingQuit());
    frame->DestroyWindow();
    PumpPending();
}

INSTANTIATE_TEST_SUITE_P(Ways, NestedLoopEndTest,
                         testing::Values(StopCase{ "GetMessageFails", true }, StopCase{ "QuitPosted", false }),
                         [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });
}
