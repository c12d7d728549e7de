/*
 * Builds a freehand object during a drag by adding a document point for each move, and leaves the
 * rest of the gesture to CShapeTool.
 */
#include "EditTools.h"

#include "FreehandObject.h"

void CFreehandTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    PressWith(new CFreehandObject, pView, nFlags, point);
}

BOOL CFreehandTool::IsDragged()
{
    // Two points are enough, so a stroke ending where it began still counts.
    return (m_pObject != NULL && m_pObject->GetPointCount() > 1) || CShapeTool::IsDragged();
}

void CFreehandTool::OnMouseMove(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    if (!m_bCaptured || m_pObject == NULL)
        return;
    CShapeTool::OnMouseMove(pView, nFlags, point);
    // Every move message lays a vertex, also when the point stayed.
    m_pObject->AddPoint(GetDocPoint(pView));
}

void CFreehandTool::OnLButtonUp(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    DropRepeatedLastPoint();
    CShapeTool::OnLButtonUp(pView, nFlags, point);
}
