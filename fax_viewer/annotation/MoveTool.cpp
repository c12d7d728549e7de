/*
 * Drags the selected annotation objects within a page or onto another one. The press settles the
 * selection and remembers the source page, and each feedback step makes fresh clones of the
 * selected objects, placed where they would land. The release hands those same clones to the page,
 * so what was last tracked is what gets dropped. A press without a drag only changes the
 * selection. The clones belong to the tool until the drop has passed them on.
 */
#include "EditTools.h"

#include "AnnotationObject.h"
#include "FaxPage.h"
#include "FaxView.h"
#include "PageDisplay.h"

CMoveTool::CMoveTool()
    : m_nPage(-1), m_nDropPage(-1), m_nObject(-1), m_bWasSelected(FALSE), m_clones(10), m_pDisplay(NULL),
      m_pDropDisplay(NULL)
{
}

CMoveTool::~CMoveTool() { DeleteClones(); }

void CMoveTool::DeleteClones()
{
    // The list holds bare pointers, so emptying it alone would leak the clones.
    while (!m_clones.IsEmpty())
        delete static_cast<CAnnotationObject*>(m_clones.RemoveHead());
}

void CMoveTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    m_nPage = pView->PageFromPoint(point);
    m_pDisplay = pView->GetPageDisplay(m_nPage);
    if (m_pDisplay != NULL) {
        m_nObject = m_pDisplay->HitTest(point);
        // Kept for the release, where a Ctrl click must know the state from before this press,
        // which may itself select the object.
        m_bWasSelected = m_pDisplay->IsObjectSelected(m_nObject);
        if (!m_bWasSelected) {
            if (!(nFlags & MK_CONTROL))
                pView->SelectObjects(m_nPage, -1, FALSE);
            pView->SelectObjects(m_nPage, m_nObject, TRUE);
        }
        // Clearing the other pages leaves one source page for the move, which is the only one the
        // feedback and the drop look at.
        for (int i = 0; i < pView->GetPageDisplayCount(); ++i)
            if (i != m_nPage)
                pView->SelectObjects(i, -1, FALSE);
        pView->SelectPages(-1, FALSE);
        pView->SetCurrentPage(m_nPage);
    }
    CEditTool::OnLButtonDown(pView, nFlags, point);
}

void CMoveTool::InvertFeedback(CFaxView* pView)
{
    m_nDropPage = pView->PageFromDocPoint(m_ptLast);
    m_pDropDisplay = pView->GetPageDisplay(m_nDropPage);
    // The clones start again from the unmoved originals each time, with the whole offset since the
    // press, so rounding does not build up over a long drag.
    DeleteClones();
    if (m_pDropDisplay != NULL && m_pDisplay != NULL) {
        CDisplayPage* pPage = m_pDisplay->GetPage();
        CSize d = m_ptLast - m_ptDown;
        for (int i = 0; i < pPage->GetObjectCount(); ++i) {
            if (!m_pDisplay->IsObjectSelected(i))
                continue;
            CAnnotationObject* pObject = pPage->GetObject(i);
            CAnnotationObject* pClone = pObject->Clone();
            // The bounds travel through layout coordinates because the two pages may differ in
            // zoom and rotation. A press at (100,100) now at (130,90) shifts them by (30,-10) in
            // the layout before the drop page maps them back to its own document.
            CRect r = m_pDisplay->DocRectToLayout(pObject->GetBounds());
            r.OffsetRect(d);
            pClone->SetBounds(m_pDropDisplay->LayoutRectToDoc(r));
            m_clones.AddTail(pClone);
        }
    }
    CEditTool::InvertFeedback(pView);
}

void CMoveTool::DrawFeedback(CFaxView*, CDC* pDC)
{
    if (m_pDropDisplay == NULL)
        return;
    int saved = pDC->SaveDC();
    // Clones may reach past the drop page, so drawing is held to its image; RestoreDC brings the
    // former clip region back.
    m_pDropDisplay->ClipToImage(pDC);
    for (POSITION pos = m_clones.GetHeadPosition(); pos != NULL;)
        static_cast<CAnnotationObject*>(m_clones.GetNext(pos))->DrawTracking(m_pDropDisplay, pDC);
    pDC->RestoreDC(saved);
}

BOOL CMoveTool::OnSetCursor(CFaxView* pView, const CPoint& point)
{
    if (!m_bCaptured)
        return FALSE;
    ShowCursor(pView->PageFromPoint(point) >= 0 ? IDC_TOOL_FOURWAY : IDC_TOOL_NODROP);
    return TRUE;
}

void CMoveTool::OnEndTrack(CFaxView* pView)
{
    if (m_pDisplay == NULL)
        return;
    CFaxPage* pPage = dynamic_cast<CFaxPage*>(m_pDisplay->GetPage());
    if (!IsDragged()) {
        if (m_nFlags & MK_CONTROL) {
            // A Ctrl click toggles against the state before the press; a plain click narrows the
            // selection to the clicked object.
            pView->SelectObjects(m_nPage, m_nObject, !m_bWasSelected);
        } else {
            pView->SelectObjects(m_nPage, -1, FALSE);
            pView->SelectObjects(m_nPage, m_nObject, TRUE);
        }
        pView->SetCurrentPage(pView->IsObjectSelected(m_nPage, -1) ? m_nPage : -1);
        return;
    }
    if (m_pDropDisplay == NULL || pPage == NULL || m_clones.IsEmpty())
        return;
    if (m_pDropDisplay == m_pDisplay) {
        // The clones were added in ascending object order, so the same walk pairs each selected
        // object with its own clone. Replacing in place keeps the object's index and so its place
        // in the page's order.
        POSITION pos = m_clones.GetHeadPosition();
        for (int i = 0; i < pPage->GetObjectCount() && pos != NULL; ++i) {
            if (!m_pDisplay->IsObjectSelected(i))
                continue;
            m_pDisplay->SelectObjects(i, FALSE);
            pPage->ReplaceObject(i, static_cast<CAnnotationObject*>(m_clones.GetNext(pos)));
            m_pDisplay->SelectObjects(i, TRUE);
        }
    } else {
        CFaxPage* pDrop = dynamic_cast<CFaxPage*>(m_pDropDisplay->GetPage());
        if (pDrop == NULL)
            return;
        // Going backwards keeps the indexes still to be visited valid after each removal.
        for (int i = pPage->GetObjectCount() - 1; i >= 0; --i) {
            if (!m_pDisplay->IsObjectSelected(i))
                continue;
            m_pDisplay->SelectObjects(i, FALSE);
            pPage->RemoveObject(i);
        }
        for (POSITION pos = m_clones.GetHeadPosition(); pos != NULL;) {
            int k = pDrop->AddObject(static_cast<CAnnotationObject*>(m_clones.GetNext(pos)));
            m_pDropDisplay->SelectObjects(k, TRUE);
        }
        pView->SetCurrentPage(m_nDropPage);
    }
    // The pages now hold these objects, so the list is emptied without deleting them. Left in it,
    // they would be destroyed by the next DeleteClones.
    m_clones.RemoveAll();
}
