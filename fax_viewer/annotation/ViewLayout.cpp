/*
 * Computes page positions, scroll units and zoom steps from plain numbers, with no window and no
 * state kept between calls. Page flow gives the extent that ScrollScale can turn into units and a
 * range; line and page steps are then divided by that same scale. Zoom steps come from one fixed
 * table.
 */
#include "ViewLayout.h"

#include <algorithm>
#include <climits>

namespace {

int Clamp32(int64_t v) { return int(std::min<int64_t>(std::max<int64_t>(v, INT_MIN), INT_MAX)); }

// Must stay in ascending order: ZoomIn takes the first larger entry from the front, ZoomOut the
// first smaller one from the back.
const CZoomRatio kZoomTable[CViewLayout::kZoomSteps] = {
    {625, 10000}, {125, 1000}, {250, 1000}, {500, 1000}, {1000, 1000}, {2000, 1000}};

}  // namespace

CSize CViewLayout::FlowPages(const std::vector<CSize>& sizes, int clientWidth, CSize gap,
                             std::vector<CPoint>& positions)
{
    positions.clear();
    if (sizes.empty())
        return CSize(0, 0);
    int64_t x = gap.cx, y = gap.cy, rowHeight = 0, widest = 0;
    int inRow = 0;
    for (const CSize& s : sizes) {
        // The first page of a row is placed even when it is too wide, so no row stays empty. With
        // a client width of 100, gaps of 10 and two pages 40 wide, the second would need 60 + 40 +
        // 10 = 110 and wraps.
        if (inRow > 0 && int64_t(clientWidth) < x + s.cx + gap.cx) {
            y += gap.cy + rowHeight;
            x = gap.cx;
            rowHeight = 0;
            inRow = 0;
        }
        positions.push_back(CPoint(Clamp32(x), Clamp32(y)));
        x += int64_t(s.cx) + gap.cx;
        widest = std::max(widest, x);
        rowHeight = std::max<int64_t>(rowHeight, s.cy);
        ++inRow;
    }
    return CSize(Clamp32(widest), Clamp32(y + rowHeight + gap.cy));
}

int CViewLayout::ScrollScale(int extent, int client, int& range)
{
    int64_t r = int64_t(extent) - client;
    int scale = 1;
    // An extent of 40000 in a client of 1000 goes 39000, 19500, 9750, giving scale 4.
    while (r > kMaxScrollUnits) {
        scale *= 2;
        r /= 2;
    }
    range = int(r);
    return scale;
}

CSize CViewLayout::LineSize(CSize scale)
{
    return CSize(std::max(8 / std::max(1, int(scale.cx)), 1), std::max(8 / std::max(1, int(scale.cy)), 1));
}

CSize CViewLayout::PageSize(CSize client, CSize scale)
{
    // A fifth of the width and a third of the height, cut to multiples of 8: 1000 x 800 gives 200
    // and 264, or 50 and 66 units at scale 4.
    int cx = std::max(int(client.cx / 5) / 8 * 8, 8);
    int cy = std::max(int(client.cy / 3) / 8 * 8, 8);
    return CSize(std::max(cx / std::max(1, int(scale.cx)), 1), std::max(cy / std::max(1, int(scale.cy)), 1));
}

CZoomRatio CViewLayout::ClampZoom(const CZoomRatio& z)
{
    // Tested first, since 0/1 would otherwise be raised to 1/100 and no longer count as unset.
    if (IsUnset(z))
        return z;
    if (z > CZoomRatio(2000, 1000))
        return CZoomRatio(2000, 1000);
    if (z < CZoomRatio(1, 100))
        return CZoomRatio(1, 100);
    return z;
}

CZoomRatio CViewLayout::ZoomStep(int i) { return kZoomTable[std::min(std::max(i, 0), kZoomSteps - 1)]; }

BOOL CViewLayout::ZoomIn(const CZoomRatio& z, CZoomRatio& next)
{
    for (const CZoomRatio& step : kZoomTable)
        if (step > z) {
            next = step;
            return TRUE;
        }
    return FALSE;
}

BOOL CViewLayout::ZoomOut(const CZoomRatio& z, CZoomRatio& next)
{
    for (int i = kZoomSteps - 1; i >= 0; --i)
        if (kZoomTable[i] < z) {
            next = kZoomTable[i];
            return TRUE;
        }
    return FALSE;
}

int CViewLayout::NextRowPage(const std::vector<int>& tops, int current)
{
    if (current < 0 || current >= int(tops.size()))
        return -1;
    // Pages of one row share a top: tops 10, 10, 200 lead from page 0 to page 2.
    for (int i = current + 1; i < int(tops.size()); ++i)
        if (tops[size_t(i)] != tops[size_t(current)])
            return i;
    return -1;
}

int CViewLayout::PrevRowPage(const std::vector<int>& tops, int current)
{
    if (current < 0 || current >= int(tops.size()))
        return -1;
    for (int i = current - 1; i >= 0; --i)
        if (tops[size_t(i)] != tops[size_t(current)])
            return i;
    return -1;
}

int CViewLayout::ScrollUnitRoundedUp(int pixels, int scale)
{
    scale = std::max(scale, 1);
    // 9 pixels at scale 4 give (9 + 3) / 4 = 3 units.
    return Clamp32((int64_t(pixels) + scale - 1) / scale);
}

int CViewLayout::ClampScrollPixels(int64_t pixels)
{
    return int(std::min<int64_t>(std::max<int64_t>(pixels, kScrollMin), kScrollMax));
}

int CViewLayout::ClampScrollPos(int old, int delta, int limit)
{
    int64_t pos = int64_t(old) + delta;
    return int(std::min<int64_t>(std::max<int64_t>(pos, 0), std::max(limit, 0)));
}
