/*
 * Moves or selects whole pages. The press records the page under the mouse and whether it was
 * already selected, and the release either moves the selection or settles a plain click. While
 * dragging, the outlines and the drop place both come from the offset m_ptLast - m_ptDown, so the
 * press has to run first.
 */
#include "EditTools.h"

#include "FaxView.h"
#include "PageDisplay.h"

#include <vector>

CPageMoveTool::CPageMoveTool() : m_nPage(-1), m_bWasSelected(FALSE) {}

CPageMoveTool::~CPageMoveTool() = default;

void CPageMoveTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    m_nPage = pView->PageFromPoint(point);
    m_bWasSelected = pView->IsPageSelected(m_nPage);
    // A page that is already selected leaves the selection alone, so that several pages can be
    // dragged together.
    if (!m_bWasSelected) {
        if (!(nFlags & MK_CONTROL))
            pView->SelectPages(-1, FALSE);
        pView->SelectPages(m_nPage, TRUE);
    }
    pView->SetCurrentPage(m_nPage);
    pView->SelectObjects(-1, -1, FALSE);
    CEditTool::OnLButtonDown(pView, nFlags, point);
}

void CPageMoveTool::OnEndTrack(CFaxView* pView)
{
    if (IsDragged()) {
        int i = FindInsertIndex(pView, m_ptLast);
        // With page 2 pressed, indexes 2 and 3 are the gaps on either side of it, so both count as
        // no move.
        if (i != m_nPage && i != m_nPage + 1)
            pView->MoveSelectedPages(i);
        return;
    }
    if (m_nFlags & MK_CONTROL) {
        // The press has already selected the page, so the toggle must use the state from before
        // it.
        pView->SelectPages(m_nPage, !m_bWasSelected);
    } else {
        pView->SelectPages(-1, FALSE);
        pView->SelectPages(m_nPage, TRUE);
    }
    pView->SetCurrentPage(pView->IsPageSelected(m_nPage) ? m_nPage : -1);
}

void CPageMoveTool::DrawFeedback(CFaxView* pView, CDC* pDC)
{
    CSize d = m_ptLast - m_ptDown;
    for (int i = 0; i < pView->GetPageDisplayCount(); ++i) {
        if (!pView->IsPageSelected(i))
            continue;
        CRect r = pView->GetPageDisplay(i)->GetLayoutRect();
        r.InflateRect(1, 1);
        r.right -= 1;
        r.bottom -= 1;
        r.OffsetRect(d);
        DrawRubberBand(pView, pDC, r);
    }
}

BOOL CPageMoveTool::OnSetCursor(CFaxView* pView, const CPoint& point)
{
    int i = FindInsertIndex(pView, ClipPoint(pView, point));
    if (m_bCaptured || pView->IsPageSelected(i)) {
        ShowCursor(IDC_TOOL_FOURWAY);
        return TRUE;
    }
    return FALSE;
}

int CPageMoveTool::FindInsertIndex(CFaxView* pView, CPoint point)
{
    // The pressed page's shifted position replaces the point passed in, which counts only when
    // there is no such page.
    if (CPageDisplay* pPressed = pView->GetPageDisplay(m_nPage))
        point = pPressed->GetPosition() + (m_ptLast - m_ptDown);
    std::vector<CPoint> positions;
    for (int i = 0; i < pView->GetPageDisplayCount(); ++i)
        positions.push_back(pView->GetPageDisplay(i)->GetPosition());
    return CEditToolLogic::FindInsertIndex(positions, pView->GetGap().cy, pView->GetFrameMargin().cy, point);
}
