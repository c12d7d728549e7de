/*
 * Selects pages by a dragged band. The press clears the old selection unless Ctrl is held, and the
 * release applies the band to the pages it touches. The band is drawn by inversion, so drawing it
 * again at the same place removes it.
 */
#include "EditTools.h"

#include "FaxView.h"
#include "PageDisplay.h"

CPageSelectTool::CPageSelectTool()
{
    // A one-pixel checkerboard, so that the band shows on black and white.
    static const WORD rows[8] = {0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555};
    CBitmap bitmap;
    if (bitmap.CreateBitmap(8, 8, 1, 1, rows))
        m_brush.CreatePatternBrush(&bitmap);
}

CPageSelectTool::~CPageSelectTool() = default;

void CPageSelectTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    if (!(nFlags & MK_CONTROL)) {
        pView->SelectPages(-1, FALSE);
        pView->SetCurrentPage(-1);
    }
    pView->SelectObjects(-1, -1, FALSE);
    CEditTool::OnLButtonDown(pView, nFlags, point);
}

void CPageSelectTool::SelectPagesInBand(CFaxView* pView)
{
    CRect band(m_ptDown, m_ptLast);
    band.NormalizeRect();
    // CRect leaves out its right and bottom edges; a click at (5,5) would give an empty band, and
    // this makes it one unit wide and high.
    band.right += 1;
    band.bottom += 1;
    for (int i = 0; i < pView->GetPageDisplayCount(); ++i) {
        CPageDisplay* p = pView->GetPageDisplay(i);
        if (!p->IntersectsLayoutRect(band))
            continue;
        BOOL bSelect = (m_nFlags & MK_CONTROL) ? !pView->IsPageSelected(i) : TRUE;
        pView->SelectPages(i, bSelect);
        // The last page touched decides the current page; if Ctrl turned that page off, there is
        // none.
        pView->SetCurrentPage(bSelect ? i : -1);
    }
}

void CPageSelectTool::OnEndTrack(CFaxView* pView) { SelectPagesInBand(pView); }

void CPageSelectTool::DrawFeedback(CFaxView* pView, CDC* pDC) { DrawRubberBand(pView, pDC, CRect(m_ptDown, m_ptLast)); }

void CPageSelectTool::DrawRubberBand(CFaxView* pView, CDC* pDC, const CRect& rect)
{
    CRect c = pView->LogicalToClientRect(rect);
    CPoint origin(c.left & 7, c.top & 7);
    pView->ClientToScreen(&origin);
    // The origin applies to the next brush selected, so it is set before SelectObject.
    pDC->SetBrushOrg(origin.x, origin.y);
    c.NormalizeRect();
    m_brush.UnrealizeObject();
    CBrush* pOld = pDC->SelectObject(&m_brush);
    int w = c.right - c.left, h = c.bottom - c.top;
    // The strips are offset to share no corner, since a pixel inverted twice would vanish.
    pDC->PatBlt(c.left, c.top, w, 1, PATINVERT);
    pDC->PatBlt(c.left, c.top + 1, 1, h, PATINVERT);
    pDC->PatBlt(c.left + 1, c.bottom, w, 1, PATINVERT);
    pDC->PatBlt(c.right, c.top, 1, h, PATINVERT);
    pDC->SelectObject(pOld);
}
