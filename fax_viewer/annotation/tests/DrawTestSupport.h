// A white memory bitmap to draw annotations into and read back pixel by
// pixel, and a page display showing a page at 1:1 from the client's top-left.
#pragma once

#include "DisplayFakes.h"
#include "Gdi.h"
#include "PageDisplay.h"

#include <memory>

// Gives drawing tests a 32-bit DIB selected into a memory DC: tests draw through the public dc,
// and the readers take pixels straight from the bitmap's own memory. GDI may batch its calls, so
// both Fill and At flush before that memory is relied on. MakeDisplay supplies the other half, a
// CPageDisplay over a page that stays the caller's and must outlive the display.
class MemoryCanvas
{
public:
    MemoryCanvas(int width, int height, COLORREF background = RGB(255, 255, 255)) : m_width(width), m_height(height)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
        bmi.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row 0 is the top one and At can index by y
        // directly.
        bmi.bmiHeader.biHeight = -height;
        bmi.bmiHeader.biPlanes = 1;
        // At 32 bits a pixel fills one DWORD and rows need no padding, so the row stride is
        // exactly m_width DWORDs.
        bmi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_hBitmap = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &bits, NULL, 0);
        m_pBits = static_cast<DWORD*>(bits);
        dc.CreateCompatibleDC(NULL);
        // The DC's first bitmap is kept because the destructor must select it back: a bitmap still
        // selected into a DC can't be deleted.
        m_hOld = ::SelectObject(dc.m_hDC, m_hBitmap);
        Fill(CRect(0, 0, width, height), background);
    }
    ~MemoryCanvas()
    {
        ::SelectObject(dc.m_hDC, m_hOld);
        dc.DeleteDC();
        ::DeleteObject(m_hBitmap);
    }
    void Fill(const CRect& r, COLORREF color) { dc.FillSolidRect(&r, color); ::GdiFlush(); }
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        // There is no range check, so x and y must lie inside the bitmap. The DIB keeps red in the
        // high byte and COLORREF in the low one: 0x00FF0000 here becomes RGB(255, 0, 0).
        DWORD v = m_pBits[size_t(y) * size_t(m_width) + size_t(x)];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    bool IsInk(int x, int y) const { return At(x, y) != RGB(255, 255, 255); }
    // The smallest rectangle holding every pixel that is not `background`.
    CRect InkBounds(COLORREF background = RGB(255, 255, 255)) const
    {
        // Starts inside out so the first pixel found sets all four sides: one at (3, 4) gives (3,
        // 4, 4, 5). With no ink the result stays (width, height, -1, -1), not an empty rectangle
        // at zero.
        CRect r(m_width, m_height, -1, -1);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (At(x, y) != background) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
    std::vector<COLORREF> Snapshot() const
    {
        std::vector<COLORREF> out;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                out.push_back(At(x, y));
        return out;
    }

    CDC dc;

private:
    int m_width, m_height;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    DWORD* m_pBits;
};

// A display of `page` at `zoom` and `rotation` whose image starts at the
// client's top-left.
inline std::unique_ptr<CPageDisplay> MakeDisplay(FakePage& page, CDisplayView* pView = nullptr, int rotation = 0,
                                                 CZoomRatio zoom = CZoomRatio(1, 1))
{
    std::unique_ptr<CPageDisplay> d(new CPageDisplay(&page, pView));
    d->SetZoom(zoom.m_nNum, zoom.m_nDen);
    d->SetRotation(rotation);
    d->UpdateClientOrigin(d->GetPosition(), CRect(0, 0, 4000, 4000));
    return d;
}
