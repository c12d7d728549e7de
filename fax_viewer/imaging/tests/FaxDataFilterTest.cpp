#include "Fax1DFormat.h"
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

// A reader over `data`, in a read phase.
struct Reader {
    CTestMemFile file;
    CFax1DFormat format;
    CFaxDataFilter codec;
    explicit Reader(const std::string& data, int width = 1728) : file(data)
    {
        format.SetPageSize(width, 0);
        EXPECT_TRUE(codec.Attach(&format, &file, CFile::modeRead, FALSE));
        codec.BeginRead();
    }
    std::vector<int> Line() const
    {
        return std::vector<int>(codec.m_pPos, codec.m_pPos + codec.m_nCount);
    }
    ~Reader()
    {
        codec.EndRead();
        codec.Detach();
    }
};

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
    std::string data((bits.size() + 7) / 8, '\0');
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1')
            data[i / 8] |= char(1 << (i % 8));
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
    std::string data((bits.size() + 7) / 8, '\0');
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1')
            data[i / 8] |= char(1 << (i % 8));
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
