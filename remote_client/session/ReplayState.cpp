/*
 * Applies decoded display orders to the state that outlives them: glyph blocks by slot, colours,
 * attribute sets and one prepared bitmap. Apply passes an order to the object holding its kind of
 * state and turns a refusal there into false plus a fault. Glyph orders depend on sequence,
 * because a define order creates the block that later loads write into. The prepared bitmap is
 * overwritten by later blit or brush orders, so it has to be used before the next one is applied.
 */
#include "ReplayState.h"

#include <cstring>
#include <new>

CReplayState::CReplayState(size_t cacheSize, int localFontCount)
    : decoder_(&glyphs_, localFontCount), bitmaps_(cacheSize), currentGlyphSlot_(-1)
{
    std::memset(attributes_, 0, sizeof(attributes_));
    std::memset(&prepared_, 0, sizeof(prepared_));
}

const GlyphCacheBlock* CReplayState::CurrentGlyphBlock() const
{
    // -1 means no selection. The upper bound is tested here because SelectGlyphCache stores the
    // slot as given.
    if (currentGlyphSlot_ < 0 || currentGlyphSlot_ >= GlyphCacheSet::kSlots)
        return nullptr;
    return glyphs_.slot[currentGlyphSlot_].get();
}

bool CReplayState::Apply(const DisplayOrder& order, OrderFault& fault)
{
    fault = OrderFault::None;
    switch (order.type) {
    case OrderType::DefineGlyphCache: {
        const GlyphCacheOrder& g = order.glyphCache;
        std::unique_ptr<GlyphCacheBlock>& block = glyphs_.slot[g.slot];
        // A slot defined again keeps its block and is redefined in place, so a pointer from
        // CurrentGlyphBlock stays valid.
        if (!block) {
            block.reset(new (std::nothrow) GlyphCacheBlock);
            if (!block) {
                fault = OrderFault::GlyphBlockFull;
                return false;
            }
        }
        block->Define(g);
        currentGlyphSlot_ = g.slot;
        return true;
    }
    case OrderType::LoadGlyph:
        if (!glyphs_.slot[order.glyph.slot]->AddGlyph(order.glyph)) {
            fault = OrderFault::GlyphBlockFull;
            return false;
        }
        return true;
    case OrderType::SetPalette:
        colours_.SetPaletteEntries(order.palette);
        return true;
    case OrderType::LoadColorTable:
        if (!colours_.LoadColorTable(order.colorTable)) {
            fault = OrderFault::BadColourRun;
            return false;
        }
        return true;
    case OrderType::SetTableValue: {
        const TableValueOrder& v = order.tableValue;
        AttributeSet& a = attributes_[v.set];
        a.mix = v.mix;
        a.bkMode = v.bkMode;
        a.bkIndex = v.bkIndex;
        a.textIndex = v.textIndex;
        return true;
    }
    case OrderType::RopBlt:
        // Set first, so that a blit without bits does not leave the previous order's bitmap to be
        // drawn.
        prepared_.kind = PreparedBitmap::kSkip;
        // A negative result is the failure here, whereas ConvertPattern below reports it with
        // zero.
        if (order.ropBlt.hasBits && bitmaps_.GetOrderBitmap(order.ropBlt, prepared_) < 0) {
            fault = OrderFault::BadBitmap;
            return false;
        }
        return true;
    case OrderType::Dib:
        if (!bitmaps_.PrepareDib(order.dib, prepared_)) {
            fault = OrderFault::BadBitmap;
            return false;
        }
        return true;
    case OrderType::DefineBrush:
        prepared_.kind = PreparedBitmap::kSkip;
        if (order.brush.style == kBrushPattern && bitmaps_.ConvertPattern(order.brush, prepared_) == 0) {
            fault = OrderFault::BadBitmap;
            return false;
        }
        return true;
    default:
        return true;
    }
}
