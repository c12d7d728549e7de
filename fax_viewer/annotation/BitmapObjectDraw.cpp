// Drawing the picture of a bitmap object: placed by its size mode, and
// with its transparent colour through a mask.
#include "BitmapObject.h"

#include "PageDisplay.h"

#include <vector>

void CBitmapObject::Draw(CPageDisplay* pDisplay, CDC* pDC)
{
    m_pDisplay = pDisplay;
    CAnnotationObject::Draw(pDisplay, pDC);
    if (m_pDib == NULL || m_pDib->GetDIB() == NULL || GetPointCount() < 2)
        return;
    CPalette* pPalette = m_pDib->GetPalette();
    CPalette* pOldPalette = NULL;
    if (pPalette != NULL) {
        pOldPalette = pDC->SelectPalette(pPalette, TRUE);
        pDC->RealizePalette();
    }
    m_pDib->Rotate(pDisplay->GetRotation());
    BITMAPINFO* pInfo = m_pDib->GetBitmapInfo();
    CSize picture(int(m_pDib->GetWidth()), std::abs(int(m_pDib->GetHeight())));
    CRect dest = GetInnerClientRect(pDisplay);
    CSize border(0, 0);
    if (!m_bNoLine)
        border = CSize(std::max(ScaleInt(m_sizePen.cx, pDisplay->GetZoom()), 1),
                       std::max(ScaleInt(m_sizePen.cy, pDisplay->GetZoom()), 1));
    CRect source;
    PlacePicture(m_nSizeMode, pDisplay->GetRotation(), pDisplay->GetZoom(), picture, GetPoint(0), GetPoint(1),
                 border, dest, source);
    int oldMode = pDC->SetStretchBltMode(COLORONCOLOR);
    const void* bits = m_pDib->GetBits();
    int colors = m_pDib->GetNumColors();
    DWORD headerSize = m_pDib->GetHeaderSize() + m_pDib->GetPaletteSize();
    auto blit = [&](const BITMAPINFO* pHeader, DWORD rop) {
        ::StretchDIBits(pDC->m_hDC, dest.left, dest.top, dest.Width(), dest.Height(), source.left, source.top,
                        source.right, source.bottom, bits, pHeader, DIB_RGB_COLORS, rop);
    };
    bool done = false;
    if (m_bTransparent && colors > 0) {
        try {
            std::vector<BYTE> buffer(headerSize);
            std::memcpy(buffer.data(), pInfo, headerSize);
            BITMAPINFO* pMask = reinterpret_cast<BITMAPINFO*>(buffer.data());
            const RGBQUAD* own = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(pInfo) +
                                                                  m_pDib->GetHeaderSize());
            RGBQUAD* table = reinterpret_cast<RGBQUAD*>(buffer.data() + m_pDib->GetHeaderSize());
            if (MakeMaskTable(own, colors, m_crTransparent, table)) {
                blit(pMask, SRCAND);
                MakePaintTable(own, colors, m_crTransparent, table);
                blit(pMask, SRCPAINT);
                done = true;
            }
        } catch (const std::bad_alloc&) {
            // drawn opaque below
        }
    }
    if (!done)
        blit(pInfo, SRCCOPY);
    pDC->SetStretchBltMode(oldMode);
    if (pOldPalette != NULL)
        pDC->SelectPalette(pOldPalette, TRUE);
}

BOOL CBitmapObject::HitTest(CPageDisplay* pDisplay, const CPoint& client)
{
    return CAnnotationObject::HitTest(pDisplay, client);
}

BOOL CBitmapObject::RealizePalette(CDC* pDC, BOOL bBackground, UINT* pChanged)
{
    return RealizeDibPalette(m_pDib, pDC, bBackground, pChanged);
}

void CBitmapObject::CreateFromBitmap(CBitmap* pBitmap, CDC* pDC, CPalette* pPalette, CPageDisplay* pDisplay, int x,
                                     int y)
{
    CDib* pDib = new CDib;
    try {
        pDib->CreateFromBitmap(pBitmap, pDC, pPalette);
    } catch (...) {
        delete pDib;
        throw;
    }
    SetDib(pDib);
    SetInitialRect(pDisplay, x, y);
}
