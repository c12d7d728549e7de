// Rectangle operations on the four signed edges of a RECT in plain integer
// arithmetic, without the platform's rectangle calls: the page display, the
// edit tools and their tracking loop use them on rectangles that may be
// mirrored or lie far outside the 16-bit range of the window system.
#pragma once

#include "Framework.h"

class CIntRect
{
public:
    // No width or no height: right <= left or top >= bottom.
    static BOOL IsEmpty(const RECT& r) { return r.right <= r.left || r.top >= r.bottom; }
    // Left <= right and top <= bottom afterwards.
    static void Normalize(RECT& r);
    static void Offset(RECT& r, int dx, int dy);
    static void Offset(RECT& r, POINT pt) { Offset(r, pt.x, pt.y); }
    static void Offset(RECT& r, SIZE size) { Offset(r, size.cx, size.cy); }
    static void Inflate(RECT& r, int dx, int dy);
    static void Inflate(RECT& r, SIZE size) { Inflate(r, size.cx, size.cy); }
    // In place: the common part; TRUE when it is not empty.
    static BOOL Intersect(RECT& r, const RECT& other);
    // Closed intervals: rectangles whose edges only touch overlap.
    static BOOL Overlaps(const RECT& r, const RECT& other);
};
