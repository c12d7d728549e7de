/*
 * Turns the bitmaps of drawing orders into rows the platform can draw, keeping the host's raw bits
 * in a byte cache that later orders refer to by offset. GetOrderBitmap and PrepareDib first settle
 * where the bits come from, then either report reuse or a skip, or lay the rows out in work_.
 * lastOffset_, shared by both, names the cache position last prepared, so a repeated reference
 * needs no second conversion. The prepared bits point into work_ and hold only until the next
 * conversion, patterns included. SetDisplay and SetColourMatch decide which formats pass through
 * as device rows, so they belong before the orders.
 */
#include "OrderBitmaps.h"

#include <cstring>

namespace {

uint64_t Even(uint64_t n) { return (n + 1) & ~uint64_t(1); }
uint64_t Ceil4(uint64_t n) { return (n + 3) & ~uint64_t(3); }

} // namespace

COrderBitmaps::COrderBitmaps(size_t cacheSize)
    : cache_(cacheSize, 0), lastOffset_(-1), displayFormat_(kFormat32), displayPlanes_(1),
      displayBits_(32), host16_(false), greysAgree_(true), converts_(0)
{
}

// The format code is twice the bits per pixel plus the low bit of the plane count: one plane of 8
// bits gives 17, four planes of 1 bit give 2. An even code therefore means planar, which the
// format % 2 tests rely on.
void COrderBitmaps::SetDisplay(int planes, int bitsPerPixel)
{
    displayPlanes_ = planes;
    displayBits_ = bitsPerPixel;
    displayFormat_ = BYTE(bitsPerPixel * 2 + (planes & 1));
}

void COrderBitmaps::SetColourMatch(bool hostHas16Colours, bool greysAgree)
{
    host16_ = hostHas16Colours;
    greysAgree_ = greysAgree;
}

int COrderBitmaps::FormatBitsPerPixel(BYTE format)
{
    switch (format) {
    case kFormatPlanar4: return 4;
    case kFormatMono: return 1;
    case kFormat4: return 4;
    case kFormat8: return 8;
    case kFormat16: return 16;
    case kFormat24: return 24;
    case kFormat32: return 32;
    }
    return 0;
}

// For the planar format this is the row of a single plane: 10 pixels take 2 bytes, against 5 in
// the packed four-bit format. An unknown format gives 0, so callers must rule it out first.
uint64_t COrderBitmaps::HostRowBytes(BYTE format, uint64_t width)
{
    if (format == kFormatPlanar4)
        return (width + 7) / 8;
    return (width * (uint64_t)FormatBitsPerPixel(format) + 7) / 8;
}

// Monochrome always goes as device rows; any other format must equal the display's and also have
// both colour match flags set, or it is converted to a device-independent bitmap.
bool COrderBitmaps::IsDeviceFormat(BYTE format) const
{
    return format == kFormatMono || (format == displayFormat_ && host16_ && greysAgree_);
}

bool COrderBitmaps::StoreInCache(LONG offset, const BYTE* bits, uint64_t size)
{
    // The size is compared first so that the unsigned subtraction cannot wrap. In a cache of 100
    // bytes, 40 bytes fit at offset 60 but not at 61.
    if (offset < 0 || size > cache_.size() || (uint64_t)offset > cache_.size() - size)
        return false;
    // With size 0 the offset may equal the cache size, where indexing would be out of range.
    if (size > 0)
        std::memmove(&cache_[(size_t)offset], bits, (size_t)size);
    return true;
}

// Returns a pointer into the cache itself, so a later store may change the bytes behind it.
const BYTE* COrderBitmaps::CachedBits(LONG offset, uint64_t size) const
{
    if (offset < 0 || size > cache_.size() || (uint64_t)offset > cache_.size() - size)
        return nullptr;
    return cache_.data() + offset;
}

// The sign of the result carries the layout: a positive stride means device rows in the order
// sent, a negative one device-independent rows with the bottom row first, and 0 means the rows do
// not fit.
int COrderBitmaps::ConvertBits(BYTE* dst, size_t capacity, const BYTE* src, int rowBytes, int rows,
                               BYTE format, int width, bool deviceFormat)
{
    ++converts_;
    const uint64_t r = (uint64_t)rowBytes;
    if (deviceFormat) {
        // Device rows: as sent, each padded to an even count; planar rows
        // are four plane rows in turn.
        int bits = format == kFormatMono ? 1 : displayBits_;
        uint64_t need = format == kFormatPlanar4 ? (width + 7) / 8 : ((uint64_t)width * bits + 7) / 8;
        // A monochrome row of 20 pixels needs 3 bytes and is padded to 4.
        uint64_t stride = Even(need);
        uint64_t lines = (uint64_t)rows * (format % 2 == 0 ? 4 : 1);
        if (need > r || stride * lines > capacity)
            return 0;
        for (uint64_t y = 0; y < lines; ++y) {
            std::memcpy(dst + y * stride, src + y * r, (size_t)need);
            std::memset(dst + y * stride + need, 0, (size_t)(stride - need));
        }
        return (int)stride;
    }
    if (format == kFormatPlanar4) {
        // Four planes of one bit to four bits per pixel, bottom row first:
        // pixel = p0 + 2 p1 + 4 p2 + 8 p3, the left pixel in the high nibble.
        uint64_t need = (width + 7) / 8;
        uint64_t stride = Ceil4(((uint64_t)width + 1) / 2);
        if (need > r || stride * (uint64_t)rows > capacity)
            return 0;
        // Each pixel row occupies four source rows, one per plane. With bits set in planes 1 and 3
        // only, the value is 2 + 8 = 10; pixel 3 is tested with 0x10 and lands in the low nibble
        // of out[1].
        for (int y = 0; y < rows; ++y) {
            const BYTE* plane = src + (uint64_t)y * 4 * r;
            BYTE* out = dst + (uint64_t)(rows - 1 - y) * stride;
            std::memset(out, 0, (size_t)stride);
            for (int x = 0; x < width; ++x) {
                int bit = 0x80 >> (x & 7);
                int value = ((plane[x >> 3] & bit) ? 1 : 0) | ((plane[r + (x >> 3)] & bit) ? 2 : 0) |
                            ((plane[2 * r + (x >> 3)] & bit) ? 4 : 0) | ((plane[3 * r + (x >> 3)] & bit) ? 8 : 0);
                out[x >> 1] |= BYTE((x & 1) ? value : value << 4);
            }
        }
        return -(int)stride;
    }
    // Device-independent rows, bottom row first, through the 16-colour
    // header (four bits) or the 256-colour one (eight).
    int headerBits = format == kFormat4 ? 4 : 8;
    uint64_t need = HostRowBytes(format, width);
    uint64_t stride = Ceil4(((uint64_t)width * headerBits + 7) / 8);
    if (need > r || stride * (uint64_t)rows > capacity)
        return 0;
    // Source rows may be shorter or longer than the stride. Ten 8-bit pixels have a stride of 12:
    // a 10-byte row gets two zero bytes, a 16-byte row is cut to 12.
    uint64_t copy = stride < r ? stride : r;
    for (int y = 0; y < rows; ++y) {
        BYTE* out = dst + (uint64_t)(rows - 1 - y) * stride;
        std::memcpy(out, src + (uint64_t)y * r, (size_t)copy);
        std::memset(out + copy, 0, (size_t)(stride - copy));
    }
    return -(int)stride;
}

// Returns how many bytes of bits the order carried, 0 when it only refers to earlier ones, or -1
// on failure.
int COrderBitmaps::GetOrderBitmap(const RopBltOrder& order, PreparedBitmap& out)
{
    // The bits start at the bitmap's origin, so the source offset adds to the extent: sx 4 and
    // width 10 need 14 pixels.
    const int width = order.sx + order.width, height = order.sy + order.height;
    const BYTE format = order.format;
    if (FormatBitsPerPixel(format) == 0 || HostRowBytes(format, width) > (uint64_t)order.rowBytes)
        return -1;
    uint64_t size = (uint64_t)order.rowBytes * height * (format % 2 == 0 ? 4 : 1);
    const bool haveCache = !cache_.empty();
    const BYTE* bits;
    int consumed = 0;
    LONG position;
    if (order.cacheOffset >= 0) {
        if (haveCache) {
            if (size > kMaxCachedBits || !StoreInCache(order.cacheOffset, order.bits, size))
                return -1;
            bits = cache_.data() + order.cacheOffset;
        } else {
            bits = order.bits;
        }
        consumed = (int)size;
        position = order.cacheOffset;
    } else {
        // A negative offset is the complement of a cache position: -1 means 0, -101 means 100.
        // This keeps position 0 expressible as a reference.
        position = ~order.cacheOffset;
        if (position == lastOffset_ || !haveCache) {
            out.kind = PreparedBitmap::kReuse;
            return 0;
        }
        bits = CachedBits(position, size);
        if (bits == nullptr)
            return -1;
    }
    lastOffset_ = position;
    // A zero width would yield a stride of 0, which ConvertBits uses for failure, so empty bitmaps
    // leave here with their bytes still counted.
    if (width == 0 || height == 0) {
        out.kind = PreparedBitmap::kSkip;
        return consumed;
    }

    if (ConvertInto(work_, kWorkBufferSize, bits, order.rowBytes, height, format, width, out) == 0) {
        // Forgets the position, or the next reference to it would reuse a bitmap that was never
        // made.
        lastOffset_ = -1;
        return -1;
    }
    return consumed;
}

// Returns false only when the bits do not fit the cache or the work buffer, or a row is too short;
// reuse and skip count as success.
bool COrderBitmaps::PrepareDib(const DibOrder& order, PreparedBitmap& out)
{
    const int width = order.sx + order.width, rows = order.height;
    const uint64_t size = (uint64_t)rows * (uint64_t)order.rowBytes;
    const bool haveCache = !cache_.empty();
    const BYTE* bits = nullptr;
    LONG position;
    if (order.cacheOffset >= 0) {
        if (haveCache) {
            if (!StoreInCache(order.cacheOffset, order.bits, size))
                return false;
            bits = cache_.data() + order.cacheOffset;
        } else {
            bits = order.bits;
        }
        // New bits may replace others at the same position, so the reuse test below must not
        // match.
        lastOffset_ = -1;
        position = order.cacheOffset;
    } else {
        position = ~order.cacheOffset;
        if (!haveCache) {
            lastOffset_ = position;
            out.kind = PreparedBitmap::kReuse;
            return true;
        }
        bits = CachedBits(position, size);
        if (bits == nullptr)
            return false;
    }
    if (lastOffset_ == position) {
        out.kind = PreparedBitmap::kReuse;
        return true;
    }
    // Skipping leaves lastOffset_ alone: after new bits it is -1, so a later reference to this
    // position is not mistaken for a prepared bitmap.
    if (Ceil4((uint64_t)order.rowBytes) * rows > kMaxCachedBits || width == 0 || rows == 0) {
        out.kind = PreparedBitmap::kSkip;
        return true;
    }
    // Uncompressed rows must hold the bitmap's width; they are laid out at
    // the stride the platform reads them with. Compressed bits go as sent.
    const uint64_t need = ((uint64_t)width * order.bitsPerPixel + 7) / 8;
    const uint64_t stride = Ceil4(need);
    const bool compressed = order.compression != 0 && order.compression != 3;
    if (compressed) {
        std::memcpy(work_, bits, (size_t)size);
        out.rowBytes = (int)Ceil4((uint64_t)order.rowBytes);
    } else {
        if (need > (uint64_t)order.rowBytes || stride * rows > kWorkBufferSize)
            return false;
        // Rows keep their order here, unlike in ConvertBits. Ten pixels of 24 bits need 30 bytes
        // and get a stride of 32.
        for (int y = 0; y < rows; ++y) {
            BYTE* row = work_ + (uint64_t)y * stride;
            std::memcpy(row, bits + (uint64_t)y * order.rowBytes, (size_t)need);
            std::memset(row + need, 0, (size_t)(stride - need));
        }
        out.rowBytes = (int)stride;
    }
    ++converts_;
    lastOffset_ = position;
    out.kind = PreparedBitmap::kDib;
    out.width = width;
    out.height = rows;
    out.planes = 1;
    out.bitsPerPixel = order.bitsPerPixel;
    out.sixteenColours = false;
    out.bits = work_;
    return true;
}

// Patterns are 8 by 8 pixels, so a row takes 4 bytes at four bits, 8 at eight bits, and 1 for
// monochrome or for each plane. Codes from kFormat8 up are read as eight-bit.
int COrderBitmaps::ConvertPattern(const BrushOrder& brush, PreparedBitmap& out)
{
    BYTE format = brush.format >= kFormat8 ? BYTE(kFormat8) : brush.format;
    int rowBytes = format == kFormat4 ? 4 : format == kFormat8 ? 8 : 1;
    return ConvertInto(work_, kWorkBufferSize, brush.pattern, rowBytes, 8, format, 8, out);
}

// Splits the signed stride of ConvertBits into a kind and a positive row size: -12 becomes a
// device-independent bitmap with 12-byte rows. On 0 the output is left untouched.
int COrderBitmaps::ConvertInto(BYTE* dst, size_t capacity, const BYTE* src, int rowBytes, int rows, BYTE format,
                               int width, PreparedBitmap& out)
{
    if (FormatBitsPerPixel(format) == 0)
        return 0;
    int result = ConvertBits(dst, capacity, src, rowBytes, rows, format, width, IsDeviceFormat(format));
    if (result == 0)
        return 0;
    out.width = width;
    out.height = rows;
    out.bits = dst;
    if (result > 0) {
        out.kind = PreparedBitmap::kDevice;
        out.rowBytes = result;
        out.planes = format == kFormatMono ? 1 : displayPlanes_;
        out.bitsPerPixel = format == kFormatMono ? 1 : displayBits_;
    } else {
        out.kind = PreparedBitmap::kDib;
        out.rowBytes = -result;
        out.planes = 1;
        out.sixteenColours = format == kFormat4 || format == kFormatPlanar4;
        out.bitsPerPixel = out.sixteenColours ? 4 : 8;
    }
    return result;
}
