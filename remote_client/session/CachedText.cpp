/*
 * Lays a run of cached glyphs into a one-bit image. ComposeCachedText sizes and clears the image,
 * then moves a pen along the characters, and OrGlyph sets each glyph's pixels at the pen. A glyph
 * that lies wholly inside the image is merged by bytes in OrGlyphInside; one that crosses an edge
 * is clipped pixel by pixel. Both ways widen leftmost and rightmost, where rightmost is one past
 * the last set column.
 */
#include "CachedText.h"

#include <algorithm>

namespace {

// A glyph wholly inside the image, OR-ed a byte at a time.
bool OrGlyphInside(const GlyphCacheBlock::Glyph& glyph, int left, CachedTextImage& image)
{
    if (left < 0 || left + glyph.width > image.width || glyph.yOffset < 0 ||
        glyph.yOffset + glyph.height > image.height)
        return false;
    if (glyph.inkFirst < 0)
        return true;
    // The top bit is the leftmost pixel. At left 13 the shift is 5, so a source byte FF puts 07
    // into byte 1 and carries F8 into byte 2.
    const int shift = left & 7;
    const int rows = glyph.height, lastByte = glyph.rowBytes - 1;
    // Bits the host left past the width are not drawn.
    const BYTE lastMask = (glyph.width & 7) ? BYTE(0xFF << (8 - (glyph.width & 7))) : BYTE(0xFF);
    for (int gy = 0; gy < rows; ++gy) {
        const BYTE* in = glyph.rows + (size_t)gy * glyph.rowBytes;
        BYTE* out = &image.rows[(size_t)(glyph.yOffset + gy) * image.rowBytes + (left >> 3)];
        BYTE carry = 0;
        int k = 0;
        for (; k <= lastByte; ++k) {
            BYTE b = k == lastByte ? BYTE(in[k] & lastMask) : in[k];
            out[k] |= BYTE(carry | b >> shift);
            carry = shift == 0 ? 0 : BYTE(b << (8 - shift));
        }
        // A carry with bits in it lies inside the image width, but a zero carry may point one past
        // the last byte of the rows, so it must not be written.
        if (carry != 0)
            out[k] |= carry;
    }
    image.leftmost = std::min(image.leftmost, left + glyph.inkFirst);
    image.rightmost = std::max(image.rightmost, left + glyph.inkLast + 1);
    return true;
}

void OrGlyph(const GlyphCacheBlock::Glyph& glyph, int left, CachedTextImage& image)
{
    if (glyph.width == 0 || glyph.height == 0 || OrGlyphInside(glyph, left, image))
        return;
    for (int gy = 0; gy < glyph.height; ++gy) {
        int row = glyph.yOffset + gy;
        if (row < 0)
            continue;
        if (row >= image.height)
            break;
        const BYTE* in = glyph.rows + (size_t)gy * glyph.rowBytes;
        BYTE* out = &image.rows[(size_t)row * image.rowBytes];
        for (int gx = 0; gx < glyph.width; ++gx) {
            int column = left + gx;
            if (column < 0 || column >= image.width)
                continue;
            if (in[gx >> 3] & (0x80 >> (gx & 7))) {
                out[column >> 3] |= BYTE(0x80 >> (column & 7));
                if (column < image.leftmost)
                    image.leftmost = column;
                if (column + 1 > image.rightmost)
                    image.rightmost = column + 1;
            }
        }
    }
}

} // namespace

bool ComposeCachedText(const GlyphCacheBlock* block, const CachedTextParams& p, CachedTextImage& image)
{
    image.width = p.hostWidth - p.clipLeft;
    image.height = p.fontHeight;
    // Leftmost above rightmost means that no pixel has been set yet.
    image.leftmost = image.width;
    image.rightmost = 0;
    image.penEnd = 0;
    if (block == nullptr || image.width <= 0 || image.height <= 0 || image.width > 65535 || image.height > 65535)
        return false;
    // Rows are padded to 16-bit words: 17 pixels take 4 bytes.
    image.rowBytes = (image.width + 15) / 16 * 2;
    image.rows.assign((size_t)image.rowBytes * image.height, 0);

    const int extra = (p.bold ? 1 : 0) + (p.advances == nullptr ? p.charExtra : 0);
    const bool justify = p.advances == nullptr && p.breakExtra != 0 && p.breakCount != 0;
    const int q = justify ? p.breakExtra / p.breakCount : 0;
    const int r = justify ? p.breakExtra % p.breakCount : 0;
    const BYTE breakChar = block->BreakChar();

    for (int pass = 0; pass < (p.bold ? 2 : 1); ++pass) {
        int pen = p.x - p.clipLeft + pass;
        // Spreads breakExtra over the break characters in whole pixels, afresh in each pass so
        // that the bold copy keeps the same spacing. With 7 over 3, q is 2 and r is 1; error
        // starts at 2 and goes to 1, then to 0, which adds a pixel and resets it to 3, then to 2,
        // so the breaks gain 2, 3 and 2.
        int error = justify ? p.breakCount / 2 + 1 : 0;
        for (int i = 0; i < p.count; ++i) {
            int ch = p.chars[i];
            GlyphCacheBlock::Glyph glyph;
            if (!block->GetGlyph(ch, glyph)) {
                ch = block->DefaultChar();
                // With no default glyph either, the character is skipped and the pen stays.
                if (!block->GetGlyph(ch, glyph))
                    continue;
            }
            int advance;
            if (p.advances != nullptr) {
                advance = p.advances[i];
            } else {
                advance = block->Advance(ch) + extra;
                if (justify && p.chars[i] == breakChar) {
                    advance += q;
                    if (r != 0) {
                        error -= r;
                        if (error <= 0) {
                            advance += 1;
                            error += p.breakCount;
                        }
                    }
                }
            }
            OrGlyph(glyph, pen + glyph.xOffset, image);
            pen += advance;
        }
        if (pen > image.penEnd)
            image.penEnd = pen;
    }
    return true;
}
