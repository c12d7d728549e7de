// Rendering the page's coded lines at the zoom: each source line is scaled
// along the line and over display rows and handed to the display filter.
// Enlarging repeats pixels and rows; reducing keeps every black pixel
// (plain) or turns coverage into four grey levels (anti-aliased).
#include "PageDisplay.h"

#include "DataFilter.h"
#include "DisplayFilter.h"
#include "IntRect.h"

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <climits>
#include <vector>

namespace {

const DWORD kInputLookInterval = 125;

DWORD DefaultTick()
{
#ifdef _WIN32
    return ::GetTickCount();
#else
    using namespace std::chrono;
    return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
#endif
}

BOOL DefaultPending()
{
#ifdef _WIN32
    MSG msg;
    return ::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
#else
    return FALSE;
#endif
}

CPageDisplay::TickSource s_tick = DefaultTick;
CPageDisplay::PendingTest s_pending = DefaultPending;
BOOL s_bTickSet = FALSE;
DWORD s_dwLastLook = 0;

// The smallest k below `limit` with small x 2^k == big; `limit` when none.
int ExactShift(int small, int big, int limit)
{
    for (int k = 0; k < limit; ++k)
        if (small > 0 && (int64_t(small) << k) == big)
            return k;
    return limit;
}

}  // namespace

void CPageDisplay::SetInputProbe(TickSource tick, PendingTest pending)
{
    s_tick = tick != NULL ? tick : DefaultTick;
    s_pending = pending != NULL ? pending : DefaultPending;
    ResetInputThrottle();
}

void CPageDisplay::ResetInputThrottle()
{
    s_bTickSet = FALSE;
    s_dwLastLook = 0;
}

BOOL CPageDisplay::IsInputPending()
{
    DWORD now = s_tick();
    if (!s_bTickSet) {
        s_bTickSet = TRUE;
        s_dwLastLook = now;
    }
    if (DWORD(now - s_dwLastLook) <= kInputLookInterval)
        return FALSE;
    s_dwLastLook = now;
    return s_pending();
}

CPoint CPageDisplay::UnrotatedToImageIn(POINT pt, int w, int h) const
{
    switch (m_nRotation) {
    case 1: return CPoint(w - pt.y - 1, pt.x);
    case 2: return CPoint(w - pt.x - 1, h - pt.y - 1);
    case 3: return CPoint(pt.y, h - pt.x - 1);
    default: return CPoint(pt.x, pt.y);
    }
}

CPoint CPageDisplay::UnrotatedToImage(POINT pt) const
{
    return UnrotatedToImageIn(pt, m_sizeImage.cx, m_sizeImage.cy);
}

CPoint CPageDisplay::ImageToUnrotated(POINT pt) const
{
    int w = m_sizeImage.cx, h = m_sizeImage.cy;
    switch (m_nRotation) {
    case 1: return CPoint(pt.y, w - pt.x - 1);
    case 2: return CPoint(w - pt.x - 1, h - pt.y - 1);
    case 3: return CPoint(h - pt.y - 1, pt.x);
    default: return CPoint(pt.x, pt.y);
    }
}

BOOL CPageDisplay::SetRenderRect(const RECT& client)
{
    CRect r(client);
    if (!CIntRect::Intersect(r, GetClientImageRect())) {
        m_rectRender = r;
        return FALSE;
    }
    CIntRect::Offset(r, -m_ptClientOrigin.x, -m_ptClientOrigin.y);
    CPoint a = ImageToUnrotated(r.TopLeft());
    CPoint b = ImageToUnrotated(CPoint(r.right - 1, r.bottom - 1));
    CRect u(a, b);
    CIntRect::Normalize(u);
    u.right += 1;
    u.bottom += 1;
    m_rectRender = u;
    return !CIntRect::IsEmpty(m_rectRender);
}

CRect CPageDisplay::GetRenderClientRect() const
{
    if (CIntRect::IsEmpty(m_rectRender))
        return m_rectRender;
    CRect r = UnrotatedRowsToImage(m_rectRender);
    CIntRect::Offset(r, m_ptClientOrigin);
    return r;
}

CRect CPageDisplay::UnrotatedRowsToImage(const CRect& u) const
{
    if (CIntRect::IsEmpty(u))
        return CRect(0, 0, 0, 0);
    CPoint a = UnrotatedToImage(u.TopLeft());
    CPoint b = UnrotatedToImage(CPoint(u.right - 1, u.bottom - 1));
    CRect r(a, b);
    CIntRect::Normalize(r);
    r.right += 1;
    r.bottom += 1;
    return r;
}

// A line covers xdpi / ydpi document rows. The fax resolutions (204 x 98,
// 204 x 196) are taken at their whole factor, as stored annotations and the
// printed page expect; a ratio that is not near a whole number (300 x 200,
// 204 x 391) is taken as it is, so that such pages keep their shape.
int CPageDisplay::LinesToDocRows(int64_t lines, CSize dpi)
{
    int64_t rows = lines;
    if (dpi.cx > 0 && dpi.cy > 0) {
        const int64_t x = dpi.cx, y = dpi.cy;
        const int64_t whole = (x + y / 2) / y;
        const bool nearWhole = whole >= 1 && 8 * std::abs(x - whole * y) <= y;
        rows = nearWhole ? lines * whole : lines * x / y;
    }
    return int(std::min<int64_t>(std::max<int64_t>(rows, INT_MIN), INT_MAX));
}

int64_t CPageDisplay::DocRowOfLine(int64_t n) const
{
    if (m_nLineRowsDen > 0)
        return LinesToDocRows(n, CSize(m_nLineRowsNum, m_nLineRowsDen));
    int v = m_pSource != NULL ? std::max(m_pSource->m_nVertFactor, 1) : 1;
    return n * v;
}

int CPageDisplay::DisplayRowOfLine(int64_t n) const
{
    int64_t row = DocRowOfLine(n);
    row = std::min<int64_t>(std::max<int64_t>(row, INT_MIN), INT_MAX);
    return ScaleInt(int(row), m_zoom);
}

int CPageDisplay::LineOfDocRow(int row) const
{
    if (m_nLineRowsDen > 0)
        return int(std::min<int64_t>(int64_t(row) * m_nLineRowsDen / m_nLineRowsNum, INT_MAX));
    int v = m_pSource != NULL ? std::max(m_pSource->m_nVertFactor, 1) : 1;
    return row / v;
}

BOOL CPageDisplay::RenderBand(int until)
{
    if (m_rectRender.top >= m_rectRender.bottom)
        return TRUE;
    if (m_pSource == NULL || m_pDisplayFilter == NULL) {
        m_rectRender.SetRectEmpty();
        return TRUE;
    }
    int top = m_rectRender.top;
    int64_t n = int64_t(m_pSource->m_nLine) + 1;
    if (top < DisplayRowOfLine(n) || top > DisplayRowOfLine(n + 1))
        n = std::max(LineOfDocRow(UnscaleInt(top, m_zoom)), 0);
    while (!(top <= DisplayRowOfLine(n) || top < DisplayRowOfLine(n + 1)) && n < INT_MAX)
        ++n;
    if (n >= INT_MAX || !m_pSource->SeekLine(int(n))) {
        m_rectRender.SetRectEmpty();
        return TRUE;
    }
    int next;
    if (m_zoom.ToInt() < 1)
        next = m_bAntiAlias ? RenderLinesGray(until) : RenderLinesReduced(until);
    else
        next = RenderLinesEnlarged(until);
    m_rectRender.top = next;
    if (m_pSource->IsEndOfPage())
        m_rectRender.SetRectEmpty();
    return m_rectRender.top >= m_rectRender.bottom;
}

BOOL CPageDisplay::WriteScaledLine(int count, int until, int& next)
{
    CDisplayFilter* dst = m_pDisplayFilter;
    int y0 = DisplayRowOfLine(m_pSource->m_nLine), y1 = DisplayRowOfLine(int64_t(m_pSource->m_nLine) + 1);
    dst->m_nCount = count;
    dst->m_nLine = y0;
    dst->m_nVertFactor = y1 - y0 >= 2 ? y1 - y0 : 1;
    dst->WriteLine();
    next = y1;
    return StopAfterRows(y0, y1, until);
}

BOOL CPageDisplay::StopAfterRows(int y0, int y1, int until)
{
    if (until <= y1)
        return TRUE;
    return y0 < y1 && IsInputPending();
}

int CPageDisplay::RenderLinesEnlarged(int until)
{
    CDataFilter* src = m_pSource;
    CDisplayFilter* dst = m_pDisplayFilter;
    int num = m_zoom.m_nNum, den = m_zoom.m_nDen;
    int k = 0;
    while (k < 8 && (int64_t(den) << k) < num)
        ++k;
    bool shift = (int64_t(den) << k) == num;
    for (;;) {
        if (!src->ReadLine())
            return until;
        int j = 1;
        for (int i = 1; i + 1 < src->m_nCount; i += 2) {
            int a = src->m_pPos[i], b = src->m_pPos[i + 1];
            if (b <= a)
                continue;
            if (j + 1 >= dst->m_nCapacity)
                break;
            dst->m_pPos[j] = shift ? a * (1 << k) : ScaleInt(a, m_zoom);
            dst->m_pPos[j + 1] = shift ? b * (1 << k) : ScaleInt(b, m_zoom);
            j += 2;
        }
        int next;
        if (WriteScaledLine(j, until, next))
            return next;
    }
}

int CPageDisplay::RenderLinesReduced(int until)
{
    CDataFilter* src = m_pSource;
    CDisplayFilter* dst = m_pDisplayFilter;
    int k = ExactShift(m_zoom.m_nNum, m_zoom.m_nDen, 8);
    for (;;) {
        if (!src->ReadLine())
            return until;
        int j = 1;
        for (int i = 1; i + 1 < src->m_nCount; i += 2) {
            int a = src->m_pPos[i], b = src->m_pPos[i + 1];
            if (b <= a)
                continue;
            int x0 = k < 8 ? a >> k : ScaleInt(a, m_zoom);
            int x1 = (k < 8 ? (b - 1) >> k : ScaleInt(b - 1, m_zoom)) + 1;
            if (j >= 3 && dst->m_pPos[j - 1] >= x0) {
                dst->m_pPos[j - 1] = x1;
                continue;
            }
            if (j + 1 >= dst->m_nCapacity)
                break;
            dst->m_pPos[j] = x0;
            dst->m_pPos[j + 1] = x1;
            j += 2;
        }
        int next;
        if (WriteScaledLine(j, until, next))
            return next;
    }
}

int CPageDisplay::RenderLinesGray(int until)
{
    CDataFilter* src = m_pSource;
    CDisplayFilter* dst = m_pDisplayFilter;
    int k = ExactShift(m_zoom.m_nNum, m_zoom.m_nDen, 8);
    int wl = std::max<int>((m_nRotation & 1) ? m_sizeImage.cy : m_sizeImage.cx, 0);
    std::vector<int> acc(static_cast<size_t>(wl), 0);
    std::vector<int> edge(static_cast<size_t>(wl) + 1, 0);
    for (int i = 0; i <= wl; ++i)
        edge[size_t(i)] = UnscaleInt(i, m_zoom);
    int levels = dst->GetColorCount() - 1;

    if (!src->ReadLine())
        return until;
    for (;;) {
        int y0 = DisplayRowOfLine(src->m_nLine);
        std::fill(acc.begin(), acc.end(), 0);
        int lines = 0, first = wl, last = 0, next;
        for (;;) {
            ++lines;
            int count = src->m_nCount;
            const int* p = src->m_pPos;
            if (count > 2)
                first = std::min(first, ScaleInt(p[1], m_zoom));
            int lastEnd = -1;
            for (int i = 1; i + 1 < count; i += 2) {
                int a = p[i], b = p[i + 1];
                lastEnd = b;
                if (a < 0 || a >= b)
                    continue;
                int c = k < 8 ? a >> k : ScaleInt(a, m_zoom);
                while (a < b && c < wl) {
                    int e = edge[size_t(c) + 1];
                    acc[size_t(c)] += std::min(b, e) - a;
                    a = e;
                    ++c;
                }
            }
            if (lastEnd >= 0)
                last = std::max(last, ScaleInt(lastEnd, m_zoom) + 1);
            next = DisplayRowOfLine(int64_t(src->m_nLine) + 1);
            if (next != y0 || !src->ReadLine())
                break;
        }
        first = std::max(first, 0);
        last = std::min(last, wl);
        if (first < last) {
            int j = 0, previous = -1;
            for (int c = first; c < last; ++c) {
                int area = (edge[size_t(c) + 1] - edge[size_t(c)]) * lines;
                int level = acc[size_t(c)] < 1 || area <= 0
                                ? 0 : (acc[size_t(c)] * levels - 1 + area) / area;
                if (level == previous)
                    continue;
                if (j >= dst->m_nCapacity)
                    break;
                dst->m_pPos[j] = c;
                dst->m_pColor[j] = level;
                previous = level;
                ++j;
            }
            if (j < dst->m_nCapacity) {
                dst->m_pPos[j] = last;
                dst->m_pColor[j] = 0;
                ++j;
            }
            dst->m_nCount = j;
            dst->m_nLine = y0;
            dst->m_nVertFactor = next - y0 >= 2 ? next - y0 : 1;
            dst->WriteLine();
        }
        if (StopAfterRows(y0, next, until))
            return next;
        if (next != y0 && !src->ReadLine())
            return until;
        if (next == y0)
            return until;  // the page ended inside the row
    }
}
