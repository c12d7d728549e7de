#include "WinApp.h"
#include "ThreadState.h"
#include "Controls.h"

#include <process.h>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread()
    : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_bAutoDelete(TRUE), m_hThread(nullptr), m_nThreadID(0),
      m_msgCur(), m_pfnThreadProc(nullptr), m_pThreadParams(nullptr), m_ptCursorLast{ -1, -1 }, m_nMsgLast(0)
{
}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam) : CWinThread()
{
    m_pfnThreadProc = pfnThreadProc;
    m_pThreadParams = pParam;
}

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr && m_hThread != ::GetCurrentThread())
        ::CloseHandle(m_hThread);
}

void AfxDeleteTempObjects()
{
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CImageList::DeleteTempMap();
}

CWinThread* AfxGetThread()
{
    CWinThread* pThread = AfxGetThreadState()->m_pCurrentWinThread;
    return pThread != nullptr ? pThread : AfxGetApp();
}

namespace
{
// The new thread signals hStarted once it has its state, then waits for
// hGo, so that a thread asked for suspended never runs its code before
// the creator has finished with it. hGo belongs to the new thread.
struct ThreadStartup
{
    CWinThread* pThread;
    HANDLE hStarted;
    HANDLE hGo;
};
}

unsigned __stdcall CWinThread::ThreadEntry(void* pParam)
{
    ThreadStartup* startup = static_cast<ThreadStartup*>(pParam);
    CWinThread* pThread = startup->pThread;
    HANDLE hGo = startup->hGo;
    AfxGetThreadState()->m_pCurrentWinThread = pThread;
    // A message queue before the creator goes on, so PostThreadMessage works.
    MSG msg;
    ::PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    ::SetEvent(startup->hStarted);  // the creator's startup record is gone after this
    ::WaitForSingleObject(hGo, INFINITE);
    ::CloseHandle(hGo);

    UINT nResult;
    if (pThread->m_pfnThreadProc != nullptr)
        nResult = (*pThread->m_pfnThreadProc)(pThread->m_pThreadParams);
    else if (!pThread->InitInstance())
        nResult = pThread->ExitInstance();
    else
        nResult = pThread->Run();
    AfxEndThread(nResult, TRUE);
    return nResult;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    ThreadStartup startup = { this, ::CreateEvent(nullptr, TRUE, FALSE, nullptr),
                              ::CreateEvent(nullptr, TRUE, FALSE, nullptr) };
    if (startup.hStarted == nullptr || startup.hGo == nullptr)
    {
        if (startup.hStarted != nullptr)
            ::CloseHandle(startup.hStarted);
        if (startup.hGo != nullptr)
            ::CloseHandle(startup.hGo);
        return FALSE;
    }
    unsigned threadID = 0;
    m_hThread = (HANDLE)_beginthreadex(lpSecurityAttrs, nStackSize, ThreadEntry, &startup,
                                       dwCreateFlags | CREATE_SUSPENDED, &threadID);
    if (m_hThread == nullptr)
    {
        ::CloseHandle(startup.hStarted);
        ::CloseHandle(startup.hGo);
        return FALSE;
    }
    m_nThreadID = threadID;
    ::ResumeThread(m_hThread);
    ::WaitForSingleObject(startup.hStarted, INFINITE);
    ::CloseHandle(startup.hStarted);
    if (dwCreateFlags & CREATE_SUSPENDED)
        ::SuspendThread(m_hThread);
    ::SetEvent(startup.hGo);
    return TRUE;
}

// Starts the thread held, sets its priority, then lets it go unless the
// caller asked for it suspended.
static CWinThread* StartThread(CWinThread* pThread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                               LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs))
    {
        pThread->Delete();
        return nullptr;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    return StartThread(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    CWinThread* pThread = dynamic_cast<CWinThread*>(pThreadClass->CreateObject());
    if (pThread == nullptr)
        AfxThrowMemoryException();
    return StartThread(pThread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

void AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    AFX_THREAD_STATE* state = AfxGetThreadState();
    CWinThread* pThread = state->m_pCurrentWinThread;
    AfxDeleteTempObjects();
    if (pThread != nullptr && bDelete)
        pThread->Delete();
    state->m_pCurrentWinThread = nullptr;
    if (state->m_hHookCbt != nullptr)
    {
        ::UnhookWindowsHookEx(state->m_hHookCbt);
        state->m_hHookCbt = nullptr;
    }
    _endthreadex(nExitCode);
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd != nullptr)
        return m_pActiveWnd;
    return m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;   // a user-interface thread must say what it does
}

int CWinThread::ExitInstance()
{
    return (int)m_msgCur.wParam;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;)
    {
        while (bIdle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do
        {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL AfxGetMessage(MSG* pMsg)
{
    BOOL bResult = ::GetMessage(pMsg, nullptr, 0, 0);
    if (bResult == -1)
    {
        pMsg->hwnd = nullptr;
        pMsg->message = WM_NULL;
        pMsg->wParam = (WPARAM)-1;
        pMsg->lParam = 0;
        return FALSE;
    }
    return bResult;
}

void AfxRepostQuit(const MSG& msg)
{
    if (msg.message == WM_QUIT)
        ::PostQuitMessage((int)msg.wParam);
}

BOOL CWinThread::PumpMessage()
{
    if (!AfxGetMessage(&m_msgCur))
        return FALSE;
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur))
    {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

// The message goes to the windows from its target up to the main window,
// each of which may take it (accelerators, dialog keys).
BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == nullptr && pMsg->message >= WM_USER)
        return FALSE;   // thread messages are the thread's own business
    CWnd* pMainWnd = GetMainWnd();
    if (CWnd::WalkPreTranslateTree(pMainWnd->GetSafeHwnd(), pMsg))
        return TRUE;
    // A modeless dialog that is not under the main window still gets its keys.
    if (pMainWnd != nullptr)
    {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd != nullptr && pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // A mouse move to where the cursor already was, a paint or the caret's
    // blink is no input: the idle count goes on.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        if (m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y && pMsg->message == m_nMsgLast)
            return FALSE;
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0)
    {
        // Menus and bars of the main window show the state of their commands.
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowVisible())
        {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    if (lCount == 1)
        AfxDeleteTempObjects();
    return FALSE;
}
