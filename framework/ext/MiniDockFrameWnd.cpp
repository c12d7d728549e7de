#include "ControlBars.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE), m_pDockSite(NULL)
{
}

CMiniDockFrameWnd::~CMiniDockFrameWnd()
{
}

BOOL CMiniDockFrameWnd::Create(CFrameWnd* pDockSite, DWORD dwBarStyle)
{
    m_pDockSite = pDockSite;
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    // A small captioned window owned by the dock site, above it and
    // never in the task bar.
    if (!CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, lpszClass, NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        CRect(0, 0, 0, 0), pDockSite, 0))
        return FALSE;
    m_wndDockBar.m_pDockSite = pDockSite;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | (dwBarStyle & CBRS_ALIGN_ANY), AFX_IDW_DOCKBAR_FLOAT)) {
        DestroyWindow();
        return FALSE;
    }
    m_wndDockBar.SetOwner(pDockSite);
    return TRUE;
}

CControlBar* CMiniDockFrameWnd::GetBar() const
{
    for (int i = 0; i < m_wndDockBar.m_arrBars.GetSize(); ++i) {
        CControlBar* pBar = m_wndDockBar.GetDockedControlBar(i);
        if (pBar != NULL)
            return pBar;
    }
    return NULL;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    if (m_wndDockBar.m_hWnd == NULL)
        return;
    // The frame fits its one bar; its caption is the bar's text.
    CSize size = m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
    m_wndDockBar.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    CControlBar* pBar = GetBar();
    if (pBar != NULL) {
        CSize barSize = m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
        pBar->SetWindowPos(NULL, 0, 0, barSize.cx, barSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        CString title;
        pBar->GetWindowText(title);
        SetWindowText(title);
    }
    CRect rect(0, 0, size.cx, size.cy);
    ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing a floating bar hides it; it keeps its place.
    CControlBar* pBar = GetBar();
    if (pBar != NULL && m_pDockSite != NULL)
        m_pDockSite->ShowControlBar(pBar, FALSE, FALSE);
}

LRESULT CMiniDockFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    CControlBar* pBar = GetBar();
    if (pBar != NULL)
        pBar->SendMessage(WM_IDLEUPDATECMDUI, wParam);
    return 0;
}
