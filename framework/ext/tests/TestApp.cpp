/*
 * Starts the framework, the common controls and OLE once for the whole test program, and supplies
 * the shared application object and the helpers for messages, folders and frames.
 */
#include "TestApp.h"
#include "ControlBars.h"

#include <gtest/gtest.h>

namespace {

CExtTestApp theApp;

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        AfxWinInit(::GetModuleHandle(NULL), NULL, (LPTSTR) "", SW_SHOWNORMAL);
        ::InitCommonControls();
        ::OleInitialize(NULL);
    }
    void TearDown() override { ::OleUninitialize(); }
};

// The variable is there to make the registration run during static initialization, before the
// tests start. Google Test then owns the environment and deletes it.
const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}

int CExtTestApp::DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT)
{
    // The count runs on from test to test, so a test that checks it sets it to 0 first.
    ++m_nBoxes;
    m_strLastBox = lpszPrompt;
    return m_nAnswer;
}

CExtTestApp& TestApp()
{
    return theApp;
}

void PumpWaitingMessages()
{
    MSG msg;
    // Unlike the application's own pump, this loop does not call PreTranslateMessage, and it takes
    // a WM_QUIT off the queue without stopping.
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

CString TestFolder(LPCTSTR lpszName)
{
    TCHAR temp[MAX_PATH];
    ::GetTempPath(MAX_PATH, temp);
    CString folder = CString(temp) + lpszName;
    ::CreateDirectory(folder, NULL);
    WIN32_FIND_DATA found;
    HANDLE hFind = ::FindFirstFile(folder + _T("\\*"), &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            // Directories are passed over, among them the entries . and .. that the search
            // returns.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ::DeleteFile(folder + _T("\\") + found.cFileName);
        } while (::FindNextFile(hFind, &found));
        ::FindClose(hFind);
    }
    return folder;
}

void DockAtTopAndShow(CFrameWnd* pFrame, CControlBar* pBar)
{
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar);
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->RecalcLayout();
    PumpWaitingMessages();
}

void DestroyTestFrame(CFrameWnd* pFrame)
{
    if (pFrame != NULL)
        pFrame->DestroyWindow();
    PumpWaitingMessages();
}
