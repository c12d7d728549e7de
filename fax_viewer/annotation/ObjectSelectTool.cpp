/*
 * Selects annotation objects with a rubber band on the page where the press began. The press fixes
 * that page and limits the band to its layout rectangle; the release turns the band into document
 * coordinates and tests each object's bounds. A release without a drag clears the object selection
 * instead.
 */
#include "EditTools.h"

#include "AnnotationObject.h"
#include "FaxView.h"
#include "PageDisplay.h"

CObjectSelectTool::CObjectSelectTool() : m_nPage(-1) {}

CObjectSelectTool::~CObjectSelectTool() = default;

void CObjectSelectTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    m_nPage = pView->PageFromPoint(point);
    SelectForPagePress(pView, m_nPage, nFlags);
    pView->SetCurrentPage(m_nPage);
    if (CPageDisplay* p = pView->GetPageDisplay(m_nPage))
        SetLimitRect(p->GetLayoutRect());
    CEditTool::OnLButtonDown(pView, nFlags, point);
}

void CObjectSelectTool::OnEndTrack(CFaxView* pView)
{
    CPageDisplay* p = pView->GetPageDisplay(m_nPage);
    if (p == NULL)
        return;
    if (!IsDragged()) {
        SelectPagesInBand(pView);
        pView->SelectObjects(m_nPage, -1, FALSE);
        return;
    }
    pView->SelectPages(-1, FALSE);
    CRect band(p->LayoutToDoc(m_ptDown), p->LayoutToDoc(m_ptLast));
    // On a rotated page the mapped corners can change sides, so the band needs sorting before any
    // comparison.
    band.NormalizeRect();
    // Both rectangles get exclusive far edges. An object counts only when wholly inside: one
    // ending at 20 fits a band ending at 20, as 21 <= 21.
    band.right += 1;
    band.bottom += 1;
    CDisplayPage* pPage = p->GetPage();
    for (int i = 0; i < pPage->GetObjectCount(); ++i) {
        CRect b = pPage->GetObject(i)->GetBounds();
        b.NormalizeRect();
        b.right += 1;
        b.bottom += 1;
        if (b.left >= band.left && b.top >= band.top && b.right <= band.right && b.bottom <= band.bottom)
            p->SelectObjects(i, TRUE);
    }
}
