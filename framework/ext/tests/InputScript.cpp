/*
 * Plays queued input steps into the running message loop. The builder methods store closures; Run
 * then starts a timer whose callback hands each tick to the script in g_pRunning, and that runs
 * one step. Keys and buttons are noted as held when their step runs, so Run can let go of whatever
 * a broken-off script left down.
 */
#include "InputScript.h"

#include "TestApp.h"

#include <algorithm>

namespace {

// Run saves and restores this, so a step may run another script; the outer one stands still until
// the inner one ends.
InputScript* g_pRunning = nullptr;
// Shared by all scripts, because two presses from different scripts can also make a double-click.
DWORD g_dwLastPress = 0;
// A tick is long enough for the loop to take what the last step sent.
const UINT kTickMs = 10;

void SendKeyInput(WORD vk, bool bUp)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &in, sizeof in);
}

}

void SendMouseInput(DWORD dwFlags, CPoint pt)
{
    // Absolute positions are in 65536ths of the screen; rounding up lands
    // on the pixel itself.
    int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = dwFlags;
    if (dwFlags & MOUSEEVENTF_MOVE) {
        in.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        // On a screen 1920 wide, x = 1 gives 67455 / 1920 = 35, which maps back to pixel 1.
        // Rounding down would give 34 and land on pixel 0.
        in.mi.dx = (pt.x * 65536 + cx - 1) / cx;
        in.mi.dy = (pt.y * 65536 + cy - 1) / cy;
    }
    ::SendInput(1, &in, sizeof in);
}

InputScript& InputScript::MoveTo(CPoint pt)
{
    Add([pt] { SendMouseInput(MOUSEEVENTF_MOVE, pt); });
    return *this;
}

InputScript& InputScript::Press()
{
    // Set while queuing, since Run must know before the first step whether to wait.
    m_bPresses = true;
    // The step keeps a pointer to this script, so the object must not move or die before Run.
    Add([this] {
        m_bLeftDown = true;
        g_dwLastPress = ::GetTickCount();
        SendMouseInput(MOUSEEVENTF_LEFTDOWN);
    });
    return *this;
}

InputScript& InputScript::Release()
{
    Add([this] {
        m_bLeftDown = false;
        SendMouseInput(MOUSEEVENTF_LEFTUP);
    });
    return *this;
}

InputScript& InputScript::RightPress()
{
    Add([this] {
        m_bRightDown = true;
        SendMouseInput(MOUSEEVENTF_RIGHTDOWN);
    });
    return *this;
}

InputScript& InputScript::RightRelease()
{
    Add([this] {
        m_bRightDown = false;
        SendMouseInput(MOUSEEVENTF_RIGHTUP);
    });
    return *this;
}

InputScript& InputScript::KeyDown(WORD vk)
{
    Add([this, vk] {
        m_keysDown.push_back(vk);
        SendKeyInput(vk, false);
    });
    return *this;
}

InputScript& InputScript::KeyUp(WORD vk)
{
    Add([this, vk] {
        m_keysDown.erase(std::remove(m_keysDown.begin(), m_keysDown.end(), vk), m_keysDown.end());
        SendKeyInput(vk, true);
    });
    return *this;
}

InputScript& InputScript::Then(std::function<void()> step)
{
    Add(std::move(step));
    return *this;
}

void CALLBACK InputScript::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pRunning != nullptr)
        g_pRunning->Tick();
}

void InputScript::Tick()
{
    if (m_bDone)
        return;
    // The signed difference stays right when the tick count wraps: with a deadline of 10 and a
    // count of 0xFFFFFFF0 it is -26, not yet due.
    if ((LONG)(::GetTickCount() - m_dwDeadline) > 0) {
        // A loop that holds the mouse ends when it loses it.
        m_bTimedOut = m_bDone = true;
        ::ReleaseCapture();
        return;
    }
    // The end is noticed one tick after the last step, which leaves its input time to arrive.
    if (m_nNext == m_steps.size()) {
        m_bDone = true;
        return;
    }
    // The index advances before the call. A step that enters a loop of its own lets the timer in
    // again, and that tick must take the next step.
    m_steps[m_nNext++]();
}

void InputScript::ReleaseHeld()
{
    for (WORD vk : m_keysDown)
        SendKeyInput(vk, true);
    m_keysDown.clear();
    if (m_bLeftDown)
        SendMouseInput(MOUSEEVENTF_LEFTUP);
    if (m_bRightDown)
        SendMouseInput(MOUSEEVENTF_RIGHTUP);
    m_bLeftDown = m_bRightDown = false;
}

bool InputScript::Run(DWORD dwTimeoutMs)
{
    // A press soon after the last one would be taken for a double-click.
    DWORD dwSince = ::GetTickCount() - g_dwLastPress;
    // With a double-click time of 500 and a press 200 ms ago, the wait is 550 - 200 = 350 ms.
    DWORD dwWait = ::GetDoubleClickTime() + 50;
    if (m_bPresses && dwSince < dwWait)
        ::Sleep(dwWait - dwSince);

    m_nNext = 0;
    m_bDone = m_bTimedOut = false;
    m_dwDeadline = ::GetTickCount() + dwTimeoutMs;
    InputScript* pOuter = g_pRunning;
    g_pRunning = this;
    UINT_PTR nTimer = ::SetTimer(NULL, 0, kTickMs, OnTimer);
    // Tick ends a late script itself. The extra second is for the case that no ticks arrive.
    while (!m_bDone && (LONG)(::GetTickCount() - m_dwDeadline) < 1000) {
        MSG msg;
        if (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        } else {
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, kTickMs, QS_ALLINPUT);
        }
    }
    ::KillTimer(NULL, nTimer);
    g_pRunning = pOuter;
    ReleaseHeld();
    PumpWaitingMessages();
    return m_bDone && !m_bTimedOut && m_nNext == m_steps.size();
}
