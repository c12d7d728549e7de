/*
 * Draws a border, hatching and resize handles around a rectangle and tells which part of them a
 * point hits. Drawing and hit testing share one geometry: GetTrueRect gives the outer bounds,
 * GetHandleMask the handles in use and GetHandleRect the place of a handle, so a change to one of
 * them shows in both. The sides of m_rect may be the wrong way round; handle numbers then go with
 * the rectangle's own sides, and NormalizeHit turns them into what is seen on the screen.
 */
#include "RectTracker.h"

#include <cstdlib>

namespace {

// Where handle i sits: on the left (0), middle (1) or right (2) third of
// the handle rectangle across, likewise down.
struct HandlePlace {
    int across;
    int down;
};
// The index is the TrackerHit number, so the two orders must stay the same.
const HandlePlace kHandlePlaces[8] = {
    {0, 0}, {2, 0}, {2, 2}, {0, 2},     // corners, clockwise from top left
    {1, 0}, {2, 1}, {1, 2}, {0, 1},     // top, right, bottom, left
};

// The handle on the other side when a rectangle's sides are swapped.
const int kMirrorAcross[9] = {1, 0, 3, 2, 4, 7, 6, 5, 8};
// A swap undoes itself: top left (0) becomes bottom left (3), and 3 becomes 0. Left (7), right (5)
// and the middle (8) do not move when top and bottom change places.
const int kMirrorDown[9] = {3, 2, 1, 0, 6, 5, 4, 7, 8};

// Diagonal hatching of the border, one pixel in four.
HBRUSH HatchBrush()
{
    // Made on first use and then shared by all trackers, so callers must not delete it.
    static HBRUSH hBrush = NULL;
    if (hBrush == NULL) {
        // Mono pattern: 0 bits take the text colour (black).
        static const WORD rows[8] = {0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77};
        // CreateBitmap wants each row padded to 16 bits, hence a WORD for eight pixels.
        HBITMAP hPattern = ::CreateBitmap(8, 8, 1, 1, rows);
        hBrush = ::CreatePatternBrush(hPattern);
        ::DeleteObject(hPattern);
    }
    return hBrush;
}

HPEN DottedPen()
{
    static HPEN hPen = ::CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    return hPen;
}

// Works on a copy: m_rect must keep the order of its sides, because NormalizeHit reads it from the
// sign of the width and height.
CRect Normalized(const CRect& rect)
{
    CRect r = rect;
    if (r.left > r.right) {
        int t = r.left;
        r.left = r.right;
        r.right = t;
    }
    if (r.top > r.bottom) {
        int t = r.top;
        r.top = r.bottom;
        r.bottom = t;
    }
    return r;
}

// The system's width of an in-place frame gives the default handle size.
int DefaultHandleSize()
{
    return (int)::GetProfileInt(_T("windows"), _T("oleinplaceborderwidth"), 4);
}

}

CRectTracker::CRectTracker() : m_rect(0, 0, 0, 0), m_nHandleSize(DefaultHandleSize()), m_nStyle(0)
{
    // Set here and not in the initialiser list: m_sizeMin is declared before m_nHandleSize and
    // would be initialised from it too early. A handle size of 4 gives a minimum of 8 by 8.
    m_sizeMin = CSize(m_nHandleSize * 2, m_nHandleSize * 2);
}

CRectTracker::CRectTracker(LPCRECT lpSrcRect, UINT nStyle) : CRectTracker()
{
    m_rect = *lpSrcRect;
    m_nStyle = nStyle;
}

CRectTracker::~CRectTracker()
{
}

// Inside handles shrink to half the shorter side. For a rectangle 6 by 40 and a size of 4, 4 * 2
// is more than 6, so the size is 3. Outside handles keep their full size.
int CRectTracker::GetHandleSize(LPCRECT lpRect) const
{
    if (lpRect == NULL)
        lpRect = &m_rect;
    int size = m_nHandleSize;
    if (!(m_nStyle & resizeOutside)) {
        // Inside handles must leave room for each other.
        int sizeMax = std::min(std::abs(lpRect->right - lpRect->left), std::abs(lpRect->bottom - lpRect->top));
        if (size * 2 > sizeMax)
            size = sizeMax / 2;
    }
    return size;
}

UINT CRectTracker::GetHandleMask() const
{
    // Side handles only where three handles fit along the side.
    UINT mask = 0x0F;
    // Bits 4 and 6 are top and bottom, bits 5 and 7 right and left. With a size of 4 a side needs
    // 12 pixels and more than 4 to spare: 17 shows the middle handle, 16 does not.
    int needed = m_nHandleSize * 3;
    if (std::abs(m_rect.Width()) - needed > 4)
        mask |= 0x50;
    if (std::abs(m_rect.Height()) - needed > 4)
        mask |= 0xA0;
    return mask;
}

// The two swaps are applied one after the other: with both sides reversed, top left (0) becomes
// top right (1) and then bottom right (2).
int CRectTracker::NormalizeHit(int nHandle) const
{
    if (nHandle == hitNothing || nHandle == hitMiddle)
        return nHandle;
    if (m_rect.Width() < 0)
        nHandle = kMirrorAcross[nHandle];
    if (m_rect.Height() < 0)
        nHandle = kMirrorDown[nHandle];
    return nHandle;
}

// Takes handles 0 to 7 only; the middle and hitNothing have no entry in the table of places.
void CRectTracker::GetHandleRect(int nHandle, CRect* pHandleRect) const
{
    CRect frame = Normalized(m_rect);
    if (m_nStyle & (solidLine | dottedLine))
        frame.InflateRect(1, 1);
    nHandle = NormalizeHit(nHandle);
    int size = GetHandleSize();
    // Outside handles reach size - 1 pixels beyond the frame, so they still cover its outermost
    // pixel. With left at 10, a line and a size of 4, the frame starts at 9, then at 6, and the
    // handle covers 6 to 9, the line included.
    if (m_nStyle & resizeOutside)
        frame.InflateRect(size - 1, size - 1);
    const HandlePlace& place = kHandlePlaces[nHandle];
    int left = place.across == 0 ? frame.left
             : place.across == 2 ? frame.right - size
                                 : frame.left + (frame.Width() - size) / 2;
    int top = place.down == 0 ? frame.top : place.down == 2 ? frame.bottom - size : frame.top + (frame.Height() - size) / 2;
    pHandleRect->SetRect(left, top, left + size, top + size);
}

// Must grow by as much as GetHandleRect moves its frame, since HitTestHandles turns away points
// outside this rectangle before it looks at the handles.
void CRectTracker::GetTrueRect(LPRECT lpTrueRect) const
{
    CRect rect = Normalized(m_rect);
    int grow = 0;
    if (m_nStyle & (resizeOutside | hatchedBorder))
        grow += GetHandleSize() - 1;
    if (m_nStyle & (solidLine | dottedLine))
        ++grow;
    rect.InflateRect(grow, grow);
    *lpTrueRect = rect;
}

void CRectTracker::Draw(CDC* pDC) const
{
    // Restoring this state at the end also takes the shared pen and brush out of the caller's DC.
    HDC hDC = pDC->m_hDC;
    ::SaveDC(hDC);
    ::SetMapMode(hDC, MM_TEXT);
    ::SetViewportOrgEx(hDC, 0, 0, NULL);
    ::SetWindowOrgEx(hDC, 0, 0, NULL);
    CRect rect = Normalized(m_rect);

    if (m_nStyle & (solidLine | dottedLine)) {
        // The line runs one pixel outside the rectangle.
        ::SelectObject(hDC, (m_nStyle & dottedLine) ? DottedPen() : ::GetStockObject(BLACK_PEN));
        ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
        ::SetROP2(hDC, R2_COPYPEN);
        ::Rectangle(hDC, rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1);
    }
    if (m_nStyle & (hatchInside | hatchedBorder))
        ::UnrealizeObject(HatchBrush());
    // R2_MASKNOTPEN blackens a pixel where the brush is white and keeps it where the brush is
    // black, so the object itself has to be drawn before the tracker.
    if (m_nStyle & hatchInside) {
        // Darkens the inside through the hatching, keeping what is there.
        ::SelectObject(hDC, ::GetStockObject(NULL_PEN));
        ::SelectObject(hDC, HatchBrush());
        ::SetBkMode(hDC, TRANSPARENT);
        ::SetROP2(hDC, R2_MASKNOTPEN);
        // Without a pen a rectangle fills one pixel less each way.
        ::Rectangle(hDC, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
        ::SetROP2(hDC, R2_COPYPEN);
    }
    if (m_nStyle & hatchedBorder) {
        ::SelectObject(hDC, HatchBrush());
        ::SetBkMode(hDC, OPAQUE);
        ::SetTextColor(hDC, RGB(0, 0, 0));
        ::SetBkColor(hDC, RGB(255, 255, 255));
        // Four strips that do not overlap: top and bottom take the full width, left and right only
        // the height between them. They start at the rectangle itself and so also paint over a
        // line drawn above.
        CRect outer;
        GetTrueRect(&outer);
        ::PatBlt(hDC, outer.left, outer.top, outer.Width(), rect.top - outer.top, PATCOPY);
        ::PatBlt(hDC, outer.left, rect.bottom, outer.Width(), outer.bottom - rect.bottom, PATCOPY);
        ::PatBlt(hDC, outer.left, rect.top, rect.left - outer.left, rect.Height(), PATCOPY);
        ::PatBlt(hDC, rect.right, rect.top, outer.right - rect.right, rect.Height(), PATCOPY);
    }
    // Drawn last, so that the handles lie on top of line and hatching.
    if (m_nStyle & (resizeInside | resizeOutside)) {
        UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (mask & (1u << i)) {
                CRect handle;
                GetHandleRect(i, &handle);
                pDC->FillSolidRect(&handle, RGB(0, 0, 0));
            }
        }
    }
    ::RestoreDC(hDC, -1);
}

void CRectTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd)
{
    // The rectangle while it is dragged: an inverted frame that a second
    // call takes away again.
    CRect rect = Normalized(CRect(*lpRect));
    // With both windows given, the rectangle goes from pWnd's coordinates to those of pWndClipTo,
    // which pDC must then use. Otherwise it is drawn as it is.
    if (pWndClipTo != NULL && pWnd != NULL)
        pWnd->MapWindowPoints(pWndClipTo, (LPRECT)&rect);
    ::DrawFocusRect(pDC->m_hDC, &rect);
}

void CRectTracker::AdjustRect(int, LPRECT)
{
}

void CRectTracker::OnChangedRect(const CRect&)
{
}

// Handles are tried before the middle, and the lowest number wins where they overlap, so on a
// small rectangle corners come before sides.
int CRectTracker::HitTestHandles(CPoint point) const
{
    CRect outer;
    GetTrueRect(&outer);
    if (!outer.PtInRect(point))
        return hitNothing;
    if (m_nStyle & (resizeInside | resizeOutside)) {
        UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            CRect handle;
            // The comma operator fills the handle's rectangle first; hidden handles are never
            // measured.
            if ((mask & (1u << i)) && (GetHandleRect(i, &handle), handle.PtInRect(point)))
                return i;
        }
    }
    // Without a hatched border only the rectangle itself is the middle.
    if (!(m_nStyle & hatchedBorder)) {
        // Leaves out the gaps between outside handles. With left at 10, a size of 4 and no line,
        // the outer bounds start at 7, but x = 8 between two handles hits nothing.
        CRect inside = Normalized(m_rect);
        if (m_nStyle & (solidLine | dottedLine))
            inside.InflateRect(1, 1);
        if (!inside.PtInRect(point))
            return hitNothing;
    }
    return hitMiddle;
}

int CRectTracker::HitTest(CPoint point) const
{
    return HitTestHandles(point);
}

// TRUE means the cursor has been set; on FALSE the caller still has to choose one.
BOOL CRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) const
{
    if (nHitTest != HTCLIENT)
        return FALSE;
    POINT point;
    ::GetCursorPos(&point);
    pWnd->ScreenToClient(&point);
    int hit = HitTestHandles(CPoint(point));
    if (hit < 0)
        return FALSE;
    // Indexed by the normalised hit: with only the width reversed, handle 0 is seen at the top
    // right and needs the other diagonal arrow.
    static const LPCTSTR cursors[9] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                       IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZEALL};
    ::SetCursor(::LoadCursor(NULL, cursors[NormalizeHit(hit)]));
    return TRUE;
}
