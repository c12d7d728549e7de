// The portable parts of the screen replay: glyph caches and cached text,
// order bitmaps and the bitmap cache, the colour model, the pane's
// arithmetic and its send buffer.
#include "InputSendBuffer.h"
#include "OrderEncoder.h"
#include "PaneGeometry.h"
#include "ReplayState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

namespace {

// Decodes one order of `e` and applies it; the fault, None when taken.
OrderFault Feed(CReplayState& state, const OrderEncoder& e, DisplayOrder* out = nullptr)
{
    // Faults come from two places: the decoder keeps its own and is asked for it, while Apply
    // reports through `fault`. Either one ends the loop with the later orders unread; reaching the
    // end of the bytes gives None.
    COrderReader reader(e.bytes.data(), e.bytes.size());
    OrderFault fault = OrderFault::None;
    DisplayOrder order;
    while (true) {
        COrderDecoder::Result r = state.Decoder().Next(reader, order);
        if (r == COrderDecoder::kEnd)
            return OrderFault::None;
        if (r == COrderDecoder::kFault)
            return state.Decoder().Fault();
        if (!state.Apply(order, fault))
            return fault;
        if (out != nullptr)
            *out = order;
    }
}

// The rows of a glyph as strings of '#' and '.'.
std::vector<std::string> GlyphRows(const GlyphCacheBlock& block, int ch)
{
    std::vector<std::string> rows;
    GlyphCacheBlock::Glyph g;
    if (!block.GetGlyph(ch, g))
        return rows;
    for (int y = 0; y < g.height; ++y) {
        std::string row;
        for (int x = 0; x < g.width; ++x)
            row += (g.rows[y * g.rowBytes + x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(GlyphCache, PackedBitsUnpackIntoRows)
{
    CReplayState state(0, 2);
    OrderEncoder e;
    // Packed rows follow each other without padding: the first 12 bits of 0xAF 0x90 are 101 011
    // 111 001, three per row. Unpacked, each row starts a fresh byte at its top bit, which gives
    // 0xA0, 0x60, 0xE0 and 0x20.
    e.GlyphCache(0, GlyphCacheBlock::kFlagPacked, 10, 8, 32, 0).Glyph(0, 'a', 5, 1, 8, 3, 4, {0xAF, 0x90});
    ASSERT_EQ(OrderFault::None, Feed(state, e));
    const GlyphCacheBlock& block = *state.Glyphs().slot[0];
    GlyphCacheBlock::Glyph g;
    ASSERT_TRUE(block.GetGlyph('a', g));
    EXPECT_EQ(0xA0, g.rows[0]);
    EXPECT_EQ(0x60, g.rows[1]);
    EXPECT_EQ(0xE0, g.rows[2]);
    EXPECT_EQ(0x20, g.rows[3]);
    EXPECT_EQ(0, g.yOffset);    // ascent 8 - y 8
    EXPECT_EQ(1, g.xOffset);
    EXPECT_EQ(5, block.Advance('a'));
    EXPECT_EQ(1564u, block.GlyphOffset('a'));
    EXPECT_EQ(1564u + 8 + 4, block.Next());
    EXPECT_EQ(16384u - 1564 - 12, block.Free());
}

TEST(GlyphCache, ByteRowsAndColumnsGiveTheSameGlyph)
{
    // A 12 x 3 glyph: two byte columns.
    const std::vector<uint8_t> rows = {0xF0, 0x10, 0x81, 0x20, 0x3C, 0xF0};
    // The same six bytes, one byte column after the other: 0xF0, 0x81, 0x3C are the left eight
    // pixels of the three rows, then 0x10, 0x20, 0xF0 hold the remaining four.
    const std::vector<uint8_t> columns = {0xF0, 0x81, 0x3C, 0x10, 0x20, 0xF0};
    CReplayState state(0, 2);
    OrderEncoder e;
    e.GlyphCache(0, GlyphCacheBlock::kFlagByteRows, 10, 8, 32, 0).Glyph(0, 'r', 13, 0, 8, 12, 3, rows);
    e.GlyphCache(1, 0, 10, 8, 32, 0).Glyph(1, 'c', 13, 0, 8, 12, 3, columns);
    ASSERT_EQ(OrderFault::None, Feed(state, e));
    auto fromRows = GlyphRows(*state.Glyphs().slot[0], 'r');
    auto fromColumns = GlyphRows(*state.Glyphs().slot[1], 'c');
    ASSERT_EQ(3u, fromRows.size());
    EXPECT_EQ("####.......#", fromRows[0]);
    EXPECT_EQ(fromRows, fromColumns);
}

TEST(GlyphCache, LargeGlyphGrowsTheBlockInSteps)
{
    CReplayState state(0, 2);
    OrderEncoder e;
    // 300 x 300 packed: 11250 bytes of bits, a record of 8 + 38 x 300 = 11408.
    e.GlyphCache(0, GlyphCacheBlock::kFlagPacked, 300, 300, 0, 0);
    std::vector<uint8_t> bits(11250, 0);
    // 300 x 300 bits fill 11250 bytes exactly, so these two marks are the top left and bottom
    // right pixels. An unpacking that drifted by one bit would misplace the second.
    bits[0] = 0x80;
    bits.back() = 0x01;
    // 'a' ends at 1564 + 11408 = 12972 and still fits in 16384 bytes; 'b' is the one that makes
    // the block grow, so it is read back below.
    e.Glyph(0, 'a', 300, 0, 300, 300, 300, bits).Glyph(0, 'b', 300, 0, 300, 300, 300, bits);
    ASSERT_EQ(OrderFault::None, Feed(state, e));
    const GlyphCacheBlock& block = *state.Glyphs().slot[0];
    EXPECT_EQ(32768u, block.Size());   // 1564 + 2 x 11408 = 24380
    auto rows = GlyphRows(block, 'b');
    ASSERT_EQ(300u, rows.size());
    EXPECT_EQ('#', rows[0][0]);
    EXPECT_EQ('#', rows[299][299]);
    EXPECT_EQ(std::string(300, '.'), rows[150]);
    // Redefining the slot keeps the grown size.
    OrderEncoder again;
    again.GlyphCache(0, 0, 10, 8, 0, 0);
    ASSERT_EQ(OrderFault::None, Feed(state, again));
    EXPECT_EQ(32768u, state.Glyphs().slot[0]->Size());
    EXPECT_EQ(0u, state.Glyphs().slot[0]->GlyphOffset('b'));
}

TEST(GlyphCache, GlyphPastTheCapIsRefused)
{
    GlyphCacheOrder define = {0, GlyphCacheBlock::kFlagPacked, 0, 10, 8, 0, 0};
    GlyphCacheBlock block;
    block.Define(define);
    // The bits are all supplied, so the refusal comes from the size of the unpacked rows: 65535
    // pixels take 8192 bytes, and 600 such rows are 4915200, above 4194304.
    std::vector<BYTE> bits(65535 * 600 / 8 + 1, 0xFF);
    GlyphOrder big = {0, 'z', 1, 0, 0, 65535, 600, bits.data(), (int)bits.size()};
    EXPECT_FALSE(block.AddGlyph(big));   // 8192 x 600 bytes of rows: past 4 MB
    EXPECT_EQ(16384u, block.Size());
    EXPECT_EQ(0u, block.GlyphOffset('z'));
}

CachedTextImage Compose(const GlyphCacheBlock& block, const std::vector<uint8_t>& text, bool bold,
                        const int* advances = nullptr, int breakExtra = 0, int breakCount = 0)
{
    CachedTextParams p = {};
    p.hostWidth = 64;
    p.clipLeft = 0;
    p.fontHeight = 4;
    p.x = 2;
    p.count = (int)text.size();
    p.chars = text.data();
    p.advances = advances;
    p.bold = bold;
    p.breakExtra = breakExtra;
    p.breakCount = breakCount;
    CachedTextImage image;
    EXPECT_TRUE(ComposeCachedText(&block, p, image));
    return image;
}

std::string ImageRow(const CachedTextImage& image, int y, int width)
{
    std::string row;
    for (int x = 0; x < width; ++x)
        row += (image.rows[y * image.rowBytes + x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
    return row;
}

GlyphCacheBlock TwoGlyphBlock(int defaultChar)
{
    GlyphCacheBlock block;
    // Ascent and glyph y are both 4, so the bar and the box fill rows 0 to 3. The last field is
    // the character drawn for missing ones, 0 for none.
    GlyphCacheOrder define = {0, GlyphCacheBlock::kFlagByteRows, 0, 4, 4, ' ', (BYTE)defaultChar};
    block.Define(define);
    const BYTE bar[4] = {0x80, 0x80, 0x80, 0x80};      // a 1 x 4 bar, advance 3
    const BYTE box[4] = {0xC0, 0xC0, 0xC0, 0xC0};      // a 2 x 4 box, advance 3
    GlyphOrder i = {0, 'i', 3, 0, 4, 1, 4, bar, 4};
    GlyphOrder o = {0, 'o', 3, 0, 4, 2, 4, box, 4};
    GlyphOrder space = {0, ' ', 3, 0, 4, 0, 0, nullptr, 0};
    block.AddGlyph(i);
    block.AddGlyph(o);
    block.AddGlyph(space);
    return block;
}

TEST(CachedText, MissingGlyphLeavesNoGapAndDefaultStandsIn)
{
    GlyphCacheBlock block = TwoGlyphBlock(0);
    CachedTextImage image = Compose(block, {'i', 'x', 'o'}, false);
    // 'i' is at column 2 and moves the pen to 5; 'x' has no glyph and moves nothing, so 'o' takes
    // columns 5 and 6. rightmost is one past the last lit column, while penEnd counts the full
    // advance.
    EXPECT_EQ("..#..##.........", ImageRow(image, 0, 16));
    EXPECT_EQ(2, image.leftmost);
    EXPECT_EQ(7, image.rightmost);
    EXPECT_EQ(8, image.penEnd);

    GlyphCacheBlock withDefault = TwoGlyphBlock('o');
    image = Compose(withDefault, {'i', 'x', 'o'}, false);
    // The missing 'x' is now drawn as 'o' at 5 and takes its advance of 3, which pushes the real
    // 'o' to 8.
    EXPECT_EQ("..#..##.##......", ImageRow(image, 0, 16));
}

TEST(CachedText, BoldIsTheImageOredWithItsOnePixelShift)
{
    GlyphCacheBlock block = TwoGlyphBlock(0);
    CachedTextImage plain = Compose(block, {'i', 'o'}, false);
    const int advances[2] = {4, 4};     // given advances: the same pen steps in both passes
    CachedTextImage plainFixed = Compose(block, {'i', 'o'}, false, advances);
    CachedTextImage boldFixed = Compose(block, {'i', 'o'}, true, advances);
    for (int y = 0; y < 4; ++y) {
        // Column 0 has no left neighbour, so the check starts at 1. The box at columns 6 and 7,
        // for example, must light 6, 7 and 8 in bold.
        for (int x = 1; x < 16; ++x) {
            auto at = [&](const CachedTextImage& im, int px) { return ImageRow(im, y, 16)[px] == '#'; };
            EXPECT_EQ(at(plainFixed, x) || at(plainFixed, x - 1), at(boldFixed, x)) << x;
        }
    }
    EXPECT_EQ("..#..##.........", ImageRow(plain, 0, 16));
}

TEST(CachedText, BreakCharacterJustification)
{
    GlyphCacheBlock block = TwoGlyphBlock(0);
    // Break extra 3 over 2 breaks: q 1, r 1, error 2 then 1 (no pixel) then 0 (+1).
    CachedTextImage image = Compose(block, {'i', ' ', 'i', ' ', 'i'}, false, nullptr, 3, 2);
    // Each space advances 3 plus its share: the first gets 1, taking the pen from 5 to 9, the
    // second gets 2, from 12 to 17. The shares add up to the break extra of 3.
    EXPECT_EQ("..#......#.......#..", ImageRow(image, 0, 20));
}

TEST(CachedText, NothingWhenTheClipLeavesNoWidth)
{
    GlyphCacheBlock block = TwoGlyphBlock(0);
    CachedTextParams p = {};
    p.hostWidth = 100;
    p.clipLeft = 100;
    p.fontHeight = 4;
    CachedTextImage image;
    EXPECT_FALSE(ComposeCachedText(&block, p, image));
    p.clipLeft = 0;
    EXPECT_FALSE(ComposeCachedText(nullptr, p, image));
}

TEST(OrderBitmaps, CachedOffsetMinusOneReadsOffsetZeroAndConvertsOnce)
{
    CReplayState state(262144, 0);
    OrderEncoder store, first, second;
    // These bits are kept at offset 0, which the order with -1 later names without sending any.
    // The order at 100 comes between them so that the prepared bitmap no longer holds the first
    // bits when they are asked for.
    store.BitsBlt(0xCC, 0, 0, 0, 16, 2, 0, 0, 3, 2, 0, {0xAA, 0x55, 0x0F, 0xF0});
    first.BitsBlt(0xCC, 0, 0, 0, 16, 2, 0, 0, 3, 2, 100, {1, 2, 3, 4});
    second.BitsBlt(0xCC, 0, 0, 0, 16, 2, 0, 0, 3, 2, -1, {});
    ASSERT_EQ(OrderFault::None, Feed(state, store));
    ASSERT_EQ(OrderFault::None, Feed(state, first));
    int converts = state.Bitmaps().ConvertCount();
    ASSERT_EQ(OrderFault::None, Feed(state, second));
    const PreparedBitmap& b = state.Prepared();
    ASSERT_EQ(PreparedBitmap::kDevice, b.kind);
    EXPECT_EQ(0xAA, b.bits[0]);
    EXPECT_EQ(0x0F, b.bits[2]);
    EXPECT_EQ(0, state.Bitmaps().LastCacheOffset());
    EXPECT_EQ(converts + 1, state.Bitmaps().ConvertCount());
    ASSERT_EQ(OrderFault::None, Feed(state, second));
    EXPECT_EQ(PreparedBitmap::kReuse, state.Prepared().kind);
    EXPECT_EQ(converts + 1, state.Bitmaps().ConvertCount());
}

TEST(OrderBitmaps, NoCacheUsesTheOrdersBitsAndStoresNothing)
{
    CReplayState state(0, 0);
    OrderEncoder e;
    e.BitsBlt(0xCC, 0, 0, 0, 8, 1, 0, 0, 3, 1, 100, {0x3C});
    ASSERT_EQ(OrderFault::None, Feed(state, e));
    EXPECT_EQ(PreparedBitmap::kDevice, state.Prepared().kind);
    EXPECT_EQ(0x3C, state.Prepared().bits[0]);
    EXPECT_EQ(0u, state.Bitmaps().CacheSize());
    OrderEncoder cached;
    // The order has no bits of its own and there is no cache to read. That is not a fault: the
    // result is kReuse.
    cached.BitsBlt(0xCC, 0, 0, 0, 8, 1, 0, 0, 3, 1, -5, {});
    ASSERT_EQ(OrderFault::None, Feed(state, cached));
    EXPECT_EQ(PreparedBitmap::kReuse, state.Prepared().kind);
}

TEST(OrderBitmaps, MonoRowsArePaddedToEvenBytes)
{
    COrderBitmaps bitmaps(0);
    const BYTE src[6] = {0xFF, 0xFE, 0x80, 0x01, 0x02, 0x80};
    BYTE dst[16];
    std::fill(dst, dst + 16, 0xEE);
    // 17 pixels take 3 source bytes, rounded up to 4. The return value is the distance between
    // rows, positive here because they keep their order; the DIB conversions below return it
    // negative for rows stored bottom-up.
    EXPECT_EQ(4, bitmaps.ConvertBits(dst, sizeof dst, src, 3, 2, kFormatMono, 17, true));
    const BYTE expected[8] = {0xFF, 0xFE, 0x80, 0x00, 0x01, 0x02, 0x80, 0x00};
    EXPECT_EQ(0, std::memcmp(expected, dst, 8));
    EXPECT_EQ(0xEE, dst[8]);
    // Two rows of 4 bytes need 8, so a target of 7 is refused with 0.
    EXPECT_EQ(0, bitmaps.ConvertBits(dst, 7, src, 3, 2, kFormatMono, 17, true));
}

TEST(OrderBitmaps, PlanarPixelsGatherFourPlanes)
{
    COrderBitmaps bitmaps(0);
    bitmaps.SetDisplay(1, 32);
    // One row of 8 pixels: planes 0-3 one byte each.
    const BYTE src[4] = {0x80, 0x00, 0x80, 0x80};
    BYTE dst[8] = {};
    // Plane 0 gives the lowest bit of a pixel and plane 3 the highest: pixel 0 is set in planes 0,
    // 2 and 3, so 1 + 4 + 8 = 13. It goes in the upper half of the byte, pixel 1 in the lower.
    EXPECT_EQ(-4, bitmaps.ConvertBits(dst, sizeof dst, src, 1, 1, kFormatPlanar4, 8, false));
    EXPECT_EQ(13, dst[0] >> 4);
    EXPECT_EQ(0, dst[0] & 0x0F);
}

TEST(OrderBitmaps, DibRowsGoBottomUpPaddedToFour)
{
    COrderBitmaps bitmaps(0);
    const BYTE src[6] = {1, 2, 3, 4, 5, 6};
    BYTE dst[8] = {};
    EXPECT_EQ(-4, bitmaps.ConvertBits(dst, sizeof dst, src, 3, 2, kFormat8, 3, false));
    const BYTE expected[8] = {4, 5, 6, 0, 1, 2, 3, 0};
    EXPECT_EQ(0, std::memcmp(expected, dst, 8));
}

TEST(OrderBitmaps, DibWithSourceRowsBuildsOnlyTheRowsSent)
{
    CReplayState state(0, 0);
    OrderEncoder e;
    // The source starts 2 pixels in and 4 are drawn, so the rows are 2 + 4 = 6 pixels wide, padded
    // to 8 bytes. Source row 30 adds nothing to the height: the 2 rows sent are built, the second
    // from byte 8.
    e.Dib(0, 0, 4, 2, 2, 30, 8, 0, 8, 0, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0});
    ASSERT_EQ(OrderFault::None, Feed(state, e));
    const PreparedBitmap& b = state.Prepared();
    ASSERT_EQ(PreparedBitmap::kDib, b.kind);
    EXPECT_EQ(6, b.width);
    EXPECT_EQ(2, b.height);
    EXPECT_EQ(8, b.rowBytes);
    EXPECT_EQ(7, b.bits[8]);
}

TEST(OrderBitmaps, WideDibIsSkippedNotDrawn)
{
    CReplayState state(0, 0);
    OrderEncoder e;
    // 2001 bytes a row, rounded to 2004, x 4 rows = 8016 > 8000.
    e.Dib(0, 0, 2001, 4, 0, 0, 8, 0, 2001, 0, std::vector<uint8_t>(8004, 0)).Pixel(1, 0, 0, 0);
    DisplayOrder last;
    ASSERT_EQ(OrderFault::None, Feed(state, e, &last));
    // The pixel after the DIB is still applied, so a skipped bitmap neither faults nor stops the
    // orders behind it.
    EXPECT_EQ(OrderType::Pixel, last.type);
    OrderEncoder one;
    one.Dib(0, 0, 2001, 4, 0, 0, 8, 0, 2001, 0, std::vector<uint8_t>(8004, 0));
    ASSERT_EQ(OrderFault::None, Feed(state, one));
    EXPECT_EQ(PreparedBitmap::kSkip, state.Prepared().kind);
}

TEST(ColourModel, TemplateFollowsTheColourCube)
{
    auto rgb = [](const PaletteColour& c) { return std::vector<int>{c.red, c.green, c.blue}; };
    // A channel is 63 + 32 times a base-7 digit of j, red from the lowest digit, then green, then
    // blue. j is the index less 9, so 10 has digits 1, 0, 0 and red is 95.
    EXPECT_EQ((std::vector<int>{95, 63, 63}), rgb(CColourModel::TemplateEntry(10)));    // j = 1
    EXPECT_EQ((std::vector<int>{127, 63, 63}), rgb(CColourModel::TemplateEntry(11)));   // j = 2
    // 245: k 235, j 236: 236 mod 7 = 5, (236 / 7) mod 7 = 5, 236 / 49 = 4.
    EXPECT_EQ((std::vector<int>{223, 223, 191}), rgb(CColourModel::TemplateEntry(245)));
    EXPECT_EQ((std::vector<int>{192, 192, 192}), rgb(CColourModel::TemplateEntry(7)));
    EXPECT_EQ((std::vector<int>{255, 255, 255}), rgb(CColourModel::TemplateEntry(255)));
}

TEST(ColourModel, SixteenColourHostMapsIdentityAndGreysSwap)
{
    CColourModel agree;
    agree.Init(32, nullptr, 16, 0xC0);
    EXPECT_EQ(16, agree.PaletteSize());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i, agree.Map(i));
    EXPECT_EQ(0x02000000u | RGB(255, 255, 255), agree.Colour(15));
    EXPECT_EQ(0x02000000u | RGB(128, 128, 128), agree.Colour(8));

    CColourModel differ;
    differ.Init(32, nullptr, 16, 0x80);   // host grey 0x80, local 192
    // The host's entry 7 is the 0x80 grey while the local 7 is 192, so 7 and 8 trade places in the
    // map. The RGB table keeps the host's own value, 128.
    EXPECT_EQ(8, differ.Map(7));
    EXPECT_EQ(7, differ.Map(8));
    EXPECT_EQ(128, differ.Rgb16()[7].rgbRed);
    CColourModel differ256;
    differ256.Init(32, nullptr, 256, 0x80);
    // With 256 colours the darker grey sits at 248, among the last ten static entries, so 7 trades
    // places with that one.
    EXPECT_EQ(248, differ256.Map(7));
    EXPECT_EQ(7, differ256.Map(248));
}

TEST(ColourModel, PaletteOrderForStaticsChangesOnlyTheTableAndMap)
{
    CColourModel model;
    model.Init(32, nullptr, 256, 0xC0);
    // Colour 3 becomes pure blue: palette entry 3 stays, the map finds blue at 252.
    PaletteOrder order = {3, 1, nullptr};
    const BYTE blue[3] = {0, 0, 255};
    order.rgb = blue;
    model.SetPaletteEntries(order);
    // Windows keeps the first and last ten palette entries for its static colours, so entry 3
    // keeps its old red of 128. The change shows in the RGB table, the map and the value from
    // Colour instead.
    EXPECT_EQ(128, model.Palette()[3].red);
    EXPECT_EQ(255, model.Rgb256()[3].rgbBlue);
    EXPECT_EQ(252, model.Map(3));
    EXPECT_EQ(0x02000000u | RGB(0, 0, 255), model.Colour(3));
    // A middle entry is taken by the palette itself.
    const BYTE odd[3] = {1, 2, 3};
    PaletteOrder middle = {100, 1, odd};
    model.SetPaletteEntries(middle);
    EXPECT_EQ(1, model.Palette()[100].red);
    EXPECT_EQ(100, model.Map(100));
}

TEST(ColourModel, ColourTableRunsStayInOneTable)
{
    // A run must end in the table it starts in. Here 34 + 3 crosses the limit at 36, and 554 + 7
    // passes the end at 560. An empty run is valid even at 600, since it touches no entry.
    EXPECT_TRUE(CColourModel::ColorTableRunValid(0, 4));
    EXPECT_FALSE(CColourModel::ColorTableRunValid(0, 5));
    EXPECT_TRUE(CColourModel::ColorTableRunValid(4, 32));
    EXPECT_FALSE(CColourModel::ColorTableRunValid(34, 3));
    EXPECT_TRUE(CColourModel::ColorTableRunValid(36, 512));
    EXPECT_TRUE(CColourModel::ColorTableRunValid(554, 6));
    EXPECT_FALSE(CColourModel::ColorTableRunValid(554, 7));
    EXPECT_TRUE(CColourModel::ColorTableRunValid(600, 0));
    EXPECT_FALSE(CColourModel::ColorTableRunValid(600, 1));

    CColourModel model;
    model.Init(32, nullptr, 256, 0x80);
    // Three little-endian words: 7, 248 and 9. Loading passes them through the map, which swaps 7
    // and 248 for a host grey of 0x80, so they arrive as 248, 7 and 9.
    const BYTE words[6] = {7, 0, 248, 0, 9, 0};
    ColorTableOrder t = {36, 3, words};
    ASSERT_TRUE(model.LoadColorTable(t));
    EXPECT_EQ(248, model.TableWords()[36]);
    EXPECT_EQ(7, model.TableWords()[37]);
    EXPECT_EQ(9, model.TableWords()[38]);
}

TEST(PaneGeometry, ScrollRangesAndClicksOfAnUnscaledPane)
{
    // The outer 644 x 484 loses 2 pixels on each side, leaving 640 x 480. The scroll ranges are
    // one less than the hidden part: 1024 - 640 - 1 = 383 and 768 - 480 - 1 = 287.
    PaneFrame f = ComputePaneFrame(640 + 4, 480 + 4, 2, 2, 0, 0, 1024, 768, false);
    EXPECT_TRUE(f.scrollBars);
    EXPECT_EQ(640, f.paneWidth);
    EXPECT_EQ(383, f.maxScrollX);
    EXPECT_EQ(287, f.maxScrollY);
    PaneGeometry g = {1024, 768, 640, 480, 100, 50, false};
    int x, y;
    ASSERT_TRUE(PaneToHost(g, 10, 10, x, y));
    EXPECT_EQ(110, x);
    EXPECT_EQ(60, y);
    PaneFrame fits = ComputePaneFrame(1030, 800, 2, 2, 16, 16, 1024, 768, false);
    EXPECT_FALSE(fits.scrollBars);
    PaneFrame scaled = ComputePaneFrame(644, 484, 2, 2, 16, 16, 1024, 768, true);
    EXPECT_FALSE(scaled.scrollBars);
}

TEST(PaneGeometry, ScaledClicksTruncate)
{
    PaneGeometry g = {1024, 768, 512, 384, 0, 0, true};
    int x, y;
    ASSERT_TRUE(PaneToHost(g, 256, 192, x, y));
    EXPECT_EQ(512, x);
    EXPECT_EQ(384, y);
    ASSERT_TRUE(PaneToHost(g, 255, 0, x, y));
    EXPECT_EQ(510, x);
    // Scaling a click divides by the pane's width, which is 0 here, so the call fails and gives no
    // host position.
    PaneGeometry empty = {1024, 768, 0, 384, 0, 0, true};
    EXPECT_FALSE(PaneToHost(empty, 1, 1, x, y));
}

TEST(PaneGeometry, ScrollRequests)
{
    struct Case { int code, offset, thumb, expected; };
    const Case cases[] = {
        {kScrollThumbPosition, 0, 13, 8},
        {kScrollLineUp, 5, 0, 0},
        {kScrollLineUp, 20, 0, 12},
        {kScrollLineDown, 380, 0, 384},
        {kScrollPageUp, 600, 0, 0},
        {kScrollPageUp, 700, 0, 60},
        {kScrollPageDown, 300, 0, 384},
        {kScrollPageDown, 0, 0, 384},
        {kScrollTop, 77, 0, 0},
        {kScrollBottom, 0, 0, 384},
        {kScrollThumbTrack, 40, 99, 40},
    };
    // The offset stays within 0..1024 - 640 = 384. A line is 8 pixels and a page is the pane's
    // size: 20 - 8 = 12, 380 + 8 is cut to 384, 700 - 640 = 60. A thumb position of 13 drops to 8,
    // and tracking leaves the offset alone.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ScrollAxis(c.code, c.offset, 640, 1024, c.thumb)) << c.code << " at " << c.offset;
    EXPECT_EQ(288, ScrollAxis(kScrollPageDown, 100, 480, 768, 0));  // vertical page down stops at host - pane
    // The pixels a pane grows by are taken off the offset, which is then held within 0..host -
    // pane: 100 - 160 becomes 0, 300 - 60 = 240, and 400 - 60 = 340 is cut to 1024 - 700 = 324.
    EXPECT_EQ(0, ResizeAxis(100, 640, 800, 1024));
    EXPECT_EQ(240, ResizeAxis(300, 640, 700, 1024));
    EXPECT_EQ(324, ResizeAxis(400, 640, 700, 1024));
}

TEST(PaneGeometry, ClipAndPointerMappingNeverDivideByZero)
{
    PaneGeometry g = {1024, 768, 512, 384, 0, 0, true};
    OrderRect r = ClipToPane(g, OrderRect{100, 100, 1024, 768});
    EXPECT_EQ(50, r.left);
    EXPECT_EQ(512, r.right);
    EXPECT_EQ(384, r.bottom);
    int x, y;
    // 2000 halves to 1000 and is held at the pane's last pixel, 511. A clip's right edge is
    // exclusive and may equal the width, 512.
    HostToPaneClamped(g, 2000, 10, x, y);
    EXPECT_EQ(511, x);
    EXPECT_EQ(5, y);
    // Mapping from host to pane divides by the host's size, so a size of 0 must give 0 without
    // dividing.
    PaneGeometry zero = {0, 0, 512, 384, 0, 0, true};
    r = ClipToPane(zero, OrderRect{1, 2, 3, 4});
    EXPECT_EQ(0, r.right);
    HostToPaneClamped(zero, 5, 5, x, y);
    EXPECT_EQ(0, x);
    PaneGeometry unscaled = {1024, 768, 640, 480, 30, 40, false};
    HostToPaneClamped(unscaled, 10, 500, x, y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(460, y);
}

// Keeps each accepted write as its own message, so a test sees how the bytes were grouped. While
// refuse is set, a write takes nothing and returns 0.
class FakeLink : public IHostLink {
public:
    std::vector<std::vector<BYTE>> messages;
    int polls = 0;
    bool refuse = false;
    void Poll() override { ++polls; }
    int Write(const BYTE* bytes, int count) override
    {
        if (refuse)
            return 0;
        messages.emplace_back(bytes, bytes + count);
        return count;
    }
};

TEST(InputSendBuffer, LargeRecordsGoAfterTheBufferedBytes)
{
    FakeLink link;
    CInputSendBuffer buffer(&link);
    std::vector<BYTE> ten(10, 1), big(130, 2);
    EXPECT_EQ(10, buffer.Send(ten.data(), 10));
    EXPECT_TRUE(link.messages.empty());
    // 130 bytes do not fit the 128-byte buffer, so they go straight to the link. The 10 waiting
    // bytes have to go first, or the input would arrive out of order.
    EXPECT_EQ(130, buffer.Send(big.data(), 130));
    ASSERT_EQ(2u, link.messages.size());
    EXPECT_EQ(ten, link.messages[0]);
    EXPECT_EQ(big, link.messages[1]);
    EXPECT_EQ(0, buffer.Buffered());
}

TEST(InputSendBuffer, RefusingLinkKeepsTheBuffer)
{
    FakeLink link;
    CInputSendBuffer buffer(&link);
    std::vector<BYTE> record(100, 3), more(40, 4), big(200, 5);
    EXPECT_EQ(100, buffer.Send(record.data(), 100));
    link.refuse = true;
    EXPECT_EQ(0, buffer.Send(more.data(), 40));     // would pass 128
    EXPECT_EQ(0, buffer.Send(big.data(), 200));
    EXPECT_EQ(0, buffer.Send(nullptr, 0));
    // The refused calls kept nothing of their bytes: only the first 100 are held, so a caller has
    // to offer the others again.
    EXPECT_EQ(100, buffer.Buffered());
    EXPECT_EQ(1, link.polls);
    link.refuse = false;
    // A call with no bytes is a flush. It returns 0 on success too, so Buffered() is what tells
    // whether the data went out.
    EXPECT_EQ(0, buffer.Send(nullptr, 0));
    ASSERT_EQ(1u, link.messages.size());
    EXPECT_EQ(record, link.messages[0]);
    EXPECT_EQ(0, buffer.Buffered());
}

} // namespace

namespace {

// Glyph-cache text composed pixel by pixel, the plain way, for comparison.
void ReferenceCompose(const GlyphCacheBlock& block, const CachedTextParams& p, CachedTextImage& image)
{
    // Bold and break fields are ignored here, and p.advances must be set, since it is read without
    // a check for null.
    image.width = p.hostWidth - p.clipLeft;
    image.height = p.fontHeight;
    image.rowBytes = (image.width + 15) / 16 * 2;
    image.rows.assign((size_t)image.rowBytes * image.height, 0);
    // Each lit pixel narrows or widens these bounds. With nothing drawn rightmost stays 0, and the
    // test then skips comparing them.
    image.leftmost = image.width;
    image.rightmost = 0;
    int pen = p.x - p.clipLeft;
    for (int i = 0; i < p.count; ++i) {
        GlyphCacheBlock::Glyph g;
        if (!block.GetGlyph(p.chars[i], g))
            continue;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                int column = pen + g.xOffset + x, row = g.yOffset + y;
                if (column < 0 || column >= image.width || row < 0 || row >= image.height)
                    continue;
                // x stops at the glyph's width, so stray bits past it are left out. Pixels are
                // ORed in because glyphs may overlap.
                if (g.rows[y * g.rowBytes + x / 8] & (0x80 >> (x % 8))) {
                    image.rows[(size_t)row * image.rowBytes + column / 8] |= BYTE(0x80 >> (column % 8));
                    image.leftmost = std::min(image.leftmost, column);
                    image.rightmost = std::max(image.rightmost, column + 1);
                }
            }
        pen += p.advances[i];
    }
}

TEST(CachedText, WholeBytePathMatchesPixelByPixelComposition)
{
    // A fixed seed gives the same 200 cases each time, so a failing run number can be repeated.
    std::mt19937 random(4113);
    for (int run = 0; run < 200; ++run) {
        GlyphCacheBlock block;
        GlyphCacheOrder define = {0, GlyphCacheBlock::kFlagByteRows, 0, 20, 16, ' ', 0};
        block.Define(define);
        std::vector<std::vector<BYTE>> bits(8);
        for (int c = 0; c < 8; ++c) {
            int w = 1 + random() % 20, h = 1 + random() % 20;
            bits[c].resize((size_t)((w + 7) / 8) * h);
            for (BYTE& b : bits[c])
                b = BYTE(random());    // stray bits past the width included
            // The casts to int come before the subtraction because random() is unsigned and would
            // wrap. x offsets run from -3 to 3, and y from 9 to 16 puts the top row at 0 to 7
            // under the ascent of 16.
            GlyphOrder g = {0, BYTE('a' + c), 0, short(int(random() % 7) - 3), short(16 - int(random() % 8)), w, h,
                            bits[c].data(), (int)bits[c].size()};
            ASSERT_TRUE(block.AddGlyph(g));
        }
        std::vector<BYTE> text(1 + random() % 30);
        std::vector<int> advances(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            text[i] = BYTE('a' + random() % 8);
            advances[i] = int(random() % 25) - 4;
        }
        CachedTextParams p = {};
        p.hostWidth = 40 + random() % 200;
        p.clipLeft = random() % 30;
        p.fontHeight = 1 + random() % 20;
        p.x = int(random() % 80) - 20;
        p.count = (int)text.size();
        p.chars = text.data();
        p.advances = advances.data();
        CachedTextImage fast, plain;
        ASSERT_TRUE(ComposeCachedText(&block, p, fast));
        ReferenceCompose(block, p, plain);
        ASSERT_EQ(plain.rows, fast.rows) << "run " << run;
        if (plain.rightmost > 0) {
            EXPECT_EQ(plain.leftmost, fast.leftmost) << "run " << run;
            EXPECT_EQ(plain.rightmost, fast.rightmost) << "run " << run;
        }
    }
}

} // namespace

namespace {

class StallingLink : public IHostLink {
public:
    std::vector<BYTE> received;
    bool refuse = false;
    void Poll() override {}
    int Write(const BYTE* bytes, int count) override
    {
        if (refuse)
            return 0;
        received.insert(received.end(), bytes, bytes + count);
        return count;
    }
};

std::vector<BYTE> MouseRecord(int x, BYTE flags) { return {5, BYTE(x), 0, 0, 0, flags}; }

TEST(MouseRecordQueue, PressesAndReleasesWaitWhileMovesAreCoalesced)
{
    StallingLink link;
    CInputSendBuffer buffer(&link);
    CMouseRecordQueue mouse(&buffer);
    link.refuse = true;
    // 21 records fill the buffer; the rest must wait for the link.
    for (int i = 0; i < 21; ++i)
        mouse.Send(MouseRecord(i, 0x01).data());
    // 21 x 6 = 126 bytes leave 2 of the 128 free, too few for another record, so the next one has
    // to wait in the queue.
    EXPECT_EQ(0, mouse.Waiting());
    mouse.Send(MouseRecord(100, 0x02).data());   // left down
    mouse.Send(MouseRecord(101, 0x01).data());
    mouse.Send(MouseRecord(102, 0x01).data());   // replaces the waiting move
    mouse.Send(MouseRecord(103, 0x04).data());   // left up
    // The press, the move to 102 and the release are left. A move may replace a waiting move but
    // not pass a button record, or the order of events would change.
    EXPECT_EQ(3, mouse.Waiting());
    buffer.Send(nullptr, 0);
    mouse.Retry();
    EXPECT_EQ(3, mouse.Waiting());
    link.refuse = false;
    // The first flush empties the buffer, Retry moves the waiting records into it, and the second
    // flush sends them. Without the first, Retry would find no room.
    buffer.Send(nullptr, 0);
    mouse.Retry();
    buffer.Send(nullptr, 0);
    EXPECT_EQ(0, mouse.Waiting());
    ASSERT_EQ(24u * 6, link.received.size());
    const BYTE* tail = &link.received[21 * 6];
    EXPECT_EQ(100, tail[1]);
    EXPECT_EQ(0x02, tail[5]);
    EXPECT_EQ(102, tail[7]);
    EXPECT_EQ(0x01, tail[11]);
    EXPECT_EQ(103, tail[13]);
    EXPECT_EQ(0x04, tail[17]);
}

TEST(MouseRecordQueue, AFullQueueDropsMovesNotButtons)
{
    StallingLink link;
    link.refuse = true;
    CInputSendBuffer buffer(&link);
    CMouseRecordQueue mouse(&buffer);
    for (int i = 0; i < 21; ++i)
        mouse.Send(MouseRecord(0, 0x01).data());
    // This move waits ahead of kCapacity button records, one more than the queue holds. It has to
    // give way, as a lost press or release would leave the host with a wrong button state.
    mouse.Send(MouseRecord(1, 0x01).data());
    for (int i = 0; i < CMouseRecordQueue::kCapacity; ++i)
        mouse.Send(MouseRecord(2 + i, (i % 2) ? 0x10 : 0x08).data());
    EXPECT_EQ(CMouseRecordQueue::kCapacity, mouse.Waiting());
    link.refuse = false;
    // One flush makes room for 21 records, so four passes and the last flush cover up to 84
    // waiting ones. A larger kCapacity would need more passes.
    for (int pass = 0; pass < 4; ++pass) {
        buffer.Send(nullptr, 0);
        mouse.Retry();
    }
    buffer.Send(nullptr, 0);
    ASSERT_EQ((21u + CMouseRecordQueue::kCapacity) * 6, link.received.size());
    // The waiting move made room; every press and release arrived in order.
    for (int i = 0; i < CMouseRecordQueue::kCapacity; ++i) {
        const BYTE* r = &link.received[(21 + i) * 6];
        EXPECT_EQ(2 + i, r[1]);
        EXPECT_EQ((i % 2) ? 0x10 : 0x08, r[5]);
    }
}

} // namespace
