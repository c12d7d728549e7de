// Text in a glyph-cache font, laid out as a monochrome image: the glyphs
// of the characters are OR-ed into rows W = host width - clip left pixels
// wide and one font height high (bold: twice, one pixel apart), the pen
// moving by the given advances or by the cached ones with character extra
// and break-character justification. The pane blits the image.
#pragma once

#include "GlyphCacheBlock.h"

#include <vector>

struct CachedTextParams {
    int hostWidth, clipLeft;
    int fontHeight;
    int x;                  // host x of the text
    int count;
    const BYTE* chars;
    const int* advances;    // null: the cache's advances
    bool bold;
    int charExtra, breakExtra, breakCount;
};

struct CachedTextImage {
    int width, height;      // W and H; 0 when nothing can be drawn
    int rowBytes;           // whole 16-bit words
    int leftmost, rightmost;
    int penEnd;
    std::vector<BYTE> rows; // 1 = glyph pixel
};

// False when there is no image to draw (no block, W or H not positive).
bool ComposeCachedText(const GlyphCacheBlock* block, const CachedTextParams& params, CachedTextImage& image);
