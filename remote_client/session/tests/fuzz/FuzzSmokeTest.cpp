// Bounded runs of the fuzz targets with the sanitizers of this tree: random
// inputs and mutations of valid streams, at fixed seeds.
#include "Compressor.h"
#include "LinkFuzzEntries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Builds a decompress input with a single message of 20 to 3019 bytes. Every 17th byte is random
// and the others change only every 30 bytes, so there is something to compress.
std::vector<uint8_t> ValidStream(std::mt19937& random, int level)
{
    CCompressor compressor(8192, level);
    std::vector<uint8_t> message(20 + random() % 3000);
    for (size_t i = 0; i < message.size(); ++i)
        message[i] = (uint8_t)(i % 17 == 0 ? random() : i / 30);
    std::vector<uint8_t> out(8192);
    int n = compressor.Compress(out.data(), message.data(), (int)message.size());
    out.resize(n);
    std::vector<uint8_t> input = {(uint8_t)(level - 1), (uint8_t)n, (uint8_t)(n >> 8)};
    input.insert(input.end(), out.begin(), out.end());
    return input;
}

// Bits are flipped from byte 3 on, so the level and the length stay right and the damage lands in
// the compressed data. There are no expectations: a failure is an abort in the entry or a
// sanitizer report.
TEST(FuzzSmoke, DecompressorOnMutatedStreams)
{
    std::mt19937 random(2024);
    for (int run = 0; run < 4000; ++run) {
        std::vector<uint8_t> input = ValidStream(random, 1 + run % 3);
        int flips = 1 + random() % 4;
        for (int i = 0; i < flips && input.size() > 3; ++i)
            input[3 + random() % (input.size() - 3)] ^= (uint8_t)(1 << (random() % 8));
        if (run % 5 == 0)
            input.resize(1 + random() % input.size());
        RunDecompressInput(input.data(), input.size());
    }
}

TEST(FuzzSmoke, FrameReceiverOnRandomBytes)
{
    std::mt19937 random(7);
    for (int run = 0; run < 1500; ++run) {
        std::vector<uint8_t> input(1 + random() % 3000);
        // A quarter of the bytes are 0x1C and 3 in 16 are 0x1B, the two values the sync consists
        // of. Byte 0 is drawn likewise: 0x1B means CRC, encryption and level 2.
        for (uint8_t& b : input)
            b = (uint8_t)(random() % 4 == 0 ? 0x1C : random() % 4 == 0 ? 0x1B : random());
        RunFrameReceiverInput(input.data(), input.size());
    }
}

} // namespace
