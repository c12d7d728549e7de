// Drawing a highlighter mark: its one-colour bitmap stretched over the box,
// ANDed onto the page or, reversed, ORed.
#include "HighlightObject.h"

#include "PageDisplay.h"

void CHighlightObject::Draw(CPageDisplay* pDisplay, CDC* pDC)
{
    m_pDisplay = pDisplay;
    CAnnotationObject::Draw(pDisplay, pDC);
    CDib* pDib = m_dib.Get();
    // The box needs two points, and a mark whose bitmap was never made draws no highlight.
    if (pDib == NULL || pDib->GetDIB() == NULL || GetPointCount() < 2)
        return;
    CPalette* pOldPalette = m_dib.BeginDraw(pDC, pDisplay->GetRotation());
    CRect dest = GetInnerClientRect(pDisplay);
    // A top-down DIB has a negative height.
    int w = int(pDib->GetWidth()), h = std::abs(int(pDib->GetHeight()));
    // With yellow, 0x0000FFFF, AND turns white into yellow and leaves black alone, while OR turns
    // black into yellow and leaves white alone. The old stretch mode is put back afterwards.
    int oldMode = pDC->SetStretchBltMode(COLORONCOLOR);
    ::StretchDIBits(pDC->m_hDC, dest.left, dest.top, dest.Width(), dest.Height(), 0, 0, w, h, pDib->GetBits(),
                    pDib->GetBitmapInfo(), DIB_RGB_COLORS, m_bReverse ? SRCPAINT : SRCAND);
    pDC->SetStretchBltMode(oldMode);
    CSharedDib::EndDraw(pDC, pOldPalette);
}

BOOL CHighlightObject::HitTest(CPageDisplay* pDisplay, const CPoint& client)
{
    return CAnnotationObject::HitTest(pDisplay, client);
}

BOOL CHighlightObject::RealizePalette(CDC* pDC, BOOL bBackground, UINT* pChanged)
{
    return m_dib.RealizePalette(pDC, bBackground, pChanged);
}

void CHighlightObject::CreateDib()
{
    CBitmap bitmap;
    // All four pixels come from m_dwBits, which the constructor sets to 0, so they share one
    // colour index. If creation fails, the mark keeps the bitmap state it had.
    if (!bitmap.CreateBitmap(4, 1, 1, 1, &m_dwBits))
        return;
    m_dib.Create([&](CDib& dib) { dib.CreateFromBitmap(&bitmap, NULL, NULL); });
    // The new bitmap does not know the mark's colour until this call.
    SetHighlightColor(m_crHighlight);
}
