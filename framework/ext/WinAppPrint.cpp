// The application's printer: the device blocks it keeps for the whole run,
// which every print dialog starts from and hands back.
#include "CommonDialogs.h"

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    if (m_hDevNames == NULL) {
        CPrintDialog defaults(FALSE);
        if (defaults.GetDefaults()) {
            SelectPrinter(defaults.m_pd.hDevNames, defaults.m_pd.hDevMode, TRUE);
            if (defaults.m_pd.hDC != NULL)
                ::DeleteDC(defaults.m_pd.hDC);
        }
    }
    if (m_hDevNames == NULL)
        return FALSE;
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    // Without a printer chosen yet the dialog starts on the default one.
    if (m_hDevNames == NULL) {
        PRINTDLG pd = {};
        pd.lStructSize = sizeof pd;
        GetPrinterDeviceDefaults(&pd);
    }
    pPD->m_pd.hDevNames = m_hDevNames;
    pPD->m_pd.hDevMode = m_hDevMode;
    INT_PTR nResult = pPD->DoModal();
    // The dialog may have replaced the blocks: the new ones are the
    // application's from now on.
    if (pPD->m_pd.hDevNames != m_hDevNames || pPD->m_pd.hDevMode != m_hDevMode)
        SelectPrinter(pPD->m_pd.hDevNames, pPD->m_pd.hDevMode, TRUE);
    return nResult;
}

void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld)
{
    if (bFreeOld) {
        if (m_hDevNames != NULL && m_hDevNames != hDevNames)
            ::GlobalFree(m_hDevNames);
        if (m_hDevMode != NULL && m_hDevMode != hDevMode)
            ::GlobalFree(m_hDevMode);
    }
    m_hDevNames = hDevNames;
    m_hDevMode = hDevMode;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog setup(TRUE);
    DoPrintDialog(&setup);
}
