/*
 * Starts a press with a new rectangle, which PressWith takes over.
 */
#include "EditTools.h"

#include "RectangleObject.h"

void CRectangleTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    PressWith(new CRectangleObject, pView, nFlags, point);
}
