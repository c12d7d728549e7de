/*
 * Holds the one application object the tests share and stands in for its message boxes and help
 * calls by recording them. The test library's environment starts the framework before the first
 * test runs. A test then sets an answer or a callback, acts and reads the records, and Reset
 * clears both for the next one. The pump functions run waiting messages for tests that depend on
 * them.
 */
#include "TestApp.h"

#include "TestResource.h"

#include <gtest/gtest.h>

namespace
{
CTestApp theApp;

class FrameworkEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        AfxWinInit(::GetModuleHandle(nullptr), nullptr, (LPTSTR) "", SW_SHOWNORMAL);
        ::InitCommonControls();
    }
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new FrameworkEnvironment);
}

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_CMD_APP, OnAppCommand)
END_MESSAGE_MAP()

CTestApp::CTestApp() : CWinApp("Framework Tests")
{
}

void CTestApp::OnAppCommand()
{
    log.push_back("app");
}

CTestApp& TestApp()
{
    return theApp;
}

int CTestApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    // Recorded before the callback runs, so the callback can already look at this box.
    boxes.push_back({ lpszPrompt, nType, nIDPrompt, m_dwPromptContext });
    if (onMessageBox)
        onMessageBox();
    return answer;
}

void CTestApp::CallWinHelp(HWND, LPCTSTR, UINT nCmd, DWORD_PTR dwData)
{
    helps.push_back({ nCmd, dwData });
}

void CTestApp::Reset()
{
    boxes.clear();
    helps.clear();
    answer = IDOK;
    onMessageBox = nullptr;
    log.clear();
}

void PumpPending()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    while (!done())
    {
        // The unsigned difference stays right when the tick count wraps around to zero.
        if (::GetTickCount() - start > timeoutMs)
            return false;
        PumpPending();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}
