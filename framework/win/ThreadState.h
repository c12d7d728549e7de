// What the library keeps per thread: the window being created, the message
// being handled, and the thread object itself.
#pragma once

#include "WinTypes.h"

class CWnd;
class CWinThread;

struct AFX_THREAD_STATE
{
    CWnd* m_pWndInit = nullptr;         // to attach at the next window creation
    CWnd* m_pAlternateWndInit = nullptr; // to attach at a common dialog's first WM_INITDIALOG
    CWnd* m_pWndCreating = nullptr;     // attached, its CreateWindowEx still running
    HHOOK m_hHookCbt = nullptr;
    MSG m_lastSentMsg = {};             // the message the current handler runs for
    CWinThread* m_pCurrentWinThread = nullptr;
    int m_nDisablePumpCount = 0;
    UINT m_nLastHit = 0;
    POINT m_ptCursorLast = { -1, -1 };
    UINT m_nMsgLast = 0;
};

AFX_THREAD_STATE* AfxGetThreadState();
