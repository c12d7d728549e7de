// One page shown at a zoom and a rotation: in a window, on a printer page
// or in a memory bitmap. It maps points between the page's document
// coordinates (page pixels, where annotation objects keep their points),
// the zoomed page before rotation (unrotated), the page image on screen
// (image), the view's layout and the window's client area, and renders the
// page's coded lines at its zoom into its display filter.
//
// All of its own arithmetic is held to 32 bits without overflow: sums of
// positions and sizes are taken in 64 bits and clamped, and the inverse
// zoom of an unset 0/1 ratio gives points back unscaled.
#pragma once

#include "CmdTarget.h"
#include "DisplayLinks.h"
#include "Framework.h"
#include "ObList.h"
#include "ZoomRatio.h"
#ifdef _WIN32
#include "Gdi.h"
#endif

class CDataFilter;
class CDisplayFilter;

class CPageDisplay : public CCmdTarget
{
    DECLARE_DYNAMIC(CPageDisplay)
    DECLARE_MESSAGE_MAP()
public:
    CPageDisplay(CDisplayPage* pPage, CDisplayView* pView);
    ~CPageDisplay() override;

    CPageDisplay* Clone(CDisplayPage* pPage, CDisplayView* pView) const;

    CDisplayPage* GetPage() const { return m_pPage; }
    CDisplayView* GetView() const { return m_pView; }
    int GetRotation() const { return m_nRotation; }
    int GetLeft() const { return m_ptPosition.x; }
    int GetTop() const { return m_ptPosition.y; }
    CPoint GetPosition() const { return m_ptPosition; }
    void SetPosition(int x, int y) { m_ptPosition = CPoint(x, y); }
    int GetWidth() const { return m_sizeImage.cx; }
    int GetHeight() const { return m_sizeImage.cy; }
    CSize GetImageSize() const { return m_sizeImage; }
    CPoint GetClientOrigin() const { return m_ptClientOrigin; }
    const CZoomRatio& GetZoom() const { return m_zoom; }
    CSize GetMargin() const { return m_sizeMargin; }
    CSize GetShadow() const { return m_sizeShadow; }
    BOOL IsActive() const { return m_bActive; }
    BOOL IsSelected() const { return m_bSelected; }
    BOOL IsReverse() const { return m_bReverse; }
    BOOL IsAntiAlias() const { return m_bAntiAlias; }
    BOOL IsShowAnnotations() const { return m_bShowAnnotations; }
    void SetReverse(BOOL bReverse) { m_bReverse = bReverse; }
    CObList& GetSelection() { return m_selection; }

    void SetZoom(int num, int den);
    void SetRotation(int rotation);
    void SetActive(BOOL bActive);
    void SetSelected(BOOL bSelected);
    void SetAntiAlias(BOOL bAntiAlias);
    void SetShowAnnotations(BOOL bShow);
    void DiscardDisplayFilter();

    // Geometry.
    CZoomRatio GetFitWidthZoom(int available) const;
    CZoomRatio GetFitHeightZoom(int available) const;
    CRect GetLayoutRect() const;
    BOOL IntersectsLayoutRect(const RECT& rect) const;
    BOOL FrameIntersectsLayoutRect(const RECT& rect) const;
    CRect GetClientImageRect() const;
    BOOL PtInImage(POINT point) const;
    BOOL IntersectsClientRect(const RECT& rect) const;
    // Places the image in the window for a scroll position; TRUE when the
    // page with its frame is visible in the client rectangle.
    BOOL UpdateClientOrigin(POINT scroll, const RECT& client);
#ifdef _WIN32
    void ClipToImage(CDC* pDC) const;
#endif
    void Invalidate();
    void InvalidateFrame();

    // Mappings; rectangles are mapped corner by corner, not normalised.
    CPoint DocToImage(int x, int y) const;
    CPoint ImageToDoc(POINT image) const;
    CPoint DocToClient(int x, int y) const;
    CPoint DocToClient(POINT pt) const { return DocToClient(pt.x, pt.y); }
    CRect DocRectToClient(const RECT& rect) const;
    CPoint DocToClientUnzoomed(int x, int y) const;
    CPoint DocToClientUnzoomed(POINT pt) const { return DocToClientUnzoomed(pt.x, pt.y); }
    CPoint DocToLayout(int x, int y) const;
    CRect DocRectToLayout(const RECT& rect) const;
    CPoint LayoutToDoc(POINT layout) const;
    CRect LayoutRectToDoc(const RECT& rect) const;
    CPoint ClientPointToDoc(POINT client) const;
    // The document point at the client area's top-left, held to the page.
    CPoint ClientToDoc() const;

    // Rendering lines at the zoom (see PageDisplayRender.cpp).
    BOOL SetRenderRect(const RECT& client);
    CRect GetRenderClientRect() const;
    const CRect& GetRenderRect() const { return m_rectRender; }
    BOOL RenderBand(int until);
    BOOL IsInputPending();
    void ResetRendering();
    CPoint UnrotatedToImage(POINT pt) const;
    CPoint ImageToUnrotated(POINT pt) const;

    // The source and display filter the renderer works on; owned.
    CDataFilter* GetSource() const { return m_pSource; }
    void SetSource(CDataFilter* pSource);
    CDisplayFilter* GetDisplayFilter() const { return m_pDisplayFilter; }
    void SetDisplayFilter(CDisplayFilter* pFilter);
    // The resolution of the source's lines: a line covers xdpi / ydpi
    // document rows, also when that is not a whole number (300 x 200).
    void SetSourceResolution(CSize dpi);
    // The document rows that `lines` lines of resolution `dpi` cover: the
    // height of a page in square pixels of its horizontal resolution, by
    // the whole factor for the fax resolutions and the ratio itself for the
    // others, held to the int range; `lines` when dpi is unusable.
    static int LinesToDocRows(int64_t lines, CSize dpi);

#ifdef _WIN32
    // Annotation selection, kept in the order of the page's objects.
    void SelectObjects(int i, BOOL bSelect);
    BOOL IsObjectSelected(int i) const;
    int HitTest(CPoint client);
    BOOL SetHandleCursor(CPoint client);
    void DrawObjects(CDC* pDC);
    void DrawObjectHandles(CAnnotationObject* pObject);
    BOOL RealizePalettes(CDC* pDC, BOOL bBackground, BOOL* pChanged);

    // Drawing: the frame and shadow in the background erase, the page in
    // the paint, and one background rendering step at idle time.
    void EraseBackground(CDC* pDC, COLORREF crBackground);
    void Draw(CWnd* pWnd, CDC* pDC);
    BOOL DrawImage(CDC* pDC);
    BOOL RenderStep();
    // The display filter drawing needs: grey when anti-aliased below 1/1,
    // else one bit, by rotation. Made when there is none.
    CDisplayFilter* EnsureDisplayFilter();
    static CDisplayFilter* MakeDisplayFilter(BOOL bGray, int rotation);
    // The source, opened on first use; FALSE when the page has no image or
    // opening it failed (which is remembered and not retried).
    BOOL EnsureSource();

    // Whole-page rendering onto a printer (sheet after sheet) and into a
    // memory DC (see PageDisplayPrint.cpp).
    int PrintPage(CDC* pDC);
    BOOL RenderToBitmap(const CRect& rect, CDC* pDC, CRenderProgress* pProgress);
    // The abort check printing polls between render calls; TRUE goes on.
    typedef BOOL (*AbortCheck)();
    static void SetPrintAbortCheck(AbortCheck check) { s_pfnPrintAbort = check; }
#endif
    // Test hook: band allocation and locking fail, as when memory is short
    // or the system discarded the band.
    static void SetBandsUnavailable(BOOL bUnavailable) { s_bBandsUnavailable = bUnavailable; }

    // The input check of rendering: a clock in milliseconds and a test for
    // waiting input, replaceable for tests; the last look is program-wide.
    typedef DWORD (*TickSource)();
    typedef BOOL (*PendingTest)();
    static void SetInputProbe(TickSource tick, PendingTest pending);
    static void ResetInputThrottle();

protected:
    int RenderLinesEnlarged(int until);
    int RenderLinesReduced(int until);
    int RenderLinesGray(int until);
    // Document rows and display rows of source line n.
    int64_t DocRowOfLine(int64_t n) const;
    int DisplayRowOfLine(int64_t n) const;
    int LineOfDocRow(int row) const;
    // Hands the `count` entries of a plain or enlarged line to the display
    // filter for the rows of the source line just read; TRUE when the loop
    // stops there, with the row after it in `next`.
    BOOL WriteScaledLine(int count, int until, int& next);
    // Ends the line loops: TRUE when the loop returns after display rows
    // y0 .. y1.
    BOOL StopAfterRows(int y0, int y1, int until);
    CPoint UnrotatedToImageIn(POINT pt, int w, int h) const;

    CDisplayView* m_pView;
    CDisplayPage* m_pPage;
    CPoint m_ptPosition;
    CSize m_sizeImage;
    CPoint m_ptClientOrigin;
    int m_nRotation;
    BOOL m_bActive;
    BOOL m_bReverse;
    BOOL m_bSelected;
    BOOL m_bAntiAlias;
    BOOL m_bShowAnnotations;
    CZoomRatio m_zoom;
    CSize m_sizeMargin;
    CSize m_sizeShadow;
    CObList m_selection;
#ifdef _WIN32
    CRgn m_rgnPending;
#endif
    CRect m_rectRender;
    CRect m_rectRendered;
    CDataFilter* m_pSource;
    CDisplayFilter* m_pDisplayFilter;
    BOOL m_bSourceFailed;
    static BOOL s_bBandsUnavailable;
#ifdef _WIN32
    static AbortCheck s_pfnPrintAbort;
    int LockBandIfAvailable();
    BOOL AllocBandIfAvailable(const CRect& rect);
    int RowsOf(const CRect& image) const;
    // Renders the render rectangle whole onto pDC, through the band when
    // one can be had, else directly; between(ended) runs after every call
    // that stopped early. FALSE when neither way was open.
    template <class Between> BOOL RenderWhole(CDC* pDC, const CRect& part, int step, Between between);
#endif
    // A rectangle of unrotated rows and columns as image coordinates.
    CRect UnrotatedRowsToImage(const CRect& unrotated) const;
    // Document rows per source line as a fraction; 0/0 takes the source's
    // whole vertical factor.
    int m_nLineRowsNum;
    int m_nLineRowsDen;
};
