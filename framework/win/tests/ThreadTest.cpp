// Message loops: idle processing with its count and its stop, a
// user-interface thread with its own window, and a worker that sends to it.
#include "TestApp.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace
{
const UINT WM_INPUT_LIKE = WM_APP + 10;
const UINT WM_ASK = WM_APP + 11;

std::mutex g_lock;

// Wants idle time for counts 0 to 2 and stops at 3.
class CIdleThread : public CWinThread
{
    DECLARE_DYNCREATE(CIdleThread)
public:
    BOOL InitInstance() override { return TRUE; }
    BOOL OnIdle(LONG lCount) override
    {
        std::lock_guard<std::mutex> lock(g_lock);
        counts.push_back(lCount);
        return lCount < 3;
    }
    int ExitInstance() override { exited = true; return CWinThread::ExitInstance(); }
    std::vector<LONG> Counts()
    {
        std::lock_guard<std::mutex> lock(g_lock);
        return counts;
    }
    std::vector<LONG> counts;
    bool exited = false;
};

IMPLEMENT_DYNCREATE(CIdleThread, CWinThread)

class CAskWnd : public CWnd
{
public:
    DWORD answeredOn = 0;
protected:
    LRESULT OnAsk(WPARAM wParam, LPARAM)
    {
        answeredOn = ::GetCurrentThreadId();
        return (LRESULT)wParam * 2;
    }
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAskWnd, CWnd)
    ON_MESSAGE(WM_ASK, OnAsk)
END_MESSAGE_MAP()

// A thread with a window of its own; it ends when the window goes.
class CWindowThread : public CWinThread
{
    DECLARE_DYNCREATE(CWindowThread)
public:
    BOOL InitInstance() override
    {
        CAskWnd* wnd = new CAskWnd;
        LPCTSTR cls = AfxRegisterWndClass(0);
        if (!wnd->CreateEx(0, cls, "Asked", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = wnd;
        window = wnd->m_hWnd;
        ::SetEvent(ready);
        return TRUE;
    }
    int ExitInstance() override
    {
        exitedWithoutWindow = m_pMainWnd == nullptr;
        return 11;
    }
    HANDLE ready = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HWND window = nullptr;
    bool exitedWithoutWindow = false;
};

IMPLEMENT_DYNCREATE(CWindowThread, CWinThread)

struct WorkerJob
{
    HWND target;
    LRESULT answer;
};

UINT AskFromWorker(LPVOID pParam)
{
    WorkerJob* job = static_cast<WorkerJob*>(pParam);
    job->answer = ::SendMessage(job->target, WM_ASK, 21, 0);
    return 5;
}

template <class T>
T* StartSuspended(CRuntimeClass* pClass)
{
    T* thread = static_cast<T*>(AfxBeginThread(pClass, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (thread != nullptr)
        thread->m_bAutoDelete = FALSE;  // the test reads it after the end
    return thread;
}

bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 500; ++i)
    {
        if (done())
            return true;
        ::Sleep(10);
    }
    return done();
}
}

TEST(MessageLoop, IdleCountsUpUntilDoneAndStartsAgainAfterInput)
{
    CIdleThread* thread = StartSuspended<CIdleThread>(RUNTIME_CLASS(CIdleThread));
    ASSERT_NE(nullptr, thread);
    thread->ResumeThread();
    ASSERT_TRUE(WaitFor([&] { return thread->Counts().size() >= 4; }));
    ::Sleep(50);    // no more idle calls come without a message
    EXPECT_EQ((std::vector<LONG>{ 0, 1, 2, 3 }), thread->Counts());

    thread->PostThreadMessage(WM_INPUT_LIKE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return thread->Counts().size() >= 8; }));
    ::Sleep(50);
    EXPECT_EQ((std::vector<LONG>{ 0, 1, 2, 3, 0, 1, 2, 3 }), thread->Counts());

    // WM_QUIT ends the loop; its code is the thread's.
    thread->PostThreadMessage(WM_QUIT, 7, 0);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread->m_hThread, 5000));
    DWORD code = 0;
    ::GetExitCodeThread(thread->m_hThread, &code);
    EXPECT_EQ(7u, code);
    EXPECT_TRUE(thread->exited);
    delete thread;
}

TEST(MessageLoop, AWorkerSendsToAUserInterfaceThreadAndWaitsForTheAnswer)
{
    CWindowThread* ui = StartSuspended<CWindowThread>(RUNTIME_CLASS(CWindowThread));
    ASSERT_NE(nullptr, ui);
    ui->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(ui->ready, 5000));

    // The window's object is found from any thread.
    CAskWnd* wnd = dynamic_cast<CAskWnd*>(CWnd::FromHandlePermanent(ui->window));
    ASSERT_NE(nullptr, wnd);

    WorkerJob job = { ui->window, 0 };
    CWinThread* worker = AfxBeginThread(AskFromWorker, &job, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, worker);
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(worker->m_hThread, 5000));
    DWORD code = 0;
    ::GetExitCodeThread(worker->m_hThread, &code);
    EXPECT_EQ(5u, code);
    EXPECT_EQ(42, job.answer);
    EXPECT_EQ(ui->m_nThreadID, wnd->answeredOn);  // handled on the window's own thread
    delete worker;

    // Closing the window ends its thread.
    ::PostMessage(ui->window, WM_CLOSE, 0, 0);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(ui->m_hThread, 5000));
    ::GetExitCodeThread(ui->m_hThread, &code);
    EXPECT_EQ(11u, code);
    EXPECT_TRUE(ui->exitedWithoutWindow);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(ui->window));
    ::CloseHandle(ui->ready);
    delete ui;
}

TEST(MessageLoop, TheApplicationsIdleDeletesTemporaryObjects)
{
    HWND desktop = ::GetDesktopWindow();
    CWnd* temp = CWnd::FromHandle(desktop);
    EXPECT_EQ(temp, CWnd::FromHandle(desktop));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(desktop));
    EXPECT_TRUE(TestApp().OnIdle(0));   // first pass: user-interface updates, more to do
    EXPECT_FALSE(TestApp().OnIdle(1));  // second: temporary objects go, nothing more
    CWnd* again = CWnd::FromHandle(desktop);
    EXPECT_EQ(desktop, again->m_hWnd);
    EXPECT_TRUE(::IsWindow(desktop));
}
