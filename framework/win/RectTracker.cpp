/*
 * Draws a selection frame around m_rect, finds which part of it a point hits and sets the matching
 * cursor. Draw, HitTestHandles and SetCursor share the geometry of GetTrueRect, GetHandleRect and
 * GetHandleMask, so what is drawn and what can be hit agree. m_rect may be inside out: the
 * geometry works on a normalized copy, and NormalizeHit translates the handle numbers to match.
 * All coordinates are device units of the window's client area.
 */
#include "RectTracker.h"
#include "WinApp.h"

#include <cstdlib>
#include <cstddef>
#include <algorithm>

namespace
{
// Where each handle sits: which edges of the rectangle it starts from, how
// far towards the middle (in halves), how far back (in handle sizes), and
// which handle it becomes when the rectangle is inverted in x or in y.
struct HandleInfo
{
    size_t offsetX, offsetY;
    int centerX, centerY;
    int handleX, handleY;
    int invertX, invertY;
};

// The row number is the handle number of TrackerHit, and the invert columns hold such numbers too,
// so rows and enum must keep the same order.
const HandleInfo kHandles[] = {
    { offsetof(RECT, left), offsetof(RECT, top), 0, 0, 0, 0, 1, 3 },        // top left
    { offsetof(RECT, right), offsetof(RECT, top), 0, 0, -1, 0, 0, 2 },      // top right
    { offsetof(RECT, right), offsetof(RECT, bottom), 0, 0, -1, -1, 3, 1 },  // bottom right
    { offsetof(RECT, left), offsetof(RECT, bottom), 0, 0, 0, -1, 2, 0 },    // bottom left
    { offsetof(RECT, left), offsetof(RECT, top), 1, 0, 0, 0, 4, 6 },        // top
    { offsetof(RECT, right), offsetof(RECT, top), 0, 1, -1, 0, 7, 5 },      // right
    { offsetof(RECT, left), offsetof(RECT, bottom), 1, 0, 0, -1, 6, 4 },    // bottom
    { offsetof(RECT, left), offsetof(RECT, top), 0, 1, 0, 0, 5, 7 },        // left
};

// Reads the edge that a kHandles row names by its byte offset in RECT.
int RectField(const RECT& rect, size_t offset)
{
    return *reinterpret_cast<const LONG*>(reinterpret_cast<const BYTE*>(&rect) + offset);
}

// A diagonal hatch, one line every four pixels.
HBRUSH HatchBrush()
{
    // Made on first use and then shared by all trackers, so callers must not delete it. The
    // pattern brush does not need the bitmap once it exists.
    static HBRUSH brush = [] {
        const WORD rows[8] = { 0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88 };
        HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, rows);
        HBRUSH b = ::CreatePatternBrush(bitmap);
        ::DeleteObject(bitmap);
        return b;
    }();
    return brush;
}

HPEN DottedPen()
{
    static HPEN pen = ::CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    return pen;
}

// The library's tracker cursors; the system's sizing cursors when the
// program's resources do not have them.
HCURSOR TrackerCursor(int nHandle)
{
    // Indexed by handle number: 0 to 7 are the handles, 8 is the middle and 9 the hatched border.
    // hitNothing must be sorted out before the call.
    static const struct { UINT id; LPCTSTR fallback; } kCursors[] = {
        { AFX_IDC_TRACKNWSE, IDC_SIZENWSE }, { AFX_IDC_TRACKNESW, IDC_SIZENESW },
        { AFX_IDC_TRACKNWSE, IDC_SIZENWSE }, { AFX_IDC_TRACKNESW, IDC_SIZENESW },
        { AFX_IDC_TRACKNS, IDC_SIZENS }, { AFX_IDC_TRACKWE, IDC_SIZEWE },
        { AFX_IDC_TRACKNS, IDC_SIZENS }, { AFX_IDC_TRACKWE, IDC_SIZEWE },
        { AFX_IDC_TRACK4WAY, IDC_SIZEALL }, { AFX_IDC_MOVE4WAY, IDC_SIZEALL },
    };
    HCURSOR hCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kCursors[nHandle].id));
    return hCursor != nullptr ? hCursor : ::LoadCursor(nullptr, kCursors[nHandle].fallback);
}
}

CRectTracker::CRectTracker() : m_nStyle(0), m_sizeMin(0, 0), m_nHandleSize(6), m_bErase(FALSE)
{
    // The smallest size leaves room for two handles along each side, 12 by 12 with the default of
    // 6.
    m_sizeMin.cx = m_sizeMin.cy = m_nHandleSize * 2;
}

CRectTracker::CRectTracker(LPCRECT lpSrcRect, UINT nStyle) : CRectTracker()
{
    m_rect.CopyRect(lpSrcRect);
    m_nStyle = nStyle;
}

CRectTracker::~CRectTracker() = default;

void CRectTracker::Draw(CDC* pDC) const
{
    // Trackers are drawn in device units whatever the caller's mapping.
    pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);

    CRect rect = m_rect;
    rect.NormalizeRect();
    if (m_nStyle & (dottedLine | solidLine))
    {
        // The dotted line wins when both line styles are set.
        pDC->SelectObject(m_nStyle & dottedLine ? (HGDIOBJ)DottedPen() : ::GetStockObject(BLACK_PEN));
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->SetROP2(R2_COPYPEN);
        CRect border = rect;
        border.InflateRect(1, 1);   // the line lies just outside the rectangle
        pDC->Rectangle(border.left, border.top, border.right, border.bottom);
        // From here on rect includes the line, so the hatched border strips start outside it and
        // do not cover it.
        rect = border;
    }
    if (m_nStyle & (hatchInside | hatchedBorder))
        ::UnrealizeObject(HatchBrush());
    if (m_nStyle & hatchInside)
    {
        pDC->SelectStockObject(NULL_PEN);
        pDC->SelectObject(HatchBrush());
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetROP2(R2_MASKNOTPEN);
        // With a null pen, Rectangle fills one pixel less at the right and bottom. When a line was
        // drawn, rect is one larger than the tracked rectangle on each side, so the hatch fills
        // exactly the area within the line.
        pDC->Rectangle(rect.left + 1, rect.top + 1, rect.right, rect.bottom);
    }
    if (m_nStyle & hatchedBorder)
    {
        pDC->SelectObject(HatchBrush());
        pDC->SetBkMode(OPAQUE);
        CRect rectTrue;
        GetTrueRect(&rectTrue);
        const DWORD kPatternNot = 0x000F0001;
        // The top and bottom strips span the full width with the corners; the side strips fill
        // only the height between them.
        pDC->PatBlt(rectTrue.left, rectTrue.top, rectTrue.Width(), rect.top - rectTrue.top, kPatternNot);
        pDC->PatBlt(rectTrue.left, rect.bottom, rectTrue.Width(), rectTrue.bottom - rect.bottom, kPatternNot);
        pDC->PatBlt(rectTrue.left, rect.top, rect.left - rectTrue.left, rect.Height(), kPatternNot);
        pDC->PatBlt(rect.right, rect.top, rectTrue.right - rect.right, rect.Height(), kPatternNot);
    }
    if (m_nStyle & (resizeInside | resizeOutside))
    {
        UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i)
        {
            if (mask & (1u << i))
            {
                CRect handle;
                GetHandleRect(i, &handle);
                pDC->FillSolidRect(&handle, RGB(0, 0, 0));
            }
        }
    }
    // Undoes the mapping, pen, brush and drawing modes set since SaveDC, so no path may leave the
    // method before this.
    pDC->RestoreDC(-1);
}

// The growth must match what GetHandleRect and Draw place outside. With outside handles of 6 and a
// solid line it is 5 + 1 = 6, so (10, 10, 110, 60) becomes (4, 4, 116, 66).
void CRectTracker::GetTrueRect(LPRECT lpTrueRect) const
{
    CRect rect = m_rect;
    rect.NormalizeRect();
    int nInflateBy = 0;
    if (m_nStyle & (resizeOutside | hatchedBorder))
        nInflateBy += GetHandleSize() - 1;
    if (m_nStyle & (solidLine | dottedLine))
        ++nInflateBy;
    rect.InflateRect(nInflateBy, nInflateBy);
    *lpTrueRect = rect;
}

int CRectTracker::GetHandleSize(LPCRECT lpRect) const
{
    if (lpRect == nullptr)
        lpRect = &m_rect;
    int size = m_nHandleSize;
    if (!(m_nStyle & resizeOutside))
    {
        // Inside handles must leave some of the rectangle free.
        int sizeMax = std::min(std::abs(lpRect->right - lpRect->left), std::abs(lpRect->bottom - lpRect->top));
        // Two handles may fill the shorter side but not exceed it: with a side of 8, 6 * 2 is too
        // much and the size becomes 4. The differences are taken without sign because the
        // rectangle may be inverted.
        if (size * 2 > sizeMax)
            size = sizeMax / 2;
    }
    return size;
}

UINT CRectTracker::GetHandleMask() const
{
    // 0x0F is the four corners, 0x50 top and bottom (bits 4 and 6), 0xA0 right and left (bits 5
    // and 7). With a handle size of 6, a side needs more than 18 + 4 = 22 units, so its middle
    // handle appears from 23 on.
    UINT mask = 0x0F;
    int size = m_nHandleSize * 3;
    if (std::abs(m_rect.Width()) - size > 4)
        mask |= 0x50;
    if (std::abs(m_rect.Height()) - size > 4)
        mask |= 0xA0;
    return mask;
}

int CRectTracker::NormalizeHit(int nHandle) const
{
    // These two have no row in kHandles and must not reach the lookup.
    if (nHandle == hitMiddle || nHandle == hitNothing)
        return nHandle;
    // The two steps chain: with both sides inverted, top left (0) becomes top right (1) and then
    // bottom right (2).
    if (m_rect.Width() < 0)
        nHandle = kHandles[nHandle].invertX;
    if (m_rect.Height() < 0)
        nHandle = kHandles[nHandle].invertY;
    return nHandle;
}

void CRectTracker::GetHandleRect(int nHandle, CRect* pHandleRect) const
{
    CRect rectT = m_rect;
    rectT.NormalizeRect();
    if (m_nStyle & (solidLine | dottedLine))
        rectT.InflateRect(1, 1);
    nHandle = NormalizeHit(nHandle);
    int size = GetHandleSize();
    // One unit less than the handle size, so an outside handle overlaps the edge of the frame by
    // one unit.
    if (m_nStyle & resizeOutside)
        rectT.InflateRect(size - 1, size - 1);

    const HandleInfo& info = kHandles[nHandle];
    // Edge, then step back by whole handles, then half of the free length for a middle handle. For
    // (0, 0, 100, 50), inside handles of 6 and no line, the right handle starts at 100 - 6 = 94
    // and (50 - 6) / 2 = 22.
    int left = RectField(rectT, info.offsetX) + size * info.handleX + info.centerX * (rectT.Width() - size) / 2;
    int top = RectField(rectT, info.offsetY) + size * info.handleY + info.centerY * (rectT.Height() - size) / 2;
    pHandleRect->SetRect(left, top, left + size, top + size);
}

int CRectTracker::HitTestHandles(CPoint point) const
{
    CRect rect;
    GetTrueRect(&rect);
    if (!rect.PtInRect(point))
        return hitNothing;
    if (m_nStyle & (resizeInside | resizeOutside))
    {
        UINT mask = GetHandleMask();
        // Where handles overlap, the lower number wins, so corners go before sides. Handles left
        // out by the mask are not hit either.
        for (int i = 0; i < 8; ++i)
        {
            if (mask & (1u << i))
            {
                GetHandleRect(i, &rect);
                if (rect.PtInRect(point))
                    return i;
            }
        }
    }
    // The whole rest of the true rectangle counts as the middle, including a hatched border.
    return hitMiddle;
}

int CRectTracker::HitTest(CPoint point) const
{
    CRect rectTrue;
    GetTrueRect(&rectTrue);
    if (!rectTrue.PtInRect(point))
        return hitNothing;
    return HitTestHandles(point);
}

BOOL CRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) const
{
    if (nHitTest != HTCLIENT)
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    pWnd->ScreenToClient(&point);
    int nHandle = HitTestHandles(point);
    if (nHandle < 0)
        return FALSE;
    // The hit is a handle of m_rect as stored; the cursor must fit the corner or side seen on
    // screen, which differs when m_rect is inverted.
    nHandle = NormalizeHit(nHandle);
    CRect rect = m_rect;
    rect.NormalizeRect();
    if (nHandle == hitMiddle && !rect.PtInRect(point) && (m_nStyle & hatchedBorder))
        nHandle = 9;    // on the border: moving, not sizing
    ::SetCursor(TrackerCursor(nHandle));
    return TRUE;
}

// An inverted frame: drawing the same rectangle twice removes it.
void CRectTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd)
{
    CRect rect(lpRect);
    rect.NormalizeRect();
    if (pWndClipTo != nullptr && pWnd != nullptr)
    {
        // The rectangle goes from pWnd's client coordinates through the screen to those of
        // pWndClipTo, which pDC must then belong to.
        pWnd->ClientToScreen(&rect);
        pWndClipTo->ScreenToClient(&rect);
    }
    // A hatched border gives a frame as thick as the border, 5 for a handle size of 6, drawn
    // around the rectangle; otherwise it is one unit thick and lies within it.
    int size = (m_nStyle & hatchedBorder) ? std::max(1, GetHandleSize(&rect) - 1) : 1;
    if (m_nStyle & hatchedBorder)
        rect.InflateRect(size, size);
    // The four strips must not overlap, since a corner inverted twice would show no frame. The
    // side strips therefore leave out size at the top and at the bottom.
    pDC->PatBlt(rect.left, rect.top, rect.Width(), size, DSTINVERT);
    pDC->PatBlt(rect.left, rect.bottom - size, rect.Width(), size, DSTINVERT);
    pDC->PatBlt(rect.left, rect.top + size, size, rect.Height() - 2 * size, DSTINVERT);
    pDC->PatBlt(rect.right - size, rect.top + size, size, rect.Height() - 2 * size, DSTINVERT);
    m_rectLast = rect;
}

// The default leaves the rectangle as it is; a derived class can override it.
void CRectTracker::AdjustRect(int, LPRECT)
{
}

void CRectTracker::OnChangedRect(const CRect&)
{
}
