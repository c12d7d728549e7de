/*
 * Starts a press with a new rounded rectangle, which PressWith takes over.
 */
#include "EditTools.h"

#include "RoundRectObject.h"

void CRoundRectTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    PressWith(new CRoundRectObject, pView, nFlags, point);
}
