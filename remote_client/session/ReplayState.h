// What the replay of display orders keeps between orders and buffers that
// needs no drawing surface: the decoder, the glyph caches, the order bitmaps
// with the bitmap cache, the colours and the attribute sets. The pane feeds
// every decoded order through Apply before it draws it; Apply does the
// order's portable part (a glyph stored, a bitmap's bits checked and
// converted, colours changed) and refuses what the host may not do.
#pragma once

#include "CachedText.h"
#include "ColourModel.h"
#include "GlyphCacheBlock.h"
#include "OrderBitmaps.h"
#include "OrderDecoder.h"

struct AttributeSet {
    BYTE mix, bkMode, bkIndex, textIndex;
};

class CReplayState {
public:
    CReplayState(size_t cacheSize, int localFontCount);

    COrderDecoder& Decoder() { return decoder_; }
    GlyphCacheSet& Glyphs() { return glyphs_; }
    COrderBitmaps& Bitmaps() { return bitmaps_; }
    CColourModel& Colours() { return colours_; }
    const AttributeSet& Attributes(int set) const { return attributes_[set & 0x7F]; }

    // The portable part of one order; false (with the fault) when refused.
    // For raster blits with bits and bitmap blits, Prepared() then says
    // what to build; for text in a glyph-cache font, CachedText() may be
    // composed by the pane.
    bool Apply(const DisplayOrder& order, OrderFault& fault);
    const PreparedBitmap& Prepared() const { return prepared_; }

    // The current glyph cache (null when the current font is not one, or
    // its slot was never defined).
    const GlyphCacheBlock* CurrentGlyphBlock() const;
    void SelectGlyphCache(int slot) { currentGlyphSlot_ = slot; }
    void DeselectGlyphCache() { currentGlyphSlot_ = -1; }

private:
    GlyphCacheSet glyphs_;
    COrderDecoder decoder_;
    COrderBitmaps bitmaps_;
    CColourModel colours_;
    AttributeSet attributes_[128];
    PreparedBitmap prepared_;
    int currentGlyphSlot_;
};
