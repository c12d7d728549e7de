/*
 * Copies a window's rectangle from the screen into a memory bitmap and writes it as a 24-bit BMP
 * file. Because the pixels come from the screen, anything covering the window shows in the
 * picture.
 */
#include "WindowShot.h"

#include <cstdlib>
#include <fstream>
#include <string>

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
    // A positive height makes the rows run bottom-up, the order a BMP file stores them in, so the
    // bits can be written unchanged.
    info.bmiHeader.biHeight = rect.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hScreen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, rect.Width(), rect.Height(), hScreen, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    // BMP rows are padded to four bytes: a width of 101 needs 303 bytes and takes 304.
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
