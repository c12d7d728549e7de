/*
 * Changes and compares rectangles edge by edge in plain integers.
 */
#include "IntRect.h"

#include <algorithm>

void CIntRect::Normalize(RECT& r)
{
    if (r.right < r.left)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
}

void CIntRect::Offset(RECT& r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

void CIntRect::Inflate(RECT& r, int dx, int dy)
{
    r.left -= dx;
    r.top -= dy;
    r.right += dx;
    r.bottom += dy;
}

// Rectangles that lie apart leave r with crossed edges, so r is useful only after TRUE.
BOOL CIntRect::Intersect(RECT& r, const RECT& other)
{
    r.left = std::max(r.left, other.left);
    r.top = std::max(r.top, other.top);
    r.right = std::min(r.right, other.right);
    r.bottom = std::min(r.bottom, other.bottom);
    return !IsEmpty(r);
}

BOOL CIntRect::Overlaps(const RECT& r, const RECT& other)
{
    // Spans 0 to 10 and 10 to 20 overlap here, whereas Intersect finds them empty.
    return !(other.right < r.left || other.bottom < r.top || r.right < other.left || other.top > r.bottom);
}
