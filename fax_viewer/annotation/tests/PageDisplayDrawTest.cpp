// A page display's own drawing in memory bitmaps: frame, shadow and paper,
// the display filter it chooses, the selection list's order, hit testing,
// the page tracker, and rendering into a bitmap with and without a band.
#include "DrawTestSupport.h"
#include "GrayDisplayFilter0.h"
#include "GrayDisplayFilter90.h"
#include "MonoDisplayFilter0.h"
#include "MonoDisplayFilter180.h"
#include "MonoDisplayFilter270.h"
#include "PageTracker.h"
#include "RectangleObject.h"
#include "RenderFakes.h"
#include "UserException.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// A page with annotation objects and an image of black runs.
class ObjectPage : public FakePage
{
public:
    explicit ObjectPage(CSize size) : FakePage(size) {}
    ~ObjectPage() override
    {
        for (CAnnotationObject* p : objects)
            delete p;
    }
    int GetObjectCount() const override { return int(objects.size()); }
    CAnnotationObject* GetObject(int i) const override { return objects[size_t(i)]; }
    CDataFilter* OpenImage(int) override
    {
        ++opens;
        if (throws)
            AfxThrowUserException();
        if (rows.empty())
            return NULL;
        return new FakeLineSource(rows, size.cx);
    }
    CRectangleObject* AddRect(CRect r)
    {
        CRectangleObject* p = new CRectangleObject;
        p->AddPoint(r.TopLeft());
        p->AddPoint(r.BottomRight());
        p->SetFillColor(RGB(255, 0, 0));
        objects.push_back(p);
        return p;
    }

    std::vector<CAnnotationObject*> objects;
    std::vector<std::vector<int>> rows;
    int opens = 0;
    bool throws = false;
};

// Rows of a stepped picture: row y black from y % width to width / 2.
std::vector<std::vector<int>> Steps(int width, int height)
{
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < height; ++y) {
        int a = y % (width / 2);
        rows.push_back({0, a, width / 2, width});
    }
    return rows;
}

}  // namespace

TEST(PageDisplayDraw, FrameShadowAndPaperOfTheBackgroundErase)
{
    struct Case {
        const char* name;
        BOOL reverse, selected;
        COLORREF paper, frame;
        bool shadow;
    } cases[] = {
        {"normal", FALSE, FALSE, kWhite, kBlack, true},
        {"reverse", TRUE, FALSE, kBlack, RGB(192, 192, 192), true},
        {"selected", FALSE, TRUE, kWhite, kBlack, false},
    };
    const COLORREF back = RGB(200, 100, 50), halved = RGB(100, 50, 25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectPage page(CSize(40, 30));
        std::unique_ptr<CPageDisplay> d(new CPageDisplay(&page, NULL));
        d->UpdateClientOrigin(CPoint(d->GetLeft() - 10, d->GetTop() - 10), CRect(0, 0, 100, 100));
        d->SetReverse(c.reverse);
        d->SetSelected(c.selected);
        MemoryCanvas canvas(80, 60, back);
        int saved = canvas.dc.SaveDC();
        d->EraseBackground(&canvas.dc, back);
        // What is still paintable is outside the page, its frame and shadow.
        canvas.dc.FillSolidRect(CRect(0, 0, 80, 60), RGB(0, 0, 255));
        canvas.dc.RestoreDC(saved);
        EXPECT_EQ(c.paper, canvas.At(10, 10));
        EXPECT_EQ(c.paper, canvas.At(49, 39));
        EXPECT_EQ(c.frame, canvas.At(9, 20));
        EXPECT_EQ(c.frame, canvas.At(50, 20));
        EXPECT_EQ(c.frame, canvas.At(20, 40));
        EXPECT_EQ(c.shadow ? halved : RGB(0, 0, 255), canvas.At(51, 20));
        EXPECT_EQ(c.shadow ? halved : RGB(0, 0, 255), canvas.At(52, 41));
        EXPECT_EQ(RGB(0, 0, 255), canvas.At(53, 20));
        EXPECT_EQ(RGB(0, 0, 255), canvas.At(51, 10));   // the shadow starts 2 lower
    }
}

TEST(PageDisplayDraw, TheFilterFollowsAntiAliasingZoomAndRotation)
{
    ObjectPage page(CSize(40, 30));
    struct Case {
        BOOL aa;
        CZoomRatio zoom;
        int rotation;
        CRuntimeClass* expected;
    } cases[] = {
        {FALSE, {1, 2}, 0, RUNTIME_CLASS(CMonoDisplayFilter0)},
        {TRUE, {1, 2}, 0, RUNTIME_CLASS(CGrayDisplayFilter0)},
        {TRUE, {1, 1}, 0, RUNTIME_CLASS(CMonoDisplayFilter0)},    // 1/1 keeps one bit
        {TRUE, {3, 2}, 0, RUNTIME_CLASS(CMonoDisplayFilter0)},
        {TRUE, {1, 3}, 1, RUNTIME_CLASS(CGrayDisplayFilter90)},
        {FALSE, {1, 1}, 2, RUNTIME_CLASS(CMonoDisplayFilter180)},
        {FALSE, {1, 1}, 3, RUNTIME_CLASS(CMonoDisplayFilter270)},
    };
    for (const Case& c : cases) {
        CPageDisplay d(&page, NULL);
        d.SetZoom(c.zoom.m_nNum, c.zoom.m_nDen);
        d.SetRotation(c.rotation);
        d.SetAntiAlias(c.aa);
        CDisplayFilter* f = d.EnsureDisplayFilter();
        ASSERT_NE(nullptr, f);
        EXPECT_STREQ(c.expected->m_lpszClassName, f->GetRuntimeClass()->m_lpszClassName)
            << c.aa << " " << c.zoom.m_nNum << "/" << c.zoom.m_nDen << " " << c.rotation;
    }
}

TEST(PageDisplayDraw, SelectionKeepsThePagesOrderAndHitTestingPrefersHandles)
{
    ObjectPage page(CSize(200, 200));
    for (int i = 0; i < 5; ++i)
        page.AddRect(CRect(10 + 20 * i, 10, 60 + 20 * i, 60));
    auto d = MakeDisplay(page);
    d->SetShowAnnotations(TRUE);
    d->SelectObjects(3, TRUE);
    d->SelectObjects(1, TRUE);
    d->SelectObjects(4, TRUE);
    d->SelectObjects(1, TRUE);   // already selected: nothing changes
    std::vector<CAnnotationObject*> listed;
    for (POSITION pos = d->GetSelection().GetHeadPosition(); pos != NULL;)
        listed.push_back(static_cast<CAnnotationObject*>(d->GetSelection().GetNext(pos)));
    EXPECT_EQ((std::vector<CAnnotationObject*>{page.objects[1], page.objects[3], page.objects[4]}), listed);
    EXPECT_TRUE(d->IsObjectSelected(3));
    EXPECT_FALSE(d->IsObjectSelected(2));
    EXPECT_TRUE(d->IsObjectSelected(-1));

    // Object 1's bottom-right handle lies on objects 2 and 3, which are
    // drawn over it: the selected object's handle wins.
    EXPECT_EQ(1, d->HitTest(CPoint(80, 60)));
    // Without the selection the topmost object there is hit.
    d->SelectObjects(1, FALSE);
    EXPECT_EQ(3, d->HitTest(CPoint(80, 50)));
    EXPECT_EQ(-1, d->HitTest(CPoint(190, 190)));
    d->SetShowAnnotations(FALSE);
    EXPECT_EQ(-1, d->HitTest(CPoint(80, 50)));
    EXPECT_FALSE(d->SetHandleCursor(CPoint(80, 60)));

    d->SelectObjects(-1, FALSE);
    EXPECT_FALSE(d->IsObjectSelected(-1));
}

TEST(PageDisplayDraw, TrackerBorderIsOnePixelOutsideTheImage)
{
    MemoryCanvas canvas(100, 100);
    CRect image(20, 20, 80, 70);
    for (BOOL active : {TRUE, FALSE}) {
        canvas.Fill(CRect(0, 0, 100, 100), kWhite);
        canvas.dc.SelectStockObject(WHITE_BRUSH);
        canvas.dc.SelectStockObject(BLACK_PEN);
        CPageTracker tracker(&image, active, 5);
        EXPECT_EQ(CRect(19, 19, 81, 71), tracker.m_rect);
        tracker.Draw(&canvas.dc);
        // Nothing inside the image is touched.
        for (int y = image.top; y < image.bottom; ++y)
            for (int x = image.left; x < image.right; ++x)
                ASSERT_EQ(kWhite, canvas.At(x, y)) << x << "," << y;
        CRect handle;
        tracker.m_nStyle |= CRectTracker::resizeOutside;
        tracker.GetHandleRect(CRectTracker::hitTopLeft, &handle);
        tracker.m_nStyle &= ~CRectTracker::resizeOutside;
        CPoint centre = handle.CenterPoint();
        // A solid handle on the current page, an outlined one elsewhere.
        EXPECT_EQ(active ? kBlack : kWhite, canvas.At(centre.x, centre.y)) << active;
        EXPECT_EQ(kBlack, canvas.At(handle.left, centre.y)) << active;
    }
}

TEST(PageDisplayDraw, RenderingIntoABitmapWithOrWithoutABand)
{
    ObjectPage page(CSize(64, 48));
    page.rows = Steps(64, 48);
    page.AddRect(CRect(40, 30, 60, 44));
    std::vector<COLORREF> pictures[2];
    for (int unavailable = 0; unavailable < 2; ++unavailable) {
        CPageDisplay::SetBandsUnavailable(unavailable);
        CPageDisplay d(&page, NULL);
        d.SetShowAnnotations(TRUE);
        MemoryCanvas canvas(64, 48);
        EXPECT_TRUE(d.RenderToBitmap(CRect(0, 0, 64, 48), &canvas.dc, NULL));
        pictures[unavailable] = canvas.Snapshot();
        // Row y is black from column y % 32 to column 32.
        EXPECT_EQ(kBlack, canvas.At(0, 0));
        EXPECT_EQ(kWhite, canvas.At(1, 3));
        EXPECT_EQ(kBlack, canvas.At(5, 3));
        EXPECT_EQ(kBlack, canvas.At(31, 3));
        EXPECT_EQ(kWhite, canvas.At(33, 3));
        EXPECT_EQ(RGB(255, 0, 0), canvas.At(50, 37));   // the annotation, drawn last
    }
    CPageDisplay::SetBandsUnavailable(FALSE);
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

namespace {

class CancellingProgress : public CRenderProgress
{
public:
    BOOL CheckCancel(int) override { return ++checks >= 2; }
    int GetPartRange() override { return 100; }
    void SetPartPos(int nPos) override { positions.push_back(nPos); }
    int checks = 0;
    std::vector<int> positions;
};

}  // namespace

TEST(PageDisplayDraw, ACancelDuringRenderingIntoABitmapEndsThePhasesAndRaises)
{
    ObjectPage page(CSize(64, 480));
    page.rows = Steps(64, 480);
    CPageDisplay d(&page, NULL);
    MemoryCanvas canvas(64, 480);
    CancellingProgress progress;
    BOOL raised = FALSE;
    try {
        d.RenderToBitmap(CRect(0, 0, 64, 480), &canvas.dc, &progress);
    } catch (CUserException* e) {
        e->Delete();
        raised = TRUE;
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(2, progress.checks);
    ASSERT_EQ(1u, progress.positions.size());
    EXPECT_GT(progress.positions[0], 0);
    // The phases were ended: a new read phase can begin and the page can
    // be rendered whole.
    EXPECT_TRUE(d.RenderToBitmap(CRect(0, 0, 64, 480), &canvas.dc, NULL));
    EXPECT_EQ(kBlack, canvas.At(479 % 32, 479));
}

TEST(PageDisplayDraw, AnImageThatCannotBeOpenedIsNotAskedForAgain)
{
    ObjectPage page(CSize(64, 48));
    page.throws = true;
    auto d = MakeDisplay(page);
    MemoryCanvas canvas(64, 48);
    // Twice a paint: the page's frame is drawn, its image is not, and the
    // failure does not leave the paint.
    EXPECT_TRUE(d->DrawImage(&canvas.dc));
    EXPECT_TRUE(d->DrawImage(&canvas.dc));
    EXPECT_EQ(1, page.opens);
    EXPECT_EQ(kWhite, canvas.At(0, 0));
}
