#include "Crc16.h"
#include "Crc32.h"
#include "GoldenVectors.h"
#include "Scrambler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

const BYTE* CheckText() { return reinterpret_cast<const BYTE*>(golden::kCheckText); }

TEST(Crc16, CheckValueOfTheDigits)
{
    EXPECT_EQ(golden::kCrc16Check, Crc16Update(CheckText(), 9, 0));
}

TEST(Crc16, RunningValueEqualsOneCall)
{
    WORD split = Crc16Update(CheckText(), 4, 0);
    EXPECT_EQ(golden::kCrc16Check, Crc16Update(CheckText() + 4, 5, split));
}

TEST(Crc32, CheckValueWithoutFinalXor)
{
    EXPECT_EQ(golden::kCrc32Check, Crc32Update(CheckText(), 9, 0));
}

TEST(Crc32, ZeroIdBecomesAllOnes)
{
    const BYTE zeros[4] = {0, 0, 0, 0};
    EXPECT_EQ(0u, Crc32Update(zeros, 4, 0));  // initial 0 with no XOR: zeros give 0
    EXPECT_EQ(0xFFFFFFFFu, NonZeroId(Crc32Update(zeros, 4, 0)));
    EXPECT_EQ(golden::kCrc32Check, NonZeroId(golden::kCrc32Check));
}

// A zero byte scrambles to the key itself: the first output byte is the
// starting value the host and the address book files rely on.
TEST(Scrambler, AZeroByteScramblesToTheStartingKey)
{
    BYTE zero = 0;
    ScrambleBytes(&zero, nullptr, 1);
    EXPECT_EQ(golden::kScrambleSeed, zero);
    BYTE back = 0;
    DescrambleBytes(&zero, &back, 1);
    EXPECT_EQ(0, back);
}

TEST(Scrambler, GoldenBytes)
{
    BYTE out[4];
    ScrambleBytes(golden::kScramblePlain, out, 4);
    EXPECT_EQ(0, std::memcmp(out, golden::kScrambled, 4));
    EXPECT_EQ(golden::kScramblePlain[0] ^ golden::kScrambleSeed, out[0]);
    EXPECT_NE(out[0], out[1]);  // a run does not stay a run
}

TEST(Scrambler, RoundTripEveryLengthInPlaceAndToSecondBuffer)
{
    for (int length = 0; length <= 300; ++length) {
        std::vector<BYTE> plain(length + 1), copy, second(length + 1, 0xEE);
        for (int i = 0; i < length; ++i)
            plain[i] = (BYTE)(i * 7 + length);
        copy = plain;
        ScrambleBytes(copy.data(), nullptr, length);
        ScrambleBytes(plain.data(), second.data(), length);
        ASSERT_EQ(0, std::memcmp(copy.data(), second.data(), length)) << length;
        EXPECT_EQ(0xEE, second[length]) << "wrote past the end";
        DescrambleBytes(copy.data(), nullptr, length);
        ASSERT_EQ(0, std::memcmp(copy.data(), plain.data(), length)) << length;
        BYTE* same = second.data();
        DescrambleBytes(same, same, length);
        ASSERT_EQ(0, std::memcmp(same, plain.data(), length)) << length;
    }
}

// Descrambling takes many bytes at a time where the processor allows: it
// must give what the byte-by-byte rule gives, at any length and alignment,
// to a second buffer without writing past it.
TEST(Scrambler, DescrambleMatchesTheByteRuleAtEveryOffset)
{
    std::vector<BYTE> stored(1200);
    unsigned seed = 12345;
    for (BYTE& b : stored)
        b = (BYTE)((seed = seed * 1103515245u + 12345u) >> 16);
    for (int offset = 0; offset < 4; ++offset) {
        for (int length : {15, 16, 17, 31, 32, 33, 63, 64, 65, 1040, 1100}) {
            std::vector<BYTE> expected(length);
            BYTE key = golden::kScrambleSeed;
            for (int i = 0; i < length; ++i) {
                expected[i] = (BYTE)(stored[offset + i] ^ key);
                key = (BYTE)(key + stored[offset + i]);
            }
            std::vector<BYTE> out(length + 1, 0xEE);
            DescrambleBytes(stored.data() + offset, out.data(), length);
            ASSERT_EQ(expected, std::vector<BYTE>(out.begin(), out.begin() + length)) << offset << "/" << length;
            EXPECT_EQ(0xEE, out[length]);
        }
    }
}

TEST(Scrambler, KeyRestartsOnEveryCall)
{
    BYTE whole[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    BYTE halves[8];
    std::memcpy(halves, whole, 8);
    ScrambleBytes(whole, nullptr, 8);
    ScrambleBytes(halves, nullptr, 4);
    ScrambleBytes(halves + 4, nullptr, 4);
    EXPECT_EQ(0, std::memcmp(whole, halves, 4));
    EXPECT_NE(0, std::memcmp(whole + 4, halves + 4, 4));
}

} // namespace
