// The test program's application object: it answers every message box and
// help request itself and records them, so no test waits for a person.
#pragma once

#include "FrameworkWin.h"

#include <functional>
#include <string>
#include <vector>

struct RecordedMessageBox
{
    std::string text;
    UINT type;
    UINT promptId;
    DWORD promptContext;    // the application's prompt context while the box was up
};

struct RecordedHelp
{
    UINT command;
    DWORD_PTR data;
};

class CTestApp : public CWinApp
{
public:
    CTestApp();

    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    void CallWinHelp(HWND hWnd, LPCTSTR lpszHelpFile, UINT nCmd, DWORD_PTR dwData) override;

    std::vector<RecordedMessageBox> boxes;
    std::vector<RecordedHelp> helps;
    int answer = IDOK;
    // Called while a box is "up", e.g. to look at the focus.
    std::function<void()> onMessageBox;

    void Reset();

    // What the application's own command handler saw.
    std::vector<std::string> log;

protected:
    void OnAppCommand();
    DECLARE_MESSAGE_MAP()
};

CTestApp& TestApp();

// Runs the thread's messages until done() or the timeout; FALSE on timeout.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Runs the messages that are waiting now.
void PumpPending();
