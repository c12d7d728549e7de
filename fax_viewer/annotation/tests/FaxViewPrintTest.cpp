// Printing the view's document on a real Wine printer (the PostScript
// driver on FILE:), rendered back by Ghostscript and compared with the page
// image block by block; and the job always ends or is aborted.
#include "CommonDialogRunner.h"
#include "CommonDialogs.h"
#include "FaxDoc.h"
#include "FaxPage.h"
#include "FaxView.h"
#include "PageDisplay.h"
#include "PrintFit.h"
#include "TestPrinter.h"
#include "TestViewerApp.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The page image at 1/1 as black (1) and white (0) pixels.
struct Bits {
    int width = 0, height = 0;
    // One byte per pixel, row after row from the top, width * height in all.
    std::vector<unsigned char> px;
    // Does no range check; BadBlockShare rejects points off the image before it calls this.
    int At(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
};

Bits PageBits(CFaxPage* pPage)
{
    CPageDisplay display(pPage, NULL);
    CSize size = display.GetImageSize();
    Bits b;
    b.width = size.cx;
    b.height = size.cy;
    HDC hdc = ::CreateCompatibleDC(NULL);
    // A one-bit bitmap makes each pixel pure black or white, so the test against black below is
    // exact.
    HBITMAP hbm = ::CreateBitmap(size.cx, size.cy, 1, 1, NULL);
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    ::PatBlt(hdc, 0, 0, size.cx, size.cy, WHITENESS);
    display.RenderToBitmap(CRect(0, 0, size.cx, size.cy), CDC::FromHandle(hdc), NULL);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            b.px.push_back(::GetPixel(hdc, x, y) == RGB(0, 0, 0) ? 1 : 0);
    ::SelectObject(hdc, old);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    return b;
}

// Answers the print dialog with the test printer and a page range.
class PrintAnswer : public CCommonDialogRunner
{
public:
    // Plays the user's part: notes the flags the dialog was opened with before changing any, then
    // hands back the test printer's names and a DC for it. The DC passes to the caller, as it does
    // from a real dialog.
    BOOL RunPrintDialog(PRINTDLG* pPd) override
    {
        ++dialogs;
        flags = pPd->Flags;
        // The names are about to be replaced, so a handle made for this dialog is freed. The
        // application's own handle is left alone because the application still holds it.
        if (pPd->hDevNames != NULL && pPd->hDevNames != AfxGetApp()->m_hDevNames)
            ::GlobalFree(pPd->hDevNames);
        pPd->hDevNames = TestPrinterDevNames();
        pPd->hDC = ::CreateDC(NULL, kTestPrinterName, NULL, NULL);
        // With from at 0 the flags stay as the view set them, so a preset choice of Selection goes
        // through.
        if (from > 0) {
            pPd->Flags = (pPd->Flags & ~PD_SELECTION) | PD_PAGENUMS;
            pPd->nFromPage = WORD(from);
            pPd->nToPage = WORD(to);
        }
        return pPd->hDC != NULL;
    }
    int dialogs = 0;
    DWORD flags = 0;
    int from = 0, to = 0;
};

class FaxViewPrintTest : public testing::Test
{
protected:
    void Open(LPCTSTR lpszSample)
    {
        m_pDoc = new CFaxDoc;
        // Closing the last view would otherwise delete the document, and TearDown deletes it
        // itself.
        m_pDoc->m_bAutoDelete = FALSE;
        ::OleInitialize(NULL);
        // The document's page files are found beside it, from the current folder.
        ::SetCurrentDirectory(SourcePath(_T("/samples")));
        ASSERT_TRUE(m_pDoc->OnOpenDocument(SourcePath(lpszSample)))
            << (TestApp().boxes.empty() ? std::string() : TestApp().boxes.back());
        // A second page of its own, imported from the same file.
        ASSERT_TRUE(m_pDoc->LoadFromFile(SourcePath(lpszSample), FALSE));
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, _T("Print"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CFaxView);
        context.m_pCurrentDoc = m_pDoc;
        m_pView = static_cast<CFaxView*>(m_pFrame->CreateView(&context));
        ASSERT_NE(nullptr, m_pView);
        // Gives the view its size before its first update.
        m_pFrame->RecalcLayout();
        // Called by hand because no document template is there to send the first update to the new
        // view.
        m_pView->OnInitialUpdate();
    }
    void SetUp() override
    {
        ASSERT_TRUE(InstallTestPrinter());
        ASSERT_TRUE(::SetDefaultPrinter(kTestPrinterName));
        // The runner is shared by the whole process. The old one is kept so that TearDown can put
        // it back before m_answer goes away.
        m_pOld = AfxSetCommonDialogRunner(&m_answer);
        m_output = TempFile(_T("fax_view_print.ps"));
        ::DeleteFile(m_output);
        CFaxView::s_lpszPrintOutput = m_output;
        TestApp().boxes.clear();
    }
    void TearDown() override
    {
        // Reset first, so that no later test prints into this test's file.
        CFaxView::s_lpszPrintOutput = NULL;
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
        delete m_pDoc;
        AfxSetCommonDialogRunner(m_pOld);
        // Makes the application free its printer handles, so it doesn't keep naming a printer that
        // the next line removes.
        AfxGetApp()->SelectPrinter(NULL, NULL, TRUE);
        RemoveTestPrinter();
        ::DeleteFile(m_output);
    }

    // The sheets' page images compared with page i's image, mapped as the
    // printer maps it: the share of 8 x 8 blocks whose ink differs by more
    // than half.
    double BadBlockShare(const GreyPage& sheet, const Bits& page, const CPrintFit& fit, int y0, int dpi,
                         int px, int py, int offX, int offY)
    {
        int bad = 0, blocks = 0, inked = 0;
        const int B = 8;
        for (int by = 0; by + B <= sheet.height; by += B)
            for (int bx = 0; bx + B <= sheet.width; bx += B) {
                int printed = 0, expected = 0, n = 0;
                for (int y = by; y < by + B; ++y)
                    for (int x = bx; x < bx + B; ++x) {
                        // Sheet pixel -> device pixel -> image pixel.
                        double dx = (x + 0.5) * px / dpi - offX, dy = (y + 0.5) * py / dpi - offY;
                        // Half a pixel is added to measure from pixel centres: on a 600 dpi
                        // printer, column 10 of a 50 dpi sheet is at 10.5 * 600 / 50 = 126 device
                        // dots. The sheet covers the whole paper but device coordinates start at
                        // the printable area, so the offset comes off before scaling to the image.
                        int ix = int(dx * fit.window.cx / fit.viewport.cx) + fit.x0;
                        int iy = int(dy * fit.window.cy / fit.viewport.cy) + y0;
                        // dx and dy are tested themselves because int() cuts toward zero: -0.4
                        // would pass as column 0.
                        if (dx < 0 || dy < 0 || ix < 0 || iy < 0 || ix >= page.width || iy >= page.height)
                            continue;
                        ++n;
                        printed += sheet.At(x, y) < 128;
                        expected += page.At(ix, iy);
                    }
                // Blocks partly off the image are left out, so n is 64 from here on and a bad
                // block differs by more than 32 pixels.
                if (n < B * B)
                    continue;
                ++blocks;
                inked += expected > 0;
                if (std::abs(printed - expected) > n / 2)
                    ++bad;
            }
        // A blank sheet would match a blank page perfectly, so enough blocks must have ink for the
        // share to prove anything.
        EXPECT_GT(inked, 20);
        // With nothing to compare the share is 1.0, which fails the caller's limit.
        return blocks == 0 ? 1.0 : double(bad) / blocks;
    }
    void CheckPrinted(const std::vector<int>& pages)
    {
        const int dpi = 50;
        std::vector<GreyPage> sheets = RenderPostScript(m_output, dpi);
        HDC hdc = ::CreateDC(NULL, kTestPrinterName, NULL, NULL);
        ASSERT_NE(nullptr, hdc);
        int px = ::GetDeviceCaps(hdc, LOGPIXELSX), py = ::GetDeviceCaps(hdc, LOGPIXELSY);
        int dx = ::GetDeviceCaps(hdc, HORZRES), dy = ::GetDeviceCaps(hdc, VERTRES);
        int offX = ::GetDeviceCaps(hdc, PHYSICALOFFSETX), offY = ::GetDeviceCaps(hdc, PHYSICALOFFSETY);
        ::DeleteDC(hdc);
        size_t sheet = 0;
        for (int i : pages) {
            Bits page = PageBits(m_pDoc->GetPage(i));
            CPrintFit fit = CPrintFit::Compute(page.width, page.height, px, py, dx, dy);
            // How many image rows fill the printable height: 6000 device rows at two per image row
            // hold 3000.
            int rows = MulDiv(dy, fit.window.cy, fit.viewport.cy);
            // A page longer than that runs on to the next sheet from row y0, so `sheet` keeps
            // counting across pages. When the height was fitted, the whole page is on one sheet
            // and the loop stops.
            for (int y0 = 0; y0 < page.height; y0 += rows, ++sheet) {
                ASSERT_LT(sheet, sheets.size()) << "page " << i;
                SCOPED_TRACE(testing::Message() << "page " << i << " sheet " << sheet);
                EXPECT_LT(BadBlockShare(sheets[sheet], page, fit, y0, dpi, px, py, offX, offY), 0.02);
                if (fit.heightFit)
                    break;
            }
        }
        // Catches surplus sheets; the assertion inside the loop catches missing ones.
        EXPECT_EQ(sheet, sheets.size());
    }

    PrintAnswer m_answer;
    CCommonDialogRunner* m_pOld = NULL;
    CString m_output;
    CFaxDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CFaxView* m_pView = nullptr;
};

}  // namespace

TEST_F(FaxViewPrintTest, DirectRunPrintsEveryPageOnTheDefaultPrinter)
{
    ASSERT_NO_FATAL_FAILURE(Open(_T("/samples/standard.fax")));
    ASSERT_GE(m_pDoc->GetPageCount(), 2);
    int printed = m_pView->PrintDocument(TRUE);
    EXPECT_EQ(0, m_answer.dialogs);
    EXPECT_EQ(m_pDoc->GetPageCount(), printed);
    std::vector<int> all;
    for (int i = 0; i < m_pDoc->GetPageCount(); ++i)
        all.push_back(i);
    CheckPrinted(all);
    EXPECT_TRUE(TestApp().boxes.empty());
}

TEST_F(FaxViewPrintTest, TheDialogsRangeAndTheSelectedPages)
{
    ASSERT_NO_FATAL_FAILURE(Open(_T("/samples/standard.fax")));
    // The dialog counts pages from 1, so its page 2 is index 1 in the document.
    m_answer.from = 2;
    m_answer.to = 2;
    EXPECT_EQ(1, m_pView->PrintDocument(FALSE));
    EXPECT_EQ(1, m_answer.dialogs);
    EXPECT_EQ(0u, m_answer.flags & PD_SELECTION);
    CheckPrinted({1});

    // With a page selected the dialog starts on Selection, and that page
    // alone is printed.
    ::DeleteFile(m_output);
    // Turns the range answer off, so what is printed depends on the flags the view itself set.
    m_answer.from = 0;
    m_pView->SelectPages(1, TRUE);
    EXPECT_EQ(1, m_pView->PrintDocument(FALSE));
    EXPECT_NE(0u, m_answer.flags & PD_SELECTION);
    CheckPrinted({1});
}

TEST_F(FaxViewPrintTest, ACancelledRunIsAbortedAndLeavesNoFinishedJob)
{
    ASSERT_NO_FATAL_FAILURE(Open(_T("/samples/standard.fax")));
    // The abort check says stop at once: the page's rendering throws, and
    // the job is aborted, not ended.
    CPageDisplay::SetPrintAbortCheck([]() -> BOOL { return FALSE; });
    CFaxPage* pPage = m_pDoc->GetPage(0);
    CPageDisplay display(pPage, NULL);
    HDC hdc = ::CreateDC(NULL, kTestPrinterName, NULL, NULL);
    ASSERT_NE(nullptr, hdc);
    DOCINFO di = {};
    di.cbSize = sizeof di;
    di.lpszDocName = _T("cancelled");
    di.lpszOutput = m_output;
    ASSERT_GT(::StartDoc(hdc, &di), 0);
    BOOL thrown = FALSE;
    try {
        display.PrintPage(CDC::FromHandle(hdc));
    } catch (CUserException* e) {
        // MFC exceptions are caught by pointer and released with their own Delete().
        e->Delete();
        thrown = TRUE;
    }
    CPageDisplay::SetPrintAbortCheck(NULL);
    EXPECT_TRUE(thrown);
    ::DeleteDC(hdc);
    // Read only once the DC is deleted, so the driver is done with the file. A file that doesn't
    // exist leaves the text empty and counts as no output.
    FILE* f = fopen(m_output, "rb");
    std::string text;
    if (f != NULL) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        fclose(f);
    }
    // The aborted job left no PostScript behind (an ended one writes its pages).
    EXPECT_TRUE(text.empty()) << text.size() << " bytes";
}
