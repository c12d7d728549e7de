// Real input for window tests: SendInput from a timer on the test's own
// thread, one step per tick. A step therefore reaches whatever loop runs at
// that moment, a mouse-tracking loop included (it dispatches the timer), and
// a script that does not end in time is broken off instead of waited for.
#pragma once

#include "FrameworkWin.h"

#include <functional>
#include <vector>

class InputScript {
public:
    InputScript& MoveTo(CPoint pt);
    InputScript& Press();
    InputScript& Release();
    InputScript& Click() { return Press().Release(); }
    InputScript& DoubleClick() { return Click().Click(); }
    InputScript& RightPress();
    InputScript& RightRelease();
    InputScript& KeyDown(WORD vk);
    InputScript& KeyUp(WORD vk);
    InputScript& Key(WORD vk) { return KeyDown(vk).KeyUp(vk); }
    // Runs on this thread between two inputs (checks while a loop runs).
    InputScript& Then(std::function<void()> step);

    // Runs the steps while pumping this thread's messages; false when they
    // did not end within the time. Keys and buttons left down go up.
    bool Run(DWORD dwTimeoutMs = 5000);

private:
    void Add(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    void Tick();
    void ReleaseHeld();
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);

    std::vector<std::function<void()>> m_steps;
    size_t m_nNext = 0;
    bool m_bDone = false;
    bool m_bTimedOut = false;
    DWORD m_dwDeadline = 0;
    std::vector<WORD> m_keysDown;
    bool m_bLeftDown = false;
    bool m_bRightDown = false;
    bool m_bPresses = false;
};

// Sends one mouse input: a move to pt (screen) when flags has
// MOUSEEVENTF_MOVE, buttons as flags say.
void SendMouseInput(DWORD dwFlags, CPoint pt = CPoint(0, 0));
