/*
 * Starts the shape gesture with a new CEllipseObject, handed to PressWith.
 */
#include "EditTools.h"

#include "EllipseObject.h"

void CEllipseTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    PressWith(new CEllipseObject, pView, nFlags, point);
}
