/*
 * Sets up MFC for a console-style test run and stands in for user interaction. The global
 * environment initialises the framework before the first test, and message boxes are counted and
 * answered without a window. Tests read the record through the single application object.
 */
#include "WinTestApp.h"

#include "resources/CallManagerResource.h"

#include <gtest/gtest.h>

#include <shlwapi.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

CCallManagerTestApp theApp;

class AppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        AfxWinInit(::GetModuleHandle(NULL), NULL, (LPTSTR) "", SW_SHOWNORMAL);
        ::InitCommonControls();
        theApp.SetRegistryKey(IDS_REGISTRY_KEY);
    }
};

// The initialiser registers the environment before main; googletest then owns and deletes it.
const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}

// Answers IDOK at once, so a modal box cannot stall a test.
int CCallManagerTestApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    ++m_nBoxes;
    m_strLastBox = lpszPrompt;
    m_nLastType = nType;
    return IDOK;
}

CCallManagerTestApp& TestApp()
{
    return theApp;
}

void PumpWaitingMessages()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

void DeleteCallManagerKey()
{
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tovarelline\\Dorvane Remote", 0, KEY_ALL_ACCESS, &hKey) ==
        ERROR_SUCCESS) {
        ::SHDeleteKeyA(hKey, "Call Manager");
        ::RegCloseKey(hKey);
    }
}

