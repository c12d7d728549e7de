// The test program's application object: the viewer's own, with message
// boxes answered and recorded, the settings state resettable between tests
// and a screen width a test may choose.
#pragma once

#include "FaxViewerApp.h"

#include <functional>
#include <string>
#include <vector>

class CTestViewerApp : public CFaxViewerApp
{
public:
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    // Back to the state of a program that has not read its settings.
    void ForgetSettings();

    // The registered annotation format, as the application start makes it.
    void UseClipboardFormat(UINT nFormat) { m_nClipboardFormat = nFormat; }

    std::vector<std::string> boxes;
    int nScreenWidth = 0;   // 0: the real screen's

protected:
    int GetScreenWidth() override;
};

CTestViewerApp& TestApp();

// Runs the thread's messages until done() or the timeout; false on timeout.
bool PumpUntil(const std::function<bool()>& done, DWORD dwTimeoutMs = 5000);
// A mouse click (screen coordinates) and a key, as the user gives them.
void ClickAt(POINT ptScreen);
void PressKey(WORD vk);
// The centre of a control in screen coordinates.
POINT CentreOf(HWND hWnd);
// A file of its own in the temporary folder.
CString TempFile(LPCTSTR lpszName);
