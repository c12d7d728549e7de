#include "EditTools.h"

#include "LineObject.h"

CLineTool::CLineTool(BOOL bArrow) : CShapeTool(FALSE), m_bArrow(bArrow) {}

void CLineTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    PressWith(new CLineObject(m_bArrow), pView, nFlags, point);
}

void CLineTool::InitNewObject(CFaxView* pView)
{
    CShapeTool::InitNewObject(pView);
    if (m_bArrow) {
        // The head is filled with the line's colour whatever the fill defaults.
        m_pObject->SetNoFill(FALSE);
        m_pObject->SetFillColor(m_pObject->GetLineColor());
    }
}
