#include "Fax2DDataFilter.h"
#include "Fax2DFormat.h"
#include "ReferenceDecoder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// The bit after each EOL of coded data (the tag bit of a 2D line), in
// order; -1 for an EOL at the very end.
std::vector<int> BitsAfterEols(const std::string& data)
{
    std::vector<int> tags;
    int zeros = 0;
    size_t total = data.size() * 8;
    for (size_t i = 0; i < total; ++i) {
        int bit = (uint8_t(data[i / 8]) >> (i % 8)) & 1;
        if (bit == 0) {
            ++zeros;
            continue;
        }
        if (zeros >= 11)
            tags.push_back(i + 1 < total ? (uint8_t(data[(i + 1) / 8]) >> ((i + 1) % 8)) & 1 : -1);
        zeros = 0;
    }
    return tags;
}

typedef CodecReader<CFax2DDataFilter, CFax2DFormat> Reader2D;

}  // namespace

// Two white lines at K = 4: line 0 is tag 1 and the 1D codes (make-up 1728,
// white 0); line 1 is tag 0 and V0, then an EOL with six fill bits.
TEST(Fax2DDataFilter, GoldenTwoWhiteLines)
{
    EXPECT_EQ(ToHex(Hex("00 80 | 65 b3 02 00 80 | 02 00 80 | 00 80 00 80 00 80 00 80 00 80")),
              ToHex(EncodeLines({{0, 1728}, {0, 1728}}, 1728, true)));
}

// A one-dimensional line comes every K lines: K = 4 at 196 dpi, 2 at 98.
// The leading and the trailing EOLs carry no tag.
TEST(Fax2DDataFilter, TagPatternFollowsK)
{
    PageImage page = MakePage(PageKind::Text, 1728, 9, 1);
    struct Case { int yDpi; std::vector<int> tags; };
    const Case cases[] = {
        {196, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {98, {1, 0, 1, 0, 1, 0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<int> after = BitsAfterEols(EncodePage(page, true, c.yDpi));
        // leading EOL, 9 lines, 5 trailing EOLs
        ASSERT_EQ(15u, after.size());
        std::vector<int> tags(after.begin(), after.begin() + 9);
        EXPECT_EQ(c.tags, tags) << c.yDpi;
    }
}

TEST(Fax2DDataFilter, RoundTripEveryPageKindMatchesTheReference)
{
    for (int yDpi : {196, 98}) {
        for (PageKind kind : {PageKind::Blank, PageKind::Text, PageKind::Dense,
                              PageKind::LeftBorder, PageKind::FullLines, PageKind::Random}) {
            PageImage page = MakePage(kind, 1728, 64, 9);
            std::string data = EncodePage(page, true, yDpi);
            LineList lines = DecodeAll(data, 1728, true, yDpi);
            // Horizontal modes may end a line with a repeated end entry:
            // compare pixels, and entries with the reference decoder.
            EXPECT_EQ(page, Render(lines, 1728)) << PageKindName(kind) << " " << yDpi;
            EXPECT_EQ(lines, ReferenceDecoder(data, 1728, true).AllLines()) << PageKindName(kind);
        }
    }
}

// The line above starts black: b1 is then the reference's first change at
// 0, as T.4 has it; nothing is skipped before the first mode.
TEST(Fax2DDataFilter, LinesStartingBlackUnderLinesStartingBlack)
{
    LineList lines = {{0, 0, 40, 1728}, {0, 0, 42, 1728}, {0, 0, 3, 50, 60, 1728},
                      {0, 1, 41, 1728}, {0, 0, 1728}, {0, 0, 1728}, {0, 1728}, {0, 0, 5, 1728}};
    std::string data = EncodeLines(lines, 1728, true);
    EXPECT_EQ(Render(lines, 1728), Render(DecodeAll(data, 1728, true), 1728));
    EXPECT_EQ(Render(lines, 1728),
              Render(ReferenceDecoder(data, 1728, true).AllLines(), 1728));
}

// A line equal to the line above is one V0 per change, and reads back to
// the same entries.
TEST(Fax2DDataFilter, IdenticalLineIsVerticalZeroCodes)
{
    std::vector<int> line = {0, 100, 200, 1728};
    std::string data = EncodeLines({line, line}, 1728, true);
    // line 1: tag 0, then V0 three times (1 1 1), EOL with 4 fill bits.
    EXPECT_EQ(ToHex(Hex("0e 00 80")), ToHex(data.substr(data.size() - 10 - 3, 3)));
    EXPECT_EQ((LineList{line, line}), DecodeAll(data, 1728, true));
}

// The writer takes the vertical mode for every a1 within three of b1, VR3
// and VL3 included, and the horizontal mode beyond: after the first line's
// EOL come the tag 0 and the mode code (as T.4 prints them).
TEST(Fax2DDataFilter, VerticalModesReachThreeEachWay)
{
    struct Case { int offset; const char* code; };
    const Case cases[] = {{-3, "0000010"}, {-2, "000010"}, {-1, "010"}, {0, "1"},
                          {1, "011"}, {2, "000011"}, {3, "0000011"}, {4, "001"}};
    for (const Case& c : cases) {
        std::string data = EncodeLines({{0, 100, 1728}, {0, 100 + c.offset, 1728}}, 1728, true);
        std::string bits;
        for (size_t i = 0; i < data.size() * 8; ++i)
            bits += char('0' + ((uint8_t(data[i / 8]) >> (i % 8)) & 1));
        size_t second = bits.find("000000000001", bits.find("000000000001") + 12);
        ASSERT_NE(std::string::npos, second);
        EXPECT_EQ(std::string("0") + c.code, bits.substr(second + 12, strlen(c.code) + 1))
            << c.offset;
        EXPECT_EQ((LineList{{0, 100, 1728}, {0, 100 + c.offset, 1728}}), DecodeAll(data, 1728, true));
    }
}

// A pass mode that would not move a0 is never written: below a line that
// ended early at a decreasing pair, b2 is that line's end, left of a1.
TEST(Fax2DDataFilter, WriterPassesOnlyForward)
{
    std::string data = EncodeLines({{0, 10, 5, 1728}, {0, 300, 1728}}, 1728, true);
    EXPECT_EQ((LineList{{0, 10}, {0, 300, 1728}}), DecodeAll(data, 1728, true));
}

// A pass whose b2 is the line end reads back with that end as its last
// entry.
TEST(Fax2DDataFilter, PassAtTheLineEnd)
{
    LineList lines = {{0, 1700, 1728}, {0, 1728}};
    std::string data = EncodeLines(lines, 1728, true);
    LineList back = DecodeAll(data, 1728, true);
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(1728, back[1].back());
    EXPECT_EQ(Render(lines, 1728), Render(back, 1728));
}

TEST(Fax2DDataFilter, EndOfDataInsideALineEndsThePageQuietly)
{
    PageImage page = MakePage(PageKind::Dense, 1728, 10, 4);
    std::string data = EncodePage(page, true);
    for (size_t cut : {size_t(5), size_t(40), data.size() / 2, data.size() - 11}) {
        LineList lines;
        EXPECT_NO_THROW(lines = DecodeAll(data.substr(0, cut), 1728, true)) << cut;
        EXPECT_LE(lines.size(), 10u);
        EXPECT_EQ(lines, ReferenceDecoder(data.substr(0, cut), 1728, true).AllLines()) << cut;
    }
}

// Data that ends after a line's mode code: the code's 1 makes a (white)
// line, as the line count has it; the prefix 000000 alone makes none.
TEST(Fax2DDataFilter, ALineCutOffAfterItsModeCode)
{
    std::string eol = "000000000001";
    struct Case { const char* tail; size_t lines; };
    const Case cases[] = {{"001", 1}, {"0001", 1}, {"000000", 0}};
    for (const Case& c : cases) {
        std::string data = BitsToBytes(eol + "0" + c.tail);
        LineList lines = DecodeAll(data, 1728, true);
        EXPECT_EQ(c.lines, lines.size()) << c.tail;
        if (!lines.empty())
            EXPECT_EQ((std::vector<int>{0, 1728}), lines[0]) << c.tail;
        EXPECT_EQ(lines, ReferenceDecoder(data, 1728, true).AllLines()) << c.tail;
        Reader2D r(data);
        EXPECT_EQ(int(c.lines), r.codec.GetLineCount()) << c.tail;
    }
}

// The reference line lives in a discardable block; when the system takes
// it between read phases, decoding restarts at the top of the page and the
// same lines come back.
TEST(Fax2DDataFilter, DiscardedReferenceRestartsFromTheTop)
{
    PageImage page = MakePage(PageKind::Text, 1728, 40, 6);
    LineList expected = PageLines(page);
    Reader2D r(EncodePage(page, true));
    for (int n = 0; n < 40; ++n) {
        ASSERT_TRUE(r.codec.SeekLine(n));
        ASSERT_TRUE(r.codec.ReadLine());
        ASSERT_EQ(Render({expected[n]}, 1728), Render({r.Line()}, 1728)) << n;
        r.codec.EndRead();
        if (n % 3 == 1) {
#ifdef _WIN32
            GlobalDiscard(r.codec.m_hReference);
#else
            EXPECT_EQ(1, GlobalTestDiscardAll());
#endif
        }
        r.codec.BeginRead();
    }
}

TEST(Fax2DDataFilter, SeekEquivalence)
{
    PageImage page = MakePage(PageKind::Random, 1728, 120, 8);
    LineList expected = DecodeAll(EncodePage(page, true), 1728, true);
    Reader2D r(EncodePage(page, true));
    std::mt19937 rng(3);
    for (int step = 0; step < 60; ++step) {
        int n = std::uniform_int_distribution<int>(0, 119)(rng);
        ASSERT_TRUE(r.codec.SeekLine(n));
        ASSERT_TRUE(r.codec.ReadLine());
        ASSERT_EQ(expected[n], r.Line()) << n;
    }
    EXPECT_EQ(120, r.codec.GetLineCount());
}

// A page whose first line is coded two-dimensionally reads the same after a
// seek back to the top: that line is coded against a white line, never
// against the last line read.
TEST(Fax2DDataFilter, SeekBackDecodesTheFirstLineAgainstWhite)
{
    // EOL; tag 0: horizontal (001) white 10 (00111) black 5 (0011), VL1
    // (010) under the white reference's end, V0 (1); EOL; tag 1: white 100
    // = 64 (11011) + 36 (00010101), black 100 = 64 (0000001111) + 36
    // (000011010100), white 1528 = 1472 (010011000) + 56 (01011001); EOL.
    std::string eol = "000000000001";
    std::string data = BitsToBytes(eol + "0" + "001" + "00111" + "0011" + "010" + "1" + eol +
                                   "1" + "11011" + "00010101" + "0000001111" + "000011010100" +
                                   "010011000" + "01011001" + eol);
    const LineList expected = {{0, 10, 15, 1727, 1728}, {0, 100, 200, 1728}};
    ASSERT_EQ(expected, DecodeAll(data, 1728, true));
    ASSERT_EQ(expected, ReferenceDecoder(data, 1728, true).AllLines());
    Reader2D r(data);
    for (int line : {1, 0, 1, 0}) {
        ASSERT_TRUE(r.codec.SeekLine(line)) << line;
        ASSERT_TRUE(r.codec.ReadLine()) << line;
        EXPECT_EQ(expected[line], r.Line()) << line;
    }
}

// Data that begins directly with coded lines keeps its first line.
TEST(Fax2DDataFilter, FirstLineWithoutLeadingEolIsKept)
{
    std::string data = EncodeLines({{0, 10, 1728}, {0, 12, 1728}}, 1728, true);
    // Drop the leading EOL and the first tag bit: line 0 then starts at
    // bit 0 in one-dimensional codes.
    std::string shifted = data.substr(2);
    std::string moved(shifted.size(), '\0');
    for (size_t i = 1; i < shifted.size() * 8; ++i)
        if ((uint8_t(shifted[i / 8]) >> (i % 8)) & 1)
            moved[(i - 1) / 8] |= char(1 << ((i - 1) % 8));
    LineList lines = DecodeAll(moved, 1728, true);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ((std::vector<int>{0, 10, 1728}), lines[0]);
}

TEST(Fax2DDataFilter, RefusesFactorsItCannotCode)
{
    struct Case { int x, y; bool accepted; int k; };
    const Case cases[] = {{204, 196, true, 4}, {204, 98, true, 2}, {204, 0, false, 0},
                          {204, 392, false, 0}, {204, 40, false, 0}, {0, 196, false, 0}};
    for (const Case& c : cases) {
        CTestMemFile file;
        CFax2DFormat format;
        format.SetResolution(c.x, c.y);
        CFax2DDataFilter codec;
        EXPECT_EQ(c.accepted, !!codec.Attach(&format, &file, CFile::modeRead, FALSE))
            << c.x << "x" << c.y;
        EXPECT_EQ(c.accepted, !!codec.IsOpen());
        if (c.accepted) {
            EXPECT_EQ(c.k, codec.m_nK);
        }
        codec.Detach();
    }
}
