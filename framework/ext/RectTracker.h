// A rectangle shown with a border and resize handles, as drawn around a
// selected object. Handles sit at the corners and, when the rectangle is
// large enough, at the middle of each side.
#pragma once

#include "FrameworkWin.h"

class CRectTracker {
public:
    enum StyleFlags {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker();
    CRectTracker(LPCRECT lpSrcRect, UINT nStyle);

    CRect m_rect;
    CSize m_sizeMin;
    int m_nHandleSize;
    UINT m_nStyle;

    // Border, hatching and handles in device units (MM_TEXT, origin 0).
    void Draw(CDC* pDC) const;
    // The rectangle with everything the tracker draws around it.
    void GetTrueRect(LPRECT lpTrueRect) const;
    BOOL SetCursor(CWnd* pWnd, UINT nHitTest) const;
    int HitTest(CPoint point) const;
    // The handle seen from a rectangle whose sides may be the wrong way
    // round: its hit for the normalised rectangle.
    int NormalizeHit(int nHandle) const;

    // Overridables, in this order.
    virtual void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd);
    virtual void AdjustRect(int nHandle, LPRECT lpRect);
    virtual void OnChangedRect(const CRect& rectOld);
    // Bit i set: handle i (TrackerHit order) is shown.
    virtual UINT GetHandleMask() const;
    virtual ~CRectTracker();
    virtual int GetHandleSize(LPCRECT lpRect = NULL) const;

    void GetHandleRect(int nHandle, CRect* pHandleRect) const;

protected:
    int HitTestHandles(CPoint point) const;
};
