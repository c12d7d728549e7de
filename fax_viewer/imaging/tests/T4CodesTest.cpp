#include "T4Codes.h"

#include <gtest/gtest.h>

// The decode trees have 108 nodes per colour, make-up codes to 2560 and the
// EOL node that loops on fill zeros.
TEST(T4Codes, DecodeTreesHaveTheirShape)
{
    for (int colour = 0; colour < 2; ++colour) {
        EXPECT_EQ(108, T4::TreeNodeCount(colour));
        int node = 0;
        for (int zeros = 0; zeros < 11; ++zeros)
            node = T4::TreeChild(colour, node, 0);
        EXPECT_EQ(node, T4::TreeChild(colour, node, 0));
        EXPECT_EQ(T4::kEolChild, T4::TreeChild(colour, node, 1));
    }
}

// The codes of each colour are a prefix code whose only gap is the space
// of eight leading zeros (the EOL and invalid codes).
TEST(T4Codes, EncodeTablesFormAPrefixCode)
{
    for (int colour = 0; colour < 2; ++colour) {
        const T4::Code* table = T4::EncodeTable(colour);
        double kraft = 0;
        for (int i = 0; i < T4::kEmptyEntry; ++i)
            kraft += 1.0 / (1 << table[i].length);
        for (int run = 1792; run <= 2560; run += 64)
            kraft += 1.0 / (1 << T4::ExtendedMakeUp(run).length);
        EXPECT_DOUBLE_EQ(1.0 - 1.0 / 256, kraft);
        EXPECT_EQ(0, table[T4::kEmptyEntry].length);
    }
}

// Every code looked up gives back its own run and length.
TEST(T4Codes, LookupFindsEveryCode)
{
    for (int colour = 0; colour < 2; ++colour) {
        const T4::Code* table = T4::EncodeTable(colour);
        const T4::Entry* lookup = T4::LookupTable(colour);
        for (int i = 0; i < T4::kEmptyEntry; ++i) {
            int run = i < 64 ? i : (i - 63) * 64;
            const T4::Entry& e = lookup[table[i].bits];
            EXPECT_EQ(run, e.run) << colour << " " << i;
            EXPECT_EQ(table[i].length, e.length);
            EXPECT_EQ(run < 64 ? T4::kTerminating : T4::kMakeUp, e.kind);
        }
        // Eight zeros and a 1 are invalid; eleven zeros and a 1 an EOL.
        EXPECT_EQ(T4::kInvalid, lookup[1 << 8].kind);
        EXPECT_EQ(9, lookup[1 << 8].length);
        EXPECT_EQ(T4::kEol, lookup[1 << 11].kind);
        EXPECT_EQ(12, lookup[1 << 11].length);
        EXPECT_EQ(T4::kZeros, lookup[0].kind);
    }
}

TEST(T4Codes, ModeCodes)
{
    const T4::ModeEntry* modes = T4::ModeTable();
    EXPECT_EQ(T4::kModeV0, modes[0x01].mode);
    EXPECT_EQ(T4::kModePass, modes[0x08].mode);
    EXPECT_EQ(T4::kModeHorizontal, modes[0x04].mode);
    EXPECT_EQ(T4::kModeVL3, modes[0x20].mode);
    EXPECT_EQ(T4::kModeVR3, modes[0x60].mode);
    EXPECT_EQ(T4::kModePrefix, modes[0x00].mode);
    EXPECT_EQ(6, modes[0x40].length);   // 000000 then a 1
    for (int mode = T4::kModeV0; mode <= T4::kModeVL3; ++mode) {
        const T4::Code& code = T4::kVerticalCode[T4::VerticalOffset(mode) + 3];
        EXPECT_EQ(mode, modes[code.bits].mode);
        EXPECT_EQ(code.length, modes[code.bits].length);
    }
}
