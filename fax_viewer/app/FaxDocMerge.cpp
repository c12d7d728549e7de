// Merging: every annotated page is rendered with its annotations into a
// one-bit bitmap, which is coded into a new page in the old page's coding;
// the new pages replace the old ones only when every page is done, so a
// cancel or a failure leaves the document as it was.
#include "FaxDoc.h"

#include "BitmapFormat.h"
#include "Fax1DFormat.h"
#include "FaxDocHint.h"
#include "FaxPage.h"
#include "MapWordToOb.h"
#include "MemoryException.h"
#include "PageDisplay.h"
#include "ProgressDlg.h"
#include "SharedFile.h"
#include "UserException.h"
#include "resources/AppResources.h"

#include <memory>

namespace {

// The progress dialog as the page renderer asks it.
class CMergeProgress : public CRenderProgress
{
public:
    explicit CMergeProgress(CProgressDlg* pDlg) : m_pDlg(pDlg) {}
    BOOL CheckCancel(int) override { return m_pDlg->CheckCancel(); }
    int GetPartRange() override { return m_pDlg->GetPartRange(); }
    void SetPartPos(int nPos) override { m_pDlg->SetPartPos(nPos); }

private:
    CProgressDlg* m_pDlg;
};

// The page rendered with its annotations, as packed rows of a one-bit DIB
// (bottom row first) with the two colours of its palette.
HGLOBAL RenderMergedPage(CFaxPage* pPage, CDC& dc, CMergeProgress& progress, CSize shown, CSize size,
                         RGBQUAD colours[2])
{
    CPageDisplay display(pPage, NULL);
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(size.cx, size.cy, 1, 1, NULL))
        AfxThrowMemoryException();
    CBitmap* pOld = dc.SelectObject(&bitmap);
    BOOL bDone = FALSE;
    try {
        dc.SetMapMode(MM_TEXT);
        dc.PatBlt(0, 0, size.cx, size.cy, WHITENESS);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(shown.cx, shown.cy);
        dc.SetViewportExt(size.cx, size.cy);
        display.SetShowAnnotations(TRUE);
        bDone = display.RenderToBitmap(CRect(0, 0, shown.cx, shown.cy), &dc, &progress);
    } catch (...) {
        dc.SelectObject(pOld);
        throw;
    }
    dc.SelectObject(pOld);
    if (!bDone)
        AfxThrowUserException();
    struct { BITMAPINFOHEADER h; RGBQUAD c[2]; } info = {};
    info.h.biSize = sizeof info.h;
    info.h.biWidth = size.cx;
    info.h.biHeight = size.cy;
    info.h.biPlanes = 1;
    info.h.biBitCount = 1;
    info.h.biCompression = BI_RGB;
    SIZE_T bytes = SIZE_T((size.cx + 31) / 32) * 4 * SIZE_T(size.cy);
    HGLOBAL hBits = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    void* pBits = hBits != NULL ? ::GlobalLock(hBits) : NULL;
    if (pBits == NULL) {
        if (hBits != NULL)
            ::GlobalFree(hBits);
        AfxThrowMemoryException();
    }
    int rows = ::GetDIBits(dc.m_hDC, (HBITMAP)bitmap.GetSafeHandle(), 0, UINT(size.cy), pBits,
                           reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ::GlobalUnlock(hBits);
    if (rows != size.cy) {
        ::GlobalFree(hBits);
        AfxThrowMemoryException();
    }
    colours[0] = info.c[0];
    colours[1] = info.c[1];
    return hBits;
}

// A new page of the document holding the rendered image in `pOld`'s coding.
CFaxPage* CodeMergedPage(CFaxDoc* pDoc, CFaxPage* pOld, HGLOBAL hBits, CSize size, const RGBQUAD colours[2],
                         CProgressDlg* pDlg)
{
    CSharedFile file(GMEM_MOVEABLE, 4096);
    file.SetHandle(hBits, TRUE);
    CBitmapFormat source;
    source.SetPageSize(size.cx, size.cy);
    source.SetResolution(204, 196);
    source.SetNumColors(2);
    source.SetBitsPerPixel(1);
    for (int i = 0; i < 2; ++i)
        source.SetColor(i, RGB(colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue));
    std::unique_ptr<CFaxPage> pNew(new CFaxPage(pDoc));
    pNew->CreateStorage(pDoc->GeneratePageName());
    CFormat* pOldFormat = pOld->GetFormat(0);
    int k = pNew->AddFormat(pOldFormat != NULL ? pOldFormat->Clone() : new CFax1DFormat);
    pNew->GetFormat(k)->SetResolution(204, 196);
    pNew->GetFormat(k)->SetPageSize(size.cx, size.cy);
    pNew->ImportImage(&file, &source, k, pDlg);
    pNew->GetPageSize(k);
    return pNew.release();
}

}  // namespace

void CFaxDoc::OnMergeAnnotations()
{
    EndInPlaceEdit();
    int count = 0;
    for (int i = 0; i < GetPageCount(); ++i)
        if (HasAnnotations(i))
            ++count;
    if (count == 0)
        AfxThrowUserException();
    CDC dc;
    if (!dc.CreateCompatibleDC(NULL))
        AfxThrowMemoryException();
    CProgressDlg dlg(IDD_PROGRESS_MERGE);
    dlg.EnsureCreated();
    CMergeProgress progress(&dlg);
    CMapWordToOb merged;
    try {
        int n = 0;
        for (int i = 0; i < GetPageCount(); ++i) {
            if (!HasAnnotations(i))
                continue;
            CString status;
            status.Format(_T("Merging %s, page %d of %d"), (LPCTSTR)GetTitle(), ++n, count);
            dlg.SetStatusText(status);
            CFaxPage* pOld = GetPage(i);
            // One line of 196 dpi per square pixel of the page (the ratio
            // 204 / 196 is taken as 1).
            CSize shown = pOld->GetPageSize(0);
            CSize size = shown;
            dlg.Reset(200);
            dlg.NextPart(100);
            RGBQUAD colours[2];
            HGLOBAL hBits = RenderMergedPage(pOld, dc, progress, shown, size, colours);
            if (dlg.CheckCancel()) {
                ::GlobalFree(hBits);
                AfxThrowUserException();
            }
            dlg.NextPart(100);
            CFaxPage* pNew = CodeMergedPage(this, pOld, hBits, size, colours, &dlg);
            merged.SetAt(WORD(i), pNew);
            if (dlg.CheckCancel())
                AfxThrowUserException();
        }
    } catch (...) {
        POSITION pos = merged.GetStartPosition();
        while (pos != NULL) {
            WORD key;
            CObject* pPage;
            merged.GetNextAssoc(pos, key, pPage);
            delete pPage;
        }
        dlg.DestroyWindow();
        throw;
    }
    dlg.DestroyWindow();
    POSITION pos = merged.GetStartPosition();
    while (pos != NULL) {
        WORD key;
        CObject* pPage;
        merged.GetNextAssoc(pos, key, pPage);
        ReplacePage(int(key), static_cast<CFaxPage*>(pPage));
    }
    UpdateAllViews(NULL, 0, NULL);
}
