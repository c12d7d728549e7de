/*
 * Resizes an annotation by dragging one of its handles. The press finds the page, object and
 * handle, each feedback step builds a trial clone from the untouched object, and the end of the
 * drag puts that clone in the object's place. The tool owns the clone until the page takes it.
 */
#include "EditTools.h"

#include "AnnotationObject.h"
#include "FaxPage.h"
#include "FaxView.h"
#include "PageDisplay.h"

CResizeTool::CResizeTool() : m_nPage(-1), m_nObject(-1), m_nHandle(-1), m_pDisplay(NULL), m_pClone(NULL) {}

CResizeTool::~CResizeTool() { delete m_pClone; }

void CResizeTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    m_nPage = pView->PageFromPoint(point);
    m_pDisplay = pView->GetPageDisplay(m_nPage);
    if (m_pDisplay != NULL) {
        SetLimitRect(m_pDisplay->GetLayoutRect());
        pView->SetCurrentPage(m_nPage);
        m_nObject = m_pDisplay->HitTest(point);
        CAnnotationObject* pObject = m_pDisplay->GetPage()->GetObject(m_nObject);
        m_nHandle = pObject != NULL ? pObject->HitTestHandle(m_pDisplay, point) : -1;
    }
    CEditTool::OnLButtonDown(pView, nFlags, point);
}

void CResizeTool::InvertFeedback(CFaxView* pView)
{
    // Starting again from the original keeps successive moves from adding up.
    delete m_pClone;
    m_pClone = NULL;
    CAnnotationObject* pObject = m_pDisplay != NULL ? m_pDisplay->GetPage()->GetObject(m_nObject) : NULL;
    if (pObject != NULL && m_nHandle >= 0) {
        m_pClone = pObject->Clone();
        m_pClone->MoveHandleTo(m_nHandle, m_pDisplay->LayoutToDoc(m_ptLast));
    }
    CEditTool::InvertFeedback(pView);
}

void CResizeTool::DrawFeedback(CFaxView*, CDC* pDC)
{
    if (m_pClone == NULL)
        return;
    int saved = pDC->SaveDC();
    m_pDisplay->ClipToImage(pDC);
    m_pClone->DrawTracking(m_pDisplay, pDC);
    pDC->RestoreDC(saved);
}

void CResizeTool::OnEndTrack(CFaxView* pView)
{
    if (m_pDisplay == NULL)
        return;
    if (!IsDragged()) {
        // A click without a drag leaves the shape alone; with Ctrl held it deselects the object.
        if (m_nFlags & MK_CONTROL) {
            pView->SelectObjects(m_nPage, m_nObject, FALSE);
            if (!pView->IsObjectSelected(m_nPage, -1))
                pView->SetCurrentPage(-1);
        }
        return;
    }
    CFaxPage* pPage = dynamic_cast<CFaxPage*>(m_pDisplay->GetPage());
    if (m_pClone == NULL || pPage == NULL)
        return;
    // The same index names the new object after the replacement, so the old one is deselected
    // before it and the new one selected after.
    m_pDisplay->SelectObjects(m_nObject, FALSE);
    pPage->ReplaceObject(m_nObject, m_pClone);
    // The page holds the clone now; a pointer kept here would be deleted by the destructor.
    m_pClone = NULL;
    m_pDisplay->SelectObjects(m_nObject, TRUE);
}
