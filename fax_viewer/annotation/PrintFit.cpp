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
    int over = h - f.rowsPerSheet - 1;
    if (over >= 0 && over < kShrinkRows) {
        f.heightFit = TRUE;
        f.window = CSize(AtLeastOne(MulDiv(h, kDotsPerInchX, kRowsPerInchY)), AtLeastOne(h));
        f.viewport = CSize(AtLeastOne(MulDiv(dy, px, py)), AtLeastOne(dy));
        f.x0 = (w - MulDiv(dx, f.window.cx, f.viewport.cx)) / 2;
    }
    return f;
}

int CPrintFit::NextSheetTop(int y0, int sliceBottom)
{
    return sliceBottom > y0 ? sliceBottom : -1;
}
