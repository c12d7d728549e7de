// Device contexts and GDI objects on a memory DC whose pixels are read
// straight from the DIB section's bits.
#include "TestApp.h"

#include <gtest/gtest.h>

namespace
{
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// A 32 x 32 top-down 32-bit DIB selected into a memory DC, filled white.
class MemoryCanvas
{
public:
    // Builds the bitmap, selects it and paints it white, so each test starts from known pixels.
    MemoryCanvas()
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = kSize;
        // A negative height puts row 0 at the top, which lets Pixel index with y * kSize + x.
        bmi.bmiHeader.biHeight = -kSize;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        // The wrapper takes ownership of the section. The pixel memory belongs to it, so m_bits is
        // valid only as long as the bitmap exists.
        bitmap.Attach(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<const DWORD*>(bits);
        dc.CreateCompatibleDC(nullptr);
        oldBitmap = dc.SelectObject(&bitmap);
        RECT all = { 0, 0, kSize, kSize };
        dc.FillSolidRect(&all, kWhite);
    }
    ~MemoryCanvas()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the original one goes
        // back in first.
        dc.SelectObject(oldBitmap);
    }

    // The pixel as stored, as a COLORREF.
    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        // The flush above completes batched drawing before memory is read. A stored pixel is
        // 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so red and blue trade places: 0x00FF0000 is
        // returned as 0x000000FF.
        DWORD bgra = m_bits[y * kSize + x];
        return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
    }

    static const int kSize = 32;
    // Declared before dc, so the DC is destroyed first.
    CBitmap bitmap;
    CDC dc;
    CBitmap* oldBitmap = nullptr;

private:
    const DWORD* m_bits = nullptr;
};

struct PixelCase
{
    int x, y;
    COLORREF expected;
};
}

TEST(Gdi, FillRectAndRectangleDrawExactPixels)
{
    MemoryCanvas canvas;
    CBrush red(kRed);
    RECT fill = { 2, 2, 6, 6 };
    canvas.dc.FillRect(&fill, &red);

    CPen blue(PS_SOLID, 1, kBlue);
    CPen* oldPen = canvas.dc.SelectObject(&blue);
    // The hollow brush leaves the inside of the rectangle untouched, so (9,9) stays white.
    CGdiObject* oldBrush = canvas.dc.SelectStockObject(NULL_BRUSH);
    canvas.dc.Rectangle(8, 8, 12, 12);
    // Brush and pen are put back before the test ends, because the blue pen is destroyed earlier
    // than the canvas.
    canvas.dc.SelectObject(oldBrush);
    canvas.dc.SelectObject(oldPen);

    const PixelCase cases[] = {
        { 2, 2, kRed }, { 5, 5, kRed }, { 6, 6, kWhite }, { 1, 2, kWhite },   // the fill, right and bottom excluded
        { 8, 8, kBlue }, { 11, 11, kBlue }, { 9, 9, kWhite }, { 12, 12, kWhite }, // the frame with a hollow brush
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(c.expected, canvas.Pixel(c.x, c.y)) << c.x << "," << c.y;
}

TEST(Gdi, SelectObjectReturnsThePreviousObjectOfItsKind)
{
    MemoryCanvas canvas;
    CPen pen(PS_SOLID, 1, kBlue);
    HGDIOBJ stockPen = ::GetStockObject(BLACK_PEN);
    CPen* old = canvas.dc.SelectObject(&pen);
    ASSERT_NE(nullptr, old);
    // The previous pen was never a CPen of this test; the DC's default stock pen comes back
    // wrapped in one.
    EXPECT_EQ(stockPen, old->m_hObject);
    EXPECT_TRUE(old->IsKindOf(RUNTIME_CLASS(CPen)));

    // Selecting the old pen again returns ours, which also frees it for deletion at the end of the
    // scope.
    CPen* mine = canvas.dc.SelectObject(old);
    EXPECT_EQ(pen.m_hObject, mine->m_hObject);
    EXPECT_EQ(stockPen, ::GetCurrentObject(canvas.dc.m_hDC, OBJ_PEN));
}

TEST(Gdi, SaveDCAndRestoreDCBringBackSelectionAndAttributes)
{
    MemoryCanvas canvas;
    int saved = canvas.dc.SaveDC();
    ASSERT_NE(0, saved);
    CPen pen(PS_SOLID, 3, kRed);
    canvas.dc.SelectObject(&pen);
    canvas.dc.SetTextColor(kBlue);
    canvas.dc.SetROP2(R2_NOT);
    // One call undoes the pen, text colour and drawing mode together. It also takes the pen out of
    // the DC before its destructor runs.
    EXPECT_TRUE(canvas.dc.RestoreDC(saved));
    EXPECT_EQ(::GetStockObject(BLACK_PEN), ::GetCurrentObject(canvas.dc.m_hDC, OBJ_PEN));
    EXPECT_EQ(kBlack, canvas.dc.GetTextColor());
    EXPECT_EQ(R2_COPYPEN, canvas.dc.GetROP2());
}

TEST(Gdi, InvertingTwiceRestoresThePixels)
{
    MemoryCanvas canvas;
    CBrush red(kRed);
    RECT fill = { 0, 0, 4, 4 };
    canvas.dc.FillRect(&fill, &red);
    RECT area = { 0, 0, 8, 8 };
    // Inversion flips each colour channel: red (255,0,0) becomes (0,255,255), and white becomes
    // black.
    canvas.dc.InvertRect(&area);
    EXPECT_EQ(RGB(0, 255, 255), canvas.Pixel(1, 1));
    EXPECT_EQ(kBlack, canvas.Pixel(6, 6));
    // DSTINVERT does the same flip through a raster operation and needs no particular brush, so
    // the second pass restores the first.
    canvas.dc.PatBlt(0, 0, 8, 8, DSTINVERT);
    EXPECT_EQ(kRed, canvas.Pixel(1, 1));
    EXPECT_EQ(kWhite, canvas.Pixel(6, 6));
}

TEST(Gdi, PatternBrushFromAMonochromeBitmap)
{
    MemoryCanvas canvas;
    // Rows alternate 10101010 and 01010101: 1 bits take the background (white).
    const WORD rows[8] = { 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55 };
    CBitmap pattern;
    // Monochrome rows are padded to 16 bits, hence one WORD per row with the eight pixels in its
    // low byte. The highest bit is the leftmost pixel, so 0xAA starts white, black and 0x55 starts
    // black, white.
    ASSERT_TRUE(pattern.CreateBitmap(8, 8, 1, 1, rows));
    CBrush brush;
    ASSERT_TRUE(brush.CreatePatternBrush(&pattern));
    RECT area = { 0, 0, 8, 8 };
    canvas.dc.FillRect(&area, &brush);
    // (7,7) is the last bit of a 0x55 row, which is 1 and therefore white.
    const PixelCase cases[] = { { 0, 0, kWhite }, { 1, 0, kBlack }, { 0, 1, kBlack }, { 1, 1, kWhite }, { 7, 7, kWhite } };
    for (const PixelCase& c : cases)
        EXPECT_EQ(c.expected, canvas.Pixel(c.x, c.y)) << c.x << "," << c.y;
}

TEST(Gdi, ClippingLimitsDrawing)
{
    MemoryCanvas canvas;
    canvas.dc.IntersectClipRect(0, 0, 4, 4);
    CRect box;
    canvas.dc.GetClipBox(&box);
    // The clip box is the 4 x 4 intersection, right and bottom excluded, so (3,3) can be painted
    // and (4,4) cannot.
    EXPECT_EQ(CRect(0, 0, 4, 4), box);
    CRect inside(1, 1, 2, 2), outside(10, 10, 12, 12);
    EXPECT_TRUE(canvas.dc.RectVisible(&inside));
    EXPECT_FALSE(canvas.dc.RectVisible(&outside));
    CBrush red(kRed);
    RECT all = { 0, 0, 32, 32 };
    canvas.dc.FillRect(&all, &red);
    EXPECT_EQ(kRed, canvas.Pixel(3, 3));
    EXPECT_EQ(kWhite, canvas.Pixel(4, 4));

    // A null region removes the clipping. Without this, the exclusion below would cut into the old
    // 4 x 4 area and leave nothing to draw on.
    canvas.dc.SelectClipRgn(nullptr);
    // Excludes the left half, so the fill reaches only x from 16 up.
    canvas.dc.ExcludeClipRect(0, 0, 16, 32);
    canvas.dc.FillRect(&all, &red);
    EXPECT_EQ(kWhite, canvas.Pixel(10, 10));
    EXPECT_EQ(kRed, canvas.Pixel(20, 10));
}

TEST(Gdi, RegionsCombineOffsetAndClip)
{
    CRgn a, b, both;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    CRect rb(5, 5, 15, 15);
    ASSERT_TRUE(b.CreateRectRgnIndirect(&rb));
    // CombineRgn writes into an existing region, so the destination is first created empty.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    // The overlap of 0 to 10 and 5 to 15 is 5 to 10 on both axes, a single rectangle, hence
    // SIMPLEREGION.
    EXPECT_EQ(SIMPLEREGION, both.CombineRgn(&a, &b, RGN_AND));
    CRect box;
    both.GetRgnBox(&box);
    EXPECT_EQ(CRect(5, 5, 10, 10), box);
    both.OffsetRgn(10, 0);
    both.GetRgnBox(&box);
    EXPECT_EQ(CRect(15, 5, 20, 10), box);
    CRgn copy;
    // CopyRgn also needs an existing region to overwrite.
    copy.CreateRectRgn(0, 0, 0, 0);
    copy.CopyRgn(&both);
    EXPECT_TRUE(copy.EqualRgn(&both));
    copy.SetRectRgn(1, 2, 3, 4);
    copy.GetRgnBox(&box);
    EXPECT_EQ(CRect(1, 2, 3, 4), box);

    MemoryCanvas canvas;
    // The region was moved to (15,5)-(20,10), so the fill starts exactly at x = 15.
    canvas.dc.SelectClipRgn(&both);
    CBrush red(kRed);
    RECT all = { 0, 0, 32, 32 };
    canvas.dc.FillRect(&all, &red);
    EXPECT_EQ(kRed, canvas.Pixel(15, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(14, 5));
}

TEST(Gdi, MappingModesConvertPointsAndSizes)
{
    MemoryCanvas canvas;
    // The mode must be set before the extents, because MM_TEXT ignores changes to them.
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(10, 10);
    canvas.dc.SetViewportExt(20, 30);
    canvas.dc.SetViewportOrg(4, 0);
    CPoint pt(3, 4);
    // Each axis scales by viewport over window extent, then adds the origin: x = 3 * 20 / 10 + 4 =
    // 10 and y = 4 * 30 / 10 + 0 = 12.
    canvas.dc.LPtoDP(&pt);
    EXPECT_EQ(CPoint(10, 12), pt);
    CSize size(20, 30);
    // The reverse scaling gives 20 * 10 / 20 = 10 and 30 * 10 / 30 = 10.
    canvas.dc.DPtoLP(&size);    // the origin does not move a size
    EXPECT_EQ(CSize(10, 10), size);
    EXPECT_EQ(CSize(10, 10), canvas.dc.GetWindowExt());
    EXPECT_EQ(CPoint(4, 0), canvas.dc.GetViewportOrg());

    // Filling logical (0,0)-(2,2) covers device (4,0)-(8,6).
    CBrush blue(kBlue);
    RECT logical = { 0, 0, 2, 2 };
    canvas.dc.FillRect(&logical, &blue);
    EXPECT_EQ(kBlue, canvas.Pixel(4, 0));
    EXPECT_EQ(kBlue, canvas.Pixel(7, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(8, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(3, 0));
}

TEST(Gdi, LinesAndPolygons)
{
    MemoryCanvas canvas;
    CPen red(PS_SOLID, 1, kRed);
    canvas.dc.SelectObject(&red);
    canvas.dc.MoveTo(0, 20);
    canvas.dc.LineTo(10, 20);
    // The current position moves to the end point even though that pixel is left unpainted.
    EXPECT_EQ(CPoint(10, 20), canvas.dc.GetCurrentPosition());
    EXPECT_EQ(kRed, canvas.Pixel(0, 20));
    EXPECT_EQ(kRed, canvas.Pixel(9, 20));
    EXPECT_EQ(kWhite, canvas.Pixel(10, 20));    // the end point is not drawn

    CBrush blue(kBlue);
    canvas.dc.SelectObject(&blue);
    const POINT triangle[] = { { 20, 0 }, { 30, 0 }, { 20, 10 } };
    // Polygon closes the figure itself. The slanted edge runs where (x - 20) + y = 10, so (22,2)
    // with 4 lies inside and (29,9) with 18 outside.
    canvas.dc.Polygon(triangle, 3);
    EXPECT_EQ(kBlue, canvas.Pixel(22, 2));
    EXPECT_EQ(kWhite, canvas.Pixel(29, 9));
    // Stock objects replace the red pen and blue brush, which are destroyed before the canvas and
    // must not be selected then.
    canvas.dc.SelectStockObject(BLACK_PEN);
    canvas.dc.SelectStockObject(WHITE_BRUSH);
}

TEST(Gdi, OwnedObjectsAreDeletedAndDetachedOnesKept)
{
    HGDIOBJ owned, kept;
    {
        CPen pen(PS_SOLID, 1, kRed);
        owned = pen.m_hObject;
        CBrush brush(kBlue);
        // Detach hands the handle to the caller, so the brush's destructor has nothing left to
        // delete.
        kept = brush.Detach();
        EXPECT_EQ(nullptr, brush.GetSafeHandle());
    }
    // GetObjectType answers 0 for a handle that no longer names an object.
    EXPECT_EQ(0u, ::GetObjectType(owned));
    EXPECT_EQ((DWORD)OBJ_BRUSH, ::GetObjectType(kept));
    ::DeleteObject(kept);

    CBrush* none = nullptr;
    EXPECT_EQ(nullptr, none->GetSafeHandle());  // callers rely on this for optional objects
}

TEST(Gdi, TemporaryWrappersAreSharedAndFreedAtIdle)
{
    HPALETTE hPalette;
    {
        // Lays out a LOGPALETTE with two entries, since the system's own structure declares room
        // for one.
        struct { WORD version, count; PALETTEENTRY entries[2]; } lp = { 0x300, 2, { { 0, 0, 0, 0 }, { 255, 255, 255, 0 } } };
        hPalette = ::CreatePalette((LOGPALETTE*)&lp);
    }
    CPalette* first = CPalette::FromHandle(hPalette);
    // A second lookup of the same handle finds the temporary wrapper already made, so the pointers
    // are equal.
    EXPECT_EQ(first, CPalette::FromHandle(hPalette));
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CPalette)));
    EXPECT_EQ(2, first->GetEntryCount());

    HDC hDC = ::CreateCompatibleDC(nullptr);
    CDC* dc = CDC::FromHandle(hDC);
    EXPECT_EQ(dc, CDC::FromHandle(hDC));

    // After this call first and dc point to freed wrappers and must not be used again; only the
    // raw handles remain usable.
    AfxDeleteTempObjects();
    // The handles survive their wrappers.
    EXPECT_EQ((DWORD)OBJ_PAL, ::GetObjectType(hPalette));
    EXPECT_EQ((DWORD)OBJ_MEMDC, ::GetObjectType(hDC));

    CPalette owner;
    owner.Attach(hPalette);
    // Taking the handle back keeps the owner's destructor from deleting it, so the test must do
    // that itself.
    EXPECT_EQ(hPalette, owner.Detach());
    ::DeleteObject(hPalette);
    ::DeleteDC(hDC);
}

TEST(Gdi, TextExtentGrowsWithTheText)
{
    MemoryCanvas canvas;
    CFont font;
    LOGFONT lf = {};
    // A negative height asks for a character height of 12 rather than a cell height, so the
    // expected extent is read from the text metrics.
    lf.lfHeight = -12;
    lstrcpy(lf.lfFaceName, "Arial");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* old = canvas.dc.SelectObject(&font);
    CSize one = canvas.dc.GetTextExtent("W", 1);
    CSize two = canvas.dc.GetTextExtent(CString("WW"));
    TEXTMETRIC tm;
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
    EXPECT_GT(one.cx, 0);
    // With no extra character spacing set, two equal letters measure exactly twice one.
    EXPECT_EQ(2 * one.cx, two.cx);
    EXPECT_EQ(tm.tmHeight, one.cy);
    // The font is destroyed before the canvas, so it has to leave the DC here.
    canvas.dc.SelectObject(old);
}
