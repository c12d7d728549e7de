/*
 * Implements a view that shows a drawing larger than its window. SetScrollSizes converts the
 * logical sizes to device pixels once, and the scrolling code then works in pixels. The scroll
 * bars themselves hold the current position, so no member mirrors it. Scroll messages pass through
 * OnScroll to OnScrollBy, which clips the move, shifts the window's pixels and sets the bars.
 * UpdateBars decides after a resize or a change of sizes which bars are shown, and OnPrepareDC
 * turns the bar positions into the origin for drawing.
 */
#include "DocView.h"

#include <climits>

IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = { 0, 0 };

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CScrollView::CScrollView()
    : m_nMapMode(0), m_totalLog(0, 0), m_totalDev(0, 0), m_pageDev(0, 0), m_lineDev(0, 0), m_bCenter(FALSE),
      m_bInsideUpdate(FALSE)
{
}

CScrollView::~CScrollView() = default;

// Logical sizes in device units for the map mode, made positive.
static CSize DeviceSize(int nMapMode, SIZE logical)
{
    CSize size(logical.cx, logical.cy);
    if (nMapMode != MM_TEXT)
    {
        // A memory DC compatible with the screen is enough for the conversion, so this works
        // before the view has a window.
        HDC hDC = ::CreateCompatibleDC(nullptr);
        ::SetMapMode(hDC, nMapMode);
        POINT pts[2] = { { 0, 0 }, { logical.cx, logical.cy } };
        ::LPtoDP(hDC, pts, 2);
        ::DeleteDC(hDC);
        // The difference of two converted points gives an extent free of any origin. In
        // MM_LOENGLISH, where y grows upwards, a height of 100 on a 96 dpi screen converts to -96,
        // which the sign tests below turn into 96.
        size.cx = pts[1].x - pts[0].x;
        size.cy = pts[1].y - pts[0].y;
    }
    if (size.cx < 0)
        size.cx = -size.cx;
    if (size.cy < 0)
        size.cy = -size.cy;
    return size;
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    int nOldMapMode = m_nMapMode;
    m_nMapMode = nMapMode;
    m_totalLog = CSize(sizeTotal.cx, sizeTotal.cy);
    m_totalDev = DeviceSize(nMapMode, sizeTotal);
    m_pageDev = DeviceSize(nMapMode, sizePage);
    m_lineDev = DeviceSize(nMapMode, sizeLine);
    // A zero page or line size asks for a default: a tenth of the total, then a tenth of the page.
    // A total of 1000 pixels gives a page of 100 and a line of 10. The page must be settled first
    // because the line is derived from it.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    // Sizes may be set before the window exists; the bars are then left to the first OnSize.
    if (m_hWnd != nullptr)
    {
        UpdateBars();
        if (nOldMapMode != m_nMapMode)
            Invalidate(TRUE);
    }
}

// The sizes handed back are in device pixels, although nMapMode is the mode in which they were
// originally given.
void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const
{
    CPoint pt = GetDeviceScrollPosition();
    // Mode 0 means SetScrollSizes has not been called and is treated like MM_TEXT, where pixels
    // and logical units coincide. In the metric and English modes a position scrolled down comes
    // back with a negative y.
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0)
    {
        CWindowDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.DPtoLP((LPPOINT)&pt);
    }
    return pt;
}

// Takes a logical point, so in modes whose y axis points up a place further down has a negative y.
// After conversion the point is clipped to the bars' limits.
void CScrollView::ScrollToPosition(POINT pt)
{
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0)
    {
        CWindowDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.LPtoDP(&pt);
    }
    int xMax = GetScrollLimit(SB_HORZ);
    int yMax = GetScrollLimit(SB_VERT);
    if (pt.x < 0)
        pt.x = 0;
    else if (pt.x > xMax)
        pt.x = xMax;
    if (pt.y < 0)
        pt.y = 0;
    else if (pt.y > yMax)
        pt.y = yMax;
    ScrollToDevicePosition(pt);
}

void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    // The old positions must be read before they are overwritten, since the window is shifted by
    // the difference between old and new.
    int xOrig = GetScrollPos(SB_HORZ);
    SetScrollPos(SB_HORZ, ptDev.x);
    int yOrig = GetScrollPos(SB_VERT);
    SetScrollPos(SB_VERT, ptDev.y);
    // The bars may have refused positions past their range.
    int x = GetScrollPos(SB_HORZ);
    int y = GetScrollPos(SB_VERT);
    // Moving from 100 to 150 shifts the pixels by 100 - 150 = -50, that is, to the left. Using the
    // positions read back keeps the picture in step with the bars.
    if (x != xOrig || y != yOrig)
        ScrollWindow(xOrig - x, yOrig - y);
}

// Takes a point in device units of the whole drawing. With a client 300 wide, x = 500 asks for
// position 500 - 150 = 350. An axis without a bar goes to 0, and the upper end is left to the
// bars' own range.
void CScrollView::CenterOnPoint(CPoint ptCenter)
{
    CRect rect;
    GetClientRect(&rect);
    int xDesired = ptCenter.x - rect.Width() / 2;
    int yDesired = ptCenter.y - rect.Height() / 2;
    DWORD dwStyle = GetStyle();
    if (!(dwStyle & WS_HSCROLL) || xDesired < 0)
        xDesired = 0;
    if (!(dwStyle & WS_VSCROLL) || yDesired < 0)
        yDesired = 0;
    ScrollToDevicePosition(CPoint(xDesired, yDesired));
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    CRect rect;
    GetClientRect(&rect);
    if (m_totalDev.cx < rect.right)
    {
        CRect right(m_totalDev.cx, 0, rect.right, rect.bottom);
        // FillRect expects logical coordinates, so the client rectangle is converted with the DC's
        // current mapping.
        pDC->DPtoLP(&right);
        pDC->FillRect(&right, pBrush);
    }
    if (m_totalDev.cy < rect.bottom)
    {
        CRect bottom(0, m_totalDev.cy, rect.right, rect.bottom);
        pDC->DPtoLP(&bottom);
        pDC->FillRect(&bottom, pBrush);
    }
}

// What a shown bar takes from the client area (a bar control takes nothing).
void CScrollView::GetScrollBarSizes(CSize& sizeSb)
{
    sizeSb.cx = sizeSb.cy = 0;
    if (GetScrollBarCtrl(SB_VERT) == nullptr)
        sizeSb.cx = ::GetSystemMetrics(SM_CXVSCROLL);
    if (GetScrollBarCtrl(SB_HORZ) == nullptr)
        sizeSb.cy = ::GetSystemMetrics(SM_CYHSCROLL);
}

// Reports the client size as it would be with no bars shown, so that the choice of bars does not
// depend on those visible now. FALSE means that the area is not larger than the bars in both
// directions.
BOOL CScrollView::GetTrueClientSize(CSize& size, CSize& sizeSb)
{
    CRect rect;
    GetClientRect(&rect);
    size.cx = rect.right;
    size.cy = rect.bottom;
    DWORD dwStyle = GetStyle();
    GetScrollBarSizes(sizeSb);
    // Bars that are shown take from the client area; give it back.
    if (sizeSb.cx != 0 && (dwStyle & WS_VSCROLL))
        size.cx += sizeSb.cx;
    if (sizeSb.cy != 0 && (dwStyle & WS_HSCROLL))
        size.cy += sizeSb.cy;
    return size.cx > sizeSb.cx && size.cy > sizeSb.cy;
}

// Works out which bars are needed, how far each axis can scroll and where the position must move
// to stay in range. sizeClient is the size without bars; with bInsideClient set, each needed bar
// reduces the room on the other axis.
void CScrollView::GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove, BOOL bInsideClient)
{
    CSize sizeSb;
    GetScrollBarSizes(sizeSb);
    sizeRange = CSize(m_totalDev.cx - sizeClient.cx, m_totalDev.cy - sizeClient.cy);
    ptMove = GetDeviceScrollPosition();

    // A horizontal bar takes height, which may make a vertical one needed,
    // which takes width.
    BOOL bNeedH = sizeRange.cx > 0;
    if (!bNeedH)
        ptMove.x = 0;
    else if (bInsideClient)
        sizeRange.cy += sizeSb.cy;
    BOOL bNeedV = sizeRange.cy > 0;
    if (!bNeedV)
        ptMove.y = 0;
    else if (bInsideClient)
        sizeRange.cx += sizeSb.cx;
    // The vertical bar may itself make the horizontal one necessary. A drawing of 290 x 1000 in a
    // client of 300 x 300 with bars of 17 has ranges -10 and 700; the vertical bar raises the
    // first to 7, so a horizontal bar follows and the second becomes 717.
    if (bNeedV && !bNeedH && sizeRange.cx > 0)
    {
        bNeedH = TRUE;
        sizeRange.cy += sizeSb.cy;
    }
    if (sizeRange.cx > 0 && ptMove.x >= sizeRange.cx)
        ptMove.x = sizeRange.cx;
    if (sizeRange.cy > 0 && ptMove.y >= sizeRange.cy)
        ptMove.y = sizeRange.cy;
    needSb.cx = bNeedH;
    needSb.cy = bNeedV;
}

void CScrollView::UpdateBars()
{
    if (m_bInsideUpdate)
        return;     // showing a bar resizes the window, which comes back here
    m_bInsideUpdate = TRUE;

    CSize sizeClient, sizeSb;
    if (!GetTrueClientSize(sizeClient, sizeSb))
    {
        // Too small for bars: hide them.
        CRect rect;
        GetClientRect(&rect);
        // An empty client area, as in a minimized window, leaves the bars as they are.
        if (rect.right > 0 && rect.bottom > 0)
        {
            ShowScrollBar(SB_BOTH, FALSE);
        }
        m_bInsideUpdate = FALSE;
        return;
    }

    CSize needSb, sizeRange;
    CPoint ptMove;
    GetScrollBarState(sizeClient, needSb, sizeRange, ptMove, TRUE);
    // This comes before the ranges change. If a smaller range clipped the position first, the bar
    // would move without the window's pixels following.
    ScrollToDevicePosition(ptMove);

    // The page is what remains of the client once the other bar is shown, so
    // the thumb's limit equals the range.
    SCROLLINFO info = {};
    info.fMask = SIF_PAGE | SIF_RANGE;
    info.nMin = 0;
    ShowScrollBar(SB_HORZ, needSb.cx);
    if (needSb.cx)
    {
        // With a total of 1000, a client of 300 and a vertical bar of 17, the page is 283 and nMax
        // is 999. The thumb then stops at 999 - 283 + 1 = 717, the same as the range 1000 - 300 +
        // 17.
        info.nPage = sizeClient.cx - (needSb.cy ? sizeSb.cx : 0);
        info.nMax = m_totalDev.cx - 1;
        SetScrollInfo(SB_HORZ, &info, TRUE);
    }
    ShowScrollBar(SB_VERT, needSb.cy);
    if (needSb.cy)
    {
        info.nPage = sizeClient.cy - (needSb.cx ? sizeSb.cy : 0);
        info.nMax = m_totalDev.cy - 1;
        SetScrollInfo(SB_VERT, &info, TRUE);
    }
    m_bInsideUpdate = FALSE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && pScrollBar != GetScrollBarCtrl(SB_HORZ))
        return;     // a scroll bar control of ours that is not the view's
    // The low byte carries the horizontal code and the high byte the vertical one. 0xFF matches no
    // case in NewScrollPos, so the other axis stays where it is.
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && pScrollBar != GetScrollBarCtrl(SB_VERT))
        return;
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

// Returns the wanted position without clipping it; OnScrollBy does that. Codes not listed leave
// the position unchanged.
static int NewScrollPos(BYTE code, int pos, UINT nPos, int line, int page)
{
    switch (code)
    {
    case SB_TOP: return 0;
    case SB_BOTTOM: return INT_MAX;
    case SB_LINEUP: return pos - line;
    case SB_LINEDOWN: return pos + line;
    case SB_PAGEUP: return pos - page;
    case SB_PAGEDOWN: return pos + page;
    case SB_THUMBTRACK: return (int)nPos;
    default: return pos;
    }
}

// With bDoScroll FALSE nothing moves, and the result only tells whether the request would change
// the position.
BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    int x = GetScrollPos(SB_HORZ);
    int y = GetScrollPos(SB_VERT);
    int xNew = NewScrollPos(LOBYTE(nScrollCode), x, nPos, m_lineDev.cx, m_pageDev.cx);
    int yNew = NewScrollPos(HIBYTE(nScrollCode), y, nPos, m_lineDev.cy, m_pageDev.cy);
    // INT_MAX - x cannot overflow; the limit clips it in OnScrollBy.
    BOOL bResult = OnScrollBy(CSize(xNew - x, yNew - y), bDoScroll);
    if (bResult && bDoScroll)
        UpdateWindow();
    return bResult;
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    // An axis can move only if its bar control is enabled or, without a control, if the window has
    // that bar's style.
    DWORD dwStyle = GetStyle();
    CScrollBar* pBar = GetScrollBarCtrl(SB_VERT);
    if ((pBar != nullptr && !pBar->IsWindowEnabled()) || (pBar == nullptr && !(dwStyle & WS_VSCROLL)))
        sizeScroll.cy = 0;
    pBar = GetScrollBarCtrl(SB_HORZ);
    if ((pBar != nullptr && !pBar->IsWindowEnabled()) || (pBar == nullptr && !(dwStyle & WS_HSCROLL)))
        sizeScroll.cx = 0;

    int xOrig = GetScrollPos(SB_HORZ);
    // The sum is tested in 64 bits so that a huge step ends at INT_MAX instead of wrapping to a
    // negative position.
    int x = (int)((long long)xOrig + sizeScroll.cx < INT_MAX ? xOrig + sizeScroll.cx : INT_MAX);
    int xMax = GetScrollLimit(SB_HORZ);
    if (x < 0)
        x = 0;
    else if (x > xMax)
        x = xMax;
    int yOrig = GetScrollPos(SB_VERT);
    int y = (int)((long long)yOrig + sizeScroll.cy < INT_MAX ? yOrig + sizeScroll.cy : INT_MAX);
    int yMax = GetScrollLimit(SB_VERT);
    if (y < 0)
        y = 0;
    else if (y > yMax)
        y = yMax;

    // FALSE tells the caller that nothing moved, for instance when the view is already at its
    // limit.
    if (x == xOrig && y == yOrig)
        return FALSE;
    if (bDoScroll)
    {
        ScrollWindow(-(x - xOrig), -(y - yOrig));
        if (x != xOrig)
            SetScrollPos(SB_HORZ, x);
        if (y != yOrig)
            SetScrollPos(SB_VERT, y);
    }
    return TRUE;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetMapMode(m_nMapMode != 0 ? m_nMapMode : MM_TEXT);
    CPoint ptVpOrg(0, 0);
    if (!pDC->IsPrinting())
    {
        CPoint pos = GetDeviceScrollPosition();
        // Shifting the origin by the negative scroll position lets OnDraw use the same logical
        // coordinates wherever the view is scrolled. Printing keeps the origin at 0.
        ptVpOrg = CPoint(-pos.x, -pos.y);
        if (m_bCenter)
        {
            CRect rect;
            GetClientRect(&rect);
            // Only an axis on which the drawing fits is centred: 200 pixels in a client of 300
            // start at 50. A larger axis keeps its scroll offset.
            if (m_totalDev.cx < rect.Width())
                ptVpOrg.x = (rect.Width() - m_totalDev.cx) / 2;
            if (m_totalDev.cy < rect.Height())
                ptVpOrg.y = (rect.Height() - m_totalDev.cy) / 2;
        }
    }
    pDC->SetViewportOrg(ptVpOrg);
    CView::OnPrepareDC(pDC, pInfo);
}
