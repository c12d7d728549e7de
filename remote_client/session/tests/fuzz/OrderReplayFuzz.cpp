// Fuzz target: a hostile host's screen data through the order decoder and
// the portable part of the replay (glyph caches, the bitmap cache and the
// work buffer, colours, glyph-cache text). The first byte chooses the cache
// size and the local font count; the rest is split into up to three
// buffers replayed one after the other on the same state, as the session
// hands over one screen-data record after another.
#include "ReplayState.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Replay(CReplayState& state, const uint8_t* data, size_t size)
{
    COrderReader reader(data, size);
    DisplayOrder order;
    for (;;) {
        size_t before = reader.Position();
        COrderDecoder::Result result = state.Decoder().Next(reader, order);
        if (result != COrderDecoder::kOrder)
            return;
        if (reader.Position() <= before || reader.Position() > size || order.length != reader.Position() - before)
            std::abort();
        OrderFault fault;
        if (!state.Apply(order, fault))
            return;
        if (order.type == OrderType::DefineGlyphCache)
            state.SelectGlyphCache(order.glyphCache.slot);
        if (order.type == OrderType::Text && order.text.count > 0 && order.text.fontIndex >= 0 &&
            order.text.fontIndex < 16) {
            state.SelectGlyphCache(order.text.fontIndex);
            const GlyphCacheBlock* block = state.CurrentGlyphBlock();
            CachedTextParams p = {};
            p.hostWidth = 1024;
            p.clipLeft = order.text.hasClip ? order.text.clip.left : 0;
            p.fontHeight = block != nullptr ? block->CellHeight() % 256 : 0;
            p.x = order.text.x;
            p.count = order.text.count;
            p.chars = order.text.chars;
            p.advances = order.text.advances;
            p.bold = (order.text.options & 1) != 0;
            p.charExtra = order.text.charExtra;
            p.breakExtra = order.text.breakExtra;
            p.breakCount = order.text.breakCount;
            CachedTextImage image;
            ComposeCachedText(block, p, image);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const size_t kCacheSizes[4] = {0, 262144, 4096, 65536};
    CReplayState state(kCacheSizes[data[0] & 3], (data[0] >> 2) & 0x1F);
    ++data;
    --size;
    size_t third = size / 3;
    size_t cuts[4] = {0, third, 2 * third, size};
    if (third < 16)
        cuts[1] = cuts[2] = size;
    for (int i = 0; i < 3; ++i)
        Replay(state, data + cuts[i], cuts[i + 1] - cuts[i]);
    return 0;
}
