/*
 * Paints sheet objects into an in-memory 32-bit bitmap and checks the result pixel by pixel. A
 * test sets the zoom, appends objects to the arrays of the global g_CoverSheet, calls
 * DrawCoverSheet (mostly through Draw) and then reads the Canvas back with At, Marked or All.
 * Display rectangles are written by hand, so no layout step runs between adding an object and
 * drawing it. The zoom is in thousandths, 1000 being full size.
 */
#include "DrawCoverSheet.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// DIB pixels read as 0x00RRGGBB while a COLORREF is 0x00BBGGRR. A drawing colour of RGB(255, 0, 0)
// is therefore expected as 0xff0000 on the canvas, and RGB(0, 0, 255) as 0x0000ff.
const uint32_t kWhite = 0xffffff;

// A 32-bit DIB section, white, selected into a memory context.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height)
    {
        BITMAPINFO info = TopDown32BitInfo(width, height);
        dc_ = CreateCompatibleDC(NULL);
        // The pixel memory belongs to the bitmap, so bits_ is valid until the destructor deletes
        // bitmap_. The 32-bit rows need no padding, which lets At and All treat the memory as one
        // plain array.
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, (void**)&bits_, NULL, 0);
        old_ = SelectObject(dc_, bitmap_);
        PatBlt(dc_, 0, 0, width, height, WHITENESS);
    }
    ~Canvas()
    {
        // A bitmap cannot be deleted while it is selected into a context, so the original one goes
        // back first.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    uint32_t At(int x, int y) const
    {
        // GDI may batch drawing calls. Without the flush, a direct read of the memory could miss
        // the latest ones.
        GdiFlush();
        // On a canvas 400 wide, At(10, 2) reads element 2 * 400 + 10 = 810. The mask drops the
        // unused top byte, which GDI does not keep at a fixed value.
        return bits_[(size_t)y * width_ + x] & 0xffffff;
    }
    // Returns the raw pixels with the top byte included, unlike At, so a snapshot is meant to be
    // compared with another snapshot.
    std::vector<uint32_t> All() const
    {
        GdiFlush();
        return std::vector<uint32_t>(bits_, bits_ + (size_t)width_ * height_);
    }
    // Pixels that are not white inside the rectangle.
    int Marked(int left, int top, int right, int bottom) const
    {
        int count = 0;
        // Right and bottom are exclusive, as in a RECT: Marked(40, 50, 50, 60) looks at 10 x 10 =
        // 100 pixels.
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += At(x, y) != kWhite;
        return count;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    uint32_t* bits_ = nullptr;
};

// A device-dependent picture filled with one colour.
HBITMAP SolidPicture(int width, int height, COLORREF colour)
{
    // The bitmap is made compatible with the screen, because a new memory context holds a
    // monochrome bitmap and would yield a monochrome picture.
    HDC screen = GetDC(NULL);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(NULL, screen);
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // A bitmap can be selected into one context at a time, so it is released here for the drawing
    // code to select. The caller receives the handle.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// An enhanced metafile that covers its whole frame in black.
HENHMETAFILE BlackMetafile(int width, int height)
{
    // With no file name the metafile is kept in memory, and with no frame given GDI derives the
    // frame from what is drawn.
    HDC recorder = CreateEnhMetaFileA(NULL, NULL, NULL, NULL);
    SelectObject(recorder, GetStockObject(NULL_PEN));
    SelectObject(recorder, GetStockObject(BLACK_BRUSH));
    // Without a pen, Rectangle fills one pixel less on the right and at the bottom. The added 1
    // makes the fill exactly width x height.
    Rectangle(recorder, 0, 0, width + 1, height + 1);
    return CloseEnhMetaFile(recorder);
}

class DrawCoverSheetTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The canvas is a member, so it already exists at its full size when SetUp runs. The test
        // framework builds a new fixture per test, which gives each one white paper.
        whole = {0, 0, canvas.Width(), canvas.Height()};
    }
    void SetZoom(int zoom)
    {
        g_CoverSheet.zoom = zoom;
        // Integer arithmetic: zoom 500 gives 864 and zoom 0 gives 0.
        g_CoverSheet.displayWidth = 1728 * zoom / 1000;
    }
    BoxObject& AddBox(RECT display, int width, int corners)
    {
        // Takes the slot at the old count and then raises the count. The returned reference points
        // into the sheet, so a test can go on changing the object before drawing.
        BoxObject& box = g_CoverSheet.boxes[g_CoverSheet.boxCount++];
        box.displayRect = display;
        box.pageRect = {1, 1, 2, 2};   // anything with a right edge
        box.lineWidth = (BYTE)width;
        box.corners = (BYTE)corners;
        return box;
    }
    BitmapObject& AddBitmap(RECT display, int sizing, HBITMAP picture)
    {
        BitmapObject& bitmap = g_CoverSheet.bitmaps[g_CoverSheet.bitmapCount++];
        // The handle is put in directly and marked loaded, so no picture file is involved.
        bitmap.bitmap = picture;
        bitmap.displayRect = display;
        bitmap.sizing = (BYTE)sizing;
        bitmap.loaded = 1;
        return bitmap;
    }
    void Draw(const RECT* clip = nullptr, const CoverSheetFillIn* fill = nullptr)
    {
        // The flag 1 asks for all kinds of object; PicturesOnlyWhenTheFlagIsZero covers 0. Without
        // a clip the whole canvas is drawn, and without fill-in values the samples are used.
        DrawCoverSheet(1, canvas.Dc(), clip ? clip : &whole, &g_CoverSheet, fill);
    }

    Canvas canvas{400, 300};
    RECT whole;
};

// A width of 1 at zoom 500 comes to 0 in integer arithmetic (1 * 500 / 1000), yet the line must
// still be one pixel wide. The rectangle's right and bottom are exclusive, so its last column is
// 59 and its last row 39.
TEST_F(DrawCoverSheetTest, ThinBoxAtHalfSizeIsOnePixelWide)
{
    SetZoom(500);
    AddBox({10, 10, 60, 40}, 1, 0);
    Draw();
    for (int y = 10; y < 40; ++y) {
        EXPECT_EQ(0u, canvas.At(10, y)) << y;
        EXPECT_EQ(0u, canvas.At(59, y)) << y;
    }
    for (int x = 10; x < 60; ++x) {
        EXPECT_EQ(0u, canvas.At(x, 10)) << x;
        EXPECT_EQ(0u, canvas.At(x, 39)) << x;
    }
    EXPECT_EQ(0, canvas.Marked(11, 11, 59, 39));   // hollow inside
    EXPECT_EQ(0, canvas.Marked(0, 0, 400, 10));    // nothing outside
    EXPECT_EQ(0, canvas.Marked(60, 0, 400, 300));
    EXPECT_EQ(0, canvas.Marked(0, 40, 400, 300));
}

// The line lies wholly inside the rectangle: width 4 from x = 20 covers columns 20 to 23, and 24
// is paper again.
TEST_F(DrawCoverSheetTest, BoxWidthFollowsTheZoom)
{
    SetZoom(1000);
    AddBox({20, 20, 120, 120}, 4, 1);
    Draw();
    for (int x = 20; x < 24; ++x)
        EXPECT_EQ(0u, canvas.At(x, 70)) << x;   // four pixels at full size
    EXPECT_EQ(kWhite, canvas.At(24, 70));
    EXPECT_EQ(kWhite, canvas.At(20, 20));       // the corner is round
    EXPECT_EQ(0u, canvas.At(70, 20));
}

TEST_F(DrawCoverSheetTest, BoxesStopAtOneWithoutARightEdge)
{
    SetZoom(1000);
    AddBox({10, 10, 50, 50}, 2, 0);
    // The display rectangle stays valid and just the page rectangle loses its right edge, so that
    // edge alone must end the drawing. The third box is complete and must still not appear.
    AddBox({100, 10, 150, 50}, 2, 0).pageRect.right = 0;
    AddBox({200, 10, 250, 50}, 2, 0);
    Draw();
    EXPECT_EQ(0u, canvas.At(10, 30));
    EXPECT_EQ(0, canvas.Marked(90, 0, 400, 300));
}

TEST_F(DrawCoverSheetTest, RoundBorderWithTheLabelHiddenKeepsRoundCorners)
{
    SetZoom(1000);
    VarTextObject& v = g_CoverSheet.varTexts[g_CoverSheet.varTextCount++];
    std::strcpy(v.label, "To: ");
    std::strcpy(v.sample, "Recipient Name");
    std::strcpy(v.faceName, "Arial");
    v.displayRect = {20, 20, 220, 80};
    // The hidden-label flag shares this field with the border shape. The shape must be recognised
    // with the extra bit set, or the corners would come out square.
    v.border = VARTEXT_LABEL_HIDDEN | BORDER_ROUND;
    v.borderWidth = 4;
    v.pointSize = 10;
    v.weight = 400;
    v.colour = RGB(0, 0, 255);
    Draw();
    EXPECT_EQ(kWhite, canvas.At(20, 20));      // round corner
    EXPECT_EQ(kWhite, canvas.At(219, 79));
    EXPECT_EQ(0x0000ffu, canvas.At(20, 50));   // left edge, four pixels of blue
    EXPECT_EQ(0x0000ffu, canvas.At(23, 50));
    EXPECT_EQ(0x0000ffu, canvas.At(120, 20));
    EXPECT_EQ(kWhite, canvas.At(24, 50));       // inside the border and its margin
    EXPECT_EQ(kWhite, canvas.At(26, 50));
    // The area leaves out the 4 border pixels and 3 more on each side: 20 + 4 + 3 = 27 and 220 - 4
    // - 3 = 213.
    EXPECT_GT(canvas.Marked(27, 27, 213, 73), 0);   // the sample is drawn inside
    EXPECT_EQ(0, canvas.Marked(0, 0, 400, 20));
    EXPECT_EQ(0, canvas.Marked(0, 80, 400, 300));
}

TEST_F(DrawCoverSheetTest, SquareTextBorderFillsItsCorners)
{
    SetZoom(500);
    // The slot is initialised before textCount is raised to include it. The sheet starts with no
    // texts, so slot 0 is also the one that the next line takes.
    ASSERT_EQ(1, InitTextObject(&TextTemplate, &g_CoverSheet.texts[0], "Hello"));
    TextObject& t = g_CoverSheet.texts[g_CoverSheet.textCount++];
    t.displayRect = {50, 50, 150, 100};
    t.border = BORDER_SQUARE;
    t.borderWidth = 4;   // 2 pixels at half size
    t.pointSize = 12;
    t.colour = RGB(255, 0, 0);
    std::strcpy(t.faceName, "Arial");
    Draw();
    EXPECT_EQ(0xff0000u, canvas.At(50, 50));
    // Second column and last row of the bottom left corner. The border is 4 * 500 / 1000 = 2
    // pixels wide, so column 52 is already paper.
    EXPECT_EQ(0xff0000u, canvas.At(51, 99));
    EXPECT_EQ(kWhite, canvas.At(52, 75));
    EXPECT_GT(canvas.Marked(53, 53, 147, 97), 0);
    EXPECT_EQ(0, canvas.Marked(150, 0, 400, 300));
}

TEST_F(DrawCoverSheetTest, TextStaysInsideItsRectangle)
{
    SetZoom(1000);
    ASSERT_EQ(1, InitTextObject(&TextTemplate, &g_CoverSheet.texts[0],
                                "A long line that is wider than its little box"));
    TextObject& t = g_CoverSheet.texts[g_CoverSheet.textCount++];
    t.displayRect = {100, 100, 160, 130};
    t.pointSize = 10;
    t.colour = RGB(0, 128, 0);
    std::strcpy(t.faceName, "Arial");
    RECT clip = {0, 0, 400, 300};
    DrawCoverSheet(1, canvas.Dc(), &clip, &g_CoverSheet, nullptr);
    // DrawText clips nothing by itself; a single line may run on to the right.
    EXPECT_GT(canvas.Marked(100, 100, 160, 130), 0);
    // The paper to the left of the rectangle and above it must stay white; the other two sides are
    // not checked.
    EXPECT_EQ(0, canvas.Marked(0, 0, 100, 300));
    EXPECT_EQ(0, canvas.Marked(0, 0, 400, 100));
}

// At full size one picture pixel is one canvas pixel. Finding 100 marks on the whole canvas and
// the same 100 at the top left of the 300 x 200 object shows that the rest was left alone.
TEST_F(DrawCoverSheetTest, NaturalSizeBitmapCoversOnlyItsOwnPixels)
{
    SetZoom(1000);
    HBITMAP picture = SolidPicture(10, 10, RGB(255, 0, 0));
    AddBitmap({40, 50, 340, 250}, SIZING_NATURAL, picture);
    Draw();
    EXPECT_EQ(100, canvas.Marked(0, 0, 400, 300));
    EXPECT_EQ(100, canvas.Marked(40, 50, 50, 60));
    EXPECT_EQ(0xff0000u, canvas.At(49, 59));
}

// The 20 x 10 picture could grow 5 times in width and 10 times in height. The smaller factor wins,
// giving 100 x 50, while stretching ignores the ratio and fills all of 100 x 100.
TEST_F(DrawCoverSheetTest, ProportionalAndStretchedBitmaps)
{
    SetZoom(1000);
    AddBitmap({0, 0, 100, 100}, SIZING_PROPORTIONAL, SolidPicture(20, 10, RGB(0, 0, 255)));
    AddBitmap({200, 0, 300, 100}, SIZING_STRETCH, SolidPicture(20, 10, RGB(0, 0, 255)));
    Draw();
    EXPECT_EQ(100 * 50, canvas.Marked(0, 0, 100, 100));   // 100 x 50 at the top left
    EXPECT_EQ(0x0000ffu, canvas.At(99, 49));
    EXPECT_EQ(kWhite, canvas.At(50, 50));
    EXPECT_EQ(100 * 100, canvas.Marked(200, 0, 300, 100));
}

// No natural size can be worked out at zoom 0, so the picture has to fill the object: 30 x 30 =
// 900 pixels.
TEST_F(DrawCoverSheetTest, NaturalSizeAtZoomZeroIsStretchedNotDividedByZero)
{
    SetZoom(0);
    AddBitmap({0, 0, 30, 30}, SIZING_NATURAL, SolidPicture(10, 10, RGB(255, 0, 0)));
    Draw();
    EXPECT_EQ(900, canvas.Marked(0, 0, 400, 300));
}

TEST_F(DrawCoverSheetTest, ObjectsOutsideTheClipAreNotDrawn)
{
    SetZoom(1000);
    AddBox({10, 10, 60, 60}, 3, 0);
    AddBitmap({100, 10, 150, 60}, SIZING_STRETCH, SolidPicture(5, 5, RGB(0, 0, 0)));
    ASSERT_EQ(1, InitTextObject(&TextTemplate, &g_CoverSheet.texts[0], "Text"));
    TextObject& t = g_CoverSheet.texts[g_CoverSheet.textCount++];
    t.displayRect = {200, 10, 300, 60};
    t.pointSize = 20;
    t.border = BORDER_SQUARE;
    t.borderWidth = 2;
    std::vector<uint32_t> before = canvas.All();
    // The clip starts at row 200 and the objects end at row 60. The second Draw, with the full
    // clip, proves that they do leave marks when they are not clipped away.
    RECT clip = {0, 200, 400, 300};
    Draw(&clip);
    EXPECT_EQ(before, canvas.All());
    Draw();
    EXPECT_NE(before, canvas.All());
}

TEST_F(DrawCoverSheetTest, PicturesOnlyWhenTheFlagIsZero)
{
    SetZoom(1000);
    AddBox({10, 10, 60, 60}, 3, 0);
    AddBitmap({100, 10, 150, 60}, SIZING_STRETCH, SolidPicture(5, 5, RGB(0, 0, 0)));
    // Called directly because Draw passes the flag 1. The box must be missing and the 50 x 50
    // bitmap complete.
    DrawCoverSheet(0, canvas.Dc(), &whole, &g_CoverSheet, nullptr);
    EXPECT_EQ(0, canvas.Marked(0, 0, 100, 300));
    EXPECT_EQ(50 * 50, canvas.Marked(100, 10, 150, 60));
}

TEST_F(DrawCoverSheetTest, MetafilesAreFittedToTheirFrame)
{
    SetZoom(1000);
    HENHMETAFILE picture = BlackMetafile(200, 100);
    ASSERT_NE(nullptr, picture);
    MetafileObject& m = g_CoverSheet.metafiles[g_CoverSheet.metafileCount++];
    m.metafile = picture;
    m.displayRect = {100, 100, 200, 200};
    // A 200 x 100 frame in a 100 x 100 object is halved to 100 x 50, so it ends near row 150. The
    // probes at rows 125 and 175 lie well to either side of that edge.
    m.frameRect = {0, 0, 200, 100};
    m.sizing = SIZING_PROPORTIONAL;
    m.loaded = 1;
    Draw();
    EXPECT_EQ(0u, canvas.At(150, 125));      // inside the fitted 100 x 50
    EXPECT_EQ(kWhite, canvas.At(150, 175));  // below it, still in the object
    EXPECT_EQ(0, canvas.Marked(0, 0, 400, 95));
    EXPECT_EQ(0, canvas.Marked(0, 160, 400, 300));
}

TEST_F(DrawCoverSheetTest, ADegenerateMetafileFrameIsStretched)
{
    SetZoom(1000);
    HENHMETAFILE picture = BlackMetafile(100, 100);
    MetafileObject& m = g_CoverSheet.metafiles[g_CoverSheet.metafileCount++];
    m.metafile = picture;
    m.displayRect = {100, 100, 200, 200};
    // With left equal to right the frame has no width and so no usable ratio. The object must be
    // filled instead, which row 180 shows.
    m.frameRect = {5, 5, 5, 50};   // no width
    m.sizing = SIZING_PROPORTIONAL;
    m.loaded = 1;
    Draw();
    EXPECT_EQ(0u, canvas.At(150, 180));
}

TEST_F(DrawCoverSheetTest, FillInValuesReplaceTheSamples)
{
    SetZoom(1000);
    VarTextObject& v = g_CoverSheet.varTexts[g_CoverSheet.varTextCount++];
    std::strcpy(v.label, "Notes: ");
    std::strcpy(v.faceName, "Arial");
    v.type = VTT_NOTES;
    v.border = VARTEXT_LABEL_HIDDEN;
    v.displayRect = {10, 10, 300, 60};
    v.pointSize = 12;
    CoverSheetFillIn fill = {};
    // Fill-in values carry their label in front. With the label hidden its 7 characters are
    // skipped, so "abc" leaves nothing, while "Notes: Please call" leaves "Please call". The
    // canvas is not wiped between the two draws, as the first must leave it white.
    fill.notes = "abc";   // shorter than the label: nothing is left to show
    Draw(nullptr, &fill);
    EXPECT_EQ(0, canvas.Marked(0, 0, 400, 300));
    fill.notes = "Notes: Please call";
    Draw(nullptr, &fill);
    EXPECT_GT(canvas.Marked(10, 10, 300, 60), 0);
}

} // namespace
