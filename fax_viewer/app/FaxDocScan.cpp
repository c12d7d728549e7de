// Scanning pages into the document and choosing the scanner.
#include "FaxDoc.h"

#include "Fax1DFormat.h"
#include "FaxDocHint.h"
#include "FaxPage.h"
#include "FaxViewerApp.h"
#include "Format.h"
#include "ProgressDlg.h"
#include "Scanner.h"
#include "UserException.h"
#include "resources/AppResources.h"
#include "resources/FaxDocResources.h"

#include <memory>

namespace {

// Used for the stored format of each scanned page; the height is taken from the scanner instead.
const int kPageWidth = 1728;

CFaxViewerApp* ViewerApp()
{
    return dynamic_cast<CFaxViewerApp*>(AfxGetApp());
}

// A null scanner and a failed Load end the same way: one message and FALSE, so callers just
// return. The wait cursor lives in its own block so that the normal cursor is back before the
// message box opens.
BOOL LoadScanner(CScanner* pScanner)
{
    BOOL bLoaded;
    {
        CWaitCursor wait;
        bLoaded = pScanner != NULL && pScanner->Load();
    }
    if (!bLoaded)
        AfxMessageBox(IDS_SCANNER_NOT_LOADED, MB_OK);
    return bLoaded;
}

} // namespace

// Gives no scanner. The commands below accept that: LoadScanner reports it, and the update
// handlers test for null before asking about availability.
CScanner* CFaxDoc::CreateScanner()
{
    return NULL;
}

CFaxPage* CFaxDoc::ScanPage(CScanner* pScanner)
{
    CFaxViewerApp* pApp = ViewerApp();
    CProgressDlg progress(IDD_PROGRESS_CONVERT, NULL, pApp != NULL && pApp->IsScanMode() ? pApp->GetCallerWindow() : NULL);
    progress.Reset(100);
    progress.NextPart(100);
    CFaxPage* pPage = new CFaxPage(this);
    try {
        pPage->CreateStorage(GeneratePageName());
        CFormat* pScanned = pScanner->GetImageFormat();
        CFax1DFormat coded;
        CSize size = pScanned->GetPageSize();
        CSize dpi = pScanned->GetResolution();
        coded.SetPageSize(int(size.cx), int(size.cy));
        coded.SetResolution(int(dpi.cx), int(dpi.cy));
        int k = pPage->AddFormat(&coded);
        // Only the width is forced: a scan of 1700 by 2200 goes into a format of 1728 by 2200,
        // while pScanned still describes the image file as 1700 wide.
        pPage->GetFormat(k)->SetPageSize(kPageWidth, int(size.cy));
        pPage->ImportImage(pScanner->GetImageFile(), pScanned, k, &progress);
        InsertPage(-1, pPage);
    } catch (CException*) {
        // The page belongs to this method until it is inserted, so a failed import deletes it
        // here. The rethrow lets OnScanNewImage close the scanner session.
        delete pPage;
        progress.DestroyWindow();
        throw;
    }
    progress.DestroyWindow();
    UpdateAllViews(NULL, CFaxDocHint::hintRedraw, NULL);
    return pPage;
}

void CFaxDoc::OnScanNewImage()
{
    CFaxViewerApp* pApp = ViewerApp();
    BOOL bScanMode = pApp != NULL && pApp->IsScanMode();
    std::unique_ptr<CScanner> scanner(CreateScanner());
    if (!LoadScanner(scanner.get()))
        return;
    int scanned = 0;
    try {
        if (pApp != NULL) {
            scanner->SetSource(pApp->m_settings.strScanner);
            scanner->SetResolution(CSize(pApp->m_settings.nScannerResX, pApp->m_settings.nScannerResY));
        }
        if (!scanner->BeginAcquire()) {
            CString message;
            AfxFormatString1(message, IDS_SCANNER_NO_ACCESS, scanner->GetSourceName());
            AfxMessageBox(message, MB_OK);
            // The user has already been told, so the throw serves to reach the catch block below,
            // which ends the session and unloads the scanner.
            AfxThrowUserException();
        }
        while (scanner->AcquirePage()) {
            ScanPage(scanner.get());
            ++scanned;
        }
        if (pApp != NULL) {
            // The resolution is read back because the scanner may have ended up with another one
            // than was requested. A scan that throws skips this and leaves the stored values
            // alone.
            CSize dpi = scanner->GetResolution();
            pApp->m_settings.nScannerResX = int(dpi.cx);
            pApp->m_settings.nScannerResY = int(dpi.cy);
        }
        scanner->EndAcquire();
        if (!bScanMode)
            UpdateAllViews(NULL, CFaxDocHint::hintLayout, NULL);
    } catch (CException*) {
        // Pages inserted before the failure stay in the document, so the views still need their
        // layout brought up to date.
        if (!bScanMode)
            UpdateAllViews(NULL, CFaxDocHint::hintLayout, NULL);
        scanner->EndAcquire();
        scanner->Unload();
        throw;
    }
    scanner->Unload();
    // RunStartupActions reads the document's path as soon as this command returns, so the save has
    // to happen here. With no page scanned there is nothing to save.
    if (scanned > 0 && bScanMode)
        DoSave(NULL, TRUE);
}

void CFaxDoc::OnSelectScanner()
{
    CFaxViewerApp* pApp = ViewerApp();
    std::unique_ptr<CScanner> scanner(CreateScanner());
    if (!LoadScanner(scanner.get()))
        return;
    if (pApp != NULL)
        scanner->SetSource(pApp->m_settings.strScanner);
    // The name changes only after a confirmed choice; SaveSettings writes it to the profile at
    // exit.
    if (scanner->SelectSource() && pApp != NULL)
        pApp->m_settings.strScanner = scanner->GetSourceName();
    scanner->Unload();
}

void CFaxDoc::OnUpdateScanNewImage(CCmdUI* pCmdUI)
{
    CFaxViewerApp* pApp = ViewerApp();
    // MFC checks a command's update handler before routing a WM_COMMAND like the one
    // RunStartupActions sends. Enabling it unconditionally lets OnScanNewImage run and report a
    // missing scanner itself.
    if (pApp != NULL && pApp->IsScanMode()) {
        pCmdUI->Enable(TRUE);
        return;
    }
    std::unique_ptr<CScanner> scanner(CreateScanner());
    pCmdUI->Enable(CanImport() && scanner != NULL && scanner->IsAvailable());
}

void CFaxDoc::OnUpdateSelectScanner(CCmdUI* pCmdUI)
{
    std::unique_ptr<CScanner> scanner(CreateScanner());
    pCmdUI->Enable(scanner != NULL && scanner->IsAvailable());
}
