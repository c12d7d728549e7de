/*
 * Holds the geometry of one displayed page and maps points between document, image, layout and
 * client coordinates. Zoom and rotation determine the image size, which the mappings and
 * rectangles then build on. Layout position and client origin are separate: the first is set from
 * outside, the second is derived from it by UpdateClientOrigin, which must run again after a
 * scroll, a move or a resize before client mappings are right. Changes to zoom, rotation or
 * anti-aliasing discard the display filter along with the record of what has been rendered.
 */
#include "PageDisplay.h"

#include "DataFilter.h"
#include "DisplayFilter.h"
#include "IntRect.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CPageDisplay, CCmdTarget)

BOOL CPageDisplay::s_bBandsUnavailable = FALSE;

BEGIN_MESSAGE_MAP(CPageDisplay, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// Client coordinates the window system can take without wrapping.
const int kClientMin = -16384;
const int kClientMax = 16383;

// The value arrives in 64 bits so that a sum can be formed in full before it is cut; lo must not
// exceed hi.
int ClampInt(int64_t v, int64_t lo, int64_t hi)
{
    return int(std::min(std::max(v, lo), hi));
}

int Clamp32(int64_t v) { return ClampInt(v, INT_MIN, INT_MAX); }

// A rectangle at a position with a size, its far edges held to 32 bits.
CRect RectAt(POINT pt, SIZE size)
{
    return CRect(pt.x, pt.y, Clamp32(int64_t(pt.x) + size.cx), Clamp32(int64_t(pt.y) + size.cy));
}

}  // namespace

CPageDisplay::CPageDisplay(CDisplayPage* pPage, CDisplayView* pView)
    : m_pView(pView), m_pPage(pPage), m_ptPosition(8192, 8192), m_sizeImage(0, 0),
      m_ptClientOrigin(0, 0), m_nRotation(0), m_bActive(FALSE), m_bReverse(FALSE),
      m_bSelected(FALSE), m_bAntiAlias(FALSE), m_bShowAnnotations(FALSE), m_zoom(1, 1),
      m_sizeMargin(5, 5), m_sizeShadow(2, 2), m_selection(10), m_pSource(NULL),
      m_pDisplayFilter(NULL), m_bSourceFailed(FALSE), m_nLineRowsNum(0), m_nLineRowsDen(0)
{
#ifdef _WIN32
    // The region must exist before SetZoom below, which ends in ResetRendering and empties it.
    m_rgnPending.CreateRectRgn(0, 0, 0, 0);
#endif
    CZoomRatio zoom = m_zoom;
    // Without a view, as for a page drawn off screen, the defaults above stay in force, with a
    // zoom of 1/1.
    if (pView != NULL) {
        m_sizeMargin = pView->GetFrameMargin();
        m_sizeShadow = pView->GetShadowSize();
        m_bReverse = pView->GetReverse();
        m_bAntiAlias = pView->GetAntiAlias();
        m_bShowAnnotations = pView->GetShowAnnotations();
        zoom = pView->GetZoom();
    }
    SetZoom(zoom.m_nNum, zoom.m_nDen);
}

CPageDisplay::~CPageDisplay()
{
    delete m_pSource;
    delete m_pDisplayFilter;
}

CPageDisplay* CPageDisplay::Clone(CDisplayPage* pPage, CDisplayView* pView) const
{
    // The source and filter are not shared, because each display deletes its own. Position, object
    // selection and source resolution are not carried over either.
    CPageDisplay* pClone = new CPageDisplay(pPage, pView);
    pClone->SetZoom(m_zoom.m_nNum, m_zoom.m_nDen);
    pClone->SetRotation(m_nRotation);
    pClone->m_bReverse = m_bReverse;
    pClone->m_bActive = m_bActive;
    pClone->m_bSelected = m_bSelected;
    pClone->m_bAntiAlias = m_bAntiAlias;
    pClone->m_bShowAnnotations = m_bShowAnnotations;
    return pClone;
}

void CPageDisplay::SetZoom(int num, int den)
{
    m_zoom = CZoomRatio(num, den);
    CSize page = m_pPage != NULL ? m_pPage->GetPageSize(0) : CSize(0, 0);
    CSize scaled(ScaleInt(page.cx, m_zoom), ScaleInt(page.cy, m_zoom));
    // Scaling starts from the unrotated page, and odd quarter turns swap the sides. A 1728 x 2200
    // page at 1/2 gives 864 x 1100, or 1100 x 864 with rotation 1.
    m_sizeImage = (m_nRotation & 1) ? CSize(scaled.cy, scaled.cx) : scaled;
    DiscardDisplayFilter();
}

void CPageDisplay::SetRotation(int rotation)
{
    // Only a change between even and odd turns swaps the sides; going from 0 to 2 keeps them.
    if ((rotation & 1) != (m_nRotation & 1))
        std::swap(m_sizeImage.cx, m_sizeImage.cy);
    // The mask wraps whole turns in both directions: 5 becomes 1 and -1 becomes 3.
    m_nRotation = rotation & 3;
    DiscardDisplayFilter();
}

void CPageDisplay::SetActive(BOOL bActive)
{
    // The negations compare truth values, so two different nonzero values do not cause a repaint.
    if (!bActive != !m_bActive) {
        m_bActive = bActive;
        InvalidateFrame();
    }
}

void CPageDisplay::SetSelected(BOOL bSelected)
{
    if (!bSelected != !m_bSelected) {
        m_bSelected = bSelected;
        InvalidateFrame();
    }
}

void CPageDisplay::SetAntiAlias(BOOL bAntiAlias)
{
    if (!bAntiAlias != !m_bAntiAlias) {
        m_bAntiAlias = bAntiAlias;
        Invalidate();
        // The filter's kind depends on anti-aliasing, so the old one cannot serve the new setting.
        DiscardDisplayFilter();
    }
}

void CPageDisplay::SetShowAnnotations(BOOL bShow)
{
    if (!bShow != !m_bShowAnnotations) {
        m_bShowAnnotations = bShow;
        Invalidate();
    }
}

void CPageDisplay::DiscardDisplayFilter()
{
    delete m_pDisplayFilter;
    m_pDisplayFilter = NULL;
    // The render rectangles and the pending region describe work done with the filter just
    // deleted, so they must not outlive it.
    ResetRendering();
}

void CPageDisplay::ResetRendering()
{
    m_rectRender.SetRectEmpty();
    m_rectRendered.SetRectEmpty();
#ifdef _WIN32
    m_rgnPending.SetRectRgn(0, 0, 0, 0);
#endif
}

void CPageDisplay::SetSource(CDataFilter* pSource)
{
    // Setting the same pointer again must not delete the object being kept. The display owns what
    // it is given, and NULL just releases the old one.
    if (pSource != m_pSource)
        delete m_pSource;
    m_pSource = pSource;
}

void CPageDisplay::SetDisplayFilter(CDisplayFilter* pFilter)
{
    if (pFilter != m_pDisplayFilter)
        delete m_pDisplayFilter;
    m_pDisplayFilter = pFilter;
}

void CPageDisplay::SetSourceResolution(CSize dpi)
{
    if (dpi.cx > 0 && dpi.cy > 0) {
        // At 300 x 200 this keeps 300/200, so a source line covers one and a half document rows.
        m_nLineRowsNum = dpi.cx;
        m_nLineRowsDen = dpi.cy;
    } else {
        m_nLineRowsNum = m_nLineRowsDen = 0;
    }
}

CZoomRatio CPageDisplay::GetFitWidthZoom(int available) const
{
    CSize page = m_pPage != NULL ? m_pPage->GetPageSize(0) : CSize(0, 0);
    // On an odd quarter turn the page's height runs across the window. For 864 pixels, a 1728 x
    // 2200 page gets 864/1728 upright and 864/2200 turned. A missing or empty page gives 1/1 and
    // avoids a zero denominator.
    int d = (m_nRotation & 1) ? page.cy : page.cx;
    return d > 0 ? CZoomRatio(available, d) : CZoomRatio(1, 1);
}

CZoomRatio CPageDisplay::GetFitHeightZoom(int available) const
{
    CSize page = m_pPage != NULL ? m_pPage->GetPageSize(0) : CSize(0, 0);
    int d = (m_nRotation & 1) ? page.cx : page.cy;
    return d > 0 ? CZoomRatio(available, d) : CZoomRatio(1, 1);
}

CRect CPageDisplay::GetLayoutRect() const
{
    return RectAt(m_ptPosition, m_sizeImage);
}

BOOL CPageDisplay::IntersectsLayoutRect(const RECT& rect) const
{
    return CIntRect::Overlaps(GetLayoutRect(), rect);
}

BOOL CPageDisplay::FrameIntersectsLayoutRect(const RECT& rect) const
{
    CRect frame(Clamp32(int64_t(m_ptPosition.x) - m_sizeMargin.cx),
                Clamp32(int64_t(m_ptPosition.y) - m_sizeMargin.cy),
                Clamp32(int64_t(m_ptPosition.x) + m_sizeImage.cx + m_sizeMargin.cx),
                Clamp32(int64_t(m_ptPosition.y) + m_sizeImage.cy + m_sizeMargin.cy));
    return CIntRect::Overlaps(frame, rect);
}

CRect CPageDisplay::GetClientImageRect() const
{
    return RectAt(m_ptClientOrigin, m_sizeImage);
}

BOOL CPageDisplay::PtInImage(POINT point) const
{
    return GetClientImageRect().PtInRect(point);
}

BOOL CPageDisplay::IntersectsClientRect(const RECT& rect) const
{
    CRect r = GetClientImageRect();
    // Intersect may alter its first rectangle, which is only a local copy here.
    return CIntRect::Intersect(r, rect);
}

BOOL CPageDisplay::UpdateClientOrigin(POINT scroll, const RECT& client)
{
    // A layout position of 8192 with a scroll of 8000 puts the page at 192 from the client's left
    // edge. The difference is taken in 64 bits, and each edge is clamped separately, so a huge
    // page keeps a usable rectangle even when its far edge is out of range.
    int64_t x = int64_t(m_ptPosition.x) - scroll.x;
    int64_t y = int64_t(m_ptPosition.y) - scroll.y;
    CRect r(ClampInt(x, kClientMin, kClientMax), ClampInt(y, kClientMin, kClientMax),
            ClampInt(x + m_sizeImage.cx, kClientMin, kClientMax),
            ClampInt(y + m_sizeImage.cy, kClientMin, kClientMax));
    CIntRect::Offset(r, client.left, client.top);
    // The origin is taken before the margin is added: it marks the image's corner, while the
    // visibility test below includes the frame.
    m_ptClientOrigin = r.TopLeft();
    CIntRect::Inflate(r, m_sizeMargin);
    return CIntRect::Intersect(r, client);
}

#ifdef _WIN32
void CPageDisplay::ClipToImage(CDC* pDC) const
{
    pDC->IntersectClipRect(GetClientImageRect());
}
#endif

void CPageDisplay::Invalidate()
{
    if (m_pView == NULL)
        return;
    CRect r = GetClientImageRect();
    CIntRect::Inflate(r, m_sizeMargin);
    m_pView->InvalidateRect(r, TRUE);
}

void CPageDisplay::InvalidateFrame()
{
    if (m_pView == NULL)
        return;
    CRect r = GetClientImageRect();
    CIntRect::Inflate(r, m_sizeMargin);
    int mx = m_sizeMargin.cx, my = m_sizeMargin.cy;
    // Four strips cover just the margin, so a change of selection or active state does not repaint
    // the page image.
    m_pView->InvalidateRect(CRect(r.left, r.top, r.right, r.top + my), TRUE);
    m_pView->InvalidateRect(CRect(r.left, r.top, r.left + mx, r.bottom), TRUE);
    m_pView->InvalidateRect(CRect(r.left, r.bottom - my, r.right, r.bottom), TRUE);
    m_pView->InvalidateRect(CRect(r.right - mx, r.top, r.right, r.bottom), TRUE);
}

CPoint CPageDisplay::DocToImage(int x, int y) const
{
    CPoint p(ScaleInt(x, m_zoom), ScaleInt(y, m_zoom));
    int w = m_sizeImage.cx, h = m_sizeImage.cy;
    switch (m_nRotation) {
    // Pixels run from 0 to w - 1, hence the extra 1. At zoom 1/1 with an image 100 wide, document
    // point (10,20) lands on (79,10), a quarter turn clockwise.
    case 1: return CPoint(Clamp32(int64_t(w) - p.y - 1), p.x);
    case 2: return CPoint(Clamp32(int64_t(w) - p.x - 1), Clamp32(int64_t(h) - p.y - 1));
    case 3: return CPoint(p.y, Clamp32(int64_t(h) - p.x - 1));
    default: return p;
    }
}

CPoint CPageDisplay::ImageToDoc(POINT q) const
{
    // The rotation is undone first and the zoom second, the reverse of DocToImage. With the same
    // 100-wide image, (79,10) gives y = 100 - 79 - 1 = 20 and returns to (10,20). Zooming out
    // merges document pixels, so the way back is not always exact.
    int w = m_sizeImage.cx, h = m_sizeImage.cy;
    CPoint u;
    switch (m_nRotation) {
    case 1: u = CPoint(q.y, Clamp32(int64_t(w) - q.x - 1)); break;
    case 2: u = CPoint(Clamp32(int64_t(w) - q.x - 1), Clamp32(int64_t(h) - q.y - 1)); break;
    case 3: u = CPoint(Clamp32(int64_t(h) - q.y - 1), q.x); break;
    default: u = CPoint(q.x, q.y); break;
    }
    return UnscalePoint(u, m_zoom);
}

CPoint CPageDisplay::DocToClient(int x, int y) const
{
    CPoint p = DocToImage(x, y);
    return CPoint(Clamp32(int64_t(p.x) + m_ptClientOrigin.x), Clamp32(int64_t(p.y) + m_ptClientOrigin.y));
}

CRect CPageDisplay::DocRectToClient(const RECT& rect) const
{
    return CRect(DocToClient(rect.left, rect.top), DocToClient(rect.right, rect.bottom));
}

CPoint CPageDisplay::DocToClientUnzoomed(int x, int y) const
{
    CSize page = m_pPage != NULL ? m_pPage->GetPageSize(0) : CSize(0, 0);
    // The turn uses the page's own size, not the zoomed image's, since these points stay at
    // document scale. Only the client origin is shared with DocToClient.
    int64_t cx = page.cx, cy = page.cy;
    int64_t ux, uy;
    switch (m_nRotation) {
    case 1: ux = cy - y - 1; uy = x; break;
    case 2: ux = cx - x - 1; uy = cy - y - 1; break;
    case 3: ux = y; uy = cx - x - 1; break;
    default: ux = x; uy = y; break;
    }
    return CPoint(Clamp32(ux + m_ptClientOrigin.x), Clamp32(uy + m_ptClientOrigin.y));
}

CPoint CPageDisplay::DocToLayout(int x, int y) const
{
    CPoint p = DocToImage(x, y);
    return CPoint(Clamp32(int64_t(p.x) + m_ptPosition.x), Clamp32(int64_t(p.y) + m_ptPosition.y));
}

CRect CPageDisplay::DocRectToLayout(const RECT& rect) const
{
    return CRect(DocToLayout(rect.left, rect.top), DocToLayout(rect.right, rect.bottom));
}

CPoint CPageDisplay::LayoutToDoc(POINT layout) const
{
    CPoint q(Clamp32(int64_t(layout.x) - m_ptPosition.x), Clamp32(int64_t(layout.y) - m_ptPosition.y));
    return ImageToDoc(q);
}

CRect CPageDisplay::LayoutRectToDoc(const RECT& rect) const
{
    return CRect(LayoutToDoc(CPoint(rect.left, rect.top)), LayoutToDoc(CPoint(rect.right, rect.bottom)));
}

CPoint CPageDisplay::ClientPointToDoc(POINT client) const
{
    // With no view there is no scrolling to undo, so client coordinates are taken as layout
    // coordinates.
    CPoint logical = m_pView != NULL ? m_pView->ClientToLogical(client) : CPoint(client.x, client.y);
    return LayoutToDoc(logical);
}

CPoint CPageDisplay::ClientToDoc() const
{
    CPoint logical = m_pView != NULL ? m_pView->ClientToLogical(CPoint(0, 0)) : CPoint(0, 0);
    CPoint q(Clamp32(int64_t(logical.x) - m_ptPosition.x), Clamp32(int64_t(logical.y) - m_ptPosition.y));
    int w = m_sizeImage.cx, h = m_sizeImage.cy;
    int64_t x, y;
    switch (m_nRotation) {
    case 1: x = q.y; y = int64_t(w) - q.x - 1; break;
    case 2: x = int64_t(w) - q.x - 1; y = int64_t(h) - q.y - 1; break;
    case 3: x = int64_t(h) - q.y - 1; y = q.x; break;
    default: x = q.x; y = q.y; break;
    }
    // The unrotated extent: W x H for even rotations, H x W for odd ones.
    int ux = (m_nRotation & 1) ? h : w, uy = (m_nRotation & 1) ? w : h;
    // Clamping comes before the zoom is undone, while the point and the extent are both in zoomed
    // pixels. When the window starts 5 pixels left of an upright page, x = -5 becomes 0. The inner
    // max keeps the upper limit from falling below the lower one.
    return CPoint(UnscaleInt(ClampInt(x, 0, std::max(ux, 0)), m_zoom),
                  UnscaleInt(ClampInt(y, 0, std::max(uy, 0)), m_zoom));
}
