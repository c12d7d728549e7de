// The display order decoder on streams written by the tests' own encoder:
// field values, the stream's edge cases, truncation at every byte of every
// order class, and the hostile orders that must be refused.
#include "OrderEncoder.h"
#include "ReplayState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The outcome of one run. Entry i of segments and points belongs to orders[i] and is empty where
// the order has no such data. The fields last, fault and stoppedAt describe the call that ended
// the run, so orders holds what was accepted before it.
struct Decoded {
    std::shared_ptr<CReplayState> state;    // owns what the orders point into
    std::vector<DisplayOrder> orders;
    std::vector<std::vector<OrderSegment>> segments;   // copied per order
    std::vector<std::vector<OrderPoint>> points;
    COrderDecoder::Result last;
    OrderFault fault;
    size_t stoppedAt;
};

// Runs the decoder and the portable side of each order over a buffer.
Decoded DecodeAll(CReplayState& state, const std::vector<uint8_t>& bytes)
{
    Decoded d;
    COrderReader reader(bytes.data(), bytes.size());
    // The loop is left by one of the two returns: when Next gives something other than an order,
    // or when Apply refuses one.
    for (;;) {
        DisplayOrder order;
        d.last = state.Decoder().Next(reader, order);
        // Taken before the result is looked at, so the position is also known when the run ends in
        // a fault.
        d.stoppedAt = reader.Position();
        if (d.last != COrderDecoder::kOrder) {
            d.fault = state.Decoder().Fault();
            return d;
        }
        OrderFault fault;
        // An order can parse and still be refused here. That is reported as kFault too, so a test
        // need not know which half refused it, and the refused order is not added to orders.
        if (!state.Apply(order, fault)) {
            d.last = COrderDecoder::kFault;
            d.fault = fault;
            return d;
        }
        d.orders.push_back(order);
        const PrimitiveOrder& p = order.primitive;
        bool primitive = order.type == OrderType::Primitive;
        // An empty entry goes in for each accepted order, which keeps the indexes of the three
        // vectors in step. Without it, points[2] would no longer belong to orders[2] after an
        // order of another type.
        d.segments.emplace_back();
        d.points.emplace_back();
        // The type is tested before the pointer counts for anything, since p is bound to the
        // primitive part of whatever order came in.
        if (primitive && p.segments != nullptr)
            d.segments.back().assign(p.segments, p.segments + p.segmentCount);
        if (primitive && p.points != nullptr)
            d.points.back().assign(p.points, p.points + p.pointCount);
    }
}

// Runs the bytes on a fresh state, so nothing carries over from one call to the next. The defaults
// matter to the hostile cases below: offsets are chosen against a cache of 262144 bytes, and slot
// 5 is refused against a count of 4 fonts.
Decoded DecodeAll(const std::vector<uint8_t>& bytes, size_t cache = 262144, int fonts = 4)
{
    auto state = std::make_shared<CReplayState>(cache, fonts);
    Decoded d = DecodeAll(*state, bytes);
    // Handing the state to the result keeps it alive after this function returns; tests still
    // follow pointers such as text.chars and primitive.groups.
    d.state = state;
    return d;
}

// No bytes must give kEnd and no orders, not a truncation fault.
TEST(OrderDecoder, EmptyBufferIsConsumedExactly)
{
    Decoded d = DecodeAll({});
    EXPECT_EQ(COrderDecoder::kEnd, d.last);
    EXPECT_TRUE(d.orders.empty());
}

TEST(OrderDecoder, PackedPairsAndSignedValues)
{
    OrderEncoder e;
    // The length checked below is 5 single bytes plus two packed pairs of 3 bytes, 11 in all. The
    // value 2048 is 0x800, which a signed 12-bit reading would turn into -2048.
    e.Frame(0xF0, 1, 2, 3, 10, 20, 4095, 2048);
    // Mix 13 is sent as 12 in the upper half of the code byte, giving 0xC7. Code, pair and colour
    // make the 5 bytes checked at the end.
    e.Pixel(13, 300, 4000, 9);
    Decoded d = DecodeAll(e.bytes);
    ASSERT_EQ(COrderDecoder::kEnd, d.last);
    ASSERT_EQ(2u, d.orders.size());
    const FrameOrder& f = d.orders[0].frame;
    EXPECT_EQ(0x00F00021u, f.rop);
    EXPECT_EQ(2, f.bandHeight);
    EXPECT_EQ(3, f.bandWidth);
    EXPECT_EQ(10, f.rect.left);
    EXPECT_EQ(20, f.rect.top);
    EXPECT_EQ(4095, f.rect.right);      // unsigned field
    EXPECT_EQ(2048, f.rect.bottom);
    EXPECT_EQ(11u, d.orders[0].length);
    const PixelOrder& p = d.orders[1].pixel;
    EXPECT_EQ(13, p.mix);
    EXPECT_EQ(300, p.x);
    EXPECT_EQ(4000, p.y);
    EXPECT_EQ(9, p.colour);
    EXPECT_EQ(5u, d.orders[1].length);
}

// Text coordinates are signed, unlike the frame's: 4095 is 0xFFF and reads as -1, while 2047 is
// 0x7FF, the largest positive value. Font index 80 is accepted with a font count of 1, whereas 84
// with a count of 4 is among the refused orders below.
TEST(OrderDecoder, TextAtX4095IsMinusOne)
{
    OrderEncoder e;
    e.Text(100 - 20, 1, 2, 0, 4095, 2047, {'A'});
    Decoded d = DecodeAll(e.bytes, 0, 1);
    ASSERT_EQ(1u, d.orders.size());
    EXPECT_EQ(-1, d.orders[0].text.x);
    EXPECT_EQ(2047, d.orders[0].text.y);
    EXPECT_EQ(80, d.orders[0].text.fontIndex);
}

// Each delta is a signed byte subtracted from the point before it, not from the first point. From
// (10, 10), the delta (-2, 1) gives (12, 9), and then (3, -1) gives (9, 10). The count of 3
// includes the starting pair.
TEST(OrderDecoder, RelativePolylineSubtractsDeltas)
{
    OrderEncoder e;
    // Kind 18 with the variant bit: first point a pair, then (dx, dy) bytes.
    e.U8(0x86).U8(0x80 | 18).U8(0).U8(3).U8(0).Pair(10, 10).U8(-2 & 0xFF).U8(1).U8(3).U8(0xFF);
    Decoded d = DecodeAll(e.bytes);
    ASSERT_EQ(1u, d.orders.size());
    const std::vector<OrderPoint>& points = d.points[0];
    ASSERT_EQ(3u, points.size());
    EXPECT_EQ(12, points[1].x);
    EXPECT_EQ(9, points[1].y);
    EXPECT_EQ(9, points[2].x);
    EXPECT_EQ(10, points[2].y);

    // The same rule with the signs the other way round: (10, 10) less (2, -1) is (8, 11).
    OrderEncoder spec;
    spec.U8(0x86).U8(0x80 | 18).U8(0).U8(2).U8(0).Pair(10, 10).U8(2).U8(-1 & 0xFF);
    d = DecodeAll(spec.bytes);
    ASSERT_EQ(1u, d.orders.size());
    EXPECT_EQ(8, d.points[0][1].x);
    EXPECT_EQ(11, d.points[0][1].y);
}

// The row carries over between orders, so all three must go through the same decoder state. The
// second order sends no row and lands on 41, one after the 40 of the first.
TEST(OrderDecoder, ScanLineRowsFollowOnAndCountOneDrawsNothing)
{
    OrderEncoder e;
    // The count byte sent is 3 for two segments, since the encoder adds one.
    e.RowSegments(0, 0, 40, {{1, 5}, {-3, 2}});
    e.U8(0x86).U8(0x80 | 4).U8(0).U8(2).U8(0).Pair(7, 9);    // next row, no row word
    // Five single bytes and the row word make the 7 bytes checked below. The order is valid and
    // must be consumed whole although it has no segments.
    e.U8(0x86).U8(4).U8(0).U8(1).U8(0).U16(77);               // count 1: header and row only
    Decoded d = DecodeAll(e.bytes);
    ASSERT_EQ(COrderDecoder::kEnd, d.last);
    ASSERT_EQ(3u, d.orders.size());
    EXPECT_EQ(40, d.orders[0].primitive.row);
    EXPECT_EQ(2, d.orders[0].primitive.segmentCount);
    EXPECT_EQ(-3, d.segments[0][1].x1);
    EXPECT_EQ(2, d.segments[0][1].x2);
    EXPECT_EQ(41, d.orders[1].primitive.row);
    EXPECT_TRUE(d.orders[2].primitive.drawsNothing);
    EXPECT_EQ(7u, d.orders[2].length);
}

// With the variant bit a single row is sent, and each group starts where the repeats of the group
// before it ended: 100 with repeat 3 covers 100 to 102, so the next starts at 103. Without the bit
// each group brings its own row, as in the sweep's segment groups order.
TEST(OrderDecoder, SegmentGroupsContinueRows)
{
    OrderEncoder e;
    // Variant: first row 100; two groups of (segments, repeat): rows 100-102, then 103.
    e.U8(0x06).U8(0x80 | 5).U8(0).U8(2).U16(100);
    e.U8(1).U8(3).Pair(0, 10);
    e.U8(2).U8(1).Pair(5, 6).Pair(8, 9);
    Decoded d = DecodeAll(e.bytes);
    ASSERT_EQ(1u, d.orders.size());
    const PrimitiveOrder& p = d.orders[0].primitive;
    ASSERT_EQ(2, p.groupCount);
    EXPECT_EQ(100, p.groups[0].row);
    EXPECT_EQ(3, p.groups[0].repeat);
    EXPECT_EQ(103, p.groups[1].row);
    EXPECT_EQ(2, p.groups[1].segmentCount);
    // The groups share one segment array and firstSegment indexes into it. Group 1 starts at
    // segment 1, so its second segment is number 2, the pair (8, 9).
    EXPECT_EQ(8, p.segments[p.groups[1].firstSegment + 1].x1);
}

// A restore is a complete one-byte order even when nothing was saved; reading more would put the
// decoder out of step with the geometry order behind it. That one is 13 bytes: the code and six
// words.
TEST(OrderDecoder, RestoreWithNothingSavedIsOneByteAndGeometryOrder)
{
    OrderEncoder e;
    e.RestoreBits().HostScreen(800, 600, 256).DiscardBits().U8(0x38);
    Decoded d = DecodeAll(e.bytes);
    ASSERT_EQ(COrderDecoder::kEnd, d.last);
    ASSERT_EQ(4u, d.orders.size());
    EXPECT_EQ(OrderType::RestoreBits, d.orders[0].type);
    EXPECT_EQ(1u, d.orders[0].length);
    EXPECT_EQ(800, d.orders[1].hostScreen[0]);
    EXPECT_EQ(600, d.orders[1].hostScreen[1]);
    EXPECT_EQ(13u, d.orders[1].length);
    EXPECT_EQ(OrderType::OtherBits, d.orders[3].type);
}

TEST(OrderDecoder, SaveBitsSendsHeightFirst)
{
    OrderEncoder e;
    // The caller gives width then height, but the encoder packs 30 before 70. A decoder that read
    // them in the usual order would swap the two values checked below.
    e.SaveBits(5, 6, 70, 30);
    Decoded d = DecodeAll(e.bytes);
    ASSERT_EQ(1u, d.orders.size());
    EXPECT_EQ(70, d.orders[0].saveBits.width);
    EXPECT_EQ(30, d.orders[0].saveBits.height);
}

TEST(OrderDecoder, TextOptionalPartsInOrder)
{
    OrderEncoder e;
    // Code: opaque bk, bk colour, text colour, font; options: bold, spacing,
    // clip, opaque rect given, advances of 16 bits.
    e.U8(0xF4).U8(0x01 | 0x20 | 0x10 | 0x02 | 0x08 | 0x40 | 0x80).Pair(-5, 7).U8(2);
    // Font, background and text colour, one byte each, in that order. Each is present because its
    // bit is set in the first byte.
    e.U8(3).U8(4).U8(5);
    // The sweep's text order uses 0x3F here, which also sets 0x08 and 0x20, and sends all three
    // values as words. Without those two bits the count and the break extra are single bytes.
    e.U8(0x01 | 0x02 | 0x04 | 0x10).U16(300).U8(2).U8(9);   // extra u16, count u8, break extra u8
    e.Rect(1, 2, 3, 4).Rect(5, 6, 7, 8);
    // The characters come first, then one advance for each. As signed words, -3 is sent as FD FF.
    // The sweep's text order leaves out option 0x80 and sends its advances as single bytes.
    e.U8('h').U8('i').U16(-3 & 0xFFFF).U16(12);
    Decoded d = DecodeAll(e.bytes);
    ASSERT_EQ(COrderDecoder::kEnd, d.last);
    const TextOrder& t = d.orders[0].text;
    EXPECT_TRUE(t.opaqueBackground);
    EXPECT_EQ(-5, t.x);
    EXPECT_EQ(3, t.fontIndex);
    EXPECT_EQ(4, t.bkIndex);
    EXPECT_EQ(5, t.textIndex);
    EXPECT_EQ(300, t.charExtra);
    EXPECT_EQ(2, t.breakCount);
    EXPECT_EQ(9, t.breakExtra);
    EXPECT_EQ(3, t.clip.right);
    EXPECT_EQ(kOpaqueGiven, t.opaqueSource);
    EXPECT_EQ(8, t.opaqueRect.bottom);
    EXPECT_EQ('i', t.chars[1]);
    ASSERT_NE(nullptr, t.advances);
    EXPECT_EQ(-3, t.advances[0]);
    EXPECT_EQ(12, t.advances[1]);
}

// The stream carries one-byte raster codes, while GDI takes the full 32-bit value. The code is its
// third byte and the low word comes from a table, so 0xCC becomes 0x00CC0020, which is SRCCOPY.
TEST(OrderDecoder, RopCodesFromTheTernaryTable)
{
    EXPECT_EQ(0x00CC0020u, TernaryRop(0xCC));
    EXPECT_EQ(0x00F00021u, TernaryRop(0xF0));
    EXPECT_EQ(0x005A0049u, TernaryRop(0x5A));
    EXPECT_EQ(0x008800C6u, TernaryRop(0x88));
    EXPECT_EQ(0x00EE0086u, TernaryRop(0xEE));
    EXPECT_EQ(0x00B8074Au, TernaryRop(0xB8));
    // Pattern operations for GDI's sixteen binary mixes, which count from 1. Mix 13, R2_COPYPEN,
    // is entry 12, 0x00F00021, which is PATCOPY.
    const DWORD mixes[16] = {0x00000042, 0x000500A9, 0x000A0329, 0x000F0001, 0x00500325, 0x00550009,
                             0x005A0049, 0x005F00E9, 0x00A000C9, 0x00A50065, 0x00AA0029, 0x00AF0229,
                             0x00F00021, 0x00F50225, 0x00FA0089, 0x00FF0062};
    for (int mix = 1; mix <= 16; ++mix)
        EXPECT_EQ(mixes[mix - 1], MixPatternRop(mix)) << mix;
    // Zero is no valid mix and must give 0, not a read in front of the table.
    EXPECT_EQ(0u, MixPatternRop(0));
}

// LOGFONT's face field has 32 characters including the terminator, so a face of 32 bytes must lose
// its last one and come out as 31. The order is still consumed whole: 3 leading bytes, 18 fixed
// ones and the face make 53.
TEST(OrderDecoder, FontFaceOfThirtyTwoBytesIsTerminated)
{
    OrderEncoder e;
    e.Font(5, 16, 700, std::vector<uint8_t>(32, 'F'));
    Decoded d = DecodeAll(e.bytes);
    ASSERT_EQ(1u, d.orders.size());
    const LOGFONT& lf = d.orders[0].font.font;
    EXPECT_EQ(16, lf.lfHeight);
    EXPECT_EQ(700, lf.lfWeight);
    EXPECT_EQ(std::string(31, 'F'), std::string(lf.lfFaceName));
    EXPECT_EQ(53u, d.orders[0].length);
}

// One valid order of every class and variant, for the truncation sweep.
std::vector<std::pair<std::string, std::vector<uint8_t>>> EveryOrder()
{
    // The name goes into the failure messages, because one test loops over the whole list.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> all;
    // Each writer gets an encoder of its own, so an entry holds the bytes of one order and its
    // size is the length the decoder must report.
    auto add = [&](const std::string& name, const std::function<void(OrderEncoder&)>& write) {
        OrderEncoder e;
        write(e);
        all.emplace_back(name, e.bytes);
    };
    // Two mask rows of 2 bytes make 4 bytes, and one plane of one bit makes the image the same
    // size. The order does not send these sizes, so the decoder has to work them out.
    add("cursor", [](OrderEncoder& e) {
        e.Cursor(3, 1, 2, 16, 2, 2, 1, 1, {1, 2, 3, 4}, {5, 6, 7, 8});
    });
    add("solid brush", [](OrderEncoder& e) { e.SolidBrush(2, 9); });
    add("hollow brush", [](OrderEncoder& e) { e.HollowBrush(2); });
    add("hatched brush", [](OrderEncoder& e) { e.HatchBrush(2, 9, 3, 4); });
    add("pattern brush", [](OrderEncoder& e) { e.PatternBrush(2, 3, std::vector<uint8_t>(8, 0x55)); });
    add("glyph cache", [](OrderEncoder& e) { e.GlyphCache(1, 1, 10, 8, 32, 63); });
    add("font", [](OrderEncoder& e) { e.Font(1, 12, 400, {'A', 'r'}); });
    add("palette", [](OrderEncoder& e) { e.Palette(20, {1, 2, 3, 4, 5, 6}); });
    add("colour table", [](OrderEncoder& e) { e.ColorTable(4, {1, 2, 3}); });
    add("attribute set", [](OrderEncoder& e) { e.AttributeSet(3, 13, 2, 1, 2); });
    add("pen", [](OrderEncoder& e) { e.Pen(4, 0, 3, 1); });
    add("brush origin", [](OrderEncoder& e) { e.BrushOrigin(3, 5); });
    add("geometry", [](OrderEncoder& e) { e.HostScreen(640, 480, 16); });
    add("pattern blit", [](OrderEncoder& e) { e.PatBlt(0xF0, 1, 1, 2, 3, 4); });
    add("screen blit", [](OrderEncoder& e) { e.ScreenBlt(0xCC, 1, 1, 2, 3, 4, 5, 6); });
    add("bits blit", [](OrderEncoder& e) { e.BitsBlt(0xCC, 1, 1, 2, 8, 2, 0, 0, 3, 2, 16, {1, 2, 3, 4}); });
    // A negative offset means the bits are already cached and none are sent. The place is its
    // complement: -17 is ~16, the offset used by the order above. The sweep decodes each order on
    // a fresh state, so this entry tests bounds and length, not the content.
    add("cached blit", [](OrderEncoder& e) { e.BitsBlt(0xCC, 1, 1, 2, 8, 2, 0, 0, 3, 2, -17, {}); });
    add("frame", [](OrderEncoder& e) { e.Frame(0xF0, 1, 2, 2, 1, 1, 20, 20); });
    add("clipped frame", [](OrderEncoder& e) { e.FrameClipped(0xF0, 1, 2, 2, 1, 1, 20, 20, 0, 0, 9, 9); });
    add("text", [](OrderEncoder& e) {
        e.U8(0xF4).U8(0x01 | 0x20 | 0x10 | 0x02 | 0x08 | 0x40).Pair(3, 4).U8(2).U8(81).U8(1).U8(2);
        e.U8(0x3F).U16(1).U16(2).U16(3).Rect(1, 2, 3, 4).Rect(5, 6, 7, 8).U8('a').U8('b').U8(1).U8(2);
    });
    add("pointer", [](OrderEncoder& e) { e.Pointer(4, 5); });
    add("polygon", [](OrderEncoder& e) { e.Primitive(20, 1, 2, {{1, 1}, {9, 1}, {5, 8}}); });
    // The clip rectangle sits between the pen byte and the points. The count of 2 covers the
    // points alone.
    add("clipped ellipse", [](OrderEncoder& e) {
        e.U8(0xB6).U8(7).U8(1).U8(2).U8(3).Rect(0, 0, 50, 50).Pair(1, 1).Pair(9, 9);
    });
    add("row segments", [](OrderEncoder& e) { e.RowSegments(1, 2, 3, {{1, 4}, {6, 9}}); });
    // The count of 2 is sent in its two-byte form, 0x80 then 0x02, which is allowed for small
    // values too. Each group here carries its own row word.
    add("segment groups", [](OrderEncoder& e) {
        e.U8(0x06).U8(5).U8(0).U8(0x80).U8(2).U8(1).U16(10).U8(2).Pair(0, 3).U8(1).U16(20).U8(1).Pair(4, 5);
    });
    add("pixel", [](OrderEncoder& e) { e.Pixel(13, 1, 2, 3); });
    add("save bits", [](OrderEncoder& e) { e.SaveBits(1, 2, 3, 4); });
    add("select cursor", [](OrderEncoder& e) { e.SelectCursor(3); });
    add("select brush", [](OrderEncoder& e) { e.SelectBrush(3); });
    add("dib", [](OrderEncoder& e) { e.Dib(1, 2, 4, 2, 0, 0, 8, 0, 4, 0, {1, 2, 3, 4, 5, 6, 7, 8}); });
    // An offset of -1 is ~0, the start of the cache, and no bits follow.
    add("cached dib", [](OrderEncoder& e) { e.Dib(1, 2, 4, 2, 0, 0, 8, 0, 4, -1, {}); });
    add("opaque rect", [](OrderEncoder& e) { e.OpaqueRect(1, 2, 3, 4); });
    add("coloured opaque rect", [](OrderEncoder& e) { e.OpaqueRectColour(5, 1, 2, 3, 4); });
    return all;
}

// Each order is first decoded whole, which proves that a later fault comes from the cut, and then
// once for each shorter length.
TEST(OrderDecoder, TruncationAtEveryFieldOfEveryOrder)
{
    // A glyph cache first, so that glyph orders have a block; the pixel
    // before each order must still decode when the order is cut.
    OrderEncoder prefix;
    // These are two orders, so the order under test is orders[2] and a cut run must still deliver
    // exactly 2.
    prefix.GlyphCache(1, 2, 10, 8, 32, 0).Pixel(1, 1, 1, 1);
    auto orders = EveryOrder();
    OrderEncoder glyph;
    // The 3 by 4 pixels are 12 bits in two bytes, so glyph rows are not padded. The order is added
    // here because it needs the cache that the prefix defines in slot 1.
    glyph.Glyph(1, 'x', 4, 0, 8, 3, 4, {0xAF, 0x90});
    orders.emplace_back("glyph", glyph.bytes);
    for (auto& named : orders) {
        const std::vector<uint8_t>& order = named.second;
        std::vector<uint8_t> whole = prefix.bytes;
        whole.insert(whole.end(), order.begin(), order.end());
        Decoded full = DecodeAll(whole);
        ASSERT_EQ(COrderDecoder::kEnd, full.last) << named.first << ": " << OrderFaultText(full.fault);
        // ASSERT stops the test here, since the next line reads orders[2].
        ASSERT_EQ(3u, full.orders.size()) << named.first;
        EXPECT_EQ(order.size(), full.orders[2].length) << named.first;
        // A cut of 0 would leave the prefix alone, which ends cleanly with kEnd. A pixel order of
        // 5 bytes is tried with 1 to 4 of them.
        for (size_t cut = 1; cut < order.size(); ++cut) {
            std::vector<uint8_t> shortened(whole.begin(), whole.begin() + prefix.bytes.size() + cut);
            Decoded d = DecodeAll(shortened);
            EXPECT_EQ(COrderDecoder::kFault, d.last) << named.first << " cut at " << cut;
            EXPECT_EQ(OrderFault::Truncated, d.fault) << named.first << " cut at " << cut;
            EXPECT_EQ(2u, d.orders.size()) << named.first << " cut at " << cut;
        }
    }
}

// One order that must be refused, with the exact reason expected.
struct HostileCase {
    const char* name;
    std::function<void(OrderEncoder&)> write;
    OrderFault fault;
};

TEST(OrderDecoder, HostileOrdersAreRefused)
{
    // The low four bits of the first byte are the class, so 0x0C is class 12. Several cases
    // announce data they do not send and still expect a size fault, not Truncated: a mask of 33
    // rows of 4 bytes is 132, over 128, and must be refused before its bytes are looked for.
    const HostileCase cases[] = {
        {"class 12", [](OrderEncoder& e) { e.U8(0x0C); }, OrderFault::UnknownOrder},
        {"class 15", [](OrderEncoder& e) { e.U8(0xFF); }, OrderFault::UnknownOrder},
        {"class 0 subtype 0xB0", [](OrderEncoder& e) { e.U8(0xB0).U8(0); }, OrderFault::UnknownOrder},
        {"class 0 subtype 0xF0", [](OrderEncoder& e) { e.U8(0xF0); }, OrderFault::UnknownOrder},
        {"class 1 code 0x21", [](OrderEncoder& e) { e.U8(0x21); }, OrderFault::UnknownOrder},
        {"class 9 code 0x29", [](OrderEncoder& e) { e.Bytes({0x29, 1}); }, OrderFault::UnknownOrder},
        {"geometry width 0", [](OrderEncoder& e) { e.HostScreen(0, 480, 16); }, OrderFault::BadGeometry},
        {"geometry height 0", [](OrderEncoder& e) { e.HostScreen(640, 0, 16); }, OrderFault::BadGeometry},
        {"pen slot 64", [](OrderEncoder& e) { e.Pen(64, 0, 1, 1); }, OrderFault::SlotOutOfRange},
        {"attribute set 128", [](OrderEncoder& e) { e.AttributeSet(128, 13, 1, 0, 0); }, OrderFault::SlotOutOfRange},
        {"blit with set 200", [](OrderEncoder& e) { e.PatBlt(0xF0, 200, 0, 0, 1, 1); }, OrderFault::SlotOutOfRange},
        {"primitive pen 64", [](OrderEncoder& e) { e.Primitive(6, 0, 64, {{0, 0}, {4, 4}}); }, OrderFault::SlotOutOfRange},
        {"primitive kind 8", [](OrderEncoder& e) { e.Primitive(8, 0, 0, {{0, 0}, {4, 4}}); }, OrderFault::BadKind},
        {"513 points", [](OrderEncoder& e) { e.Primitive(18, 0, 0, std::vector<std::pair<int, int>>(513, {1, 1})); },
         OrderFault::TooManyPoints},
        {"brush style 4", [](OrderEncoder& e) { e.Bytes({0x10, 0, 4}); }, OrderFault::BadStyle},
        {"pattern format 5", [](OrderEncoder& e) { e.Bytes({0x10, 0, 3, 5}); }, OrderFault::BadStyle},
        {"font slot 64", [](OrderEncoder& e) { e.Font(64, 10, 400, {'A'}); }, OrderFault::SlotOutOfRange},
        {"font length 17", [](OrderEncoder& e) { e.Bytes({0x30, 1, 17}); }, OrderFault::BadLength},
        {"font length 51", [](OrderEncoder& e) { e.Bytes({0x30, 1, 51}); }, OrderFault::BadLength},
        {"glyph cache slot 16", [](OrderEncoder& e) { e.GlyphCache(16, 0, 8, 8, 0, 0); }, OrderFault::SlotOutOfRange},
        {"glyph cache past font count", [](OrderEncoder& e) { e.GlyphCache(5, 0, 8, 8, 0, 0); },
         OrderFault::SlotOutOfRange},
        {"glyph without cache", [](OrderEncoder& e) { e.Glyph(2, 'a', 1, 0, 0, 1, 1, {0x80}); }, OrderFault::NoGlyphCache},
        {"palette past 255", [](OrderEncoder& e) { e.Palette(250, std::vector<uint8_t>(21, 0)); }, OrderFault::BadColourRun},
        {"colour table over 35/36", [](OrderEncoder& e) { e.ColorTable(34, {1, 2, 3}); }, OrderFault::BadColourRun},
        {"colour table past 559", [](OrderEncoder& e) { e.ColorTable(560, {1}); }, OrderFault::BadColourRun},
        {"cursor mask over 128", [](OrderEncoder& e) { e.Cursor(1, 0, 0, 32, 33, 4, 1, 1, {}, {}); },
         OrderFault::ObjectTooLarge},
        {"cursor mask rows narrower than width", [](OrderEncoder& e) { e.Cursor(1, 0, 0, 32, 2, 1, 1, 1, {}, {}); },
         OrderFault::ObjectTooLarge},
        {"cursor image over 1024", [](OrderEncoder& e) { e.Cursor(1, 0, 0, 32, 32, 4, 2, 8, {}, {}); },
         OrderFault::ObjectTooLarge},
        {"text font 84 of 4", [](OrderEncoder& e) { e.Text(84, 0, 0, 0, 0, 0, {'a'}); }, OrderFault::FontIndex},
        {"bits rows narrower than width", [](OrderEncoder& e) {
             // Two bytes hold 16 bits, too few for 17 pixels at any depth.
             e.BitsBlt(0xCC, 0, 0, 0, 17, 2, 0, 0, 3, 2, 0, {1, 2, 3, 4});
         }, OrderFault::BadBitmap},
        {"bits format 7", [](OrderEncoder& e) { e.BitsBlt(0xCC, 0, 0, 0, 8, 1, 0, 0, 7, 8, 0, {}); },
         OrderFault::BadBitmap},
        {"bits at cache offset near 2^31", [](OrderEncoder& e) {
             // Adding the 4 bytes of data to 0x7FFFFFFE overflows a signed 32-bit sum; a negative
             // result would then pass a plain comparison with the cache size.
             e.BitsBlt(0xCC, 0, 0, 0, 8, 2, 0, 0, 3, 2, 0x7FFFFFFE, {1, 2, 3, 4});
         }, OrderFault::BadBitmap},
        {"bits past the cache end", [](OrderEncoder& e) {
             // 262142 plus 4 bytes is 262146, two past the end of the cache.
             e.BitsBlt(0xCC, 0, 0, 0, 8, 2, 0, 0, 3, 2, 262142, {1, 2, 3, 4});
         }, OrderFault::BadBitmap},
        {"cached bits past the cache end", [](OrderEncoder& e) {
             // The complement is offset 262143, inside the cache, but the 4 bytes to be read from
             // there run past its end.
             e.BitsBlt(0xCC, 0, 0, 0, 8, 2, 0, 0, 3, 2, ~262143, {});
         }, OrderFault::BadBitmap},
        {"cached bits at ~INT_MIN", [](OrderEncoder& e) {
             // The complement of INT32_MIN is INT32_MAX, far outside the cache. Negating the value
             // instead would overflow.
             e.BitsBlt(0xCC, 0, 0, 0, 8, 2, 0, 0, 3, 2, INT32_MIN, {});
         }, OrderFault::BadBitmap},
        {"more than 8000 bits for the cache", [](OrderEncoder& e) {
             // 9 rows of 1000 bytes are 9000, which would fit the cache itself, so it is the limit
             // on a single bitmap that must refuse them.
             e.BitsBlt(0xCC, 0, 0, 0, 8000, 9, 0, 0, 3, 1000, 0, std::vector<uint8_t>(9000, 0));
         }, OrderFault::BadBitmap},
        {"dib past the cache end", [](OrderEncoder& e) { e.Dib(0, 0, 4, 2, 0, 0, 8, 0, 4, 262140, std::vector<uint8_t>(8, 0)); },
         OrderFault::BadBitmap},
        {"cached dib past the cache end", [](OrderEncoder& e) { e.Dib(0, 0, 4, 2, 0, 0, 8, 0, 4, ~262141, {}); },
         OrderFault::BadBitmap},
        {"dib rows narrower than width", [](OrderEncoder& e) {
             // The source x counts as well: starting at 4, 8 pixels of 8 bits reach byte 12 of a
             // row of 8.
             e.Dib(0, 0, 8, 2, 4, 0, 8, 0, 8, 0, std::vector<uint8_t>(16, 0));
         }, OrderFault::BadBitmap},
    };
    for (const HostileCase& c : cases) {
        OrderEncoder e;
        // The pixel in front must survive the fault. The one after it must not appear, because the
        // decoder has to stop at a fault and not search for the next order.
        e.Pixel(1, 0, 0, 0);
        c.write(e);
        e.Pixel(1, 0, 0, 0);
        Decoded d = DecodeAll(e.bytes);
        EXPECT_EQ(COrderDecoder::kFault, d.last) << c.name;
        EXPECT_EQ(c.fault, d.fault) << c.name << ": " << OrderFaultText(d.fault);
        EXPECT_EQ(1u, d.orders.size()) << c.name;
        EXPECT_STRNE("", OrderFaultText(d.fault));
    }
}

// With a cache size of 0 the offset of 100 is not what gets the order refused. The fault is
// Truncated, because 4 rows of 2 bytes need 8.
TEST(OrderDecoder, WithoutACacheBitsMustStillLieInTheOrder)
{
    OrderEncoder e;
    e.BitsBlt(0xCC, 0, 0, 0, 8, 4, 0, 0, 3, 2, 100, {1, 2, 3});  // 8 bytes said, 3 sent
    Decoded d = DecodeAll(e.bytes, 0);
    EXPECT_EQ(OrderFault::Truncated, d.fault);
    EXPECT_TRUE(d.orders.empty());
}

TEST(OrderDecoder, WithoutACacheTheWorkBufferStillBounds)
{
    OrderEncoder e;
    // 4000 pixels of 8 bits in 5 rows: 20000 converted bytes for 16192.
    e.BitsBlt(0xCC, 0, 0, 0, 4000, 5, 0, 0, 17, 4000, 0, std::vector<uint8_t>(20000, 0));
    // 4 rows of 4000 are 16000 bytes, just under the 16192, so this order is accepted and brackets
    // the limit from below.
    e.BitsBlt(0xCC, 0, 0, 0, 4000, 4, 0, 0, 17, 4000, 0, std::vector<uint8_t>(16000, 0));
    // Skips the first order, a 19-byte header and its 20000 bytes of data, so that the order that
    // fits can be decoded alone.
    std::vector<uint8_t> bytes(e.bytes.begin() + 19 + 20000, e.bytes.end());
    Decoded fits = DecodeAll(bytes, 0);
    EXPECT_EQ(COrderDecoder::kEnd, fits.last) << OrderFaultText(fits.fault);
    // The full buffer faults on its first order, so the good order behind it is not reached.
    Decoded d = DecodeAll(e.bytes, 0);
    EXPECT_EQ(OrderFault::BadBitmap, d.fault);
    EXPECT_TRUE(d.orders.empty());
}

// Even at one bit a pixel, 65535 by 65535 is more than 500 million bytes, while three are sent.
// The size must be compared with what is left in the stream first; the cache definition in front
// is still accepted.
TEST(OrderDecoder, HugeGlyphsAreTruncatedNotAllocated)
{
    OrderEncoder e;
    e.GlyphCache(0, 1, 10, 8, 0, 0).Glyph(0, 'a', 1, 0, 0, 65535, 65535, {1, 2, 3});
    Decoded d = DecodeAll(e.bytes);
    EXPECT_EQ(OrderFault::Truncated, d.fault);
    EXPECT_EQ(1u, d.orders.size());
}

} // namespace
