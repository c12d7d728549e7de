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

const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}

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

// The frame as the screen shows it, as a BMP file, for a person to look at.
void SaveScreenshot(HWND hWnd, const char* name)
{
    const char* folder = std::getenv("LUMA_SHOT_DIR");
    if (folder == nullptr)
        return;
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = rect.Width();
    info.bmiHeader.biHeight = rect.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hScreen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, rect.Width(), rect.Height(), hScreen, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    DWORD stride = ((DWORD)rect.Width() * 3 + 3) & ~3u;
    DWORD size = stride * rect.Height();
    BITMAPFILEHEADER file = {0x4D42, (DWORD)(sizeof file + sizeof info.bmiHeader + size), 0, 0,
                             (DWORD)(sizeof file + sizeof info.bmiHeader)};
    std::ofstream out(std::string(folder) + "\\" + name, std::ios::binary);
    out.write((const char*)&file, sizeof file);
    out.write((const char*)&info.bmiHeader, sizeof info.bmiHeader);
    out.write((const char*)bits, size);
    ::SelectObject(hMem, old);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
}

