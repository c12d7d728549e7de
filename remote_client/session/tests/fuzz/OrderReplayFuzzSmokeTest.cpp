// The order replay fuzz target, run by the unit tests at fixed seeds:
// mutations of valid streams from the tests' encoder, and random bytes.
#include "OrderEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// Defined by the order replay fuzz target, which is linked into this test program; the tests here
// call it in place of libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// One stream with many kinds of order, so that mutations start from data that gets past the
// decoder. The target cuts what follows the first byte into three parts by length, if there are at
// least 48 bytes, and not at order borders; all parts run on the same state.
std::vector<uint8_t> ValidStream()
{
    OrderEncoder e;
    e.U8(0x11);    // the target's choice: cache of 262144 bytes, four local fonts
    e.GlyphCache(1, 2, 10, 8, 32, 0).Glyph(1, 'a', 4, 0, 8, 3, 4, {0xAF, 0x90});
    e.Text(1, 0, 15, 0x01, 5, 5, {'a', 'b', 'a'});
    e.AttributeSet(1, 13, 2, 0, 15).Pen(2, 0, 9, 1).SolidBrush(3, 12).SelectBrush(3);
    e.PatBlt(0xF0, 1, 1, 2, 30, 40).Frame(0xF0, 1, 2, 2, 1, 1, 20, 20);
    e.BitsBlt(0xCC, 1, 1, 2, 16, 2, 0, 0, 3, 2, 64, {0xAA, 0x55, 0x0F, 0xF0});
    // The blit above once more, with the complement of 64, which is -65, and no bytes of its own.
    // It has to follow the one that brings the bits; the two Dib calls below are paired the same
    // way.
    e.BitsBlt(0xCC, 1, 1, 2, 16, 2, 0, 0, 3, 2, ~64, {});
    e.Dib(1, 2, 4, 2, 0, 0, 8, 0, 4, 128, {1, 2, 3, 4, 5, 6, 7, 8}).Dib(1, 2, 4, 2, 0, 0, 8, 0, 4, ~128, {});
    e.Primitive(20, 1, 2, {{1, 1}, {9, 1}, {5, 8}}).RowSegments(1, 2, 3, {{1, 4}, {6, 9}});
    e.Palette(20, {1, 2, 3}).ColorTable(36, {7, 248}).Pixel(13, 4, 4, 9).SaveBits(0, 0, 10, 10).RestoreBits();
    e.Cursor(3, 1, 2, 16, 2, 2, 1, 1, {1, 2, 3, 4}, {5, 6, 7, 8}).SelectCursor(3);
    e.PatternBrush(4, 9, std::vector<uint8_t>(32, 0x12)).OpaqueRectColour(5, 1, 2, 3, 4);
    return e.bytes;
}

// Runs the stream once unchanged, then 6000 times with one to six changes. Each run starts from a
// fresh copy, so damage does not add up. A change may also hit byte 0 and so pick another cache
// size or font count.
TEST(OrderReplayFuzzSmoke, MutatedValidStreams)
{
    std::mt19937 random(26);
    const std::vector<uint8_t> valid = ValidStream();
    LLVMFuzzerTestOneInput(valid.data(), valid.size());
    for (int run = 0; run < 6000; ++run) {
        std::vector<uint8_t> input = valid;
        int flips = 1 + random() % 6;
        for (int i = 0; i < flips; ++i) {
            size_t at = random() % input.size();
            input[at] = (random() % 3 == 0) ? uint8_t(random()) : uint8_t(input[at] ^ (1 << (random() % 8)));
        }
        // The length stays at 1 or more, since the target returns at once on an empty input.
        if (run % 4 == 0)
            input.resize(1 + random() % input.size());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
}

TEST(OrderReplayFuzzSmoke, RandomBytes)
{
    std::mt19937 random(1126);
    for (int run = 0; run < 2000; ++run) {
        std::vector<uint8_t> input(1 + random() % 2000);
        for (uint8_t& b : input)
            b = uint8_t(random());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
}

#ifndef _WIN32
// With LUMA_WRITE_FUZZ_SEEDS set the seed is written into the fuzz target's
// corpus; otherwise the corpus must hold it as the encoder makes it now.
TEST(OrderReplayFuzzSmoke, TheCorpusHoldsTheValidStream)
{
    const char* source = std::getenv("LUMA_SOURCE_DIR");
    if (source == nullptr)
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    std::string path = std::string(source) + "/remote_client/session/tests/fuzz/corpus/order_replay/valid_stream.bin";
    const std::vector<uint8_t> valid = ValidStream();
    // The temporary stream is closed at the end of this statement, so the read below sees the new
    // bytes and checks them in write mode too. The folder is not created here; if it is missing,
    // nothing is stored and the comparison fails.
    if (std::getenv("LUMA_WRITE_FUZZ_SEEDS") != nullptr)
        std::ofstream(path, std::ios::binary).write((const char*)valid.data(), (std::streamsize)valid.size());
    std::ifstream in(path, std::ios::binary);
    // Without the extra parentheses around the first argument this line would declare a function.
    std::vector<uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(valid, stored) << path;
}
#endif

} // namespace
