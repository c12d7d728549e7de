// The upgrade utility as a user runs it: started as its own process, its
// windows found by caption, driven by real mouse clicks and key presses
// (SendInput) and read through their window texts.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class ProgramDriver {
public:
    // Starts MARROWBY.EXE beside this test program with `arguments`; the
    // environment is this process's.
    explicit ProgramDriver(const std::string& arguments);
    // A program still running is closed, and ended if it does not close.
    ~ProgramDriver();

    bool Started() const { return m_process.hProcess != NULL; }
    // The visible top-level window of the program with this caption.
    HWND WaitForWindow(const std::string& caption, DWORD timeoutMs = 10000) const;
    HWND Dialog() const { return m_hDialog; }
    // The captions of the program's visible top-level windows, for failure messages.
    std::string Captions() const;
    bool WaitForDialog();
    HWND Item(int id) const { return ::GetDlgItem(m_hDialog, id); }
    std::string Text(HWND hWnd) const;
    std::string Text(int id) const { return Text(Item(id)); }
    // The window with the keyboard focus in the program.
    HWND Focus() const;

    void Click(HWND hWnd) const;
    void DoubleClickAt(POINT screen) const;
    void Key(WORD vk) const;
    void KeyWith(WORD modifier, WORD vk) const;
    void Type(const std::string& text) const;

    static bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);
    // The exit code, or STILL_ACTIVE when the program did not end in time.
    DWORD WaitForExit(DWORD timeoutMs = 10000) const;
    // The screen as a PNG file named `name` in the folder that the
    // environment variable MARROWBY_SCREENSHOTS names (nothing without it).
    static void Screenshot(const std::string& name);

private:
    PROCESS_INFORMATION m_process = {};
    HWND m_hDialog = NULL;
};

// The folder of this test program, where the programs and libraries lie.
std::string ProgramFolder();
