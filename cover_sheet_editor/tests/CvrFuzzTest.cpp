// The fuzz targets' seeds and every input a fuzzer stopped on, replayed
// through the same entry points; and the seeds themselves, which are what
// this editor's writer makes.
#include "CoverSheetFile.h"
#include "DibFormat.h"
#include "CvrFixture.h"
#include "CvrFuzzEntries.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// An empty string is the one result the tests here accept from an entry point.
typedef std::string (*FuzzEntry)(const uint8_t* data, size_t size);

// The minimum input count makes a missing or emptied corpus folder fail, where a loop over nothing
// would pass.
struct FuzzTarget {
    const char* folder;
    FuzzEntry run;
    int leastInputs;
};

const FuzzTarget kTargets[] = {
    {"cvr", RunCvrFuzzInput, 3},
    {"dib", RunDibFuzzInput, 3},
};

// Gives an empty path when the variable is unset, so both tests skip themselves before they call
// it.
fs::path CorpusFolder(const char* name)
{
    const char* source = std::getenv("LUMA_SOURCE_DIR");
    return source ? fs::path(source) / "cover_sheet_editor/fuzz/corpus" / name : fs::path();
}

std::vector<BYTE> FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CvrFuzzReplay, SeedsAndFoundInputsAreHandledSoundly)
{
    if (!std::getenv("LUMA_SOURCE_DIR"))
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    for (const FuzzTarget& target : kTargets) {
        int inputs = 0;
        // With the error code, a missing folder gives an empty iteration instead of an exception,
        // and the count check after the loop reports it.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(CorpusFolder(target.folder), error)) {
            std::vector<BYTE> bytes = FileBytes(entry.path());
            // EXPECT lets the remaining inputs run after a failure, and the path tells which one
            // failed.
            EXPECT_EQ("", target.run(bytes.data(), bytes.size())) << entry.path();
            ++inputs;
        }
        EXPECT_GE(inputs, target.leastInputs) << target.folder;
    }
}

#ifndef _WIN32
const std::string kNotes = ";Dorvane Plus Fax Cover Sheet";

// What the writer makes of a sheet read from the fixture's bytes.
std::vector<BYTE> Rewritten(const CvrBytes& file)
{
    CvrHeader header;
    int result = -1;
    EXPECT_EQ(1, ParseCoverSheet(file.bytes.data(), file.bytes.size(), nullptr, &g_CoverSheet,
                                 &header, &result));
    std::vector<BYTE> bytes;
    BuildCoverSheetBytes(&g_CoverSheet, &header, bytes);
    return bytes;
}

// Makes an uncompressed picture with a 40-byte header, with or without the 14-byte file header in
// front. For 9 x 3 at 1 bit, a row is (9 + 31) / 32 * 4 = 4 bytes and the pixels take 12. With two
// colours the pixels start at 14 + 40 + 8 = 62 and the file is 74 bytes long.
std::vector<BYTE> InfoBitmap(int width, int height, int bits, bool fileHeader)
{
    // Above 8 bits no colour table is written.
    int colours = bits <= 8 ? 1 << bits : 0;
    int stride = (width * bits + 31) / 32 * 4;
    // A negative height marks a top-down picture. The size needs its magnitude, while the header
    // field keeps the sign.
    int pixels = stride * (height < 0 ? -height : height);
    CvrBytes b;
    if (fileHeader)
        b.Raw("BM").U32(14 + 40 + 4 * colours + pixels).U32(0).U32(14 + 40 + 4 * colours);
    b.U32(40).U32((uint32_t)width).U32((uint32_t)height).U16(1).U16(bits).U32(0)
        .U32((uint32_t)pixels).U32(2835).U32(2835).U32(0).U32(0);
    for (int c = 0; c < colours; ++c)
        b.U8(c).U8(255 - c).U8(c * 3).U8(0);
    // U8 keeps the low byte, so the pattern simply wraps once i * 7 passes 255.
    for (int i = 0; i < pixels; ++i)
        b.U8(i * 7);
    return b.bytes;
}

// Makes a picture with the 12-byte header, whose sizes are words and whose colours take three
// bytes, not four. The table is written for any depth, so this suits 8 bits and below. A 5 x 2
// picture at 4 bits has 4-byte rows and totals 12 + 48 + 8 = 68 bytes.
std::vector<BYTE> CoreBitmap(int width, int height, int bits)
{
    int colours = 1 << bits;
    CvrBytes b;
    b.U32(12).U16(width).U16(height).U16(1).U16(bits);
    for (int c = 0; c < colours; ++c)
        b.U8(c).U8(c).U8(255 - c);
    b.bytes.resize(b.bytes.size() + (width * bits + 31) / 32 * 4 * height, 0x5a);
    return b.bytes;
}

// What a seed must be, whichever way the test runs: a sheet with these
// objects, or a picture header with these values.
struct SeedShape {
    // The seed's folder decides which half is compared: the counts and the older flag for "cvr",
    // the remaining values for "dib".
    int texts, varTexts, boxes, bitmaps, metafiles;
    bool older;
    int width, height, bits;
    bool core;
};

// Builds the seeds in memory and checks each against its shape, so a wrong seed is noticed even
// when the corpus is being rewritten.
class CvrFuzzSeeds : public EditorTest {
protected:
    struct Seed {
        const char* folder;
        const char* name;
        std::vector<BYTE> bytes;
        std::vector<BYTE> fixture;   // the bytes written field by field; empty for pictures
        SeedShape shape;
    };

    std::vector<Seed> Seeds()
    {
        CvrBytes empty;
        empty.Header(kNotes, kCurrentSignature).Counts(2156, 0, 0, 0, 0, 0, 250);
        // Holds each kind of object, in the order of the counts. The lengths add up to 86 + 79 +
        // 67 + 216 + 18 + 270 + 269 = 1005 bytes, and a new record needs its count raised as well.
        CvrBytes everyKind;
        everyKind.Header(kNotes, kCurrentSignature)
            .Counts(2744, 2, 1, 1, 1, 1, 251)
            .Append(SampleText("Hello\r\nworld"))
            .Append(SampleText(""))
            .Append(SampleVarText())
            .Append(SampleBox())
            .Append(SampleBitmap("logo.bmp"))
            .Append(SampleMetafile("D:\\art\\seal.wmf"));
        // The writer makes no older files: this one is the fixture's bytes.
        CvrBytes older;
        older.Header(kNotes, Signature("200", 'V'))
            .Counts(2292, 1, 0, 1, 0, 0, 252)
            .Append(SampleOlderText("An older text"))
            .Append(SampleBox());
        // The first two sheets pass through the reader and writer, and their fixture bytes stay
        // beside them for comparison. The older sheet lists the same bytes twice, so that
        // comparison holds by construction.
        return {
            {"cvr", "empty_letter.cvr", Rewritten(empty), empty.bytes, {0, 0, 0, 0, 0, false, 0, 0, 0, false}},
            {"cvr", "every_kind_legal.cvr", Rewritten(everyKind), everyKind.bytes, {2, 1, 1, 1, 1, false, 0, 0, 0, false}},
            {"cvr", "older_a4.cvr", older.bytes, older.bytes, {1, 0, 1, 0, 0, true, 0, 0, 0, false}},
            {"dib", "info_1bit.bmp", InfoBitmap(9, 3, 1, true), {}, {0, 0, 0, 0, 0, false, 9, 3, 1, false}},
            {"dib", "info_8bit_top_down.bmp", InfoBitmap(3, -2, 8, true), {}, {0, 0, 0, 0, 0, false, 3, -2, 8, false}},
            {"dib", "info_24bit_bare.dib", InfoBitmap(2, 2, 24, false), {}, {0, 0, 0, 0, 0, false, 2, 2, 24, false}},
            {"dib", "core_4bit.dib", CoreBitmap(5, 2, 4), {}, {0, 0, 0, 0, 0, false, 5, 2, 4, true}},
        };
    }

    // The seed is the sheet or picture its shape says, and its target
    // handles it soundly.
    void ExpectShape(const Seed& seed)
    {
        // An ASSERT that fails below leaves only this function; the calling test still goes on to
        // write or compare the seed.
        const SeedShape& want = seed.shape;
        if (std::string(seed.folder) == "cvr") {
            EXPECT_EQ(seed.fixture, seed.bytes) << "the writer's bytes differ from the format's";
            CvrHeader header;
            // Starting at -1 keeps a result that was never set from passing as 0.
            int result = -1;
            ASSERT_EQ(1, ParseCoverSheet(seed.bytes.data(), seed.bytes.size(), nullptr, &g_CoverSheet,
                                         &header, &result));
            // An older file still parses with 1; only this separate result tells it from a current
            // one.
            EXPECT_EQ(want.older ? CVR_OLDER_FILE : 0, result);
            EXPECT_EQ(want.texts, g_CoverSheet.textCount);
            EXPECT_EQ(want.varTexts, g_CoverSheet.varTextCount);
            EXPECT_EQ(want.boxes, g_CoverSheet.boxCount);
            EXPECT_EQ(want.bitmaps, g_CoverSheet.bitmapCount);
            EXPECT_EQ(want.metafiles, g_CoverSheet.metafileCount);
            // The objects are released only after their counts have been compared, and before the
            // fuzz entry gets the same bytes.
            FreeCoverSheetObjects(&g_CoverSheet);
            EXPECT_EQ("", RunCvrFuzzInput(seed.bytes.data(), seed.bytes.size()));
            return;
        }
        // Only the sign of the offset matters here: negative means a bare picture whose header
        // starts at byte 0, otherwise the file header is skipped first.
        long offset = DibFileHeaderOffset(seed.bytes.data(), seed.bytes.size());
        size_t start = offset < 0 ? 0 : DIB_FILE_HEADER_BYTES;
        DibHeader header;
        int wasCore = -1;
        ASSERT_EQ(1, ParseDibHeader(seed.bytes.data() + start, seed.bytes.size() - start, &header, &wasCore));
        ASSERT_EQ(1, CompleteDibHeader(&header));
        EXPECT_EQ(want.width, header.biWidth);
        EXPECT_EQ(want.height, header.biHeight);
        EXPECT_EQ(want.bits, header.biBitCount);
        EXPECT_EQ(want.core, wasCore != 0);
        EXPECT_EQ("", RunDibFuzzInput(seed.bytes.data(), seed.bytes.size()));
    }
};

// With LUMA_WRITE_FUZZ_SEEDS set the seeds are written into the corpus;
// otherwise the corpus must hold them as the writer makes them now. Either
// way each seed must be the sheet or the picture it stands for.
TEST_F(CvrFuzzSeeds, TheCorpusHoldsWhatTheWriterMakes)
{
    if (!std::getenv("LUMA_SOURCE_DIR"))
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    // Being set is enough; the variable's value is not looked at.
    bool write = std::getenv("LUMA_WRITE_FUZZ_SEEDS") != nullptr;
    for (const Seed& seed : Seeds()) {
        SCOPED_TRACE(seed.name);
        ExpectShape(seed);
        fs::path path = CorpusFolder(seed.folder) / seed.name;
        if (write) {
            fs::create_directories(path.parent_path());
            // The temporary stream closes at the end of this statement, so the comparison below
            // reads a finished file. When writing, that comparison confirms the bytes reached the
            // disk.
            std::ofstream(path, std::ios::binary).write((const char*)seed.bytes.data(), seed.bytes.size());
        }
        EXPECT_EQ(seed.bytes, FileBytes(path)) << path;
    }
}
#endif

} // namespace
