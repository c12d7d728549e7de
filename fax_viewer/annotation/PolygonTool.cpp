/*
 * Builds a polygon over several clicks. The first press creates the object and later ones append
 * vertices; releasing the button does nothing here, and the base's OnLButtonUp is called only to
 * finish, by a click on the first vertex or a double click.
 */
#include "EditTools.h"

#include "PolygonObject.h"

BOOL CPolygonTool::IsDragged()
{
    return (m_pObject != NULL && m_pObject->GetPointCount() > 1) || CShapeTool::IsDragged();
}

void CPolygonTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    if (m_pObject == NULL) {
        PressWith(new CPolygonObject, pView, nFlags, point);
        return;
    }
    if (GetDocPoint(pView) == m_pObject->GetPoint(0)) {
        // A click on the first vertex closes the polygon.
        m_pObject->RemovePoint(m_pObject->GetPointCount() - 1);
        CShapeTool::OnLButtonUp(pView, nFlags, point);
        return;
    }
    AppendVertex(pView);
}

void CPolygonTool::OnLButtonUp(CFaxView*, UINT, const CPoint&)
{
    // The gesture goes on: one vertex per click.
}

void CPolygonTool::OnMouseMove(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    if (!m_bCaptured || m_pObject == NULL)
        return;
    CShapeTool::OnMouseMove(pView, nFlags, point);
    // Moving with the button held appends a vertex on each move, giving a freehand outline.
    if (nFlags & MK_LBUTTON)
        AppendVertex(pView);
}

void CPolygonTool::OnLButtonDblClk(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    if (!m_bCaptured)
        return;
    // The first click of the pair has already been handled as a press, so its repeated point goes
    // before the shape is finished.
    DropRepeatedLastPoint();
    CShapeTool::OnLButtonUp(pView, nFlags, point);
}

void CPolygonTool::OnCancel(CFaxView* pView) { CShapeTool::OnCancel(pView); }
