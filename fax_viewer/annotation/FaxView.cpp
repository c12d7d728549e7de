/*
 * Shows a document's pages as page displays in one scrolled window and keeps them in step with the
 * document, the zoom and the window size. Changes of zoom, rotation or window size reach OnUpdate
 * with hint 0, which runs RecalcLayout to flow the pages, size the scroll bars and restore the
 * scroll position. Page hints change just the display list, while object hints clear selections
 * and repaint. Positions come as scroll units, layout pixels or client pixels, and m_sizeScale
 * links the first two. Drawing, idle rendering and palette work then start from the displays found
 * to be in view.
 */
#include "FaxView.h"

#include "AnnotationObject.h"
#include "DisplayFilter.h"
#include "FaxDoc.h"
#include "FaxDocHint.h"
#include "FaxPage.h"
#include "FaxViewerApp.h"
#include "IntRect.h"
#include "ObjectHint.h"
#include "PageDisplay.h"
#include "ViewLayout.h"

#include <algorithm>
#include <climits>
#include <cstring>

IMPLEMENT_DYNCREATE(CFaxView, CScrollView)

int CFaxView::s_nCheckFitDepth = 0;

namespace {

// Relayouts in a row before scroll bars that keep coming and going are
// left as they are.
const int kMaxRelayouts = 8;

const UINT kToolSelect = 32790;

// Gives NULL when there is no application object or it is of another class, so callers test the
// result before use.
CFaxViewerApp* ViewerApp() { return dynamic_cast<CFaxViewerApp*>(AfxGetApp()); }

}  // namespace

CFaxView::CFaxView()
    : m_bFirstPageOnly(FALSE), m_bNoFrame(FALSE), m_bNoScroll(FALSE), m_nCurrentTool(kToolSelect),
      m_bAntiAlias(FALSE), m_bShowAnnotations(FALSE), m_bThumbnails(FALSE), m_bReverse(FALSE), m_nCurrentPage(0),
      m_sizeGap(16, 16), m_sizeMargin(5, 5), m_sizeShadow(2, 2), m_sizeScale(1, 1), m_zoom(0, 1),
      m_zoomSaved(0, 1), m_sizeLayout(0, 0), m_sizeScroll(0, 0), m_nPaletteLock(0), m_bPalettePending(FALSE),
      m_nLineWidth(1), m_bNoFill(TRUE), m_bNoLine(FALSE), m_crLine(RGB(0, 0, 0)), m_crFill(RGB(255, 255, 255)),
      m_crText(RGB(0, 0, 0)), m_nPointSize(12), m_hFillBrush(NULL), m_nSizeMode(0), m_bTransparent(FALSE),
      m_crTransparent(RGB(255, 255, 255)), m_bHighlightReverse(FALSE), m_crHighlight(RGB(255, 255, 0)),
      m_nClipboardFormat(0)
{
    // Values that hold also when the application's defaults are not taken
    // (noframe): those of the application's own defaults.
    std::memset(&m_font, 0, sizeof m_font);
    // The memset above leaves the other fields zero; only the face, the weight and the height
    // computed next differ from that.
    std::strcpy(m_font.lfFaceName, "Arial");
    m_font.lfWeight = FW_NORMAL;
    SetDefaultFontHeight();
    // These two switches are read here rather than in OnCreate, because OnCreate already needs
    // m_bNoFrame to decide whether the other settings are taken.
    if (CFaxViewerApp* pApp = ViewerApp()) {
        m_bFirstPageOnly = pApp->IsFirstPageOnly();
        m_bNoFrame = pApp->m_bNoFrame;
    }
    // First-page mode fixes anti-aliasing on and narrows the gaps. TakeApplicationSettings leaves
    // m_bAntiAlias alone in this mode, so the choice survives window creation.
    if (m_bFirstPageOnly) {
        m_bAntiAlias = TRUE;
        m_sizeGap = CSize(5, 5);
    }
}

CFaxView::~CFaxView()
{
    DeleteDisplays();
    if (m_hFillBrush != NULL)
        ::DeleteObject(m_hFillBrush);
}

// Returns NULL while no document is attached or when it is of another class; every use in this
// view allows for that.
CFaxDoc* CFaxView::GetDocument() const { return dynamic_cast<CFaxDoc*>(m_pDocument); }

// Turns points into font units at 204 to the inch: 12 points give 12 * 204 / 72 = 34, stored as
// -34. The negative sign makes GDI match the character height instead of the cell height. Must run
// again whenever m_nPointSize changes.
void CFaxView::SetDefaultFontHeight() { m_font.lfHeight = -MulDiv(m_nPointSize, 204, 72); }

// The array holds plain pointers that the view owns, so each display is deleted before the array
// is emptied. Calling it on an empty list does nothing, which lets OnInitialUpdate and the
// destructor share it.
void CFaxView::DeleteDisplays()
{
    for (int i = 0; i < m_displays.GetSize(); ++i)
        delete static_cast<CPageDisplay*>(m_displays[i]);
    m_displays.RemoveAll();
}

// The caller takes ownership, normally by adding the result to m_displays. Without a document the
// display is made with a NULL page.
CPageDisplay* CFaxView::NewPageDisplay(int i)
{
    CFaxDoc* pDoc = GetDocument();
    return new CPageDisplay(pDoc != NULL ? pDoc->GetPage(i) : NULL, this);
}

BOOL CFaxView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CLIPCHILDREN is forced on so that the view's own painting does not run over child
    // windows.
    return CScrollView::Create(lpszClassName, lpszWindowName, dwStyle | WS_CLIPCHILDREN, rect, pParentWnd, nID,
                               pContext);
}

// Copies the application's defaults into the view and leaves the constructor's values in place
// when there is no such application. Only members are set here; no display exists yet, so
// OnInitialUpdate hands zoom, thumbnails and anti-aliasing on later.
void CFaxView::TakeApplicationSettings()
{
    CFaxViewerApp* pApp = ViewerApp();
    if (pApp == NULL)
        return;
    AnnotationDefaults d = pApp->GetAnnotationDefaults();
    m_nLineWidth = d.nLineWidth;
    m_crLine = d.crLine;
    m_crFill = d.crFill;
    m_bNoFill = d.bNoFill;
    m_bNoLine = d.bNoLine;
    m_font = d.lfFont;
    m_nPointSize = d.nPointSize;
    m_crText = d.crText;
    m_nSizeMode = d.nBitmapSizing;
    m_bTransparent = d.bTransparentBitmap;
    m_crTransparent = d.crTransparent;
    m_crHighlight = d.crHighlight;
    m_bHighlightReverse = d.bReverseHighlight;
    // The font just copied brings its own height, so it is recomputed from the point size that
    // came with it.
    SetDefaultFontHeight();
    int num, den;
    pApp->GetZoom(num, den);
    // Both zooms start equal, because CheckFit reads m_zoomSaved instead of m_zoom when thumbnails
    // are on from the start.
    m_zoom = m_zoomSaved = CZoomRatio(num, den);
    CDisplayFilter::SetFastScreenUpdate(pApp->GetFastScreenUpdate());
    if (!m_bFirstPageOnly)
        m_bAntiAlias = pApp->GetAntiAlias();
    m_nClipboardFormat = pApp->GetClipboardFormat();
    m_bThumbnails = pApp->GetThumbnails();
}

int CFaxView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CScrollView::OnCreate(lpcs) == -1)
        return -1;
    if (!m_bNoFrame)
        TakeApplicationSettings();
    // Made after the settings are taken, since the brush has to carry the final fill colour. The
    // destructor deletes it.
    m_hFillBrush = ::CreateSolidBrush(m_crFill);
    return 0;
}

// Rebuilds all displays from the document and may run again for a new one. The displays must exist
// before CheckFit can zoom them, and the page-wide flags are pushed to them after that.
void CFaxView::OnInitialUpdate()
{
    DeleteDisplays();
    Invalidate();
    m_nCurrentPage = 0;
    // The base class version takes scroll units, and zero is the same place under any scale.
    CScrollView::ScrollToPosition(CPoint(0, 0));
    CFaxDoc* pDoc = GetDocument();
    int n = pDoc != NULL ? pDoc->GetPageCount() : 0;
    // First-page mode caps the count at one, while an empty document stays at zero.
    if (m_bFirstPageOnly)
        n = std::min(n, 1);
    for (int i = 0; i < n; ++i)
        m_displays.Add(NewPageDisplay(i));
    // Forced, because the new displays have not been given the view's zoom even where m_zoom
    // itself is unchanged.
    CheckFit(TRUE);
    // SetReverse returns at once when the value is unchanged. Clearing the flag first makes the
    // call reach the new displays; the two blocks below use the same step.
    if (m_bReverse) {
        m_bReverse = FALSE;
        SetReverse(TRUE);
    }
    if (m_bShowAnnotations) {
        m_bShowAnnotations = FALSE;
        SetShowAnnotations(TRUE);
    }
    if (m_bAntiAlias) {
        m_bAntiAlias = FALSE;
        SetAntiAlias(TRUE);
    }
    CScrollView::OnInitialUpdate();
}

void CFaxView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // Hint 0 takes the default branch of OnUpdate and so flows the pages again for the new width.
    OnUpdate(NULL, 0, NULL);
}

// While an object is edited in place its edit control keeps the keyboard, so focus arriving at the
// view is passed on and the base class is not told.
void CFaxView::OnSetFocus(CWnd* pOldWnd)
{
    CFaxDoc* pDoc = GetDocument();
    CAnnotationObject* pEdit = pDoc != NULL ? pDoc->GetEditObject() : NULL;
    if (pEdit != NULL && pEdit->GetEditCtrl() != NULL) {
        pEdit->GetEditCtrl()->SetFocus();
        return;
    }
    CScrollView::OnSetFocus(pOldWnd);
}

// ---- layout -------------------------------------------------------------

BOOL CFaxView::LayoutPages(CSize client, CSize& scrollSize)
{
    // Measures all displays, flows them into the client width and stores their positions. It
    // touches no scroll bar; the caller does that with scrollSize and learns from the result
    // whether that size changed.
    std::vector<CSize> sizes;
    for (int i = 0; i < m_displays.GetSize(); ++i)
        sizes.push_back(static_cast<CPageDisplay*>(m_displays[i])->GetImageSize());
    std::vector<CPoint> positions;
    m_sizeLayout = CViewLayout::FlowPages(sizes, client.cx, m_sizeGap, positions);
    for (size_t i = 0; i < positions.size(); ++i)
        static_cast<CPageDisplay*>(m_displays[int(i)])->SetPosition(positions[i].x, positions[i].y);
    int rx, ry;
    m_sizeScale.cx = CViewLayout::ScrollScale(m_sizeLayout.cx, client.cx, rx);
    m_sizeScale.cy = CViewLayout::ScrollScale(m_sizeLayout.cy, client.cy, ry);
    // The scroll size is the range in scroll units plus the client size, so the bar's limit comes
    // back to the range: a range of 500 with a client of 600 gives 1100, and 1100 - 600 = 500. The
    // sum is done in 64 bits and capped at INT_MAX.
    CSize wanted((int)std::min<int64_t>(int64_t(rx) + client.cx, INT_MAX),
                 (int)std::min<int64_t>(int64_t(ry) + client.cy, INT_MAX));
    if (wanted == scrollSize)
        return FALSE;
    scrollSize = wanted;
    return TRUE;
}

// Setting the sizes can show or hide scroll bars and thereby change the client area. TRUE means
// that happened and client now holds the new size, so the pages have to be flowed again.
BOOL CFaxView::UpdateScrollSizes(CSize total, CSize& client)
{
    if (m_bNoScroll) {
        SetScrollSizes(MM_TEXT, CSize(0, 0), sizeDefault, sizeDefault);
    } else {
        SetScrollSizes(MM_TEXT, total, CViewLayout::PageSize(client, m_sizeScale),
                       CViewLayout::LineSize(m_sizeScale));
    }
    CRect rect;
    GetClientRect(rect);
    CSize now(rect.Width(), rect.Height());
    if (now == client)
        return FALSE;
    client = now;
    return TRUE;
}

// Flows pages and sets scroll bars in turn until the client area stays the same. Returns FALSE
// after a refit, because SetZoom inside CheckFit has already come back here through OnUpdate for a
// full layout; otherwise TRUE asks the caller to repaint.
BOOL CFaxView::RecalcLayout()
{
    if (CheckFit(FALSE))
        return FALSE;
    // Taken in layout pixels before the scale can change, and turned back into units afterwards.
    // Unit 50 at scale 2 is pixel 100, which at scale 4 becomes unit 25.
    CPoint pos = GetScrollPosition();
    // Any earlier layout counts as a change, since pages can move or turn while the total size
    // stays equal.
    BOOL changed = m_sizeScroll.cx > 0 || m_sizeScroll.cy > 0;
    CSize client, sizeSb;
    GetTrueClientSize(client, sizeSb);
    changed |= LayoutPages(client, m_sizeScroll);
    // A width of 1 first lets the vertical bar settle without a horizontal one. If that changes
    // the client, the pages are flowed again for the new width before the real width is set; if
    // not, the next call sets it.
    BOOL clientChanged = UpdateScrollSizes(CSize(1, m_sizeScroll.cy), client);
    if (!clientChanged)
        clientChanged = UpdateScrollSizes(m_sizeScroll, client);
    // Scroll bars that come and go with every layout would never settle.
    for (int round = 0; clientChanged && round < kMaxRelayouts; ++round) {
        changed |= LayoutPages(client, m_sizeScroll);
        clientChanged = UpdateScrollSizes(m_sizeScroll, client);
    }
    ScrollToPosition(pos);
    return changed;
}

// Fits the first page to the width when no zoom is set, and at every layout in no-frame mode; with
// bForce it applies the present zoom afresh. Returns TRUE when it set a zoom.
BOOL CFaxView::CheckFit(BOOL bForce)
{
    // SetZoom leads back here through OnUpdate and RecalcLayout. The nested call has to answer
    // FALSE so that the layout is carried out; in no-frame mode it would otherwise fit again
    // without end.
    if (s_nCheckFitDepth > 0)
        return FALSE;
    // The destructor lowers the count on every way out, exceptions included.
    struct Depth {
        Depth() { ++s_nCheckFitDepth; }
        ~Depth() { --s_nCheckFitDepth; }
    } depth;
    // In thumbnail mode m_zoom holds the small step, so the zoom to judge and restore is the saved
    // one.
    CZoomRatio z = m_bThumbnails ? m_zoomSaved : m_zoom;
    BOOL result = FALSE;
    if (m_displays.GetSize() > 0 && (CViewLayout::IsUnset(z) || m_bNoFrame)) {
        // Unsetting m_zoom keeps SetZoom from returning early when the fitted ratio equals the old
        // one.
        m_zoom = CZoomRatio(0, 1);
        FitWidth(0);
        result = TRUE;
    } else if (bForce) {
        m_zoom = CZoomRatio(0, 1);
        SetZoom(z);
        result = TRUE;
    }
    // The normal zoom is now in place. Switching thumbnails off and on again saves that zoom and
    // then applies the small step.
    if (result && m_bThumbnails) {
        m_bThumbnails = FALSE;
        SetThumbnails(TRUE);
    }
    return result;
}

// ---- zoom and page-wide settings ------------------------------------------

void CFaxView::SetZoom(CZoomRatio z)
{
    // The clamped ratio is compared and stored, so a request beyond the limits does nothing once
    // the limit is reached.
    z = CViewLayout::ClampZoom(z);
    if (z == m_zoom && (CViewLayout::IsUnset(z) == CViewLayout::IsUnset(m_zoom)))
        return;
    // Layout and GoToPage both ask for a palette update; the lock folds them into one at the end.
    LockPaletteUpdate();
    // Asked before the displays change size, because afterwards another page may be in view. With
    // -1 the GoToPage below does not scroll.
    int current = GetCurrentPage();
    for (int i = 0; i < m_displays.GetSize(); ++i)
        static_cast<CPageDisplay*>(m_displays[i])->SetZoom(z.m_nNum, z.m_nDen);
    m_zoom = z;
    OnCancelEdit();
    OnUpdate(NULL, 0, NULL);
    GoToPage(current, FALSE);
    UnlockPaletteUpdate();
}

// Leaves one gap on each side of the page. With a client of 800, a bar of 16 and gaps of 16 the
// page gets 800 - 16 - 32 = 752 pixels. A missing page changes nothing.
void CFaxView::FitWidth(int i)
{
    CPageDisplay* pDisplay = GetPageDisplay(i);
    if (pDisplay == NULL)
        return;
    CSize client, sizeSb;
    BOOL room = GetTrueClientSize(client, sizeSb);
    int width = client.cx;
    // Room for the vertical bar is set aside in advance, so its appearance does not make the
    // fitted page too wide. First-page mode uses the full width.
    if (room && !m_bFirstPageOnly)
        width -= sizeSb.cx;
    int w = width - 2 * m_sizeGap.cx;
    // A very small window would give a zero or negative width, so the gap size is the least that
    // is asked for.
    if (w <= m_sizeGap.cx)
        w = m_sizeGap.cx;
    SetZoom(pDisplay->GetFitWidthZoom(w));
}

void CFaxView::FitHeight(int i)
{
    CPageDisplay* pDisplay = GetPageDisplay(i);
    if (pDisplay == NULL)
        return;
    CSize client, sizeSb;
    GetTrueClientSize(client, sizeSb);
    int h = client.cy - 2 * m_sizeGap.cy;
    if (h <= m_sizeGap.cy)
        h = m_sizeGap.cy;
    SetZoom(pDisplay->GetFitHeightZoom(h));
}

void CFaxView::SetThumbnails(BOOL bThumbnails)
{
    if (bThumbnails == m_bThumbnails)
        return;
    if (bThumbnails) {
        // Saved before SetZoom overwrites m_zoom; leaving thumbnail mode returns to this value.
        m_zoomSaved = m_zoom;
        SetZoom(CViewLayout::ZoomStep(0));
    } else {
        SetZoom(m_zoomSaved);
    }
    m_bThumbnails = bThumbnails;
}

void CFaxView::RotatePages(int n)
{
    if (n == 0)
        return;
    for (int i = 0; i < m_displays.GetSize(); ++i) {
        CPageDisplay* p = static_cast<CPageDisplay*>(m_displays[i]);
        // The turn is relative, so pages with different rotations keep their difference. The sizes
        // can change with it, hence the new layout below.
        p->SetRotation(p->GetRotation() + n);
    }
    OnCancelEdit();
    OnUpdate(NULL, 0, NULL);
}

void CFaxView::SetReverse(BOOL bReverse)
{
    if (bReverse == m_bReverse)
        return;
    for (int i = 0; i < m_displays.GetSize(); ++i)
        static_cast<CPageDisplay*>(m_displays[i])->SetReverse(bReverse);
    m_bReverse = bReverse;
    if (m_hWnd != NULL)
        Invalidate();
}

void CFaxView::SetShowAnnotations(BOOL bShow)
{
    if (bShow == m_bShowAnnotations)
        return;
    for (int i = 0; i < m_displays.GetSize(); ++i)
        static_cast<CPageDisplay*>(m_displays[i])->SetShowAnnotations(bShow);
    m_bShowAnnotations = bShow;
    OnCancelEdit();
}

void CFaxView::SetAntiAlias(BOOL bAntiAlias)
{
    if (bAntiAlias == m_bAntiAlias)
        return;
    for (int i = 0; i < m_displays.GetSize(); ++i)
        static_cast<CPageDisplay*>(m_displays[i])->SetAntiAlias(bAntiAlias);
    m_bAntiAlias = bAntiAlias;
}

int CFaxView::GetCurrentRotation() const
{
    CPageDisplay* p = GetPageDisplay(m_nCurrentPage);
    return p != NULL ? p->GetRotation() : 0;
}

// ---- pages ----------------------------------------------------------------

CPageDisplay* CFaxView::GetPageDisplay(int i) const
{
    if (i < 0 || i >= m_displays.GetSize())
        return NULL;
    return static_cast<CPageDisplay*>(m_displays[i]);
}

// Gives the display only when it is in view, and passes it the present scroll position and client
// area on the way. Code that draws or tests against the window should fetch displays here, not
// through GetPageDisplay.
CPageDisplay* CFaxView::GetVisiblePageDisplay(int i)
{
    CPageDisplay* p = GetPageDisplay(i);
    if (p == NULL || m_hWnd == NULL)
        return NULL;
    CRect client;
    GetClientRect(client);
    return p->UpdateClientOrigin(GetScrollPosition(), client) ? p : NULL;
}

BOOL CFaxView::GetVisiblePageRange(int& first, int& last)
{
    // With nothing in view the range stays 0 to -1, so a loop over it does not run. A page inside
    // the range may itself be out of view, which is why callers check each one again.
    first = 0;
    last = -1;
    for (int i = 0; i < m_displays.GetSize(); ++i) {
        if (GetVisiblePageDisplay(i) == NULL)
            continue;
        if (last < 0)
            first = i;
        last = i;
    }
    return last >= 0;
}

// Prefers the stored page while it is in view, then the first selected page in view, then the
// first page in view. Returns -1 if there is none. Without a window the stored index is given if
// it is not past the end.
int CFaxView::GetCurrentPage()
{
    if (m_hWnd == NULL)
        return m_nCurrentPage < m_displays.GetSize() ? m_nCurrentPage : -1;
    CRect client;
    GetClientRect(client);
    CPageDisplay* p = GetVisiblePageDisplay(m_nCurrentPage);
    if (p != NULL && p->IntersectsClientRect(client))
        return m_nCurrentPage;
    int first, last;
    if (!GetVisiblePageRange(first, last))
        return -1;
    for (int i = first; i <= last; ++i) {
        p = GetVisiblePageDisplay(i);
        if (p != NULL && p->IsSelected() && p->IntersectsClientRect(client))
            return i;
    }
    for (int i = first; i <= last; ++i) {
        p = GetVisiblePageDisplay(i);
        if (p != NULL && p->IntersectsClientRect(client))
            return i;
    }
    return -1;
}

// An index past the end becomes the last page and a negative one means no current page. The old
// display is made inactive before the new one is made active, so setting the same page again
// leaves it active.
void CFaxView::SetCurrentPage(int i)
{
    if (i >= m_displays.GetSize())
        i = int(m_displays.GetSize()) - 1;
    if (CPageDisplay* pOld = GetPageDisplay(m_nCurrentPage))
        pOld->SetActive(FALSE);
    if (CPageDisplay* pNew = GetPageDisplay(i))
        pNew->SetActive(TRUE);
    m_nCurrentPage = i < 0 ? -1 : i;
}

void CFaxView::GoToPage(int i, BOOL bReset)
{
    CPageDisplay* p = GetPageDisplay(i);
    if (p != NULL) {
        // Adding the scale less one rounds the later division up. For a left edge of 116, a gap of
        // 16 and a scale of 8, 107 / 8 gives unit 13, or pixel 104, leaving 12 pixels of gap.
        // Rounding down would stop at 96 and show 4 pixels beyond the gap.
        int64_t x = int64_t(p->GetLeft()) - m_sizeGap.cx + m_sizeScale.cx - 1;
        int64_t y = int64_t(p->GetTop()) - m_sizeGap.cy + m_sizeScale.cy - 1;
        ScrollToPosition(CPoint((int)std::min<int64_t>(x, INT_MAX), (int)std::min<int64_t>(y, INT_MAX)));
    }
    // Dropping the selection and the current page lets GetCurrentPage choose from what is now in
    // view.
    if (bReset) {
        SelectPages(-1, FALSE);
        SetCurrentPage(-1);
    }
    UpdatePalette();
}

static std::vector<int> PageTops(const CObArray& displays)
{
    std::vector<int> tops;
    for (int i = 0; i < displays.GetSize(); ++i)
        tops.push_back(static_cast<CPageDisplay*>(displays[i])->GetTop());
    return tops;
}

int CFaxView::GetNextPageIndex() { return CViewLayout::NextRowPage(PageTops(m_displays), GetCurrentPage()); }

int CFaxView::GetPrevPageIndex() { return CViewLayout::PrevRowPage(PageTops(m_displays), GetCurrentPage()); }

// A negative index means all pages; an index past the end finds no display and is ignored.
// SelectObjects and IsObjectSelected read their page argument the same way.
void CFaxView::SelectPages(int i, BOOL bSelect)
{
    int first = i < 0 ? 0 : i, last = i < 0 ? int(m_displays.GetSize()) - 1 : i;
    for (int k = first; k <= last; ++k)
        if (CPageDisplay* p = GetPageDisplay(k))
            p->SetSelected(bSelect);
}

BOOL CFaxView::IsPageSelected(int i) const
{
    if (i >= 0) {
        CPageDisplay* p = GetPageDisplay(i);
        return p != NULL && p->IsSelected();
    }
    for (int k = 0; k < m_displays.GetSize(); ++k)
        if (static_cast<CPageDisplay*>(m_displays[k])->IsSelected())
            return TRUE;
    return FALSE;
}

void CFaxView::SelectObjects(int page, int object, BOOL bSelect)
{
    int first = page < 0 ? 0 : page, last = page < 0 ? int(m_displays.GetSize()) - 1 : page;
    for (int k = first; k <= last; ++k)
        if (CPageDisplay* p = GetPageDisplay(k))
            p->SelectObjects(object, bSelect);
}

BOOL CFaxView::IsObjectSelected(int page, int object) const
{
    int first = page < 0 ? 0 : page, last = page < 0 ? int(m_displays.GetSize()) - 1 : page;
    for (int k = first; k <= last; ++k)
        if (CPageDisplay* p = GetPageDisplay(k))
            if (p->IsObjectSelected(object))
                return TRUE;
    return FALSE;
}

int CFaxView::PageFromDocPoint(CPoint point) const
{
    // The displays test rectangles, and an empty one intersects nothing, so the point is widened
    // to one pixel. The lowest matching index wins.
    CRect r(point.x, point.y, point.x + 1, point.y + 1);
    for (int i = 0; i < m_displays.GetSize(); ++i)
        if (static_cast<CPageDisplay*>(m_displays[i])->FrameIntersectsLayoutRect(r))
            return i;
    return -1;
}

int CFaxView::PageFromPoint(CPoint point) const { return PageFromDocPoint(ClientToLogical(point)); }

// ---- coordinates and scrolling ----------------------------------------------

CPoint CFaxView::GetScrollPosition() const
{
    // The base class counts in scroll units; multiplying by the scale gives layout pixels, capped
    // at INT_MAX.
    CPoint units = CScrollView::GetScrollPosition();
    return CPoint((int)std::min<int64_t>(int64_t(units.x) * m_sizeScale.cx, INT_MAX),
                  (int)std::min<int64_t>(int64_t(units.y) * m_sizeScale.cy, INT_MAX));
}

// Takes layout pixels and ends any in-place edit first, even without a window. Division drops the
// remainder, so the view stops on a whole unit: pixel 107 at scale 8 lands on 104.
void CFaxView::ScrollToPosition(POINT pt)
{
    EndInPlaceEdit();
    if (m_hWnd == NULL)
        return;
    CPoint now = CScrollView::GetScrollPosition();
    int ux = pt.x / std::max(1, int(m_sizeScale.cx)), uy = pt.y / std::max(1, int(m_sizeScale.cy));
    OnScrollBy(CSize((int)std::max<int64_t>(std::min<int64_t>(int64_t(ux) - now.x, INT_MAX), INT_MIN),
                     (int)std::max<int64_t>(std::min<int64_t>(int64_t(uy) - now.y, INT_MAX), INT_MIN)),
               TRUE);
}

CPoint CFaxView::ClientToLogical(CPoint point) const
{
    CPoint s = GetScrollPosition();
    return CPoint((int)std::min<int64_t>(int64_t(point.x) + s.x, INT_MAX),
                  (int)std::min<int64_t>(int64_t(point.y) + s.y, INT_MAX));
}

CRect CFaxView::ClientToLogicalRect(const RECT& r) const
{
    CPoint a = ClientToLogical(CPoint(r.left, r.top)), b = ClientToLogical(CPoint(r.right, r.bottom));
    return CRect(a, b);
}

CPoint CFaxView::LogicalToClient(CPoint point) const
{
    CPoint s = GetScrollPosition();
    // Client coordinates are held to the signed 16-bit range: layout pixel 100000 with the view
    // scrolled to 20000 would be 80000 and becomes 32767.
    auto clamp = [](int64_t v) { return (int)std::min<int64_t>(std::max<int64_t>(v, -32768), 32767); };
    return CPoint(clamp(int64_t(point.x) - s.x), clamp(int64_t(point.y) - s.y));
}

CRect CFaxView::LogicalToClientRect(const RECT& r) const
{
    CPoint a = LogicalToClient(CPoint(r.left, r.top)), b = LogicalToClient(CPoint(r.right, r.bottom));
    return CRect(a, b);
}

// Works in scroll units, unlike ScrollToPosition. An axis whose bar is missing or disabled does
// not move. Returns TRUE if the position would change; with bDoScroll FALSE it only finds that
// out.
BOOL CFaxView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    DWORD style = GetStyle();
    CScrollBar* pBar = GetScrollBarCtrl(SB_VERT);
    if ((pBar != NULL && !pBar->IsWindowEnabled()) || (pBar == NULL && !(style & WS_VSCROLL)))
        sizeScroll.cy = 0;
    pBar = GetScrollBarCtrl(SB_HORZ);
    if ((pBar != NULL && !pBar->IsWindowEnabled()) || (pBar == NULL && !(style & WS_HSCROLL)))
        sizeScroll.cx = 0;
    int xOld = GetScrollPos(SB_HORZ), yOld = GetScrollPos(SB_VERT);
    int x = CViewLayout::ClampScrollPos(xOld, sizeScroll.cx, GetScrollLimit(SB_HORZ));
    int y = CViewLayout::ClampScrollPos(yOld, sizeScroll.cy, GetScrollLimit(SB_VERT));
    if (x == xOld && y == yOld)
        return FALSE;
    if (bDoScroll) {
        // The contents move against the scroll direction and by whole units: 3 units down at scale
        // 4 shift the window by -12 pixels.
        ScrollWindow(CViewLayout::ClampScrollPixels(-(int64_t(x) - xOld) * m_sizeScale.cx),
                     CViewLayout::ClampScrollPixels(-(int64_t(y) - yOld) * m_sizeScale.cy));
        if (x != xOld)
            SetScrollPos(SB_HORZ, x);
        if (y != yOld)
            SetScrollPos(SB_VERT, y);
    }
    return TRUE;
}

void CFaxView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
    // Other pages may be in view now, but the palette waits for the end of the scroll instead of
    // being realised at every step.
    if (nSBCode == SB_ENDSCROLL)
        UpdatePalette();
}

void CFaxView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
    if (nSBCode == SB_ENDSCROLL)
        UpdatePalette();
}

void CFaxView::InvalidateRect(const CRect& rect, BOOL bErase)
{
    if (m_hWnd != NULL)
        CWnd::InvalidateRect(rect, bErase);
}

BOOL CFaxView::s_bBusy = FALSE;

void CFaxView::SetBusy(BOOL bBusy) { s_bBusy = bBusy; }

// ---- drawing ------------------------------------------------------------

void CFaxView::OnDraw(CDC* pDC)
{
    // The displays work out client positions from the scroll position themselves. An origin left
    // over from the scroll view would shift them a second time.
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    int first, last;
    if (!GetVisiblePageRange(first, last))
        return;
    for (int i = first; i <= last; ++i)
        if (CPageDisplay* p = GetVisiblePageDisplay(i))
            p->Draw(this, pDC);
}

BOOL CFaxView::OnEraseBkgnd(CDC* pDC)
{
    // The pages get the DC before the fill, so clipping they leave in it also limits the fill, and
    // RestoreDC then drops it.
    int saved = pDC->SaveDC();
    COLORREF c = ::GetSysColor(COLOR_APPWORKSPACE);
    int first, last;
    if (GetVisiblePageRange(first, last))
        for (int i = first; i <= last; ++i)
            if (CPageDisplay* p = GetVisiblePageDisplay(i))
                p->EraseBackground(pDC, c);
    CBrush brush;
    brush.CreateSolidBrush(c);
    CRect client;
    GetClientRect(client);
    pDC->FillRect(client, &brush);
    pDC->RestoreDC(saved);
    return TRUE;
}

// Does at most one unfinished rendering step per call and returns 1, so messages are handled in
// between. Pages in view come first, those outside the range after them, and 0 means that nothing
// is left to render.
LRESULT CFaxView::OnIdleUpdate(WPARAM, LPARAM)
{
    CRect client;
    GetClientRect(client);
    int first, last;
    BOOL any = GetVisiblePageRange(first, last);
    try {
        if (any)
            for (int i = first; i <= last; ++i) {
                CPageDisplay* p = GetVisiblePageDisplay(i);
                if (p != NULL && p->IntersectsClientRect(client) && p->RenderStep())
                    return 1;
            }
        for (int i = 0; i < m_displays.GetSize(); ++i) {
            if (any && i >= first && i <= last)
                continue;
            if (static_cast<CPageDisplay*>(m_displays[i])->RenderStep())
                return 1;
        }
    } catch (...) {
        // A failed step may leave work half done, so all displays start over before the exception
        // goes on to the caller.
        for (int i = 0; i < m_displays.GetSize(); ++i)
            static_cast<CPageDisplay*>(m_displays[i])->ResetRendering();
        throw;
    }
    return 0;
}

// ---- updates --------------------------------------------------------------

void CFaxView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    (void)pSender;
    switch (lHint) {
    case CFaxDocHint::hintRedraw:
        if (m_hWnd != NULL)
            UpdateWindow();
        return;
    case CFaxDocHint::hintPageCopied:
    case CFaxDocHint::hintPageRemoved:
    case CFaxDocHint::hintPageInserted: {
        CFaxDocHint* h = dynamic_cast<CFaxDocHint*>(pHint);
        if (h == NULL)
            return;
        int target = h->m_nTarget;
        // The entry leaves the array before the display is deleted, so the list never holds a dead
        // pointer.
        if (lHint == CFaxDocHint::hintPageRemoved) {
            if (CPageDisplay* p = GetPageDisplay(target)) {
                m_displays.RemoveAt(target);
                delete p;
            }
            return;
        }
        // A target equal to the count is valid and appends the page.
        if (target < 0 || target > m_displays.GetSize())
            return;
        CPageDisplay* pNew;
        CPageDisplay* pSource = GetPageDisplay(h->m_nSource);
        if (lHint == CFaxDocHint::hintPageCopied && pSource != NULL) {
            pNew = pSource->Clone(h->m_pPage, this);
        } else {
            pNew = new CPageDisplay(h->m_pPage, this);
            // A page without a source to clone takes the rotation of the page before it, or of the
            // present first page when it is put in front. In an empty list it keeps its own.
            CPageDisplay* pNeighbour = GetPageDisplay(target == 0 ? 0 : target - 1);
            if (pNeighbour != NULL)
                pNew->SetRotation(pNeighbour->GetRotation());
        }
        m_displays.InsertAt(target, pNew);
        return;
    }
    case CObjectHint::hintObjectChanged:
    case CObjectHint::hintObjectRemoving: {
        CObjectHint* h = dynamic_cast<CObjectHint*>(pHint);
        if (h == NULL || h->m_pObject == NULL)
            return;
        CDisplayPage* pPage = h->m_pObject->GetPage();
        if (lHint == CObjectHint::hintObjectRemoving) {
            // Every display of the page lets go of the object, not only the
            // current one: a pointer left in a selection would dangle.
            for (int i = 0; i < m_displays.GetSize(); ++i) {
                CPageDisplay* p = static_cast<CPageDisplay*>(m_displays[i]);
                if (p->GetPage() == pPage && p->GetSelection().Find(h->m_pObject) != NULL)
                    p->SelectObjects(h->m_nIndex, FALSE);
                if (p->GetPage() == pPage) {
                    // SelectObjects works by index; this second search works by pointer and
                    // removes the object if it is still listed.
                    POSITION pos = p->GetSelection().Find(h->m_pObject);
                    if (pos != NULL)
                        p->GetSelection().RemoveAt(pos);
                }
            }
        }
        // The repaint is needed for changed and removed objects alike, and stops at the first
        // display in view that shows the page.
        int first, last;
        if (GetVisiblePageRange(first, last))
            for (int i = first; i <= last; ++i) {
                CPageDisplay* p = GetVisiblePageDisplay(i);
                if (p != NULL && p->GetPage() == pPage) {
                    h->m_pObject->Invalidate(p);
                    break;
                }
            }
        return;
    }
    default:
        // Hint 0 and unknown hints come here. Nothing is repainted when RecalcLayout returns
        // FALSE.
        if (m_hWnd != NULL && RecalcLayout()) {
            EndInPlaceEdit();
            Invalidate();
            UpdatePalette();
        }
        return;
    }
}

// ---- editing, palettes, routing -----------------------------------------------

void CFaxView::EndInPlaceEdit()
{
    if (CFaxDoc* pDoc = GetDocument())
        pDoc->EndInPlaceEdit();
}

void CFaxView::OnCancelEdit()
{
    EndInPlaceEdit();
    // Focus is taken back from whatever held it, but not by a hidden window.
    if (m_hWnd != NULL && ::GetFocus() != m_hWnd && ::IsWindowVisible(m_hWnd))
        SetFocus();
}

// Locks nest. Only the outermost one clears the pending flag, so a request noted under an outer
// lock is kept.
void CFaxView::LockPaletteUpdate()
{
    if (m_nPaletteLock == 0)
        m_bPalettePending = FALSE;
    ++m_nPaletteLock;
}

void CFaxView::UnlockPaletteUpdate()
{
    // Only the last unlock runs the noted update, and an unlock without a lock is ignored.
    if (m_nPaletteLock > 0 && --m_nPaletteLock == 0 && m_bPalettePending) {
        m_bPalettePending = FALSE;
        UpdatePalette();
    }
}

void CFaxView::UpdatePalette()
{
    if (m_nPaletteLock > 0) {
        m_bPalettePending = TRUE;
        return;
    }
    // The frame realises the active view's palette; without one of its
    // own kind the view realises its objects' palettes itself.
    if (m_hWnd == NULL)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && pFrame->SendMessage(WM_QUERYNEWPALETTE) != 0)
        return;
    CClientDC dc(this);
    RealizePalettes(&dc, FALSE);
}

// The current page gets the first chance, then the others in view in order. It stops at the first
// display that reports TRUE.
BOOL CFaxView::RealizePalettes(CDC* pDC, BOOL bBackground)
{
    BOOL changed = FALSE;
    int current = GetCurrentPage();
    if (CPageDisplay* p = GetPageDisplay(current))
        if (p->RealizePalettes(pDC, bBackground, &changed))
            return TRUE;
    CRect client;
    GetClientRect(client);
    int first, last;
    if (GetVisiblePageRange(first, last))
        for (int i = first; i <= last; ++i) {
            if (i == current)
                continue;
            CPageDisplay* p = GetVisiblePageDisplay(i);
            if (p != NULL && p->IntersectsClientRect(client) && p->RealizePalettes(pDC, bBackground, &changed))
                return TRUE;
        }
    return FALSE;
}

// Commands go first to the object being edited, then to the current page display, then to the
// view. When any page is selected the display is passed over, so the view handles the command for
// the selected pages.
BOOL CFaxView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CFaxDoc* pDoc = GetDocument();
    CAnnotationObject* pEdit = pDoc != NULL ? pDoc->GetEditObject() : NULL;
    if (pEdit != NULL && pEdit->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (!IsPageSelected(-1)) {
        CPageDisplay* p = GetPageDisplay(m_nCurrentPage);
        if (p != NULL && p->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
