// Our codecs against real outside decoders and encoders: libtiff's tools,
// netpbm and Python's imaging library. Native tree only (the tools are
// Linux programs).
#ifndef _WIN32

#include "ReferenceDecoder.h"
#include "TestSupport.h"

#include "Fax1DFormat.h"
#include "FaxDataFilter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

bool HaveTools()
{
    return RunTool("command -v tifftopnm && command -v tiffcp && command -v g3topbm && command -v pbmtog3");
}

PageImage ReadPbm(const std::string& path)
{
    PageImage page;
    EXPECT_TRUE(FromPbm(ReadFileBytes(path), page)) << path;
    return page;
}

struct Case {
    PageKind kind;
    int width;
    int yDpi;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (PageKind kind : {PageKind::Blank, PageKind::Text, PageKind::Dense,
                          PageKind::LeftBorder, PageKind::FullLines, PageKind::Random})
        for (int yDpi : {196, 98})
            cases.push_back({kind, 1728, yDpi});
    cases.push_back({PageKind::Random, 1001, 196});   // a width that is no multiple of 8
    cases.push_back({PageKind::Dense, 3000, 98});     // runs beyond 1728 on wide lines
    return cases;
}

std::string Name(const Case& c)
{
    return std::string(PageKindName(c.kind)) + "_" + std::to_string(c.width) + "_" +
           std::to_string(c.yDpi);
}

}  // namespace

// Pages coded by our writers decode pixel-identically with libtiff, in a
// one-strip TIFF: FillOrder 2, Photometric 0, T4Options 4 (1D with fill
// bits) or 5 (2D with fill bits).
TEST(Interop, OurPagesThroughLibtiff)
{
    if (!HaveTools())
        GTEST_SKIP() << "libtiff and netpbm tools are not installed";
    Workspace ws;
    for (const Case& c : Cases()) {
        PageImage page = MakePage(c.kind, c.width, 70, 21);
        for (bool twoDim : {false, true}) {
            std::string name = ws / (Name(c) + (twoDim ? "_2d" : "_1d"));
            std::string data = EncodePage(page, twoDim, c.yDpi);
            WriteFileBytes(name + ".tif", WrapTiff(data, c.width, page.Height(), 3,
                                                   twoDim ? 5 : 4, c.yDpi));
            ASSERT_TRUE(RunTool("tifftopnm " + name + ".tif > " + name + ".pbm")) << name;
            EXPECT_EQ(page, ReadPbm(name + ".pbm")) << name;
        }
    }
}

// netpbm's reader, least significant bit first, on our 1D pages.
TEST(Interop, OurOneDimensionalPagesThroughNetpbm)
{
    if (!HaveTools())
        GTEST_SKIP() << "libtiff and netpbm tools are not installed";
    Workspace ws;
    for (const Case& c : Cases()) {
        if (c.width != 1728)
            continue;   // g3topbm reads 1728-pixel lines unless told otherwise
        PageImage page = MakePage(c.kind, c.width, 70, 22);
        std::string name = ws / Name(c);
        WriteFileBytes(name + ".g3", EncodePage(page, false, c.yDpi));
        ASSERT_TRUE(RunTool("g3topbm -reversebits " + name + ".g3 > " + name + ".pbm")) << name;
        EXPECT_EQ(page, ReadPbm(name + ".pbm")) << name;
    }
}

// Python's imaging library as a third reader of our TIFF-wrapped pages.
TEST(Interop, OurPagesThroughPil)
{
    if (!RunTool("/usr/bin/python3 -c 'import PIL'"))
        GTEST_SKIP() << "Python's imaging library is not installed";
    Workspace ws;
    for (bool twoDim : {false, true}) {
        PageImage page = MakePage(PageKind::LeftBorder, 1728, 50, 5);
        std::string name = ws / (twoDim ? "pil2d" : "pil1d");
        WriteFileBytes(name + ".tif", WrapTiff(EncodePage(page, twoDim), 1728, page.Height(), 3,
                                               twoDim ? 5 : 4));
        ASSERT_TRUE(RunTool("/usr/bin/python3 -c \"from PIL import Image; "
                        "Image.open('" + name + ".tif').convert('1').save('" + name +
                        ".pbm')\""));
        PageImage back = ReadPbm(name + ".pbm");
        // PIL writes 1 for white in mode "1"; PBM has 1 for black: its
        // saved file is still a proper PBM, so pixels compare directly.
        EXPECT_EQ(page, back) << name;
    }
}

// Pages coded by libtiff (1D and 2D, with and without fill bits, so with
// EOLs that are not byte-aligned, and with no EOL after the last line) and
// by netpbm's pbmtog3 decode pixel-identically with our readers.
TEST(Interop, OutsidePagesThroughOurReaders)
{
    if (!HaveTools())
        GTEST_SKIP() << "libtiff and netpbm tools are not installed";
    Workspace ws;
    for (const Case& c : Cases()) {
        PageImage page = MakePage(c.kind, c.width, 60, 23);
        std::string name = ws / Name(c);
        WriteFileBytes(name + ".raw.tif", UncompressedTiff(page));
        for (const char* scheme : {"g3:1d", "g3:1d:fill", "g3:2d", "g3:2d:fill"}) {
            bool twoDim = std::string(scheme).find("2d") != std::string::npos;
            std::string out = name + "." + std::string(scheme).substr(3) + ".tif";
            ASSERT_TRUE(RunTool("tiffcp -c " + std::string(scheme) + " -f lsb2msb -r 100000 " + name +
                            ".raw.tif " + out)) << out;
            TiffInfo info;
            ASSERT_TRUE(ReadTiffStrips(ReadFileBytes(out), info)) << out;
            ASSERT_EQ(2, info.fillOrder);
            LineList lines = DecodeAll(info.data, c.width, twoDim, c.yDpi);
            EXPECT_EQ(page, Render(lines, c.width)) << out;
            EXPECT_EQ(lines, ReferenceDecoder(info.data, c.width, twoDim).AllLines()) << out;
        }
        if (c.width == 1728) {
            WriteFileBytes(name + ".pbm", ToPbm(page));
            ASSERT_TRUE(RunTool("pbmtog3 -reversebits " + name + ".pbm > " + name + ".g3"));
            std::string g3 = ReadFileBytes(name + ".g3");
            EXPECT_EQ(page, Render(DecodeAll(g3, 1728, false), 1728)) << name;
        }
    }
}

// Counting and seeking on data from another writer: pbmtog3's EOLs are not
// byte-aligned.
TEST(Interop, SeekAndCountOnNetpbmData)
{
    if (!HaveTools())
        GTEST_SKIP() << "libtiff and netpbm tools are not installed";
    Workspace ws;
    PageImage page = MakePage(PageKind::Random, 1728, 150, 31);
    WriteFileBytes(ws / "p.pbm", ToPbm(page));
    ASSERT_TRUE(RunTool("pbmtog3 -reversebits " + (ws / "p.pbm") + " > " + (ws / "p.g3")));
    CTestMemFile file(ReadFileBytes(ws / "p.g3"));
    CFax1DFormat format;
    CFaxDataFilter codec;
    ASSERT_TRUE(codec.Attach(&format, &file, CFile::modeRead, FALSE));
    EXPECT_EQ(150, codec.GetLineCount());
    codec.BeginRead();
    std::mt19937 rng(1);
    for (int i = 0; i < 200; ++i) {
        int n = std::uniform_int_distribution<int>(0, 149)(rng);
        ASSERT_TRUE(codec.SeekLine(n));
        ASSERT_TRUE(codec.ReadLine());
        ASSERT_EQ(RowToEntries(page.rows[n]),
                  std::vector<int>(codec.m_pPos, codec.m_pPos + codec.m_nCount)) << n;
    }
    codec.EndRead();
    codec.Detach();
}

#endif  // _WIN32
