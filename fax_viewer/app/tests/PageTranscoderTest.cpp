// The page transcoder on pages in memory. Inputs are coded by our writers;
// outputs are read back by the tests' bit-by-bit reference decoder (T.4)
// or a run-length reader written here (PCX), and compared with rows worked
// out from the page image itself.
#include "PageTranscoder.h"

#include "ArchiveException.h"
#include "Fax1DFormat.h"
#include "Fax2DFormat.h"
#include "FaxDataFilter.h"
#include "FilterRegistry.h"
#include "PageImage.h"
#include "PcxFormat.h"
#include "ReferenceDecoder.h"
#include "TestSupport.h"
#include "UserException.h"

#include <gtest/gtest.h>

namespace {

// A one-dimensional codec that counts the objects alive.
class CCountedFaxDataFilter : public CFaxDataFilter
{
    // The run-time class information lets a registry that is given only RUNTIME_CLASS create the
    // codec itself, so the test never holds the objects and has to count them.
    DECLARE_DYNCREATE(CCountedFaxDataFilter)
public:
    CCountedFaxDataFilter() { ++s_live; }
    ~CCountedFaxDataFilter() override { --s_live; }
    static int s_live;
};
int CCountedFaxDataFilter::s_live = 0;
IMPLEMENT_DYNCREATE(CCountedFaxDataFilter, CFaxDataFilter)

class CCancelAfter : public CTranscodeProgress
{
public:
    explicit CCancelAfter(int checks) : m_nLeft(checks) {}
    // The count drops before it is compared: with 3, the first three calls leave 2, 1 and 0 and
    // return FALSE, and the fourth leaves -1 and cancels.
    BOOL CheckCancel() override { return --m_nLeft < 0; }
    int GetPartRange() const override { return 100; }
    void SetPartPos(int nPos) override { positions.push_back(nPos); }
    std::vector<int> positions;

private:
    int m_nLeft;
};

// A format that is ready for use once constructed. The base depends on the template parameter, so
// its setters are found only through this->.
template <class Format>
struct Fmt : Format {
    Fmt(int width, int lines, int yDpi)
    {
        this->SetResolution(204, yDpi);
        this->SetPageSize(width, lines);
    }
};

PageImage DecodeT4(const std::string& data, int width, bool twoDim)
{
    return Render(ReferenceDecoder(data, width, twoDim).AllLines(), width);
}

// PCX run-length data of a page, rows of `stride` bytes, bit 1 = colour 1.
PageImage DecodePcx(const std::string& data, int width, int stride, int colourOfBlack)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < data.size(); ++i) {
        uint8_t b = uint8_t(data[i]);
        // A byte with both top bits set is a run: its low six bits are the count and the next byte
        // is the value, so C3 FF gives three bytes of FF. A run byte that ends the data has no
        // value to repeat and is kept as a plain byte.
        if ((b & 0xC0) == 0xC0 && i + 1 < data.size()) {
            bytes.insert(bytes.end(), b & 0x3F, uint8_t(data[++i]));
        } else {
            bytes.push_back(b);
        }
    }
    PageImage page;
    page.width = width;
    // Only whole rows are taken; bytes left over after the last full stride are ignored.
    for (size_t row = 0; (row + 1) * stride <= bytes.size(); ++row) {
        std::vector<uint8_t> pixels(width);
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 is read from byte 1, bit
            // 5.
            int bit = (bytes[row * stride + x / 8] >> (7 - x % 8)) & 1;
            // The page image holds 1 for black whatever the palette order, so with black at index
            // 0 a clear bit becomes a 1.
            pixels[x] = bit == colourOfBlack ? 1 : 0;
        }
        page.rows.push_back(pixels);
    }
    return page;
}

// Gives the rows a transcoder should produce for another page width: pixels beyond the new width
// are dropped, and those beyond the old one stay 0, which is white.
PageImage Crop(const PageImage& page, int width)
{
    PageImage out;
    out.width = width;
    for (const auto& row : page.rows) {
        std::vector<uint8_t> r(width, 0);
        for (int x = 0; x < width && x < page.width; ++x)
            r[x] = row[x];
        out.rows.push_back(r);
    }
    return out;
}

class PageTranscoder : public testing::Test
{
protected:
    void SetUp() override { registry.RegisterViewerClasses(); }

    std::string Transcode(const std::string& source, CFormat& sourceFormat, CFormat& destFormat,
                          CTranscodeProgress* pProgress = nullptr)
    {
        // The source is read from its start. Exceptions pass through to the caller, which the
        // tests of refused formats depend on.
        CTestMemFile in(source), out;
        CPageTranscoder(registry).Transcode(&out, &destFormat, &in, &sourceFormat, pProgress);
        return out.Bytes();
    }

    CFilterRegistry registry;
};

TEST_F(PageTranscoder, EqualFormatsCopyTheBytesFromTheCurrentPosition)
{
    std::string bytes;
    // The i / 13 term stretches the pattern's period from 256 to 832 bytes, so a block of 256 or
    // 4096 bytes copied from the wrong place does not match.
    for (int i = 0; i < 10000; ++i)
        bytes += char(i * 7 + i / 13);
    Fmt<CFax1DFormat> source(1728, 100, 196);
    Fmt<CFax1DFormat> dest(1728, 100, 196);
    ASSERT_TRUE(CPageTranscoder::IsRawCopy(&dest, &source));
    CTestMemFile in(bytes), out;
    // The copy has to begin where the source file stands and not at its start, so the first 123
    // bytes must be absent from the output.
    in.Seek(123, CFile::begin);
    // Enough checks that a copy of this size is not cancelled; only the reported positions matter
    // here.
    CCancelAfter progress(1000);
    CPageTranscoder(registry).Transcode(&out, &dest, &in, &source, &progress);
    EXPECT_EQ(bytes.substr(123), out.Bytes());
    ASSERT_FALSE(progress.positions.empty());
    EXPECT_EQ(100, progress.positions.back());
}

TEST_F(PageTranscoder, ResolutionAndCodingChangesGoLineByLine)
{
    PageImage page = MakePage(PageKind::Text, 1728, 60, 3);
    struct Case {
        const char* name;
        int fromDpi, toDpi;
        bool toTwoDim;
        std::vector<int> rows;   // source rows of the expected destination rows
    };
    // Source row numbers in the order the destination should show them. The 60 source rows give
    // 60, 120 and 30 entries.
    std::vector<int> same, doubled, halved;
    for (int y = 0; y < page.Height(); ++y) {
        same.push_back(y);
        doubled.push_back(y);
        doubled.push_back(y);
        if (y % 2 == 0)
            halved.push_back(y);
    }
    const Case cases[] = {
        {"standard into fine writes each line twice", 98, 196, false, doubled},
        {"fine into standard keeps lines 0, 2, 4", 196, 98, false, halved},
        {"one- into two-dimensional", 196, 196, true, same},
        {"standard into fine, two-dimensional", 98, 196, true, doubled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fmt<CFax1DFormat> source(1728, page.Height(), c.fromDpi);
        std::string out;
        if (c.toTwoDim) {
            // The destination height is left at 0, so the number of rows written has to follow
            // from the source page and the two vertical resolutions.
            Fmt<CFax2DFormat> dest(1728, 0, c.toDpi);
            out = Transcode(EncodePage(page, false, c.fromDpi), source, dest);
        } else {
            Fmt<CFax1DFormat> dest(1728, 0, c.toDpi);
            out = Transcode(EncodePage(page, false, c.fromDpi), source, dest);
        }
        PageImage expected;
        expected.width = 1728;
        for (int y : c.rows)
            expected.rows.push_back(page.rows[y]);
        EXPECT_TRUE(expected == DecodeT4(out, 1728, c.toTwoDim));
    }
}

TEST_F(PageTranscoder, PalettesOfOppositeOrderInvertTheIndexesAndKeepThePicture)
{
    PageImage page = MakePage(PageKind::LeftBorder, 1728, 20, 5);
    Fmt<CFax1DFormat> source(1728, page.Height(), 196);
    Fmt<CPcxFormat> dest(1728, page.Height(), 196);
    // The sizes and resolutions agree, yet the bytes must not be copied as they stand, because the
    // coding and the palette order differ.
    ASSERT_FALSE(CPageTranscoder::IsRawCopy(&dest, &source));
    // The stride passed to the PCX reader below is 1728 / 8 = 216 bytes.
    std::string out = Transcode(EncodePage(page, false), source, dest);
    // The PCX palette is black, white: black pixels carry index 0.
    EXPECT_TRUE(page == DecodePcx(out, 1728, 216, 0));

    // And back: the fax lines are the page again.
    Fmt<CFax1DFormat> fax(1728, page.Height(), 196);
    EXPECT_TRUE(page == DecodeT4(Transcode(out, dest, fax), 1728, false));
}

TEST_F(PageTranscoder, WiderSourcesAreCutNarrowerOnesPaddedWhite)
{
    PageImage page = MakePage(PageKind::Random, 1728, 30, 9);
    // 1000 cuts the row, 1727 ends it one pixel short of a byte boundary, and 2000 needs 272 white
    // pixels added on the right.
    for (int width : {1000, 1727, 2000}) {
        SCOPED_TRACE(width);
        Fmt<CFax1DFormat> source(1728, page.Height(), 196);
        Fmt<CFax1DFormat> dest(width, page.Height(), 196);
        std::string out = Transcode(EncodePage(page, false), source, dest);
        EXPECT_TRUE(Crop(page, width) == DecodeT4(out, width, false));
    }
}

TEST_F(PageTranscoder, AnUnknownHeightIsCountedFromTheData)
{
    PageImage page = MakePage(PageKind::Dense, 1728, 25, 2);
    // With the source height at 0 the end of the page can only be found in the coded data, and all
    // 25 rows must still arrive.
    Fmt<CFax1DFormat> source(1728, 0, 196);
    Fmt<CFax2DFormat> dest(1728, 0, 196);
    EXPECT_TRUE(page == DecodeT4(Transcode(EncodePage(page, false), source, dest), 1728, true));
}

TEST_F(PageTranscoder, ACancelDetachesAndDeletesBothCodecs)
{
    // A registry of its own, with the counted codec as its only entry, so that source and
    // destination codecs are both counted.
    CFilterRegistry counted;
    counted.RegisterDataFilter(RUNTIME_CLASS(CCountedFaxDataFilter));
    PageImage page = MakePage(PageKind::Text, 1728, 40, 1);
    Fmt<CFax1DFormat> source(1728, page.Height(), 98);
    Fmt<CFax1DFormat> dest(1728, 0, 196);
    CTestMemFile in(EncodePage(page, false, 98)), out;
    // Three checks pass and the fourth cancels, part way through the 40 lines and while both
    // codecs are in use.
    CCancelAfter progress(3);
    bool cancelled = false;
    try {
        CPageTranscoder(counted).Transcode(&out, &dest, &in, &source, &progress);
    } catch (CUserException* e) {
        cancelled = true;
        // MFC exceptions caught by pointer belong to the handler, which has to release them with
        // Delete.
        e->Delete();
    }
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(0, CCountedFaxDataFilter::s_live);
    // One position for each line finished before the cancel, as a whole percentage of 40 lines:
    // 100 / 40 = 2, 200 / 40 = 5, 300 / 40 = 7. The fourth check stops the work before another is
    // reported.
    EXPECT_EQ((std::vector<int>{2, 5, 7}), progress.positions);
}

TEST_F(PageTranscoder, AFormatNoCodecTakesIsArchiveCauseFive)
{
    Fmt<CFax1DFormat> source(1728, 10, 196);
    CFormat plain;   // no codec is registered for the base class
    // The source data is empty, so the expected cause has to come from the search for a codec.
    // Here the destination format is the one refused; in the second case it is the source.
    EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { Transcode(std::string(), source, plain); }));
    CFormat threeColours;
    threeColours.SetNumColors(3);
    Fmt<CPcxFormat> pcx(1728, 10, 196);
    pcx.SetNumColors(3);
    EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { Transcode(std::string(), pcx, source); }));
}

} // namespace
