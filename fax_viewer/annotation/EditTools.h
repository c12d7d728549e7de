// The edit tools of the fax view: one short-lived object per mouse gesture
// (select, move, resize, create), driven by the view's tracking loop. All
// tool points are logical points (pixels of the view's unscrolled layout).
#pragma once

#include "EditToolLogic.h"
#include "FrameworkWin.h"
#include "Gdi.h"
#include "ObList.h"

// Only pointers to these classes appear below, so forward declarations are enough here.
class CAnnotationObject;
class CFaxView;
class CPageDisplay;

// Cursors of the tools.
#define IDC_TOOL_CROSSHAIR      143
#define IDC_TOOL_CROSSHAIR_BUSY 144
#define IDC_TOOL_NODROP         30982
#define IDC_TOOL_FOURWAY        30987

// Base of all the tools. The view is passed into each handler instead of being stored, while the
// state of the gesture sits in the protected members. Derived tools override just the steps where
// they differ, so a change to a default handler here reaches each tool that does not replace it.
class CEditTool : public CObject
{
    DECLARE_DYNAMIC(CEditTool)
public:
    CEditTool();
    ~CEditTool() override;

    // Returns the clipped point and, being const, leaves m_ptDown and m_ptLast as they were.
    CPoint ClipPoint(CFaxView* pView, const CPoint& client) const;
    CRect GetLimitRect() const { return m_rectLimit; }
    // Stores the rectangle as given; points recorded earlier are not clipped again.
    void SetLimitRect(const CRect& rect) { m_rectLimit = rect; }
    BOOL IsCaptured() const { return m_bCaptured; }
    CPoint GetDownPoint() const { return m_ptDown; }
    CPoint GetLastPoint() const { return m_ptLast; }

    // Two separate hooks for feedback: the move and resize tools replace this one, the shape tools
    // replace InvertFeedbackStep.
    virtual void InvertFeedback(CFaxView* pView);
    virtual void InvertFeedbackStep(CFaxView* pView);
    // Virtual because not each gesture is judged alike: the freehand and polygon tools give their
    // own answer.
    virtual BOOL IsDragged();
    virtual void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point);
    virtual void OnLButtonDblClk(CFaxView* pView, UINT nFlags, const CPoint& point);
    virtual void OnLButtonUp(CFaxView* pView, UINT nFlags, const CPoint& point);
    virtual void OnMouseMove(CFaxView* pView, UINT nFlags, const CPoint& point);
    virtual void OnCancel(CFaxView* pView);
    virtual void OnEndTrack(CFaxView* pView);
    virtual void DrawFeedback(CFaxView* pView, CDC* pDC);
    virtual BOOL OnSetCursor(CFaxView* pView, const CPoint& point);

    // The selection a press on a page image leaves: without Ctrl nothing
    // selected anywhere; with Ctrl only this page's annotations stay.
    static void SelectForPagePress(CFaxView* pView, int page, UINT nFlags);

    // Cursors go through one place so tests can see them.
    static void ShowCursor(UINT nCursorId);
    // The value is static, shared by all tools, so it can still be read after the tool that showed
    // the cursor is gone.
    static UINT GetLastCursor() { return s_nLastCursor; }

protected:
    BOOL m_bCaptured;
    BOOL m_bDrawn;
    BOOL m_bMoved;
    UINT m_nFlags;
    CRect m_rectLimit;
    // Start and latest point of the gesture, both in logical coordinates.
    // CEditToolLogic::IsDraggedBy takes such a pair and asks for a difference of two on either
    // axis.
    CPoint m_ptDown;
    CPoint m_ptLast;
    static UINT s_nLastCursor;
};

// Adds the rubber band to the base tool. The page-move and object-select tools derive from it and
// share its band drawing, brush and page selection.
class CPageSelectTool : public CEditTool
{
public:
    CPageSelectTool();
    ~CPageSelectTool() override;
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnEndTrack(CFaxView* pView) override;
    void DrawFeedback(CFaxView* pView, CDC* pDC) override;
    // Not virtual, and the rectangle is an argument, so derived tools can draw a band of their own
    // choosing with the same look.
    void DrawRubberBand(CFaxView* pView, CDC* pDC, const CRect& rect);

protected:
    void SelectPagesInBand(CFaxView* pView);
    // Held as a member, so one brush serves all the band drawing of a gesture and goes away with
    // the tool.
    CBrush m_brush;
};

// Replaces press, end, feedback and cursor of the page selection; mouse moves, release and cancel
// still run through CEditTool.
class CPageMoveTool : public CPageSelectTool
{
public:
    CPageMoveTool();
    ~CPageMoveTool() override;
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnEndTrack(CFaxView* pView) override;
    void DrawFeedback(CFaxView* pView, CDC* pDC) override;
    BOOL OnSetCursor(CFaxView* pView, const CPoint& point) override;
    // Takes the view, where the CEditToolLogic function of the same name takes a ready list of
    // page corners.
    int FindInsertIndex(CFaxView* pView, CPoint point);

protected:
    int m_nPage;
    BOOL m_bWasSelected;
};

// Has no feedback of its own: the drawing is inherited from CPageSelectTool, and only the press
// and the end of the gesture differ.
class CObjectSelectTool : public CPageSelectTool
{
public:
    CObjectSelectTool();
    ~CObjectSelectTool() override;
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnEndTrack(CFaxView* pView) override;

protected:
    int m_nPage;
};

// Works on clones of the annotations during the drag and keeps the page it began on apart from the
// one it would drop on.
class CMoveTool : public CEditTool
{
public:
    CMoveTool();
    ~CMoveTool() override;
    void InvertFeedback(CFaxView* pView) override;
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnEndTrack(CFaxView* pView) override;
    void DrawFeedback(CFaxView* pView, CDC* pDC) override;
    BOOL OnSetCursor(CFaxView* pView, const CPoint& point) override;

protected:
    void DeleteClones();
    int m_nPage;
    // Together with m_pDropDisplay this describes the target, as m_nPage and m_pDisplay describe
    // the origin; the two pairs may name different pages.
    int m_nDropPage;
    int m_nObject;
    BOOL m_bWasSelected;
    // A CObList frees its nodes but not the objects they point to, so clones must be deleted one
    // by one before the list is emptied.
    CObList m_clones;
    CPageDisplay* m_pDisplay;
    CPageDisplay* m_pDropDisplay;
};

// Acts on one object through one handle, hence a single clone pointer where CMoveTool has a list.
class CResizeTool : public CEditTool
{
public:
    CResizeTool();
    ~CResizeTool() override;
    void InvertFeedback(CFaxView* pView) override;
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnEndTrack(CFaxView* pView) override;
    void DrawFeedback(CFaxView* pView, CDC* pDC) override;

protected:
    int m_nPage;
    int m_nObject;
    int m_nHandle;
    CPageDisplay* m_pDisplay;
    CAnnotationObject* m_pClone;
};

// Common base of the tools that create an annotation. A derived press handler picks the class of
// object and passes a new one to PressWith; CommitObject later hands it to the page. Until then
// the object belongs to the tool, so a cancelled gesture must not leave it behind.
class CShapeTool : public CEditTool
{
public:
    explicit CShapeTool(BOOL bUnfilled);
    ~CShapeTool() override;
    void InvertFeedbackStep(CFaxView* pView) override;
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnCancel(CFaxView* pView) override;
    void OnEndTrack(CFaxView* pView) override;
    void DrawFeedback(CFaxView* pView, CDC* pDC) override;
    BOOL OnSetCursor(CFaxView* pView, const CPoint& point) override;
    // Hook for setting up the new object; the line and text tools override it, the other shapes
    // use this version.
    virtual void InitNewObject(CFaxView* pView);

    CPoint GetDocPoint(CFaxView* pView);
    void DrawTrackingPoint(CFaxView* pView, CDC* pDC, int index);
    // Lends the pointer only; the caller must not delete it.
    CAnnotationObject* GetNewObject() const { return m_pObject; }

protected:
    // Begins the gesture on a new object, which the tool then owns.
    void PressWith(CAnnotationObject* pObject, CFaxView* pView, UINT nFlags, const CPoint& point);
    // Appends a vertex at the last point; with exactly two points the
    // first edge stays on the screen.
    void AppendVertex(CFaxView* pView);
    // Removes the last point when it repeats the one before.
    void DropRepeatedLastPoint();
    // Adds the object to its page and selects it.
    void CommitObject(CFaxView* pView);

    BOOL m_bUnfilled;
    CPageDisplay* m_pDisplay;
    CAnnotationObject* m_pObject;
    int m_nPage;
};

// Serves both lines and arrows: the flag given to the constructor is kept in m_bArrow, where both
// overridden methods can read it.
class CLineTool : public CShapeTool
{
public:
    explicit CLineTool(BOOL bArrow);
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void InitNewObject(CFaxView* pView) override;

protected:
    BOOL m_bArrow;
};

// Differs from CShapeTool in the press alone; release, cancel, feedback and cursor are inherited.
class CRectangleTool : public CShapeTool
{
public:
    explicit CRectangleTool(BOOL bUnfilled) : CShapeTool(bUnfilled) {}
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
};

class CRoundRectTool : public CShapeTool
{
public:
    explicit CRoundRectTool(BOOL bUnfilled) : CShapeTool(bUnfilled) {}
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
};

// Its press handler only passes a new CEllipseObject to PressWith, the shortest pattern to follow
// for a further shape.
class CEllipseTool : public CShapeTool
{
public:
    explicit CEllipseTool(BOOL bUnfilled) : CShapeTool(bUnfilled) {}
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
};

// Replaces mouse move and release as well as the press, since a freehand path is more than two
// corner points.
class CFreehandTool : public CShapeTool
{
public:
    CFreehandTool() : CShapeTool(FALSE) {}
    BOOL IsDragged() override;
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CFaxView* pView, UINT nFlags, const CPoint& point) override;
};

// The only tool that handles the double-click. It also replaces release, move and cancel, because
// a polygon is built from separate vertices and one button release need not end it.
class CPolygonTool : public CShapeTool
{
public:
    explicit CPolygonTool(BOOL bUnfilled) : CShapeTool(bUnfilled) {}
    BOOL IsDragged() override;
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonDblClk(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnCancel(CFaxView* pView) override;
};

// The size rule for a new text annotation is in CEditToolLogic::TextMinimumBox; the handling of
// move and release is inherited.
class CTextTool : public CShapeTool
{
public:
    CTextTool() : CShapeTool(FALSE) {}
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnEndTrack(CFaxView* pView) override;
    void InitNewObject(CFaxView* pView) override;
};

// Overrides the end of the gesture besides the press; what happens in between is the common shape
// behaviour.
class CHighlightTool : public CShapeTool
{
public:
    CHighlightTool() : CShapeTool(FALSE) {}
    void OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point) override;
    void OnEndTrack(CFaxView* pView) override;
};
