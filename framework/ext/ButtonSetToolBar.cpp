/*
 * Gives a tool bar a small and a large set of buttons and lets it change between them without
 * losing its floating shape. CreateWithButtonSet needs the window first, then loads the buttons
 * and hands over to ApplyButtonSet for sizes and bitmap. When the size changes later,
 * ApplyButtonSet has CarryFloatingWidth convert the remembered width.
 */
#include "ControlBars.h"

IMPLEMENT_DYNAMIC(CButtonSetToolBar, CToolBar)

CButtonSetToolBar::CButtonSetToolBar()
{
    m_cxLeftBorder = m_cxRightBorder = 3;
    m_cyTopBorder = m_cyBottomBorder = 3;
}

BOOL CButtonSetToolBar::CreateWithButtonSet(CWnd* pParentWnd, DWORD dwStyle, UINT nID, UINT nIDSet, BOOL bLarge,
                                            LPCTSTR lpszTitle)
{
    if (!Create(pParentWnd, dwStyle, nID))
        return FALSE;
    if (nIDSet != 0 && !(LoadToolBar(nIDSet) && ApplyButtonSet(nIDSet, bLarge, TRUE)))
        return FALSE;
    if (lpszTitle != NULL)
        SetWindowText(lpszTitle);
    return TRUE;
}

int CButtonSetToolBar::CarryFloatingWidth(int nWidth, BOOL bToLarge)
{
    int nOldStep = bToLarge ? nSmallStep : nLargeStep;
    int nNewStep = bToLarge ? nLargeStep : nSmallStep;
    int nNewGap = bToLarge ? nLargeGap : nSmallGap;
    // Rounds up because a row has no gap after its last button: five buttons of step s and gap g
    // are 5s - g wide, which gives 5 again.
    int nPerRow = nWidth > 0 ? (nWidth + nOldStep - 1) / nOldStep : 0;
    // No buttons per row is the narrowest layout, as a width of 0 is.
    return nPerRow > 0 ? nPerRow * nNewStep - nNewGap : 0;
}

BOOL CButtonSetToolBar::ApplyButtonSet(UINT nIDSet, BOOL bLarge, BOOL bRelayout)
{
    int nImage = bLarge ? nLargeImage : nSmallImage;
    int nButton = bLarge ? nLargeButton : nSmallButton;
    SetSizes(CSize(nButton, nButton), CSize(nImage, nImage));
    if (!LoadBitmap(nIDSet))
        return FALSE;
    // An unset width, as a new bar has, needs no converting.
    if (bRelayout && m_pDockSite != NULL && m_nMRUWidth != AFX_MRU_UNSET) {
        m_nMRUWidth = (UINT)CarryFloatingWidth((int)m_nMRUWidth, bLarge);
        if (IsFloating()) {
            Invalidate(TRUE);
            GetParentFrame()->RecalcLayout();
        }
    }
    return TRUE;
}

void CButtonSetToolBar::SetToolTips(BOOL bOn)
{
    DWORD dwStyle = GetBarStyle() & ~(CBRS_TOOLTIPS | CBRS_FLYBY);
    SetBarStyle(bOn ? dwStyle | CBRS_TOOLTIPS | CBRS_FLYBY : dwStyle);
}
