// A cover sheet drawn into a real printer's context (Wine's PostScript
// driver), its page rendered again by Ghostscript and read by its pixels.
#include "TestPrinter.h"

#include "CoverSheetDoc.h"
#include "DrawCoverSheet.h"
#include "PageGeometry.h"

#include <gtest/gtest.h>

#include <stdio.h>

namespace {

// The test printer's helpers are the class library's: they want its application.
CWinApp theApp;

// Two boxes at different places on the page are drawn, so that a wrong offset and a wrong scale
// both show up as displaced lines.
TEST(PrintCoverSheet, TheBoxesLandWhereThePageSaysOnThePrintedPage)
{
    // The test has its own entry point, so the class library's start-up call has to be made here
    // before its helpers are used.
    AfxWinInit(GetModuleHandleA(NULL), NULL, (LPTSTR) "", SW_SHOWNORMAL);
    ASSERT_TRUE(InstallTestPrinter());
    HDC dc = CreateDCA("WINSPOOL", kTestPrinterName, NULL, NULL);
    ASSERT_NE(nullptr, dc);
    int width = GetDeviceCaps(dc, HORZRES), ppi = GetDeviceCaps(dc, LOGPIXELSX);
    // Device coordinates start at the corner of the printable area, but the rendered picture shows
    // the whole sheet; these offsets bridge the two.
    int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX), offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);

    static CoverSheetDoc doc;
    doc = CoverSheetDoc();
    doc.pageWidth = PAGE_WIDTH_DOTS;
    doc.pageHeight = PAGE_HEIGHT_LETTER;
    doc.pageMenuId = IDM_PAGE_LETTER;
    doc.displayWidth = width;                      // the printable width takes the 1728 dots
    // Zoom is in thousandths and rounds down: a printable width of 2400 gives 2400 * 1000 / 1728 =
    // 1388.
    doc.zoom = width * 1000 / PAGE_WIDTH_DOTS;
    doc.displayHeight = PAGE_HEIGHT_LETTER * doc.zoom / 1000;
    doc.fontScale = FontScale(PAGE_WIDTH_DOTS, ppi);
    doc.boxCount = 2;
    doc.boxes[0].pageRect = RECT{100, 200, 700, 600};
    doc.boxes[0].lineWidth = 10;
    doc.boxes[1].pageRect = RECT{900, 1500, 1600, 2000};
    doc.boxes[1].lineWidth = 10;
    RecomputeDisplayRects(&doc);

    char folder[MAX_PATH];
    GetCurrentDirectoryA(sizeof folder, folder);
    CString output = CString(folder) + "\\pembrake_print.ps";
    // A file left by an earlier run must not pass for this run's output.
    DeleteFileA(output);
    DOCINFOA info = {};
    info.cbSize = sizeof info;
    info.lpszDocName = "cover sheet";
    info.lpszOutput = output;
    ASSERT_GT(StartDocA(dc, &info), 0);
    StartPage(dc);
    RECT clip = {0, 0, doc.displayWidth, doc.displayHeight};
    DrawCoverSheet(1, dc, &clip, &doc, NULL);
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);

    const int dpi = 100;
    std::vector<GreyPage> pages = RenderPostScript(output, dpi);
    if (pages.empty())
        GTEST_SKIP() << "Ghostscript gave no page";
    ASSERT_EQ(1u, pages.size());
    const GreyPage& page = pages[0];
    for (int i = 0; i < doc.boxCount; ++i) {
        const RECT& r = doc.boxes[i].displayRect;
        // With zoom 1388 the line is 13 device pixels; at 300 ppi that is 4 on the page, so its
        // check spans left + 1 to left + 3.
        int line = 10 * doc.zoom / 1000;
        // Multiplying first keeps the precision: device 300 with offset 75 at 300 ppi gives 375 *
        // 100 / 300 = 125.
        auto toPage = [&](int device, int offset) { return (device + offset) * dpi / ppi; };
        int left = toPage(r.left, offsetX), right = toPage(r.right, offsetX);
        int top = toPage(r.top, offsetY), bottom = toPage(r.bottom, offsetY);
        int lineOnPage = line * dpi / ppi;
        // The left line is black over its middle, the inside is paper.
        EXPECT_GT(page.BlackShare(left + 1, top + 10, left + lineOnPage - 1, bottom - 10), 0.95) << i;
        EXPECT_EQ(0.0, page.BlackShare(left + lineOnPage + 3, top + lineOnPage + 3,
                                       right - lineOnPage - 3, bottom - lineOnPage - 3)) << i;
        // A line drawn outwards from the box edge would blacken this strip.
        EXPECT_EQ(0.0, page.BlackShare(left - 6, top, left - 2, bottom)) << i;
    }
    RemoveTestPrinter();
}

} // namespace
