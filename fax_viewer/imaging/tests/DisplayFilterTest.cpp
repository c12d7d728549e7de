// The display filters' bands: masks and nibbles, the four rotations against
// pixel-level turns of the same image, clipping at the band's edges, direct
// drawing's rectangles, lock counting and the colour tables.
#include "TestSupport.h"
#include "ZoomLines.h"


#include "MonoDisplayFilter0.h"
#include "GrayDisplayFilter0.h"
#include "MonoDisplayFilter90.h"
#include "GrayDisplayFilter90.h"
#include "GrayDisplayFilter180.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

typedef std::vector<std::vector<int>> Image;   // [row][column], screen order

void Put(CDisplayFilter& f, const ZoomLine& line)
{
    f.m_nLine = line.line;
    f.m_nVertFactor = line.vertFactor;
    f.m_nCount = int(line.pos.size());
    for (size_t i = 0; i < line.pos.size(); ++i) {
        f.m_pPos[i] = line.pos[i];
        f.m_pColor[i] = line.color[i];
    }
}

// The band as seen on the screen: memory rows bottom-up (top-down for the
// recognition sink), pixels most significant first.
Image ScreenOf(const CDisplayFilter& f)
{
    int w = f.m_rectBand.Width(), h = f.m_rectBand.Height();
    Image image(static_cast<size_t>(h), std::vector<int>(static_cast<size_t>(w), 0));
    for (int y = 0; y < h; ++y) {
        const BYTE* row = f.m_pBits + size_t(f.m_bTopDown ? y : h - 1 - y) * size_t(f.m_nStride);
        for (int x = 0; x < w; ++x)
            image[size_t(y)][size_t(x)] = f.GetBitsPerPixel() == 1 ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                                                 : (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    }
    return image;
}

// Turns an unrotated image by quarter turns clockwise, pixel by pixel.
Image Turn(const Image& u, int rotation)
{
    int uh = int(u.size()), uw = uh ? int(u[0].size()) : 0;
    bool odd = rotation & 1;
    int w = odd ? uh : uw, h = odd ? uw : uh;
    Image out(static_cast<size_t>(h), std::vector<int>(static_cast<size_t>(w), 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int ux, uy;
            switch (rotation) {
            case 0: ux = x; uy = y; break;
            case 1: ux = y; uy = w - 1 - x; break;
            case 2: ux = w - 1 - x; uy = h - 1 - y; break;
            default: ux = h - 1 - y; uy = x; break;
            }
            out[size_t(y)][size_t(x)] = u[size_t(uy)][size_t(ux)];
        }
    return out;
}

CRect BandRect(int unrotatedWidth, int unrotatedHeight, int rotation)
{
    return rotation & 1 ? CRect(0, 0, unrotatedHeight, unrotatedWidth) : CRect(0, 0, unrotatedWidth, unrotatedHeight);
}

// Paints `lines` into a fresh band of the given kind and rotation.
Image Paint(bool gray, int rotation, int uw, int uh, const std::vector<ZoomLine>& lines, bool topDown = false)
{
    std::unique_ptr<CDisplayFilter> f = NewDisplayFilter(gray, rotation);
    f->m_bTopDown = topDown;
    EXPECT_TRUE(f->AllocBand(BandRect(uw, uh, rotation)));
    size_t most = 2;
    for (const ZoomLine& line : lines)
        most = std::max(most, line.pos.size());
    f->BeginWrite(int(most));
    for (const ZoomLine& line : lines) {
        Put(*f, line);
        f->WriteLine();
    }
    f->EndWrite();
    return ScreenOf(*f);
}

// The unrotated image the lines describe, by plain loops, clipped. Turned
// a quarter, the grey kind paints a line into columns C and C + 1 only:
// C = L at 270 degrees, its first two rows; C = W - L - V at 90, its last
// two.
Image Expected(bool gray, int uw, int uh, const std::vector<ZoomLine>& lines, int rotation = 0)
{
    Image u(static_cast<size_t>(uh), std::vector<int>(static_cast<size_t>(uw), 0));
    for (const ZoomLine& line : lines) {
        int v = std::max(line.vertFactor, 1), from = line.line, to = line.line + v;
        if (gray && rotation == 1)
            from = std::max(from, to - 2);
        if (gray && rotation == 3)
            to = std::min(to, from + 2);
        for (int y = from; y < to; ++y) {
            if (y < 0 || y >= uh)
                continue;
            for (size_t i = gray ? 0 : 1; i + 1 < line.pos.size(); i += gray ? 1 : 2)
                for (int x = std::max(line.pos[i], 0); x < std::min(line.pos[i + 1], uw); ++x)
                    u[size_t(y)][size_t(x)] |= gray ? line.color[i] : 1;
        }
    }
    return u;
}

std::vector<ZoomLine> RandomLines(bool gray, int uw, int uh, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<ZoomLine> lines;
    auto line = [&](int y, int v) {
        ZoomLine l;
        l.line = y;
        l.vertFactor = v;
        int x = int(random() % 5) - 3;   // may start left of the band
        l.pos.push_back(0);
        l.color.push_back(0);
        while (x < uw + 4) {
            l.pos.push_back(x);
            l.color.push_back(gray ? int(random() % 4) : int(l.pos.size() - 1) & 1);
            x += 1 + int(random() % 9);
        }
        l.pos.push_back(x);   // may end right of the band
        l.color.push_back(0);
        if (!gray)
            for (size_t i = 0; i < l.color.size(); ++i)
                l.color[i] = int(i & 1);
        return l;
    };
    int y = -1;   // the first line starts above the band
    while (y < uh) {
        int v = 1 + int(random() % 2);
        lines.push_back(line(y, v));
        if (!gray && v == 1 && random() % 3 == 0)
            lines.push_back(line(y, 1));   // lines landing on one row are ORed
        y += v;
    }
    return lines;
}

TEST(DisplayFilter, FullBlackLineFillsTwoRows)
{
    ZoomLine line;
    line.line = 0;
    line.vertFactor = 2;
    line.pos = {0, 0, 1728};
    line.color = {0, 1, 0};
    Image image = Paint(false, 0, 1728, 4, {line});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 1728; ++x)
            ASSERT_EQ(y < 2 ? 1 : 0, image[size_t(y)][size_t(x)]) << x << "," << y;
}

TEST(DisplayFilter, MasksAndNibbles)
{
    CMonoDisplayFilter0 mono;
    ASSERT_TRUE(mono.AllocBand(CRect(0, 0, 32, 1)));
    mono.BeginWrite(4);
    Put(mono, {0, 1, {0, 5, 10, 32}, {0, 1, 0, 1}});
    EXPECT_TRUE(mono.WriteLine());
    EXPECT_EQ(0x07, mono.m_pBits[0]);
    EXPECT_EQ(0xC0, mono.m_pBits[1]);
    EXPECT_EQ(4, mono.m_nStride);

    CGrayDisplayFilter0 gray;
    ASSERT_TRUE(gray.AllocBand(CRect(0, 0, 10, 1)));
    gray.BeginWrite(4);
    Put(gray, {0, 1, {0, 3, 7, 10}, {0, 2, 0, 0}});
    EXPECT_TRUE(gray.WriteLine());
    EXPECT_EQ(ToHex(Hex("00 02 22 20 00 00 00 00")), ToHex(std::string(reinterpret_cast<char*>(gray.m_pBits), 8)));
    EXPECT_EQ(8, gray.m_nStride);
    // A grey line whose only run is paper paints nothing but is written.
    Put(gray, {0, 1, {0, 10}, {0, 0}});
    EXPECT_TRUE(gray.WriteLine());
    // A mono line without a black run is not.
    Put(mono, {0, 1, {0, 32}, {0, 1}});
    EXPECT_FALSE(mono.WriteLine());
}

TEST(DisplayFilter, RotationsAreTurnsOfTheSameImage)
{
    for (bool gray : {false, true})
        for (int size : {0, 1, 2}) {
            int uw = size == 0 ? 37 : size == 1 ? 64 : 7, uh = size == 0 ? 23 : size == 1 ? 9 : 40;
            std::vector<ZoomLine> lines = RandomLines(gray, uw, uh, unsigned(size * 7 + gray));
            Image expected = Expected(gray, uw, uh, lines);
            for (int rotation = 0; rotation < 4; ++rotation) {
                SCOPED_TRACE(testing::Message() << (gray ? "grey" : "mono") << " " << uw << "x" << uh
                                                << " rotation " << rotation);
                EXPECT_TRUE(Paint(gray, rotation, uw, uh, lines) == Turn(expected, rotation));
            }
        }
}

TEST(DisplayFilter, TopDownSinkKeepsLineZeroFirstInMemory)
{
    std::vector<ZoomLine> lines = RandomLines(false, 45, 17, 9);
    Image expected = Expected(false, 45, 17, lines);
    for (int rotation : {0, 1, 2, 3}) {
        SCOPED_TRACE(rotation);
        // Read top row first, the unrotated and half-turned bands show the
        // same picture as bottom-up ones; the quarter turns place columns
        // from the other side, so they show the opposite quarter turn.
        Image seen = Paint(false, rotation, 45, 17, lines, true);
        EXPECT_TRUE(seen == Turn(expected, rotation & 1 ? rotation ^ 2 : rotation));
    }
}

TEST(DisplayFilter, ZoomedPagesMatchPlainLoops)
{
    struct Zoom { int num, den; } zooms[] = {{1, 16}, {1, 8}, {1, 4}, {1, 3}, {1, 2}, {1, 1}, {2, 1}};
    for (PageKind kind : {PageKind::Text, PageKind::Dense, PageKind::LeftBorder}) {
        // Sizes that are not multiples of the zoom cut the band at the page's edges.
        PageImage page = MakePage(kind, 203, 61, 3);
        for (const Zoom& z : zooms)
            for (bool gray : {false, true}) {
                if (gray && z.num >= z.den)
                    continue;
                Image expected = ZoomReference(page, z.num, z.den, gray);
                int uw = ZoomExtent(page.width, z.num, z.den), uh = ZoomExtent(page.Height(), z.num, z.den);
                std::vector<ZoomLine> lines;
                ZoomPage(page, z.num, z.den, gray, [&](const ZoomLine& l) { lines.push_back(l); });
                for (int rotation = 0; rotation < 4; ++rotation) {
                    SCOPED_TRACE(testing::Message() << PageKindName(kind) << " " << z.num << "/" << z.den
                                                    << (gray ? " grey" : " plain") << " rotation " << rotation);
                    EXPECT_TRUE(Paint(gray, rotation, uw, uh, lines) == Turn(expected, rotation));
                }
            }
    }
}

// Lines far above, below, left and right of a small band, at every
// rotation, paint exactly their clipped part; nothing of them lands
// anywhere else in the band.
TEST(DisplayFilter, LinesOutsideTheBandPaintOnlyTheirClippedPart)
{
    std::vector<ZoomLine> lines;
    for (int l : {-1000, -3, -1, 4, 5, 8, 9, 1000})
        for (int v : {1, 2, 7})
            lines.push_back({l, v, {0, -50, 50, 60}, {0, 3, 0, 0}});
    lines.push_back({4, 2, {0, -5, 3, 100}, {0, 1, 0, 0}});   // L = H - 1 with V = 2
    for (bool gray : {false, true})
        for (int rotation = 0; rotation < 4; ++rotation) {
            SCOPED_TRACE(testing::Message() << (gray ? "grey" : "mono") << " rotation " << rotation);
            std::vector<ZoomLine> painted = lines;
            if (!gray)
                for (ZoomLine& line : painted)
                    line.color = {0, 1, 0, 1};
            Image expected = Expected(gray, 9, 5, painted, rotation);
            EXPECT_TRUE(Paint(gray, rotation, 9, 5, painted) == Turn(expected, rotation));
        }
}

// Turned a quarter, a grey line covers two columns whatever its vertical
// factor (columns C and C + 1: at 90 degrees C = W - L - V, so the line's
// last two rows); unturned or half-turned it covers that many rows.
TEST(DisplayFilter, GreyQuarterTurnsPaintTwoColumnsAtMost)
{
    struct Case { int rotation, vertFactor, firstRow, rows; };
    const Case cases[] = {{1, 1, 2, 1}, {1, 2, 2, 2}, {1, 3, 3, 2}, {1, 4, 4, 2}, {3, 3, 2, 2},
                          {3, 4, 2, 2}, {0, 3, 2, 3}, {0, 4, 2, 4}, {2, 4, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " factor " << c.vertFactor);
        ZoomLine line{2, c.vertFactor, {0, 1, 6, 8}, {0, 2, 0, 0}};
        Image image = Paint(true, c.rotation, 8, 9, {line});
        // Back to the unrotated image: the painted rows carry level 2.
        Image unturned = Turn(image, (4 - c.rotation) & 3);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 8; ++x) {
                bool inLine = y >= c.firstRow && y < c.firstRow + c.rows && x >= 1 && x < 6;
                ASSERT_EQ(inLine ? 2 : 0, unturned[size_t(y)][size_t(x)]) << x << "," << y;
            }
    }
}

// The bytes between a grey run's end bytes are set to the level, not ORed
// with what the row held; the end bytes are ORed.
TEST(DisplayFilter, GreyRunsSetTheBytesBetweenTheirEnds)
{
    CGrayDisplayFilter0 gray;
    ASSERT_TRUE(gray.AllocBand(CRect(0, 0, 16, 1)));
    gray.BeginWrite(4);
    Put(gray, {0, 1, {0, 0, 16}, {0, 3, 0}});
    EXPECT_TRUE(gray.WriteLine());
    EXPECT_EQ(ToHex(Hex("33 33 33 33 33 33 33 33")), ToHex(std::string(reinterpret_cast<char*>(gray.m_pBits), 8)));
    // Pixels 3 .. 11 at level 1: pixel 3 is a low nibble, 11 the low nibble
    // of byte 5; bytes 2 to 4 lie between.
    Put(gray, {0, 1, {0, 3, 12, 16}, {0, 1, 0, 0}});
    EXPECT_TRUE(gray.WriteLine());
    EXPECT_EQ(ToHex(Hex("33 33 11 11 11 33 33 33")), ToHex(std::string(reinterpret_cast<char*>(gray.m_pBits), 8)));
}

TEST(DisplayFilter, DirectRunsCoverWhatTheBandShows)
{
    for (bool gray : {false, true}) {
        int uw = 31, uh = 13;
        std::vector<ZoomLine> lines;
        for (int y = 0; y + 2 <= uh; y += 2) {   // lines that stay inside, without overlaps
            ZoomLine l{y, 2, {0, 3, 9, 12, 30, 31}, {0, 1, 0, 1, 0, 0}};
            if (gray)
                l.color = {0, 2, 0, 3, 1, 0};
            lines.push_back(l);
        }
        for (int rotation = 0; rotation < 4; ++rotation) {
            SCOPED_TRACE(testing::Message() << gray << " " << rotation);
            Image band = Paint(gray, rotation, uw, uh, lines);
            std::unique_ptr<CDisplayFilter> f = NewDisplayFilter(gray, rotation);
            CRect rect = BandRect(uw, uh, rotation);
            rect.OffsetRect(100, 50);
            f->SetDirectRect(rect);
            f->BeginWrite(8);
            Image direct(band.size(), std::vector<int>(band[0].size()));
            for (const ZoomLine& line : lines) {
                Put(*f, line);
                EXPECT_FALSE(f->WriteLine());   // no band and no device: nothing drawn
                std::vector<CDisplayFilter::DirectRun> runs;
                f->GetDirectRuns(runs);
                for (const auto& run : runs)
                    for (int y = run.rect.top; y < run.rect.bottom; ++y)
                        for (int x = run.rect.left; x < run.rect.right; ++x)
                            direct[size_t(y - 50)][size_t(x - 100)] = run.level;
            }
            EXPECT_TRUE(direct == band);
        }
    }
}

TEST(DisplayFilter, LocksAreCountedAndADiscardedBandIsGone)
{
    CMonoDisplayFilter0 f;
    EXPECT_EQ(0, f.LockBand());   // no band yet
    ASSERT_TRUE(f.AllocBand(CRect(0, 0, 100, 10)));
    EXPECT_EQ(1, f.m_nLockCount);
    EXPECT_EQ(2, f.LockBand());
    EXPECT_EQ(1, f.UnlockBand());
    EXPECT_NE(nullptr, f.m_pBits);
    EXPECT_EQ(0, f.UnlockBand());
    EXPECT_EQ(nullptr, f.m_pBits);
    EXPECT_EQ(1, f.LockBand());   // kept while nothing reclaims it
    EXPECT_EQ(0, f.UnlockBand());
#ifndef _WIN32
    EXPECT_GE(GlobalTestDiscardAll(), 1);
    EXPECT_EQ(0, f.LockBand());
    EXPECT_EQ(nullptr, f.m_hBand);
#endif
    // The header of the band.
    ASSERT_TRUE(f.AllocBand(CRect(10, 20, 110, 30)));
    EXPECT_EQ(100, f.m_bmi.bmiHeader.biWidth);
    EXPECT_EQ(10, f.m_bmi.bmiHeader.biHeight);
    EXPECT_EQ(16u * 10u, f.m_bmi.bmiHeader.biSizeImage);
    EXPECT_EQ(16u * 10u, f.m_nBandSize);
    HGLOBAL h = f.DetachBand();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(nullptr, f.m_hBand);
    EXPECT_EQ(0, f.m_nLockCount);
    GlobalFree(h);
}

TEST(DisplayFilter, NoBandForEmptyOrHugeRectangles)
{
    CGrayDisplayFilter90 f;
    EXPECT_FALSE(f.AllocBand(CRect(0, 0, 0, 10)));
    EXPECT_FALSE(f.AllocBand(CRect(0, 0, 10, 0)));
    EXPECT_FALSE(f.AllocBand(CRect(0, 0, 200000, 200000)));
    EXPECT_EQ(nullptr, f.m_hBand);
    f.BeginWrite(3);
    Put(f, {0, 1, {0, 0, 5}, {0, 1, 0}});
    EXPECT_FALSE(f.WriteLine());   // neither band nor device
}

TEST(DisplayFilter, ColourTablesAndReverseVideo)
{
    CMonoDisplayFilter90 mono;
    EXPECT_EQ(2, mono.GetColorCount());
    EXPECT_EQ(2u, mono.m_bmi.bmiHeader.biClrUsed);
    EXPECT_EQ(1, mono.m_bmi.bmiHeader.biBitCount);
    EXPECT_EQ(255, mono.m_bmi.bmiColors[0].rgbRed);
    EXPECT_EQ(0, mono.m_bmi.bmiColors[1].rgbRed);
    EXPECT_EQ(0x42u, mono.m_dwRop);
    mono.SetReverse(TRUE);
    EXPECT_EQ(0, mono.m_bmi.bmiColors[0].rgbGreen);
    EXPECT_EQ(255, mono.m_bmi.bmiColors[1].rgbGreen);
    EXPECT_EQ(0xFF0062u, mono.m_dwRop);

    CGrayDisplayFilter180 gray;
    EXPECT_EQ(4, gray.GetColorCount());
    EXPECT_EQ(4, gray.m_bmi.bmiHeader.biBitCount);
    const int normal[4] = {255, 192, 128, 0}, reverse[4] = {0, 128, 192, 255};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(normal[i], gray.m_bmi.bmiColors[i].rgbBlue);
    gray.SetReverse(TRUE);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(reverse[i], gray.m_bmi.bmiColors[i].rgbBlue);
    EXPECT_TRUE(CDisplayFilter::IsFastScreenUpdate());
}

}  // namespace
