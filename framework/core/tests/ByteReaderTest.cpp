#include "ByteReader.h"

#include <gtest/gtest.h>

namespace {

const uint8_t kRecord[] = {
    0x42,                       // U8
    0x34, 0x12,                 // U16 0x1234
    0xFE, 0xFF,                 // S16 -2
    0x78, 0x56, 0x34, 0x12,     // U32 0x12345678
    0xFF, 0xFF, 0xFF, 0x80,     // S32 0x80FFFFFF
    'a', 'b', 'c',              // bytes
};

TEST(ByteReader, ReadsLittleEndianFieldsInOrder)
{
    CByteReader in(kRecord, sizeof kRecord);
    EXPECT_EQ(0x42, in.ReadU8());
    EXPECT_EQ(0x1234, in.ReadU16());
    EXPECT_EQ(-2, in.ReadS16());
    EXPECT_EQ(0x12345678u, in.ReadU32());
    EXPECT_EQ(int32_t(0x80FFFFFFu), in.ReadS32());
    char text[3];
    EXPECT_TRUE(in.ReadBytes(text, 3));
    EXPECT_EQ(0, memcmp(text, "abc", 3));
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(sizeof kRecord, in.Position());
    EXPECT_EQ(0u, in.Remaining());
}

// A field that does not fit reads as zero, moves nothing, and every later
// read fails too, even one that would fit on its own.
TEST(ByteReader, ShortFieldFailsOnceAndStaysFailed)
{
    struct Case { size_t size; size_t skip; int width; };
    const Case cases[] = {{0, 0, 1}, {1, 0, 2}, {3, 0, 4}, {5, 2, 4}, {4, 3, 2}};
    for (const Case& c : cases) {
        CByteReader in(kRecord, c.size);
        EXPECT_TRUE(in.Skip(c.skip));
        uint32_t value = c.width == 1 ? in.ReadU8() : c.width == 2 ? in.ReadU16() : in.ReadU32();
        EXPECT_EQ(0u, value) << c.size << " " << c.width;
        EXPECT_TRUE(in.Failed());
        EXPECT_EQ(c.skip, in.Position());
        EXPECT_FALSE(in.Has(0));
        EXPECT_EQ(0, in.ReadU8());
    }
}

TEST(ByteReader, ShortCopyLeavesZerosAndHugeSkipFails)
{
    CByteReader in(kRecord, 2);
    uint8_t out[4] = {9, 9, 9, 9};
    EXPECT_FALSE(in.ReadBytes(out, sizeof out));
    for (uint8_t b : out)
        EXPECT_EQ(0, b);

    CByteReader far(kRecord, sizeof kRecord);
    far.ReadU8();
    EXPECT_FALSE(far.Skip(SIZE_MAX));     // no wrap-around of the position
    EXPECT_TRUE(far.Failed());
    EXPECT_EQ(1u, far.Position());
}

TEST(ByteReader, HasNeverMovesNorFails)
{
    CByteReader in(kRecord, 4);
    EXPECT_TRUE(in.Has(4));
    EXPECT_FALSE(in.Has(5));
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(0u, in.Position());
}

}  // namespace
