/*
 * Checks IsIconImage against the two-image icon from the fixtures, against copies of it with one
 * field damaged or the end cut off, and against patterned bytes. Each damage starts from a fresh
 * good copy, so a refusal comes from that one change.
 */
#include "IconImage.h"

#include <gtest/gtest.h>

#include "ToolbarFixtures.h"

namespace {

using fixtures::Bytes;

// Overwrites four bytes in place, lowest byte first; at + 3 must lie inside the buffer.
void PutU32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (uint8_t)(v >> (8 * i));
}

TEST(IconImage, RealIconPasses)
{
    Bytes icon = fixtures::Icon1086();
    EXPECT_TRUE(IsIconImage(icon.data(), icon.size()));
}

TEST(IconImage, DamagedIconsAreRefused)
{
    const Bytes good = fixtures::Icon1086();
    // Offsets into Icon1086: directory 0, entries 6 and 22, first image 38.
    const struct { const char* what; size_t at; uint32_t value; bool word; } damages[] = {
        {"not an icon type", 2, 2, true},
        {"no images", 4, 0, true},
        {"more entries than the data holds", 4, 70, true},
        {"image longer than the data", 6 + 8, 2000, false},
        {"image beyond the data", 6 + 12, 1000, false},
        {"bitmap header size too large", 38, 5000, false},
        {"huge width", 38 + 4, 0x7FFFFFFF, false},
        {"more rows than the image holds", 38 + 8, 128, false},
        {"compressed bits", 38 + 16, 1, false},
        {"a palette larger than 256 colours", 38 + 32, 100000, false},
    };
    // Offset 1000 still lies inside the 1086 bytes; it is refused because 1000 + 744 = 1744 runs
    // past them.
    for (const auto& d : damages) {
        Bytes icon = good;
        if (d.word) {
            icon[d.at] = (uint8_t)d.value;
            icon[d.at + 1] = (uint8_t)(d.value >> 8);
        } else {
            PutU32(icon, d.at, d.value);
        }
        EXPECT_FALSE(IsIconImage(icon.data(), icon.size())) << d.what;
    }
    // The first image ends at 38 + 744 = 782, so 781 and 1085 each take the last byte of an image.
    for (size_t cut : {0, 5, 6, 37, 38, 781, 1085})
        EXPECT_FALSE(IsIconImage(good.data(), cut)) << "cut at " << cut;
    Bytes junk = fixtures::IconLike(100);
    EXPECT_FALSE(IsIconImage(junk.data(), junk.size()));
}

}  // namespace
