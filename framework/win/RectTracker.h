// The frame drawn around a selected rectangle: border styles, hatching and
// the eight resize handles, with the cursor that belongs to each handle.
#pragma once

#include "Wnd.h"

class CRectTracker
{
public:
    enum StyleFlags
    {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit
    {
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
    virtual ~CRectTracker();

    UINT m_nStyle;
    CRect m_rect;
    CSize m_sizeMin;
    int m_nHandleSize;

    void Draw(CDC* pDC) const;
    // The rectangle with everything the tracker draws outside m_rect.
    void GetTrueRect(LPRECT lpTrueRect) const;
    void GetHandleRect(int nHandle, CRect* pHandleRect) const;
    int HitTest(CPoint point) const;
    // The handle as it looks on screen when m_rect is turned inside out.
    int NormalizeHit(int nHandle) const;
    BOOL SetCursor(CWnd* pWnd, UINT nHitTest) const;

    virtual void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd);
    virtual void AdjustRect(int nHandle, LPRECT lpRect);
    virtual void OnChangedRect(const CRect& rectOld);
    // Bit i for handle i: corners always, the middle of a side when it has room.
    virtual UINT GetHandleMask() const;
    virtual int GetHandleSize(LPCRECT lpRect = nullptr) const;

protected:
    int HitTestHandles(CPoint point) const;
    CRect m_rectLast;
    BOOL m_bErase;
};
