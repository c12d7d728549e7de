// The arithmetic and decisions of the edit tools, apart from windows so
// that native tests reach them: point clamping, the drag threshold, the
// automatic-scroll bounds and steps, the tool chosen for a press, the
// insertion index of dragged pages, the paste group corner, the minimum
// text box and the context submenu.
#pragma once

#include "Framework.h"

#include <cstdint>
#include <vector>

class CEditToolLogic
{
public:
    enum ToolKind {
        toolPageSelect, toolPageMove, toolObjectSelect, toolMove, toolResize,
        toolLine, toolArrow, toolFreehand, toolRectangle, toolRoundRect, toolEllipse,
        toolPolygon, toolText, toolHighlight
    };

    // Clamps p into area ∩ limit; an empty intersection leaves p as it is.
    static CPoint ClipToArea(CPoint p, const CRect& area, const CRect& limit);
    // Two or more pixels apart in x or in y.
    static BOOL IsDraggedBy(CPoint down, CPoint last);

    // Scroll positions the automatic scroll may reach, in 64 bits so that
    // the default unlimited limit plus the gap cannot overflow.
    struct Bounds { int64_t left, top, right, bottom; };
    static Bounds ScrollBounds(const CRect& limit, CSize gap, CSize client, CSize scale);
    // One axis of a scroll step: the new position for the pointer at
    // `pos` against the client edges [low, high].
    static int ScrollAxis(int pos, int low, int high, int old, int scale, int64_t minPos, int64_t maxPos);

    // The tool for a press. `hit` is the object hit (< 0 none).
    static ToolKind ChooseTool(BOOL bOnPage, BOOL bThumbnails, BOOL bOnImage, BOOL bShowAnnotations,
                               UINT nCurrentTool, int hit, BOOL bHitSelected, BOOL bOnHandle);

    // Where dragged pages go: `positions` are the page displays' top-left
    // corners in order, `p` the dragged page's corner.
    static int FindInsertIndex(const std::vector<CPoint>& positions, int gapHeight, int marginHeight, CPoint p);

    // The corner of a group of annotations that showed top left on a
    // display of rotation r (bounds normalised).
    static CPoint GroupCorner(const std::vector<CRect>& bounds, int rotation);

    // The box a new text annotation gets: at least 200 along the text and
    // 100 across, kept at the corner where the text starts. FALSE when the
    // bounds are large enough already. `box` is the corner with the
    // extent along the text as width and across as height.
    static BOOL TextMinimumBox(const CRect& bounds, int rotation, CRect& box);

    // Submenu of the context menu: 0 object, 1 page, 2 text, 3 bitmap, -1 none.
    static int ContextSubmenu(BOOL bObjectSelected, BOOL bText, BOOL bBitmap, BOOL bPageSelected);
};
