/*
 * Checks the compressor and decompressor against stored bytes, against each other and against the
 * separate decoder in HostCodec. Both ends keep a history and a Huffman model from one message to
 * the next, so the round trips run long sequences through the same objects, and a message sent
 * plain must reset the receivers. The level is a set of stage bits, 1 for Huffman and 2 for LZ.
 * Other tests examine the Huffman tree directly after many updates, and feed malformed or random
 * streams that must be refused or stay within the message limit.
 */
#include "Compressor.h"
#include "Decompressor.h"
#include "GoldenVectors.h"
#include "HostCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// The kind is drawn once for the whole message, so a sequence mixes messages that compress well
// with noise that has to go plain.
std::vector<BYTE> ScreenLikeMessage(std::mt19937& random, int length)
{
    std::vector<BYTE> message(length);
    int kind = random() % 4;
    for (int i = 0; i < length; ++i) {
        switch (kind) {
        case 0: message[i] = (BYTE)random(); break;                                  // noise
        case 1: message[i] = (BYTE)("The quick brown fox jumps. "[i % 27]); break;  // text
        case 2: message[i] = (BYTE)((i / 37) * 11); break;                           // runs
        default: message[i] = (BYTE)((i % 64) ^ (random() % 3 == 0 ? random() : 0)); // rows
        }
    }
    return message;
}

// Checks what coding relies on: weights do not rise with the node number, each inner node weighs
// as much as its two children, and the links agree in both directions. An ASSERT here leaves this
// helper but not the calling test.
void ExpectHuffmanModelIsSound(const HuffmanModel& model)
{
    for (int node = 1; node < HuffmanModel::kNodes; ++node)
        ASSERT_GE(model.Weight(node - 1), model.Weight(node)) << "order broken at " << node;
    for (int node = 0; node < HuffmanModel::kNodes; ++node) {
        if (model.IsLeaf(node)) {
            ASSERT_EQ(node, model.LeafOf(model.Content(node)));
        } else {
            int child = model.Content(node);
            // The root is node 0 and pairs follow it as 1 and 2, 3 and 4, so the first child of a
            // pair has an odd number.
            ASSERT_EQ(1, child & 1);
            ASSERT_EQ(node, model.Parent(child));
            ASSERT_EQ(node, model.Parent(child + 1));
            ASSERT_EQ(model.Weight(node), model.Weight(child) + model.Weight(child + 1));
        }
    }
    // Symbols 256 and 257 are not counted when messages are coded, so they keep weight 1 and stay
    // on the last two nodes through updates and rescales.
    EXPECT_EQ(513, model.LeafOf(256));
    EXPECT_EQ(514, model.LeafOf(257));
    EXPECT_EQ(1u, model.Weight(513));
    EXPECT_EQ(1u, model.Weight(514));
}

TEST(Compression, GoldenRunVector)
{
    CCompressor compressor(8192, 2);
    BYTE out[16];
    ASSERT_EQ(5, compressor.Compress(out, golden::kRunMessage, 9));
    EXPECT_EQ(0, std::memcmp(out, golden::kRunCompressed, 5));
    CDecompressor decompressor(2);
    BYTE back[kMaxMessageBytes];
    ASSERT_EQ(9, decompressor.Decompress(back, golden::kRunCompressed, 5));
    EXPECT_EQ(0, std::memcmp(back, golden::kRunMessage, 9));
}

// Messages through a compressor and a decompressor that keep their state,
// with plain messages resetting the receiver as the link does.
void RoundTrip(int level, int messages, unsigned seed, bool checkModel)
{
    CCompressor compressor(8192, level);
    CDecompressor decompressor(level);
    HostDecoder reference(level);
    std::mt19937 random(seed);
    std::vector<BYTE> packed(kMaxMessageBytes), back(kMaxMessageBytes), refBack(kMaxMessageBytes);
    int compressedCount = 0;
    for (int i = 0; i < messages; ++i) {
        // Lengths run from 9, the shortest that is tried for compression, up to kMaxMessageBytes
        // itself.
        int length = 9 + random() % (kMaxMessageBytes - 8);
        // Every seventh message is short, 9 to 72 bytes, where the stage byte and the end symbol
        // weigh most.
        if (i % 7 == 0)
            length = 9 + random() % 64;
        std::vector<BYTE> message = ScreenLikeMessage(random, length);
        int packedLength = compressor.Compress(packed.data(), message.data(), length);
        if (packedLength < length) {
            ++compressedCount;
            ASSERT_EQ(length, decompressor.Decompress(back.data(), packed.data(), packedLength))
                << "message " << i;
            ASSERT_EQ(0, std::memcmp(back.data(), message.data(), length)) << "message " << i;
            ASSERT_EQ(length, reference.Decode(refBack.data(), packed.data(), packedLength))
                << "reference decoder, message " << i;
            ASSERT_EQ(0, std::memcmp(refBack.data(), message.data(), length));
        } else {
            // A result that is not shorter means the message goes plain and the compressor has
            // started afresh. Without the same resets here, the next compressed message would be
            // decoded with an old history and tree.
            decompressor.ResetHistory();
            decompressor.ResetModel();
            reference.ResetAll();
        }
        if (checkModel && (level & kStageHuffman))
            ExpectHuffmanModelIsSound(decompressor.Model());
    }
    // More than a quarter must really have been compressed, or the test could pass with nearly
    // everything sent plain.
    EXPECT_GT(compressedCount, messages / 4);
}

TEST(Compression, RoundTripLevelHuffman) { RoundTrip(1, 400, 11, true); }
TEST(Compression, RoundTripLevelLz) { RoundTrip(2, 1500, 12, false); }
TEST(Compression, RoundTripLevelBoth) { RoundTrip(3, 600, 13, true); }

TEST(Compression, ModelStaysSoundThroughRescales)
{
    HuffmanModel model;
    std::mt19937 random(5);
    for (int i = 0; i < 200000; ++i) {
        // Two updates in three or more go to 'a', which makes the tree lopsided and the rare codes
        // long. The leaf is looked up afresh each time because an update can move it.
        model.UpdateModel(model.LeafOf(random() % 3 == 0 ? random() % 256 : 'a'));
        if (i % 1000 == 999) {
            model.RescaleIfDue(1000, 10);  // ratio 1000/990 is not due: by code length only
            model.RescaleIfDue(100, 95);   // 100/5 = 20 > 10: due
            ExpectHuffmanModelIsSound(model);
        }
    }
    ExpectHuffmanModelIsSound(model);
}

TEST(Compression, RescaleRatioNeverDividesByZero)
{
    // The ratio is input / (input - output): equal lengths would give a zero divisor, and a longer
    // output a negative one.
    HuffmanModel model;
    model.RescaleIfDue(100, 100);  // input and output of the same length
    model.RescaleIfDue(100, 200);
    model.RescaleIfDue(0, 0);
    ExpectHuffmanModelIsSound(model);
}

TEST(Compression, ShortMessagesAreNeverCompressed)
{
    CCompressor compressor(8192, 3);
    BYTE out[16];
    // Eight equal bytes would fit one run item, five bytes with the stage and flag bytes, so it is
    // the length alone that keeps them plain.
    const BYTE eight[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(8, compressor.Compress(out, eight, 8));
}

TEST(Compression, IncompressibleMessageResetsBothSides)
{
    CCompressor compressor(8192, 2);
    std::mt19937 random(3);
    std::vector<BYTE> noise(3000), out(8192);
    for (BYTE& b : noise)
        b = (BYTE)random();
    EXPECT_EQ(3000, compressor.Compress(out.data(), noise.data(), 3000));
    // The history is back to its two zero bytes: the run vector comes out as from fresh.
    ASSERT_EQ(5, compressor.Compress(out.data(), golden::kRunMessage, 9));
    EXPECT_EQ(0, std::memcmp(out.data(), golden::kRunCompressed, 5));
}

struct HostileCase {
    const char* name;
    int level;
    std::vector<BYTE> stream;
};

// Each stream breaks one rule. Field 0x0010 reaches back 17 bytes while a fresh history holds two.
// The lone byte 0x01 leaves six bits, too few for any code in a fresh tree, whose leaves lie eight
// or nine levels deep.
TEST(Compression, HostileStreamsAreRefused)
{
    const HostileCase cases[] = {
        {"empty stream", 3, {}},
        {"no stage bits", 3, {0x00, 0x41}},
        {"stage not in level", 2, {0x01, 0xFF}},
        {"LZ byte with extra bits", 2, {0x06, 0x00, 0x41}},
        {"match before the history", 2, {0x02, 0x80, 0x00, 0x10, 0x00}},
        {"truncated match", 2, {0x02, 0x80, 0x00, 0x01}},
        {"no end symbol", 1, {0x01}},
        {"output past 8192 by runs", 2, {}},
    };
    for (const HostileCase& c : cases) {
        std::vector<BYTE> stream = c.stream;
        // The long stream is built here, since the table holds just its name. Each item gives 255
        // + 3 = 258 bytes; 31 of them make 7998 and the 32nd would pass 8192.
        if (std::string(c.name) == "output past 8192 by runs") {
            stream = {0x02};
            for (int group = 0; group < 5; ++group) {  // 40 runs of 258 bytes
                stream.push_back(0xFF);
                for (int item = 0; item < 8; ++item) {
                    stream.push_back(255);
                    stream.push_back(0x41);
                    stream.push_back(0xFF);
                }
            }
        }
        // A new decompressor for each case keeps the state left by one refused stream out of the
        // next.
        CDecompressor decompressor(c.level);
        std::vector<BYTE> out(kMaxMessageBytes);
        EXPECT_EQ(CDecompressor::kDecompressError,
                  decompressor.Decompress(out.data(), stream.data(), (int)stream.size()))
            << c.name;
    }
    CDecompressor off(0);
    BYTE out[16];
    const BYTE anything[2] = {0x02, 0x00};
    EXPECT_EQ(CDecompressor::kDecompressError, off.Decompress(out, anything, 2));
}

// 31 runs of 258 bytes and a last run that ends the message at 8192 bytes
// or one past it: the last item alone decides.
TEST(Compression, LastMatchEndsAtTheMessageLimit)
{
    for (int lastRun : {194, 195}) {
        std::vector<BYTE> stream = {0x02};  // LZ stage only
        for (int item = 0; item < 32; ++item) {
            if (item % 8 == 0)
                stream.push_back(0xFF);  // eight matches follow
            // The stored length is the real one less 3, so 194 is written as 191. The totals are
            // 7998 + 194 = 8192 and 7998 + 195 = 8193.
            const int length = item < 31 ? 258 : lastRun;
            stream.insert(stream.end(), {(BYTE)(length - 3), 'r', 0xFF});  // a run of 'r'
        }
        CDecompressor decompressor(2);
        std::vector<BYTE> out(kMaxMessageBytes);
        const int total = 31 * 258 + lastRun;
        const int result = decompressor.Decompress(out.data(), stream.data(), (int)stream.size());
        if (total <= kMaxMessageBytes) {
            EXPECT_EQ(total, result);
            EXPECT_EQ(std::vector<BYTE>(kMaxMessageBytes, 'r'), out);
        } else {
            EXPECT_EQ(CDecompressor::kDecompressError, result) << total << " bytes";
        }
    }
}

TEST(Compression, RandomInputNeverOverruns)
{
    std::mt19937 random(77);
    for (int level = 1; level <= 3; ++level) {
        CDecompressor decompressor(level);
        std::vector<BYTE> out(kMaxMessageBytes);
        for (int i = 0; i < 3000; ++i) {
            std::vector<BYTE> input(1 + random() % 600);
            for (BYTE& b : input)
                b = (BYTE)random();
            // The two low bits are set to the level, so a stream is not turned away merely for
            // naming no stage or one outside the level. The decompressor is kept for all 3000
            // streams and so also runs on from whatever state earlier ones left.
            input[0] = (BYTE)((input[0] & ~3) | level);
            int result = decompressor.Decompress(out.data(), input.data(), (int)input.size());
            ASSERT_LE(result, kMaxMessageBytes);
        }
    }
}

} // namespace
