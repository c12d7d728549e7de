// Damaged pages: bits flipped in coded pages, where no EOL was made or
// lost. A T.4 reader resynchronises at every EOL, so every line keeps its
// place: reading in order, counting and seeking agree, every line whose bits
// are whole reads as the page had it (in 2D also every line above it back
// to the last one-dimensional line), and libtiff reads the same.

#include "ReferenceDecoder.h"
#include "TestSupport.h"

#include "Fax1DFormat.h"
#include "Fax2DDataFilter.h"
#include "Fax2DFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

int BitAt(const std::string& data, size_t i)
{
    return (uint8_t(data[i / 8]) >> (i % 8)) & 1;
}

void FlipBit(std::string& data, size_t i)
{
    data[i / 8] = char(data[i / 8] ^ (1 << (i % 8)));
}

// The final 1 of every EOL: a 1 after eleven or more zeros.
std::vector<size_t> EolEnds(const std::string& data)
{
    std::vector<size_t> ends;
    int zeros = 0;
    for (size_t i = 0; i < data.size() * 8; ++i) {
        if (!BitAt(data, i)) {
            ++zeros;
            continue;
        }
        if (zeros >= 11)
            ends.push_back(i);
        zeros = 0;
    }
    return ends;
}

// A page's coded data and what damage was done to it.
struct DamagedPage {
    std::string data;
    std::vector<size_t> flips;
    std::vector<size_t> eols;   // the page's EOL ends, the same before and after

    // Line i lies between EOL i and EOL i + 1 (every writer here puts an
    // EOL before the first line).
    bool LineHit(size_t line) const
    {
        size_t from = eols[line], to = line + 1 < eols.size() ? eols[line + 1] : SIZE_MAX;
        for (size_t f : flips)
            if (f > from && f < to)
                return true;
        return false;
    }
    // In 2D a line is also hit through the lines it is coded against.
    bool LineOrReferenceHit(size_t line, bool twoDim) const
    {
        for (size_t j = line + 1; j-- > 0;) {
            if (LineHit(j))
                return true;
            if (!twoDim || BitAt(data, eols[j] + 1))
                return false;   // a one-dimensional line
        }
        return false;
    }
};

bool TryFlip(DamagedPage& page, size_t bit)
{
    FlipBit(page.data, bit);
    if (EolEnds(page.data) != page.eols) {
        FlipBit(page.data, bit);
        return false;
    }
    page.flips.push_back(bit);
    return true;
}

// `count` random flips in the page's `lines` lines, and a stray 1 just
// before the zeros of every seventh EOL (the bit a worn line most often
// gets wrong); the EOLs after the last line stay as they are.
DamagedPage Damage(const std::string& data, int lines, unsigned seed, int count)
{
    DamagedPage page{data, {}, EolEnds(data)};
    size_t end = size_t(lines) < page.eols.size() ? page.eols[lines] : data.size() * 8;
    std::mt19937 rng(seed);
    for (int done = 0; done < count;)
        done += TryFlip(page, rng() % end) ? 1 : 0;
    for (size_t i = 3; i < page.eols.size() && i <= size_t(lines); i += 7)
        if (page.eols[i] >= 12 && !BitAt(page.data, page.eols[i] - 12))
            TryFlip(page, page.eols[i] - 12);
    return page;
}

struct Codec {
    CTestMemFile file;
    CFax1DFormat format1;
    CFax2DFormat format2;
    CFaxDataFilter codec1;
    CFax2DDataFilter codec2;
    CFaxDataFilter& codec;
    Codec(const std::string& data, int width, bool twoDim)
        : file(data), codec(twoDim ? codec2 : codec1)
    {
        CFormat& format = twoDim ? static_cast<CFormat&>(format2) : format1;
        format.SetPageSize(width, 0);
        EXPECT_TRUE(codec.Attach(&format, &file, CFile::modeRead, FALSE));
    }
    ~Codec() { codec.Detach(); }
    std::vector<int> Line() const
    {
        return std::vector<int>(codec.m_pPos, codec.m_pPos + codec.m_nCount);
    }
};

// Reading in order, the reference decoder, the line count and seeks in
// every direction give the same lines, all inside the width.
LineList CheckAgreement(const std::string& data, int width, bool twoDim, const std::string& what)
{
    LineList lines = DecodeAll(data, width, twoDim);
    EXPECT_EQ(lines, ReferenceDecoder(data, width, twoDim).AllLines()) << what;
    for (size_t n = 0; n < lines.size(); ++n) {
        EXPECT_TRUE(std::is_sorted(lines[n].begin(), lines[n].end())) << what << " line " << n;
        EXPECT_LE(0, lines[n].front()) << what << " line " << n;
        EXPECT_GE(width, lines[n].back()) << what << " line " << n;
    }
    Codec c(data, width, twoDim);
    EXPECT_EQ(int(lines.size()), c.codec.GetLineCount()) << what;
    c.codec.BeginRead();
    std::mt19937 rng(5);
    int n = int(lines.size());
    for (int step = 0; step < 80 && n > 0; ++step) {
        int target = step < 20 ? n - 1 - step % n : int(rng() % unsigned(n));
        if (!c.codec.SeekLine(target) || !c.codec.ReadLine()) {
            ADD_FAILURE() << what << ": no line " << target;
            break;
        }
        if (lines[target] != c.Line()) {
            ADD_FAILURE() << what << ": line " << target << " differs after a seek";
            break;
        }
    }
    c.codec.EndRead();
    return lines;
}

// Our lines against the page: the same number, and every line that was
// not hit reads as it was.
void CheckLinesInPlace(const DamagedPage& damaged, const LineList& lines, const PageImage& page,
                       bool twoDim, const std::string& what)
{
    ASSERT_EQ(size_t(page.Height()), lines.size()) << what;
    PageImage ours = Render(lines, page.width);
    int clean = 0;
    for (size_t y = 0; y < lines.size(); ++y) {
        if (damaged.LineOrReferenceHit(y, twoDim))
            continue;
        ++clean;
        ASSERT_EQ(page.rows[y], ours.rows[y]) << what << " row " << y;
    }
    EXPECT_LT(clean, page.Height()) << what << ": no line was hit";
    EXPECT_GT(clean, page.Height() / 3) << what;
}

}  // namespace

// Our own pages, 1D and 2D.
TEST(DamagedPages, OurPagesKeepEveryLineInPlace)
{
    for (PageKind kind : {PageKind::Text, PageKind::Random, PageKind::Dense}) {
        PageImage page = MakePage(kind, 1728, 120, 17);
        for (bool twoDim : {false, true}) {
            for (unsigned seed : {1u, 2u, 3u}) {
                std::string what = std::string(PageKindName(kind)) + (twoDim ? " 2d" : " 1d") +
                                   " seed " + std::to_string(seed);
                DamagedPage damaged = Damage(EncodePage(page, twoDim), page.Height(), seed, 12);
                LineList lines = CheckAgreement(damaged.data, 1728, twoDim, what);
                CheckLinesInPlace(damaged, lines, page, twoDim, what);
            }
        }
    }
}

// The stray 1 before an EOL with nothing else wrong: one-dimensional lines
// before it lose nothing and the damaged line ends white.
TEST(DamagedPages, StrayOneBeforeAnEolEndsOnlyItsLine)
{
    // EOL, white 4 (1011), black 3 (10), white 1721 = 1664 (011000) +
    // 57 (01011010), a stray 1, EOL, then a white line and its EOL. The
    // stray 1 and the EOL's first zero read as black 3 (10), past the
    // width, and the ten zeros left end the line all the same.
    std::string bits = std::string("000000000001") + "1011" + "10" + "011000" + "01011010" +
                       "1" + "000000000001" + "010011011" + "00110101" + "000000000001";
    std::string data = BitsToBytes(bits);
    LineList expected = {{0, 4, 7, 1728, 1728}, {0, 1728}};
    EXPECT_EQ(expected, CheckAgreement(data, 1728, false, "stray one"));
}

#ifndef _WIN32

// Pages coded by libtiff (EOLs with and without fill bits) and by netpbm,
// damaged: every whole line in place. libtiff reads damaged one-dimensional
// pages with fill bits (where an EOL keeps eleven zeros after a stray 1)
// with every line in place, and ours must give the lines it gives. (Without
// fill bits, and after a damaged two-dimensional line, libtiff itself loses
// whole lines that follow: there the page is the only oracle.)
TEST(DamagedPages, OutsidePagesReadAsLibtiffReadsThem)
{
    if (!RunTool("command -v tiffcp && command -v tifftopnm && command -v pbmtog3"))
        GTEST_SKIP() << "libtiff and netpbm tools are not installed";
    Workspace ws;
    PageImage page = MakePage(PageKind::Text, 1728, 150, 29);
    WriteFileBytes(ws / "page.tif", UncompressedTiff(page));
    WriteFileBytes(ws / "page.pbm", ToPbm(page));
    ASSERT_TRUE(RunTool("pbmtog3 -reversebits " + (ws / "page.pbm") + " > " + (ws / "page.g3")));
    struct Source { const char* scheme; bool twoDim; bool fill; };
    const Source sources[] = {{"g3:1d:fill", false, true}, {"g3:2d:fill", true, true},
                              {"g3:1d", false, false}, {"g3:2d", true, false},
                              {"pbmtog3", false, false}};
    for (const Source& s : sources) {
        std::string data;
        if (std::string(s.scheme) == "pbmtog3") {
            data = ReadFileBytes(ws / "page.g3");
        } else {
            std::string out = ws / (std::string(s.scheme).substr(3) + ".tif");
            ASSERT_TRUE(RunTool("tiffcp -c " + std::string(s.scheme) + " -f lsb2msb -r 100000 " +
                                (ws / "page.tif") + " " + out));
            TiffInfo info;
            ASSERT_TRUE(ReadTiffStrips(ReadFileBytes(out), info));
            data = info.data;
        }
        for (unsigned seed : {11u, 12u}) {
            std::string what = std::string(s.scheme) + " seed " + std::to_string(seed);
            DamagedPage damaged = Damage(data, page.Height(), seed, 15);
            LineList lines = CheckAgreement(damaged.data, 1728, s.twoDim, what);
            CheckLinesInPlace(damaged, lines, page, s.twoDim, what);
            if (!s.fill || s.twoDim)
                continue;
            std::string name = ws / ("damaged-" + std::to_string(seed));
            WriteFileBytes(name + ".tif", WrapTiff(damaged.data, 1728, page.Height(), 3,
                                                   4));
            RunTool("tifftopnm " + name + ".tif > " + name + ".pbm");
            PageImage theirs;
            ASSERT_TRUE(FromPbm(ReadFileBytes(name + ".pbm"), theirs)) << what;
            ASSERT_EQ(page.Height(), theirs.Height()) << what;
            PageImage ours = Render(lines, 1728);
            for (size_t y = 0; y < lines.size(); ++y)
                if (!damaged.LineHit(y))
                    ASSERT_EQ(theirs.rows[y], ours.rows[y]) << what << " row " << y;
        }
    }
}

// libtiff's own raw one-dimensional page, damaged: its whole lines read as
// they read undamaged.
TEST(DamagedPages, CorpusPageKeepsEveryLineInPlace)
{
    std::string corpus = CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "no shared corpus beside the project";
    std::string data = ReverseBits(ReadFileBytes(corpus + "/ccitt/miniswhite-1c-1b.g3"));
    PageImage page = Render(DecodeAll(data, 1728, false), 1728);
    for (unsigned seed : {21u, 22u}) {
        std::string what = "corpus seed " + std::to_string(seed);
        DamagedPage damaged = Damage(data, page.Height(), seed, 40);
        LineList lines = CheckAgreement(damaged.data, 1728, false, what);
        CheckLinesInPlace(damaged, lines, page, false, what);
    }
}

#endif  // _WIN32
