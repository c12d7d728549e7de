/*
 * Creates toolbars through the button-set base class and numbers them from one process-wide
 * counter, which moves on before the window is created, so a creation that fails still uses up its
 * id.
 */
#include "VimbleBar.h"

IMPLEMENT_DYNAMIC(CVimbleBar, CButtonSetToolBar)

UINT CVimbleBar::s_nBarCount = 10;

CVimbleBar::CVimbleBar()
{
    m_cxLeftBorder = m_cxRightBorder = 3;
    m_cyTopBorder = m_cyBottomBorder = 3;
}

BOOL CVimbleBar::CreateBar(CWnd* pParent, DWORD dwStyle, UINT nID, UINT nIDResource, BOOL bLarge,
                           LPCTSTR lpszCaption)
{
    return CreateWithButtonSet(pParent, dwStyle, nID, nIDResource, bLarge, lpszCaption);
}

BOOL CVimbleBar::CreateNextBar(CWnd* pParent, DWORD dwStyle, UINT nIDResource, BOOL bLarge, LPCTSTR lpszCaption)
{
    UINT nID = NextBarId();
    ++s_nBarCount;
    return CreateBar(pParent, dwStyle, nID, nIDResource, bLarge, lpszCaption);
}
