/*
 * Manages the band's memory and turns changing-element lines into painted rows or device
 * rectangles. AllocBand returns with the band locked once, and WriteLine then hands lines to
 * PaintLine; while m_pBits is NULL they go to DrawLineDirect instead. LockBand and UnlockBand nest
 * through m_nLockCount, and m_pBits is set only while that count is above 0. FreeBand and
 * DetachBand both end all locks before the handle leaves the object.
 */
#include "DisplayFilter.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDisplayFilter, CDataFilter)

BOOL CDisplayFilter::s_bFastScreenUpdate = TRUE;

CDisplayFilter::CDisplayFilter()
    : CDisplayFilter(1)
{
}

CDisplayFilter::CDisplayFilter(int bitsPerPixel)
    :
#ifdef _WIN32
      m_pDirectDC(NULL),
#endif
      m_nLockCount(0), m_hBand(NULL), m_pBits(NULL), m_nStride(0), m_nBandSize(0), m_bTopDown(FALSE),
      m_nBitsPerPixel(bitsPerPixel)
{
    // Written to only: a detach ends a write phase.
    m_nOpenFlags = CFile::modeCreate;
    std::memset(&m_bmi, 0, sizeof m_bmi);
    m_bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    m_bmi.bmiHeader.biPlanes = 1;
    m_bmi.bmiHeader.biBitCount = WORD(bitsPerPixel);
    m_bmi.bmiHeader.biCompression = BI_RGB;
    m_bmi.bmiHeader.biClrUsed = bitsPerPixel == 1 ? 2 : 4;
}

CDisplayFilter::~CDisplayFilter()
{
    FreeBand();
}

// The table has four entries, so count must not exceed 4.
void CDisplayFilter::SetColorTable(const RGBQUAD* colors, int count)
{
    std::memcpy(m_bmi.bmiColors, colors, sizeof(RGBQUAD) * size_t(count));
}

BOOL CDisplayFilter::AllocBand(const CRect& rect)
{
    FreeBand();
    m_rectBand = rect;
    int width = rect.Width(), height = rect.Height();
    if (width <= 0 || height <= 0)
        return FALSE;
    // Rows are padded to 4 bytes: at 1 bit, 1728 pixels take 216 bytes and 1729 take 220. The
    // 64-bit arithmetic lets the size be compared with the limit before it is narrowed.
    uint64_t stride = (uint64_t(width) * uint64_t(m_nBitsPerPixel) + 31) / 32 * 4;
    uint64_t size = stride * uint64_t(height);
    if (size > kMaxBandSize)
        return FALSE;
    HGLOBAL h = ::GlobalAlloc(kBandFlags, SIZE_T(size));
    if (h == NULL)
        return FALSE;
    BYTE* bits = static_cast<BYTE*>(::GlobalLock(h));
    if (bits == NULL) {
        ::GlobalFree(h);
        return FALSE;
    }
    m_hBand = h;
    m_pBits = bits;
    m_nStride = int(stride);
    m_nBandSize = DWORD(size);
    m_bmi.bmiHeader.biWidth = width;
    m_bmi.bmiHeader.biHeight = height;
    m_bmi.bmiHeader.biSizeImage = m_nBandSize;
    m_nLockCount = 1;
    return TRUE;
}

// Only the first lock calls GlobalLock; nested ones just count. A result of 0 means the band and
// its pixels are gone, and AllocBand is needed before painting into a band again.
int CDisplayFilter::LockBand()
{
    if (m_nLockCount > 0)
        return ++m_nLockCount;
    BYTE* bits = m_hBand != NULL ? static_cast<BYTE*>(::GlobalLock(m_hBand)) : NULL;
    if (bits == NULL) {   // never allocated, or discarded by the system
        FreeBand();
        return 0;
    }
    m_pBits = bits;
    m_nLockCount = 1;
    return m_nLockCount;
}

int CDisplayFilter::UnlockBand()
{
    if (m_nLockCount > 0 && --m_nLockCount == 0) {
        ::GlobalUnlock(m_hBand);
        m_pBits = NULL;
    }
    return m_nLockCount;
}

void CDisplayFilter::FreeBand()
{
    while (UnlockBand() > 0) {
    }
    if (m_hBand != NULL)
        ::GlobalFree(m_hBand);
    m_hBand = NULL;
    m_pBits = NULL;
    m_nLockCount = 0;
}

// The caller gets the block unlocked and must lock it to read it. The band rectangle and m_bmi
// stay as they were, so they still describe the detached rows.
HGLOBAL CDisplayFilter::DetachBand()
{
    while (UnlockBand() > 0) {
    }
    HGLOBAL h = m_hBand;
    m_hBand = NULL;
    return h;
}

BOOL CDisplayFilter::WriteLine()
{
    if (m_pBits == NULL)
        return DrawLineDirect();
    return PaintLine();
}

BOOL CDisplayFilter::HasDirectTarget() const
{
#ifdef _WIN32
    return m_pDirectDC != NULL;
#else
    return FALSE;
#endif
}

// Mono lines paint their black runs (odd entries) in ink; grey lines paint
// every run of a level above 0 in that level.
void CDisplayFilter::GetDirectRuns(std::vector<DirectRun>& runs) const
{
    runs.clear();
    int w = m_rectDirect.Width(), h = m_rectDirect.Height();
    int line = m_nLine, v = m_nVertFactor;
    bool mono = m_nBitsPerPixel == 1;
    // Entry i starts a run that ends at entry i + 1, so the last entry only closes one. Mono
    // positions 0, 10, 25, 100 give the single black run 10 to 25.
    for (int i = mono ? 1 : 0; i + 1 < m_nCount; i += mono ? 2 : 1) {
        int level = mono ? 1 : m_pColor[i];
        if (level <= 0)
            continue;
        int a = m_pPos[i], b = m_pPos[i + 1];
        CRect r;
        switch (GetRotation()) {
        case 0: r.SetRect(a, line, b, line + v); break;
        case 1: r.SetRect(w - line - v, a, w - line, b); break;
        case 2: r.SetRect(w - b, h - line - v, w - a, h - line); break;
        default: r.SetRect(line, h - b, line + v, h - a); break;
        }
        r.OffsetRect(m_rectDirect.left, m_rectDirect.top);
        runs.push_back({r, level});
    }
}

BOOL CDisplayFilter::DrawLineDirect()
{
    if (!HasDirectTarget())
        return FALSE;
#ifdef _WIN32
    std::vector<DirectRun> runs;
    GetDirectRuns(runs);
    for (const DirectRun& run : runs)
        PaintDirectRun(run);
#endif
    return TRUE;
}

void CDisplayFilter::CopyRow(int from, int first, int last) const
{
    for (int r = first; r < last; ++r)
        std::memcpy(Row(r), Row(from), size_t(m_nStride));
}

void CDisplayFilter::PaintRowsOfLine(bool fromBottom)
{
    int w = m_rectBand.Width(), h = m_rectBand.Height();
    int v = m_nVertFactor > 1 ? m_nVertFactor : 1;
    int r = fromBottom ? h - m_nLine - v : m_nLine;
    int first = r > 0 ? r : 0, last = r + v < h ? r + v : h;
    if (first >= last)
        return;
    PaintRowRuns(Row(first), w, GetRotation() == 2);
    CopyRow(first, first + 1, last);
}
