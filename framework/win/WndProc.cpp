// The window procedure shared by all windows with an object, the creation
// hook that attaches an object before the window's first message, and the
// library's window classes.
#include "Wnd.h"
#include "ThreadState.h"
#include "WinApp.h"

#include <cstdio>
#include <mutex>

// Messages for a window with an object reach AfxWndProc, which finds the object by handle and
// passes it to AfxCallWndProc; that notes the message in the thread's state, runs WindowProc and
// catches a CException. A window joins this path while it is created: AfxHookWindowCreate leaves
// the object in the thread's state, the CBT hook attaches it and swaps the window procedure, and
// AfxUnhookWindowCreate reports whether that happened. The two calls must therefore bracket the
// creation on one thread. The classes registered here start with DefWindowProc and depend on the
// hook to replace it.
AFX_THREAD_STATE* AfxGetThreadState()
{
    static thread_local AFX_THREAD_STATE state;
    return &state;
}

const MSG* AfxGetCurrentMessage()
{
    return &AfxGetThreadState()->m_lastSentMsg;
}

const MSG* CWnd::GetCurrentMessage()
{
    return AfxGetCurrentMessage();
}

// A handler's exception must not unwind through the system's frames.
static LRESULT ReportHandlerException(CException* e, UINT nMsg)
{
    TCHAR text[512] = _T("");
    if (!e->GetErrorMessage(text, 512) || text[0] == 0)
        lstrcpyn(text, _T("An unexpected error occurred."), 512);
    if (dynamic_cast<CUserException*>(e) == nullptr)   // user exceptions were reported already
        AfxMessageBox(text, MB_ICONEXCLAMATION);
    e->Delete();
    // Returning -1 from WM_CREATE makes the system destroy the window and fail the creation; other
    // messages get 0.
    return nMsg == WM_CREATE ? -1 : 0;
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* state = AfxGetThreadState();
    // A handler may send further messages that pass through here before this one is done, so the
    // outer message is put back afterwards, even when an exception was caught.
    MSG saved = state->m_lastSentMsg;
    state->m_lastSentMsg.hwnd = hWnd;
    state->m_lastSentMsg.message = nMsg;
    state->m_lastSentMsg.wParam = wParam;
    state->m_lastSentMsg.lParam = lParam;

    LRESULT lResult = 0;
    try
    {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    }
    catch (CException* e)
    {
        lResult = ReportHandlerException(e, nMsg);
    }
    state->m_lastSentMsg = saved;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// The object is attached before the procedure is swapped, so AfxWndProc can find it from its first
// message on. The old procedure is kept unless it is AfxWndProc already, since storing that would
// lead default handling back to AfxWndProc.
static void AttachCreatedWindow(CWnd* pWnd, HWND hWnd)
{
    pWnd->Attach(hWnd);
    pWnd->PreSubclassWindow();
    WNDPROC* super = pWnd->GetSuperWndProcAddr();
    WNDPROC old = (WNDPROC)::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    if (old != AfxWndProc)
        *super = old;
}

// Windows the system makes for a thread on its own (input method windows)
// while our window is being created; they are never the one we wait for.
static bool IsSystemHelperWindow(const CBT_CREATEWND* create)
{
    LPCTSTR cls = create->lpcs->lpszClass;
    if (cls == nullptr || IS_INTRESOURCE(cls))
        return false;
    return lstrcmpi(cls, _T("IME")) == 0 || lstrcmpi(cls, _T("MSCTFIME UI")) == 0;
}

static LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* state = AfxGetThreadState();
    if (code == HCBT_CREATEWND && state->m_pWndInit != nullptr && !IsSystemHelperWindow((CBT_CREATEWND*)lParam))
    {
        CWnd* pWnd = state->m_pWndInit;
        // Cleared before attaching, so that a window made from inside PreSubclassWindow is not
        // taken for this one.
        state->m_pWndInit = nullptr;
        AttachCreatedWindow(pWnd, (HWND)wParam);
        state->m_pWndCreating = pWnd;
    }
    return ::CallNextHookEx(state->m_hHookCbt, code, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd)
{
    AFX_THREAD_STATE* state = AfxGetThreadState();
    if (state->m_hHookCbt == nullptr)
        state->m_hHookCbt = ::SetWindowsHookEx(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    state->m_pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    AFX_THREAD_STATE* state = AfxGetThreadState();
    state->m_pWndCreating = nullptr;
    if (state->m_pWndInit != nullptr)
    {
        state->m_pWndInit = nullptr;
        return FALSE;   // the window was never created
    }
    return TRUE;
}

const TCHAR AFX_WND_CLASS[] = _T("AfxWnd");
const TCHAR AFX_WNDFRAMEORVIEW_CLASS[] = _T("AfxFrameOrView");
const TCHAR AFX_WNDCONTROLBAR_CLASS[] = _T("AfxControlBar");

// A class name that exists already counts as success, whatever settings it was registered with.
BOOL AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASS existing;
    if (::GetClassInfo(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClass(lpWndClass) != 0;
}

static std::mutex g_classLock;

BOOL AfxDeferRegisterClass(LONG fToRegister)
{
    std::lock_guard<std::mutex> lock(g_classLock);
    static LONG registered = 0;
    // Bits registered earlier drop out; the lock guards this record as well as the registration.
    fToRegister &= ~registered;
    if (fToRegister == 0)
        return TRUE;

    WNDCLASS wc = {};
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    BOOL ok = TRUE;
    if (fToRegister & AFX_WND_REG)
    {
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = AFX_WND_CLASS;
        ok = ok && AfxRegisterClass(&wc);
    }
    if (fToRegister & AFX_WNDFRAMEORVIEW_REG)
    {
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = AFX_WNDFRAMEORVIEW_CLASS;
        ok = ok && AfxRegisterClass(&wc);
        // The same structure serves the next class, which must not inherit this brush.
        wc.hbrBackground = nullptr;
    }
    if (fToRegister & AFX_WNDCONTROLBAR_REG)
    {
        wc.style = 0;
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        wc.lpszClassName = AFX_WNDCONTROLBAR_CLASS;
        ok = ok && AfxRegisterClass(&wc);
        wc.hbrBackground = nullptr;
    }
    if (fToRegister & AFX_WNDCOMMCTLS_REG)
        ::InitCommonControls();
    // After a failure no bit is recorded, so the next call tries the whole set again and
    // AfxRegisterClass passes over the classes that did succeed.
    if (ok)
        registered |= fToRegister;
    return ok;
}

// The name is built from the instance and the four arguments, so equal arguments lead to the class
// made before. The next call on the same thread overwrites the returned text.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // One class per combination; the name lives as long as the thread does.
    static thread_local TCHAR name[96];
    std::snprintf(name, sizeof(name), "Afx:%p:%x:%p:%p:%p", (void*)AfxGetInstanceHandle(), nClassStyle,
                  (void*)hCursor, (void*)hbrBackground, (void*)hIcon);
    WNDCLASS wc = {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = name;
    std::lock_guard<std::mutex> lock(g_classLock);
    if (!AfxRegisterClass(&wc))
        AfxThrowResourceException();
    return name;
}
