/*
 * Pure calculations and decisions for the edit tools, all static and without stored state, so
 * calls may come in any order. Inputs arrive as plain points, rectangles and flags, and the
 * answers go back as return values or, for the text box, through a reference. Sums that could
 * leave the 32-bit range are mostly done in 64 bits and narrowed at the end. Rotations are taken
 * modulo four, counted in quarter turns.
 */
#include "EditToolLogic.h"

#include <algorithm>
#include <climits>

CPoint CEditToolLogic::ClipToArea(CPoint p, const CRect& area, const CRect& limit)
{
    CRect r(std::max(area.left, limit.left), std::max(area.top, limit.top), std::min(area.right, limit.right),
            std::min(area.bottom, limit.bottom));
    // With no overlap the clamps below would contradict each other, so this test has to come
    // first.
    if (r.right <= r.left || r.bottom <= r.top)
        return p;
    if (p.x < r.left)
        p.x = r.left;
    if (p.y < r.top)
        p.y = r.top;
    // The right and bottom edges are exclusive: with r.right at 100, an x of 100 or more becomes
    // 99.
    if (p.x >= r.right)
        p.x = r.right - 1;
    if (p.y >= r.bottom)
        p.y = r.bottom - 1;
    return p;
}

BOOL CEditToolLogic::IsDraggedBy(CPoint down, CPoint last)
{
    // Widened before subtracting, since two int coordinates of opposite sign can differ by more
    // than an int holds.
    int64_t dx = int64_t(last.x) - down.x, dy = int64_t(last.y) - down.y;
    return dx >= 2 || dx <= -2 || dy >= 2 || dy <= -2;
}

CEditToolLogic::Bounds CEditToolLogic::ScrollBounds(const CRect& limit, CSize gap, CSize client, CSize scale)
{
    Bounds b;
    b.left = int64_t(limit.left) - gap.cx;
    b.top = int64_t(limit.top) - gap.cy;
    // The extra scale - 1 leaves room for positions that are whole multiples of the scale. With
    // limit 1000, gap 10, client 400 and scale 8 the bound is 617, so the multiple 616 still lies
    // past the exact end, 610.
    b.right = int64_t(limit.right) + gap.cx - client.cx + scale.cx - 1;
    b.bottom = int64_t(limit.bottom) + gap.cy - client.cy + scale.cy - 1;
    return b;
}

int CEditToolLogic::ScrollAxis(int pos, int low, int high, int old, int scale, int64_t minPos, int64_t maxPos)
{
    int64_t step = std::max(scale, 16);
    int64_t next = old;
    // The high edge is tested first and wins if both match. The outer max with old keeps a
    // position already past the bound from jumping back: with step 16 and maxPos 110, old 100
    // gives 110, but old 120 stays 120.
    if (pos >= high)
        next = std::max<int64_t>(std::min<int64_t>(int64_t(old) + step, maxPos), old);
    else if (pos <= low)
        next = std::min<int64_t>(std::max<int64_t>(int64_t(old) - step, minPos), old);
    return int(std::min<int64_t>(std::max<int64_t>(next, INT_MIN), INT_MAX));
}

CEditToolLogic::ToolKind CEditToolLogic::ChooseTool(BOOL bOnPage, BOOL bThumbnails, BOOL bOnImage,
                                                    BOOL bShowAnnotations, UINT nCurrentTool, int hit,
                                                    BOOL bHitSelected, BOOL bOnHandle)
{
    if (!bOnPage)
        return toolPageSelect;
    if (bThumbnails || !bOnImage)
        return toolPageMove;
    // Hidden annotations replace the current tool by 32791, which has no case, so a press then
    // selects, moves or resizes and creates nothing.
    switch (bShowAnnotations ? nCurrentTool : 32791) {
    case 32792: return toolLine;
    case 32793: return toolArrow;
    case 32794: return toolFreehand;
    case 32795: case 32799: return toolRectangle;
    case 32796: case 32800: return toolRoundRect;
    case 32797: case 32801: return toolEllipse;
    case 32798: case 32802: return toolPolygon;
    case 32803: return toolText;
    case 10973: return toolHighlight;
    default: break;
    }
    if (hit < 0)
        return toolObjectSelect;
    // Resizing needs a handle of an object that is already selected; a hit on an unselected object
    // moves it.
    return bHitSelected && bOnHandle ? toolResize : toolMove;
}

int CEditToolLogic::FindInsertIndex(const std::vector<CPoint>& positions, int gapHeight, int marginHeight, CPoint p)
{
    int n = int(positions.size());
    if (n == 0)
        return 0;
    int rowStart = 0;
    for (;;) {
        // A row is a run of equal y values, so the positions must come row by row. With corners
        // (0,0), (100,0), (0,200), gap 10 and margin 20, the second row is entered only when p.y
        // exceeds 210.
        int next = rowStart;
        while (next < n && positions[size_t(next)].y == positions[size_t(rowStart)].y)
            ++next;
        if (next >= n)
            break;
        if (int64_t(positions[size_t(next)].y) - gapHeight + marginHeight < p.y)
            rowStart = next;
        else
            break;
    }
    int i = rowStart;
    while (i < n && positions[size_t(i)].y == positions[size_t(rowStart)].y) {
        if (positions[size_t(i)].x >= p.x)
            return i;
        ++i;
    }
    // Past the last page of the row the index is that of the next row's first page, or n after the
    // last row.
    return i;
}

CPoint CEditToolLogic::GroupCorner(const std::vector<CRect>& bounds, int rotation)
{
    CPoint c(0, 0);
    for (size_t k = 0; k < bounds.size(); ++k) {
        const CRect& b = bounds[k];
        int x = (rotation & 3) >= 2 ? b.right : b.left;
        int y = ((rotation & 3) == 1 || (rotation & 3) == 2) ? b.bottom : b.top;
        // The first rectangle seeds the corner; starting from (0,0) would hold a minimum at 0 when
        // all the lefts are, say, 50 or more.
        if (k == 0) {
            c = CPoint(x, y);
            continue;
        }
        c.x = (rotation & 3) >= 2 ? std::max<LONG>(c.x, x) : std::min<LONG>(c.x, x);
        c.y = ((rotation & 3) == 1 || (rotation & 3) == 2) ? std::max<LONG>(c.y, y) : std::min<LONG>(c.y, y);
    }
    return c;
}

BOOL CEditToolLogic::TextMinimumBox(const CRect& bounds, int rotation, CRect& box)
{
    rotation &= 3;
    BOOL bTurned = (rotation & 1) != 0;
    int along = bTurned ? bounds.Height() : bounds.Width();
    int across = bTurned ? bounds.Width() : bounds.Height();
    if (along >= 200 && across >= 100)
        return FALSE;
    // The corner turns with the text. Bounds (50,60)-(170,100) at rotation 1 have 40 along and 120
    // across, start at (50,100) and give the box (50,100)-(250,220).
    CPoint corner = rotation == 0 ? CPoint(bounds.left, bounds.top)
                    : rotation == 1 ? CPoint(bounds.left, bounds.bottom)
                    : rotation == 2 ? CPoint(bounds.right, bounds.bottom)
                                    : CPoint(bounds.right, bounds.top);
    box = CRect(corner.x, corner.y, corner.x + std::max(along, 200), corner.y + std::max(across, 100));
    return TRUE;
}

int CEditToolLogic::ContextSubmenu(BOOL bObjectSelected, BOOL bText, BOOL bBitmap, BOOL bPageSelected)
{
    // A selected object takes precedence over a selected page, and a selection holding both text
    // and bitmap gets the general object menu.
    if (bObjectSelected) {
        if (bText && !bBitmap)
            return 2;
        if (bBitmap && !bText)
            return 3;
        return 0;
    }
    return bPageSelected ? 1 : -1;
}
