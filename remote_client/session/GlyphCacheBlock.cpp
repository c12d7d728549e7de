/*
 * Builds and reads one byte block that holds a header, two per-character tables and glyph records
 * laid end to end. Define writes the header first, because AddGlyph takes the bit layout, the
 * ascent and the next free offset from it. AddGlyph appends a record and enters its offset in the
 * table, and GetGlyph follows that offset back. Ink columns sit in arrays outside the block and
 * are reset and filled in step with it.
 */
#include "GlyphCacheBlock.h"

#include <algorithm>
#include <cstring>

GlyphCacheBlock::GlyphCacheBlock() : block_(kInitialSize, 0)
{
    // With every offset zero, GetGlyph finds nothing yet. The next free offset is also still 0
    // rather than kRecords, so Define must run before the first AddGlyph.
    PutU32(0, (DWORD)block_.size());
    std::fill(inkFirst_, inkFirst_ + 256, short(-1));
    std::fill(inkLast_, inkLast_ + 256, short(-1));
}

void GlyphCacheBlock::NoteInk(int ch, const BYTE* rows, int width, int height, int rowBytes)
{
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
        // Column 9 is mask 0x40 of the row's second byte. A glyph without set pixels, or of zero
        // width, leaves both ends at -1.
        BYTE bit = BYTE(0x80 >> (x & 7));
        for (int y = 0; y < height; ++y)
            if (rows[(size_t)y * rowBytes + (x >> 3)] & bit) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    }
    inkFirst_[ch] = short(first);
    inkLast_[ch] = short(last);
}

DWORD GlyphCacheBlock::U32(size_t at) const
{
    const BYTE* p = &block_[at];
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

void GlyphCacheBlock::PutU32(size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        block_[at + i] = BYTE(value >> (8 * i));
}

void GlyphCacheBlock::PutU16(size_t at, WORD value)
{
    block_[at] = BYTE(value);
    block_[at + 1] = BYTE(value >> 8);
}

short GlyphCacheBlock::Advance(int ch) const
{
    size_t at = 1052 + 2 * (ch & 0xFF);
    return (short)(block_[at] | block_[at + 1] << 8);
}

void GlyphCacheBlock::Define(const GlyphCacheOrder& order)
{
    // Zeroing the offset table is what drops the old glyphs. A 16384-byte block then has 14820
    // bytes free behind the 1564 of header and tables.
    std::fill(block_.begin(), block_.end(), 0);
    PutU32(0, (DWORD)block_.size());
    PutU32(4, DWORD(block_.size() - kRecords));
    PutU32(8, DWORD(kRecords));
    PutU32(12, order.kept);
    PutU32(16, (DWORD)order.cellHeight);
    PutU32(20, (DWORD)order.ascent);
    PutU16(24, order.flags);
    block_[26] = order.breakChar;
    block_[27] = order.defaultChar;
    std::fill(inkFirst_, inkFirst_ + 256, short(-1));
    std::fill(inkLast_, inkLast_ + 256, short(-1));
}

uint64_t GlyphCacheBlock::OrderBitsSize(WORD flags, int width, int height)
{
    if (width == 0)
        return 0;
    // Packed bits run on without row padding: 10 x 3 pixels take 30 bits, so 4 bytes, against 6 in
    // whole-byte rows. Packed wins if both flags are set, as in Unpack.
    if (flags & kFlagPacked)
        return ((uint64_t)width * (uint64_t)height + 7) / 8;
    return (uint64_t)((width + 7) / 8) * (uint64_t)height;
}

bool GlyphCacheBlock::AddGlyph(const GlyphOrder& order)
{
    int rowBytes = (order.width + 7) / 8;
    uint64_t record = 8 + (uint64_t)rowBytes * (uint64_t)order.height;
    uint64_t next = Next();
    // Grow in whole steps until the record fits, never past the cap.
    uint64_t needed = next + record;
    if (needed > kMaxSize)
        return false;
    if (needed > block_.size()) {
        uint64_t size = block_.size();
        while (size < needed)
            size += kGrowStep;
        block_.resize((size_t)size, 0);
        PutU32(0, (DWORD)block_.size());
    }
    // Taken only after the resize, which may move the storage. For the same reason, row pointers
    // handed out by GetGlyph do not survive a growing AddGlyph.
    BYTE* p = &block_[(size_t)next];
    p[0] = BYTE(order.xOffset);
    p[1] = BYTE(order.xOffset >> 8);
    // Stored as ascent minus the order's y: 12 and 10 give 2, and a y above the ascent gives a
    // negative offset.
    short y = (short)(Ascent() - order.y);
    p[2] = BYTE(y);
    p[3] = BYTE(y >> 8);
    p[4] = BYTE(order.width);
    p[5] = BYTE(order.width >> 8);
    p[6] = BYTE(order.height);
    p[7] = BYTE(order.height >> 8);
    if (order.width > 0)
        Unpack(p + 8, order, rowBytes);
    NoteInk(order.ch, p + 8, order.width, order.height, rowBytes);
    // A character sent again just gets its offset moved to the new record; the old record's bytes
    // stay used up until the next Define.
    PutU32(28 + 4 * order.ch, (DWORD)next);
    PutU16(1052 + 2 * order.ch, (WORD)order.advance);
    PutU32(8, DWORD(next + record));
    PutU32(4, DWORD(block_.size() - (next + record)));
    return true;
}

void GlyphCacheBlock::Unpack(BYTE* rows, const GlyphOrder& order, int rowBytes) const
{
    const int w = order.width, h = order.height;
    const BYTE* in = order.bits;
    WORD flags = Flags();
    size_t total = (size_t)rowBytes * (size_t)h;
    if (flags & kFlagPacked) {
        // The loop only sets bits, so the rows must start at zero. For width 10, row 1 starts at
        // input bit 10, which is mask 0x20 of byte 1.
        std::memset(rows, 0, total);
        uint64_t bit = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x, ++bit)
                if (in[bit >> 3] & (0x80 >> (bit & 7)))
                    rows[(size_t)y * rowBytes + (x >> 3)] |= BYTE(0x80 >> (x & 7));
    } else if (flags & kFlagByteRows) {
        std::memcpy(rows, in, total);
    } else {
        // Column order: each byte column top to bottom, left to right.
        for (int column = 0; column < rowBytes; ++column)
            for (int y = 0; y < h; ++y)
                rows[(size_t)y * rowBytes + column] = in[(size_t)column * h + y];
    }
}

bool GlyphCacheBlock::GetGlyph(int ch, Glyph& glyph) const
{
    DWORD at = GlyphOffset(ch);
    // Offset 0 lies in the header, so it can never be a real record and serves as the mark for
    // none.
    if (at == 0 || at + 8 > block_.size())
        return false;
    const BYTE* p = &block_[at];
    // The casts to short bring back negative offsets; width and height stay unsigned.
    glyph.xOffset = (short)(p[0] | p[1] << 8);
    glyph.yOffset = (short)(p[2] | p[3] << 8);
    glyph.width = p[4] | p[5] << 8;
    glyph.height = p[6] | p[7] << 8;
    glyph.rowBytes = (glyph.width + 7) / 8;
    glyph.rows = p + 8;
    glyph.inkFirst = inkFirst_[ch & 0xFF];
    glyph.inkLast = inkLast_[ch & 0xFF];
    return true;
}
