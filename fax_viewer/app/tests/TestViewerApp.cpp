/*
 * Lets tests run the viewer's application object with real input and without waiting on message
 * boxes. One global object is constructed before main, and the environment initialises MFC before
 * the first test. TestApp hands out that same object, so recorded boxes and settings last from
 * test to test until they are cleared. Clicks and keys enter the system's input queue, and windows
 * see them only when messages are dispatched, as PumpUntil does.
 */
#include "TestViewerApp.h"

#include <gtest/gtest.h>

namespace
{
CTestViewerApp theApp;

class ViewerEnvironment : public testing::Environment
{
public:
    void SetUp() override { AfxWinInit(::GetModuleHandle(nullptr), nullptr, (LPTSTR) "", SW_SHOWNORMAL); }
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new ViewerEnvironment);

void SendMouse(DWORD dwFlags, LONG dx = 0, LONG dy = 0)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = dwFlags;
    in.mi.dx = dx;
    in.mi.dy = dy;
    ::SendInput(1, &in, sizeof in);
}

void SendKey(WORD vk, DWORD dwFlags)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = dwFlags;
    ::SendInput(1, &in, sizeof in);
}
}

CTestViewerApp& TestApp()
{
    return theApp;
}

int CTestViewerApp::DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT)
{
    boxes.push_back(lpszPrompt);
    return IDOK;
}

void CTestViewerApp::ForgetSettings()
{
    m_settings = ViewerSettings();
    m_bSettingsLoaded = FALSE;
    m_nClipboardFormat = 0;
    m_nDirChangeMessage = 0;
    m_bNoFrame = FALSE;
    delete m_pRecentFileList;
    // The CWinApp destructor deletes this list too, so a pointer left behind would be deleted
    // twice.
    m_pRecentFileList = nullptr;
}

int CTestViewerApp::GetScreenWidth()
{
    return nScreenWidth != 0 ? nScreenWidth : CFaxViewerApp::GetScreenWidth();
}

bool PumpUntil(const std::function<bool()>& done, DWORD dwTimeoutMs)
{
    DWORD dwStart = ::GetTickCount();
    while (!done())
    {
        // Unsigned subtraction gives the right elapsed time even when the tick count wraps to
        // zero.
        if (::GetTickCount() - dwStart > dwTimeoutMs)
            return false;
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void ClickAt(POINT pt)
{
    // Absolute positions are in 65536ths of the screen; rounding up lands
    // on the pixel itself.
    int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    // On a 1920-pixel screen x = 100 becomes 3414, which maps back to 100.02; rounded down, 3413
    // would map to 99.99 and so to pixel 99.
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (pt.x * 65536 + cx - 1) / cx, (pt.y * 65536 + cy - 1) / cy);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void PressKey(WORD vk)
{
    SendKey(vk, 0);
    SendKey(vk, KEYEVENTF_KEYUP);
}

POINT CentreOf(HWND hWnd)
{
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    POINT pt = { (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
    return pt;
}

CString TempFile(LPCTSTR lpszName)
{
    TCHAR folder[MAX_PATH];
    ::GetTempPath(MAX_PATH, folder);
    return CString(folder) + lpszName;
}
