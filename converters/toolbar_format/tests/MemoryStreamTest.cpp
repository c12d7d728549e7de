/*
 * Checks the two edges of the in-memory streams that callers rely on: when the source reports its
 * end, and how the sink behaves once it is full.
 */
#include "MemoryStream.h"

#include <gtest/gtest.h>

namespace {

TEST(MemorySource, EndIsSetByAShortReadOnly)
{
    MemorySource in({1, 2, 3});
    uint8_t buffer[4] = {};
    EXPECT_EQ(3u, in.Read(buffer, 3));
    EXPECT_FALSE(in.AtEnd());   // positioned at the end, not yet past it
    EXPECT_EQ(0u, in.Read(buffer, 1));
    EXPECT_TRUE(in.AtEnd());
}

TEST(MemorySink, CapacityCutsTheWriteShort)
{
    MemorySink out(5);
    EXPECT_EQ(3u, out.Write("abc", 3));
    // Two bytes of room are left, so "de" is kept.
    EXPECT_EQ(2u, out.Write("defg", 4));
    EXPECT_EQ(0u, out.Write("h", 1));
    EXPECT_EQ(std::vector<uint8_t>({'a', 'b', 'c', 'd', 'e'}), out.Bytes());
}

}  // namespace
