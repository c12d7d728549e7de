// Drawing the picture of a bitmap object: placed by its size mode, and
// with its transparent colour through a mask.
#include "BitmapObject.h"

#include "PageDisplay.h"

#include <vector>

void CBitmapObject::Draw(CPageDisplay* pDisplay, CDC* pDC)
{
    // Remembered for the line width and outline methods, which get no display of their own.
    m_pDisplay = pDisplay;
    // Outline and fill come first, so the fill shows through the transparent parts of the picture.
    CAnnotationObject::Draw(pDisplay, pDC);
    CDib* pDib = m_dib.Get();
    if (pDib == NULL || pDib->GetDIB() == NULL || GetPointCount() < 2)
        return;
    // Header, size and bits are fetched after BeginDraw, which is given the display's rotation, so
    // they describe the DIB in the state it is drawn in.
    CPalette* pOldPalette = m_dib.BeginDraw(pDC, pDisplay->GetRotation());
    BITMAPINFO* pInfo = pDib->GetBitmapInfo();
    CSize picture(int(pDib->GetWidth()), std::abs(int(pDib->GetHeight())));
    CRect dest = GetInnerClientRect(pDisplay);
    CSize border(0, 0);
    // A visible outline takes at least one pixel per side, even when the zoom scales its width to
    // 0.
    if (!m_bNoLine)
        border = CSize(std::max(ScaleInt(m_sizePen.cx, pDisplay->GetZoom()), 1),
                       std::max(ScaleInt(m_sizePen.cy, pDisplay->GetZoom()), 1));
    CRect source;
    PlacePicture(m_nSizeMode, pDisplay->GetRotation(), pDisplay->GetZoom(), picture, GetPoint(0), GetPoint(1),
                 border, dest, source);
    // COLORONCOLOR drops pixels when shrinking instead of combining them, so the mask stays pure
    // black and white.
    int oldMode = pDC->SetStretchBltMode(COLORONCOLOR);
    const void* bits = pDib->GetBits();
    int colors = pDib->GetNumColors();
    DWORD headerSize = pDib->GetHeaderSize() + pDib->GetPaletteSize();
    auto blit = [&](const BITMAPINFO* pHeader, DWORD rop) {
        ::StretchDIBits(pDC->m_hDC, dest.left, dest.top, dest.Width(), dest.Height(), source.left, source.top,
                        source.right, source.bottom, bits, pHeader, DIB_RGB_COLORS, rop);
    };
    bool done = false;
    // Transparency works by changing colour table entries, so a DIB without a table is drawn
    // opaque.
    if (m_bTransparent && colors > 0) {
        try {
            // Only header and colour table are copied; both passes read the original bits through
            // the altered table. The allocation comes before the first blit, so if it fails the
            // opaque drawing starts from an unmarked background.
            std::vector<BYTE> buffer(headerSize);
            std::memcpy(buffer.data(), pInfo, headerSize);
            BITMAPINFO* pMask = reinterpret_cast<BITMAPINFO*>(buffer.data());
            const RGBQUAD* own = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(pInfo) +
                                                                  pDib->GetHeaderSize());
            RGBQUAD* table = reinterpret_cast<RGBQUAD*>(buffer.data() + pDib->GetHeaderSize());
            if (MakeMaskTable(own, colors, m_crTransparent, table)) {
                // ANDing white keeps the background and ANDing black clears it; the OR pass then
                // adds the picture. A transparent pixel over B gives (B AND white) OR black = B,
                // an opaque one of colour c gives (B AND black) OR c = c.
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
    CSharedDib::EndDraw(pDC, pOldPalette);
}

BOOL CBitmapObject::HitTest(CPageDisplay* pDisplay, const CPoint& client)
{
    // The base test calls DrawShape and not Draw, so the picture and its transparent colour have
    // no influence on a hit.
    return CAnnotationObject::HitTest(pDisplay, client);
}

BOOL CBitmapObject::RealizePalette(CDC* pDC, BOOL bBackground, UINT* pChanged)
{
    return m_dib.RealizePalette(pDC, bBackground, pChanged);
}

void CBitmapObject::CreateFromBitmap(CBitmap* pBitmap, CDC* pDC, CPalette* pPalette, CPageDisplay* pDisplay, int x,
                                     int y)
{
    m_dib.Create([&](CDib& dib) { dib.CreateFromBitmap(pBitmap, pDC, pPalette); });
    SetInitialRect(pDisplay, x, y);
}
