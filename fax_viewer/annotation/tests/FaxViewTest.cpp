// The fax view in a real frame window under Wine, showing a sample
// fax of standard resolution: what the window shows is compared pixel by pixel with the page
// rendered on its own (direct drawing into a memory bitmap, not the band),
// at several zooms, rotations, reverse video and anti-aliasing, before and
// after scrolling by clicks on the real scroll bar.
#include "DisplayFilter.h"
#include "FaxDoc.h"
#include "FaxPage.h"
#include "FaxView.h"
#include "PageDisplay.h"
#include "RectangleObject.h"
#include "TestViewerApp.h"
#include "SampleView.h"
#include "ViewTestSupport.h"
#include "ViewLayout.h"
#include "resources/ViewResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

void HoldForScreenshot(const char* name)
{
    // FAX_VIEW_HOLD_MS=3000 keeps the window up long enough to take a
    // picture of it; the test tells which picture it is.
    const char* hold = getenv("FAX_VIEW_HOLD_MS");
    if (hold == nullptr)
        return;
    printf("HOLD %s\n", name);
    fflush(stdout);
    DWORD dwUntil = ::GetTickCount() + (DWORD)atoi(hold);
    PumpUntil([&] { return (LONG)(::GetTickCount() - dwUntil) >= 0; }, 60000);
}

// 24-bit pixels of a device context's area, top row first.
struct Pixels {
    int width = 0, height = 0;
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
};

Pixels Grab(HDC hdcSource, int width, int height)
{
    Pixels p;
    p.width = width;
    p.height = height;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &bits, NULL, 0);
    HDC hdc = ::CreateCompatibleDC(hdcSource);
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    ::BitBlt(hdc, 0, 0, width, height, hdcSource, 0, 0, SRCCOPY);
    ::GdiFlush();
    const DWORD* d = static_cast<const DWORD*>(bits);
    for (int i = 0; i < width * height; ++i)
        p.px.push_back(RGB((d[i] >> 16) & 0xFF, (d[i] >> 8) & 0xFF, d[i] & 0xFF));
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    ::DeleteObject(hbm);
    return p;
}

// The page rendered on its own at a zoom and rotation: a page display
// without a view, drawing directly into a memory bitmap.
Pixels RenderAlone(CFaxPage* pPage, CZoomRatio zoom, int rotation, BOOL bGray, BOOL bReverse)
{
    CPageDisplay display(pPage, NULL);
    display.SetZoom(zoom.m_nNum, zoom.m_nDen);
    display.SetRotation(rotation);
    display.SetAntiAlias(bGray);
    CDisplayFilter* pFilter = CPageDisplay::MakeDisplayFilter(bGray && zoom.ToInt() < 1, rotation);
    pFilter->SetReverse(bReverse);
    display.SetDisplayFilter(pFilter);
    CSize size = display.GetImageSize();
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, size.cx, size.cy);
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    ::PatBlt(hdc, 0, 0, size.cx, size.cy, bReverse ? BLACKNESS : WHITENESS);
    CDC* pDC = CDC::FromHandle(hdc);
    display.RenderToBitmap(CRect(0, 0, size.cx, size.cy), pDC, NULL);
    Pixels p = Grab(hdc, size.cx, size.cy);
    ::SelectObject(hdc, old);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    return p;
}

class FaxViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenSampleInFrame(_T("Fax view"), m_pDoc, m_pFrame, m_pView));
        m_pFrame->ShowWindow(SW_SHOW);
        Settle();
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
        delete m_pDoc;
    }

    // Idle rendering to the end, then every paint.
    // (A paint after a change of zoom or rotation starts a new rendering.)
    void Settle()
    {
        for (int round = 0; round < 20; ++round) {
            for (int i = 0; i < 100000 && m_pView->SendMessage(WM_VIEWIDLE, 0, 0) != 0; ++i)
                PumpUntil([] { return true; }, 0);
            m_pView->UpdateWindow();
            PumpUntil([] { return true; }, 0);
            if (m_pView->SendMessage(WM_VIEWIDLE, 0, 0) == 0)
                return;
        }
        ADD_FAILURE() << "background rendering never ends";
    }
    Pixels Window()
    {
        CRect client;
        m_pView->GetClientRect(client);
        HDC hdc = ::GetDC(m_pView->m_hWnd);
        Pixels p = Grab(hdc, client.Width(), client.Height());
        ::ReleaseDC(m_pView->m_hWnd, hdc);
        return p;
    }
    // Pixels of the visible part of page 0 that differ from its rendering
    // on its own; `compared` counts those looked at.
    int Mismatches(BOOL bGray, BOOL bReverse, int* compared, int* black)
    {
        CPageDisplay* pDisplay = m_pView->GetVisiblePageDisplay(0);
        if (pDisplay == NULL)
            return -1;
        Pixels shown = Window();
        Pixels alone = RenderAlone(m_pDoc->GetPage(0), m_pView->GetZoom(), pDisplay->GetRotation(), bGray, bReverse);
        CRect image = pDisplay->GetClientImageRect();
        int bad = 0;
        *compared = 0;
        *black = 0;
        for (int y = std::max(0L, image.top); y < std::min<LONG>(shown.height, image.bottom); ++y)
            for (int x = std::max(0L, image.left); x < std::min<LONG>(shown.width, image.right); ++x) {
                ++*compared;
                COLORREF a = shown.At(x, y), b = alone.At(x - image.left, y - image.top);
                if (a != b)
                    ++bad;
                if (a == (bReverse ? RGB(255, 255, 255) : RGB(0, 0, 0)))
                    ++*black;
            }
        return bad;
    }

    CFaxDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CFaxView* m_pView = nullptr;
};

}  // namespace

TEST_F(FaxViewTest, OpensAtFitWidthWithFrameAndShadowOnTheWorkspace)
{
    EXPECT_EQ(m_pDoc->GetPageCount(), m_pView->GetPageDisplayCount());
    CPageDisplay* pDisplay = m_pView->GetVisiblePageDisplay(0);
    ASSERT_NE(nullptr, pDisplay);
    // Fit width of the first page: the image and two gaps fill the width
    // left beside the vertical scroll bar.
    CSize client, sizeSb;
    m_pView->GetTrueClientSize(client, sizeSb);
    int wanted = client.cx - sizeSb.cx - 2 * m_pView->GetGap().cx;
    EXPECT_NEAR(wanted, pDisplay->GetWidth(), 1);
    EXPECT_EQ(0, m_pView->GetCurrentPage());
    HoldForScreenshot("fit-width");

    Pixels shown = Window();
    CRect image = pDisplay->GetClientImageRect();
    COLORREF work = ::GetSysColor(COLOR_APPWORKSPACE);
    COLORREF shadow = RGB(GetRValue(work) / 2, GetGValue(work) / 2, GetBValue(work) / 2);
    EXPECT_EQ(RGB(0, 0, 0), shown.At(image.left - 1, image.top + 10));       // frame
    EXPECT_EQ(RGB(0, 0, 0), shown.At(image.left + 10, image.top - 1));
    EXPECT_EQ(shadow, shown.At(image.right + 1, image.top + 10));            // shadow right
    EXPECT_EQ(shadow, shown.At(image.right + 2, image.top + 10));
    EXPECT_EQ(work, shown.At(image.right + 1, image.top));                   // shadow starts lower
    EXPECT_EQ(work, shown.At(image.right + 5, image.top + 10));              // workspace
    EXPECT_EQ(work, shown.At(image.left - 3, image.top + 10));
}

TEST_F(FaxViewTest, WindowShowsThePageAsItRendersAloneAtEveryZoomAndRotation)
{
    const CZoomRatio zooms[] = {{125, 1000}, {1, 3}, {1000, 1000}, {2000, 1000}};
    for (const CZoomRatio& zoom : zooms) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            SCOPED_TRACE(testing::Message() << zoom.m_nNum << "/" << zoom.m_nDen << " rotation " << rotation);
            m_pView->SetZoom(zoom);
            while (m_pView->GetPageDisplay(0)->GetRotation() != rotation)
                m_pView->RotatePages(1);
            Settle();
            int compared = 0, black = 0;
            EXPECT_EQ(0, Mismatches(FALSE, FALSE, &compared, &black));
            EXPECT_GT(compared, 10000);
            EXPECT_GT(black, 0);
            if (zoom.m_nNum == 1 && rotation == 1)
                HoldForScreenshot("one-third-rotated-right");
        }
    }
}

TEST_F(FaxViewTest, ReverseVideoAndAntiAliasing)
{
    m_pView->SetZoom(CZoomRatio(1, 3));
    m_pView->SetReverse(TRUE);
    Settle();
    int compared = 0, black = 0;
    EXPECT_EQ(0, Mismatches(FALSE, TRUE, &compared, &black));
    EXPECT_GT(black, 0);
    Pixels shown = Window();
    CRect image = m_pView->GetVisiblePageDisplay(0)->GetClientImageRect();
    EXPECT_EQ(RGB(192, 192, 192), shown.At(image.left - 1, image.top + 10));   // light grey frame
    HoldForScreenshot("reverse");

    m_pView->SetReverse(FALSE);
    m_pView->SetAntiAlias(TRUE);
    Settle();
    EXPECT_EQ(0, Mismatches(TRUE, FALSE, &compared, &black));
    // Grey levels between black and white appear.
    shown = Window();
    int greys = 0;
    for (COLORREF c : shown.px)
        if (GetRValue(c) > 0 && GetRValue(c) < 255 && c != ::GetSysColor(COLOR_APPWORKSPACE) &&
            GetRValue(c) == GetBValue(c))
            ++greys;
    EXPECT_GT(greys, 100);
    HoldForScreenshot("anti-aliased");
}

TEST_F(FaxViewTest, ScrollBarClicksAndScrollCommandsMoveTheRenderedPage)
{
    m_pView->SetZoom(CZoomRatio(1, 1));
    Settle();
    ASSERT_NE(0u, m_pView->GetStyle() & WS_VSCROLL);
    SCROLLBARINFO sbi = {};
    sbi.cbSize = sizeof sbi;
    ASSERT_TRUE(::GetScrollBarInfo(m_pView->m_hWnd, OBJID_VSCROLL, &sbi));
    // The down arrow at the bottom of the vertical bar.
    int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    POINT down = {(sbi.rcScrollBar.left + sbi.rcScrollBar.right) / 2, sbi.rcScrollBar.bottom - arrow / 2};
    CPoint before = m_pView->GetScrollPosition();
    ClickAt(down);
    ASSERT_TRUE(PumpUntil([&] { return m_pView->GetScrollPosition().y != before.y; }));
    EXPECT_EQ(before.y + 8, m_pView->GetScrollPosition().y);
    Settle();
    int compared = 0, black = 0;
    EXPECT_EQ(0, Mismatches(FALSE, FALSE, &compared, &black));

    // A click in the bar below the thumb: one page down.
    POINT page = {down.x, down.y - arrow * 2};
    before = m_pView->GetScrollPosition();
    ClickAt(page);
    ASSERT_TRUE(PumpUntil([&] { return m_pView->GetScrollPosition().y != before.y; }));
    CRect client;
    m_pView->GetClientRect(client);
    EXPECT_EQ(before.y + CViewLayout::PageSize(client.Size(), CSize(1, 1)).cy, m_pView->GetScrollPosition().y);
    Settle();
    EXPECT_EQ(0, Mismatches(FALSE, FALSE, &compared, &black));
    HoldForScreenshot("scrolled");

    // The scrolling keys' commands: bottom, then right, then home.
    m_pView->SendMessage(WM_COMMAND, 32823, 0);
    EXPECT_EQ(m_pView->GetScrollLimit(SB_VERT), m_pView->CScrollView::GetScrollPosition().y);
    m_pView->SendMessage(WM_COMMAND, 32824, 0);
    EXPECT_EQ(m_pView->GetScrollLimit(SB_HORZ), m_pView->CScrollView::GetScrollPosition().x);
    Settle();
    EXPECT_EQ(0, Mismatches(FALSE, FALSE, &compared, &black));
    m_pView->SendMessage(WM_COMMAND, 32821, 0);
    m_pView->SendMessage(WM_COMMAND, 32822, 0);
    EXPECT_EQ(CPoint(0, 0), m_pView->GetScrollPosition());
}

TEST_F(FaxViewTest, ZoomCommandsStepThroughTheTable)
{
    m_pView->SetZoom(CZoomRatio(150, 100));
    m_pView->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_IN, 0);
    EXPECT_TRUE(CZoomRatio(2000, 1000) == m_pView->GetZoom());
    m_pView->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_IN, 0);
    EXPECT_TRUE(CZoomRatio(2000, 1000) == m_pView->GetZoom());
    m_pView->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_OUT, 0);
    EXPECT_TRUE(CZoomRatio(1000, 1000) == m_pView->GetZoom());
    m_pView->SetZoom(CZoomRatio(250, 100));
    EXPECT_TRUE(CZoomRatio(2000, 1000) == m_pView->GetZoom());
    m_pView->SetZoom(CZoomRatio(1, 1000));
    EXPECT_TRUE(CZoomRatio(1, 100) == m_pView->GetZoom());

    m_pView->SendMessage(WM_COMMAND, ID_VIEW_THUMBNAILS, 0);
    EXPECT_TRUE(m_pView->GetThumbnails());
    EXPECT_TRUE(CZoomRatio(625, 10000) == m_pView->GetZoom());
    EXPECT_TRUE(CZoomRatio(1, 100) == m_pView->GetSavedZoom());
    m_pView->SendMessage(WM_COMMAND, ID_VIEW_FIT_HEIGHT, 0);
    EXPECT_FALSE(m_pView->GetThumbnails());
    Settle();
    CSize client, sizeSb;
    m_pView->GetTrueClientSize(client, sizeSb);
    EXPECT_NEAR(client.cy - 2 * m_pView->GetGap().cy, m_pView->GetPageDisplay(0)->GetHeight(), 1);
    int compared = 0, black = 0;
    EXPECT_EQ(0, Mismatches(FALSE, FALSE, &compared, &black));
    HoldForScreenshot("fit-height");
}

TEST_F(FaxViewTest, IdleRenderingGivesWayToWaitingInput)
{
    // Every look for input finds some: each idle message renders one
    // short stretch and reports that work remains.
    m_pView->SetZoom(CZoomRatio(1, 1));
    static DWORD tick = 0;
    CPageDisplay::SetInputProbe([]() -> DWORD { return tick += 1000; }, []() -> BOOL { return TRUE; });
    CPageDisplay::ResetInputThrottle();
    m_pView->Invalidate();
    m_pView->UpdateWindow();
    int steps = 0;
    while (m_pView->SendMessage(WM_VIEWIDLE, 0, 0) != 0 && steps < 100000)
        ++steps;
    CPageDisplay::SetInputProbe(NULL, NULL);
    EXPECT_GT(steps, 10);
    EXPECT_FALSE(CFaxView::IsBusy() && m_pView->SendMessage(WM_VIEWIDLE, 0, 0) != 0);
    Settle();
    int compared = 0, black = 0;
    EXPECT_EQ(0, Mismatches(FALSE, FALSE, &compared, &black));
}

namespace {

// Five pages of their own, told apart by their storages' names.
class FaxViewPagesTest : public FaxViewTest
{
protected:
    void SetUp() override
    {
        FaxViewTest::SetUp();
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(m_pDoc->LoadFromFile(SourcePath(_T("/samples/standard.fax")), FALSE));
        m_pDoc->UpdateAllViews(NULL, 0, NULL);
        for (int i = 0; i < 5; ++i)
            names.push_back(m_pDoc->GetPage(i)->GetStorageName());
    }
    std::vector<int> Order()
    {
        std::vector<int> order;
        for (int i = 0; i < m_pDoc->GetPageCount(); ++i)
            for (int k = 0; k < 5; ++k)
                if (m_pDoc->GetPage(i)->GetStorageName() == names[size_t(k)])
                    order.push_back(k);
        return order;
    }
    std::vector<CString> names;
};

}  // namespace

TEST_F(FaxViewPagesTest, SelectedPagesMoveBeforeTheDestinationInTheirOrder)
{
    struct Case {
        int destination;
        std::vector<int> selected, expected;
    } cases[] = {
        {0, {1, 3}, {1, 3, 0, 2, 4}},
        {5, {1, 3}, {0, 2, 4, 1, 3}},
        {2, {0, 4}, {1, 0, 4, 2, 3}},
        {3, {1, 3}, {0, 2, 1, 3, 4}},   // the destination is a selected page
        {9, {0}, {1, 2, 3, 4, 0}},      // past the end: to the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.destination);
        // Back to 0 1 2 3 4 by removing and importing again.
        while (m_pDoc->GetPageCount() > 0)
            m_pDoc->RemovePage(0);
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(m_pDoc->LoadFromFile(SourcePath(_T("/samples/standard.fax")), FALSE));
        m_pDoc->UpdateAllViews(NULL, 0, NULL);
        names.clear();
        for (int i = 0; i < 5; ++i)
            names.push_back(m_pDoc->GetPage(i)->GetStorageName());
        ASSERT_EQ(5, m_pView->GetPageDisplayCount());
        for (int i : c.selected)
            m_pView->SelectPages(i, TRUE);
        EXPECT_EQ(int(c.selected.size()), m_pView->MoveSelectedPages(c.destination));
        EXPECT_EQ(c.expected, Order());
        EXPECT_EQ(5, m_pView->GetPageDisplayCount());
        // Every page display shows the page at its place.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(static_cast<CDisplayPage*>(m_pDoc->GetPage(i)), m_pView->GetPageDisplay(i)->GetPage());
        m_pView->SelectPages(-1, FALSE);
    }
}

TEST_F(FaxViewPagesTest, AnObjectRemovedWhileSelectedOnAPageOutOfViewLeavesNoSelection)
{
    // An annotation selected on page 2, then the view moves to page 5 and
    // the document discards every annotation: no page display may keep it.
    m_pView->SetShowAnnotations(TRUE);
    m_pView->SetZoom(CZoomRatio(1, 1));
    CFaxPage* pPage = m_pDoc->GetPage(1);
    CRectangleObject* pObject = new CRectangleObject;
    pObject->AddPoint(CPoint(100, 100));
    pObject->AddPoint(CPoint(300, 200));
    pPage->AddObject(pObject);
    m_pView->SelectObjects(1, 0, TRUE);
    ASSERT_TRUE(m_pView->IsObjectSelected(1, 0));
    m_pView->GoToPage(4, TRUE);
    Settle();
    EXPECT_NE(1, m_pView->GetCurrentPage());
    m_pDoc->DiscardAnnotations();
    EXPECT_FALSE(m_pView->IsObjectSelected(-1, -1));
    EXPECT_TRUE(m_pView->GetPageDisplay(1)->GetSelection().IsEmpty());
    // Drawing page 2 again touches no freed object.
    m_pView->GoToPage(1, TRUE);
    Settle();
    EXPECT_EQ(1, m_pView->GetCurrentPage());
}
