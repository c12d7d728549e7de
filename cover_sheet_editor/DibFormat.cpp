/*
 * Turns raw bitmap bytes into a header that can be relied on for sizing. ParseDibHeader brings
 * both header forms to the 40-byte one, and CompleteDibHeader then rejects impossible values and
 * fills in the missing ones. The row arithmetic is done in 64 bits, so damaged sizes are compared
 * with the limit before anything is cut to a DWORD.
 */
#include "DibFormat.h"
#include "ByteReader.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>


int DibNumColors(const DibHeader* header)
{
    // For a core header biClrUsed is ignored and the depth alone decides.
    if (header->biSize == DIB_INFO_HEADER_BYTES && header->biClrUsed != 0)
        return (int)header->biClrUsed;
    switch (header->biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

DWORD DibColorTableBytes(const DibHeader* header)
{
    // 256 colours take 1024 bytes, or 768 behind a core header. ParseDibHeader sets biSize to 40
    // for both forms, so afterwards only its wasCore result tells them apart.
    DWORD entry = header->biSize == DIB_CORE_HEADER_BYTES ? 3 : 4;
    return entry * (DWORD)DibNumColors(header);
}

long DibFileHeaderOffset(const BYTE* bytes, size_t available)
{
    if (available < DIB_FILE_HEADER_BYTES || bytes[0] != 'B' || bytes[1] != 'M')
        return -1;
    CByteReader in(bytes, available);
    in.Skip(10);    /* signature, file size, reserved */
    DWORD offset = in.ReadU32();
    // A larger offset could turn negative in a 32-bit long and be mistaken for the failure value.
    return offset > 0x7fffffffu ? -1 : (long)offset;
}

int ParseDibHeader(const BYTE* bytes, size_t available, DibHeader* out, int* wasCore)
{
    memset(out, 0, sizeof *out);
    *wasCore = 0;
    CByteReader in(bytes, available);
    DWORD size = in.ReadU32();
    if (in.Failed())
        return 0;
    if (size == DIB_CORE_HEADER_BYTES && available >= DIB_CORE_HEADER_BYTES) {
        out->biSize = DIB_INFO_HEADER_BYTES;
        out->biWidth = in.ReadU16();
        out->biHeight = in.ReadU16();
        out->biPlanes = in.ReadU16();
        out->biBitCount = in.ReadU16();
        // biClrUsed is still 0 here, so DibNumColors goes by depth: 4 bits give 16, 24 bits give
        // 0.
        out->biClrUsed = out->biClrImportant = (DWORD)DibNumColors(out);
        *wasCore = 1;
        return 1;
    }
    if (size != DIB_INFO_HEADER_BYTES || available < DIB_INFO_HEADER_BYTES)
        return 0;
    out->biSize = size;
    out->biWidth = in.ReadS32();
    out->biHeight = in.ReadS32();
    out->biPlanes = in.ReadU16();
    out->biBitCount = in.ReadU16();
    out->biCompression = in.ReadU32();
    out->biSizeImage = in.ReadU32();
    out->biXPelsPerMeter = in.ReadS32();
    out->biYPelsPerMeter = in.ReadS32();
    out->biClrUsed = in.ReadU32();
    out->biClrImportant = in.ReadU32();
    return 1;
}

/* In full: a row of a wide enough picture is longer than a DWORD counts. */
static uint64_t RowBytes(const DibHeader* header)
{
    uint64_t bits = (uint64_t)header->biBitCount * (uint64_t)(header->biWidth > 0 ? header->biWidth : 0);
    // Rounds up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, which become 256, or 32
    // bytes.
    return ((bits + 31) & ~(uint64_t)31) / 8;
}

DWORD DibStride(const DibHeader* header)
{
    return (DWORD)RowBytes(header);
}

static bool KnownDepth(WORD bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

/* More colours than the depth can index is damage; deep pictures may carry
   an optional table of up to 256 entries. */
static DWORD MaxColours(WORD bitCount)
{
    return bitCount < 8 ? (1u << bitCount) : 256u;
}

int CompleteDibHeader(DibHeader* header)
{
    // Negative heights pass, as they mean rows stored top down; INT32_MIN has no positive 32-bit
    // counterpart.
    if (header->biWidth <= 0 || header->biHeight == 0 || header->biHeight == INT32_MIN ||
        !KnownDepth(header->biBitCount))
        return 0;
    if (header->biClrUsed > MaxColours(header->biBitCount))
        return 0;
    uint64_t rows = (uint64_t)llabs((long long)header->biHeight);
    uint64_t rowBytes = RowBytes(header);
    // With the row bounded first, the product below stays under 2^57 and cannot overflow.
    if (rowBytes > DIB_MAX_IMAGE_BYTES)
        return 0;
    uint64_t required = rowBytes * rows;
    if (required > DIB_MAX_IMAGE_BYTES || header->biSizeImage > DIB_MAX_IMAGE_BYTES)
        return 0;
    bool compressed = header->biCompression == 1 || header->biCompression == 2;
    /* Uncompressed pixels are read whole even when the header claims fewer. */
    if (header->biSizeImage == 0 || (!compressed && header->biSizeImage < required))
        header->biSizeImage = (DWORD)required;
    if (header->biClrUsed == 0)
        header->biClrUsed = (DWORD)DibNumColors(header);
    return 1;
}

// Three bits of red, three of green and two of blue, for k from 0 to 255. Entry 77 gives 160, 32,
// 64.
void FixedPaletteEntry(int k, BYTE* red, BYTE* green, BYTE* blue)
{
    *red = (BYTE)(32 * (k % 8));
    *green = (BYTE)(32 * ((k / 8) % 8));
    *blue = (BYTE)(64 * (k / 64));
}
