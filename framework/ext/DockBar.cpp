/*
 * Keeps the bars of a frame side, or of a floating frame, in one flat list and turns that list
 * into window positions. Docking and removal edit the list and the bar's m_pDockBar together, but
 * position nothing: bars get their place when LayoutBars next runs with bApply, as OnSizeParent
 * makes it do. InsertionPoint works the other way, from the windows as last laid out back to a
 * list index. GetBarInfo and SetBarInfo turn the list into ids for a dock state and back. Any edit
 * must leave the list starting with a row end.
 */
#include "ControlBars.h"

#include <climits>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// Entries of the list below this are place holders (bar ids), not bars.
bool IsPlaceHolder(void* p)
{
    // Windows keeps the first 64 KB of the address space unmapped, so a real bar pointer cannot
    // compare below 0x10000. An entry that passes this test is a number and must not be
    // dereferenced.
    return p != NULL && (UINT_PTR)p < 0x10000;
}

}

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating)
{
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    m_cxDefaultGap = 0;
    // The leading row end: the first bar docked at the end turns NULL into NULL, A, NULL.
    m_arrBars.Add(NULL);
}

CDockBar::~CDockBar()
{
    // Bars still docked here are destroyed with the window; they must
    // not come back to a list that is gone.
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        void* p = m_arrBars[i];
        if (p != NULL && !IsPlaceHolder(p))
            ((CControlBar*)p)->m_pDockBar = NULL;
    }
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!AfxDeferRegisterClass(AFX_WNDCONTROLBAR_REG))
        return FALSE;
    // A dock bar stands as its own m_pDockBar, so code that follows that pointer has to expect it;
    // CDockContext::RememberDockPlace stops on this case.
    m_pDockBar = this;
    return CreateBarWindow(AFX_WNDCONTROLBAR_CLASS, pParentWnd, dwStyle | WS_VISIBLE, nID,
                           WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

// Hidden bars count, place holders do not. A result of 0 is what lets a floating frame be
// destroyed after its bar has moved out.
int CDockBar::GetDockedCount() const
{
    int n = 0;
    for (int i = 0; i < m_arrBars.GetSize(); ++i)
        n += m_arrBars[i] != NULL && !IsPlaceHolder(m_arrBars[i]);
    return n;
}

int CDockBar::GetDockedVisibleCount() const
{
    int n = 0;
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        void* p = m_arrBars[i];
        // Tests the bar's own style bit, so a bar still counts while the frame around it is
        // hidden.
        n += p != NULL && !IsPlaceHolder(p) && (((CControlBar*)p)->GetStyle() & WS_VISIBLE) != 0;
    }
    return n;
}

// nPos must be a valid index. Row ends and place holders both give NULL, so a caller that must
// tell them apart reads m_arrBars itself, as LayoutBars does.
CControlBar* CDockBar::GetDockedControlBar(int nPos) const
{
    void* p = m_arrBars[nPos];
    return p == NULL || IsPlaceHolder(p) ? NULL : (CControlBar*)p;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    // Read before RemoveControlBar clears it; the end of the method still needs it to find an
    // emptied floating frame. A bar moved within the same side is taken out first too, so
    // InsertionPoint does not see it.
    CDockBar* pOld = pBar->m_pDockBar;
    if (pOld == this && lpRect == NULL)
        return;
    // Leaving a side for a floating frame keeps the bar's place there.
    if (pOld != NULL)
        pOld->RemoveControlBar(pBar, m_bFloating && !pOld->m_bFloating);

    int nPos = -1;
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        if (m_arrBars[i] == (void*)(UINT_PTR)pBar->GetDlgCtrlID())
            nPos = i;
    }
    if (nPos >= 0 && lpRect == NULL) {
        // Taking over the place holder's entry brings the bar back to the same row and the same
        // position among its neighbours.
        m_arrBars[nPos] = pBar;
    } else {
        // A place kept here gives way to the place asked for.
        if (nPos >= 0)
            RemovePlaceHolder(pBar);
        int nInsert = (int)m_arrBars.GetSize();
        BOOL bNewRow = TRUE;
        if (lpRect != NULL && !m_bFloating)
            nInsert = InsertionPoint(lpRect, bNewRow);
        if (!bNewRow) {
            // The bar joins an existing row, so no row end is added: in NULL, A, NULL, index 2
            // gives NULL, A, B, NULL.
            m_arrBars.InsertAt(nInsert, pBar);
        } else if (nInsert < m_arrBars.GetSize()) {
            // A row of its own before an existing one: in NULL, A, NULL, index 1 gives NULL, B,
            // NULL, A, NULL.
            m_arrBars.InsertAt(nInsert, pBar);
            m_arrBars.InsertAt(nInsert + 1, (void*)NULL);
        } else {
            // Without a closing row end the new bar would join the last row instead of starting
            // one.
            if (m_arrBars.GetSize() == 0 || m_arrBars[m_arrBars.GetSize() - 1] != NULL)
                m_arrBars.Add(NULL);
            m_arrBars.Add(pBar);
            m_arrBars.Add(NULL);
        }
    }

    pBar->m_pDockBar = this;
    // Only a side imposes its alignment; in a floating frame the bar keeps the bits it had.
    if (!m_bFloating)
        pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | (m_dwStyle & CBRS_ALIGN_ANY);
    if (pBar->GetParent() != this)
        pBar->SetParent(this);
    // Has to follow SetParent, because destroying a window destroys its children and the bar would
    // go with the frame. pOld may be gone after this call, as the floating dock bar is a member of
    // its frame.
    if (pOld != NULL && pOld != this && pOld->m_bFloating && pOld->GetDockedCount() == 0)
        pOld->GetParent()->DestroyWindow();
}

// Writes rect only when it returns TRUE.
BOOL CDockBar::ShownBarRect(int nPos, CRect& rect) const
{
    CControlBar* pBar = GetDockedControlBar(nPos);
    if (pBar == NULL || !(pBar->GetStyle() & WS_VISIBLE))
        return FALSE;
    pBar->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return TRUE;
}

// Example on a horizontal side with the list NULL, A, B, NULL, where A starts at x = 0, B at x =
// 200 and the row spans y = 0 to 26. A drop at (150, 10) returns 2 in the same row, before B; at
// (300, 10) it returns 3, after B; at y = -3 it returns 1 as a new row; at y = 40 it returns 4, a
// new row at the end.
int CDockBar::InsertionPoint(LPCRECT lpRect, BOOL& bNewRow) const
{
    // The rows lie in order across the side. The rectangle's start falls in
    // one (the bar goes before the first there that lies further along),
    // before one (a row of its own goes there) or after them all.
    CPoint start(lpRect->left, lpRect->top);
    ScreenToClient(&start);
    BOOL bHorz = IsHorz();
    int along = bHorz ? start.x : start.y, across = bHorz ? start.y : start.x;
    int nSize = (int)m_arrBars.GetSize();
    int rowStart = 0;
    while (rowStart < nSize) {
        if (m_arrBars[rowStart] == NULL) {
            ++rowStart;
            continue;
        }
        int rowEnd = rowStart;
        while (rowEnd < nSize && m_arrBars[rowEnd] != NULL)
            ++rowEnd;
        // lo and hi start crossed, so a row with no shown bar leaves lo above hi and fails both
        // tests below. nBefore starts at the row's end, which appends the bar when none lies
        // further along.
        int lo = INT_MAX, hi = INT_MIN, nBefore = rowEnd;
        // Walking backwards leaves nBefore at the first bar in list order that lies further along.
        for (int i = rowEnd - 1; i >= rowStart; --i) {
            CRect r;
            if (!ShownBarRect(i, r))
                continue;
            lo = std::min<int>(lo, bHorz ? r.top : r.left);
            hi = std::max<int>(hi, bHorz ? r.bottom : r.right);
            if ((bHorz ? r.left : r.top) > along)
                nBefore = i;
        }
        // Rows with nothing shown take no room and no decision.
        if (lo < hi && across < lo) {
            bNewRow = TRUE;
            return rowStart;
        }
        if (lo < hi && across < hi) {
            bNewRow = FALSE;
            return nBefore;
        }
        rowStart = rowEnd;
    }
    bNewRow = TRUE;
    return nSize;
}

// Edits the list only: the window keeps its parent and visibility, and the caller moves it. A bar
// that is not listed gives FALSE and changes nothing.
BOOL CDockBar::RemoveControlBar(CControlBar* pBar, BOOL bAddPlaceHolder)
{
    int nPos = -1;
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        if (m_arrBars[i] == pBar)
            nPos = i;
    }
    if (nPos < 0)
        return FALSE;
    if (bAddPlaceHolder) {
        // An older place holder goes first so that the bar has one place here. That can shift the
        // entries, hence the second search: in NULL, id, NULL, A, NULL, bar A moves from index 3
        // to 1.
        RemovePlaceHolder(pBar);
        for (int i = 0; i < m_arrBars.GetSize(); ++i) {
            if (m_arrBars[i] == pBar)
                nPos = i;
        }
        m_arrBars[nPos] = (void*)(UINT_PTR)pBar->GetDlgCtrlID();
    } else {
        // In NULL, A, NULL, B, NULL, taking out A leaves two row ends side by side; dropping one
        // gives NULL, B, NULL.
        m_arrBars.RemoveAt(nPos);
        // No empty rows: two row ends in a row become one.
        if (nPos > 0 && nPos < m_arrBars.GetSize() && m_arrBars[nPos - 1] == NULL && m_arrBars[nPos] == NULL)
            m_arrBars.RemoveAt(nPos);
    }
    if (pBar->m_pDockBar == this)
        pBar->m_pDockBar = NULL;
    return TRUE;
}

void CDockBar::RemovePlaceHolder(CControlBar* pBar)
{
    void* id = (void*)(UINT_PTR)pBar->GetDlgCtrlID();
    // Runs backwards so that removals do not make it skip an entry.
    for (int i = (int)m_arrBars.GetSize() - 1; i >= 0; --i) {
        if (m_arrBars[i] == id) {
            m_arrBars.RemoveAt(i);
            if (i > 0 && i < m_arrBars.GetSize() && m_arrBars[i - 1] == NULL && m_arrBars[i] == NULL)
                m_arrBars.RemoveAt(i);
        }
    }
}

// With bApply FALSE no window is moved and only the size is wanted. Docked bars run along the side
// from 0 and rows stack across it.
CSize CDockBar::LayoutBars(int nLength, BOOL bApply)
{
    BOOL bHorz = IsHorz() || m_bFloating;
    if (m_bFloating) {
        // One bar, at the width it remembers.
        for (int i = 0; i < m_arrBars.GetSize(); ++i) {
            // The first bar found decides the size, and here a hidden one counts too.
            CControlBar* pBar = GetDockedControlBar(i);
            if (pBar == NULL)
                continue;
            CSize size = (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)
                             ? pBar->CalcDynamicLayout((int)pBar->m_nMRUWidth, LM_HORZ | LM_MRUWIDTH)
                             : pBar->CalcFixedLayout(FALSE, TRUE);
            if (bApply)
                pBar->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            return size;
        }
        return CSize(0, 0);
    }
    // Example on a horizontal side: a row of 100 x 26 and 80 x 30, then a row of 50 x 26. The rows
    // are 30 and 26 thick, so across ends at 56 and longest at 180; the result is 180 x 56 for
    // nLength -1 and 640 x 56 for 640.
    int across = 0, rowThickness = 0, along = 0, longest = 0;
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        CControlBar* pBar = GetDockedControlBar(i);
        if (m_arrBars[i] == NULL) {
            across += rowThickness;
            rowThickness = 0;
            along = 0;
            continue;
        }
        // Hidden bars and place holders add neither length nor thickness, so a row made only of
        // them collapses to nothing.
        if (pBar == NULL || !(pBar->GetStyle() & WS_VISIBLE))
            continue;
        CSize size = (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)
                         ? pBar->CalcDynamicLayout(-1, bHorz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK)
                         : pBar->CalcFixedLayout(FALSE, bHorz);
        if (bApply) {
            if (bHorz)
                pBar->SetWindowPos(NULL, along, across, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            else
                pBar->SetWindowPos(NULL, across, along, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        along += bHorz ? size.cx : size.cy;
        longest = std::max(longest, along);
        rowThickness = std::max<int>(rowThickness, bHorz ? size.cy : size.cx);
    }
    // A list taken from a dock state need not end with a row end; when it does, this adds 0.
    across += rowThickness;
    int length = nLength >= 0 ? nLength : longest;
    return bHorz ? CSize(length, across) : CSize(across, length);
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return Stretched(LayoutBars(-1, FALSE), bStretch, bHorz);
}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
    // Copied before the base handler gets the structure, so the length used below is the one on
    // entry, whatever that handler does to the rectangle.
    CRect before(lpLayout->rect);
    LRESULT result = CControlBar::OnSizeParent(wParam, lParam);
    // The bars inside follow their dock bar.
    if (lpLayout->hDWP != NULL)
        LayoutBars(IsHorz() ? before.Width() : before.Height(), TRUE);
    return result;
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The bars in it update themselves.
}

LRESULT CDockBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Floating bars are not among the frame's descendants: the top side
    // of the frame passes the update on to them.
    if (!m_bFloating && GetDlgCtrlID() == AFX_IDW_DOCKBAR_TOP && m_pDockSite != NULL) {
        // One side does this for the whole frame, so that a floating bar is not updated once for
        // each side.
        for (POSITION pos = m_pDockSite->m_listControlBars.GetHeadPosition(); pos != NULL;) {
            CControlBar* pBar = (CControlBar*)m_pDockSite->m_listControlBars.GetNext(pos);
            if (pBar->IsFloating())
                pBar->SendMessage(WM_IDLEUPDATECMDUI, wParam);
        }
    }
    return 0;
}

BOOL CDockBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Tool tips of the bars in it ask for their text: the part of the
    // command's string after the line break.
    NMHDR* pHeader = (NMHDR*)lParam;
    if (pHeader->code == TTN_NEEDTEXT) {
        NMTTDISPINFO* pInfo = (NMTTDISPINFO*)lParam;
        UINT nID = (UINT)pHeader->idFrom;
        // With this flag idFrom holds the control's window handle rather than its id.
        if (pInfo->uFlags & TTF_IDISHWND)
            nID = ::GetDlgCtrlID((HWND)pHeader->idFrom);
        CString text;
        if (nID != 0 && AfxLoadString(nID, text)) {
            // "Open a file\nOpen" gives the tip "Open"; a string without a line break gives an
            // empty tip.
            int nl = text.Find('\n');
            text = nl >= 0 ? text.Mid(nl + 1) : CString();
        }
        // Copied into the structure's own buffer, cut to fit, because text is gone when the method
        // returns.
        lstrcpyn(pInfo->szText, text, sizeof pInfo->szText / sizeof pInfo->szText[0]);
        pInfo->lpszText = pInfo->szText;
        pInfo->hinst = NULL;
        *pResult = 0;
        return TRUE;
    }
    // Other notices of the bars' controls are the frame's.
    CWnd* pOwner = GetOwner();
    // Sending to itself would bring the notice straight back here without end.
    if (pOwner != NULL && pOwner != this) {
        *pResult = pOwner->SendMessage(WM_NOTIFY, wParam, lParam);
        return TRUE;
    }
    return CControlBar::OnNotify(wParam, lParam, pResult);
}

void CDockBar::GetBarInfo(CControlBarInfo* pInfo)
{
    CControlBar::GetBarInfo(pInfo);
    pInfo->m_bDockBar = TRUE;
    pInfo->m_bVisible = TRUE;
    pInfo->m_arrBarID.RemoveAll();
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        void* p = m_arrBars[i];
        // Pointers mean nothing in a later run, so ids are stored: for id 0x123, a docked bar
        // gives 0x123 and its place holder 0x10123.
        UINT_PTR id = p == NULL ? 0 : IsPlaceHolder(p) ? ((UINT_PTR)p | 0x10000) : ((CControlBar*)p)->GetDlgCtrlID();
        pInfo->m_arrBarID.Add((void*)id);
    }
}

void CDockBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd)
{
    // The list as saved: bars are moved here, place holders kept.
    CPtrArray bars;
    // The new list is built aside, since the old one is still needed to find bars the record does
    // not mention.
    for (int i = 0; i < pInfo->m_arrBarID.GetSize(); ++i) {
        UINT_PTR id = (UINT_PTR)pInfo->m_arrBarID[i];
        if (id == 0) {
            bars.Add(NULL);
        } else if (id & 0x10000) {
            bars.Add((void*)(id & 0xFFFF));
        } else {
            CControlBar* pBar = pFrameWnd->GetControlBar((UINT)id);
            // An id the frame no longer knows is skipped, as is a dock bar, which cannot be docked
            // in another.
            if (pBar == NULL || pBar->IsDockBar())
                continue;
            CDockBar* pOld = pBar->m_pDockBar;
            if (pOld != NULL && pOld != this) {
                // No place holder is left in the old dock bar: the saved lists bring their own.
                pOld->RemoveControlBar(pBar, FALSE);
                // Moved out before an emptied floating frame goes.
                pBar->SetParent(this);
                pBar->m_pDockBar = this;
                if (pOld->m_bFloating && pOld->GetDockedCount() == 0)
                    pOld->GetParent()->DestroyWindow();
            }
            bars.Add(pBar);
        }
    }
    // Bars docked here before and not in the saved list stay, at the end.
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        CControlBar* pBar = GetDockedControlBar(i);
        BOOL bListed = FALSE;
        for (int j = 0; j < bars.GetSize(); ++j)
            bListed = bListed || bars[j] == pBar;
        if (pBar != NULL && !bListed) {
            bars.Add(pBar);
            bars.Add(NULL);
        }
    }
    // Restores the leading row end the constructor set up, in case the record lacks it.
    if (bars.GetSize() == 0 || bars[0] != NULL)
        bars.InsertAt(0, (void*)NULL);
    // Place holders kept here before the call are dropped; only those in the record remain.
    m_arrBars.RemoveAll();
    m_arrBars.Append(bars);
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        CControlBar* pBar = GetDockedControlBar(i);
        if (pBar == NULL)
            continue;
        pBar->m_pDockBar = this;
        pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | (m_dwStyle & CBRS_ALIGN_ANY);
        if (pBar->GetParent() != this)
            pBar->SetParent(this);
    }
}
