/*
 * Drives the drawing of a new annotation from press to commit. A concrete tool hands its object to
 * PressWith, which gives it the view's defaults and two equal points; feedback then moves the last
 * point with the pointer, and a finished drag passes the object to the page. Until that commit the
 * tool owns m_pObject, and a cancel, the next press or the destructor deletes it.
 */
#include "EditTools.h"

#include "AnnotationObject.h"
#include "FaxPage.h"
#include "FaxView.h"
#include "PageDisplay.h"

CShapeTool::CShapeTool(BOOL bUnfilled) : m_bUnfilled(bUnfilled), m_pDisplay(NULL), m_pObject(NULL), m_nPage(-1) {}

CShapeTool::~CShapeTool() { delete m_pObject; }

void CShapeTool::InitNewObject(CFaxView* pView)
{
    m_pObject->SetLineWidth(pView->GetDefaultLineWidth());
    m_pObject->SetLineColor(pView->GetDefaultLineColor());
    m_pObject->SetNoLine(pView->GetDefaultNoLine());
    m_pObject->SetNoFill(pView->GetDefaultNoFill());
    m_pObject->SetFillColor(pView->GetDefaultFillColor());
    // PressWith calls this before it changes the current page, so the rotation comes from the page
    // that was current at the press; the pressed page is the fallback.
    CPageDisplay* pCurrent = pView->GetPageDisplay(pView->GetCurrentPage());
    if (pCurrent == NULL)
        pCurrent = m_pDisplay;
    m_pObject->SetRotation(pCurrent != NULL ? pCurrent->GetRotation() : 0);
}

void CShapeTool::PressWith(CAnnotationObject* pObject, CFaxView* pView, UINT nFlags, const CPoint& point)
{
    // Frees an object left over from a press that was never committed.
    delete m_pObject;
    m_pObject = pObject;
    m_nPage = pView->PageFromPoint(point);
    m_pDisplay = pView->GetPageDisplay(m_nPage);
    if (m_pDisplay == NULL)
        return;
    InitNewObject(pView);
    SelectForPagePress(pView, m_nPage, nFlags);
    pView->SetCurrentPage(m_nPage);
    SetLimitRect(m_pDisplay->GetLayoutRect());
    CEditTool::OnLButtonDown(pView, nFlags, point);
    // GetDocPoint reads m_ptLast, so the base press has to come first.
    CPoint doc = GetDocPoint(pView);
    // The first point stays as the anchor and the second follows the pointer: a press at (40,50)
    // dragged to (90,80) changes point 1 alone.
    m_pObject->AddPoint(doc);
    m_pObject->AddPoint(doc);
}

void CShapeTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    // Only the concrete tools make objects; a bare shape tool tracks nothing.
    (void)pView;
    (void)nFlags;
    (void)point;
}

CPoint CShapeTool::GetDocPoint(CFaxView*) { return m_pDisplay != NULL ? m_pDisplay->LayoutToDoc(m_ptLast) : m_ptLast; }

void CShapeTool::DrawTrackingPoint(CFaxView*, CDC* pDC, int index)
{
    if (m_pObject != NULL && m_pDisplay != NULL)
        m_pObject->DrawTrackingPoint(m_pDisplay, pDC, index);
}

void CShapeTool::InvertFeedbackStep(CFaxView* pView)
{
    if (m_pObject == NULL || m_pObject->GetPointCount() == 0)
        return;
    int n = m_pObject->GetPointCount() - 1;
    m_pObject->SetPoint(n, GetDocPoint(pView));
    CClientDC dc(pView);
    DrawTrackingPoint(pView, &dc, n);
}

void CShapeTool::DrawFeedback(CFaxView*, CDC* pDC)
{
    if (m_pObject != NULL && m_pDisplay != NULL)
        m_pObject->DrawTracking(m_pDisplay, pDC);
}

void CShapeTool::OnLButtonUp(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    CEditTool::OnLButtonUp(pView, nFlags, point);
}

void CShapeTool::OnCancel(CFaxView* pView)
{
    CEditTool::OnCancel(pView);
    delete m_pObject;
    m_pObject = NULL;
}

void CShapeTool::CommitObject(CFaxView* pView)
{
    CFaxPage* pPage = m_pDisplay != NULL ? dynamic_cast<CFaxPage*>(m_pDisplay->GetPage()) : NULL;
    if (pPage == NULL || m_pObject == NULL)
        return;
    pView->SelectPages(-1, FALSE);
    int i = pPage->AddObject(m_pObject);
    // The page holds the object now; clearing the pointer keeps the next press and the destructor
    // from deleting it.
    m_pObject = NULL;
    m_pDisplay->SelectObjects(i, TRUE);
}

void CShapeTool::OnEndTrack(CFaxView* pView)
{
    // A plain click adds nothing to the page; its object waits in m_pObject to be deleted.
    if (IsDragged())
        CommitObject(pView);
    m_pDisplay = NULL;
}

BOOL CShapeTool::OnSetCursor(CFaxView*, const CPoint&)
{
    // During a captured drag the plain crosshair stays, even when the view is busy.
    ShowCursor(CFaxView::IsBusy() && !m_bCaptured ? IDC_TOOL_CROSSHAIR_BUSY : IDC_TOOL_CROSSHAIR);
    return TRUE;
}

void CShapeTool::AppendVertex(CFaxView* pView)
{
    if (m_pObject->GetPointCount() == 2)
        m_bDrawn = FALSE;
    m_pObject->AddPoint(GetDocPoint(pView));
}

void CShapeTool::DropRepeatedLastPoint()
{
    // A missing object counts as zero points. One repeat is removed: (1,1), (5,5), (5,5) becomes
    // (1,1), (5,5).
    int n = m_pObject != NULL ? m_pObject->GetPointCount() : 0;
    if (n >= 2 && m_pObject->GetPoint(n - 1) == m_pObject->GetPoint(n - 2))
        m_pObject->RemovePoint(n - 1);
}
