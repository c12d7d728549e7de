// One glyph cache: the images of a font's characters that the host placed
// on the client because the client lacks that font. Kept as the byte block
// the host's orders describe:
//
//   0 block size | 4 free bytes | 8 next free offset | 12 kept value
//   16 cell height | 20 ascent | 24 u16 flags | 26 break char | 27 default char
//   28 256 x u32 glyph offsets by character (0 = none) | 1052 256 x i16 advances
//   1564 glyph records: i16 x offset, i16 y offset, u16 width, u16 height,
//        then rows of (width + 7) / 8 bytes, top row first, leftmost pixel in
//        the high bit.
//
// A block starts at 16384 bytes and grows in steps of 16384 when a glyph
// does not fit, up to a cap; a glyph past the cap is refused.
#pragma once

#include "DisplayOrder.h"

#include <cstdint>
#include <memory>
#include <vector>

class GlyphCacheBlock {
public:
    static constexpr size_t kInitialSize = 16384;
    static constexpr size_t kGrowStep = 16384;
    static constexpr size_t kMaxSize = 4 * 1024 * 1024;
    static constexpr size_t kRecords = 1564;
    enum : WORD { kFlagByteRows = 0x0001, kFlagPacked = 0x0002 };

    GlyphCacheBlock();

    // Clears the block (keeping its size) and sets the header.
    void Define(const GlyphCacheOrder& order);
    // Stores one glyph; false when the block cannot take it.
    bool AddGlyph(const GlyphOrder& order);

    // Bytes of glyph bits the order for a w x h glyph carries under `flags`.
    static uint64_t OrderBitsSize(WORD flags, int width, int height);

    size_t Size() const { return block_.size(); }
    DWORD Free() const { return U32(4); }
    DWORD Next() const { return U32(8); }
    int CellHeight() const { return (int)U32(16); }
    int Ascent() const { return (int)U32(20); }
    WORD Flags() const { return WORD(block_[24] | block_[25] << 8); }
    BYTE BreakChar() const { return block_[26]; }
    BYTE DefaultChar() const { return block_[27]; }
    short Advance(int ch) const;
    DWORD GlyphOffset(int ch) const { return U32(28 + 4 * (ch & 0xFF)); }

    struct Glyph {
        int xOffset, yOffset, width, height, rowBytes;
        const BYTE* rows;
        int inkFirst, inkLast;   // first and last column with a pixel set; -1 without
    };
    // The glyph of `ch`, or false when it has none.
    bool GetGlyph(int ch, Glyph& glyph) const;

private:
    DWORD U32(size_t at) const;
    void PutU32(size_t at, DWORD value);
    void PutU16(size_t at, WORD value);
    void Unpack(BYTE* rows, const GlyphOrder& order, int rowBytes) const;
    void NoteInk(int ch, const BYTE* rows, int width, int height, int rowBytes);

    std::vector<BYTE> block_;
    // Beside the block: the inked columns of each character's glyph, so that
    // text need not look for them again.
    short inkFirst_[256], inkLast_[256];
};

// The pane's 16 glyph cache slots; a slot has a block from its first definition on.
struct GlyphCacheSet {
    static constexpr int kSlots = 16;
    std::unique_ptr<GlyphCacheBlock> slot[kSlots];
};
