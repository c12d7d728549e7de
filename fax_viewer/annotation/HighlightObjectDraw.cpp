// Drawing a highlighter mark: its one-colour bitmap stretched over the box,
// ANDed onto the page or, reversed, ORed.
#include "HighlightObject.h"

#include "PageDisplay.h"

void CHighlightObject::Draw(CPageDisplay* pDisplay, CDC* pDC)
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
    CRect dest = GetInnerClientRect(pDisplay);
    int w = int(m_pDib->GetWidth()), h = std::abs(int(m_pDib->GetHeight()));
    int oldMode = pDC->SetStretchBltMode(COLORONCOLOR);
    ::StretchDIBits(pDC->m_hDC, dest.left, dest.top, dest.Width(), dest.Height(), 0, 0, w, h, m_pDib->GetBits(),
                    m_pDib->GetBitmapInfo(), DIB_RGB_COLORS, m_bReverse ? SRCPAINT : SRCAND);
    pDC->SetStretchBltMode(oldMode);
    if (pOldPalette != NULL)
        pDC->SelectPalette(pOldPalette, TRUE);
}

BOOL CHighlightObject::HitTest(CPageDisplay* pDisplay, const CPoint& client)
{
    return CAnnotationObject::HitTest(pDisplay, client);
}

BOOL CHighlightObject::RealizePalette(CDC* pDC, BOOL bBackground, UINT* pChanged)
{
    return RealizeDibPalette(m_pDib, pDC, bBackground, pChanged);
}

void CHighlightObject::CreateDib()
{
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(4, 1, 1, 1, &m_dwBits))
        return;
    CDib* pDib = new CDib;
    try {
        pDib->CreateFromBitmap(&bitmap, NULL, NULL);
    } catch (...) {
        delete pDib;
        throw;
    }
    SetDib(pDib);
    SetHighlightColor(m_crHighlight);
}
