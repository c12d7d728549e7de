// Annotations drawn into memory bitmaps under the system's GDI and checked
// pixel by pixel: outlines, fills, arrow heads, rotations, tracking and
// handles, pictures and highlights; text by where its ink lies.
#include "BitmapObject.h"
#include "DibFixtures.h"
#include "DrawTestSupport.h"
#include "FreehandObject.h"
#include "HighlightObject.h"
#include "LineObject.h"
#include "PolygonObject.h"
#include "RectangleObject.h"
#include "TextObject.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The default ink and paper of the canvases; a canvas given no colour starts white, so any other
// pixel was drawn.
const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);

// Adds the points in the order given, which matters because point 0 and the last point play
// different parts in lines, text and polygons. Being a template, it hands back the pointer with
// its own type.
template <class T> T* Points(T* p, std::initializer_list<CPoint> points)
{
    for (const CPoint& pt : points)
        p->AddPoint(pt);
    return p;
}

// Draws the same rectangle twice on one canvas, first hollow and then filled, so the second half
// shows what the fill alone changes.
TEST(AnnotationDraw, RectangleOutlineAndFill)
{
    FakePage page(CSize(100, 60));
    auto d = MakeDisplay(page);
    MemoryCanvas canvas(100, 60);
    CRectangleObject r;
    Points(&r, {CPoint(10, 10), CPoint(20, 30)});
    r.SetLineWidth(1);
    r.SetNoFill(TRUE);
    r.Draw(d.get(), &canvas.dc);
    // A CRect leaves out its right and bottom edges, so 10 to 21 and 10 to 31 mean that the pixels
    // of both corner points, (10, 10) and (20, 30), are inked.
    EXPECT_EQ(CRect(10, 10, 21, 31), canvas.InkBounds());
    EXPECT_EQ(kBlack, canvas.At(10, 10));
    EXPECT_EQ(kBlack, canvas.At(20, 30));
    EXPECT_EQ(kWhite, canvas.At(15, 20));

    // The fill must stay inside the outline: (15, 20) turns red while (10, 20), on the left edge,
    // is still black.
    r.SetNoFill(FALSE);
    r.SetFillColor(kRed);
    r.Draw(d.get(), &canvas.dc);
    EXPECT_EQ(kRed, canvas.At(15, 20));
    EXPECT_EQ(kBlack, canvas.At(10, 20));
}

// At rotation 1 a document point (x, y) of this page lands on (59 - y, x). The corner (10, 10)
// goes to (49, 10) and (20, 30) to (29, 20), which gives ink from 29 up to but not including 50
// across, and from 10 up to 21 down.
TEST(AnnotationDraw, RectangleOnATurnedDisplay)
{
    FakePage page(CSize(100, 60));
    auto d = MakeDisplay(page, nullptr, 1);   // image 60 x 100
    MemoryCanvas canvas(60, 100);
    CRectangleObject r;
    Points(&r, {CPoint(10, 10), CPoint(20, 30)});
    r.SetNoFill(TRUE);
    r.Draw(d.get(), &canvas.dc);
    // Document x runs down the screen and y from right to left.
    EXPECT_EQ(CRect(60 - 30 - 1, 10, 60 - 10, 21), canvas.InkBounds());
}

// A hollow rectangle still answers to a click in its middle, so it can be picked without finding
// the outline. The last pixel that counts is the one of the corner point: x = 40 would hit, 41
// does not.
TEST(AnnotationDraw, HollowShapesAreHitInsideButNotOutsideTheirRectangle)
{
    FakePage page(CSize(100, 60));
    auto d = MakeDisplay(page);
    CRectangleObject r;
    Points(&r, {CPoint(10, 10), CPoint(40, 40)});
    r.SetNoFill(TRUE);
    EXPECT_TRUE(r.HitTest(d.get(), CPoint(25, 25)));
    EXPECT_TRUE(r.HitTest(d.get(), CPoint(10, 25)));
    EXPECT_FALSE(r.HitTest(d.get(), CPoint(41, 25)));
    EXPECT_FALSE(r.HitTest(d.get(), CPoint(80, 50)));
    // The hit test must leave the object as it found it; a fill switched on for the test and left
    // on would show at the next drawing.
    EXPECT_TRUE(r.IsNoFill());   // restored

    CLineObject line;
    Points(&line, {CPoint(10, 50), CPoint(90, 50)});
    // The square around (50, 51) covers rows 50 to 52 and so touches the line on row 50; around
    // (50, 53) it covers 52 to 54 and misses.
    EXPECT_TRUE(line.HitTest(d.get(), CPoint(50, 51)));   // within the 3 x 3 square
    EXPECT_FALSE(line.HitTest(d.get(), CPoint(50, 53)));
}

// Handles and tracking invert the pixels under them, so drawing them a second time in the same
// place takes them away without repainting the page. This holds only while the object and the
// display stay unchanged between the two calls.
TEST(AnnotationDraw, HandlesAndTrackingDrawnTwiceRestoreThePixels)
{
    FakePage page(CSize(100, 60));
    auto d = MakeDisplay(page);
    MemoryCanvas canvas(100, 60);
    CRectangleObject r;
    Points(&r, {CPoint(10, 10), CPoint(40, 40)});
    r.SetFillColor(kRed);
    r.Draw(d.get(), &canvas.dc);
    // Taken after the rectangle is drawn, so the comparisons also cover the pixels of its outline
    // and fill.
    std::vector<COLORREF> before = canvas.Snapshot();
    r.DrawHandles(d.get(), &canvas.dc);
    // The middle-top handle is centred on (25, 10) and reaches two pixels each way, so row 12 is
    // its last and lies on the fill. Red (255, 0, 0) inverted is (0, 255, 255).
    EXPECT_EQ(RGB(0, 255, 255), canvas.At(25, 10 + 2));     // middle-top handle over red fill... inverted
    EXPECT_EQ(kBlack, canvas.At(8, 8));                    // inverted white around the corner
    r.DrawHandles(d.get(), &canvas.dc);
    EXPECT_TRUE(before == canvas.Snapshot());
    r.DrawTracking(d.get(), &canvas.dc);
    EXPECT_FALSE(before == canvas.Snapshot());
    r.DrawTracking(d.get(), &canvas.dc);
    EXPECT_TRUE(before == canvas.Snapshot());
}

// GDI's LineTo leaves out the last pixel of a line, so the object has to set it itself. Without
// that, a line from x = 5 to 25 would end at 24.
TEST(AnnotationDraw, ThinLinesSetTheirEndPixel)
{
    FakePage page(CSize(100, 60));
    auto d = MakeDisplay(page);
    MemoryCanvas canvas(100, 60);
    CLineObject line;
    Points(&line, {CPoint(5, 5), CPoint(25, 5)});
    line.Draw(d.get(), &canvas.dc);
    EXPECT_EQ(kBlack, canvas.At(25, 5));
    EXPECT_EQ(kWhite, canvas.At(26, 5));

    // With both points equal LineTo draws nothing at all; the end pixel alone makes the object
    // visible, as ink of one pixel by one.
    MemoryCanvas dot(100, 60);
    CLineObject point;
    Points(&point, {CPoint(30, 30), CPoint(30, 30)});
    point.Draw(d.get(), &dot.dc);
    EXPECT_EQ(CRect(30, 30, 31, 31), dot.InkBounds());
}

// A head 30 long and 15 to each side, with its point at (80, 40), has its base at x = 50 from y =
// 25 to 55. At x = 60 it is 20 back from the point and so reaches 10 to each side, rows 30 to 50,
// which takes in (60, 35). At x = 55 it reaches 12.5, which takes in (55, 47).
TEST(AnnotationDraw, ArrowHeadsAreFilledWithTheLineColour)
{
    FakePage page(CSize(100, 80));
    auto d = MakeDisplay(page);
    MemoryCanvas canvas(100, 80);
    CLineObject arrow(TRUE);
    Points(&arrow, {CPoint(5, 40), CPoint(80, 40)});
    arrow.SetLineColor(kRed);
    arrow.Draw(d.get(), &canvas.dc);
    EXPECT_EQ(kRed, canvas.At(60, 40));
    EXPECT_EQ(kRed, canvas.At(60, 35));   // inside the head, off the line
    EXPECT_EQ(kRed, canvas.At(55, 47));
    EXPECT_EQ(kWhite, canvas.At(45, 35)); // behind the head
    CRect ink = canvas.InkBounds();
    // Rows 25 to 55 give a bottom of 56, since that edge is exclusive; one pixel is allowed for
    // how the system rounds polygon edges.
    EXPECT_NEAR(25, ink.top, 1);
    EXPECT_NEAR(56, ink.bottom, 1);
}

// Two points make a plain stroke even with a fill colour set; from three points on the shape is
// closed and filled.
TEST(AnnotationDraw, PolygonsCloseFromThreePoints)
{
    FakePage page(CSize(60, 60));
    auto d = MakeDisplay(page);
    MemoryCanvas open(60, 60), closed(60, 60);
    CPolygonObject two, three;
    Points(&two, {CPoint(10, 10), CPoint(50, 10)});
    Points(&three, {CPoint(10, 10), CPoint(50, 10), CPoint(10, 50)});
    two.SetFillColor(kRed);
    three.SetFillColor(kRed);
    two.Draw(d.get(), &open.dc);
    three.Draw(d.get(), &closed.dc);
    EXPECT_EQ(CRect(10, 10, 50, 11), open.InkBounds());   // a polyline leaves out its last pixel
    // The slanted edge runs where x + y = 60, so (20, 20) with a sum of 40 lies inside.
    EXPECT_EQ(kRed, closed.At(20, 20));
    EXPECT_EQ(kBlack, closed.At(10, 30));   // the closing edge
}

// While one point is dragged only the segments that meet at it are inverted; the others do not
// move and must keep their pixels. For a freehand line's first point that is one segment, for a
// polygon's it is two, as the closing edge also ends there.
TEST(AnnotationDraw, TrackingOnePointInvertsOnlyItsSegments)
{
    FakePage page(CSize(60, 60));
    auto d = MakeDisplay(page);
    MemoryCanvas canvas(60, 60);
    CFreehandObject f;
    Points(&f, {CPoint(5, 5), CPoint(45, 5), CPoint(45, 45)});
    f.DrawTrackingPoint(d.get(), &canvas.dc, 0);
    EXPECT_EQ(kBlack, canvas.At(25, 5));
    EXPECT_EQ(kWhite, canvas.At(45, 25));

    MemoryCanvas poly(60, 60);
    CPolygonObject p;
    Points(&p, {CPoint(5, 5), CPoint(45, 5), CPoint(5, 45)});
    p.DrawTrackingPoint(d.get(), &poly.dc, 0);
    EXPECT_EQ(kBlack, poly.At(25, 5));    // 0-1
    EXPECT_EQ(kBlack, poly.At(5, 25));    // 2-0
    // The edge 1-2 runs where x + y = 50, so (25, 25) lies right on it and would be black had it
    // been inverted.
    EXPECT_EQ(kWhite, poly.At(25, 25));   // 1-2 untouched
}

// Clearing the structure first leaves the angles, style flags and character set at zero. A
// negative height asks GDI for that character height, without the internal leading; a positive one
// would count it and give smaller letters.
LOGFONT ArialFont(int height)
{
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = height;
    lf.lfWeight = 400;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

// The text is too long for its box, so this checks both the wrapping at the right and the cut at
// the bottom. Outline and fill are off, so that all ink is text.
TEST(AnnotationDraw, TextStaysInsideItsBox)
{
    FakePage page(CSize(200, 120));
    auto d = MakeDisplay(page);
    MemoryCanvas canvas(200, 120);
    CTextObject t;
    Points(&t, {CPoint(20, 20), CPoint(120, 80)});
    t.SetNoLine(TRUE);
    t.SetNoFill(TRUE);
    t.SetFont(ArialFont(-14));
    t.SetText("A rather long text that wraps and wraps again past the box\r\n\r\nand more lines below it");
    t.Draw(d.get(), &canvas.dc);
    CRect ink = canvas.InkBounds();
    ASSERT_FALSE(ink.IsRectEmpty());
    // Two pixels stay clear on each side: the box covers columns 20 to 120, so ink may begin at 22
    // and must end by 118, which as an exclusive edge is 119.
    EXPECT_GE(ink.left, 22);
    EXPECT_GE(ink.top, 22);
    EXPECT_LE(ink.right, 121 - 2);
    EXPECT_LE(ink.bottom, 81 - 2);
    EXPECT_GT(ink.Height(), 40);   // several lines
}

// A text made on a display of rotation 1 and shown on one of rotation 0
// runs upward from the box's bottom-left, its lines advancing rightward.
TEST(AnnotationDraw, TextOfAnotherRotationRunsAcross)
{
    FakePage page(CSize(200, 200));
    auto d = MakeDisplay(page);
    MemoryCanvas upright(200, 200), turned(200, 200);
    for (int rotation : {0, 1}) {
        CTextObject t;
        Points(&t, {CPoint(20, 20), CPoint(180, 180)});
        t.SetNoLine(TRUE);
        t.SetNoFill(TRUE);
        t.SetFont(ArialFont(-20));
        t.SetRotation(rotation);
        t.SetText("WWWWWW");
        t.Draw(d.get(), rotation ? &turned.dc : &upright.dc);
    }
    CRect a = upright.InkBounds(), b = turned.InkBounds();
    // The upright word is wide and begins at the box's top-left; the turned one is tall, begins
    // near the bottom edge at 180 and keeps to the left.
    EXPECT_GT(a.Width(), a.Height());
    EXPECT_LT(a.top, 50);
    EXPECT_LT(a.left, 30);
    EXPECT_GT(b.Height(), b.Width());
    EXPECT_GT(b.bottom, 160);   // from the bottom
    EXPECT_LT(b.left, 50);      // at the left
}

// Two words in a box that holds one: the second goes on a line of its
// own, whole (the font's reported break character notwithstanding).
TEST(AnnotationDraw, TextWrapsAtTheSpace)
{
    FakePage page(CSize(300, 200));
    auto d = MakeDisplay(page);
    MemoryCanvas one(300, 200), two(300, 200);
    CTextObject single, both;
    for (CTextObject* t : {&single, &both}) {
        t->SetNoLine(TRUE);
        t->SetNoFill(TRUE);
        t->SetFont(ArialFont(-20));
    }
    Points(&single, {CPoint(10, 10), CPoint(290, 190)});
    single.SetText("IIII");
    single.Draw(d.get(), &one.dc);
    CRect word = one.InkBounds();
    // The 4 makes up for the two clear pixels at each side. What is left holds one and a half
    // words: for a word 20 wide the corner lies at 10 + 4 + 20 + 10 = 44, leaving room for "IIII"
    // but not for "II IIII".
    Points(&both, {CPoint(10, 10), CPoint(10 + 4 + word.Width() + word.Width() / 2, 190)});
    both.SetText("II IIII");   // broken inside a word, "II II" would fit
    both.Draw(d.get(), &two.dc);
    CRect lines = two.InkBounds();
    EXPECT_EQ(word.Width(), lines.Width());             // the longer word alone on its line
    EXPECT_GT(lines.Height(), 2 * word.Height() - 2);   // two lines
}

// Bands of rows with ink, top to bottom: the text's lines.
std::vector<std::pair<int, int>> InkBands(const MemoryCanvas& canvas, int width, int height)
{
    std::vector<std::pair<int, int>> bands;
    bool inside = false;
    for (int y = 0; y < height; ++y) {
        bool ink = false;
        for (int x = 0; x < width && !ink; ++x)
            ink = canvas.IsInk(x, y);
        if (ink && !inside)
            bands.push_back({y, y + 1});
        if (ink)
            bands.back().second = y + 1;
        inside = ink;
    }
    return bands;
}

// The lines break where they break at 1:1. (How wide each is drawn cannot
// be checked here: this system's TextOut ignores the text justification,
// measured.)
TEST(AnnotationDraw, ZoomKeepsTheLineBreaks)
{
    FakePage page(CSize(400, 400));
    const char* text = "The quick brown fox jumps over the lazy dog and runs far away";
    size_t linesFull = 0, linesHalf = 0;
    for (int den : {1, 2}) {
        auto d = MakeDisplay(page, nullptr, 0, CZoomRatio(1, den));
        MemoryCanvas canvas(400, 400);
        CTextObject t;
        Points(&t, {CPoint(0, 0), CPoint(219, 399)});
        t.SetNoLine(TRUE);
        t.SetNoFill(TRUE);
        t.SetFont(ArialFont(-32));
        t.SetText(text);
        t.Draw(d.get(), &canvas.dc);
        (den == 1 ? linesFull : linesHalf) = InkBands(canvas, 400, 400).size();
    }
    // At least three lines are asked for, or two empty or single-line drawings would count as
    // equal.
    EXPECT_GE(linesFull, 3u);
    EXPECT_EQ(linesFull, linesHalf);
}

// The outline takes its room from the box, so a text must grow its box when the line gets wider or
// its words would wrap anew. A width of 3 is needed on both sides, which moves point 1 by 6 each
// way, (100, 60) to (106, 66), while point 0 stays.
TEST(AnnotationDraw, ChangingTheOutlineKeepsTheTextArea)
{
    FakePage page(CSize(200, 200));
    auto d = MakeDisplay(page);
    MemoryCanvas canvas(200, 200);
    CTextObject t;
    Points(&t, {CPoint(20, 20), CPoint(100, 60)});
    // The qualified call goes past the text's own setter, so the width becomes 0 without the box
    // being changed.
    t.CAnnotationObject::SetLineWidth(0);
    t.Draw(d.get(), &canvas.dc);   // remembers the display
    t.SetLineWidth(3);
    EXPECT_EQ(CPoint(106, 66), t.GetPoint(1));
    EXPECT_EQ(CPoint(20, 20), t.GetPoint(0));
    // Switching the line off gives the room back, just as a width of 0 would.
    t.SetNoLine(TRUE);
    EXPECT_EQ(CPoint(100, 60), t.GetPoint(1));
}

// A one-bit picture, white and black, over a red page.
TEST(AnnotationDraw, TransparentColourLetsThePageShow)
{
    FakePage page(CSize(40, 20));
    auto d = MakeDisplay(page);
    for (BOOL transparent : {TRUE, FALSE}) {
        MemoryCanvas canvas(40, 20, kRed);
        CBitmapObject b;
        b.SetNoLine(TRUE);
        b.SetNoFill(TRUE);
        b.SetDib(NewDib(MakeDibBytes(4, 2)));   // bottom row 1010, top row 0101 (0 = white)
        // Corner points count as part of the box, so (0, 0) to (3, 1) is four by two pixels, the
        // picture's own size, and no scaling blurs the check. Stored rows run from the bottom up,
        // so the first one appears at y = 1.
        Points(&b, {CPoint(0, 0), CPoint(3, 1)});
        b.SetTransparent(transparent);
        b.SetTransparentColor(kWhite);
        b.Draw(d.get(), &canvas.dc);
        EXPECT_EQ(kBlack, canvas.At(0, 1));
        EXPECT_EQ(transparent ? kRed : kWhite, canvas.At(1, 1));
        EXPECT_EQ(transparent ? kRed : kWhite, canvas.At(0, 0));
        EXPECT_EQ(kBlack, canvas.At(1, 0));
        EXPECT_EQ(kRed, canvas.At(5, 5));   // outside the box
    }
}

// Builds a 24-bit picture of one colour in memory: a 40-byte header, no colour table, then the
// rows. Each row is filled up with zeros to a multiple of four bytes, as the format demands: width
// 4 needs 12 bytes and no filling, width 5 needs 15 and takes 16. A pixel's bytes are blue, green,
// red.
std::string TrueColourDib(int width, int height, COLORREF color)
{
    int stride = (width * 3 + 3) / 4 * 4;
    StoredFormEncoder e;
    e.U32(40).U32(uint32_t(width)).U32(uint32_t(height)).U16(1).U16(24).U32(0);
    e.U32(uint32_t(stride * height)).U32(0).U32(0).U32(0).U32(0);
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < stride; ++i)
            e.U8(i < width * 3 ? (i % 3 == 0 ? GetBValue(color) : i % 3 == 1 ? GetGValue(color) : GetRValue(color))
                               : 0);
    return e.bytes;
}

// Transparency works on a picture's colour table, which a 24-bit picture lacks. Its white pixels
// therefore stay white, even though white is set as the transparent colour and the flag is on.
TEST(AnnotationDraw, TrueColourPicturesAreOpaque)
{
    FakePage page(CSize(40, 20));
    auto d = MakeDisplay(page);
    MemoryCanvas canvas(40, 20, kRed);
    CBitmapObject b;
    b.SetNoLine(TRUE);
    b.SetNoFill(TRUE);
    b.SetDib(NewDib(TrueColourDib(4, 2, kWhite)));
    Points(&b, {CPoint(0, 0), CPoint(3, 1)});
    b.SetTransparent(TRUE);
    b.SetTransparentColor(kWhite);
    b.Draw(d.get(), &canvas.dc);
    EXPECT_EQ(kWhite, canvas.At(1, 1));
}

// A page half white, half black under a yellow highlighter.
TEST(AnnotationDraw, HighlightTakesTheWhiteOrTheBlack)
{
    FakePage page(CSize(40, 20));
    auto d = MakeDisplay(page);
    const COLORREF yellow = RGB(255, 255, 0);
    for (BOOL reverse : {FALSE, TRUE}) {
        MemoryCanvas canvas(40, 20);
        canvas.Fill(CRect(20, 0, 40, 20), kBlack);
        CHighlightObject h;
        Points(&h, {CPoint(0, 0), CPoint(39, 19)});
        h.SetNoLine(TRUE);
        h.SetNoFill(TRUE);
        h.SetReverse(reverse);
        h.SetHighlightColor(yellow);
        // The highlight's picture is made once the direction and colour are set, and the assertion
        // ends the test if there is none to draw.
        h.CreateDib();
        ASSERT_NE(nullptr, h.GetDib());
        h.Draw(d.get(), &canvas.dc);
        EXPECT_EQ(reverse ? kWhite : yellow, canvas.At(5, 10));
        EXPECT_EQ(reverse ? yellow : kBlack, canvas.At(30, 10));
    }
}

}  // namespace
