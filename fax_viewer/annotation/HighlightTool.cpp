/*
 * Creates a highlighter mark by dragging and gives it its defaults and bitmap once the drag has
 * ended.
 */
#include "EditTools.h"

#include "FaxView.h"
#include "HighlightObject.h"

void CHighlightTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    PressWith(new CHighlightObject, pView, nFlags, point);
}

void CHighlightTool::OnEndTrack(CFaxView* pView)
{
    if (CHighlightObject* pHighlight = static_cast<CHighlightObject*>(m_pObject)) {
        pHighlight->InitFromView(pView);
        // Must follow InitFromView, whose colour it applies.
        pHighlight->CreateDib();
    }
    CShapeTool::OnEndTrack(pView);
}
