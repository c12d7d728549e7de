// Our BMP and PCX files against netpbm, ImageMagick and Python's imaging
// library, both ways, and round trips through every pair of our codecs.
// Native tree only (the tools are Linux programs).
#ifndef _WIN32

#include "BitmapTestSupport.h"

#include <gtest/gtest.h>

namespace {

// An outside reader: a command that turns file IN into a PNM file OUT.
struct Reader {
    const char* name;
    const char* probe;     // command that succeeds when the tool is there
    const char* command;   // with IN and OUT in it
};

const Reader kReaders[] = {
    {"netpbm", "command -v bmptopnm && command -v pcxtoppm", ""},
    {"ImageMagick", "convert -version | grep -q ImageMagick", "convert IN pgm:OUT"},
    // The system's Python has the imaging library even where another
    // Python comes first on the path.
    {"PIL", "/usr/bin/python3 -c 'import PIL' || python3 -c 'import PIL'",
     "$(/usr/bin/python3 -c 'import PIL' 2>/dev/null && echo /usr/bin/python3 || echo python3) -c "
     "\"import sys; from PIL import Image; Image.open(sys.argv[1]).convert('L').save(sys.argv[2], 'PPM')\" IN OUT"},
};

std::string Substitute(std::string command, const std::string& in, const std::string& out)
{
    for (size_t at; (at = command.find("IN")) != std::string::npos;)
        command.replace(at, 2, "'" + in + "'");
    for (size_t at; (at = command.find("OUT")) != std::string::npos;)
        command.replace(at, 3, "'" + out + "'");
    return command;
}

std::string ReaderCommand(const Reader& reader, Container kind)
{
    if (std::string(reader.name) == "netpbm")
        return kind == Container::Bmp ? "bmptopnm IN > OUT" : "pcxtoppm IN > OUT";
    return reader.command;
}

// (ImageMagick writes PCX only as 24-bit colour, which this filter refuses.)

// ImageMagick shows a set bit of a two-colour PCX as black whatever the
// header's palette says, so it inverts even the files of netpbm's own
// ppmtopcx, which pcxtoppm reads by the palette. Our PCX files must read
// there exactly as ppmtopcx's files of the same page do.
PageImage ExpectedReading(const Reader& reader, Container kind, const PageImage& page, const Workspace& work)
{
    if (kind != Container::Pcx || std::string(reader.name) != "ImageMagick" || !HaveTool("ppmtopcx"))
        return page;
    std::string pbm = work / "reference.pbm", pcx = work / "reference.pcx", out = work / "reference.pnm";
    WriteFileBytes(pbm, ToPbm(page));
    PageImage reference;
    if (!RunTool("ppmtopcx '" + pbm + "' > '" + pcx + "'") || !RunTool(Substitute(reader.command, pcx, out)) ||
        !ReadAnyPnm(out, reference))
        ADD_FAILURE() << "ppmtopcx reference not made";
    return reference;
}

void ExpectReadersAgree(Container kind, const std::vector<int>& widths, int height)
{
    Workspace work;
    int checked = 0;
    for (const Reader& reader : kReaders) {
        if (!RunTool(reader.probe))
            continue;
        for (int width : widths) {
            SCOPED_TRACE(testing::Message() << reader.name << " " << ContainerName(kind) << " width " << width);
            PageImage page = MakePage(width > 64 ? PageKind::Text : PageKind::Random, width, height, unsigned(width));
            std::string in = work / (std::string("ours.") + ContainerName(kind));
            std::string out = work / "theirs.pnm";
            WriteFileBytes(in, WriteImage(kind, page));
            ASSERT_TRUE(RunTool(Substitute(ReaderCommand(reader, kind), in, out)));
            PageImage theirs;
            ASSERT_TRUE(ReadAnyPnm(out, theirs));
            EXPECT_TRUE(theirs == ExpectedReading(reader, kind, page, work));
            ++checked;
        }
    }
    if (checked == 0)
        GTEST_SKIP() << "no outside image reader";
}

std::vector<int> NarrowAndFaxWidths()
{
    std::vector<int> widths{1728, 1727, 1000};
    for (int w = 1; w <= 17; ++w)
        widths.push_back(w);
    return widths;
}

TEST(BitmapInterop, OurBmpFilesReadTheSameElsewhere)
{
    ExpectReadersAgree(Container::Bmp, NarrowAndFaxWidths(), 9);
}

TEST(BitmapInterop, OurPcxFilesReadTheSameElsewhere)
{
    ExpectReadersAgree(Container::Pcx, NarrowAndFaxWidths(), 9);
}

// Outside writers: a command that turns the PBM file IN into OUT.
struct Writer {
    const char* name;
    Container kind;
    const char* probe;
    const char* command;
};

const Writer kWriters[] = {
    {"ppmtobmp", Container::Bmp, "command -v ppmtobmp", "ppmtobmp IN > OUT"},
    {"ppmtobmp -os2", Container::Bmp, "command -v ppmtobmp", "ppmtobmp -os2 IN > OUT"},
    {"ImageMagick BMP3", Container::Bmp, "convert -version | grep -q ImageMagick", "convert IN -type bilevel BMP3:OUT"},
    {"ImageMagick BMP", Container::Bmp, "convert -version | grep -q ImageMagick", "convert IN -type bilevel BMP:OUT"},
    {"ppmtopcx", Container::Pcx, "command -v ppmtopcx", "ppmtopcx IN > OUT"},
};

TEST(BitmapInterop, FilesWrittenElsewhereReadTheSameHere)
{
    Workspace work;
    int checked = 0;
    for (const Writer& writer : kWriters) {
        if (!RunTool(writer.probe))
            continue;
        for (int width : {1728, 1000, 13, 1}) {
            SCOPED_TRACE(testing::Message() << writer.name << " width " << width);
            PageImage page = MakePage(PageKind::Dense, width, 7, unsigned(width) + 1);
            std::string in = work / "page.pbm";
            std::string out = work / "theirs.img";
            WriteFileBytes(in, ToPbm(page));
            ASSERT_TRUE(RunTool(Substitute(writer.command, in, out)));
            ReadResult ours = ReadImage(writer.kind, ReadFileBytes(out));
            ASSERT_TRUE(ours.ok);
            EXPECT_TRUE(ours.page == page);
            ++checked;
        }
    }
    if (checked == 0)
        GTEST_SKIP() << "no outside image writer";
}

}  // namespace

#endif

// Round trips through every pair of our codecs, in both trees.
#include "BitmapTestSupport.h"

#include <gtest/gtest.h>

namespace {

enum class Codec { T4OneDim, T4TwoDim, Bmp, Pcx };
const char* CodecName(Codec c)
{
    switch (c) {
    case Codec::T4OneDim: return "T.4 1D";
    case Codec::T4TwoDim: return "T.4 2D";
    case Codec::Bmp: return "BMP";
    default: return "PCX";
    }
}

std::string Encode(Codec c, const PageImage& page)
{
    if (c == Codec::Bmp)
        return WriteImage(Container::Bmp, page);
    if (c == Codec::Pcx)
        return WriteImage(Container::Pcx, page);
    return EncodePage(page, c == Codec::T4TwoDim);
}

PageImage Decode(Codec c, const std::string& data, int width)
{
    if (c == Codec::Bmp || c == Codec::Pcx)
        return ReadImage(c == Codec::Bmp ? Container::Bmp : Container::Pcx, data).page;
    return Render(DecodeAll(data, width, c == Codec::T4TwoDim), width);
}

TEST(CodecRoundTrip, EveryPairKeepsEveryPixel)
{
    const Codec codecs[] = {Codec::T4OneDim, Codec::T4TwoDim, Codec::Bmp, Codec::Pcx};
    for (PageKind kind : {PageKind::Text, PageKind::Dense, PageKind::LeftBorder, PageKind::Random})
        for (int width : {1728, 1001})
            for (Codec a : codecs)
                for (Codec b : codecs) {
                    SCOPED_TRACE(testing::Message() << PageKindName(kind) << " " << width << " "
                                                    << CodecName(a) << " -> " << CodecName(b));
                    PageImage page = MakePage(kind, width, 40, 7);
                    PageImage viaA = Decode(a, Encode(a, page), width);
                    ASSERT_TRUE(viaA == page);
                    PageImage viaB = Decode(b, Encode(b, viaA), width);
                    EXPECT_TRUE(viaB == page);
                }
}

}  // namespace
