/*
 * Ties a bar to its frame, lays it out along a side of the client area, and reports or restores
 * its place. Creation enters the bar in the docking frame's list, which AfxFindControlBar
 * searches, and destruction takes it out. In a layout, OnSizeParent asks CalcFixedLayout for a
 * size and cuts a strip from the rectangle the bars share. m_pDockBar decides whether the bar
 * counts as docked or floating, and GetBarInfo and SetBarInfo carry that state, with the drag
 * context's remembered positions, to and from a record.
 */
#include "ControlBars.h"
#include "DockContext.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CControlBar::CControlBar()
    : m_cxLeftBorder(6), m_cxRightBorder(6), m_cyTopBorder(2), m_cyBottomBorder(2), m_cxDefaultGap(2),
      m_nMRUWidth(AFX_MRU_UNSET), m_bAutoDelete(FALSE), m_nCount(0), m_pData(NULL), m_dwStyle(0), m_dwDockStyle(0),
      m_pDockSite(NULL), m_pDockBar(NULL), m_pDockContext(NULL)
{
}

CControlBar::~CControlBar()
{
    // The window goes first, while the members that OnDestroy uses to unlink the bar from its
    // frame still exist.
    DestroyWindow();
    delete m_pDockContext;
    free(m_pData);
}

// Replaces the element block with a zeroed one; the old contents are lost, not copied. No
// constructors run, so elements must be valid as all zero bytes. A count of 0 just frees the
// block, and after a failed allocation the count stays 0 to match the NULL pointer.
BOOL CControlBar::AllocElements(int nElements, int cbElement)
{
    free(m_pData);
    m_pData = NULL;
    m_nCount = 0;
    if (nElements > 0) {
        m_pData = calloc((size_t)nElements, (size_t)cbElement);
        if (m_pData == NULL)
            return FALSE;
    }
    m_nCount = nElements;
    return TRUE;
}

BOOL CControlBar::CreateBarWindow(LPCTSTR lpszClass, CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwWndStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    // Visibility is the window's own, not the bar style's.
    dwWndStyle |= dwStyle & WS_VISIBLE;
    CRect rect(0, 0, 0, 0);
    return CWnd::Create(lpszClass, NULL, dwWndStyle, rect, pParentWnd, nID);
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // Bars are laid out by their frame and never in front of each other.
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The frame lays the bar out and routes its commands; a bar that
    // floats keeps the frame that docked it.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL) {
        // A docking frame set earlier wins over the parent frame, and so does an owner set
        // earlier. The bar is listed with the docking frame, the same one OnDestroy searches.
        if (m_pDockSite == NULL)
            m_pDockSite = pFrame;
        m_pDockSite->m_listControlBars.AddTail(this);
        if (m_hWndOwner == NULL)
            SetOwner(m_pDockSite);
    }
    return 0;
}

void CControlBar::OnDestroy()
{
    // Only a docked bar is taken out of its dock bar here. m_pDockSite is kept, so a window
    // created again for this object joins the same frame.
    if (m_pDockBar != NULL && !m_pDockBar->m_bFloating && m_pDockBar != this)
        m_pDockBar->RemoveControlBar(this);
    m_pDockBar = NULL;
    if (m_pDockSite != NULL) {
        POSITION pos = m_pDockSite->m_listControlBars.Find(this);
        if (pos != NULL)
            m_pDockSite->m_listControlBars.RemoveAt(pos);
    }
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy()
{
    // Such an object must come from new, and nothing may touch it after this call.
    if (m_bAutoDelete)
        delete this;
}

// Replaces the whole bar style, so a caller changing a few bits starts from GetBarStyle, as
// CButtonSetToolBar::SetToolTips does. Nothing is repainted or laid out here.
void CControlBar::SetBarStyle(DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    // Only the alignment bits are kept. The drag context is made at most once and lives until the
    // destructor.
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    // The mouse docks and floats only a bar that may dock.
    if (m_dwDockStyle != 0 && m_pDockContext == NULL)
        m_pDockContext = new CDockContext(this);
}

int CControlBar::ItemFromPoint(CPoint) const
{
    // A negative index means no item, so the whole surface of a plain bar serves for dragging. A
    // bar with items overrides this to keep their clicks.
    return -1;
}

void CControlBar::OnLButtonDown(UINT, CPoint point)
{
    // The empty area drags the bar; its items keep their own clicks.
    if (m_pDockContext != NULL && ItemFromPoint(point) < 0) {
        // The drag works in screen coordinates, while the message brings client ones.
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    Default();
}

void CControlBar::OnLButtonDblClk(UINT, CPoint point)
{
    if (m_pDockContext != NULL && ItemFromPoint(point) < 0) {
        m_pDockContext->ToggleDocking();
        return;
    }
    Default();
}

BOOL CControlBar::IsFloating() const
{
    return m_pDockBar != NULL && m_pDockBar->m_bFloating;
}

BOOL CControlBar::IsVisible() const
{
    // Tests the bar's own style bit, not IsWindowVisible, so a docked bar counts as visible even
    // while its frame is hidden.
    if (m_hWnd == NULL || !(GetStyle() & WS_VISIBLE))
        return FALSE;
    // A floating bar shows when its small frame does.
    if (IsFloating())
        return m_pDockBar->GetParent()->IsWindowVisible();
    return TRUE;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    // For a floating bar this is the small frame around it, not the main frame; m_pDockSite still
    // names the latter.
    if (IsFloating())
        return static_cast<CFrameWnd*>(m_pDockBar->GetParent());
    return m_pDockSite != NULL ? m_pDockSite : GetParentFrame();
}

CSize CControlBar::Stretched(CSize size, BOOL bStretch, BOOL bHorz)
{
    // A stretching bar takes the whole length of its side.
    if (bStretch) {
        // The value stands for "as long as there is room"; OnSizeParent cuts it down to the
        // rectangle that is left.
        if (bHorz)
            size.cx = AFX_MRU_UNSET;
        else
            size.cy = AFX_MRU_UNSET;
    }
    return size;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // A plain bar has no contents, so its size is its borders alone.
    return Stretched(CSize(m_cxLeftBorder + m_cxRightBorder, m_cyTopBorder + m_cyBottomBorder), bStretch, bHorz);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode)
{
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

// Shrinks rect to the area for the items: one pixel for each drawn edge, then the borders. With
// the default borders and only a top edge, a horizontal bar of (0, 0, 100, 30) leaves (6, 3, 94,
// 28), and a vertical one of (0, 0, 30, 100) leaves (2, 7, 28, 94).
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    DWORD dwStyle = m_dwStyle;
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left += 1;
    if (dwStyle & CBRS_BORDER_TOP)
        rect.top += 1;
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= 1;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= 1;
    // The long borders run along the bar, the short ones across it.
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

// Each edge is taken off rect once drawn, so the side lines run between the top and bottom ones
// without overlapping them, and the caller gets back the area inside. The one-pixel widths must
// agree with CalcInsideRect.
void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    DWORD dwStyle = m_dwStyle;
    if (dwStyle & CBRS_BORDER_TOP) {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, shadow);
        rect.top += 1;
    }
    if (dwStyle & CBRS_BORDER_BOTTOM) {
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, shadow);
        rect.bottom -= 1;
    }
    if (dwStyle & CBRS_BORDER_LEFT) {
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), light);
        rect.left += 1;
    }
    if (dwStyle & CBRS_BORDER_RIGHT) {
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), shadow);
        rect.right -= 1;
    }
}

void CControlBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    DrawBorders(pDC, rect);
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    // TRUE tells the system that the background is done, so it erases nothing itself.
    return TRUE;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
    // A hidden bar, or one without a side, takes no room and leaves the layout data as it was.
    if (!(GetStyle() & WS_VISIBLE) || (m_dwStyle & CBRS_ALIGN_ANY) == 0)
        return 0;
    // The bar takes its side of what is left of the parent's client area.
    CRect rect(lpLayout->rect);
    BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CSize size = CalcFixedLayout(lpLayout->bStretch, bHorz);
    // Cuts the size to the room left, which also turns the stretch value into a real length.
    size.cx = std::min<LONG>(size.cx, rect.Width());
    size.cy = std::min<LONG>(size.cy, rect.Height());
    // Thickness adds up over the bars, while length keeps the largest one seen.
    lpLayout->sizeTotal.cy += bHorz ? size.cy : 0;
    lpLayout->sizeTotal.cx += bHorz ? 0 : size.cx;
    if (bHorz)
        lpLayout->sizeTotal.cx = std::max<LONG>(lpLayout->sizeTotal.cx, size.cx);
    else
        lpLayout->sizeTotal.cy = std::max<LONG>(lpLayout->sizeTotal.cy, size.cy);
    // The strip is removed from the shared rectangle, so bars asked earlier lie further out. With
    // (0, 0, 400, 300) left and a height of 28, a top bar gets (0, 0, 400, 28) and the next bar
    // sees (0, 28, 400, 300). The bar spans the full side even when its own length is shorter;
    // that length counts only in sizeTotal.
    if (m_dwStyle & CBRS_ALIGN_TOP) {
        rect.bottom = rect.top + size.cy;
        lpLayout->rect.top += size.cy;
    } else if (m_dwStyle & CBRS_ALIGN_BOTTOM) {
        rect.top = rect.bottom - size.cy;
        lpLayout->rect.bottom -= size.cy;
    } else if (m_dwStyle & CBRS_ALIGN_LEFT) {
        rect.right = rect.left + size.cx;
        lpLayout->rect.left += size.cx;
    } else {
        rect.left = rect.right - size.cx;
        lpLayout->rect.right -= size.cx;
    }
    AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Hidden bars skip the work. The owner answers for the commands if it is a frame, and
    // otherwise the parent frame does.
    if (GetStyle() & WS_VISIBLE) {
        CFrameWnd* pTarget = (CFrameWnd*)GetOwner();
        if (pTarget == NULL || !pTarget->IsFrameWnd())
            pTarget = GetParentFrame();
        if (pTarget != NULL)
            OnUpdateCmdUI(pTarget, (BOOL)wParam);
    }
    return 0;
}

LRESULT CControlBar::OnHelpHitTest(WPARAM, LPARAM)
{
    return HID_BASE_CONTROL + GetDlgCtrlID();
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        // What the bar's own controls say goes to the bar's owner, the
        // frame, which routes the commands.
        LRESULT lResult = 0;
        // The bar's own message map has first choice; only what it leaves unhandled goes on to the
        // owner.
        if (OnWndMsg(message, wParam, lParam, &lResult))
            return lResult;
        CWnd* pOwner = GetOwner();
        // A bar that owns itself must not send the message on, or it would come straight back here
        // without end.
        if (pOwner != NULL && pOwner != this)
            return pOwner->SendMessage(message, wParam, lParam);
        break;
    }
    case WM_WINDOWPOSCHANGED: {
        // Shown or hidden by anyone (the frame's bar toggle too): the frame
        // lays its bars out again.
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        const WINDOWPOS* pos = (const WINDOWPOS*)lParam;
        // Plain moves and resizes carry neither flag and start no layout.
        if ((pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) && !IsDockBar()) {
            CFrameWnd* pFrame = GetDockingFrame();
            // The small frame appears and vanishes with its bar, and SW_SHOWNA shows it without
            // taking the activation. GetDockingFrame returned that same small frame, so it is also
            // the one laid out below.
            if (IsFloating() && pFrame != NULL)
                pFrame->ShowWindow((pos->flags & SWP_SHOWWINDOW) ? SW_SHOWNA : SW_HIDE);
            if (pFrame != NULL && pFrame->m_hWnd != NULL)
                pFrame->RecalcLayout();
        }
        return lResult;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

void CControlBar::GetBarInfo(CControlBarInfo* pInfo)
{
    pInfo->m_nBarID = GetDlgCtrlID();
    pInfo->m_pBar = this;
    pInfo->m_bVisible = IsVisible();
    pInfo->m_bFloating = IsFloating();
    pInfo->m_bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    pInfo->m_bDockBar = IsDockBar();
    pInfo->m_nMRUWidth = m_nMRUWidth;
    pInfo->m_uMRUDockID = 0;
    if (IsFloating()) {
        // A floating position is the small frame's corner on the screen; a docked one, below, is
        // in the dock bar's client coordinates. The m_bFloating field tells a reader of the record
        // which applies.
        CRect rect;
        m_pDockBar->GetParent()->GetWindowRect(&rect);
        pInfo->m_pointPos = rect.TopLeft();
        pInfo->m_ptMRUFloatPos = rect.TopLeft();
    } else if (m_pDockBar != NULL) {
        pInfo->m_uMRUDockID = m_pDockBar->GetDlgCtrlID();
        CRect rect;
        GetWindowRect(&rect);
        m_pDockBar->ScreenToClient(&rect);
        pInfo->m_pointPos = rect.TopLeft();
        pInfo->m_rectMRUDockPos = rect;
    }
    // A floating bar remembers the side it came from.
    if (IsFloating() && m_pDockSite != NULL) {
        for (UINT id = AFX_IDW_DOCKBAR_TOP; id <= AFX_IDW_DOCKBAR_BOTTOM; ++id) {
            CDockBar* pDock = dynamic_cast<CDockBar*>(m_pDockSite->GetControlBar(id));
            for (int i = 0; pDock != NULL && i < pDock->m_arrBars.GetSize(); ++i) {
                // A dock bar's array can hold a bare control id in place of a bar pointer, marking
                // where an absent bar belongs, so the entries are compared as numbers.
                if ((UINT_PTR)pDock->m_arrBars[i] == (UINT_PTR)GetDlgCtrlID())
                    pInfo->m_uMRUDockID = id;
            }
        }
    }
    pInfo->m_dwMRUFloatStyle = m_dwStyle & CBRS_ALIGN_ANY;
    // What the mouse last did with it, for a double-click after loading.
    if (m_pDockContext != NULL) {
        // The drag context's memory, where it has one, overrides what was worked out above.
        if (IsFloating() && m_pDockContext->m_uMRUDockID != 0) {
            pInfo->m_uMRUDockID = m_pDockContext->m_uMRUDockID;
            pInfo->m_rectMRUDockPos = m_pDockContext->m_rectMRUDockPos;
        }
        if (!IsFloating() && m_pDockContext->m_bMRUFloatPosKnown)
            pInfo->m_ptMRUFloatPos = m_pDockContext->m_ptMRUFloatPos;
    }
}

// Restores the remembered width and positions, floats the bar if the record says so, and sets its
// visibility last. A docked record is not docked here: only its remembered values and visibility
// are applied.
void CControlBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd)
{
    m_nMRUWidth = pInfo->m_nMRUWidth;
    if (m_pDockContext != NULL) {
        m_pDockContext->m_uMRUDockID = pInfo->m_uMRUDockID;
        m_pDockContext->m_rectMRUDockPos = pInfo->m_rectMRUDockPos;
        // (0, 0) is what a record without a floating position holds.
        if (pInfo->m_bFloating || pInfo->m_ptMRUFloatPos != CPoint(0, 0)) {
            // In a floating record the current position is the one to remember; a docked record
            // brings the last floating position instead.
            m_pDockContext->m_ptMRUFloatPos = pInfo->m_bFloating ? pInfo->m_pointPos : pInfo->m_ptMRUFloatPos;
            m_pDockContext->m_bMRUFloatPosKnown = TRUE;
        }
    }
    // A record without alignment bits floats as a top-aligned bar.
    if (pInfo->m_bFloating)
        pFrameWnd->FloatControlBar(this, pInfo->m_pointPos, pInfo->m_dwMRUFloatStyle != 0 ? pInfo->m_dwMRUFloatStyle
                                                                                          : CBRS_ALIGN_TOP);
    pFrameWnd->ShowControlBar(this, pInfo->m_bVisible, TRUE);
}

CControlBar* AfxFindControlBar(CFrameWnd* pFrame, UINT nID)
{
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = (CControlBar*)pFrame->m_listControlBars.GetNext(pos);
        // Bars without a window are passed over, since the id belongs to the window. The first
        // match in list order wins, and NULL means none.
        if (pBar->m_hWnd != NULL && (UINT)pBar->GetDlgCtrlID() == nID)
            return pBar;
    }
    return NULL;
}
