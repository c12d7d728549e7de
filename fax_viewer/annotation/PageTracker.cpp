/*
 * Draws the frame of a selected page on top of CRectTracker. An active tracker carries
 * resizeOutside and leaves all drawing to the base; an inactive one gets only the border there,
 * and Draw adds outlined handles. The other overrides pass straight through to the base.
 */
#include "PageTracker.h"

CPageTracker::CPageTracker(const RECT* lpRect, BOOL bActive, int nHandleSize)
    : CRectTracker(lpRect, hatchedBorder | (bActive ? resizeOutside : 0))
{
    m_rect.InflateRect(1, 1);
    m_nHandleSize = nHandleSize;
}

CPageTracker::~CPageTracker() = default;

void CPageTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd)
{
    CRectTracker::DrawTrackerRect(lpRect, pWndClipTo, pDC, pWnd);
}

void CPageTracker::AdjustRect(int nHandle, LPRECT lpRect) { CRectTracker::AdjustRect(nHandle, lpRect); }

void CPageTracker::OnChangedRect(const CRect& rectOld) { CRectTracker::OnChangedRect(rectOld); }

UINT CPageTracker::GetHandleMask() const { return CRectTracker::GetHandleMask(); }

int CPageTracker::GetHandleSize(LPCRECT lpRect) const { return CRectTracker::GetHandleSize(lpRect); }

void CPageTracker::Draw(CDC* pDC)
{
    CRectTracker::Draw(pDC);
    if (m_nStyle & resizeOutside)
        return;
    // Not the current page: the same handles, outlined in the DC's pen and
    // brush.
    int saved = pDC->SaveDC();
    // Handle rectangles are in device pixels, so the caller's mapping is put aside until
    // RestoreDC.
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    // Set only while the handles are placed; left on, the next Draw would take this page for the
    // current one.
    m_nStyle |= resizeOutside;
    UINT mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
        if (!(mask & (1u << i)))
            continue;
        CRect r;
        GetHandleRect(i, &r);
        pDC->Rectangle(r);
    }
    m_nStyle &= ~resizeOutside;
    pDC->RestoreDC(saved);
}
