#include "ControlBars.h"
#include "DockContext.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDownMsg)
    ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClkMsg)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMsg)
    ON_MESSAGE(WM_SYSCOMMAND, OnSysCommandMsg)
    ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfoMsg)
END_MESSAGE_MAP()

namespace {

const DWORD kFrameExStyle = WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;

}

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
    if (!CWnd::CreateEx(kFrameExStyle, lpszClass, NULL, FrameStyle(dwBarStyle), CRect(0, 0, 0, 0), pDockSite, 0))
        return FALSE;
    m_wndDockBar.m_pDockSite = pDockSite;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | (dwBarStyle & CBRS_ALIGN_ANY), AFX_IDW_DOCKBAR_FLOAT)) {
        DestroyWindow();
        return FALSE;
    }
    m_wndDockBar.SetOwner(pDockSite);
    return TRUE;
}

DWORD CMiniDockFrameWnd::FrameStyle(DWORD dwBarStyle)
{
    // Only a bar that lays itself out anew can follow a border.
    DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    if (dwBarStyle & CBRS_SIZE_DYNAMIC)
        dwStyle |= WS_THICKFRAME;
    return dwStyle;
}

CRect CMiniDockFrameWnd::CalcFrameRect(CSize sizeBar, DWORD dwBarStyle)
{
    CRect rect(0, 0, sizeBar.cx, sizeBar.cy);
    ::AdjustWindowRectEx(&rect, FrameStyle(dwBarStyle), FALSE, kFrameExStyle);
    return rect;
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

LRESULT CMiniDockFrameWnd::OnNcLButtonDownMsg(WPARAM wParam, LPARAM lParam)
{
    CControlBar* pBar = GetBar();
    CDockContext* pContext = pBar != NULL ? pBar->m_pDockContext : NULL;
    CPoint pt((DWORD)lParam);
    // The frame may be gone when the drag ends (the bar docked): nothing of
    // it is touched afterwards.
    if (pContext != NULL && wParam == HTCAPTION) {
        pContext->StartDrag(pt);
        return 0;
    }
    if (pContext != NULL && (wParam == HTLEFT || wParam == HTRIGHT || wParam == HTTOP || wParam == HTBOTTOM) &&
        (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)) {
        pContext->StartResize((int)wParam, pt);
        return 0;
    }
    return Default();
}

LRESULT CMiniDockFrameWnd::OnNcLButtonDblClkMsg(WPARAM wParam, LPARAM)
{
    CControlBar* pBar = GetBar();
    if (pBar != NULL && pBar->m_pDockContext != NULL && wParam == HTCAPTION) {
        pBar->m_pDockContext->ToggleDocking();
        return 0;
    }
    return Default();
}

LRESULT CMiniDockFrameWnd::OnNcHitTestMsg(WPARAM, LPARAM)
{
    // Rows grow sideways: a corner sizes as the side next to it.
    LRESULT nHit = Default();
    switch (nHit) {
    case HTTOPLEFT:
    case HTBOTTOMLEFT:
        return HTLEFT;
    case HTTOPRIGHT:
    case HTBOTTOMRIGHT:
        return HTRIGHT;
    default:
        return nHit;
    }
}

LRESULT CMiniDockFrameWnd::OnSysCommandMsg(WPARAM wParam, LPARAM)
{
    // The system's own sizing would leave the bar's rows as they were.
    if ((wParam & 0xFFF0) == SC_SIZE)
        return 0;
    return Default();
}

LRESULT CMiniDockFrameWnd::OnGetMinMaxInfoMsg(WPARAM, LPARAM lParam)
{
    // The bar decides the size; the system's smallest sizing frame would
    // be wider than a narrow bar.
    LRESULT result = Default();
    MINMAXINFO* pInfo = (MINMAXINFO*)lParam;
    CRect empty;
    ::AdjustWindowRectEx(&empty, GetStyle(), FALSE, GetExStyle());
    pInfo->ptMinTrackSize.x = empty.Width();
    pInfo->ptMinTrackSize.y = empty.Height();
    return result;
}
