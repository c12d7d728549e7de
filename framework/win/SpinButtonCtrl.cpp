/*
 * Wraps the system's up-down control, registering the common control classes before creation.
 */
#include "Controls.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    DWORD dw = GetRange();
    // Casting through short keeps negative limits: 0xFFF6 becomes -10.
    lower = (int)(short)HIWORD(dw);
    upper = (int)(short)LOWORD(dw);
}
