// A host's side of the display order stream for the tests: writes orders
// byte by byte as the host lays them out (little-endian; packed pairs of
// two 12-bit values in three bytes). Shares nothing with the decoder.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

// Appends orders to one growing buffer; methods return the encoder so that fields can be chained
// in stream order. Nothing is checked, which lets the tests write orders that the decoder must
// refuse. In the first byte of an order the low four bits are the class and the upper ones select
// a subtype or variant.
class OrderEncoder {
public:
    // Public, so that tests can join, cut and measure streams. It is not cleared between orders.
    std::vector<uint8_t> bytes;

    // Keeps the low 8 bits, so -1 becomes 0xFF.
    OrderEncoder& U8(int v) { bytes.push_back(uint8_t(v)); return *this; }
    // Low byte first: 300 is sent as 2C 01 and -3 as FD FF.
    OrderEncoder& U16(int v) { U8(v & 0xFF); return U8((v >> 8) & 0xFF); }
    OrderEncoder& S32(int32_t v)
    {
        // Shifting an unsigned copy keeps the sign out of it; -17 is sent as EF FF FF FF.
        uint32_t u = (uint32_t)v;
        for (int i = 0; i < 4; ++i)
            U8((u >> (8 * i)) & 0xFF);
        return *this;
    }
    // Two 12-bit values; negative ones as 12-bit two's complement.
    OrderEncoder& Pair(int a, int b)
    {
        a &= 0xFFF;
        b &= 0xFFF;
        U8(a & 0xFF);
        // The middle byte holds the top of a in its low half and the bottom of b in its high half.
        // The pair (300, 4000), 0x12C and 0xFA0, is sent as 2C 01 FA.
        U8((a >> 8) | ((b & 0x0F) << 4));
        return U8(b >> 4);
    }
    OrderEncoder& Bytes(const std::vector<uint8_t>& v)
    {
        bytes.insert(bytes.end(), v.begin(), v.end());
        return *this;
    }
    // Braced lists of ints pick this overload. The vector one would reject int variables in braces
    // as narrowing.
    OrderEncoder& Bytes(std::initializer_list<int> v)
    {
        for (int b : v)
            U8(b);
        return *this;
    }
    // Right and bottom are sent as edges, not as a width and height.
    OrderEncoder& Rect(int l, int t, int r, int b) { Pair(l, t); return Pair(r, b); }
    // A count of one byte below 128, else two with bit 7 of the first set.
    OrderEncoder& Count(int n)
    {
        if (n < 128)
            return U8(n);
        // The first byte carries the upper bits: 513 is 0x201 and is sent as 82 01. The form holds
        // values up to 32767.
        U8(0x80 | (n >> 8));
        return U8(n & 0xFF);
    }

    // --- class 0 definitions ---
    OrderEncoder& AttributeSet(int set, int mix, int bkMode, int bk, int text)
    {
        return Bytes({0x70, set, mix, bkMode, bk, text});
    }
    OrderEncoder& Pen(int slot, int style, int colour, int width)
    {
        Bytes({0x80, slot, style, colour});
        return U16(width);
    }
    // The four brush orders share the code 0x10, and the third byte is the style. What follows
    // depends on it, so a reader cannot find the end of the order without knowing the style.
    OrderEncoder& SolidBrush(int slot, int colour) { return Bytes({0x10, slot, 0, colour}); }
    OrderEncoder& HollowBrush(int slot) { return Bytes({0x10, slot, 1}); }
    OrderEncoder& HatchBrush(int slot, int colour, int hatch, int hatchBk)
    {
        return Bytes({0x10, slot, 2, colour, hatch, hatchBk});
    }
    OrderEncoder& PatternBrush(int slot, int format, const std::vector<uint8_t>& bits)
    {
        Bytes({0x10, slot, 3, format});
        return Bytes(bits);
    }
    // Both values are reduced to 0 to 7 and share one byte, y in the upper half: (3, 5) is sent as
    // 0x53.
    OrderEncoder& BrushOrigin(int x, int y) { return Bytes({0x90, (x & 7) | (y & 7) << 4}); }
    OrderEncoder& Palette(int first, const std::vector<uint8_t>& rgb)
    {
        // The count is sent less one, in entries of three bytes: 6 bytes give 1 and 21 bytes give
        // 6. An empty list would send 0xFF.
        Bytes({0x50, first, (int)rgb.size() / 3 - 1});
        return Bytes(rgb);
    }
    OrderEncoder& ColorTable(int first, const std::vector<int>& words)
    {
        U8(0x60).U16(first).U16((int)words.size());
        for (int w : words)
            U16(w);
        return *this;
    }
    OrderEncoder& Cursor(int slot, int hotX, int hotY, int w, int h, int maskRow, int planes, int bpp,
                         const std::vector<uint8_t>& mask, const std::vector<uint8_t>& image)
    {
        // The lengths of mask and image are not sent. The caller must make them agree with the
        // height, row size, planes and depth, unless a bad order is wanted.
        U8(0x00).U8(slot).U16(hotX).U16(hotY).U16(w).U16(h).U16(maskRow).U8(planes).U8(bpp);
        return Bytes(mask).Bytes(image);
    }
    OrderEncoder& GlyphCache(int slot, int flags, int cellHeight, int ascent, int breakChar, int defaultChar)
    {
        U8(0x20).U8(slot).U16(flags).U16(0).U16(cellHeight).U16(ascent);
        return U8(breakChar).U8(defaultChar);
    }
    OrderEncoder& Glyph(int slot, int ch, int advance, int xOffset, int y, int w, int h,
                        const std::vector<uint8_t>& bits, int code = 0x40)
    {
        // 13 bytes of header; the length of the bits has to follow from w and h.
        U8(code).U8(slot).U8(ch).U16(advance).U16(xOffset).U16(y).U16(w).U16(h);
        return Bytes(bits);
    }
    // A host font definition with a face of `face` bytes (L = 18 + its length).
    OrderEncoder& Font(int slot, int height, int weight, const std::vector<uint8_t>& face, int outPrecision = 0)
    {
        // The 18 are the five words and eight single bytes below, so the length counts everything
        // after itself.
        U8(0x30).U8(slot).U8(18 + (int)face.size());
        U16(height).U16(0).U16(0).U16(0).U16(weight);
        Bytes({0, 0, 0, 0, outPrecision, 0, 0, 0});
        return Bytes(face);
    }

    // --- drawing orders ---
    OrderEncoder& HostScreen(int w, int h, int colours)
    {
        return U8(0x11).U16(w).U16(h).U16(colours).U16(0).U16(0).U16(0);
    }
    OrderEncoder& PatBlt(int rop, int attr, int x, int y, int w, int h, int flags = 0)
    {
        Bytes({0x02 | flags, rop, attr});
        return Pair(x, y).Pair(w, h);
    }
    OrderEncoder& ScreenBlt(int rop, int attr, int x, int y, int w, int h, int sx, int sy)
    {
        Bytes({0x12, rop, attr});
        return Pair(x, y).Pair(w, h).Pair(sx, sy);
    }
    OrderEncoder& BitsBlt(int rop, int attr, int x, int y, int w, int h, int sx, int sy, int format, int rowBytes,
                          int32_t cacheOffset, const std::vector<uint8_t>& bits)
    {
        // With an offset of 0 or more the bits follow and are meant for that place in the cache. A
        // negative one is the complement of a place already filled, and callers then pass no bits.
        // Dib uses the same rule.
        Bytes({0x32, rop, attr});
        Pair(x, y).Pair(w, h).Pair(sx, sy).U8(format).U16(rowBytes).S32(cacheOffset);
        return Bytes(bits);
    }
    OrderEncoder& Frame(int rop, int attr, int bandH, int bandW, int l, int t, int r, int b)
    {
        // The band height goes before the width.
        Bytes({0x03, rop, attr, bandH, bandW});
        return Rect(l, t, r, b);
    }
    OrderEncoder& FrameClipped(int rop, int attr, int bandH, int bandW, int l, int t, int r, int b,
                               int cl, int ct, int cr, int cb)
    {
        Bytes({0x23, rop, attr, bandH, bandW});
        return Rect(l, t, r, b).Rect(cl, ct, cr, cb);
    }
    OrderEncoder& Pointer(int x, int y) { return U8(0x05).Pair(x, y); }
    OrderEncoder& Pixel(int mix, int x, int y, int colour)
    {
        // Mixes 1 to 16 are sent as 0 to 15, so that they fit the upper four bits.
        return U8(0x07 | ((mix - 1) << 4)).Pair(x, y).U8(colour);
    }
    // Takes width then height like the other orders, but sends the height first.
    OrderEncoder& SaveBits(int x, int y, int w, int h) { return U8(0x08).Pair(x, y).Pair(h, w); }
    OrderEncoder& RestoreBits() { return U8(0x18); }
    OrderEncoder& DiscardBits() { return U8(0x28); }
    OrderEncoder& SelectCursor(int slot) { return Bytes({0x09, slot}); }
    OrderEncoder& SelectBrush(int slot) { return Bytes({0x19, slot}); }
    OrderEncoder& Dib(int x, int y, int w, int h, int sx, int sy, int bpp, int compression, int rowBytes,
                      int32_t cacheOffset, const std::vector<uint8_t>& bits)
    {
        U8(0x0A).Pair(x, y).Pair(w, h).Pair(sx, sy).U8(bpp).U8(compression).U16(rowBytes).S32(cacheOffset);
        return Bytes(bits);
    }
    OrderEncoder& OpaqueRect(int l, int t, int r, int b) { return U8(0x0B).Rect(l, t, r, b); }
    OrderEncoder& OpaqueRectColour(int colour, int l, int t, int r, int b)
    {
        return U8(0x2B).U8(colour).Rect(l, t, r, b);
    }
    // A text order with a font byte, background and text colours; `options`
    // as the host gives them (0x02 opaque rectangle with 0x08: given here).
    OrderEncoder& Text(int font, int bk, int fg, int options, int x, int y, const std::vector<uint8_t>& chars,
                       bool opaqueMode = false, const std::vector<int>& opaque = {})
    {
        // The character count is one byte, so 255 is the longest text.
        U8(0x04 | 0x20 | 0x40 | 0x80 | (opaqueMode ? 0x10 : 0)).U8(options).Pair(x, y).U8((int)chars.size());
        U8(font).U8(bk).U8(fg);
        // The rectangle is written when both bits are set, and opaque must then hold four values;
        // its default is empty. Other options that need extra fields get none here, so the tests
        // write those orders by hand.
        if ((options & 0x0A) == 0x0A)
            Rect(opaque[0], opaque[1], opaque[2], opaque[3]);
        return Bytes(chars);
    }
    // A primitive of signed-pair points (kinds 3, 6, 7, 18, 20, 22, 23, 39, 55, 72).
    OrderEncoder& Primitive(int kind, int attr, int pen, const std::vector<std::pair<int, int>>& points)
    {
        U8(0x86).U8(kind).U8(attr).Count((int)points.size()).U8(pen);
        for (auto& p : points)
            Pair(p.first, p.second);
        return *this;
    }
    OrderEncoder& RowSegments(int attr, int pen, int row, const std::vector<std::pair<int, int>>& segments,
                              bool patternBlit = false)
    {
        // The count is one more than the number of segments, so a count of 1 means that the row
        // word ends the order.
        U8(0x86 | (patternBlit ? 0x40 : 0)).U8(4).U8(attr).Count((int)segments.size() + 1).U8(pen).U16(row);
        for (auto& s : segments)
            Pair(s.first, s.second);
        return *this;
    }
};
