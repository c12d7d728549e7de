#include "GrayDisplayFilter.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGrayDisplayFilter, CDisplayFilter)

namespace {

const RGBQUAD kNormal[4] = {{255, 255, 255, 0}, {192, 192, 192, 0}, {128, 128, 128, 0}, {0, 0, 0, 0}};
// The normal greys in reverse order, not their complements.
const RGBQUAD kReverse[4] = {{0, 0, 0, 0}, {128, 128, 128, 0}, {192, 192, 192, 0}, {255, 255, 255, 0}};

// Gives nibbles a .. b of a row the level c, high nibble first: the bytes
// holding the ends are ORed, the bytes between set to c x 17; level 0
// changes nothing. Most runs lie within two bytes: those take no branch on
// where they start or end, nor on their level.
inline void SetNibbles(BYTE* row, int a, int b, int c)
{
    BYTE both = BYTE(c * 17);
    int first = a >> 1, last = b >> 1;
    BYTE head = (a & 1) ? BYTE(c) : both;        // an odd start is a low nibble
    BYTE tail = (b & 1) ? both : BYTE(c << 4);   // an even end is a high nibble
    if (first == last)
        head = tail = BYTE(head & tail);
    row[first] |= head;
    row[last] |= tail;
    if (c == 0)
        return;
    for (int k = first + 1; k < last; ++k)
        row[k] = both;
}

}  // namespace

CGrayDisplayFilter::CGrayDisplayFilter()
    : CDisplayFilter(4)
{
    SetReverse(FALSE);
}

void CGrayDisplayFilter::SetReverse(BOOL bReverse)
{
    SetColorTable(bReverse ? kReverse : kNormal, 4);
}

void CGrayDisplayFilter::PaintRowRuns(BYTE* row, int extent, bool mirrored) const
{
    for (int i = 0; i + 1 < m_nCount; ++i) {
        int c = m_pColor[i] & 3;
        int a = std::max(m_pPos[i], 0);
        int b = std::min(m_pPos[i + 1], extent) - 1;
        if (a > b)
            continue;
        if (mirrored)
            SetNibbles(row, extent - 1 - b, extent - 1 - a, c);
        else
            SetNibbles(row, a, b, c);
    }
}

void CGrayDisplayFilter::PaintColumn(int column, int extent, bool mirrorRows) const
{
    if (column < 0 || column >= m_rectBand.Width())
        return;
    int byte = column >> 1, shift = (column & 1) ? 0 : 4;
    for (int i = 0; i + 1 < m_nCount; ++i) {
        int c = m_pColor[i] & 3;
        int a = std::max(m_pPos[i], 0);
        int b = std::min(m_pPos[i + 1], extent) - 1;
        if (a > b)
            continue;
        int r0 = mirrorRows ? extent - 1 - b : a, r1 = mirrorRows ? extent - 1 - a : b;
        BYTE bits = BYTE(c << shift);
        // The end rows first (the same row for a run of one): runs of one
        // or two rows take no branch on their length, nor on their level
        // (level 0 changes nothing).
        Row(r0)[byte] |= bits;
        Row(r1)[byte] |= bits;
        if (r1 - r0 > 1 && c != 0)
            for (int r = r0 + 1; r < r1; ++r)
                Row(r)[byte] |= bits;
    }
}

BOOL CGrayDisplayFilter::PaintLine()
{
    if (m_nCount < 2)
        return FALSE;
    int w = m_rectBand.Width(), h = m_rectBand.Height();
    int line = m_nLine, v = std::max(m_nVertFactor, 1);
    int rotation = GetRotation();
    if (rotation == 0 || rotation == 2) {
        PaintRowsOfLine(rotation == 0);
    } else {
        // At most two columns: the grey reduction gives V of 1 or 2.
        int c = rotation == 1 ? w - line - v : line;
        PaintColumn(c, h, rotation == 1);
        if (v >= 2)
            PaintColumn(c + 1, h, rotation == 1);
    }
    return TRUE;
}

#ifdef _WIN32
void CGrayDisplayFilter::PaintDirectRun(const DirectRun& run)
{
    const RGBQUAD& q = m_bmi.bmiColors[run.level & 3];
    CBrush brush(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    // Selected by handle: no temporary wrapper for every run.
    HGDIOBJ old = m_pDirectDC->SelectObject(brush.GetSafeHandle());
    const CRect& r = run.rect;
    m_pDirectDC->PatBlt(r.left, r.top, r.Width(), r.Height(), PATCOPY);
    m_pDirectDC->SelectObject(old);
}
#endif
