#include "PrintInfo.h"
#include "TestApp.h"
#include "TestPrinter.h"

#include <gtest/gtest.h>

#include <winspool.h>

namespace {

// A view that prints two pages: a black block in the top left quarter of
// the first, in the bottom right quarter of the second.
class CTwoPageView : public CView {
public:
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // Set before the dialog is prepared, as this is where its page range of 1 to 2 comes from.
        pInfo->SetMaxPage(2);
        return DoPreparePrinting(pInfo);
    }
    // A DC that does not say it is printing leaves "begin?/" in the log, which fails the
    // comparison.
    void OnBeginPrinting(CDC* pDC, CPrintInfo*) override { m_log += pDC->IsPrinting() ? "begin/" : "begin?/"; }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        CRect r = pInfo->m_rectDraw;
        // Halves of the drawing area, so the block scales with whatever paper and resolution the
        // DC has.
        int w = r.Width() / 2, h = r.Height() / 2;
        CRect block = pInfo->m_nCurPage == 1 ? CRect(r.left, r.top, r.left + w, r.top + h)
                                             : CRect(r.left + w, r.top + h, r.right, r.bottom);
        ::FillRect(pDC->m_hDC, &block, (HBRUSH)::GetStockObject(BLACK_BRUSH));
        m_log += "page" + std::to_string(pInfo->m_nCurPage) + "/";
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { m_log += "end/"; }
    std::string m_log;
};

// Answers the print dialog with the test printer and printing to a file,
// and the file dialog that then asks for the file's name.
class PrintAnswer : public CCommonDialogRunner {
public:
    BOOL RunPrintDialog(PRINTDLG* pPd) override
    {
        ++m_nPrintDialogs;
        // Noted before the answer is given, since these are the values the dialog would have
        // opened with.
        m_fromAsked = pPd->nFromPage;
        m_toAsked = pPd->nToPage;
        if (!m_bAccept)
            return FALSE;
        // The handle may be the application's own. Freeing that one would leave the application
        // with a dead handle, so just a separate copy is released before it is replaced.
        if (pPd->hDevNames != NULL && pPd->hDevNames != AfxGetApp()->m_hDevNames)
            ::GlobalFree(pPd->hDevNames);
        pPd->hDevNames = TestPrinterDevNames();
        pPd->hDC = ::CreateDC(NULL, kTestPrinterName, NULL, NULL);
        pPd->Flags |= PD_PRINTTOFILE;
        // Without a DC the dialog counts as cancelled, and the caller gets no half-filled answer.
        return pPd->hDC != NULL;
    }
    BOOL RunFileDialog(CFileDialog*, OPENFILENAME* pOfn, BOOL) override
    {
        // The proposed name must be copied first, as the next line writes over the same buffer.
        m_defaultName = pOfn->lpstrFile;
        lstrcpyn(pOfn->lpstrFile, m_output, pOfn->nMaxFile);
        return TRUE;
    }
    int m_nPrintDialogs = 0;
    int m_fromAsked = 0, m_toAsked = 0;
    BOOL m_bAccept = TRUE;
    CString m_output, m_defaultName;
};

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InstallTestPrinter());
        // The runner is a member of the fixture, so TearDown has to put the old one back before
        // the fixture goes away.
        m_pOld = AfxSetCommonDialogRunner(&m_answer);
        m_answer.m_output = TestFolder(_T("print")) + _T("\\job.ps");
    }
    void TearDown() override
    {
        AfxSetCommonDialogRunner(m_pOld);
        // The application forgets the printer with the prefix.
        AfxGetApp()->SelectPrinter(NULL, NULL, TRUE);
        RemoveTestPrinter();
    }
    PrintAnswer m_answer;
    CCommonDialogRunner* m_pOld = NULL;
};

TEST_F(PrintTest, TwoPagesEndToEndOnTheTestPrinter)
{
    CTwoPageView view;
    // Runs preparation, both dialogs and all pages before it returns, so the log and the file are
    // complete afterwards.
    view.OnFilePrint();
    EXPECT_EQ(1, m_answer.m_nPrintDialogs);
    EXPECT_EQ(1, m_answer.m_fromAsked);
    EXPECT_EQ(2, m_answer.m_toAsked);
    EXPECT_STREQ("Output.prn", m_answer.m_defaultName);
    EXPECT_EQ("begin/page1/page2/end/", view.m_log);

    // At 20 dots per inch, 8.5 by 11 inches become 170 by 220 pixels.
    std::vector<GreyPage> pages = RenderPostScript(m_answer.m_output, 20);
    ASSERT_EQ(2u, pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        const GreyPage& p = pages[i];
        ASSERT_EQ(170, p.width);    // Letter at 20 dpi
        ASSERT_EQ(220, p.height);
        // Well inside each quarter of the printable area (margins of a
        // quarter to half an inch), away from the edges of the blocks.
        double topLeft = p.BlackShare(20, 20, 70, 90), bottomRight = p.BlackShare(100, 130, 150, 200);
        // The middle of the page is near (85, 110), and the two sampled areas lie on opposite
        // sides of it. Testing both also catches a block drawn on the wrong page.
        EXPECT_DOUBLE_EQ(i == 0 ? 1.0 : 0.0, topLeft) << "page " << i + 1;
        EXPECT_DOUBLE_EQ(i == 0 ? 0.0 : 1.0, bottomRight) << "page " << i + 1;
    }
}

TEST_F(PrintTest, CancelledDialogPrintsNothing)
{
    m_answer.m_bAccept = FALSE;
    CTwoPageView view;
    view.OnFilePrint();
    EXPECT_EQ(1, m_answer.m_nPrintDialogs);
    // An empty log means that cancelling stopped the job before OnBeginPrinting.
    EXPECT_EQ("", view.m_log);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributes(m_answer.m_output));
}

TEST_F(PrintTest, DirectRunTakesTheDefaultPrinterWithoutADialog)
{
    ASSERT_TRUE(::SetDefaultPrinter(kTestPrinterName));
    CTwoPageView view;
    CPrintInfo info;
    info.m_bDirect = TRUE;
    info.SetMinPage(1);
    info.SetMaxPage(6);
    // Called directly, bypassing the view's OnPreparePrinting, which would set the last page to 2
    // in place of 6.
    ASSERT_TRUE(view.DoPreparePrinting(&info));
    EXPECT_EQ(0, m_answer.m_nPrintDialogs);
    EXPECT_STREQ(kTestPrinterName, info.m_pPD->GetDeviceName());
    EXPECT_TRUE(info.m_pPD->m_pd.hDC != NULL);
    EXPECT_EQ(1u, info.GetFromPage());
    EXPECT_EQ(6u, info.GetToPage());
    // Its DC is a real printer's.
    EXPECT_EQ(DT_RASPRINTER, ::GetDeviceCaps(info.m_pPD->m_pd.hDC, TECHNOLOGY));
}

TEST(PrintInfo, DefaultsAndPageRange)
{
    CPrintInfo info;
    EXPECT_FALSE(info.m_bDirect);
    EXPECT_TRUE(info.m_bContinuePrinting);
    EXPECT_EQ(1u, info.GetMinPage());
    info.SetMinPage(3);
    info.SetMaxPage(9);
    info.m_nCurPage = 5;
    EXPECT_EQ(3u, info.GetMinPage());
    EXPECT_EQ(9u, info.GetMaxPage());
    // The offset counts from the first page: 5 - 3 = 2.
    EXPECT_EQ(2u, info.GetOffsetPage());
    EXPECT_EQ((DWORD)(PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_RETURNDC | PD_ENABLEPRINTHOOK |
                      PD_ENABLESETUPHOOK),
              info.m_pPD->m_pd.Flags);
    EXPECT_FALSE(info.m_pPD->PrintSelection());
    EXPECT_TRUE(info.m_pPD->PrintAll());
}

}
