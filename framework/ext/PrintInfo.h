// What a print run knows: its dialog, the page range and the page being
// printed. The run owns the dialog and the printer DC it made.
#pragma once

#include "CommonDialogs.h"

struct CPrintInfo {
    CPrintInfo();
    ~CPrintInfo();

    CPrintDialog* m_pPD;        // replaced by a view that wants other flags
    BOOL m_bDirect;             // no dialog: the default printer
    BOOL m_bPreview;
    BOOL m_bContinuePrinting;   // a view's OnPrepareDC clears it to stop
    UINT m_nCurPage;
    UINT m_nNumPreviewPages;
    CString m_strPageDesc;
    LPVOID m_lpUserData;
    CRect m_rectDraw;           // the printable area of the page, logical

    void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = (WORD)nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = (WORD)nMaxPage; }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
    UINT GetToPage() const { return m_pPD->m_pd.nToPage; }
    UINT GetOffsetPage() const { return m_nCurPage - GetMinPage(); }

private:
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;
};
