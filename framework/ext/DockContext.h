// Docking and floating a control bar with the mouse: the drag that moves a
// bar to a side of its frame or into a floating frame of its own, the
// double-click that toggles between the two, and the sizing of a floating
// frame by its border.
#pragma once

#include "ControlBars.h"

class CDockContext {
public:
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext();

    // Left button pressed at pt (screen) on the bar's empty area or on its
    // floating frame's caption: tracks the mouse until the button comes up,
    // then docks or floats the bar where it was dropped.
    virtual void StartDrag(CPoint pt);
    // Left button pressed at pt (screen) on a sizing border (nHitTest) of
    // the floating frame: the bar is laid out anew while the border moves.
    virtual void StartResize(int nHitTest, CPoint pt);
    // Docked: floats at the last floating position. Floating: goes back to
    // the side and place it was last docked at.
    virtual void ToggleDocking();

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite;

    // Where a toggle takes the bar back to.
    UINT m_uMRUDockID;          // the side it was last docked in, 0 when none
    CRect m_rectMRUDockPos;     // its place there, in the side's client coordinates
    DWORD m_dwMRUFloatStyle;
    CPoint m_ptMRUFloatPos;     // screen position of the floating frame
    BOOL m_bMRUFloatPosKnown;

    // The drag in progress. The tracking rectangles are in screen
    // coordinates, each holding the mouse at the point the bar was grabbed.
    CRect m_rectDragHorz;       // docked at the top or bottom
    CRect m_rectDragVert;       // docked at the left or right
    CRect m_rectFrameDrag;      // floating, with its frame
    DWORD m_dwOverDockStyle;    // the side (CBRS_ALIGN_) it would dock to, 0 floating
    BOOL m_bDragging;           // moved past the drag threshold
    BOOL m_bForceFrame;         // Ctrl held: never docks
    CRect m_rectLast;           // the rectangle shown now, when m_bShown
    BOOL m_bShown;

protected:
    enum TrackMode { trackNone, trackDrag, trackResize };

    // Runs the modal mouse loop; the positions come from the messages it
    // reads, so that posted mouse messages drive it as well as real ones.
    void Track();
    BOOL OnTrackMessage(const MSG& msg);
    void TrackMouse(UINT message, CPoint pt, BOOL bCtrl);
    void CancelTracking();

    // Drag.
    BOOL InitDrag(CPoint pt);
    void Move(CPoint pt);
    void EndDrag();
    DWORD CanDock() const;
    BOOL Touches(DWORD dwSide) const;
    CDockBar* GetSideBar(DWORD dwSide) const;
    CDockBar* GetSideBarByID(UINT nID) const;
    CDockBar* GetReturnSide() const;
    // The docked and floating sizes, measured once a drag begins.
    CSize DockedSize(BOOL bHorz) const;
    CSize FloatingSize() const;
    void RestoreLayout();
    void RememberDockPlace();
    void ForgetOtherPlaces(CDockBar* pKeep);
    void DockTo(CDockBar* pDockBar, LPCRECT lpRect);
    void FloatAt(CPoint pt);

    // Feedback: inverted frames on the screen, so that drawing one again
    // takes it away.
    void ShowTrackingRect();
    void HideTrackingRect();
    void InvertFrame(const CRect& rect, int nThickness);

    // Resize.
    void Stretch(CPoint pt);
    void ApplyLength(int nLength);
    void CancelResize();

    TrackMode m_mode;
    CPoint m_ptStart;
    CPoint m_ptLast;
    // Where the mouse holds each tracking rectangle, from its top-left.
    CSize m_sizeGrabHorz, m_sizeGrabVert, m_sizeGrabFrame;
    CSize m_sizeHorz, m_sizeVert, m_sizeFrame;
    int m_nLastThickness;
    HDC m_hDC;

    int m_nHitTest;
    CRect m_rectStartFrame;
    CSize m_sizeStartClient;
    UINT m_nStartMRUWidth;
    int m_nLastLength;
};
