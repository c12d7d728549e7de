/*
 * Works out the pane's size, its scroll offsets and the mapping between host and pane pixels. The
 * functions keep no state: callers pass in sizes and offsets and store the results. Mapping has
 * two forms, chosen by `scaled`: a proportion through Scale, or a plain shift by the scroll
 * offset.
 */
#include "PaneGeometry.h"

namespace {

// a x b / c in unsigned 32-bit arithmetic, 0 when c is 0.
int Scale(int a, int b, int c)
{
    // A negative divisor also gives 0. The product must stay below 2^32 or it wraps; 1024 x 300 /
    // 800 gives 384.
    if (c <= 0)
        return 0;
    return (int)((DWORD)a * (DWORD)b / (DWORD)c);
}

int Clamp(int v, int low, int high)
{
    // The lower bound is applied last and wins, so an empty pane, whose upper bound is -1, gives
    // 0.
    if (v > high)
        v = high;
    return v < low ? low : v;
}

} // namespace

PaneFrame ComputePaneFrame(int windowWidth, int windowHeight, int edgeWidth, int edgeHeight,
                           int vScrollWidth, int hScrollHeight, int hostWidth, int hostHeight, bool scaled)
{
    PaneFrame f;
    f.paneWidth = windowWidth - 2 * edgeWidth;
    f.paneHeight = windowHeight - 2 * edgeHeight;
    // Decided on the size before the bars are taken off; one axis that doesn't fit brings both
    // bars. A pane of 636 for a host of 640 with 16-pixel bars shrinks to 620.
    f.scrollBars = !scaled && (hostWidth > f.paneWidth || hostHeight > f.paneHeight);
    if (f.scrollBars) {
        f.paneWidth -= vScrollWidth;
        f.paneHeight -= hScrollHeight;
    }
    if (f.paneWidth < 0)
        f.paneWidth = 0;
    if (f.paneHeight < 0)
        f.paneHeight = 0;
    f.maxScrollX = hostWidth - f.paneWidth - 1;
    f.maxScrollY = hostHeight - f.paneHeight - 1;
    return f;
}

int ScrollAxis(int code, int offset, int pane, int host, int thumb)
{
    // The largest offset that still fills the pane, or 0 when the host fits.
    int end = host - pane;
    if (end < 0)
        end = 0;
    switch (code) {
    case kScrollLineUp:
        return offset <= kScrollLineStep ? 0 : offset - kScrollLineStep;
    case kScrollLineDown:
        return offset + kScrollLineStep > end ? end : offset + kScrollLineStep;
    case kScrollPageUp:
        return offset <= pane ? 0 : offset - pane;
    case kScrollPageDown:
        return offset + pane > end ? end : offset + pane;
    case kScrollThumbPosition:
        // Rounds down to a whole line step: 29 becomes 24.
        return thumb / kScrollLineStep * kScrollLineStep;
    case kScrollTop:
        return 0;
    case kScrollBottom:
        return end;
    }
    // Unlisted codes, thumb tracking among them, leave the offset alone.
    return offset;
}

int ResizeAxis(int offset, int oldPane, int newPane, int host)
{
    // A growing pane first uncovers what was scrolled off: offset 100 with 50 more pixels becomes
    // 50.
    if (newPane > oldPane) {
        offset -= newPane - oldPane;
        if (offset < 0)
            offset = 0;
    }
    if (offset + newPane > host) {
        offset = host - newPane;
        if (offset < 0)
            offset = 0;
    }
    return offset;
}

bool PaneToHost(const PaneGeometry& g, int x, int y, int& hostX, int& hostY)
{
    if (g.scaled) {
        // hostX and hostY stay unset in this case, so the result must be checked.
        if (g.paneWidth <= 0 || g.paneHeight <= 0)
            return false;
        hostX = Scale(g.hostWidth, x, g.paneWidth);
        hostY = Scale(g.hostHeight, y, g.paneHeight);
    } else {
        hostX = x + g.scrollX;
        hostY = y + g.scrollY;
    }
    return true;
}

void HostToPaneClamped(const PaneGeometry& g, int x, int y, int& paneX, int& paneY)
{
    if (g.scaled) {
        paneX = Scale(x, g.paneWidth, g.hostWidth);
        paneY = Scale(y, g.paneHeight, g.hostHeight);
    } else {
        paneX = x - g.scrollX;
        paneY = y - g.scrollY;
    }
    paneX = Clamp(paneX, 0, g.paneWidth - 1);
    paneY = Clamp(paneY, 0, g.paneHeight - 1);
}

// The edges are not clamped, so they may lie outside the pane when it is scrolled.
OrderRect ClipToPane(const PaneGeometry& g, const OrderRect& clip)
{
    OrderRect r;
    if (g.scaled) {
        r.left = Scale(clip.left, g.paneWidth, g.hostWidth);
        r.right = Scale(clip.right, g.paneWidth, g.hostWidth);
        r.top = Scale(clip.top, g.paneHeight, g.hostHeight);
        r.bottom = Scale(clip.bottom, g.paneHeight, g.hostHeight);
    } else {
        r.left = clip.left - g.scrollX;
        r.right = clip.right - g.scrollX;
        r.top = clip.top - g.scrollY;
        r.bottom = clip.bottom - g.scrollY;
    }
    return r;
}
