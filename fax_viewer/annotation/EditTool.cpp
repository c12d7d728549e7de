/*
 * Supplies the mouse tracking that editing tools build on: a press captures the mouse, moves
 * redraw the feedback, and release or cancel removes it. Points are kept in logical coordinates,
 * clipped to the layout and the tool's limit. Derived tools supply DrawFeedback, which has to
 * invert, because the same call both shows and erases. Feedback must therefore be erased while
 * m_ptLast still holds the point it was drawn for.
 */
#include "EditTools.h"

#include "FaxView.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CEditTool, CObject)

UINT CEditTool::s_nLastCursor = 0;

// The initial limit starts at 0 and is practically open to the right and below, so only the view's
// area restricts points.
CEditTool::CEditTool()
    : m_bCaptured(FALSE), m_bDrawn(FALSE), m_bMoved(FALSE), m_nFlags(0), m_rectLimit(0, 0, 0x7FFFFFFF, 0x7FFFFFFF),
      m_ptDown(0, 0), m_ptLast(0, 0)
{
}

CEditTool::~CEditTool() = default;

CPoint CEditTool::ClipPoint(CFaxView* pView, const CPoint& client) const
{
    CPoint p = pView->ClientToLogical(client);
    CRect rc;
    pView->GetClientRect(rc);
    CPoint corner = pView->ClientToLogical(CPoint(rc.right, rc.bottom));
    CSize extent = pView->GetLayoutExtent();
    // The area covers the layout and at least the visible window: extent 500 with a window corner
    // at 800 allows points up to 800.
    CRect area(0, 0, std::max<int>(extent.cx, corner.x), std::max<int>(extent.cy, corner.y));
    return CEditToolLogic::ClipToArea(p, area, m_rectLimit);
}

void CEditTool::InvertFeedback(CFaxView* pView)
{
    CClientDC dc(pView);
    DrawFeedback(pView, &dc);
}

void CEditTool::InvertFeedbackStep(CFaxView* pView) { InvertFeedback(pView); }

BOOL CEditTool::IsDragged() { return CEditToolLogic::IsDraggedBy(m_ptDown, m_ptLast); }

void CEditTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    m_bCaptured = TRUE;
    m_bDrawn = FALSE;
    m_bMoved = FALSE;
    m_nFlags = nFlags;
    // Both points start equal, so the press alone is no drag.
    m_ptDown = m_ptLast = ClipPoint(pView, point);
    pView->SetCapture();
}

void CEditTool::OnLButtonDblClk(CFaxView*, UINT, const CPoint&) {}

void CEditTool::OnLButtonUp(CFaxView* pView, UINT, const CPoint& point)
{
    if (!m_bCaptured)
        return;
    // Erases at the old m_ptLast, so this has to precede the update to the release point.
    if (m_bMoved)
        InvertFeedback(pView);
    m_ptLast = ClipPoint(pView, point);
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; a handler that gets
    // back to OnCancel then returns without inverting again.
    m_bCaptured = FALSE;
    ::ReleaseCapture();
}

void CEditTool::OnMouseMove(CFaxView* pView, UINT, const CPoint& point)
{
    if (!m_bCaptured)
        return;
    CPoint p = ClipPoint(pView, point);
    if (p == m_ptLast)
        return;
    // Erase at the old point, move, draw at the new one; the first move has nothing to erase.
    if (m_bDrawn)
        InvertFeedbackStep(pView);
    m_ptLast = p;
    m_bDrawn = TRUE;
    m_bMoved = TRUE;
    InvertFeedbackStep(pView);
}

void CEditTool::OnCancel(CFaxView* pView)
{
    if (!m_bCaptured)
        return;
    if (m_bMoved)
        InvertFeedback(pView);
    m_bCaptured = FALSE;
    ::ReleaseCapture();
}

void CEditTool::OnEndTrack(CFaxView*) {}

void CEditTool::DrawFeedback(CFaxView*, CDC*) {}

BOOL CEditTool::OnSetCursor(CFaxView*, const CPoint&) { return FALSE; }

// Without Ctrl the press starts afresh and drops page and object selections. With Ctrl, page
// selections stay and objects are deselected on the pages other than the pressed one.
void CEditTool::SelectForPagePress(CFaxView* pView, int page, UINT nFlags)
{
    if (!(nFlags & MK_CONTROL)) {
        pView->SelectPages(-1, FALSE);
        pView->SelectObjects(-1, -1, FALSE);
        return;
    }
    for (int i = 0; i < pView->GetPageDisplayCount(); ++i)
        if (i != page)
            pView->SelectObjects(i, -1, FALSE);
}

void CEditTool::ShowCursor(UINT nCursorId)
{
    s_nLastCursor = nCursorId;
    HCURSOR h = AfxGetApp() != NULL ? AfxGetApp()->LoadCursor(nCursorId) : NULL;
    // Without an application object or the resource, a system cursor stands in; s_nLastCursor
    // still records the requested one.
    if (h == NULL)
        h = ::LoadCursor(NULL, nCursorId == IDC_TOOL_NODROP ? IDC_NO : nCursorId == IDC_TOOL_FOURWAY ? IDC_SIZEALL : IDC_CROSS);
    ::SetCursor(h);
}
