// A position, the platform's POINT with arithmetic.
#pragma once

#include "Size.h"

// Adds construction, comparison and arithmetic to POINT without adding data, so it converts freely
// from and to the platform type. Offset and the assignment operators change the point in place,
// while the other arithmetic operators return a new value.
class CPoint : public POINT {
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT initPt) { x = initPt.x; y = initPt.y; }
    // Takes cx as x and cy as y.
    CPoint(SIZE initSize) { x = initSize.cx; y = initSize.cy; }
    // The low word is x, the high word y, both signed (as in mouse messages).
    explicit CPoint(DWORD dwPoint) { x = (short)LOWORD(dwPoint); y = (short)HIWORD(dwPoint); }

    void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
    void Offset(POINT point) { x += point.x; y += point.y; }
    void Offset(SIZE size) { x += size.cx; y += size.cy; }

    BOOL operator==(POINT point) const { return x == point.x && y == point.y; }
    BOOL operator!=(POINT point) const { return x != point.x || y != point.y; }
    void operator+=(SIZE size) { x += size.cx; y += size.cy; }
    void operator-=(SIZE size) { x -= size.cx; y -= size.cy; }
    void operator+=(POINT point) { x += point.x; y += point.y; }
    void operator-=(POINT point) { x -= point.x; y -= point.y; }

    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The distance between two points is a size, not a point: (10, 8) minus (4, 5) gives (6, 3).
    // Subtracting a size gives a point.
    CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
};

// Defined here and not with CSize, because returning a CPoint by value needs the complete class.
inline CPoint CSize::operator+(POINT point) const { return CPoint(cx + point.x, cy + point.y); }
inline CPoint CSize::operator-(POINT point) const { return CPoint(cx - point.x, cy - point.y); }
