#include "Fax1DFormat.h"
#include "Fax2DDataFilter.h"
#include "Fax2DFormat.h"
#include "FaxDataFilter.h"
#include "ReferenceDecoder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {


// A one-line page as our writer gives it.
std::string OneLinePage(const std::vector<int>& entries, int width = 1728)
{
    return EncodeLines({entries}, width, false);
}

typedef CodecReader<CFaxDataFilter, CFax1DFormat> Reader;

}  // namespace

// Golden pages, bit by bit from the code tables: make-up 1728 is
// 010011011, white 0 is 00110101, white 63 is 00110100; an EOL's final 1 is
// always bit 7 of a byte.
TEST(FaxDataFilter, GoldenPages)
{
    struct Case { const char* name; LineList lines; const char* bytes; };
    const Case cases[] = {
        {"empty page", {}, "00 80 | 00 80 00 80 00 80 00 80 00 80"},
        {"one white line", {{0, 1728}},
         "00 80 | b2 59 01 00 80 | 00 80 00 80 00 80 00 80 00 80"},
        {"white run of 1791", {{0, 1791}},
         "00 80 | b2 59 00 00 80 | 00 80 00 80 00 80 00 80 00 80"},
        // white 0 (00110101), black 2 (11), white 1726 = 1664 (011000)
        // + 62 (00110011): 24 bits, so the EOL needs no fill bits.
        {"line starting black", {{0, 0, 2, 1728}},
         "00 80 | ac 1b cc 00 80 | 00 80 00 80 00 80 00 80 00 80"},
    };
    for (const Case& c : cases) {
        int width = c.lines.empty() ? 1728 : c.lines[0].back();
        EXPECT_EQ(ToHex(Hex(c.bytes)), ToHex(EncodeLines(c.lines, width, false))) << c.name;
    }
}

TEST(FaxDataFilter, WhiteLineIsTwoEntries)
{
    Reader r(OneLinePage({0, 1728}));
    ASSERT_TRUE(r.codec.ReadLine());
    EXPECT_EQ((std::vector<int>{0, 1728}), r.Line());
    EXPECT_EQ(0, r.codec.m_nLine);
    EXPECT_FALSE(r.codec.ReadLine());
    EXPECT_TRUE(r.codec.IsEndOfPage());
}

// Runs of 1792 and more take the extended make-up codes, which every T.4
// decoder knows; 2560 repeats for longer runs.
TEST(FaxDataFilter, LongRunsUseExtendedMakeUpCodes)
{
    for (int width : {1792, 1855, 1856, 2560, 2623, 2624, 5000, 9000}) {
        LineList lines = {{0, width}, {0, 7, width}, {0, 0, width - 1, width}};
        std::string data = EncodeLines(lines, width, false);
        EXPECT_EQ(lines, DecodeAll(data, width, false)) << width;
        EXPECT_EQ(lines, ReferenceDecoder(data, width, false).AllLines()) << width;
    }
    // White 1792 is 00000001000 then white 0 (00110101): 19 bits, five
    // fill bits, no make-up 1728 before it.
    EXPECT_EQ(ToHex(Hex("00 80 | 80 60 05 00 80")),
              ToHex(EncodeLines({{0, 1792}}, 1792, false).substr(0, 7)));
}

TEST(FaxDataFilter, RoundTripEveryPageKindMatchesTheReference)
{
    for (PageKind kind : {PageKind::Blank, PageKind::Text, PageKind::Dense,
                          PageKind::LeftBorder, PageKind::FullLines, PageKind::Random}) {
        PageImage page = MakePage(kind, 1728, 60, 3);
        std::string data = EncodePage(page, false);
        LineList lines = DecodeAll(data, 1728, false);
        EXPECT_EQ(PageLines(page), lines) << PageKindName(kind);
        EXPECT_EQ(lines, ReferenceDecoder(data, 1728, false).AllLines()) << PageKindName(kind);
    }
}

// Data from other writers: EOLs anywhere in a byte, no RTC, no EOL after
// the last line. Built from the printed codes of the reference tables.
TEST(FaxDataFilter, UnalignedEolsAndAMissingLastEol)
{
    // Bit strings in stream order: EOL, white 4 (1011), black 3 (10),
    // white 1721 = 1664 (011000) + 57 (01011010), EOL, white 1728 + 0, and
    // no EOL at the end.
    std::string bits = std::string("000000000001") + "1011" + "10" + "011000" + "01011010" +
                       "000000000001" + "010011011" + "00110101";
    std::string data = BitsToBytes(bits);
    LineList expected = {{0, 4, 7, 1728}, {0, 1728}};
    EXPECT_EQ(expected, DecodeAll(data, 1728, false));
    EXPECT_EQ(expected, ReferenceDecoder(data, 1728, false).AllLines());

    Reader r(data);
    EXPECT_EQ(2, r.codec.GetLineCount());
    ASSERT_TRUE(r.codec.SeekLine(1));
    ASSERT_TRUE(r.codec.ReadLine());
    EXPECT_EQ(expected[1], r.Line());
    ASSERT_TRUE(r.codec.SeekLine(0));
    ASSERT_TRUE(r.codec.ReadLine());
    EXPECT_EQ(expected[0], r.Line());
    // A seek past the end counts the last line too, which a seek then finds.
    EXPECT_FALSE(r.codec.SeekLine(3));
    ASSERT_TRUE(r.codec.SeekLine(1));
    ASSERT_TRUE(r.codec.ReadLine());
    EXPECT_EQ(expected[1], r.Line());
}

TEST(FaxDataFilter, OnlyEolsIsAPageWithoutLines)
{
    Reader r(Hex("00 80 00 80 00 80 00 80 00 80 00 80 00 80"));
    EXPECT_EQ(0, r.codec.GetLineCount());
    EXPECT_FALSE(r.codec.ReadLine());
    EXPECT_EQ(-1, r.codec.m_nLine);
}

// Eight zeros and a 1 inside a line are an invalid code: dropped, and
// decoding goes on with the same colour.
TEST(FaxDataFilter, InvalidCodeIsDropped)
{
    // EOL, white 4 (1011), invalid 000000001, black 3 (10), white 1721, EOL.
    std::string bits = std::string("0000000000000001") + "1011" + "000000001" + "10" +
                       "011000" + "01011010" + "00000000000000000001";
    std::string data = BitsToBytes(bits);
    LineList expected = {{0, 4, 7, 1728}};
    EXPECT_EQ(expected, DecodeAll(data, 1728, false));
    EXPECT_EQ(expected, ReferenceDecoder(data, 1728, false).AllLines());
}

// A line with more changes than the arrays hold keeps its first entries;
// the line end is not stored.
TEST(FaxDataFilter, ChangesBeyondTheCapacityAreDropped)
{
    const int width = 16;
    std::vector<int> line{0};
    for (int x = 1; x < width; ++x)
        line.push_back(x);
    line.push_back(width);   // 17 entries: capacity is 18, so this fits
    std::vector<int> denser = line;
    denser.insert(denser.end() - 1, {width, width, width});   // zero runs at the end
    std::string data = EncodeLines({denser}, width, false);
    LineList lines = DecodeAll(data, width, false);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(size_t(width + 2), lines[0].size());
    EXPECT_EQ(std::vector<int>(denser.begin(), denser.begin() + width + 2), lines[0]);
}

TEST(FaxDataFilter, LineCountAndPositionRestored)
{
    PageImage page = MakePage(PageKind::Text, 1728, 300, 5);
    std::string data = EncodePage(page, false);
    CTestMemFile file(data);
    CFax1DFormat format;
    CFaxDataFilter codec;
    ASSERT_TRUE(codec.Attach(&format, &file, CFile::modeRead, FALSE));
    file.Seek(3, CFile::begin);
    EXPECT_EQ(300, codec.GetLineCount());
    EXPECT_EQ(3u, file.GetPosition());
    codec.Detach();
}

// SeekLine then ReadLine gives the same line as reading in order, forwards
// and backwards, on aligned data (ours) and on unaligned data.
TEST(FaxDataFilter, SeekEquivalence)
{
    PageImage page = MakePage(PageKind::Random, 1728, 200, 11);
    std::string aligned = EncodePage(page, false);
    LineList expected = PageLines(page);
    std::mt19937 rng(7);
    Reader r(aligned);
    for (int step = 0; step < 300; ++step) {
        int n = std::uniform_int_distribution<int>(0, 199)(rng);
        ASSERT_TRUE(r.codec.SeekLine(n)) << n;
        ASSERT_TRUE(r.codec.ReadLine()) << n;
        ASSERT_EQ(expected[n], r.Line()) << n;
        if (step % 10 == 0) {   // a read phase ends and another begins
            r.codec.EndRead();
            r.codec.BeginRead();
        }
    }
    // Past the last line: the seek finds the last EOL, reading finds no line.
    EXPECT_TRUE(r.codec.SeekLine(200));
    EXPECT_FALSE(r.codec.ReadLine());
    EXPECT_FALSE(r.codec.SeekLine(201));
    ASSERT_TRUE(r.codec.SeekLine(199));
    ASSERT_TRUE(r.codec.ReadLine());
    EXPECT_EQ(expected[199], r.Line());
}

// Once the page has ended at its RTC, a seek forward finds no line in
// whatever follows, as reading in order finds none.
TEST(FaxDataFilter, NothingAfterTheRtcIsALine)
{
    std::string data = EncodeLines({{0, 10, 1728}, {0, 20, 1728}}, 1728, false) +
                       EncodeLines({{0, 30, 1728}}, 1728, false);
    Reader r(data);
    EXPECT_EQ(2, r.codec.GetLineCount());
    ASSERT_TRUE(r.codec.ReadLine());
    ASSERT_TRUE(r.codec.ReadLine());
    EXPECT_FALSE(r.codec.ReadLine());
    EXPECT_FALSE(r.codec.SeekLine(3));
    EXPECT_FALSE(r.codec.ReadLine());
}

TEST(FaxDataFilter, ReadPhasesKeepTheBitPosition)
{
    PageImage page = MakePage(PageKind::Dense, 1728, 80, 2);
    std::string data = EncodePage(page, false);
    LineList expected = PageLines(page);
    Reader r(data);
    for (int n = 0; n < 80; ++n) {
        ASSERT_TRUE(r.codec.ReadLine());
        ASSERT_EQ(expected[n], r.Line());
        r.codec.EndRead();   // seeks the stream back by the unread bytes
        r.codec.BeginRead();
    }
    EXPECT_FALSE(r.codec.ReadLine());
}

// Entries that go backwards end the line there: the writer codes what it
// can and never a negative run.
TEST(FaxDataFilter, WriterStopsAtADecreasingPair)
{
    std::string data = EncodeLines({{0, 10, 5, 1728}}, 1728, false);
    EXPECT_EQ((LineList{{0, 10}}), DecodeAll(data, 1728, false));
}

TEST(FaxDataFilter, AcceptsOnlyOneDimensionalTwoColourFormats)
{
    CFaxDataFilter codec;
    CFax1DFormat format;
    EXPECT_TRUE(codec.IsFormatSupported(&format, 0));
    format.SetNumColors(1);
    EXPECT_FALSE(codec.IsFormatSupported(&format, 0));
}

namespace {

// The EOL count as a byte-by-byte scan: for each byte, an EOL ends at its
// lowest set bit when the two bytes before leave at least eleven zeros in
// front of it; a line is counted at an EOL when any bit since the last EOL's
// trailer was set.
int ByteScanLineCount(const std::string& data, int trailerBits)
{
    unsigned window = 0xFFFF;
    int dataMask = -1, eolRun = 0, lines = 0;
    bool lineSeen = false;
    for (unsigned char b : data) {
        int lowest = b & -b;
        if (lowest != 0 && (window >> 5) < unsigned(lowest)) {
            if (lineSeen) {
                ++lines;
                eolRun = 1;
            } else {
                ++eolRun;
            }
            lineSeen = false;
            dataMask = ~((lowest << trailerBits) - 1);
            if (eolRun >= 6)
                return lines;
        }
        window = (window >> 8) + unsigned(b) * 256;
        if (b & dataMask)
            lineSeen = true;
        dataMask >>= 8;
    }
    return lines + (lineSeen ? 1 : 0);
}

int LineCount(const std::string& data, bool twoDim)
{
    CTestMemFile file(data);
    CFax1DFormat format1;
    CFax2DFormat format2;
    CFax2DDataFilter codec2;
    CFaxDataFilter codec1;
    CFaxDataFilter& codec = twoDim ? codec2 : codec1;
    EXPECT_TRUE(codec.Attach(twoDim ? static_cast<CFormat*>(&format2) : &format1, &file,
                             CFile::modeRead, FALSE));
    int count = codec.GetLineCount();
    codec.Detach();
    return count;
}

}  // namespace

// The word-wide scan counts exactly what a byte-wide scan counts, on pages
// and on noise with long zero runs, in chunks that cross buffer ends.
TEST(FaxDataFilter, LineCountMatchesAByteScan)
{
    std::mt19937 rng(12);
    for (int round = 0; round < 200; ++round) {
        std::string data(std::uniform_int_distribution<int>(0, 9000)(rng), '\0');
        for (char& c : data) {
            int r = std::uniform_int_distribution<int>(0, 9)(rng);
            c = char(r < 5 ? 0 : r < 7 ? 1 << (rng() % 8) : int(rng() & 0xFF));
        }
        EXPECT_EQ(ByteScanLineCount(data, 1), LineCount(data, false)) << round;
        EXPECT_EQ(ByteScanLineCount(data, 2), LineCount(data, true)) << round;
    }
    PageImage page = MakePage(PageKind::Text, 1728, 100, 4);
    std::string oneDim = EncodePage(page, false), twoDim = EncodePage(page, true);
    EXPECT_EQ(100, ByteScanLineCount(oneDim, 1));
    EXPECT_EQ(100, LineCount(oneDim, false));
    EXPECT_EQ(100, LineCount(twoDim, true));
}
