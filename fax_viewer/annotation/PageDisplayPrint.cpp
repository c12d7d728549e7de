// Rendering a whole page at once: onto printer sheets, and into a memory
// DC for merging annotations and clean-up.
#include "PageDisplay.h"

#include "DataFilter.h"
#include "DisplayFilter.h"
#include "IntRect.h"
#include "MonoDisplayFilter0.h"
#include "PrintFit.h"
#include "RenderPhases.h"
#include "UserException.h"

#include <algorithm>

CPageDisplay::AbortCheck CPageDisplay::s_pfnPrintAbort = NULL;

namespace {

BOOL PrintGoesOn(CPageDisplay::AbortCheck check) { return check == NULL || check(); }

}  // namespace

template <class Between> BOOL CPageDisplay::RenderWhole(CDC* pDC, const CRect& part, int step, Between between)
{
    CRenderPhases phases(m_pSource, m_pDisplayFilter);
    BOOL band = LockBandIfAvailable() != 0;
    if (!band && !m_pDisplayFilter->BeginDirect(pDC, GetClientImageRect()))
        return FALSE;
    try {
        auto until = [&] {
            return step <= 0 ? m_rectRender.bottom
                             : (int)std::min<int64_t>(int64_t(m_rectRender.top) + step, m_rectRender.bottom);
        };
        while (!RenderBand(until()))
            between();
    } catch (...) {
        if (band)
            m_pDisplayFilter->UnlockBand();
        else
            m_pDisplayFilter->EndDirect();
        throw;
    }
    if (band) {
        m_pDisplayFilter->DrawBand(pDC, m_ptClientOrigin.x, m_ptClientOrigin.y, &part);
        m_pDisplayFilter->UnlockBand();
    } else {
        m_pDisplayFilter->EndDirect();
    }
    return TRUE;
}

int CPageDisplay::PrintPage(CDC* pDC)
{
    int px = pDC->GetDeviceCaps(LOGPIXELSX), py = pDC->GetDeviceCaps(LOGPIXELSY);
    int dx = pDC->GetDeviceCaps(HORZRES), dy = pDC->GetDeviceCaps(VERTRES);
    int w = m_sizeImage.cx, h = m_sizeImage.cy;
    CPrintFit fit = CPrintFit::Compute(w, h, px, py, dx, dy);
    CRect image = GetClientImageRect();
    if (m_pDisplayFilter == NULL)
        SetDisplayFilter(new CMonoDisplayFilter0);
    EnsureSource();
    if (m_pSource != NULL)
        AllocBandIfAvailable(image);

    int result = 0;
    int y0 = 0;
    while (y0 < h) {
        result = pDC->StartPage();
        if (result < 0)
            break;
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowOrg(fit.x0, y0);
        pDC->SetWindowExt(fit.window);
        pDC->SetViewportExt(fit.viewport);
        CRect s(0, 0, dx, dy);
        pDC->DPtoLP(s);
        if (m_pSource != NULL) {
            try {
                SetRenderRect(s);
                RenderWhole(pDC, s, 0, [] {
                    if (!PrintGoesOn(s_pfnPrintAbort))
                        AfxThrowUserException();
                });
            } catch (...) {
                pDC->AbortDoc();
                throw;
            }
        }
        DrawObjects(pDC);
        result = pDC->EndPage();
        if (result < 0)
            break;
        // A printable area of less than one row would print the same
        // slice for ever.
        y0 = CPrintFit::NextSheetTop(y0, s.bottom);
        if (y0 < 0)
            break;
    }
    if (!PrintGoesOn(s_pfnPrintAbort)) {
        // A cancel after the last sheet still ends the job.
        pDC->AbortDoc();
        AfxThrowUserException();
    }
    return result;
}

BOOL CPageDisplay::RenderToBitmap(const CRect& rect, CDC* pDC, CRenderProgress* pProgress)
{
    CRect image = GetClientImageRect();
    CRect r = rect;
    pDC->DPtoLP(r);
    EnsureSource();
    if (m_pSource != NULL && m_pDisplayFilter == NULL) {
        SetDisplayFilter(new CMonoDisplayFilter0);
        AllocBandIfAvailable(image);
    }
    if (m_pSource != NULL && m_pDisplayFilter != NULL) {
        SetRenderRect(r);
        int height = r.Height() > 0 ? r.Height() : 1;
        RenderWhole(pDC, r, 16, [&] {
            if (pProgress == NULL)
                return;
            if (pProgress->CheckCancel(1))
                AfxThrowUserException();
            pProgress->SetPartPos(MulDiv(pProgress->GetPartRange(), m_pDisplayFilter->m_nLine, height));
        });
    }
    DrawObjects(pDC);
    return TRUE;
}
