// Fax-coded images written elsewhere (libtiff's own test images): what our
// readers can decode must match libtiff's pixels; the rest is refused
// cleanly. Native tree only: the expected pixels come from tifftopnm.
#ifndef _WIN32

#include "ReferenceDecoder.h"
#include "TestSupport.h"

#include "Fax1DFormat.h"
#include "FaxDataFilter.h"
#include "FaxT6Format.h"
#include "Fax2DDataFilter.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool Expected(const std::string& tiff, const std::string& pbm, PageImage& page)
{
    if (std::system(("tifftopnm " + tiff + " > " + pbm + " 2>/dev/null").c_str()) != 0)
        return false;
    return FromPbm(ReadFileBytes(pbm), page);
}

}  // namespace

// The raw one-dimensional file (1728 pixels, most significant bit first)
// decodes as libtiff's fax2tiff decodes it; fax2tiff adds a white row for
// each EOL of the closing RTC, which must be all there is beyond our rows.
TEST(Corpus, RawGroupThreeDecodesAsLibtiffDoes)
{
    std::string corpus = CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "no shared corpus beside the project";
    std::string dir = MakeTempDir("corpus");
    std::string g3 = corpus + "/ccitt/miniswhite-1c-1b.g3";
    ASSERT_EQ(0, std::system(("fax2tiff -M -1 -X 1728 -o " + dir + "/m.tif " + g3 +
                              " 2>/dev/null").c_str()));
    PageImage expected;
    ASSERT_TRUE(Expected(dir + "/m.tif", dir + "/m.pbm", expected));
    std::string data = ReverseBits(ReadFileBytes(g3));
    LineList lines = DecodeAll(data, 1728, false);
    ASSERT_GT(lines.size(), 1000u);
    ASSERT_LE(lines.size(), size_t(expected.Height()));
    PageImage ours = Render(lines, 1728);
    for (size_t y = 0; y < size_t(expected.Height()); ++y) {
        std::vector<uint8_t> row = y < lines.size() ? ours.rows[y] : std::vector<uint8_t>(1728, 0);
        ASSERT_EQ(expected.rows[y], row) << "row " << y;
    }
    CTestMemFile file(data);
    CFax1DFormat format;
    CFaxDataFilter codec;
    ASSERT_TRUE(codec.Attach(&format, &file, CFile::modeRead, FALSE));
    EXPECT_EQ(int(lines.size()), codec.GetLineCount());
    codec.Detach();
    RemoveTree(dir);
}

// Two damaged files: one whose runs overflow its 32-pixel lines (libtiff
// reports a buffer overflow) and one coded without any EOL, which T.4 data
// as this system stores it always has. Our readers stay inside their
// arrays and do not pass either off as the page.
TEST(Corpus, DamagedGroupThreeStaysInBounds)
{
    std::string corpus = CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "no shared corpus beside the project";
    struct Case { const char* name; size_t maxLines; };
    const Case cases[] = {{"testfax3_bug_513.tiff", 2}, {"testfax3_bug54_1dnoEOL.tif", 1}};
    for (const Case& c : cases) {
        TiffInfo info;
        ASSERT_TRUE(ReadTiffStrips(ReadFileBytes(corpus + "/ccitt/" + c.name), info)) << c.name;
        ASSERT_EQ(3, info.compression);
        std::string data = info.fillOrder == 2 ? info.data : ReverseBits(info.data);
        LineList lines = DecodeAll(data, info.width, false);
        EXPECT_LE(lines.size(), c.maxLines) << c.name;
        for (const auto& line : lines)
            EXPECT_LE(line.size(), size_t(info.width + 2)) << c.name;
        EXPECT_EQ(lines, ReferenceDecoder(data, info.width, false).AllLines()) << c.name;
    }
}

// Group 4 is T.6: no codec of ours takes its descriptor.
TEST(Corpus, GroupFourIsRefused)
{
    std::string corpus = CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "no shared corpus beside the project";
    TiffInfo info;
    ASSERT_TRUE(ReadTiffStrips(ReadFileBytes(corpus + "/ccitt/testfax4.tiff"), info) ||
                info.compression == 4);
    EXPECT_EQ(4, info.compression);
    CFaxT6Format format;
    format.SetPageSize(info.width, info.height);
    CTestMemFile file(info.data);
    CFaxDataFilter codec1;
    CFax2DDataFilter codec2;
    EXPECT_FALSE(codec1.Attach(&format, &file, CFile::modeRead, FALSE));
    EXPECT_FALSE(codec2.Attach(&format, &file, CFile::modeRead, FALSE));
}

#endif  // _WIN32
