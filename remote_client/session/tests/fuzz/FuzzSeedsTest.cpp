// The kept seeds of the link's fuzz targets, made by our own writers: the
// client's compressor for the decompressor, the test host's frames for the
// frame receiver. Each seed must decode to the messages it was made from;
// the corpus must hold the seeds as the writers make them now, or, with
// LUMA_WRITE_FUZZ_SEEDS set, gets them written.
#include "Compressor.h"
#include "LinkFuzzEntries.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <cstring>
#include <string>

namespace fs = std::filesystem;

namespace {

typedef std::vector<BYTE> Message;

// For a compressed seed, messages leaves out whatever went plain, because the decompress entry
// reports nothing for such a record. A frame seed lists every message it was made from.
struct Seed {
    std::string name;
    std::vector<uint8_t> bytes;
    std::vector<Message> messages;  // what it decodes to
};

// Text that compresses well: each 97 bytes hold 80 of the repeated text and then a run of 17 equal
// bytes, whose value grows by one per row. Rows(600, 1) has the value 1 at 80 to 96 and 2 at 177
// to 193. The text index runs on across rows, so neighbouring rows start at different letters.
Message Rows(int length, unsigned seed)
{
    const char* row = seed % 2 ? "C:\\> dir /w  " : "screen row of text ";
    Message message(length);
    for (int i = 0; i < length; ++i)
        message[i] = (BYTE)(i % 97 < 80 ? row[i % std::strlen(row)] : seed + i / 97);
    return message;
}

// Bytes with no pattern to compress. The standard fixes the output of mt19937 for a given seed, so
// the bytes are the same with every library, which the comparison with the stored corpus needs.
Message Noise(int length, unsigned seed)
{
    std::mt19937 random(seed);
    Message message(length);
    for (BYTE& b : message)
        b = (BYTE)random();
    return message;
}

// Writes the low byte first, as RunDecompressInput reads it: 0x0123 goes out as 0x23, 0x01. A null
// data is fine with length 0, since nothing is read then.
void PutRecord(std::vector<uint8_t>& bytes, uint16_t header, const BYTE* data, int length)
{
    bytes.push_back((uint8_t)header);
    bytes.push_back((uint8_t)(header >> 8));
    bytes.insert(bytes.end(), data, data + length);
}

// Messages through one compressor, as one side of a link sends them.
Seed CompressedSeed(const std::string& name, int level, const std::vector<Message>& messages)
{
    // The entry turns byte 0 back into 1 + byte % 3, so level 3 is stored as 2.
    Seed seed{name, {(uint8_t)(level - 1)}, {}};
    CCompressor compressor(kMaxMessageBytes, level);
    std::vector<BYTE> out(kMaxMessageBytes);
    for (const Message& message : messages) {
        int n = compressor.Compress(out.data(), message.data(), (int)message.size());
        // Only a result shorter than the message counts as compressed. That also keeps n below
        // 8192, the longest message used here, so it fits the 14 length bits and leaves bit 15
        // clear.
        if (n < (int)message.size()) {
            PutRecord(seed.bytes, (uint16_t)n, out.data(), n);
            seed.messages.push_back(message);
        } else {
            // The empty record must stand where the message would have been, so that the
            // decompressor resets at the same point of the stream. The message itself is not
            // expected back.
            PutRecord(seed.bytes, kFuzzPlainMessage, nullptr, 0);  // sent plain: both sides reset
        }
    }
    return seed;
}

std::vector<Seed> DecompressSeeds()
{
    return {
        CompressedSeed("huffman_rows", 1, {Rows(600, 1), Rows(1500, 2), Noise(400, 3), Rows(900, 4)}),
        CompressedSeed("lz_rows_and_runs", 2, {Message(5000, ' '), Rows(3000, 5), Noise(700, 6), Rows(3000, 5)}),
        CompressedSeed("lz_history_slides", 2, {Rows(8192, 7), Rows(8192, 8), Rows(8192, 9), Rows(8192, 10)}),
        CompressedSeed("both_stages", 3, {Rows(2000, 11), Rows(8192, 12), Noise(300, 13), Rows(4000, 14)}),
    };
}

// What the test host writes after the sync's FS, with the link options the
// fuzz entry reads from byte 0.
Seed FrameSeed(const std::string& name, bool crcOn, bool encryptionOn, int level, const std::vector<Message>& messages)
{
    HostOptions options;
    options.crcOn = crcOn;
    options.encryptionOn = encryptionOn;
    options.level = level;
    options.ignoreClientWindow = true;  // nothing answers: send it all
    Bytes wire;
    HostTransport transport;
    transport.read = [](HostByte*, int) { return 0; };
    transport.write = [&wire](const HostByte* b, int n) {
        wire.insert(wire.end(), b, b + n);
        return n;
    };
    // The clock stands at 0 and read never yields a byte, so neither time nor an answer can change
    // what is written. The transport holds a reference to wire, which therefore has to be declared
    // before the host.
    TestHost host(transport, [] { return 0u; }, options);
    host.SendSync();
    const size_t syncBytes = 16 + 1;  // the preamble and the FS, which the fuzz entry sends itself
    for (const Message& message : messages)
        host.QueueMessage(message);
    host.Pump();
    // The same bits that RunFrameReceiverInput takes apart: CRC and encryption on with level 2
    // give 1 + 2 + 8 = 11.
    Seed seed{name, {(uint8_t)((crcOn ? 1 : 0) | (encryptionOn ? 2 : 0) | (level << 2))}, messages};
    seed.bytes.insert(seed.bytes.end(), wire.begin() + syncBytes, wire.end());
    return seed;
}

std::vector<Seed> FrameReceiverSeeds()
{
    return {
        FrameSeed("plain_one_frame_and_two", false, false, 0, {Message(1, 'x'), Rows(1024, 1), Rows(1500, 2)}),
        FrameSeed("crc", true, false, 0, {Rows(300, 3), Noise(1025, 4), Message(8, 'e')}),
        FrameSeed("crc_compressed", true, false, 3, {Rows(3000, 5), Noise(500, 6), Rows(2500, 7)}),
        FrameSeed("crc_scrambled_lz", true, true, 2, {Rows(1200, 8), Message(9, 'a'), Rows(4000, 9)}),
        FrameSeed("huffman", false, false, 1, {Rows(700, 10), Rows(700, 11)}),
    };
}

// LUMA_SOURCE_DIR must be set, as a path cannot be built from a null pointer; CheckCorpus tests
// that before it calls this.
fs::path CorpusFolder(const char* target)
{
    const char* source = std::getenv("LUMA_SOURCE_DIR");
    return fs::path(source) / "remote_client/session/tests/fuzz/corpus" / target;
}

// A file that cannot be opened gives an empty vector, so a missing seed shows up as a mismatch and
// not as an exception.
std::vector<uint8_t> FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The link delivers a plain run of bytes without message borders, so the frame test can only
// compare the messages end to end.
std::vector<BYTE> Joined(const std::vector<Message>& messages)
{
    std::vector<BYTE> all;
    for (const Message& message : messages)
        all.insert(all.end(), message.begin(), message.end());
    return all;
}

// The skip leaves only this function, so a test that calls it twice comes here again for the
// second target. In write mode nothing is compared; the next run without the variable does that.
void CheckCorpus(const char* target, const std::vector<Seed>& seeds)
{
    if (!std::getenv("LUMA_SOURCE_DIR"))
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    const bool write = std::getenv("LUMA_WRITE_FUZZ_SEEDS") != nullptr;
    for (const Seed& seed : seeds) {
        fs::path path = CorpusFolder(target) / seed.name;
        if (write) {
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary).write((const char*)seed.bytes.data(), seed.bytes.size());
        } else {
            EXPECT_TRUE(seed.bytes == FileBytes(path)) << path << " is not what the writer makes now";
        }
    }
}

TEST(LinkFuzzSeeds, DecompressSeedsDecodeToTheirMessages)
{
    for (const Seed& seed : DecompressSeeds()) {
        std::vector<Message> decoded;
        RunDecompressInput(seed.bytes.data(), seed.bytes.size(), &decoded);
        // Messages that went plain are missing from the list, so this catches a seed that has
        // hardly anything left to decode.
        EXPECT_GE(seed.messages.size(), 2u) << seed.name;
        EXPECT_TRUE(seed.messages == decoded) << seed.name;
    }
}

TEST(LinkFuzzSeeds, FrameSeedsDeliverTheirMessages)
{
    for (const Seed& seed : FrameReceiverSeeds()) {
        std::vector<BYTE> delivered;
        RunFrameReceiverInput(seed.bytes.data(), seed.bytes.size(), &delivered);
        EXPECT_EQ(Joined(seed.messages).size(), delivered.size()) << seed.name;
        EXPECT_TRUE(Joined(seed.messages) == delivered) << seed.name;
    }
}

#ifndef _WIN32
TEST(LinkFuzzSeeds, TheCorpusHoldsWhatOurWritersMake)
{
    CheckCorpus("decompress", DecompressSeeds());
    CheckCorpus("frame_receiver", FrameReceiverSeeds());
}
#endif

} // namespace
