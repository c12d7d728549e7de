// Decodes the display orders of one buffer, one at a time, into
// DisplayOrder values: the whole order is read through the bounds-checked
// reader first, so an order is either all there and within its limits or
// refused, and nothing of a refused order is drawn. The decoder keeps what
// the stream itself carries from order to order (the last row of the
// scan-line primitive) and looks at the glyph caches for the layout of
// glyph bits; it draws nothing.
#pragma once

#include "DisplayOrder.h"
#include "GlyphCacheBlock.h"
#include "OrderReader.h"

#include <vector>

class COrderDecoder {
public:
    static constexpr int kMaxPoints = 512;

    // `glyphs` may be null (no glyph caches known: glyph orders are refused).
    COrderDecoder(const GlyphCacheSet* glyphs, int localFontCount);

    void SetLocalFontCount(int count) { localFontCount_ = count; }

    enum Result { kOrder, kEnd, kFault };
    // The next order of `reader`, or the end of the buffer, or a fault
    // (Fault() tells which; the reader's position is then the bad order's).
    Result Next(COrderReader& reader, DisplayOrder& order);
    OrderFault Fault() const { return fault_; }

private:
    Result Fail(OrderFault fault);
    bool DecodeDefinition(COrderReader& in, DisplayOrder& order);
    bool DecodeCursor(COrderReader& in, CursorOrder& order);
    bool DecodeBrush(COrderReader& in, BrushOrder& order);
    bool DecodeGlyphCache(COrderReader& in, GlyphCacheOrder& order);
    bool DecodeFont(COrderReader& in, FontOrder& order);
    bool DecodeGlyph(COrderReader& in, GlyphOrder& order);
    bool DecodeRopBlt(COrderReader& in, BYTE code, RopBltOrder& order);
    bool DecodeFrame(COrderReader& in, BYTE code, FrameOrder& order);
    bool DecodeText(COrderReader& in, BYTE code, TextOrder& order);
    bool DecodePrimitive(COrderReader& in, BYTE code, PrimitiveOrder& order);
    bool DecodeDib(COrderReader& in, DibOrder& order);
    bool GlyphSlotValid(int slot) const;
    static void ReadRect(COrderReader& in, OrderRect& rect);

    const GlyphCacheSet* glyphs_;
    int localFontCount_;
    int lastRow_;
    OrderFault fault_;
    std::vector<OrderPoint> points_;
    std::vector<OrderSegment> segments_;
    std::vector<SegmentGroup> groups_;
    int advances_[256];
};
