// The arithmetic of the fax view: pages flowed in rows like words, scroll
// scales that keep every range within 16383 scroll units, scroll steps,
// the zoom limits and the zoom table, and the rows of the layout. All of it
// is held to 32 bits: extents and positions are summed in 64 bits and
// clamped.
#pragma once

#include "Framework.h"
#include "ZoomRatio.h"

#include <vector>

class CViewLayout
{
public:
    enum { kMaxScrollUnits = 16383, kScrollMin = -16384, kScrollMax = 16383, kZoomSteps = 6 };

    // Places pages of the given image sizes in rows for a client width:
    // top-left corners in `positions`; returns the extent of all rows
    // ((0, 0) without pages).
    static CSize FlowPages(const std::vector<CSize>& sizes, int clientWidth, CSize gap,
                           std::vector<CPoint>& positions);
    // Pixels per scroll unit (a power of two) for an extent shown in a
    // client length; the range left over, in units, goes to `range`.
    static int ScrollScale(int extent, int client, int& range);
    // Line and page steps in scroll units.
    static CSize LineSize(CSize scale);
    static CSize PageSize(CSize client, CSize scale);

    // The view's zoom limits: 1/100 .. 2000/1000; 0/1 (unset) passes.
    static BOOL IsUnset(const CZoomRatio& z) { return z.m_nNum == 0; }
    static CZoomRatio ClampZoom(const CZoomRatio& z);
    static CZoomRatio ZoomStep(int i);
    // The next table step above / below z; FALSE when there is none.
    static BOOL ZoomIn(const CZoomRatio& z, CZoomRatio& next);
    static BOOL ZoomOut(const CZoomRatio& z, CZoomRatio& next);

    // The first page of the next row / the last of the previous row, by
    // the tops of the pages; -1 when none.
    static int NextRowPage(const std::vector<int>& tops, int current);
    static int PrevRowPage(const std::vector<int>& tops, int current);

    // The scroll unit that shows pixel position `pixels` at scale `scale`,
    // rounded up.
    static int ScrollUnitRoundedUp(int pixels, int scale);
    // A window scroll distance in pixels, held to what the window system takes.
    static int ClampScrollPixels(int64_t pixels);
    // New scroll position old + delta held to 0 .. limit.
    static int ClampScrollPos(int old, int delta, int limit);
};
