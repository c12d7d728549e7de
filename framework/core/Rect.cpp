/*
 * Implements the rectangle operations that need a choice between edges. Intersection, union and
 * difference work on local copies and store the result last, so the target may also be one of the
 * sources.
 */
#include "Rect.h"

#include <algorithm>

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

BOOL CRect::IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2)
{
    // The larger of the left and top edges and the smaller of the right and bottom ones.
    // Rectangles that only touch, such as (0, 0, 10, 10) and (10, 0, 20, 10), give equal left and
    // right edges and so an empty result.
    CRect result((std::max)(lpRect1->left, lpRect2->left), (std::max)(lpRect1->top, lpRect2->top),
                 (std::min)(lpRect1->right, lpRect2->right), (std::min)(lpRect1->bottom, lpRect2->bottom));
    if (CRect(lpRect1).IsRectEmpty() || CRect(lpRect2).IsRectEmpty() || result.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = result;
    return TRUE;
}

BOOL CRect::UnionRect(LPCRECT lpRect1, LPCRECT lpRect2)
{
    CRect r1(lpRect1), r2(lpRect2);
    // An empty rectangle adds nothing, so its coordinates must not stretch the result.
    if (r1.IsRectEmpty()) {
        if (r2.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = r2;
        return TRUE;
    }
    if (r2.IsRectEmpty()) {
        *this = r1;
        return TRUE;
    }
    // The smallest rectangle around both, including any gap between them.
    SetRect((std::min)(r1.left, r2.left), (std::min)(r1.top, r2.top),
            (std::max)(r1.right, r2.right), (std::max)(r1.bottom, r2.bottom));
    return TRUE;
}

// The difference, when it is a rectangle: the second rectangle must cover the
// first fully in one direction and cut one edge away; otherwise the first is
// kept as it is.
BOOL CRect::SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2)
{
    CRect result(lpRectSrc1), cut;
    if (result.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    if (cut.IntersectRect(lpRectSrc1, lpRectSrc2)) {
        // The cut spans the full height: (0, 0, 10, 10) minus (6, 0, 20, 10) cuts (6, 0, 10, 10)
        // and leaves (0, 0, 6, 10). A cut that touches neither side would leave two pieces, so
        // nothing changes.
        if (cut.top == result.top && cut.bottom == result.bottom) {
            if (cut.left == result.left)
                result.left = cut.right;
            else if (cut.right == result.right)
                result.right = cut.left;
        } else if (cut.left == result.left && cut.right == result.right) {
            if (cut.top == result.top)
                result.top = cut.bottom;
            else if (cut.bottom == result.bottom)
                result.bottom = cut.top;
        }
    }
    // Reached when the second rectangle covers the first: left then moves to the right edge and no
    // width remains.
    if (result.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = result;
    return TRUE;
}
