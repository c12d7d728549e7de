// The view's print loop: dialog or default printer, one print job, one
// StartPage/OnPrint/EndPage per page, and always EndDoc or AbortDoc.
#include "ExtRes.h"
#include "PrintInfo.h"

namespace {

// The job can only be cancelled through the program's own abort
// procedure, which a view may set on the DC in OnBeginPrinting.
BOOL CALLBACK ContinuePrinting(HDC, int)
{
    // TRUE lets the spooling go on; FALSE would cancel the job.
    return TRUE;
}

// Where a print-to-file job writes; the user names the file.
BOOL AskPrintFileName(CString& rFileName)
{
    CFileDialog dialog(FALSE, AfxExtString(AFX_IDS_PRINTDEFAULTEXT), AfxExtString(AFX_IDS_PRINTDEFAULT),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, AfxExtString(AFX_IDS_PRINTFILTER));
    CString caption = AfxExtString(AFX_IDS_PRINTCAPTION);
    // The structure keeps only a pointer to the text, so caption has to live until DoModal
    // returns.
    dialog.m_ofn.lpstrTitle = caption;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Reached only after OK; a cancelled dialog leaves rFileName as the caller passed it.
    rFileName = dialog.GetPathName();
    return TRUE;
}

}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    PRINTDLG& pd = pInfo->m_pPD->m_pd;
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        // No dialog: the default printer, every page.
        if (pd.hDC == NULL) {
            // This fills in the device blocks but makes no DC, so CreatePrinterDC has to follow
            // it.
            if (!pApp->GetPrinterDeviceDefaults(&pd))
                return FALSE;
            if (pInfo->m_pPD->CreatePrinterDC() == NULL)
                return FALSE;
        }
        pd.nFromPage = (WORD)pInfo->GetMinPage();
        pd.nToPage = (WORD)pInfo->GetMaxPage();
    } else {
        // Set before the dialog runs, so that it opens on the view's whole range and the user can
        // narrow it.
        pd.nFromPage = (WORD)pInfo->GetMinPage();
        pd.nToPage = (WORD)pInfo->GetMaxPage();
        if (pApp->DoPrintDialog(pInfo->m_pPD) != IDOK)
            return FALSE;
    }
    return pd.hDC != NULL;
}

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    // The message being handled tells which command led here, as both printing commands can share
    // this handler.
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg != NULL && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;
    if (!OnPreparePrinting(&printInfo))
        return;

    CString output;
    if (printInfo.m_pPD->PrintToFile() && !AskPrintFileName(output))
        return;

    CString title = m_pDocument != NULL ? m_pDocument->GetTitle() : CString();
    // A title of 40 characters goes to the spooler as its first 31.
    if (title.GetLength() > 31)
        title = title.Left(31);
    DOCINFO docInfo = {};
    docInfo.cbSize = sizeof docInfo;
    docInfo.lpszDocName = title;
    // NULL sends the job to the printer itself. docInfo points into title and output, so neither
    // may change before StartDoc has read them.
    docInfo.lpszOutput = output.IsEmpty() ? NULL : (LPCTSTR)output;

    CDC dcPrint;
    // The DC is only lent to dcPrint. Each way out below detaches it, or the CDC destructor would
    // delete a handle that still belongs to the print dialog's data.
    dcPrint.Attach(printInfo.m_pPD->m_pd.hDC);
    dcPrint.m_bPrinting = TRUE;
    ::SetAbortProc(dcPrint.m_hDC, ContinuePrinting);
    OnBeginPrinting(&dcPrint, &printInfo);

    if (::StartDoc(dcPrint.m_hDC, &docInfo) <= 0) {
        // OnBeginPrinting has already run, so its counterpart is called here too, while the DC is
        // still attached.
        OnEndPrinting(&dcPrint, &printInfo);
        dcPrint.Detach();
        AfxMessageBox(AfxExtString(AFX_IDP_FAILED_TO_START_PRINT));
        return;
    }

    UINT nFrom = printInfo.GetFromPage(), nTo = printInfo.GetToPage();
    // The dialog's from and to count only when the user chose a page range. In a document of pages
    // 1 to 10, a range of 3 to 5 prints three pages, while All prints ten.
    if (printInfo.m_pPD->PrintAll() || printInfo.m_pPD->PrintSelection()) {
        nFrom = printInfo.GetMinPage();
        nTo = printInfo.GetMaxPage();
    }
    BOOL bError = FALSE;
    for (printInfo.m_nCurPage = nFrom; printInfo.m_nCurPage <= nTo && !bError; ++printInfo.m_nCurPage) {
        // Called before the page is opened, so that a view can clear m_bContinuePrinting and stop
        // without leaving an empty page. That way out is no error, and the job still ends with
        // EndDoc.
        OnPrepareDC(&dcPrint, &printInfo);
        if (!printInfo.m_bContinuePrinting)
            break;
        if (::StartPage(dcPrint.m_hDC) <= 0) {
            bError = TRUE;
            break;
        }
        // StartPage resets the DC's attributes on some drivers.
        OnPrepareDC(&dcPrint, &printInfo);
        // Set again for each page, first in device pixels and then converted to logical units. The
        // conversion depends on the mapping mode, so it has to come after OnPrepareDC.
        printInfo.m_rectDraw.SetRect(0, 0, ::GetDeviceCaps(dcPrint.m_hDC, HORZRES),
                                     ::GetDeviceCaps(dcPrint.m_hDC, VERTRES));
        ::DPtoLP(dcPrint.m_hDC, (LPPOINT)(LPRECT)&printInfo.m_rectDraw, 2);
        // An exception from the view must not skip EndPage, AbortDoc and OnEndPrinting. It is
        // turned into bError, which also ends the loop.
        try {
            OnPrint(&dcPrint, &printInfo);
        } catch (CException* e) {
            e->Delete();
            bError = TRUE;
        }
        if (::EndPage(dcPrint.m_hDC) <= 0)
            bError = TRUE;
    }

    if (bError)
        ::AbortDoc(dcPrint.m_hDC);
    else
        ::EndDoc(dcPrint.m_hDC);
    OnEndPrinting(&dcPrint, &printInfo);
    dcPrint.Detach();
}
