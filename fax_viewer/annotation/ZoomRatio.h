// A zoom kept as a fraction, never reduced: 2/4 and 1/2 are stored as they
// are and compare equal. 0/1 is the view's "no zoom chosen yet".
//
// Products are taken in 64 bits, so large numerators and denominators from
// the settings or the Zoom dialog compare and scale correctly instead of
// wrapping. A ratio whose divisor part is 0 scales as 1/1 (the inverse of
// the view's 0/1 gives the value back unchanged).
#pragma once

#include "Framework.h"

class CZoomRatio
{
public:
    CZoomRatio() : m_nNum(1), m_nDen(1) {}
    CZoomRatio(int num, int den) : m_nNum(num), m_nDen(den) {}

    // Compared by cross products, as fractions with positive denominators.
    BOOL operator<(const CZoomRatio& other) const { return Cross(other) < other.Cross(*this); }
    BOOL operator>(const CZoomRatio& other) const { return Cross(other) > other.Cross(*this); }
    BOOL operator==(const CZoomRatio& other) const { return Cross(other) == other.Cross(*this); }
    BOOL operator!=(const CZoomRatio& other) const { return Cross(other) != other.Cross(*this); }

    // Numerator / denominator truncated toward zero; 0 for a zero denominator.
    int ToInt() const { return m_nDen == 0 ? 0 : int(int64_t(m_nNum) / m_nDen); }

    int m_nNum;
    int m_nDen;

private:
    int64_t Cross(const CZoomRatio& other) const { return int64_t(m_nNum) * other.m_nDen; }
};

// a x b / c with a 64-bit product, truncated toward zero and held to the
// int range; c = 0 gives a (the ratio b/0 scales as 1/1).
int MulDivTrunc(int a, int b, int c);

inline int ScaleInt(int v, const CZoomRatio& zoom) { return MulDivTrunc(v, zoom.m_nNum, zoom.m_nDen); }
inline int UnscaleInt(int v, const CZoomRatio& zoom) { return MulDivTrunc(v, zoom.m_nDen, zoom.m_nNum); }
inline CPoint ScalePoint(POINT point, const CZoomRatio& zoom)
{
    return CPoint(ScaleInt(point.x, zoom), ScaleInt(point.y, zoom));
}
inline CSize ScaleSize(SIZE size, const CZoomRatio& zoom)
{
    return CSize(ScaleInt(size.cx, zoom), ScaleInt(size.cy, zoom));
}
inline CPoint UnscalePoint(POINT point, const CZoomRatio& zoom)
{
    return CPoint(UnscaleInt(point.x, zoom), UnscaleInt(point.y, zoom));
}
