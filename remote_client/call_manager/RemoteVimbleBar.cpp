/*
 * Puts one of two button sets into a toolbar and swaps them when the size changes. Create picks
 * the first set and keeps both ids; SetButtonSize later chooses between those ids and goes through
 * SetButtonSet to the base class. Create therefore has to come first: before it both ids are 0.
 */
#include "RemoteVimbleBar.h"

IMPLEMENT_DYNAMIC(CRemoteVimbleBar, CButtonSetToolBar)

CRemoteVimbleBar::CRemoteVimbleBar() : m_bLarge(1), m_nLargeSetId(0), m_nSmallSetId(0)
{
}

CRemoteVimbleBar::~CRemoteVimbleBar()
{
}

BOOL CRemoteVimbleBar::Create(CFrameWnd* pParentWnd, DWORD dwStyle, UINT nLargeSetId, UINT nSmallSetId, BOOL bLarge,
                              LPCTSTR lpszTitle, UINT nBarId)
{
    UINT nSetId = 0;
    BOOL bLargeSet = FALSE;
    if (bLarge && nLargeSetId != 0) {
        nSetId = nLargeSetId;
        bLargeSet = TRUE;
    } else if (nSmallSetId != 0) {
        nSetId = nSmallSetId;
    }
    if (!CreateWithButtonSet(pParentWnd, dwStyle, nBarId, nSetId, bLargeSet, lpszTitle))
        return FALSE;
    // Kept once the window exists, so a failed Create leaves the earlier values.
    m_bLarge = bLarge ? 1 : 0;
    m_nLargeSetId = nLargeSetId;
    m_nSmallSetId = nSmallSetId;
    return TRUE;
}

BOOL CRemoteVimbleBar::SetButtonSet(UINT nSetId, BOOL bLarge, BOOL bRelayout)
{
    return ApplyButtonSet(nSetId, bLarge, bRelayout);
}

void CRemoteVimbleBar::SetButtonSize(BOOL bLarge)
{
    DWORD bWanted = bLarge ? 1 : 0;
    if (bWanted == m_bLarge)
        return;
    m_bLarge = bWanted;
    SetButtonSet(bWanted ? m_nLargeSetId : m_nSmallSetId, bWanted, TRUE);
}

void CRemoteVimbleBar::Show(DWORD bShow)
{
    int nCmdShow = bShow ? SW_SHOWNORMAL : SW_HIDE;
    ShowWindow(nCmdShow);
    // A floating bar sits in a frame window of its own, which would otherwise stay behind empty.
    if (IsFloating()) {
        CFrameWnd* pFloatingFrame = GetDockingFrame();
        if (pFloatingFrame != NULL)
            pFloatingFrame->ShowWindow(nCmdShow);
    }
}
