/*
 * Works out how a page maps onto printed sheets, which pages to print and which message a result
 * calls for. Compute fits the width first and turns to fitting the height when the page is just
 * slightly too long for one sheet.
 */
#include "PrintFit.h"

#include <algorithm>

namespace {
int AtLeastOne(int v) { return v < 1 ? 1 : v; }
}  // namespace

CPrintFit CPrintFit::Compute(int w, int h, int px, int py, int dx, int dy)
{
    px = AtLeastOne(px);
    py = AtLeastOne(py);
    CPrintFit f;
    f.window = CSize(AtLeastOne(w), AtLeastOne(MulDiv(w, kRowsPerInchY, kDotsPerInchX)));
    f.viewport = CSize(AtLeastOne(dx), AtLeastOne(MulDiv(dx, py, px)));
    f.x0 = 0;
    f.heightFit = FALSE;
    f.rowsPerSheet = MulDiv(dy, f.window.cy, f.viewport.cy);
    // With 1000 rows per sheet, a page of 1001 rows gives 0 and is shrunk; one that fits gives a
    // negative value.
    int over = h - f.rowsPerSheet - 1;
    if (over >= 0 && over < kShrinkRows) {
        f.heightFit = TRUE;
        f.window = CSize(AtLeastOne(MulDiv(h, kDotsPerInchX, kRowsPerInchY)), AtLeastOne(h));
        f.viewport = CSize(AtLeastOne(MulDiv(dy, px, py)), AtLeastOne(dy));
        // Centres the page: if w is 1000 and the sheet shows 1200, x0 is -100.
        f.x0 = (w - MulDiv(dx, f.window.cx, f.viewport.cx)) / 2;
    }
    return f;
}

int CPrintFit::NextSheetTop(int y0, int sliceBottom)
{
    return sliceBottom > y0 ? sliceBottom : -1;
}

std::vector<int> CPrintPlan::ChoosePages(int first, int last, BOOL bSelection, const std::vector<BOOL>& selected)
{
    std::vector<int> pages;
    // The size of selected bounds the range even when bSelection is off.
    for (int i = std::max(first, 0); i <= last && i < int(selected.size()); ++i)
        if (!bSelection || selected[size_t(i)])
            pages.push_back(i);
    return pages;
}

CString CPrintPlan::JobName(const CString& title) { return title.Left(31); }

UINT CPrintPlan::MessageFor(int result, BOOL bStart)
{
    // Tested first, since the start check would report these results too.
    if (result == -2 || result == -3)
        return 0;
    if (bStart)
        return result < 1 ? 61702 : 0;
    if (result >= 0)
        return 0;
    if (result == -5)
        return 61706;
    if (result == -4)
        return 61730;
    return 61705;
}
