// The frame's side of docking: its dock bars, where its bars go, and the
// dock state saved under a profile name.
#include "ControlBars.h"

namespace {

struct DockSide {
    UINT nID;
    DWORD dwAlign;
};
// Layout order: top and bottom take the whole width, left and right what
// is left between them.
const DockSide kDockSides[4] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT},
};

CDockBar* FindDockBar(CFrameWnd* pFrame, UINT nID)
{
    return dynamic_cast<CDockBar*>(AfxFindControlBar(pFrame, nID));
}

}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    for (const DockSide& side : kDockSides) {
        if (!(dwDockStyle & side.dwAlign) || FindDockBar(this, side.nID) != NULL)
            continue;
        CDockBar* pDockBar = new CDockBar(FALSE);
        pDockBar->m_bAutoDelete = TRUE;
        if (!pDockBar->Create(this, WS_CHILD | WS_VISIBLE | side.dwAlign, side.nID)) {
            delete pDockBar;
            continue;
        }
        // Laid out after the bars the frame has already, so that a status
        // bar stays below the bottom side.
        ::SetWindowPos(pDockBar->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    return AfxFindControlBar(this, nID);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    CDockBar* pDockBar = nDockBarID != 0 ? FindDockBar(this, nDockBarID) : NULL;
    for (int i = 0; pDockBar == NULL && nDockBarID == 0 && i < 4; ++i) {
        if (pBar->m_dwDockStyle & kDockSides[i].dwAlign)
            pDockBar = FindDockBar(this, kDockSides[i].nID);
    }
    if (pDockBar == NULL)
        return;
    pBar->m_pDockSite = this;
    pDockBar->DockControlBar(pBar, lpRect);
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    CFrameWnd* pMiniFrame = NULL;
    if (pBar->IsFloating()) {
        pMiniFrame = static_cast<CFrameWnd*>(pBar->m_pDockBar->GetParent());
    } else {
        CMiniDockFrameWnd* pNew = new CMiniDockFrameWnd;
        // The frame follows the bar's sizing: a border only for one that
        // lays itself out anew.
        if (!pNew->Create(this, dwStyle | (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC))) {
            delete pNew;
            return;
        }
        pBar->m_pDockSite = this;
        pNew->m_wndDockBar.DockControlBar(pBar, NULL);
        pMiniFrame = pNew;
    }
    pMiniFrame->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pMiniFrame->RecalcLayout();
    if (pBar->GetStyle() & WS_VISIBLE)
        pMiniFrame->ShowWindow(SW_SHOWNA);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    // The bar's own show handling lays the frame out again and takes a
    // floating frame along.
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (pBar->IsFloating())
        pBar->GetDockingFrame()->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
}

void CFrameWnd::GetDockState(CDockState& state)
{
    state.Clear();
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = (CControlBar*)m_listControlBars.GetNext(pos);
        CControlBarInfo* pInfo = new CControlBarInfo;
        pBar->GetBarInfo(pInfo);
        state.m_arrBarInfo.Add(pInfo);
    }
}

void CFrameWnd::SetDockState(const CDockState& state)
{
    // Sides first, so that every bar is in its place; then what each bar
    // says of itself: floating, shown or hidden.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
            CControlBarInfo* pInfo = (CControlBarInfo*)state.m_arrBarInfo[i];
            if ((pass == 0) != (pInfo->m_bDockBar != FALSE))
                continue;
            CControlBar* pBar = GetControlBar(pInfo->m_nBarID);
            if (pBar == NULL)
                continue;
            pInfo->m_pBar = pBar;
            pBar->SetBarInfo(pInfo, this);
        }
    }
    RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName)
{
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CDockState state;
    state.LoadState(lpszProfileName);
    SetDockState(state);
}
