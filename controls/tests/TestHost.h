// A host program for the controls: loads the library by name, gives the
// controls a parent window that records what they send, and captures what
// they paint.
#pragma once

#include "Quillet.h"
#include "QuilletTestHooks.h"

#include <gtest/gtest.h>

#include <vector>

HMODULE QuilletModule();
const QuilletTestHooks* Hooks();
// Frees the library completely; the next QuilletModule() loads it anew.
void UnloadQuillet();

// The library's clock reads this time while a FixedClock lives.
class FixedClock {
public:
    FixedClock(int year, int month, int day, int hour, int minute, int second);
    ~FixedClock();
};

struct Recorded {
    HWND to;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A visible top-level window at the screen's origin.
class Host {
public:
    Host();
    ~Host();
    HWND hwnd() const { return hwnd_; }
    HWND Create(const char* className, const char* text, DWORD style, int x, int y, int w, int h,
                int id = 10);
    std::vector<Recorded> Take();   // pumps the queue first
    static std::vector<Recorded>& Log();

private:
    HWND hwnd_;
};

void Pump();

// Presses and releases a key through the system's input queue, as the
// keyboard would, with the focus on `focus` (its top-level window brought
// to the front first) and Ctrl held when asked; returns once the key's
// release has been dispatched. False when it never arrived.
bool PressKey(HWND focus, WORD key, bool control = false);

// What a window paints through WM_PRINTCLIENT into a 32-bit memory bitmap.
class Capture {
public:
    Capture(HWND window, int width, int height);
    ~Capture();
    COLORREF At(int x, int y) const;
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    const DWORD* bits_;
    int width_, height_;
};

LPARAM Point(int x, int y);
