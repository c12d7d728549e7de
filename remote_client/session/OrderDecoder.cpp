/*
 * Decodes a display order stream into DisplayOrder values, one for each successful call of Next.
 * The low nibble of an order's first byte picks the decoder; the high nibble supplies a sub-code
 * or flag bits. Decoders may return early on missing bytes without reporting it, because Next
 * tests the reader's failed state after them. Runs of bits come back as pointers into the caller's
 * buffer, while points, segments, groups and advances lie in vectors and an array of this object
 * that later orders reuse. A glyph's size depends on the cache in its slot, so each order must be
 * carried out before the next is decoded.
 */
#include "OrderDecoder.h"

#include "ColourModel.h"
#include "OrderBitmaps.h"

#include <algorithm>
#include <cstring>

COrderDecoder::COrderDecoder(const GlyphCacheSet* glyphs, int localFontCount)
    : glyphs_(glyphs), localFontCount_(localFontCount), lastRow_(0), fault_(OrderFault::None)
{
    // Longer point lists are refused, so this one allocation serves every primitive and points_
    // does not grow again.
    points_.reserve(kMaxPoints);
}

// Records the fault and gives kFault, which Next returns directly. The bool decoders drop that
// value and use the comma operator to return false.
COrderDecoder::Result COrderDecoder::Fail(OrderFault fault)
{
    fault_ = fault;
    return kFault;
}

// Six bytes, two packed pairs: the top left corner, then the bottom right. The corners are stored
// as they come, without being put in order.
void COrderDecoder::ReadRect(COrderReader& in, OrderRect& rect)
{
    in.ReadPair(rect.left, rect.top);
    in.ReadPair(rect.right, rect.bottom);
}

// The slot is tested against both the local font count and the fixed number of slots, so a large
// font count can't let a slot reach kSlots.
bool COrderDecoder::GlyphSlotValid(int slot) const
{
    return slot <= localFontCount_ && slot < GlyphCacheSet::kSlots;
}

// Reads the code byte, lets the matching decoder fill its part of `order`, then settles the
// outcome. Only the members that belong to the decoded type are written; the rest of `order` keeps
// what it held before the call.
COrderDecoder::Result COrderDecoder::Next(COrderReader& in, DisplayOrder& order)
{
    fault_ = OrderFault::None;
    // The end counts as such only between orders. A buffer that stops inside an order gives
    // Truncated instead.
    if (in.AtEnd())
        return kEnd;
    const size_t start = in.Position();
    const BYTE code = in.ReadU8();
    order.code = code;
    order.offset = start;
    bool ok = true;
    switch (code & 0x0F) {
    case 0:
        ok = DecodeDefinition(in, order);
        break;
    case 1:
        if (code != 0x11)
            return Fail(OrderFault::UnknownOrder);
        order.type = OrderType::HostScreen;
        for (WORD& value : order.hostScreen)
            value = in.ReadU16();
        // Missing fields read as 0, so the failed state is tested first; otherwise a cut-off order
        // would be reported as BadGeometry.
        if (!in.Failed() && (order.hostScreen[0] == 0 || order.hostScreen[1] == 0))
            return Fail(OrderFault::BadGeometry);
        break;
    case 2:
        order.type = OrderType::RopBlt;
        ok = DecodeRopBlt(in, code, order.ropBlt);
        break;
    case 3:
        order.type = OrderType::Frame;
        ok = DecodeFrame(in, code, order.frame);
        break;
    case 4:
        order.type = OrderType::Text;
        ok = DecodeText(in, code, order.text);
        break;
    case 5:
        order.type = OrderType::Pointer;
        in.ReadPair(order.pointer.x, order.pointer.y);
        break;
    case 6:
        order.type = OrderType::Primitive;
        ok = DecodePrimitive(in, code, order.primitive);
        break;
    case 7:
        order.type = OrderType::Pixel;
        // The high nibble 0 to 15 becomes a mix of 1 to 16: code 0x07 gives 1 and code 0xC7 gives
        // 13.
        order.pixel.mix = (code >> 4) + 1;
        in.ReadPair(order.pixel.x, order.pixel.y);
        order.pixel.colour = in.ReadU8();
        break;
    case 8:
        switch (code) {
        case 0x08:
            order.type = OrderType::SaveBits;
            in.ReadPair(order.saveBits.x, order.saveBits.y);
            in.ReadPair(order.saveBits.height, order.saveBits.width);
            break;
        case 0x18: order.type = OrderType::RestoreBits; break;
        case 0x28: order.type = OrderType::DiscardBits; break;
        // The other codes of this group are accepted with no operands read, so the next order
        // starts right after the code byte.
        default: order.type = OrderType::OtherBits; break;
        }
        break;
    case 9:
        order.slot = in.ReadU8();
        // Leaves the switch so that a missing slot byte is reported as Truncated, even when the
        // code is unknown too.
        if (in.Failed())
            break;
        if (code == 0x09)
            order.type = OrderType::SelectCursor;
        else if (code == 0x19)
            order.type = OrderType::SelectBrush;
        else
            return Fail(OrderFault::UnknownOrder);
        break;
    case 10:
        order.type = OrderType::Dib;
        ok = DecodeDib(in, order.dib);
        break;
    case 11:
        order.type = OrderType::OpaqueRect;
        // -1 marks an order that carries no colour; a colour byte is 0 to 255, so the two can't be
        // confused.
        order.opaqueRect.colour = (code & 0x20) ? in.ReadU8() : -1;
        ReadRect(in, order.opaqueRect.rect);
        break;
    default:
        return Fail(OrderFault::UnknownOrder);
    }
    // Tested before `ok`, since a decoder that ran out of bytes returns true. If a decoder refused
    // an order that was also cut short, Truncated replaces its fault.
    if (in.Failed())
        return Fail(OrderFault::Truncated);
    if (!ok)
        return kFault;
    // Set only for a complete order, and it includes the code byte.
    order.length = in.Position() - start;
    return kOrder;
}

// Orders with low nibble 0, told apart by the high nibble. Returning true after a failed read is
// deliberate: Next turns it into Truncated. The range checks wait for the failed test, so that
// they judge fields that were really there.
bool COrderDecoder::DecodeDefinition(COrderReader& in, DisplayOrder& order)
{
    switch (order.code & 0xF0) {
    case 0x00:
        order.type = OrderType::DefineCursor;
        return DecodeCursor(in, order.cursor);
    case 0x10:
        order.type = OrderType::DefineBrush;
        return DecodeBrush(in, order.brush);
    case 0x20:
        order.type = OrderType::DefineGlyphCache;
        return DecodeGlyphCache(in, order.glyphCache);
    case 0x30:
        order.type = OrderType::DefineFont;
        return DecodeFont(in, order.font);
    // Both codes load a glyph and share one layout.
    case 0x40:
    case 0xA0:
        order.type = OrderType::LoadGlyph;
        return DecodeGlyph(in, order.glyph);
    case 0x50: {
        order.type = OrderType::SetPalette;
        PaletteOrder& p = order.palette;
        p.first = in.ReadU8();
        // The byte holds the count less one, so 0 means one entry and 255 means all 256.
        p.count = in.ReadU8() + 1;
        if (in.Failed())
            return true;
        // The run must end within 256 entries: first 200 with a count byte of 55 gives 200 + 56 =
        // 256 and passes, a count byte of 56 is refused.
        if (p.first + p.count > 256)
            return Fail(OrderFault::BadColourRun), false;
        p.rgb = in.ReadBytes((size_t)p.count * 3);
        return true;
    }
    case 0x60: {
        order.type = OrderType::LoadColorTable;
        ColorTableOrder& t = order.colorTable;
        t.first = in.ReadU16();
        t.count = in.ReadU16();
        if (in.Failed())
            return true;
        if (!CColourModel::ColorTableRunValid(t.first, t.count))
            return Fail(OrderFault::BadColourRun), false;
        // Two bytes an entry, left where they lie in the buffer, so the address may be odd and the
        // words should be read bytewise.
        t.words = in.ReadBytes((size_t)t.count * 2);
        return true;
    }
    case 0x70: {
        order.type = OrderType::SetTableValue;
        TableValueOrder& v = order.tableValue;
        v.set = in.ReadU8();
        v.mix = in.ReadU8();
        v.bkMode = in.ReadU8();
        v.bkIndex = in.ReadU8();
        v.textIndex = in.ReadU8();
        if (!in.Failed() && v.set >= 128)
            return Fail(OrderFault::SlotOutOfRange), false;
        return true;
    }
    case 0x80: {
        order.type = OrderType::DefinePen;
        PenOrder& p = order.pen;
        p.slot = in.ReadU8();
        p.style = in.ReadU8();
        p.colour = in.ReadU8();
        p.width = in.ReadU16();
        if (!in.Failed() && p.slot >= 64)
            return Fail(OrderFault::SlotOutOfRange), false;
        return true;
    }
    case 0x90: {
        order.type = OrderType::SetBrushOrigin;
        BYTE b = in.ReadU8();
        // Each coordinate is 0 to 7, x in the low nibble and y in the high one; bits 3 and 7 are
        // ignored. 0x35 gives x 5 and y 3.
        order.brushOrigin.x = b & 7;
        order.brushOrigin.y = (b >> 4) & 7;
        return true;
    }
    }
    // Sub-codes 0xB0 to 0xF0 end here.
    Fail(OrderFault::UnknownOrder);
    return false;
}

// Reads the fixed fields, works out the size of mask and image from them, and takes the two runs
// of bits only when all limits hold. The mask lies before the image.
bool COrderDecoder::DecodeCursor(COrderReader& in, CursorOrder& c)
{
    int slot = in.ReadU8();
    // A slot outside 1 to 64 is not refused but replaced by 1.
    c.slot = slot >= 1 && slot <= 64 ? slot : 1;
    c.hotX = in.ReadU16();
    c.hotY = in.ReadU16();
    c.width = in.ReadU16();
    c.height = in.ReadU16();
    c.maskRowBytes = in.ReadU16();
    c.planes = in.ReadU8();
    c.bitsPerPixel = in.ReadU8();
    if (in.Failed())
        return true;
    // Bits per pixel above 8 count as 8 here. The row is rounded up to whole bytes: one plane,
    // width 33 and 4 bits give (132 + 7) / 8 = 17 bytes. 64-bit products keep large fields from
    // wrapping past the limits below.
    uint64_t imageRow = ((uint64_t)c.planes * c.width * std::min(c.bitsPerPixel, 8) + 7) / 8;
    uint64_t maskBytes = (uint64_t)c.height * c.maskRowBytes;
    uint64_t imageBytes = (uint64_t)c.height * imageRow;
    // The platform reads the mask as width x height bits in word-aligned
    // rows; the host's rows must hold the width and the result its buffer.
    uint64_t platformMask = (uint64_t)((c.width + 15) / 16 * 2) * c.height;
    if (maskBytes > 128 || imageBytes > 1024 || platformMask > 128 || (uint64_t)c.maskRowBytes * 8 < (uint64_t)c.width)
        return Fail(OrderFault::ObjectTooLarge), false;
    c.imageRowBytes = (int)imageRow;
    c.mask = in.ReadBytes((size_t)maskBytes);
    c.image = in.ReadBytes((size_t)imageBytes);
    return true;
}

// What follows slot and style depends on the style: nothing, one colour, three hatch bytes, or a
// format with its pattern. Fields of other styles are left unset, so a user must look at the style
// first.
bool COrderDecoder::DecodeBrush(COrderReader& in, BrushOrder& b)
{
    int slot = in.ReadU8();
    // As with cursors, a slot out of range is replaced, here by 0.
    b.slot = slot < 64 ? slot : 0;
    b.style = in.ReadU8();
    b.pattern = nullptr;
    b.patternBytes = 0;
    if (in.Failed())
        return true;
    switch (b.style) {
    case kBrushSolid:
        b.colour = in.ReadU8();
        return true;
    case kBrushHollow:
        return true;
    case kBrushHatched:
        b.colour = in.ReadU8();
        b.hatchStyle = in.ReadU8();
        b.hatchBackground = in.ReadU8();
        return true;
    case kBrushPattern:
        b.format = in.ReadU8();
        if (in.Failed())
            return true;
        switch (b.format) {
        // Eight rows of eight pixels: 64 pixels at 4 bits make 32 bytes, and at one bit 8 bytes.
        case kFormatPlanar4: b.patternBytes = 32; break;
        case kFormatMono: b.patternBytes = 8; break;
        case kFormat4: b.patternBytes = 32; break;
        case kFormat8: case kFormat16: case kFormat24: case kFormat32: b.patternBytes = 64; break;
        default:
            // No bits travel for other codes, so there is no pattern to make.
            return Fail(OrderFault::BadStyle), false;
        }
        b.pattern = in.ReadBytes((size_t)b.patternBytes);
        return true;
    }
    Fail(OrderFault::BadStyle);
    return false;
}

bool COrderDecoder::DecodeGlyphCache(COrderReader& in, GlyphCacheOrder& g)
{
    g.slot = in.ReadU8();
    g.flags = in.ReadU16();
    g.kept = in.ReadU16();
    g.cellHeight = in.ReadU16();
    g.ascent = in.ReadU16();
    g.breakChar = in.ReadU8();
    g.defaultChar = in.ReadU8();
    if (!in.Failed() && !GlyphSlotValid(g.slot))
        return Fail(OrderFault::SlotOutOfRange), false;
    return true;
}

bool COrderDecoder::DecodeFont(COrderReader& in, FontOrder& f)
{
    f.slot = in.ReadU8();
    int length = in.ReadU8();
    if (in.Failed())
        return true;
    if (f.slot >= 64)
        return Fail(OrderFault::SlotOutOfRange), false;
    // The fixed fields take five words and eight single bytes, 18 in all, which leaves 0 to 32
    // bytes for the face name.
    if (length < 18 || length > 50)
        return Fail(OrderFault::BadLength), false;
    LOGFONT& lf = f.font;
    // Clears the name as well, which supplies its terminator, because the copy below adds none.
    std::memset(&lf, 0, sizeof(lf));
    lf.lfHeight = in.ReadU16();
    lf.lfWidth = in.ReadU16();
    lf.lfEscapement = in.ReadU16();
    lf.lfOrientation = in.ReadU16();
    lf.lfWeight = in.ReadU16();
    lf.lfItalic = in.ReadU8();
    lf.lfUnderline = in.ReadU8();
    lf.lfStrikeOut = in.ReadU8();
    lf.lfCharSet = in.ReadU8();
    lf.lfOutPrecision = in.ReadU8();
    lf.lfClipPrecision = in.ReadU8();
    lf.lfQuality = in.ReadU8();
    lf.lfPitchAndFamily = in.ReadU8();
    const BYTE* face = in.ReadBytes((size_t)length - 18);
    if (face != nullptr) {
        // Up to 32 bytes travel; the name keeps its terminator.
        size_t n = std::min<size_t>((size_t)length - 18, LF_FACESIZE - 1);
        std::memcpy(lf.lfFaceName, face, n);
    }
    return true;
}

// The order doesn't state the size of its bits. It is worked out from the glyph's width and height
// and the flags of the cache in the slot, which therefore has to exist by now.
bool COrderDecoder::DecodeGlyph(COrderReader& in, GlyphOrder& g)
{
    g.slot = in.ReadU8();
    g.ch = in.ReadU8();
    g.advance = in.ReadS16();
    g.xOffset = in.ReadS16();
    g.y = in.ReadS16();
    g.width = in.ReadU16();
    g.height = in.ReadU16();
    g.bits = nullptr;
    g.bitsSize = 0;
    if (in.Failed())
        return true;
    // Has to come before the lookup below, which uses the slot as an index.
    if (!GlyphSlotValid(g.slot))
        return Fail(OrderFault::SlotOutOfRange), false;
    if (glyphs_ == nullptr || !glyphs_->slot[g.slot])
        return Fail(OrderFault::NoGlyphCache), false;
    uint64_t size = GlyphCacheBlock::OrderBitsSize(glyphs_->slot[g.slot]->Flags(), g.width, g.height);
    if (size > in.Remaining()) {
        // No buffer holds that many bytes, so this read fails on purpose and Next reports
        // Truncated. Comparing in 64 bits first also keeps the casts below from cutting the size
        // short.
        in.ReadBytes((size_t)-1);
        return true;
    }
    g.bitsSize = (int)size;
    g.bits = in.ReadBytes((size_t)size);
    return true;
}

// Flag bits of the code say which optional fields follow. Format, row width and cache offset are
// set only when hasBits is true.
bool COrderDecoder::DecodeRopBlt(COrderReader& in, BYTE code, RopBltOrder& r)
{
    r.rop = TernaryRop(in.ReadU8());
    r.attributeSet = in.ReadU8();
    in.ReadPair(r.x, r.y);
    in.ReadPair(r.width, r.height);
    r.hatchBackground = (code & 0x40) != 0;
    r.hasSource = (code & 0x10) != 0;
    // Bit 0x20 counts only together with 0x10: without a source there are no bits.
    r.hasBits = r.hasSource && (code & 0x20) != 0;
    r.sx = r.sy = 0;
    r.bits = nullptr;
    r.bitsSize = 0;
    if (r.hasSource)
        in.ReadPair(r.sx, r.sy);
    if (r.hasBits) {
        r.format = in.ReadU8();
        r.rowBytes = in.ReadU16();
        r.cacheOffset = in.ReadS32();
    }
    if (in.Failed())
        return true;
    if (r.attributeSet >= 128)
        return Fail(OrderFault::SlotOutOfRange), false;
    if (!r.hasBits)
        return true;
    // The bits cover the source from its origin, not just the part drawn: sx 4 and width 20 need
    // rows of 24 pixels.
    uint64_t width = (uint64_t)r.sx + r.width, height = (uint64_t)r.sy + r.height;
    if (COrderBitmaps::FormatBitsPerPixel(r.format) == 0 ||
        COrderBitmaps::HostRowBytes(r.format, width) > (uint64_t)r.rowBytes)
        return Fail(OrderFault::BadBitmap), false;
    // A negative offset means that no bits travel with the order; `bits` stays null and bitsSize
    // 0.
    if (r.cacheOffset >= 0) {
        // Even format codes carry four planes: rows of 4 bytes and height 10 take 160 bytes,
        // against 40 for an odd code.
        uint64_t size = (uint64_t)r.rowBytes * height * (r.format % 2 == 0 ? 4 : 1);
        if (size > in.Remaining()) {
            in.ReadBytes((size_t)-1);
            return true;
        }
        r.bitsSize = (int)size;
        r.bits = in.ReadBytes((size_t)size);
    }
    return true;
}

bool COrderDecoder::DecodeFrame(COrderReader& in, BYTE code, FrameOrder& f)
{
    f.rop = TernaryRop(in.ReadU8());
    f.attributeSet = in.ReadU8();
    f.bandHeight = in.ReadU8();
    f.bandWidth = in.ReadU8();
    ReadRect(in, f.rect);
    f.hasClip = (code & 0x20) != 0;
    // Set from its own bit, whether or not a clip rectangle follows; `clip` itself is filled only
    // when hasClip is true.
    f.clipToOwn = (code & 0x10) != 0;
    if (f.hasClip)
        ReadRect(in, f.clip);
    if (!in.Failed() && f.attributeSet >= 128)
        return Fail(OrderFault::SlotOutOfRange), false;
    return true;
}

// The optional fields have no markers of their own, so they must be read in exactly this order:
// indexes, spacing, clip, opaque rectangle, characters, advances.
bool COrderDecoder::DecodeText(COrderReader& in, BYTE code, TextOrder& t)
{
    t.options = in.ReadU8();
    in.ReadSignedPair(t.x, t.y);
    t.count = in.ReadU8();
    t.opaqueBackground = (code & 0x10) != 0;
    // An index that is not sent becomes -1, which also passes the font check at the end.
    t.fontIndex = (code & 0x80) ? in.ReadU8() : -1;
    t.bkIndex = (code & 0x20) ? in.ReadU8() : -1;
    t.textIndex = (code & 0x40) ? in.ReadU8() : -1;
    const BYTE o = t.options;
    t.charExtra = t.breakCount = t.breakExtra = 0;
    if (o & 0x20) {
        // Three pairs of bits: the lower bit says that a value follows, the upper one that it
        // takes two bytes. 0x07 gives a two-byte charExtra, a one-byte breakCount and no
        // breakExtra.
        BYTE s = in.ReadU8();
        if (s & 0x01)
            t.charExtra = (s & 0x02) ? in.ReadU16() : in.ReadU8();
        if (s & 0x04)
            t.breakCount = (s & 0x08) ? in.ReadU16() : in.ReadU8();
        if (s & 0x10)
            t.breakExtra = (s & 0x20) ? in.ReadU16() : in.ReadU8();
    }
    t.hasClip = (o & 0x10) != 0;
    if (t.hasClip)
        ReadRect(in, t.clip);
    t.opaqueSource = kOpaqueNone;
    if (o & 0x02) {
        if (o & 0x08) {
            t.opaqueSource = kOpaqueGiven;
            ReadRect(in, t.opaqueRect);
        } else {
            t.opaqueSource = (o & 0x04) ? kOpaqueClip : kOpaqueLast;
        }
    }
    t.chars = in.ReadBytes((size_t)t.count);
    t.advances = nullptr;
    if (o & 0x40) {
        // The count comes from one byte, so at most 255 of the 256 entries are used. The array is
        // overwritten by the next text order with advances, so the pointer must be used before
        // that.
        for (int i = 0; i < t.count; ++i)
            advances_[i] = (o & 0x80) ? in.ReadS16() : in.ReadS8();
        t.advances = advances_;
    }
    // Indexes from 80 up name local fonts: with three of them 80 to 82 pass and 83 is refused.
    if (!in.Failed() && t.fontIndex >= 80 && t.fontIndex - 80 >= localFontCount_)
        return Fail(OrderFault::FontIndex), false;
    return true;
}

// Reads a common head, then one of three bodies: segments of one row, groups of segments, or a
// list of points. The bit in `variant` changes the meaning of each: next row, running rows, or
// points sent as differences.
bool COrderDecoder::DecodePrimitive(COrderReader& in, BYTE code, PrimitiveOrder& p)
{
    BYTE k = in.ReadU8();
    p.flags = code & 0xF0;
    p.kind = k & 0x7F;
    p.variant = (k & 0x80) != 0;
    p.attributeSet = in.ReadU8();
    p.count = in.ReadCount();
    p.hatchBackground = (code & 0x40) != 0;
    p.drawClipped = (code & 0x10) != 0;
    p.penSlot = (code & 0x80) ? in.ReadU8() : -1;
    p.hasClip = (code & 0x20) != 0;
    if (p.hasClip)
        ReadRect(in, p.clip);
    p.drawsNothing = false;
    p.segments = nullptr;
    p.groups = nullptr;
    p.points = nullptr;
    p.segmentCount = p.groupCount = p.pointCount = 0;
    if (in.Failed())
        return true;
    if (p.attributeSet >= 128 || p.penSlot >= 64)
        return Fail(OrderFault::SlotOutOfRange), false;

    // The pointers handed out for the previous primitive end here; clear keeps the memory for
    // reuse.
    segments_.clear();
    groups_.clear();
    points_.clear();
    if (p.kind == kPrimRowSegments) {
        // The short form takes the row after the last one, so lastRow_ has to live on between
        // orders.
        p.row = p.variant ? lastRow_ + 1 : in.ReadU16();
        if (in.Failed())
            return true;
        // Updated before the count is tested, so an order that draws nothing still moves the row
        // on.
        lastRow_ = p.row;
        if (p.count < 2) {
            p.drawsNothing = true;
            return true;
        }
        // The count is one more than the number of segments: 5 means four.
        for (int i = 0; i < p.count - 1 && !in.Failed(); ++i) {
            OrderSegment s;
            in.ReadSignedPair(s.x1, s.x2);
            segments_.push_back(s);
        }
    } else if (p.kind == kPrimSegmentGroups) {
        int row = p.variant ? in.ReadU16() : 0;
        for (int g = 0; g < p.count && !in.Failed(); ++g) {
            SegmentGroup group;
            group.segmentCount = in.ReadCount();
            if (!p.variant)
                row = in.ReadU16();
            group.row = row;
            group.repeat = in.ReadCount();
            // An index and not a pointer, since segments_ may move in memory as later groups are
            // added.
            group.firstSegment = (int)segments_.size();
            // Each segment takes three bytes; testing that first stops a large count from filling
            // the vector with zeros.
            if ((uint64_t)group.segmentCount * 3 > in.Remaining()) {
                in.ReadBytes((size_t)-1);
                break;
            }
            for (int i = 0; i < group.segmentCount; ++i) {
                OrderSegment s;
                in.ReadSignedPair(s.x1, s.x2);
                segments_.push_back(s);
            }
            groups_.push_back(group);
            // Matters to the variant form, which sends a single row: start 10 with repeats 3 and 5
            // puts the groups at rows 10 and 13. Otherwise the next group's own row replaces it.
            row += group.repeat;
        }
        p.groups = groups_.data();
        p.groupCount = (int)groups_.size();
    } else {
        switch (p.kind) {
        case kPrimArc: case kPrimRectangle: case kPrimEllipse: case kPrimEllipse2: case kPrimPolyline:
        case kPrimPolygonWinding: case kPrimPolygonAlternate: case kPrimPie: case kPrimChord: case kPrimRoundRect:
            break;
        // Refused before the count is looked at, so an unknown kind is a fault even with no
        // points.
        default:
            return Fail(OrderFault::BadKind), false;
        }
        if (p.count < 2) {
            p.drawsNothing = true;
            return true;
        }
        if (p.count > kMaxPoints)
            return Fail(OrderFault::TooManyPoints), false;
        OrderPoint point;
        in.ReadSignedPair(point.x, point.y);
        points_.push_back(point);
        for (int i = 1; i < p.count && !in.Failed(); ++i) {
            if (p.variant) {
                int dx = in.ReadS8(), dy = in.ReadS8();
                // Differences are subtracted from the point before: x 100 with dx -3 gives 103.
                point.x -= dx;
                point.y -= dy;
            } else {
                in.ReadSignedPair(point.x, point.y);
            }
            points_.push_back(point);
        }
        p.points = points_.data();
        p.pointCount = (int)points_.size();
    }
    // Taken only after the last push_back, which could have moved the data.
    p.segments = segments_.data();
    p.segmentCount = (int)segments_.size();
    return true;
}

bool COrderDecoder::DecodeDib(COrderReader& in, DibOrder& d)
{
    in.ReadPair(d.x, d.y);
    in.ReadPair(d.width, d.height);
    in.ReadPair(d.sx, d.sy);
    int bpp = in.ReadU8();
    // A depth that is not in the list is treated as 1 and not refused.
    d.bitsPerPixel = (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32) ? bpp : 1;
    d.compression = in.ReadU8();
    d.rowBytes = in.ReadU16();
    d.cacheOffset = in.ReadS32();
    d.bits = nullptr;
    d.bitsSize = 0;
    if (in.Failed() || d.cacheOffset < 0)
        return true;
    // 100 rows of 40 bytes take 4000; the 64-bit product is compared with what remains before it
    // is narrowed to int.
    uint64_t size = (uint64_t)d.height * d.rowBytes;
    if (size > in.Remaining()) {
        in.ReadBytes((size_t)-1);
        return true;
    }
    d.bitsSize = (int)size;
    d.bits = in.ReadBytes((size_t)size);
    return true;
}
