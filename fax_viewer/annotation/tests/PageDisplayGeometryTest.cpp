/*
 * Checks how a page display turns document points into image, layout and client points and back,
 * at various zooms and in the four quarter turns. A document point is scaled with truncation and
 * then turned inside the image. Layout points add the display's position, and client points add
 * the client origin, which UpdateClientOrigin works out from position, scroll and client
 * rectangle, so a new position has to be set before that call. A display built without a view
 * starts at 1/1, while one with a fake view takes its zoom and margin and reports invalidated
 * rectangles to it.
 */
#include "DisplayFakes.h"
#include "PageDisplay.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Truncating scale, written independently of the zoom ratio's.
int Trunc(double v) { return int(std::trunc(v)); }

// Half of 1728 x 2156 is 864 x 1078, and one turn swaps the sides to 1078 x 864. The document's
// origin then lands on the last column, 1078 - 1 = 1077, because turned coordinates are counted
// back from the far edge.
TEST(PageDisplayGeometry, WorkedExampleAtHalfZoomTurnedOnce)
{
    FakePage page(CSize(1728, 2156));
    CPageDisplay d(&page, NULL);
    d.SetZoom(1, 2);
    d.SetRotation(1);
    EXPECT_EQ(CSize(1078, 864), d.GetImageSize());
    EXPECT_EQ(CPoint(1077, 0), d.DocToImage(0, 0));
    EXPECT_EQ(CPoint(0, 0), d.ImageToDoc(CPoint(1077, 0)));
}

TEST(PageDisplayGeometry, ThirdZoomTruncatesBothWays)
{
    FakePage page(CSize(300, 300));
    CPageDisplay d(&page, NULL);
    d.SetZoom(1, 3);
    // 5 / 3 is cut to 1, and 1 * 3 gives 3 on the way back, so a document point returns as the
    // first point of its cell and not as itself.
    EXPECT_EQ(CPoint(1, 1), d.DocToImage(5, 5));
    EXPECT_EQ(CPoint(3, 3), d.ImageToDoc(CPoint(1, 1)));
}

// Where the page's corners land on screen after each quarter turn: the
// document's top-left goes to the image's top-left, top-right,
// bottom-right and bottom-left for rotations 0 to 3.
TEST(PageDisplayGeometry, PageCornersTurnClockwise)
{
    FakePage page(CSize(40, 30));
    const CZoomRatio zooms[] = {{1, 1}, {1, 2}, {2, 1}, {3, 2}};
    for (const CZoomRatio& z : zooms) {
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(testing::Message() << z.m_nNum << "/" << z.m_nDen << " rotation " << r);
            CPageDisplay d(&page, NULL);
            d.SetZoom(z.m_nNum, z.m_nDen);
            d.SetRotation(r);
            // Width and height are read after SetRotation, so w and h are the last column and row
            // of the turned image, not of the page.
            int w = d.GetWidth() - 1, h = d.GetHeight() - 1;
            const CPoint topLeft[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
            // The point is scaled before it is turned. At 3/2, column 39 becomes 58 while the
            // image is 60 wide, so the page's last column starts one short of the image's last
            // column, and on turned pages that distance is taken off the far edge.
            const CPoint topRight[] = {{Trunc(39.0 * z.m_nNum / z.m_nDen), 0},
                                       {w, Trunc(39.0 * z.m_nNum / z.m_nDen)},
                                       {w - Trunc(39.0 * z.m_nNum / z.m_nDen), h},
                                       {0, h - Trunc(39.0 * z.m_nNum / z.m_nDen)}};
            EXPECT_EQ(topLeft[r], d.DocToImage(0, 0));
            EXPECT_EQ(topRight[r], d.DocToImage(39, 0));
        }
    }
}

// Reductions: every image point maps to a document point that maps back
// to it, in every rotation.
TEST(PageDisplayGeometry, ImagePointsSurviveTheRoundTripWhenReducing)
{
    FakePage page(CSize(37, 23));
    // The ratios stop at 1/1 because in an enlargement several image points share one document
    // point, so they could not all map back. At 1/16 the 37 x 23 page is 2 x 1: image column 1
    // goes to document column 16, and 16 / 16 is 1 again.
    const CZoomRatio zooms[] = {{1, 1}, {1, 2}, {1, 3}, {1, 16}};
    for (const CZoomRatio& z : zooms) {
        for (int r = 0; r < 4; ++r) {
            CPageDisplay d(&page, NULL);
            d.SetZoom(z.m_nNum, z.m_nDen);
            d.SetRotation(r);
            for (int y = 0; y < d.GetHeight(); ++y)
                for (int x = 0; x < d.GetWidth(); ++x) {
                    CPoint doc = d.ImageToDoc(CPoint(x, y));
                    ASSERT_EQ(CPoint(x, y), d.DocToImage(doc.x, doc.y))
                        << z.m_nNum << "/" << z.m_nDen << " rotation " << r;
                }
        }
    }
}

// Enlargements: every document point maps back to itself at whole zooms
// and to itself or its neighbour at 3/2.
TEST(PageDisplayGeometry, DocumentPointsSurviveTheRoundTripWhenEnlarging)
{
    FakePage page(CSize(31, 17));
    const CZoomRatio zooms[] = {{1, 1}, {2, 1}, {3, 2}};
    for (const CZoomRatio& z : zooms) {
        for (int r = 0; r < 4; ++r) {
            CPageDisplay d(&page, NULL);
            d.SetZoom(z.m_nNum, z.m_nDen);
            d.SetRotation(r);
            for (int y = 0; y < 17; ++y)
                for (int x = 0; x < 31; ++x) {
                    CPoint back = d.ImageToDoc(d.DocToImage(x, y));
                    // At 3/2, document column 1 becomes 1.5, cut to 1, and 1 * 2 / 3 is cut to 0,
                    // one short of where it began. A whole factor loses nothing on the way out, so
                    // no slack is allowed there.
                    int slack = z.m_nNum % z.m_nDen == 0 ? 0 : 1;
                    ASSERT_LE(std::abs(back.x - x), slack);
                    ASSERT_LE(std::abs(back.y - y), slack);
                }
        }
    }
}

// Zooms of the menu (6.25 to 200 %) and typed percentages: the image is the
// page scaled with truncation, turned on odd rotations.
TEST(PageDisplayGeometry, ImageSizeFollowsZoomAndRotation)
{
    FakePage page(CSize(1728, 2292));
    const CZoomRatio zooms[] = {{1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}, {2, 1},
                                {1, 100}, {37, 100}, {150, 100}, {199, 100}};
    for (const CZoomRatio& z : zooms) {
        CPageDisplay d(&page, NULL);
        d.SetZoom(z.m_nNum, z.m_nDen);
        // Each side is truncated on its own: at 37/100, 1728 gives 639.36 and 2292 gives 848.04,
        // so 639 x 848 is expected.
        CSize expected(Trunc(1728.0 * z.m_nNum / z.m_nDen), Trunc(2292.0 * z.m_nNum / z.m_nDen));
        EXPECT_EQ(expected, d.GetImageSize());
        d.SetRotation(3);
        EXPECT_EQ(CSize(expected.cy, expected.cx), d.GetImageSize());
    }
}

// Layout and client points are image points moved by the layout position
// and the client origin; layout points map back for every rotation at the
// menu's zooms and typed ones.
TEST(PageDisplayGeometry, LayoutAndClientPointsFollowTheImage)
{
    FakePage page(CSize(1728, 2292));
    const CZoomRatio zooms[] = {{1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}, {2, 1}, {37, 100}, {150, 100}};
    // Row 2287 is the last one usable at each of these zooms. At 1/16 the image has 143 rows, cut
    // from 143.25; row 2287 falls in row 142, but row 2288 would fall in row 143, outside the
    // image, and fail the PtInRect check below.
    const CPoint docs[] = {{0, 0}, {1727, 2287}, {864, 17}, {5, 2000}};   // whole cells of 1/16
    for (const CZoomRatio& z : zooms) {
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(testing::Message() << z.m_nNum << "/" << z.m_nDen << " rotation " << r);
            CPageDisplay d(&page, NULL);
            d.SetZoom(z.m_nNum, z.m_nDen);
            d.SetRotation(r);
            d.SetPosition(300, 12000);
            // The client origin is position minus scroll plus the client rectangle's corner: 300 -
            // 100 + 10 = 210 and 12000 - 11000 + 20 = 1020.
            d.UpdateClientOrigin(CPoint(100, 11000), CRect(10, 20, 810, 620));
            EXPECT_EQ(CPoint(210, 1020), d.GetClientOrigin());
            for (const CPoint& p : docs) {
                CPoint image = d.DocToImage(p.x, p.y);
                EXPECT_EQ(CPoint(image.x + 300, image.y + 12000), d.DocToLayout(p.x, p.y));
                EXPECT_EQ(CPoint(image.x + 210, image.y + 1020), d.DocToClient(p.x, p.y));
                EXPECT_TRUE(CRect(0, 0, d.GetWidth(), d.GetHeight()).PtInRect(image));
                // Both sides start from the truncated image point, so they must agree exactly. The
                // comparison with p itself needs the slack worked out below.
                EXPECT_EQ(d.ImageToDoc(image), d.LayoutToDoc(d.DocToLayout(p.x, p.y)));
                CPoint back = d.ImageToDoc(image);
                // An image point stands for num/den of a document step, so the error can reach
                // den/num rounded up: 16 at 1/16, and (100 + 36) / 37 = 3 at 37/100.
                int slack = z.m_nNum >= z.m_nDen ? 1 : (z.m_nDen + z.m_nNum - 1) / z.m_nNum;
                EXPECT_LE(std::abs(back.x - p.x), slack);
                EXPECT_LE(std::abs(back.y - p.y), slack);
            }
            CRect docRect(10, 20, 30, 40);
            // On turned pages the first corner need not be the upper left one. At 1/1 and rotation
            // 1, row 20 gives x = 2291 - 20 + 210 = 2481 and row 40 gives 2461, so left is greater
            // than right, and code that needs an ordered rectangle has to normalise it first.
            CRect client = d.DocRectToClient(docRect);
            EXPECT_EQ(d.DocToClient(10, 20), client.TopLeft());   // corners, not normalised
            EXPECT_EQ(d.DocToClient(30, 40), client.BottomRight());
        }
    }
}

// 5 & 3 is 1, an odd turn that swaps the sides. Going from 1 to 3 keeps the parity and so the
// size; going from 3 to 2 swaps the sides back.
TEST(PageDisplayGeometry, SetRotationKeepsTwoBitsAndSwapsOnParityChange)
{
    FakePage page(CSize(100, 200));
    CPageDisplay d(&page, NULL);
    d.SetRotation(5);
    EXPECT_EQ(1, d.GetRotation());
    EXPECT_EQ(CSize(200, 100), d.GetImageSize());
    d.SetRotation(3);
    EXPECT_EQ(CSize(200, 100), d.GetImageSize());
    d.SetRotation(2);
    EXPECT_EQ(CSize(100, 200), d.GetImageSize());
}

// The zoom is the space given over the page side that lies along it. Upright, the width is 1728;
// after one turn the page's height of 2156 lies across the window and becomes the denominator. A
// page without size gets 1/1.
TEST(PageDisplayGeometry, FitZoomsUseTheTurnedSide)
{
    FakePage page(CSize(1728, 2156));
    CPageDisplay d(&page, NULL);
    EXPECT_EQ(CZoomRatio(864, 1728), d.GetFitWidthZoom(864));
    EXPECT_EQ(CZoomRatio(500, 2156), d.GetFitHeightZoom(500));
    d.SetRotation(1);
    EXPECT_EQ(CZoomRatio(864, 2156), d.GetFitWidthZoom(864));
    EXPECT_EQ(CZoomRatio(500, 1728), d.GetFitHeightZoom(500));
    FakePage empty(CSize(0, 0));
    CPageDisplay e(&empty, NULL);
    EXPECT_EQ(CZoomRatio(1, 1), e.GetFitWidthZoom(864));   // no division by zero
}

TEST(PageDisplayGeometry, FarPagesAreClampedAndInvisible)
{
    FakePage page(CSize(1728, 2156));
    CPageDisplay d(&page, NULL);
    // The distance from the scroll position is 40100 - 100 = 40000, which is held to 16383 before
    // the client top of 30 is added. The horizontal distance of 8192 is under the limit and stays
    // as it is.
    d.SetPosition(8192, 100 + 40000);
    CRect client(0, 30, 800, 630);
    EXPECT_FALSE(d.UpdateClientOrigin(CPoint(0, 100), client));
    EXPECT_EQ(16383 + 30, d.GetClientOrigin().y);
    EXPECT_EQ(8192 > 16383 ? 16383 : 8192, d.GetClientOrigin().x);

    d.SetPosition(0, 0);
    // A negative scroll moves the page inwards: 0 + 10 + 0 = 10 and 0 + 20 + 30 = 50.
    EXPECT_TRUE(d.UpdateClientOrigin(CPoint(-10, -20), client));
    EXPECT_EQ(CPoint(10, 50), d.GetClientOrigin());
}

TEST(PageDisplayGeometry, ExtremePositionsDoNotOverflow)
{
    FakePage page(CSize(60000, 60000));
    CPageDisplay d(&page, NULL);
    // 60000 * 30000 is 1.8 billion and still fits an int, but the sum with a position near INT_MAX
    // does not, so the layout rectangle's right edge has to stop at INT_MAX. The distance to a
    // scroll near INT_MIN is about twice the int range and ends at the 16383 limit.
    d.SetZoom(30000, 1);   // the zoom holds the size to INT_MAX
    d.SetPosition(INT_MAX - 5, INT_MAX - 5);
    EXPECT_FALSE(d.UpdateClientOrigin(CPoint(INT_MIN + 1, INT_MIN + 1), CRect(0, 0, 100, 100)));
    EXPECT_EQ(CPoint(16383, 16383), d.GetClientOrigin());
    CRect layout = d.GetLayoutRect();
    EXPECT_EQ(INT_MAX, layout.right);
    EXPECT_TRUE(d.FrameIntersectsLayoutRect(CRect(INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX)));
    // These three calls are made for their arithmetic at the ends of the int range; their results
    // are not compared.
    d.DocToLayout(INT_MAX, INT_MIN);
    d.LayoutToDoc(CPoint(INT_MIN, INT_MAX));
    d.ClientToDoc();
}

TEST(PageDisplayGeometry, UnsetZoomDoesNotDivideByZero)
{
    FakePage page(CSize(1728, 2156));
    FakeView view;
    view.zoom = CZoomRatio(0, 1);
    CPageDisplay d(&page, &view);
    EXPECT_EQ(CSize(0, 0), d.GetImageSize());
    // With a numerator of 0 there is nothing to divide by, so LayoutToDoc only takes off the
    // layout position of 8192 and passes the remaining 5 and 7 on unscaled.
    EXPECT_EQ(CPoint(5, 7), d.LayoutToDoc(CPoint(8192 + 5, 8192 + 7)));
    EXPECT_EQ(CPoint(0, 0), d.ClientToDoc());
}

// One scroll position, given in layout coordinates, and the document point expected under the
// window's corner, in unzoomed page units.
struct ClampCase {
    int rotation;
    CPoint scroll;
    CPoint expected;
};

// The document point at the window's top-left, held to the page, at 1/2 on
// a 100 x 60 page laid out at (8192, 8192).
TEST(PageDisplayGeometry, ClientToDocIsHeldToThePage)
{
    FakePage page(CSize(100, 60));
    // For rotation 1 and scroll offset (10, 5), the turn is undone first: x = 5 and y = 30 - 10 -
    // 1 = 19, which the zoom doubles to (10, 38). The limits are the page's full size, 100 and 60,
    // not its last column and row, and a negative result becomes 0.
    const ClampCase cases[] = {
        {0, {8192 + 10, 8192 + 5}, {20, 10}},
        {0, {0, 0}, {0, 0}},
        {0, {20000, 20000}, {100, 60}},
        {1, {8192 + 10, 8192 + 5}, {10, 38}},    // image 30 x 50: x = q.y, y = W - q.x - 1
        {1, {20000, 20000}, {100, 0}},
        {2, {8192, 8192}, {98, 58}},
        {3, {8192, 8192}, {98, 0}},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation);
        FakeView view;
        view.zoom = CZoomRatio(1, 2);
        view.scroll = c.scroll;
        CPageDisplay d(&page, &view);
        d.SetRotation(c.rotation);
        EXPECT_EQ(c.expected, d.ClientToDoc());
    }
}

TEST(PageDisplayGeometry, UnzoomedMappingTurnsThePageItself)
{
    FakePage page(CSize(100, 60));
    CPageDisplay d(&page, NULL);
    // The zoom of 1/4 must leave no trace in the expected points, which are turned within the full
    // 100 x 60 page. Only the client origin, (3, 4) here, is added: rotation 1 gives 60 - 20 - 1 +
    // 3 = 42 and 10 + 4 = 14.
    d.SetZoom(1, 4);
    d.UpdateClientOrigin(CPoint(8192 - 3, 8192 - 4), CRect(0, 0, 10, 10));
    const CPoint expected[] = {{10 + 3, 20 + 4}, {60 - 20 - 1 + 3, 10 + 4}, {100 - 10 - 1 + 3, 60 - 20 - 1 + 4},
                               {20 + 3, 100 - 10 - 1 + 4}};
    for (int r = 0; r < 4; ++r) {
        d.SetRotation(r);
        EXPECT_EQ(expected[r], d.DocToClientUnzoomed(10, 20)) << r;
    }
}

TEST(PageDisplayGeometry, InvalidatesThePageAndTheFourFrameStrips)
{
    FakePage page(CSize(100, 60));
    FakeView view;
    view.zoom = CZoomRatio(1, 1);
    view.margin = CSize(5, 4);
    CPageDisplay d(&page, &view);
    d.UpdateClientOrigin(CPoint(8192 - 10, 8192 - 20), CRect(0, 0, 500, 500));
    d.Invalidate();
    ASSERT_EQ(1u, view.invalidated.size());
    // The client origin is (10, 20), so the page covers 10 to 110 and 20 to 80. The margin of 5 x
    // 4 widens that to 5 to 115 and 16 to 84.
    EXPECT_EQ(CRect(5, 16, 115, 84), view.invalidated[0]);
    view.invalidated.clear();
    // Becoming active changes only the frame, so the page's inside is left out. The strips run the
    // full length of their sides and overlap in the corners.
    d.SetActive(TRUE);
    ASSERT_EQ(4u, view.invalidated.size());
    EXPECT_EQ(CRect(5, 16, 115, 20), view.invalidated[0]);
    EXPECT_EQ(CRect(5, 16, 10, 84), view.invalidated[1]);
    EXPECT_EQ(CRect(5, 80, 115, 84), view.invalidated[2]);
    EXPECT_EQ(CRect(110, 16, 115, 84), view.invalidated[3]);
    EXPECT_TRUE(view.erased);
    view.invalidated.clear();
    d.SetActive(TRUE);                // no change, nothing invalidated
    EXPECT_TRUE(view.invalidated.empty());
}

TEST(PageDisplayGeometry, TakesTheViewsValuesAndClonesItsOwn)
{
    FakePage page(CSize(100, 60));
    FakeView view;
    CPageDisplay d(&page, &view);
    EXPECT_EQ(CSize(7, 6), d.GetMargin());
    EXPECT_EQ(CSize(3, 3), d.GetShadow());
    EXPECT_TRUE(d.IsReverse());
    EXPECT_TRUE(d.IsAntiAlias());
    EXPECT_TRUE(d.IsShowAnnotations());
    EXPECT_EQ(CSize(50, 30), d.GetImageSize());
    EXPECT_EQ(CPoint(8192, 8192), d.GetPosition());

    CPageDisplay plain(&page, NULL);
    EXPECT_EQ(CSize(5, 5), plain.GetMargin());
    EXPECT_FALSE(plain.IsAntiAlias());
    EXPECT_EQ(CSize(100, 60), plain.GetImageSize());

    d.SetRotation(3);
    d.SetSelected(TRUE);
    FakePage other(CSize(200, 100));
    // The clone gets no view, yet keeps the 1/2 zoom along with rotation and selection: 200 x 100
    // becomes 100 x 50, turned to 50 x 100. It is a separate heap object that the caller deletes.
    CPageDisplay* pClone = d.Clone(&other, NULL);
    EXPECT_EQ(3, pClone->GetRotation());
    EXPECT_TRUE(pClone->IsSelected());
    EXPECT_EQ(CSize(50, 100), pClone->GetImageSize());
    delete pClone;
}

TEST(PageDisplayGeometry, PointAndRectangleTestsOnTheClient)
{
    FakePage page(CSize(100, 60));
    CPageDisplay d(&page, NULL);
    d.UpdateClientOrigin(CPoint(8192, 8192), CRect(0, 0, 500, 500));
    EXPECT_TRUE(d.PtInImage(CPoint(0, 0)));
    EXPECT_TRUE(d.PtInImage(CPoint(99, 59)));
    EXPECT_FALSE(d.PtInImage(CPoint(100, 59)));
    EXPECT_TRUE(d.IntersectsClientRect(CRect(99, 59, 200, 200)));
    EXPECT_FALSE(d.IntersectsClientRect(CRect(100, 0, 200, 200)));
    // Layout tests count touching edges as meeting, unlike the client tests above, where column
    // 100 is already outside. The frame test reaches 5 further, the default margin, so 105 still
    // touches.
    EXPECT_TRUE(d.IntersectsLayoutRect(CRect(8192 + 100, 0, 9000, 8192)));   // touching corners
    EXPECT_FALSE(d.IntersectsLayoutRect(CRect(8192 + 101, 0, 9000, 8192)));
    EXPECT_TRUE(d.FrameIntersectsLayoutRect(CRect(8192 + 105, 0, 9000, 8192)));
}

}  // namespace
