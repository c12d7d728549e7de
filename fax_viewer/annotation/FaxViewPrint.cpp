// Printing the document's pages, one page display per page, with a
// progress dialog whose Cancel aborts the job. A job is always ended or
// aborted.
#include "FaxView.h"

#include "FaxDoc.h"
#include "FaxPage.h"
#include "FaxViewerApp.h"
#include "MemoryException.h"
#include "PageDisplay.h"
#include "PrintFit.h"
#include "PrintInfo.h"
#include "ProgressDlg.h"
#include "UserException.h"
#include "resources/AppResources.h"
#include "resources/ViewResources.h"

namespace {

// The progress dialog of the one print run at a time.
CProgressDlg* s_pPrintProgress = NULL;

// PrintAbortProc uses neither argument, so a null DC and code 0 serve here, and page drawing and
// the spooler ask the same question.
BOOL PrintGoesOn() { return CFaxView::PrintAbortProc(NULL, 0); }

void ShowMessage(UINT nID)
{
    // A zero ID means there is nothing to tell the user.
    if (nID == 0)
        return;
    CString text;
    text.LoadString(nID);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

LPCTSTR CFaxView::s_lpszPrintOutput = NULL;

// GDI stops the job when this returns FALSE, so the Cancel state is inverted. Without a registered
// dialog it returns TRUE, which lets the job start before the dialog is published.
BOOL CALLBACK CFaxView::PrintAbortProc(HDC, int)
{
    if (s_pPrintProgress == NULL)
        return TRUE;
    return !s_pPrintProgress->CheckCancel(TRUE);
}

void CFaxView::OnFilePrint() { PrintDocument(FALSE); }

void CFaxView::OnFilePrintDirect() { PrintDocument(TRUE); }

BOOL CFaxView::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (IsPageSelected(-1)) {
        // CPrintInfo owns its dialog and deletes it when destroyed, so the old one is freed before
        // the pointer is replaced.
        delete pInfo->m_pPD;
        pInfo->m_pPD = new CPrintDialog(FALSE, PD_SELECTION | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE, NULL);
    }
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(UINT(GetPageDisplayCount()));
    return DoPreparePrinting(pInfo);
}

void CFaxView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CFaxView::OnEndPrinting(CDC*, CPrintInfo*) {}

// Returns the number of pages printed, 0 when nothing was started, or the negative code that
// stopped the job.
int CFaxView::PrintDocument(BOOL bDirect)
{
    EndInPlaceEdit();
    CFaxDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return 0;
    CPrintInfo info;
    CFaxViewerApp* pApp = dynamic_cast<CFaxViewerApp*>(AfxGetApp());
    HWND hCaller = pApp != NULL ? pApp->GetCallerWindow() : NULL;
    if (hCaller != NULL) {
        delete info.m_pPD;
        info.m_pPD = new CPrintDialog(FALSE, PD_NOSELECTION | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE,
                                      CWnd::FromHandle(hCaller));
        info.m_pPD->m_pd.Flags &= ~PD_SHOWHELP;
    }
    // The direct flag is set only while preparing, where it makes the framework skip the print
    // dialog.
    info.m_bDirect = bDirect;
    BOOL prepared = OnPreparePrinting(&info);
    info.m_bDirect = FALSE;
    if (!prepared)
        return 0;

    std::vector<BOOL> selected;
    for (int i = 0; i < GetPageDisplayCount(); ++i)
        selected.push_back(IsPageSelected(i));
    // The dialog counts pages from 1 and the document from 0, so a range of 2 to 4 is passed on as
    // 1 to 3.
    std::vector<int> pages = CPrintPlan::ChoosePages(int(info.GetFromPage()) - 1, int(info.GetToPage()) - 1,
                                                     info.m_pPD->PrintSelection(), selected);
    if (pages.empty())
        return 0;

    CDC dc;
    dc.Attach(info.m_pPD->m_pd.hDC);
    dc.m_bPrinting = TRUE;
    // GDI wants the abort procedure set before StartDoc.
    dc.SetAbortProc(PrintAbortProc);
    OnBeginPrinting(&dc, &info);
    CProgressDlg progress(IDD_PROGRESS_PRINT);
    progress.EnsureCreated();

    CString title = pDoc->GetTitle();
    CString job = CPrintPlan::JobName(title);
    DOCINFO di = {};
    di.cbSize = sizeof di;
    di.lpszDocName = job;
    di.lpszOutput = s_lpszPrintOutput;
    int result = dc.StartDoc(&di);
    int printed = 0;
    // StartDoc returns a positive job number on success, so 0 counts as a failure along with the
    // negative codes. No job exists then, and neither EndDoc nor AbortDoc is called.
    if (result < 1) {
        ShowMessage(CPrintPlan::MessageFor(result, TRUE));
    } else {
        // The pointer refers to a local dialog, so it must be cleared again before this function
        // returns.
        s_pPrintProgress = &progress;
        CPageDisplay::SetPrintAbortCheck(PrintGoesOn);
        CString device = info.m_pPD->GetDeviceName(), port = info.m_pPD->GetPortName();
        for (int page : pages) {
            if (result < 0)
                break;
            // Counted before the page is drawn so that the first status reads 1. After a failure
            // the error code is returned instead of this count.
            ++printed;
            CString format, status;
            format.LoadString(IDS_PRINT_PAGE_STATUS);
            status.Format(format, (LPCTSTR)title, printed, int(pages.size()), (LPCTSTR)device, (LPCTSTR)port);
            progress.SetStatusText(status);
            CPageDisplay display(pDoc->GetPage(page), NULL);
            display.SetShowAnnotations(m_bShowAnnotations);
            // Exceptions become negative codes, so that control still reaches the clearing of the
            // two globals and the abort below. The general handler must stay last, or it would
            // take the specific exceptions first.
            try {
                result = display.PrintPage(&dc);
            } catch (CMemoryException* e) {
                e->Delete();
                result = -5;
            } catch (CUserException* e) {
                e->Delete();
                result = -3;
            } catch (CException* e) {
                e->Delete();
                result = -1;
            }
        }
        s_pPrintProgress = NULL;
        CPageDisplay::SetPrintAbortCheck(NULL);
        if (result >= 0) {
            dc.EndDoc();
        } else {
            // A job that is not ended is aborted, whatever stopped it.
            dc.AbortDoc();
            ShowMessage(CPrintPlan::MessageFor(result, FALSE));
        }
    }
    OnEndPrinting(&dc, &info);
    progress.DestroyWindow();
    // The print info's dialog releases the printer DC.
    dc.Detach();
    return result < 0 ? result : printed;
}
