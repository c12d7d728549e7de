// Drawing bands and direct runs onto real device contexts (Windows, under
// Wine in the tests): every path must put the band's pixels on the device.
#ifdef _WIN32

#include "TestSupport.h"
#include "ZoomLines.h"

#include "Dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

// A memory DC with a 32-bit DIB section, white at the start.
struct Canvas {
    // The canvas owns the context and the bitmap. GDI will not delete a bitmap while it is
    // selected, so the stock bitmap displaced by it is kept in `old` for the destructor to put
    // back.
    CDC dc;
    HBITMAP bitmap = NULL;
    HGDIOBJ old = NULL;
    // Points into the DIB section's own memory, so it is valid only as long as `bitmap` exists and
    // must not be freed separately.
    DWORD* pixels = NULL;
    int width, height;

    Canvas(int w, int h) : width(w), height(h)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;   // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc.Attach(CreateCompatibleDC(NULL));
        void* bits = NULL;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
        pixels = static_cast<DWORD*>(bits);
        old = SelectObject(dc, bitmap);
        // GDI may batch drawing calls, so the fill is flushed before anything looks at `pixels`
        // directly.
        PatBlt(dc, 0, 0, w, h, WHITENESS);
        GdiFlush();
    }
    // The order matters: the bitmap is deselected first, then deleted, and the context goes last
    // because the deselection still needs it.
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        dc.DeleteDC();
    }
    // Reads a pixel straight from the section's memory, flushing first so that pending GDI output
    // is included. Rows of 32-bit pixels need no padding, so the index is y * width + x: (3, 2) on
    // a canvas 330 wide is element 663. The mask drops the unused top byte, which drawing calls
    // may leave at different values.
    DWORD At(int x, int y) const
    {
        GdiFlush();
        return pixels[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF;
    }
};

// The colour a band pixel shows: its colour-table entry as 0x00RRGGBB.
DWORD BandColour(CDisplayFilter& f, int x, int y)
{
    // Band rows lie bottom-up in memory, so screen row 0 is memory row h - 1.
    int h = f.m_rectBand.Height();
    const BYTE* row = f.m_pBits + size_t(h - 1 - y) * size_t(f.m_nStride);
    // The leftmost pixel sits in the most significant bits. At one bit, x = 10 is byte 1 shifted
    // right by 5; at four bits, x = 3 is the low nibble of byte 1 and x = 2 its high nibble.
    int index = f.GetBitsPerPixel() == 1 ? (row[x >> 3] >> (7 - (x & 7))) & 1 : (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    const RGBQUAD& q = f.m_bmi.bmiColors[index];
    // Red goes in the high byte to match the memory layout of a 32-bit DIB pixel. A COLORREF has
    // red in the low byte, so RGB() would not compare equal here.
    return DWORD(q.rgbRed) << 16 | DWORD(q.rgbGreen) << 8 | q.rgbBlue;
}

// A filter with a page rendered into its band.
std::unique_ptr<CDisplayFilter> Rendered(bool gray, int rotation, const PageImage& page, int num, int den,
                                         BOOL reverse = FALSE)
{
    std::unique_ptr<CDisplayFilter> f = NewDisplayFilter(gray, rotation);
    f->SetReverse(reverse);
    // The extents are those of the unrotated image. Odd rotations are quarter turns and swap them:
    // an image 301 x 97 needs a band 97 x 301.
    int uw = ZoomExtent(page.width, num, den), uh = ZoomExtent(page.Height(), num, den);
    CRect rect = rotation & 1 ? CRect(0, 0, uh, uw) : CRect(0, 0, uw, uh);
    EXPECT_TRUE(f->AllocBand(rect));
    // BeginWrite has to precede the callback, which fills m_pPos and m_pColor by index with no
    // check of its own; its argument must therefore cover the longest line's entries.
    f->BeginWrite(page.width + 4);
    ZoomPage(page, num, den, gray, [&](const ZoomLine& l) {
        f->m_nLine = l.line;
        f->m_nVertFactor = l.vertFactor;
        f->m_nCount = int(l.pos.size());
        for (size_t i = 0; i < l.pos.size(); ++i) {
            f->m_pPos[i] = l.pos[i];
            f->m_pColor[i] = l.color[i];
        }
        // The result is deliberately not asserted: a mono line without a black run returns FALSE
        // although nothing went wrong.
        f->WriteLine();
    });
    f->EndWrite();
    return f;
}

// Checks the whole canvas, not only the drawn part, so a stray pixel outside it counts as well.
// `part` is in band coordinates and (x0, y0) is where the band's origin falls on the canvas;
// whatever lies outside the part or the band must still be white.
int CountDifferences(const Canvas& canvas, CDisplayFilter& f, int x0, int y0, const CRect& part)
{
    int wrong = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            int bx = x - x0, by = y - y0;
            // PtInRect excludes the right and bottom edges. The two further tests are needed
            // because a part may be larger than the band, and BandColour would then read beyond
            // its rows.
            bool inside = part.PtInRect(CPoint(bx, by)) && bx < f.m_rectBand.Width() && by < f.m_rectBand.Height();
            DWORD expected = inside ? BandColour(f, bx, by) : 0xFFFFFF;
            wrong += canvas.At(x, y) != expected;
        }
    return wrong;
}

TEST(DisplayDraw, BothCopyPathsPutTheBandsPixelsOnTheDevice)
{
    PageImage page = MakePage(PageKind::Text, 301, 97, 2);
    // The parts are one larger than any band here, one starting and ending off byte boundaries,
    // one a single column wide, and one wide and flat that overruns the narrower bands. A canvas
    // of 330 holds the longest side, 301, at either offset.
    const CRect parts[] = {CRect(0, 0, 400, 400), CRect(3, 5, 77, 61), CRect(33, 1, 34, 90), CRect(40, 10, 300, 20)};
    for (bool gray : {false, true})
        for (int rotation = 0; rotation < 4; ++rotation) {
            std::unique_ptr<CDisplayFilter> f = Rendered(gray, rotation, page, 1, gray ? 2 : 1);
            for (BOOL fast : {TRUE, FALSE})
                for (const CRect& part : parts) {
                    SCOPED_TRACE(testing::Message() << gray << " " << rotation << " fast " << fast << " part "
                                                    << part.left << "," << part.top);
                    Canvas canvas(330, 330);
                    CDisplayFilter::SetFastScreenUpdate(fast);
                    f->DrawBand(&canvas.dc, 7, 9, &part);
                    // The setting is static and shared by all filters, so it is put back after
                    // each draw; the colour table test in DisplayFilterTest.cpp expects it to be
                    // on.
                    CDisplayFilter::SetFastScreenUpdate(TRUE);
                    EXPECT_EQ(0, CountDifferences(canvas, *f, 7, 9, part));
                }
        }
}

// Tallies the records by type in the map passed through `counts`. Returning nonzero keeps the
// enumeration going; zero would stop it at the first record.
int CALLBACK CountRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM counts)
{
    ++(*reinterpret_cast<std::map<DWORD, int>*>(counts))[record->iType];
    return 1;
}

// A printing context (a printer, or its preview) takes the band in one
// StretchDIBits call even with fast screen updates off, so that its mapping
// mode does the scaling; a screen context then goes through a bitmap. An
// enhanced metafile records which way the band went.
TEST(DisplayDraw, PrintingContextsTakeTheBandInOneCall)
{
    PageImage page = MakePage(PageKind::Text, 301, 97, 2);
    std::unique_ptr<CDisplayFilter> f = Rendered(false, 0, page, 1, 1);
    CRect part(3, 5, 77, 61);   // not on 32-pixel columns
    for (BOOL printing : {TRUE, FALSE}) {
        SCOPED_TRACE(printing ? "printing" : "screen");
        CDC dc;
        // Without a file name the metafile is kept in memory, so the test leaves nothing on disk.
        ASSERT_TRUE(dc.Attach(CreateEnhMetaFileA(NULL, NULL, NULL, NULL)));
        // The metafile context is no printer, so the flag is set by hand; it is the only thing
        // that differs between the two passes.
        dc.m_bPrinting = printing;
        CDisplayFilter::SetFastScreenUpdate(FALSE);
        f->DrawBand(&dc, 7, 9, &part);
        CDisplayFilter::SetFastScreenUpdate(TRUE);
        // CloseEnhMetaFile finishes the context and invalidates its handle, so the CDC must let go
        // of it first or its destructor would delete it again.
        HENHMETAFILE recording = CloseEnhMetaFile(dc.Detach());
        std::map<DWORD, int> counts;
        EnumEnhMetaFile(NULL, recording, CountRecord, &counts, NULL);
        DeleteEnhMetaFile(recording);
        // Looking up a type that was not recorded inserts a zero, so the absent kind compares as 0
        // without a separate search.
        EXPECT_EQ(printing ? 1 : 0, counts[EMR_STRETCHDIBITS]);
        EXPECT_EQ(printing ? 0 : 1, counts[EMR_BITBLT]);
    }
}

TEST(DisplayDraw, DrawClipsToTheClipBox)
{
    PageImage page = MakePage(PageKind::Dense, 120, 80, 5);
    std::unique_ptr<CDisplayFilter> f = Rendered(false, 0, page, 1, 1);
    Canvas canvas(200, 200);
    HRGN clip = CreateRectRgn(30, 20, 90, 70);
    SelectClipRgn(canvas.dc, clip);
    // SelectClipRgn works on a copy of the region, so the original can be deleted at once.
    DeleteObject(clip);
    CRect dest(10, 5, 130, 85);
    f->Draw(&canvas.dc, &dest);
    // The expected part is the clip box in band coordinates, that is less the destination's origin
    // (10, 5): 30 - 10 = 20, 20 - 5 = 15, 90 - 10 = 80 and 70 - 5 = 65.
    EXPECT_EQ(0, CountDifferences(canvas, *f, 10, 5, CRect(20, 15, 80, 65)));
}

// Draws the same page twice, once through a band and once line by line onto the device, and
// compares the two canvases. The band serves as the reference, so this relies on the copy test
// above.
TEST(DisplayDraw, DirectDrawingMatchesTheBand)
{
    PageImage page = MakePage(PageKind::Text, 151, 63, 8);
    for (bool gray : {false, true})
        for (int rotation = 0; rotation < 4; ++rotation)
            for (BOOL reverse : {FALSE, TRUE}) {
                SCOPED_TRACE(testing::Message() << gray << " " << rotation << " reverse " << reverse);
                int num = 1, den = gray ? 2 : 1;
                std::unique_ptr<CDisplayFilter> banded = Rendered(gray, rotation, page, num, den, reverse);
                Canvas fromBand(200, 200);
                CRect whole(0, 0, banded->m_rectBand.Width(), banded->m_rectBand.Height());
                banded->DrawBand(&fromBand.dc, 4, 6, &whole);

                std::unique_ptr<CDisplayFilter> direct = NewDisplayFilter(gray, rotation);
                direct->SetReverse(reverse);
                Canvas drawn(200, 200);
                CRect image = whole;
                image.OffsetRect(4, 6);
                // Paper first, as the page display paints it before direct drawing.
                HBRUSH paper = CreateSolidBrush(reverse ? RGB(0, 0, 0) : RGB(255, 255, 255));
                FillRect(drawn.dc, &image, paper);
                DeleteObject(paper);
                // No band is allocated for this filter: BeginDirect supplies the device and the
                // rectangle instead, and must come before the lines are written. The rectangle has
                // the offset (4, 6) used for DrawBand, or the canvases could not agree.
                ASSERT_TRUE(direct->BeginDirect(&drawn.dc, image));
                direct->BeginWrite(page.width + 4);
                ZoomPage(page, num, den, gray, [&](const ZoomLine& l) {
                    direct->m_nLine = l.line;
                    direct->m_nVertFactor = l.vertFactor;
                    direct->m_nCount = int(l.pos.size());
                    for (size_t i = 0; i < l.pos.size(); ++i) {
                        direct->m_pPos[i] = l.pos[i];
                        direct->m_pColor[i] = l.color[i];
                    }
                    direct->WriteLine();
                });
                direct->EndWrite();
                direct->EndDirect();
                int wrong = 0;
                // Every canvas pixel is compared, so direct runs spilling outside the image
                // rectangle are caught too.
                for (int y = 0; y < 200; ++y)
                    for (int x = 0; x < 200; ++x)
                        wrong += fromBand.At(x, y) != drawn.At(x, y);
                EXPECT_EQ(0, wrong);
            }
}

TEST(DibGdi, CreateFromBitmapMatchesGetDIBits)
{
    HDC screen = GetDC(NULL);
    // Made from the screen context to get the screen's depth; a fresh memory context would give a
    // one-bit bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 13, 7);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 13, 7, WHITENESS);
    // The black block is off centre and the red pixel is in the bottom right corner, so a flipped,
    // shifted or channel-swapped copy would not match.
    PatBlt(dc, 2, 1, 5, 3, BLACKNESS);
    SetPixel(dc, 12, 6, RGB(255, 0, 0));
    // GetDIBits requires that the bitmap not be selected into a context, so it is taken out before
    // either read.
    SelectObject(dc, old);
    DeleteDC(dc);

    CDib dib;
    dib.CreateFromBitmap(CBitmap::FromHandle(bitmap));
    ASSERT_NE(nullptr, dib.GetDIB());
    EXPECT_EQ(13, dib.GetWidth());
    EXPECT_EQ(7, dib.GetHeight());
    // Our own GetDIBits at the same depth.
    struct {
        BITMAPINFOHEADER h;
        // GetDIBits writes a colour table behind the header at eight bits or fewer, so there is
        // room for the largest one.
        RGBQUAD colors[256];
    } info = {};
    info.h.biSize = sizeof info.h;
    info.h.biWidth = 13;
    // A positive height asks for bottom-up rows, the order the byte comparison with the DIB's own
    // bits depends on.
    info.h.biHeight = 7;
    info.h.biPlanes = 1;
    info.h.biBitCount = dib.GetBitCount();
    std::vector<BYTE> rows(dib.GetImageSize());
    ASSERT_EQ(7, GetDIBits(screen, bitmap, 0, 7, rows.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS));
    EXPECT_TRUE(std::memcmp(rows.data(), dib.GetBits(), rows.size()) == 0);
    ReleaseDC(NULL, screen);
    DeleteObject(bitmap);
}

TEST(DibGdi, PaletteOfAGreyPairHasFourEntries)
{
    // Header, two colour entries and two rows: eight one-bit pixels take one byte, padded to a
    // four-byte row.
    std::string packed(40 + 8 + 8, '\0');
    BITMAPINFOHEADER* h = reinterpret_cast<BITMAPINFOHEADER*>(&packed[0]);
    h->biSize = 40;
    h->biWidth = 8;
    h->biHeight = 2;
    h->biPlanes = 1;
    h->biBitCount = 1;
    std::memcpy(&packed[40], "\x40\x40\x40\0\xc0\xc0\xc0\0", 8);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, packed.size());
    std::memcpy(GlobalLock(block), packed.data(), packed.size());
    GlobalUnlock(block);
    CDib dib;
    dib.CreateFromHandle(block);
    // The test still owns the block and frees it here, while the DIB stays in use below.
    GlobalFree(block);
    CPalette* palette = dib.GetPalette();
    ASSERT_NE(nullptr, palette);
    PALETTEENTRY entries[8];
    // Eight entries are requested so that a result of 4 is the palette's real size and not the
    // limit of the request.
    ASSERT_EQ(4u, palette->GetPaletteEntries(0, 8, entries));
    EXPECT_EQ(0x40, entries[0].peRed);
    EXPECT_EQ(0xC0, entries[1].peGreen);
    EXPECT_EQ(0, entries[2].peBlue);
    EXPECT_EQ(255, entries[3].peRed);
}

// An 8 x 2 packed DIB: one bit with the grey pair, or 24 bits (no table).
void LoadSmallDib(CDib& dib, int bits)
{
    // At 24 bits a row is 8 * 3 = 24 bytes, already a multiple of four, so two rows need no
    // padding.
    std::string packed(40 + (bits == 1 ? 8 + 8 : 24 * 2), '\0');
    BITMAPINFOHEADER* h = reinterpret_cast<BITMAPINFOHEADER*>(&packed[0]);
    h->biSize = 40;
    h->biWidth = 8;
    h->biHeight = 2;
    h->biPlanes = 1;
    h->biBitCount = WORD(bits);
    if (bits == 1)
        std::memcpy(&packed[40], "\x40\x40\x40\0\xc0\xc0\xc0\0", 8);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, packed.size());
    std::memcpy(GlobalLock(block), packed.data(), packed.size());
    GlobalUnlock(block);
    dib.CreateFromHandle(block);
    GlobalFree(block);
}

BYTE FirstRed(CPalette* palette)
{
    // Zeroed first, so a failed read yields 0, which matches none of the reds the tests look for.
    PALETTEENTRY entry = {};
    palette->GetPaletteEntries(0, 1, &entry);
    return entry.peRed;
}

TEST(DibGdi, PaletteIntoATargetReplacesItsOwnAndLeavesTheDibsAlone)
{
    CDib dib;
    LoadSmallDib(dib, 1);
    // Both handles are noted beforehand: `owned` shows that the target gets a palette of its own
    // rather than the DIB's, `earlier` that the one it replaces is gone.
    HGDIOBJ owned = dib.GetPalette()->GetSafeHandle();
    LOGPALETTE one = {0x300, 1, {{1, 2, 3, 0}}};
    CPalette target;
    ASSERT_TRUE(target.CreatePalette(&one));
    HGDIOBJ earlier = target.GetSafeHandle();

    ASSERT_TRUE(dib.CreatePalette(&target));
    EXPECT_NE(nullptr, target.GetSafeHandle());
    EXPECT_NE(owned, target.GetSafeHandle());
    EXPECT_EQ(4, target.GetEntryCount());
    EXPECT_EQ(0x40, FirstRed(&target));
    EXPECT_EQ(0u, GetObjectType(earlier));   // deleted, not leaked
    EXPECT_EQ(owned, dib.GetPalette()->GetSafeHandle());
}

TEST(DibGdi, NoPaletteWithoutAColourTable)
{
    CDib dib;
    LoadSmallDib(dib, 24);
    LOGPALETTE one = {0x300, 1, {{1, 2, 3, 0}}};
    CPalette target;
    ASSERT_TRUE(target.CreatePalette(&one));
    HGDIOBJ earlier = target.GetSafeHandle();
    // A refusal must leave the target usable, so its handle is compared with the one it had before
    // the call.
    EXPECT_FALSE(dib.CreatePalette(&target));
    EXPECT_EQ(earlier, target.GetSafeHandle());
    EXPECT_EQ(nullptr, dib.GetPalette());
    EXPECT_FALSE(dib.CreatePalette());
}

TEST(DibGdi, RecreatePaletteFollowsAChangedColourTable)
{
    CDib dib;
    LoadSmallDib(dib, 1);
    // The colour table follows the header directly. Its entries are stored blue, green, red,
    // reserved, which puts the red of entry 0 at offset 2.
    BYTE* table = reinterpret_cast<BYTE*>(dib.GetDIB()) + dib.GetHeaderSize();
    table[2] = 0x11;   // red of entry 0
    EXPECT_EQ(0x40, FirstRed(dib.GetPalette()));   // built once, kept
    dib.RecreatePalette();
    ASSERT_NE(nullptr, dib.GetPalette());
    EXPECT_EQ(0x11, FirstRed(dib.GetPalette()));
}

TEST(DibGdi, CreateFromBitmapRefusesAMissingBitmapAndEmpties)
{
    CBitmap empty;
    // One case has no object at all, the other a CBitmap with no GDI bitmap attached.
    CBitmap* cases[] = {nullptr, &empty};
    for (CBitmap* bitmap : cases) {
        CDib dib;
        // Loaded beforehand so that the null checks at the end prove the old contents were
        // dropped, not merely that nothing was added.
        LoadSmallDib(dib, 1);
        bool refused = false;
        try {
            dib.CreateFromBitmap(bitmap);
        } catch (CResourceException* e) {
            refused = true;
            // MFC exceptions are thrown by pointer, and the handler that ends them has to delete
            // them.
            e->Delete();
        }
        EXPECT_TRUE(refused);
        EXPECT_EQ(nullptr, dib.GetDIB());
        EXPECT_EQ(nullptr, dib.GetPalette());
    }
}

// With the caller's context and palette: the pixels come through them and
// the context keeps its own palette afterwards.
TEST(DibGdi, CreateFromBitmapThroughTheCallersContextRestoresItsPalette)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 8, 2));   // one bit, as the memory DC
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.PatBlt(0, 0, 8, 2, WHITENESS);
    dc.PatBlt(0, 0, 3, 1, BLACKNESS);
    // Deselected before the conversion, because the bits of a bitmap cannot be read reliably while
    // a context holds it.
    dc.SelectObject(old);
    CDib source;
    LoadSmallDib(source, 1);
    CPalette palette;
    ASSERT_TRUE(source.CreatePalette(&palette));
    HGDIOBJ before = GetCurrentObject(dc, OBJ_PAL);

    CDib dib;
    dib.CreateFromBitmap(&bitmap, &dc, &palette);
    EXPECT_EQ(before, GetCurrentObject(dc, OBJ_PAL));
    EXPECT_NE(0, dc.GetDeviceCaps(BITSPIXEL));   // still the caller's
    ASSERT_NE(nullptr, dib.GetDIB());
    ASSERT_EQ(1, dib.GetBitCount());
    ASSERT_EQ(8, dib.GetWidth());
    ASSERT_EQ(2, dib.GetHeight());
    // Bottom row first; colour 0 black, 1 white.
    const BYTE* rows = dib.GetBits();
    // The three leftmost pixels of the top row were painted black, colour 0, and the other five
    // are white: 00011111 is 0x1F. The top row comes second in memory, one line's bytes in.
    EXPECT_EQ(0x1F, rows[dib.GetBytesPerLine()]);   // the top row
    EXPECT_EQ(0xFF, rows[0]);
    EXPECT_NE(nullptr, dib.GetPalette());
}

TEST(DisplayDraw, DirectDrawingKeepsTheContextUntilEndDirect)
{
    std::unique_ptr<CDisplayFilter> f = NewDisplayFilter(false, 0);
    EXPECT_EQ(nullptr, f->m_pDirectDC);
    Canvas canvas(20, 20);
    EXPECT_TRUE(f->BeginDirect(&canvas.dc, CRect(2, 2, 12, 12)));
    EXPECT_EQ(&canvas.dc, f->m_pDirectDC);
    f->EndDirect();
    EXPECT_EQ(nullptr, f->m_pDirectDC);
    // Left and right are both 2, so the rectangle has no width although it is ten rows high.
    EXPECT_FALSE(f->BeginDirect(&canvas.dc, CRect(2, 2, 2, 12)));   // empty: nothing to draw
    f->EndDirect();
}

}  // namespace

#endif
