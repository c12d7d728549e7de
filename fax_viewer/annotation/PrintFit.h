// How a page image of 204 dots per inch across and 196 rows per inch down
// is mapped onto printer sheets: across the sheet's width, or, when the page
// is only a little too long for one sheet, onto the sheet's height.
#pragma once

#include "Framework.h"

#include <vector>

struct CPrintFit {
    enum { kDotsPerInchX = 204, kRowsPerInchY = 196, kShrinkRows = kRowsPerInchY * 3 / 8 };

    CSize window;     // window extent, image units
    CSize viewport;   // viewport extent, device pixels
    int x0;           // window origin across
    int rowsPerSheet; // printable height in image rows for the width fit
    BOOL heightFit;

    // Page W x H on a device of px, py dots per inch with a printable area
    // of dx x dy pixels. Extents are at least 1 so that the mapping exists.
    static CPrintFit Compute(int w, int h, int px, int py, int dx, int dy);
    // The image row where the next sheet starts after one whose printable
    // area ends at logical row sliceBottom; -1 when that is no progress
    // (the printable area holds less than one row) and printing must stop.
    static int NextSheetTop(int y0, int sliceBottom);
};

// What a print run does with the pages and results of a print dialog.
struct CPrintPlan {
    // The 0-based pages first..last that are printed; only selected ones
    // when bSelection.
    static std::vector<int> ChoosePages(int first, int last, BOOL bSelection, const std::vector<BOOL>& selected);
    // The job name: the title cut to 31 characters.
    static CString JobName(const CString& title);
    // The message id shown for the final result of a run (0: none);
    // bStart for the result of StartDoc.
    static UINT MessageFor(int result, BOOL bStart);
};
