/*
 * Paints the black runs of one line into a band of 1 bit per pixel, or as rectangles straight onto
 * a device context. m_pPos holds the run boundaries, and PaintLine chooses by rotation whether
 * they become rows or columns. Bits are only ORed in, so the band must be clear before its first
 * line is painted.
 */
#include "MonoDisplayFilter.h"

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CMonoDisplayFilter, CDisplayFilter)

namespace {

const RGBQUAD kNormal[2] = {{255, 255, 255, 0}, {0, 0, 0, 0}};
const RGBQUAD kReverse[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};

// Sets bits a .. b of a row, most significant bit first.
inline void SetBits(BYTE* row, int a, int b)
{
    // Both ends are inclusive. Bits 3 to 12 give head 0x1F in byte 0 and tail 0xF8 in byte 1.
    int first = a >> 3, last = b >> 3;
    BYTE head = BYTE(0xFF >> (a & 7));
    BYTE tail = BYTE(0xFF << (7 - (b & 7)));
    // Within one byte the masks must be ANDed, or bits outside the run would be set: bits 2 to 5
    // give 0x3F & 0xFC = 0x3C.
    if (first == last) {
        row[first] |= BYTE(head & tail);
        return;
    }
    row[first] |= head;
    if (last - first > 1)
        std::memset(row + first + 1, 0xFF, size_t(last - first - 1));
    row[last] |= tail;
}

}  // namespace

CMonoDisplayFilter::CMonoDisplayFilter()
    : CDisplayFilter(1), m_dwRop(kBlackness)
{
    SetReverse(FALSE);
}

void CMonoDisplayFilter::SetReverse(BOOL bReverse)
{
    // Reversal changes only the colours and the raster operation; a set bit remains ink.
    SetColorTable(bReverse ? kReverse : kNormal, 2);
    m_dwRop = bReverse ? kWhiteness : kBlackness;
}

// The black runs (entries 1, 3, 5 ...) clipped to [0, extent), mirrored
// for the half turn.
void CMonoDisplayFilter::PaintRowRuns(BYTE* row, int extent, bool mirrored) const
{
    for (int i = 1; i + 1 < m_nCount; i += 2) {
        int a = std::max(m_pPos[i], 0);
        int b = std::min(m_pPos[i + 1], extent) - 1;
        if (a > b)
            continue;
        // With an extent of 100, the run 10 to 19 is mirrored to 80 to 89.
        if (mirrored)
            SetBits(row, extent - 1 - b, extent - 1 - a);
        else
            SetBits(row, a, b);
    }
}

// Quarter turns: each black run becomes a stretch of rows, and the line's
// display rows become columns first .. first + columns - 1.
void CMonoDisplayFilter::PaintColumns(int firstColumn, int columns, int extent, bool mirrorRows) const
{
    int width = m_rectBand.Width();
    int c0 = std::max(firstColumn, 0), c1 = std::min(firstColumn + columns, width) - 1;
    if (c0 > c1)
        return;
    // The masks are the same for every row, so they are built once, for the touched bytes only.
    // Columns 6 to 9 give two bytes, 0x03 and 0xC0.
    int byte0 = c0 >> 3, bytes = (c1 >> 3) - byte0 + 1;
    std::vector<BYTE> masks(size_t(bytes), 0);
    SetBits(masks.data(), c0 - byte0 * 8, c1 - byte0 * 8);
    for (int i = 1; i + 1 < m_nCount; i += 2) {
        int a = std::max(m_pPos[i], 0);
        int b = std::min(m_pPos[i + 1], extent) - 1;
        if (a > b)
            continue;
        int r0 = mirrorRows ? extent - 1 - b : a, r1 = mirrorRows ? extent - 1 - a : b;
        for (int r = r0; r <= r1; ++r) {
            BYTE* row = Row(r) + byte0;
            for (int k = 0; k < bytes; ++k)
                row[k] |= masks[k];
        }
    }
}

BOOL CMonoDisplayFilter::PaintLine()
{
    // A black run needs entries 1 and 2, its start and its end.
    if (m_nCount < 3)
        return FALSE;
    int w = m_rectBand.Width(), h = m_rectBand.Height();
    int line = m_nLine, v = std::max(m_nVertFactor, 1);
    int rotation = GetRotation();
    if (rotation == 0 || rotation == 2) {
        PaintRowsOfLine((rotation == 0) != bool(m_bTopDown));
    } else {
        bool fromRight = (rotation == 1) != bool(m_bTopDown);
        // Subtracting v makes c the leftmost column: w = 100, line = 10 and v = 2 give columns 88
        // and 89.
        int c = fromRight ? w - line - v : line;
        PaintColumns(c, v, h, rotation == 1);
    }
    return TRUE;
}

#ifdef _WIN32
void CMonoDisplayFilter::PaintDirectRun(const DirectRun& run)
{
    // The operation is plain black or white, so no brush is selected.
    const CRect& r = run.rect;
    m_pDirectDC->PatBlt(r.left, r.top, r.Width(), r.Height(), m_dwRop);
}
#endif
