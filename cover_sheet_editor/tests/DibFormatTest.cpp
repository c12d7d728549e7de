/*
 * Checks how picture headers are parsed, completed and refused, and what the fixed palette holds.
 * Header bytes are built field by field and go through ParseDibHeader first; CompleteDibHeader
 * then works on the parsed copy, filling in the image size or refusing the values. Refusals in the
 * table tests therefore come from the second step, since Parsed expects the first to succeed.
 */
#include "DibFormat.h"
#include "CvrFixture.h"

#include <gtest/gtest.h>

namespace {

// A 40-byte info header, field by field.
std::vector<BYTE> InfoHeader(int width, int height, int bits, uint32_t sizeImage, uint32_t colours)
{
    CvrBytes h;
    h.U32(40).U32((uint32_t)width).U32((uint32_t)height)
        .U16(1)            // planes
        .U16(bits)
        .U32(0)            // uncompressed
        .U32(sizeImage)
        .U32(2835).U32(2835)
        .U32(colours)      // colours used
        .U32(0);           // important
    return h.bytes;
}

// EXPECT is used because ASSERT cannot return from a function with a result. After a failed parse
// the test carries on with whatever the header holds.
DibHeader Parsed(const std::vector<BYTE>& bytes)
{
    DibHeader header;
    int core = -1;
    EXPECT_EQ(1, ParseDibHeader(bytes.data(), bytes.size(), &header, &core));
    return header;
}

TEST(DibFormat, ColourCountFollowsTheDepth)
{
    // A non-zero used count wins over the depth: 8 bits with 200 used gives 200 colours and 800
    // table bytes, and even 24 bits with 12 used gives 12.
    struct { int bits; uint32_t used; int expected; } cases[] = {
        {1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {8, 200, 200}, {24, 0, 0}, {16, 0, 0}, {32, 0, 0}, {24, 12, 12}};
    for (auto& c : cases) {
        DibHeader header = Parsed(InfoHeader(10, 10, c.bits, 0, c.used));
        EXPECT_EQ(c.expected, DibNumColors(&header)) << c.bits;
        EXPECT_EQ(4u * c.expected, DibColorTableBytes(&header)) << c.bits;
    }
}

TEST(DibFormat, CoreHeaderIsWidened)
{
    CvrBytes core;
    // The short form has no colour count, so 4 bits must come out as 16 used and 16 important. The
    // image size stays 0 until the header is completed.
    core.U32(12).U16(33).U16(7).U16(1).U16(4);
    DibHeader header;
    int wasCore = 0;
    ASSERT_EQ(1, ParseDibHeader(core.bytes.data(), core.bytes.size(), &header, &wasCore));
    EXPECT_EQ(1, wasCore);
    EXPECT_EQ(40u, header.biSize);
    EXPECT_EQ(33, header.biWidth);
    EXPECT_EQ(7, header.biHeight);
    EXPECT_EQ(4, header.biBitCount);
    EXPECT_EQ(16u, header.biClrUsed);
    EXPECT_EQ(16u, header.biClrImportant);
    EXPECT_EQ(0u, header.biSizeImage);
    ASSERT_EQ(1, CompleteDibHeader(&header));
    EXPECT_EQ(20u * 7, header.biSizeImage);   // (4 x 33 + 31) & ~31 = 160 bits a row

    CvrBytes odd;
    odd.U32(64).U32(0).U32(0).U32(0);
    EXPECT_EQ(0, ParseDibHeader(odd.bytes.data(), odd.bytes.size(), &header, &wasCore));
}

TEST(DibFormat, FileHeaderGivesThePixelOffset)
{
    CvrBytes file;
    file.Raw("BM").U32(1000).U16(0).U16(0).U32(62);
    EXPECT_EQ(62, DibFileHeaderOffset(file.bytes.data(), file.bytes.size()));
    file.bytes[0] = 'X';
    EXPECT_EQ(-1, DibFileHeaderOffset(file.bytes.data(), file.bytes.size()));
    EXPECT_EQ(-1, DibFileHeaderOffset(file.bytes.data(), 13));
}

TEST(DibFormat, HeadersAreCheckedBeforeUse)
{
    // A claimed size of 1 is raised to the computed 10000. At 1 bit, 100 pixels round up to 128
    // bits, or 16 bytes a row. The count 0x40000000 times 4 bytes is 2^32, which would wrap to an
    // empty table in 32 bits.
    struct { const char* what; int width, height, bits; uint32_t sizeImage, used; int ok; uint32_t size; } cases[] = {
        {"plain", 100, 100, 8, 0, 0, 1, 100 * 100},
        {"size image too small", 100, 100, 8, 1, 0, 1, 100 * 100},
        {"top-down", 100, -100, 1, 0, 0, 1, 16 * 100},
        {"colours beyond the depth", 10, 10, 8, 0, 0x40000000, 0, 0},
        {"17 colours at 4 bits", 10, 10, 4, 0, 17, 0, 0},
        {"zero width", 0, 10, 8, 0, 0, 0, 0},
        {"zero height", 10, 0, 8, 0, 0, 0, 0},
        {"odd depth", 10, 10, 7, 0, 0, 0, 0},
        {"huge", 100000, 100000, 24, 0, 0, 0, 0},
        {"huge claimed size", 10, 10, 24, 0xfffffff0u, 0, 0, 0},
    };
    for (auto& c : cases) {
        DibHeader header = Parsed(InfoHeader(c.width, c.height, c.bits, c.sizeImage, c.used));
        ASSERT_EQ(c.ok, CompleteDibHeader(&header)) << c.what;
        if (c.ok) {
            EXPECT_EQ(c.size, header.biSizeImage) << c.what;
        }
    }
}

// Rows of these widths are 2^32 + 4 bytes or 2^32 bytes long: cut to 32
// bits they would be 4 or 0 bytes, and a tiny pixel block would pass.
TEST(DibFormat, RowsLongerThanThirtyTwoBitsCountAreRefused)
{
    // At 24 bits, 1431655766 x 3 is 2^32 + 2, rounded up to 2^32 + 4. A height of 1 leaves the row
    // length alone to cause the refusal.
    struct { int width, bits; } cases[] = {{0x40000001, 32}, {1431655766, 24}, {0x7fffffff, 16}};
    for (auto& c : cases) {
        DibHeader header = Parsed(InfoHeader(c.width, 1, c.bits, 0, 0));
        EXPECT_EQ(0, CompleteDibHeader(&header)) << c.bits;
    }
}

TEST(DibFormat, FixedPaletteRunsRedFastest)
{
    BYTE r, g, b;
    FixedPaletteEntry(0, &r, &g, &b);
    EXPECT_EQ(0, r + g + b);
    // Entry 9 is 1 + 8, one step of red and one of green, each worth 32. Entry 255 has both at 7
    // steps, 224, and blue at its highest, 192.
    FixedPaletteEntry(9, &r, &g, &b);
    EXPECT_EQ(32, r);
    EXPECT_EQ(32, g);
    EXPECT_EQ(0, b);
    FixedPaletteEntry(255, &r, &g, &b);
    EXPECT_EQ(224, r);
    EXPECT_EQ(224, g);
    EXPECT_EQ(192, b);
}

} // namespace
