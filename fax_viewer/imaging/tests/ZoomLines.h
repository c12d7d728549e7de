// Scaled lines for the display filters, as the page display makes them:
// a page image (rows of 1 = black) at a zoom num/den, each display line
// handed over with its first display row and vertical factor. Enlarging
// repeats pixels; reducing keeps every black pixel (plain) or turns
// coverage into four grey levels. Shared by the display filter tests and
// the band benchmark.
#pragma once

#include "PageImage.h"

#include "DisplayFilter.h"

#include <functional>
#include <memory>
#include <vector>

struct ZoomLine {
    int line = 0;          // first display row
    int vertFactor = 1;    // display rows covered
    std::vector<int> pos;  // entries
    std::vector<int> color;
};

// Display width and height of a page at num/den.
int ZoomExtent(int pixels, int num, int den);

// Calls `sink` with every display line of the page.
void ZoomPage(const PageImage& page, int num, int den, bool gray,
              const std::function<void(const ZoomLine&)>& sink);
// The same from the page's lines as entries (colours alternating from
// white), `width` pixels wide.
void ZoomEntries(const std::vector<std::vector<int>>& rows, int width, int num, int den, bool gray,
                 const std::function<void(const ZoomLine&)>& sink);

// The same display image made pixel by pixel with plain loops: for each
// display pixel the share of black among the source pixels it covers
// (plain: black when any is). Values are grey levels 0-3 (plain 0 or 1).
std::vector<std::vector<int>> ZoomReference(const PageImage& page, int num, int den, bool gray);

// The display filter of a kind and rotation (0 to 3 quarter turns).
std::unique_ptr<CDisplayFilter> NewDisplayFilter(bool gray, int rotation);
