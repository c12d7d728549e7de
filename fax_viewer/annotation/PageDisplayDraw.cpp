// Drawing a page display in a window: frame, shadow, tracker, image and
// annotation objects; background rendering steps into the band; the
// selection of annotation objects and hit testing.
#include "PageDisplay.h"

#include "AnnotationObject.h"
#include "DataFilter.h"
#include "DisplayFilter.h"
#include "GrayDisplayFilter0.h"
#include "GrayDisplayFilter180.h"
#include "GrayDisplayFilter270.h"
#include "GrayDisplayFilter90.h"
#include "IntRect.h"
#include "MonoDisplayFilter0.h"
#include "MonoDisplayFilter180.h"
#include "MonoDisplayFilter270.h"
#include "MonoDisplayFilter90.h"
#include "PageTracker.h"
#include "RenderPhases.h"

#include <algorithm>

namespace {

// Rows copied from the band to the window at a time while rendering.
const int kMinSliceRows = 8;

// r becomes the smallest rectangle holding r and other; empty ones add nothing.
void UnionInto(RECT& r, const RECT& other)
{
    if (CIntRect::IsEmpty(other))
        return;
    if (CIntRect::IsEmpty(r)) {
        r = other;
        return;
    }
    r.left = std::min(r.left, other.left);
    r.top = std::min(r.top, other.top);
    r.right = std::max(r.right, other.right);
    r.bottom = std::max(r.bottom, other.bottom);
}

}  // namespace

CDisplayFilter* CPageDisplay::MakeDisplayFilter(BOOL bGray, int rotation)
{
    switch (rotation & 3) {
    case 1: return bGray ? (CDisplayFilter*)new CGrayDisplayFilter90 : new CMonoDisplayFilter90;
    case 2: return bGray ? (CDisplayFilter*)new CGrayDisplayFilter180 : new CMonoDisplayFilter180;
    case 3: return bGray ? (CDisplayFilter*)new CGrayDisplayFilter270 : new CMonoDisplayFilter270;
    default: return bGray ? (CDisplayFilter*)new CGrayDisplayFilter0 : new CMonoDisplayFilter0;
    }
}

CDisplayFilter* CPageDisplay::EnsureDisplayFilter()
{
    if (m_pDisplayFilter == NULL)
        SetDisplayFilter(MakeDisplayFilter(m_bAntiAlias && m_zoom.ToInt() < 1, m_nRotation));
    return m_pDisplayFilter;
}

BOOL CPageDisplay::EnsureSource()
{
    if (m_pSource != NULL)
        return TRUE;
    if (m_bSourceFailed || m_pPage == NULL)
        return FALSE;
    // A stream that cannot be opened would otherwise throw out of every
    // paint: the page is shown without its image and not asked again.
    try {
        SetSource(m_pPage->OpenImage(0));
    } catch (CException* e) {
        e->Delete();
        m_bSourceFailed = TRUE;
    }
    return m_pSource != NULL;
}

int CPageDisplay::LockBandIfAvailable()
{
    if (s_bBandsUnavailable)
        return 0;
    return m_pDisplayFilter->LockBand();
}

BOOL CPageDisplay::AllocBandIfAvailable(const CRect& rect)
{
    if (s_bBandsUnavailable)
        return FALSE;
    return m_pDisplayFilter->AllocBand(rect);
}

int CPageDisplay::RowsOf(const CRect& image) const
{
    return (m_nRotation & 1) ? image.Width() : image.Height();
}

void CPageDisplay::EraseBackground(CDC* pDC, COLORREF c)
{
    CBrush* pPaper = CBrush::FromHandle((HBRUSH)::GetStockObject(m_bReverse ? BLACK_BRUSH : WHITE_BRUSH));
    CBrush* pFrame = CBrush::FromHandle((HBRUSH)::GetStockObject(m_bReverse ? LTGRAY_BRUSH : BLACK_BRUSH));
    CRect r = GetClientImageRect();
    pDC->FillRect(r, pPaper);
    CIntRect::Inflate(r, CSize(1, 1));
    pDC->FrameRect(r, pFrame);
    pDC->ExcludeClipRect(r);
    if (!m_bSelected) {
        CBrush shadow;
        shadow.CreateSolidBrush(0x02000000 | RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2));
        CIntRect::Offset(r, m_sizeShadow.cx, m_sizeShadow.cy);
        pDC->FillRect(r, &shadow);
        pDC->ExcludeClipRect(r);
    }
}

void CPageDisplay::Draw(CWnd* pWnd, CDC* pDC)
{
    CRect image = GetClientImageRect();
    if (m_bSelected) {
        CPoint org(m_ptClientOrigin.x & 7, m_ptClientOrigin.y & 7);
        if (pWnd != NULL)
            pWnd->ClientToScreen(&org);
        pDC->SetBrushOrg(org);
        CPageTracker tracker(&image, m_bActive, m_sizeMargin.cx);
        tracker.Draw(pDC);
    }
    int saved = pDC->SaveDC();
    ClipToImage(pDC);
    if (pDC->RectVisible(image) && DrawImage(pDC))
        DrawObjects(pDC);
    pDC->RestoreDC(saved);
}

BOOL CPageDisplay::DrawImage(CDC* pDC)
{
    CRect image = GetClientImageRect();
    CRect clip;
    pDC->GetClipBox(clip);
    CRect v = image;
    if (!CIntRect::Intersect(v, clip))
        return TRUE;
    if (!EnsureSource())
        return CIntRect::IsEmpty(m_rectRender);
    EnsureDisplayFilter();
    if (LockBandIfAvailable()) {
        m_pDisplayFilter->SetReverse(m_bReverse);
        m_pDisplayFilter->Draw(pDC, &image);
        m_pDisplayFilter->UnlockBand();
    } else {
        m_pDisplayFilter->SetReverse(m_bReverse);
        if (AllocBandIfAvailable(image)) {
            m_pDisplayFilter->UnlockBand();
            SetRenderRect(image);
        } else {
            // No band: paint straight onto the window in the next steps,
            // only where the window asked for it.
            CRect area = v;
            UnionInto(area, GetRenderClientRect());
            if (m_pView != NULL && m_pView->GetWindow() != NULL) {
                CRect client;
                m_pView->GetWindow()->GetClientRect(client);
                CIntRect::Intersect(area, client);
            }
            SetRenderRect(area);
            CRgn add;
            add.CreateRectRgn(v.left - m_ptClientOrigin.x, v.top - m_ptClientOrigin.y,
                              v.right - m_ptClientOrigin.x, v.bottom - m_ptClientOrigin.y);
            m_rgnPending.CombineRgn(&m_rgnPending, &add, RGN_OR);
        }
    }
    return CIntRect::IsEmpty(m_rectRender);
}

BOOL CPageDisplay::RenderStep()
{
    if (m_pDisplayFilter == NULL || m_pSource == NULL || CIntRect::IsEmpty(m_rectRender))
        return FALSE;
    CWnd* pWnd = m_pView != NULL ? m_pView->GetWindow() : NULL;
    if (pWnd == NULL)
        return FALSE;
    CClientDC dc(pWnd);
    ClipToImage(&dc);
    CRect client;
    pWnd->GetClientRect(client);
    m_pView->SetBusy(IntersectsClientRect(client));
    CRect image = GetClientImageRect();

    CRenderPhases phases(m_pSource, m_pDisplayFilter);
    if (LockBandIfAvailable()) {
        struct Unlock {
            CDisplayFilter* p;
            ~Unlock() { p->UnlockBand(); }
        } unlock{m_pDisplayFilter};
        for (;;) {
            int n = RowsOf(m_rectRendered);
            CRect before = m_rectRender;
            int until = (int)std::min<int64_t>(int64_t(m_rectRender.top) + kMinSliceRows - n, m_rectRender.bottom);
            BOOL done = RenderBand(until);
            CRect rows = before;
            if (!CIntRect::IsEmpty(m_rectRender))
                rows.bottom = std::min(rows.bottom, m_rectRender.top);
            CRect rowsImage = UnrotatedRowsToImage(rows);
            if (!CIntRect::IsEmpty(rowsImage))
                UnionInto(m_rectRendered, rowsImage);
            BOOL finished = done || CIntRect::IsEmpty(m_rectRender);
            if (!finished && RowsOf(m_rectRendered) < kMinSliceRows)
                break;
            if (!CIntRect::IsEmpty(m_rectRendered))
                m_pDisplayFilter->DrawBand(&dc, m_ptClientOrigin.x, m_ptClientOrigin.y, &m_rectRendered);
            m_rectRendered.SetRectEmpty();
            if (finished) {
                m_rectRender.SetRectEmpty();
                DrawObjects(&dc);
                break;
            }
        }
    } else if (m_pDisplayFilter->BeginDirect(&dc, image)) {
        struct End {
            CDisplayFilter* p;
            ~End() { p->EndDirect(); }
        } end{m_pDisplayFilter};
        CRect area = GetRenderClientRect();
        CIntRect::Intersect(area, client);
        SetRenderRect(area);
        CRgn clip;
        clip.CreateRectRgn(0, 0, 0, 0);
        clip.CopyRgn(&m_rgnPending);
        clip.OffsetRgn(m_ptClientOrigin);
        dc.SelectClipRgn(&clip, RGN_AND);
        if (RenderBand(m_rectRender.bottom)) {
            m_rectRender.SetRectEmpty();
            DrawObjects(&dc);
            m_rgnPending.SetRectRgn(0, 0, 0, 0);
        }
    }
    return !CIntRect::IsEmpty(m_rectRender);
}

void CPageDisplay::DrawObjects(CDC* pDC)
{
    if (!m_bShowAnnotations || m_pPage == NULL)
        return;
    int n = m_pPage->GetObjectCount();
    for (int i = 0; i < n; ++i)
        m_pPage->GetObject(i)->Draw(this, pDC);
    for (POSITION pos = m_selection.GetHeadPosition(); pos != NULL;)
        static_cast<CAnnotationObject*>(m_selection.GetNext(pos))->DrawHandles(this, pDC);
}

void CPageDisplay::DrawObjectHandles(CAnnotationObject* pObject)
{
    if (m_pView == NULL || !m_bShowAnnotations || m_pView->GetWindow() == NULL)
        return;
    CClientDC dc(m_pView->GetWindow());
    ClipToImage(&dc);
    pObject->DrawHandles(this, &dc);
}

void CPageDisplay::SelectObjects(int i, BOOL bSelect)
{
    if (m_pPage == NULL)
        return;
    int count = m_pPage->GetObjectCount();
    int first = i < 0 ? 0 : i, last = i < 0 ? count - 1 : std::min(i, count - 1);
    for (int k = first; k <= last; ++k) {
        CAnnotationObject* pObject = m_pPage->GetObject(k);
        POSITION found = m_selection.Find(pObject);
        if (bSelect && found == NULL) {
            // From the tail toward the head past every object listed later
            // in the page: the list keeps the page's order.
            POSITION pos = m_selection.GetTailPosition();
            while (pos != NULL) {
                POSITION here = pos;
                CObject* pListed = m_selection.GetPrev(pos);
                int index = -1;
                for (int j = 0; j < count; ++j)
                    if (m_pPage->GetObject(j) == pListed)
                        index = j;
                if (index <= k) {
                    pos = here;
                    break;
                }
            }
            if (pos == NULL)
                m_selection.AddHead(pObject);
            else
                m_selection.InsertAfter(pos, pObject);
            DrawObjectHandles(pObject);
        } else if (!bSelect && found != NULL) {
            m_selection.RemoveAt(found);
            DrawObjectHandles(pObject);
        }
    }
}

BOOL CPageDisplay::IsObjectSelected(int i) const
{
    if (i < 0)
        return !m_selection.IsEmpty();
    if (m_pPage == NULL || i >= m_pPage->GetObjectCount())
        return FALSE;
    return m_selection.Find(m_pPage->GetObject(i)) != NULL;
}

int CPageDisplay::HitTest(CPoint client)
{
    if (!m_bShowAnnotations || m_pPage == NULL)
        return -1;
    int count = m_pPage->GetObjectCount();
    for (int i = count - 1; i >= 0; --i) {
        CAnnotationObject* pObject = m_pPage->GetObject(i);
        if (m_selection.Find(pObject) != NULL && pObject->HitTestHandle(this, client) >= 0)
            return i;
    }
    for (int i = count - 1; i >= 0; --i)
        if (m_pPage->GetObject(i)->HitTest(this, client))
            return i;
    return -1;
}

BOOL CPageDisplay::SetHandleCursor(CPoint client)
{
    if (!m_bShowAnnotations)
        return FALSE;
    for (POSITION pos = m_selection.GetTailPosition(); pos != NULL;) {
        CAnnotationObject* pObject = static_cast<CAnnotationObject*>(m_selection.GetPrev(pos));
        if (pObject->SetHandleCursor(this, pObject->HitTestHandle(this, client)))
            return TRUE;
    }
    return FALSE;
}

BOOL CPageDisplay::RealizePalettes(CDC* pDC, BOOL bBackground, BOOL* pChanged)
{
    if (!m_bShowAnnotations || m_pPage == NULL)
        return FALSE;
    for (int i = m_pPage->GetObjectCount() - 1; i >= 0; --i) {
        CAnnotationObject* pObject = m_pPage->GetObject(i);
        UINT changed = 0;
        if (!pObject->RealizePalette(pDC, bBackground, &changed))
            continue;
        if (changed != 0) {
            pObject->Invalidate(this);
            if (pChanged != NULL)
                *pChanged = TRUE;
        }
        if (!bBackground)
            return TRUE;
    }
    return FALSE;
}
