/*
 * Accepts icon data only when the directory, each entry's range and each bitmap's computed size
 * fit the bytes given. IsIconImage settles the directory and an entry's range first, then passes
 * that slice to IsIconBitmap, which derives the space needed from the bitmap header. Reads run in
 * groups, with Failed() tested once before the values are used.
 */
#include "IconImage.h"

#include "ByteReader.h"

namespace {

constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint32_t kBitmapHeaderSize = 40;

// Rows are padded to 32 bits: 33 pixels at 1 bit take 8 bytes, not 5.
uint32_t RowBytes(uint32_t width, uint32_t bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

bool IsIconBitmap(const uint8_t* image, uint32_t size)
{
    CByteReader in(image, size);
    const uint32_t headerSize = in.ReadU32();
    const uint32_t width = in.ReadU32();
    const uint32_t height = in.ReadU32();   // colour bits and mask together
    const uint16_t planes = in.ReadU16();
    const uint16_t bitCount = in.ReadU16();
    const uint32_t compression = in.ReadU32();
    in.ReadU32();                           // image size
    in.ReadU32();
    in.ReadU32();                           // resolution
    const uint32_t coloursUsed = in.ReadU32();
    if (in.Failed() || headerSize < kBitmapHeaderSize || headerSize > size)
        return false;
    // The height counts colour and mask rows, so it must be even. These limits also keep RowBytes
    // from overflowing.
    if (width == 0 || width > 256 || height == 0 || height > 512 || height % 2 != 0)
        return false;
    if (planes != 1 || compression != 0)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;
    const uint32_t rows = height / 2;
    uint32_t colours = bitCount <= 8 ? (coloursUsed != 0 ? coloursUsed : 1u << bitCount) : 0;
    if (colours > 256)
        return false;
    // A 32x32 image at 4 bits with no colour count needs 40 + 64 + 512 + 128 = 744 bytes.
    const uint64_t needed = (uint64_t)headerSize + colours * 4 + (uint64_t)RowBytes(width, bitCount) * rows +
                            (uint64_t)RowBytes(width, 1) * rows;
    return needed <= size;
}

}  // namespace

bool IsIconImage(const uint8_t* data, size_t size)
{
    CByteReader in(data, size);
    const uint16_t reserved = in.ReadU16();
    const uint16_t type = in.ReadU16();
    const uint16_t count = in.ReadU16();
    if (in.Failed() || reserved != 0 || type != 1 || count == 0)
        return false;
    // Once this holds, the entry reads below cannot run out.
    if (kDirectorySize + (size_t)count * kEntrySize > size)
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t skipped[8];
        in.ReadBytes(skipped, sizeof skipped);   // size, colours, planes, bit count
        const uint32_t bytes = in.ReadU32();
        const uint32_t offset = in.ReadU32();
        // Testing the offset first keeps the subtraction from wrapping.
        if (offset > size || bytes > size - offset)
            return false;
        if (!IsIconBitmap(data + offset, bytes))
            return false;
    }
    return true;
}
