/*
 * Checks the arithmetic of the annotation objects by numbers, without looking at pixels. Objects
 * get their points directly, while fake pages and views feed a CPageDisplay that supplies zoom,
 * rotation and scroll origin. With the origin at (8192, 8192) and zoom 1:1 an upright page's
 * document and client coordinates are equal, so many expected values can be read straight off the
 * points. Arrow heads, tracking paths, text layout and picture placement are static functions and
 * are called without a display. The cursor test shares a global list and a setter installed on the
 * class, which it must remove again.
 */
#include "AnnotationObject.h"
#include "BitmapObject.h"
#include "DibFixtures.h"
#include "DisplayFakes.h"
#include "FreehandObject.h"
#include "LineObject.h"
#include "PageDisplay.h"
#include "PolygonObject.h"
#include "RectangleObject.h"
#include "RoundRectObject.h"
#include "TextObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Adds the points in the given order and returns the same object, which stays the caller's.
CAnnotationObject* WithPoints(CAnnotationObject* p, std::initializer_list<CPoint> points)
{
    for (const CPoint& pt : points)
        p->AddPoint(pt);
    return p;
}

// An object without points must answer with zeros for its bounds and for all eight handles. With
// points, the bounds are the smallest and largest coordinates as they stand: 9 stays 9, with no
// pixel added for the exclusive edge.
TEST(AnnotationGeometry, BoundsAndHandles)
{
    CRectangleObject empty;
    EXPECT_EQ(CRect(0, 0, 0, 0), empty.GetBounds());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(CPoint(0, 0), empty.GetHandle(i));

    CRectangleObject r;
    WithPoints(&r, {CPoint(9, 0), CPoint(0, 9)});
    EXPECT_EQ(CRect(0, 0, 9, 9), r.GetBounds());
    // Handles are numbered column by column from the left and downwards in each, without a centre
    // one. Middles are halved in whole numbers, so 0 to 9 gives 4.
    const CPoint handles[] = {{0, 0}, {0, 4}, {0, 9}, {4, 0}, {4, 9}, {9, 0}, {9, 4}, {9, 9}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(handles[i], r.GetHandle(i)) << i;
}

// Each point keeps its relative place as the old bounds are stretched to the new. Here 20 by 10
// becomes 40 by 20, so (10, 5) goes to 100 + 10 * 40 / 20 = 120 and 100 + 5 * 20 / 10 = 110.
TEST(AnnotationGeometry, SetBoundsRescalesMirrorsAndCollapses)
{
    CFreehandObject f;
    WithPoints(&f, {CPoint(0, 0), CPoint(10, 5), CPoint(20, 10)});
    f.SetBounds(CRect(100, 100, 140, 120));
    EXPECT_EQ(CPoint(100, 100), f.GetPoint(0));
    EXPECT_EQ(CPoint(120, 110), f.GetPoint(1));
    EXPECT_EQ(CPoint(140, 120), f.GetPoint(2));
    // The target must not be normalised first: left 140 and right 100 give a width of -40, and
    // this sign is what flips the points when a handle is dragged across the opposite side.
    f.SetBounds(CRect(140, 120, 100, 100));   // mirrored
    EXPECT_EQ(CPoint(140, 120), f.GetPoint(0));
    EXPECT_EQ(CPoint(100, 100), f.GetPoint(2));

    CFreehandObject line;
    WithPoints(&line, {CPoint(5, 0), CPoint(5, 10)});
    // An old width of zero cannot be divided by, so x takes the new left edge, while y still
    // scales from 10 to 20.
    line.SetBounds(CRect(30, 0, 60, 20));      // all x equal: all at the new left
    EXPECT_EQ(CPoint(30, 0), line.GetPoint(0));
    EXPECT_EQ(CPoint(30, 20), line.GetPoint(1));

    CFreehandObject rounding;
    WithPoints(&rounding, {CPoint(0, 0), CPoint(1, 0), CPoint(3, 3)});
    // Cutting off the fraction would give 0 here, and shapes would creep to the top-left with
    // repeated resizing.
    rounding.SetBounds(CRect(0, 0, 2, 2));     // MulDiv rounds: 1 * 2 / 3 -> 1
    EXPECT_EQ(CPoint(1, 0), rounding.GetPoint(1));
}

// A corner handle moves two edges, a middle one only the edge it lies on: handle 3 takes the 5
// from the point and ignores the 99.
TEST(AnnotationGeometry, MovingAHandleMovesItsEdges)
{
    CRectangleObject r;
    WithPoints(&r, {CPoint(0, 0), CPoint(10, 10)});
    r.MoveHandleTo(7, CPoint(20, 30));     // right-bottom
    EXPECT_EQ(CRect(0, 0, 20, 30), r.GetBounds());
    r.MoveHandleTo(3, CPoint(99, 5));      // middle-top: only the top
    EXPECT_EQ(CRect(0, 5, 20, 30), r.GetBounds());

    CLineObject line;
    WithPoints(&line, {CPoint(0, 0), CPoint(10, 10)});
    // A line's handles are its two points, so moving one sets that point directly and may carry it
    // past the other.
    EXPECT_EQ(2, line.GetHandleCount());
    line.MoveHandleTo(1, CPoint(-3, 4));
    EXPECT_EQ(CPoint(-3, 4), line.GetPoint(1));
}

// Filled by the recorder below in order of the calls; a test has to clear it before each series it
// compares.
std::vector<UINT> g_cursors;
void RecordCursor(UINT id) { g_cursors.push_back(id); }

TEST(AnnotationGeometry, HandleCursorsFollowTheCornerOnScreen)
{
    // The setter belongs to the class and not to one object, so it stays in force for later tests
    // until it is set back to NULL at the end.
    CAnnotationObject::SetCursorSetter(RecordCursor);
    FakePage page(CSize(100, 100));
    CRectangleObject r;
    WithPoints(&r, {CPoint(10, 10), CPoint(20, 30)});
    // Listed by handle number: the left column, the middle two, then the right column. Opposite
    // handles share an arrow, so the list reads the same from both ends.
    const UINT expected0[] = {AFX_IDC_TRACKNWSE, AFX_IDC_TRACKWE, AFX_IDC_TRACKNESW, AFX_IDC_TRACKNS,
                              AFX_IDC_TRACKNS, AFX_IDC_TRACKNESW, AFX_IDC_TRACKWE, AFX_IDC_TRACKNWSE};
    // A quarter turn puts the left-top corner at the top-right on screen.
    const UINT expected1[] = {AFX_IDC_TRACKNESW, AFX_IDC_TRACKNS, AFX_IDC_TRACKNWSE, AFX_IDC_TRACKWE,
                              AFX_IDC_TRACKWE, AFX_IDC_TRACKNWSE, AFX_IDC_TRACKNS, AFX_IDC_TRACKNESW};
    for (int rotation : {0, 1}) {
        CPageDisplay d(&page, NULL);
        d.SetRotation(rotation);
        g_cursors.clear();
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(r.SetHandleCursor(&d, i));
        // The recorded order is compared along with the cursors, so one handle that sets no
        // cursor, or two, fails the whole series.
        EXPECT_EQ(std::vector<UINT>(rotation ? expected1 : expected0, (rotation ? expected1 : expected0) + 8),
                  g_cursors);
    }
    CPageDisplay d(&page, NULL);
    g_cursors.clear();
    EXPECT_FALSE(r.SetHandleCursor(&d, 8));
    EXPECT_FALSE(r.SetHandleCursor(&d, -1));
    CLineObject line;
    WithPoints(&line, {CPoint(0, 0), CPoint(5, 5)});
    EXPECT_TRUE(line.SetHandleCursor(&d, 1));
    EXPECT_FALSE(line.SetHandleCursor(&d, 2));
    // A single entry shows that the refused handle numbers 8, -1 and the line's 2 returned FALSE
    // without touching the cursor.
    EXPECT_EQ(std::vector<UINT>{AFX_IDC_TRACK4WAY}, g_cursors);
    CAnnotationObject::SetCursorSetter(NULL);
}

// Each handle reaches two pixels to every side of its point, so the one at (10, 10) answers from 8
// to 12 and 13 is already outside. A miss gives -1, since 0 is a valid handle.
TEST(AnnotationGeometry, HandleHitTestUsesTheFivePixelSquares)
{
    FakePage page(CSize(100, 100));
    CPageDisplay d(&page, NULL);
    d.UpdateClientOrigin(CPoint(8192, 8192), CRect(0, 0, 500, 500));
    CRectangleObject r;
    WithPoints(&r, {CPoint(10, 10), CPoint(40, 40)});
    EXPECT_EQ(0, r.HitTestHandle(&d, CPoint(8, 8)));
    EXPECT_EQ(0, r.HitTestHandle(&d, CPoint(12, 12)));
    EXPECT_EQ(-1, r.HitTestHandle(&d, CPoint(13, 12)));
    EXPECT_EQ(7, r.HitTestHandle(&d, CPoint(40, 40)));
    // The middle of 10 and 40 is 25, and row 9 lies within two pixels of the top edge at 10.
    EXPECT_EQ(3, r.HitTestHandle(&d, CPoint(25, 9)));
}

// A pasted object, made relative to its group's top-left (here at (10, 20)
// from the visible corner), turned for a display of another rotation: it
// keeps its shape turned and shows at the same place in the window.
TEST(AnnotationGeometry, TurningForAnotherDisplay)
{
    FakePage page(CSize(200, 100));
    for (int display = 0; display < 4; ++display) {
        for (int previous = 0; previous < 4; ++previous) {
            SCOPED_TRACE(testing::Message() << "display " << display << " from " << previous);
            FakeView view;
            view.zoom = CZoomRatio(1, 1);
            view.scroll = CPoint(8192, 8192);
            CPageDisplay d(&page, &view);
            d.SetRotation(display);
            d.UpdateClientOrigin(view.scroll, CRect(0, 0, 400, 400));
            CFreehandObject f;
            WithPoints(&f, {CPoint(10, 20), CPoint(40, 30)});
            f.SetRotation(1);
            f.Rotate(&d, previous);
            // Quarter turns from the old display to the new; the 4 keeps the difference from going
            // negative. From 3 to 0 it is (0 - 3 + 4) & 3 = 1, which takes the object's rotation
            // from 1 to 2.
            int turn = (display - previous + 4) & 3;
            EXPECT_EQ((1 + turn) & 3, f.GetRotation());
            CRect b = f.GetBounds();
            // The points span 30 by 10; an odd number of quarter turns swaps the two, an even one
            // leaves them.
            EXPECT_EQ((turn & 1) ? 10 : 30, b.Width());
            EXPECT_EQ((turn & 1) ? 30 : 10, b.Height());
            if (previous != 0)
                continue;   // group offsets are those of an upright source
            CRect client = d.DocRectToClient(b);
            // On a turned display the converted rectangle can come out with left and right or top
            // and bottom exchanged, so it is put in order before its corner is read.
            client.NormalizeRect();
            EXPECT_NEAR(10, client.left, 1);
            EXPECT_NEAR(20, client.top, 1);
        }
    }
}

// Turning the two corner points alone would leave point 0 at another corner for some rotations.
// The rectangle has to sort them again, so that its width and height, taken as point 1 minus point
// 0, never come out negative.
TEST(AnnotationGeometry, TurnedRectanglesKeepPointZeroTopLeft)
{
    FakePage page(CSize(200, 100));
    FakeView view;
    view.zoom = CZoomRatio(1, 1);
    view.scroll = CPoint(8192 + 50, 8192 + 50);
    for (int r = 0; r < 4; ++r) {
        CPageDisplay d(&page, &view);
        d.SetRotation(r);
        CRectangleObject rect;
        WithPoints(&rect, {CPoint(0, 0), CPoint(30, 10)});
        rect.Rotate(&d, 0);
        CPoint a = rect.GetPoint(0), b = rect.GetPoint(1);
        EXPECT_LE(a.x, b.x);
        EXPECT_LE(a.y, b.y);
        EXPECT_EQ((r & 1) ? 10 : 30, b.x - a.x);
    }
}

// The arrow head: a triangle whose point is the line's end and whose base
// lies the head's length back along the line, reaching its half-width to
// each side, worked out here with plain trigonometry.
TEST(AnnotationGeometry, ArrowHeadTriangles)
{
    POINT t[3];
    ASSERT_TRUE(CLineObject::GetArrowTriangle(CPoint(0, 0), CPoint(100, 0), CSize(15, 30), t));
    EXPECT_EQ(CPoint(100, 0), CPoint(t[0]));
    EXPECT_EQ(CPoint(70, 15), CPoint(t[1]));
    EXPECT_EQ(CPoint(70, -15), CPoint(t[2]));

    // A line of length 50, one running up and to the left, and one of length 5 that is shorter
    // than its head. The head is not shortened for the last: its base falls behind the line's
    // start.
    const CPoint ends[][2] = {{{0, 0}, {30, 40}}, {{50, 50}, {-50, -150}}, {{10, 10}, {13, 14}}};
    for (const auto& e : ends) {
        ASSERT_TRUE(CLineObject::GetArrowTriangle(e[0], e[1], CSize(15, 30), t));
        // The length is cut to a whole number, 223.6 to 223 for the second line, and the tolerance
        // leaves a pixel for rounding. For (0, 0) to (30, 40) the base's middle is (12, 16) and
        // the sideways step (-12, 9), so the corners are (0, 25) and (24, 7).
        double dx = e[1].x - e[0].x, dy = e[1].y - e[0].y, len = std::floor(std::hypot(dx, dy));
        double bx = e[1].x - 30 * dx / len, by = e[1].y - 30 * dy / len;
        double px = -15 * dy / len, py = 15 * dx / len;
        EXPECT_NEAR(bx + px, t[1].x, 1.01);
        EXPECT_NEAR(by + py, t[1].y, 1.01);
        EXPECT_NEAR(bx - px, t[2].x, 1.01);
        EXPECT_NEAR(by - py, t[2].y, 1.01);
    }
    // A line without length has no direction, so there is no triangle to give and the caller must
    // check the result before using the points.
    EXPECT_FALSE(CLineObject::GetArrowTriangle(CPoint(5, 5), CPoint(5, 5), CSize(15, 30), t));
}

// The area to repaint must hold everything the pen touches, or traces would stay on screen when an
// object moves. At zoom 1:2 the points become (50, 50) and (100, 70), one pixel is added for the
// exclusive edges, and then the margin goes all round.
TEST(AnnotationGeometry, ClientRectanglesGrowForArrowAndPen)
{
    FakePage page(CSize(500, 500));
    CPageDisplay d(&page, NULL);
    d.SetZoom(1, 2);
    d.UpdateClientOrigin(CPoint(8192, 8192), CRect(0, 0, 500, 500));
    CLineObject plain(FALSE), arrow(TRUE);
    for (CLineObject* l : {&plain, &arrow}) {
        WithPoints(l, {CPoint(100, 100), CPoint(200, 140)});
        l->SetLineWidth(6);    // 3 on screen, half rounded up: 2
    }
    EXPECT_EQ(CRect(50 - 2, 50 - 2, 101 + 2, 71 + 2), plain.GetClientRect(&d));
    // The arrow adds its reach to the pen's margin, 7 + 2 = 9, on all sides, whichever way the
    // line points.
    EXPECT_EQ(CRect(50 - 9, 50 - 9, 101 + 9, 71 + 9), arrow.GetClientRect(&d));   // head 15 -> 7

    CPolygonObject p;
    WithPoints(&p, {CPoint(0, 0), CPoint(10, 20)});
    p.SetLineWidth(2);
    // Half of 20 is 10, plus 1 for the exclusive edge and 1 for the pen gives 12.
    EXPECT_EQ(CRect(-1, -1, 7, 12), p.GetClientRect(&d));
    // A polygon is tested with a single pixel, a freehand line with a square of three by three, as
    // thin strokes are harder to meet.
    EXPECT_EQ(CRect(5, 5, 6, 6), p.GetHitRect(&d, CPoint(5, 5)));
    CFreehandObject f;
    EXPECT_EQ(CRect(4, 4, 7, 7), f.GetHitRect(&d, CPoint(5, 5)));
}

// The path leads from the point before, over the moved one, to the point after. At the end of a
// freehand line the missing neighbour is replaced by the point itself, a segment without length. A
// polygon wraps round instead, so point 0 of three follows point 2.
TEST(AnnotationGeometry, TrackingPathsOfFreehandAndPolygon)
{
    EXPECT_EQ((std::vector<int>{0, 0, 1}), CFreehandObject::GetTrackingPath(0, 4));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), CFreehandObject::GetTrackingPath(2, 4));
    EXPECT_EQ((std::vector<int>{2, 3, 3}), CFreehandObject::GetTrackingPath(3, 4));
    EXPECT_EQ((std::vector<int>{2, 0, 1}), CPolygonObject::GetTrackingPath(0, 3));
    EXPECT_EQ((std::vector<int>{1, 2, 0}), CPolygonObject::GetTrackingPath(2, 3));
    // With two points both neighbours are the same one. The path 1, 0, 1 would invert the edge
    // twice and so wipe it out, hence only two entries.
    EXPECT_EQ((std::vector<int>{1, 0}), CPolygonObject::GetTrackingPath(0, 2));
}

// The corner is kept in document size and halved by the zoom: the default of 28 on screen stands
// for 56. On a display turned by a quarter its width and height change places.
TEST(AnnotationGeometry, RoundRectCornerScalesAndTurns)
{
    FakePage page(CSize(500, 500));
    CPageDisplay d(&page, NULL);
    d.SetZoom(1, 2);
    CRoundRectObject r;
    EXPECT_EQ(CSize(28, 28), r.GetClientCorner(&d));
    r.SetCornerSize(CSize(56, 100));
    EXPECT_EQ(CSize(28, 50), r.GetClientCorner(&d));
    d.SetRotation(1);
    EXPECT_EQ(CSize(50, 28), r.GetClientCorner(&d));
}

// A clone is made with new and belongs to the caller. The line's copy falls back to rotation 0
// although the original has 2, while a text carries its rotation over, since its words depend on
// it.
TEST(AnnotationGeometry, ClonesCopyTheirFieldsButTheBaseNoRotation)
{
    CLineObject line(TRUE);
    WithPoints(&line, {CPoint(1, 2), CPoint(3, 4)});
    line.SetArrowSize(CSize(7, 8));
    line.SetRotation(2);
    line.SetLineWidth(5);
    CLineObject* copy = static_cast<CLineObject*>(line.Clone());
    EXPECT_TRUE(copy->HasArrow());
    EXPECT_EQ(CSize(7, 8), copy->GetArrowSize());
    EXPECT_EQ(CPoint(3, 4), copy->GetPoint(1));
    EXPECT_EQ(CPoint(5, 5), copy->GetPenWidth());
    EXPECT_EQ(0, copy->GetRotation());
    delete copy;
    CTextObject text;
    text.SetRotation(3);
    text.SetText("abc");
    CTextObject* textCopy = static_cast<CTextObject*>(text.Clone());
    EXPECT_EQ(3, textCopy->GetRotation());
    EXPECT_EQ(CString("abc"), textCopy->GetText());
    delete textCopy;
}

// These accessors can be called on any annotation. FALSE means that the object has no such
// property, and the output argument must then not be used.
TEST(AnnotationGeometry, PropertyFamilyIsAbsentFromTheBase)
{
    CRectangleObject r;
    LOGFONT lf;
    COLORREF cr;
    int i;
    BOOL b;
    EXPECT_FALSE(r.GetFont(&lf));
    EXPECT_FALSE(r.GetTextColor(&cr));
    EXPECT_FALSE(r.GetPointSize(&i));
    EXPECT_FALSE(r.SetFont(lf));
    EXPECT_FALSE(r.GetTransparent(&b));
    EXPECT_FALSE(r.GetHighlightColor(&cr));
    EXPECT_FALSE(r.GetSizeMode(&i));
    EXPECT_FALSE(r.HasBitmap());
    CBitmapObject bitmap;
    EXPECT_TRUE(bitmap.GetSizeMode(&i));
    EXPECT_TRUE(bitmap.HasBitmap());
    EXPECT_TRUE(bitmap.GetTransparent(&b));
    // A new picture is transparent until told otherwise.
    EXPECT_TRUE(b);
}

// Text laid out with a measurer of 10 pixels per character.
class FixedMeasurer : public CTextObject::Measurer
{
public:
    // Ignores the characters themselves, so a line's width can be worked out as ten times its
    // length.
    CSize GetExtent(LPCTSTR, int count) override { return CSize(10 * count, 16); }
};

// Shows each line as its characters, a bar and the number of line heights to move down after it.
// Start and end are positions in the original text, with the end left out, so the slice is taken
// from there.
std::vector<std::string> Lines(const char* text, int width)
{
    FixedMeasurer m;
    CString s(text);
    std::vector<std::string> out;
    for (const CTextObject::Line& l : CTextObject::LayoutText(s, width, ' ', m))
        out.push_back(std::string(text + l.start, size_t(l.end - l.start)) + "|" + std::to_string(l.advances));
    return out;
}

// The space at which a line breaks belongs to neither line: "ab cd" needs 50, and at 49 it becomes
// "ab" and "cd". A word too long for the width is cut where it is full, three characters to a line
// at 30.
TEST(TextLayout, WordsWrapAndLongWordsBreak)
{
    EXPECT_EQ((std::vector<std::string>{"ab cd|1"}), Lines("ab cd", 50));
    EXPECT_EQ((std::vector<std::string>{"ab|1", "cd|1"}), Lines("ab cd", 40));
    EXPECT_EQ((std::vector<std::string>{"ab|1", "cd|1"}), Lines("ab cd", 49));
    EXPECT_EQ((std::vector<std::string>{"abc|1", "def|1", "g|1"}), Lines("abcdefg", 30));
    // One character a line even when none fits.
    EXPECT_EQ((std::vector<std::string>{"a|1", "b|1", "c|1"}), Lines("abc", 5));
    // Exactly the width with more words to come ends before the last word.
    EXPECT_EQ((std::vector<std::string>{"ab|1", "cd ef|1"}), Lines("ab cd ef", 50));
}

// The pair is any two line-break characters in a row, so "\n\n" moves down once, like "\r\n", and
// only two full pairs move down twice. Empty lines in the middle are not lines of their own but
// extra advances of the line before.
TEST(TextLayout, LineBreaksAdvanceOncePerPair)
{
    EXPECT_EQ((std::vector<std::string>{"ab|2", "cd|1"}), Lines("ab\r\n\r\ncd", 100));
    EXPECT_EQ((std::vector<std::string>{"ab|1", "cd|1"}), Lines("ab\r\ncd", 100));
    EXPECT_EQ((std::vector<std::string>{"ab|1", "cd|1"}), Lines("ab\n\ncd", 100));
    EXPECT_EQ((std::vector<std::string>{"|1", "cd|1"}), Lines("\r\ncd", 100));
}

// The breaks are the spaces left inside a line, over which justification can spread the missing
// width; the space dropped at a wrap is not among them.
TEST(TextLayout, BreaksCountTheSpacesTheLineHolds)
{
    FixedMeasurer m;
    std::vector<CTextObject::Line> lines = CTextObject::LayoutText(CString("a b c"), 100, ' ', m);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(2, lines[0].breaks);
    EXPECT_EQ(50, lines[0].width);
    // At 50: "ab" and "cd" alone (a line reaching the width exactly ends
    // before its last word), then "ef gh" at the end of the text.
    std::vector<CTextObject::Line> two = CTextObject::LayoutText(CString("ab cd ef gh"), 50, ' ', m);
    ASSERT_EQ(3u, two.size());
    EXPECT_EQ(0, two[0].breaks);
    EXPECT_EQ(0, two[1].breaks);
    EXPECT_EQ(1, two[2].breaks);
    std::vector<CTextObject::Line> empty = CTextObject::LayoutText(CString("\r\n"), 100, ' ', m);
    ASSERT_EQ(1u, empty.size());
    // A line without characters is never measured and carries -1 instead of a width.
    EXPECT_EQ(-1, empty[0].width);
}

// The box's left-top corner (100, 200) is the fixed point and stays a corner of each result, while
// the 30 by 10 area swings around it. At rotation 1 it reaches up from there, 10 wide and 30 high;
// at rotation 2 it lies to the left and above.
TEST(TextObject, TextRectanglesForEachRotation)
{
    const CPoint expected[][2] = {{{100, 200}, {130, 210}}, {{100, 170}, {110, 200}},
                                  {{70, 190}, {100, 200}}, {{90, 200}, {100, 230}}};
    for (int r = 0; r < 4; ++r) {
        CTextObject t;
        CRect box(100, 200, 130, 210);
        t.SetTextRect(box, r);
        ASSERT_EQ(2, t.GetPointCount());
        EXPECT_EQ(expected[r][0], t.GetPoint(0)) << r;
        EXPECT_EQ(expected[r][1], t.GetPoint(1)) << r;
    }
}

// The view's values are set to unusual ones before the call, so a text that kept its own defaults
// would be noticed.
TEST(TextObject, TakesTheViewDefaults)
{
    FakeView view;
    std::strcpy(view.font.lfFaceName, "Courier New");
    view.font.lfHeight = -40;
    view.rotation = 2;
    CTextObject t;
    t.InitFromView(&view);
    LOGFONT lf;
    t.GetFont(&lf);
    EXPECT_STREQ("Courier New", lf.lfFaceName);
    COLORREF cr;
    t.GetTextColor(&cr);
    EXPECT_EQ(view.textColor, cr);
    EXPECT_EQ(2, t.GetRotation());
    EXPECT_EQ(CPoint(3, 3), t.GetPenWidth());
    EXPECT_TRUE(t.IsNoFill());
}

// One placement with its expected result. The corner point is inclusive and the box's edges are
// not, so a p1 of 59 goes with a box edge of 60.
struct PlaceCase {
    const char* name;
    int mode, rotation;
    CSize picture;
    CPoint p1;          // p0 = (0, 0)
    CRect box;          // the box on the client before placing
    CRect dest;
    CRect source;       // x, y from the bottom, width, height
};

TEST(BitmapPlacement, SizeModesAndAnchors)
{
    // Cropping keeps the picture's top: a box 30 high on a picture 50 high starts at row 20
    // counted from the bottom. Proportional takes the smaller of the two scales: 100 by 50 in 200
    // by 200 allows 2 across and 4 down, so it becomes 200 by 100. A picture smaller than its box
    // is placed at the corner that is the top-left of the turned view.
    const PlaceCase cases[] = {
        {"default crops to the box", 0, 0, {100, 50}, {59, 79}, {0, 0, 60, 80}, {0, 0, 60, 50}, {0, 0, 60, 50}},
        {"default crops the height from the bottom row", 0, 0, {100, 50}, {59, 29}, {0, 0, 60, 30},
         {0, 0, 60, 30}, {0, 20, 60, 30}},
        {"proportional fills the width", 1, 0, {100, 50}, {199, 199}, {0, 0, 200, 200}, {0, 0, 200, 100},
         {0, 0, 100, 50}},
        {"proportional fills the height", 1, 1, {50, 100}, {199, 199}, {0, 0, 200, 200}, {100, 0, 200, 200},
         {0, 0, 50, 100}},
        {"stretch", 2, 0, {100, 50}, {199, 199}, {0, 0, 200, 200}, {0, 0, 200, 200}, {0, 0, 100, 50}},
        {"default anchors top-right at rotation 1", 0, 1, {20, 10}, {79, 79}, {0, 0, 80, 80},
         {60, 0, 80, 10}, {0, 0, 20, 10}},
        {"default anchors bottom-right at rotation 2", 0, 2, {20, 10}, {79, 79}, {0, 0, 80, 80},
         {60, 70, 80, 80}, {0, 0, 20, 10}},
        {"default anchors bottom-left at rotation 3", 0, 3, {20, 10}, {79, 79}, {0, 0, 80, 80},
         {0, 70, 20, 80}, {0, 0, 20, 10}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The destination goes in as the whole box and comes back as the part to be drawn on; the
        // source is only filled in.
        CRect dest = c.box, source;
        CBitmapObject::PlacePicture(c.mode, c.rotation, CZoomRatio(1, 1), c.picture, CPoint(0, 0), c.p1,
                                    CSize(0, 0), dest, source);
        EXPECT_EQ(c.dest, dest);
        EXPECT_EQ(c.source, source);
    }
}

// The mask turns the chosen colour white and the others black; the paint table turns it black and
// keeps the others. A page first ANDed with the mask and then ORed with the painted picture thus
// shows through wherever the colour was.
TEST(BitmapPlacement, TransparencyTables)
{
    // An RGBQUAD starts with blue, so {0, 0, 255, 0} is the red being looked for and the third
    // entry has 30 as its red.
    const RGBQUAD colors[3] = {{255, 255, 255, 0}, {0, 0, 255, 0}, {10, 20, 30, 0}};
    RGBQUAD mask[3], paint[3];
    EXPECT_TRUE(CBitmapObject::MakeMaskTable(colors, 3, RGB(255, 0, 0), mask));
    EXPECT_EQ(0, mask[0].rgbRed);
    EXPECT_EQ(255, mask[1].rgbRed);
    EXPECT_EQ(255, mask[1].rgbBlue);
    CBitmapObject::MakePaintTable(colors, 3, RGB(255, 0, 0), paint);
    EXPECT_EQ(255, paint[0].rgbRed);
    EXPECT_EQ(0, paint[1].rgbRed);
    EXPECT_EQ(30, paint[2].rgbRed);
    // A colour that is not in the table gives FALSE, as there is nothing to make transparent.
    EXPECT_FALSE(CBitmapObject::MakeMaskTable(colors, 3, RGB(1, 2, 3), mask));
}

// The place given is the corner where the picture begins as seen on the turned display, so in the
// document the box grows from it in another direction each time. A picture of 20 by 10 at (100,
// 100) spans 100 to 119 upright; at rotation 1 it takes 10 across and goes up to 100 - 19 = 81.
TEST(BitmapObject, InitialBoxFollowsTheDisplayRotation)
{
    FakePage page(CSize(500, 500));
    const CPoint expected[][2] = {{{100, 100}, {119, 109}}, {{100, 81}, {109, 100}},
                                  {{81, 91}, {100, 100}}, {{91, 100}, {100, 119}}};
    for (int r = 0; r < 4; ++r) {
        CPageDisplay d(&page, NULL);
        d.SetRotation(r);
        CBitmapObject b;
        CDib* dib = NewDib(MakeDibBytes(20, 10));
        b.SetDib(dib);
        b.SetInitialRect(&d, 100, 100);
        EXPECT_EQ(expected[r][0], b.GetPoint(0)) << r;
        EXPECT_EQ(expected[r][1], b.GetPoint(1)) << r;
        // Read through the test's own pointer, which shows that the object turned this very
        // picture to the display's rotation, not a copy of it.
        EXPECT_EQ(r, dib->GetRotation());
    }
}

}  // namespace
