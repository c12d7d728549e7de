/*
 * Shows the common dialogs through one replaceable runner, whose base class hands each request to
 * the system. The current runner is a single pointer shared by the program.
 */
#include "CommonDialogRunner.h"

namespace {

CCommonDialogRunner g_systemRunner;
CCommonDialogRunner* g_pRunner = &g_systemRunner;

}

BOOL CCommonDialogRunner::RunFileDialog(CFileDialog*, OPENFILENAME* pOfn, BOOL bOpen)
{
    return bOpen ? ::GetOpenFileName(pOfn) : ::GetSaveFileName(pOfn);
}

BOOL CCommonDialogRunner::RunFontDialog(CHOOSEFONT* pCf)
{
    return ::ChooseFont(pCf);
}

BOOL CCommonDialogRunner::RunColorDialog(CHOOSECOLOR* pCc)
{
    return ::ChooseColor(pCc);
}

BOOL CCommonDialogRunner::RunPrintDialog(PRINTDLG* pPd)
{
    return ::PrintDlg(pPd);
}

CCommonDialogRunner* AfxGetCommonDialogRunner()
{
    return g_pRunner;
}

CCommonDialogRunner* AfxSetCommonDialogRunner(CCommonDialogRunner* pRunner)
{
    CCommonDialogRunner* pOld = g_pRunner;
    // Keeps the pointer non-null. The runner is not owned, so it must live until another is
    // installed.
    g_pRunner = pRunner != NULL ? pRunner : &g_systemRunner;
    return pOld;
}
