#include "DockContext.h"

#include <cstdlib>

namespace {

struct DockSide {
    DWORD dwAlign;
    UINT nID;
};
// The order in which sides are offered when the rectangle touches two.
const DockSide kDockSides[4] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
};

// A docked outline is thin, a floating one as thick as a frame's border.
const int kDockedLine = 1;
const int kFloatingLine = 3;

BOOL IsHorzSide(DWORD dwSide)
{
    return (dwSide & CBRS_ORIENT_HORZ) != 0;
}

CSize Transposed(CSize size)
{
    return CSize(size.cy, size.cx);
}

// The grab point kept inside a rectangle of the given size, so that the
// rectangle always lies under the mouse.
CSize ClampedInto(CSize grab, CSize size)
{
    grab.cx = std::max<LONG>(0, std::min<LONG>(grab.cx, size.cx - 1));
    grab.cy = std::max<LONG>(0, std::min<LONG>(grab.cy, size.cy - 1));
    return grab;
}

BOOL IsSizingHit(int nHitTest)
{
    return nHitTest == HTLEFT || nHitTest == HTRIGHT || nHitTest == HTTOP || nHitTest == HTBOTTOM;
}

BOOL HasPlaceHolder(const CDockBar* pDockBar, const CControlBar* pBar)
{
    void* id = (void*)(UINT_PTR)pBar->GetDlgCtrlID();
    for (int i = 0; i < pDockBar->m_arrBars.GetSize(); ++i) {
        if (pDockBar->m_arrBars[i] == id)
            return TRUE;
    }
    return FALSE;
}

}

CDockContext::CDockContext(CControlBar* pBar)
    : m_pBar(pBar), m_pDockSite(pBar->m_pDockSite), m_uMRUDockID(0), m_rectMRUDockPos(0, 0, 0, 0),
      m_dwMRUFloatStyle(CBRS_ALIGN_TOP), m_ptMRUFloatPos(0, 0), m_bMRUFloatPosKnown(FALSE), m_dwOverDockStyle(0),
      m_bDragging(FALSE), m_bForceFrame(FALSE), m_bShown(FALSE), m_mode(trackNone), m_nLastThickness(0),
      m_hDC(NULL), m_nHitTest(HTNOWHERE), m_nStartMRUWidth(AFX_MRU_UNSET), m_nLastLength(-1)
{
}

CDockContext::~CDockContext()
{
    HideTrackingRect();
}

CDockBar* CDockContext::GetSideBarByID(UINT nID) const
{
    return m_pDockSite != NULL ? dynamic_cast<CDockBar*>(m_pDockSite->GetControlBar(nID)) : NULL;
}

CDockBar* CDockContext::GetSideBar(DWORD dwSide) const
{
    for (const DockSide& side : kDockSides) {
        if (side.dwAlign == dwSide)
            return GetSideBarByID(side.nID);
    }
    return NULL;
}

CSize CDockContext::DockedSize(BOOL bHorz) const
{
    // As the side lays it out.
    if (m_pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)
        return m_pBar->CalcDynamicLayout(-1, bHorz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK);
    return m_pBar->CalcFixedLayout(FALSE, bHorz);
}

CSize CDockContext::FloatingSize() const
{
    // As a floating frame lays it out.
    if (m_pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)
        return m_pBar->CalcDynamicLayout((int)m_pBar->m_nMRUWidth, LM_HORZ | LM_MRUWIDTH);
    return m_pBar->CalcFixedLayout(FALSE, TRUE);
}

void CDockContext::RestoreLayout()
{
    // Measuring the other shapes re-laid the bar out; it goes back to the
    // shape it shows, and repaints now rather than over the outline.
    if (m_pBar->IsFloating())
        FloatingSize();
    else
        DockedSize((m_pBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0);
    m_pBar->UpdateWindow();
}

// ---- The mouse loop ----

void CDockContext::Track()
{
    m_pBar->SetCapture();
    while (::GetCapture() == m_pBar->m_hWnd) {
        MSG msg;
        if (!AfxGetMessage(&msg)) {
            // The quit is the application's; it gets it back after the drag.
            AfxRepostQuit(msg);
            break;
        }
        if (!OnTrackMessage(msg))
            return;
    }
    CancelTracking();
}

BOOL CDockContext::OnTrackMessage(const MSG& msg)
{
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        // Client coordinates of the window the message is for; a message
        // posted to the thread has only its own point.
        CPoint pt((DWORD)msg.lParam);
        if (msg.hwnd != NULL)
            ::ClientToScreen(msg.hwnd, &pt);
        else
            pt = msg.pt;
        TrackMouse(msg.message, pt, (msg.wParam & MK_CONTROL) != 0);
        return msg.message == WM_MOUSEMOVE;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (msg.wParam == VK_ESCAPE) {
            CancelTracking();
            return FALSE;
        }
        if (msg.wParam == VK_CONTROL && m_mode == trackDrag) {
            m_bForceFrame = msg.message == WM_KEYDOWN;
            if (m_bDragging)
                Move(m_ptLast);
        }
        return TRUE;
    case WM_RBUTTONDOWN:
        CancelTracking();
        return FALSE;
    default:
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        return TRUE;
    }
}

void CDockContext::TrackMouse(UINT message, CPoint pt, BOOL bCtrl)
{
    if (m_mode == trackResize) {
        Stretch(pt);
        if (message == WM_LBUTTONUP) {
            m_mode = trackNone;
            ::ReleaseCapture();
        }
        return;
    }
    m_bForceFrame = bCtrl;
    if (!m_bDragging) {
        // A click, or a hand that shook a little, moves nothing.
        CSize moved = pt - m_ptStart;
        if (abs(moved.cx) < ::GetSystemMetrics(SM_CXDRAG) && abs(moved.cy) < ::GetSystemMetrics(SM_CYDRAG)) {
            if (message == WM_LBUTTONUP)
                CancelTracking();
            return;
        }
        m_bDragging = TRUE;
    }
    Move(pt);
    if (message == WM_LBUTTONUP)
        EndDrag();
}

void CDockContext::CancelTracking()
{
    HideTrackingRect();
    if (m_mode == trackResize)
        CancelResize();
    m_mode = trackNone;
    m_bDragging = FALSE;
    if (::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
}

// ---- Drag ----

void CDockContext::StartDrag(CPoint pt)
{
    if (m_mode != trackNone || !InitDrag(pt))
        return;
    m_mode = trackDrag;
    Track();
}

BOOL CDockContext::InitDrag(CPoint pt)
{
    m_pDockSite = m_pBar->m_pDockSite;
    if (m_pDockSite == NULL || m_pBar->m_hWnd == NULL)
        return FALSE;
    m_ptStart = m_ptLast = pt;
    m_bDragging = FALSE;
    m_bForceFrame = FALSE;
    m_dwOverDockStyle = 0;

    // Where the bar was grabbed, turned with the shape when the shape
    // runs the other way.
    BOOL bFloating = m_pBar->IsFloating();
    BOOL bHorzNow = bFloating || (m_pBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CRect rectBar;
    m_pBar->GetWindowRect(&rectBar);
    CSize grab = pt - rectBar.TopLeft();
    CSize grabHorz = bHorzNow ? grab : Transposed(grab);

    m_sizeHorz = DockedSize(TRUE);
    m_sizeVert = DockedSize(FALSE);
    CSize sizeFloating = FloatingSize();
    RestoreLayout();
    m_sizeGrabHorz = ClampedInto(grabHorz, m_sizeHorz);
    m_sizeGrabVert = ClampedInto(bHorzNow ? Transposed(grab) : grab, m_sizeVert);
    if (bFloating) {
        CRect rectFrame;
        m_pBar->GetDockingFrame()->GetWindowRect(&rectFrame);
        m_sizeFrame = rectFrame.Size();
        m_sizeGrabFrame = pt - rectFrame.TopLeft();
    } else {
        // The bar's contents stay under the mouse as they were.
        CRect rectFrame = CMiniDockFrameWnd::CalcFrameRect(sizeFloating, m_pBar->m_dwStyle);
        m_sizeFrame = rectFrame.Size();
        m_sizeGrabFrame = ClampedInto(grabHorz - rectFrame.TopLeft(), m_sizeFrame);
    }
    return TRUE;
}

void CDockContext::Move(CPoint pt)
{
    m_ptLast = pt;
    m_rectDragHorz = CRect(pt - m_sizeGrabHorz, m_sizeHorz);
    m_rectDragVert = CRect(pt - m_sizeGrabVert, m_sizeVert);
    m_rectFrameDrag = CRect(pt - m_sizeGrabFrame, m_sizeFrame);
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    ShowTrackingRect();
}

BOOL CDockContext::Touches(DWORD dwSide) const
{
    CDockBar* pDockBar = GetSideBar(dwSide);
    if (!(m_pBar->m_dwDockStyle & dwSide) || pDockBar == NULL || !pDockBar->IsWindowVisible())
        return FALSE;
    // An empty side is a line along the frame's edge.
    CRect area;
    pDockBar->GetWindowRect(&area);
    if (area.Width() == 0)
        area.right += 1;
    if (area.Height() == 0)
        area.bottom += 1;
    CRect overlap;
    return overlap.IntersectRect(&area, IsHorzSide(dwSide) ? &m_rectDragHorz : &m_rectDragVert);
}

DWORD CDockContext::CanDock() const
{
    // The side it is over already wins at a corner, so that the outline
    // does not flicker between two.
    if (m_dwOverDockStyle != 0 && Touches(m_dwOverDockStyle))
        return m_dwOverDockStyle;
    for (const DockSide& side : kDockSides) {
        if (Touches(side.dwAlign))
            return side.dwAlign;
    }
    return 0;
}

void CDockContext::EndDrag()
{
    CancelTracking();
    CDockBar* pDockBar = m_dwOverDockStyle != 0 ? GetSideBar(m_dwOverDockStyle) : NULL;
    if (pDockBar != NULL) {
        DockTo(pDockBar, IsHorzSide(m_dwOverDockStyle) ? &m_rectDragHorz : &m_rectDragVert);
    } else {
        if (!m_pBar->IsFloating())
            RememberDockPlace();
        FloatAt(m_rectFrameDrag.TopLeft());
    }
}

void CDockContext::RememberDockPlace()
{
    CDockBar* pDockBar = m_pBar->m_pDockBar;
    if (pDockBar == NULL || pDockBar->m_bFloating || pDockBar == m_pBar)
        return;
    m_uMRUDockID = pDockBar->GetDlgCtrlID();
    m_pBar->GetWindowRect(&m_rectMRUDockPos);
    pDockBar->ScreenToClient(&m_rectMRUDockPos);
}

void CDockContext::ForgetOtherPlaces(CDockBar* pKeep)
{
    // A bar docked by hand has one place to come back to, not several.
    for (const DockSide& side : kDockSides) {
        CDockBar* pDockBar = GetSideBarByID(side.nID);
        if (pDockBar != NULL && pDockBar != pKeep)
            pDockBar->RemovePlaceHolder(m_pBar);
    }
}

void CDockContext::DockTo(CDockBar* pDockBar, LPCRECT lpRect)
{
    ForgetOtherPlaces(pDockBar);
    // The floating frame goes away here when the bar was its only one.
    m_pDockSite->DockControlBar(m_pBar, pDockBar->GetDlgCtrlID(), lpRect);
    RememberDockPlace();
}

void CDockContext::FloatAt(CPoint pt)
{
    m_ptMRUFloatPos = pt;
    m_bMRUFloatPosKnown = TRUE;
    m_pDockSite->FloatControlBar(m_pBar, pt, m_dwMRUFloatStyle);
}

CDockBar* CDockContext::GetReturnSide() const
{
    // The side it was last docked in, else the one that keeps its place,
    // else the first it may dock to.
    CDockBar* pDockBar = GetSideBarByID(m_uMRUDockID);
    if (pDockBar != NULL && (m_pBar->m_dwDockStyle & pDockBar->m_dwStyle & CBRS_ALIGN_ANY))
        return pDockBar;
    for (const DockSide& side : kDockSides) {
        pDockBar = GetSideBarByID(side.nID);
        if (pDockBar != NULL && (m_pBar->m_dwDockStyle & side.dwAlign) && HasPlaceHolder(pDockBar, m_pBar))
            return pDockBar;
    }
    for (const DockSide& side : kDockSides) {
        pDockBar = GetSideBarByID(side.nID);
        if (pDockBar != NULL && (m_pBar->m_dwDockStyle & side.dwAlign))
            return pDockBar;
    }
    return NULL;
}

void CDockContext::ToggleDocking()
{
    m_pDockSite = m_pBar->m_pDockSite;
    if (m_pDockSite == NULL || m_pBar->m_hWnd == NULL || m_mode != trackNone)
        return;
    if (m_pBar->IsFloating()) {
        CRect rectFrame;
        m_pBar->GetDockingFrame()->GetWindowRect(&rectFrame);
        CDockBar* pDockBar = GetReturnSide();
        if (pDockBar == NULL)
            return;
        m_ptMRUFloatPos = rectFrame.TopLeft();
        m_bMRUFloatPosKnown = TRUE;
        // Its place holder is exactly where it was; without one, the
        // remembered rectangle says where.
        BOOL bByRect = !HasPlaceHolder(pDockBar, m_pBar) && pDockBar->GetDlgCtrlID() == (int)m_uMRUDockID &&
                       !m_rectMRUDockPos.IsRectNull();
        CRect rect = m_rectMRUDockPos;
        pDockBar->ClientToScreen(&rect);
        DockTo(pDockBar, bByRect ? &rect : NULL);
    } else {
        RememberDockPlace();
        CPoint pt = m_ptMRUFloatPos;
        if (!m_bMRUFloatPosKnown) {
            // Floated the first time: its contents stay where they are.
            CRect rectBar;
            m_pBar->GetWindowRect(&rectBar);
            CRect rectFrame = CMiniDockFrameWnd::CalcFrameRect(FloatingSize(), m_pBar->m_dwStyle);
            RestoreLayout();
            pt = rectBar.TopLeft() + rectFrame.TopLeft();
        }
        FloatAt(pt);
    }
}

// ---- Feedback ----

void CDockContext::ShowTrackingRect()
{
    CRect rect = m_dwOverDockStyle == 0 ? m_rectFrameDrag
                                        : IsHorzSide(m_dwOverDockStyle) ? m_rectDragHorz : m_rectDragVert;
    int nThickness = m_dwOverDockStyle == 0 ? kFloatingLine : kDockedLine;
    if (m_bShown && rect == m_rectLast && nThickness == m_nLastThickness)
        return;
    if (m_hDC == NULL) {
        // Nothing repaints under the outline while it is up.
        HWND hDesktop = ::GetDesktopWindow();
        ::LockWindowUpdate(hDesktop);
        m_hDC = ::GetDCEx(hDesktop, NULL, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
        if (m_hDC == NULL) {
            ::LockWindowUpdate(NULL);
            return;
        }
    }
    if (m_bShown)
        InvertFrame(m_rectLast, m_nLastThickness);
    InvertFrame(rect, nThickness);
    m_rectLast = rect;
    m_nLastThickness = nThickness;
    m_bShown = TRUE;
}

void CDockContext::HideTrackingRect()
{
    if (m_hDC == NULL)
        return;
    if (m_bShown)
        InvertFrame(m_rectLast, m_nLastThickness);
    m_bShown = FALSE;
    ::ReleaseDC(::GetDesktopWindow(), m_hDC);
    m_hDC = NULL;
    ::LockWindowUpdate(NULL);
}

void CDockContext::InvertFrame(const CRect& rect, int nThickness)
{
    // Four strips that never overlap, so that every pixel is inverted once.
    int t = std::min(nThickness, std::min<int>(rect.Width(), rect.Height()) / 2);
    if (t <= 0) {
        ::PatBlt(m_hDC, rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
        return;
    }
    ::PatBlt(m_hDC, rect.left, rect.top, rect.Width(), t, DSTINVERT);
    ::PatBlt(m_hDC, rect.left, rect.bottom - t, rect.Width(), t, DSTINVERT);
    ::PatBlt(m_hDC, rect.left, rect.top + t, t, rect.Height() - 2 * t, DSTINVERT);
    ::PatBlt(m_hDC, rect.right - t, rect.top + t, t, rect.Height() - 2 * t, DSTINVERT);
}

// ---- Resize ----

void CDockContext::StartResize(int nHitTest, CPoint pt)
{
    if (m_mode != trackNone || !IsSizingHit(nHitTest) || !m_pBar->IsFloating() ||
        !(m_pBar->m_dwStyle & CBRS_SIZE_DYNAMIC))
        return;
    m_pDockSite = m_pBar->m_pDockSite;
    CFrameWnd* pFrame = m_pBar->GetDockingFrame();
    m_nHitTest = nHitTest;
    m_ptStart = m_ptLast = pt;
    pFrame->GetWindowRect(&m_rectStartFrame);
    CRect client;
    pFrame->GetClientRect(&client);
    m_sizeStartClient = client.Size();
    m_nStartMRUWidth = m_pBar->m_nMRUWidth;
    m_nLastLength = -1;
    m_mode = trackResize;
    Track();
}

void CDockContext::Stretch(CPoint pt)
{
    // The length the dragged border asks for; the bar says what it makes
    // of it and the frame snaps to that.
    m_ptLast = pt;
    CSize moved = pt - m_ptStart;
    int nLength = 0;
    switch (m_nHitTest) {
    case HTLEFT:
        nLength = m_sizeStartClient.cx - moved.cx;
        break;
    case HTRIGHT:
        nLength = m_sizeStartClient.cx + moved.cx;
        break;
    case HTTOP:
        nLength = m_sizeStartClient.cy - moved.cy;
        break;
    default:
        nLength = m_sizeStartClient.cy + moved.cy;
        break;
    }
    nLength = std::max(nLength, 0);
    if (nLength != m_nLastLength)
        ApplyLength(nLength);
}

void CDockContext::ApplyLength(int nLength)
{
    m_nLastLength = nLength;
    DWORD nMode = LM_HORZ | LM_COMMIT;
    if (m_nHitTest == HTTOP || m_nHitTest == HTBOTTOM)
        nMode |= LM_LENGTHY;
    m_pBar->CalcDynamicLayout(nLength, nMode);
    CFrameWnd* pFrame = m_pBar->GetDockingFrame();
    pFrame->RecalcLayout();
    // The border opposite the dragged one stays where it was.
    CRect rect;
    pFrame->GetWindowRect(&rect);
    CPoint topLeft = m_rectStartFrame.TopLeft();
    if (m_nHitTest == HTLEFT)
        topLeft.x = m_rectStartFrame.right - rect.Width();
    if (m_nHitTest == HTTOP)
        topLeft.y = m_rectStartFrame.bottom - rect.Height();
    if (topLeft != rect.TopLeft())
        pFrame->SetWindowPos(NULL, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDockContext::CancelResize()
{
    m_pBar->m_nMRUWidth = m_nStartMRUWidth;
    CFrameWnd* pFrame = m_pBar->GetDockingFrame();
    if (!m_pBar->IsFloating() || pFrame == NULL)
        return;
    pFrame->RecalcLayout();
    pFrame->SetWindowPos(NULL, m_rectStartFrame.left, m_rectStartFrame.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
